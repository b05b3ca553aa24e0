#include "CashVoucherFixture.h"
#include "support/TestDollar.h"
#include "support/BooksCheck.h"
#include "support/DayClosing.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"

#include "accounts/ReceiptStore.h"
#include "core/books/VoucherChecks.h"
#include "accounts/frmCashRcpt.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <deque>

class CashRcptWindowTest : public CashVoucherWindowTest {
protected:
    frmCashRcpt* openWindow(const char* type) {
        return openVoucherWindow<frmCashRcpt>(type, QString::fromLatin1(type) == "BR" ? 17 : 14);
    }
};

TEST_F(CashRcptWindowTest, CashReceiptTypedByKeysIsSavedAndTheWindowStartsAnew) {
    auto* w = openWindow("CR");
    auto* vno = child<NumericText>(w, "TxtVNo");
    EXPECT_EQ(vno->Text(), "1");
    EXPECT_EQ(child<BCombo>(w, "bcCashAcc")->Text(), "Cash");

    enterRow(w, "Alpha Stores", "-150");  // the "-" is refused
    FlexGrid* g = w->grid();
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAmount), "150.00");
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColLedCode), "P1");
    EXPECT_EQ(g->Col(), frmCashRcpt::ColVType);
    key(focused(), Qt::Key_Return, Qt::ShiftModifier);  // a new row, the ledger list opens for it
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");
    EXPECT_EQ(g->TextMatrix(2, frmCashRcpt::ColMark), "x");
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "150.00");

    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.contains("The row[s] 2 cannot be saved.\n Do you want to continue?")) << messages.join('/').toStdString();
    EXPECT_EQ(rows("SELECT SlNo, LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'CR' AND VNo = 1 ORDER BY SlNo"),
              QStringList({"1|P1|-|150.0000", "2|CA|150.0000|-"}));
    EXPECT_EQ(balanceOf("CA"), Money(150));
    EXPECT_EQ(vno->Text(), "2");
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAccount), "");
    EXPECT_TRUE(list->updated.contains("P1"));
}

TEST_F(CashRcptWindowTest, AmountAboveTheLimitIsRefusedOnEnter) {
    auto* w = openWindow("CR");
    list->picks.push_back("Alpha Stores");
    w->grid()->setFocus();
    pump();
    QTest::keyClicks(focused(), "99999999999");
    key(focused(), Qt::Key_Return);
    EXPECT_TRUE(messages.contains("Value entered is outside the permited limit"));
    EXPECT_EQ(w->grid()->Col(), frmCashRcpt::ColAmount);
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), "");
}

// An amount over the limit is refused on its keys with "Value entered ..."; as
// its editor is left (for the comment box, or by Save) a receipt refuses it
// with "Values entered ...", a payment in the words of its keys. Nothing is saved.
TEST_F(CashRcptWindowTest, AnAmountOverTheLimitIsRefusedAsTheEditorIsLeftInEachKindsWords) {
    const QString onKeys = QStringLiteral("Value entered is outside the permited limit");
    const struct {
        const char* type;
        int menu;
        QString leaving;
    } kinds[] = {{"CR", 14, QStringLiteral("Values entered is outside the permited limit")},
                 {"BR", 17, QStringLiteral("Values entered is outside the permited limit")},
                 {"CP", 13, onKeys}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        frmCashRcpt* w = QLatin1String(k.type) == QLatin1String("CP") ? new frmCashPay : new frmCashRcpt;
        w->strTransType = QString::fromLatin1(k.type);
        w = open(w, k.menu);
        w->Form_Load();
        pump();
        auto* amount = child<NumericText>(w, "txtAmt");
        list->picks.push_back("Alpha Stores");
        w->grid()->setFocus();
        pump();
        ASSERT_TRUE(amount->isVisible());
        QTest::keyClicks(focused(), "10000000000.01");
        messages.clear();
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(messages, QStringList{onKeys});
        messages.clear();
        QTest::mouseClick(child<QLineEdit>(w, "txtComment"), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{k.leaving});
        EXPECT_TRUE(amount->isAncestorOf(focused())) << "the editor keeps the focus";
        messages.clear();
        QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{k.leaving});
        EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
        delete w;
        pump();
    }
}

TEST_F(CashRcptWindowTest, AllocationPostReplacesOnlyItsOwnRowWithTheSpreadBills) {
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '17', 'SI', 'Dr', 400, '2026-04-01', 400), (2, 'P1', 2, '18', 'SI', 'Dr', 20, '2026-04-01', 20)");
    auto* w = openWindow("CR");
    enterRow(w, "Beta Clinic", "75");
    list->picks.push_back("Alpha Stores");
    key(focused(), Qt::Key_Return, Qt::ShiftModifier);  // a new row; its Account cell takes the next pick
    FlexGrid* g = w->grid();
    ASSERT_EQ(g->TextMatrix(2, frmCashRcpt::ColAccount), "Alpha Stores");
    key(focused(), Qt::Key_F4);
    FlexGrid* bills = w->allocationGrid();
    ASSERT_EQ(bills->Rows(), 3);
    EXPECT_EQ(bills->TextMatrix(1, 2), "OB-SI-17");
    EXPECT_FALSE(child<QPushButton>(w, "CmdSave")->isEnabled());

    auto* total = child<QLineEdit>(w, "txtaloamt");
    total->setFocus();
    total->selectAll();
    QTest::keyClicks(total, "420");
    key(total, Qt::Key_Tab);
    EXPECT_EQ(bills->TextMatrix(1, 7), "400.00");
    EXPECT_EQ(bills->TextMatrix(2, 7), "20.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdpost"), Qt::LeftButton);
    pump();

    // After the bills, a row of the party with no amount, marked: it is not saved.
    ASSERT_EQ(g->Rows(), 5);
    const QStringList expected = {"|1|Beta Clinic|75.00||", "|2|Alpha Stores|400.00|OB-SI|17",
                                  "|3|Alpha Stores|20.00|OB-SI|18", "x|4|Alpha Stores|||"};
    EXPECT_EQ(g->TextMatrix(4, frmCashRcpt::ColLedCode), "P1");
    for (int r = 1; r <= 4; ++r) {
        QStringList cells;
        for (int c = 0; c <= frmCashRcpt::ColVNo; ++c) cells << g->TextMatrix(r, c);
        EXPECT_EQ(cells.join('|'), expected.at(r - 1));
    }
    EXPECT_TRUE(child<QPushButton>(w, "CmdSave")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "495.00");

    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT Balance FROM LedBalanceDet ORDER BY LedBalanceCode"), QStringList({"0.0000", "0.0000"}));
}

