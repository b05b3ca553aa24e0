#include "ProductNames.h"
#include "SalesFixture.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptSales.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

} // namespace

class SalesReportWindowTest : public SalesFixture {
protected:
    // The window as the menu opens it: the kinds set, then loaded and shown,
    // acting under the Sales Report menu.
    frmRptSales* openWindow(const char* kinds = "'SI'") {
        auto* w = new frmRptSales;
        w->setProperty("p_rptType", QString::fromLatin1(kinds));
        return open(w, 142);
    }
    // May 2009 on the Period tab.
    static void may(frmRptSales* w) {
        w->stTime->setCurrentIndex(3);
        w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
        w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    }
    void show(frmRptSales* w) {
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
    }
    static void pick(BCombo* list, const QString& text) { list->setListIndex(list->ListTextIndex(text)); }
};

// The sales window and the return window as the two menu items open them.
TEST_F(SalesReportWindowTest, OpensAsTheSalesOrTheReturnWindow) {
    gBlnPatient = true;
    frmRptSales* sales = openWindow("'SI'");
    EXPECT_EQ(sales->windowTitle(), "Sales Report");
    EXPECT_EQ(sales->rptType(), "'SI','CS'");
    EXPECT_TRUE(sales->chkCounterSales->isVisible());
    EXPECT_TRUE(sales->chkCounterSales->isChecked());
    EXPECT_FALSE(sales->chkExpiredReturn->isVisible());
    EXPECT_TRUE(sales->stOption->isTabEnabled(4));
    EXPECT_EQ(sales->Option3->text(), "Cash Sales to");
    EXPECT_EQ(sales->stTime->currentIndex(), 0);
    EXPECT_EQ(sales->stOption->currentIndex(), 0);
    EXPECT_TRUE(sales->optDaySummary->isChecked());
    EXPECT_EQ(sales->stTime->dtpDay->Value(), PeriodDates::clamp(QDate::currentDate()));
    // Each period tab's frame carries its title.
    QStringList frames;
    for (const char* n : {"fraDaily", "fraWeekly", "fraMonthly", "fraPeriod"}) {
        auto* f = sales->stTime->findChild<QGroupBox*>(QString::fromLatin1(n));
        frames << (f ? f->title() : QStringLiteral("no frame"));
    }
    EXPECT_EQ(frames, (QStringList{"Daily", "Weekly", "Monthly", "Period"}));
    QStringList names;
    for (int i = 0; i < sales->bcCashSales->ListCount(); ++i) names << sales->bcCashSales->List(i);
    EXPECT_EQ(names, (QStringList{"Mr Shah", "Walk In"}));
    // The group list: Sundry Debtors and Cash in hand with the groups below them, by name.
    EXPECT_GE(sales->bcGroup->ListTextIndex("Town Debtors"), 0);
    EXPECT_GE(sales->bcGroup->ListTextIndex("Cash in hand"), 0);
    EXPECT_GE(sales->bcParty->ListTextIndex("Kumar Stores"), 0);
    EXPECT_GE(sales->bcParty->ListTextIndex("Cash"), 0);
    // Unticking counter sales leaves the invoices.
    sales->chkCounterSales->click();
    EXPECT_EQ(sales->rptType(), "'SI'");

    frmRptSales* returns = openWindow("'SR'");
    EXPECT_EQ(returns->windowTitle(), "Sales Return Report");
    EXPECT_TRUE(returns->isReturnWindow());
    EXPECT_FALSE(returns->stOption->isTabEnabled(4));
    EXPECT_TRUE(returns->chkExpiredReturn->isVisible());
    EXPECT_FALSE(returns->chkCounterSales->isVisible());
    EXPECT_EQ(returns->Option3->text(), "Cash Sales From");
    EXPECT_EQ(returns->bcCashSales->ListCount(), 0) << "no return has a cash customer";
    EXPECT_EQ(sales->windowTitle(), "Sales Report") << "each window keeps its own";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Show checks the criteria in order and refuses with the window's caption,
// the focus on the list to fill in; nothing is built.
TEST_F(SalesReportWindowTest, ShowRefusesMissingCriteriaInOrder) {
    const struct {
        const char* what;
        std::function<void(frmRptSales*)> set;
        const char* message;
        const char* focus;
    } cases[] = {
        {"doctor before a wrong period",
         [](frmRptSales* w) {
             w->chkDoctor->click();
             w->stTime->dtpPeriodTo->setValue(QDate(2009, 4, 2));
         },
         "Select a Doctor", "bcDoctor"},
        {"salesman", [](frmRptSales* w) { w->chkSalMan->click(); }, "Select a Sales Man", "bcSalMan"},
        {"area", [](frmRptSales* w) { w->chkArea->click(); }, "Select an Area", "bcArea"},
        {"distributor", [](frmRptSales* w) { w->chkDistributor->click(); }, "Select a Distributor",
         "bcDistributor"},
        {"the period before the depot",
         [](frmRptSales* w) {
             w->chkAllDepot->click();
             w->bcDepot->setListIndex(-1);
             w->stTime->dtpPeriodTo->setValue(QDate(2009, 4, 2));
         },
         "From date should be smaller To date", nullptr},
        {"depot",
         [](frmRptSales* w) {
             w->chkAllDepot->click();
             w->bcDepot->setListIndex(-1);
         },
         "Select Depot.", "bcDepot"},
        {"a depot typed that names none",
         [](frmRptSales* w) {
             w->chkAllDepot->click();
             w->bcDepot->setListIndex(-1);
             w->bcDepot->setText(QStringLiteral("Bra"));
         },
         "Select Depot.", "bcDepot"},
        {"manufacturer", [](frmRptSales* w) { w->chkManufact->click(); }, "Select Manufacturer.",
         "bcManufact"},
        {"voucher number",
         [](frmRptSales* w) {
             w->stOption->setCurrentIndex(1);
             w->optVNoSingle->click();
         },
         "Enter a valid Voucher number", "txtVNo"},
        {"product",
         [](frmRptSales* w) {
             w->stOption->setCurrentIndex(2);
             w->optProdSingle->click();
         },
         "Select a product", "txtProduct"},
        {"product group",
         [](frmRptSales* w) {
             w->stOption->setCurrentIndex(2);
             w->optGroup->click();
         },
         "Select a group", "bnPGroup"},
        {"party", [](frmRptSales* w) { w->stOption->setCurrentIndex(3); }, "Select a party", "bcParty"},
    };
    for (const auto& c : cases) {
        frmRptSales* w = openWindow();
        may(w);
        c.set(w);
        messages.clear();
        titles.clear();
        show(w);
        EXPECT_EQ(messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(titles, QStringList{"Sales Report"}) << c.what;
        if (c.focus) {
            const QWidget* f = QApplication::focusWidget();
            // A pick list's focus is its edit box.
            const QWidget* owner = f && qobject_cast<BCombo*>(f->parentWidget()) ? f->parentWidget() : f;
            EXPECT_EQ(owner ? owner->objectName() : QString(), c.focus) << c.what;
        }
        EXPECT_TRUE(reports().isEmpty()) << c.what;
        w->close();
    }
}

TEST_F(SalesReportWindowTest, ShowNeedsItsRight) {
    frmRptSales* w = openWindow();
    may(w);
    loginWithoutRights();
    show(w);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_FALSE(w->lastRegister());
}

// A register that fails says why as that register does: the bill-wise
// summary (its manufacturer listing too) under the program's title, the
// product-wise registers under the program's title with no sign, the others
// under the window's caption with the information sign. The day-wise and
// bill-wise summaries and the counter day register with taxes leave the
// viewer they opened before reading, showing nothing; the others open none.
TEST_F(SalesReportWindowTest, ARegisterThatFailsSaysSoUnderItsOwnTitle) {
    frmRptSales* w = openWindow();
    may(w);
    const QString program = fnAppTitle();
    const struct {
        const char* what;
        int tab;
        std::function<void(frmRptSales*)> set;
        bool programsTitle;
        int icon;
        bool leavesViewer;
        const char* table = "depot";  // the table taken away: the register's query fails on it
    } cases[] = {
        {"day-wise summary", 0, [](frmRptSales* f) { f->optDaySummary->click(); }, false, MsgBox::Information, true},
        {"bill-wise summary", 0, [](frmRptSales* f) { f->optBillSummary->click(); }, true, MsgBox::Information, true},
        {"manufacturer listing", 0,
         [](frmRptSales* f) {
             f->chkManufact->click();
             pick(f->bcManufact, "Zydus");
         },
         true, MsgBox::Information, true, "Product"},
        {"party summary", 3,
         [](frmRptSales* f) {
             f->chkManufact->click();
             pick(f->bcParty, "Ravi Medicals");
         },
         true, MsgBox::Information, true},
        {"party detail", 3, [](frmRptSales* f) { f->optPartyDet->click(); }, false, MsgBox::Information, false},
        {"vouchers", 1, [](frmRptSales*) {}, false, MsgBox::Information, false},
        {"products", 2, [](frmRptSales*) {}, true, MsgBox::NoIcon, false},
        {"products with taxes", 2, [](frmRptSales*) { gTaxApplicable = true; }, true, MsgBox::NoIcon, false},
        {"vouchers with taxes", 1, [](frmRptSales*) {}, false, MsgBox::Information, false},
        {"counter bills", 4,
         [](frmRptSales* f) {
             f->OptCtSum->click();
             f->optCBSum->click();
         },
         false, MsgBox::Information, false},
        {"counter days with taxes", 4, [](frmRptSales* f) { f->optCSum->click(); }, false, MsgBox::Information, true},
        {"counter days", 4, [](frmRptSales*) { gTaxApplicable = false; }, false, MsgBox::Information, false},
        {"counter detail", 4, [](frmRptSales* f) { f->OptCDet->click(); }, false, MsgBox::Information, false},
        // The distributor's products are the Show's own reading: its failure is critical, under the caption.
        {"the distributor's products", 0,
         [](frmRptSales* f) {
             f->optBillSummary->click();
             f->chkDistributor->click();
             pick(f->bcDistributor, "Medi Dist");
         },
         false, MsgBox::Critical, false, "ProductDistributor"},
    };
    gTaxApplicable = false;
    // The window reads on the suite's connection: the table comes back on leaving.
    struct Away {
        QString table;
        explicit Away(const char* t) : table(QString::fromLatin1(t)) {
            conn().execute(QStringLiteral("RENAME TABLE %1 TO %1_away").arg(table));
        }
        ~Away() { conn().execute(QStringLiteral("RENAME TABLE %1_away TO %1").arg(table)); }
    };
    for (const auto& c : cases) {
        const Away away(c.table);
        w->stOption->setCurrentIndex(c.tab);
        c.set(w);
        messages.clear();
        titles.clear();
        icons.clear();
        show(w);
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.table), Qt::CaseInsensitive))
            << c.what << ": " << messages[0].toStdString();
        EXPECT_EQ(titles, QStringList{c.programsTitle ? program : QStringLiteral("Sales Report")}) << c.what;
        EXPECT_EQ(icons, QList<int>{c.icon}) << c.what;
        const QList<FrmReport*> left = reports();
        EXPECT_EQ(left.size(), c.leavesViewer ? 1 : 0) << c.what;
        for (FrmReport* r : left) EXPECT_EQ(r->DetCnt(), 0) << c.what;
        for (FrmReport* r : left) delete r;
        w->activateWindow();
        pump();
    }
}

