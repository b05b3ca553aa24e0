#include "ChequeBooksFixture.h"

#include "accounts/BankReconciliation.h"
#include "accounts/frmBankRecollection.h"
#include "accounts/frmChequeReports.h"
#include "accounts/frmCheques.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "platform/MsgBox.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/LinePrinter.h"
#include "reports/FrmReport.h"
#include "support/ActivateAgain.h"
#include "support/PreviewPdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focused(), k, m);
    settle();
}

void type(const QString& text) {
    QTest::keyClicks(focused(), text);
    settle();
}

int reportWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmReport*>(w) && w->isVisible()) ++n;
    return n;
}

}  // namespace

// The cheque windows over the posted cheques of ChequeBooksDbTest, in a period
// that holds them; the period and the printer port are given back afterwards.
class ChequeWindowsTest : public ChequeBooksDbTest {
protected:
    void SetUp() override {
        ChequeBooksDbTest::SetUp();
        savedFrom_ = gPeriodFrom;
        savedTo_ = gPeriodTo;
        savedPort_ = gPrinterPort;
        gPeriodFrom = QDate(2026, 4, 1);
        gPeriodTo = QDate(2027, 3, 31);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(w)) w->close();
        LinePrinter::setFactory({});
        gPeriodFrom = savedFrom_;
        gPeriodTo = savedTo_;
        gPrinterPort = savedPort_;
        ChequeBooksDbTest::TearDown();
    }
    frmCheques* openRegister(const char* mode) {
        auto* w = new frmCheques;
        w->strType = QString::fromLatin1(mode);
        return open(w, mode == QByteArray("CP") ? 203 : 202);
    }
    static void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
    // Replaces the pick list's text by typing.
    static void pick(BCombo* list, const char* name) {
        list->setText(QString());
        type(QString::fromLatin1(name));
    }

private:
    QDate savedFrom_, savedTo_;
    QString savedPort_;
};

// Only a blank cheque (an amount of 0) is refused the Submitted tick; a
// negative amount takes it.
TEST_F(ChequeWindowsTest, ANegativeAmountCanBeMarkedSubmitted) {
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    g->setTextMatrix(1, frmCheques::ColAmount, "-50.00");
    g->setCol(frmCheques::ColStatus);
    pump();
    ASSERT_TRUE(w->chkPresented->isVisible());
    key(Qt::Key_Space);
    EXPECT_TRUE(w->chkPresented->isChecked());
    EXPECT_FALSE(w->Label1->isVisible());
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColStatus), "Submitted");
}

// The Submitted tick writes the computer's date, also where the financial
// period ended before it; the Submitted Date picker takes no date past the
// period, so entering the cell shows the period's last day.
TEST_F(ChequeWindowsTest, TheSubmittedTickWritesTheComputersDate) {
    gPeriodFrom = QDate::currentDate().addYears(-2);
    gPeriodTo = QDate::currentDate().addYears(-1);
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    g->setTextMatrix(1, frmCheques::ColAmount, "12.35");
    g->setCol(frmCheques::ColStatus);
    pump();
    ASSERT_TRUE(w->chkPresented->isVisible());
    key(Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColSubDate), QDate::currentDate().toString("dd/MMM/yyyy"));
    key(Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmCheques::ColSubDate);
    EXPECT_EQ(w->dtDate->Value(), gPeriodTo);
}

