#include "ProgramFixture.h"

#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>

namespace {

class MainWindowChildren : public ProgramWindows {};

template <class T = QWidget>
T* part(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool checked(QWidget* w, const char* name) {
    auto* b = part<QAbstractButton>(w, name);
    return b && b->isChecked();
}

// What each window does each time it becomes the active one, run when the
// clerk comes back to it from another of the main window's windows: each
// window opened from its menu, something changed while the distributor master
// stood in front, then the window chosen again from its menu.
TEST_F(MainWindowChildren, EachWindowDoesItsActivationWorkWhenChosenAgain) {
    struct Case {
        const char* item;
        const char* window;
        std::function<void(QWidget*)> before;     // while the window is the active one, before leaving it
        std::function<void(QWidget*)> meanwhile;  // while the other window is the active one
        std::function<void(QWidget*)> check;      // once the window is the active one again
    };
    const bool depot = gBlnDepot, tax = gTaxApplicable, doctor = gBlnDoctor;
    const auto restore = qScopeGuard([&] {
        gBlnDepot = depot;
        gTaxApplicable = tax;
        gBlnDoctor = doctor;
        gConn.execute(QStringLiteral("DELETE FROM distributor WHERE DistCode = 'DBK'"));
        gConn.execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'BBK'"));
    });
    const Case cases[] = {
        // The distributor list read again: one added meanwhile is offered.
        {"mnuManufacturer", "frmManfacturer", nullptr,
         [](QWidget*) {
             gConn.execute(QStringLiteral("INSERT INTO distributor (DistCode, DistName, LedCode) "
                                          "VALUES ('DBK', 'Brought Back Agencies', 'CA')"));
         },
         [](QWidget* w) {
             auto* list = part<BCombo>(w, "bcDist");
             ASSERT_NE(list, nullptr);
             bool listed = false;
             for (int i = 0; i < list->ListCount(); ++i) listed = listed || list->ItemText(i) == QLatin1String("DBK");
             EXPECT_TRUE(listed) << "the distributor added meanwhile";
         }},
        // The depot switch read again: without depots every depot is valued together.
        {"mnuRptSV", "frmstkval", nullptr, [](QWidget*) { gBlnDepot = false; },
         [](QWidget* w) {
             EXPECT_TRUE(checked(w, "chkAllDepot"));
             EXPECT_FALSE(part(w, "chkAllDepot")->isEnabled());
         }},
        {"mnuPurReport", "frmRptPurchases", nullptr, [](QWidget*) { gBlnDepot = false; },
         [](QWidget* w) { EXPECT_FALSE(part(w, "chkAllDepot")->isEnabled()); }},
        // "Detail" chosen before leaving: "Summary" is chosen again.
        {"mnuCESSReport", "frmRptCESS",
         [](QWidget* w) {
             auto* detail = part<QAbstractButton>(w, "optDet");
             QTest::mouseClick(detail, Qt::LeftButton, {}, QPoint(4, detail->height() / 2));
             EXPECT_TRUE(detail->isChecked());
         },
         [](QWidget*) {},
         [](QWidget* w) {
             EXPECT_TRUE(checked(w, "optSum"));
             EXPECT_FALSE(checked(w, "optDet"));
         }},
        {"mnuTransAnalysis", "frmRptTransmain", nullptr, [](QWidget*) { gBlnDepot = false; },
         [](QWidget* w) { EXPECT_FALSE(part(w, "bcDpt")->isEnabled()); }},
        // A bank ledger added meanwhile is listed.
        {"mnuBankRecollect", "frmBankRecollection", nullptr,
         [](QWidget*) {
             gConn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) "
                                          "VALUES ('BBK', 'Brought Back Bank', 10, 0)"));
         },
         [](QWidget* w) {
             auto* list = part<BCombo>(w, "bcBankAcc");
             ASSERT_NE(list, nullptr);
             EXPECT_GE(list->ItemTextIndex(QStringLiteral("BBK")), 0) << "the bank added meanwhile";
         }},
        // Purchase chosen before leaving: the heading names it as the window always has.
        {"mnuComparative", "frmMnthwisesales",
         [](QWidget* w) {
             auto* purchase = part<QAbstractButton>(w, "optPurchase");
             QTest::mouseClick(purchase, Qt::LeftButton, {}, QPoint(4, purchase->height() / 2));
             EXPECT_TRUE(purchase->isChecked());
         },
         [](QWidget*) {},
         [](QWidget* w) {
             EXPECT_EQ(part<QLabel>(w, "lblHeading")->text(), QStringLiteral("Comparative Analaysis - Purchase"));
         }},
        // The tax boxes follow the company's tax switch.
        {"mnuAccount", "frmAccounts", nullptr, [](QWidget*) { gTaxApplicable = false; },
         [](QWidget* w) { EXPECT_TRUE(part(w, "lblTax1")->isHidden()); }},
        // The sales details read the window's own kind; the header follows the switches.
        {"mnuSalesInvoice", "frmnewsales", nullptr,
         [](QWidget*) {
             gDetailsType = QStringLiteral("SE");
             gBlnDoctor = false;
         },
         [](QWidget* w) {
             EXPECT_EQ(gDetailsType, QStringLiteral("SI"));
             EXPECT_TRUE(part(w, "cboDoctor")->isHidden());
         }},
    };
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = openFromItem(QString::fromLatin1(c.item), QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        if (c.before) c.before(w);
        QWidget* other = openFromItem(QStringLiteral("mnuDistributor"), QStringLiteral("frmDistributor"));
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() && area->activeSubWindow()->widget() == other; }));
        c.meanwhile(w);
        choose(QString::fromLatin1(c.item));
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() && area->activeSubWindow()->widget() == w; }))
            << "the window did not come back";
        QTest::qWait(20);
        c.check(w);
        closeEveryWindow();
        gBlnDepot = depot;
        gTaxApplicable = tax;
        gBlnDoctor = doctor;
    }
}

// Ctrl+Alt+I on the purchase window's product grid opens the product card as
// another of the main window's child windows, in front; it had come up as a
// window of its own over the main window.
TEST_F(MainWindowChildren, TheProductCardOpensAmongTheMainWindowsWindows) {
    QWidget* w = openFromItem(QStringLiteral("mnuPurchaseInvoice"), QStringLiteral("frmNewPurchaseInvoice"));
    ASSERT_NE(w, nullptr);
    auto* grid = part<FlexGrid>(w, "flxProd");
    ASSERT_NE(grid, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grid->setFocus();
        return QApplication::focusWidget() == grid;
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    QTest::keyClick(grid, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QWidget* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = shownWindowNamed(QStringLiteral("frmProduct"))) != nullptr; }));
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(card->isWindow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() && area->activeSubWindow()->widget() == card; }));
    closeEveryWindow();
}

}  // namespace
