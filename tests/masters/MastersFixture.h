#pragma once

#include "support/TestDatabase.h"

#include "core/db/Connection.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <initializer_list>

// A company database per suite that is also gConn, the built-in administrator
// logged in (so every right is held), message boxes recorded and answered by the
// test (Yes/Ok when no answer is queued), and windows made by a test closed
// after it.
class MastersDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as an employee who holds no right (the rights hooks are not
    // installed, so only the built-in administrator holds any).
    static void loginWithoutRights();
    static int count(const QString& sql, const QVariantList& params = {});
    // Empties the tables, in the order given.
    static void emptyTables(std::initializer_list<const char*> tables);
    static QVariant value(const QString& sql, const QVariantList& params = {});

    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }
    static void pump();

    QStringList messages;
    std::deque<int> answers;

private:
    QList<QPointer<QWidget>> windows_;
};
