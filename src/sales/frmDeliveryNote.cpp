#include "sales/frmDeliveryNote.h"

#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/books/LedgerBalances.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/BoxEvents.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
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
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kCf = 7, kQty = 8,
              kMulti = 9, kRate = 10, kAmount = 11;
const QString kCaption = QStringLiteral("Delivery Note");
constexpr int kLayoutSlot = 8;

const QString kItemFormat = QStringLiteral(
    "^   |>Sl No:|<Code          |<Product                                          |<Manufacturer                  "
    "|<Batch              |<Expiry Date               |>CF       |>Qty         |<Multi Rate      |>Rate         "
    "|>Amount             ||");

// Column widths kept in the user settings: grid column, key and the setting
// that must be on.
const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kMfr, "Manufacturer", &gBlnManufacturer},
                                     {kBatch, "Batch"}, {kExpiry, "Expiry"}, {kCf, "Packing"}, {kQty, "Quantity"},
                                     {kMulti, "MultyRate", &gBlnMultiSaleRate}, {kRate, "Rate"}, {kAmount, "Amount"}};


QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }
Money moneyOf(const QString& text) { return Money::fromLeadingNumber(text.trimmed()); }
Quantity qtyOf(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()); }

int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit()) ++end;
    return t.left(end).toInt();
}

}  // namespace

frmDeliveryNote::frmDeliveryNote(QWidget* parent) : QWidget(parent, Qt::Window), store_(gConn) {
    setObjectName(QStringLiteral("frmDeliveryNote"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return bcPartyAcc->Text() + QLatin1Char('\n') + txtRmk->text(); });
}

