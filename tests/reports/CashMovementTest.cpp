#include "AccountAnalysisFixture.h"

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/CashMovementReport.h"
#include "reports/FrmReport.h"
#include "reports/frmRptCashMovementAnalysis.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using CashMovementReport::Scope;

namespace {

CashMovementReport::Choice july(Scope scope, const char* ledger = "", qint16 group = 0, const char* name = "") {
    CashMovementReport::Choice c;
    c.scope = scope;
    c.ledger = QString::fromLatin1(ledger);
    c.ledgerName = QString::fromLatin1(name);
    c.group = group;
    c.groupName = QString::fromLatin1(name);
    c.from = QDate(2009, 7, 1);
    c.to = QDate(2009, 7, 31);
    return c;
}

// Kiran in July: the opening journal of April (not August's), the cash and
// bank movements of the month, JE 10 once with both its cash and bank lines
// (JE 11 has none), the closing without the estimation.
const char* const kKiran = "Kiran|1000.00Dr|300.00|50.00|400.00|80.00|-600.00|900.00Dr";
const char* const kKumar = "Kumar|250.00Cr|0.00|0.00|0.00|0.00|0.00|250.00Cr";

} // namespace

class CashMovementTest : public AccountAnalysisFixture {};

TEST_F(CashMovementTest, FiguresPerScope) {
    const struct {
        const char* what;
        CashMovementReport::Choice c;
        QStringList rows;
    } cases[] = {
        {"one ledger, named as its list shows it", july(Scope::Ledger, "K1", 0, "Kiran (Clients)"),
         {"Kiran (Clients)|1000.00Dr|300.00|50.00|400.00|80.00|-600.00|900.00Dr"}},
        {"a ledger without lines", july(Scope::Ledger, "L2", 0, "Stationery"),
         {"Stationery|0.00|0.00|0.00|0.00|0.00|0.00|500.00Dr"}},
        {"a group: its own ledgers, not those of the group below it", july(Scope::Group, "", 910, "Clients"),
         {kKiran, "", "Total|1000.00Dr|300.00|50.00|400.00|80.00|-600.00|"}},
        {"the group below alone: a credit opening total", july(Scope::Group, "", 911, "Clients North"),
         {kKumar, "", "Total|250.00Cr|0.00|0.00|0.00|0.00|0.00|"}},
        {"a group without ledgers", july(Scope::Group, "", 903, "Empty Group"),
         {"", "Total|0.00|0.00|0.00|0.00|0.00|0.00|"}},
    };
    for (const auto& c : cases) {
        const std::optional<RegisterReport> r = CashMovementReport::build(conn(), c.c);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(texts(*r), c.rows) << c.what;
        EXPECT_EQ(r->layout.reportId, 233);
    }
    // A period that starts in June takes in CR 10.
    CashMovementReport::Choice summer = july(Scope::Ledger, "K1", 0, "Kiran");
    summer.from = QDate(2009, 6, 1);
    EXPECT_EQ(texts(*CashMovementReport::build(conn(), summer)),
              QStringList{"Kiran|1000.00Dr|500.00|50.00|400.00|80.00|-600.00|900.00Dr"});

    // A period from CR 11's day to JE 10's takes in the receipt, JE 10's cash
    // and bank side and its line in the closing; JE 11 of the day after is left out.
    CashMovementReport::Choice tenDays = july(Scope::Ledger, "K1", 0, "Kiran");
    tenDays.from = QDate(2009, 7, 5);
    tenDays.to = QDate(2009, 7, 10);
    EXPECT_EQ(texts(*CashMovementReport::build(conn(), tenDays)),
              QStringList{"Kiran|1000.00Dr|300.00|50.00|400.00|80.00|-600.00|830.00Dr"});

    // All ledgers: by name, none of "Cash in hand", the total over them.
    const RegisterReport all = *CashMovementReport::build(conn(), july(Scope::All));
    const QStringList rows = texts(all);
    EXPECT_TRUE(rows.contains(kKiran));
    EXPECT_TRUE(rows.contains(kKumar));
    EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](const QString& t) { return t.startsWith("Cash|"); }));
    EXPECT_EQ(rows.at(rows.size() - 2), "");
    EXPECT_TRUE(rows.last().startsWith("Total|"));
    EXPECT_EQ(all.rows.last().back, 0xDEEBED);
    EXPECT_TRUE(all.rows.last().bold);
    EXPECT_EQ(all.layout.title, "Cash Movement Analysis Report Of All Accounts Between 01/Jul/2009 And 31/Jul/2009");
    EXPECT_EQ(CashMovementReport::build(conn(), july(Scope::Group, "", 910, "Clients"))->layout.title,
              "Cash Movement Analysis Report of Clients Between 01/Jul/2009 And 31/Jul/2009");
}

class CashMovementWindowTest : public AccountAnalysisFixture {
protected:
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        pump();
    }
    static bool holds(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    static void pick(BCombo* list, const char* text) { list->setListIndex(list->ListTextIndex(QString::fromLatin1(text))); }
};

