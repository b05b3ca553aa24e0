#include "CashVoucherFixture.h"
#include "support/BooksCheck.h"

#include "accounts/AccountsWindows.h"
#include "accounts/ReceiptStore.h"
#include "accounts/frmCashRcpt.h"
#include "core/controls/NumericText.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class CashPayWindowTest : public CashVoucherWindowTest {
protected:
    void SetUp() override {
        CashVoucherWindowTest::SetUp();
        for (const char* section : {"CP", "BP"})
            for (const char* k : {"Account", "Amount", "V Type", "VNo", "Narration", "Remarks", "Cheque No", "Cheque Date"})
                sbSaveColWidths(QString::fromLatin1(section) + "\\ColWidths", QString::fromLatin1(k), 0);
    }
    void TearDown() override {
        CashVoucherWindowTest::TearDown();
        PrintHook::installed = nullptr;
        frmCashRcpt::chooseLayoutFile = nullptr;
    }
    frmCashRcpt* openWindow(const char* type) {
        return openVoucherWindow<frmCashPay>(type, QString::fromLatin1(type) == "BP" ? 16 : 13);
    }
    static QStringList billTypes(frmCashRcpt* w) {
        auto* types = child<BCombo>(w, "bcVType");
        QStringList out;
        for (int i = 0; i < types->ListCount(); ++i) out << types->List(i);
        return out;
    }
};

// Enter in the comment goes into the grid: a payment's to the line's account,
// a receipt's to its amount once the line has an account.
TEST_F(CashPayWindowTest, EnterInTheCommentGoesIntoTheGrid) {
    const struct {
        std::function<frmCashRcpt*()> open;
        int empty, filled;  // the column Enter goes to on a line without and with an account
    } cases[] = {{[this] { return openWindow("CP"); }, frmCashRcpt::ColAccount, frmCashRcpt::ColAccount},
                 {[this] { return openVoucherWindow<frmCashRcpt>("CR", 14); }, frmCashRcpt::ColAccount, frmCashRcpt::ColAmount}};
    for (const auto& c : cases) {
        frmCashRcpt* w = c.open();
        SCOPED_TRACE(w->objectName().toStdString());
        FlexGrid* g = w->grid();
        auto* comment = child<QLineEdit>(w, "txtComment");
        for (const bool filled : {false, true}) {
            if (filled) enterRow(w, "Alpha Stores", "200");
            comment->setFocus();
            pump();
            key(comment, Qt::Key_Return);
            EXPECT_EQ(g->Row(), 1);
            EXPECT_EQ(g->Col(), filled ? c.filled : c.empty);
        }
        delete w;
        pump();
    }
}

TEST_F(CashPayWindowTest, BankPaymentTypedByKeysDebitsThePartyAndRecordsTheCheque) {
    // The window the menu's "frmCashPay" command opens.
    registerAccountsWindows();
    std::unique_ptr<QWidget> made(WindowRegistry::window(QStringLiteral("frmCashPay")));
    ASSERT_TRUE(qobject_cast<frmCashPay*>(made.get()));
    made.reset();
    WindowRegistry::unregisterWindow(QStringLiteral("frmCashPay"));
    WindowRegistry::unregisterWindow(QStringLiteral("frmCashRcpt"));

    auto* w = openWindow("BP");
    EXPECT_EQ(billTypes(w), QStringList({"PI", "SR"}));
    EXPECT_EQ(child<BCombo>(w, "bcCashAcc")->Text(), "City Bank");
    EXPECT_FALSE(child<QPushButton>(w, "CmdPrint")->isEnabled());  // nothing saved to print yet
    EXPECT_TRUE(child<QCheckBox>(w, "chkPrint")->isEnabled());
    FlexGrid* g = w->grid();
    EXPECT_EQ(g->ColWidth(frmCashRcpt::ColChqNo), 2205);

    enterRow(w, "Alpha Stores", "200");
    key(focused(), Qt::Key_Return);  // no bill type: past VNo to Narration
    ASSERT_EQ(g->Col(), frmCashRcpt::ColNarration);
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmCashRcpt::ColChqNo);
    QTest::keyClicks(focused(), "Q-7");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "200.00");

    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'BP' ORDER BY SlNo"),
              QStringList({"1|P1|City Bank|200.0000|-", "2|B1|Alpha Stores|-|200.0000"}));
    EXPECT_EQ(rows("SELECT d.LedCode, d.ChqNo, p.TransType FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode"),
              QStringList({"P1|Q-7|BP"}));
    EXPECT_EQ(balanceOf("B1"), Money(-200));
    EXPECT_EQ(balanceOf("P1"), Money(200));
    EXPECT_TRUE(list->updated.contains("B1"));
    EXPECT_TRUE(list->updated.contains("P1"));
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "2");
    EXPECT_TRUE(w->blnNewVoucher);
}

