#include "ProductNames.h"
#include "UserReportsFixture.h"

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptUserSales.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using Report = UserReportCriteria::Report;

namespace {

QStringList items(const BCombo* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
    return out;
}

} // namespace

class UserReportWindowTest : public UserReportsFixture {
protected:
    // The window as the menu opens it: the mode set, then loaded and shown.
    frmRptUserSales* openWindow(bool sales) {
        auto* w = new frmRptUserSales;
        w->setProperty("blnSalesReport", sales);
        if (!sales) w->setWindowTitle(QStringLiteral("Userwise Purchase Report"));
        return open(w, sales ? 91 : 92);
    }
    void show(frmRptUserSales* w) {
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
    }
    void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        pump();
    }
    // The focus's control: a pick list for its edit box.
    static QString focusName() {
        const QWidget* f = QApplication::focusWidget();
        const QWidget* owner = f && qobject_cast<BCombo*>(f->parentWidget()) ? f->parentWidget() : f;
        return owner ? owner->objectName() : QString();
    }
    static void pick(BCombo* list, const QString& text) { list->setListIndex(list->ListTextIndex(text)); }
};

// Each mode lists its own parties; both list the users with the login chosen,
// start on the Daily and Summary tabs with the pickers in the financial
// period, and keep their criteria apart.
TEST_F(UserReportWindowTest, OpensInEitherModeWithItsLists) {
    frmRptUserSales* sales = openWindow(true);
    frmRptUserSales* purchases = openWindow(false);
    EXPECT_EQ(sales->windowTitle(), "Userwise Sales Report");
    EXPECT_EQ(items(sales->bcUser), (QStringList{"Admin", "CLERK1", "CLERK2"}));
    EXPECT_EQ(sales->bcUser->Text(), "CLERK1");
    const QStringList debtors = items(sales->bcParty), creditors = items(purchases->bcParty);
    EXPECT_TRUE(debtors.contains("City Medicals") && debtors.contains("Town Store") && debtors.contains("Cash"));
    EXPECT_FALSE(debtors.contains("Pharma Dist"));
    EXPECT_TRUE(creditors.contains("Pharma Dist") && creditors.contains("Wholesale Co") && creditors.contains("Cash"));
    EXPECT_FALSE(creditors.contains("City Medicals"));
    EXPECT_EQ(sales->bcParty->ItemText(sales->bcParty->ListTextIndex("Town Store")), "C2");
    for (frmRptUserSales* w : {sales, purchases}) {
        EXPECT_EQ(w->stTime->currentIndex(), 0);
        EXPECT_EQ(w->stOption->currentIndex(), 0);
        EXPECT_EQ(w->stTime->dtpDay->Value(), PeriodDates::clamp(QDate::currentDate()));
        EXPECT_EQ(w->stTime->dtpPeriodFrom->Value(), QDate(2025, 4, 1));
        EXPECT_FALSE(w->TxtVNo->isEnabled());
        EXPECT_FALSE(w->txtProduct->isEnabled());
        EXPECT_FALSE(w->cmdBrowse->isEnabled());
        EXPECT_EQ(w->bcParty->ListIndex(), -1);
    }
    purchases->stOption->setCurrentIndex(3);
    pick(purchases->bcParty, "Pharma Dist");
    EXPECT_EQ(sales->stOption->currentIndex(), 0) << "each window its own criteria";
    EXPECT_EQ(sales->bcParty->ListIndex(), -1);

    // A login the users' table lacks: no user chosen, and Show says so.
    gUserId = QStringLiteral("GHOST");
    frmRptUserSales* nobody = openWindow(true);
    EXPECT_EQ(nobody->bcUser->ListIndex(), -1);
    show(nobody);
    EXPECT_EQ(messages, QStringList{"Select a User"});
    EXPECT_EQ(titles, QStringList{"Userwise Sales Report"});
    EXPECT_TRUE(reports().isEmpty());
}

