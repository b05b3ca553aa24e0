#include "StockBook.h"

#include "../ProductNames.h"
#include "core/hooks/RightsHook.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "reports/FrmRptExpiry.h"
#include "reports/frmRptBatch.h"
#include "reports/frmRptDistributors.h"
#include "reports/frmRptMoving.h"
#include "reports/frmRptProductM.h"
#include "reports/frmRptUsage.h"
#include "reports/frmStockAgeingCrieteria.h"
#include "reports/frmstkval.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

class StockWindowsTest : public StockBook {
protected:
    void SetUp() override {
        StockBook::SetUp();
        installed_ = std::make_unique<ProductNamesInstalled>(conn(), products);
    }
    void TearDown() override {
        StockBook::TearDown();
        installed_.reset();
    }
    // A click on the button's text (an option's or box's mark and text lie at its left).
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
        pump();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        pump();
    }
    static void type(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        pump();
    }
    // The control's window made the active one (a viewer opened since takes
    // it), the focus on the control.
    static void focus(QWidget* w) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        pump();
    }
    static void activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        pump();
    }
    // Whether the viewer shows the text in some cell (its title among them).
    static bool shows(FrmReport* r, const QString& text) {
        for (int row = 0; row < r->model().grid.rows(); ++row)
            for (int col = 0; col < r->model().grid.cols(); ++col)
                if (r->model().grid.text(row, col) == text) return true;
        return false;
    }
    // The focus's control: a pick list or date picker for its edit box.
    static QWidget* focused() {
        QWidget* f = QApplication::focusWidget();
        if (f && (qobject_cast<BCombo*>(f->parentWidget()) || qobject_cast<DatePicker*>(f->parentWidget())))
            return f->parentWidget();
        return f;
    }
    static void pick(BCombo* list, const QString& text) { list->setListIndex(list->ListTextIndex(text)); }
    // The viewer opened last: its report id, title and detail rows.
    static FrmReport* viewer() { return FrmReport::currentIfAny(); }

    ProductNames* products = nullptr;

private:
    std::unique_ptr<ProductNamesInstalled> installed_;
};