frmDeliveryNote::~frmDeliveryNote() {
    qDeleteAll(boxEvents_);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmDeliveryNote::buildControls() {
    txtBillNo = named(new NumericText(this), "txtBillNo");
    txtBillNo->setNoNumberModifiers(true);
    txtBillNo->setMaxLength(9);
    txtBillNo->setToolTip(QStringLiteral("Enter Voucher No."));
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    udVoucher->setFocusPolicy(Qt::NoFocus);
    udVoucherUp->setFocusPolicy(Qt::NoFocus);
    udVoucherDown->setFocusPolicy(Qt::NoFocus);
    dtpDate = named(new DatePicker(this), "dtpDate");
    dtpDate->setToolTip(QStringLiteral("Select date"));

    auto* frame = named(new QWidget(this), "Frame1");
    bcDepot = named(new BCombo(frame), "bcDepot");
    bcDepot->setToolTip(QStringLiteral("Select depot"));
    lblFromDepot = named(new QLabel(QStringLiteral("Depot"), frame), "lblFromDepot");
    bcPartyAcc = named(new BCombo(frame), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select account"));
    Label1 = named(new QLabel(QStringLiteral("*Cash/Supplier A/c"), frame), "Label1");
    LblBalance = named(new QLabel(QStringLiteral("0.00"), frame), "LblBalance");
    LblBalance->setAutoFillBackground(true);
    {
        QPalette p = LblBalance->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 206));
        LblBalance->setPalette(p);
        LblBalance->setFont(QFont(QStringLiteral("Arial")));
    }
    LblBalance->hide();
    ncRefNo = named(new QLineEdit(frame), "ncRefNo");
    ncRefNo->setMaxLength(15);
    ncRefNo->setToolTip(QStringLiteral("Enter Ref. No."));
    txtRmk = named(new QLineEdit(frame), "txtRmk");
    txtRmk->setMaxLength(49);
    txtRmk->setToolTip(QStringLiteral("Enter remarks"));
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(lblFromDepot, 0, 0);
    frameLayout->addWidget(bcDepot, 0, 1);
    frameLayout->addWidget(Label1, 1, 0);
    frameLayout->addWidget(bcPartyAcc, 1, 1);
    frameLayout->addWidget(LblBalance, 1, 2);
    frameLayout->addWidget(named(new QLabel(QStringLiteral("Ref No"), frame), "Label2"), 0, 3);
    frameLayout->addWidget(ncRefNo, 0, 4);
    frameLayout->addWidget(named(new QLabel(QStringLiteral("Remarks"), frame), "Label5"), 1, 3);
    frameLayout->addWidget(txtRmk, 1, 4);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(named(new QWidget, "tabAdjustment"), QStringLiteral("&Adjustment"));

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtCode->setMaxLength(15);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    TxtQty = makeQuantityEditor(prodPage);
    bcSalesRate = named(new BCombo(prodPage), "bcSalesRate");
    auto* txtQty1 = named(new NumericText(prodPage), "txtQty1");
    txtQty1->setMaxLength(10);
    txtQty1->setToolTip(QStringLiteral("Enter quantity"));
    txtQty1->hide();
    lblNetAmt = named(new QLabel(QStringLiteral("0.000"), prodPage), "lblNetAmt");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(named(new QLabel(QStringLiteral("Total Amount"), prodPage), "lblNet"));
    netRow->addWidget(lblNetAmt);
    prodLayout->addLayout(netRow);

    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter discount"));
    txtCashDisc->setMaxLength(14);
    lblGrandTotAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblGrandTotAmt");
    for (QLabel* l : {lblNetAmt, lblGrandTotAmt}) styleTotalLabel(l);
    currency = named(new CurrencyCvtr(this), "CurrencyCvtr");
    currency->setToolTip(QStringLiteral("Select currency"));
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);

    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, "lblVNo", txtBillNo, udVoucher, dtpDate);
    header->addWidget(frame, 1, 0, 1, 4);
    auto* foot = new QGridLayout;
    foot->addWidget(currency, 0, 0, 2, 1);
    foot->setColumnStretch(1, 1);
    foot->addWidget(named(new QLabel(QStringLiteral("Cash Discount"), this), "Label3"), 0, 2);
    foot->addWidget(txtCashDisc, 0, 3);
    foot->addWidget(named(new QLabel(QStringLiteral("Grand Total"), this), "Label4"), 1, 2);
    foot->addWidget(lblGrandTotAmt, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrint);
    buttons->addStretch(1);
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(stSales, 1);
    outer->addLayout(foot);
    outer->addLayout(buttons);
    resize(Twips::toPixels(12000), Twips::toPixels(7500));

    flxProduct->setCols(14);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(kItemFormat);
    flxProduct->setColWidth(12, 0);
    flxProduct->setColWidth(13, 0);
    gridView_.setGrid(flxProduct);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(bcSalesRate)})
        w->hide();

    QWidget* order[] = {txtBillNo, dtpDate,     bcDepot, bcPartyAcc, ncRefNo, txtRmk,  stSales,   flxProduct,
                        txtCashDisc, currency, chkPrint, CmdSave,    cmdedit, CmdDelete, CmdPrint, CmdClear,
                        cmdclose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    TxtCode->setFocusPolicy(Qt::ClickFocus);
    bcSalesRate->setTabStop(false);

    // ---- item grid
    connect(flxProduct, &FlexGrid::EnterCell, this, &frmDeliveryNote::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmDeliveryNote::gridLeaveCell);
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] { gridEnterCell(); });
    connect(flxProduct, &FlexGrid::Scroll, this, &frmDeliveryNote::hideEditors);

    auto* code = new BoxEvents(TxtCode);
    boxEvents_ << code;
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    code->keyPress = [](int& a) {
        if (a == '\\' || a == '\'' || a == '|') a = 0;
    };
    code->focusOut = [this] {
        if (!TxtCode->isVisible() || hidingEditor_ || blnGridLocked) return;
        codeValidate();
        hideEditor(TxtCode);
    };
    connect(bcBatch, &BCombo::KeyDown, this, &frmDeliveryNote::batchKeyDown);
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (bcBatch->isVisible() && !blnGridLocked) FillRowFromBatch(cell(kCode), bcBatch->Text());
    });
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) {
        if (bcBatch->isVisible() && !hidingEditor_ && !blnGridLocked) batchValidate();
    });
    connect(bcSalesRate, &BCombo::KeyDown, this, &frmDeliveryNote::rateKeyDown);
    connect(bcSalesRate, &BCombo::Click, this, [this] {
        if (bcSalesRate->isVisible() && !blnGridLocked) FillRowFromBatch(cell(kCode), cell(kBatch));
    });
    connect(bcSalesRate, &BCombo::Validate, this, [this](bool&) {
        if (!bcSalesRate->isVisible() || hidingEditor_ || blnGridLocked) return;
        setCell(kMulti, bcSalesRate->Text());
        if (bcSalesRate->ListIndex() < 0) bcSalesRate->setText(QString());
        ProdShowCross();
        hideEditor(bcSalesRate);
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmDeliveryNote::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        setCell(kQty, formattedQty(qtyOf(TxtQty->Text())));
        ProdShowCross();
        Calc_Amt();
    });

    // ---- header and foot
    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { if (loadedOk_) ShowRecord(); },
                       .focusAfterKey = true});

    connect(dtpDate, &DatePicker::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            sbSendTab();
        }
    });
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        const QDate clamped = GivePeriodDate(dtpDate->Value());
        sbSetPeriodPicker(dtpDate, dateText(clamped));
    });

    connect(bcDepot, &BCombo::Click, this, [this] {
        intDCode = bcDepot->Text().trimmed().isEmpty() || bcDepot->ListIndex() < 0
                       ? gDefaultDepot
                       : qint16(bcDepot->ItemData(bcDepot->ListIndex()));
    });
    for (BCombo* picker : {bcDepot, bcPartyAcc}) {
        connect(picker, &BCombo::GotFocus, this, [this, picker] { showBalance(picker); });
        connect(picker, &BCombo::KeyUp, this, [this, picker](int&, int&) { showBalance(picker); });
        connect(picker, &BCombo::KeyDown, this, [](int& k, int&) {
            if (k == KeyCodes::vbKeyReturn) sbSendTab();
        });
        connect(picker, &BCombo::Validate, this, [this, picker](bool&) { pickerValidate(picker); });
    }

    // The reference and the remarks take no quote, backslash or bar; Enter moves on.
    for (QLineEdit* box : {ncRefNo, txtRmk}) {
        auto* events = new BoxEvents(box);
        boxEvents_ << events;
        events->keyPress = [](int& a) {
            if (a == '\'' || a == '\\' || a == '|') a = 0;
        };
        events->keyDown = [](int& k, int&) {
            if (k != KeyCodes::vbKeyReturn) return;
            k = 0;
            sbSendTab();
        };
    }
    auto* print = new BoxEvents(chkPrint);
    boxEvents_ << print;
    print->keyDown = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    // The tab strip passes the focus on to the grid.
    auto* tabs = new BoxEvents(stSales->tabBar());
    boxEvents_ << tabs;
    tabs->focusIn = [this] { flxProduct->setFocus(); };

    connect(txtCashDisc, &NumericText::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) sbSendTab();
    });
    connect(txtCashDisc, &NumericText::KeyPress, this, [](int& a) {
        if (a == '-') a = 0;
    });
    connect(txtCashDisc, &NumericText::Change, this, [this] { Calc_GrandTot(); });
    connect(txtCashDisc, &NumericText::LostFocus, this, [this] {
        txtCashDisc->setText(formatted(moneyOf(txtCashDisc->Text())));
        Calc_GrandTot();
    });
    connect(currency, &CurrencyCvtr::ComboClick, this, [this] {
        currency->setLocalCurrencyCode(gLocalCurrency);
        currency->setLocalCurrencyAmt(moneyOf(lblGrandTotAmt->text()));
    });

    connect(CmdSave, &QPushButton::clicked, this, &frmDeliveryNote::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmDeliveryNote::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmDeliveryNote::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmDeliveryNote::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmDeliveryNote::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

void frmDeliveryNote::fail(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, kCaption, this); }

