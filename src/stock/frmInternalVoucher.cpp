#include "stock/frmInternalVoucher.h"

#include "core/books/BudgetCheck.h"
#include "core/books/LedgerSql.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/numbers/Formatting.h"
#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/stock/BatchRates.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/ListFilling.h"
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
#include <QComboBox>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMark = 0, kSlNo = 1, kCode = 2, kProduct = 3, kMfr = 4, kBatch = 5, kExpiry = 6, kCf = 7, kQty = 8,
              kRate = 9, kAmount = 10;
constexpr int aKind = 2, aAccount = 3, aAmount = 4;
const QString kAdd = QStringLiteral("Add");
const QString kLess = QStringLiteral("Less");

// Column widths kept in the user settings: grid column and key.
const ColumnWidthKey kWidthKeys[] = {{kCode, "Code"}, {kProduct, "PName"}, {kBatch, "Batch"}, {kExpiry, "Expiry"},
                                     {kCf, "CF"},     {kQty, "Quantity"}, {kRate, "Rate"},   {kAmount, "Amount"}};

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString expiryText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }
Money moneyOf(const QString& text) { return Money::fromLeadingNumber(text.trimmed()); }



}  // namespace

frmInternalVoucher::frmInternalVoucher(const InternalVoucherType& type, QWidget* parent)
    : QWidget(parent, Qt::Window), type_(type), store_(gConn, type) {
    setObjectName(type.windowName);
    setWindowTitle(type.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, [this](int& code, int shift) { formKeyDown(code, shift); });
    KeyPreview::onRelease(this, KeyCodes::vbKeyF1 + 6, [this] { chooseLayout(); });  // F7, on its release
    // Lines not saved are asked about before the window closes, clears or shows another voucher.
    watchEntryLines(this, flxProduct, kCode, txtBillNo, [this] { CmdSave_Click(); },
                    [this] { return txtRmk->text() + UnsavedEntries::gridEntries(flxadjust); });
}