// A payment typed into a bill's editor reaches its cell however the editor is
// left (a click on the total box included); the total box takes digits, one
// point and a leading minus sign alone; a scroll of the bill list keeps it
// out of its cell until the cell is left. Receipts and payments alike.
TEST_F(CashRcptWindowTest, AllocationPaymentsLeftByAClickAreKeptAndTheTotalTakesFiguresAlone) {
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '17', 'SI', 'Dr', 400, '2026-04-01', 400), (2, 'P1', 2, '18', 'SI', 'Dr', 20, '2026-04-01', 20), "
                   "(3, 'P1', 3, '27', 'PI', 'Cr', 300, '2026-04-01', -300), (4, 'P1', 4, '28', 'PI', 'Cr', 30, '2026-04-01', -30)");
    const struct {
        const char* type;
        int menu;
    } kinds[] = {{"CR", 14}, {"CP", 13}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        frmCashRcpt* w = QLatin1String(k.type) == QLatin1String("CP") ? new frmCashPay : new frmCashRcpt;
        w->strTransType = QString::fromLatin1(k.type);
        w = open(w, k.menu);
        w->Form_Load();
        pump();
        enterRow(w, "Alpha Stores", "1");
        key(focused(), Qt::Key_F4);
        FlexGrid* bills = w->allocationGrid();
        ASSERT_EQ(bills->Rows(), 3);
        auto* payment = child<NumericText>(w, "NTxtamt");
        auto* total = child<QLineEdit>(w, "txtaloamt");
        ASSERT_TRUE(payment->isVisible());
        QTest::keyClicks(focused(), "50");
        QTest::mouseClick(total, Qt::LeftButton);
        pump();
        EXPECT_EQ(focused(), total);
        EXPECT_EQ(bills->TextMatrix(1, 7), "50.00");
        EXPECT_EQ(total->text(), "50.00");

        total->selectAll();
        QTest::keyClicks(total, "1a2.5.-0");
        EXPECT_EQ(total->text(), "12.50");
        total->setText(QString());
        QTest::keyClicks(total, "-3-");
        EXPECT_EQ(total->text(), "-3");
        total->setText(QString());
        QTest::keyClicks(total, "1a2");
        EXPECT_EQ(total->text(), "12");
        key(total, Qt::Key_Tab);
        EXPECT_EQ(bills->TextMatrix(1, 7), "6.00");
        EXPECT_EQ(bills->TextMatrix(2, 7), "6.00");

        // A payment typed and scrolled away stays out of its cell, the focus
        // with the list, and reaches the cell as the cell is left: by a key, a
        // click elsewhere, or Post.
        bills->setRows(40);  // rows enough to scroll
        const struct {
            const char* how;
            const char* typed;
        } leaves[] = {{"key", "25"}, {"click", "8"}, {"post", "7"}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(leaves[i].how);
            const int row = i == 1 ? 2 : 1;
            bills->setFocus();
            bills->setRow(row);
            bills->setCol(6);
            bills->setCol(7);
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            pump();
            ASSERT_TRUE(payment->isVisible());
            QTest::keyClicks(focused(), leaves[i].typed);
            const QString before = bills->TextMatrix(row, 7);
            bills->verticalScrollBar()->setValue(bills->verticalScrollBar()->maximum());
            pump();
            ASSERT_GT(bills->TopRow(), row);
            EXPECT_FALSE(payment->isVisible());
            EXPECT_EQ(focused(), bills);
            EXPECT_EQ(bills->TextMatrix(row, 7), before) << "a scroll writes nothing";
            const QString written = Money::fromText(QString::fromLatin1(leaves[i].typed)).toString(2);
            if (i == 0) {
                key(bills, Qt::Key_Down);
            } else if (i == 1) {
                QTest::mouseClick(total, Qt::LeftButton);
                pump();
                EXPECT_EQ(total->text(), "33.00");
            } else {
                QTest::mouseClick(child<QPushButton>(w, "cmdpost"), Qt::LeftButton);
                pump();
                EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), written) << "the first bill posted";
                EXPECT_EQ(w->grid()->TextMatrix(2, frmCashRcpt::ColAmount), "8.00");
                break;
            }
            EXPECT_EQ(bills->TextMatrix(row, 7), written);
        }
        delete w;
        pump();
    }
}

TEST_F(CashRcptWindowTest, RecalledReceiptIsLockedAndEveryButtonChecksItsRight) {
    Receipt r = voucher("CR");
    ReceiptRow row = partyRow("P1", "Alpha Stores", Money(500));
    r.rows = {row, row};
    r.rows[1].ledCode = "P2";
    r.rows[1].accountName = "Beta Clinic";
    ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());

    auto* w = openWindow("CR");
    auto* vno = child<NumericText>(w, "TxtVNo");
    recall(w, "1");
    FlexGrid* g = w->grid();
    EXPECT_FALSE(w->blnNewVoucher);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, frmCashRcpt::ColAccount), "Beta Clinic");
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "1000.00");
    EXPECT_FALSE(child<QPushButton>(w, "CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdedit")->isEnabled());

    loginWithoutRights();
    for (const char* b : {"CmdDelete", "cmdedit", "CmdPrint", "CmdClear"}) {
        messages.clear();
        QTest::mouseClick(child<QPushButton>(w, b), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList({RightsHook::kNoRightMessage})) << b;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 4);
    EXPECT_FALSE(w->blnNewVoucher);

    gUserId = "admin";
    gEmpId = "E0";
    answers = {MsgBox::No};
    messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList({"Do you want to Delete the current record?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 4);
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);  // Yes
    pump();
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    EXPECT_EQ(balanceOf("CA"), Money(0));
    EXPECT_EQ(vno->Text(), "1");
    EXPECT_TRUE(w->blnNewVoucher);
}

