#include "stock/frmStockAdjust.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/stock/BatchRates.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/BoxEvents.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kQty = 7, kRate = 8,
              kBonus = 9, kAmount = 10;

const QString kDesignFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product                                          |<Manufacture                "
    "|<Batch                      |<Expiry Date              |>Qty        |>Rate           ||>Amount            ;|x");
const QString kShortageFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product                                   |<Manufacture.                   "
    "|<Batch              |<Expiry Date              |>Qty    |>Rate          | Bonus% |>Amount         ;|x");

// Column widths kept in the user settings: grid column and key.
const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kMfr, "Manufacturer", &gBlnManufacturer},
                                     {kBatch, "Batch"}, {kExpiry, "Expiry"}, {kQty, "Quantity"}, {kRate, "Rate"},
                                     {kAmount, "Amount"}};

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) { return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString(); }
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }



}  // namespace

frmStockAdjust::frmStockAdjust(const StockAdjustType& type, QWidget* parent)
    : QWidget(parent, Qt::Window), type_(type), store_(gConn, type) {
    setObjectName(type.windowName);
    setWindowTitle(type.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); }, [this] { return txtRmk->text(); });
}

// The controls outlive this class's part of the object while QWidget takes
// them down: nothing they raise may reach it then.
frmStockAdjust::~frmStockAdjust() {
    qDeleteAll(boxEvents_);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmStockAdjust::buildControls() {
    txtBillNo = named(new NumericText(this), "txtBillNo");
    txtBillNo->setNoNumberModifiers(true);
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    dtpDate = named(new DatePicker(this), "dtpDate");
    dtpDate->setToolTip(QStringLiteral("Select date"));
    bcDepot = named(new BCombo(this), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label3 = named(new QLabel(QStringLiteral("Depot"), this), "Label3");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(type_.remarksTip);
    chkPrint = named(new QCheckBox(QStringLiteral("Print while sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(type_.printTip);
    flxProduct = named(new FlexGrid(this), "flxProduct");
    TxtCode = named(new QLineEdit(this), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtQty = makeQuantityEditor(this);
    bcBatch = named(new BCombo(this), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    lblNetAmt = named(new QLabel(this), "lblNetAmt");
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, true);

    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, "lblBillNo", txtBillNo, udVoucher, dtpDate);
    header->addWidget(Label3, 0, 4);
    header->addWidget(bcDepot, 0, 5);
    header->addWidget(named(new QLabel(QStringLiteral("Remarks"), this), "Label5"), 1, 0);
    header->addWidget(txtRmk, 1, 1, 1, 5);
    auto* footer = new QHBoxLayout;
    footer->addWidget(chkPrint);
    footer->addStretch(1);
    footer->addWidget(named(new QLabel(QStringLiteral("Total Amount"), this), "lblNet"));
    footer->addWidget(lblNetAmt);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(flxProduct, 1);
    outer->addLayout(footer);
    outer->addLayout(buttons);
    resize(Twips::toPixels(11000), Twips::toPixels(6500));

    flxProduct->setCols(11);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kDesignFormat);
    gridView_.setGrid(flxProduct);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->hide();

    connect(flxProduct, &FlexGrid::EnterCell, this, &frmStockAdjust::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmStockAdjust::gridLeaveCell);
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] {
        if (type_.kind != StockAdjustKind::Excess) QApplication::processEvents();
        gridEnterCell();
    });
    connect(flxProduct, &FlexGrid::Scroll, this, &frmStockAdjust::hideEditors);

    auto* code = new BoxEvents(TxtCode);
    boxEvents_ << code;
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    code->keyUp = [this](int& k, int& s) { codeKeyUp(k, s); };
    code->keyPress = [](int& a) {
        if (a == '\\' || a == '\'') a = 0;
    };
    code->focusOut = [this] {
        if (!TxtCode->isVisible() || hidingEditor_) return;
        codeValidate();
        TxtCode->setText(strCodeText);
        const bool hold = blnHoldCodeBox && type_.kind == StockAdjustKind::Damage;
        if (!hold) hideEditor(TxtCode);
        blnHoldCodeBox = false;
    };
    connect(bcBatch, &BCombo::KeyDown, this, &frmStockAdjust::batchKeyDown);
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (bcBatch->isVisible() && !blnGridDisabled) sbSetBatchDetails(cell(kCode), bcBatch->Text());
    });
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) {
        if (bcBatch->isVisible() && !hidingEditor_) batchValidate();
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmStockAdjust::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridDisabled || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        ProdShowCross();
        Calc_Amt();
    });

    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { ShowRecord(); }});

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

    auto* remarks = new BoxEvents(txtRmk);
    boxEvents_ << remarks;
    remarks->keyPress = [](int& a) {
        if (a == '\'') a = 0;
    };
    remarks->keyDown = [this](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        flxProduct->setFocus();
        flxProduct->setCol(kCode);
    };
    if (type_.enterOnPrintBoxTabs) {
        auto* print = new BoxEvents(chkPrint);
        boxEvents_ << print;
        print->keyDown = [](int& k, int&) {
            if (k != KeyCodes::vbKeyReturn) return;
            k = 0;
            sbSendTab();
        };
    }

    connect(CmdSave, &QPushButton::clicked, this, &frmStockAdjust::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmStockAdjust::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmStockAdjust::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmStockAdjust::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmStockAdjust::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- lifecycle --------------------------------------------------------------------------------

void frmStockAdjust::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmStockAdjust::load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbCentreForm(this);
        blnColWidthsReset = false;
        applyColumnWidths();
        applyGridColours({flxProduct}, type_.caption);
        chkPrint->setChecked(true);
        sbGetChkSetting(chkPrint, type_.caption);
        bcBatch->Clear();
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Critical, type_.caption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmStockAdjust::closeEvent(QCloseEvent* event) {
    try {
        if (!blnColWidthsReset) saveColumnWidths();
        sbSaveChkSetting(chkPrint, type_.caption);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
    QWidget::closeEvent(event);
}

void frmStockAdjust::applyColumnWidths() {
    loadColumnWidths(flxProduct, type_.caption, kWidthKeys);
    flxProduct->setColWidth(kBonus, 0);
}

void frmStockAdjust::saveColumnWidths() { ::saveColumnWidths(flxProduct, type_.caption, kWidthKeys); }

void frmStockAdjust::resetColumnWidths() {
    try {
        clearColumnWidths(type_.caption, kWidthKeys);
        MsgBox::show(QStringLiteral("Restored column width will be applied to \n") + type_.resetSecondLine,
                     MsgBox::Information, type_.caption, this);
        blnColWidthsReset = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmStockAdjust::DisableGrid() {
    blnGridDisabled = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
}

void frmStockAdjust::EnableGrid() {
    blnGridDisabled = false;
    flxProduct->unsetCursor();
}

void frmStockAdjust::setEntryEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                       static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtRmk)})
        w->setEnabled(on);
    bcDepot->setEnabled(on && gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    Label3->setVisible(gBlnDepot);
}

void frmStockAdjust::Clear() {
    try {
        DisableGrid();
        intDepotCode = gDefaultDepot;
        sbFillDepot(bcDepot);
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        setEntryEnabled(true);
        txtBillNo->setFocusPolicy(Qt::StrongFocus);
        flxProduct->setTabStop(true);
        sbSetPeriodPicker(dtpDate, QString());
        lblNetAmt->setText(formatted(Money()));
        hideEditors();
        TxtCode->clear();
        bcBatch->setListIndex(-1);
        sbSelectItemData(bcDepot, gDefaultDepot);
        CmdDelete->setEnabled(false);
        CmdPrint->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        const int col = flxProduct->Col();
        if (type_.kind == StockAdjustKind::Shortage) {
            flxProduct->setRows(1);
            flxProduct->setFormatString(kShortageFormat);
        }
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setRow(1);
        flxProduct->setCol(type_.clearKeepsColumn && col >= kCode ? col : kCode);
        EnableGrid();
        blnNewVoucher = true;
        recalled_.reset();
        blnProductChosen = false;
        strCodeText.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        TxtQty->setText(QString());
        txtRmk->clear();
        lblNetAmt->setText(formatted(Money()));
        flxProduct->setTag(type_.gridTag);
        sbSetMfrColWidth(flxProduct, kMfr);
        if (type_.widthsAtEveryClear) applyColumnWidths();
        flxProduct->setColWidth(kBonus, 0);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
    UnsavedEntries::settle(this);
}

void frmStockAdjust::GetVNo() {
    txtBillNo->setText(QString::number(store_.nextNumber()));
    UnsavedEntries::settleNumber(this);
}

void frmStockAdjust::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

bool frmStockAdjust::allowed(QChar right) { return holdsButtonRight(this, right, type_.caption); }

// ---- number box and browsing ------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmStockAdjust::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingWholeNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmStockAdjust::billNoEnter() {
    if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
    ShowRecord();
    focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, false);
}