// Stock valuation: the window as it opens; a code typed in capitals becomes
// the product's name as the box is left; Enter moves on; the group list's 9
// is a character and its Enter goes to the date; Show checks the depot and
// the choices before it reports; Esc closes.
TEST_F(StockWindowsTest, StockValuationWindow) {
    auto* w = open(new frmstkval, 86);
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_TRUE(w->chkAllDepot->isChecked());
    EXPECT_FALSE(w->bcDepot->isEnabled());
    EXPECT_EQ(w->bcDepot->Text(), "Main Depot");
    EXPECT_EQ(w->intDepot, 1);
    EXPECT_EQ(w->DTstk->Value(), kToday);
    EXPECT_FALSE(w->txtProduct->isEnabled());

    click(w->optProduct);
    focus(w->txtProduct);
    type(QStringLiteral("p01"));
    EXPECT_EQ(w->txtProduct->text(), "P01");
    key(Qt::Key_Return);
    EXPECT_EQ(w->txtProduct->text(), "Aspirin");
    EXPECT_EQ(focused(), w->cmdBrowse);
    click(w->cmdShow);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->model().WindowReportId, 138);
    EXPECT_EQ(viewer()->DetCnt(), 5);  // A1's three receipt groups, A2 at its purchase rate and the total
    EXPECT_TRUE(shows(viewer(), "Stock Valuation of product : Aspirin as on 30/Sep/2024"));
    // The viewer's Refresh builds the report again from the window's choices, in a viewer of its own.
    QPointer<FrmReport> first(viewer());
    click(first->findChild<QPushButton*>(QStringLiteral("cmdrefresh")));
    ASSERT_NE(viewer(), nullptr);
    EXPECT_NE(viewer(), first.data());
    EXPECT_EQ(viewer()->model().WindowReportId, 138);
    EXPECT_EQ(viewer()->DetCnt(), 5);

    // F2 in the box: the product list's pick.
    products->pick = QStringLiteral("Cough Syrup");
    focus(w->txtProduct);
    key(Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Cough Syrup");

    click(w->optGroup);
    focus(w->BCgrp);
    type(QStringLiteral("9"));
    EXPECT_EQ(w->BCgrp->Text(), "9") << "the digit is typed";
    EXPECT_EQ(focused(), w->BCgrp);
    w->BCgrp->setText(QString());
    type(QStringLiteral("Syrups"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), w->DTstk);
    EXPECT_EQ(w->BCgrp->ListIndex(), w->BCgrp->ListTextIndex("Syrups"));

    const struct {
        const char* what;
        std::function<void()> set;
        QString message;
        QWidget* focus;
    } refusals[] = {
        {"no depot", [&] { click(w->chkAllDepot); w->bcDepot->setText(QString()); }, "Select Depot.", w->bcDepot},
        {"no group", [&] { click(w->chkAllDepot); w->BCgrp->setListIndex(-1); }, "Select a group", w->BCgrp},
        {"no product", [&] { click(w->optProduct); w->txtProduct->clear(); }, "Select a product", w->txtProduct},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        activate(w);
        messages.clear();
        const int before = int(reports().size());
        r.set();
        click(w->cmdShow);
        EXPECT_EQ(messages, QStringList{r.message});
        EXPECT_EQ(titles.last(), "Stock Valuation");
        EXPECT_EQ(int(reports().size()), before);
        EXPECT_EQ(focused(), r.focus);
    }
    // One depot: the title names it.
    messages.clear();
    click(w->chkAllDepot);
    pick(w->bcDepot, "Branch");
    EXPECT_EQ(w->intDepot, 2);
    click(w->optAll);
    click(w->cmdShow);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    EXPECT_TRUE(shows(viewer(), "Stock Valuation as on 30/Sep/2024 of Branch"));

    QPointer<frmstkval> alive(w);
    focus(w->DTstk);
    key(Qt::Key_Escape);
    EXPECT_TRUE(alive.isNull()) << "Esc presses Close";
}

// Stock ageing: the default periods report every product; the periods must
// rise, their number is kept to six, the unit goes into the check box.
TEST_F(StockWindowsTest, StockAgeingWindow) {
    auto* w = open(new frmStockAgeingCrieteria, 65);
    click(w->cmdShow);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->model().WindowReportId, 141);
    EXPECT_TRUE(shows(viewer(), "Date:30/09/2024  Stock Ageing of All Products "));
    EXPECT_EQ(w->PeriodNos, 4);
    EXPECT_EQ(w->ExtraField, 60);
    EXPECT_EQ(viewer()->DetCnt(), 11);
    // The group column shown: the report's stored width (7 characters), or its caption's.
    EXPECT_GE(viewer()->model().grid.colWidth(0), 7 * 165);

    activate(w);
    w->ncPeriod[1]->setText(QStringLiteral("15"));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Invalid period entry."});
    EXPECT_EQ(focused(), w->ncPeriod[0]);
    w->ncPeriod[1]->setText(QStringLiteral("30"));

    focus(w->ncPeriodNos);
    w->ncPeriodNos->clear();
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->ncPeriodNos->text(), "6");
    EXPECT_EQ(focused(), w->ncPeriod[0]);
    for (QLineEdit* b : w->ncPeriod) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than  days");
    for (int i = 4; i < 6; ++i) w->ncPeriod[i]->setText(QString::number(60 + 30 * (i - 3)));
    focus(w->ncPeriod[5]);
    key(Qt::Key_Return);
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 120 days");
    EXPECT_EQ(focused(), w->chkGreater);
    w->cboPeriod->setCurrentIndex(2);
    emit w->cboPeriod->activated(2);
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 120 month");

    messages.clear();
    click(w->optProduct);
    EXPECT_EQ(focused(), w->txtProduct);
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Enter a product"});
    type(QStringLiteral("p07"));
    click(w->cmdShow);
    EXPECT_TRUE(shows(viewer(), "Stock Ageing report of Vitamin C as on 30/Sep/2024"));
    // The one-product report keeps the group column hidden, whatever width is stored for it.
    EXPECT_EQ(viewer()->model().grid.colWidth(0), 10);
}

