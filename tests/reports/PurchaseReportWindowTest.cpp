#include "ProductNames.h"
#include "PurchaseFixture.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "reports/FrmReport.h"
#include "reports/PeriodTabs.h"
#include "reports/frmRptPurchases.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

QStringList items(const BCombo* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
    return out;
}

// The purchase window standing in under its registered name: records the
// document a drill-down asked it for.
class StandInPurchase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strType MEMBER strType)
public:
    StandInPurchase() {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("TxtVNo"));
    }
    QString strType;
    QStringList shown;
    Q_INVOKABLE void Form_Load() {}
    Q_INVOKABLE void ShowRecord(bool) { shown << strType + QLatin1Char(' ') + findChild<QLineEdit*>()->text(); }
};

} // namespace

class PurchaseReportWindowTest : public PurchaseFixture {
protected:
    // The window as the menu opens it: Purchase Report (menu 57), or Purchase
    // Return (menu 104) with its kind set before it loads, or (late) after.
    frmRptPurchases* openWindow(bool returns = false, bool late = false) {
        auto* w = new frmRptPurchases;
        if (returns && !late) w->setProperty("p_rptType", QStringLiteral("'PR'"));
        open(w, returns ? 104 : 57);
        if (returns && late) w->setProperty("p_rptType", QStringLiteral("'PR'"));
        return w;
    }
    // May 2009 on the Period tab.
    static void may(frmRptPurchases* w) {
        w->stTime->setCurrentIndex(3);
        w->stTime->dtpPeriodFrom->setValue(QDate(2009, 5, 1));
        w->stTime->dtpPeriodTo->setValue(QDate(2009, 5, 31));
    }
    static void show(frmRptPurchases* w) {
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
    }
    // Show by its access key, which clicks the button a moment later.
    static void showByKey(frmRptPurchases* w) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->lastRegister().has_value(); }, 10'000));
        pump();
    }
    static void pick(BCombo* list, const QString& text) { list->setListIndex(list->ListTextIndex(text)); }
};