void frmStockAdjust::voucherStep(int delta) {
    int n = leadingWholeNumber(txtBillNo->Text()) + delta;
    if (n < 1) n = 1;
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        Clear();
        txtBillNo->setText(QString::number(n));
        ShowRecord();  // keeps a free number, or moves past the counter back onto counter plus 1
        txtBillNo->setFocus();
    }
}

void frmStockAdjust::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int number = leadingWholeNumber(txtBillNo->Text());
        const std::optional<StoredStockAdjustment> v = store_.recall(number);
        if (!v) {
            // A saved voucher's lines never stay on screen under a number that
            // has none: they would be saved again as a new voucher.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.counter() + 1; },
                             [this] { Clear(); });
            QApplication::restoreOverrideCursor();
            return;
        }
        DisableGrid();
        hideEditors();
        sbSetPeriodPicker(dtpDate, dateText(v->date));
        sbSelectItemData(bcDepot, v->depot);
        intDepotCode = v->depot;
        txtRmk->setText(v->remarks);
        lblNetAmt->setText(formatted(v->amount));
        flxProduct->setRows(2);
        for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        int r = 0;
        for (const StoredStockAdjustLine& l : v->lines) {
            ++r;
            if (r >= flxProduct->Rows()) flxProduct->setRows(r + 1);
            // A stored line shows its amount less its bonus, on every type.
            const Money gross = l.line.rate * l.line.qty;
            const Money amount = lineAmount(gross - gross * l.line.bonus / 100);
            const QStringList cells = {QString(),
                                       QString::number(r),
                                       l.line.productCode,
                                       l.productName,
                                       l.manufacturer,
                                       l.line.batchCode,
                                       expiryText(l.expiry),
                                       formattedQty(l.line.qty),
                                       formatted(l.line.rate),
                                       formatted(l.line.bonus),
                                       formatted(amount)};
            for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c, cells[c]);
        }
        setShownState();
        blnNewVoucher = false;
        recalled_ = v;
        focusShownVoucher(cmdedit, CmdDelete, CmdClear, v->date);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        const QString text = type_.kind == StockAdjustKind::Excess ? numberedErrorText(e, QStringLiteral("  ")) : errorText(e);
        MsgBox::show(text, MsgBox::Information, type_.caption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmStockAdjust::setShownState() {
    hideEditors();
    setEntryEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    CmdPrint->setEnabled(true);
    CmdSave->setEnabled(false);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<StockAdjustLine> frmStockAdjust::completeLines(QList<int>* incompleteRows) const {
    QList<StockAdjustLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).isEmpty()) {
            if (incompleteRows) incompleteRows->append(r);
            continue;
        }
        // A row that holds nothing (left by deleting the only row) is never saved.
        if (flxProduct->TextMatrix(r, kCode).trimmed().isEmpty()) continue;
        lines << StockAdjustLine{flxProduct->TextMatrix(r, kCode).trimmed(), flxProduct->TextMatrix(r, kBatch),
                                 Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty)),
                                 Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate)),
                                 Money::fromLeadingNumber(flxProduct->TextMatrix(r, kBonus))};
    }
    return lines;
}

