#include "ChartBook.h"

#include "controls/Pickgrid.h"
#include "core/db/Connection.h"
#include "core/ui/ChartControl.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/ChartSideOptions.h"
#include "reports/PeriodTabs.h"
#include "reports/frmChart.h"
#include "reports/ChartTypePanel.h"
#include "reports/frmCrDrChart.h"
#include "reports/frmMnthwisesales.h"
#include "reports/frmRevenue.h"
#include "reports/frmSalesChart.h"
#include "reports/frmSuppliersChart.h"

#include "support/ActivateAgain.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QLegendMarker>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace {

// "=0" twenty times: a chart of cleared columns.
QStringList empty(int columns) { return QStringList(columns, QStringLiteral("=0")); }

// The product names from `first` to `last`, as the lists show them.
QStringList productNames(int first, int last) {
    QStringList out;
    for (int j = first; j <= last; ++j) out << QStringLiteral("Product %1").arg(j, 2, 10, QLatin1Char('0'));
    return out;
}

// Ticks (or unticks) the named items with the mouse, opening the list first.
void tick(Pickgrid* list, const QStringList& names) {
    if (!list->listShown()) QTest::mouseClick(list->Command1, Qt::LeftButton);
    for (const QString& name : names) {
        const QList<QListWidgetItem*> found = list->List1->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->List1->scrollToItem(found.first());
        QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {},
                          list->List1->visualItemRect(found.first()).center());
    }
}

// The month `index` (from 0) chosen in a month list with the arrow keys.
void chooseMonth(QComboBox* months, int index) {
    months->setFocus();
    while (months->currentIndex() < index) QTest::keyClick(months, Qt::Key_Down);
    while (months->currentIndex() > index) QTest::keyClick(months, Qt::Key_Up);
}

// An entry of a pick list typed in full and taken with Enter.
void pick(BCombo* list, const QString& text) {
    list->lineEdit()->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
}

void chooseTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

int typeOf(const ChartControl* chart) { return chart->chartType(); }

}  // namespace

class ChartWindowsTest : public ChartBook {
protected:
    frmRevenue* openRevenue() {
        // As Graphs > Revenue And Expenditure Analysis sets it up.
        auto* w = new frmRevenue;
        w->setWindowTitle(QStringLiteral("Monthly Sales Revenue"));
        w->Form_Load();
        w->lblHeading->setText(QStringLiteral("Monthly Sales Revenue"));
        w->chartPdt->valueAxis()->setTitleText(QStringLiteral("Amount in (Rs)"));
        w->setProperty("Tag", QStringLiteral("SLS"));
        return open(w, 70);
    }
};

