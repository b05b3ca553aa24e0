#pragma once

#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "users/MenuCatalogue.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <ostream>

class QAction;
class QMainWindow;
class QWidget;

// A company database per suite, with the company connection gConn open on it,
// the rights hooks installed, message boxes answered by the test (and recorded),
// and the users-and-rights rows back to the template's at the start of each test.
class UsersDbTest : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    struct Message {
        QString text;
        QString title;
        int buttons = 0;
        int icon = 0;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of the tests.
    static void addEmployee(const QString& empId, const QString& name, const QString& kind = QStringLiteral("M"),
                            bool active = true);
    static void addUser(const QString& empId, const QString& userId, const QString& password);
    static void addRole(const QString& roleId, const QString& name, const QStringList& members,
                        const QList<MenuRight>& rights);
    static void grantEmployee(const QString& empId, const QList<int>& menuIds);
    static QVariant value(const QString& sql, const QVariantList& params = {});
    static int count(const QString& sql, const QVariantList& params = {});

    // Logs in through the login checks (no window); fails the test when refused.
    static void loginAs(const QString& userId, const QString& password);

    // Message boxes: every one is recorded; the answers are taken in turn (Ok/Yes
    // when none is left).
    QList<Message> messages;
    std::deque<int> answers;
    QStringList texts() const;

    // Windows made by a test are closed and deleted after it.
    template <typename W>
    W* track(W* w) {
        windows_.append(w);
        return w;
    }
    // Shows the window, makes it active and lets its events run.
    static void showActive(QWidget* w);

private:
    QList<QPointer<QWidget>> windows_;
};

// A small main window with the parts the rights code finds by name: menus and
// items with "menuId", the toolbar "tbMenu" and the status panels.
class FakeMainWindow {
public:
    FakeMainWindow();
    ~FakeMainWindow();
    QMainWindow* window() const { return main_; }
    QAction* item(const QString& name) const;
    QAction* button(const QString& key) const;
    QString panel(int n) const;
    // The menu items that are visible and enabled (reachable by their own flags).
    QStringList shownItems() const;
    QStringList shownButtons() const;

private:
    QMainWindow* main_;
};
