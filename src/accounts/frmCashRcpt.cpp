#include "accounts/frmCashRcpt.h"

#include "accounts/ReceiptAllocation.h"
#include "core/books/BillAdjustment.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/LedgerBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/books/clsAccount.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/db/ErrorText.h"
#include "core/db/Transaction.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridNumberEntry.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SelStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace AccountVoucher;

namespace {
constexpr int kShift = 1;
}  // namespace

frmCashRcpt::frmCashRcpt(QWidget* parent) : frmCashRcpt(parent, KeyPreview::Held::NoModifiers) {}

frmCashRcpt::frmCashRcpt(QWidget* parent, KeyPreview::Held f7Held) : AccountVoucherWindow(parent) {
    setObjectName(QStringLiteral("frmCashRcpt"));
    setWindowTitle(QStringLiteral("Cash Receipt"));

    QHBoxLayout* vnoBox = makeNumberBox();
    makeDate(QStringLiteral("dtpDate"));
    lblCashAcc = named(new QLabel(QStringLiteral("Cash Account"), this), "lblCashAcc");
    bcCashAcc = named(new BCombo(this), "bcCashAcc");
    bcCashAcc->setToolTip(QStringLiteral("Select an account"));
    LblBalance = named(new QLabel(QStringLiteral("0.00"), this), "LblBalance");
    LblBalance->hide();
    txtComment = named(new QLineEdit(this), "txtComment");
    txtComment->setMaxLength(100);
    txtComment->setToolTip(QStringLiteral("Enter comment about the transaction"));
    refuseApostrophe(txtComment);
    makeCurrency(QString());
    makeGrid(QStringLiteral("flxCash"),
             {QString(), QStringLiteral("Sl No:"), QStringLiteral("Account"), QStringLiteral("Amount"),
              QStringLiteral("Towards V Type"), QStringLiteral("VNo"), QStringLiteral("Narration"),
              QStringLiteral("Remarks"), QStringLiteral("LedCode"), QStringLiteral("Cheque No"),
              QStringLiteral("Cheque Date")},
             {300, 700, 3400, 1500, 1400, 900, 3000, 2500, 0, 2205, 1350});
    lblNet = named(new QLabel(QStringLiteral("Total Amount"), this), "lblNet");
    lblcpvno = named(new QLabel(QStringLiteral("Party's Voucher No:"), this), "lblcpvno");
    lblcpvno->hide();
    lblPVno = named(new QLabel(this), "lblPVno");
    lblPVno->hide();
    lblTotAmt = named(new QLabel(QStringLiteral("0.000"), this), "lblTotAmt");
    makePrintBox(QStringLiteral("Tick to print voucher while saving(ALT+V)"));
    makeButtons({"Save data (Alt+S)", "Edit data (Alt + E)", "Delete data (Alt+ D)", "Clear data ( Alt+C)",
                 "Print Voucher (Alt+P)", "Close the form (Alt+L)"},
                true);
    cmdshowallocate = named(new QPushButton(QStringLiteral("F4"), this), "cmdshowallocate");

    // Cell editors, floated over the grid's current cell.
    const AmountEditor amount = makeAmountEditor("txtAmt", QStringLiteral("Enter amount"));
    txtAmt = amount.box;
    amountEntry_ = amount.entry;
    bcVType = named(new BCombo(flx), "bcVType");
    bcVType->setToolTip(QStringLiteral("Select voucher type"));
    BCVno = named(new BCombo(flx), "BCVno");
    BCVno->setToolTip(QStringLiteral("Select Voucher No towards which we are making the voucher"));
    txtNarration = named(new QLineEdit(flx), "txtNarration");
    txtNarration->setMaxLength(100);
    txtNarration->setToolTip(QStringLiteral("Enter narration"));
    refuseApostrophe(txtNarration);
    dtpChdate = named(new DatePicker(flx), "dtpChdate");
    dtpChdate->setCustomFormat(kDateForm);
    dtpChdate->setToolTip(QStringLiteral("Select Date"));
    editors_ << bcVType << BCVno << txtNarration << dtpChdate;
    for (QWidget* e : std::as_const(editors_)) e->hide();
    textEditor_ = txtNarration;
    remarkBox_ = txtComment;
    enterMovesOn_ = {chkPrint, bcCashAcc, dtpDate};
    headerControls_ = {dtpDate, bcCashAcc, txtComment, currency, txtAmt, bcVType, txtNarration};

    // The allocation frame.
    framallocate = named(new QFrame(this), "framallocate");
    framallocate->setFrameShape(QFrame::Box);
    auto* title = named(new QLabel(QStringLiteral(" Bill Wise Allocation"), framallocate), "Label1");
    msfgallocate = named(new FlexGrid(framallocate), "msfgallocate");
    NTxtamt = named(new NumericText(msfgallocate), "NTxtamt");
    NTxtamt->hide();
    auto* totalLabel = named(new QLabel(QStringLiteral("Total"), framallocate), "Label2");
    txtaloamt = named(new QLineEdit(framallocate), "txtaloamt");
    cmdpost = named(new QPushButton(QStringLiteral("&Post"), framallocate), "cmdpost");
    cmdaloclear = named(new QPushButton(QStringLiteral("&Clear"), framallocate), "cmdaloclear");
    cmdalloclose = named(new QPushButton(QStringLiteral("C&lose"), framallocate), "cmdalloclose");
    cmdaloclose = named(new QPushButton(QStringLiteral("X"), framallocate), "cmdaloclose");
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
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(flx, 1);
    main->addWidget(framallocate);
    main->addLayout(foot);
    main->addLayout(buttonRow());
    resize(900, 560);

    msfgallocate->setFormatString(
        QStringLiteral("   |Sl No:|^VNO|^Date         |>Amount      |>Paid          |>Balance    |>Payment"));

    connect(cmdshowallocate, &QPushButton::clicked, this, &frmCashRcpt::cmdshowallocate_Click);
    connect(cmdpost, &QPushButton::clicked, this, &frmCashRcpt::cmdpost_Click);
    connect(cmdaloclear, &QPushButton::clicked, this, &frmCashRcpt::cmdaloclear_Click);
    connect(cmdalloclose, &QPushButton::clicked, this, &frmCashRcpt::cmdalloclose_Click);
    connect(cmdaloclose, &QPushButton::clicked, this, [this] {
        cmdalloclose_Click();
        NTxtamt->setText(QStringLiteral("0.00"));
    });

    connect(flx, &FlexGrid::GotFocus, this, &frmCashRcpt::enterCell);
    connect(flx, &FlexGrid::Scroll, this, &frmCashRcpt::putEditorsAway);
    connect(txtAmt, &NumericText::KeyDown, this, &frmCashRcpt::amountKeyDown);
    connect(bcVType, &BCombo::KeyDown, this, &frmCashRcpt::vtypeKeyDown);
    // A bill type erased takes the row's bill number with it at once: a number
    // kept under no type would mark the row as half a bill. (The type itself is
    // never written into the number cell: a party without bills would keep it
    // there and the row would be saved as settling bill 0.)
    connect(bcVType, &BCombo::Change, this, [this] {
        QWidget* typing = QApplication::focusWidget();
        if (!typing || !(typing == bcVType || bcVType->isAncestorOf(typing)) || blnEntriesLocked) return;
        if (bcVType->Text().trimmed().isEmpty()) flx->setTextMatrix(flx->Row(), ColVNo, QString());
    });
    connect(BCVno, &BCombo::KeyDown, this, &frmCashRcpt::vnoKeyDown);
    connect(BCVno, &BCombo::Click, this, &frmCashRcpt::showPartyBillNo);
    connect(BCVno, &BCombo::LostFocus, this, [this] {
        lblcpvno->hide();
        lblPVno->hide();
    });
    connect(dtpChdate, &DatePicker::KeyDown, this, &frmCashRcpt::chequeDateKeyDown);
    keepTypedInPeriod({dtpChdate});
    connect(dtpChdate, &DatePicker::Change, this, [this] {
        if (dtpChdate->isVisible()) flx->setTextMatrix(flx->Row(), ColChqDate, dtpChdate->Value().toString(kDateForm));
    });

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
    convertTotalOf(lblTotAmt);
    connect(txtaloamt, &QLineEdit::editingFinished, this, &frmCashRcpt::spreadAllocationTotal);
    connect(msfgallocate, &FlexGrid::EnterCell, this, &frmCashRcpt::allocationEnterCell);
    connect(msfgallocate, &FlexGrid::LeaveCell, this, &frmCashRcpt::allocationLeaveCell);
    connect(NTxtamt, &NumericText::KeyDown, this, &frmCashRcpt::allocationKeyDown);
    // A scroll puts the Payment editor away holding what was typed, the focus
    // staying with the bill list; the cell takes it when it is left (a key, a
    // click on another cell or elsewhere, Post).
    connect(msfgallocate, &FlexGrid::Scroll, this, &frmCashRcpt::putAllocationEditorAway);
    connect(msfgallocate, &FlexGrid::LostFocus, this, [this] {
        if (!msfgallocate->holdsScrolledEditors()) return;
        allocationLeaveCell();
        NTxtamt->hide();
    });
    // The focus leaving the Payment editor (a click on the total box, a button)
    // writes what it holds into its cell; a negative payment is emptied.
    connect(NTxtamt, &NumericText::Validate, this, [this](bool&) {
        if (puttingAllocationAway_) return;
        const int r = msfgallocate->Row();
        if (!NTxtamt->isVisible() || r < 1 || r >= msfgallocate->Rows() || msfgallocate->Col() != 7) return;
        const Money m = cellAmount(NTxtamt->Text());
        if (m.isNegative()) {
            NTxtamt->setText(QString());
            return;
        }
        msfgallocate->setTextMatrix(r, 7, m.toString(2));
        recomputeAllocationTotal();
        NTxtamt->hide();
    });
    connect(NTxtamt, &NumericText::LostFocus, this, [this] {
        if (puttingAllocationAway_) return;
        recomputeAllocationTotal();
        const int r = msfgallocate->Row();
        if (r >= 1 && r < msfgallocate->Rows())
            NTxtamt->setText(cellAmount(msfgallocate->TextMatrix(r, 7)).toString());
    });
    // The total takes digits, one decimal point and a leading minus sign.
    connect(ControlEvents::of(txtaloamt), &ControlEvents::KeyPress, this, [this](int& ascii) {
        const QString text = txtaloamt->text();
        if (ascii == 8 || (ascii >= '0' && ascii <= '9')) return;
        if (ascii == '.' && !text.contains(QLatin1Char('.'))) return;
        if (ascii == '-' && !text.contains(QLatin1Char('-')) && txtaloamt->cursorPosition() <= 1) return;
        ascii = 0;
    });
    connect(NTxtamt, &NumericText::Change, this, [this] {
        const int r = msfgallocate->Row();
        if (r < 1 || r >= msfgallocate->Rows()) return;
        const Money balance = cellAmount(msfgallocate->TextMatrix(r, 6));
        if (cellAmount(NTxtamt->Text()) > balance) NTxtamt->setText(balance.toString(2));
    });

    // F7, on its release: a receipt takes it alone, a payment with any
    // modifiers held.
    wireFrame(f7Held, true);
}