TEST_F(CashRcptWindowTest, ReceiptOfAnInvoicePaymentRefusesEditAndDelete) {
    Receipt r = voucher("BR");
    ReceiptRow row = partyRow("P1", "Alpha Stores", Money(40));
    row.chequeNo = "Q1";
    row.chequeDate = QDate::currentDate();
    r.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
    conn().execute("INSERT INTO Payments (VNo, VType, Mode, Amount, BRNo) VALUES (9, 'SI', 'CQ', 40, 1)");

    auto* w = openWindow("BR");
    recall(w, "1");
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColChqNo), "Q1");
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList({"Cannot Edit from here. Record is entered through Sales Invoice",
                                     "The Transaction Cannot be Deleted"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDCheques"), 1);
}

TEST_F(CashRcptWindowTest, GridKeepsWhatTheRowHoldsAndMarksUnknownAccounts) {
    conn().execute("DELETE FROM TransactionMaster");
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr) VALUES "
                   "(1, 'SI', 10, '2026-05-01', 'P1'), (2, 'SI', 12, '2026-05-02', 'P1'), (3, 'SI', 15, '2026-05-03', 'P1')");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) SELECT Code, 1, 'P1', 'B1', 1 "
                   "FROM TransactionMaster");
    BooksCheck::standPostings(conn());
    auto* w = openWindow("CR");
    enterRow(w, "Alpha Stores", "60");
    FlexGrid* g = w->grid();
    QTest::keyClicks(focused(), "SI");
    key(focused(), Qt::Key_Return);
    auto* bills = child<BCombo>(w, "BCVno");
    ASSERT_TRUE(bills->isVisible());
    EXPECT_EQ(bills->ListCount(), 3);
    EXPECT_EQ(bills->Text(), "15") << "an empty cell takes the party's last bill";
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "15");
    bills->lineEdit()->selectAll();
    QTest::keyClicks(focused(), "12");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "12");
    EXPECT_EQ(g->Col(), frmCashRcpt::ColNarration);
    g->setCol(frmCashRcpt::ColVNo);
    pump();
    EXPECT_EQ(bills->Text(), "12");  // the row's own bill, not the party's last one
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVNo), "12");
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");

    // A name the ledger list does not hold: no list, no earlier outcome, the row stays marked.
    const int shownBefore = list->shown;
    g->setTextMatrix(1, frmCashRcpt::ColAccount, "Nobody Ltd");
    g->setCol(frmCashRcpt::ColAccount);
    pump();
    EXPECT_EQ(list->shown, shownBefore);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColLedCode), "");
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "x");
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "0.00");
}

// Up and Down in the amount editor move between rows; in the bill-type pick
// list they are the list's own, and move between rows only with Shift.
TEST_F(CashRcptWindowTest, EditorArrowsMoveBetweenRowsAsEachEditorTakesThem) {
    auto* w = openWindow("CR");
    FlexGrid* g = w->grid();
    enterRow(w, "Alpha Stores", "10");
    for (const char* name : {"Beta Clinic", "Alpha Stores"}) {
        list->picks.push_back(name);
        key(focused(), Qt::Key_Return, Qt::ShiftModifier);  // a new row, its ledger picked; on to its amount
        QTest::keyClicks(focused(), "20");
        key(focused(), Qt::Key_Return);
    }
    ASSERT_EQ(g->Rows(), 4);
    const struct {
        int col;
        Qt::Key k;
        Qt::KeyboardModifiers m;
        int row;  // from row 2
    } cases[] = {
        {frmCashRcpt::ColAmount, Qt::Key_Up, Qt::NoModifier, 1},
        {frmCashRcpt::ColAmount, Qt::Key_Down, Qt::NoModifier, 3},
        {frmCashRcpt::ColVType, Qt::Key_Up, Qt::ShiftModifier, 1},
        {frmCashRcpt::ColVType, Qt::Key_Down, Qt::ShiftModifier, 3},
        {frmCashRcpt::ColVType, Qt::Key_Up, Qt::NoModifier, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << ", key " << c.k << ", modifiers " << int(c.m));
        g->setFocus();
        g->setCol(frmCashRcpt::ColNarration);
        g->setRow(2);
        g->setCol(c.col);
        pump();
        ASSERT_NE(focused(), g) << "an editor holds the focus";
        key(focused(), c.k, c.m);
        EXPECT_EQ(g->Row(), c.row);
    }
}

TEST_F(CashRcptWindowTest, FailedSaveKeepsTheEntryOnScreen) {
    auto* w = openWindow("BR");
    EXPECT_EQ(child<BCombo>(w, "bcCashAcc")->Text(), "City Bank");
    enterRow(w, "Alpha Stores", "45");
    conn().execute("CREATE TRIGGER t_receipt_fails BEFORE INSERT ON GeneralLedger FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("disk full")) << messages.last().toStdString();
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDCheques"), 0);
    EXPECT_EQ(balanceOf("B1"), Money(0));

    conn().execute("DROP TRIGGER t_receipt_fails");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(balanceOf("B1"), Money(45));
    EXPECT_EQ(rows("SELECT SlNo, LedCode, ChqNo FROM PDChequeDetail"), QStringList({"1|P1|-"}));
}

TEST_F(CashRcptWindowTest, BankReceiptEditorsWalkToTheChequeAndAddRows) {
    auto* w = openWindow("BR");
    FlexGrid* g = w->grid();
    enterRow(w, "Alpha Stores", "30");
    key(focused(), Qt::Key_Return);  // bill type: on to VNo, which passes on to Narration (no type)
    ASSERT_EQ(g->Col(), frmCashRcpt::ColNarration);
    QTest::keyClicks(focused(), "it's paid");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColNarration), "its paid");  // the apostrophe is refused
    ASSERT_EQ(g->Col(), frmCashRcpt::ColRemarks);
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmCashRcpt::ColChqNo);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColChqDate), QDate::currentDate().toString("dd/MM/yyyy"));
    QTest::keyClicks(focused(), "CHQ-000111");
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmCashRcpt::ColChqDate);
    EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColChqNo), "CHQ-000111");
    key(focused(), Qt::Key_Right, Qt::ShiftModifier);  // the last column: nothing
    EXPECT_EQ(g->Col(), frmCashRcpt::ColChqDate);
    list->picks.push_back("Beta Clinic");
    key(focused(), Qt::Key_Return);  // last row: a new row, its ledger picked
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, frmCashRcpt::ColAccount), "Beta Clinic");
    EXPECT_EQ(g->Col(), frmCashRcpt::ColAmount);

    // Shift+Delete in an editor deletes the current row; the last row going makes the one above current.
    key(focused(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "30.00");

    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT SlNo, LedCode, ChqNo, ChqDate = CURDATE(), Narration FROM PDChequeDetail"),
              QStringList({"1|P1|CHQ-000111|1|its paid"}));
}

