#include "AccountAnalysisFixture.h"

#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/ForeignCurrencyReport.h"
#include "reports/FrmReport.h"
#include "reports/frmRptForeignCurrency.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

const char* const kColumns = "Date|VType|VNo|Foreign Currency|Local Currency|Foreign Currency|Local Currency|Balance";

} // namespace

class ForeignCurrencyTest : public AccountAnalysisFixture {
protected:
    static std::optional<RegisterReport> report(const QDate& from, const QDate& to) {
        return ForeignCurrencyReport::build(conn(), from, to, ForeignCurrencyReport::cashLedgers(conn()));
    }
};

// Each currency at a rate gets its block: the opening from the lines before
// the period, then the lines that count by their type, the foreign amount
// the local one over the rate, the balance held at two decimals after each
// line (a negative one in parentheses); a currency whose lines have no rate
// has no block.
TEST_F(ForeignCurrencyTest, StatementsPerCurrency) {
    const struct {
        const char* what;
        QDate from, to;
        QStringList rows;
    } cases[] = {
        {"April",
         QDate(2009, 4, 1),
         QDate(2009, 4, 30),
         {kColumns, " ", " Currency :|Euro||||||", "|Opening ||||||1.00", " ", " Currency :|US Dollar||||||",
          "|Opening ||||||10.00", "05/Apr/2009|Bank Payment|2| | |1.00|50.00|9.00",
          "05/Apr/2009|Cash Payment|1| | |2.00|100.00|7.00", "06/Apr/2009|Cash Receipt|2|0.00|70.00| | |7.00",
          "07/Apr/2009|Sales Invoice|2|5.00|250.00| | |12.00", "08/Apr/2009|Service Invoice|1|2.00|100.00| | |14.00",
          "09/Apr/2009|Bank Payment|1| | |28.00|1400.00|(14.00)", "10/Apr/2009|Cash Receipt|3|33.33|100.00| | |19.33",
          "11/Apr/2009|Cash Payment|2| | |33.33|100.00|(14.00)", " "}},
        {"one day: the days before make the opening",
         QDate(2009, 4, 5),
         QDate(2009, 4, 5),
         {kColumns, " ", " Currency :|Euro||||||", "|Opening ||||||1.00", " ", " Currency :|US Dollar||||||",
          "|Opening ||||||10.00", "05/Apr/2009|Bank Payment|2| | |1.00|50.00|9.00",
          "05/Apr/2009|Cash Payment|1| | |2.00|100.00|7.00", " "}},
        {"after every line: a negative opening alone",
         QDate(2009, 6, 1),
         QDate(2009, 6, 30),
         {kColumns, " ", " Currency :|Euro||||||", "|Opening ||||||1.00", " ", " Currency :|US Dollar||||||",
          "|Opening ||||||(4.00)", " "}},
        {"before every line: headings only",
         QDate(2009, 1, 1),
         QDate(2009, 1, 31),
         {kColumns, " ", " Currency :|Euro||||||", " ", " Currency :|US Dollar||||||", " "}},
    };
    for (const auto& c : cases) {
        const std::optional<RegisterReport> r = report(c.from, c.to);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(texts(*r), c.rows) << c.what;
    }
    const RegisterReport april = *report(QDate(2009, 4, 1), QDate(2009, 4, 30));
    EXPECT_EQ(april.layout.reportId, 145);
    EXPECT_EQ(april.layout.title, "Foreign Currency transaction report from 01/Apr/2009 To 30/Apr/2009");
    EXPECT_EQ(april.rows.at(8).back, 0xDEEBED) << "a cash payment";
    EXPECT_EQ(april.rows.at(7).back, 0);
    EXPECT_EQ(april.rows.at(5).back, 0xF7E6CE);
    EXPECT_TRUE(april.rows.at(5).bold);
}

