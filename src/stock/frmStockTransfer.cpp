#include "stock/frmStockTransfer.h"
#include "stock/StoredLineCells.h"
#include "stock/StockItemColumns.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/stock/SinglePack.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace StockItemColumns;
constexpr int kPack = 7, kQty = 8, kRate = 9, kAmount = 10, kCF = 11;
const QString kCaption = QStringLiteral("Internal Stock Transfer");
const QString kSection = QStringLiteral("Stock Transfer");
// One limit for the keys and for leaving the quantity editor.
const QString kSingle = QStringLiteral("Single");

const QString kFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product Name                                      |<Manufacturer                 "
    "|<Batch                   |<Expiry Date        |>Pack         |>Qty          |>Rate           "
    "|>Amount                |CF ");

const auto kWidthKeys = stockWidthKeys({{kPack, "CF"}, {kQty, "Quantity"}, {kRate, "Rate"}, {kAmount, "Amount"}});

using namespace EntryTexts;
QString rateText(const Money& m) { return m.roundedHalfAway(2).toString(2); }


}  // namespace

frmStockTransfer::frmStockTransfer(QWidget* parent)
    : StockEntryWindow(parent, QStringLiteral("frmStockTransfer"), kCaption, gConn) {
    frame_.widthSection = kSection;
    frame_.widthKeys = kWidthKeys;
    frame_.colourSection = kSection;
    frame_.amountColumn = kAmount;
    frame_.openingFailureIcon = MsgBox::Critical;
    frame_.numberEnter = NumberEnter::RecallWhileNew;
    frame_.editMustShow = true;
    frame_.focusAfterKey = true;  // repeated arrows keep stepping
    frame_.deleteTitle = kProductName;
    buildControls();
    wireFrame();
}