void frmStockAdjust::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (TxtQty->isVisible() && qtyOutsideLimit()) return;
    gridLeaveCell();  // the cell being edited counts as left
    gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
    QList<int> incomplete;
    const QList<StockAdjustLine> lines = completeLines(&incomplete);
    if (lines.isEmpty()) {
        tellNoValidEntries(this, flxProduct, kCode, type_.caption);
        return;
    }
    if (!goOnWithoutRows(this, incomplete, type_.unsavedRowsEnd + QStringLiteral("\n Do you want to continue?"),
                         MsgBox::YesNo | MsgBox::Question, type_.caption))
        return;
    if (!blnNewVoucher && refusedByEditLock(this, dtpDate, type_.caption)) return;
    const QDate today = QDate::currentDate();
    QDate latest = today;
    if (afterDayClosing()) {
        sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
        latest = today.addDays(1);
    }
    if (dtpDate->Value() > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, type_.caption, this);
        return;
    }

    StockAdjustVoucher v;
    v.number = leadingWholeNumber(txtBillNo->Text());
    v.date = dtpDate->Value();
    v.depot = intDepotCode;
    v.remarks = txtRmk->text();
    v.lines = lines;
    const int shown = v.number;
    int saved = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome out = store_.save(v, blnNewVoucher, &saved, recalled_ ? &*recalled_ : nullptr);
    QApplication::restoreOverrideCursor();
    if (!out.ok()) {
        // The entries stay on screen, to be saved again or cleared by the user.
        out.show(this, type_.caption);
        return;
    }
    QStringList codes;
    for (const StockAdjustLine& l : lines)
        if (!codes.contains(l.productCode)) codes << l.productCode;
    refreshProductList(codes);
    txtBillNo->setText(QString::number(saved));
    if (chkPrint->isChecked()) {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        printBill();
    }
    if (saved != shown)
        MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::Information,
                     type_.caption, this);
    Clear();
    GetVNo();
}