// A cheque number entered on a line without a cheque date gives it today's
// date in the short form, which the cheque-date picker then shows (not the
// date picked on the line before) and the save stores, whether or not the
// picker was opened on it. A bank receipt and a bank payment.
TEST_F(CashRcptWindowTest, AChequesDateIsTodayInTheShortFormUntilItIsPicked) {
    const QDate today = QDate::currentDate();
    const QDate picked = GivePeriodDate(today.addDays(-2));
    if (picked == today) GTEST_SKIP() << "the financial period starts today";
    const struct {
        const char* type;
        int menu;
    } kinds[] = {{"BR", 17}, {"BP", 16}};
    for (const auto& [type, menu] : kinds) {
        SCOPED_TRACE(type);
        conn().execute("DELETE FROM PDChequeDetail");
        frmCashRcpt* w = type[1] == 'P' ? openVoucherWindow<frmCashPay>(type, menu) : openVoucherWindow<frmCashRcpt>(type, menu);
        FlexGrid* g = w->grid();
        auto* picker = child<DatePicker>(w, "dtpChdate");
        enterRow(w, "Alpha Stores", "10.37");
        key(focused(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_NO_FATAL_FAILURE(enterRow(w, "Beta Clinic", "20.01"));
        key(focused(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_NO_FATAL_FAILURE(enterRow(w, "Alpha Stores", "0.05"));
        ASSERT_EQ(g->Rows(), 4);
        const auto chequeNo = [&](int row, const char* number) {
            g->setCol(frmCashRcpt::ColChqNo);
            g->setRow(row);
            pump();
            EXPECT_EQ(g->TextMatrix(row, frmCashRcpt::ColChqDate), today.toString("dd/MM/yyyy"));
            QTest::keyClicks(focused(), QString::fromLatin1(number));
        };
        chequeNo(1, "A-1");
        key(focused(), Qt::Key_Return);  // on to the cheque date
        ASSERT_TRUE(picker->isVisible());
        picker->setValue(picked);
        chequeNo(2, "A-2");
        key(focused(), Qt::Key_Return);
        ASSERT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->Value(), today);
        chequeNo(3, "A-3");  // saved from the cheque number's cell
        QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
        pump();
        EXPECT_EQ(rows("SELECT ChqNo, ChqDate FROM PDChequeDetail ORDER BY SlNo"),
                  QStringList({"A-1|" + picked.toString(Qt::ISODate), "A-2|" + today.toString(Qt::ISODate),
                               "A-3|" + today.toString(Qt::ISODate)}));
        delete w;
    }
}

TEST_F(CashRcptWindowTest, ChequeNumberLongerThan25IsCut) {
    auto* w = openWindow("BR");
    FlexGrid* g = w->grid();
    enterRow(w, "Alpha Stores", "30");
    g->setTextMatrix(1, frmCashRcpt::ColChqNo, QString(26, 'A'));
    g->setCol(frmCashRcpt::ColChqNo);
    pump();
    auto* box = child<QLineEdit>(w, "txtNarration");
    ASSERT_TRUE(box->isVisible());
    EXPECT_LE(box->text().size(), 25);
    EXPECT_EQ(box->selectedText(), box->text()) << "the cell's text is selected on entry";
    box->setCursorPosition(int(box->text().size()));  // typing on at the end: nothing past 25
    QTest::keyClicks(focused(), "B");
    EXPECT_EQ(box->text().size(), 25);
}

TEST_F(CashRcptWindowTest, EditedReceiptIsSavedAgainUnderItsNumberWithBillBalancesRight) {
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '17', 'SI', 'Dr', 400, '2026-04-01', 400)");
    Receipt r = voucher("CR");
    ReceiptRow row = partyRow("P1", "Alpha Stores", Money(100));
    row.billType = "OB-SI";
    row.billNo = "17";
    r.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
    ASSERT_EQ(value("SELECT Balance FROM LedBalanceDet").toDouble(), 300.0);

    auto* w = openWindow("CR");
    auto* vno = child<NumericText>(w, "TxtVNo");
    recall(w, "1");
    ASSERT_FALSE(w->blnNewVoucher);
    w->grid()->setCol(frmCashRcpt::ColAmount);  // read-only while shown: no editor
    pump();
    EXPECT_FALSE(child<NumericText>(w, "txtAmt")->isVisible());
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(child<QPushButton>(w, "CmdSave")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "CmdDelete")->isEnabled());

    ASSERT_NO_FATAL_FAILURE(retypeFirstAmount(w, "250"));
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();

    EXPECT_FALSE(messages.join('/').contains("Saved Voucher as")) << messages.join('/').toStdString();
    EXPECT_EQ(rows("SELECT VNo, LedCode, DbAmt, CrAmt FROM GeneralLedger ORDER BY SlNo"),
              QStringList({"1|P1|-|250.0000", "1|CA|250.0000|-"}));
    EXPECT_EQ(value("SELECT Balance FROM LedBalanceDet").toDouble(), 150.0);
    EXPECT_EQ(balanceOf("P1"), Money(-250));
    EXPECT_EQ(balanceOf("CA"), Money(250));
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'CR'").toString(), "1");
    EXPECT_EQ(vno->Text(), "2");
}

// A recalled voucher opened by Edit and walked into by its keys (Enter from the
// date to the comment and on into the grid) lands on a line, never the header
// row: a receipt on its first line's amount, a payment on its last line's
// account (the party picked again) and then its amount. The figure retyped
// there is what the save keeps, and the header keeps its captions.
TEST_F(CashRcptWindowTest, EditedByKeysARecalledVoucherTakesTheNewAmountOnItsLine) {
    const struct {
        const char* type;
        int menu;
        int row;              // the line the keys land on
        const char* typed;
        const char* changed;  // that line's party after the save: LedCode|DbAmt|CrAmt
    } kinds[] = {{"CR", 14, 1, "617.27", "P1|-|617.2700"}, {"CP", 13, 2, "10.36", "P2|10.3600|-"}};
    for (const auto& [type, menu, row, typed, changed] : kinds) {
        SCOPED_TRACE(type);
        const bool payment = type[1] == 'P';
        Receipt r = voucher(type);
        r.rows = {partyRow("P1", "Alpha Stores", Money::fromText("617.28")),
                  partyRow("P2", "Beta Clinic", Money::fromText("10.37"))};
        ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
        frmCashRcpt* w = payment ? openVoucherWindow<frmCashPay>(type, menu) : openVoucherWindow<frmCashRcpt>(type, menu);
        recall(w, "1");
        ASSERT_FALSE(w->blnNewVoucher);
        QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
        pump();
        ASSERT_EQ(focused()->objectName(), "dtpDate");
        key(focused(), Qt::Key_Return);  // to the account
        key(focused(), Qt::Key_Return);  // to the comment
        if (payment) list->picks.push_back("Beta Clinic");
        key(focused(), Qt::Key_Return);  // into the grid
        FlexGrid* g = w->grid();
        EXPECT_EQ(g->Row(), row);
        ASSERT_TRUE(child<NumericText>(w, "txtAmt")->isVisible());
        child<NumericText>(w, "txtAmt")->setText(QString());
        QTest::keyClicks(focused(), QString::fromLatin1(typed));
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(0, frmCashRcpt::ColAmount), "Amount");
        EXPECT_EQ(g->TextMatrix(0, frmCashRcpt::ColLedCode), "LedCode");
        messages.clear();
        QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
        const QString party = QString::fromLatin1(changed).left(2);
        EXPECT_EQ(rows("SELECT LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VType = ? AND LedCode = ?", {type, party}),
                  QStringList({QString::fromLatin1(changed)}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ?", {type}), 4);
        delete w;
    }
}

// The arrow keys in the number box step through the stored vouchers and leave
// the focus in the box, so that the next arrow steps on: down to the first
// (where Down stays), up past the last to a new voucher. Receipts and payments.
TEST_F(CashRcptWindowTest, ArrowsInTheNumberBoxStepThroughTheVouchersKeepingTheFocus) {
    const struct {
        const char* type;
        int menu;
    } kinds[] = {{"BR", 17}, {"CP", 13}};
    for (const auto& [type, menu] : kinds) {
        SCOPED_TRACE(type);
        for (const char* amount : {"617.28", "617.29"}) {
            Receipt r = voucher(type);
            ReceiptRow row = partyRow("P1", "Alpha Stores", Money::fromText(amount));
            if (type[0] == 'B') row.chequeNo = amount;
            r.rows = {row};
            ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
        }
        frmCashRcpt* w = type[1] == 'P' ? openVoucherWindow<frmCashPay>(type, menu) : openVoucherWindow<frmCashRcpt>(type, menu);
        auto* vno = child<NumericText>(w, "TxtVNo");
        ASSERT_EQ(vno->Text(), "3");
        const auto inBox = [&] { return focused() && (focused() == vno || vno->isAncestorOf(focused())); };
        ASSERT_TRUE(inBox());
        const struct {
            Qt::Key arrow;
            const char* number;
            const char* amount;  // the first line's; empty for a new voucher
        } steps[] = {{Qt::Key_Down, "2", "617.29"}, {Qt::Key_Down, "1", "617.28"}, {Qt::Key_Down, "1", "617.28"},
                     {Qt::Key_Up, "2", "617.29"}, {Qt::Key_Up, "3", ""}};
        for (const auto& [arrow, number, amount] : steps) {
            key(focused(), arrow);
            EXPECT_EQ(vno->Text(), number);
            EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), amount);
            EXPECT_TRUE(inBox()) << number;
        }
        delete w;
    }
}