// Show builds the filter set and the heading from the controls and shows the
// register the tab chooses in a report window of its own; a register of the
// Counter tab's detail reads counter sales alone and the window's kinds stay.
TEST_F(SalesReportWindowTest, ShowBuildsTheChosenRegister) {
    frmRptSales* w = openWindow();
    w->stTime->dtpDay->setValue(QDate(2009, 5, 5));
    w->chkAllDepot->click();
    pick(w->bcDepot, "Main Depot");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->lastRegister(), SalesDispatch::Register::DaySummary);
    EXPECT_EQ(w->lastHeading(), "Sales Summary on 05/May/2009 Depot Name: Main Depot");
    EXPECT_EQ(w->filterState().depot, std::optional<qint16>(1));
    QList<FrmReport*> shown = reports();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->DetCnt(), 2) << "the day's row and the total";
    EXPECT_EQ(shown.first()->model().WindowReportId, 76);

    // The Party tab's detail of a group, with cancelled bills and a doctor.
    w->chkAllDepot->click();
    may(w);
    w->stOption->setCurrentIndex(3);
    w->Option1->click();
    pick(w->bcGroup, "Sundry Debtors");
    w->optPartyDet->click();
    w->chkDoctor->click();
    pick(w->bcDoctor, "Dr Rao");
    w->optCancelled->click();
    show(w);
    EXPECT_EQ(w->lastRegister(), SalesDispatch::Register::Vouchers);
    EXPECT_EQ(w->lastHeading(), "Sales Details of Sundry Debtors  (Cancelled) between 01/May/2009 and 31/May/2009 of "
                                "Cancelled Bills  of Doctor Dr Rao");
    EXPECT_EQ(w->filterState().party, ReportFilters::PartyChoice::Group);
    EXPECT_TRUE(w->filterState().partyHeads.contains(901));
    EXPECT_TRUE(w->filterState().cancelled);
    int empty = 0;
    for (FrmReport* r : reports()) empty += r->DetCnt() == 0;
    EXPECT_EQ(empty, 1) << "SI 3, cancelled, has no doctor: the viewer says there is nothing";

    // The Counter tab: its detail lists counter sales; the doctor's tick stays, its list is off.
    messages.clear();
    w->stOption->setCurrentIndex(4);
    EXPECT_TRUE(w->chkDoctor->isChecked());
    EXPECT_FALSE(w->chkDoctor->isEnabled());
    EXPECT_FALSE(w->bcDoctor->isEnabled());
    EXPECT_TRUE(w->optBills->isChecked()) << "cancelled bills cannot be chosen there";
    w->chkDoctor->setEnabled(true);
    w->chkDoctor->click();
    w->OptCDet->click();
    EXPECT_FALSE(w->optCSum->isEnabled());
    show(w);
    EXPECT_EQ(w->filterState().kinds, QStringList{"CS"});
    EXPECT_EQ(w->rptType(), "'SI','CS'");
    EXPECT_EQ(w->lastHeading().left(21), "Counter Sales Detail ");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The bill-wise summary through the window: a bill's Cash Discount is its