void frmStockTransfer::buildControls() {
    makeNumberAndDate();
    txtBillNo->setMaxLength(9);
    bcPartyAcc = new BCombo(this);
    bcPartyAcc->setObjectName(QStringLiteral("bcPartyAcc"));
    bcPartyAcc->setToolTip(QStringLiteral("Select Depot from which Products are transferred"));
    bcToDepot = new BCombo(this);
    bcToDepot->setObjectName(QStringLiteral("bcToDepot"));
    bcToDepot->setToolTip(QStringLiteral("Select Depot to which Products are to be transferred"));
    txtRmk = namedLineEdit(this, "txtRmk", 49, QStringLiteral("Add remarks"));
    flxProduct = new FlexGrid(this);
    flxProduct->setObjectName(QStringLiteral("flxProduct"));
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtQty = makeQuantityEditor(this);
    bcBatch = new BCombo(this);
    bcBatch->setObjectName(QStringLiteral("bcBatch"));
    lblNetAmt = namedLabel(this, "lblNetAmt", QStringLiteral("0.000"));
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCashDisc = new NumericText(this);
    txtCashDisc->setObjectName(QStringLiteral("txtCashDisc"));
    txtCashDisc->setToolTip(QStringLiteral("Enter discount amount"));
    lblCashDisc = namedLabel(this, "lblCashDisc", QStringLiteral("Cash Discount"));
    lblGrandTotAmt = namedLabel(this, "lblGrandTotAmt", QStringLiteral("0.000"));
    lblGrandTotAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Save Voucher (Alt+S)"));
    cmdedit = namedButton(this, "cmdedit", QStringLiteral("&Edit"), QStringLiteral("Edit Voucher (Alt+E)"));
    CmdDelete = namedButton(this, "CmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete Voucher (Alt+D)"));
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("&Clear"), QStringLiteral("Clear Voucher (Alt+C)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Close the form(Alt+L)"));

    QGridLayout* header = numberHeader("lblBillNo");
    header->addWidget(namedLabel(this, "lblFromDepot", QStringLiteral("From Depot")), 1, 0);
    header->addWidget(bcPartyAcc, 1, 1);
    header->addWidget(namedLabel(this, "lblToDepot", QStringLiteral("To Depot")), 1, 2);
    header->addWidget(bcToDepot, 1, 3);
    header->addWidget(namedLabel(this, "lblRemarks", QStringLiteral("Remarks")), 2, 0);
    header->addWidget(txtRmk, 2, 1, 1, 3);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(lblCashDisc);
    footer->addWidget(txtCashDisc);
    footer->addWidget(namedLabel(this, "lblNet", QStringLiteral("Total Amount")));
    footer->addWidget(lblNetAmt);
    footer->addWidget(namedLabel(this, "lblGrand", QStringLiteral("Grand Total")));
    footer->addWidget(lblGrandTotAmt);
    layOutVoucher(this, header, flxProduct, {footer}, {CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose}, 12000, 6500);
    // The cash discount is kept (recall, save, grand total) but never shown.
    lblCashDisc->hide();
    txtCashDisc->hide();

    setTabOrder(txtBillNo, dtpDate);
    setTabOrder(dtpDate, bcPartyAcc);
    setTabOrder(bcPartyAcc, bcToDepot);
    setTabOrder(bcToDepot, txtRmk);
    setTabOrder(txtRmk, flxProduct);
    setTabOrder(flxProduct, CmdSave);

    flxProduct->setCols(12);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kFormat);
    hideAll({TxtCode, TxtQty, bcBatch});

    ControlEvents* code = ControlEvents::of(TxtCode);
    connect(code, &ControlEvents::KeyDown, this, &frmStockTransfer::codeKeyDown);
    connect(code, &ControlEvents::KeyUp, this, &frmStockTransfer::codeKeyUp);
    connect(code, &ControlEvents::KeyPress, this, [](int& a) {
        if (a == '\'') a = 0;
    });
    connect(code, &ControlEvents::Validate, this, [this](bool&) {
        if (TxtCode->isVisible() && !hidingEditor_ && !blnGridLocked) codeValidate();
    });

    wireBatchList(
        bcBatch, [this](int& k, int& s) { batchKeyDown(k, s); },
        [this] {
            if (flxProduct->Col() == kBatch) {
                FillBatchDetails(cell(kCode), bcBatch->Text());
            } else if (flxProduct->Col() == kPack) {
                // A pack chosen by mouse or arrow sets the rate and CF as Enter does.
                setCell(kPack, bcBatch->Text());
                GetBatchRates();
            }
        },
        [this] { batchValidate(); }, true);
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmStockTransfer::qtyKeyDown);
    wireQuantityValidate(kQty, QuantityLeft::HidesAtZero);

    dateEnterMovesOn();
    connect(bcPartyAcc, &BCombo::Click, this, &frmStockTransfer::sourceChosen);
    connect(bcPartyAcc, &BCombo::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) {
        const int item = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
        if (item != bcPartyAcc->ListIndex()) bcPartyAcc->setListIndex(item);
        if (item < 0) bcPartyAcc->setText(QString());
        sourceChosen();
    });
    connect(bcToDepot, &BCombo::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
    ControlEvents* remarks = ControlEvents::of(txtRmk);
    connect(remarks, &ControlEvents::KeyPress, this, [](int& a) {
        if (a == '\'') a = 0;
    });
    connect(remarks, &ControlEvents::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        txtCashDisc->setText(formatted(Money::fromLeadingNumber(txtCashDisc->Text())));
        Calc_GrandTot();
    });
}

// The grid's got-focus runs the enter-cell handling once more. This grid
// raises its cell changes before its focus, so no leave-cell follows that
// the flag would have to swallow: it is cleared once the handling ran.
void frmStockTransfer::gridGotFocus() {
    blnGridGotFocus = true;
    gridEnterCell();
    blnGridGotFocus = false;
}

// ---- opening ----------------------------------------------------------------------------------

bool frmStockTransfer::SetSalesAcc() {
    const QVariant v = gConn.scalar(
        QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'DepotIssue' AND ParamType = 4"));
    if (v.isNull()) return false;
    depotIssueLedger_ = v.toString().trimmed();
    const QVariant name =
        gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"), {depotIssueLedger_});
    depotIssueName_ = name.isNull() ? QString() : name.toString();
    return true;
}

bool frmStockTransfer::prepareWindow() { return SetSalesAcc(); }

void frmStockTransfer::refuseOpening() {
    MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kProductName, this);
    QTimer::singleShot(0, this, &QWidget::close);
}

