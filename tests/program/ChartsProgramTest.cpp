#include "ProgramFixture.h"

#include "core/ui/ChartControl.h"
#include "support/ChartPrintText.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Graphs > Comparative Sales And Purchase Analysis, Product Analysis and
// Revenue And Expenditure Analysis as a user meets them: each window in the
// set-up its command gives, under the command's menu, drawing and printing.
TEST_F(ProgramWindows, ChartsFromTheGraphsMenu) {
    choose(QStringLiteral("mnuComparative"));
    QWidget* comparative = child(QStringLiteral("Comparative Analysis - Purchase And Sales"));
    ASSERT_NE(comparative, nullptr);
    EXPECT_EQ(comparative->objectName(), "frmMnthwisesales");
    EXPECT_EQ(comparative->findChild<QLabel*>(QStringLiteral("lblHeading"))->text(), "Comparative Analysis - Sales");

    choose(QStringLiteral("mnuMonthlyProductSales"));
    QWidget* products = child(QStringLiteral("Product Analysis"));
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->objectName(), "frmSalesChart");
    EXPECT_EQ(products->property("Tag").toString(), "S");
    EXPECT_EQ(RightsHook::menuIdOfWindow(products), 72);
    EXPECT_EQ(products->findChild<QLabel*>(QStringLiteral("lblHeading"))->text(),
              "Annual Purchase Analysis of the Product");

    choose(QStringLiteral("mnuMonthlySales"));
    QWidget* revenue = child(QStringLiteral("Monthly Sales Revenue"));
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(RightsHook::menuIdOfWindow(revenue), 70);
    EXPECT_EQ(revenue->property("Tag").toString(), "SLS");
    auto* heading = revenue->findChild<QLabel*>(QStringLiteral("lblHeading"));
    EXPECT_EQ(heading->text(), "Monthly Sales Revenue");
    auto* chart = revenue->findChild<ChartControl*>(QStringLiteral("chartPdt"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->chart()->axes(Qt::Vertical).first()->titleText(), "Amount in (Rs)");
    auto* annual = revenue->findChild<QRadioButton*>(QStringLiteral("optSalesAnnualy"));
    QTest::mouseClick(annual, Qt::LeftButton, {}, QPoint(8, annual->height() / 2));
    EXPECT_EQ(heading->text(), "Annual Sales Analysis");
    EXPECT_EQ(chart->ColumnCount(), 20) << "a company without invoices: the reset columns stay";

    auto* print = revenue->findChild<QPushButton*>(QStringLiteral("CmdPrint"));
    EXPECT_TRUE(printedChartText([print] { QTest::mouseClick(print, Qt::LeftButton); }).contains("Annual Sales Analysis"));
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}
