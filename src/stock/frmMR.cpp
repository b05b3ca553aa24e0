#include "stock/frmMR.h"
#include "printing/BarcodeLabels.h"

#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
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
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kCF = 7, kQty = 8,
              kRate = 9, kAmount = 10, kSpare = 11;
const QString kCaption = QStringLiteral("Material Receipt");
constexpr int kLayoutSlot = 7;

const QString kFormat = QStringLiteral(
    "^   |>Sl No:|<Code          |<Product                                           |<Manufacturer                  "
    "|<Batch              |<Expiry Date                |>CF       |>Qty         |>Rate        |>Amount             |");

const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kMfr, "Manufacturer", &gBlnManufacturer},
                                     {kBatch, "Batch"}, {kExpiry, "Expiry"}, {kCF, "Packing"}, {kQty, "Quantity"},
                                     {kRate, "Rate"}, {kAmount, "Amount"}};

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString monthText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
QDate monthOf(const QString& text) { return QLocale::c().toDate(text.trimmed(), QStringLiteral("MMM/yyyy")); }
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }


// A product's name by its code: the look-up list's, or the table's while the
// list is not loaded.
QString productName(const QString& code) {
    if (code.trimmed().isEmpty()) return QString();
    if (ProductLookup* list = gProductCache()) return list->GetName(code).toString();
    const QVariant v = gConn.scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = ?"), {code.trimmed()});
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

frmMR::frmMR(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn) {
    setObjectName(QStringLiteral("frmMR"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); });
}