// ---- loading, clearing, numbering ----------------------------------------------------------

void frmCashRcpt::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    const bool bank = kind().bank;
    try {
        loadFrame();
        lblcpvno->setVisible(false);
        lblPVno->setVisible(false);
        dtpChdate->setValue(GivePeriodDate(QDate::currentDate()));
        bcVType->Clear();
        for (const QString& t : kind().billTypes) bcVType->AddItem(t);
        flx->setColWidth(ColLedCode, 0);
        flx->setColWidth(ColChqNo, bank ? 2205 : 0);
        flx->setColWidth(ColChqDate, bank ? 1350 : 0);
        watchEntries([this] { return bcCashAcc->Text() + QLatin1Char('\n') + txtComment->text(); });
        Clear();
        GetVNo();
        setDefaultAccount();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

AccountVoucherSettings frmCashRcpt::frameSettings() const {
    AccountVoucherSettings s;
    s.widthsWindow = QStringLiteral("frmCashPay");
    s.widthsType = strTransType;
    s.colourSection = kind().colourSection;
    s.printing = kind().printing;
    s.printSetting = kind().printSetting;
    s.layoutSlot = kind().layoutSlot;
    s.layoutFilter = kind().layoutFilter;
    s.periodPicker = true;
    // A receipt's amount refused as its editor is left says so in its own words.
    if (!kind().payment) s.leavingLimitText = QStringLiteral("Values entered is outside the permited limit");
    return s;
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
        lockHeader(false);
        sbSetPeriodPicker(dtpDate, QString());
        blnEntriesLocked = true;
        clearLines();
        hideEditors();
        txtAmt->setText(QString());
        txtNarration->clear();
        bcVType->setListIndex(-1);
        txtComment->clear();
        lblTotAmt->setText(QStringLiteral("0.00"));
        currency->setListIndex(-1);
        currency->setEnabled(true);
        newVoucherButtons();
        cmdshowallocate->setEnabled(true);
        framallocate->hide();
        blnNewVoucher = true;
        recalled_.reset();
        blnEntriesLocked = false;
        if (TxtVNo->isEnabled() && TxtVNo->isVisible()) TxtVNo->setFocus();
        // A receipt takes its kept widths again at every Clear; a payment only
        // at Load, so that the user's resizing stays through Clear (and the
        // Clear after each save) and is what its close keeps.
        if (kind().payment) flx->setColWidth(ColLedCode, 0);
        else applyWidths();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    UnsavedEntries::settle(this);
}

std::optional<qint32> frmCashRcpt::proposedNumber() { return nextReceiptNo(gConn, strTransType); }

void frmCashRcpt::EnableGrid() {
    blnEntriesLocked = false;
    flx->unsetCursor();
}

void frmCashRcpt::DisableGrid() {
    blnEntriesLocked = true;
    flx->setCursor(Qt::ForbiddenCursor);
}

// ---- keys ----------------------------------------------------------------------------------

void frmCashRcpt::previewKey(int& key, int shift) {
    // A cash payment's "Party's Voucher No:" caption, with its value, follows the
    // company's purchase-invoice-number option at every key.
    if (kind().type == QLatin1String("CP")) {
        lblcpvno->setVisible(gBlnPurInvoiceNo);
        lblPVno->setVisible(gBlnPurInvoiceNo);
    }
    AccountVoucherWindow::previewKey(key, shift);
}

void frmCashRcpt::amountKeyDown(int& key, int& shift) {
    // Back into the Account cell only while it is empty (it would open the pick list).
    const bool mayGoLeft = flx->Col() > ColAccount && flx->TextMatrix(flx->Row(), ColAccount).trimmed().isEmpty();
    AccountVoucherWindow::amountKeyDown(txtAmt, amountEntry_, ColAmount, key, shift, txtAmt->Text(), mayGoLeft,
                                        [this](int& k, bool s) { return allocationKey(k, s); });
}

void frmCashRcpt::vtypeKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    // A payment's type list moves the caret by no arrow: Left and Right leave
    // the cell from its start and its end and do nothing in between.
    if (kind().payment && !s && (key == KeyCodes::vbKeyLeft || key == KeyCodes::vbKeyRight)) {
        const bool edge = key == KeyCodes::vbKeyLeft ? bcVType->SelStart() == 0
                                                     : bcVType->SelStart() >= bcVType->Text().size();
        if (!edge) {
            key = 0;
            return;
        }
    }
    if (sharedEditorKey(*this, *flx, ColVType, key, s, bcVType->SelStart(), bcVType->Text().size(), std::nullopt) ||
        allocationKey(key, s))
        return;
    // Without Shift the arrows are the pick list's own.
    if ((key == KeyCodes::vbKeyUp || key == KeyCodes::vbKeyDown) && s) {
        const int step = key == KeyCodes::vbKeyUp ? -1 : 1;
        key = 0;
        goToRow(flx->Row() + step);
    }
}

