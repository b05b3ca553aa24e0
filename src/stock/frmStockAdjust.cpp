#include "stock/frmStockAdjust.h"
#include "stock/StoredLineCells.h"
#include "stock/StockItemColumns.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/ListFilling.h"
#include "core/stock/BatchRates.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/BoxEvents.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"
#include "stock/TypeLayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace StockItemColumns;
constexpr int kQty = 7, kRate = 8, kBonus = 9, kAmount = 10;

const QString kShortageFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product                                   |<Manufacture.                   "
    "|<Batch              |<Expiry Date              |>Qty    |>Rate          | Bonus% |>Amount         ;|x");

// Column widths kept in the user settings: grid column and key.
const auto kWidthKeys = stockWidthKeys({{kQty, "Quantity"}, {kRate, "Rate"}, {kAmount, "Amount"}});

using namespace EntryTexts;

}  // namespace

frmStockAdjust::frmStockAdjust(const StockAdjustType& type, QWidget* parent)
    : StockEntryWindow(parent, type.windowName, type.caption, gConn, type), type_(type) {
    frame_.widthSection = type.caption;
    frame_.widthKeys = kWidthKeys;
    frame_.widthsClearedText = QStringLiteral("Restored column width will be applied to \r\n") + type.resetSecondLine;
    frame_.colourSection = type.caption;
    frame_.amountColumn = kAmount;
    frame_.printKey = type.caption;
    frame_.chooseLayout = [this] { chooseLayout(); };
    frame_.openingFailureIcon = MsgBox::Critical;
    frame_.unsavedRowsText = type.unsavedRowsEnd + QStringLiteral("\n Do you want to continue?");
    frame_.unsavedRowsStyle = MsgBox::YesNo | MsgBox::Question;
    frame_.deleteTitle = type.deleteTitle;
    frame_.refusedDelete = RefusedDelete::ClearsUnlessNotFound;
    frame_.shownNumberTyped = true;
    frame_.focusAfterKey = true;  // repeated arrows keep stepping
    buildControls();
    wireFrame();
}