TEST_F(CashPayWindowTest, CashPaymentOffersItsBillsShowsThePartyNumberAndRefusesWithoutAccount) {
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeCr, Cancelled, RegNo) "
                   "VALUES (1, 'PI', 4, '2026-12-01', 'P1', 0, 'INV-77')");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM TransactionMaster");
    BooksCheck::standPostings(conn());
    auto* w = openWindow("CP");
    EXPECT_EQ(billTypes(w), QStringList({"PI", "SR", "OB-SR", "OB-PI"}));
    FlexGrid* g = w->grid();
    EXPECT_EQ(g->ColWidth(frmCashRcpt::ColChqNo), 0);

    enterRow(w, "Alpha Stores", "40");
    ASSERT_EQ(g->Col(), frmCashRcpt::ColVType);
    auto* types = child<BCombo>(w, "bcVType");
    types->setListIndex(0);  // "PI"
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmCashRcpt::ColVNo);
    auto* bills = child<BCombo>(w, "BCVno");
    ASSERT_EQ(bills->ListCount(), 1);
    bills->setListIndex(0);
    emit bills->Click();
    EXPECT_EQ(child<QLabel>(w, "lblPVno")->text(), "INV-77");
    EXPECT_TRUE(child<QLabel>(w, "lblcpvno")->isVisible());
    {
        // The caption and its value follow the company's purchase-invoice-number
        // option at every key of a cash payment.
        Restore<bool> keep(gBlnPurInvoiceNo);
        gBlnPurInvoiceNo = false;
        key(focused(), Qt::Key_Shift);
        EXPECT_FALSE(child<QLabel>(w, "lblcpvno")->isVisible());
        EXPECT_FALSE(child<QLabel>(w, "lblPVno")->isVisible());
        gBlnPurInvoiceNo = true;
        key(focused(), Qt::Key_Shift);
        EXPECT_TRUE(child<QLabel>(w, "lblcpvno")->isVisible());
        EXPECT_TRUE(child<QLabel>(w, "lblPVno")->isVisible());
    }
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "4");
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");

    // Without a paying account nothing is saved and the grid stays as typed.
    child<BCombo>(w, "bcCashAcc")->setListIndex(-1);
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.value(messages.size() - 1), "Select a Cash Account");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CP'"), 0);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");

    // Without the Save right of menu 13 neither.
    child<BCombo>(w, "bcCashAcc")->setListIndex(child<BCombo>(w, "bcCashAcc")->ListTextIndex("Cash"));
    loginWithoutRights();
    messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList({RightsHook::kNoRightMessage}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CP'"), 0);
}

