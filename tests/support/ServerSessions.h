#pragma once

#include "core/db/Connection.h"

#include <QDeadlineTimer>
#include <QString>
#include <QThread>

// Waits until the server's session `id` sleeps inside a statement (a test's
// trigger running SLEEP()), so that what the test does next meets that session
// half-way through its save however slow the machine is. Opens a connection of
// its own from `connectionString`, so it may run on a thread of the test's.
// False when the session has not got there within `timeoutMs`.
inline bool waitUntilSessionSleeps(const QString& connectionString, qint64 id, int timeoutMs = 30000) {
    Connection watcher;
    watcher.open(connectionString);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QVariant sleeping = watcher.scalar(
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND STATE = 'User sleep'"),
            {id});
        if (sleeping.toInt() > 0) return true;
        QThread::msleep(10);
    }
    return false;
}