// stored cash discount (invoice 1 stores 10, its lines' discounts are 20 and
// its additional discount 50), the total row sums the column. Ticked with
// Manufacturer wise, the listing keeps every bill of the manufacturer's
// products whatever doctor, area, salesman or depot is ticked beside it.
TEST_F(SalesReportWindowTest, BillWiseSummaryShowsTheStoredCashDiscount) {
    frmRptSales* w = openWindow("'SI','CS'");
    may(w);
    w->optBillSummary->click();
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    const QStringList rows = rowsOf(reports().first());
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1], "SI - 1|05/May/2009|Main Depot|Ravi Medicals|30|Sales Account|10.00|15.00|965.40|first|7");
    EXPECT_EQ(rows[5], "|||||Total|10.00|15.00|1496.39||");

    w->chkManufact->click();
    pick(w->bcManufact, "Zydus");
    w->chkDoctor->click();
    pick(w->bcDoctor, "Dr Iyer");
    w->chkArea->click();
    pick(w->bcArea, "South");
    w->chkSalMan->click();
    pick(w->bcSalMan, "Mani");
    w->chkAllDepot->click();
    pick(w->bcDepot, "Main Depot");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 2);
    QStringList listing;
    for (FrmReport* r : reports())
        if (r->model().WindowReportId == 329) listing = rowsOf(r);
    EXPECT_EQ(listing, (QStringList{"1|05/May/2009|SI - 1|400.00|0.00|8.00|0.00",
                                    "2|06/May/2009|CS - 2|80.00|0.00|0.00|0.00",
                                    "4|06/May/2009|SI - 4|0.00|0.00|1.00|0.00", "||||||",
                                    "|Total||480.00|0.00|9.00|0.00"}));
}