// ---- lifecycle --------------------------------------------------------------------------------

void frmDeliveryNote::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmDeliveryNote::load() {
    bool ok = false;
    try {
        ok = SetSalesAcc();
    } catch (const std::exception& e) {
        fail(e);
    }
    if (!ok) {
        MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information, fnAppTitle(), this);
        // Closed at once: nothing of the window is kept, no setting stored.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
        hide();
        return;
    }
    loadedOk_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbCentreForm(this);
        blnWidthsReset = false;
        LoadGridWidths();
        applyGridColours({flxProduct}, kCaption);
        sbGetChkSetting(chkPrint, QStringLiteral("OutFlow"));
        currency->setVisible(gBlnMultiCurrency);
        // The control reads the currencies over the company connection itself.
        if (gBlnMultiCurrency) currency->Connect(gConn, gLocalCurrency);
        bcPartyAcc->Clear();
        for (const DeliveryNoteStore::Party& p : store_.parties()) {
            bcPartyAcc->AddItem(p.name);
            bcPartyAcc->setItemText(bcPartyAcc->NewIndex(), p.code);
            bcPartyAcc->setItemData(bcPartyAcc->NewIndex(), 0);
        }
        bcSalesRate->Clear();
        const QStringList rates = deliveryRateTypes(gCompDistributor);
        for (int i = 0; i < rates.size(); ++i) {
            bcSalesRate->AddItem(rates[i]);
            bcSalesRate->setItemText(bcSalesRate->NewIndex(), deliveryRateColumn(i));
        }
        stSales->setTabEnabled(1, false);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        fail(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmDeliveryNote::closeEvent(QCloseEvent* event) {
    if (loadedOk_) {
        try {
            if (!blnWidthsReset) SaveGridWidths();
            sbSaveChkSetting(chkPrint, QStringLiteral("OutFlow"));
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    QWidget::closeEvent(event);
}

void frmDeliveryNote::LoadGridWidths() {
    try {
        loadColumnWidths(flxProduct, kCaption, kWidthKeys);
        if (!gBlnMultiSaleRate) flxProduct->setColWidth(kMulti, 0);
        flxProduct->setColWidth(12, 0);
        flxProduct->setColWidth(13, 0);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::SaveGridWidths() { saveColumnWidths(flxProduct, kCaption, kWidthKeys); }

void frmDeliveryNote::ResetGridWidths() {
    try {
        clearColumnWidths(kCaption, kWidthKeys);
        // The multi-rate width is cleared with the others even while that column is off.
        if (!gBlnMultiSaleRate) sbSaveColWidths(kCaption, QStringLiteral("MultyRate"), 0);
        MsgBox::show(kColumnWidthsCleared, MsgBox::Information, kCaption, this);
        blnWidthsReset = true;
    } catch (const std::exception& e) {
        fail(e);
    }
}

bool frmDeliveryNote::SetSalesAcc() { return store_.hasDepotIssueAccount(); }

void frmDeliveryNote::DisableGrid() {
    blnGridLocked = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
}

void frmDeliveryNote::EnableGrid() {
    blnGridLocked = false;
    flxProduct->unsetCursor();
}

void frmDeliveryNote::showBalance(BCombo* picker) {
    try {
        LblBalance->setVisible(true);
        LblBalance->setText(clsAccount(gConn).AccBalance(picker->Text()));
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::pickerValidate(BCombo* picker) {
    const int i = picker->ListTextIndex(picker->Text());
    if (i >= 0) picker->setListIndex(i);
    else picker->setText(QString());
    LblBalance->setVisible(false);
}

void frmDeliveryNote::Clear() {
    try {
        DisableGrid();
        blnEditMode = false;
        intDCode = gDefaultDepot;
        sbFillDepot(bcDepot);
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        dtpDate->setEnabled(true);
        bcDepot->setVisible(gBlnDepot);
        lblFromDepot->setVisible(gBlnDepot);
        bcPartyAcc->setEnabled(true);
        bcPartyAcc->setListIndex(-1);
        bcPartyAcc->setText(QString());
        bcPartyAcc->setTabStop(true);
        ncRefNo->setEnabled(true);
        ncRefNo->setText(QStringLiteral("0"));
        ncRefNo->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                           static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtRmk),
                           static_cast<QWidget*>(txtCashDisc)})
            w->setEnabled(true);
        txtBillNo->setFocusPolicy(Qt::StrongFocus);
        bcBatch->Clear();
        bcDepot->setTabStop(true);
        txtCashDisc->setFocusPolicy(Qt::StrongFocus);
        flxProduct->setTabStop(true);
        sbSetPeriodPicker(dtpDate, QString());
        const QString zero = formatted(Money());
        lblNetAmt->setText(zero);
        lblGrandTotAmt->setText(zero);
        TxtQty->setText(QStringLiteral("0"));
        txtRmk->clear();
        txtCashDisc->setText(zero);
        hideEditors();
        TxtCode->clear();
        bcBatch->setListIndex(-1);
        sbSelectItemData(bcDepot, gDefaultDepot);
        intDCode = gDefaultDepot;
        bcDepot->setEnabled(gBlnDepot);
        bcDepot->setTabStop(gBlnDepot);
        currency->setListIndex(-1);
        // A shown note's exchange rate is not the next note's.
        currency->setConvertionRate(Money());
        currency->setEnabled(true);
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdPrint->setEnabled(false);
        CmdSave->setEnabled(true);
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxProduct->setTextMatrix(1, kSlNo, QStringLiteral("1"));
        flxProduct->setColWidth(kMfr, gBlnManufacturer ? 750 : 0);
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        stSales->setCurrentIndex(0);
        blnNewVoucher = true;
        recalled_.reset();
        blnProdFound = false;
        blnArrowKey = false;
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        InitGrid();
    } catch (const std::exception& e) {
        fail(e);
    }
    UnsavedEntries::settle(this);
}

void frmDeliveryNote::InitGrid() {
    try {
        flxProduct->setTag(DeliveryNoteStore::kTransType);
        sbSetDefaultAcc(gConn, this);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::GetVNo() {
    txtBillNo->setText(QString::number(store_.nextNumber()));
    UnsavedEntries::settleNumber(this);
}

void frmDeliveryNote::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    try {
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        fail(e);
    }
}

bool frmDeliveryNote::allowed(QChar right) { return holdsButtonRight(this, right, kCaption); }

// ---- number box and recall --------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmDeliveryNote::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmDeliveryNote::billNoEnter() {
    try {
        if (!billNoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
        focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, true, true);
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::voucherStep(int delta) {
    int n = leadingNumber(txtBillNo->Text());
    if (delta > 0) ++n;
    else if (n != 1) --n;
    txtBillNo->setText(QString::number(n));
    if (!UnsavedEntries::mayRecall(this)) return;
    ShowRecord();
    if (blnNewVoucher) {
        const QString kept = txtBillNo->Text();
        Clear();
        txtBillNo->setText(kept);
        txtBillNo->setFocus();
    }
}

void frmDeliveryNote::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    if (!loadedOk_) return;  // the window did not open
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int number = leadingNumber(txtBillNo->Text());
        const std::optional<StoredDeliveryNote> v = store_.recall(number);
        if (!v) {
            // A shown note's lines never stay on screen under a number that has
            // none: they would be saved again as a new note.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.counter() + 1; },
                             [this] { Clear(); });
            QApplication::restoreOverrideCursor();
            return;
        }
        DisableGrid();
        hideEditors();
        // The note keeps its own rate while shown, until a currency is picked.
        currency->keepRecalledRate(v->exRate);
        currency->setListIndex(currency->ItemTextIndex(v->currencyCode));
        sbSetPeriodPicker(dtpDate, dateText(v->date));
        sbSelectItemData(bcDepot, v->depot);
        intDCode = v->depot;
        txtRmk->setText(v->remarks);
        txtCashDisc->setText(formatted(v->cashDisc));
        lblNetAmt->setText(formatted(v->amount));
        Calc_GrandTot();  // the grand total, converted at the note's own rate
        const int party = v->partyCode.isEmpty() ? -1 : bcPartyAcc->ItemTextIndex(v->partyCode);
        bcPartyAcc->setListIndex(party);
        if (party < 0) bcPartyAcc->setText(QString());
        ncRefNo->setText(v->refNo);

        if (!v->lines.isEmpty()) {
            flxProduct->setRows(2);
            for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
            const QStringList rates = deliveryRateTypes(gCompDistributor);
            ProductLookup* names = gProductCache();
            int r = 0;
            for (const StoredDeliveryNoteLine& l : v->lines) {
                ++r;
                if (r >= flxProduct->Rows()) flxProduct->setRows(r + 1);
                flxProduct->setRow(r);
                const QVariant name = names ? names->GetName(l.line.productCode) : QVariant();
                const QStringList cells = {QString(),
                                           QString::number(r),
                                           l.line.productCode,
                                           name.toString(),
                                           l.manufacturer,
                                           l.line.batchCode,
                                           expiryText(l.expiry),
                                           fnFormatNumber(QString::number(l.line.cf)),
                                           formattedQty(l.line.qty),
                                           rates.value(l.line.rateId),
                                           formatted(l.line.rate),
                                           formatted(l.line.amount())};
                for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c, cells[c]);
            }
        }
        stSales->setCurrentIndex(0);
        setShownState();
        blnNewVoucher = false;
        recalled_ = v;
        if (ChkEditLock(dateText(dtpDate->Value()))) {
            CmdDelete->setEnabled(false);
            cmdedit->setEnabled(false);
            if (CmdClear->isVisible()) CmdClear->setFocus();
        } else {
            CmdDelete->setEnabled(true);
            cmdedit->setEnabled(true);
            if (cmdedit->isVisible()) cmdedit->setFocus();
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        fail(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmDeliveryNote::setShownState() {
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setEnabled(false);
    hideEditors();
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    currency->setEnabled(false);
    cmdedit->setEnabled(true);
    CmdSave->setEnabled(false);
    CmdPrint->setEnabled(true);
    CmdDelete->setEnabled(true);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
    dtpDate->setEnabled(false);
    bcDepot->setEnabled(false);
    bcDepot->setTabStop(false);
    for (QWidget* w : {static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(txtCashDisc),
                       static_cast<QWidget*>(bcPartyAcc), static_cast<QWidget*>(ncRefNo)})
        w->setEnabled(false);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<DeliveryNoteLine> frmDeliveryNote::savableLines(QList<int>* markedRows) const {
    QList<DeliveryNoteLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).isEmpty()) {
            if (markedRows) markedRows->append(r);
            continue;
        }
        DeliveryNoteLine l;
        l.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        l.productName = flxProduct->TextMatrix(r, kProduct);
        l.batchCode = flxProduct->TextMatrix(r, kBatch);
        l.qty = qtyOf(flxProduct->TextMatrix(r, kQty));
        l.cf = leadingNumber(flxProduct->TextMatrix(r, kCf));
        l.rate = moneyOf(flxProduct->TextMatrix(r, kRate));
        l.rateId = deliveryRateId(flxProduct->TextMatrix(r, kMulti), gCompDistributor);
        lines << l;
    }
    return lines;
}

void frmDeliveryNote::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (TxtQty->isVisible() && qtyOutsideLimit()) return;
    gridLeaveCell();  // the cell being edited counts as left
    try {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        if (bcDepot->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
            if (bcDepot->isEnabled() && bcDepot->isVisible()) bcDepot->setFocus();
            return;
        }
        if (bcPartyAcc->ListIndex() < 0 || bcPartyAcc->Text().trimmed().isEmpty()) {
            MsgBox::show(QStringLiteral("Select a Party Account"), MsgBox::Information, kCaption, this);
            if (bcPartyAcc->isEnabled()) bcPartyAcc->setFocus();
            return;
        }
        QList<int> marked;
        const QList<DeliveryNoteLine> lines = savableLines(&marked);
        if (lines.isEmpty()) {
            tellNoValidEntries(this, flxProduct, kCode, kCaption);
            return;
        }
        if (!goOnWithoutRows(this, marked, QStringLiteral(" can't be saved.\r\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Information, kCaption))
            return;
        if (!blnNewVoucher && refusedByEditLock(this, dtpDate, kCaption)) return;
        DeliveryNote note;
        note.number = leadingNumber(txtBillNo->Text());
        note.date = dtpDate->Value();
        note.depot = intDCode;
        note.partyCode = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
        note.remarks = txtRmk->text();
        note.refNo = ncRefNo->text();
        note.cashDisc = moneyOf(txtCashDisc->Text());
        note.exRate = currency->conversionRate();
        note.currencyCode = currency->ListIndex() >= 0 ? currency->ItemText(currency->ListIndex()) : QString();
        note.lines = lines;
        // The grand total of what is saved: the complete rows less the discount.
        if ((note.total() - note.cashDisc).isNegative()) {
            MsgBox::show(QStringLiteral("Net Total can not be less than zero"), MsgBox::Information, kCaption, this);
            stSales->setCurrentIndex(1);
            return;
        }
        if (gNStock != 0) {
            const StockVerdict verdict = negativeStockVerdict(gNStock, store_.shortOfStock(note, blnNewVoucher));
            if (verdict.kind == StockVerdict::Ask &&
                MsgBox::show(verdict.message, MsgBox::YesNo | MsgBox::Information, kCaption, this) != MsgBox::Yes)
                return;
            if (verdict.kind == StockVerdict::Refuse) {
                MsgBox::show(verdict.message, MsgBox::Information, kCaption, this);
                return;
            }
        }
        const QDate today = QDate::currentDate();
        QDate latest = today;
        const QTime now = QTime::currentTime();
        const bool closing = afterDayClosing(now);
        if (closing) latest = today.addDays(1);
        // After the day's closing the note takes the voucher date; the picker shows it only once it is taken.
        if ((closing ? gVoucherDateTime : dtpDate->Value()) > latest) {
            MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, kCaption,
                         this);
            return;
        }
        if (closing) sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
        note.date = dtpDate->Value();

        const int shown = note.number;
        int saved = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = store_.save(note, blnNewVoucher, &saved, recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The entries stay on screen, to be saved again or cleared by the user.
            out.show(this, kCaption);
            return;
        }
        // The look-up list shows the lowered stock once the note is committed.
        QStringList codes;
        for (const DeliveryNoteLine& l : lines)
            if (!codes.contains(l.productCode)) codes << l.productCode;
        try {
            sbLoadProductInfo(gConn, codes.join(QStringLiteral("','")), false);
        } catch (const std::exception& e) {
            fail(e);
        }
        txtBillNo->setText(QString::number(saved));
        if (chkPrint->isChecked()) PrintData();
        if (saved != shown)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::OkOnly, kCaption,
                         this);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        fail(e);
    }
}

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
bool frmDeliveryNote::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, kCaption);
}

void frmDeliveryNote::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setEnabled(true);
    blnEditMode = true;
    currency->setEnabled(true);
    CmdSave->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdPrint->setEnabled(false);
    dtpDate->setEnabled(true);
    bcDepot->setVisible(gBlnDepot);
    lblFromDepot->setVisible(gBlnDepot);
    txtRmk->setEnabled(true);
    txtCashDisc->setEnabled(true);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    for (BCombo* b : {bcDepot, bcPartyAcc}) {
        b->setEnabled(true);
        b->setTabStop(true);
    }
    ncRefNo->setEnabled(true);
    ncRefNo->setFocusPolicy(Qt::StrongFocus);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
    EnableGrid();
    dtpDate->setFocus();
}

void frmDeliveryNote::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    const int number = leadingNumber(txtBillNo->Text());
    try {
        // Asked before the deletion's transaction; the deletion checks the
        // reference again inside it.
        if (const std::optional<int> ref = store_.referredBy(number)) {
            MsgBox::show(QStringLiteral("Transaction already made against the DN:") + QString::number(*ref),
                         MsgBox::Information, fnAppTitle(), this);
            return;
        }
        if (!store_.recall(number)) {
            MsgBox::show(QStringLiteral(" Record Not found"), MsgBox::Information, kCaption, this);
            return;
        }
    } catch (const std::exception& e) {
        fail(e);
        return;
    }
    if (!deletionConfirmed(this, QStringLiteral("Do you want to Delete the current Bill?"), fnAppTitle())) return;
    QStringList codes;
    const Outcome out = store_.remove(number, &codes, recalled_ ? &*recalled_ : nullptr);
    if (!out.ok()) {
        out.show(this);
    } else {
        try {
            sbLoadProductInfo(gConn, codes.join(QStringLiteral("','")), false);
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    try {
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        fail(e);
    }
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

void frmDeliveryNote::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    PrintHook::printOut(this, nullptr, QString());
}

void frmDeliveryNote::PrintData() {
    try {
        PrintHook::printOut(this, nullptr, QString());
    } catch (const std::exception& e) {
        fail(e);
    }
}

DeliveryNotePrintData frmDeliveryNote::textPrintData() const {
    DeliveryNotePrintData d;
    d.companyName = gCompName;
    d.companyAddress = gCompAddress;
    d.billNo = txtBillNo->Text();
    d.date = dtpDate->Value();
    d.netAmount = lblNetAmt->text();
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        DeliveryNotePrintRow row;
        row.cross = flxProduct->TextMatrix(r, kMark);
        row.name = flxProduct->TextMatrix(r, kProduct);
        row.batch = flxProduct->TextMatrix(r, kBatch);
        row.expiry = QLocale::c().toDate(flxProduct->TextMatrix(r, kExpiry), QStringLiteral("MMM/yyyy"));
        row.rate = flxProduct->TextMatrix(r, kRate);
        row.qty = flxProduct->TextMatrix(r, kQty);
        row.amount = flxProduct->TextMatrix(r, kAmount);
        d.rows << row;
    }
    return d;
}

void frmDeliveryNote::PrintHeader(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintHeader(textPrintData());
    if (!o.ok()) o.show(this);
}

void frmDeliveryNote::PrintBody(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintBody(textPrintData());
    if (!o.ok()) o.show(this);
}

void frmDeliveryNote::PrintFooter(QIODevice& out) {
    const Outcome o = DeliveryNoteTextPrint(out).PrintFooter(textPrintData());
    if (!o.ok()) o.show(this);
}

namespace {

// A file in the layouts folder is stored relative to it, so the company keeps
// working from another installation.
LayoutChoice noteLayoutChoice(QWidget* window) {
    return LayoutChoice(window, kLayoutSlot, QStringLiteral("Delivery Note &    (*.dnz)|*.dnz"), kCaption,
                        LayoutChoice::PathForm::InLayoutsFolder);
}

}  // namespace

void frmDeliveryNote::chooseLayout() { noteLayoutChoice(this).choose(LayoutChoice::standardDialog, &layoutChosen_); }

void frmDeliveryNote::setLayoutFile(const QString& fileName) { noteLayoutChoice(this).store(fileName); }

// ---- keys of the window -----------------------------------------------------------------------

void frmDeliveryNote::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        ResetGridWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, true);
    } else if (code == KeyCodes::vbKeyF2 && stSales->isAncestorOf(focusWidget())) {
        code = 0;
        flxProduct->setCol(kProduct);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    } else if (code == KeyCodes::vbKeyF1 + 6) {  // F7 acts on its release (onRelease)
        code = 0;
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmDeliveryNote::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmDeliveryNote::setCell(int col, const QString& text) { flxProduct->setTextMatrix(flxProduct->Row(), col, text); }
bool frmDeliveryNote::shown(int col) const { return flxProduct->ColWidth(col) > 15; }

void frmDeliveryNote::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmDeliveryNote::hideEditors() {
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(bcSalesRate)})
        if (!w->isHidden()) hideEditor(w);  // shown, though perhaps on a tab not in front
}