// Every report choice on every period tab, from either window: the report
// its tab and options choose, over the tab's dates, with its heading, in a
// viewer of its own; the other user's documents are theirs.
TEST_F(UserReportWindowTest, ShowBuildsEachReportOverEachPeriod) {
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    struct Choice {
        const char* what;
        std::function<void(frmRptUserSales*, bool sales)> set;
        Report report;
        qint16 salesId, purchaseId;
        // One purchase voucher is listed whatever its date.
        bool purchasePeriodless = false;
    };
    const QList<Choice> choices{
        {"summary", [](frmRptUserSales*, bool) {}, Report::Summary, 113, 322},
        {"all vouchers", [](frmRptUserSales* w, bool) { w->stOption->setCurrentIndex(1); }, Report::Vouchers, 317, 323},
        {"one voucher", [](frmRptUserSales* w, bool sales) {
             w->stOption->setCurrentIndex(1);
             w->optVNoSingle->click();
             w->TxtVNo->setText(sales ? "2" : "1");
         }, Report::Vouchers, 317, 323, true},
        {"all products", [](frmRptUserSales* w, bool) { w->stOption->setCurrentIndex(2); }, Report::Products, 331, 324},
        {"one product", [](frmRptUserSales* w, bool sales) {
             w->stOption->setCurrentIndex(2);
             w->optProdSingle->click();
             w->txtProduct->setText(sales ? "Bandage" : "Aspirin");
         }, Report::Products, 331, 324},
        {"a party's summary", [this](frmRptUserSales* w, bool sales) {
             w->stOption->setCurrentIndex(3);
             pick(w->bcParty, sales ? "Town Store" : "Pharma Dist");
         }, Report::Summary, 113, 322},
        {"a party's detail", [this](frmRptUserSales* w, bool sales) {
             w->stOption->setCurrentIndex(3);
             w->optPartyDet->click();
             pick(w->bcParty, sales ? "Town Store" : "Pharma Dist");
         }, Report::Vouchers, 317, 323},
    };
    // Each tab's period holds 06/May/2025, when CLERK1 saved an invoice, a
    // counter sale and a purchase.
    const struct {
        int tab;
        QDate from, to;
        const char* phrase;
    } periods[] = {
        {0, QDate(2025, 5, 6), QDate(2025, 5, 6), "As On 06/May/2025"},
        {1, QDate(2025, 5, 4), QDate(2025, 5, 10), "of Week 06/May/2025"},
        {2, QDate(2025, 5, 1), QDate(2025, 5, 31), "of May 2025"},
        {3, QDate(2025, 5, 1), QDate(2025, 5, 31), "between 01/May/2025 and 31/May/2025"},
    };
    for (const bool sales : {true, false}) {
        frmRptUserSales* w = openWindow(sales);
        for (const auto& p : periods) {
            for (const Choice& c : choices) {
                const std::string what = std::string(sales ? "sales, " : "purchases, ") + c.what + ", tab " +
                                         std::to_string(p.tab);
                w->ResetAll();
                w->stTime->setCurrentIndex(p.tab);
                w->stTime->dtpDay->setValue(QDate(2025, 5, 6));
                w->stTime->dtpWeekly->setValue(QDate(2025, 5, 6));
                w->stTime->weekFromPicker(true);
                w->stTime->cboMonth->setCurrentIndex(4);
                w->stTime->dtpYear->setValue(QDate(2025, 5, 6));
                w->stTime->dtpPeriodFrom->setValue(QDate(2025, 5, 1));
                w->stTime->dtpPeriodTo->setValue(QDate(2025, 5, 31));
                c.set(w, sales);
                for (FrmReport* r : reports()) delete r;
                show(w);
                ASSERT_TRUE(messages.isEmpty()) << what << ": " << messages.join('\n').toStdString();
                ASSERT_TRUE(w->lastCriteria()) << what;
                EXPECT_EQ(w->lastCriteria()->report, c.report) << what;
                const bool periodless = !sales && c.purchasePeriodless;
                EXPECT_EQ(w->lastCriteria()->filters.from, periodless ? QDate() : p.from) << what;
                EXPECT_EQ(w->lastCriteria()->filters.to, periodless ? QDate() : p.to) << what;
                EXPECT_TRUE(w->lastCriteria()->heading.endsWith(QString::fromLatin1(p.phrase) +
                                                                 "        User : CLERK1"))
                    << what << ": " << w->lastCriteria()->heading.toStdString();
                const QList<FrmReport*> shown = reports();
                ASSERT_EQ(shown.size(), 1) << what;
                EXPECT_EQ(shown.first()->model().WindowReportId, sales ? c.salesId : c.purchaseId) << what;
                EXPECT_GT(shown.first()->DetCnt(), 0) << what;
            }
        }
    }

    // The other user, on the Monthly tab: only CLERK2's invoice.
    frmRptUserSales* w = openWindow(true);
    w->stTime->setCurrentIndex(2);
    w->stTime->cboMonth->setCurrentIndex(4);
    w->stTime->dtpYear->setValue(QDate(2025, 5, 1));
    pick(w->bcUser, "CLERK2");
    for (FrmReport* r : reports()) delete r;
    show(w);
    ASSERT_EQ(reports().size(), 1);
    EXPECT_EQ(reports().first()->DetCnt(), 2) << "SI 5 and the total";
    EXPECT_EQ(w->lastCriteria()->heading, "Sales Summary of May 2025        User : CLERK2");

    // An empty sales summary: the viewer's own notice, the focus back on the day.
    w->stTime->setCurrentIndex(0);
    w->stTime->dtpDay->setValue(QDate(2025, 5, 20));
    for (FrmReport* r : reports()) delete r;
    show(w);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w->focusWidget(), w->stTime->dtpDay);
}