TEST_F(ChequeWindowsTest, RegisterTypedByKeysPostsTheSubmittedCheque) {
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColMark), "x");
    EXPECT_EQ(focused(), w->dtpRcvdDate) << "the first activation opens the blank row's received date";
    const QString today = QDate::currentDate().toString("dd/MMM/yyyy");

    key(Qt::Key_Return);
    ASSERT_EQ(focused()->parentWidget() == w->bcPartyAcc || focused() == w->bcPartyAcc, true);
    pick(w->bcPartyAcc, "Beta Clinic");
    key(Qt::Key_Return);
    pick(w->bcBankAcc, "City Bank");
    key(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColPartyCode), "P2");
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColBankCode), "B1");

    // Ticking a cheque without an amount is refused.
    ASSERT_EQ(g->Col(), frmCheques::ColAmount);
    g->setCol(frmCheques::ColStatus);
    pump();
    key(Qt::Key_Space);
    EXPECT_FALSE(w->chkPresented->isChecked());
    EXPECT_TRUE(w->Label1->isVisible());
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(g->Col(), frmCheques::ColAmount);

    // Above the limit: refused on Enter, the cell stays.
    type("99999999999");
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.contains("Value Entered is Outside the permitted Limit"));
    EXPECT_EQ(g->Col(), frmCheques::ColAmount);
    w->txtAmt->setText(QString());
    type("1234.5");
    key(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColAmount), "1234.50");
    EXPECT_EQ(w->lblTotAmt->text(), "1234.50");
    type("C-9");
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // the cheque date: today
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColMark), "") << "complete";
    ASSERT_EQ(g->Col(), frmCheques::ColStatus);
    key(Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColStatus), "Submitted");
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColSubDate), today);
    EXPECT_EQ(g->cellForeColorAt(1, frmCheques::ColAmount), QColor(0, 0, 255));
    key(Qt::Key_Return);
    EXPECT_EQ(g->Col(), frmCheques::ColSubDate);
    key(Qt::Key_Return);
    type("first");
    key(Qt::Key_Return);  // the last editor of the last row: a new row
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, frmCheques::ColMark), "x");
    EXPECT_EQ(g->TextMatrix(2, frmCheques::ColSlNo), "2");

    click(w->CmdSave);
    EXPECT_EQ(messages.mid(messages.size() - 3),
              QStringList({"The following row[s] cannot be Saved - ( 2 )\nDo you want to Continue ?", "Saved Successfully",
                           "Submitted Cheques Posted"}));
    EXPECT_EQ(rows("SELECT SlNo, LedCode, CrAmt, DbAmt, Narration FROM GeneralLedger WHERE VType = 'BR' AND VNo = 1 "
                   "ORDER BY SlNo"),
              QStringList({"1|P2|1234.5000|-|first", "2|B1|-|1234.5000|first"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDChequeDetail WHERE ChqNo = 'C-9' AND ChqStatus = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM chequesrcvd"), 0);
    EXPECT_EQ(g->Rows(), 2) << "the grid is filled again: only the blank row";
}

TEST_F(ChequeWindowsTest, RegisterKeepsHeldChequesDeletesRowsAndChecksItsRights) {
    conn().execute("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype, "
                   "remarks, currencycode, Exrate) VALUES "
                   "('2026-12-01', 'B1', 'P1', 10, 'A', '2026-12-20', 'CP', '', '', 0), "
                   "('2026-12-02', 'B1', 'P2', 20, 'B', '2026-12-21', 'CP', '', '', 0), "
                   "('2026-12-03', 'B1', 'P2', 30, 'R', '2026-12-22', 'CR', '', '', 0)");
    frmCheques* w = openRegister("CP");
    FlexGrid* g = w->flxCheque;
    EXPECT_EQ(g->TextMatrix(0, frmCheques::ColRcvdDate), "Paid Date");
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColParty), "Alpha Stores");
    EXPECT_EQ(w->lblTotAmt->text(), "30.00");

    // Shift+Delete in an editor removes the row; saving keeps the rest held.
    g->setRow(1);
    g->setCol(frmCheques::ColChqNo);
    pump();
    ASSERT_EQ(focused(), w->txtChqNo);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->lblTotAmt->text(), "20.00");
    click(w->CmdSave);
    EXPECT_EQ(rows("SELECT transtype, chequeno, amount FROM chequesrcvd ORDER BY transtype, chequeno"),
              QStringList({"CP|B|20.0000", "CR|R|30.0000"}));

    // Delete-all: the Delete right first, then the question; only this mode goes.
    loginWithoutRights();
    QTest::mouseClick(w->CmdDelete, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.last(), RightsHook::kNoRightMessage);
    click(w->CmdSave);
    EXPECT_EQ(messages.last(), RightsHook::kNoRightMessage);
    gEmpId = QStringLiteral("E0");
    answers = {MsgBox::Yes};
    QTest::mouseClick(w->CmdDelete, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.last(), "Are You sure You want to Delete all entries ? ");
    EXPECT_EQ(rows("SELECT transtype FROM chequesrcvd"), QStringList({"CR"}));
}

