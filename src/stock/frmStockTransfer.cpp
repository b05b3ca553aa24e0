#include "stock/frmStockTransfer.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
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
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kPack = 7, kQty = 8,
              kRate = 9, kAmount = 10, kCF = 11;
const QString kCaption = QStringLiteral("Internal Stock Transfer");
const QString kSection = QStringLiteral("Stock Transfer");
// One limit for the keys and for leaving the quantity editor.
const QString kSingle = QStringLiteral("Single");

const QString kFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product Name                                      |<Manufacturer                 "
    "|<Batch                   |<Expiry Date        |>Pack         |>Qty          |>Rate           "
    "|>Amount                |CF ");

const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kMfr, "Manufacturer", &gBlnManufacturer},
                                     {kBatch, "Batch"}, {kExpiry, "Expiry"}, {kPack, "CF"}, {kQty, "Quantity"},
                                     {kRate, "Rate"}, {kAmount, "Amount"}};

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }
QString rateText(const Money& m) { return m.roundedHalfAway(2).toString(2); }


}  // namespace

frmStockTransfer::frmStockTransfer(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn) {
    setObjectName(QStringLiteral("frmStockTransfer"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); });
}

frmStockTransfer::~frmStockTransfer() {
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmStockTransfer::buildControls() {
    txtBillNo = new NumericText(this);
    txtBillNo->setObjectName(QStringLiteral("txtBillNo"));
    txtBillNo->setNoNumberModifiers(true);
    txtBillNo->setMaxLength(9);
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    dtpDate = namedDatePicker(this, "dtpDate", QStringLiteral("Select date"));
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

    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, "lblBillNo", txtBillNo, udVoucher, dtpDate);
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
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(flxProduct, 1);
    outer->addLayout(footer);
    outer->addLayout(buttons);
    resize(Twips::toPixels(12000), Twips::toPixels(6500));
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
    gridView_.setGrid(flxProduct);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->hide();

    connect(flxProduct, &FlexGrid::EnterCell, this, &frmStockTransfer::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmStockTransfer::gridLeaveCell);
    // The grid's got-focus runs the enter-cell handling once more. This grid
    // raises its cell changes before its focus, so no leave-cell follows that
    // the flag would have to swallow: it is cleared once the handling ran.
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] {
        blnGridGotFocus = true;
        gridEnterCell();
        blnGridGotFocus = false;
    });
    connect(flxProduct, &FlexGrid::Scroll, this, &frmStockTransfer::hideEditors);

    ControlEvents* code = ControlEvents::of(TxtCode);
    connect(code, &ControlEvents::KeyDown, this, &frmStockTransfer::codeKeyDown);
    connect(code, &ControlEvents::KeyUp, this, &frmStockTransfer::codeKeyUp);
    connect(code, &ControlEvents::KeyPress, this, [](int& a) {
        if (a == '\'') a = 0;
    });
    connect(code, &ControlEvents::Validate, this, [this](bool&) {
        if (TxtCode->isVisible() && !hidingEditor_ && !blnGridLocked) codeValidate();
    });

    connect(bcBatch, &BCombo::KeyDown, this, &frmStockTransfer::batchKeyDown);
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (!bcBatch->isVisible() || blnGridLocked) return;
        if (flxProduct->Col() == kBatch) {
            FillBatchDetails(cell(kCode), bcBatch->Text());
        } else if (flxProduct->Col() == kPack) {
            // A pack chosen by mouse or arrow sets the rate and CF as Enter does.
            setCell(kPack, bcBatch->Text());
            GetBatchRates();
        }
    });
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) {
        if (bcBatch->isVisible() && !hidingEditor_ && !blnGridLocked) batchValidate();
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmStockTransfer::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        hideEditor(TxtQty);
        TxtQty->setText(QStringLiteral("0"));
        ProdShowCross();
        Calc_Amt();
    });

    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { ShowRecord(); }});

    connect(dtpDate, &DatePicker::KeyDown, this, [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    });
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

    connect(CmdSave, &QPushButton::clicked, this, &frmStockTransfer::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmStockTransfer::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmStockTransfer::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmStockTransfer::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- lifecycle --------------------------------------------------------------------------------

void frmStockTransfer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmStockTransfer::load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!SetSalesAcc()) {
            QApplication::restoreOverrideCursor();
            MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kProductName,
                         this);
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        sbCentreForm(this);
        blnColWidthsReset = false;
        applyColumnWidths();
        applyGridColours({flxProduct}, kSection);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Critical, kCaption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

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