// The widths are kept only by a window that opened.
bool frmStockTransfer::keepsWidths() const { return loaded_ && !depotIssueLedger_.isEmpty(); }

void frmStockTransfer::setEntryEnabled(bool on) {
    setEnabledAll({dtpDate, TxtCode, TxtQty, bcBatch, txtRmk, txtCashDisc}, on);
    bcPartyAcc->setEnabled(on && gBlnDepot);
    bcToDepot->setEnabled(on && gBlnDepot);
}

void frmStockTransfer::clearEntries() {
    intFromDepot = gDefaultDepot;
    sbFillDepot(bcPartyAcc);
    setEntryEnabled(true);
    dtpDate->setTabStop(true);
    clearItemsAndFoot();
    sbSelectItemData(bcPartyAcc, gDefaultDepot);
    sbSetMfrColWidth(flxProduct, kMfr);
    resetVoucherButtons();
    clearItemGrid();
}

void frmStockTransfer::clearedEntries() {
    flxProduct->setTag(QStringLiteral("STOCK TRANSFER"));
    sbFillDepot(bcToDepot);
    sbSelectItemData(bcToDepot, gDefaultDepot);
}

void frmStockTransfer::sourceChosen() {
    const int item = bcPartyAcc->ListIndex();
    intFromDepot = !bcPartyAcc->Text().trimmed().isEmpty() && item >= 0 ? qint16(bcPartyAcc->ItemData(item))
                                                                         : gDefaultDepot;
}

// ---- recall -----------------------------------------------------------------------------------

QDate frmStockTransfer::showVoucher(const StoredStockTransfer& t) {
    sbSetPeriodPicker(dtpDate, dateText(t.voucher.date));
    bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(t.fromLedger));
    sourceChosen();
    sbSelectItemData(bcToDepot, t.voucher.toDepot);
    showStoredFoot(t.voucher.remarks, t.voucher.cashDisc, t.amount);
    if (!t.lines.isEmpty()) {
        emptyItemRows();
    }
    int r = 0;
    for (const StoredStockTransferLine& l : t.lines) {
        ++r;
        const bool single = isSinglePack(l.line.packing);
        const Money rate = single && l.line.cf > 0 ? l.line.rate / Quantity(l.line.cf) : l.line.rate;
        putItemRow(r, leadingCells(r, l) + QStringList{l.line.packing, formattedQty(l.line.qty), formatted(rate),
                                                       formatted(l.line.amount()), QString::number(l.line.cf)});
    }
    Calc_GrandTot();
    return t.voucher.date;
}

// ---- save and delete --------------------------------------------------------------------------

QList<StockTransferLine> frmStockTransfer::readyLines(QList<int>* otherRows, QList<int>* readyRows) const {
    return itemLines<StockTransferLine>(otherRows, EmptyCodeRows::Unsaved, kBatch, [&](StockTransferLine& l, int r) {
        l.packing = flxProduct->TextMatrix(r, kPack).trimmed();
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        l.cf = leadingWholeNumber(flxProduct->TextMatrix(r, kCF));
        if (readyRows) readyRows->append(r);
    });
}

// The negative-stock setting: 1 asks and lowers short lines to the whole units
// the source depot's stock covers (lines with none are marked and the save
// stops), 2 refuses. True when the save is to stop.
bool frmStockTransfer::negativeStockRefuses(StockTransferVoucher& voucher, QList<int>& rows) {
    if (gNStock == 0) return false;
    const QList<ShortTransferLine> shortOnes = store_.shortLines(voucher);
    if (shortOnes.isEmpty()) return false;
    QStringList names;
    for (const ShortTransferLine& s : shortOnes) names << flxProduct->TextMatrix(rows[s.index], kProduct);
    if (gNStock == 2) {
        MsgBox::show(QStringLiteral("The Invoice will not be saved due to Negative stocks of ") +
                         names.join(QLatin1Char(',')),
                     MsgBox::Information, kCaption, this);
        return true;
    }
    if (gNStock != 1) return false;
    if (MsgBox::show(QStringLiteral("There are Negative Stock for products ") + names.join(QLatin1Char(',')) +
                         QStringLiteral(" . Change Quantity?"),
                     MsgBox::YesNo, kCaption, this) != MsgBox::Yes)
        return true;
    QStringList unsaved;
    const int current = flxProduct->Row();
    {
        const QScopedValueRollback<bool> locked(blnGridLocked, true);
        for (const ShortTransferLine& s : shortOnes) {
            const int r = rows[s.index];
            flxProduct->setRow(r);
            if (s.coverable.isPositive()) {
                setCell(kQty, formattedQty(s.coverable));
                Calc_Amt();
            } else {
                setCell(kMark, QStringLiteral("x"));
                unsaved << cell(kProduct);
            }
        }
        flxProduct->setRow(current);
    }
    Calc_TotAmt();
    if (!unsaved.isEmpty()) {
        MsgBox::show(QStringLiteral("The Invoice will not be saved due to Negative stocks of ") +
                         unsaved.join(QLatin1Char(',')),
                     MsgBox::Information, kCaption, this);
        return true;
    }
    rows.clear();
    voucher.lines = readyLines(nullptr, &rows);
    return false;
}