frmInternalVoucher::~frmInternalVoucher() {
    qDeleteAll(boxEvents_);
    for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void frmInternalVoucher::buildControls() {
    const bool receipt = type_.kind == InternalKind::Receipt;
    txtBillNo = named(new NumericText(this), "txtBillNo");
    txtBillNo->setNoNumberModifiers(true);
    const VoucherArrows arrows = makeVoucherArrows(this);
    udVoucher = arrows.box;
    udVoucherUp = arrows.up;
    udVoucherDown = arrows.down;
    udVoucher->setFocusPolicy(Qt::NoFocus);
    dtpDate = named(new DatePicker(this), "dtpDate");
    dtpDate->setToolTip(QStringLiteral("Select date"));
    bcPartyAcc = named(new BCombo(this), "bcPartyAcc");
    bcPartyAcc->setToolTip(QStringLiteral("Select depot"));
    lblFromDepot = named(new QLabel(type_.depotLabel, this), "lblFromDepot");
    txtRmk = named(new QLineEdit(this), "txtRmk");
    txtRmk->setToolTip(QStringLiteral("Add remarks"));
    txtRmk->setMaxLength(type_.remarksLength);

    stSales = named(new QTabWidget(this), "stSales");
    auto* prodPage = named(new QWidget, "tabProduct");
    auto* adjPage = named(new QWidget, "tabAdjustment");
    stSales->addTab(prodPage, QStringLiteral("Prod&uct"));
    stSales->addTab(adjPage, QStringLiteral("&Adjustment"));

    flxProduct = named(new FlexGrid(prodPage), "flxProduct");
    TxtCode = named(new QLineEdit(prodPage), "TxtCode");
    TxtCode->setToolTip(QStringLiteral("Enter product code"));
    TxtCode->setMaxLength(15);
    TxtQty = makeQuantityEditor(prodPage);
    bcBatch = named(new BCombo(prodPage), "bcBatch");
    bcBatch->setToolTip(QStringLiteral("Select batch"));
    lblNetAmt = named(new QLabel(QStringLiteral("0.000"), prodPage), "lblNetAmt");
    auto* prodLayout = new QVBoxLayout(prodPage);
    prodLayout->addWidget(flxProduct, 1);
    auto* netRow = new QHBoxLayout;
    netRow->addStretch(1);
    netRow->addWidget(named(new QLabel(QStringLiteral("Total Amount"), prodPage), "lblNet"));
    netRow->addWidget(lblNetAmt);
    prodLayout->addLayout(netRow);

    flxadjust = named(new FlexGrid(adjPage), "flxadjust");
    cboaddless = named(new QComboBox(adjPage), "cboaddless");
    cboaddless->addItems({kAdd, kLess});
    cboaddless->setCurrentIndex(-1);
    txtAmt = named(new NumericText(adjPage), "txtAmt");
    txtAmt->setMaxLength(type_.amountLength);
    if (receipt) {
        cboaddless->setToolTip(QStringLiteral("Select add or less"));
        txtAmt->setToolTip(QStringLiteral("Enter amount"));
    }
    lblAdjustTot = named(new QLabel(QStringLiteral("0.000"), adjPage), "lblAdjustTot");
    auto* adjLayout = new QVBoxLayout(adjPage);
    adjLayout->addWidget(flxadjust, 1);
    auto* adjRow = new QHBoxLayout;
    if (type_.showsAccountBalance) {
        lblABalance = named(new QLabel(adjPage), "lblABalance");
        adjRow->addWidget(lblABalance);
    }
    adjRow->addStretch(1);
    adjRow->addWidget(named(new QLabel(QStringLiteral("Adjust Amount"), adjPage), "Label6"));
    adjRow->addWidget(lblAdjustTot);
    adjLayout->addLayout(adjRow);

    txtCashDisc = named(new NumericText(this), "txtCashDisc");
    txtCashDisc->setToolTip(QStringLiteral("Enter discount amount"));
    lblGrandTotAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblGrandTotAmt");
    for (QLabel* l : {lblNetAmt, lblAdjustTot, lblGrandTotAmt}) styleTotalLabel(l);
    chkPrint = named(new QCheckBox(QStringLiteral("Print While Sa&ving"), this), "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"));
    std::tie(CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose) = makeVoucherButtons(this, false);

    auto* header = new QGridLayout;
    addVoucherNumberRow(header, this, "lblVNo", txtBillNo, udVoucher, dtpDate);
    header->addWidget(lblFromDepot, 0, 4);
    header->addWidget(bcPartyAcc, 0, 5);
    header->addWidget(named(new QLabel(QStringLiteral("Remarks"), this), "Label5"), 1, 0);
    header->addWidget(txtRmk, 1, 1, 1, 5);
    auto* foot = new QHBoxLayout;
    foot->addWidget(chkPrint);
    foot->addStretch(1);
    foot->addWidget(named(new QLabel(QStringLiteral("Cash Discount"), this), "Label3"));
    foot->addWidget(txtCashDisc);
    foot->addWidget(named(new QLabel(QStringLiteral("Grand Total"), this), "Label4"));
    foot->addWidget(lblGrandTotAmt);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdPrint, CmdClear, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(header);
    outer->addWidget(stSales, 1);
    outer->addLayout(foot);
    outer->addLayout(buttons);
    resize(Twips::toPixels(11500), Twips::toPixels(7000));

    flxProduct->setCols(11);
    flxProduct->setFixedRows(1);
    flxProduct->setFixedCols(2);
    flxProduct->setFormatString(type_.itemFormat);
    gridView_.setGrid(flxProduct);
    flxadjust->setCols(5);
    flxadjust->setFixedRows(1);
    flxadjust->setFixedCols(2);
    flxadjust->setFormatString(type_.adjustFormat);
    adjView_.setGrid(flxadjust);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch),
                       static_cast<QWidget*>(cboaddless), static_cast<QWidget*>(txtAmt)})
        w->hide();

    setTabOrder(txtBillNo, dtpDate);
    setTabOrder(dtpDate, bcPartyAcc);
    setTabOrder(bcPartyAcc, txtRmk);
    setTabOrder(txtRmk, stSales);
    setTabOrder(stSales, flxProduct);
    setTabOrder(flxProduct, flxadjust);
    setTabOrder(flxadjust, txtCashDisc);
    setTabOrder(txtCashDisc, chkPrint);
    setTabOrder(chkPrint, CmdSave);
    QWidget* prev = CmdSave;
    for (QWidget* b : {static_cast<QWidget*>(cmdedit), static_cast<QWidget*>(CmdDelete),
                       static_cast<QWidget*>(CmdPrint), static_cast<QWidget*>(CmdClear),
                       static_cast<QWidget*>(cmdclose)}) {
        setTabOrder(prev, b);
        prev = b;
    }
    flxadjust->setTabStop(false);

    // ---- item grid
    connect(flxProduct, &FlexGrid::EnterCell, this, &frmInternalVoucher::gridEnterCell);
    connect(flxProduct, &FlexGrid::LeaveCell, this, &frmInternalVoucher::gridLeaveCell);
    connect(flxProduct, &FlexGrid::GotFocus, this, [this] { gridEnterCell(); });
    connect(flxProduct, &FlexGrid::Scroll, this, &frmInternalVoucher::hideEditors);

    auto* code = new BoxEvents(TxtCode);
    boxEvents_ << code;
    code->keyDown = [this](int& k, int& s) { codeKeyDown(k, s); };
    code->keyUp = [this](int& k, int& s) { codeKeyUp(k, s); };
    code->keyPress = [](int& a) {
        if (a == '\\' || a == '\'' || a == '|') a = 0;
    };
    code->focusOut = [this] {
        if (!TxtCode->isVisible() || hidingEditor_) return;
        codeValidate();
        TxtCode->setText(strPCode);
        hideEditor(TxtCode);
    };
    connect(bcBatch, &BCombo::KeyDown, this, &frmInternalVoucher::batchKeyDown);
    connect(bcBatch, &BCombo::Click, this, [this] {
        if (bcBatch->isVisible() && !blnGridLocked) FillBatchDetails(cell(kCode), bcBatch->Text());
    });
    connect(bcBatch, &BCombo::Validate, this, [this](bool&) {
        if (bcBatch->isVisible() && !hidingEditor_) batchValidate();
    });
    connect(TxtQty, &SuperTextbox::KeyDown, this, &frmInternalVoucher::qtyKeyDown);
    connect(TxtQty, &SuperTextbox::Validate, this, [this](bool& cancel) {
        if (!TxtQty->isVisible() || blnGridLocked || hidingEditor_) return;
        if (qtyOutsideLimit()) {
            cancel = true;
            return;
        }
        setCell(kQty, formattedQty(Quantity::fromLeadingNumber(TxtQty->Text())));
        hideEditor(TxtQty);
        ProdShowCross();
        Calc_Amt();
    });

    // ---- adjustments grid
    connect(flxadjust, &FlexGrid::EnterCell, this, &frmInternalVoucher::adjEnterCell);
    connect(flxadjust, &FlexGrid::LeaveCell, this, &frmInternalVoucher::adjLeaveCell);
    connect(flxadjust, &FlexGrid::GotFocus, this, [this] { adjEnterCell(); });
    connect(flxadjust, &FlexGrid::Scroll, this, &frmInternalVoucher::hideAdjEditors);
    auto* addLess = new BoxEvents(cboaddless);
    boxEvents_ << addLess;
    addLess->keyDown = [this](int& k, int& s) { addLessKeyDown(k, s); };
    addLess->focusOut = [this] {
        if (!cboaddless->isVisible() || hidingEditor_ || blnGridLocked) return;
        setAdjCell(aKind, cboaddless->currentText());
        adjshowcross();
        Calc_AdjustAmt();
    };
    connect(txtAmt, &NumericText::KeyDown, this, &frmInternalVoucher::amountKeyDown);
    connect(txtAmt, &NumericText::Validate, this, [this](bool&) {
        if (!txtAmt->isVisible() || hidingEditor_ || blnGridLocked) return;
        setAdjCell(aAmount, formatted(moneyOf(txtAmt->Text())));
        adjshowcross();
        Calc_AdjustAmt();
    });

    // ---- header and foot
    wireVoucherNumber(this, txtBillNo, udVoucherUp, udVoucherDown, &billNoLocked_,
                      {.enter = [this] { billNoEnter(); },
                       .step = [this](int delta) { voucherStep(delta); },
                       .leave = [this] { if (loadedOk_) ShowRecord(); },
                       .focusAfterKey = type_.kind == InternalKind::Receipt});

    connect(bcPartyAcc, &BCombo::Click, this, [this] { intDepot = selectedDepot(); });
    connect(bcPartyAcc, &BCombo::KeyDown, this, [](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) sbSendTab();
    });
    connect(bcPartyAcc, &BCombo::Validate, this, [this](bool&) {
        const int i = bcPartyAcc->ListTextIndex(bcPartyAcc->Text());
        bcPartyAcc->setListIndex(i);
        if (i < 0) bcPartyAcc->setText(QString());
        intDepot = selectedDepot();
        adjshowcross();
        Calc_AdjustAmt();
    });
    connect(dtpDate, &DatePicker::LostFocus, this, [this] {
        if (type_.kind == InternalKind::Receipt) sbSetPeriodPicker(dtpDate, dateText(dtpDate->Value()));
    });

    auto* remarks = new BoxEvents(txtRmk);
    boxEvents_ << remarks;
    remarks->keyPress = [](int& a) {
        if (a == '\'') a = 0;
    };
    remarks->keyDown = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
    remarks->focusOut = [this] {
        if (type_.kind == InternalKind::Receipt) txtRmk->setText(txtRmk->text().trimmed());
    };
    auto* print = new BoxEvents(chkPrint);
    boxEvents_ << print;
    print->keyDown = [](int& k, int&) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        sbSendTab();
    };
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
    // The tab strip passes the focus on to the grid of the tab shown.
    auto* tabs = new BoxEvents(stSales->tabBar());
    boxEvents_ << tabs;
    tabs->focusIn = [this] {
        if (stSales->currentIndex() == 1) flxadjust->setFocus();
        else flxProduct->setFocus();
    };
    connect(stSales, &QTabWidget::currentChanged, this, [this](int index) {
        flxadjust->setTabStop(index == 1);
        flxProduct->setTabStop(index == 0);
    });

    connect(CmdSave, &QPushButton::clicked, this, &frmInternalVoucher::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmInternalVoucher::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmInternalVoucher::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmInternalVoucher::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmInternalVoucher::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// ---- lifecycle --------------------------------------------------------------------------------

void frmInternalVoucher::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    load();
}