void frmStockTransfer::closeEvent(QCloseEvent* event) {
    try {
        if (loaded_ && !blnColWidthsReset && !depotIssueLedger_.isEmpty()) saveColumnWidths();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    QWidget::closeEvent(event);
}

void frmStockTransfer::applyColumnWidths() { loadColumnWidths(flxProduct, kSection, kWidthKeys); }

void frmStockTransfer::saveColumnWidths() { ::saveColumnWidths(flxProduct, kSection, kWidthKeys); }

void frmStockTransfer::resetColumnWidths() {
    try {
        clearColumnWidths(kSection, kWidthKeys);
        MsgBox::show(kColumnWidthsCleared, MsgBox::Information, kCaption, this);
        blnColWidthsReset = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmStockTransfer::DisableGrid() {
    blnGridLocked = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
}

void frmStockTransfer::EnableGrid() {
    blnGridLocked = false;
    flxProduct->unsetCursor();
}

void frmStockTransfer::setHeaderEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                       static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtRmk),
                       static_cast<QWidget*>(txtCashDisc)})
        w->setEnabled(on);
    bcPartyAcc->setEnabled(on && gBlnDepot);
    bcToDepot->setEnabled(on && gBlnDepot);
}

void frmStockTransfer::Clear() {
    try {
        DisableGrid();
        intFromDepot = gDefaultDepot;
        sbFillDepot(bcPartyAcc);
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        setHeaderEnabled(true);
        txtBillNo->setFocusPolicy(Qt::StrongFocus);
        dtpDate->setTabStop(true);
        flxProduct->setTabStop(true);
        sbSetPeriodPicker(dtpDate, QString());
        lblNetAmt->setText(formatted(Money()));
        lblGrandTotAmt->setText(formatted(Money()));
        TxtQty->setText(QStringLiteral("0"));
        txtRmk->clear();
        txtCashDisc->setText(formatted(Money()));
        hideEditors();
        bcBatch->Clear();
        TxtCode->clear();
        sbSelectItemData(bcPartyAcc, gDefaultDepot);
        sbSetMfrColWidth(flxProduct, kMfr);
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        blnNewVoucher = true;
        recalled_.reset();
        blnProductFound = false;
        strFoundCode.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        flxProduct->setTag(QStringLiteral("STOCK TRANSFER"));
        sbFillDepot(bcToDepot);
        sbSelectItemData(bcToDepot, gDefaultDepot);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    UnsavedEntries::settle(this);
}

void frmStockTransfer::GetVNo() {
    txtBillNo->setText(QString::number(store_.nextNumber()));
    UnsavedEntries::settleNumber(this);
}

void frmStockTransfer::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

bool frmStockTransfer::allowed(QChar right) { return holdsButtonRight(this, right, kCaption); }

void frmStockTransfer::sourceChosen() {
    const int item = bcPartyAcc->ListIndex();
    intFromDepot = !bcPartyAcc->Text().trimmed().isEmpty() && item >= 0 ? qint16(bcPartyAcc->ItemData(item))
                                                                         : gDefaultDepot;
}

// ---- number box and browsing ------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmStockTransfer::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingWholeNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmStockTransfer::billNoEnter() {
    if (!billNoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
    focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, true);
}

void frmStockTransfer::voucherStep(int delta) {
    int n = leadingWholeNumber(txtBillNo->Text()) + delta;
    if (n < 1) n = 1;
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        const QString shown = txtBillNo->Text();
        Clear();
        txtBillNo->setText(shown);
        txtBillNo->setFocus();
        SetSalesAcc();
    }
}