void frmStockAdjust::refreshProductList(const QStringList& codes) {
    if (codes.isEmpty()) return;
    sbLoadProductInfo(gConn, StockAdjustStore::codeList(codes), false);
}

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
bool frmStockAdjust::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, type_.caption);
}

void frmStockAdjust::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    setEntryEnabled(true);
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdedit->setEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    EnableGrid();
    dtpDate->setFocus();
}

void frmStockAdjust::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    const int number = leadingWholeNumber(txtBillNo->Text());
    if (!stillThere(this, [&] { return store_.exists(number); }, QStringLiteral(" Record Not found"), type_.caption))
        return;
    if (!deletionConfirmed(this, QStringLiteral("Do you want to Delete the current Bill?"), type_.deleteTitle)) return;
    QStringList codes;
    const Outcome out = store_.remove(number, &codes, recalled_ ? &*recalled_ : nullptr);
    if (!out.ok()) {
        out.show(this);
        if (out.message() == QStringLiteral(" Record Not found")) return;
    } else {
        refreshProductList(codes);
    }
    Clear();
    GetVNo();
}

void frmStockAdjust::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printBill();
}

void frmStockAdjust::printBill() { PrintHook::printOut(this, nullptr, QString()); }

namespace {

// A file in the layouts folder is stored relative to it.
LayoutChoice adjustLayoutChoice(QWidget* window, const StockAdjustType& type) {
    return LayoutChoice(window, type.layoutSlot, type.layoutFilter, type.caption,
                        LayoutChoice::PathForm::InLayoutsFolder);
}

}  // namespace

void frmStockAdjust::chooseLayout() { adjustLayoutChoice(this, type_).choose(); }

void frmStockAdjust::setLayoutFile(const QString& fileName) { adjustLayoutChoice(this, type_).store(fileName); }

// ---- keys of the window -----------------------------------------------------------------------

void frmStockAdjust::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        resetColumnWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, false);
    } else if (code == KeyCodes::vbKeyF2 && (TxtCode->hasFocus() || bcBatch->isAncestorOf(focusWidget()) ||
                                             bcBatch->hasFocus())) {
        code = 0;
        flxProduct->setCol(kProduct);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmStockAdjust::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmStockAdjust::setCell(int col, const QString& text) { flxProduct->setTextMatrix(flxProduct->Row(), col, text); }

void frmStockAdjust::clearProductCells(int from, int to) {
    for (int c = from; c <= to; ++c) setCell(c, QString());
}

void frmStockAdjust::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmStockAdjust::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setVisible(false);
}

void frmStockAdjust::fillBatches(const QString& productCode) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, true, true);
}

