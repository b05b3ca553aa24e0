#include "AccountAnalysisFixture.h"

#include "core/books/clsAccount.h"
#include "core/db/Recordset.h"
#include "platform/BCombo.h"
#include "reports/BudgetReports.h"
#include "reports/FrmReport.h"
#include "reports/frmRptBudget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr qint32 kCream = 0xDEEBED;
constexpr qint32 kBlue = 0xF7E6CE;

BudgetReports::Choice choose(std::optional<qint16> budget, std::optional<qint16> head, bool detail) {
    BudgetReports::Choice c;
    c.budget = budget;
    c.budgetName = budget ? QStringLiteral("ALPHA") : QString();
    c.head = head;
    c.headName = head ? QStringLiteral("Admin Costs") : QString();
    c.detail = detail;
    c.today = QDate(2009, 8, 1);
    return c;
}

// ALPHA's ledger lines under Admin Costs: Stationery spent 500 on the
// period's last day, Taxi 700 less a credit of 100.
const QStringList kAlphaLedgers{"Stationery|400.00|500.00|100.00|", "Taxi|900.00|600.00| |300.00",
                                "Total|1300.00|1100.00|100.00|300.00"};

} // namespace

class BudgetReportsTest : public AccountAnalysisFixture {};

// Spent is the period's net debit over the group's whole tree (start and end
// days included, the estimation and the lines after the period left out);
// above the budget it shows what was exceeded, else a single space and the
// surplus; a ledger line lies under every group line whose tree holds it.
TEST_F(BudgetReportsTest, EveryScopeAndLayoutGivesItsRows) {
    const struct {
        const char* what;
        BudgetReports::Choice c;
        QStringList rows;
    } cases[] = {
        {"one budget, one group: one row named as the list shows the group", choose(1, 900, false),
         {"Admin Costs|1000.00|1400.00|400.00|"}},
        {"one budget, one group, detail: the ledgers at any depth", choose(1, 900, true), kAlphaLedgers},
        {"a group whose tree holds no budgeted ledger", choose(1, 903, true), {}},
        {"one budget, all groups: exceeded, equal and nothing spent", choose(1, std::nullopt, false),
         {"Admin Costs|1000.00|1400.00|400.00|", "Office|1100.00|1100.00| |0.00", "Empty Group|10.00|0.00| |10.00",
          "Total|2110.00|2500.00|400.00|10.00"}},
        {"one budget, all groups, detail: each group with its budgeted amount as stored",
         choose(1, std::nullopt, true),
         QStringList{"", "Account|Admin Costs|Budget Amt:|Rs 1000|"} + kAlphaLedgers +
             QStringList{"", "Account|Office|Budget Amt:|Rs 1100|"} + kAlphaLedgers +
             QStringList{"", "Account|Empty Group|Budget Amt:|Rs 10|", "Total|0.00|0.00|0.00|0.00"}},
        {"a budget without lines", [] { auto c = choose(3, std::nullopt, false); c.budgetName = "GAMMA"; return c; }(), {}},
        {"all budgets, one group: a section per budget line of it", choose(std::nullopt, 900, false),
         {"", "Name:ALPHA|(01/Apr/2009| and 30/Jun/2009)||", "Admin Costs|1000.00|1400.00|400.00|",
          "Total|1000.00|1400.00|400.00|0.00", "", "Name:BETA|(01/Jul/2009| and 30/Sep/2009)||",
          "Admin Costs|20.00|50.00|30.00|", "Total|20.00|50.00|30.00|0.00"}},
        {"all budgets, one group, detail", choose(std::nullopt, 900, true),
         QStringList{"", "Name:ALPHA|(01/Apr/2009| and 30/Jun/2009)||", "Account:|Admin Costs|||"} + kAlphaLedgers +
             QStringList{"", "Name:BETA|(01/Jul/2009| and 30/Sep/2009)||", "Account:|Admin Costs|||",
                         "Rent|100.00|50.00| |50.00", "Total|100.00|50.00|0.00|50.00"}},
        {"all budgets, a group no budget has", choose(std::nullopt, 902, false), {}},
        {"all budgets, all groups: GAMMA without lines left out", choose(std::nullopt, std::nullopt, false),
         {"", "Name:ALPHA|(01/Apr/2009| and 30/Jun/2009)||", "Admin Costs|1000.00|1400.00|400.00|",
          "Office|1100.00|1100.00| |0.00", "Empty Group|10.00|0.00| |10.00", "Total|2110.00|2500.00|400.00|10.00", "",
          "Name:BETA|(01/Jul/2009| and 30/Sep/2009)||", "Admin Costs|20.00|50.00|30.00|",
          "Total|20.00|50.00|30.00|0.00"}},
        {"all budgets, all groups, detail", choose(std::nullopt, std::nullopt, true),
         QStringList{"", "Name:ALPHA|(01/Apr/2009| and 30/Jun/2009)||", "Account:|Admin Costs|||"} + kAlphaLedgers +
             QStringList{"Account:|Office|||"} + kAlphaLedgers +
             QStringList{"Account:|Empty Group|||", "Total|0.00|0.00|0.00|0.00", "",
                         "Name:BETA|(01/Jul/2009| and 30/Sep/2009)||", "Account:|Admin Costs|||",
                         "Rent|100.00|50.00| |50.00", "Total|100.00|50.00|0.00|50.00"}},
    };
    for (const auto& c : cases) {
        const BudgetReports::Result r = BudgetReports::build(conn(), c.c);
        EXPECT_EQ(texts(r.report), c.rows) << c.what;
        EXPECT_EQ(r.report.layout.reportId, 82) << c.what;
    }
}