// The cheque number goes into its cell as typed, blanks and all.
TEST_F(ChequeWindowsTest, TheChequeNumberCellTakesTheNumberAsTyped) {
    conn().execute("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype, "
                   "remarks, currencycode, Exrate) VALUES ('2026-12-01', 'B1', 'P1', 10, 'A', '2026-12-20', 'CP', '', '', 0)");
    frmCheques* w = openRegister("CP");
    FlexGrid* g = w->flxCheque;
    g->setRow(1);
    g->setCol(frmCheques::ColChqNo);
    pump();
    ASSERT_EQ(focused(), w->txtChqNo);
    w->txtChqNo->selectAll();
    QTest::keyClicks(w->txtChqNo, " C 7 ");
    g->setCol(frmCheques::ColChqDate);
    pump();
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColChqNo), " C 7 ");
}

TEST_F(ChequeWindowsTest, ReconciliationMarksSavesAndPrints) {
    auto* w = open(new frmBankRecollection, 116);
    w->bcBankAcc->setListIndex(w->bcBankAcc->ListTextIndex("City Bank"));
    w->dtpFrom->setValue(QDate(2026, 12, 1));
    click(w->cmdShow);
    FlexGrid* g = w->flxDetails;
    ASSERT_EQ(g->Rows(), 5) << messages.join('/').toStdString();
    EXPECT_EQ(g->TextMatrix(1, frmBankRecollection::ColAmount), "Cr " + frmBankRecollection::amountText(money("250.5")));
    EXPECT_EQ(g->TextMatrix(2, frmBankRecollection::ColAmount), "Dr " + frmBankRecollection::amountText(money("1500")));
    EXPECT_EQ(w->lblOPBAmt->text(), frmBankRecollection::amountText(money("1500")));
    EXPECT_EQ(w->lblBankBook->text(), frmBankRecollection::amountText(money("2949.5")));
    EXPECT_EQ(w->lblClearCnt->text(), "1");
    EXPECT_EQ(w->lblnocleared->text(), "2");
    EXPECT_TRUE(w->CmdPrint->isEnabled());
    // The cell editors' captions and tips.
    EXPECT_EQ(w->chkCleared->text() + "/" + w->chkCleared->toolTip(), "Cleared/Check if Cleared");
    EXPECT_EQ(w->chkBounced->text() + "/" + w->chkBounced->toolTip(), "Bounced/Check if Bounced");
    EXPECT_EQ(w->dtpClearDate->toolTip(), "Select clear date");
    EXPECT_EQ(w->DTPBounced->toolTip(), "Select Bounced  date");

    // The statement balance, rounded to two decimals, gives the difference.
    w->numBnkStBal->setFocus();
    pump();
    type("2000.005");
    key(Qt::Key_Tab);
    EXPECT_EQ(w->lblBankStat->text(), frmBankRecollection::amountText(money("2000.01")));
    EXPECT_EQ(w->lblRecDiff->text(), frmBankRecollection::amountText(money("949.49")));

    // Row 2 cleared by Space; Down skips to the next open row, which is bounced.
    g->setFocus();
    g->setRow(2);
    g->setCol(frmBankRecollection::ColCleared);
    pump();
    ASSERT_EQ(focused(), w->chkCleared);
    key(Qt::Key_Space);
    EXPECT_EQ(g->TextMatrix(2, frmBankRecollection::ColCleared), "Yes");
    EXPECT_EQ(w->lblClearCnt->text(), "2");
    key(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 3);
    g->setCol(frmBankRecollection::ColBounced);
    pump();
    ASSERT_EQ(focused(), w->chkBounced);
    key(Qt::Key_Space);
    EXPECT_EQ(w->lblbounced->text(), "1");
    EXPECT_EQ(w->lblnocleared->text(), "0");
    EXPECT_EQ(w->lblBankBook->text(), frmBankRecollection::amountText(money("2949.5"))) << "marks move only the counts";

    // A clear date before the cheque date is refused and falls back to today.
    g->setRow(2);
    g->setCol(frmBankRecollection::ColClearDate);
    pump();
    ASSERT_TRUE(w->dtpClearDate->isVisible());
    w->dtpClearDate->setValue(QDate(2026, 12, 9));  // the cheque is dated 10/Dec
    pump();
    EXPECT_EQ(messages.last(), "Cleared Date should be greater than Cheque Date");
    EXPECT_EQ(w->dtpClearDate->Value(), QDate::currentDate());
    w->dtpClearDate->setValue(QDate(2026, 12, 10));
    pump();
    EXPECT_EQ(g->TextMatrix(2, frmBankRecollection::ColClearDate), "10/Dec/2026");

    // Printed as shown, to the printer set; with none set, through the print
    // preview, whose pages hold the list's text.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cheques.pdf");
    LinePrinter::setFactory([pdf] {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    gPrinterPort = QStringLiteral("LPT1");
    messages.clear();
    click(w->CmdPrint);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    gPrinterPort = QString();
    const auto preview = nextPreviewIntoPdf(dir.filePath("preview.pdf"));
    click(w->CmdPrint);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_TRUE(preview->shown);
    EXPECT_EQ(preview->pages, 1);
    EXPECT_EQ(preview->missing({"Cheque Details 01/Dec/2026 - ", "Cheque Date PartyName Cheque Amount Cheque No Status",
                                "10/Dec/2026 Alpha Stores Dr 1,500.00 100 Cleared 10/Dec/2026",
                                "Cleared 2; Non Cleared 0; Bounced 1", "Bank Reconciliation Difference : 949.49"}),
              QStringList())
        << preview->text().toStdString();
    // A printer that does not start is said.
    LinePrinter::setFactory([] { return std::unique_ptr<QPrinter>(); });
    gPrinterPort = QStringLiteral("LPT1");
    click(w->CmdPrint);
    EXPECT_EQ(messages.value(0), "The printer could not be started.");

    // A failing save stops at the failing row (the bounced third): the rows
    // before it are saved, the newly cleared second marked stored, and every
    // mark stays for another try.
    conn().execute("CREATE TRIGGER t_cheque_fails BEFORE INSERT ON BouncedCheques FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk full'");
    messages.clear();
    click(w->CmdSave);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(g->TextMatrix(3, frmBankRecollection::ColBounced), "Yes");
    EXPECT_EQ(g->TextMatrix(2, frmBankRecollection::ColStatus), "TRUE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDChequeDetail WHERE ChqStatus = 1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 0);
    conn().execute("DROP TRIGGER t_cheque_fails");
    click(w->CmdSave);
    EXPECT_EQ(rows("SELECT PDCCode, SlNo, ChqStatus, ClearDate, GVNo FROM PDChequeDetail WHERE ChqStatus = 1 "
                   "ORDER BY PDCCode"),
              QStringList({"1|1|1|2026-12-10|1", "2|1|1|2026-12-12|1"}));
    EXPECT_EQ(rows("SELECT ChqNo, SlNo, PDCCode, BouncedDate FROM BouncedCheques"),
              QStringList({QStringLiteral("100|2|1|%1").arg(QDate::currentDate().toString(Qt::ISODate))}));
    EXPECT_EQ(g->Rows(), 2) << "the window is reset";
    EXPECT_EQ(w->lblClearCnt->text(), "");
}

// Cheques removed at another desk between Show and Save: Save says how many
// were gone and that nothing of theirs was saved, and saves the rest.
TEST_F(ChequeWindowsTest, ReconciliationSaysWhichChequesWereGoneAndSavesTheRest) {
    auto* w = open(new frmBankRecollection, 116);
    w->bcBankAcc->setListIndex(w->bcBankAcc->ListTextIndex("City Bank"));
    w->dtpFrom->setValue(QDate(2026, 12, 1));
    click(w->cmdShow);
    FlexGrid* g = w->flxDetails;
    ASSERT_EQ(g->Rows(), 5) << messages.join('/').toStdString();
    const auto mark = [&](int row, int col) {
        g->setFocus();
        g->setRow(row);
        g->setCol(col);
        pump();
        key(Qt::Key_Space);
    };
    mark(1, frmBankRecollection::ColCleared);  // 2/1 unticked
    mark(2, frmBankRecollection::ColCleared);  // 1/1 cleared
    mark(3, frmBankRecollection::ColBounced);  // 1/2 bounced
    // Line 1/2 is removed; record 2 is replaced by one whose line 1 is another cheque.
    conn().execute("DELETE FROM PDChequeDetail WHERE PDCCode = 1 AND SlNo = 2");
    conn().execute("UPDATE PDChequeDetail SET ChqNo = '777' WHERE PDCCode = 2 AND SlNo = 1");
    messages.clear();
    click(w->CmdSave);
    EXPECT_EQ(messages, QStringList{BankReconciliation::goneText(2)});
    EXPECT_EQ(rows("SELECT PDCCode, SlNo, ChqStatus FROM PDChequeDetail WHERE PDCCode IN (1, 2) ORDER BY PDCCode, SlNo"),
              QStringList({"1|1|1", "2|1|1"}))
        << "1/1 saved; 2/1 as the other desk left it";
    EXPECT_EQ(count("SELECT COUNT(*) FROM BouncedCheques"), 0) << "no bounce for a cheque gone";
    EXPECT_EQ(g->Rows(), 2) << "the window is reset";
    EXPECT_EQ(BankReconciliation::goneText(1),
              "1 cheque shown is no longer stored as shown (removed at another desk): nothing of it was saved. "
              "The other cheques are saved.");
}

// Each activation lists the banks and parties anew, keeping the bank and party
// chosen while they are still there.
TEST_F(ChequeWindowsTest, ReconciliationActivationRefillsTheListsAndKeepsTheChoice) {
    struct Banks {
        Banks() { drop(); }
        ~Banks() { drop(); }
        static void drop() { conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('B7', 'B8', 'B9')"); }
    } banks;
    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                   "('B7', 'Harbour Bank', 10, 0), ('B8', 'Hill Bank', 59, 0)");
    auto* w = open(new frmBankRecollection, 116);
    auto activate = [w] {
        ASSERT_TRUE(activateAgain(w));
        pump();
    };
    BCombo* bank = w->bcBankAcc;
    BCombo* party = w->bcPartyAcc;
    ASSERT_EQ(bank->ListCount(), 3);
    bank->setListIndex(2);  // not the first, which a plain fill chooses
    const QString chosen = bank->ItemText(2);
    party->setListIndex(party->ListTextIndex("Beta Clinic"));
    ASSERT_GE(party->ListIndex(), 0);

    conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('B9', 'River Bank', 10, 0)");
    activate();
    EXPECT_EQ(bank->ListCount(), 4) << "the bank added meanwhile is listed";
    EXPECT_EQ(bank->ItemText(bank->ListIndex()), chosen);
    EXPECT_EQ(party->ItemText(party->ListIndex()), "P2");

    // A chosen bank that is gone gives way to the first.
    conn().execute("DELETE FROM AccountLedger WHERE LedCode = ?", {chosen});
    activate();
    EXPECT_EQ(bank->ListCount(), 3);
    EXPECT_EQ(bank->ListIndex(), 0);
    EXPECT_EQ(party->ItemText(party->ListIndex()), "P2");
}

TEST_F(ChequeWindowsTest, ReconciliationEscMarkDoesNotExpireAndTheReportsShowTheirRows) {
    auto* w = open(new frmBankRecollection, 116);
    QPointer<QWidget> alive(w);
    w->dtpFrom->setFocus();
    auto* escape = w->findChild<QTimer*>(QStringLiteral("tmrEscape"));
    ASSERT_TRUE(escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(escape->isActive());
    EXPECT_TRUE(QTest::qWaitFor([escape] { return !escape->isActive(); }, 10'000));
    EXPECT_TRUE(alive && alive->isVisible()) << "one Esc closes nothing";
    key(Qt::Key_Escape);
    pump();
    EXPECT_TRUE(!alive || !alive->isVisible()) << "an Esc after the timer ran out still closes";

    conn().execute("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('100', 2, 1, '2026-12-16')");
    auto* bounced = open(new frmRptBouncedChq, 117);
    bounced->dtpPeriodFrom->setValue(QDate(2026, 12, 1));
    bounced->dtpPeriodTo->setValue(QDate(2026, 12, 31));
    bounced->chkAll->setChecked(true);
    click(bounced->cmdShow);
    ASSERT_EQ(reportWindows(), 1);
    EXPECT_EQ(FrmReport::current().DetCnt(), 2) << "the bounced line and the total";

    auto* inHand = open(new frmRptCheques, 200);
    click(inHand->cmdShow);
    EXPECT_EQ(messages.last(), "No Records found");
    EXPECT_EQ(reportWindows(), 1) << "no viewer opened, none closed";

    auto* pdc = new frmRptPDC;
    pdc->bytType = 4;
    pdc = open(pdc, 52);
    pdc->dtpPeriodFrom->setValue(QDate(2026, 12, 1));
    pdc->dtpPeriodTo->setValue(QDate(2026, 12, 31));
    pdc->optStatus[4]->setChecked(true);  // received
    pdc->optStatus[1]->setChecked(true);  // not cleared
    click(pdc->cmdShow);
    ASSERT_EQ(reportWindows(), 2);
    EXPECT_EQ(FrmReport::current().DetCnt(), 3) << "the record and its two cheques";

    loginWithoutRights();
    click(pdc->cmdShow);
    EXPECT_EQ(messages.last(), RightsHook::kNoRightMessage);
    EXPECT_EQ(reportWindows(), 2);
}

TEST_F(ChequeWindowsTest, EveryButtonChecksItsRightWhenPressed) {
    conn().execute("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype) "
                   "VALUES ('2026-12-01', 'B1', 'P1', 10, 'A', '2026-12-20', 'CR')");
    frmCheques* reg = openRegister("CR");
    auto* rec = open(new frmBankRecollection, 116);
    rec->bcBankAcc->setListIndex(rec->bcBankAcc->ListTextIndex("City Bank"));
    rec->dtpFrom->setValue(QDate(2026, 12, 1));
    click(rec->cmdShow);
    ASSERT_TRUE(rec->CmdPrint->isEnabled());
    auto* pdc = open(new frmRptPDC, 52);
    auto* inHand = open(new frmRptCheques, 200);
    auto* bounced = open(new frmRptBouncedChq, 117);
    gPrinterPort = QStringLiteral("LPT1");
    bool printed = false;
    LinePrinter::setFactory([&printed] {
        printed = true;
        return std::unique_ptr<QPrinter>();
    });

    loginWithoutRights();
    const QList<QPair<const char*, QPushButton*>> presses = {
        {"register save", reg->CmdSave},      {"register delete-all", reg->CmdDelete},
        {"reconciliation show", rec->cmdShow}, {"reconciliation save", rec->CmdSave},
        {"reconciliation print", rec->CmdPrint}, {"post-dated cheques", pdc->cmdShow},
        {"cheques in hand", inHand->cmdShow},  {"bounced cheques", bounced->cmdShow},
    };
    for (const auto& [what, button] : presses) {
        SCOPED_TRACE(what);
        messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(reportWindows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM chequesrcvd"), 1);
    EXPECT_EQ(rec->flxDetails->Rows(), 5) << "the listed cheques stay";
}

TEST_F(ChequeWindowsTest, AmountsFollowTheDesksNumberFormatAndWeeksRunSundayToSaturday) {
    struct Case {
        QLocale locale;
        const char* amount;
        const char* shown;
    };
    const QList<Case> amounts = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1500", "1,500.00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "-1234.567", "-1,234.57"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "250.5", "250.50"},
        {QLocale(QLocale::German, QLocale::Germany), "1234567.005", "1.234.567,01"},
    };
    for (const Case& c : amounts)
        EXPECT_EQ(frmBankRecollection::amountText(money(c.amount), c.locale), QString::fromLatin1(c.shown)) << c.amount;

    const QList<QPair<QDate, QDate>> weeks = {
        {QDate(2026, 12, 19), QDate(2026, 12, 13)},  // a Saturday: from the Sunday before
        {QDate(2026, 12, 13), QDate(2026, 12, 13)},  // a Sunday: from that day
        {QDate(2026, 12, 16), QDate(2026, 12, 13)},
    };
    for (const auto& [day, sunday] : weeks) {
        EXPECT_EQ(frmRptPDC::weekOf(day).first, sunday) << day.toString().toStdString();
        EXPECT_EQ(frmRptPDC::weekOf(day).second, sunday.addDays(6));
    }
}

TEST_F(ChequeWindowsTest, CurrencyTakesItsRateIntoTheLocalCurrency) {
    struct Restore {
        QString local = gLocalCurrency;
        ~Restore() {
            gLocalCurrency = local;
            gBlnMultiCurrency = false;
        }
    } restore;
    gLocalCurrency = QStringLiteral("INR");
    gBlnMultiCurrency = true;
    conn().execute("DELETE FROM ExRates WHERE Scode IN ('AED', 'INR') OR Dcode IN ('AED', 'INR')");
    // A rate into the local currency for the dirham; the afghani only the other way round.
    conn().execute("DELETE FROM ExRates WHERE Scode = 'SAR' OR Dcode = 'SAR'");
    // The riyal's rate, stored below 0 as an import may leave it, is none.
    conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('AED', 'INR', 22.5), ('INR', 'AFN', 2), "
                   "('SAR', 'INR', -4)");
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    EXPECT_GT(g->ColWidth(frmCheques::ColCurrency), 0);
    g->setCol(frmCheques::ColCurrency);
    pump();
    pick(w->bcCurrency, "United Arab Emirates");
    key(Qt::Key_Return);  // the last editor of the last row: a new row
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColCurrency), "United Arab Emirates");
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColExRate), "22.5");
    EXPECT_EQ(g->Rows(), 3);

    g->setRow(1);
    g->setCol(frmCheques::ColCurrency);
    pump();
    pick(w->bcCurrency, "Afghanistan");
    key(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColCurrency), "Afghanistan");
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColExRate), "22.5") << "no rate into the local currency: the cell stays";

    g->setRow(1);
    g->setCol(frmCheques::ColCurrency);
    pump();
    pick(w->bcCurrency, "Saudi Arabia");
    key(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColCurrency), "Saudi Arabia");
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColExRate), "0.00") << "a rate below 0 is none, never a rate below 0";
}