void frmStockTransfer::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int number = leadingWholeNumber(txtBillNo->Text());
        const std::optional<StoredStockTransfer> t = store_.recall(number);
        if (!t) {
            // A saved transfer's lines never stay on screen under a number that
            // has none: they would be saved again as a new transfer.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.counter() + 1; },
                             [this] { Clear(); });
            QApplication::restoreOverrideCursor();
            return;
        }
        DisableGrid();
        hideEditors();
        sbSetPeriodPicker(dtpDate, dateText(t->voucher.date));
        bcPartyAcc->setListIndex(bcPartyAcc->ItemTextIndex(t->fromLedger));
        sourceChosen();
        sbSelectItemData(bcToDepot, t->voucher.toDepot);
        txtRmk->setText(t->voucher.remarks);
        txtCashDisc->setText(formatted(t->voucher.cashDisc));
        lblNetAmt->setText(formatted(t->amount));
        if (!t->lines.isEmpty()) {
            flxProduct->setRows(2);
            for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        }
        int r = 0;
        for (const StoredStockTransferLine& l : t->lines) {
            ++r;
            if (r >= flxProduct->Rows()) flxProduct->setRows(r + 1);
            const bool single = l.line.packing.trimmed().toUpper() == QStringLiteral("SINGLE");
            const Money rate = single && l.line.cf > 0 ? l.line.rate / Quantity(l.line.cf) : l.line.rate;
            const QStringList cells = {QString(),
                                       QString::number(r),
                                       l.line.productCode,
                                       l.productName,
                                       l.manufacturer,
                                       l.line.batchCode,
                                       expiryText(l.expiry),
                                       l.line.packing,
                                       formattedQty(l.line.qty),
                                       formatted(rate),
                                       formatted(l.line.amount()),
                                       QString::number(l.line.cf)};
            for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c, cells[c]);
        }
        Calc_GrandTot();
        setShownState();
        blnNewVoucher = false;
        recalled_ = t;
        focusShownVoucher(cmdedit, CmdDelete, CmdClear, t->voucher.date);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmStockTransfer::setShownState() {
    hideEditors();
    setHeaderEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    CmdSave->setEnabled(false);
    billNoLocked_ = true;
    // The shown transfer's number cannot be typed over.
    txtBillNo->setLocked(true);
}

// ---- save, edit, delete -----------------------------------------------------------------------

QList<StockTransferLine> frmStockTransfer::readyLines(QList<int>* otherRows, QList<int>* readyRows) const {
    QList<StockTransferLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).isEmpty() || flxProduct->TextMatrix(r, kCode).trimmed().isEmpty()) {
            if (otherRows) otherRows->append(r);
            continue;
        }
        StockTransferLine l;
        l.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        l.batchCode = flxProduct->TextMatrix(r, kBatch);
        l.packing = flxProduct->TextMatrix(r, kPack).trimmed();
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        l.cf = leadingWholeNumber(flxProduct->TextMatrix(r, kCF));
        lines << l;
        if (readyRows) readyRows->append(r);
    }
    return lines;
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