// The window keeps the receipt as it recalled it: an edit's save or a delete
// whose receipt another desk deleted meanwhile, its number since taken by a new
// receipt, is refused and leaves that receipt alone; the window keeps its voucher.
TEST_F(CashRcptWindowTest, SaveOrDeleteOfAReceiptReplacedAtAnotherDeskIsRefused) {
    auto receipt = [](const char* led, const char* name, int amount) {
        Receipt r = voucher("CR");
        ReceiptRow row = partyRow(led, name, Money(amount));
        r.rows = {row};
        return r;
    };
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "edited and saved" : "deleted");
        SetUp();
        messages.clear();
        ASSERT_TRUE(saveReceipt(conn(), receipt("P1", "Alpha Stores", 100), {}).ok());
        auto* w = openWindow("CR");
        recall(w, "1");
        ASSERT_FALSE(w->blnNewVoucher);
        if (edit) {
            QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
            pump();
        }

        ASSERT_TRUE(deleteReceipt(conn(), "CR", 1).ok());
        ReceiptSaveResult taken;
        ASSERT_TRUE(saveReceipt(conn(), receipt("P2", "Beta Clinic", 50), {}, &taken).ok());
        ASSERT_EQ(taken.vno, 1);

        QTest::mouseClick(child<QPushButton>(w, edit ? "CmdSave" : "CmdDelete"), Qt::LeftButton);
        pump();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), edit ? voucherChangedText(1) : voucherChangedDeleteText(1));
        EXPECT_EQ(rows("SELECT VNo, LedCode, DbAmt, CrAmt FROM GeneralLedger ORDER BY SlNo"),
                  QStringList({"1|P2|-|50.0000", "1|CA|50.0000|-"}));
        EXPECT_EQ(balanceOf("P1"), Money(0));
        EXPECT_EQ(balanceOf("P2"), Money(-50));
        EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");
        w->close();
    }
}