// Moving into an empty VNo cell takes the party's last bill of the line's type,
// the bills listed oldest first (by date, then number, whatever order the rows
// were stored in); a cancelled bill and another party's are not listed. The
// line is then whole and counts. A cell that holds a bill keeps it.
TEST_F(CashPayWindowTest, AnEmptyBillNumberTakesThePartysLastBill) {
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeCr, Cancelled) VALUES "
                   "(1, 'PI', 6, '2026-12-03', 'P1', 0), (2, 'PI', 5, '2026-12-01', 'P1', 0), "
                   "(3, 'PI', 4, '2026-12-01', 'P1', 0), (4, 'PI', 9, '2026-12-05', 'P1', 1), "
                   "(5, 'PI', 8, '2026-12-09', 'P2', 0)");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM TransactionMaster");
    BooksCheck::standPostings(conn());
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '10', 'PI', 'Cr', 40, '2026-04-01', -40), "
                   "(2, 'P1', 2, '9', 'PI', 'Cr', 20, '2026-04-01', -20)");
    const struct {
        const char* payment;
        int typeSteps;  // Down in the type list from "PI"
        QStringList listed;
        const char* last;
    } cases[] = {{"CP", 0, {"4", "5", "6"}, "6"},
                 {"BP", 0, {"4", "5", "6"}, "6"},
                 {"CP", 3, {"9", "10"}, "10"}};  // "OB-PI": the typed numbers as numbers
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.payment) + " step " + std::to_string(c.typeSteps));
        auto* w = openWindow(c.payment);
        FlexGrid* g = w->grid();
        enterRow(w, "Alpha Stores", "40");
        ASSERT_EQ(g->Col(), frmCashRcpt::ColVType);
        auto* types = child<BCombo>(w, "bcVType");
        types->setListIndex(c.typeSteps);
        key(focused(), Qt::Key_Return);
        ASSERT_EQ(g->Col(), frmCashRcpt::ColVNo);
        auto* bills = child<BCombo>(w, "BCVno");
        QStringList listed;
        for (int i = 0; i < bills->ListCount(); ++i) listed << bills->List(i);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), c.last);
        EXPECT_EQ(bills->Text(), c.last);
        EXPECT_EQ(bills->ListIndex(), int(c.listed.size()) - 1);
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(g->Col(), frmCashRcpt::ColNarration);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), c.last);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");
        EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "40.00");

        // A bill chosen stays when the cell is entered again.
        g->setCol(frmCashRcpt::ColVNo);
        pump();
        bills->setListIndex(0);
        key(focused(), Qt::Key_Return);
        g->setCol(frmCashRcpt::ColVNo);
        pump();
        EXPECT_EQ(bills->Text(), c.listed.first());
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), c.listed.first());
        delete w;
    }
}

// The payment window's own tips, the same for cash and bank payments.
TEST_F(CashPayWindowTest, PaymentWindowsCarryTheirOwnTips) {
    for (const char* type : {"CP", "BP"}) {
        SCOPED_TRACE(type);
        auto* w = openWindow(type);
        EXPECT_EQ(child<QCheckBox>(w, "chkPrint")->toolTip(), "Tick if you want to Print Voucher while saving(ALT+V)");
        EXPECT_EQ(child<QWidget>(w, "CurrencyCvtr")->toolTip(), "Select currency");
        EXPECT_EQ(child<QWidget>(w, "txtComment")->toolTip(), "Enter comment about the transaction");
        EXPECT_EQ(child<QWidget>(w, "CmdDelete")->toolTip(), "Delete data (Alt+ D)");
        w->close();
        pump();
    }
}

// A party over its budget: with setting 2 the save refuses in an OK box without
// an icon and the window keeps the voucher; with setting 1 it asks, without an
// icon, and Yes saves the figures shown.
TEST_F(CashPayWindowTest, PartyOverBudgetIsRefusedOrAskedWithoutIcon) {
    const QDate today = QDate::currentDate();
    conn().execute("DELETE FROM BudgetDet");
    conn().execute("DELETE FROM BudgetMaster");
    conn().execute("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (1, 'Year', ?, ?)",
                   {today.addDays(-30), today.addDays(30)});
    conn().execute("INSERT INTO BudgetDet (BCode, SlNo, LedCode, Amount) VALUES (1, 1, 'P1', 50)");
    Restore<quint8> keep(gExceedBudget);
    QList<MsgBox::Request> asked;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        asked << r;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
    auto* w = openWindow("CP");
    enterRow(w, "Alpha Stores", "1234.57");
    ASSERT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColMark), "");

    gExceedBudget = 2;
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "The voucher will not be saved due to budget exceeding of Alpha Stores");
    EXPECT_EQ(asked[0].buttons, MsgBox::OkOnly);
    EXPECT_EQ(asked[0].icon, MsgBox::NoIcon);
    EXPECT_EQ(asked[0].title, "Cash Payment");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(balanceOf("P1"), Money(0));
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), "1234.57");

    asked.clear();
    gExceedBudget = 1;
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "There are budget exceeding for account[s] Alpha Stores . Continue?");
    EXPECT_EQ(asked[0].buttons, MsgBox::YesNo);
    EXPECT_EQ(asked[0].icon, MsgBox::NoIcon);
    EXPECT_EQ(rows("SELECT SlNo, LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'CP' ORDER BY SlNo"),
              QStringList({"1|P1|1234.5700|-", "2|CA|-|1234.5700"}));
    EXPECT_EQ(balanceOf("P1"), Money::fromText("1234.57"));
    EXPECT_EQ(balanceOf("CA"), Money::fromText("-1234.57"));
    EXPECT_TRUE(w->blnNewVoucher);
}

