#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <utility>

namespace {

// A main window with the parts found by name: nested menus whose items carry
// menu ids, the toolbar "tbMenu" and an MDI area. Registered while it lives;
// the login and the rights hooks it changes are put back afterwards.
class PartsWindow {
public:
    PartsWindow() {
        main.setObjectName(QStringLiteral("mdiOrbane"));
        area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QMenu* file = menu(nullptr, "mnufile", 500);
        item(file, "mnuLogout", 500);
        QMenu* master = menu(nullptr, "mnuMaster", 2);
        item(master, "mnuAccount", 3);
        item(master, "mnuDistributor", 4);
        QMenu* sales = menu(nullptr, "mnuSales", 21);
        item(sales, "mnuSalesInvoice", 22);
        item(sales, "mnuPOS", 206);
        QMenu* window = menu(nullptr, "mnuWindow", 500);
        item(window, "MnuLockwindow", 500);
        toolbar = main.addToolBar(QStringLiteral("tbMenu"));
        toolbar->setObjectName(QStringLiteral("tbMenu"));
        for (const char* key : {"a1000", "a22", "a4"}) button(key);
        toolbar->addSeparator();
        for (const char* key : {"a2000", "a3000", "a3001", "a3002"}) button(key);
        WindowRegistry::setMainWindow(&main);
        main.show();
    }
    ~PartsWindow() {
        WindowRegistry::setMainWindow(nullptr);
        gLockedMenus.clear();
        RightsHook::menuRight = menuRight_;
        gUserId.clear();
        gEmpId.clear();
        gRoleId.clear();
    }

    QAction* action(const char* name) const { return main.findChild<QAction*>(QLatin1String(name)); }
    QStringList shownItems() const {
        QStringList names;
        for (QAction* a : MainWindowParts::menuItems(const_cast<QMainWindow*>(&main)))
            if (a->isVisible() && a->isEnabled()) names << a->objectName();
        return names;
    }
    QStringList shownButtons() const {
        QStringList keys;
        for (QAction* a : toolbar->actions())
            if (a->isVisible()) keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return keys;
    }
    QStringList locked() const {
        QStringList names;
        for (const QPointer<QAction>& a : std::as_const(gLockedMenus)) names << a->objectName();
        return names;
    }
    // A child window in the MDI area; one that refuses keeps itself open.
    QWidget* child(const QString& name, bool refuses = false) {
        auto* w = new Refusing(refuses);
        w->setObjectName(name);
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        return w;
    }
    QStringList openChildren() const {
        QStringList names;
        for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
            if (s->isVisible() && s->widget()) names << s->widget()->objectName();
        return names;
    }

    QMainWindow main;
    QMdiArea* area;
    QToolBar* toolbar;

private:
    struct Refusing : QWidget {
        explicit Refusing(bool refuses) : refuses_(refuses) {}
        void closeEvent(QCloseEvent* e) override { refuses_ ? e->ignore() : e->accept(); }
        bool refuses_;
    };
    QMenu* menu(QMenu* parent, const char* name, int id) {
        auto* m = new QMenu(QString::fromLatin1(name), &main);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setProperty("menuId", id);
        parent ? parent->addMenu(m) : main.menuBar()->addMenu(m);
        return m;
    }
    void item(QMenu* m, const char* name, int id) {
        QAction* a = m->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        a->setProperty("HelpContextID", id);  // either property names the menu id
    }
    void button(const char* key) { toolbar->addAction(QString::fromLatin1(key))->setObjectName(QString::fromLatin1(key)); }

    std::function<bool(int)> menuRight_ = RightsHook::menuRight;
};

}  // namespace

TEST(MainWindowParts, LockDownHidesWhatNeedsARightAndClosesTheChildWindows) {
    PartsWindow w;
    gUserId = QStringLiteral("clerk");
    gEmpId = QStringLiteral("E1");
    w.child(QStringLiteral("frmOne"));
    w.child(QStringLiteral("frmTwo"));
    MainWindowParts::lockDown(&w.main);

    // The login values stand until the next login replaces them.
    EXPECT_EQ(gUserId, QStringLiteral("clerk"));
    EXPECT_EQ(gEmpId, QStringLiteral("E1"));
    EXPECT_EQ(w.locked(), (QStringList{"mnuMaster", "mnuAccount", "mnuDistributor", "mnuSales", "mnuSalesInvoice", "mnuPOS"}));
    EXPECT_EQ(w.shownItems(), (QStringList{"mnufile", "mnuLogout", "MnuLockwindow"}));
    EXPECT_FALSE(w.action("mnuWindow")->isVisible());
    EXPECT_EQ(w.shownButtons(), (QStringList{"a1000", "a3000"}));
    EXPECT_TRUE(w.openChildren().isEmpty());

    // A second lock-down rebuilds the same list.
    MainWindowParts::lockDown(&w.main);
    EXPECT_EQ(w.locked().size(), 6);
}