void frmInternalVoucher::load() {
    try {
        if (!SetSalesAcc()) {
            MsgBox::show(QStringLiteral("Select a Sales Account from Settings"), MsgBox::Information,
                         type_.kind == InternalKind::Issue ? fnAppTitle() : type_.caption, this);
            // Closed at once: nothing of the window is kept, no setting stored.
            QTimer::singleShot(0, this, [this] { deleteLater(); });
            hide();
            return;
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
        hide();
        return;
    }
    loadedOk_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sbCentreForm(this);
        blnWidthsReset = false;
        sbLoadGridWidths();
        applyGridColours({flxProduct, flxadjust}, type_.colourSection);
        sbGetChkSetting(chkPrint, type_.printKey);
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmInternalVoucher::closeEvent(QCloseEvent* event) {
    if (loadedOk_) {
        try {
            if (!blnWidthsReset) sbSaveGridWidths();
            sbSaveChkSetting(chkPrint, type_.printKey);
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
        }
    }
    QWidget::closeEvent(event);
}

void frmInternalVoucher::sbLoadGridWidths() {
    try {
        loadColumnWidths(flxProduct, type_.widthSection, kWidthKeys);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmInternalVoucher::sbSaveGridWidths() { saveColumnWidths(flxProduct, type_.widthSection, kWidthKeys); }

void frmInternalVoucher::sbResetGridWidths() {
    try {
        clearColumnWidths(type_.widthSection, kWidthKeys);
        MsgBox::show(kColumnWidthsCleared, MsgBox::Information, type_.caption, this);
        blnWidthsReset = true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

bool frmInternalVoucher::SetSalesAcc() {
    const std::optional<InternalVoucherStore::SettingsLedger> s = store_.settingsLedger();
    if (!s) return false;
    strSalesAcc = s->code;
    strSalesName = s->name;
    return true;
}

void frmInternalVoucher::GetSalesName(const QString& ledCode) { strSalesName = store_.ledgerName(ledCode); }

void frmInternalVoucher::DisableGrid() {
    blnGridLocked = true;
    flxProduct->setCursor(Qt::ForbiddenCursor);
    flxadjust->setCursor(Qt::ForbiddenCursor);
}

void frmInternalVoucher::EnableGrid() {
    blnGridLocked = false;
    flxProduct->unsetCursor();
    flxadjust->unsetCursor();
}

qint16 frmInternalVoucher::selectedDepot() const {
    if (bcPartyAcc->Text().trimmed().isEmpty() || bcPartyAcc->ListIndex() < 0) return gDefaultDepot;
    return qint16(bcPartyAcc->ItemData(bcPartyAcc->ListIndex()));
}

void frmInternalVoucher::Clear() {
    try {
        DisableGrid();
        sbFillDepot(bcPartyAcc);
        intDepot = gDefaultDepot;
        billNoLocked_ = false;
        txtBillNo->setLocked(false);
        for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcPartyAcc),
                           static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty),
                           static_cast<QWidget*>(bcBatch), static_cast<QWidget*>(txtRmk),
                           static_cast<QWidget*>(txtCashDisc)})
            w->setEnabled(true);
        bcBatch->Clear();
        txtBillNo->setFocusPolicy(Qt::StrongFocus);
        txtCashDisc->setFocusPolicy(Qt::StrongFocus);
        flxProduct->setTabStop(true);
        if (type_.kind == InternalKind::Issue)
            sbSetPeriodPicker(dtpDate, QString());
        else
            sbSetPeriodPicker(dtpDate, dateText(QDate::currentDate()));
        const QString zero = formatted(Money());
        lblNetAmt->setText(zero);
        lblGrandTotAmt->setText(zero);
        lblAdjustTot->setText(zero);
        TxtQty->setText(type_.kind == InternalKind::Receipt ? QStringLiteral("0") : QString());
        if (lblABalance) lblABalance->clear();
        txtRmk->clear();
        txtCashDisc->setText(zero);
        hideEditors();
        hideAdjEditors();
        TxtCode->clear();
        bcBatch->setListIndex(-1);
        sbSelectItemData(bcPartyAcc, gDefaultDepot);
        bcPartyAcc->setVisible(gBlnDepot);
        lblFromDepot->setVisible(gBlnDepot);
        cboaddless->setCurrentIndex(-1);
        txtAmt->setText(QString());
        CmdDelete->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdPrint->setEnabled(false);
        CmdSave->setEnabled(true);
        chkPrint->setEnabled(true);
        gridView_.ClearGrid(kCode);
        for (int c = kCode; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        flxProduct->setColWidth(kMfr, 0);
        flxadjust->setRows(1);
        flxadjust->setFormatString(type_.adjustFormat);
        flxadjust->setRows(2);
        for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxadjust->setTextMatrix(1, kSlNo, QStringLiteral("1"));
        flxadjust->setRow(1);
        flxadjust->setCol(aKind);
        flxProduct->setRow(1);
        flxProduct->setCol(kCode);
        EnableGrid();
        stSales->setCurrentIndex(0);
        blnNewVoucher = true;
        recalled_.reset();
        blnProdFound = false;
        strPCode.clear();
        if (txtBillNo->isVisible() && txtBillNo->isEnabled()) txtBillNo->setFocus();
        sbSetMfrColWidth(flxProduct, kMfr);
        flxProduct->setTag(QStringLiteral("STOCK TRANSFER"));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
    UnsavedEntries::settle(this);
}

void frmInternalVoucher::GetVNo() {
    txtBillNo->setText(QString::number(store_.nextNumber()));
    UnsavedEntries::settleNumber(this);
}

void frmInternalVoucher::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    try {
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

bool frmInternalVoucher::allowed(QChar right) { return holdsButtonRight(this, right, type_.caption); }

// ---- number box and recall --------------------------------------------------------------------

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmInternalVoucher::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !store_.recall(leadingWholeNumber(txtBillNo->Text()));
    } catch (const std::exception&) {
        return false;
    }
}

void frmInternalVoucher::billNoEnter() {
    if (!UnsavedEntries::mayRecall(this, keepsLines())) return;
    ShowRecord();
    focusAfterNumber(cmdedit, CmdDelete, CmdClear, dtpDate, false);
}

void frmInternalVoucher::voucherStep(int delta) {
    int n = leadingWholeNumber(txtBillNo->Text());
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
        SetSalesAcc();
    }
}

void frmInternalVoucher::ShowRecord() {
    // A stored voucher shown is what is stored; a new one's lines kept under a free number stay unsaved.
    const auto shown = qScopeGuard([this] {
        if (!blnNewVoucher) UnsavedEntries::settle(this);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int number = leadingWholeNumber(txtBillNo->Text());
        const std::optional<StoredInternalVoucher> v = store_.recall(number);
        if (!v) {
            // A shown voucher's lines never stay on screen under a number that has
            // none: they would be saved again as a new voucher.
            stayOnFreeNumber(txtBillNo, blnNewVoucher, number, [this] { return store_.counter() + 1; },
                             [this] {
                                 Clear();
                                 SetSalesAcc();
                             });
            QApplication::restoreOverrideCursor();
            return;
        }
        DisableGrid();
        hideEditors();
        hideAdjEditors();
        sbSetPeriodPicker(dtpDate, dateText(v->date));
        sbSelectItemData(bcPartyAcc, v->depot);
        intDepot = selectedDepot();
        txtRmk->setText(v->remarks);
        txtCashDisc->setText(formatted(v->cashDisc));
        lblNetAmt->setText(formatted(v->amount));
        strSalesAcc = v->salesAcc;
        GetSalesName(strSalesAcc);

        flxadjust->setRows(1);
        flxadjust->setFormatString(type_.adjustFormat);
        flxadjust->setRows(2);
        for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, kSlNo, QStringLiteral("1"));
        int r = 0;
        for (const StoredAdjustment& a : v->adjustments) {
            ++r;
            if (r >= flxadjust->Rows()) flxadjust->setRows(r + 1);
            flxadjust->setTextMatrix(r, kMark, QString());
            flxadjust->setTextMatrix(r, kSlNo, QString::number(r));
            flxadjust->setTextMatrix(r, aKind, a.add ? kAdd : kLess);
            if (!a.ledName.isEmpty()) flxadjust->setTextMatrix(r, aAccount, a.ledName);
            flxadjust->setTextMatrix(r, aAmount, formatted(a.amount));
        }
        if (r == 0) flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));

        flxProduct->setRows(2);
        for (int c = 0; c < flxProduct->Cols(); ++c) flxProduct->setTextMatrix(1, c, QString());
        r = 0;
        for (const StoredInternalLine& l : v->lines) {
            ++r;
            if (r >= flxProduct->Rows()) flxProduct->setRows(r + 1);
            const QStringList cells = {QString(),
                                       QString::number(r),
                                       l.line.productCode,
                                       l.productName,
                                       l.manufacturer,
                                       l.line.batchCode,
                                       expiryText(l.expiry),
                                       l.line.cf.toString(0),
                                       formattedQty(l.line.qty),
                                       formatted(l.line.rate),
                                       formatted(l.line.amount())};
            for (int c = 0; c < cells.size(); ++c) flxProduct->setTextMatrix(r, c, cells[c]);
        }
        stSales->setCurrentIndex(0);
        Calc_AdjustAmt();
        setShownState();
        blnNewVoucher = false;
        recalled_ = v;
        if (ChkEditLock(dateText(v->date))) {
            CmdDelete->setEnabled(false);
            cmdedit->setEnabled(false);
            CmdClear->setFocus();
        } else {
            CmdDelete->setEnabled(true);
            cmdedit->setEnabled(true);
            cmdedit->setFocus();
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        if (type_.kind == InternalKind::Receipt)
            MsgBox::show(numberedErrorText(e, QStringLiteral("  ")), MsgBox::NoIcon, QString(), this);
        else
            MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmInternalVoucher::setShownState() {
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setEnabled(false);
    hideEditors();
    hideAdjEditors();
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(false);
    txtCashDisc->setFocusPolicy(Qt::ClickFocus);
    cmdedit->setEnabled(true);
    CmdSave->setEnabled(false);
    chkPrint->setEnabled(false);
    CmdPrint->setEnabled(true);
    CmdDelete->setEnabled(true);
    billNoLocked_ = true;
    txtBillNo->setLocked(true);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcPartyAcc),
                       static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(txtCashDisc)})
        w->setEnabled(false);
}