// A held cheque's rate shows as kept, to its fourth decimal, and a typed rate
// is kept to four; saving the register writes back what the cells show.
TEST_F(ChequeWindowsTest, TheRateCellShowsTheKeptRateAndSavesItBack) {
    struct Restore {
        ~Restore() { gBlnMultiCurrency = false; }
    } restore;
    gBlnMultiCurrency = true;
    conn().execute("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype, "
                   "remarks, currencycode, Exrate) VALUES "
                   "('2026-12-01', 'B1', 'P1', 10, 'A', '2026-12-20', 'CR', '', 'AED', 83.1234), "
                   "('2026-12-02', 'B1', 'P2', 20, 'B', '2026-12-21', 'CR', '', 'AED', 0.5)");
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColExRate), "83.1234");
    EXPECT_EQ(g->TextMatrix(2, frmCheques::ColExRate), "0.5");

    g->setRow(2);
    g->setCol(frmCheques::ColExRate);
    pump();
    ASSERT_EQ(focused(), w->txtExRate);
    w->txtExRate->selectAll();
    type("7.25678");
    key(Qt::Key_Up);
    EXPECT_EQ(g->TextMatrix(2, frmCheques::ColExRate), "7.2568");
    click(w->CmdSave);
    EXPECT_EQ(rows("SELECT chequeno, Exrate FROM chequesrcvd ORDER BY chequeno"),
              QStringList({"A|83.1234", "B|7.2568"}));
}