// The titles name the scope and the budget's own period; the shades follow
// the scope: cream over one group, blue over all, totals cream.
TEST_F(BudgetReportsTest, TitlesAndShades) {
    const QLocale sys = QLocale::system();
    const QString period = sys.toString(QDate(2009, 4, 1), QLocale::ShortFormat) + " to  " +
                           sys.toString(QDate(2009, 6, 30), QLocale::ShortFormat);
    const struct {
        BudgetReports::Choice c;
        QString title;
    } titles[] = {
        {choose(1, 900, false), "Summary of ALPHA (" + period + ") of Admin Costs as on 01/Aug/2009"},
        {choose(1, std::nullopt, true), "Deatails of ALPHA (" + period + ") of all accounts as on 01/Aug/2009"},
        {choose(std::nullopt, 900, true), "Details of all budgets of Admin Costs as on 01/Aug/2009"},
        {choose(std::nullopt, std::nullopt, false), "Summary of all Budgets of all accounts as on 01/Aug/2009"},
    };
    for (const auto& t : titles) EXPECT_EQ(BudgetReports::build(conn(), t.c).report.layout.title, t.title);

    // The window's fallback period gives way to the budget's own.
    BudgetReports::Choice stale = choose(1, 900, false);
    stale.start = QDate(2001, 1, 1);
    const BudgetReports::Result alpha = BudgetReports::build(conn(), stale);
    EXPECT_EQ(alpha.start, QDate(2009, 4, 1));
    EXPECT_EQ(alpha.end, QDate(2009, 6, 30));
    EXPECT_EQ(BudgetReports::build(conn(), choose(1, std::nullopt, false)).report.layout.captions,
              "Account|BudgetAmt|AmtSpent|AmtExceeded|AmtSurplus");

    const auto rows = BudgetReports::build(conn(), choose(std::nullopt, 900, false)).report.rows;
    EXPECT_EQ(rows.at(1).back, kCream);
    EXPECT_TRUE(rows.at(1).bold);
    EXPECT_EQ(rows.at(2).back, kCream) << "a line over one group is cream";
    EXPECT_FALSE(rows.at(2).bold);
    EXPECT_EQ(rows.at(3).back, kCream);
    EXPECT_TRUE(rows.at(3).bold);
    const auto all = BudgetReports::build(conn(), choose(std::nullopt, std::nullopt, true)).report;
    EXPECT_EQ(all.layout.captions, "Particulars|BudgetAmt|AmtSpent|AmtExceeded|AmtSurplus");
    EXPECT_EQ(all.rows.at(1).back, kBlue);
    EXPECT_EQ(all.rows.at(2).back, kBlue) << "its group rows too";
    EXPECT_EQ(all.rows.at(3).back, 0);
    EXPECT_FALSE(all.rows.at(3).bold);
    const auto one = BudgetReports::build(conn(), choose(1, std::nullopt, true)).report;
    EXPECT_EQ(one.rows.at(1).back, kBlue);
    EXPECT_TRUE(one.rows.at(1).bold);
}

// The set-based figures agree with a walk of the chart ledger by ledger: for
// every group line of every budget, the balances of the ledgers of its tree.
TEST_F(BudgetReportsTest, GroupSpentAgreesWithTheLedgerWalk) {
    clsAccount accounts(conn());
    const BudgetReports::Result r = BudgetReports::build(conn(), choose(std::nullopt, std::nullopt, false));
    QStringList walked;
    for (Recordset rs = conn().openRecordset(
             "SELECT h.HeadName, d.HeadCode, m.StDate, m.EdDate, m.BName FROM BudgetDet d JOIN BudgetMaster m ON "
             "m.BCode = d.BCode JOIN AccountHead h ON h.HeadCode = d.HeadCode WHERE d.HeadCode IS NOT NULL "
             "ORDER BY m.BName, d.BudgetDetID");
         !rs.eof(); rs.moveNext()) {
        Money spent;
        const QString ledgers = accounts.GiveLedgers(qint16(rs.value(1).toInt()));
        for (const QString& quoted : ledgers.split(',', Qt::SkipEmptyParts))
            spent += accounts.GiveBalance(quoted.mid(1, quoted.size() - 2), rs.value(2), rs.value(3));
        walked << rs.value(0).toString() + "|" + RegisterRows::amount(spent);
    }
    QStringList built;
    for (const BookRow& row : r.report.rows) {
        const QStringList cells = row.text.split('|');
        if (cells.size() == 5 && !row.text.startsWith("Total") && !row.text.startsWith("Name:"))
            built << cells[0] + "|" + cells[2];
    }
    EXPECT_EQ(built, walked);
}

