#include "StockBook.h"
#include "support/ChartPrintText.h"

#include "core/db/Connection.h"
#include "core/ui/ChartControl.h"
#include "platform/BCombo.h"
#include "reports/InventoryAnalysis.h"
#include "reports/frmInvForm.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QComboBox>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QList<int> values(ChartControl* chart) {
    QList<int> out;
    for (int c = 1; c <= chart->ColumnCount(); ++c) out << int(chart->value(1, c));
    return out;
}

}  // namespace

class InventoryChartTest : public StockBook {
protected:
    frmInvForm* openChart() {
        // As the menu opens it: the month list shown, monthly mode.
        auto* w = new frmInvForm;
        w->Form_Load();
        w->cboMonth->setVisible(true);
        w->lblChoice->setVisible(true);
        w->setProperty("Tag", QStringLiteral("IM"));
        return open(w, 139);
    }
    static void chooseMonth(frmInvForm* w, int month) {
        w->cboMonth->setCurrentIndex(month - 1);
        emit w->cboMonth->activated(month - 1);
    }
};

// The seven totals of a month of any year or of the period, at a depot or at all.
TEST_F(InventoryChartTest, TotalsOfAMonthOrThePeriod) {
    using InventoryAnalysis::Choice;
    const struct {
        const char* what;
        Choice choice;
        std::array<int, 7> totals;
    } cases[] = {
        {"September", {9, kPeriodFrom, kPeriodTo, std::nullopt}, {13, 0, 0, 12, 0, 0, 0}},
        {"June", {6, kPeriodFrom, kPeriodTo, std::nullopt}, {143, 0, 6, 101, 0, 0, 0}},
        {"June at the branch", {6, kPeriodFrom, kPeriodTo, qint16(2)}, {12, 0, 0, 0, 0, 0, 0}},
        {"March, before the period", {3, kPeriodFrom, kPeriodTo, std::nullopt}, {100, 0, 0, 0, 0, 0, 0}},
        {"the period", {std::nullopt, kPeriodFrom, kPeriodTo, std::nullopt}, {378, 5, 6, 175, 6, 0, 0}},
        {"the period at the branch", {std::nullopt, kPeriodFrom, kPeriodTo, qint16(2)}, {12, 0, 0, 2, 0, 0, 0}},
        // Purchases on the first (10/May) and the last day (15/Jun) of a period count.
        {"a period of purchases on its first and last day", {std::nullopt, QDate(2024, 5, 10), QDate(2024, 6, 15), std::nullopt},
         {243, 0, 6, 101, 0, 0, 0}},
        {"a month without movements", {12, kPeriodFrom, kPeriodTo, std::nullopt}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = InventoryAnalysis::totals(conn(), c.choice);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[size_t(i)], Quantity(c.totals[size_t(i)])) << i;
    }
    EXPECT_EQ(InventoryAnalysis::monthlyHeading(5), "Inventory  Analysis for the month of May");
    EXPECT_EQ(InventoryAnalysis::annualHeading(kPeriodFrom, kPeriodTo), "Annual Inventory Analysis for the year 2024 - 2025");
}