// The received date's cell takes a date typed within the financial period (up
// to today, the latest it offers); one before it is refused with a word and
// kept for correction, the cell unchanged, never pulled to the period's start.
TEST_F(ChequeWindowsTest, TheReceivedDateCellTakesATypedDateWithinThePeriodOnly) {
    frmCheques* w = openRegister("CR");
    FlexGrid* g = w->flxCheque;
    ASSERT_EQ(focused(), w->dtpRcvdDate);
    const auto shown = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); };
    const QDate latest = GivePeriodDate(QDate::currentDate());
    const QDate before = w->dtpRcvdDate->Value();
    messages.clear();
    type(shown(gPeriodFrom.addDays(-1)));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Enter a date from " + shown(gPeriodFrom) + " to " + shown(latest)});
    EXPECT_EQ(focused(), w->dtpRcvdDate);
    EXPECT_EQ(w->dtpRcvdDate->Value(), before);
    EXPECT_EQ(g->Col(), frmCheques::ColRcvdDate);
    EXPECT_TRUE(w->dtpRcvdDate->isTyping()) << "kept for correction";

    messages.clear();
    const QDate within = gPeriodFrom.addDays(2);
    type(shown(within));
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(g->TextMatrix(1, frmCheques::ColRcvdDate), shown(within));
    EXPECT_EQ(g->Col(), frmCheques::ColParty);
}