void frmStockAdjust::gridEnterCell() {
    if (blnGridDisabled || flxProduct->Row() < 1) return;
    const int col = flxProduct->Col();
    const bool visible = flxProduct->ColWidth(col) > 15;
    switch (col) {
    case kCode:
        if (!visible) {
            flxProduct->setCol(kProduct);
            return;
        }
        gridView_.GridEnterCell(TxtCode, kCode, QString());
        return;
    case kProduct: {
        if (!visible) {
            flxProduct->setCol(kBatch);
            return;
        }
        if (blnProductChosen) {
            flxProduct->setCol(kBatch);
            return;
        }
        ProductLookup* list = gProductCache();
        QVariant code, name;
        if (list) {
            const QString rowCode = cell(kCode).trimmed();
            const QString known = list->GetName(rowCode).toString();
            if (known == cell(kProduct)) {
                setCell(kProduct, known);
                const int width = type_.lookupListWidth ? type_.lookupListWidth : flxProduct->ColWidth(kProduct);
                list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), width);
                list->Show();
                code = list->GetSelectedCode();
                name = list->GetSelectedName();
            } else {
                // The list was not shown: the row keeps its own code and name.
                code = cell(kCode);
                name = cell(kProduct);
            }
        }
        if (!code.isNull()) setCell(kCode, code.toString());
        if (!name.isNull()) setCell(kProduct, name.toString());
        TxtCode->setText(cell(kCode));
        SelectMGFR(cell(kCode));
        if (code.isNull() && name.isNull()) {
            CmdSave->setFocus();
        } else {
            blnProductChosen = true;
            flxProduct->setCol(kBatch);
        }
        return;
    }
    case kBatch:
        if (!visible || (type_.kind == StockAdjustKind::Damage && flxProduct->ColWidth(kCode) <= 15)) {
            flxProduct->setCol(kQty);
            return;
        }
        gridView_.GridEnterCell(bcBatch, kBatch, QString());
        fillBatches(cell(kCode));
        bcBatch->setListIndex(bcBatch->ListTextIndex(cell(kBatch)));
        if (bcBatch->ListIndex() < 0) bcBatch->setText(cell(kBatch));
        bcBatch->setFocus();
        return;
    case kQty:
        if (!visible) {
            if (type_.kind != StockAdjustKind::Excess) flxProduct->setCol(kBonus);
            return;
        }
        sbSetBatchDetails(cell(kCode), cell(kBatch));
        gridView_.GridEnterCell(TxtQty, kQty, QString());
        return;
    default:
        return;
    }
}

void frmStockAdjust::gridLeaveCell() {
    if (blnGridDisabled || flxProduct->Row() < 1) return;
    if (blnArrowKey) {
        blnArrowKey = false;
        return;
    }
    switch (flxProduct->Col()) {
    case kCode: {
        if (!TxtCode->isVisible()) break;
        const QString code = strCodeText.isEmpty() ? TxtCode->text().trimmed() : strCodeText;
        const QString name = gProductCache() ? gProductCache()->GetName(code).toString()
                                             : (code.isEmpty() ? QString() : cell(kProduct));
        if (code.isEmpty() || name.isEmpty()) {
            if (type_.kind != StockAdjustKind::Excess) {
                strCodeText.clear();
                TxtCode->clear();
                hideEditor(TxtCode);
            }
            return;
        }
        setCell(kCode, code);
        setCell(kProduct, name);
        strCodeText.clear();
        TxtCode->clear();
        hideEditor(TxtCode);
        break;
    }
    case kProduct:
        TxtCode->setVisible(false);
        break;
    case kBatch: {
        if (!bcBatch->isVisible()) break;
        const QString text = bcBatch->Text();
        const QString before = cell(kBatch);
        setCell(kBatch, text);
        const int item = bcBatch->ListTextIndex(text);
        bcBatch->setListIndex(item);
        if (item < 0) bcBatch->setText(QString());
        if (text != before || bcBatch->Text() != cell(kBatch)) sbSetBatchDetails(cell(kCode), cell(kBatch));
        hideEditor(bcBatch);
        break;
    }
    case kQty:
        if (!TxtQty->isVisible()) break;
        setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        TxtQty->setText(QStringLiteral("0"));
        hideEditor(TxtQty);
        Calc_Amt();
        break;
    default:
        break;
    }
    ProdShowCross();
}

