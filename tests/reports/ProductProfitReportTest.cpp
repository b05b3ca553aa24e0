#include "MovementFixture.h"

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/ProductProfitReport.h"
#include "reports/frmRptProductProfit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

namespace {

constexpr qint32 kBeige = 0xDEEBED;

using Products = ProductProfitReport::Criteria::Products;

ProductProfitReport::Criteria may(Products p = Products::All, const char* code = "") {
    ProductProfitReport::Criteria c;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.title = QStringLiteral("Product Profit Report");
    c.products = p;
    c.code = QString::fromLatin1(code);
    return c;
}

} // namespace

class ProductProfitReportTest : public MovementFixture {};

// May's standing sales invoices and counter sales (not cancelled SI 3, the
// return or June), by group, product and batch: BA at the value-weighted
// rate of its two standing purchases ((10 x 18 + 10 x 22) / 20 = 20 a pack,
// cancelled PI 3 left out), batches never bought at 0; the sale rate the
// average per base unit; the totals the sums of the rows.
TEST_F(ProductProfitReportTest, ProfitByGroupAndBatch) {
    const struct {
        const char* what;
        ProductProfitReport::Criteria c;
        QStringList rows;
    } cases[] = {
        {"every product", may(),
         {"", "Dressings|", "BB|Bandage|8.00|12|12.08|49.00", "BC|Cotton|0.00|1|6.00|6.00",
          "|Sub Total| 96.00|13|151.00|55.00", "", "Tablets|", "BA|Aspirin|2.00|30|3.00|30.00",
          "BA2|Aspirin|0.00|10|3.00|30.00", "|Sub Total| 60.00|40|120.00|60.00", "",
          "|Grand Total| 156.00|53|271.00|115.00"}},
        {"one group", may(Products::Group, "G1"),
         {"", "Tablets|", "BA|Aspirin|2.00|30|3.00|30.00", "BA2|Aspirin|0.00|10|3.00|30.00",
          "|Sub Total| 60.00|40|120.00|60.00", "", "|Grand Total| 60.00|40|120.00|60.00"}},
        {"one product", may(Products::One, "P3"),
         {"", "Dressings|", "BC|Cotton|0.00|1|6.00|6.00", "|Sub Total| 0.00|1|6.00|6.00", "",
          "|Grand Total| 0.00|1|6.00|6.00"}},
        {"a product name nobody has", may(Products::One, ""), {}},
    };
    for (const auto& k : cases) {
        const RegisterReport r = ProductProfitReport::build(conn(), k.c);
        EXPECT_EQ(r.layout.reportId, 144) << k.what;
        EXPECT_EQ(texts(r), k.rows) << k.what;
    }
    const RegisterReport all = ProductProfitReport::build(conn(), may());
    for (int i : {1, 4, 11}) {
        EXPECT_EQ(all.rows.at(i).back, kBeige) << i;
        EXPECT_TRUE(all.rows.at(i).bold) << i;
    }
    EXPECT_FALSE(all.rows.at(2).bold);
}

// The window opens on all products and the Daily tab; a missing product or
// group is refused, a free period ending before it starts too; a group on the
// Period tab gives its report.
TEST_F(ProductProfitReportTest, WindowChecksTheChoiceAndTheSpan) {
    auto* w = open(new frmRptProductProfit, 178);
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_FALSE(w->txtProduct->isEnabled());
    EXPECT_FALSE(w->bcGroup->isEnabled());
    EXPECT_EQ(w->stTime->currentIndex(), 0);
    const auto click = [this](QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        pump();
    };
    click(w->optProd);
    ASSERT_TRUE(w->txtProduct->isEnabled());
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Invalid Product Name, Select valid Product"});
    EXPECT_EQ(titles, QStringList{"Product Profit Report"});
    click(w->optGroup);
    EXPECT_FALSE(w->txtProduct->isEnabled());
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "Select Product Group from list");
    w->bcGroup->setListIndex(w->bcGroup->ListTextIndex(QStringLiteral("Tablets")));

    w->stTime->setCurrentIndex(3);
    pump();
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 31));
    w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 1));
    click(w->cmdShow);
    EXPECT_EQ(messages.last(), "The last day of the period may not lie before its first day");
    EXPECT_TRUE(reports().isEmpty());

    messages.clear();
    w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
    w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    click(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->model().WindowReportId, 144);
    EXPECT_EQ(reports().first()->DetCnt(), 7);
}

// The tab order runs from All through the time inputs of the tab shown and
// the buttons to the product options, the time tabs last; the F2 button is
// never a stop. Enter on the time tabs moves on as Tab does.
TEST_F(ProductProfitReportTest, TheTimeTabsComeLastAndEnterMovesOnFromThem) {
    auto* w = open(new frmRptProductProfit, 178);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    pump();
    // The control the focus is on (a picker's edit box stands for the picker).
    const auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        if (f && (qobject_cast<BCombo*>(f->parentWidget()) || qobject_cast<DatePicker*>(f->parentWidget())))
            f = f->parentWidget();
        return f;
    };
    const auto walk = [&](QWidget* from, int steps) {
        from->setFocus();
        pump();
        QList<QWidget*> seen{focused()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pump();
            seen << focused();
        }
        return seen;
    };
    QWidget* tabs = w->stTime->tabBar();
    EXPECT_EQ(walk(w->optAll, 6),
              (QList<QWidget*>{w->optAll, w->stTime->dtpDay, w->chkBatchwise, w->cmdShow, w->cmdClose, tabs, w->optAll}));
    tabs->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(focused(), w->optAll);

    QTest::mouseClick(w->optProd, Qt::LeftButton, {}, QPoint(6, w->optProd->height() / 2));
    w->stTime->setCurrentIndex(3);
    pump();
    EXPECT_EQ(walk(w->cmdClose, 7), (QList<QWidget*>{w->cmdClose, w->optProd, tabs, w->txtProduct, w->stTime->dtpPeriodFrom,
                                                     w->stTime->dtpPeriodTo, w->chkBatchwise, w->cmdShow}));
}