bool frmStockTransfer::headerReady() {
    if (bcPartyAcc->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a valid Source Depot"), MsgBox::Information, kProductName, this);
        bcPartyAcc->setFocus();
        return false;
    }
    if (bcToDepot->ListIndex() < 0) {
        MsgBox::show(QStringLiteral("Select a valid Destination Depot"), MsgBox::Information, kProductName, this);
        bcToDepot->setFocus();
        return false;
    }
    if (bcPartyAcc->ItemData(bcPartyAcc->ListIndex()) == bcToDepot->ItemData(bcToDepot->ListIndex())) {
        MsgBox::show(QStringLiteral("Source and Destination depots can not be the same "), MsgBox::Information,
                     kProductName, this);
        bcToDepot->setFocus();
        return false;
    }
    return true;
}

bool frmStockTransfer::readLines(QList<int>& unsaved) {
    readyRows_.clear();
    return takeLines(voucher_, [&] { return readyLines(&unsaved, &readyRows_); });
}

bool frmStockTransfer::voucherChecks() {
    voucher_.number = typedNumber();
    voucher_.date = gVoucherDateTime.isValid() ? gVoucherDateTime : dtpDate->Value();
    voucher_.fromDepot = qint16(bcPartyAcc->ItemData(bcPartyAcc->ListIndex()));
    return !negativeStockRefuses(voucher_, readyRows_);
}

Outcome frmStockTransfer::saveVoucher(bool isNew, int* saved) {
    voucher_.date = dtpDate->Value();
    voucher_.fromDepot = intFromDepot;
    voucher_.toDepot = qint16(bcToDepot->ItemData(bcToDepot->ListIndex()));
    voucher_.remarks = txtRmk->text();
    voucher_.cashDisc = Money::fromLeadingNumber(txtCashDisc->Text());
    return store_.save(voucher_, isNew, saved, recalledVoucher());
}

void frmStockTransfer::afterSaved() {
    dtpDate->setFocus();
    sbSetPeriodPicker(dtpDate, QString());
}

bool frmStockTransfer::mayDelete(int number) {
    return deletionAllowed([&] { return store_.exists(number); }, QStringLiteral(" Record not found"));
}

// ---- keys of the window -----------------------------------------------------------------------

bool frmStockTransfer::windowKey(int& code, int) {
    if (code == KeyCodes::vbKeyF2 &&
        (TxtCode->hasFocus() || bcBatch->hasFocus() || bcBatch->isAncestorOf(focusWidget()))) {
        code = 0;
        flxProduct->setCol(kProduct);
        return true;
    }
    return false;
}

// ---- the item grid ----------------------------------------------------------------------------

void frmStockTransfer::gridEnterCell() {
    enterItemCell({
        codeEnters(),
        productEnters(kBatch, [this] {
            const ProductPick pick = pickFromList(1000);
            hideEditor(TxtCode);
            takeProduct(pick);
            SelectMGFR(cell(kCode));
            if (pick.code.isNull() && pick.name.isNull()) {
                CmdSave->setFocus();
                return;
            }
            flxProduct->setCol(kBatch);
        }),
        {kBatch, kQty, [this] { enterBatchCell(bcBatch, kBatch, [this] { fillBatches(cell(kCode), false); }); }},
        {kPack, kEnters,
         [this] {
             gridView_.GridEnterCell(bcBatch, kPack, QString());
             bcBatch->Clear();
             FillBatchDetails(cell(kCode), cell(kBatch));
             bcBatch->setFocus();
         }},
        quantityEnters(kQty, [this] { FillBatchDetails(cell(kCode), cell(kBatch)); }),
    });
}