TEST_F(CashPayWindowTest, RecalledPaymentDeletesOnlyForAdministratorAfterDayClosing) {
    Receipt p = voucher("CP");
    ReceiptRow row = partyRow("P2", "Beta Clinic", Money(75));
    p.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), p, {}).ok());

    auto* w = openWindow("CP");
    recall(w, "1");
    ASSERT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Beta Clinic");
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "75.00");
    EXPECT_TRUE(child<QPushButton>(w, "CmdPrint")->isEnabled());

    gUserId = "clerk";
    gEmpId = "E7";
    RightsHook::buttonRight = [](int menuId, QChar) { return menuId == 13; };
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);
    pump();
    RightsHook::buttonRight = nullptr;
    if (QTime::currentTime() >= QTime(0, 1)) {  // closing at midnight: every later minute is past it
        EXPECT_EQ(messages, QStringList({"User has no right to delete this voucher"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 2);
    }

    gUserId = " ADMIN ";
    gEmpId = "E0";
    messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);  // Yes
    pump();
    gBlnDayClosing = false;
    EXPECT_EQ(messages, QStringList({"Do want to Delete the current record?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CP'"), 0);
    EXPECT_EQ(balanceOf("CA"), Money(0));
    EXPECT_EQ(balanceOf("P2"), Money(0));
    EXPECT_TRUE(w->blnNewVoucher);
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "1");
}

TEST_F(CashPayWindowTest, ColumnWidthsAreKeptPerKindAndCtrlAltRForgetsThem) {
    auto* bank = openWindow("BP");
    const int design = bank->grid()->ColWidth(frmCashRcpt::ColNarration);
    bank->grid()->setColWidth(frmCashRcpt::ColNarration, design + 600);
    bank->grid()->setColWidth(frmCashRcpt::ColChqNo, 900);
    bank->close();
    pump();
    EXPECT_EQ(int(GiveColWidth("BP\\ColWidths", "Narration")), design + 600);

    bank = openWindow("BP");
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColNarration), design + 600);
    auto* cash = openWindow("CP");
    EXPECT_EQ(cash->grid()->ColWidth(frmCashRcpt::ColNarration), design);  // its own section
    cash->close();
    sbSaveColWidths("CP\\ColWidths", "Cheque No", 900);
    cash = openWindow("CP");
    EXPECT_EQ(cash->grid()->ColWidth(frmCashRcpt::ColChqNo), 0);  // a cash payment never shows cheques

    messages.clear();
    bank->activateWindow();
    bank->setFocus();
    pump();
    key(bank, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);  // not with Shift
    EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
    key(bank, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(messages, QStringList({"Restored column width will be applied to \r\nthe grid when you reopen the form"}));
    bank->grid()->setColWidth(frmCashRcpt::ColNarration, design + 900);
    bank->close();
    pump();
    EXPECT_EQ(int(GiveColWidth("BP\\ColWidths", "Narration")), 0);
    bank = openWindow("BP");
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColNarration), design);
}