void frmDeliveryNote::fillBatches(const QString& productCode, bool stockTest) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, false, !stockTest);
}

void frmDeliveryNote::SelectMGFR(const QString& productCode) {
    try {
        setCell(kMfr, giveManufacturerName(gConn, productCode.trimmed()));
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    try {
        const int col = flxProduct->Col();
        switch (col) {
        case kCode:
            if (!shown(kCode)) {
                flxProduct->setCol(kProduct);
                return;
            }
            gridView_.GridEnterCell(TxtCode, kCode, QString());
            return;
        case kProduct: {
            if (!shown(kProduct)) {
                flxProduct->setCol(kBatch);
                return;
            }
            ProductLookup* list = gProductCache();
            if (!list) return;
            // The list opens while the row's name is the list's own for its code.
            const QString listed = list->GetName(cell(kCode)).toString();
            if (cell(kProduct) != listed) {
                flxProduct->setCol(kBatch);
                return;
            }
            list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), 1000);
            list->Show();
            const QVariant code = list->GetSelectedCode();
            const QVariant name = list->GetSelectedName();
            if (!code.isNull()) setCell(kCode, code.toString());
            if (!name.isNull()) setCell(kProduct, name.toString());
            SelectMGFR(cell(kCode));
            if (code.isNull() && name.isNull()) {
                CmdSave->setFocus();
            } else {
                blnProdFound = true;
                flxProduct->setCol(kBatch);
                bcBatch->setFocus();
            }
            return;
        }
        case kBatch:
            if (!shown(kBatch)) {
                flxProduct->setCol(kQty);
                return;
            }
            gridView_.GridEnterCell(bcBatch, kBatch, QString());
            fillBatches(cell(kCode), gBlnHideNoStock && !blnEditMode);
            {
                const int i = bcBatch->ListTextIndex(cell(kBatch));
                if (i >= 0) bcBatch->setListIndex(i);
                else bcBatch->setText(QString());
            }
            bcBatch->setFocus();
            return;
        case kQty:
            if (!shown(kQty)) return;
            FillRowFromBatch(cell(kCode), cell(kBatch));
            gridView_.GridEnterCell(TxtQty, kQty, QString());
            return;
        case kMulti:
            if (!shown(kMulti)) {
                flxProduct->setCol(kAmount);
                return;
            }
            gridView_.GridEnterCell(bcSalesRate, kMulti, QString());
            {
                const int i = bcSalesRate->ListTextIndex(cell(kMulti));
                if (i >= 0) bcSalesRate->setListIndex(i);
                else bcSalesRate->setText(QString());
            }
            bcSalesRate->setFocus();
            return;
        default:
            return;
        }
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnArrowKey) {
        blnArrowKey = false;
        return;
    }
    try {
        switch (flxProduct->Col()) {
        case kCode: {
            if (!TxtCode->isVisible()) return;
            const QString code = TxtCode->text();
            ProductLookup* list = gProductCache();
            const QString name = list ? list->GetName(code.trimmed()).toString() : QString();
            if (code.trimmed().isEmpty() || name.isEmpty()) return;
            setCell(kCode, code.trimmed());
            setCell(kProduct, name);
            hideEditor(TxtCode);
            TxtCode->clear();
            fillBatches(cell(kCode), gBlnHideNoStock);
            SelectMGFR(cell(kCode));
            flxProduct->setCol(kBatch);
            bcBatch->setFocus();
            break;
        }
        case kProduct:
            hideEditor(TxtCode);
            break;
        case kBatch: {
            if (!bcBatch->isVisible()) return;
            if (bcBatch->Text() != cell(kBatch)) FillRowFromBatch(cell(kCode), bcBatch->Text());
            const QString text = bcBatch->Text();
            setCell(kBatch, text);
            const int item = bcBatch->ListTextIndex(text);
            if (item >= 0) bcBatch->setListIndex(item);
            else bcBatch->setText(QString());
            hideEditor(bcBatch);
            break;
        }
        case kQty:
            if (!TxtQty->isVisible()) return;
            setCell(kQty, formattedQty(qtyOf(TxtQty->Text())));
            hideEditor(TxtQty);
            TxtQty->setText(QStringLiteral("0"));
            Calc_Amt();
            break;
        case kMulti: {
            if (!bcSalesRate->isVisible()) return;
            const int item = bcSalesRate->ListTextIndex(bcSalesRate->Text());
            if (item >= 0) bcSalesRate->setListIndex(item);
            else bcSalesRate->setText(QString());
            setCell(kMulti, bcSalesRate->Text());
            hideEditor(bcSalesRate);
            break;
        }
        default:
            return;
        }
        ProdShowCross();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::SelectProdName() {
    const QString text = TxtCode->text().trimmed();
    Recordset p = gConn.openRecordset(QStringLiteral("SELECT PCode, PName FROM Product WHERE PCode = ?"), {text});
    for (int c : {kProduct, kMfr, kBatch, kExpiry}) setCell(c, QString());
    setCell(kRate, formatted(Money()));
    setCell(kAmount, formatted(Money()));
    if (p.eof()) {
        blnProdFound = false;
        Calc_TotAmt();
        return;
    }
    TxtCode->setText(p.text(QStringLiteral("PCode")));
    TxtCode->setCursorPosition(TxtCode->text().size());
    setCell(kProduct, p.text(QStringLiteral("PName")));
    blnProdFound = true;
    SelectMGFR(TxtCode->text());
    Calc_TotAmt();
}

void frmDeliveryNote::codeValidate() {
    try {
        if (TxtCode->text() != cell(kCode)) SelectProdName();
        setCell(kCode, TxtCode->text());
        fillBatches(TxtCode->text(), false);
        ProdShowCross();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::previousEntryColumn() { backToEntryColumn(flxProduct, kCode); }

void frmDeliveryNote::nextRowOrNew() {
    const int row = flxProduct->Row();
    if (row == flxProduct->Rows() - 1) {
        ProdNewRow();
    } else {
        flxProduct->setRow(row + 1);
        flxProduct->setCol(kCode);
        gridEnterCell();
    }
}

void frmDeliveryNote::rowUpDown(int keyCode) {
    const int row = flxProduct->Row();
    const int target = keyCode == KeyCodes::vbKeyUp ? row - 1 : row + 1;
    if (target >= 1 && target < flxProduct->Rows()) {
        flxProduct->setRow(target);
        gridEnterCell();
    }
}

void frmDeliveryNote::codeKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const QString text = TxtCode->text();
    const bool shifted = shift & ShiftMask;
    if (shift != 0 && shift != ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0')))) {
            ProdNewRow();
        } else if (text.trimmed().isEmpty() && !blnProdFound) {
            flxProduct->setCol(kProduct);
        } else {
            flxProduct->setCol(kBatch);
        }
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        // The row change does not commit the typed code (only the box's validation does).
        blnArrowKey = true;
        const int k = keyCode;
        keyCode = 0;
        codeValidate();
        hideEditor(TxtCode);
        rowUpDown(k);
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmDeliveryNote::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    if (shift != 0 && shift != ShiftMask) return;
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
        if (shifted) previousEntryColumn();
        else flxProduct->setCol(kProduct);
    } else if (keyCode == vbKeyRight && (shifted || bcBatch->SelStart() >= bcBatch->Text().size())) {
        keyCode = 0;
        flxProduct->setCol(kQty);
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int k = keyCode;
        keyCode = 0;
        rowUpDown(k);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmDeliveryNote::batchValidate() {
    try {
        if (bcBatch->Text() != cell(kBatch)) FillRowFromBatch(cell(kCode), bcBatch->Text());
        const int item = bcBatch->ListTextIndex(bcBatch->Text());
        setCell(kBatch, bcBatch->Text());
        if (item >= 0) bcBatch->setListIndex(item);
        else bcBatch->setText(QString());
        hideEditor(bcBatch);
        ProdShowCross();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::rateKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    if (shift != 0 && shift != ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) {
            ProdNewRow();
            return;
        }
        setCell(kMulti, bcSalesRate->Text());
        nextRowOrNew();
    } else if (keyCode == vbKeyLeft && (shifted || bcSalesRate->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn();
    } else if (shifted && keyCode == vbKeyRight) {
        keyCode = 0;  // no entry column lies to its right
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int k = keyCode;
        keyCode = 0;
        rowUpDown(k);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

bool frmDeliveryNote::qtyOutsideLimit() { return quantityPastLimit(this, TxtQty, kCaption); }

void frmDeliveryNote::qtyKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    if (shift != 0 && shift != ShiftMask) return;
    if (leavesCell(keyCode) && qtyOutsideLimit()) {
        keyCode = 0;
        return;
    }
    const bool toRateType = shown(kMulti) && gBlnMultiSaleRate;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) ProdNewRow();
        else if (toRateType) flxProduct->setCol(kMulti);
        else nextRowOrNew();
    } else if (keyCode == vbKeyLeft && (shifted || TxtQty->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn();
    } else if (keyCode == vbKeyRight && !shifted && toRateType) {
        keyCode = 0;
        flxProduct->setCol(kMulti);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int k = keyCode;
        keyCode = 0;
        rowUpDown(k);
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmDeliveryNote::FillRowFromBatch(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT ExpiryDate, cf, SalesRate, SalesRate2, MRP, PTR FROM ProductBatch "
                           "WHERE PCode = ? AND BatchCode = ?"),
            {productCode.trimmed(), batchCode});
        if (!bcSalesRate->isVisible() && cell(kBatch) == bcBatch->Text()) return;
        // The rate column: the picked rate type, else the row's, else the company default.
        int rateId = -1;
        if (bcSalesRate->isVisible()) rateId = bcSalesRate->ListIndex();
        else rateId = bcSalesRate->ListTextIndex(cell(kMulti));
        QString column = rateId >= 0 ? deliveryRateColumn(rateId) : gDefSalesRate;
        if (column.isEmpty()) column = QStringLiteral("SalesRate");
        if (rs.eof()) {
            setCell(kExpiry, QString());
            setCell(kMulti, QString());
            setCell(kRate, formatted(Money()));
            setCell(kCf, QStringLiteral("1"));
            setCell(kAmount, formatted(Money()));
        } else {
            if (bcBatch->isVisible()) setCell(kBatch, bcBatch->Text());
            setCell(kExpiry, expiryText(rs.value(QStringLiteral("ExpiryDate")).toDate()));
            setCell(kCf, fnFormatNumber(rs.quantity(QStringLiteral("cf")).toString()));
            const int entry = bcSalesRate->ItemTextIndex(column);
            setCell(kMulti, entry >= 0 ? bcSalesRate->List(entry) : QString());
            // Only the four rate columns are read, whatever the settings name.
            const int known = deliveryRateTypes(false).size();
            bool valid = false;
            for (int i = 0; i < known; ++i) valid = valid || deliveryRateColumn(i).compare(column, Qt::CaseInsensitive) == 0;
            setCell(kRate, formatted(valid ? rs.money(column) : Money()));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        fail(e);
    }
}

void frmDeliveryNote::Calc_Amt() {
    if (!cell(kCode).isEmpty()) {
        const Money amount = lineAmount(moneyOf(cell(kRate)), qtyOf(cell(kQty)));
        setCell(kAmount, formatted(amount));
        setCell(kMark, amount.isPositive() ? QString() : QStringLiteral("x"));
    } else {
        setCell(kAmount, fnFormatNumber(QStringLiteral("0.000")));
    }
    Calc_TotAmt();
}

void frmDeliveryNote::ProdShowCross() {
    const bool complete = !cell(kCode).isEmpty() && !cell(kProduct).isEmpty() &&
                          !(gBlnManufacturer && cell(kMfr).isEmpty()) && !cell(kBatch).isEmpty() &&
                          !cell(kExpiry).isEmpty() && qtyOf(cell(kCf)).isPositive() &&
                          qtyOf(cell(kQty)).isPositive() && moneyOf(cell(kAmount)).isPositive();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmDeliveryNote::Calc_TotAmt() {
    lblNetAmt->setText(formatted(completeRowsTotal(flxProduct, kMark, kAmount)));
    Calc_GrandTot();
}

void frmDeliveryNote::Calc_GrandTot() {
    lblGrandTotAmt->setText(formatted(moneyOf(lblNetAmt->text()) - moneyOf(txtCashDisc->Text())));
    if (currency->ListIndex() >= 0) {
        currency->setLocalCurrencyAmt(moneyOf(lblGrandTotAmt->text()));
        currency->calculate();
    }
}

void frmDeliveryNote::ProdNewRow() {
    gridView_.ProdNewRow(kCode);
    blnProdFound = false;
}

void frmDeliveryNote::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmDeliveryNote::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridLocked = false;
    // The total follows the rows left.
    Calc_TotAmt();
    gridEnterCell();
}