// ---- save, edit, delete, print ----------------------------------------------------------------

QList<InternalLine> frmInternalVoucher::savableLines(QList<int>* markedRows) const {
    QList<InternalLine> lines;
    for (int r = 1; r < flxProduct->Rows(); ++r) {
        if (!flxProduct->TextMatrix(r, kMark).isEmpty()) {
            if (markedRows) markedRows->append(r);
            continue;
        }
        // A row that holds nothing (left by deleting the only row) is never saved.
        if (flxProduct->TextMatrix(r, kCode).trimmed().isEmpty()) continue;
        InternalLine l;
        l.productCode = flxProduct->TextMatrix(r, kCode).trimmed();
        l.batchCode = flxProduct->TextMatrix(r, kBatch);
        l.qty = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kQty));
        l.rate = Money::fromLeadingNumber(flxProduct->TextMatrix(r, kRate));
        l.cf = Quantity::fromLeadingNumber(flxProduct->TextMatrix(r, kCf));
        lines << l;
    }
    return lines;
}

QList<InternalAdjustment> frmInternalVoucher::savableAdjustments() const {
    QList<InternalAdjustment> list;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, kMark).isEmpty()) continue;
        const QString kind = flxadjust->TextMatrix(r, aKind);
        if (kind != kAdd && kind != kLess) continue;
        InternalAdjustment a;
        a.add = kind == kAdd;
        a.ledCode = LedgerSql::ledgerCodeOfName(gConn, flxadjust->TextMatrix(r, aAccount));
        a.amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        list << a;
    }
    return list;
}