void frmStockTransfer::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (TxtQty->isVisible() && qtyOutsideLimit()) return;
    gridLeaveCell();  // the cell being edited counts as left
    try {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        if (bcPartyAcc->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a valid Source Depot"), MsgBox::Information, kProductName, this);
            bcPartyAcc->setFocus();
            return;
        }
        if (bcToDepot->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a valid Destination Depot"), MsgBox::Information, kProductName, this);
            bcToDepot->setFocus();
            return;
        }
        if (bcPartyAcc->ItemData(bcPartyAcc->ListIndex()) == bcToDepot->ItemData(bcToDepot->ListIndex())) {
            MsgBox::show(QStringLiteral("Source and Destination depots can not be the same "), MsgBox::Information,
                         kProductName, this);
            bcToDepot->setFocus();
            return;
        }
        QList<int> others, rows;
        StockTransferVoucher v;
        v.lines = readyLines(&others, &rows);
        if (v.lines.isEmpty()) {
            tellNoValidEntries(this, flxProduct, kCode, kCaption);
            return;
        }
        if (!goOnWithoutRows(this, others, QStringLiteral(" can't be saved.\r\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Information, kCaption))
            return;
        if (!blnNewVoucher && refusedByEditLock(this, dtpDate, kCaption)) return;
        v.number = leadingWholeNumber(txtBillNo->Text());
        v.date = gVoucherDateTime.isValid() ? gVoucherDateTime : dtpDate->Value();
        v.fromDepot = qint16(bcPartyAcc->ItemData(bcPartyAcc->ListIndex()));
        if (negativeStockRefuses(v, rows)) return;
        const QDate today = QDate::currentDate();
        QDate latest = today;
        if (afterDayClosing()) {
            sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
            latest = today.addDays(1);
        }
        if (dtpDate->Value() > latest) {
            MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, kCaption,
                         this);
            return;
        }
        v.date = dtpDate->Value();
        v.fromDepot = intFromDepot;
        v.toDepot = qint16(bcToDepot->ItemData(bcToDepot->ListIndex()));
        v.remarks = txtRmk->text();
        v.cashDisc = Money::fromLeadingNumber(txtCashDisc->Text());
        const int shown = v.number;
        int saved = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = store_.save(v, blnNewVoucher, &saved, recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The entries stay on screen, to be saved again or cleared.
            out.show(this, kCaption);
            return;
        }
        QStringList codes;
        for (const StockTransferLine& l : v.lines)
            if (!codes.contains(l.productCode)) codes << l.productCode;
        sbLoadProductInfo(gConn, codes.join(QStringLiteral("','")), false);
        if (saved != shown)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::Information,
                         kCaption, this);
        Clear();
        GetVNo();
        dtpDate->setFocus();
        sbSetPeriodPicker(dtpDate, QString());
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
bool frmStockTransfer::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, kCaption);
}

void frmStockTransfer::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    setHeaderEnabled(true);
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    EnableGrid();
    dtpDate->setFocus();
}

void frmStockTransfer::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    const int number = leadingWholeNumber(txtBillNo->Text());
    if (!stillThere(this, [&] { return store_.exists(number); }, QStringLiteral(" Record not found"), kCaption)) return;
    if (!deletionConfirmed(this, QStringLiteral("Do you want to Delete the current Bill?"), kProductName)) return;
    QStringList codes;
    const Outcome out = store_.remove(number, &codes, recalled_ ? &*recalled_ : nullptr);
    if (!out.ok())
        out.show(this);
    else
        sbLoadProductInfo(gConn, codes.join(QStringLiteral("','")), false);
    Clear();
    GetVNo();
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

// ---- keys of the window -----------------------------------------------------------------------

void frmStockTransfer::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        resetColumnWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, false);
    } else if (code == KeyCodes::vbKeyF2 &&
               (TxtCode->hasFocus() || bcBatch->hasFocus() || bcBatch->isAncestorOf(focusWidget()))) {
        code = 0;
        flxProduct->setCol(kProduct);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmStockTransfer::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmStockTransfer::setCell(int col, const QString& text) {
    flxProduct->setTextMatrix(flxProduct->Row(), col, text);
}

void frmStockTransfer::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmStockTransfer::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setVisible(false);
}

void frmStockTransfer::fillBatches(const QString& productCode, bool all) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, all, true);
}

void frmStockTransfer::moveRow(int target) {
    if (target < 1 || target >= flxProduct->Rows()) return;
    flxProduct->setRow(target);
}

