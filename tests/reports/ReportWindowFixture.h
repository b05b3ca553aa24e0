#pragma once

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

class FrmReport;

// A company database per suite (also gConn) for the report windows' tests:
// message boxes are recorded (Ok or Yes, or the answers queued), the windows a
// test opens and every report viewer are closed after each test, and the login
// is the built-in administrator's with its rights, whatever a suite before
// installed.
class ReportWindowFixture : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void pump();
    static void loginWithoutRights();
    // The report viewers open now.
    static QList<FrmReport*> reports();
    // The detail rows a viewer holds, each row's cells joined by "|".
    static QStringList rowsOf(FrmReport* viewer);

    // The window shown and activated, acting under the menu id.
    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }

    QStringList messages;
    QStringList titles;
    QList<int> icons; // each message's icon (MsgBox's constants)
    std::deque<int> answers;

private:
    Restore<QString, QString> keepLogin_{gUserId, gEmpId};
    Restore<std::function<bool(int, QChar)>, std::function<bool(int)>> keepRights_{RightsHook::buttonRight,
                                                                                    RightsHook::menuRight};
    QList<QPointer<QWidget>> windows_;
};