class BudgetWindowTest : public AccountAnalysisFixture {
protected:
    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    }
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        pump();
    }
    static QWidget* focused() {
        QWidget* f = QApplication::focusWidget();
        if (f && qobject_cast<BCombo*>(f->parentWidget())) return f->parentWidget();
        return f;
    }
    static void pick(BCombo* list, const char* text) { list->setListIndex(list->ListTextIndex(QString::fromLatin1(text))); }
};

// The window opens on one budget, one group and the summary; Show asks for a
// group first, then a budget; a list whose option is All is not read; every
// Show opens a new report.
TEST_F(BudgetWindowTest, ShowChecksTheChoiceAndRunsTheScope) {
    auto* w = open(new frmRptBudget, 155);
    EXPECT_EQ(w->windowTitle(), "Budget Analysis ");
    EXPECT_TRUE(w->optBudgetSingle->isChecked() && w->optAccountSingle->isChecked() && w->OptSummary->isChecked());
    EXPECT_TRUE(w->bcBudget->isEnabled() && w->bcAccount->isEnabled());
    ASSERT_EQ(w->bcBudget->ListCount(), 3);
    EXPECT_EQ(w->bcBudget->List(0), "ALPHA");
    EXPECT_EQ(w->bcBudget->ItemData(2), 3);
    EXPECT_EQ(w->bcBudget->ListIndex(), -1);

    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select an account."});
    EXPECT_EQ(titles, QStringList{"Budget Analysis "});
    EXPECT_EQ(focused(), w->bcAccount);
    pick(w->bcAccount, "Admin Costs");
    click(w->cmdShow);
    EXPECT_EQ(messages, (QStringList{"Select an account.", "Select a budget."}));
    EXPECT_EQ(focused(), w->bcBudget);
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    pick(w->bcBudget, "ALPHA");
    w->optDetails->click();
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 82);
    EXPECT_EQ(reports().first()->DetCnt(), 3);
    EXPECT_EQ(w->lastChoice()->budget, std::optional<qint16>(1));
    EXPECT_EQ(w->lastChoice()->head, std::optional<qint16>(900));

    // All groups: the list keeps its choice while off and is not read.
    w->optAccountAll->click();
    EXPECT_FALSE(w->bcAccount->isEnabled());
    EXPECT_EQ(w->bcAccount->Text(), "Admin Costs");
    w->optBudgetAll->click();
    EXPECT_FALSE(w->bcBudget->isEnabled());
    click(w->cmdShow);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(reports().size(), 2);
    EXPECT_FALSE(w->lastChoice()->budget);
    EXPECT_FALSE(w->lastChoice()->head);
    w->optAccountSingle->click();
    EXPECT_TRUE(w->bcAccount->isEnabled());
    EXPECT_EQ(w->bcAccount->Text(), "Admin Costs");

    // Without the Show right nothing is built.
    loginWithoutRights();
    click(w->cmdShow);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(reports().size(), 2);
}

// Enter moves on as Tab does (past a list that is off), Enter on Show builds
// the report, Esc closes the window.
TEST_F(BudgetWindowTest, Keys) {
    QPointer<frmRptBudget> w = open(new frmRptBudget, 155);
    w->optBudgetSingle->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), w->bcBudget) << focused()->objectName().toStdString();
    w->optBudgetAll->click();
    w->optAccountAll->click();
    w->optBudgetAll->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), w->optAccountSingle) << "the budget list is off: " << focused()->objectName().toStdString();
    w->cmdShow->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(reports().size(), 1);
    for (FrmReport* r : reports()) r->close();
    pump();
    w->activateWindow();
    w->optDetails->setFocus();
    pump();
    key(Qt::Key_Escape);
    EXPECT_TRUE(!w || !w->isVisible());
}

// Summary and Detail are one choice of their own: a click on one clears the
// other and leaves the budget's and the account's options as they were; Show
// builds the layout marked.
TEST_F(BudgetWindowTest, SummaryAndDetailAreOneChoice) {
    auto* w = open(new frmRptBudget, 155);
    const auto choose = [](QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); };
    pick(w->bcBudget, "ALPHA");
    pick(w->bcAccount, "Admin Costs");
    for (QRadioButton* chosen : {w->optDetails, w->OptSummary, w->optDetails}) {
        choose(chosen);
        EXPECT_EQ(w->optDetails->isChecked(), chosen == w->optDetails) << chosen->objectName().toStdString();
        EXPECT_EQ(w->OptSummary->isChecked(), chosen == w->OptSummary) << chosen->objectName().toStdString();
        EXPECT_TRUE(w->optBudgetSingle->isChecked() && w->optAccountSingle->isChecked());
    }
    choose(w->OptSummary);
    click(w->cmdShow);
    ASSERT_EQ(reports().size(), 1) << messages.join('\n').toStdString();
    ASSERT_TRUE(w->lastChoice());
    EXPECT_FALSE(w->lastChoice()->detail) << "the summary";
}