frmMR::~frmMR() {
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmMR::buildControls() {
    txtBillNo = new NumericText(this);
    txtBillNo->setObjectName(QStringLiteral("txtBillNo"));
    txtBillNo->setToolTip(QStringLiteral("Enter Voucher No."));
    txtBillNo->setNoNumberModifiers(true);
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    udVoucherUp->setFocusPolicy(Qt::NoFocus);
    udVoucherDown->setFocusPolicy(Qt::NoFocus);
    dtpDate = namedDatePicker(this, "dtpDate", QStringLiteral("Select date"));
    lblFromDepot = namedLabel(this, "lblFromDepot", QStringLiteral("Depot"));
    bcDepot = new BCombo(this);
    bcDepot->setObjectName(QStringLiteral("bcDepot"));
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("*Cash/Supplier A/c"));
    bcPartyAcc = new BCombo(this);
    bcPartyAcc->setObjectName(QStringLiteral("bcPartyAcc"));
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    LblBalance = namedLabel(this, "LblBalance", QString());
    LblBalance->hide();
    ncRefNo = namedLineEdit(this, "ncRefNo", 15, QStringLiteral("Enter Ref. No"));
    txtRmk = namedLineEdit(this, "txtRmk", 49, QStringLiteral("Enter remarks"));
    stSales = new QTabWidget(this);
    stSales->setObjectName(QStringLiteral("stSales"));
    auto* productTab = new QWidget(stSales);
    stSales->addTab(productTab, QStringLiteral("Prod&uct"));
    stSales->addTab(new QWidget(stSales), QStringLiteral("&Adjustment"));
    flxProduct = new FlexGrid(productTab);
    flxProduct->setObjectName(QStringLiteral("flxProduct"));
    TxtCode = new QLineEdit(productTab);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    cboBatch = new BCombo(productTab);
    cboBatch->setObjectName(QStringLiteral("cboBatch"));
    dpExpiry = namedDatePicker(productTab, "dpExpiry", QStringLiteral("Select expiry date"), QStringLiteral("MMM/yyyy"));
    TxtQty = makeQuantityEditor(productTab);
    lblNetAmt = namedLabel(productTab, "lblNetAmt", QStringLiteral("0.000"));
    lblNetAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* tabLayout = new QVBoxLayout(productTab);
    tabLayout->addWidget(flxProduct, 1);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(namedLabel(productTab, "lblNet", QStringLiteral("Total Amount")));
    netRow->addWidget(lblNetAmt);
    tabLayout->addLayout(netRow);

    currencyCvtr = new CurrencyCvtr(this);
    currencyCvtr->setObjectName(QStringLiteral("CurrencyCvtr"));
    currencyCvtr->setToolTip(QStringLiteral("Select currency"));
    txtCashDisc = new NumericText(this);
    txtCashDisc->setObjectName(QStringLiteral("txtCashDisc"));
    txtCashDisc->setToolTip(QStringLiteral("Enter discount"));
    lblGrandTotAmt = namedLabel(this, "lblGrandTotAmt", QStringLiteral("0.000"));
    lblGrandTotAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkPrint = namedCheck(this, "chkPrint", QStringLiteral("Print While Sa&ving"),
                          QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    chkBarCode = namedCheck(this, "chkBarCode", QStringLiteral("Print Barcode &While Saving"),
                            QStringLiteral("Tick if you are using barcode"));
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Save data (Alt+S)"));
    cmdedit = namedButton(this, "cmdedit", QStringLiteral("&Edit"), QStringLiteral("Edit data (Alt + E)"));
    CmdDelete = namedButton(this, "CmdDelete", QStringLiteral("&Delete"), QStringLiteral("Delete data (Alt+ D)"));
    CmdPrint = namedButton(this, "CmdPrint", QStringLiteral("&Print"), QStringLiteral("Print Voucher (Alt+P)"));
    cmdBarCode = namedButton(this, "cmdBarCode", QStringLiteral("Print Ba&rcode"),
                             QStringLiteral("Print barcode labels (Alt+R)"));
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("&Clear"), QStringLiteral("Clear data ( Alt+C)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Close the form(Alt+L)"));

    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, "lblVNo", txtBillNo, udVoucher, dtpDate);
    header->addWidget(lblFromDepot, 1, 0);
    header->addWidget(bcDepot, 1, 1);
    header->addWidget(Label1, 2, 0);
    header->addWidget(bcPartyAcc, 2, 1);
    header->addWidget(LblBalance, 2, 2, 1, 2);
    header->addWidget(namedLabel(this, "Label2", QStringLiteral("Ref No")), 3, 0);
    header->addWidget(ncRefNo, 3, 1);
    header->addWidget(namedLabel(this, "Label5", QStringLiteral("Remarks")), 3, 2);
    header->addWidget(txtRmk, 3, 3);
    auto* footer = new QHBoxLayout;
    footer->addWidget(currencyCvtr);
    footer->addStretch(1);
    footer->addWidget(namedLabel(this, "Label3", QStringLiteral("Cash Discount")));
    footer->addWidget(txtCashDisc);
    footer->addWidget(namedLabel(this, "Label4", QStringLiteral("Grand Total")));
    footer->addWidget(lblGrandTotAmt);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkPrint);
    checks->addWidget(chkBarCode);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdPrint, cmdBarCode, CmdClear, cmdclose})
        buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(stSales, 1);
    outer->addLayout(footer);
    outer->addLayout(checks);
    outer->addLayout(buttons);
    resize(Twips::toPixels(12000), Twips::toPixels(7500));

    QWidget* order[] = {txtBillNo, dtpDate,   bcDepot,  bcPartyAcc, ncRefNo,    txtRmk,   stSales,   flxProduct,
                        currencyCvtr, txtCashDisc, chkPrint, chkBarCode, CmdSave, cmdedit, CmdDelete, CmdPrint,
                        cmdBarCode, CmdClear,  cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    flxProduct->setCols(12);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kFormat);
    flxProduct->setColWidth(kSpare, 0);
    gridView_.setGrid(flxProduct);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(cboBatch),
                       static_cast<QWidget*>(dpExpiry)})
        w->hide();

    connect(flxProduct, &FlexGrid::EnterCell, this, &frmMR::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmMR::gridLeaveCell);
    connect(flxProduct, &FlexGrid::GotFocus, this, &frmMR::gridEnterCell);
    connect(flxProduct, &FlexGrid::Scroll, this, &frmMR::hideEditors);

    ControlEvents* code = ControlEvents::of(TxtCode);
    connect(code, &ControlEvents::KeyDown, this, &frmMR::codeKeyDown);
    connect(code, &ControlEvents::KeyUp, this, &frmMR::codeKeyUp);
    connect(code, &ControlEvents::KeyPress, this, [](int& a) {
        if (a == '\\' || a == '\'') a = 0;
    });
    connect(code, &ControlEvents::Validate, this, [this](bool&) {
        if (TxtCode->isVisible() && !hidingEditor_ && !blnGridLocked) codeValidate();
    });
    connect(cboBatch, &BCombo::KeyDown, this, &frmMR::batchKeyDown);
    connect(cboBatch, &BCombo::Click, this, [this] {
        if (cboBatch->isVisible() && !blnGridLocked && cboBatch->ListIndex() >= 0)
            FillBatchDetails(cell(kCode), cboBatch->Text());
    });
    connect(cboBatch, &BCombo::Validate, this, [this](bool&) {
        if (cboBatch->isVisible() && !hidingEditor_ && !blnGridLocked) batchValidate();
    });
    connect(dpExpiry, &DatePicker::KeyDown, this, &frmMR::expiryKeyDown);
    connect(dpExpiry, &DatePicker::Validate, this, [this](bool&) {
        if (!dpExpiry->isVisible() || hidingEditor_ || blnGridLocked) return;
        setCell(kExpiry, monthText(dpExpiry->Value()));
        hideEditor(dpExpiry);
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmMR::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        const int col = flxProduct->Col();
        if (col == kQty || col == kRate) setCell(col, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        ProdShowCross();
        Calc_Amt();
    });

    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { ShowRecord(); }});

    auto enterTabs = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    connect(dtpDate, &DatePicker::KeyDown, this, enterTabs);
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
    });
    connect(bcDepot, &BCombo::Click, this, [this] {
        intDepot = bcDepot->Text().trimmed().isEmpty() ? gDefaultDepot : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    connect(bcDepot, &BCombo::KeyDown, this, enterTabs);
    connect(bcDepot, &BCombo::GotFocus, this, [this] { showBalance(bcDepot->Text()); });
    connect(bcDepot, &BCombo::KeyUp, this, [this](int&, int&) { showBalance(bcDepot->Text()); });
    connect(bcDepot, &BCombo::Validate, this, [this](bool&) {
        const int item = bcDepot->ListTextIndex(bcDepot->Text());
        if (item != bcDepot->ListIndex()) bcDepot->setListIndex(item);
        if (item < 0) bcDepot->setText(QString());
        LblBalance->hide();
    });
    connect(bcPartyAcc, &BCombo::KeyDown, this, enterTabs);
    connect(bcPartyAcc, &BCombo::GotFocus, this, [this] { showBalance(bcPartyAcc->Text()); });
    connect(bcPartyAcc, &BCombo::KeyUp, this, [this](int&, int&) { showBalance(bcPartyAcc->Text()); });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) { LblBalance->hide(); });
    for (QLineEdit* box : {ncRefNo, txtRmk}) {
        ControlEvents* events = ControlEvents::of(box);
        const bool remarks = box == txtRmk;
        connect(events, &ControlEvents::KeyPress, this, [remarks](int& a) {
            if (remarks && a == '\'') {
                a = 0;
            } else if (a == KeyCodes::vbKeyReturn) {
                a = 0;
                sbSendTab();
            }
        });
    }
    for (QCheckBox* box : {chkPrint, chkBarCode}) connect(ControlEvents::of(box), &ControlEvents::KeyDown, this, enterTabs);
    connect(txtCashDisc, &NumericText::KeyDown, this, enterTabs);
    connect(txtCashDisc, &NumericText::Change, this, &frmMR::Calc_GrandTot);
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        txtCashDisc->setText(formatted(Money::fromLeadingNumber(txtCashDisc->Text())));
        Calc_GrandTot();
    });
    connect(currencyCvtr, &CurrencyCvtr::ComboClick, this, [this] {
        currencyCvtr->setLocalCurrencyCode(gLocalCurrency);
        currencyCvtr->setLocalCurrencyAmt(Money::fromLeadingNumber(lblGrandTotAmt->text()));
    });

    connect(CmdSave, &QPushButton::clicked, this, &frmMR::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmMR::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmMR::CmdDelete_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmMR::CmdPrint_Click);
    connect(cmdBarCode, &QPushButton::clicked, this, &frmMR::cmdBarCode_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmMR::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- lifecycle --------------------------------------------------------------------------------

void frmMR::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmMR::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) sbArrangeHeader();
}