// The Account cell opens holding a party; what the user types replaces it rather
// than being added to it, in both registers.
TEST_F(ChequeWindowsTest, TypingIntoTheAccountCellReplacesWhatItOffers) {
    for (const char* mode : {"CP", "CR"}) {
        SCOPED_TRACE(mode);
        frmCheques* w = openRegister(mode);
        FlexGrid* g = w->flxCheque;
        ASSERT_EQ(focused(), w->dtpRcvdDate);
        key(Qt::Key_Return);
        ASSERT_EQ(g->Col(), frmCheques::ColParty);
        ASSERT_FALSE(w->bcPartyAcc->Text().isEmpty()) << "the cell offers a party";
        type("Beta Clinic");
        key(Qt::Key_Return);
        EXPECT_EQ(g->TextMatrix(1, frmCheques::ColParty), "Beta Clinic");
        EXPECT_EQ(g->TextMatrix(1, frmCheques::ColPartyCode), "P2");
        w->close();
        pump();
    }
}

// The reconciliation's To date typed in full is taken as typed, or refused with
// a message when it lies past the latest day it offers (today, within the period):
// never silently another date, and no listing from one. The opening balance's
// caption names the day the balance stands on.
TEST_F(ChequeWindowsTest, ReconciliationTakesATypedToDateOrRefusesIt) {
    auto* w = open(new frmBankRecollection, 116);
    const QDate latest = GivePeriodDate(QDate::currentDate());
    ASSERT_EQ(w->dtpTo->MaxDate(), latest);
    const auto typed = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); };
    w->dtpTo->setFocus();
    pump();
    messages.clear();
    type(typed(latest.addDays(1)));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Enter a date from " + typed(gPeriodFrom) + " to " + typed(latest)});
    EXPECT_EQ(w->dtpTo->Value(), latest);
    EXPECT_EQ(focused(), w->dtpTo);
    const QDate within = std::max(gPeriodFrom, latest.addDays(-3));
    messages.clear();
    type(typed(within));
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
    EXPECT_EQ(w->dtpTo->Value(), within);

    // The bank's opening journal dated after From: the caption says its day.
    conn().execute("UPDATE GeneralLedger SET VDate = '2026-12-01' WHERE VType = 'JP' AND LedCode = 'B1'");
    w->bcBankAcc->setListIndex(w->bcBankAcc->ListTextIndex("City Bank"));
    w->dtpFrom->setValue(gPeriodFrom);
    w->dtpTo->setValue(latest);
    click(w->cmdShow);
    EXPECT_EQ(w->lblOPBCap->text(),
              "Opening Balance as on " + (latest >= QDate(2026, 12, 1) ? QString("01/Dec/2026") : typed(gPeriodFrom)) + " :  ");
}

