#include "accounts/frmCashRcpt.h"

#include "accounts/ReceiptAllocation.h"
#include "accounts/VoucherGridSettings.h"
#include "core/books/BillAdjustment.h"
#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/controls/OleColor.h"
#include "core/ui/GridColours.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/ListFilling.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutChoice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kShift = 1;
const QString kDateForm = QStringLiteral("dd/MMM/yyyy");

Money cellAmount(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return Money::fromLeadingNumber(t);
}

QString formatted(Money m) { return fnFormatNumber(QVariant(m.toString())); }

// The current cell of a grid, in the grid's pixels.
QRect cellRect(FlexGrid& g) {
    return QRect(Twips::toPixels(g.CellLeft()), Twips::toPixels(g.CellTop()), Twips::toPixels(g.CellWidth()),
                 Twips::toPixels(g.CellHeight()));
}

const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));

// A line editor refusing the apostrophe, as the comment and narration boxes do.
void refuseApostrophe(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        const int pos = box->cursorPosition();
        QString clean = t;
        clean.remove(QLatin1Char('\''));
        box->setText(clean);
        box->setCursorPosition(qMax(0, pos - 1));
    });
}

}  // namespace

frmCashRcpt::frmCashRcpt(QWidget* parent) : frmCashRcpt(parent, KeyPreview::Held::NoModifiers) {}