// The typed text as a product code, else as a batch's bar code (its leading number).
void frmStockAdjust::lookUpTyped(bool fromKeyUp) {
    const QString text = TxtCode->text().trimmed();
    try {
        Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {text});
        if (!p.eof()) {
            const QString code = p.text(QStringLiteral("pCode"));
            TxtCode->setText(code);
            if (fromKeyUp) strCodeText = code;
            setCell(kProduct, p.text(QStringLiteral("pName")));
            clearProductCells(kMfr, kExpiry);
            setCell(kRate, formatted(Money()));
            if (!fromKeyUp) {
                setCell(kBonus, QString());
                setCell(kAmount, formatted(Money()));
            }
            TxtCode->setCursorPosition(TxtCode->text().size());
            blnProductChosen = true;
            SelectMGFR(code);
            if (fromKeyUp) fillBatches(code);
            Calc_TotAmt();
            return;
        }
        if (fromKeyUp) {
            const qint64 barcode = QString::number(leadingWholeNumber(text)).toLongLong();
            Recordset b = gConn.openRecordset(
                QStringLiteral("SELECT pcode, batchcode, expirydate FROM ProductBatch WHERE barcode = ? LIMIT 1"),
                {barcode});
            if (!b.eof()) {
                const QString code = b.text(QStringLiteral("pcode"));
                Recordset named = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"),
                                                      {code});
                if (!named.eof()) {
                    setCell(kCode, named.text(QStringLiteral("pCode")));
                    setCell(kProduct, named.text(QStringLiteral("pName")));
                    strCodeText = named.text(QStringLiteral("pCode"));
                }
                setCell(kMfr, QString());
                fillBatches(code);
                setCell(kBatch, b.text(QStringLiteral("batchcode")));
                setCell(kExpiry, expiryText(b.value(QStringLiteral("expirydate")).toDate()));
                setCell(kQty, QString());
                setCell(kAmount, formatted(Money()));
                TxtCode->setCursorPosition(TxtCode->text().size());
                blnProductChosen = true;
                SelectMGFR(code);
                Calc_TotAmt();
                return;
            }
            strCodeText.clear();
            clearProductCells(kProduct, kBonus);
        } else {
            for (int c : {kProduct, kMfr, kBatch, kExpiry, kBonus}) setCell(c, QString());
            setCell(kRate, formatted(Money()));
        }
        setCell(kAmount, formatted(Money()));
        blnProductChosen = false;
        Calc_TotAmt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmStockAdjust::SelectProdName() { lookUpTyped(false); }

void frmStockAdjust::codeKeyUp(int& keyCode, int&) {
    using namespace KeyCodes;
    if (keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
        keyCode == vbKeyDown || keyCode == vbKeyShift || keyCode == vbKeyControl || keyCode == vbKeyMenu ||
        !TxtCode->isVisible())
        return;
    if (!type_.typedLookupAlways && TxtCode->text() == cell(kCode)) return;
    lookUpTyped(true);
}

void frmStockAdjust::codeValidate() {
    if (!strCodeText.isEmpty()) TxtCode->setText(strCodeText);
    strCodeText.clear();
    if (TxtCode->text() != cell(kCode)) SelectProdName();
    setCell(kCode, TxtCode->text());
    if (type_.kind == StockAdjustKind::Damage || flxProduct->Col() != kCode) ProdShowCross();
}

void frmStockAdjust::previousEntryColumn() { backToEntryColumn(flxProduct, kCode); }

void frmStockAdjust::codeKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
    const QString text = TxtCode->text();
    const bool shifted = shift & ShiftMask;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
            blnHoldCodeBox = true;
            return;
        }
        if (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0'))) {
            ProdNewRow();
            blnHoldCodeBox = true;
        } else if (blnProductChosen) {
            flxProduct->setCol(kBatch);
        } else if (text.trimmed().isEmpty()) {
            flxProduct->setCol(kProduct);
        } else {
            flxProduct->setCol(kBatch);
        }
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        blnArrowKey = true;
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) {
            hideEditor(TxtCode);
            flxProduct->setRow(target);
            blnArrowKey = false;
            gridEnterCell();
        }
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
        blnHoldCodeBox = true;
        if (type_.kind != StockAdjustKind::Damage && txtRmk->isEnabled()) txtRmk->setFocus();
        if (type_.kind != StockAdjustKind::Damage && !blnGridDisabled) flxProduct->setFocus();
    }
}