// Product expiry: the dates it opens with (the month's last day of a
// four-digit year), a new From month taking its last day, the order check.
TEST_F(StockWindowsTest, ProductExpiryWindow) {
    auto* w = open(new FrmRptExpiry, 64);
    EXPECT_EQ(w->dtpFrom->Value(), kToday);
    EXPECT_EQ(w->dtpTo->Value(), QDate(2024, 9, 30));
    w->dtpFrom->setValue(QDate(2024, 2, 10));
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2024, 2, 29)) << "a new month: its last day, in a leap year";
    w->dtpFrom->setValue(QDate(2024, 2, 12));
    EXPECT_EQ(w->dtpFrom->Value(), QDate(2024, 2, 12)) << "another day of the same month stays";
    w->dtpFrom->setValue(QDate(2024, 12, 3));
    w->dtpTo->setValue(QDate(2024, 10, 31));
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"From date should be less than the To date"});
    EXPECT_EQ(focused(), w->dtpFrom);

    messages.clear();
    w->dtpFrom->setValue(QDate(2024, 10, 1));
    click(w->optGroup);
    EXPECT_TRUE(w->bcGroup->isEnabled());
    EXPECT_FALSE(w->BCGeneric->isEnabled());
    click(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a Group"});
    pick(w->bcGroup, "Syrups");
    click(w->cmdShow);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->model().WindowReportId, 37);
    EXPECT_TRUE(shows(viewer(), "Product Expiry Details Of Group: Syrups between 31/Oct/2024 and 31/Oct/2024"))
        << "the new month's last day";
    EXPECT_EQ(viewer()->DetCnt(), 3);

    // Enter moves on from the chosen option (past the others, as Tab does),
    // F2 on the product option lists the products.
    click(w->optAll);
    focus(w->optAll);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), w->dtpFrom);
    click(w->optProduct);
    products->pick = QStringLiteral("Aspirin");
    focus(w->optProduct);
    key(Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Aspirin");

    // Without the manufacturer setting the option is not offered.
    gBlnManufacturer = false;
    auto* plain = open(new FrmRptExpiry, 64);
    EXPECT_FALSE(plain->optManufacturer->isVisible());
    EXPECT_FALSE(plain->bcManufacturer->isVisible());
}