// The window: a month for all depots before any choice, a depot's month, the
// annual mode, the chart types kept through rebuilds, and its print.
TEST_F(InventoryChartTest, WindowDrawsAndPrintsTheChart) {
    frmInvForm* w = openChart();
    EXPECT_EQ(w->lblHeading->text(), "Inventory Analysis");
    EXPECT_EQ(values(w->chartPdt), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(w->optMonthly->isChecked() || w->optAnnualy->isChecked());

    chooseMonth(w, 9);
    EXPECT_EQ(w->lblHeading->text(), "Inventory  Analysis for the month of September");
    EXPECT_EQ(values(w->chartPdt), (QList<int>{13, 0, 0, 12, 0, 0, 0}));
    w->bcDepot->setListIndex(w->bcDepot->ListTextIndex("Branch"));
    EXPECT_EQ(values(w->chartPdt), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
    chooseMonth(w, 6);
    EXPECT_EQ(values(w->chartPdt), (QList<int>{12, 0, 0, 0, 0, 0, 0}));

    QTest::mouseClick(w->typeButtons[8], Qt::LeftButton);  // Pie
    EXPECT_EQ(w->chartPdt->chartType(), ChartControl::Pie2d);
    QTest::mouseClick(w->optAnnualy, Qt::LeftButton, {}, QPoint(8, w->optAnnualy->height() / 2));
    EXPECT_FALSE(w->cboMonth->isEnabled());
    EXPECT_EQ(w->lblHeading->text(), "Annual Inventory Analysis for the year 2024 - 2025");
    EXPECT_EQ(values(w->chartPdt), (QList<int>{12, 0, 0, 2, 0, 0, 0}));
    ASSERT_EQ(w->chartPdt->chart()->series().size(), 1);
    EXPECT_TRUE(qobject_cast<QPieSeries*>(w->chartPdt->chart()->series().first())) << "the type stays";

    // The print: the company, the heading and the chart on a page.
    const QString printed = printedChartText([w] { QTest::mouseClick(w->CmdPrint, Qt::LeftButton); });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    EXPECT_TRUE(printed.contains("Care Pharmacy")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Annual Inventory Analysis for the year 2024 - 2025")) << printed.toStdString();

    // Printing needs the print right.
    loginWithoutRights();
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"You do not have the right to use this option."});
}

// The nine type buttons in the window's order, each with an access key of its
// own beside Print's, each setting its type.
TEST_F(InventoryChartTest, TypeButtonsKeepTheirOrderCaptionsAndTypes) {
    frmInvForm* w = openChart();
    const struct {
        const char* name;
        const char* caption;
        int type;
    } buttons[] = {
        {"cmd3d", "3&DEffect", ChartControl::Bar3d},        {"cmdLine", "&Line", ChartControl::Line2d},
        {"cmdArea", "A&rea3D", ChartControl::Area3d},       {"cmdArea2d", "Ar&ea2D", ChartControl::Area2d},
        {"cmd3DStep", "Step3D", ChartControl::Step3d},      {"cmdStep", "&Step", ChartControl::Step2d},
        {"cmdComb", "&Mixed", ChartControl::Combination3d}, {"cmdPlotXY", "Plot&XY", ChartControl::Combination2d},
        {"cmdPie", "P&ie", ChartControl::Pie2d}};
    ASSERT_EQ(w->typeButtons.size(), 9);
    EXPECT_EQ(w->CmdPrint->text(), "&Print");
    for (int i = 0; i < 9; ++i) {
        QPushButton* b = w->typeButtons[i];
        SCOPED_TRACE(buttons[i].name);
        EXPECT_EQ(b->objectName(), buttons[i].name);
        EXPECT_EQ(b->text(), buttons[i].caption);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(w->chartPdt->chartType(), buttons[i].type);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// A query that fails is said, and the chart shows no figures rather than zeros.
TEST_F(InventoryChartTest, AFailedQueryIsReportedNotDrawnAsZeros) {
    frmInvForm* w = openChart();
    conn().execute(QStringLiteral("RENAME TABLE Inventory TO inventory_away"));
    chooseMonth(w, 9);
    conn().execute(QStringLiteral("RENAME TABLE inventory_away TO Inventory"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("inventory", Qt::CaseInsensitive)) << messages.first().toStdString();
    EXPECT_EQ(titles, QStringList{"Inventory Analysis"});
    EXPECT_EQ(w->chartPdt->ColumnCount(), 0);
    EXPECT_TRUE(w->chartPdt->chart()->series().isEmpty());
    EXPECT_EQ(Screen::mousePointer(), Screen::vbDefault) << "the busy pointer does not outlast the failure";
}
