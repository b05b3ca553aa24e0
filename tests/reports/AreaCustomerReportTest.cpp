#include "MovementFixture.h"

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/AreaCustomerReport.h"
#include "reports/FrmReport.h"
#include "reports/frmRptCustomerVsArea.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

constexpr qint32 kLightBlue = 0xF7E6CE;
constexpr qint32 kBeige = 0xDEEBED;

AreaCustomerReport::Criteria may(const char* area = "", const char* maker = "") {
    AreaCustomerReport::Criteria c;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.area = QString::fromLatin1(area);
    c.areaName = c.area == QLatin1String("A2") ? QStringLiteral("South") : QStringLiteral("(All Area)");
    c.manufacturer = QString::fromLatin1(maker);
    c.manufacturerName = c.manufacturer == QLatin1String("M2") ? QStringLiteral("Sun") : QStringLiteral("(All Manufacturers)");
    return c;
}

} // namespace

class AreaCustomerReportTest : public MovementFixture {};

// May's standing invoices by area and customer (not cancelled SI 3, the
// cash bill or the return): base units, the free quantity as stored, packs x
// rate less the discount in both listings; a customer buying in two areas is
// listed under each.
TEST_F(AreaCustomerReportTest, CustomersByAreaWithTheirTotals) {
    const struct {
        const char* what;
        AreaCustomerReport::Criteria c;
        const char* title;
        QStringList rows;
    } cases[] = {
        {"every area, every maker", may(),
         "AreaWise Customer Report of All Manufacturers Between 01/May/2009 And 31/May/2009",
         {"", "NORTH|||||", "Customer:|Ravi Medicals||||", "|Aspirin|BA|20|5|60.00", "|Aspirin|BA2|10|10|30.00",
          "|Bandage|BB|3|0|35.00", "|Total:||33|15|125.00", "", "SOUTH|||||", "Customer:|Kumar Stores||||",
          "|Bandage|BB|5|3|60.00", "|Cotton|BC|1|1|6.00", "|Total:||6|4|66.00", "Customer:|Ravi Medicals||||",
          "|Bandage|BB|2|0|25.00", "|Total:||2|0|25.00"}},
        {"one area, one maker: no area row, the sale value", may("A2", "M2"),
         "AreaWise Customer Report of SOUTH Area for The Manufacturer 'Sun' Between 01/May/2009 And 31/May/2009",
         {"", "Customer:|Kumar Stores||||", "|Bandage|BB|5|3|60.00", "|Total:||5|3|60.00", "Customer:|Ravi Medicals||||",
          "|Bandage|BB|2|0|25.00", "|Total:||2|0|25.00"}},
        {"one maker in every area", may("", "M2"),
         "AreaWise Customer Report of Manufacturer 'Sun' Between 01/May/2009 And 31/May/2009",
         {"", "NORTH|||||", "Customer:|Ravi Medicals||||", "|Bandage|BB|3|0|35.00", "|Total:||3|0|35.00", "",
          "SOUTH|||||", "Customer:|Kumar Stores||||", "|Bandage|BB|5|3|60.00", "|Total:||5|3|60.00",
          "Customer:|Ravi Medicals||||", "|Bandage|BB|2|0|25.00", "|Total:||2|0|25.00"}},
    };
    for (const auto& k : cases) {
        const RegisterReport r = AreaCustomerReport::build(conn(), k.c);
        EXPECT_EQ(r.layout.reportId, 99) << k.what;
        EXPECT_EQ(r.layout.titleStyle.size, 8) << k.what;
        EXPECT_EQ(r.layout.captionSize, 0) << k.what;
        EXPECT_EQ(r.layout.title, k.title) << k.what;
        EXPECT_EQ(texts(r), k.rows) << k.what;
    }
    const RegisterReport all = AreaCustomerReport::build(conn(), may());
    EXPECT_EQ(all.rows.at(1).back, kLightBlue);
    EXPECT_TRUE(all.rows.at(2).bold);
    EXPECT_FALSE(all.rows.at(3).bold);
    EXPECT_EQ(all.rows.at(6).back, kBeige);
    AreaCustomerReport::Criteria june = may();
    june.from = june.to = QDate(2009, 6, 1);
    EXPECT_TRUE(AreaCustomerReport::build(conn(), june).rows.isEmpty());
}

// The window wants an area first, then a maker, then dates in order; then
// it shows the report.
TEST_F(AreaCustomerReportTest, WindowChecksItsChoicesAndShowsTheReport) {
    auto* w = open(new frmRptCustomerVsArea, 164);
    EXPECT_EQ(w->bcArea->List(0), "(All Area)");
    EXPECT_EQ(w->bcManufacturer->List(0), "(All Manufacturers)");
    EXPECT_EQ(w->bcArea->ListIndex(), -1);
    const auto click = [this](QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    };
    w->bcManufacturer->setListIndex(0);
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select an area"});
    EXPECT_EQ(titles, QStringList{"AreaWise Customer"});
    w->bcArea->setListIndex(w->bcArea->ListTextIndex(QStringLiteral("South")));
    w->bcManufacturer->setListIndex(-1);
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "Select a manufacturer");
    w->bcManufacturer->setListIndex(0);
    w->dtpFrom->setValue(QDate(2009, 6, 1));
    w->dtpTo->setValue(QDate(2009, 5, 31));
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "From date should be less than To date");
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->dtpFrom->setValue(QDate(2009, 5, 1));
    w->dtpFrom->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 99);
    EXPECT_EQ(reports().first()->DetCnt(), 8) << "South, every maker";
}