// The product-wise sales through the window: a product's lines by their
// voucher text, counter sale 10 before counter sale 9, both before invoice 1.
TEST_F(UserReportWindowTest, ProductSalesComeByTheirVoucherText) {
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    frmRptUserSales* w = openWindow(true);
    w->stTime->setCurrentIndex(3);
    w->stTime->dtpPeriodFrom->setValue(QDate(2025, 5, 1));
    w->stTime->dtpPeriodTo->setValue(QDate(2025, 5, 31));
    w->stOption->setCurrentIndex(2);
    w->optProdSingle->click();
    w->txtProduct->setText("Bandage");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(reports().size(), 1);
    QStringList labels;
    for (const QString& row : rowsOf(reports().first()))
        if (row.contains(" - ")) labels << row.section('|', 0, 0);
    EXPECT_EQ(labels, (QStringList{"CS - 10", "CS - 9", "SI - 1", "SI - 2", "SI - 4"}));
}

// Purchases of a product the user has not bought in a period with purchases:
// "No record." instead of a viewer; a report that fails says why and opens none.
TEST_F(UserReportWindowTest, NothingToShowAndFailuresOpenNoViewer) {
    frmRptUserSales* w = openWindow(false);
    w->stTime->setCurrentIndex(3);
    w->stTime->dtpPeriodFrom->setValue(QDate(2025, 5, 1));
    w->stTime->dtpPeriodTo->setValue(QDate(2025, 5, 31));
    w->stOption->setCurrentIndex(2);
    w->optProdSingle->click();
    w->txtProduct->setText("Cotton");
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    show(w);
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(titles, QStringList{"Userwise Purchase Report"});
    EXPECT_TRUE(reports().isEmpty());

    // A failure is told in a box titled with the window's caption (the sales
    // summary's with the program's title): the stop sign for the purchase
    // summary and voucher register and the sales product report, the
    // information sign for the others.
    frmRptUserSales* sales = openWindow(true);
    const struct {
        frmRptUserSales* window;
        int tab;
        int icon;
    } failures[] = {
        {sales, 0, MsgBox::Information}, {sales, 1, MsgBox::Information}, {sales, 2, MsgBox::Critical},
        {w, 0, MsgBox::Critical},        {w, 1, MsgBox::Critical},        {w, 2, MsgBox::Information},
    };
    conn().execute(QStringLiteral("RENAME TABLE TransactionMaster TO TransactionMaster_away"));
    for (const auto& f : failures) {
        const std::string what = f.window->windowTitle().toStdString() + ", tab " + std::to_string(f.tab);
        messages.clear();
        titles.clear();
        icons.clear();
        f.window->stOption->setCurrentIndex(f.tab);
        f.window->optProdAll->click();
        show(f.window);
        EXPECT_EQ(messages.size(), 1) << what;
        if (messages.isEmpty()) continue;
        EXPECT_TRUE(messages.first().contains("TransactionMaster", Qt::CaseInsensitive))
            << what << ": " << messages.first().toStdString();
        const bool programsTitle = f.window == sales && f.tab == 0;
        EXPECT_EQ(titles, QStringList{programsTitle ? fnAppTitle() : f.window->windowTitle()}) << what;
        EXPECT_EQ(icons, QList<int>{f.icon}) << what;
        EXPECT_TRUE(reports().isEmpty()) << "no half-built viewer: " << what;
    }
    conn().execute(QStringLiteral("RENAME TABLE TransactionMaster_away TO TransactionMaster"));

    messages.clear();
    RightsHook::buttonRight = [](int, QChar) { return false; };
    show(w);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_TRUE(reports().isEmpty());
}