// The comparative chart: a depot's days of a month (every trading day), of a
// week, the months of a part of the year for sales and purchases, the
// missing choices said, and the printed page.
TEST_F(ChartWindowsTest, ComparativeChartByDayAndMonth) {
    auto* w = open(new frmMnthwisesales, 0);
    EXPECT_EQ(w->lblHeading->text(), "Comparative Analysis - Sales");
    EXPECT_FALSE(w->bcPeriod->isEnabled());
    EXPECT_EQ(w->bcYear->List(0), "2002");
    EXPECT_EQ(w->bcYear->List(w->bcYear->ListCount() - 1), "2024");

    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Select Depot..."});
    EXPECT_EQ(titles, QStringList{"Corvena"});
    messages.clear();

    pick(w->bCmbDepot, QStringLiteral("Main Depot"));
    chooseTab(w->stTime, 2);
    chooseMonth(w->stTime->cboMonth, 5);
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    const QStringList june = grid(w->chartSales);
    ASSERT_EQ(june.size(), 25) << june.join(", ").toStdString();
    EXPECT_EQ(june.first(), "01-Jun-2024=470");
    EXPECT_EQ(june.last(), "29-Jun-2024=350");
    EXPECT_TRUE(w->chartSales->ShowLegend());

    // A Wednesday's week: Sunday to Saturday.
    chooseTab(w->stTime, 1);
    DatePicker* week = w->stTime->dtpWeekly;
    week->setFocus();
    QTest::keyClicks(week, QStringLiteral("05/Jun/2024"));
    QTest::keyClick(week, Qt::Key_Return);
    EXPECT_EQ(w->stTime->lblWeekFrom->text(), "02/Jun/2024");
    EXPECT_EQ(w->stTime->lblWeekTo->text(), "08/Jun/2024");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(grid(w->chartSales), (QStringList{"03-Jun-2024=490", "04-Jun-2024=510", "05-Jun-2024=530",
                                                "06-Jun-2024=550", "07-Jun-2024=160", "08-Jun-2024=170"}));

    // The month-wise tab: the period first, then the depot.
    chooseTab(w->ssTabAnalysis, 1);
    pick(w->bcYear, QStringLiteral("2024"));
    EXPECT_TRUE(w->bcPeriod->isEnabled());
    QTest::qWait(1);  // the Tab that Enter sends
    EXPECT_FALSE(w->bcYear->lineEdit()->hasFocus()) << "Enter moves on";
    pick(w->bcPeriod, QStringLiteral("Annually"));
    EXPECT_EQ(messages, QStringList{"Select Depot..."});
    EXPECT_EQ(grid(w->chartSales).size(), 6) << "the chart stays";
    pick(w->bcDepot, QStringLiteral("Main Depot"));
    pick(w->bcPeriod, QStringLiteral("Annually"));
    EXPECT_EQ(grid(w->chartSales), QStringList({"June=7650", "July=1000"}) + empty(10));
    // The legend names what is drawn, the two months, and the row no name of its own.
    QStringList legend;
    for (QLegendMarker* m : w->chartSales->chart()->legend()->markers())
        legend << m->label();
    EXPECT_EQ(legend, (QStringList{"June", "July"}));
    const QList<QAbstractAxis*> across = w->chartSales->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(across.size(), 1);
    EXPECT_FALSE(across.first()->labelsVisible());
    // The list's six parts; its "Qutr" entries are thirds of four months.
    QStringList parts;
    for (int i = 0; i < w->bcPeriod->ListCount(); ++i) parts << w->bcPeriod->List(i);
    EXPECT_EQ(parts, (QStringList{"1st Qutr[Jan - April]", "2nd Qutr[May - August]", "3rd Qutr[Sep - Dec]",
                                  "1st Half[Jan - June]", "2nd Half[Jul - Dec]", "Annually"}));
    pick(w->bcPeriod, QStringLiteral("2nd Qutr[May - August]"));
    EXPECT_EQ(grid(w->chartSales), QStringList({"June=7650", "July=1000"}) + empty(10));
    pick(w->bcPeriod, QStringLiteral("1st Qutr[Jan - April]"));
    EXPECT_EQ(grid(w->chartSales), empty(12));
    pick(w->bcPeriod, QStringLiteral("Annually"));
    click(w->optPurchase);
    EXPECT_EQ(w->lblHeading->text(), "Comparative Analysis - Purchase");
    EXPECT_EQ(grid(w->chartSales), QStringList({"April=6000", "May=6000"}) + empty(10));
    ASSERT_TRUE(activateAgain(w));
    EXPECT_EQ(w->lblHeading->text(), "Comparative Analaysis - Purchase") << "as the window has always said it";

    const QString page = printedText(w->cmdPrint);
    EXPECT_TRUE(page.contains("Care Pharmacy")) << page.toStdString();
    EXPECT_TRUE(page.contains("Main Road")) << page.toStdString();
    EXPECT_TRUE(page.contains("Comparative Analaysis - Purchase")) << page.toStdString();
    EXPECT_EQ(messages, QStringList{"Select Depot..."});

    QPointer<QWidget> alive(w);
    QApplication::setActiveWindow(w);  // not the pick lists' drop-downs
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && w->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// The month and year of the comparative chart's monthly tab stay inside the
// financial period's own months, whichever months it spans.
TEST_F(ChartWindowsTest, ComparativeMonthStaysInThePeriodsMonths) {
    const struct {
        QDate from, to;
        int month, year;        // chosen (month from 1)
        int keptMonth, keptYear;
    } cases[] = {
        {kPeriodFrom, kPeriodTo, 3, 2024, 4, 2024},    // before the period's first month
        {kPeriodFrom, kPeriodTo, 12, 2026, 3, 2025},   // a year after the period: its last month
        {kPeriodFrom, kPeriodTo, 11, 2024, 11, 2024},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 12, 2024, 12, 2024},  // a calendar year keeps December
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 2, 2023, 2, 2024},
    };
    for (const auto& c : cases) {
        gPeriodFrom = c.from;
        gPeriodTo = c.to;
        auto* w = open(new frmMnthwisesales, 0);
        chooseTab(w->stTime, 2);
        w->stTime->dtpYear->setValue(QDate(c.year, 1, 1));
        chooseMonth(w->stTime->cboMonth, c.month - 1);
        w->cmdShow->setFocus();  // the month list is left
        EXPECT_EQ(w->stTime->cboMonth->currentIndex() + 1, c.keptMonth) << c.month << "/" << c.year;
        EXPECT_EQ(w->stTime->dtpYear->Value().year(), c.keptYear) << c.month << "/" << c.year;
        w->close();
    }
}