// A payment takes the kept widths at Load only: the user's resizing stays
// through Clear and is what the close keeps. A receipt takes them again at Clear.
TEST_F(CashPayWindowTest, ClearKeepsThePaymentsResizedColumns) {
    sbSaveColWidths("BP\\ColWidths", "Remarks", 2800);
    sbSaveColWidths("BR\\ColWidths", "Remarks", 2800);
    auto* bank = openWindow("BP");
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColRemarks), 2800);
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColChqNo), 2205);
    bank->grid()->setColWidth(frmCashRcpt::ColRemarks, 3777);
    QTest::mouseClick(child<QPushButton>(bank, "CmdClear"), Qt::LeftButton);
    pump();
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColRemarks), 3777);
    EXPECT_EQ(bank->grid()->ColWidth(frmCashRcpt::ColLedCode), 0);
    bank->close();
    pump();
    EXPECT_EQ(int(GiveColWidth("BP\\ColWidths", "Remarks")), 3777);

    auto* receipt = new frmCashRcpt;
    receipt->strTransType = QStringLiteral("BR");
    receipt = open(receipt, 17);
    receipt->Form_Load();
    pump();
    receipt->grid()->setColWidth(frmCashRcpt::ColRemarks, 3777);
    QTest::mouseClick(child<QPushButton>(receipt, "CmdClear"), Qt::LeftButton);
    pump();
    EXPECT_EQ(receipt->grid()->ColWidth(frmCashRcpt::ColRemarks), 2800);
}

TEST_F(CashPayWindowTest, AllocationKeepsBillsTypedOneByOneAndRaisesTheOpeningBills) {
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '17', 'PI', 'Cr', 400, '2026-04-01', -400), "
                   "(2, 'P1', 2, '18', 'PI', 'Cr', 20, '2026-04-01', -20)");
    auto* w = openWindow("CP");
    enterRow(w, "Alpha Stores", "1");
    key(focused(), Qt::Key_F4);
    FlexGrid* bills = w->allocationGrid();
    ASSERT_EQ(bills->Rows(), 3);
    EXPECT_EQ(bills->TextMatrix(1, 2), "OB-PI-17");

    auto* total = child<QLineEdit>(w, "txtaloamt");
    total->setFocus();
    total->selectAll();
    QTest::keyClicks(total, "420");
    key(total, Qt::Key_Tab);
    EXPECT_EQ(bills->TextMatrix(1, 7), "400.00");
    EXPECT_EQ(bills->TextMatrix(2, 7), "20.00");

    // The second bill is typed down to 5; passing through the total box again keeps it.
    bills->setRow(2);
    bills->setCol(7);
    pump();
    auto* amount = child<NumericText>(w, "NTxtamt");
    ASSERT_TRUE(amount->isVisible());
    amount->setText(QString());
    QTest::keyClicks(focused(), "5");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(total->text(), "405.00");
    total->setFocus();
    key(total, Qt::Key_Tab);
    EXPECT_EQ(bills->TextMatrix(1, 7), "400.00");
    EXPECT_EQ(bills->TextMatrix(2, 7), "5.00");

    QTest::mouseClick(child<QPushButton>(w, "cmdpost"), Qt::LeftButton);
    pump();
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "405.00");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT Balance FROM LedBalanceDet ORDER BY LedBalanceCode"), QStringList({"0.0000", "-15.0000"}));
    EXPECT_EQ(balanceOf("P1"), Money(405));
}

TEST_F(CashPayWindowTest, ArrowsStepThroughPaymentsAndAskBeforeDroppingAnEntry) {
    Receipt p = voucher("CP");
    ReceiptRow row = partyRow("P2", "Beta Clinic", Money(75));
    p.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), p, {}).ok());

    auto* w = openWindow("CP");
    auto* vno = child<NumericText>(w, "TxtVNo");
    ASSERT_EQ(vno->Text(), "2");
    enterRow(w, "Alpha Stores", "30");
    auto* down = child<QToolButton>(w, "udVoucherDown");
    answers = {MsgBox::Cancel};  // stay with the entry
    QTest::mouseClick(down, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.value(messages.size() - 1), UnsavedEntries::questionText("Cash Payment"));
    EXPECT_EQ(vno->Text(), "2");
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");

    answers = {MsgBox::No};  // discard it: voucher 1 is shown
    QTest::mouseClick(down, Qt::LeftButton);
    pump();
    EXPECT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(vno->Text(), "1");
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Beta Clinic");

    // A shown voucher is left without asking; past the last one the window starts a new voucher.
    messages.clear();
    QTest::mouseClick(child<QToolButton>(w, "udVoucherUp"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
    EXPECT_TRUE(w->blnNewVoucher);
    EXPECT_EQ(vno->Text(), "2");
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "");
    EXPECT_EQ(child<BCombo>(w, "bcCashAcc")->Text(), "Cash");
}