void frmStockAdjust::buildControls() {
    makeNumberAndDate();
    bcDepot = named(new BCombo(this), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label3 = named(new QLabel(QStringLiteral("Depot"), this), "Label3");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(type_.remarksTip);
    if (type_.remarksLength) txtRmk->setMaxLength(type_.remarksLength);
    if (type_.numberLength) txtBillNo->setMaxLength(type_.numberLength);
    chkPrint = named(new QCheckBox(QStringLiteral("Print while sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(type_.printTip);
    flxProduct = named(new FlexGrid(this), "flxProduct");
    TxtCode = named(new QLineEdit(this), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    if (type_.codeLength) TxtCode->setMaxLength(type_.codeLength);
    TxtQty = makeQuantityEditor(this);
    bcBatch = named(new BCombo(this), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    lblNetAmt = named(new QLabel(this), "lblNetAmt");
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, true);

    QGridLayout* header = numberHeader("lblBillNo");
    addDepotAndRemarks(header, this, Label3, bcDepot, txtRmk);
    auto* footer = new QHBoxLayout;
    footer->addWidget(chkPrint);
    footer->addStretch(1);
    footer->addWidget(named(new QLabel(QStringLiteral("Total Amount"), this), "lblNet"));
    footer->addWidget(lblNetAmt);
    layOutVoucher(this, header, flxProduct, {footer}, {CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint, cmdclose},
                  11000, 6500);

    flxProduct->setCols(11);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(type_.designFormat);
    hideAll({TxtCode, TxtQty, bcBatch});

    wireItemEditors(QStringLiteral("\\'"), false, kQty, QuantityLeft::Stays);

    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepotCode = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(bcDepot, &BCombo::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            sbSendTab();
        }
    });
    connect(dtpDate, &DatePicker::LostFocus, this, [this] {
        sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
    });

    BoxEvents* remarks = enterGoesToGrid(txtRmk);
    remarks->keyPress = [](int& a) {
        if (a == '\'') a = 0;
    };
    if (type_.enterOnPrintBoxTabs) enterTabs(chkPrint);
}

// ---- opening ----------------------------------------------------------------------------------

bool frmStockAdjust::opensWindow() {
    chkPrint->setChecked(true);  // unless the user's setting says otherwise
    return true;
}

bool frmStockAdjust::prepareWindow() {
    bcBatch->Clear();
    return true;
}

void frmStockAdjust::widthsLoaded() { flxProduct->setColWidth(kBonus, 0); }

void frmStockAdjust::setEntryEnabled(bool on) {
    setEnabledAll({dtpDate, TxtCode, TxtQty, bcBatch, txtRmk}, on);
    bcDepot->setEnabled(on && gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
}

void frmStockAdjust::clearEntries() {
    intDepotCode = gDefaultDepot;
    sbFillDepot(bcDepot);
    setEntryEnabled(true);
    txtBillNo->setFocusPolicy(Qt::StrongFocus);
    flxProduct->setTabStop(true);
    sbSetPeriodPicker(dtpDate, QString());
    lblNetAmt->setText(formatted(Money()));
    hideEditors();
    TxtCode->clear();
    bcBatch->setListIndex(-1);
    sbSelectItemData(bcDepot, gDefaultDepot);
    resetVoucherButtons();
    const int col = flxProduct->Col();
    if (type_.kind == StockAdjustKind::Shortage) {
        flxProduct->setRows(1);
        flxProduct->setFormatString(kShortageFormat);
    }
    clearItemGrid(type_.clearKeepsColumn && col >= kCode ? col : kCode);
}

void frmStockAdjust::clearedEntries() {
    TxtQty->setText(QString());
    txtRmk->clear();
    lblNetAmt->setText(formatted(Money()));
    flxProduct->setTag(type_.gridTag);
    sbSetMfrColWidth(flxProduct, kMfr);
    if (type_.widthsAtEveryClear) loadColumnWidths();
    flxProduct->setColWidth(kBonus, 0);
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmStockAdjust::showVoucher(const StoredStockAdjustment& v) {
    sbSetPeriodPicker(dtpDate, dateText(v.date));
    sbSelectItemData(bcDepot, v.depot);
    intDepotCode = v.depot;
    txtRmk->setText(v.remarks);
    lblNetAmt->setText(formatted(v.amount));
    emptyItemRows();
    int r = 0;
    for (const StoredStockAdjustLine& l : v.lines) {
        ++r;
        // A stored line shows the amount its type saves it with: less its bonus
        // per cent on a shortage or an excess; a damage line's Bonus (the free
        // units of the return that raised it) takes nothing off. Its rate keeps
        // its places (a return's pack rate per base unit), so a re-save stores
        // the figures shown. The quantity shows as stored.
        const Money amount = type_.lineAmount(l.line.qty, l.line.rate, l.line.bonus);
        putItemRow(r, leadingCells(r, l) + QStringList{l.line.qty.toString(), formattedRate(l.line.rate),
                                                       formatted(l.line.bonus), formatted(amount)});
    }
    return v.date;
}

void frmStockAdjust::recallFailed(const std::exception& e) {
    const QString text =
        type_.kind == StockAdjustKind::Excess ? numberedErrorText(e, QStringLiteral("  ")) : errorText(e);
    MsgBox::show(text, MsgBox::Information, type_.caption, this);
}

// ---- save, delete, print ----------------------------------------------------------------------

QList<StockAdjustLine> frmStockAdjust::completeLines(QList<int>* incompleteRows) const {
    return itemLines<StockAdjustLine>(incompleteRows, EmptyCodeRows::Skipped, kBatch, [this](StockAdjustLine& l, int r) {
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        l.bonus = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kBonus));
    });
}

bool frmStockAdjust::readLines(QList<int>& unsaved) {
    return takeLines(voucher_, [&] { return completeLines(&unsaved); });
}

Outcome frmStockAdjust::saveVoucher(bool isNew, int* saved) {
    voucher_.number = typedNumber();
    voucher_.date = dtpDate->Value();
    voucher_.depot = intDepotCode;
    voucher_.remarks = txtRmk->text();
    return store_.save(voucher_, isNew, saved, recalledVoucher());
}

bool frmStockAdjust::mayDelete(int number) {
    return deletionAllowed([&] { return store_.exists(number); }, QStringLiteral(" Record Not found"));
}

void frmStockAdjust::printBill() { printVoucher(); }

void frmStockAdjust::chooseLayout() {
    typeLayoutChoice(this, type_).choose(LayoutChoice::standardDialog, &layoutChosen_);
}

void frmStockAdjust::setLayoutFile(const QString& fileName) { typeLayoutChoice(this, type_).store(fileName); }

// ---- keys of the window -----------------------------------------------------------------------

bool frmStockAdjust::windowKey(int& code, int) {
    if (code == KeyCodes::vbKeyF2 && (TxtCode->hasFocus() || bcBatch->isAncestorOf(focusWidget()) || bcBatch->hasFocus())) {
        code = 0;
        flxProduct->setCol(kProduct);
        return true;
    }
    return false;
}

void frmStockAdjust::gridGotFocus() {
    if (type_.kind != StockAdjustKind::Excess) QApplication::processEvents();
    gridEnterCell();
}

// ---- the item grid ----------------------------------------------------------------------------

void frmStockAdjust::clearProductCells(int from, int to) {
    for (int c = from; c <= to; ++c) setCell(c, QString());
}

void frmStockAdjust::gridEnterCell() {
    enterItemCell({
        codeEnters(),
        productEnters(kBatch, [this] {
            ProductPick pick;
            if (ProductLookup* list = gProductCache()) {
                const QString known = list->GetName(cell(kCode).trimmed()).toString();
                if (known == cell(kProduct)) {
                    setCell(kProduct, known);
                    pick = showProductList(
                        *list, type_.lookupListWidth ? type_.lookupListWidth : flxProduct->ColWidth(kProduct));
                } else {
                    // The list was not shown: the row keeps its own code and name.
                    pick = {cell(kCode), cell(kProduct)};
                }
            }
            const bool picked = takePickedProduct(pick);
            TxtCode->setText(cell(kCode));
            if (picked) flxProduct->setCol(kBatch);
        }),
        {kBatch, kEnters,
         [this] {
             if (flxProduct->ColWidth(kBatch) <= 15 ||
                 (type_.kind == StockAdjustKind::Damage && flxProduct->ColWidth(kCode) <= 15)) {
                 flxProduct->setCol(kQty);
                 return;
             }
             enterBatchCell(bcBatch, kBatch, [this] { fillBatches(cell(kCode), true); });
         }},
        {kQty, kEnters,
         [this] {
             if (flxProduct->ColWidth(kQty) <= 15) {
                 if (type_.kind != StockAdjustKind::Excess) flxProduct->setCol(kBonus);
                 return;
             }
             FillBatchDetails(cell(kCode), cell(kBatch));
             gridView_.GridEnterCell(TxtQty, kQty, QString());
         }},
    });
}

void frmStockAdjust::gridLeaveCell() {
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        const QString code = strPCode.isEmpty() ? TxtCode->text().trimmed() : strPCode;
                        const QString name = gProductCache() ? gProductCache()->GetName(code).toString()
                                                             : (code.isEmpty() ? QString() : cell(kProduct));
                        const bool known = !code.isEmpty() && !name.isEmpty();
                        if (known) {
                            setCell(kCode, code);
                            setCell(kProduct, name);
                        }
                        if (known || type_.kind != StockAdjustKind::Excess) {
                            strPCode.clear();
                            TxtCode->clear();
                            hideEditor(TxtCode);
                        }
                        return known;
                    }},
                   productLeaves(),
                   {kBatch, bcBatch,
                    [this] {
                        const QString text = bcBatch->Text();
                        const QString before = cell(kBatch);
                        setCell(kBatch, text);
                        selectListedText(*bcBatch);
                        if (text != before || bcBatch->Text() != cell(kBatch))
                            FillBatchDetails(cell(kCode), cell(kBatch));
                        hideEditor(bcBatch);
                        return true;
                    }},
                   quantityLeaves(kQty)},
                  Untaken::Marks, Untaken::Marks);
}