// The product chart: a fresh window on the purchases' annual view, products
// ticked with the mouse, a month of 22 products (the chart widened), the
// type kept through rebuilds, the print and its right.
TEST_F(ChartWindowsTest, ProductChartTicksViewsAndTypes) {
    auto* w = open(new frmSalesChart, 72);
    EXPECT_EQ(w->lblHeading->text(), "Annual Purchase Analysis of the Product");
    EXPECT_TRUE(w->optPurchase->isChecked() && w->optPchAnnualy->isChecked());
    EXPECT_FALSE(w->optSales->isChecked() || w->optSalesMonthly->isChecked() || w->optSalesAnnualy->isChecked());
    EXPECT_FALSE(w->cboMonth->isEnabled());
    EXPECT_EQ(w->cboMonth->currentText(), "January");
    EXPECT_EQ(grid(w->chartPdt), empty(20));
    EXPECT_EQ(w->GiveProductList(), QStringList{QString()});

    tick(w->mltProducts, productNames(1, 22));
    EXPECT_EQ(w->GiveProductList().size(), 22);
    EXPECT_EQ(w->GiveProductList().first(), "P01");
    EXPECT_EQ(w->property("Tag").toString(), "PCH");
    EXPECT_EQ(grid(w->chartPdt), (QStringList{"05-Apr-2024=1200", "10-May-2024=1000", "15-Jan-2025=50"}));
    EXPECT_TRUE(w->chartPdt->ShowLegend());

    QTest::mouseClick(w->panel->typeButtons[6], Qt::LeftButton);  // Pie
    click(w->optSalesMonthly);
    EXPECT_TRUE(w->optSales->isChecked());
    EXPECT_FALSE(w->optPurchase->isChecked() || w->optPchAnnualy->isChecked());
    EXPECT_TRUE(w->cboMonth->isEnabled());
    EXPECT_EQ(w->lblHeading->text(), "Product Sales Analysis for the month of January");
    // January holds only a purchase of Product 01: its sales of 0 have a column.
    EXPECT_EQ(grid(w->chartPdt), QStringList{"Product 01=0"} + empty(19));
    chooseMonth(w->cboMonth, 5);
    EXPECT_EQ(w->property("Tag").toString(), "SLS");
    EXPECT_EQ(w->lblHeading->text(), "Product Sales Analysis for the month of June");
    const QStringList june = grid(w->chartPdt);
    ASSERT_EQ(june.size(), 22) << "every ticked product keeps its column";
    EXPECT_EQ(june.first(), "Product 09=9");
    EXPECT_EQ(june.last(), "Product 08=38");
    EXPECT_EQ(typeOf(w->chartPdt), ChartControl::Pie2d) << "the type stays";

    // Unticking all but two: the month's chart of the two, on 20 columns.
    tick(w->mltProducts, productNames(1, 20));
    EXPECT_EQ(grid(w->chartPdt), QStringList({"Product 21=21", "Product 22=22"}) + empty(18));

    const QString page = printedText(w->CmdPrint);
    EXPECT_TRUE(page.contains("Product Sales Analysis for the month of June")) << page.toStdString();
    EXPECT_TRUE(page.contains("Product=Product 21, Product 22")) << page.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    loginWithoutRights();
    QTest::mouseClick(w->CmdPrint, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"You do not have the right to use this option."});
}