// The window opens on all ledgers and the financial period to today held in
// it; no cash ledger is offered, nor "Cash in hand" itself; Show wants the
// option's choice and a period in order, and runs the scope chosen.
TEST_F(CashMovementWindowTest, ChoiceAndKeys) {
    QPointer<frmRptCashMovementAnalysis> w = open(new frmRptCashMovementAnalysis, 189);
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_FALSE(w->bcLedger->isEnabled());
    EXPECT_FALSE(w->bcGroup->isEnabled());
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2009, 4, 1));
    EXPECT_EQ(w->dtpTo->Value(), QDate(2010, 3, 31));
    EXPECT_LT(w->bcLedger->ListTextIndex("Cash"), 0);
    EXPECT_GE(w->bcLedger->ListTextIndex("City Bank"), 0);
    EXPECT_LT(w->bcGroup->ListTextIndex("Cash in hand"), 0);
    EXPECT_GE(w->bcGroup->ListTextIndex("Clients North"), 0);

    w->optLedger->click();
    pick(w->bcGroup, "Clients");
    w->cmdShow->click();
    pump();
    EXPECT_EQ(messages, QStringList{"Select a Ledger"});
    EXPECT_EQ(titles, QStringList{"Cash Movement Analysis"});
    EXPECT_TRUE(holds(w->bcLedger));
    pick(w->bcLedger, "Kiran");
    w->dtpFrom->setValue(QDate(2009, 7, 2));
    w->dtpTo->setValue(QDate(2009, 7, 1));
    w->cmdShow->click();
    pump();
    EXPECT_EQ(messages, (QStringList{"Select a Ledger", "Fromdate should be less than Todate"}));
    EXPECT_TRUE(holds(w->dtpFrom));
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    w->dtpFrom->setValue(QDate(2009, 7, 1));
    w->dtpTo->setValue(QDate(2009, 7, 31));
    w->cmdShow->click();
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 233);
    EXPECT_EQ(w->lastChoice()->ledger, "K1");

    // All keeps the ledger picked but does not read it.
    w->optAll->click();
    EXPECT_EQ(w->bcLedger->Text(), "Kiran");
    w->cmdShow->click();
    pump();
    EXPECT_EQ(w->lastChoice()->scope, Scope::All);
    EXPECT_EQ(reports().size(), 2);

    for (FrmReport* r : reports()) r->close();
    pump();
    w->activateWindow();
    pump();
    w->dtpFrom->setFocus();
    pump();
    ASSERT_TRUE(holds(w->dtpFrom));
    messages.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01/Jan/2011"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2009 to 31/Mar/2010"});
    EXPECT_TRUE(holds(w->dtpFrom));
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2009, 7, 1)) << "refused, not pulled into the period";
    messages.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31/Mar/2010"));
    key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(holds(w->dtpTo));
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2010, 3, 31));
    key(Qt::Key_Escape);
    EXPECT_TRUE(!w || !w->isVisible());
}

// A group chosen in the window lists the ledgers directly in it; the group
// below it is a choice of its own in the list.
TEST_F(CashMovementWindowTest, AGroupListsItsOwnLedgers) {
    frmRptCashMovementAnalysis* w = open(new frmRptCashMovementAnalysis, 189);
    w->dtpFrom->setValue(QDate(2009, 7, 1));
    w->dtpTo->setValue(QDate(2009, 7, 31));
    w->optGroup->click();
    for (const auto& [group, want] :
         {std::pair{"Clients", QStringList{kKiran, "|||||||", "Total|1000.00Dr|300.00|50.00|400.00|80.00|-600.00|"}},
          std::pair{"Clients North", QStringList{kKumar, "|||||||", "Total|250.00Cr|0.00|0.00|0.00|0.00|0.00|"}}}) {
        for (FrmReport* r : reports()) delete r;
        pick(w->bcGroup, group);
        w->cmdShow->click();
        pump();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        ASSERT_EQ(reports().size(), 1) << group;
        EXPECT_EQ(rowsOf(reports().first()), want) << group;
    }
}

// No ledger outside "Cash in hand" for all ledgers, or a statement that
// fails: the message, and no viewer left open.
TEST_F(CashMovementWindowTest, NothingToListAndFailuresOpenNoViewer) {
    auto* w = open(new frmRptCashMovementAnalysis, 189);
    conn().execute("CREATE TABLE keep_heads AS SELECT LedCode, HeadCode FROM AccountLedger");
    conn().execute("UPDATE AccountLedger SET HeadCode = 11");
    w->cmdShow->click();
    pump();
    conn().execute("UPDATE AccountLedger l JOIN keep_heads k ON k.LedCode = l.LedCode SET l.HeadCode = k.HeadCode");
    conn().execute("DROP TABLE keep_heads");
    EXPECT_EQ(messages, QStringList{"No accounts exist in this group"});
    EXPECT_EQ(titles, QStringList{"Cash Movement Analysis"});
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    conn().execute("RENAME TABLE GeneralLedger TO GeneralLedger_away");
    w->cmdShow->click();
    pump();
    conn().execute("RENAME TABLE GeneralLedger_away TO GeneralLedger");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("generalledger", Qt::CaseInsensitive)) << messages.first().toStdString();
    EXPECT_TRUE(reports().isEmpty());
}