void frmCashRcpt::vnoKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    // A receipt's bill number leaves its cell by Left and Right from the text's
    // start and end; a payment's wherever the caret stands.
    const int caret = kind().payment ? 0 : BCVno->SelStart();
    const qsizetype length = kind().payment ? 0 : BCVno->Text().size();
    if (sharedEditorKey(*this, *flx, ColVNo, key, s, caret, length, BCVno->Text()) ||
        allocationKey(key, s))
        return;
    switch (key) {
    case KeyCodes::vbKeyUp:  // the pick list gets the key as well
        goToRow(flx->Row() - 1);
        return;
    case KeyCodes::vbKeyDown:
        goToRow(flx->Row() + 1);
        return;
    default:
        insertKey(key, s);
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
    const int r = flx->Row();
    const int c = flx->Col();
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
        if (r == flx->Rows() - 1) return NewRow();
        flx->setRow(r + 1);
        goToColumn(flx->TextMatrix(r + 1, ColAccount).isEmpty() ? ColAccount : ColAmount);
        return;
    case KeyCodes::vbKeyLeft:
        if (s || SelStart(*txtNarration) == 0) {
            key = 0;
            const bool one = flx->ColWidth(c - 1) > 0 && (s || !flx->TextMatrix(r, ColVType).isEmpty());
            goToColumn(one ? c - 1 : c - 2);
        }
        return;
    case KeyCodes::vbKeyRight:
        if (s || SelStart(*txtNarration) >= txtNarration->text().size()) {
            key = 0;
            if (c + 1 < ColCount && flx->ColWidth(c + 1) > 0) goToColumn(c + 1);
            else if (c + 2 < ColCount && flx->ColWidth(c + 2) > 0) goToColumn(c + 2);
        }
        return;
    default:
        if (!insertKey(key, s)) rowKey(key, s);
        return;
    }
}