// The revenue chart: nothing until a side is chosen, the month's 20 smallest
// parties, the pie of the month (a slice per party) and back, the annual
// view of parties and days, every type button building again.
TEST_F(ChartWindowsTest, RevenueChartMonthPieAndYear) {
    frmRevenue* w = openRevenue();
    EXPECT_EQ(w->chartPdt->chart()->axes(Qt::Vertical).first()->titleText(), "Amount in (Rs)");
    EXPECT_EQ(typeOf(w->chartPdt), ChartControl::Line2d);
    chooseMonth(w->cboMonth, 5);
    EXPECT_EQ(w->lblHeading->text(), "Monthly Sales Revenue") << "no side chosen yet";
    EXPECT_EQ(grid(w->chartPdt), empty(20));

    click(w->optSalesMonthly);
    const QStringList smallest{"Party 01=110", "Party 02=120", "Party 04=140", "Party 05=150", "Party 06=160", "Party 07=170", "Party 08=180", "Party 09=190", "Party 10=200", "Party 03=207", "Party 11=210", "Party 12=220", "Party 13=230", "Party 14=240", "Party 15=250", "Party 16=260", "Party 17=270", "Party 18=280", "Party 19=290", "Party 20=300"};
    EXPECT_EQ(w->lblHeading->text(), "Sales Revenue  for the Month of June");
    EXPECT_EQ(grid(w->chartPdt), smallest);
    EXPECT_FALSE(w->chartPdt->ShowLegend());

    QTest::mouseClick(w->panel->typeButtons[6], Qt::LeftButton);  // Pie: built again, a row per party
    EXPECT_EQ(w->chartPdt->ColumnCount(), 1);
    ASSERT_EQ(w->chartPdt->RowCount(), 20);
    EXPECT_EQ(w->chartPdt->rowLabel(1), "Party 01 (110)");
    EXPECT_EQ(w->chartPdt->value(20, 1), 300);
    EXPECT_TRUE(w->chartPdt->ShowLegend());
    auto* pie = qobject_cast<QPieSeries*>(w->chartPdt->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), 20);
    QTest::mouseClick(w->panel->typeButtons[5], Qt::LeftButton);  // Line: one row of 20 columns again
    EXPECT_EQ(w->chartPdt->RowCount(), 1);
    EXPECT_EQ(grid(w->chartPdt), smallest);
    EXPECT_FALSE(w->chartPdt->ShowLegend());

    click(w->optPchMonthly);
    EXPECT_EQ(w->lblHeading->text(), "Purchase Expenditure  for the Month of June");
    EXPECT_EQ(grid(w->chartPdt), empty(20));
    click(w->optSales);
    EXPECT_TRUE(w->optSalesAnnualy->isChecked());
    EXPECT_FALSE(w->cboMonth->isEnabled());
    EXPECT_EQ(w->lblHeading->text(), "Annual Sales Analysis");
    const QStringList year = grid(w->chartPdt);
    ASSERT_EQ(year.size(), 20);
    // The days alone name the columns.
    EXPECT_EQ(year.first(), "03-Feb-2025=50");
    EXPECT_EQ(year.last(), "21-Jun-2024=280");

    const QString page = printedText(w->CmdPrint);
    EXPECT_TRUE(page.contains("Annual Sales Analysis")) << page.toStdString();
    EXPECT_TRUE(page.contains("Product=")) << page.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// The single-product chart: the item picked names its product (two share a