void frmMR::load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbCentreForm(this);
        blnWidthsReset = false;
        sbLoadGridWidths();
        applyGridColours({flxProduct}, kCaption);
        sbGetChkSetting(chkPrint, QStringLiteral("InFlow"));
        sbGetChkSetting(chkBarCode, QStringLiteral("BCInFlow"));
        currencyCvtr->setVisible(gBlnMultiCurrency);
        // The converter reads its currencies over the company connection; the
        // connection's password never leaves it.
        if (gBlnMultiCurrency) currencyCvtr->Connect(gConn);
        fillParties();
        if (!SetSalesAcc()) {
            QApplication::restoreOverrideCursor();
            MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, kProductName,
                         this);
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        stSales->setTabEnabled(1, false);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Supplier ledgers (Sundry Creditors, head 24, and its sub-heads), then cash
// ledgers (Cash in hand, head 11), each block in name order.
void frmMR::fillParties() {
    bcPartyAcc->Clear();
    clsAccount accounts(gConn);
    const struct {
        qint16 head;
        int kind;
    } blocks[] = {{24, 0}, {11, 1}};
    for (const auto& b : blocks) {
        const QList<qint16> heads = accounts.headTree(b.head);
        if (heads.isEmpty()) continue;
        QStringList marks;
        QVariantList params;
        for (qint16 h : heads) {
            marks << QStringLiteral("?");
            params << h;
        }
        Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedName, LedCode FROM accountledger WHERE HeadCode IN (") +
                                               marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY LedName"),
                                           params);
        for (; !rs.eof(); rs.moveNext()) {
            QString name = rs.text(QStringLiteral("LedName"));
            QString code = rs.text(QStringLiteral("LedCode"));
            if (b.kind == 1) {
                name = name.trimmed();
                code = code.trimmed();
            }
            bcPartyAcc->AddItem(name);
            bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), code);
            bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), b.kind);
        }
    }
}

bool frmMR::SetSalesAcc() {
    return !gConn
                .scalar(QStringLiteral(
                    "SELECT ParamValue FROM paramlist WHERE ParamName = 'DepotIssue' AND ParamType = 4"))
                .isNull();
}