// The purchase window and the return window as the two menu items open them;
// the return window the same whether its kind came before or after loading.
TEST_F(PurchaseReportWindowTest, OpensAsThePurchaseOrTheReturnWindow) {
    frmRptPurchases* purchases = openWindow();
    EXPECT_EQ(purchases->windowTitle(), "Purchase Report");
    EXPECT_EQ(purchases->rptType(), "'PI'");
    EXPECT_TRUE(purchases->chkReplacePurchase->isVisible());
    EXPECT_EQ(purchases->Option3->text(), "Cash Purchase from");
    EXPECT_EQ(items(purchases->bcCashPur), QStringList{"Medi Dist"});
    EXPECT_TRUE(purchases->bcCashPur->isEnabled());
    for (QWidget* off : std::initializer_list<QWidget*>{purchases->bcParty, purchases->bcGroup, purchases->bnPGroup,
                                                        purchases->bcDepot, purchases->TxtVNo, purchases->txtProduct,
                                                        purchases->cmdBrowse})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_GE(purchases->bcGroup->ListTextIndex("Town Creditors"), 0);
    EXPECT_GE(purchases->bcGroup->ListTextIndex("Cash in hand"), 0);
    EXPECT_GE(purchases->bcParty->ListTextIndex("Beta Drugs"), 0);
    EXPECT_EQ(purchases->stTime->dtpDay->Value(), PeriodDates::clamp(QDate::currentDate()));
    EXPECT_EQ(purchases->stTime->dtpWeekly->toolTip(), "Select a week");

    for (bool late : {false, true}) {
        frmRptPurchases* returns = openWindow(true, late);
        EXPECT_EQ(returns->windowTitle(), "Purchase Return Report") << late;
        EXPECT_TRUE(returns->isReturnWindow());
        EXPECT_FALSE(returns->chkReplacePurchase->isVisible()) << late;
        EXPECT_EQ(returns->Option3->text(), "Cash Purchase to") << late;
        EXPECT_EQ(items(returns->bcCashPur), QStringList{"Care Dist"}) << late;
    }
    EXPECT_EQ(purchases->windowTitle(), "Purchase Report") << "each window keeps its own";

    // Companies without replacement purchases or depots.
    gBlnReplacementPur = gBlnDepot = false;
    frmRptPurchases* plain = openWindow();
    EXPECT_FALSE(plain->chkReplacePurchase->isVisible());
    EXPECT_FALSE(plain->chkAllDepot->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Show runs the register the tab and its options choose, titled by the
// dispatch table's text for the window's mode followed by the period (and
// the cancelled mark and the depot).
TEST_F(PurchaseReportWindowTest, ShowRunsTheChosenRegisterUnderItsTitle) {
    using R = PurchaseDispatch::Register;
    struct Case {
        const char* what;
        bool returns;
        std::function<void(frmRptPurchases*)> set;
        R reg;
        const char* title;
        int details;  // detail rows in the viewer; -1: "No record." and no viewer
    };
    const QList<Case> cases{
        {"day-wise, one day", false, [](frmRptPurchases* w) { w->stTime->dtpDay->setValue(QDate(2009, 5, 5)); },
         R::DaySummary, "Daywise Purchase Summary As On 05/May/2009", 3},
        {"bill-wise, one week", false, [](frmRptPurchases* w) {
             w->optBillSummary->click();
             w->stTime->setCurrentIndex(1);
             w->stTime->dtpWeekly->setValue(QDate(2009, 5, 6));
             w->stTime->weekFromPicker(true);
         }, R::BillSummary, "Billwise Purchase Summary of Week 03/May/2009 to 09/May/2009", 7},
        {"bill-wise replacement purchases of a month", false, [](frmRptPurchases* w) {
             w->optBillSummary->click();
             w->chkReplacePurchase->click();
             w->stTime->setCurrentIndex(2);
             w->stTime->cboMonth->setCurrentIndex(4);
             w->stTime->dtpYear->setValue(QDate(2009, 5, 1));
         }, R::BillSummary, "Billwise Replace Purchase Summary of May 2009", 3},
        {"cancelled bills of April: none", false, [](frmRptPurchases* w) {
             w->optBillSummary->click();
             w->optCancelled->click();
             w->stTime->setCurrentIndex(2);
             w->stTime->cboMonth->setCurrentIndex(3);
             w->stTime->dtpYear->setValue(QDate(2009, 5, 1));
         }, R::BillSummary, "Billwise Purchase Summary  (Cancelled) of April 2009", -1},
        {"one return voucher", true, [](frmRptPurchases* w) {
             may(w);
             w->stOption->setCurrentIndex(1);
             w->optVNoSingle->click();
             w->TxtVNo->setText("1");
         }, R::Vouchers, "Detailed Purchase return report of Voucher 1between 01/May/2009 and 31/May/2009", 10},
        {"a product group at one depot", false, [](frmRptPurchases* w) {
             may(w);
             w->chkAllDepot->click();
             pick(w->bcDepot, "Branch");
             w->stOption->setCurrentIndex(2);
             w->optGroup->click();
             pick(w->bnPGroup, "Tablets");
         }, R::Products, "Purchase report of the Group Tablets between 01/May/2009 and 31/May/2009 of Branch", 3},
        {"cash purchases from a supplier, detail", false, [](frmRptPurchases* w) {
             may(w);
             w->stOption->setCurrentIndex(3);
             pick(w->bcCashPur, "Medi Dist");
             w->optPartyDet->click();
         }, R::Vouchers, "Purchase Detail of Medi Dist between 01/May/2009 and 31/May/2009", 6},
        {"a supplier's returns, summary", true, [](frmRptPurchases* w) {
             may(w);
             w->stOption->setCurrentIndex(3);
             w->Option2->click();
             pick(w->bcParty, "Apex Pharma");
         }, R::BillSummary, "Purchase return Summary to 'Apex Pharma' between 01/May/2009 and 31/May/2009", 3},
    };
    for (const Case& c : cases) {
        frmRptPurchases* w = openWindow(c.returns);
        c.set(w);
        messages.clear();
        show(w);
        ASSERT_EQ(w->lastRegister(), std::optional<R>(c.reg)) << c.what;
        EXPECT_EQ(w->lastCriteria().heading, QString::fromUtf8(c.title)) << c.what;
        const QList<FrmReport*> shown = reports();
        if (c.details < 0) {
            EXPECT_EQ(messages, QStringList{"No record."}) << c.what;
            EXPECT_TRUE(shown.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(messages.isEmpty()) << c.what << ": " << messages.join('\n').toStdString();
            ASSERT_EQ(shown.size(), 1) << c.what;
            EXPECT_EQ(shown.first()->DetCnt(), c.details) << c.what;
            delete shown.first();
        }
        w->close();
    }
}

// Show checks its choice and refuses with the window's caption, the focus on
// what to fill in; nothing is built.
TEST_F(PurchaseReportWindowTest, ShowRefusesAMissingChoice) {
    const struct {
        const char* what;
        std::function<void(frmRptPurchases*)> set;
        const char* message;
        const char* focus;
    } cases[] = {
        {"depot ticked, none chosen", [](frmRptPurchases* w) {
             w->chkAllDepot->click();
             w->bcDepot->setListIndex(-1);
         }, "Select Depot.", "bcDepot"},
        {"voucher number", [](frmRptPurchases* w) {
             w->stOption->setCurrentIndex(1);
             w->optVNoSingle->click();
             w->TxtVNo->setText("0");
         }, "Enter a valid Voucher number", "TxtVNo"},
        {"product", [](frmRptPurchases* w) {
             w->stOption->setCurrentIndex(2);
             w->optProdSingle->click();
         }, "Select a product", "txtProduct"},
        {"product group", [](frmRptPurchases* w) {
             w->stOption->setCurrentIndex(2);
             w->optGroup->click();
         }, "Select a group", "bnPGroup"},
        {"cash supplier", [](frmRptPurchases* w) { w->stOption->setCurrentIndex(3); }, "Select Cash Purchase Party",
         "bcCashPur"},
        {"party", [](frmRptPurchases* w) {
             w->stOption->setCurrentIndex(3);
             w->Option2->click();
         }, "Select a Party", "bcParty"},
        {"account group", [](frmRptPurchases* w) {
             w->stOption->setCurrentIndex(3);
             w->Option1->click();
         }, "Select a group", "bcGroup"},
    };
    for (const auto& c : cases) {
        frmRptPurchases* w = openWindow();
        may(w);
        c.set(w);
        messages.clear();
        titles.clear();
        show(w);
        EXPECT_EQ(messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(titles, QStringList{"Purchase Report"}) << c.what;
        const QWidget* f = QApplication::focusWidget();
        // A pick list's focus is its edit box.
        const QWidget* owner = f && qobject_cast<BCombo*>(f->parentWidget()) ? f->parentWidget() : f;
        EXPECT_EQ(owner ? owner->objectName() : QString(), c.focus) << c.what;
        EXPECT_TRUE(reports().isEmpty()) << c.what;
        EXPECT_FALSE(w->lastRegister()) << c.what;
        w->close();
    }
}

// Without the Show right nothing runs; a register that fails, or a group's
// ledgers that cannot be looked up, say why and leave no viewer behind (never
// "No record." for a list that could not be read).
TEST_F(PurchaseReportWindowTest, ShowNeedsItsRightAndAFailureOpensNoViewer) {
    frmRptPurchases* w = openWindow();
    may(w);
    loginWithoutRights();
    show(w);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_FALSE(w->lastRegister());
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");

    const struct {
        const char* what;
        const char* table;
        std::function<void(frmRptPurchases*)> set;
    } cases[] = {
        {"the register's query", "depot", [](frmRptPurchases*) {}},
        {"the group's heads", "AccountHead", [](frmRptPurchases* v) {
             v->stOption->setCurrentIndex(3);
             v->Option1->click();
             pick(v->bcGroup, "Sundry Creditors");
         }},
    };
    for (const auto& c : cases) {
        c.set(w);
        messages.clear();
        conn().execute(QStringLiteral("RENAME TABLE %1 TO away").arg(QLatin1String(c.table)));
        show(w);
        conn().execute(QStringLiteral("RENAME TABLE away TO %1").arg(QLatin1String(c.table)));
        ASSERT_EQ(messages.size(), 1) << c.what;
        EXPECT_TRUE(messages.first().contains(QLatin1String(c.table), Qt::CaseInsensitive))
            << c.what << ": " << messages.first().toStdString();
        EXPECT_EQ(titles.last(), "Purchase Report") << c.what;
        EXPECT_TRUE(reports().isEmpty()) << c.what;
    }
}

// Keys: Enter moves on; a product code typed (in capitals, no apostrophe) becomes
// its name once the box is left; the register's bill rows open their bill.
TEST_F(PurchaseReportWindowTest, KeysAndTheDrillToTheBill) {
    registerLookupLists([this] { return new ProductNames(conn()); }, {});
    QPointer<StandInPurchase> purchase;
    WindowRegistry::registerWindow("frmNewPurchaseInvoice", [&purchase] { return (purchase = new StandInPurchase).data(); });
    struct Unregister {
        ~Unregister() {
            registerLookupLists({}, {});
            WindowRegistry::unregisterWindow("frmNewPurchaseInvoice");
        }
    } unregister;
    frmRptPurchases* w = openWindow();
    may(w);
    w->stOption->setCurrentIndex(2);
    w->optProdSingle->click();
    w->txtProduct->setFocus();
    QTest::keyClicks(w->txtProduct, "p'x");
    EXPECT_EQ(w->txtProduct->text(), "PX") << "capitals; the apostrophe dropped";
    w->txtProduct->clear();
    QTest::keyClicks(w->txtProduct, "p2");
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    EXPECT_NE(QApplication::focusWidget(), w->txtProduct) << "Enter moved on";
    EXPECT_EQ(w->txtProduct->text(), "Bandage");
    showByKey(w);
    EXPECT_EQ(w->lastCriteria().filters.product, std::optional<QString>("P2"));
    EXPECT_EQ(w->lastCriteria().heading, "Purchase report of  Product 'Bandage' between 01/May/2009 and 31/May/2009");
    for (FrmReport* r : reports()) delete r;

    // The bill-wise summary's bill row opens the purchase invoice it names.
    w->stOption->setCurrentIndex(0);
    w->optBillSummary->click();
    show(w);
    ASSERT_EQ(reports().size(), 1);
    FrmReport* viewer = reports().first();
    auto* g = viewer->findChild<FlexGrid*>("Grid");
    ASSERT_NE(g, nullptr);
    int bill3 = -1;
    for (int r = 0; r < viewer->model().grid.rows(); ++r)
        if (viewer->model().grid.text(r, 0) == "PI - 3") bill3 = r;
    ASSERT_GE(bill3, 0);
    bool clicked = false;
    for (int y = 1; y < g->height() && !clicked; y += 2)
        for (int x = 1; x < g->width() && !clicked; x += 3)
            if (g->cellAt(QPoint(x, y)) == QPoint(0, bill3)) {
                const QPoint p = QPoint(x + 2, y + 2) - g->viewport()->pos();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
                clicked = true;
            }
    ASSERT_TRUE(clicked);
    pump();
    ASSERT_FALSE(purchase.isNull());
    EXPECT_EQ(purchase->shown, QStringList{"PI 3"});
    delete purchase.data();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// F2 browses the products only while Single is chosen: in the box, on the
// option and on the browse button; it does not choose Single itself (the sales
// window's does). Enter in the empty box moves on.
TEST_F(PurchaseReportWindowTest, F2BrowsesOnlyWhileSingleIsChosen) {
    ProductNames* products = nullptr;
    const ProductNamesInstalled installed(conn(), products);
    frmRptPurchases* w = openWindow();
    w->stOption->setCurrentIndex(2);
    products->pick = "Bandage";
    w->optProdSingle->setFocus();
    QTest::keyClick(w->optProdSingle, Qt::Key_F2);
    pump();
    EXPECT_TRUE(w->optProdAll->isChecked()) << "F2 leaves the option as it was";
    EXPECT_EQ(w->txtProduct->text(), "");

    w->optProdSingle->click();
    w->txtProduct->setFocus();
    QTest::keyClick(w->txtProduct, Qt::Key_Return);
    pump();
    EXPECT_NE(QApplication::focusWidget(), w->txtProduct) << "Enter moves on from the empty box";
    const struct {
        QWidget* on;
        const char* pick;
    } keys[] = {{w->optProdSingle, "Bandage"}, {w->txtProduct, "Aspirin"}, {w->cmdBrowse, "Bandage"}};
    for (const auto& k : keys) {
        products->pick = k.pick;
        k.on->setFocus();
        QTest::keyClick(k.on, Qt::Key_F2);
        pump();
        EXPECT_EQ(w->txtProduct->text(), k.pick) << k.on->objectName().toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

#include "PurchaseReportWindowTest.moc"