TEST(MainWindowParts, GrantsShowTheGrantedItemsAndTheFreeButtonsByRoleOnly) {
    PartsWindow w;
    MainWindowParts::lockDown(&w.main);
    MainWindowParts::grant(&w.main, {21, 22, 999}, MainWindowParts::GrantBy::Role);
    EXPECT_EQ(w.shownItems(), (QStringList{"mnufile", "mnuLogout", "mnuSales", "mnuSalesInvoice", "MnuLockwindow"}));
    EXPECT_FALSE(w.action("mnuMaster")->isVisible());
    // Granted buttons and those of no item, but the separator key and Information.
    EXPECT_EQ(w.shownButtons(), (QStringList{"a1000", "a22", "|", "a2000", "a3000"}));

    // The items locked at load are locked again with their buttons; the list stays.
    MainWindowParts::relock(&w.main);
    EXPECT_FALSE(w.action("mnuSalesInvoice")->isVisible());
    EXPECT_FALSE(w.action("mnuSalesInvoice")->isEnabled());
    EXPECT_FALSE(w.toolbar->actions().at(1)->isVisible());  // a22
    EXPECT_EQ(w.locked().size(), 6);

    // An employee's own rights: its items and buttons only; separators and Log Off stay hidden.
    MainWindowParts::lockDown(&w.main);
    MainWindowParts::grant(&w.main, {22}, MainWindowParts::GrantBy::Employee);
    EXPECT_TRUE(w.action("mnuSalesInvoice")->isVisible());
    EXPECT_EQ(w.shownButtons(), (QStringList{"a1000", "a22", "a3000"}));
}

// A company option hides what the company does not use and never shows an item
// (or its toolbar button) whose right the login lacks.
TEST(MainWindowParts, ACompanyOptionOnlyHides) {
    struct Case {
        bool used;
        bool held;
        bool shown;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        PartsWindow w;
        MainWindowParts::lockDown(&w.main);
        RightsHook::menuRight = [&c](int id) { return c.held || id != 4; };
        using Option = MainWindowParts::Option;
        MainWindowParts::applyOptions(&w.main, {{QStringLiteral("mnuDistributor"), c.used, Option::Enabled | Option::Visible},
                                                {QStringLiteral("a4"), c.used, Option::Visible}});
        EXPECT_EQ(w.action("mnuDistributor")->isVisible(), c.shown) << c.used << c.held;
        EXPECT_EQ(w.action("mnuDistributor")->isEnabled(), c.shown) << c.used << c.held;
        EXPECT_EQ(w.toolbar->actions().at(2)->isVisible(), c.shown) << c.used << c.held;
    }
}

TEST(MainWindowParts, ClosingStopsAtAWindowThatRefusesOrGoesOnAsAsked) {
    PartsWindow w;
    // The active child window again and again until none is left...
    w.child(QStringLiteral("ledger"));
    w.child(QStringLiteral("daybook"));
    MainWindowParts::closeChildWindows(&w.main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.openChildren().isEmpty());
    // ... or one refuses.
    QWidget* stubborn = w.child(QStringLiteral("stubborn"), true);
    w.child(QStringLiteral("last"));
    MainWindowParts::closeChildWindows(&w.main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.openChildren(), (QStringList{"stubborn"}));
    // A refusal ends it: the windows behind the refusing one stay.
    w.child(QStringLiteral("first"));
    w.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(stubborn->parentWidget()));
    MainWindowParts::closeChildWindows(&w.main);
    EXPECT_EQ(w.openChildren(), (QStringList{"stubborn", "first"}));

    // Every window but the main one and the one kept, the most recent first.
    QWidget* kept = w.child(QStringLiteral("kept"));
    QWidget own;
    own.setObjectName(QStringLiteral("own"));
    own.show();
    EXPECT_FALSE(MainWindowParts::closeAllWindows(&w.main, kept, MainWindowParts::Refusal::StopAtRefusal));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.openChildren(), (QStringList{"stubborn", "kept"}));
    EXPECT_TRUE(own.isVisible());  // stopped at the refusal, before the older windows

    EXPECT_FALSE(MainWindowParts::closeAllWindows(&w.main, kept, MainWindowParts::Refusal::GoOn));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.openChildren(), (QStringList{"stubborn", "kept"}));
    EXPECT_FALSE(own.isVisible());
    EXPECT_TRUE(w.main.findChild<QAction*>(QStringLiteral("mnufile")));
}

// Rights fail closed: a window that acts under no menu id holds no button right,
// even for a login that holds every right.
TEST(RightsHook, AWindowActingUnderNoMenuHoldsNoButtonRight) {
    const auto held = std::exchange(RightsHook::buttonRight, [](int, QChar) { return true; });
    QWidget opener, opened, stray;
    EXPECT_FALSE(RightsHook::windowHoldsButton(&stray, QLatin1Char('S')));
    EXPECT_FALSE(RightsHook::windowHoldsButton(nullptr, QLatin1Char('S')));
    RightsHook::actUnder(&opener, 80);
    RightsHook::actUnderOpener(&opened, &opener);
    EXPECT_EQ(RightsHook::menuIdOfWindow(&opened), 80);
    EXPECT_TRUE(RightsHook::windowHoldsButton(&opened, QLatin1Char('S')));
    RightsHook::actUnderOpener(&opened, &stray);  // handed on from a window that acts under none
    EXPECT_FALSE(RightsHook::windowHoldsButton(&opened, QLatin1Char('S')));
    RightsHook::buttonRight = held;
}