void frmMR::closeEvent(QCloseEvent* event) {
    try {
        if (loaded_ && !blnWidthsReset) sbSaveGridWidths();
        sbSaveChkSetting(chkPrint, QStringLiteral("InFlow"));
        sbSaveChkSetting(chkBarCode, QStringLiteral("BCInFlow"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    QWidget::closeEvent(event);
}

void frmMR::sbLoadGridWidths() {
    try {
        loadColumnWidths(flxProduct, kCaption, kWidthKeys);
        flxProduct->setColWidth(kSpare, 0);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::sbSaveGridWidths() { saveColumnWidths(flxProduct, kCaption, kWidthKeys); }

void frmMR::sbResetGridWidths() {
    try {
        clearColumnWidths(kCaption, kWidthKeys);
        MsgBox::show(kColumnWidthsCleared, MsgBox::Information, kCaption, this);
        blnWidthsReset = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::sbArrangeHeader() {
    sbStackControls(360, {lblFromDepot, Label1});
    sbStackControls(360, {bcDepot, bcPartyAcc});
}

void frmMR::showBalance(const QString& ledgerName) {
    try {
        LblBalance->setText(clsAccount(gConn).AccBalance(ledgerName));
        LblBalance->show();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::DisableGrid() {
    blnGridLocked = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
}

void frmMR::EnableGrid() {
    blnGridLocked = false;
    flxProduct->unsetCursor();
}

void frmMR::Clear() {
    try {
        DisableGrid();
        intDepot = gDefaultDepot;
        sbFillDepot(bcDepot);
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        dtpDate->setEnabled(true);
        dtpDate->setTabStop(true);
        bcDepot->setVisible(gBlnDepot);
        lblFromDepot->setVisible(gBlnDepot);
        bcPartyAcc->setEnabled(true);
        bcPartyAcc->setListIndex(-1);
        bcPartyAcc->setText(QString());
        bcPartyAcc->setTabStop(true);
        ncRefNo->setEnabled(true);
        ncRefNo->setText(QStringLiteral("0"));
        for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                           static_cast<QWidget*>(cboBatch), static_cast<QWidget*>(txtRmk),
                           static_cast<QWidget*>(txtCashDisc)})
            w->setEnabled(true);
        txtBillNo->setFocusPolicy(Qt::StrongFocus);
        cboBatch->Clear();
        bcDepot->setTabStop(true);
        txtCashDisc->setFocusPolicy(Qt::StrongFocus);
        flxProduct->setTabStop(true);
        sbSetPeriodPicker(dtpDate, QString());
        lblNetAmt->setText(formatted(Money()));
        lblGrandTotAmt->setText(formatted(Money()));
        txtCashDisc->setText(formatted(Money()));
        TxtQty->setText(QStringLiteral("0"));
        txtRmk->clear();
        hideEditors();
        TxtCode->clear();
        sbSelectItemData(bcDepot, gDefaultDepot);
        currencyCvtr->setListIndex(-1);
        // A shown receipt's exchange rate is not the next receipt's.
        currencyCvtr->setConvertionRate(Money());
        currencyCvtr->setEnabled(true);
        currencyCvtr->setFocusPolicy(Qt::StrongFocus);
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdPrint->setEnabled(false);
        cmdBarCode->setEnabled(false);
        CmdSave->setEnabled(true);
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setColWidth(kMfr, gBlnManufacturer ? 750 : 0);
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        flxProduct->setColWidth(kSpare, 0);
        EnableGrid();
        stSales->setCurrentIndex(0);
        blnNewVoucher = true;
        recalled_.reset();
        blnProdFound = false;
        blnNewBatch = false;
        strPCode.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        flxProduct->setTag(QStringLiteral("MR"));
        sbSetDefaultAcc(gConn, this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
    UnsavedEntries::settle(this);
}

void frmMR::GetVNo() {
    txtBillNo->setText(QString::number(store_.nextNumber()));
    UnsavedEntries::settleNumber(this);
}

void frmMR::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
}

bool frmMR::allowed(QChar right) { return holdsButtonRight(this, right, kCaption); }

// ---- number box and browsing ------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmMR::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingWholeNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmMR::billNoEnter() {
    focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, false);
    QApplication::processEvents();
    if (!billNoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
}

void frmMR::voucherStep(int delta) {
    int n = leadingWholeNumber(txtBillNo->Text());
    if (delta > 0 || n > 1) n += delta;
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        const QString shown = txtBillNo->Text();
        Clear();
        txtBillNo->setText(shown);
        txtBillNo->setFocus();
    }
}

void frmMR::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    blnNewBatch = false;
    try {
        const int number = leadingWholeNumber(txtBillNo->Text());
        const std::optional<StoredMaterialReceipt> s = store_.recall(number);
        if (!s) {
            // A saved receipt's lines never stay on screen under a number that
            // has none: they would be saved again as a new receipt.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.nextNumber(); },
                             [this] { Clear(); });
            QApplication::restoreOverrideCursor();
            return;
        }
        const MaterialReceipt& r = s->receipt;
        DisableGrid();
        currencyCvtr->keepRecalledRate(r.exRate);
        currencyCvtr->setListIndex(currencyCvtr->ItemTextIndex(r.currencyCode));
        sbSetPeriodPicker(dtpDate, dateText(r.date));
        sbSelectItemData(bcDepot, r.depot);
        intDepot = r.depot;
        txtRmk->setText(r.remarks);
        txtCashDisc->setText(formatted(r.cashDisc));
        lblNetAmt->setText(formatted(s->amount));
        lblGrandTotAmt->setText(formatted(s->amount - r.cashDisc));
        convertGrandTotal();
        bcPartyAcc->setListIndex(r.supplierLedger.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(r.supplierLedger));
        ncRefNo->setText(r.refNo);
        if (!s->lines.isEmpty()) {
            flxProduct->setRows(2);
            for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        }
        int row = 0;
        for (const StoredMaterialReceiptLine& l : s->lines) {
            ++row;
            if (row >= flxProduct->Rows()) flxProduct->setRows(row + 1);
            const QStringList cells = {QString(),
                                       QString::number(row),
                                       l.line.productCode,
                                       productName(l.line.productCode),
                                       l.manufacturer,
                                       l.line.batchCode,
                                       monthText(l.line.expiry),
                                       QString::number(l.line.cf),
                                       formattedQty(l.line.qty),
                                       formatted(l.line.rate),
                                       formatted(l.line.amount())};
            for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(row, c, cells[c]);
        }
        setShownState();
        blnNewVoucher = false;
        recalled_ = s;
        focusShownVoucher(cmdedit, CmdDelete, CmdClear, r.date);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmMR::setShownState() {
    stSales->setCurrentIndex(0);
    hideEditors();
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(cboBatch)})
        w->setEnabled(false);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    bcDepot->setTabStop(false);
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    currencyCvtr->setEnabled(false);
    currencyCvtr->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {cmdedit, CmdPrint, cmdBarCode, CmdDelete}) b->setEnabled(true);
    CmdSave->setEnabled(false);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcDepot), static_cast<QWidget*>(txtRmk),
                       static_cast<QWidget*>(txtCashDisc), static_cast<QWidget*>(bcPartyAcc),
                       static_cast<QWidget*>(ncRefNo)})
        w->setEnabled(false);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<MaterialReceiptLine> frmMR::readyLines(QList<int>* otherRows) const {
    QList<MaterialReceiptLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).isEmpty() || flxProduct->TextMatrix(r, kCode).trimmed().isEmpty()) {
            if (otherRows) otherRows->append(r);
            continue;
        }
        MaterialReceiptLine l;
        l.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        l.batchCode = flxProduct->TextMatrix(r, kBatch);
        l.expiry = monthOf(flxProduct->TextMatrix(r, kExpiry));
        l.cf = leadingWholeNumber(flxProduct->TextMatrix(r, kCF).trimmed());
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        lines << l;
    }
    return lines;
}