// A line whose currency code, or ledger code, differs from the currency's or
// the ledger's only in letter case or trailing blanks is the server's match of
// them: it stands in the currency's block, a sale on the cash ledger counts as
// a cash sale, and each moves the balance.
TEST_F(ForeignCurrencyTest, ALineStandsUnderItsCurrencyWhateverTheCodesCase) {
    Connection& k = conn();
    k.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, "
                             "ExRate, CurrencyCode, blnAdjust) VALUES ('2009-04-12', 901, 'CR', 77, 'CA', 91, NULL, "
                             "'CR', 77, 45.5, 'eur ', 0), ('2009-04-13', 902, 'SI', 78, 'ca ', 45.5, NULL, 'SI', 78, 45.5, 'EUR', 0)"));
    const auto remove = qScopeGuard([&k] {
        k.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE SlNo IN (901, 902) AND VNo IN (77, 78)"));
    });
    const std::optional<RegisterReport> r = report(QDate(2009, 4, 1), QDate(2009, 4, 30));
    ASSERT_TRUE(r);
    const QStringList rows = texts(*r);
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows.mid(2, 4), (QStringList{" Currency :|Euro||||||", "|Opening ||||||1.00",
                                            "12/Apr/2009|Cash Receipt|77|2.00|91.00| | |3.00",
                                            "13/Apr/2009|Sales Invoice|78|1.00|45.50| | |4.00"}));
}

class ForeignCurrencyWindowTest : public AccountAnalysisFixture {
protected:
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        pump();
    }
    static bool holds(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
};

// The window opens on the financial period's first day to today held in the
// period; a date typed outside the period is refused with a word, one typed
// within it taken; Show refuses a
// reversed period, says "No record." when no currency has a rate, and
// otherwise shows the report; Enter moves on to Show, Esc closes.
TEST_F(ForeignCurrencyWindowTest, PeriodShowAndKeys) {
    QPointer<frmRptForeignCurrency> w = open(new frmRptForeignCurrency, 183);
    EXPECT_EQ(w->windowTitle(), "Foreign Currency Report");
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1));
    EXPECT_EQ(w->dtpPeriodTo->Value(), QDate(2010, 3, 31)) << "today lies after the period";
    EXPECT_TRUE(w->IsCashLedger("CA"));
    EXPECT_FALSE(w->IsCashLedger("BK"));

    w->dtpPeriodFrom->setFocus();
    pump();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01/Jan/2008"));
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Enter a date from 01/Apr/2009 to 31/Mar/2010"});
    EXPECT_TRUE(holds(w->dtpPeriodFrom));
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 1)) << "refused";
    messages.clear();
    titles.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02/Apr/2009"));
    key(Qt::Key_Return);
    EXPECT_TRUE(holds(w->dtpPeriodTo));
    EXPECT_EQ(w->dtpPeriodFrom->Value(), QDate(2009, 4, 2)) << "taken as typed";

    w->dtpPeriodFrom->setValue(QDate(2009, 5, 2));
    w->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    w->cmdShow->click();
    pump();
    EXPECT_EQ(messages, QStringList{"From date should be less than To date."});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    EXPECT_TRUE(holds(w->dtpPeriodFrom));
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    // Without a currency at a rate.
    conn().execute("UPDATE GeneralLedger SET CurrencyCode = CONCAT('#', CurrencyCode) WHERE CurrencyCode IS NOT NULL");
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    w->cmdShow->click();
    pump();
    conn().execute("UPDATE GeneralLedger SET CurrencyCode = SUBSTRING(CurrencyCode, 2) WHERE CurrencyCode LIKE '#%'");
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_TRUE(reports().isEmpty());
    messages.clear();

    w->dtpPeriodTo->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(holds(w->cmdShow));
    key(Qt::Key_Return);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 145);
    EXPECT_EQ(w->strFromDate, "02/May/2009");
    for (FrmReport* r : reports()) r->close();
    pump();
    w->activateWindow();
    w->dtpPeriodFrom->setFocus();
    pump();
    key(Qt::Key_Escape);
    EXPECT_TRUE(!w || !w->isVisible());
}

// Show pressed by a login holding every right of the window but Show: the
// no-right box under the window's caption, and no report.
TEST_F(ForeignCurrencyWindowTest, ShowNeedsTheShowRight) {
    auto* w = open(new frmRptForeignCurrency, 183);
    w->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    RightsHook::buttonRight = [](int, QChar right) { return right != QLatin1Char('H'); };
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(titles, QStringList{"Foreign Currency Report"});
    EXPECT_EQ(icons, QList<int>{MsgBox::Information});
    EXPECT_TRUE(reports().isEmpty());
}