void frmStockAdjust::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
            return;
        }
        setCell(kBatch, bcBatch->Text());
        flxProduct->setCol(kQty);
    } else if (keyCode == vbKeyLeft && (shifted || bcBatch->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn();
    } else if (keyCode == vbKeyRight && (shifted || bcBatch->SelStart() >= bcBatch->Text().size())) {
        keyCode = 0;
        if (shifted && type_.kind == StockAdjustKind::Excess) {
            QApplication::processEvents();
            if (flxProduct->ColWidth(kQty) <= 0) return;
        }
        flxProduct->setCol(kQty);
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) flxProduct->setRow(target);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmStockAdjust::batchValidate() {
    setCell(kBatch, bcBatch->Text());
    sbSetBatchDetails(cell(kCode), bcBatch->Text());
    const int item = bcBatch->ListTextIndex(bcBatch->Text());
    bcBatch->setListIndex(item);
    if (item < 0) bcBatch->setText(QString());
    ProdShowCross();
    hideEditor(bcBatch);
}

bool frmStockAdjust::qtyOutsideLimit() { return quantityPastLimit(this, TxtQty, type_.caption); }

void frmStockAdjust::qtyKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
    if (leavesCell(keyCode) && qtyOutsideLimit()) {
        keyCode = 0;
        return;
    }
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || row == last) {
            ProdNewRow();
        } else {
            flxProduct->setRow(row + 1);
            if (type_.kind != StockAdjustKind::Excess) flxProduct->setCol(kCode);
            gridEnterCell();
        }
    } else if (keyCode == vbKeyLeft && (shifted || TxtQty->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn();
    } else if (keyCode == vbKeyRight && shifted) {
        keyCode = 0;
        // Two columns on: the hidden bonus column, where no editor opens (the
        // excess window leaves the quantity open instead).
        if (type_.kind != StockAdjustKind::Excess) flxProduct->setCol(kBonus);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) {
            flxProduct->setRow(target);
            gridEnterCell();
        }
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmStockAdjust::sbSetBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT expirydate, purrate, salesrate, cf FROM ProductBatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode});
        if (rs.eof()) {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kBonus, QString());
            setCell(kAmount, formatted(Money()));
        } else {
            setCell(kExpiry, expiryText(rs.value(QStringLiteral("expirydate")).toDate()));
            const Money rate = rs.money(type_.purchaseRate ? QStringLiteral("purrate") : QStringLiteral("salesrate"));
            const Quantity cf = rs.quantity(QStringLiteral("cf"));
            if (cf.isZero()) throw ConversionError(QStringLiteral("Division by zero"));
            setCell(kRate, formatted(rate / cf));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmStockAdjust::Calc_Amt() {
    if (!cell(kCode).trimmed().isEmpty()) {
        const Quantity qty = Quantity::fromLeadingNumber(cell(kQty));
        const Money rate = Money::fromLeadingNumber(cell(kRate));
        const Money amount = type_.lineAmount(qty, rate, Money::fromLeadingNumber(cell(kBonus)));
        setCell(kAmount, formatted(amount));
        setCell(kMark, amount <= Money() ? QStringLiteral("x") : QString());
    } else {
        setCell(kAmount, formatted(Money()));
    }
    Calc_TotAmt();
}

void frmStockAdjust::ProdShowCross() {
    const bool complete = !cell(kCode).isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && Quantity::fromLeadingNumber(cell(kQty)) > Quantity() &&
                          Money::fromLeadingNumber(cell(kAmount)) > Money();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmStockAdjust::Calc_TotAmt() {
    lblNetAmt->setText(formatted(completeRowsTotal(flxProduct, kMark, kAmount)));
}

void frmStockAdjust::ProdNewRow() {
    strCodeText.clear();
    blnProductChosen = false;
    gridView_.ProdNewRow(kCode);
    blnProductChosen = false;
}

void frmStockAdjust::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmStockAdjust::ProdDeleteRow() {
    blnGridDisabled = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridDisabled = false;
    // The deleted row's amount leaves the total at once.
    Calc_TotAmt();
    gridEnterCell();
}

void frmStockAdjust::SelectMGFR(const QString& productCode) {
    try {
        if (type_.kind == StockAdjustKind::Shortage) {
            GiveMfrName(gConn, productCode.trimmed(), *flxProduct);
            return;
        }
        const QVariant name = gConn.scalar(
            QStringLiteral("SELECT m.ManfName FROM Product p JOIN Manufacturer m ON m.ManfCode = p.manfcode "
                           "WHERE p.pCode = ?"),
            {productCode.trimmed()});
        setCell(kMfr, name.isNull() ? QString() : name.toString());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}