void frmInternalVoucher::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (TxtQty->isVisible() && qtyOutsideLimit()) return;
    gridLeaveCell();  // the cells being edited count as left
    if (cboaddless->isVisible() || txtAmt->isVisible()) adjLeaveCell();
    // The discount box counts as left too (Alt+S keeps the focus in it).
    txtCashDisc->setText(formatted(moneyOf(txtCashDisc->Text())));
    Calc_GrandTot();
    try {
        gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
        if (bcPartyAcc->ListIndex() < 0) {
            MsgBox::show(QStringLiteral("Select a Depot"), MsgBox::Information, QStringLiteral("Invalid"), this);
            if (bcPartyAcc->isEnabled() && bcPartyAcc->isVisible()) bcPartyAcc->setFocus();
            return;
        }
        QList<int> marked;
        const QList<InternalLine> lines = savableLines(&marked);
        if (lines.isEmpty()) {
            tellNoValidEntries(this, flxProduct, kCode, type_.caption, stSales);
            return;
        }
        if (!goOnWithoutRows(this, marked, QStringLiteral(" can't be saved.\r\n Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Information, type_.caption))
            return;
        if (!blnNewVoucher && refusedByEditLock(this, dtpDate, type_.caption)) return;

        InternalVoucher v;
        v.number = leadingWholeNumber(txtBillNo->Text());
        v.date = dtpDate->Value();
        v.depot = selectedDepot();
        v.depotName = bcPartyAcc->Text();
        v.depotLedger = bcPartyAcc->ItemText(bcPartyAcc->ListIndex());
        v.salesAcc = strSalesAcc;
        v.salesName = strSalesName;
        v.remarks = txtRmk->text();
        v.cashDisc = moneyOf(txtCashDisc->Text());
        v.lines = lines;
        v.adjustments = savableAdjustments();
        // An adjustment whose account names no ledger stays marked and stops the save.
        for (const InternalAdjustment& a : v.adjustments)
            if (a.ledCode.isEmpty()) {
                adjshowcross();
                Calc_AdjustAmt();
                stSales->setCurrentIndex(1);
                MsgBox::show(QStringLiteral("An adjustment account is not a ledger of the company."),
                             MsgBox::Information, type_.caption, this);
                return;
            }
        if (v.grandTotal().isNegative()) {
            MsgBox::show(QStringLiteral("Grand total can not be less than zero"), MsgBox::Information, type_.caption,
                         this);
            stSales->setCurrentIndex(type_.negativeTotalTab);
            return;
        }
        if (type_.checksStock && gNStock != 0) {
            const QStringList shortList = store_.shortProducts(v);
            if (!shortList.isEmpty()) {
                const QString list = shortList.join(QLatin1Char(','));
                if (gNStock == 1) {
                    if (MsgBox::show(QStringLiteral("There are Negative Stock for products ") + list +
                                         QStringLiteral(" . Continue?"),
                                     MsgBox::YesNo | MsgBox::NoIcon, type_.caption, this) != MsgBox::Yes)
                        return;
                } else if (gNStock == 2) {
                    MsgBox::show(QStringLiteral("The Invoice will not be saved due to Negative stocks of ") + list,
                                 MsgBox::Information, type_.caption, this);
                    return;
                }
            }
        }
        const QDate today = QDate::currentDate();
        QDate latest = today;
        if (afterDayClosing()) {
            sbSetPeriodPicker(dtpDate, dateText(gVoucherDateTime));
            latest = today.addDays(1);
        }
        if (dtpDate->Value() > latest) {
            MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information,
                         type_.caption, this);
            return;
        }
        v.date = dtpDate->Value();
        // The ledger the voucher debits with its grand total, against its budget.
        clsAccount accounts(gConn);
        const QString debited = type_.depotDebited() ? v.depotLedger : v.salesAcc;
        switch (budgetVerdict(accounts, debited, v.grandTotal(), v.date, gExceedBudget)) {
        case BudgetVerdict::Go:
            break;
        case BudgetVerdict::Ask:
            if (MsgBox::show(QStringLiteral("Budget exceeded. Do you want to continue?"),
                             MsgBox::YesNo | MsgBox::Question, type_.caption, this) != MsgBox::Yes)
                return;
            break;
        case BudgetVerdict::Refuse:
            MsgBox::show(QStringLiteral("Budget exceeded. The voucher can't be saved."), MsgBox::Information,
                         type_.caption, this);
            return;
        }

        const int shown = v.number;
        int saved = 0;
        QStringList ledgers;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome out = store_.save(v, blnNewVoucher, &saved, &ledgers, recalled_ ? &*recalled_ : nullptr);
        QApplication::restoreOverrideCursor();
        if (!out.ok()) {
            // The entries stay on screen, to be saved again or cleared by the user.
            out.show(this, type_.caption);
            return;
        }
        QStringList codes;
        for (const InternalLine& l : lines)
            if (!codes.contains(l.productCode)) codes << l.productCode;
        refreshLists(codes, ledgers);
        txtBillNo->setText(QString::number(saved));
        if (chkPrint->isChecked()) {
            gVoucherDateTime = ChkVoucherDate(dtpDate->Value(), this);
            PrintHook::printOut(this, nullptr, QString());
        }
        if (saved != shown)
            MsgBox::show(QStringLiteral("The invoice is saves as ") + QString::number(saved), MsgBox::Information,
                         type_.caption, this);
        Clear();
        GetVNo();
        if (type_.kind == InternalKind::Receipt) sbSetPeriodPicker(dtpDate, dateText(QDate::currentDate()));
        if (txtBillNo->isEnabled()) txtBillNo->setFocus();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

// The look-up lists take the saved or deleted voucher's products and ledgers
// again, read in one query each with the codes bound.
void frmInternalVoucher::refreshLists(const QStringList& products, const QStringList& ledgers) {
    try {
        if (!products.isEmpty()) sbLoadProductInfo(gConn, products.join(QStringLiteral("','")), false);
        if (!ledgers.isEmpty()) sbRefreshLedgerList(gConn, ledgers.join(QStringLiteral("','")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information,
                     type_.kind == InternalKind::Issue ? type_.caption : fnAppTitle(), this);
    }
}

// Edit and Delete are refused after the day-closing time to everybody but the
// built-in administrator.
bool frmInternalVoucher::dayClosingRefuses(const QString& message, QPushButton* button) {
    return refusedAfterDayClosing(this, message, button, type_.caption);
}

void frmInternalVoucher::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to edit this voucher"), cmdedit)) return;
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setEnabled(true);
    CmdSave->setEnabled(true);
    chkPrint->setEnabled(true);
    CmdDelete->setEnabled(false);
    cmdedit->setEnabled(false);
    CmdPrint->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcPartyAcc),
                       static_cast<QWidget*>(txtRmk), static_cast<QWidget*>(txtCashDisc)})
        w->setEnabled(true);
    bcPartyAcc->setEnabled(gBlnDepot);
    txtBillNo->setFocusPolicy(Qt::ClickFocus);
    dtpDate->setTabStop(true);
    txtCashDisc->setFocusPolicy(Qt::StrongFocus);
    EnableGrid();
    dtpDate->setFocus();
}