// Fast and slow moving items side by side, each its own mode and choices;
// month mode asks nothing of the hidden period.
TEST_F(StockWindowsTest, FastAndSlowMovingWindows) {
    auto* fast = new frmRptMoving;
    fast->setProperty("Tag", QStringLiteral("FAST"));
    open(fast, 166);
    auto* slow = new frmRptMoving;
    slow->setWindowTitle(QStringLiteral("Slow Moving Items"));
    slow->setProperty("Tag", QStringLiteral("SLOW"));
    open(slow, 167);
    EXPECT_EQ(fast->dtpFrom->Value(), kPeriodFrom);
    EXPECT_EQ(fast->dtpTo->Value(), kToday);

    click(fast->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select the product Group or Generic name"});
    messages.clear();
    for (frmRptMoving* w : {fast, slow}) {
        pick(w->bcGroup, "Tablets");
        w->txtCount->setText(QStringLiteral("2"));
        click(w->cmdShow);
        ASSERT_NE(viewer(), nullptr);
        EXPECT_TRUE(shows(viewer(), w == fast ? "Top 2 Fast Moving Items Group: Tablets 01/Apr/2024 To 30/Sep/2024"
                                              : "Top 2 Slow Moving Items Group: Tablets 01/Apr/2024 To 30/Sep/2024"));
        EXPECT_TRUE(shows(viewer(), w == fast ? "Antacid" : "Ibuprofen")) << "ranked first";
        EXPECT_EQ(viewer()->DetCnt(), 2);
    }
    EXPECT_EQ(reports().size(), 2);

    fast->txtCount->setText(QStringLiteral("0"));
    click(fast->cmdShow);
    EXPECT_EQ(messages, QStringList{"Enter the count"});
    messages.clear();
    fast->txtCount->setText(QStringLiteral("5"));
    fast->dtpFrom->setValue(kToday);
    fast->dtpTo->setValue(kPeriodFrom);
    click(fast->cmdShow);
    EXPECT_EQ(messages, QStringList{"From Date should be smaller than To Date"});
    messages.clear();
    click(fast->optMonth);
    EXPECT_FALSE(fast->dtpFrom->isEnabled());
    EXPECT_TRUE(fast->dtpMonth->isEnabled());
    fast->dtpMonth->setValue(QDate(2024, 7, 1));
    // The dates are checked in month mode too; Period lets them be put right.
    const int shown = int(reports().size());
    click(fast->cmdShow);
    EXPECT_EQ(messages, QStringList{"From Date should be smaller than To Date"});
    EXPECT_EQ(int(reports().size()), shown);
    messages.clear();
    click(fast->optPeriod);
    fast->dtpFrom->setValue(kPeriodFrom);
    fast->dtpTo->setValue(kToday);
    click(fast->optMonth);
    fast->dtpMonth->setValue(QDate(2024, 7, 1));
    click(fast->cmdShow);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    EXPECT_TRUE(shows(viewer(), "Top 5 Fast Moving Items Group: Tablets On Month July"));
}

// The batch, product master, medicine location and distributor windows:
// each refusal of Show in the window's own words, titled with its caption.
TEST_F(StockWindowsTest, ListingWindowsRefuseMissingChoices) {
    auto* batch = open(new frmRptBatch, 163);
    auto* master = open(new frmRptProductM, 85);
    auto* usage = open(new frmRptUsage, 87);
    auto* dist = open(new frmRptDistributors, 88);
    const struct {
        const char* what;
        QWidget* window;
        std::function<void()> set;
        QAbstractButton* show;
        QString message;
    } cases[] = {
        {"batch: no product", batch, [&] { click(batch->optBatchProd); }, batch->cmdOk, "Select a product"},
        {"batch: no group", batch, [&] { click(batch->optBatchGrp); }, batch->cmdOk, "Select a group"},
        {"master: no product", master, [&] { click(master->optSingle); }, master->cmdShow, "Select a Valid Product"},
        {"location: no group", usage, [] {}, usage->cmdShow, "Select a group"},
        {"location: no product", usage, [&] { click(usage->optProduct); }, usage->cmdShow, "Select a product"},
        {"location: no shelf", usage, [&] { usage->tabUsage->setCurrentIndex(2); }, usage->cmdShow, "Select a Shelf  "},
        {"distributors: no product", dist, [&] { click(dist->optSingle); }, dist->cmdShow, "Select the Product"},
        {"distributors: no group", dist, [&] { click(dist->optGroup); }, dist->cmdShow, "Select the Group"},
        {"distributors: no distributor", dist, [&] {
             dist->SSTab1->setCurrentIndex(1);
             click(dist->optSingleDistributor);
         }, dist->cmdShow, "Select the Distributor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        titles.clear();
        c.set();
        click(c.show);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(titles, QStringList{c.window->windowTitle()});
    }
    EXPECT_TRUE(reports().isEmpty());

    // The product master's Group report without a group asks nothing: its
    // empty code names no group, and the viewer says so and closes.
    messages.clear();
    click(master->optGroup);
    ASSERT_EQ(master->bcGroup->ListIndex(), -1);
    click(master->cmdShow);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->DetCnt(), 0);
    QLabel* loading = viewer()->findChild<QLabel*>(QStringLiteral("lblLoading"));
    QTRY_COMPARE(loading->text(), QStringLiteral("No Records Found!"));
    QTRY_VERIFY(reports().isEmpty());

    // Switching to the product batches clears the group; back, the product box empties.
    pick(batch->BCpgroup, "Tablets");
    click(batch->optBatchProd);
    EXPECT_EQ(batch->BCpgroup->ListIndex(), -1);
    batch->txtProduct->setText(QStringLiteral("Aspirin"));
    click(batch->optBatchGrp);
    EXPECT_TRUE(batch->txtProduct->text().isEmpty());
    // "All" empties the group list, its choice too: back on "Group", Show asks for one.
    dist->SSTab1->setCurrentIndex(0);
    click(dist->optGroup);
    pick(dist->bcGroup, "Tablets");
    click(dist->optAll);
    click(dist->optGroup);
    messages.clear();
    click(dist->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select the Group"});
    // Choosing a tab chooses its "All".
    dist->SSTab1->setCurrentIndex(0);
    dist->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(dist->optAllDist->isChecked());
    EXPECT_FALSE(dist->bcDistributor->isEnabled());
    dist->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(dist->optAll->isChecked());
    EXPECT_FALSE(dist->txtProduct->isEnabled());
}

// The listing windows report: each Show opens a viewer of its own report.
TEST_F(StockWindowsTest, ListingWindowsReport) {
    auto* batch = open(new frmRptBatch, 163);
    click(batch->optBanned);
    click(batch->cmdOk);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->model().WindowReportId, 87);
    EXPECT_EQ(viewer()->DetCnt(), 3);

    auto* master = open(new frmRptProductM, 85);
    click(master->optSingle);
    focus(master->txtProduct);
    type(QStringLiteral("asp'ir|in"));
    EXPECT_EQ(master->txtProduct->text(), "ASPIRIN") << "capitals, and no quote or bar";
    click(master->cmdShow);
    EXPECT_EQ(viewer()->model().WindowReportId, 401);
    EXPECT_TRUE(shows(viewer(), "Product Master Report of ASPIRIN as on 30/Sep/2024"));

    auto* usage = open(new frmRptUsage, 87);
    EXPECT_TRUE(usage->optGroup->isChecked());
    EXPECT_EQ(usage->tabUsage->currentIndex(), 0);
    pick(usage->bcGroup, "Tablets");
    click(usage->cmdShow);
    EXPECT_EQ(viewer()->model().WindowReportId, 155);
    EXPECT_EQ(viewer()->DetCnt(), 2);
    messages.clear();
    click(usage->optProduct);
    usage->txtProduct->setText(QStringLiteral("Vitamin C"));
    click(usage->cmdShow);
    EXPECT_EQ(messages, QStringList{"No record."}) << "its shelf code names no shelf";

    auto* dist = open(new frmRptDistributors, 88);
    click(dist->cmdShow);
    EXPECT_EQ(viewer()->model().WindowReportId, 181);
    EXPECT_EQ(viewer()->DetCnt(), 3);

    // Esc in the medicine location window closes it.
    QPointer<frmRptUsage> alive(usage);
    usage->activateWindow();
    focus(usage->bcGroup);
    key(Qt::Key_Escape);
    pump();
    EXPECT_TRUE(alive.isNull());
}

// F2 in the medicine location's group list opens the product list although
// the product box is disabled then; the name picked stays in the box when
// "Select Product" is chosen, and reports that product.
TEST_F(StockWindowsTest, GroupListsF2PicksTheProductTheProductChoiceKeeps) {
    auto* usage = open(new frmRptUsage, 87);
    ASSERT_TRUE(usage->optGroup->isChecked());
    ASSERT_FALSE(usage->txtProduct->isEnabled());
    products->pick = QStringLiteral("Aspirin");
    focus(usage->bcGroup);
    key(Qt::Key_F2);
    EXPECT_EQ(usage->txtProduct->text(), "Aspirin");
    EXPECT_EQ(focused(), usage->bcGroup);
    click(usage->optProduct);
    EXPECT_EQ(usage->txtProduct->text(), "Aspirin");
    click(usage->cmdShow);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->model().WindowReportId, 155);
    EXPECT_TRUE(shows(viewer(), "Product wise location report of product Aspirin"));
}