TEST_F(CashPayWindowTest, EditedBankPaymentIsSavedAgainAndOneWithoutChequeRecordShowsItsOwnLines) {
    Receipt p = voucher("BP");
    ReceiptRow row = partyRow("P1", "Alpha Stores", Money(100));
    row.chequeNo = "Q-1";
    row.chequeDate = QDate::currentDate();
    p.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), p, {}).ok());
    row.ledCode = "P2";
    row.accountName = "Beta Clinic";
    row.chequeNo.clear();
    p.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), p, {}).ok());
    conn().execute("DELETE FROM PDChequeDetail WHERE PDCCode = 2");
    conn().execute("DELETE FROM PDCheques WHERE PDCCode = 2");

    auto* w = openWindow("BP");
    FlexGrid* g = w->grid();
    recall(w, "1");
    ASSERT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColChqNo), "Q-1");
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    pump();
    ASSERT_NO_FATAL_FAILURE(retypeFirstAmount(w, "250"));
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VNo = 1 ORDER BY SlNo"),
              QStringList({"P1|250.0000|-", "B1|-|250.0000"}));
    EXPECT_EQ(rows("SELECT d.ChqNo, d.Amount FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode WHERE p.VNo = 1"),
              QStringList({"Q-1|250.0000"}));
    EXPECT_EQ(balanceOf("P1"), Money(250));
    EXPECT_EQ(balanceOf("B1"), Money(-350));

    // Voucher 2 lost its cheque record: it is shown from its own lines, never over voucher 1's.
    recall(w, "1");
    QTest::mouseClick(child<QToolButton>(w, "udVoucherUp"), Qt::LeftButton);
    pump();
    ASSERT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "2");
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAccount), "Beta Clinic");
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColChqNo), "");
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "100.00");
}