TEST_F(CashRcptWindowTest, PrintWhileSavingPrintsTheStoredVoucherAfterTheCommit) {
    QStringList printed;
    PrintHook::installed = [&](QWidget* form, QWidget*, const QString&) {
        printed << child<NumericText>(form, "TxtVNo")->Text() + "|" + form->findChild<FlexGrid*>("flxCash")->TextMatrix(1, 2) +
                       "|" + QString::number(count("SELECT COUNT(*) FROM GeneralLedger"));
    };
    auto* w = openWindow("CR");
    child<QCheckBox>(w, "chkPrint")->setChecked(true);
    enterRow(w, "Beta Clinic", "12");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    PrintHook::installed = nullptr;
    EXPECT_EQ(printed, QStringList({"1|Beta Clinic|2"}));
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "2");
}

TEST_F(CashRcptWindowTest, DayClosingKeepsOtherUsersFromEditingAndDeleting) {
    Receipt r = voucher("CR");
    ReceiptRow row = partyRow("P1", "Alpha Stores", Money(10));
    r.rows = {row};
    ASSERT_TRUE(saveReceipt(conn(), r, {}).ok());
    auto* w = openWindow("CR");
    recall(w, "1");
    ASSERT_FALSE(w->blnNewVoucher);

    gUserId = "clerk";
    gEmpId = "E7";
    RightsHook::buttonRight = [](int menuId, QChar) { return menuId == 14; };
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    if (!midnightClosingLocksNow()) GTEST_SKIP() << "no minute after midnight has passed yet";
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "CmdDelete"), Qt::LeftButton);
    pump();
    RightsHook::buttonRight = nullptr;
    gBlnDayClosing = false;
    EXPECT_EQ(messages, QStringList({"User has no right to edit this voucher", "User has no right to delete this voucher"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 2);
    EXPECT_FALSE(child<QPushButton>(w, "CmdSave")->isEnabled());
}

TEST_F(CashRcptWindowTest, ForeignCurrencyReceiptListsBillsAtTheRateAndStoresIt) {
    conn().execute("DELETE FROM CurCodes WHERE Code = 'USX'");
    conn().execute("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    conn().execute("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
                   "(1, 'P1', 1, '17', 'SI', 'Dr', 400, '2026-04-01', 400)");
    conn().execute("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'");
    conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)");
    const QString local = gLocalCurrency;
    gLocalCurrency = "LCX";
    gBlnMultiCurrency = true;
    auto* w = openWindow("CR");
    gBlnMultiCurrency = false;
    auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
    ASSERT_TRUE(currency->isVisible());
    currency->setListIndex(currency->ItemTextIndex("USX"));
    ASSERT_GE(currency->ListIndex(), 0);
    enterRow(w, "Alpha Stores", "50");  // the total is converted: 12.5, never a divisor of the bills
    ASSERT_EQ(currency->conversionRate(), Money(4));
    ASSERT_EQ(currency->conversionAmount(), Money::fromText("12.5"));
    key(focused(), Qt::Key_F4);
    EXPECT_EQ(w->allocationGrid()->TextMatrix(1, 6), "100.00");
    QTest::mouseClick(child<QPushButton>(w, "cmdalloclose"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    gLocalCurrency = local;
    EXPECT_EQ(rows("SELECT DISTINCT ExRate, CurrencyCode FROM GeneralLedger"), QStringList({"4.0000|USX"}));
}

// A receipt recalled in a window whose currency list was read before its
// currency was listed (another desk added it since) shows that currency, and
// saved again keeps it and its rate.
TEST_F(CashRcptWindowTest, RecalledReceiptKeepsACurrencyListedAfterTheWindowOpened) {
    Restore keep(gLocalCurrency, gBlnMultiCurrency);
    useTestDollar(conn());
    auto* w = openWindow("CR");
    auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
    currency->setListIndex(currency->ItemTextIndex("USX"));
    enterRow(w, "Alpha Stores", "100");
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    ASSERT_EQ(rows("SELECT DISTINCT ExRate, CurrencyCode FROM GeneralLedger"), QStringList({"4.0000|USX"}));
    delete w;

    conn().execute("DELETE FROM CurCodes WHERE Code = 'USX'");
    w = openWindow("CR");
    currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
    ASSERT_EQ(currency->ItemTextIndex("USX"), -1);
    conn().execute("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')");
    recall(w, "1");
    ASSERT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(currency->List(currency->ListIndex()), "Test Dollar");
    EXPECT_EQ(currency->lblExNetAmt->text(), "25.000");
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    pump();
    messages.clear();
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
    EXPECT_EQ(rows("SELECT DISTINCT ExRate, CurrencyCode FROM GeneralLedger"), QStringList({"4.0000|USX"}));
}

// A recalled foreign-currency receipt keeps the rate it was saved with while its
// total changes and when it is saved again, though the stored rate has changed
// since; picking the currency again takes today's rate.
TEST_F(CashRcptWindowTest, RecalledReceiptKeepsItsOwnExchangeRate) {
    Restore keep(gLocalCurrency, gBlnMultiCurrency);
    useTestDollar(conn());
    auto* w = openWindow("CR");
    auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
    ASSERT_TRUE(currency->isVisible());
    const auto shown = [currency] {
        return QStringList({currency->conversionRate().toString(3), currency->lblExRate->text(),
                            currency->lblExNetAmt->text()});
    };
    const auto recall = [&] {
        this->recall(w, "1");
        ASSERT_FALSE(w->blnNewVoucher);
    };
    const auto typeAmount = [&](const char* amount) {
        QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
        pump();
        retypeFirstAmount(w, amount);
    };
    currency->setListIndex(currency->ItemTextIndex("USX"));
    enterRow(w, "Alpha Stores", "100");
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "25.000"}));
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    conn().execute("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'");

    recall();
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "25.000"})) << "recalled with its own rate";
    typeAmount("200");
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "50.000"})) << "the edited total converts at it";
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(rows("SELECT DISTINCT COALESCE(CrAmt, DbAmt), ExRate, CurrencyCode FROM GeneralLedger"),
              QStringList({"200.0000|4.0000|USX"}))
        << "saved again with its own rate";

    recall();
    QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
    pump();
    // Picked the way a user does, with Up and Down in the list from another entry.
    BCombo* list = currency->bcCurrency;
    const int at = currency->ItemTextIndex("USX");
    list->setFocus();
    QTest::keyClick(list, at > 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(list, at > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(currency->ListIndex(), at);
    EXPECT_EQ(shown(), QStringList({"5.000", "5", "40.000"})) << "a currency picked anew takes today's rate";
}

TEST_F(CashRcptWindowTest, LayoutChoiceNeedsTheSaveRightAndAsksBeforeReplacing) {
    conn().execute("UPDATE layout SET filedest = NULL WHERE slno IN (10, 12)");
    QStringList filters;
    QString chosen = "/tmp/layouts/bank one.brz";
    frmCashRcpt::chooseLayoutFile = [&](QWidget*, const QString&, const QString& filter) {
        filters << filter;
        return chosen;
    };
    auto* w = openWindow("BR");
    child<QLineEdit>(w, "txtComment")->setFocus();
    pump();
    auto layoutOf = [this](int slot) { return value("SELECT filedest FROM layout WHERE slno = ?", {slot}).toString().trimmed(); };

    loginWithoutRights();
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages, QStringList({RightsHook::kNoRightMessage}));
    EXPECT_TRUE(filters.isEmpty());
    gUserId = "admin";
    gEmpId = "E0";

    messages.clear();
    QTest::keyPress(focused(), Qt::Key_F7);  // nothing while the key is down
    pump();
    EXPECT_TRUE(filters.isEmpty());
    QTest::keyRelease(focused(), Qt::Key_F7);  // Yes: stored for the bank receipt slot
    pump();
    EXPECT_EQ(filters, QStringList({"Bank Receipt &    (*.brz)"}));
    EXPECT_EQ(layoutOf(10), chosen);
    EXPECT_EQ(layoutOf(12), "");

    chosen = "/tmp/layouts/bank two.brz";
    answers = {MsgBox::Yes, MsgBox::No};  // set as default: yes; replace the stored one: no
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages.last(), "You Already Specified a Format, Do You want to Set this as New Format ? ");
    EXPECT_EQ(layoutOf(10), "/tmp/layouts/bank one.brz");

    chosen.clear();
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages.last(), "Selected file format is empty");
    frmCashRcpt::chooseLayoutFile = nullptr;
}