void frmStockTransfer::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    try {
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
            if (visible && !blnProductFound) {
                ProductLookup* list = gProductCache();
                QVariant code, name;
                if (list) {
                    list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), 1000);
                    list->Show();
                    code = list->GetSelectedCode();
                    name = list->GetSelectedName();
                }
                hideEditor(TxtCode);
                if (!code.isNull()) setCell(kCode, code.toString());
                if (!name.isNull()) setCell(kProduct, name.toString());
                GiveMfrName(gConn, cell(kCode).trimmed(), *flxProduct);
                if (code.isNull() && name.isNull()) {
                    CmdSave->setFocus();
                    return;
                }
            }
            flxProduct->setCol(kBatch);
            return;
        }
        case kBatch:
            if (!visible) {
                flxProduct->setCol(kQty);
                return;
            }
            gridView_.GridEnterCell(bcBatch, kBatch, QString());
            fillBatches(cell(kCode), false);
            bcBatch->setListIndex(bcBatch->ListTextIndex(cell(kBatch)));
            if (bcBatch->ListIndex() < 0) bcBatch->setText(cell(kBatch));
            bcBatch->setFocus();
            return;
        case kPack:
            gridView_.GridEnterCell(bcBatch, kPack, QString());
            bcBatch->Clear();
            FillBatchDetails(cell(kCode), cell(kBatch));
            bcBatch->setFocus();
            return;
        case kQty:
            if (!visible) return;
            FillBatchDetails(cell(kCode), cell(kBatch));
            gridView_.GridEnterCell(TxtQty, kQty, QString());
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmStockTransfer::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnGridGotFocus) {
        blnGridGotFocus = false;
        return;
    }
    if (blnArrowRowMove) {
        blnArrowRowMove = false;
        return;
    }
    try {
        switch (flxProduct->Col()) {
        case kCode: {
            if (!TxtCode->isVisible()) break;
            if (!strFoundCode.isEmpty()) TxtCode->setText(strFoundCode);
            strFoundCode.clear();
            if (TxtCode->text().trimmed() != cell(kCode).trimmed()) SelectProdName();
            setCell(kCode, TxtCode->text().trimmed());
            if (!cell(kCode).isEmpty()) fillBatches(cell(kCode), false);
            TxtCode->clear();
            hideEditor(TxtCode);
            break;
        }
        case kProduct:
            TxtCode->setVisible(false);
            break;
        case kBatch: {
            if (!bcBatch->isVisible()) break;
            setCell(kBatch, bcBatch->Text());
            const int item = bcBatch->ListTextIndex(bcBatch->Text());
            bcBatch->setListIndex(item);
            if (item < 0) bcBatch->setText(QString());
            FillBatchDetails(cell(kCode), cell(kBatch));
            bcBatch->Clear();
            hideEditor(bcBatch);
            break;
        }
        case kPack:
            if (!bcBatch->isVisible()) break;
            setCell(kPack, bcBatch->Text());
            // However the pack was chosen, its rate and CF follow it.
            GetBatchRates();
            bcBatch->Clear();
            hideEditor(bcBatch);
            break;
        case kQty:
            if (!TxtQty->isVisible()) break;
            setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
            hideEditor(TxtQty);
            TxtQty->setText(QStringLiteral("0"));
            Calc_Amt();
            break;
        default:
            break;
        }
        ProdShowCross();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, kProductName, this);
    }
}

// The typed text as a product code, else as the bar code of an unexpired batch.
void frmStockTransfer::lookUpTyped() {
    const QString text = TxtCode->text().trimmed();
    Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"), {text});
    if (!p.eof()) {
        const QString code = p.text(QStringLiteral("pCode"));
        TxtCode->setText(code);
        strFoundCode = code;
        setCell(kProduct, p.text(QStringLiteral("pName")));
        TxtCode->setCursorPosition(TxtCode->text().size());
        blnProductFound = true;
        GiveMfrName(gConn, code, *flxProduct);
        fillBatches(code, false);
        Calc_TotAmt();
        return;
    }
    Recordset b = gConn.openRecordset(
        QStringLiteral("SELECT pcode, batchcode, expirydate FROM productbatch WHERE barcode = ? AND expirydate >= ? "
                       "LIMIT 1"),
        {QString::number(leadingWholeNumber(text)).toLongLong(), dtpDate->Value()});
    if (b.eof()) {
        Calc_TotAmt();
        blnProductFound = false;
        return;
    }
    const QString code = b.text(QStringLiteral("pcode"));
    Recordset named = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"), {code});
    if (!named.eof()) {
        setCell(kCode, named.text(QStringLiteral("pCode")));
        setCell(kProduct, named.text(QStringLiteral("pName")));
        strFoundCode = named.text(QStringLiteral("pCode"));
    }
    setCell(kBatch, b.text(QStringLiteral("batchcode")));
    setCell(kExpiry, expiryText(b.value(QStringLiteral("expirydate")).toDate()));
    setCell(kPack, QString());
    TxtCode->setCursorPosition(TxtCode->text().size());
    blnProductFound = true;
    GiveMfrName(gConn, code, *flxProduct);
    fillBatches(code, true);
    Calc_TotAmt();
}