// Both cheque windows keep a column's width under their own section and key as
// they close and take it again when they open; Ctrl+Alt+R stores 0 for each kept
// column (the design widths next time) and the window then keeps no width of its own.
TEST_F(ChequeWindowsTest, KeptColumnWidthsComeBackAndCtrlAltRClearsThem) {
    const struct Case {
        const char* section;
        int col;
        const char* key;
        std::function<QWidget*()> openWindow;
        std::function<FlexGrid*(QWidget*)> grid;
    } cases[] = {
        {"Bank Recollection", 2, "Chq Amt", [this] { return open(new frmBankRecollection, 116); },
         [](QWidget* w) { return static_cast<frmBankRecollection*>(w)->flxDetails; }},
        {"Bank Recollection", 12, "Bounced Date", [this] { return open(new frmBankRecollection, 116); },
         [](QWidget* w) { return static_cast<frmBankRecollection*>(w)->flxDetails; }},
        {"Cheques", 6, "ChequeNo", [this] { return openRegister("CR"); },
         [](QWidget* w) { return static_cast<frmCheques*>(w)->flxCheque; }},
        {"Cheques", 9, "Narration", [this] { return openRegister("CR"); },
         [](QWidget* w) { return static_cast<frmCheques*>(w)->flxCheque; }},
    };
    for (const Case& c : cases) {
        const QString what = QString::fromLatin1(c.section) + "/" + c.key;
        sbSaveColWidths(c.section, c.key, 0);
        QWidget* first = c.openWindow();
        c.grid(first)->setColWidth(c.col, 1777);
        first->close();
        pump();
        EXPECT_EQ(int(GiveColWidth(c.section, c.key)), 1777) << what.toStdString();

        QWidget* again = c.openWindow();
        EXPECT_EQ(c.grid(again)->ColWidth(c.col), 1777) << what.toStdString();
        c.grid(again)->setFocus();
        pump();
        messages.clear();
        key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(messages, QStringList{"Restored column width will be applied to the grid when you Reopen the form."})
            << what.toStdString();
        EXPECT_EQ(int(GiveColWidth(c.section, c.key)), 0) << what.toStdString();
        again->close();
        pump();
        EXPECT_EQ(int(GiveColWidth(c.section, c.key)), 0) << "not stored again after Ctrl+Alt+R: " << what.toStdString();
    }
}