frmCashRcpt::frmCashRcpt(QWidget* parent, KeyPreview::Held f7Held) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCashRcpt"));
    setWindowTitle(QStringLiteral("Cash Receipt"));

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    TxtVNo = new NumericText(this);
    named(TxtVNo, "TxtVNo");
    TxtVNo->setNoNumberModifiers(true);
    udUp = new QToolButton(this);
    named(udUp, "udVoucherUp");
    udUp->setArrowType(Qt::UpArrow);
    udDown = new QToolButton(this);
    named(udDown, "udVoucherDown");
    udDown->setArrowType(Qt::DownArrow);
    dtpDate = new DatePicker(this);
    named(dtpDate, "dtpDate");
    dtpDate->setCustomFormat(kDateForm);
    dtpDate->setToolTip(QStringLiteral("Select date"));
    lblCashAcc = new QLabel(QStringLiteral("Cash Account"), this);
    named(lblCashAcc, "lblCashAcc");
    bcCashAcc = new BCombo(this);
    named(bcCashAcc, "bcCashAcc");
    bcCashAcc->setToolTip(QStringLiteral("Select an account"));
    LblBalance = new QLabel(QStringLiteral("0.00"), this);
    named(LblBalance, "LblBalance");
    LblBalance->hide();
    txtComment = new QLineEdit(this);
    named(txtComment, "txtComment");
    txtComment->setMaxLength(100);
    txtComment->setToolTip(QStringLiteral("Enter comment about the transaction"));
    refuseApostrophe(txtComment);
    currency = new CurrencyCvtr(this);
    named(currency, "CurrencyCvtr");
    flxCash = new FlexGrid(this);
    named(flxCash, "flxCash");
    lblNet = new QLabel(QStringLiteral("Total Amount"), this);
    named(lblNet, "lblNet");
    lblcpvno = new QLabel(QStringLiteral("Party's Voucher No:"), this);
    named(lblcpvno, "lblcpvno");
    lblcpvno->hide();
    lblPVno = new QLabel(this);
    named(lblPVno, "lblPVno");
    lblPVno->hide();
    lblTotAmt = new QLabel(QStringLiteral("0.000"), this);
    named(lblTotAmt, "lblTotAmt");
    chkPrint = new QCheckBox(QStringLiteral("Print while sa&ving"), this);
    named(chkPrint, "chkPrint");
    chkPrint->setToolTip(QStringLiteral("Tick to print voucher while saving(ALT+V)"));
    auto button = [this, &named](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        named(b, name);
        if (tip) b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    CmdSave = button("CmdSave", "&Save", "Save data (Alt+S)");
    cmdedit = button("cmdedit", "&Edit", "Edit data (Alt + E)");
    CmdDelete = button("CmdDelete", "&Delete", "Delete data (Alt+ D)");
    CmdClear = button("CmdClear", "&Clear", "Clear data ( Alt+C)");
    cmdclose = button("cmdclose", "C&lose", "Close the form (Alt+L)");
    CmdPrint = button("CmdPrint", "&Print", "Print Voucher (Alt+P)");
    cmdshowallocate = button("cmdshowallocate", "F4", nullptr);

    // Cell editors, floated over the grid's current cell.
    txtAmt = new NumericText(flxCash);
    named(txtAmt, "txtAmt");
    txtAmt->setMaxLength(14);
    txtAmt->setToolTip(QStringLiteral("Enter amount"));
    bcVType = new BCombo(flxCash);
    named(bcVType, "bcVType");
    bcVType->setToolTip(QStringLiteral("Select voucher type"));
    BCVno = new BCombo(flxCash);
    named(BCVno, "BCVno");
    BCVno->setToolTip(QStringLiteral("Select Voucher No towards which we are making the voucher"));
    txtNarration = new QLineEdit(flxCash);
    named(txtNarration, "txtNarration");
    txtNarration->setMaxLength(100);
    txtNarration->setToolTip(QStringLiteral("Enter narration"));
    refuseApostrophe(txtNarration);
    dtpChdate = new DatePicker(flxCash);
    named(dtpChdate, "dtpChdate");
    dtpChdate->setCustomFormat(kDateForm);
    dtpChdate->setToolTip(QStringLiteral("Select Date"));
    for (QWidget* e : {static_cast<QWidget*>(txtAmt), static_cast<QWidget*>(bcVType), static_cast<QWidget*>(BCVno),
                       static_cast<QWidget*>(txtNarration), static_cast<QWidget*>(dtpChdate)})
        e->hide();

    // The allocation frame.
    framallocate = new QFrame(this);
    named(framallocate, "framallocate");
    framallocate->setFrameShape(QFrame::Box);
    auto* title = new QLabel(QStringLiteral(" Bill Wise Allocation"), framallocate);
    named(title, "Label1");
    msfgallocate = new FlexGrid(framallocate);
    named(msfgallocate, "msfgallocate");
    NTxtamt = new NumericText(msfgallocate);
    named(NTxtamt, "NTxtamt");
    NTxtamt->hide();
    auto* totalLabel = new QLabel(QStringLiteral("Total"), framallocate);
    named(totalLabel, "Label2");
    txtaloamt = new QLineEdit(framallocate);
    named(txtaloamt, "txtaloamt");
    cmdpost = new QPushButton(QStringLiteral("&Post"), framallocate);
    named(cmdpost, "cmdpost");
    cmdaloclear = new QPushButton(QStringLiteral("&Clear"), framallocate);
    named(cmdaloclear, "cmdaloclear");
    cmdalloclose = new QPushButton(QStringLiteral("C&lose"), framallocate);
    named(cmdalloclose, "cmdalloclose");
    cmdaloclose = new QPushButton(QStringLiteral("X"), framallocate);
    named(cmdaloclose, "cmdaloclose");
    auto* fl = new QGridLayout(framallocate);
    fl->addWidget(title, 0, 0, 1, 3);
    fl->addWidget(cmdaloclose, 0, 3);
    fl->addWidget(msfgallocate, 1, 0, 1, 4);
    fl->addWidget(totalLabel, 2, 0);
    fl->addWidget(txtaloamt, 2, 1);
    fl->addWidget(cmdpost, 3, 1);
    fl->addWidget(cmdaloclear, 3, 2);
    fl->addWidget(cmdalloclose, 3, 3);
    framallocate->hide();

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Voucher No"), this), 0, 0);
    auto* vnoBox = new QHBoxLayout;
    vnoBox->addWidget(TxtVNo);
    vnoBox->addWidget(udUp);
    vnoBox->addWidget(udDown);
    head->addLayout(vnoBox, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 2);
    head->addWidget(dtpDate, 0, 3);
    head->addWidget(lblCashAcc, 1, 0);
    head->addWidget(bcCashAcc, 1, 1);
    head->addWidget(LblBalance, 1, 2);
    head->addWidget(currency, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Comment"), this), 2, 0);
    head->addWidget(txtComment, 2, 1, 1, 3);
    auto* foot = new QHBoxLayout;
    foot->addWidget(chkPrint);
    foot->addWidget(cmdshowallocate);
    foot->addStretch();
    foot->addWidget(lblcpvno);
    foot->addWidget(lblPVno);
    foot->addStretch();
    foot->addWidget(lblNet);
    foot->addWidget(lblTotAmt);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint, cmdclose}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(flxCash, 1);
    main->addWidget(framallocate);
    main->addLayout(foot);
    main->addLayout(buttons);
    resize(900, 560);

    // Grid: 11 columns, the header row and one entry row.
    flxCash->setCols(ColCount);
    flxCash->setRows(2);
    flxCash->setFixedRows(1);
    flxCash->setFixedCols(2);
    const QStringList captions = {QString(), QStringLiteral("Sl No:"), QStringLiteral("Account"),
                                  QStringLiteral("Amount"), QStringLiteral("Towards V Type"), QStringLiteral("VNo"),
                                  QStringLiteral("Narration"), QStringLiteral("Remarks"), QStringLiteral("LedCode"),
                                  QStringLiteral("Cheque No"), QStringLiteral("Cheque Date")};
    const int widths[] = {300, 700, 3400, 1500, 1400, 900, 3000, 2500, 0, 2205, 1350};
    for (int c = 0; c < ColCount; ++c) {
        flxCash->setTextMatrix(0, c, captions.at(c));
        flxCash->setColWidth(c, widths[c]);
    }
    msfgallocate->setFormatString(
        QStringLiteral("   |Sl No:|^VNO|^Date         |>Amount      |>Paid          |>Balance    |>Payment"));

    connect(CmdSave, &QPushButton::clicked, this, &frmCashRcpt::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmCashRcpt::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmCashRcpt::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmCashRcpt::CmdClear_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmCashRcpt::CmdPrint_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdshowallocate, &QPushButton::clicked, this, &frmCashRcpt::cmdshowallocate_Click);
    connect(cmdpost, &QPushButton::clicked, this, &frmCashRcpt::cmdpost_Click);
    connect(cmdaloclear, &QPushButton::clicked, this, &frmCashRcpt::cmdaloclear_Click);
    connect(cmdalloclose, &QPushButton::clicked, this, &frmCashRcpt::cmdalloclose_Click);
    connect(cmdaloclose, &QPushButton::clicked, this, [this] {
        cmdalloclose_Click();
        NTxtamt->setText(QStringLiteral("0.00"));
    });

    connect(flxCash, &FlexGrid::LeaveCell, this, &frmCashRcpt::leaveCell);
    connect(flxCash, &FlexGrid::EnterCell, this, &frmCashRcpt::enterCell);
    connect(flxCash, &FlexGrid::GotFocus, this, &frmCashRcpt::enterCell);
    connect(flxCash, &FlexGrid::Scroll, this, [this] {
        for (QWidget* e : {static_cast<QWidget*>(txtAmt), static_cast<QWidget*>(bcVType),
                           static_cast<QWidget*>(txtNarration), static_cast<QWidget*>(dtpChdate)})
            e->hide();
    });
    connect(TxtVNo, &NumericText::KeyDown, this, [this](int& key, int&) {
        if (key == KeyCodes::vbKeyUp) {
            key = 0;
            udUp->click();
        } else if (key == KeyCodes::vbKeyDown) {
            key = 0;
            udDown->click();
        } else if (key == KeyCodes::vbKeyReturn) {
            key = 0;
            if (dtpDate->isEnabled()) {
                dtpDate->setFocus();
                if (!vnoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
            }
        }
    });
    connect(TxtVNo, &NumericText::Validate, this, [this](bool&) {
        if (!vnoLocked_ && !TxtVNo->Text().trimmed().isEmpty() && UnsavedEntries::mayRecall(this, keepsLines()))
            ShowRecord();
    });
    connect(txtAmt, &NumericText::KeyDown, this, &frmCashRcpt::amountKeyDown);
    connect(txtAmt, &NumericText::KeyPress, this, [](int& ch) {
        if (ch == '-') ch = 0;
    });
    amountEntry_ = new GridNumberEntry(txtAmt, kAmountLimit);
    // Leaving the editor for another control asks what its keys ask.
    connect(txtAmt, &NumericText::Validate, this, [this](bool& cancel) {
        if (refusing_ || gridLocked_ || !txtAmt->isVisible()) return;
        const QScopedValueRollback<bool> once(refusing_, true);
        if (amountEntry_->refuses(this, windowTitle())) cancel = true;
    });
    connect(bcVType, &BCombo::KeyDown, this, &frmCashRcpt::vtypeKeyDown);
    connect(BCVno, &BCombo::KeyDown, this, &frmCashRcpt::vnoKeyDown);
    connect(BCVno, &BCombo::Click, this, &frmCashRcpt::showPartyBillNo);
    connect(BCVno, &BCombo::LostFocus, this, [this] {
        lblcpvno->hide();
        lblPVno->hide();
    });
    connect(dtpChdate, &DatePicker::KeyDown, this, &frmCashRcpt::chequeDateKeyDown);
    connect(dtpChdate, &DatePicker::Change, this, [this] {
        if (dtpChdate->isVisible()) flxCash->setTextMatrix(flxCash->Row(), ColChqDate, dtpChdate->Value().toString(kDateForm));
    });

    connect(udUp, &QToolButton::clicked, this, [this] { stepVoucher(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { stepVoucher(-1); });
    connect(bcCashAcc, &BCombo::Click, this, [this] {
        LblBalance->setText(clsAccount(gConn).AccBalance(bcCashAcc->Text()));
        LblBalance->show();
    });
    connect(bcCashAcc, &BCombo::GotFocus, this, [this] {
        if (!bcCashAcc->isEnabled()) return;
        LblBalance->setText(clsAccount(gConn).AccBalance(bcCashAcc->Text()));
        LblBalance->show();
    });
    connect(bcCashAcc, &BCombo::KeyUp, this, [this](int&, int&) {
        LblBalance->setText(clsAccount(gConn).AccBalance(bcCashAcc->Text()));
    });
    connect(bcCashAcc, &BCombo::Validate, this, [this](bool&) {
        const int i = bcCashAcc->ListTextIndex(bcCashAcc->Text());
        if (i < 0 || bcCashAcc->List(i) != bcCashAcc->Text()) bcCashAcc->setText(QString());
        else if (bcCashAcc->ListIndex() != i) bcCashAcc->setListIndex(i);
        LblBalance->hide();
    });
    connect(dtpDate, &DatePicker::Validate, this, [this](bool&) {
        sbSetPeriodPicker(dtpDate, dtpDate->Value().toString(kDateForm));
    });
    connect(currency, &CurrencyCvtr::ComboClick, this, [this] {
        currency->setLocalCurrencyCode(gLocalCurrency);
        currency->setLocalCurrencyAmt(cellAmount(lblTotAmt->text()));
    });
    connect(txtaloamt, &QLineEdit::editingFinished, this, &frmCashRcpt::spreadAllocationTotal);
    connect(msfgallocate, &FlexGrid::EnterCell, this, &frmCashRcpt::allocationEnterCell);
    connect(msfgallocate, &FlexGrid::LeaveCell, this, &frmCashRcpt::allocationLeaveCell);
    connect(NTxtamt, &NumericText::KeyDown, this, &frmCashRcpt::allocationKeyDown);
    connect(NTxtamt, &NumericText::Change, this, [this] {
        const int r = msfgallocate->Row();
        if (r < 1 || r >= msfgallocate->Rows()) return;
        const Money balance = cellAmount(msfgallocate->TextMatrix(r, 6));
        if (cellAmount(NTxtamt->Text()) > balance) NTxtamt->setText(balance.toString(2));
    });

    KeyPreview::install(this, [this](int& key, int shift) { windowKeyDown(key, shift); });
    // F7, on its release: a receipt takes it alone, a payment with any
    // modifiers held.
    KeyPreview::onRelease(this, 118, [this] { layoutChoice(); }, f7Held);
}

// ---- loading, clearing, numbering ----------------------------------------------------------

void frmCashRcpt::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    const bool bank = kind().bank;
    try {
        sbCentreForm(this);
        widthsRestored_ = false;
        applyWidths();
        const GridColours::Colours colours = GridColours::readGridColours(kind().colourSection);
        flxCash->setForeColor(OleColor::toColor(colours.text));
        flxCash->setBackColor(OleColor::toColor(colours.back));
        flxCash->setGridColor(OleColor::toColor(colours.grid));
        sbGetChkSetting(chkPrint, kind().printSetting);
        lblcpvno->setVisible(false);
        lblPVno->setVisible(false);
        if (gBlnMultiCurrency) {
            currency->show();
            currency->Connect(gConn);
        } else {
            currency->hide();
        }
        dtpChdate->setValue(QDate::currentDate());
        bcVType->Clear();
        for (const QString& t : kind().billTypes) bcVType->AddItem(t);
        flxCash->setColWidth(ColLedCode, 0);
        flxCash->setColWidth(ColChqNo, bank ? 2205 : 0);
        flxCash->setColWidth(ColChqDate, bank ? 1350 : 0);
        // Lines not saved are asked about before the window closes, clears or shows another voucher.
        UnsavedEntries::watch(this, {[this] {
                                         const QString lines = UnsavedEntries::gridEntries(flxCash, ColAccount);
                                         if (lines.isEmpty()) return QString();
                                         return bcCashAcc->Text() + QLatin1Char('\n') + txtComment->text() +
                                                QLatin1Char('\n') + lines;
                                     },
                                     [this] { CmdSave_Click(); }, [this] { return TxtVNo->Text(); },
                                     [this](const QString& n) { TxtVNo->setText(n); }});
        Clear();
        GetVNo();
        setDefaultAccount();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmCashRcpt::fillReceivingAccounts() {
    bcCashAcc->Clear();
    for (const LedgerChoice& l : receivingAccounts(gConn, strTransType)) {
        bcCashAcc->AddItem(l.name);
        bcCashAcc->setItemText(bcCashAcc->NewIndex(), l.code);
        bcCashAcc->setItemData(bcCashAcc->NewIndex(), 0);
    }
}

void frmCashRcpt::setDefaultAccount() { sbSetDefaultAcc(gConn, this); }

void frmCashRcpt::Clear() {
    try {
        fillReceivingAccounts();
        setDefaultAccount();
        lockForRecall(false);
        sbSetPeriodPicker(dtpDate, QString());
        gridLocked_ = true;
        flxCash->setRows(1);
        flxCash->setRows(2);
        for (int c = 0; c < ColCount; ++c) flxCash->setTextMatrix(1, c, QString());
        flxCash->setTextMatrix(1, ColMark, QStringLiteral("x"));
        flxCash->setTextMatrix(1, ColSl, QStringLiteral("1"));
        flxCash->setRow(1);
        flxCash->setCol(ColAccount);
        hideEditors();
        txtAmt->setText(QString());
        txtNarration->clear();
        bcVType->setListIndex(-1);
        txtComment->clear();
        lblTotAmt->setText(QStringLiteral("0.00"));
        currency->setListIndex(-1);
        currency->setEnabled(true);
        CmdDelete->setEnabled(false);
        CmdPrint->setEnabled(false);
        cmdedit->setEnabled(false);
        CmdSave->setEnabled(true);
        chkPrint->setEnabled(kind().printing);
        cmdshowallocate->setEnabled(true);
        framallocate->hide();
        blnNewVoucher = true;
        recalled_.reset();
        gridLocked_ = false;
        if (TxtVNo->isEnabled() && TxtVNo->isVisible()) TxtVNo->setFocus();
        applyWidths();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settle(this);
}

void frmCashRcpt::GetVNo() {
    try {
        if (const auto n = nextReceiptNo(gConn, strTransType)) TxtVNo->setText(QString::number(*n));
        else MsgBox::show(QStringLiteral("The voucher counter is missing."), MsgBox::Information, windowTitle(), this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settleNumber(this);
}

void frmCashRcpt::EnableGrid() {
    gridLocked_ = false;
    flxCash->unsetCursor();
}

void frmCashRcpt::DisableGrid() {
    gridLocked_ = true;
    flxCash->setCursor(Qt::ForbiddenCursor);
}

void frmCashRcpt::lockForRecall(bool lock) {
    vnoLocked_ = lock;
    TxtVNo->setLocked(lock);
    for (QWidget* w : {static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(bcCashAcc),
                       static_cast<QWidget*>(txtComment), static_cast<QWidget*>(currency)})
        w->setEnabled(!lock);
    for (QWidget* w : {static_cast<QWidget*>(txtAmt), static_cast<QWidget*>(bcVType), static_cast<QWidget*>(txtNarration)})
        w->setEnabled(!lock);
    if (lock) hideEditors();
}

// ---- rights --------------------------------------------------------------------------------

bool frmCashRcpt::allowed(QChar letter) {
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, windowTitle(), this);
    return false;
}

// ---- keys ----------------------------------------------------------------------------------

void frmCashRcpt::windowKeyDown(int& key, int shift) {
    // A cash payment's "Party's Voucher No:" caption, with its value, follows the
    // company's purchase-invoice-number option at every key.
    if (kind().type == QLatin1String("CP")) {
        lblcpvno->setVisible(gBlnPurInvoiceNo);
        lblPVno->setVisible(gBlnPurInvoiceNo);
    }
    const bool ctrlAlt = (shift & 6) == 6;
    if (ctrlAlt && key == 'R') {
        restoreWidths();
        key = 0;
        return;
    }
    if (key == 118 && shift == 0) {  // F7 acts on its release (onRelease)
        key = 0;
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (key == KeyCodes::vbKeyReturn && shift == 0 && f &&
        (f == chkPrint || f == bcCashAcc || bcCashAcc->isAncestorOf(f) || f == dtpDate || dtpDate->isAncestorOf(f))) {
        key = 0;
        focusNextChild();
        return;
    }
    if (f && (f == txtComment) && key == KeyCodes::vbKeyReturn) {
        key = 0;
        if (gridLocked_) return;
        const int r = flxCash->Row();
        flxCash->setFocus();
        goToColumn(flxCash->TextMatrix(r, ColAccount).trimmed().isEmpty() ? ColAccount : ColAmount);
        return;
    }
    if (f == txtNarration && txtNarration->isVisible()) {
        int s = shift;
        narrationKeyDown(key, s);
        if (key == 0) return;
    }
    sbKeyNavigate(key, this, shift);
}

void frmCashRcpt::amountKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const bool move = key == KeyCodes::vbKeyReturn || (key >= KeyCodes::vbKeyLeft && key <= KeyCodes::vbKeyDown);
    if (move) {
        const QScopedValueRollback<bool> once(refusing_, true);
        if (amountEntry_->refuses(this, windowTitle())) {
            key = 0;
            return;
        }
    }
    const int r = flxCash->Row();
    // Back into the Account cell only while it is empty (it would open the pick list).
    const bool mayGoLeft = flxCash->Col() > ColAccount && flxCash->TextMatrix(r, ColAccount).trimmed().isEmpty();
    if (sharedEditorKey(*this, *flxCash, ColAmount, key, s, txtAmt->SelStart(), txtAmt->Text().size(), txtAmt->Text(),
                        mayGoLeft) ||
        allocationKey(key, s))
        return;
    if (key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyDown) {
        const int step = key == KeyCodes::vbKeyUp ? -1 : 1;
        key = 0;
        goToRow(r + step);
    }
}

void frmCashRcpt::vtypeKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    if (sharedEditorKey(*this, *flxCash, ColVType, key, s, bcVType->SelStart(), bcVType->Text().size(), std::nullopt) ||
        allocationKey(key, s))
        return;
    // Without Shift the arrows are the pick list's own.
    if ((key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyDown) && s) {
        const int step = key == KeyCodes::vbKeyUp ? -1 : 1;
        key = 0;
        goToRow(flxCash->Row() + step);
    }
}

void frmCashRcpt::vnoKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    if (sharedEditorKey(*this, *flxCash, ColVNo, key, s, BCVno->SelStart(), BCVno->Text().size(), BCVno->Text()) ||
        allocationKey(key, s))
        return;
    switch (key) {
    case KeyCodes::vbKeyUp:  // the pick list gets the key as well
        goToRow(flxCash->Row() - 1);
        return;
    case KeyCodes::vbKeyDown:
        goToRow(flxCash->Row() + 1);
        return;
    case KeyCodes::vbKeyInsert:
        if (!s) {
            key = 0;
            insertRow();
        }
        return;
    default:
        return;
    }
}

// F4 without Shift in the amount and bill editors opens the bill allocation.
bool frmCashRcpt::allocationKey(int& key, bool shift) {
    if (key != KeyCodes::vbKeyF4) return false;
    if (!shift) {
        key = 0;
        cmdshowallocate_Click();
    }
    return true;
}

void frmCashRcpt::narrationKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const int r = flxCash->Row();
    const int c = flxCash->Col();
    if (!s && c == ColChqNo && txtNarration->text().trimmed().size() > 25) {
        MsgBox::show(QStringLiteral("Maximum allowed limit is 25 characters"), MsgBox::Information, windowTitle(), this);
        key = 0;
        txtNarration->setText(txtNarration->text().trimmed().left(25));
        return;
    }
    const bool bank = kind().bank;
    switch (key) {
    case KeyCodes::vbKeyReturn:
        key = 0;
        if (s) return NewRow();
        if (bank || c == ColNarration) return goToColumn(c == ColRemarks && bank ? ColChqNo : c + 1);
        if (r == flxCash->Rows() - 1) return NewRow();
        flxCash->setRow(r + 1);
        goToColumn(flxCash->TextMatrix(r + 1, ColAccount).isEmpty() ? ColAccount : ColAmount);
        return;
    case KeyCodes::vbKeyLeft:
        if (s || txtNarration->cursorPosition() == 0) {
            key = 0;
            const bool one = flxCash->ColWidth(c - 1) > 0 && (s || !flxCash->TextMatrix(r, ColVType).isEmpty());
            goToColumn(one ? c - 1 : c - 2);
        }
        return;
    case KeyCodes::vbKeyRight:
        if (s || txtNarration->cursorPosition() >= txtNarration->text().size()) {
            key = 0;
            if (c + 1 < ColCount && flxCash->ColWidth(c + 1) > 0) goToColumn(c + 1);
            else if (c + 2 < ColCount && flxCash->ColWidth(c + 2) > 0) goToColumn(c + 2);
        }
        return;
    case KeyCodes::vbKeyUp:
        key = 0;
        goToRow(r - 1);
        return;
    case KeyCodes::vbKeyDown:
        key = 0;
        goToRow(r + 1);
        return;
    case KeyCodes::vbKeyInsert:
        if (!s) {
            key = 0;
            insertRow();
        }
        return;
    case KeyCodes::vbKeyDelete:
        if (s) {
            key = 0;
            DeleteRow();
        }
        return;
    default:
        return;
    }
}

void frmCashRcpt::chequeDateKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const int r = flxCash->Row();
    if (key == KeyCodes::vbKeyReturn) {
        key = 0;
        if (s || r == flxCash->Rows() - 1) return NewRow();
        flxCash->setRow(r + 1);
        goToColumn(ColAccount);
        return;
    }
    if (!s) return;
    switch (key) {
    case KeyCodes::vbKeyLeft: goToColumn(ColChqNo); break;
    case KeyCodes::vbKeyUp: goToRow(r - 1); break;
    case KeyCodes::vbKeyDown: goToRow(r + 1); break;
    case KeyCodes::vbKeyDelete: DeleteRow(); break;
    default: break;
    }
    key = 0;
}

// ---- the grid ------------------------------------------------------------------------------

void frmCashRcpt::showPartyBillNo() {
    // Payments show the party's own number of the bill picked in the line.
    if (!kind().payment) return;
    try {
        lblPVno->setText(partyBillNo(gConn, flxCash->TextMatrix(flxCash->Row(), ColVType).trimmed(), BCVno->Text()));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    lblcpvno->show();
    lblPVno->show();
}

void frmCashRcpt::placeOver(QWidget* editor) {
    editor->setGeometry(cellRect(*flxCash));
    editor->show();
    editor->raise();
}

void frmCashRcpt::hideEditors() {
    const QScopedValueRollback<bool> quiet(refusing_, true);  // hidden without a commit: nothing is asked
    for (QWidget* e : {static_cast<QWidget*>(txtAmt), static_cast<QWidget*>(bcVType), static_cast<QWidget*>(BCVno),
                       static_cast<QWidget*>(txtNarration), static_cast<QWidget*>(dtpChdate)})
        e->hide();
}

void frmCashRcpt::goToColumn(int col) {
    if (col < ColAccount) col = ColAccount;
    if (col >= ColCount) col = ColCount - 1;
    if (flxCash->Col() == col) enterCell();
    else flxCash->setCol(col);
}

void frmCashRcpt::goToRow(int row) {
    if (row < 1 || row >= flxCash->Rows()) return;
    flxCash->setRow(row);
}

bool frmCashRcpt::accountIsShown() const { return flxCash->ColWidth(ColAccount) > 15; }

void frmCashRcpt::enterCell() {
    if (gridLocked_) return;
    const int r = flxCash->Row();
    const int c = flxCash->Col();
    auto shown = [this](int col) { return flxCash->ColWidth(col) > 15; };
    switch (c) {
    case ColAccount: {
        if (!shown(ColAccount)) return goToColumn(ColAmount);
        AccountLookup* list = gLedgerCache();
        const QString name = flxCash->TextMatrix(r, ColAccount);
        if (!list) return goToColumn(ColAmount);
        if (list->GetName(list->GetCode(name).toString()).toString() != name) {
            // A name the list does not hold: the row stays incomplete.
            flxCash->setTextMatrix(r, ColLedCode, QString());
            ShowCross();
            return;
        }
        if (framallocate->isVisible()) cmdalloclose_Click();
        list->MoveMe(Twips::Left(flxCash) + flxCash->CellLeft(), Twips::Top(flxCash) + flxCash->CellTop(), 1500);
        list->Show();
        const QVariant picked = list->GetSelectedName();
        const QVariant code = list->GetSelectedCode();
        if (picked.isNull() || code.isNull()) {
            CmdSave->setFocus();
            return;
        }
        flxCash->setTextMatrix(r, ColAccount, picked.toString());
        flxCash->setTextMatrix(r, ColLedCode, code.toString());
        flxCash->setTextMatrix(r, ColVNo, QString());
        ShowCross();
        return goToColumn(ColAmount);
    }
    case ColAmount:
        if (!shown(ColAmount)) return goToColumn(ColVType);
        placeOver(txtAmt);
        amountEntry_->enter(flxCash->TextMatrix(r, ColAmount));
        txtAmt->setFocus();
        return;
    case ColVType:
        if (!shown(ColVType)) return goToColumn(ColVNo);
        placeOver(bcVType);
        bcVType->setListIndex(bcVType->ListTextIndex(flxCash->TextMatrix(r, ColVType)));
        if (bcVType->ListIndex() < 0) bcVType->setText(QString());
        bcVType->setFocus();
        return;
    case ColVNo: {
        const QString type = flxCash->TextMatrix(r, ColVType).trimmed();
        if (!shown(ColVNo) || type.isEmpty()) return goToColumn(ColNarration);
        BCVno->Clear();
        for (const QString& n : billNumbers(gConn, type, flxCash->TextMatrix(r, ColLedCode))) BCVno->AddItem(n);
        placeOver(BCVno);
        // The bill the row holds stays; an empty cell offers the list without choosing.
        BCVno->setListIndex(BCVno->ListTextIndex(flxCash->TextMatrix(r, ColVNo)));
        if (BCVno->ListIndex() < 0) BCVno->setText(flxCash->TextMatrix(r, ColVNo));
        BCVno->setFocus();
        showPartyBillNo();
        return;
    }
    case ColNarration:
    case ColRemarks:
    case ColChqNo: {
        if (!shown(c)) return goToColumn(c == ColChqNo ? ColChqDate : c + 1);
        if (c == ColChqNo && !kind().bank) return;
        placeOver(txtNarration);
        txtNarration->setMaxLength(c == ColChqNo ? 25 : 100);
        txtNarration->setText(flxCash->TextMatrix(r, c));
        txtNarration->setFocus();
        if (c == ColChqNo && flxCash->TextMatrix(r, ColChqDate).trimmed().isEmpty())
            flxCash->setTextMatrix(r, ColChqDate, QDate::currentDate().toString(kDateForm));
        return;
    }
    case ColChqDate:
        if (!shown(ColChqNo)) return;
        placeOver(dtpChdate);
        if (!flxCash->TextMatrix(r, ColChqDate).isEmpty())
            dtpChdate->setValue(QDate::fromString(flxCash->TextMatrix(r, ColChqDate), kDateForm));
        dtpChdate->setFocus();
        return;
    default:
        return;
    }
}

// The amount editor's value into its cell through the one number path. A value
// its keys would refuse is not written: the refusal is shown and the editor
// keeps it, with the focus, for another try. False when refused.
bool frmCashRcpt::commitAmount() {
    const int r = flxCash->Row();
    if (gridLocked_ || flxCash->Col() != ColAmount || r < 1 || r >= flxCash->Rows() || !txtAmt->isVisible())
        return true;
    const QScopedValueRollback<bool> once(refusing_, true);
    if (amountEntry_->refuses(this, windowTitle())) return false;
    flxCash->setTextMatrix(r, ColAmount, fnFormatNumber(QVariant(amountEntry_->value()->toString())));
    txtAmt->hide();
    txtAmt->setText(fnFormatNumber(QVariant(0)));
    return true;
}

void frmCashRcpt::leaveCell() {
    if (gridLocked_) return;
    const int r = flxCash->Row();
    switch (flxCash->Col()) {
    case ColAmount:
        if (!commitAmount()) {
            // The grid has moved on: the refused value goes, the cell keeps what it held.
            const QScopedValueRollback<bool> quiet(refusing_, true);
            txtAmt->hide();
            txtAmt->setText(fnFormatNumber(QVariant(0)));
        }
        break;
    case ColVType:
        if (bcVType->isVisible()) {
            if (bcVType->ListTextIndex(bcVType->Text()) < 0) bcVType->setText(QString());
            if (flxCash->TextMatrix(r, ColVType) != bcVType->Text()) flxCash->setTextMatrix(r, ColVNo, QString());
            flxCash->setTextMatrix(r, ColVType, bcVType->Text());
            bcVType->setListIndex(-1);
            bcVType->hide();
        }
        break;
    case ColVNo:
        if (BCVno->isVisible() && !flxCash->TextMatrix(r, ColVType).isEmpty()) {
            flxCash->setTextMatrix(r, ColVNo, BCVno->Text());
            BCVno->setListIndex(-1);
            BCVno->hide();
        }
        break;
    case ColChqDate:
        if (dtpChdate->isVisible()) {
            const QDate d = QDate::fromString(GivePeriodDate(dtpChdate->Value().toString(QStringLiteral("dd/MM/yyyy"))),
                                              QStringLiteral("dd/MM/yyyy"));
            if (d.isValid()) dtpChdate->setValue(d);
            flxCash->setTextMatrix(r, ColChqDate, dtpChdate->Value().toString(kDateForm));
            dtpChdate->hide();
        }
        break;
    case ColNarration:
    case ColRemarks:
    case ColChqNo:
        if (txtNarration->isVisible()) {
            flxCash->setTextMatrix(r, flxCash->Col(), txtNarration->text());
            txtNarration->hide();
            txtNarration->clear();
        }
        break;
    default:
        break;
    }
    ShowCross();
}

void frmCashRcpt::ShowCross() {
    const int r = flxCash->Row();
    if (r < 1 || r >= flxCash->Rows()) return;
    const QString account = flxCash->TextMatrix(r, ColAccount).trimmed();
    const bool complete = !account.isEmpty() && !flxCash->TextMatrix(r, ColLedCode).trimmed().isEmpty() &&
                          !cellAmount(flxCash->TextMatrix(r, ColAmount)).isZero() && account != bcCashAcc->Text();
    bool mark = !complete;
    if (complete) {
        const bool noType = flxCash->TextMatrix(r, ColVType).trimmed().isEmpty();
        const bool noNo = flxCash->TextMatrix(r, ColVNo).trimmed().isEmpty();
        mark = noType != noNo;
    }
    flxCash->setTextMatrix(r, ColMark, mark ? QStringLiteral("x") : QString());
    sbCalcTotal();
}

void frmCashRcpt::sbCalcTotal() {
    Money total;
    for (int r = 1; r < flxCash->Rows(); ++r)
        if (flxCash->TextMatrix(r, ColMark).isEmpty()) total += cellAmount(flxCash->TextMatrix(r, ColAmount));
    lblTotAmt->setText(formatted(total));
    currency->setLocalCurrencyAmt(total);
    currency->calculate();
}

void frmCashRcpt::NewRow() {
    leaveCell();
    flxCash->setRows(flxCash->Rows() + 1);
    const int r = flxCash->Rows() - 1;
    flxCash->setTextMatrix(r, ColSl, QString::number(r));
    flxCash->setTextMatrix(r, ColMark, QStringLiteral("x"));
    gridLocked_ = true;
    flxCash->setRow(r);
    gridLocked_ = false;
    goToColumn(ColAccount);
}

void frmCashRcpt::insertRow() {
    leaveCell();
    gridLocked_ = true;
    const int r = flxCash->Row();
    flxCash->AddItem(QStringLiteral("x"), r);
    flxCash->setRow(r);
    gridLocked_ = false;
    SlNoRow();
    goToColumn(ColAccount);
}

void frmCashRcpt::DeleteRow() {
    gridLocked_ = true;
    hideEditors();
    const int r = flxCash->Row();
    int next = r == flxCash->Rows() - 1 ? r - 1 : r;
    if (flxCash->Rows() > 2) {
        flxCash->RemoveItem(r);
    } else {
        for (int c = 0; c < ColCount; ++c) flxCash->setTextMatrix(1, c, QString());
        flxCash->setTextMatrix(1, ColMark, QStringLiteral("x"));
        flxCash->setCol(ColAccount);
        next = 1;
    }
    SlNoRow();
    if (next < 1) next = 1;
    flxCash->setRow(next);
    gridLocked_ = false;
    sbCalcTotal();
    enterCell();
}

void frmCashRcpt::SlNoRow() {
    for (int r = 1; r < flxCash->Rows(); ++r) flxCash->setTextMatrix(r, ColSl, QString::number(r));
}

void frmCashRcpt::applyWidths() {
    restoreGridWidths(*flxCash, widthSection(QStringLiteral("frmCashPay"), strTransType),
                      rememberedColumns(QStringLiteral("frmCashPay")));
    if (!kind().bank) {
        flxCash->setColWidth(ColChqNo, 0);
        flxCash->setColWidth(ColChqDate, 0);
    }
}

void frmCashRcpt::storeWidths() {
    saveGridWidths(*flxCash, widthSection(QStringLiteral("frmCashPay"), strTransType),
                   rememberedColumns(QStringLiteral("frmCashPay")));
}

void frmCashRcpt::restoreWidths() {
    resetGridWidths(widthSection(QStringLiteral("frmCashPay"), strTransType), rememberedColumns(QStringLiteral("frmCashPay")));
    MsgBox::show(kWidthsResetMessage, MsgBox::Information, windowTitle(), this);
    widthsRestored_ = true;
}

void frmCashRcpt::layoutChoice() {
    if (!kind().printing) return;
    LayoutChoice(this, kind().layoutSlot, kind().layoutFilter, windowTitle())
        .choose([](QWidget* window, const QString& folder, const QString& filter, const QString& previous) {
            return chooseLayoutFile ? chooseLayoutFile(window, folder, filter)
                                    : LayoutChoice::standardDialog(window, folder, filter, previous);
        });
}

void frmCashRcpt::closeEvent(QCloseEvent* e) {
    if (!widthsRestored_) storeWidths();
    sbSaveChkSetting(chkPrint, kind().printSetting);
    QWidget::closeEvent(e);
}

// ---- the allocation ------------------------------------------------------------------------

void frmCashRcpt::cmdshowallocate_Click() {
    if (!cmdshowallocate->isEnabled()) return;
    leaveCell();
    allocationRow_ = flxCash->Row();
    msfgallocate->setRows(1);
    msfgallocate->setCol(1);
    framallocate->show();
    txtaloamt->clear();
    if (!sbAdjustBills(gConn, strTransType, this)) return;
    msfgallocate->setRowHeight(-1, 300);
    msfgallocate->setRowHeight(0, msfgallocate->RowHeight(0));
    const bool any = msfgallocate->Rows() > 1 && !msfgallocate->TextMatrix(1, 2).isEmpty();
    if (!any) {
        NTxtamt->hide();
        cmdpost->setEnabled(false);
        return;
    }
    cmdpost->setEnabled(true);
    CmdSave->setEnabled(false);
    msfgallocate->setRow(1);
    msfgallocate->setCol(7);
    allocationEnterCell();
}

void frmCashRcpt::allocationEnterCell() {
    if (msfgallocate->Col() != 7 || msfgallocate->Row() < 1) return;
    NTxtamt->setGeometry(cellRect(*msfgallocate));
    NTxtamt->show();
    NTxtamt->setText(msfgallocate->TextMatrix(msfgallocate->Row(), 7));
    if (NTxtamt->isEnabled()) NTxtamt->setFocus();
}

void frmCashRcpt::allocationLeaveCell() {
    const int r = msfgallocate->Row();
    if (NTxtamt->isVisible() && msfgallocate->Col() == 7 && r >= 1) {
        const Money m = cellAmount(NTxtamt->Text());
        if (!m.isNegative()) msfgallocate->setTextMatrix(r, 7, m.toString(2));
    }
    recomputeAllocationTotal();
}

void frmCashRcpt::recomputeAllocationTotal() {
    Money total;
    for (int r = 1; r < msfgallocate->Rows(); ++r) total += cellAmount(msfgallocate->TextMatrix(r, 7));
    txtaloamt->setText(total.toString(2));
}

void frmCashRcpt::allocationKeyDown(int& key, int& shift) {
    if (shift & 6) {
        key = 0;
        return;
    }
    const int r = msfgallocate->Row();
    const bool last = r == msfgallocate->Rows() - 1;
    switch (key) {
    case KeyCodes::vbKeyReturn: {
        key = 0;
        const Money m = cellAmount(NTxtamt->Text());
        if (!m.isNegative()) msfgallocate->setTextMatrix(r, 7, m.toString(2));
        recomputeAllocationTotal();
        if (last) {
            if (!(shift & kShift)) {
                NTxtamt->setText(QString());
                NTxtamt->hide();
            }
            cmdpost->setFocus();
        } else {
            msfgallocate->setRow(r + 1);
            msfgallocate->setCol(7);
            allocationEnterCell();
        }
        return;
    }
    case KeyCodes::vbKeyUp:
        key = 0;
        if (r > 1) msfgallocate->setRow(r - 1);
        allocationEnterCell();
        return;
    case KeyCodes::vbKeyDown:
        key = 0;
        if (!last) msfgallocate->setRow(r + 1);
        allocationEnterCell();
        return;
    default:
        return;
    }
}

void frmCashRcpt::spreadAllocationTotal() {
    // Leaving the box with the total the bills already hold keeps the payments
    // typed bill by bill; only a changed total is spread again.
    Money held;
    for (int r = 1; r < msfgallocate->Rows(); ++r) held += cellAmount(msfgallocate->TextMatrix(r, 7));
    if (cellAmount(txtaloamt->text()) == held && !held.isZero()) return;
    QList<Money> balances;
    for (int r = 1; r < msfgallocate->Rows(); ++r)
        if (!msfgallocate->TextMatrix(r, 2).isEmpty()) balances << cellAmount(msfgallocate->TextMatrix(r, 6));
    const SpreadResult s = spreadReceiptTotal(balances, cellAmount(txtaloamt->text()));
    txtaloamt->setText(s.total.toString(2));
    for (int i = 0; i < s.payments.size(); ++i) msfgallocate->setTextMatrix(i + 1, 7, s.payments.at(i).toString(2));
    if (NTxtamt->isVisible() && msfgallocate->Row() >= 1) NTxtamt->setText(msfgallocate->TextMatrix(msfgallocate->Row(), 7));
    if (!balances.isEmpty()) cmdpost->setFocus();
}

void frmCashRcpt::cmdpost_Click() {
    if (NTxtamt->isVisible()) allocationLeaveCell();
    // Only the row the allocation was opened from is replaced; its party takes the bills.
    const int from = allocationRow_ >= 1 && allocationRow_ < flxCash->Rows() ? allocationRow_ : 1;
    const QString account = flxCash->TextMatrix(from, ColAccount);
    const QString ledCode = flxCash->TextMatrix(from, ColLedCode);
    const QString narration = flxCash->TextMatrix(from, ColNarration);
    const QString remarks = flxCash->TextMatrix(from, ColRemarks);
    gridLocked_ = true;
    hideEditors();
    int at = from;
    bool first = true;
    for (int i = 1; i < msfgallocate->Rows(); ++i) {
        const Money pay = cellAmount(msfgallocate->TextMatrix(i, 7));
        if (pay.isZero()) continue;
        if (!first) {
            ++at;
            flxCash->AddItem(QString(), at);
        }
        first = false;
        const BillReference bill = splitBillReference(msfgallocate->TextMatrix(i, 2));
        flxCash->setTextMatrix(at, ColAccount, account);
        flxCash->setTextMatrix(at, ColLedCode, ledCode);
        flxCash->setTextMatrix(at, ColAmount, formatted(pay));
        flxCash->setTextMatrix(at, ColVType, bill.type);
        flxCash->setTextMatrix(at, ColVNo, bill.number);
        flxCash->setTextMatrix(at, ColNarration, narration);
        flxCash->setTextMatrix(at, ColRemarks, remarks);
    }
    SlNoRow();
    for (int r = from; r <= at; ++r) {
        flxCash->setRow(r);
        ShowCross();
    }
    gridLocked_ = false;
    cmdalloclose_Click();
    NTxtamt->setText(QStringLiteral("0.00"));
    CmdSave->setFocus();
}

void frmCashRcpt::cmdalloclose_Click() {
    NTxtamt->setText(QString());
    NTxtamt->hide();
    framallocate->hide();
    CmdSave->setEnabled(true);
}

void frmCashRcpt::cmdaloclear_Click() {
    for (int r = 1; r < msfgallocate->Rows(); ++r) msfgallocate->setTextMatrix(r, 7, QString());
    txtaloamt->clear();
    flxCash->setRow(allocationRow_ >= 1 && allocationRow_ < flxCash->Rows() ? allocationRow_ : 1);
    cmdshowallocate_Click();
}

// ---- save ----------------------------------------------------------------------------------

Receipt frmCashRcpt::receiptOnScreen(QList<int>* skippedRows) const {
    Receipt r;
    r.transType = strTransType;
    r.vno = TxtVNo->Text().toInt();
    r.date = dtpDate->Value();
    r.cashLedCode = bcCashAcc->ItemText(bcCashAcc->ListIndex());
    r.cashLedName = bcCashAcc->Text();
    r.comment = txtComment->text();
    if (currency->isVisible() && currency->ListIndex() >= 0) {
        r.exRate = currency->conversionRate();
        r.currencyCode = currency->ItemText(currency->ListIndex());
    }
    for (int i = 1; i < flxCash->Rows(); ++i) {
        if (!flxCash->TextMatrix(i, ColMark).isEmpty()) {
            if (skippedRows) *skippedRows << i;
            continue;
        }
        ReceiptRow row;
        row.ledCode = flxCash->TextMatrix(i, ColLedCode).trimmed();
        row.accountName = flxCash->TextMatrix(i, ColAccount);
        row.amount = cellAmount(flxCash->TextMatrix(i, ColAmount));
        row.billType = flxCash->TextMatrix(i, ColVType);
        row.billNo = flxCash->TextMatrix(i, ColVNo);
        row.narration = flxCash->TextMatrix(i, ColNarration);
        row.remarks = flxCash->TextMatrix(i, ColRemarks);
        if (kind().bank) {
            row.chequeNo = flxCash->TextMatrix(i, ColChqNo).trimmed();
            if (!row.chequeNo.isEmpty()) row.chequeDate = QDate::fromString(flxCash->TextMatrix(i, ColChqDate), kDateForm);
        }
        r.rows << row;
    }
    return r;
}

bool frmCashRcpt::checkDate() {
    const QDate today = QDate::currentDate();
    QDate latest = today;
    if (gBlnDayClosing && voucherDateAfterClosing(today, QDateTime::currentDateTime()) != today) {
        const QDate moved = voucherDateAfterClosing(dtpDate->Value(), QDateTime::currentDateTime());
        if (moved != dtpDate->Value()) sbSetPeriodPicker(dtpDate, moved.toString(kDateForm));
        latest = today.addDays(1);
    }
    if (dtpDate->Value() > latest) {
        MsgBox::show(QStringLiteral(" Transaction cannot be on a future date"), MsgBox::Information, windowTitle(), this);
        return false;
    }
    return true;
}

void frmCashRcpt::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    const qint32 shownNo = TxtVNo->Text().toInt();
    if (bcCashAcc->Text().isEmpty() || bcCashAcc->ListIndex() < 0) {
        MsgBox::show(kind().noAccountMessage, MsgBox::Information, windowTitle(), this);
        bcCashAcc->setFocus();
        return;
    }
    if (!commitAmount()) return;  // a refused amount is never saved
    leaveCell();
    ShowCross();
    QList<int> skipped;
    Receipt receipt = receiptOnScreen(&skipped);
    if (receipt.rows.isEmpty()) {
        MsgBox::show(QStringLiteral("No valid entries,the entries cannot be saved"), MsgBox::Information, windowTitle(), this);
        if (!gridLocked_) flxCash->setFocus();
        gridLocked_ = true;
        flxCash->setRow(1);
        flxCash->setCol(ColAccount);
        gridLocked_ = false;
        return;
    }
    if (!skipped.isEmpty()) {
        QStringList numbers;
        for (int r : skipped) numbers << QString::number(r);
        if (MsgBox::show(QStringLiteral("The row[s] ") + numbers.join(QLatin1Char(',')) +
                             QStringLiteral(" cannot be saved.\n Do you want to continue?"),
                         MsgBox::YesNo | MsgBox::Information, windowTitle(), this) != MsgBox::Yes)
            return;
    }
    if (!blnNewVoucher && ChkEditLock(dtpDate->Value().toString(kDateForm))) {
        MsgBox::show(QStringLiteral("No transactions are allowed on this date."), MsgBox::Information, windowTitle(), this);
        dtpDate->setFocus();
        return;
    }
    if (!checkDate()) return;
    receipt.date = dtpDate->Value();

    ReceiptSaveOptions options;
    options.isNew = blnNewVoucher;
    if (!blnNewVoucher) options.recalled = recalled_;
    options.exceedBudget = gExceedBudget;
    ReceiptSaveResult result;
    Transaction::discardLeftover(gConn);
    Outcome out = saveReceipt(gConn, receipt, options, &result);
    if (!out.ok() && out.message().isEmpty() && !result.overBudget.isEmpty()) {
        if (MsgBox::show(QStringLiteral("There are budget exceeding for account[s] ") + result.overBudget.join(QLatin1Char(',')) +
                             QStringLiteral(" . Continue?"),
                         MsgBox::YesNo, windowTitle(), this) != MsgBox::Yes)
            return;
        options.budgetConfirmed = true;
        out = saveReceipt(gConn, receipt, options, &result);
    }
    if (!out.ok()) {
        out.show(this, windowTitle());
        if (result.refusedRow >= 0 && blnNewVoucher) {
            gridLocked_ = true;
            flxCash->setCol(ColChqNo);
            gridLocked_ = false;
        }
        return;  // the entry stays on screen
    }
    QStringList codes{receipt.cashLedCode};
    for (const ReceiptRow& row : receipt.rows) codes << row.ledCode;
    refreshLedgers(codes);
    if (result.vno != shownNo)
        MsgBox::show(QStringLiteral("Saved Voucher as ") + QString::number(result.vno), MsgBox::Information, windowTitle(), this);
    if (kind().printing && chkPrint->isChecked()) {
        TxtVNo->setText(QString::number(result.vno));
        printBill();
    }
    resetAfterSave();
}

void frmCashRcpt::refreshLedgers(QStringList codes) {
    codes.removeAll(QString());
    codes.removeDuplicates();
    try {
        sbRefreshLedgerList(gConn, codes.join(QStringLiteral("','")));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

void frmCashRcpt::resetAfterSave() {
    Clear();
    GetVNo();
    setDefaultAccount();
    dtpDate->setFocus();
    sbSetPeriodPicker(dtpDate, QString());
}

void frmCashRcpt::printBill() { PrintHook::printOut(this, nullptr, QString()); }

void frmCashRcpt::CmdPrint_Click() {
    if (!kind().printing) return;
    if (!allowed(QLatin1Char('P'))) return;
    printBill();
}

void frmCashRcpt::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    if (!UnsavedEntries::mayLeave(this)) return;
    Clear();
    GetVNo();
    setDefaultAccount();
}

// ---- recall, edit, delete ------------------------------------------------------------------

void frmCashRcpt::showReceipt(const Receipt& r) {
    sbSetPeriodPicker(dtpDate, r.date.toString(kDateForm));
    if (!r.currencyCode.isEmpty()) {
        currency->setListIndex(currency->ItemTextIndex(r.currencyCode));
        // Kept while the receipt is shown, until a currency is picked.
        currency->keepRecalledRate(r.exRate);
    }
    bcCashAcc->setListIndex(bcCashAcc->ItemTextIndex(r.cashLedCode));
    txtComment->setText(r.comment);
    flxCash->setRows(1);
    flxCash->setRows(1 + qMax(1, int(r.rows.size())));
    for (int i = 0; i < r.rows.size(); ++i) {
        const ReceiptRow& row = r.rows.at(i);
        const int g = i + 1;
        flxCash->setTextMatrix(g, ColMark, QString());
        flxCash->setTextMatrix(g, ColSl, QString::number(g));
        flxCash->setTextMatrix(g, ColAccount, row.accountName);
        flxCash->setTextMatrix(g, ColAmount, formatted(row.amount));
        flxCash->setTextMatrix(g, ColVType, row.billType);
        flxCash->setTextMatrix(g, ColVNo, row.billNo);
        flxCash->setTextMatrix(g, ColNarration, row.narration);
        flxCash->setTextMatrix(g, ColRemarks, row.remarks);
        flxCash->setTextMatrix(g, ColLedCode, row.ledCode);
        if (kind().bank) {
            flxCash->setTextMatrix(g, ColChqNo, row.chequeNo);
            flxCash->setTextMatrix(g, ColChqDate, row.chequeNo.isEmpty() ? QString() : row.chequeDate.toString(kDateForm));
        }
    }
    sbCalcTotal();
}

bool frmCashRcpt::ShowRecord() {
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    try {
        const auto stored = loadReceipt(gConn, strTransType, n);
        if (!stored) {
            blnNewVoucher = true;
            recalled_.reset();
            GetVNo();
            return false;
        }
        DisableGrid();
        blnNewVoucher = false;
        recalled_ = stored;
        cmdshowallocate->setEnabled(false);
        showReceipt(stored->receipt);
        lockForRecall(true);
        CmdSave->setEnabled(false);
        chkPrint->setEnabled(false);
        CmdPrint->setEnabled(kind().printing);
        const bool locked = ChkEditLock(dtpDate->Value().toString(kDateForm));
        cmdedit->setEnabled(!locked);
        CmdDelete->setEnabled(!locked);
        (locked ? static_cast<QWidget*>(CmdClear) : static_cast<QWidget*>(cmdedit))->setFocus();
        UnsavedEntries::settle(this);
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
        return false;
    }
}

// Whether showing the number typed keeps the lines on screen: a new voucher's
// lines stay under a number no voucher has.
bool frmCashRcpt::keepsLines() {
    if (!blnNewVoucher) return false;
    try {
        return !loadReceipt(gConn, strTransType, TxtVNo->Text().trimmed().toInt());
    } catch (const std::exception&) {
        return false;
    }
}

void frmCashRcpt::stepVoucher(int step) {
    // Moving to another number drops what is on screen; an entry or an edit is
    // only dropped when the user says so.
    if (!UnsavedEntries::mayRecall(this)) return;
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    TxtVNo->setText(QString::number(step > 0 ? n + 1 : (n != 1 ? n - 1 : 1)));
    ShowRecord();
    if (blnNewVoucher) {
        Clear();
        TxtVNo->setFocus();
        setDefaultAccount();
    }
}

bool frmCashRcpt::CanEdit() {
    try {
        return canEditReceipt(gConn, strTransType, TxtVNo->Text().trimmed().toInt());
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
        return false;
    }
}

void frmCashRcpt::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (dayClosingLocks(gUserId, gBlnDayClosing, gDayClosing, QTime::currentTime())) {
        MsgBox::show(QStringLiteral("User has no right to edit this voucher"), MsgBox::Information, windowTitle(), this);
        cmdedit->setFocus();
        return;
    }
    if (!CanEdit()) {
        MsgBox::show(QStringLiteral("Cannot Edit from here. Record is entered through Sales Invoice"), MsgBox::Information,
                     windowTitle(), this);
        return;
    }
    // The current cell's value goes into its editor, which the grid shows when the cell is entered.
    const QString cell = flxCash->TextMatrix(flxCash->Row(), flxCash->Col());
    switch (flxCash->Col()) {
    case ColAmount: txtAmt->setText(cell); break;
    case ColVType: bcVType->setListIndex(bcVType->ListTextIndex(cell)); break;
    case ColNarration:
    case ColRemarks: txtNarration->setText(cell); break;
    default: break;
    }
    lockForRecall(false);
    vnoLocked_ = true;
    TxtVNo->setLocked(true);
    cmdshowallocate->setEnabled(true);
    CmdSave->setEnabled(true);
    chkPrint->setEnabled(kind().printing);
    CmdDelete->setEnabled(false);
    CmdPrint->setEnabled(false);
    cmdedit->setEnabled(false);
    EnableGrid();
    dtpDate->setFocus();
}

void frmCashRcpt::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (!CanEdit()) {
        MsgBox::show(QStringLiteral("The Transaction Cannot be Deleted"), MsgBox::Information, windowTitle(), this);
        return;
    }
    if (dayClosingLocks(gUserId, gBlnDayClosing, gDayClosing, QTime::currentTime())) {
        MsgBox::show(QStringLiteral("User has no right to delete this voucher"), MsgBox::Information, windowTitle(), this);
        CmdDelete->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("Do you want to Delete the current record?"),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, windowTitle(), this) != MsgBox::Yes)
        return;
    // The account and the parties the voucher moved get their list balances anew.
    QStringList codes{bcCashAcc->ItemText(bcCashAcc->ListIndex())};
    for (int r = 1; r < flxCash->Rows(); ++r) codes << flxCash->TextMatrix(r, ColLedCode).trimmed();
    Transaction::discardLeftover(gConn);
    const Outcome out = deleteReceipt(gConn, strTransType, TxtVNo->Text().trimmed().toInt(), recalled_);
    if (!out.show(this, windowTitle())) return;  // nothing changed; the voucher stays shown
    refreshLedgers(codes);
    Clear();
    GetVNo();
    setDefaultAccount();
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

// ---- the payment window --------------------------------------------------------------------

frmCashPay::frmCashPay(QWidget* parent) : frmCashRcpt(parent, KeyPreview::Held::AnyModifiers) {
    setObjectName(QStringLiteral("frmCashPay"));
    strTransType = QStringLiteral("CP");
    setWindowTitle(kind().caption);
}