void frmMR::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (TxtQty->isVisible() && qtyOutsideLimit()) return;
    gridLeaveCell();  // the cell being edited counts as left
    try {
        const Money grand = Money::fromLeadingNumber(lblGrandTotAmt->text());
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        if (bcDepot->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
            bcDepot->setFocus();
            return;
        }
        if (bcPartyAcc->ListIndex() < 0 || bcPartyAcc->Text().trimmed().isEmpty()) {
            MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, kCaption, this);
            bcPartyAcc->setFocus();
            return;
        }
        QList<int> others;
        MaterialReceipt r;
        r.lines = readyLines(&others);
        if (r.lines.isEmpty()) {
            tellNoValidEntries(this, flxProduct, kCode, kCaption);
            return;
        }
        if (!goOnWithoutRows(this, others, QStringLiteral(" can't be saved.\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Information, kCaption))
            return;
        if (!blnNewVoucher && refusedByEditLock(this, dtpDate, kCaption)) return;
        if (grand.isNegative()) {
            MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
            stSales->setCurrentIndex(1);
            return;
        }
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
        r.number = leadingWholeNumber(txtBillNo->Text());
        r.date = dtpDate->Value();
        r.depot = intDepot;
        r.supplierLedger = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
        r.refNo = ncRefNo->text();
        r.remarks = txtRmk->text();
        r.cashDisc = Money::fromLeadingNumber(txtCashDisc->Text());
        r.exRate = currencyCvtr->conversionRate();
        r.currencyCode = currencyCvtr->ItemText(currencyCvtr->ListIndex());
        const int shown = r.number;
        int saved = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = store_.save(r, blnNewVoucher, &saved, recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The entries stay on screen, to be saved again or cleared.
            out.show(this, kCaption);
            return;
        }
        QStringList codes;
        for (const MaterialReceiptLine& l : r.lines)
            if (!codes.contains(l.productCode)) codes << l.productCode;
        sbLoadProductInfo(gConn, codes.join(QStringLiteral("','")), false);
        // Printing runs after the commit, on the saved receipt still shown.
        txtBillNo->setText(QString::number(saved));
        if (chkPrint->isChecked()) {
            gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
            PrintData();
        }
        if (chkBarCode->isChecked() && RightsHook::windowHoldsButton(this, QLatin1Char('P'))) printLabels();
        if (saved != shown)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::OkOnly, kCaption,
                         this);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

bool frmMR::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, kCaption);
}

void frmMR::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(cboBatch),
                       static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(txtRmk),
                       static_cast<QWidget*>(txtCashDisc), static_cast<QWidget*>(ncRefNo),
                       static_cast<QWidget*>(bcPartyAcc)})
        w->setEnabled(true);
    currencyCvtr->setEnabled(true);
    currencyCvtr->setFocusPolicy(Qt::StrongFocus);
    CmdSave->setEnabled(true);
    for (QPushButton* b : {CmdDelete, cmdedit, CmdPrint, cmdBarCode}) b->setEnabled(false);
    bcDepot->setEnabled(gBlnDepot);
    bcDepot->setVisible(gBlnDepot);
    lblFromDepot->setVisible(gBlnDepot);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    bcDepot->setTabStop(true);
    bcPartyAcc->setTabStop(true);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
    EnableGrid();
    dtpDate->setFocus();
}

void frmMR::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    const int number = leadingWholeNumber(txtBillNo->Text());
    try {
        const QString linked = store_.drawingInvoice(number);
        if (!linked.isEmpty()) {
            MsgBox::show(QStringLiteral("Transaction already made against the MR:") + linked, MsgBox::Information,
                         kProductName, this);
            return;
        }
        if (!store_.exists(number)) {
            MsgBox::show(QStringLiteral(" Record Not found"), MsgBox::Information, kCaption, this);
            return;
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
        return;
    }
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

void frmMR::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    PrintData();
}