// What the amount editor refuses on its keys it refuses however it is left: by
// Enter, or by Save straight away; Save never stores it. A letter typed into
// the amount ("1e5") refuses the value instead of leaving the 15 around it.
TEST_F(CashRcptWindowTest, AmountTheEditorRefusesIsNeverSaved) {
    const QString limit = QStringLiteral("Value entered is outside the permited limit");
    const struct {
        const char* typed;
        const char* stored;  // the amount saved; none: refused
    } cases[] = {
        {"99999999999", nullptr}, {"12345678901.5", nullptr}, {"1e5", nullptr}, {"1.2.5", nullptr},
        {"10%", nullptr},         {"9999999999.99", "9999999999.9900"}, {"1250.5", "1250.5000"},
    };
    auto* w = openWindow("CR");
    auto* amount = child<NumericText>(w, "txtAmt");
    for (const auto& c : cases) {
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (byEnter ? " Enter, then Save" : " Save at once"));
            conn().execute("DELETE FROM GeneralLedger");
            conn().execute("UPDATE AccountLedger SET Balance = 0");  // the lines' running balances go with them
            // A line left by the case before is given up; a refused amount is emptied
            // first, as Clear waits until the editor takes its entry.
            if (amount->isVisible() && amount->isAncestorOf(focused())) {
                amount->Text1->selectAll();
                QTest::keyClick(amount->Text1, Qt::Key_Backspace);
            }
            answers = {MsgBox::No, MsgBox::No};
            QTest::mouseClick(child<QPushButton>(w, "CmdClear"), Qt::LeftButton);
            answers.clear();
            pump();
            list->picks.push_back("Alpha Stores");
            w->grid()->setFocus();
            pump();
            ASSERT_TRUE(amount->isVisible());
            QTest::keyClicks(focused(), QString::fromLatin1(c.typed));
            messages.clear();
            if (byEnter) {
                key(focused(), Qt::Key_Return);
                EXPECT_EQ(messages, c.stored ? QStringList{} : QStringList{limit});
                if (!c.stored) {
                    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAmount), "");
                }
            }
            QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
            pump();
            if (c.stored) {
                EXPECT_EQ(value("SELECT SUM(CrAmt) FROM GeneralLedger WHERE LedCode = 'P1'").toString(),
                          QString(c.stored));
            } else {
                // Save leaves the editor: a receipt says so in its own words.
                EXPECT_TRUE(messages.contains(QStringLiteral("Values entered is outside the permited limit")))
                    << messages.join(" / ").toStdString();
                EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
                EXPECT_TRUE(amount->isVisible() && amount->isAncestorOf(focused()))
                    << "the editor keeps the value for another try";
            }
        }
    }
}