void frmStockTransfer::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnGridGotFocus) {
        blnGridGotFocus = false;
        return;
    }
    // Both uses of the batch list hand it back empty.
    const auto listLeft = [this] {
        bcBatch->Clear();
        hideEditor(bcBatch);
        return true;
    };
    leaveItemCell({{kCode, TxtCode,
                    [this] {
                        if (!strPCode.isEmpty()) TxtCode->setText(strPCode);
                        strPCode.clear();
                        if (TxtCode->text().trimmed() != cell(kCode).trimmed()) SelectProdName();
                        setCell(kCode, TxtCode->text().trimmed());
                        if (!cell(kCode).isEmpty()) fillBatches(cell(kCode), false);
                        TxtCode->clear();
                        hideEditor(TxtCode);
                        return true;
                    }},
                   productLeaves(),
                   {kBatch, bcBatch,
                    [&] {
                        setCell(kBatch, bcBatch->Text());
                        selectListedText(*bcBatch);
                        FillBatchDetails(cell(kCode), cell(kBatch));
                        return listLeft();
                    }},
                   {kPack, bcBatch,
                    [&] {
                        setCell(kPack, bcBatch->Text());
                        // However the pack was chosen, its rate and CF follow it.
                        GetBatchRates();
                        return listLeft();
                    }},
                   quantityLeaves(kQty)},
                  Untaken::Marks, Untaken::Marks,
                  [this](const std::exception& e) { MsgBox::show(errorText(e), MsgBox::OkOnly, kProductName, this); });
}