// The typed text as a product code, else (as it is typed) as a batch's bar code
// (a text of digits).
void frmStockAdjust::lookUpTyped(bool fromKeyUp) {
    const auto noAmount = [this] { setCell(kAmount, formatted(Money())); };
    try {
        if (fromKeyUp) {
            lookUpTypedCode({.product =
                                 [this](const ProductCodeName& p) {
                                     takeTypedProduct(p, true, {kMfr, kBatch, kExpiry});
                                     setCell(kRate, formatted(Money()));
                                     fillBatches(p.code, true);
                                 },
                             .batch =
                                 [&](const BarcodeBatch& b) {
                                     fillBatches(b.productCode, true);
                                     takeBarcodeBatch(b, {kMfr, kQty}, kBatch, kExpiry);
                                     noAmount();
                                 },
                             .none =
                                 [&] {
                                     strPCode.clear();
                                     clearProductCells(kProduct, kBonus);
                                     noAmount();
                                 }});
            return;
        }
        lookUpLeftCode({kMfr, kBatch, kExpiry, kBonus}, kRate);
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockAdjust::SelectProdName() { lookUpTyped(false); }

bool frmStockAdjust::typedUnchanged() const { return !type_.typedLookupAlways && TxtCode->text() == cell(kCode); }

void frmStockAdjust::codeValidate() {
    takeTypedCode([this] { SelectProdName(); });
    if (type_.kind == StockAdjustKind::Damage || flxProduct->Col() != kCode) ProdShowCross();
}

void frmStockAdjust::codeLeft() {
    codeValidate();
    TxtCode->setText(strPCode);
    const bool hold = blnHoldCodeBox && type_.kind == StockAdjustKind::Damage;
    if (!hold) hideEditor(TxtCode);
    blnHoldCodeBox = false;
}

void frmStockAdjust::codeKeyDown(int& keyCode, int& shift) {
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.anyModifiers = true;
    // A new row keeps the code box open over it.
    keys.enter = [this, enter = keys.enter, opensRow = TxtCode->text().startsWith(QLatin1Char('0'))] {
        enter();
        if (opensRow) blnHoldCodeBox = true;
    };
    keys.shiftEnter = [this] {
        ProdNewRow();
        blnHoldCodeBox = true;
    };
    keys.upDown = [this](int delta) {
        blnArrowMove = true;
        const int target = flxProduct->Row() + delta;
        if (rowWithin(delta)) {
            hideEditor(TxtCode);
            flxProduct->setRow(target);
            blnArrowMove = false;
            gridEnterCell();
        }
    };
    keys.shiftDelete = [this] {
        ProdDeleteRow();
        blnHoldCodeBox = true;
        if (type_.kind != StockAdjustKind::Damage && txtRmk->isEnabled()) txtRmk->setFocus();
        if (type_.kind != StockAdjustKind::Damage && !blnGridLocked) flxProduct->setFocus();
    };
    editorKey(keyCode, shift, keys);
}

void frmStockAdjust::batchKeyDown(int& keyCode, int& shift) {
    EditorKeys keys = batchEditorKeys(bcBatch, kBatch, kQty);
    keys.anyModifiers = true;
    keys.shiftRight = [this] {
        if (type_.kind == StockAdjustKind::Excess) {
            QApplication::processEvents();
            if (flxProduct->ColWidth(kQty) <= 0) return;
        }
        flxProduct->setCol(kQty);
    };
    editorKey(keyCode, shift, keys);
}

void frmStockAdjust::batchValidate() {
    setCell(kBatch, bcBatch->Text());
    FillBatchDetails(cell(kCode), bcBatch->Text());
    selectListedText(*bcBatch);
    ProdShowCross();
    hideEditor(bcBatch);
}

void frmStockAdjust::qtyKeyDown(int& keyCode, int& shift) {
    if (quantityKeyRefused(keyCode)) return;
    editorKey(keyCode, shift,
              {.anyModifiers = true,
               .caret = TxtQty->SelStart(),
               .enter = [this] { nextRowOrNew(type_.kind != StockAdjustKind::Excess); },
               .left = [this] { previousEntryColumn(); },
               // Two columns on: the hidden bonus column, where no editor opens (the
               // excess window leaves the quantity open instead).
               .shiftRight =
                   [this] {
                       if (type_.kind != StockAdjustKind::Excess) flxProduct->setCol(kBonus);
                   },
               .upDown = [this](int delta) { enterRow(delta); }});
}

void frmStockAdjust::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        if (const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode)) {
            setCell(kExpiry, monthText(b->expiry));
            if (b->cf == 0) throw ConversionError(QStringLiteral("Division by zero"));
            setCell(kRate, formatted((type_.purchaseRate ? b->purRate : b->salesRate) / Quantity(b->cf)));
        } else {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kBonus, QString());
            setCell(kAmount, formatted(Money()));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockAdjust::Calc_Amt() {
    showLineAmount(!cell(kCode).trimmed().isEmpty(), [this] {
        return type_.lineAmount(Quantity::fromLeadingNumber(cell(kQty)), Money::fromLeadingNumber(cell(kRate)),
                                Money::fromLeadingNumber(cell(kBonus)));
    });
}

void frmStockAdjust::ProdShowCross() {
    const bool complete = !cell(kCode).isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && Quantity::fromLeadingNumber(cell(kQty)) > Quantity() &&
                          Money::fromLeadingNumber(cell(kAmount)) > Money();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