// name), twelve months from the period's first, the nine types each set
// without touching the grid, the print with the product's name.
TEST_F(ChartWindowsTest, SingleProductChartByThePickedItem) {
    auto* w = new frmChart;
    w->setUp(false);
    open(w, 0);
    EXPECT_EQ(w->windowTitle(), "Annual Purchase Analysis");
    EXPECT_EQ(w->lblHeading->text(), "Annual Purchase Analysis");
    EXPECT_EQ(w->chartPdt->valueAxis()->titleText(), "Total Purchases in Nos");
    EXPECT_EQ(typeOf(w->chartPdt), ChartControl::Line2d);
    EXPECT_EQ(grid(w->chartPdt), empty(12));

    w->cboProduct->lineEdit()->setFocus();
    QTest::keyClick(w->cboProduct->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grid(w->chartPdt), empty(12)) << "Enter without a text does nothing";

    pick(w->cboProduct, QStringLiteral("Cough Syrup"));  // the first of the name: P23, bought in April
    const QStringList months{"Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar"};
    QStringList zeros;
    for (const QString& m : months) zeros << m + QStringLiteral("=0");
    QStringList april = zeros;
    april[0] = QStringLiteral("Apr=100");
    EXPECT_EQ(grid(w->chartPdt), april);
    QTest::keyClick(w->cboProduct->lineEdit(), Qt::Key_Down);  // the next item: P24, of the same name
    EXPECT_EQ(w->cboProduct->ItemText(w->cboProduct->ListIndex()), "P24");
    QStringList bought = zeros;
    bought[1] = QStringLiteral("May=100");
    EXPECT_EQ(grid(w->chartPdt), bought);
    EXPECT_EQ(w->lblHeading->text(), "Annual Purchase Analysis of the Product  Cough Syrup");

    const int types[] = {0, 6, 4, 5, 8, 3, 14, 9, 7};
    for (int i = 0; i < 9; ++i) {
        QTest::mouseClick(w->panel->typeButtons[i], Qt::LeftButton);
        EXPECT_EQ(typeOf(w->chartPdt), types[i]) << w->panel->typeButtons[i]->objectName().toStdString();
        EXPECT_EQ(grid(w->chartPdt), bought);
    }
    const QString page = printedText(w->CmdPrint);
    EXPECT_TRUE(page.contains("Product=Cough Syrup")) << page.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// The party charts: the month set-up of the payment analysis, the period
// set-up of the expenditure analysis, more ticked parties than columns, the
// printed page with the company.
TEST_F(ChartWindowsTest, PartyChartsMonthAndPeriod) {
    auto* w = new frmCrDrChart;
    w->setUp(false);
    open(w, 0);
    EXPECT_EQ(w->windowTitle(), "Party's Payment Analysis");
    EXPECT_EQ(w->lblHeading->text(), "Party's Payment Analysis");
    EXPECT_EQ(w->property("Tag").toString(), "PRM");
    EXPECT_EQ(grid(w->chartPdt), empty(20));
    EXPECT_EQ(w->cmbParty->ListCount(), 30);

    tick(w->cmbParty, {"Party 05", "Party 01", "Party 03"});
    EXPECT_EQ(w->lblHeading->text(), "Party's Payment Analysis for the month of January");
    EXPECT_EQ(grid(w->chartPdt), empty(20));
    chooseMonth(w->cboProduct, 5);
    EXPECT_EQ(w->lblHeading->text(), "Party's Payment Analysis for the month of June");
    EXPECT_EQ(grid(w->chartPdt), QStringList({"Party 01=110", "Party 03=207", "Party 05=170"}) + empty(17));
    const QString page = printedText(w->CmdPrint);
    EXPECT_TRUE(page.contains("Care Pharmacy")) << page.toStdString();
    EXPECT_TRUE(page.contains("Party's Payment Analysis for the month of June")) << page.toStdString();

    auto* s = new frmSuppliersChart;
    s->setUp(true);
    open(s, 0);
    EXPECT_EQ(s->property("Tag").toString(), "SRA");
    EXPECT_FALSE(s->cboProduct->isVisible());
    EXPECT_EQ(s->chartPdt->valueAxis()->titleText(), "Total Expenditure on Purchases");
    EXPECT_EQ(s->lblHeading->text(), "Party's Expenditure Analysis");
    tick(s->cmbParty, {"Beta Traders", "Alpha Traders"});
    EXPECT_EQ(s->lblHeading->text(), "Partys Expenditure Analysis  for the year 2024 - 2025");
    EXPECT_EQ(grid(s->chartPdt), QStringList({"Alpha Traders=6250", "Beta Traders=6000"}) + empty(18));

    // 22 parties ticked, each with lines in the period: 22 columns.
    w->setUp(true);
    QStringList more;
    for (int n = 6; n <= 24; ++n) more << QStringLiteral("Party %1").arg(n, 2, 10, QLatin1Char('0'));
    tick(w->cmbParty, more);
    const QStringList period = grid(w->chartPdt);
    ASSERT_EQ(period.size(), 22);
    EXPECT_EQ(period.first(), "Party 01=1110");
    EXPECT_EQ(period.last(), "Party 24=340");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// The type buttons' and Print's captions of each family of chart windows, as
// written: the product and revenue charts mark P twice, the party charts P
// three times and r twice.
TEST_F(ChartWindowsTest, TypeButtonCaptionsOfEachFamily) {
    auto* products = open(new frmSalesChart, 72);
    auto* annual = open(new frmChart, 0);
    auto* debtors = open(new frmCrDrChart, 0);
    frmRevenue* revenue = openRevenue();
    const auto captions = [](ChartTypePanel* panel) {
        QStringList out;
        for (QPushButton* b : panel->typeButtons) out << b->objectName() + QLatin1Char('=') + b->text();
        return out << QStringLiteral("CmdPrint=") + panel->CmdPrint->text();
    };
    const QStringList productFamily{"cmd3d=3&DEffect", "cmd3DStep=Step3D",  "cmdArea=Area&3D",  "cmdArea2d=A&rea2D",
                                    "cmdComb=&Combination", "cmdLine=&Line", "cmdPie=&Pie", "cmdPlotXY=&PlotXY",
                                    "cmdStep=&Step", "CmdPrint=Pri&nt"};
    EXPECT_EQ(captions(annual->panel),
              (QStringList{"cmd3d=3&DEffect", "cmd3DStep=St&ep3D", "cmdArea=A&rea3D", "cmdArea2d=&Area2D",
                           "cmdComb=&Combination", "cmdLine=&Line", "cmdPie=P&ie", "cmdPlotXY=Plo&tXY", "cmdStep=&Step",
                           "CmdPrint=&Print"}));
    EXPECT_EQ(captions(products->panel), productFamily);
    EXPECT_EQ(captions(revenue->panel), productFamily);
    EXPECT_EQ(captions(debtors->panel),
              (QStringList{"cmd3d=3&DEffect", "cmd3DStep=Step3D", "cmdArea=A&rea3D", "cmdArea2d=A&rea2D",
                           "cmdComb=&Mixed", "cmdLine=&Line", "cmdPie=&Pie", "cmdPlotXY=&PlotXY", "cmdStep=&Step",
                           "CmdPrint=&Print"}));
}

// Print on every chart window, pressed by a login holding every right but
// Print: the one no-right box under the window's caption, and no page.
TEST_F(ChartWindowsTest, PrintIsRefusedWithoutThePrintRight) {
    auto* comparative = open(new frmMnthwisesales, 0);
    auto* products = open(new frmSalesChart, 72);
    auto* annual = open(new frmChart, 0);
    auto* debtors = open(new frmCrDrChart, 0);
    auto* suppliers = open(new frmSuppliersChart, 0);
    frmRevenue* revenue = openRevenue();
    const struct {
        QWidget* window;
        QPushButton* print;
        const char* title;
    } cases[] = {{comparative, comparative->cmdPrint, "Comparative Analysis - Purchase And Sales"},
                 {products, products->CmdPrint, "Product Analysis"},
                 {annual, annual->CmdPrint, "Annual Sales Analysis"},
                 {debtors, debtors->CmdPrint, "Monthly Inventory "},
                 {suppliers, suppliers->CmdPrint, "Suppliers Monthly Revenue Analysis"},
                 {revenue, revenue->CmdPrint, "Monthly Sales Revenue"}};
    RightsHook::buttonRight = [](int, QChar right) { return right != QLatin1Char('P'); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        messages.clear();
        titles.clear();
        icons.clear();
        EXPECT_EQ(printedText(c.print), QString()) << "nothing printed";
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
        EXPECT_EQ(titles, QStringList{QString::fromLatin1(c.title)});
        EXPECT_EQ(icons, QList<int>{MsgBox::Information});
    }
}

// Esc closes each window wherever the focus is; the three the menu opens
// give the focus back to the main window.
TEST_F(ChartWindowsTest, EscClosesEveryChartWindow) {
    const QList<std::function<QWidget*()>> makers{
        [] { return new frmSalesChart; }, [] { return new frmChart; }, [] { return new frmCrDrChart; },
        [] { return new frmSuppliersChart; }, [this] { return openRevenue(); }};
    for (const auto& make : makers) {
        QWidget* w = make();
        if (!w->isVisible()) open(w, 0);
        const QString name = w->objectName();
        QPointer<QWidget> alive(w);
        auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdLine"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << name.toStdString();
    }
}

// A query that fails is said, and the chart shows no figures rather than
// zeros or the last choice's.
TEST_F(ChartWindowsTest, AFailedQueryIsSaidAndLeavesNoFigures) {
    frmRevenue* w = openRevenue();
    click(w->optSalesMonthly);
    chooseMonth(w->cboMonth, 5);
    ASSERT_EQ(grid(w->chartPdt).size(), 20);
    conn().execute(QStringLiteral("RENAME TABLE TransactionMaster TO tm_away"));
    chooseMonth(w->cboMonth, 4);
    conn().execute(QStringLiteral("RENAME TABLE tm_away TO TransactionMaster"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("transactionmaster", Qt::CaseInsensitive)) << messages.first().toStdString();
    EXPECT_EQ(titles, QStringList{"Monthly Sales Revenue"});
    EXPECT_EQ(w->chartPdt->ColumnCount(), 0);
    EXPECT_TRUE(w->chartPdt->chart()->series().isEmpty());
}