void frmCashRcpt::chequeDateKeyDown(int& key, int& shift) {
    const bool s = shift & kShift;
    const int r = flx->Row();
    if (key == KeyCodes::vbKeyReturn) {
        key = 0;
        if (s || r == flx->Rows() - 1) return NewRow();
        flx->setRow(r + 1);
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
        lblPVno->setText(partyBillNo(gConn, flx->TextMatrix(flx->Row(), ColVType).trimmed(), BCVno->Text()));
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
    lblcpvno->show();
    lblPVno->show();
}

void frmCashRcpt::enterCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    const int c = flx->Col();
    auto shown = [this](int col) { return flx->ColWidth(col) > 15; };
    switch (c) {
    case ColAccount: {
        if (!shown(ColAccount)) return goToColumn(ColAmount);
        AccountLookup* list = gLedgerCache();
        const QString name = flx->TextMatrix(r, ColAccount);
        if (!list) return goToColumn(ColAmount);
        if (list->GetName(list->GetCode(name).toString()).toString() != name) {
            // A name the list does not hold: the row stays incomplete.
            flx->setTextMatrix(r, ColLedCode, QString());
            ShowCross();
            return;
        }
        if (framallocate->isVisible()) cmdalloclose_Click();
        const PickedLedger picked = pickLedger(*list);
        if (picked.name.isNull() || picked.code.isNull()) {
            CmdSave->setFocus();
            return;
        }
        flx->setTextMatrix(r, ColAccount, picked.name.toString());
        flx->setTextMatrix(r, ColLedCode, picked.code.toString());
        flx->setTextMatrix(r, ColVNo, QString());
        ShowCross();
        return goToColumn(ColAmount);
    }
    case ColAmount:
        if (!shown(ColAmount)) return goToColumn(ColVType);
        placeOver(txtAmt);
        amountEntry_->enter(flx->TextMatrix(r, ColAmount));
        txtAmt->setFocus();
        return;
    case ColVType:
        if (!shown(ColVType)) return goToColumn(ColVNo);
        placeOver(bcVType);
        bcVType->setListIndex(bcVType->ListTextIndex(flx->TextMatrix(r, ColVType)));
        if (bcVType->ListIndex() < 0) bcVType->setText(QString());
        bcVType->setFocus();
        return;
    case ColVNo: {
        const QString type = flx->TextMatrix(r, ColVType).trimmed();
        if (!shown(ColVNo) || type.isEmpty()) return goToColumn(ColNarration);
        BCVno->Clear();
        for (const QString& n : billNumbers(gConn, type, flx->TextMatrix(r, ColLedCode))) BCVno->AddItem(n);
        placeOver(BCVno);
        // The bill the row holds stays; an empty cell takes the last bill listed.
        if (flx->TextMatrix(r, ColVNo).isEmpty() && BCVno->ListCount() > 0)
            flx->setTextMatrix(r, ColVNo, BCVno->List(BCVno->ListCount() - 1));
        BCVno->setListIndex(BCVno->ListTextIndex(flx->TextMatrix(r, ColVNo)));
        if (BCVno->ListIndex() < 0) BCVno->setText(flx->TextMatrix(r, ColVNo));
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
        txtNarration->setText(flx->TextMatrix(r, c));
        txtNarration->setFocus();
        // A cheque without a date takes today's, in the short date form; the
        // cheque-date picker writes its own form once the cell is edited there.
        if (c == ColChqNo && flx->TextMatrix(r, ColChqDate).trimmed().isEmpty())
            flx->setTextMatrix(r, ColChqDate, formatShortDate(QDate::currentDate()));
        return;
    }
    case ColChqDate:
        if (!shown(ColChqNo)) return;
        placeOver(dtpChdate);
        if (const auto d = parseDate(flx->TextMatrix(r, ColChqDate))) dtpChdate->setValue(*d);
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
    if (flx->Col() != ColAmount) return true;
    return AccountVoucherWindow::commitAmount(txtAmt, amountEntry_, fnFormatNumber(QVariant(0)));
}

void frmCashRcpt::leaveCell() {
    if (blnEntriesLocked) return;
    const int r = flx->Row();
    switch (flx->Col()) {
    case ColAmount:
        leaveAmount(txtAmt, amountEntry_, fnFormatNumber(QVariant(0)));
        break;
    case ColVType:
        if (takesEditor(bcVType)) {
            if (bcVType->ListTextIndex(bcVType->Text()) < 0) bcVType->setText(QString());
            if (flx->TextMatrix(r, ColVType) != bcVType->Text()) flx->setTextMatrix(r, ColVNo, QString());
            flx->setTextMatrix(r, ColVType, bcVType->Text());
            bcVType->setListIndex(-1);
            bcVType->hide();
        }
        break;
    case ColVNo:
        if (!flx->TextMatrix(r, ColVType).isEmpty() && takesEditor(BCVno)) {
            flx->setTextMatrix(r, ColVNo, BCVno->Text());
            BCVno->setListIndex(-1);
            BCVno->hide();
        }
        break;
    case ColChqDate:
        if (takesEditor(dtpChdate)) {
            flx->setTextMatrix(r, ColChqDate, dtpChdate->Value().toString(kDateForm));
            dtpChdate->hide();
        }
        break;
    case ColNarration:
    case ColRemarks:
    case ColChqNo:
        if (takesEditor(txtNarration)) {
            flx->setTextMatrix(r, flx->Col(), txtNarration->text());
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
    const int r = flx->Row();
    if (r < 1 || r >= flx->Rows()) return;
    const QString account = flx->TextMatrix(r, ColAccount).trimmed();
    const bool complete = !account.isEmpty() && !flx->TextMatrix(r, ColLedCode).trimmed().isEmpty() &&
                          !cellAmount(flx->TextMatrix(r, ColAmount)).isZero() && account != bcCashAcc->Text();
    bool mark = !complete;
    if (complete) {
        const bool noType = flx->TextMatrix(r, ColVType).trimmed().isEmpty();
        const bool noNo = flx->TextMatrix(r, ColVNo).trimmed().isEmpty();
        mark = noType != noNo;
    }
    flx->setTextMatrix(r, ColMark, mark ? QStringLiteral("x") : QString());
    sbCalcTotal();
}

void frmCashRcpt::sbCalcTotal() {
    Money total;
    for (int r = 1; r < flx->Rows(); ++r)
        if (flx->TextMatrix(r, ColMark).isEmpty()) total += cellAmount(flx->TextMatrix(r, ColAmount));
    lblTotAmt->setText(formatted(total));
    currency->setLocalCurrencyAmt(total);
    currency->calculate();
}

bool frmCashRcpt::insertKey(int& key, bool shift) {
    if (key != KeyCodes::vbKeyInsert) return false;
    if (!shift) {
        key = 0;
        insertRow();
    }
    return true;
}

void frmCashRcpt::insertRow() {
    leaveCell();
    blnEntriesLocked = true;
    const int r = flx->Row();
    flx->AddItem(QStringLiteral("x"), r);
    flx->setRow(r);
    blnEntriesLocked = false;
    SlNoRow();
    goToColumn(ColAccount);
}

void frmCashRcpt::DeleteRow() {
    removeCurrentRow();
    blnEntriesLocked = false;
    sbCalcTotal();
    enterCell();
}

void frmCashRcpt::applyWidths() {
    applyKeptWidths();
    if (!kind().bank) {
        flx->setColWidth(ColChqNo, 0);
        flx->setColWidth(ColChqDate, 0);
    }
}

// ---- the allocation ------------------------------------------------------------------------

void frmCashRcpt::cmdshowallocate_Click() {
    if (!cmdshowallocate->isEnabled()) return;
    leaveCell();
    allocationRow_ = flx->Row();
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

void frmCashRcpt::putAllocationEditorAway() {
    if (!NTxtamt->isVisible()) return;
    QWidget* f = QApplication::focusWidget();
    const QScopedValueRollback<bool> quiet(puttingAllocationAway_, true);
    if (f && (f == NTxtamt || NTxtamt->isAncestorOf(f))) msfgallocate->setFocus();
    NTxtamt->hide();
}

void frmCashRcpt::allocationLeaveCell() {
    msfgallocate->bringBackScrolledEditors();  // what a scroll put away is written now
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
    if (NTxtamt->isVisible() || msfgallocate->holdsScrolledEditors()) allocationLeaveCell();
    // Only the row the allocation was opened from is replaced; its party takes the bills.
    const int from = allocationRow_ >= 1 && allocationRow_ < flx->Rows() ? allocationRow_ : 1;
    const QString account = flx->TextMatrix(from, ColAccount);
    const QString ledCode = flx->TextMatrix(from, ColLedCode);
    const QString narration = flx->TextMatrix(from, ColNarration);
    const QString remarks = flx->TextMatrix(from, ColRemarks);
    blnEntriesLocked = true;
    hideEditors();
    int at = from;
    bool first = true;
    for (int i = 1; i < msfgallocate->Rows(); ++i) {
        const Money pay = cellAmount(msfgallocate->TextMatrix(i, 7));
        if (pay.isZero()) continue;
        if (!first) {
            ++at;
            flx->AddItem(QString(), at);
        }
        first = false;
        const BillReference bill = splitBillReference(msfgallocate->TextMatrix(i, 2));
        flx->setTextMatrix(at, ColAccount, account);
        flx->setTextMatrix(at, ColLedCode, ledCode);
        flx->setTextMatrix(at, ColAmount, formatted(pay));
        flx->setTextMatrix(at, ColVType, bill.type);
        flx->setTextMatrix(at, ColVNo, bill.number);
        flx->setTextMatrix(at, ColNarration, narration);
        flx->setTextMatrix(at, ColRemarks, remarks);
    }
    // After the bills, a row of the same party with no amount, ready for more
    // entry; its mark keeps it out of the save.
    if (!first) {
        ++at;
        flx->AddItem(QString(), at);
        flx->setTextMatrix(at, ColAccount, account);
        flx->setTextMatrix(at, ColLedCode, ledCode);
    }
    SlNoRow();
    for (int r = from; r <= at; ++r) {
        flx->setRow(r);
        ShowCross();
    }
    blnEntriesLocked = false;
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
    flx->setRow(allocationRow_ >= 1 && allocationRow_ < flx->Rows() ? allocationRow_ : 1);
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
    for (int i = 1; i < flx->Rows(); ++i) {
        if (!flx->TextMatrix(i, ColMark).isEmpty()) {
            if (skippedRows) *skippedRows << i;
            continue;
        }
        ReceiptRow row;
        row.ledCode = flx->TextMatrix(i, ColLedCode).trimmed();
        row.accountName = flx->TextMatrix(i, ColAccount);
        row.amount = cellAmount(flx->TextMatrix(i, ColAmount));
        row.billType = flx->TextMatrix(i, ColVType);
        row.billNo = flx->TextMatrix(i, ColVNo);
        row.narration = flx->TextMatrix(i, ColNarration);
        row.remarks = flx->TextMatrix(i, ColRemarks);
        if (kind().bank) {
            row.chequeNo = flx->TextMatrix(i, ColChqNo).trimmed();
            if (!row.chequeNo.isEmpty()) row.chequeDate = parseDate(flx->TextMatrix(i, ColChqDate)).value_or(QDate());
        }
        r.rows << row;
    }
    return r;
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
        if (!blnEntriesLocked) flx->setFocus();
        blnEntriesLocked = true;
        flx->setRow(1);
        flx->setCol(ColAccount);
        blnEntriesLocked = false;
        return;
    }
    if (!goOnWithout(skipped, QStringLiteral("The row[s] "), QStringLiteral(" cannot be saved.\n Do you want to continue?"),
                     MsgBox::YesNo | MsgBox::Information, windowTitle()))
        return;
    if (refusedByEditLock() || !checkDate()) return;
    receipt.date = dtpDate->Value();

    ReceiptSaveOptions options;
    options.isNew = blnNewVoucher;
    if (!blnNewVoucher) options.recalled = recalled_;
    options.exceedBudget = gExceedBudget;
    ReceiptSaveResult result;
    Transaction::discardLeftover(gConn);
    Outcome out = saveReceipt(gConn, receipt, options, &result);
    if (!out.ok() && out.message().isEmpty() && !result.overBudget.isEmpty()) {
        if (!budgetAllowsSave(BudgetVerdict::Ask, BudgetWording::accountsVoucher(), result.overBudget.join(QLatin1Char(',')),
                              windowTitle(), this))
            return;
        options.budgetConfirmed = true;
        out = saveReceipt(gConn, receipt, options, &result);
    }
    if (!out.ok()) {
        out.show(this, windowTitle());
        if (result.refusedRow >= 0 && blnNewVoucher) {
            blnEntriesLocked = true;
            flx->setCol(ColChqNo);
            blnEntriesLocked = false;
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

void frmCashRcpt::resetAfterSave() {
    Clear();
    GetVNo();
    setDefaultAccount();
    dtpDate->setFocus();
    sbSetPeriodPicker(dtpDate, QString());
}

// ---- recall, edit, delete ------------------------------------------------------------------

void frmCashRcpt::showReceipt(const Receipt& r) {
    sbSetPeriodPicker(dtpDate, r.date.toString(kDateForm));
    if (!r.currencyCode.isEmpty()) {
        // Kept while the receipt is shown, until a currency is picked.
        currency->showRecalled(r.currencyCode, r.exRate);
    }
    bcCashAcc->setListIndex(bcCashAcc->ItemTextIndex(r.cashLedCode));
    txtComment->setText(r.comment);
    // A receipt's recall keeps its first line current; a payment's ends on its last.
    prepareRows(int(r.rows.size()), kind().payment);
    for (int i = 0; i < r.rows.size(); ++i) {
        const ReceiptRow& row = r.rows.at(i);
        const int g = i + 1;
        flx->setTextMatrix(g, ColMark, QString());
        flx->setTextMatrix(g, ColSl, QString::number(g));
        flx->setTextMatrix(g, ColAccount, row.accountName);
        flx->setTextMatrix(g, ColAmount, formatted(row.amount));
        flx->setTextMatrix(g, ColVType, row.billType);
        flx->setTextMatrix(g, ColVNo, row.billNo);
        flx->setTextMatrix(g, ColNarration, row.narration);
        flx->setTextMatrix(g, ColRemarks, row.remarks);
        flx->setTextMatrix(g, ColLedCode, row.ledCode);
        if (kind().bank) {
            flx->setTextMatrix(g, ColChqNo, row.chequeNo);
            flx->setTextMatrix(g, ColChqDate, row.chequeNo.isEmpty() ? QString() : row.chequeDate.toString(kDateForm));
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
        lockHeader(true);
        showLocked();
        return true;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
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
    if (!allowed(QLatin1Char('E')) || refusedAfterClosing(QStringLiteral("User has no right to edit this voucher"), cmdedit))
        return;
    if (!CanEdit()) {
        MsgBox::show(QStringLiteral("Cannot Edit from here. Record is entered through Sales Invoice"), MsgBox::Information,
                     windowTitle(), this);
        return;
    }
    // The current cell's value goes into its editor, which the grid shows when the cell is entered.
    const QString cell = flx->TextMatrix(flx->Row(), flx->Col());
    switch (flx->Col()) {
    case ColAmount: txtAmt->setText(cell); break;
    case ColVType: bcVType->setListIndex(bcVType->ListTextIndex(cell)); break;
    case ColNarration:
    case ColRemarks: txtNarration->setText(cell); break;
    default: break;
    }
    openForEdit();
    cmdshowallocate->setEnabled(true);
    EnableGrid();
    dtpDate->setFocus();
}

void frmCashRcpt::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (!CanEdit()) {
        MsgBox::show(QStringLiteral("The Transaction Cannot be Deleted"), MsgBox::Information, windowTitle(), this);
        return;
    }
    if (refusedAfterClosing(QStringLiteral("User has no right to delete this voucher"), CmdDelete)) return;
    if (MsgBox::show(kind().deleteQuestion,
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, windowTitle(), this) != MsgBox::Yes)
        return;
    // The account and the parties the voucher moved get their list balances anew.
    const QStringList codes = shownLedgers(bcCashAcc->ItemText(bcCashAcc->ListIndex()), ColLedCode);
    const qint32 n = TxtVNo->Text().trimmed().toInt();
    if (!removeStored(codes, [&] { return deleteReceipt(gConn, strTransType, n, recalled_); })) return;
    startNewVoucher();
    if (TxtVNo->isEnabled()) TxtVNo->setFocus();
}

void frmCashRcpt::startNewVoucher() {
    Clear();
    GetVNo();
    setDefaultAccount();
}

bool frmCashRcpt::storedUnder(qint32 number) { return loadReceipt(gConn, strTransType, number).has_value(); }

void frmCashRcpt::numberEntered() {
    if (!dtpDate->isEnabled()) return;
    dtpDate->setFocus();
    if (!vnoLocked_ && UnsavedEntries::mayRecall(this, keepsLines())) ShowRecord();
}

// ---- the payment window --------------------------------------------------------------------

frmCashPay::frmCashPay(QWidget* parent) : frmCashRcpt(parent, KeyPreview::Held::AnyModifiers) {
    setObjectName(QStringLiteral("frmCashPay"));
    strTransType = QStringLiteral("CP");
    remarkEntersAccount_ = true;
    setWindowTitle(kind().caption);
    chkPrint->setToolTip(QStringLiteral("Tick if you want to Print Voucher while saving(ALT+V)"));
    currency->setToolTip(QStringLiteral("Select currency"));
}