void frmInternalVoucher::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (dayClosingRefuses(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    if (!deletionConfirmed(this, QStringLiteral("Do you want to Delete the current Bill?"), type_.caption)) return;
    QStringList codes, ledgers;
    const Outcome out = store_.remove(leadingWholeNumber(txtBillNo->Text()), &codes, &ledgers,
                                        recalled_ ? &*recalled_ : nullptr);
    if (!out.ok()) {
        // The voucher stays shown.
        out.show(this, type_.caption);
        return;
    }
    refreshLists(codes, ledgers);
    try {
        Clear();
        GetVNo();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
    if (txtBillNo->isEnabled()) txtBillNo->setFocus();
}

void frmInternalVoucher::CmdPrint_Click() {
    if (!allowed(QLatin1Char('P'))) return;
    PrintHook::printOut(this, nullptr, QString());
}

namespace {

// A file in the layouts folder is stored relative to it, so the company keeps
// working from another installation.
LayoutChoice voucherLayoutChoice(QWidget* window, const InternalVoucherType& type) {
    return LayoutChoice(window, type.layoutSlot, type.layoutFilter, type.caption,
                        LayoutChoice::PathForm::InLayoutsFolder);
}

}  // namespace

void frmInternalVoucher::chooseLayout() {
    voucherLayoutChoice(this, type_).choose(LayoutChoice::standardDialog, &layoutChosen_);
}

void frmInternalVoucher::setLayoutFile(const QString& fileName) { voucherLayoutChoice(this, type_).store(fileName); }

// ---- keys of the window -----------------------------------------------------------------------

void frmInternalVoucher::formKeyDown(int& code, int shift) {
    if (code == 82 && shift == (KeyCodes::CtrlMask | KeyCodes::AltMask)) {
        code = 0;
        sbResetGridWidths();
    } else if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        escapePressed(escape_, this, CmdClear, true);
    } else if (code == KeyCodes::vbKeyF2 && stSales->isAncestorOf(focusWidget())) {
        code = 0;
        if (stSales->currentIndex() == 0) flxProduct->setCol(kProduct);
        else flxadjust->setCol(aAccount);
    } else if (code == KeyCodes::vbKeyF5) {
        code = 0;
        showProductEnquiry(this);
    } else if (code == 'U' && shift == KeyCodes::AltMask) {
        code = 0;
        stSales->setCurrentIndex(0);
    } else if (code == 'A' && shift == KeyCodes::AltMask) {
        code = 0;
        stSales->setCurrentIndex(1);
    }
}

// ---- the item grid ----------------------------------------------------------------------------

QString frmInternalVoucher::cell(int col) const { return flxProduct->TextMatrix(flxProduct->Row(), col); }
void frmInternalVoucher::setCell(int col, const QString& text) {
    flxProduct->setTextMatrix(flxProduct->Row(), col, text);
}

void frmInternalVoucher::hideEditor(QWidget* editor) { hideEditorQuietly(editor, hidingEditor_); }

void frmInternalVoucher::hideEditors() {
    const QScopedValueRollback<bool> hiding(hidingEditor_, true);
    for (QWidget* w : {static_cast<QWidget*>(TxtCode), static_cast<QWidget*>(TxtQty), static_cast<QWidget*>(bcBatch)})
        w->setVisible(false);
}

void frmInternalVoucher::fillBatches(const QString& productCode) {
    sbFillBatches(gConn, productCode.trimmed(), dtpDate->Value(), *bcBatch, false, true);
}

void frmInternalVoucher::writeManufacturer(const QString& productCode) {
    try {
        GiveMfrName(gConn, productCode.trimmed(), *flxProduct);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmInternalVoucher::gridEnterCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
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
        if (!visible || blnProdFound) {
            flxProduct->setCol(kBatch);
            return;
        }
        QVariant code, name;
        if (ProductLookup* list = gProductCache()) {
            list->MoveMe(int(GiveCellLeft(flxProduct)), int(GiveCellTop(flxProduct)), 1000);
            list->Show();
            code = list->GetSelectedCode();
            name = list->GetSelectedName();
        }
        if (!code.isNull()) setCell(kCode, code.toString());
        if (!name.isNull()) setCell(kProduct, name.toString());
        writeManufacturer(cell(kCode));
        if (code.isNull() && name.isNull()) {
            CmdSave->setFocus();
        } else {
            blnProdFound = true;
            flxProduct->setCol(kBatch);
        }
        return;
    }
    case kBatch:
        if (!visible) {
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
        if (!visible) return;
        FillBatchDetails(cell(kCode), cell(kBatch));
        gridView_.GridEnterCell(TxtQty, kQty, QString());
        return;
    default:
        return;
    }
}

void frmInternalVoucher::gridLeaveCell() {
    if (blnGridLocked || flxProduct->Row() < 1) return;
    if (blnArrowMove) {
        blnArrowMove = false;
        return;
    }
    switch (flxProduct->Col()) {
    case kCode: {
        if (!TxtCode->isVisible()) break;
        // The row keeps the product its code box resolved; a pick made earlier
        // in the shared product list never replaces it.
        const QString code = strPCode.isEmpty() ? TxtCode->text().trimmed() : strPCode;
        if (code != cell(kCode)) {
            TxtCode->setText(code);
            lookUpTyped(false);
            setCell(kCode, TxtCode->text());
        }
        strPCode.clear();
        TxtCode->clear();
        hideEditor(TxtCode);
        if (!cell(kCode).trimmed().isEmpty()) fillBatches(cell(kCode));
        break;
    }
    case kProduct:
        TxtCode->setVisible(false);
        break;
    case kBatch: {
        if (!bcBatch->isVisible()) break;
        const QString text = bcBatch->Text();
        const int item = bcBatch->ListTextIndex(text);
        bcBatch->setListIndex(item);
        if (item < 0) bcBatch->setText(QString());
        FillBatchDetails(cell(kCode), bcBatch->Text());
        setCell(kBatch, bcBatch->Text());
        hideEditor(bcBatch);
        break;
    }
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
}

// The typed text as a product code, else as the bar code of a batch not expired
// at the voucher date (its leading number).
void frmInternalVoucher::lookUpTyped(bool fromKeyUp) {
    const QString text = TxtCode->text().trimmed();
    try {
        Recordset p = gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {text});
        if (!p.eof()) {
            const QString code = p.text(QStringLiteral("pCode"));
            TxtCode->setText(code);
            if (fromKeyUp) strPCode = code;
            setCell(kProduct, p.text(QStringLiteral("pName")));
            for (int c : {kMfr, kBatch, kExpiry}) setCell(c, QString());
            if (fromKeyUp) {
                setCell(kCf, QString());
            } else {
                setCell(kRate, formatted(Money()));
                setCell(kAmount, formatted(Money()));
            }
            TxtCode->setCursorPosition(TxtCode->text().size());
            blnProdFound = true;
            writeManufacturer(code);
            if (fromKeyUp) fillBatches(code);
            Calc_TotAmt();
            return;
        }
        if (fromKeyUp) {
            const qint64 barcode = QString::number(leadingWholeNumber(text)).toLongLong();
            Recordset b = gConn.openRecordset(
                QStringLiteral("SELECT pcode, batchcode, expirydate FROM ProductBatch WHERE barcode = ? AND "
                               "expirydate >= ? LIMIT 1"),
                {barcode, dtpDate->Value()});
            if (!b.eof()) {
                const QString code = b.text(QStringLiteral("pcode"));
                Recordset named =
                    gConn.openRecordset(QStringLiteral("SELECT pCode, pName FROM Product WHERE pCode = ?"), {code});
                if (!named.eof()) {
                    setCell(kCode, named.text(QStringLiteral("pCode")));
                    setCell(kProduct, named.text(QStringLiteral("pName")));
                    strPCode = named.text(QStringLiteral("pCode"));
                }
                fillBatches(code);
                setCell(kBatch, b.text(QStringLiteral("batchcode")));
                setCell(kExpiry, expiryText(b.value(QStringLiteral("expirydate")).toDate()));
                setCell(kCf, QString());
                TxtCode->setCursorPosition(TxtCode->text().size());
                blnProdFound = true;
                writeManufacturer(code);
                Calc_TotAmt();
                return;
            }
            strPCode.clear();
            for (int c = kProduct; c <= kRate; ++c) setCell(c, QString());
        } else {
            for (int c : {kProduct, kMfr, kBatch, kExpiry}) setCell(c, QString());
            setCell(kRate, formatted(Money()));
            setCell(kAmount, formatted(Money()));
        }
        blnProdFound = false;
        Calc_TotAmt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmInternalVoucher::codeKeyUp(int& keyCode, int&) {
    using namespace KeyCodes;
    if (keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
        keyCode == vbKeyDown || keyCode == vbKeyShift || keyCode == vbKeyControl || keyCode == vbKeyMenu ||
        !TxtCode->isVisible())
        return;
    // A key that changed nothing (a row deleted and the box laid over the next
    // complete row) must not blank that row's batch.
    if (TxtCode->text() == cell(kCode) && !cell(kProduct).isEmpty()) return;
    lookUpTyped(true);
}

void frmInternalVoucher::codeValidate() {
    if (!strPCode.isEmpty()) TxtCode->setText(strPCode);
    strPCode.clear();
    if (TxtCode->text() != cell(kCode)) lookUpTyped(false);
    setCell(kCode, TxtCode->text());
    ProdShowCross();
}

void frmInternalVoucher::previousEntryColumn() { backToEntryColumn(flxProduct, kCode); }

void frmInternalVoucher::codeKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
    const QString text = TxtCode->text();
    const bool shifted = shift & ShiftMask;
    if (keyCode == vbKeyUp || keyCode == vbKeyDown) blnArrowMove = true;
    if (shift != 0 && shift != ShiftMask) return;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || (!text.trimmed().isEmpty() && text.startsWith(QLatin1Char('0')))) {
            ProdNewRow();
        } else if (!blnProdFound && text.trimmed().isEmpty()) {
            flxProduct->setCol(kProduct);
        } else {
            flxProduct->setCol(kBatch);
        }
    } else if (keyCode == vbKeyRight && (shifted || TxtCode->cursorPosition() >= text.size())) {
        keyCode = 0;
        flxProduct->setCol(kBatch);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) {
            codeValidate();
            hideEditor(TxtCode);
            flxProduct->setRow(target);
            blnArrowMove = false;
            gridEnterCell();
        } else {
            blnArrowMove = false;
        }
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        ProdDeleteRow();
    }
}