void frmStockTransfer::SelectProdName() {
    const QString text = TxtCode->text().trimmed();
    Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"), {text});
    if (!p.eof()) {
        TxtCode->setText(p.text(QStringLiteral("pCode")));
        setCell(kProduct, p.text(QStringLiteral("pName")));
        TxtCode->setCursorPosition(TxtCode->text().size());
        for (int c : {kMfr, kBatch, kExpiry}) setCell(c, QString());
        setCell(kRate, formatted(Money()));
        setCell(kAmount, formatted(Money()));
        blnProductFound = true;
        GiveMfrName(gConn, TxtCode->text(), *flxProduct);
        Calc_TotAmt();
        return;
    }
    for (int c : {kProduct, kMfr, kBatch, kExpiry}) setCell(c, QString());
    setCell(kRate, formatted(Money()));
    setCell(kAmount, formatted(Money()));
    Calc_TotAmt();
    blnProductFound = false;
}

void frmStockTransfer::codeKeyUp(int& keyCode, int&) {
    using namespace KeyCodes;
    if (keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
        keyCode == vbKeyDown || keyCode == vbKeyShift || keyCode == vbKeyControl || keyCode == vbKeyMenu ||
        !TxtCode->isVisible())
        return;
    try {
        lookUpTyped();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmStockTransfer::codeValidate() {
    try {
        if (!strFoundCode.isEmpty()) TxtCode->setText(strFoundCode);
        strFoundCode.clear();
        if (TxtCode->text() != cell(kCode)) SelectProdName();
        setCell(kCode, TxtCode->text());
        ProdShowCross();
        hideEditor(TxtCode);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmStockTransfer::codeKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const int row = flxProduct->Row();
    const QString text = TxtCode->text();
    const bool shifted = shift & ShiftMask;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || (!text.trimmed().isEmpty() && text.trimmed().startsWith(QLatin1Char('0')))) {
            ProdNewRow();
        } else if (text.trimmed().isEmpty()) {
            flxProduct->setCol(blnProductFound ? kBatch : kProduct);
        } else if (blnProductFound) {
            setCell(kCode, text.trimmed());
            flxProduct->setCol(kProduct);
        } else {
            setCell(kProduct, QString());
            setCell(kMfr, QString());
        }
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target < flxProduct->Rows()) {
            blnArrowRowMove = true;
            hideEditor(TxtCode);
            flxProduct->setRow(target);
        }
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmStockTransfer::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int col = flxProduct->Col();
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
        } else if (col == kBatch) {
            setCell(kBatch, bcBatch->Text());
            flxProduct->setCol(kPack);
        } else {
            setCell(kPack, bcBatch->Text());
            GetBatchRates();
            flxProduct->setCol(kQty);
        }
    } else if (keyCode == vbKeyLeft && (shifted || bcBatch->SelStart() == 0)) {
        keyCode = 0;
        if (shifted) {
            backToEntryColumn(flxProduct, kCode);
        } else {
            flxProduct->setCol(col - 2);
        }
    } else if (keyCode == vbKeyRight && (shifted || bcBatch->SelStart() >= bcBatch->Text().size())) {
        keyCode = 0;
        flxProduct->setCol(qMin(col + 3, kCF));
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        moveRow(target);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmStockTransfer::batchValidate() {
    try {
        if (flxProduct->Col() == kBatch && bcBatch->Text() != cell(kBatch))
            FillBatchDetails(cell(kCode), bcBatch->Text());
        const int item = bcBatch->ListTextIndex(bcBatch->Text());
        bcBatch->setListIndex(item);
        if (item < 0) bcBatch->setText(QString());
        ProdShowCross();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

bool frmStockTransfer::qtyOutsideLimit() { return quantityPastLimit(this, TxtQty, kCaption); }

void frmStockTransfer::qtyKeyDown(int& keyCode, int& shift) {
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
        if (shifted) {
            ProdNewRow();
            return;
        }
        setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        Calc_Amt();
        if (row == last) {
            ProdNewRow();
        } else {
            flxProduct->setRow(row + 1);
        }
    } else if (keyCode == vbKeyLeft && (shifted || TxtQty->SelStart() == 0)) {
        keyCode = 0;
        backToEntryColumn(flxProduct, kCode);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        moveRow(target);
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmStockTransfer::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT expirydate, purrate, cf, Packing FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode});
        if (rs.eof()) {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kAmount, formatted(Money()));
            setCell(kCF, QStringLiteral("0"));
        } else {
            setCell(kExpiry, expiryText(rs.value(QStringLiteral("expirydate")).toDate()));
            if (flxProduct->Col() == kPack) {
                const int cf = rs.value(QStringLiteral("cf")).toInt();
                bcBatch->Clear();
                bcBatch->AddItem(rs.text(QStringLiteral("Packing")));
                bcBatch->setItemData(bcBatch->NewIndex(), cf);
                if (cf != 1) {
                    bcBatch->AddItem(kSingle);
                    bcBatch->setItemData(bcBatch->NewIndex(), 1);
                }
                const int chosen = bcBatch->ListTextIndex(cell(kPack));
                bcBatch->setListIndex(chosen >= 0 ? chosen : 0);
                bcBatch->setTag(QString::number(cf));
            }
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmStockTransfer::GetBatchRates() {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT purrate, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {cell(kCode).trimmed(), cell(kBatch)});
        if (rs.eof()) return;
        const Money purRate = rs.money(QStringLiteral("purrate"));
        const int cf = rs.value(QStringLiteral("cf")).toInt();
        if (cell(kPack).trimmed().toUpper() == QStringLiteral("SINGLE") && cf > 0) {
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
    if (cell(kCode).trimmed().isEmpty()) {
        setCell(kAmount, formatted(Money()));
    } else {
        const Money amount = lineAmount(Money::fromLeadingNumber(cell(kRate)), Quantity::fromLeadingNumber(cell(kQty)));
        setCell(kAmount, formatted(amount));
        if (amount.isPositive())
            ProdShowCross();
        else
            setCell(kMark, QStringLiteral("x"));
    }
    Calc_TotAmt();
}

void frmStockTransfer::ProdShowCross() {
    const bool complete = !cell(kCode).trimmed().isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && !cell(kPack).isEmpty() &&
                          Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                          Money::fromLeadingNumber(cell(kAmount)).isPositive() && leadingWholeNumber(cell(kCF)) > 0;
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmStockTransfer::Calc_TotAmt() {
    lblNetAmt->setText(formatted(completeRowsTotal(flxProduct, kMark, kAmount)));
    Calc_GrandTot();
}

void frmStockTransfer::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        formatted(Money::fromLeadingNumber(lblNetAmt->text()) - Money::fromLeadingNumber(txtCashDisc->Text())));
}

void frmStockTransfer::ProdNewRow() {
    strFoundCode.clear();
    blnProductFound = false;
    gridView_.ProdNewRow(kCode);
    blnProductFound = false;
}

void frmStockTransfer::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmStockTransfer::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridLocked = false;
    Calc_TotAmt();
    gridEnterCell();
}