// Keys: Enter moves to the next control as Tab does; Tab passes over the pick
// lists that are off; typed product names are capitals, without apostrophes,
// and a product code typed is replaced by the product's name.
TEST_F(SalesReportWindowTest, KeysMoveOnAndSkipThePickListsThatAreOff) {
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    gBlnPatient = true;
    frmRptSales* w = openWindow();
    w->chkDoctor->setFocus();
    QTest::keyClick(w->chkDoctor, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->chkSalMan) << "the doctor list is off";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w->chkSalMan->isChecked());
    EXPECT_TRUE(w->bcSalMan->isEnabled());
    QTest::keyClick(w->chkSalMan, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->bcSalMan);

    w->stOption->setCurrentIndex(3);
    w->Option2->click();
    EXPECT_TRUE(w->bcParty->TabStop());
    EXPECT_FALSE(w->bcGroup->TabStop());
    EXPECT_FALSE(w->bcCashSales->TabStop());
    w->Option2->setFocus();
    QTest::keyClick(w->Option2, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->bcParty);
    // A party typed that is no party's name is cleared as the list is left.
    QTest::keyClicks(QApplication::focusWidget(), "Nobody");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->bcParty->Text(), "");
    EXPECT_EQ(w->bcParty->ListIndex(), -1);

    w->stOption->setCurrentIndex(2);
    w->optGroup->click();
    EXPECT_TRUE(w->bnPGroup->TabStop());
    w->optProdSingle->click();
    EXPECT_FALSE(w->bnPGroup->TabStop());
    EXPECT_FALSE(w->chkManufact->isEnabled());
    // Enter in the empty box stays there.
    w->txtProduct->setFocus();
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->txtProduct) << "nothing typed yet";
    QTest::keyClicks(w->txtProduct, "p'1");
    EXPECT_EQ(w->txtProduct->text(), "P1");
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    EXPECT_EQ(w->txtProduct->text(), "Aspirin") << "the code's product, once the box is left";
    // F2 picks from the product list.
    products->pick = "Syrup";
    w->txtProduct->setFocus();
    QTest::keyClick(w->txtProduct, Qt::Key_F2);
    pump();
    EXPECT_EQ(w->txtProduct->text(), "Syrup");
    // F2 on "Single" chooses it and browses at once.
    w->optProdAll->click();
    EXPECT_FALSE(w->cmdBrowse->isEnabled());
    products->pick = "Aspirin";
    w->optProdSingle->setFocus();
    QTest::keyClick(w->optProdSingle, Qt::Key_F2);
    pump();
    EXPECT_TRUE(w->optProdSingle->isChecked());
    EXPECT_EQ(w->txtProduct->text(), "Aspirin");
    products->pick = "Syrup";
    QTest::keyClick(w->optProdSingle, Qt::Key_F2);
    pump();
    w->chkSalMan->click();
    may(w);
    show(w);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(w->filterState().product, std::optional<QString>("P3"));
    EXPECT_EQ(w->lastHeading(), "Sales report of Product Syrup between 01/May/2009 and 31/May/2009");
}

// The filter frame closes up its rows the company does not use, and the
// cash-customer choice goes with the company's patient names.
TEST_F(SalesReportWindowTest, FilterRowsFollowTheCompanySwitches) {
    frmRptSales* all = openWindow();
    const int manufacturerTop = all->chkManufact->mapTo(all, QPoint()).y();
    gBlnArea = false;
    frmRptSales* noArea = openWindow();
    EXPECT_FALSE(noArea->chkArea->isVisible());
    EXPECT_LT(noArea->chkManufact->mapTo(noArea, QPoint()).y(), manufacturerTop) << "one row higher";
    gBlnManufacturer = false;
    gBlnPatient = false;
    frmRptSales* fewer = openWindow();
    EXPECT_FALSE(fewer->chkManufact->isVisible());
    EXPECT_FALSE(fewer->chkDistributor->isVisible());
    EXPECT_FALSE(fewer->Option3->isVisible());
    EXPECT_TRUE(fewer->Option2->isChecked());
}