// No right letter names the labels: they take the Print right.
void frmMR::cmdBarCode_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    printLabels();
}

void frmMR::PrintData() {
    try {
        PrintHook::printOut(this, nullptr, QString());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// Bar-code labels from the item grid, through the label window.
void frmMR::printLabels() { printBarcodeLabels(this, kCaption); }

namespace {

// A file in the layouts folder is stored relative to it.
LayoutChoice receiptLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Material Receipt &    (*.mrz)|*.mrz"), kCaption,
                        LayoutChoice::PathForm::InLayoutsFolder);
}

}  // namespace

void frmMR::chooseLayout() { receiptLayoutChoice(this).choose(); }

void frmMR::setLayoutFile(const QString& fileName) {
    if (!allowed(QLatin1Char('S'))) return;
    receiptLayoutChoice(this).store(fileName);
}

// ---- keys of the window -----------------------------------------------------------------------

void frmMR::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        sbResetGridWidths();
        code = 0;
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, false);
    } else if (code == KeyCodes::vbKeyF2 && stSales->widget(0)->isAncestorOf(focusWidget())) {
        code = 0;
        flxProduct->setCol(kProduct);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmMR::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmMR::setCell(int col, const QString& text) { flxProduct->setTextMatrix(flxProduct->Row(), col, text); }

void frmMR::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmMR::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(cboBatch)})
        w->setVisible(false);
}

void frmMR::fillBatches(const QString& productCode) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *cboBatch, false, true);
}

void frmMR::moveRow(int target) {
    if (target < 1 || target >= flxProduct->Rows()) return;
    flxProduct->setRow(target);
}

void frmMR::gridEnterCell() {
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
            strPCode = cell(kCode);
            gridView_.GridEnterCell(TxtCode, kCode, QString());
            return;
        case kProduct: {
            if (!visible) {
                flxProduct->setCol(kBatch);
                SelectMGFR(cell(kCode));
                return;
            }
            QVariant code, name;
            if (ProductLookup* list = gProductCache()) {
                if (list->GetName(cell(kCode)).toString() == cell(kProduct)) {
                    setCell(kProduct, list->GetName(cell(kCode)).toString());
                    list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), 1000);
                    list->Show();
                }
                code = list->GetSelectedCode();
                name = list->GetSelectedName();
            }
            if (!code.isNull()) setCell(kCode, code.toString());
            if (!name.isNull()) setCell(kProduct, name.toString());
            if (code.isNull() && name.isNull()) {
                CmdSave->setFocus();
            } else {
                flxProduct->setCol(kBatch);
            }
            SelectMGFR(cell(kCode));
            return;
        }
        case kBatch:
            if (!visible) return;
            gridView_.GridEnterCell(cboBatch, kBatch, QString());
            fillBatches(cell(kCode));
            cboBatch->setFocus();
            return;
        case kExpiry: {
            if (!blnNewBatch) return;
            const QDate shown = monthOf(cell(kExpiry));
            dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
            gridView_.GridEnterCell(dpExpiry, kExpiry, QString());
            dpExpiry->setValue(shown.isValid() ? shown : QDate::currentDate());
            dpExpiry->setFocus();
            return;
        }
        case kQty:
            if (!visible) return;
            FillBatchDetails(cell(kCode), cell(kBatch));
            gridView_.GridEnterCell(TxtQty, kQty, QString());
            return;
        case kRate:
            if (!blnNewBatch) return;
            gridView_.GridEnterCell(TxtQty, kRate, QString());
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnArrowMove) {
        blnArrowMove = false;
        return;
    }
    try {
        switch (flxProduct->Col()) {
        case kCode: {
            if (!TxtCode->isVisible()) break;
            const QString typed = TxtCode->text();
            strPCode = typed;
            const QString name = productName(typed);
            if (typed.isEmpty() || name.isEmpty()) {
                TxtCode->clear();
                hideEditor(TxtCode);
                return;
            }
            setCell(kCode, typed);
            setCell(kProduct, name);
            TxtCode->clear();
            hideEditor(TxtCode);
            if (!cell(kCode).trimmed().isEmpty()) {
                SelectMGFR(cell(kCode));
                fillBatches(cell(kCode));
            }
            break;
        }
        case kProduct:
            TxtCode->setVisible(false);
            break;
        case kBatch:
            if (!cboBatch->isVisible()) break;
            setCell(kBatch, cboBatch->Text());
            if (!blnNewBatch) FillBatchDetails(cell(kCode), cell(kBatch));
            hideEditor(cboBatch);
            break;
        case kExpiry:
            if (!blnNewBatch || !dpExpiry->isVisible()) break;
            if (expiryTooEarly(dpExpiry->Value())) break;
            setCell(kExpiry, monthText(dpExpiry->Value()));
            hideEditor(dpExpiry);
            break;
        case kQty:
        case kRate:
            if (!TxtQty->isVisible() || (flxProduct->Col() == kRate && !blnNewBatch)) break;
            setCell(flxProduct->Col(), formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
            hideEditor(TxtQty);
            TxtQty->setText(QStringLiteral("0"));
            Calc_Amt();
            break;
        default:
            break;
        }
        ProdShowCross();
    } catch (const std::exception& e) {
        MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
    }
}