// Keys: Enter moves on from the lists, options and boxes; typed product names
// are capitals; F2 picks a product from the box (on the Product tab) or from
// "Single"; a party name no party has is cleared as the list is left; the
// voucher box follows its options.
TEST_F(UserReportWindowTest, KeysMoveOnAndPickAProduct) {
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    frmRptUserSales* w = openWindow(true);
    w->bcUser->setFocus();
    pump();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->stTime->tabBar()) << "on to the period tabs";

    w->stOption->setCurrentIndex(1);
    w->optVNoSingle->click();
    EXPECT_TRUE(w->TxtVNo->isEnabled());
    EXPECT_EQ(w->TxtVNo->text(), "");
    w->optVNoSingle->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "TxtVNo");
    QTest::keyClicks(w->TxtVNo, "12");
    w->optVNoAll->click();
    EXPECT_FALSE(w->TxtVNo->isEnabled());
    EXPECT_EQ(w->TxtVNo->text(), "") << "All empties the number";

    w->stOption->setCurrentIndex(2);
    w->optProdSingle->click();
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, "abc");
    EXPECT_EQ(w->txtProduct->text(), "ABC");
    products->pick = "Aspirin";
    press(Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Aspirin") << "F2 empties the box and picks";
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "cmdBrowse");
    products->pick = "Bandage";
    w->optProdSingle->setFocus();
    press(Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Bandage");
    w->stOption->setCurrentIndex(1);
    w->txtProduct->setFocus();
    products->pick = "Cotton";
    QTest::keyClick(w->txtProduct, Qt::Key_F2);
    EXPECT_EQ(w->txtProduct->text(), "Bandage") << "F2 in the box only on the Product tab";

    // The product picked is the report's.
    w->stOption->setCurrentIndex(2);
    w->stTime->setCurrentIndex(2);
    w->stTime->cboMonth->setCurrentIndex(4);
    w->stTime->dtpYear->setValue(QDate(2025, 5, 1));
    show(w);
    ASSERT_TRUE(w->lastCriteria());
    EXPECT_EQ(w->lastCriteria()->filters.product, std::optional<QString>("P2"));
    EXPECT_EQ(w->lastCriteria()->heading, "Sales report of Product Bandage of May 2025        User : CLERK1");
    for (FrmReport* r : reports()) delete r;
    w->activateWindow();
    pump();

    w->stOption->setCurrentIndex(3);
    w->optPartySum->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "bcParty") << "past the option group";
    QTest::keyClicks(QApplication::focusWidget(), "Nobody");
    press(Qt::Key_Tab);
    EXPECT_EQ(w->bcParty->Text(), "");
    EXPECT_EQ(w->bcParty->ListIndex(), -1);
    messages.clear();
    show(w);
    EXPECT_EQ(messages, QStringList{"Select a Party"});
    EXPECT_EQ(focusName(), "bcParty");
}

// The month and year are kept in the financial period by its own first and
// last months, for a period from April and for one from January.
TEST_F(UserReportWindowTest, MonthAndYearStayInThePeriod) {
    const struct {
        const char* what;
        QDate from, to;
        int month, year;  // chosen (month 1 to 12)
        int wantMonth, wantYear;
    } cases[] = {
        {"April period, a later year: its last year, March at most", QDate(2025, 4, 1), QDate(2026, 3, 31), 6, 2027, 3,
         2026},
        {"April period, January of its first year: April", QDate(2025, 4, 1), QDate(2026, 3, 31), 1, 2025, 4, 2025},
        {"April period, a month inside", QDate(2025, 4, 1), QDate(2026, 3, 31), 11, 2025, 11, 2025},
        {"January period, June stays", QDate(2025, 1, 1), QDate(2025, 12, 31), 6, 2025, 6, 2025},
        {"January period, an earlier year", QDate(2025, 1, 1), QDate(2025, 12, 31), 2, 2023, 2, 2025},
    };
    for (const auto& c : cases) {
        gPeriodFrom = c.from;
        gPeriodTo = c.to;
        frmRptUserSales* w = openWindow(true);
        w->stTime->setCurrentIndex(2);
        w->stTime->dtpYear->setValue(QDate(c.year, 1, 1));
        w->stTime->cboMonth->setCurrentIndex(c.month - 1);
        w->stTime->cboMonth->setFocus();
        pump();
        // Leaving the month.
        press(Qt::Key_Tab);
        EXPECT_EQ(w->stTime->cboMonth->currentIndex() + 1, c.wantMonth) << c.what;
        EXPECT_EQ(w->stTime->dtpYear->Value().year(), c.wantYear) << c.what;
        w->close();
    }
}