// Cash and bank receipts and payments (the bank's with their cheques) in a
// foreign currency show and print what they were saved with once every
// exchange rate has changed, and saved again unchanged leave every table as it was.
TEST_F(CashRcptWindowTest, ARecalledReceiptOrPaymentShowsPrintsAndSavesWhatWasSaved) {
    Restore keep(gLocalCurrency, gBlnMultiCurrency);
    useTestDollar(conn());
    const struct {
        const char* type;
        int menu, slot;
    } kinds[] = {{"CR", 14, 12}, {"BR", 17, 10}, {"CP", 13, 11}, {"BP", 16, 9}};
    for (const auto& [type, menu, slot] : kinds) {
        const bool bank = type[0] == 'B';
        QPointer<frmCashRcpt> w;
        const auto openKind = [&, type = type, menu = menu] {
            frmCashRcpt* made = type[1] == 'P' ? new frmCashPay : new frmCashRcpt;
            made->strTransType = QString::fromLatin1(type);
            w = open(made, menu);
            w->Form_Load();
            pump();
        };
        const auto recall = [&] {
            delete w.data();
            openKind();
            this->recall(w, "1");
        };
        checkRecalledAsSaved(conn(), {type,
                                      [&] {
                                          openKind();
                                          auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
                                          currency->setListIndex(currency->ItemTextIndex("USX"));
                                          enterRow(w, "Alpha Stores", "100");
                                          if (bank) {
                                              key(focused(), Qt::Key_Return);
                                              QTest::keyClicks(focused(), "on account");
                                              key(focused(), Qt::Key_Return);
                                              key(focused(), Qt::Key_Return);
                                              QTest::keyClicks(focused(), QString::fromLatin1("CHQ-") + type);
                                              key(focused(), Qt::Key_Return);
                                          }
                                          messages.clear();
                                          QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
                                          pump();
                                          EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
                                      },
                                      [&] {
                                          messages.clear();
                                          recall();
                                          // A list the window failed to fill says so in a message.
                                          EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
                                          if (w->blnNewVoucher) return QStringList();
                                          auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
                                          return gridShown(*w->grid()) +
                                                 QStringList{"total=" + child<QLabel>(w, "lblTotAmt")->text(),
                                                             "currencies=" + QString::number(currency->ListCount()),
                                                             "shown=" + QString::number(currency->isVisible()),
                                                             "rate=" + currency->conversionRate().toString(),
                                                             "converted=" + currency->lblExNetAmt->text()} +
                                                 printedVoucher(conn(), w, nullptr, slot);
                                      },
                                      [&] {
                                          recall();
                                          QTest::mouseClick(child<QPushButton>(w, "cmdedit"), Qt::LeftButton);
                                          pump();
                                          messages.clear();
                                          QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
                                          pump();
                                          EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
                                      }});
        delete w.data();
    }
}

// Close unloads the window, frame and all, once the line typed is given up
// ("No"); staying ("Cancel") keeps the window and its line.
TEST_F(CashRcptWindowTest, CloseUnloadsTheWindowWithItsFrame) {
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto* w = new frmCashRcpt;
    w->strTransType = QStringLiteral("CR");
    w->setProperty("menuId", 14);
    QPointer<QMdiSubWindow> frame = sbAddMdiChild(&area, w);
    w->Form_Load();
    frame->show();
    pump();
    QPointer<frmCashRcpt> receipt = w;
    enterRow(w, "Alpha Stores", "150");
    answers = {MsgBox::Cancel};
    QTest::mouseClick(child<QPushButton>(w, "cmdclose"), Qt::LeftButton);
    pump();
    ASSERT_TRUE(receipt && receipt->isVisible() && frame && frame->isVisible());
    EXPECT_EQ(w->grid()->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");
    messages.clear();
    answers = {MsgBox::No};
    QTest::mouseClick(child<QPushButton>(w, "cmdclose"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 1'000)) << "the frame goes with the window";
    EXPECT_TRUE(receipt.isNull());
}

// The receipt and payment grids' editors as the voucher frame's other windows
// have them: a scroll puts the open editor away and writes nothing; leaving the
// cell afterwards, by a key, a click on another control or on another cell,
// writes what it held.
TEST_F(CashRcptWindowTest, WhatAGridEditorHeldAtAScrollReachesItsCellWhenTheCellIsLeft) {
    const struct {
        const char* type;
        int menu;
    } kinds[] = {{"CR", 14}, {"CP", 13}};
    for (const auto& k : kinds) {
        for (const int leaveBy : {0, 1, 2}) {  // a key, a click on another control, a click on another cell
            const bool byMouse = leaveBy > 0;
            SCOPED_TRACE(std::string(k.type) + (leaveBy == 2 ? " click on another cell" : byMouse ? " click elsewhere" : " key"));
            frmCashRcpt* w = QLatin1String(k.type) == QLatin1String("CP") ? new frmCashPay : new frmCashRcpt;
            w->strTransType = QString::fromLatin1(k.type);
            w = open(w, k.menu);
            w->Form_Load();
            pump();
            FlexGrid* g = w->grid();
            list->picks.push_back("Alpha Stores");
            g->setFocus();
            pump();
            auto* amount = child<NumericText>(w, "txtAmt");
            ASSERT_TRUE(amount->isVisible());
            g->setRows(40);  // lines enough to scroll
            const auto scrollAway = [&](QWidget* editor) {
                const int top = g->TopRow();
                g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                pump();
                EXPECT_GT(g->TopRow(), top);
                EXPECT_FALSE(editor->isVisible());
            };
            const auto leave = [&] {
                if (leaveBy == 2) {
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->rect().center());
                    ASSERT_NE(g->Row(), 1);
                } else if (byMouse) {
                    QTest::mouseClick(child<QLineEdit>(w, "txtComment"), Qt::LeftButton);
                    ASSERT_NE(focused(), g);
                } else {
                    ASSERT_EQ(focused(), g);
                    key(g, Qt::Key_Down);
                }
                pump();
            };
            QTest::keyClicks(focused(), "250");
            scrollAway(amount);
            EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAmount), "") << "a scroll writes nothing";
            leave();
            EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAmount), "250.00");
            EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");
            EXPECT_EQ(child<QLabel>(w, "lblTotAmt")->text(), "250.00");

            g->setFocus();
            g->setRow(1);
            g->setCol(frmCashRcpt::ColNarration);
            pump();
            auto* narration = child<QLineEdit>(w, "txtNarration");
            ASSERT_TRUE(narration->isVisible());
            QTest::keyClicks(focused(), "freight");
            scrollAway(narration);
            EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColNarration), "") << "a scroll writes nothing";
            leave();
            EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColNarration), "freight");
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
            delete w;
            pump();
            messages.clear();
        }
    }
}