void frmInternalVoucher::batchKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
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
        previousEntryColumn();
    } else if (keyCode == vbKeyRight && (shifted || bcBatch->SelStart() >= bcBatch->Text().size())) {
        keyCode = 0;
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

void frmInternalVoucher::batchValidate() {
    if (bcBatch->Text() != cell(kBatch)) FillBatchDetails(cell(kCode), bcBatch->Text());
    const int item = bcBatch->ListTextIndex(bcBatch->Text());
    bcBatch->setListIndex(item);
    if (item < 0) bcBatch->setText(QString());
    setCell(kBatch, bcBatch->Text());
    ProdShowCross();
    hideEditor(bcBatch);
}

bool frmInternalVoucher::qtyOutsideLimit() { return quantityPastLimit(this, TxtQty, type_.caption); }

void frmInternalVoucher::qtyKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    const bool shifted = shift & ShiftMask;
    const int row = flxProduct->Row();
    const int last = flxProduct->Rows() - 1;
    if (shift != 0 && shift != ShiftMask) return;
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
            if (type_.qtyEnterToCode) flxProduct->setCol(kCode);
            gridEnterCell();
        }
    } else if (keyCode == vbKeyLeft && (shifted || TxtQty->SelStart() == 0)) {
        keyCode = 0;
        previousEntryColumn();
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

void frmInternalVoucher::FillBatchDetails(const QString& productCode, const QString& batchCode) {
    try {
        Recordset rs = gConn.openRecordset(
            QStringLiteral("SELECT expirydate, purrate, salesrate, cf FROM ProductBatch WHERE pcode = ? AND "
                           "batchcode = ?"),
            {productCode.trimmed(), batchCode});
        if (rs.eof()) {
            setCell(kExpiry, QString());
            setCell(kRate, formatted(Money()));
            setCell(kCf, QStringLiteral("0"));
            setCell(kAmount, formatted(Money()));
        } else {
            setCell(kExpiry, expiryText(rs.value(QStringLiteral("expirydate")).toDate()));
            setCell(kCf, rs.quantity(QStringLiteral("cf")).toString(0));
            setCell(kRate, formatted(rs.money(type_.purchaseRate ? QStringLiteral("purrate")
                                                                  : QStringLiteral("salesrate"))));
        }
        Calc_Amt();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmInternalVoucher::Calc_Amt() {
    if (!cell(kCode).trimmed().isEmpty()) {
        const Money amount = lineAmount(Money::fromLeadingNumber(cell(kRate)), Quantity::fromLeadingNumber(cell(kQty)));
        setCell(kAmount, formatted(amount));
        setCell(kMark, amount.isPositive() ? QString() : QStringLiteral("x"));
    } else {
        setCell(kAmount, formatted(Money()));
    }
    Calc_TotAmt();
}

void frmInternalVoucher::ProdShowCross() {
    bool complete = false;
    if (!(gBlnManufacturer && cell(kMfr).isEmpty()))
        complete = Quantity::fromLeadingNumber(cell(kCf)).isPositive() &&
                   Quantity::fromLeadingNumber(cell(kQty)).isPositive() &&
                   Money::fromLeadingNumber(cell(kAmount)).isPositive() && !cell(kExpiry).isEmpty() &&
                   !cell(kBatch).isEmpty() && !cell(kProduct).isEmpty() && !cell(kCode).isEmpty();
    setCell(kMark, complete ? QString() : QStringLiteral("x"));
}

void frmInternalVoucher::Calc_TotAmt() {
    lblNetAmt->setText(formatted(completeRowsTotal(flxProduct, kMark, kAmount)));
    Calc_GrandTot();
}

void frmInternalVoucher::ProdNewRow() {
    strPCode.clear();
    gridView_.ProdNewRow(kCode);
    blnProdFound = false;
}

void frmInternalVoucher::ProdSlNoRow() { gridView_.FillSlNoRow(kSlNo); }

void frmInternalVoucher::ProdDeleteRow() {
    blnGridLocked = true;
    hideEditors();
    removeItemRow(gridView_, flxProduct, kMark, kSlNo, kCode);
    blnGridLocked = false;
    gridEnterCell();
    Calc_TotAmt();
}

// ---- the adjustments grid ---------------------------------------------------------------------

QString frmInternalVoucher::adjCell(int col) const { return flxadjust->TextMatrix(flxadjust->Row(), col); }
void frmInternalVoucher::setAdjCell(int col, const QString& text) {
    flxadjust->setTextMatrix(flxadjust->Row(), col, text);
}

void frmInternalVoucher::placeOver(QWidget* editor, FlexGrid* grid, bool keepHeight) {
    const double left = Twips::Left(grid) + grid->CellLeft();
    const double top = Twips::Top(grid) + grid->CellTop();
    Twips::Move(editor, left, top, grid->CellWidth(), keepHeight ? Twips::Height(editor) : grid->CellHeight());
    editor->setVisible(true);
    editor->raise();
}

void frmInternalVoucher::hideAdjEditors() {
    hideEditor(cboaddless);
    hideEditor(txtAmt);
}

void frmInternalVoucher::adjEnterCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case aKind: {
        placeOver(cboaddless, flxadjust, true);
        const int i = cboaddless->findText(adjCell(aKind));
        if (i >= 0) cboaddless->setCurrentIndex(i);
        cboaddless->setFocus();
        return;
    }
    case aAccount: {
        AccountLookup* list = gLedgerCache();
        if (!list) return;
        list->MoveMe(int(GiveCellLeft(flxadjust)), int(GiveCellTop(flxadjust)), flxadjust->CellWidth());
        list->Show();
        const QVariant name = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (!name.isNull()) setAdjCell(aAccount, name.toString());
        if (!name.isNull() || !code.isNull()) flxadjust->setCol(aAmount);
        else CmdSave->setFocus();
        return;
    }
    case aAmount:
        placeOver(txtAmt, flxadjust, false);
        txtAmt->setText(adjCell(aAmount));
        txtAmt->setFocus();
        return;
    default:
        return;
    }
}

void frmInternalVoucher::adjLeaveCell() {
    if (blnGridLocked || flxadjust->Row() < 1) return;
    switch (flxadjust->Col()) {
    case aKind:
        if (cboaddless->isVisible()) setAdjCell(aKind, cboaddless->currentText());
        hideEditor(cboaddless);
        cboaddless->setCurrentIndex(-1);
        break;
    case aAccount: {
        AccountLookup* list = gLedgerCache();
        const QVariant name = list ? list->GetSelectedName() : QVariant();
        const QVariant code = list ? list->GetSelectedCode() : QVariant();
        if (!adjCell(aKind).isEmpty() && !name.isNull()) setAdjCell(aAccount, name.toString());
        // The depot's own ledger is no adjustment account.
        if (!code.isNull() && !code.toString().isEmpty() && bcPartyAcc->ListIndex() >= 0 &&
            bcPartyAcc->ItemText(bcPartyAcc->ListIndex()) == code.toString())
            setAdjCell(aAccount, QString());
        if (lblABalance) sbShowAccBalance(code.isNull() ? QString() : code.toString());
        break;
    }
    case aAmount:
        if (txtAmt->isVisible()) setAdjCell(aAmount, formatted(moneyOf(txtAmt->Text())));
        hideEditor(txtAmt);
        txtAmt->setText(formatted(Money()));
        break;
    default:
        return;
    }
    adjshowcross();
    Calc_AdjustAmt();
}

void frmInternalVoucher::sbShowAccBalance(const QString& ledCode) {
    try {
        clsAccount accounts(gConn);
        const Money balance = ledCode.isEmpty() ? Money() : accounts.GiveBalance(ledCode, gPeriodFrom, dtpDate->Value());
        lblABalance->setText(balance.isZero() ? QString()
                                              : formatted(balance.isNegative() ? Money() - balance : balance));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, type_.caption, this);
    }
}