// Tab round the windows with a tab strip: every control the choice leaves
// open is reached and the round closes where it began (the valuation's
// strip, second after "All", once kept Tab between the two); Tab on the
// medicine location's and the ageing's strip goes where their Enter goes.
TEST_F(StockWindowsTest, TabGoesRoundTheWindowsWithATabStrip) {
    auto* valuation = open(new frmstkval, 86);
    auto* ageing = open(new frmStockAgeingCrieteria, 65);
    auto* usage = open(new frmRptUsage, 87);
    auto* dist = open(new frmRptDistributors, 88);
    QWidget* valuationTabs = valuation->SSstkval->tabBar();
    QWidget* ageingTabs = ageing->stAgeing->tabBar();
    QWidget* usageTabs = usage->tabUsage->tabBar();
    QWidget* distTabs = dist->SSTab1->tabBar();
    const struct {
        const char* what;
        std::function<void()> set;
        QWidget* from;
        QList<QWidget*> round;  // the controls Tab reaches from `from`, in order
    } cases[] = {
        {"valuation, all products", [] {}, valuation->optAll,
         {valuation->optAll, valuationTabs, valuation->chkAllDepot, valuation->DTstk, valuation->cmdShow,
          valuation->cmdclose, valuation->optAll}},
        {"valuation, one product", [&] { click(valuation->optProduct); }, valuation->optProduct,
         {valuation->optProduct, valuation->txtProduct, valuation->cmdBrowse, valuation->chkAllDepot, valuation->DTstk,
          valuation->cmdShow, valuation->cmdclose, valuationTabs, valuation->optProduct}},
        {"ageing, one product", [&] { click(ageing->optProduct); }, ageingTabs,
         {ageingTabs, ageing->txtProduct, ageing->cmdBrowse, ageing->ncPeriodNos}},
        {"location, a group", [] {}, usageTabs, {usageTabs, usage->bcGroup, usage->cmdShow, usage->cmdclose, usageTabs}},
        {"location, one product", [&] { click(usage->optProduct); }, usageTabs,
         {usageTabs, usage->txtProduct, usage->cmdBrowse, usage->cmdShow}},
        {"distributors, all products", [] {}, distTabs, {distTabs, dist->optAll, dist->cmdShow, dist->cmdCancel, distTabs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        focus(c.from);
        QList<QWidget*> seen{focused()};
        for (int i = 1; i < c.round.size(); ++i) {
            key(Qt::Key_Tab);
            seen << focused();
        }
        EXPECT_EQ(seen, c.round);
    }
}

// A report whose query fails says why and opens no viewer.
TEST_F(StockWindowsTest, AFailingReportOpensNoViewer) {
    auto* valuation = open(new frmstkval, 86);
    auto* ageing = open(new frmStockAgeingCrieteria, 65);
    conn().execute(QStringLiteral("RENAME TABLE Inventory TO inventory_away"));
    for (QAbstractButton* show : {static_cast<QAbstractButton*>(valuation->cmdShow), static_cast<QAbstractButton*>(ageing->cmdShow)})
        click(show);
    conn().execute(QStringLiteral("RENAME TABLE inventory_away TO Inventory"));
    ASSERT_EQ(messages.size(), 2);
    for (const QString& m : messages) EXPECT_TRUE(m.contains("inventory", Qt::CaseInsensitive)) << m.toStdString();
    EXPECT_EQ(titles, (QStringList{"Stock Valuation", "Stock Ageing Report"}));
    EXPECT_TRUE(reports().isEmpty());
}

// Without its menu's show right no window reports.
TEST_F(StockWindowsTest, ShowNeedsItsRight) {
    loginWithoutRights();
    const QList<QWidget*> windows{open(new frmstkval, 86),   open(new frmStockAgeingCrieteria, 65),
                                  open(new FrmRptExpiry, 64), open(new frmRptMoving, 166),
                                  open(new frmRptBatch, 163), open(new frmRptProductM, 85),
                                  open(new frmRptUsage, 87),  open(new frmRptDistributors, 88)};
    for (QWidget* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        messages.clear();
        dynamic_cast<ReportCaller*>(w)->cmdshow_Click();
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    }
    EXPECT_TRUE(reports().isEmpty());
}