// The typed text as a product code, else as the bar code of an unexpired
// batch; the code left in its cell as a product code.
void frmStockTransfer::lookUpTyped(bool fromKeyUp) {
    if (!fromKeyUp) {
        lookUpLeftCode({kMfr, kBatch, kExpiry}, kRate);
        return;
    }
    try {
        lookUpTypedCode({.product =
                             [this](const ProductCodeName& p) {
                                 takeTypedProduct(p, true, {});
                                 fillBatches(p.code, false);
                             },
                         .batch =
                             [this](const BarcodeBatch& b) {
                                 takeBarcodeBatch(b, {kPack}, kBatch, kExpiry);
                                 fillBatches(b.productCode, true);
                             },
                         .notExpiredOn = dtpDate->Value()});
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockTransfer::SelectProdName() { lookUpTyped(false); }

void frmStockTransfer::codeValidate() {
    try {
        takeTypedCode([this] { SelectProdName(); });
        ProdShowCross();
        hideEditor(TxtCode);
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockTransfer::codeKeyDown(int& keyCode, int& shift) {
    EditorKeys keys = codeEditorKeys(kBatch);
    keys.anyModifiers = true;
    // Enter on a typed code: a known one into its cell and on to the product's
    // name; an unknown one blanks the row's name and manufacturer. The line's
    // own product, unchanged in the box, is known whatever look-up ran last
    // (on another line), so Enter walks on through a whole line.
    keys.enter = [this, text = TxtCode->text().trimmed()] {
        const bool linesOwn = text == cell(kCode).trimmed() && !cell(kProduct).isEmpty();
        if (text.startsWith(QLatin1Char('0'))) {
            ProdNewRow();
        } else if (text.isEmpty()) {
            flxProduct->setCol(blnProdFound ? kBatch : kProduct);
        } else if (blnProdFound || linesOwn) {
            blnProdFound = true;
            // A bar code that named a batch leaves its product's code in the cell,
            // not the digits: the batch it brought stays with the line.
            setCell(kCode, strPCode.isEmpty() ? text : strPCode);
            flxProduct->setCol(kProduct);
        } else {
            setCell(kProduct, QString());
            setCell(kMfr, QString());
        }
    };
    keys.upDown = [this](int delta) {
        const int target = flxProduct->Row() + delta;
        if (!rowWithin(delta)) return;
        blnArrowMove = true;
        hideEditor(TxtCode);
        flxProduct->setRow(target);
    };
    editorKey(keyCode, shift, keys);
}

void frmStockTransfer::batchKeyDown(int& keyCode, int& shift) {
    const int col = flxProduct->Col();
    const auto onward = [this, col] { flxProduct->setCol(qMin(col + 3, kCF)); };
    editorKey(keyCode, shift,
              {.anyModifiers = true,
               .caret = bcBatch->SelStart(),
               .length = int(bcBatch->Text().size()),
               .enter =
                   [this, col] {
                       if (col == kBatch) {
                           setCell(kBatch, bcBatch->Text());
                           flxProduct->setCol(kPack);
                       } else {
                           setCell(kPack, bcBatch->Text());
                           GetBatchRates();
                           flxProduct->setCol(kQty);
                       }
                   },
               .left = [this, col] { flxProduct->setCol(col - 2); },
               .shiftLeft = [this] { backToEntryColumn(flxProduct, kCode); },
               .right = onward,
               .shiftUpDown = [this](int delta) { moveToRow(delta); }});
}

void frmStockTransfer::batchValidate() {
    try {
        if (flxProduct->Col() == kBatch && bcBatch->Text() != cell(kBatch))
            FillBatchDetails(cell(kCode), bcBatch->Text());
        selectListedText(*bcBatch);
        ProdShowCross();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockTransfer::qtyKeyDown(int& keyCode, int& shift) {
    if (quantityKeyRefused(keyCode)) return;
    const int row = flxProduct->Row();
    const auto back = [this] { backToEntryColumn(flxProduct, kCode); };
    const auto step = [this](int delta) { moveToRow(delta); };
    editorKey(keyCode, shift,
              {.anyModifiers = true,
               .caret = TxtQty->SelStart(),
               .enter =
                   [this, row] {
                       setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
                       Calc_Amt();
                       if (row == flxProduct->Rows() - 1) ProdNewRow();
                       else flxProduct->setRow(row + 1);
                   },
               .left = back,
               .upDown = step});
}

void frmStockTransfer::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        if (const std::optional<BatchFigures> b = batchFigures(gConn, productCode.trimmed(), batchCode)) {
            setCell(kExpiry, monthText(b->expiry));
            if (flxProduct->Col() == kPack) {
                const int cf = b->cf;
                bcBatch->Clear();
                bcBatch->AddItem(b->packing);
                bcBatch->setItemData(bcBatch->NewIndex(), cf);
                if (cf != 1) {
                    bcBatch->AddItem(kSingle);
                    bcBatch->setItemData(bcBatch->NewIndex(), 1);
                }
                const int chosen = bcBatch->ListTextIndex(cell(kPack));
                bcBatch->setListIndex(chosen >= 0 ? chosen : 0);
                bcBatch->setTag(QString::number(cf));
            }
        } else {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kAmount, formatted(Money()));
            setCell(kCF, QStringLiteral("0"));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        tell(e);
    }
}

void frmStockTransfer::GetBatchRates() {
    try {
        const std::optional<BatchFigures> b = batchFigures(gConn, cell(kCode).trimmed(), cell(kBatch));
        if (!b) return;
        const Money purRate = b->purRate;
        const int cf = b->cf;
        if (isSinglePack(cell(kPack)) && cf > 0) {
            setCell(kRate, rateText(purRate / Quantity(cf)));
            setCell(kCF, QStringLiteral("1"));
        } else {
            setCell(kRate, rateText(purRate));
            setCell(kCF, QString::number(cf));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, kProductName, this);
    }
}

void frmStockTransfer::Calc_Amt() {
    showLineAmount(
        !cell(kCode).trimmed().isEmpty(),
        [this] { return lineAmount(Money::fromLeadingNumber(cell(kRate)), Quantity::fromLeadingNumber(cell(kQty))); },
        true);
}

void frmStockTransfer::ProdShowCross() {
    const bool complete = !cell(kCode).trimmed().isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && !cell(kPack).isEmpty() &&
                          Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                          Money::fromLeadingNumber(cell(kAmount)).isPositive() && leadingWholeNumber(cell(kCF)) > 0;
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}