void frmMR::codeKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const int row = flxProduct->Row();
    const QString text = TxtCode->text();
    const bool shifted = shift & ShiftMask;
    if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        if (target >= 1 && target < flxProduct->Rows()) {
            blnArrowMove = true;
            hideEditor(TxtCode);
            flxProduct->setRow(target);
        }
        keyCode = 0;
        return;
    }
    if (shift != 0 && !shifted) return;
    if (shift & ~ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || text.startsWith(QLatin1Char('0'))) {
            ProdNewRow();
        } else if (!blnProdFound && text.trimmed().isEmpty()) {
            flxProduct->setCol(kProduct);
        } else {
            flxProduct->setCol(kBatch);
        }
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        QApplication::processEvents();
        ProdDeleteRow();
    }
}

// Typing: the text as a product code, else as the bar code of an unexpired batch.
void frmMR::codeKeyUp(int& keyCode, int&) {
    using namespace KeyCodes;
    if (keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
        keyCode == vbKeyDown || !TxtCode->isVisible())
        return;
    try {
        const QString text = TxtCode->text().trimmed();
        Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"), {text});
        if (!p.eof()) {
            const QString code = p.text(QStringLiteral("pCode"));
            if (TxtCode->text().isEmpty() || TxtCode->text() == code) return;
            TxtCode->setText(code);
            strPCode = code;
            setCell(kProduct, p.text(QStringLiteral("pName")));
            TxtCode->setCursorPosition(TxtCode->text().size());
            for (int c : {kMfr, kBatch, kExpiry, kCF}) setCell(c, QString());
            setCell(kAmount, formatted(Money()));
            blnProdFound = true;
            SelectMGFR(code);
            fillBatches(code);
            Calc_TotAmt();
            return;
        }
        Recordset b = gConn.openRecordset(
            QStringLiteral("SELECT pcode, batchcode, expirydate FROM productbatch WHERE barcode = ? AND expirydate >= ? "
                           "LIMIT 1"),
            {QString::number(leadingWholeNumber(QString(text).remove(QLatin1Char(' ')))).toLongLong(), dtpDate->Value()});
        if (b.eof()) {
            strPCode.clear();
            for (int c = kProduct; c <= kRate; ++c) setCell(c, QString());
            setCell(kAmount, formatted(Money()));
            Calc_TotAmt();
            blnProdFound = false;
            return;
        }
        const QString code = b.text(QStringLiteral("pcode"));
        Recordset named = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"), {code});
        if (!named.eof()) {
            setCell(kCode, named.text(QStringLiteral("pCode")));
            setCell(kProduct, named.text(QStringLiteral("pName")));
            strPCode = named.text(QStringLiteral("pCode"));
        }
        setCell(kMfr, QString());
        fillBatches(code);
        setCell(kBatch, b.text(QStringLiteral("batchcode")));
        setCell(kExpiry, monthText(b.value(QStringLiteral("expirydate")).toDate()));
        setCell(kCF, QString());
        setCell(kAmount, formatted(Money()));
        TxtCode->setCursorPosition(TxtCode->text().size());
        blnProdFound = true;
        SelectMGFR(code);
        Calc_TotAmt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::codeValidate() {
    try {
        if (!strPCode.isEmpty()) TxtCode->setText(strPCode);
        strPCode.clear();
        if (TxtCode->text() != cell(kCode)) SelectProdName();
        setCell(kCode, TxtCode->text());
        fillBatches(cell(kCode));
        if (flxProduct->Col() != kCode) ProdShowCross();
        hideEditor(TxtCode);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmMR::SelectProdName() {
    Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM product WHERE pCode = ?"),
                                      {TxtCode->text().trimmed()});
    for (int c : {kMfr, kBatch, kExpiry}) setCell(c, QString());
    setCell(kRate, formatted(Money()));
    setCell(kAmount, formatted(Money()));
    if (p.eof()) {
        setCell(kProduct, QString());
        Calc_TotAmt();
        blnProdFound = false;
        return;
    }
    TxtCode->setText(p.text(QStringLiteral("pCode")));
    setCell(kProduct, p.text(QStringLiteral("pName")));
    TxtCode->setCursorPosition(TxtCode->text().size());
    blnProdFound = true;
    SelectMGFR(TxtCode->text());
    Calc_TotAmt();
}

void frmMR::SelectMGFR(const QString& productCode) {
    const QVariant name = gConn.scalar(
        QStringLiteral("SELECT m.ManfName FROM product p JOIN manufacturer m ON m.ManfCode = p.manfcode "
                       "WHERE p.pCode = ?"),
        {productCode.trimmed()});
    setCell(kMfr, name.isNull() ? QString() : name.toString());
}

void frmMR::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int col = flxProduct->Col();
    if (shift & ~ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
            return;
        }
        const QString text = cboBatch->Text();
        setCell(kBatch, text);
        // A code the product's list holds is that batch, typed or picked.
        const int listed = cboBatch->ListTextIndex(text);
        if (listed >= 0 && cboBatch->ListIndex() != listed) cboBatch->setListIndex(listed);
        blnNewBatch = listed < 0;
        flxProduct->setCol(blnNewBatch ? col + 1 : col + 3);
    } else if (keyCode == vbKeyLeft && (shifted || cboBatch->SelStart() == 0)) {
        keyCode = 0;
        backToEntryColumn(flxProduct, kCode);
    } else if (keyCode == vbKeyRight && (shifted || cboBatch->SelStart() >= cboBatch->Text().size())) {
        keyCode = 0;
        flxProduct->setCol(col + 3);
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        moveRow(target);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmMR::batchValidate() {
    try {
        const QString text = cboBatch->Text();
        if (text != cell(kBatch) && !text.isEmpty()) {
            setCell(kBatch, text);
            FillBatchDetails(cell(kCode), cell(kBatch));
        }
        const int listed = cboBatch->ListTextIndex(text);
        blnNewBatch = !text.isEmpty() && listed < 0;
        ProdShowCross();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

// An expiry month must lie after the current month.
bool frmMR::expiryTooEarly(const QDate& month) const {
    const QDate today = QDate::currentDate();
    return month.year() * 12 + month.month() <= today.year() * 12 + today.month();
}

void frmMR::expiryKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int col = flxProduct->Col();
    if (keyCode == vbKeyReturn && !shifted) {
        keyCode = 0;
        if (expiryTooEarly(dpExpiry->Value())) {
            MsgBox::show(QStringLiteral("Expiry date should not be less than current date"), MsgBox::Information,
                         kCaption, this);
            return;
        }
        flxProduct->setCol(col + 2);
        return;
    }
    if (!shifted || (shift & ~ShiftMask)) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        ProdNewRow();
    } else if (keyCode == vbKeyLeft) {
        keyCode = 0;
        flxProduct->setCol(col - 1);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        moveRow(target);
    } else if (keyCode == vbKeyRight) {
        if (col == kQty) return;
        keyCode = 0;
        flxProduct->setCol(col + 1);
    } else if (keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

bool frmMR::qtyOutsideLimit() { return quantityPastLimit(this, TxtQty, kCaption); }

void frmMR::qtyKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int col = flxProduct->Col();
    const int last = flxProduct->Rows() - 1;
    if (leavesCell(keyCode) && qtyOutsideLimit()) {
        keyCode = 0;
        return;
    }
    if (shift & ~ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
        } else if (row != last) {
            flxProduct->setRow(row + 1);
        } else if (!blnNewBatch || (col == kRate && !cell(kRate).isEmpty())) {
            ProdNewRow();
        } else {
            flxProduct->setCol(col + 1);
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

void frmMR::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT expirydate, purrate, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"),
            {productCode.trimmed(), batchCode});
        if (rs.eof()) {
            if (!blnNewBatch) setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kCF, QStringLiteral("1"));
            setCell(kAmount, formatted(Money()));
        } else {
            setCell(kExpiry, monthText(rs.value(QStringLiteral("expirydate")).toDate()));
            setCell(kCF, QString::number(rs.value(QStringLiteral("cf")).toInt()));
            setCell(kRate, formatted(rs.money(QStringLiteral("purrate"))));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::OkOnly, kProductName, this);
    }
}

void frmMR::Calc_Amt() {
    if (cell(kCode).trimmed().isEmpty()) {
        setCell(kAmount, formatted(Money()));
    } else {
        const Money amount = lineAmount(Money::fromLeadingNumber(cell(kRate)), Quantity::fromLeadingNumber(cell(kQty)));
        setCell(kAmount, formatted(amount));
        // A positive amount alone does not make a row complete.
        if (amount.isPositive())
            ProdShowCross();
        else
            setCell(kMark, QStringLiteral("x"));
    }
    Calc_TotAmt();
}

void frmMR::ProdShowCross() {
    const bool complete = !cell(kCode).trimmed().isEmpty() && !cell(kProduct).isEmpty() &&
                          (!cell(kMfr).isEmpty() || !gBlnManufacturer) && !cell(kBatch).trimmed().isEmpty() &&
                          !cell(kExpiry).isEmpty() && leadingWholeNumber(cell(kCF).trimmed()) > 0 &&
                          Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                          Money::fromLeadingNumber(cell(kAmount)).isPositive();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmMR::Calc_TotAmt() {
    lblNetAmt->setText(formatted(completeRowsTotal(flxProduct, kMark, kAmount)));
    Calc_GrandTot();
}

void frmMR::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        formatted(Money::fromLeadingNumber(lblNetAmt->text()) - Money::fromLeadingNumber(txtCashDisc->Text())));
    convertGrandTotal();
}

// The grand total in the chosen currency: a new receipt looks the rate up at
// every change; a recalled one keeps the rate it was saved with (the control
// holds it until a currency is picked).
void frmMR::convertGrandTotal() {
    if (!currencyCvtr->isVisible() || currencyCvtr->ListIndex() < 0) return;
    currencyCvtr->setLocalCurrencyAmt(Money::fromLeadingNumber(lblGrandTotAmt->text()));
    currencyCvtr->calculate();
}

void frmMR::ProdNewRow() {
    strPCode.clear();
    blnProdFound = false;
    gridView_.ProdNewRow(kCode);
    blnProdFound = false;
}

void frmMR::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmMR::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    hideEditor(dpExpiry);
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridLocked = false;
    Calc_TotAmt();
    QApplication::processEvents();
    gridEnterCell();
}