void frmInternalVoucher::addLessKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    if (shift != 0 && shift != ShiftMask) return;
    const bool shifted = shift == ShiftMask;
    const int row = flxadjust->Row();
    const int last = flxadjust->Rows() - 1;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted) AdjNewRow();
        else flxadjust->setCol(aAccount);
    } else if (keyCode == vbKeyLeft) {
        keyCode = 0;
    } else if (keyCode == vbKeyRight) {
        keyCode = 0;
        if (flxadjust->Col() < flxadjust->Cols() - 1) flxadjust->setCol(flxadjust->Col() + 1);
    } else if (shifted && (keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) flxadjust->setRow(target);
    } else if (shifted && keyCode == vbKeyDelete) {
        keyCode = 0;
        AdjDeleteRow();
    }
}

void frmInternalVoucher::amountKeyDown(int& keyCode, int& shift) {
    using namespace KeyCodes;
    if (shift != 0 && shift != ShiftMask) return;
    const bool shifted = shift == ShiftMask;
    const int row = flxadjust->Row();
    const int last = flxadjust->Rows() - 1;
    if (keyCode == vbKeyReturn) {
        keyCode = 0;
        if (shifted || row == last) {
            AdjNewRow();
        } else {
            flxadjust->setRow(row + 1);
            flxadjust->setCol(aKind);
        }
    } else if (keyCode == vbKeyLeft && (shifted || txtAmt->SelStart() == 0)) {
        keyCode = 0;
        const qint16 col = GiveLastEntryCol(flxadjust, false);
        if (col >= aKind) flxadjust->setCol(col);
    } else if (keyCode == vbKeyRight && (shifted || txtAmt->SelStart() >= txtAmt->Text().size())) {
        keyCode = 0;
        if (flxadjust->Col() < flxadjust->Cols() - 1) flxadjust->setCol(flxadjust->Col() + 1);
    } else if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        const int target = keyCode == vbKeyUp ? row - 1 : row + 1;
        keyCode = 0;
        if (target >= 1 && target <= last) flxadjust->setRow(target);
    } else if (keyCode == vbKeyDelete && shifted) {
        keyCode = 0;
        AdjDeleteRow();
    }
}

void frmInternalVoucher::AdjNewRow() { adjView_.ProdNewRow(aKind); }

void frmInternalVoucher::AdjSlNoRow() { adjView_.FillSlNoRow(kSlNo); }

void frmInternalVoucher::AdjDeleteRow() {
    blnGridLocked = true;
    hideAdjEditors();
    const int row = flxadjust->Row();
    const int last = flxadjust->Rows() - 1;
    const int land = row == last && row > 1 ? row - 1 : row;
    if (last <= 1) {
        flxadjust->AddItem(QString());
        flxadjust->RemoveItem(1);
        for (int c = 0; c < flxadjust->Cols(); ++c) flxadjust->setTextMatrix(1, c, QString());
        flxadjust->setTextMatrix(1, kMark, QStringLiteral("x"));
        flxadjust->setCol(aKind);
    } else {
        flxadjust->RemoveItem(row);
    }
    AdjSlNoRow();
    flxadjust->setRow(land);
    blnGridLocked = false;
    adjEnterCell();
    Calc_AdjustAmt();
}

// A row counts when it has a kind, an account that is not the depot and an
// amount other than zero; one whose account names no ledger stays marked, so it
// is never posted to ledger "".
void frmInternalVoucher::adjshowcross() {
    const QString depot = bcPartyAcc->Text().trimmed();
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        const QString account = flxadjust->TextMatrix(r, aAccount).trimmed();
        bool valid = !moneyOf(flxadjust->TextMatrix(r, aAmount)).isZero() && !account.isEmpty() &&
                     !flxadjust->TextMatrix(r, aKind).isEmpty() && account != depot;
        if (valid) valid = !LedgerSql::ledgerCodeOfName(gConn, flxadjust->TextMatrix(r, aAccount)).isEmpty();
        flxadjust->setTextMatrix(r, kMark, valid ? QString() : QStringLiteral("x"));
    }
}

void frmInternalVoucher::Calc_AdjustAmt() {
    Money total;
    for (int r = 1; r < flxadjust->Rows(); ++r) {
        if (!flxadjust->TextMatrix(r, kMark).isEmpty()) continue;
        const Money amount = moneyOf(flxadjust->TextMatrix(r, aAmount));
        total += flxadjust->TextMatrix(r, aKind) == kAdd ? amount : Money() - amount;
    }
    lblAdjustTot->setText(formatted(total));
    Calc_GrandTot();
}

void frmInternalVoucher::Calc_GrandTot() {
    lblGrandTotAmt->setText(
        formatted(moneyOf(lblNetAmt->text()) - moneyOf(txtCashDisc->Text()) + moneyOf(lblAdjustTot->text())));
}