TEST_F(CashPayWindowTest, PaymentsPrintAfterTheSaveAndChooseTheirOwnLayoutSlot) {
    QStringList printed;
    PrintHook::installed = [&](QWidget* form, QWidget* form2, const QString& type) {
        EXPECT_EQ(form2, nullptr);
        EXPECT_TRUE(type.isEmpty());
        // The voucher is committed and still on screen, under its number.
        printed << form->objectName() + "/" + form->windowTitle() + "/" +
                       child<NumericText>(form, "TxtVNo")->Text() + "/" +
                       QString::number(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'BP'"));
    };
    auto* w = openWindow("BP");
    w->setWindowTitle("Bank Payment");  // as the menu command captions it
    child<QCheckBox>(w, "chkPrint")->setChecked(true);
    enterRow(w, "Alpha Stores", "30");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(printed, QStringList({"frmCashPay/Bank Payment/1/2"}));

    recall(w, "1");
    QTest::mouseClick(child<QPushButton>(w, "CmdPrint"), Qt::LeftButton);
    pump();
    EXPECT_EQ(printed.size(), 2);
    PrintHook::installed = nullptr;

    // F7: the bank payment's slot 9, then the cash payment's slot 11.
    conn().execute("UPDATE layout SET filedest = NULL WHERE slno IN (9, 11)");
    QStringList filters;
    frmCashRcpt::chooseLayoutFile = [&](QWidget*, const QString&, const QString& filter) {
        filters << filter;
        return filter.startsWith("Bank") ? QString("/tmp/l/bank.bpz") : QString("/tmp/l/cash.cpz");
    };
    key(focused(), Qt::Key_F7);
    auto* cash = openWindow("CP");
    child<QLineEdit>(cash, "txtComment")->setFocus();
    pump();
    key(focused(), Qt::Key_F7);
    frmCashRcpt::chooseLayoutFile = nullptr;
    EXPECT_EQ(filters, QStringList({"Bank Payment &    (*.bpz)", "Cash Payment &    (*.cpz)"}));
    EXPECT_EQ(rows("SELECT slno, TRIM(filedest) FROM layout WHERE slno IN (9, 11) ORDER BY slno"),
              QStringList({"9|/tmp/l/bank.bpz", "11|/tmp/l/cash.cpz"}));
}

// A payment's layout key counts on its release whatever modifiers are held.
TEST_F(CashPayWindowTest, LayoutKeyCountsWithModifiersHeld) {
    frmCashRcpt::chooseLayoutFile = [](QWidget*, const QString&, const QString&) {
        return QString("/tmp/l/held.lay");
    };
    const struct {
        const char* type;
        int slot;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"BP", 9, Qt::ShiftModifier},
        {"CP", 11, Qt::ControlModifier},
        {"CP", 11, Qt::ShiftModifier | Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        conn().execute("UPDATE layout SET filedest = NULL WHERE slno = ?", {c.slot});
        auto* w = openWindow(c.type);
        child<QLineEdit>(w, "txtComment")->setFocus();
        pump();
        key(focused(), Qt::Key_F7, c.mods);
        EXPECT_EQ(value("SELECT TRIM(filedest) FROM layout WHERE slno = ?", {c.slot}).toString(), "/tmp/l/held.lay")
            << c.type << " " << c.mods.toInt();
    }
}

// The bill-type and bill-number editors of the four kinds: an erased type
// takes the row's number at once; a payment's type list swallows Left and
// Right away from its text's ends, where a receipt's moves the caret; a
// payment's number leaves its cell by Left and Right wherever the caret is,
// a receipt's only from the text's start and end.
TEST_F(CashPayWindowTest, BillEditorsTakeTheArrowsAsEachKindDoes) {
    const struct {
        const char* type;
        int menu;
        bool payment;
    } kinds[] = {{"CR", 14, false}, {"BR", 17, false}, {"CP", 13, true}, {"BP", 16, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        frmCashRcpt* w = openVoucherWindow<frmCashRcpt>(k.type, k.menu);
        if (k.payment) {
            delete w;
            w = openVoucherWindow<frmCashPay>(k.type, k.menu);
        }
        FlexGrid* g = w->grid();
        auto* types = child<BCombo>(w, "bcVType");
        auto* bills = child<BCombo>(w, "BCVno");
        enterRow(w, "Alpha Stores", "10.15");
        ASSERT_EQ(g->Col(), frmCashRcpt::ColVType);
        types->setListIndex(0);  // "SI" or "PI"
        key(focused(), Qt::Key_Return);
        ASSERT_EQ(g->Col(), frmCashRcpt::ColVNo);
        bills->lineEdit()->selectAll();
        QTest::keyClicks(focused(), "12");
        key(focused(), Qt::Key_Return);
        ASSERT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "12");

        // The number's editor, caret at its end, then at its start.
        g->setCol(frmCashRcpt::ColVNo);
        pump();
        ASSERT_EQ(bills->Text(), "12");
        bills->lineEdit()->setCursorPosition(2);
        key(focused(), Qt::Key_Left);
        EXPECT_EQ(g->Col(), k.payment ? frmCashRcpt::ColVType : frmCashRcpt::ColVNo);
        g->setCol(frmCashRcpt::ColVNo);
        pump();
        bills->lineEdit()->setCursorPosition(0);
        key(focused(), Qt::Key_Right);
        EXPECT_EQ(g->Col(), k.payment ? frmCashRcpt::ColNarration : frmCashRcpt::ColVNo);

        // The type's editor, caret between its letters.
        g->setCol(frmCashRcpt::ColVType);
        pump();
        ASSERT_EQ(types->Text().size(), 2);
        for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right}) {
            types->lineEdit()->setCursorPosition(1);
            key(focused(), arrow);
            EXPECT_EQ(g->Col(), frmCashRcpt::ColVType);
            EXPECT_EQ(types->lineEdit()->cursorPosition(), k.payment ? 1 : arrow == Qt::Key_Left ? 0 : 2) << arrow;
        }
        types->lineEdit()->selectAll();
        key(focused(), Qt::Key_Backspace);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "") << "the number goes with its type at once";
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");
        EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "10.15");
        delete w;
        pump();
    }
}
