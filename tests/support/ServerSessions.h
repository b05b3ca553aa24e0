#pragma once

#include "core/db/Connection.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Waits until the server's session `id` sleeps inside a statement (a test's
// trigger running SLEEP()), so that what the test does next meets that session
// half-way through its save however slow the machine is. Opens a connection of
// its own from `connectionString`, so it may run on a thread of the test's.
// False when the session has not got there within `timeoutMs`.
//
// No test waits a fixed time for an outcome, as a loaded machine stretches any time: it waits for the
// outcome itself (`QTest::qWaitFor` with a bound of seconds); it holds the clock that the "twice within a
// second" rules read (`Clock::HeldMoment`) and lengthens the timer that forgets a first Esc
// (`tests/support/HeldEscTimer.h`, or the window's own named timer) before a second Esc; and a test that
// needs a second session to meet a save half-way waits until the first sleeps in the test's slowed trigger
// (`tests/support/ServerSessions.h`) instead of sleeping. A case that could block on the server (a failure
// the client library does not take) bounds each step with `ServerWaitBound`: a step still waiting when its
// seconds are up has its session ended on the server, so the case fails in seconds, naming the step, and
// its connection is opened again for the cases after. A wait for a window shown modally (`whenShown`,
// `tests/support/ModalWindows.h`) belongs to the case that set it up: a window not shown by the end of the
// case fails that case, naming the window, and the wait ends there, so it never acts in a later case on
// what the first one held.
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

// Bounds how long a case waits on the server through `conn`: a step still
// running when its time is up has the connection's session ended on the
// server (KILL CONNECTION, from a connection of the bound's own), so a call
// blocked in the client library returns at once with a lost connection and the
// case fails in seconds, naming the step, rather than holding its program to
// the test run's time-out. The steps after it fail at once on the closed
// connection. When the bound goes (the end of the case) a connection it
// ended is opened again on `connectionString`, for the cases after.
//
//   ServerWaitBound bound(conn(), connectionString());
//   for (...) {
//       const ServerWaitBound::Step step = bound.step(what, std::chrono::seconds(10));
//       ... statements ...
//   }
class ServerWaitBound {
public:
    ServerWaitBound(Connection& conn, QString connectionString)
        : conn_(conn), connectionString_(std::move(connectionString)),
          session_(conn.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()) {}
    ~ServerWaitBound() {
        if (ended_.empty()) return;
        conn_.close();
        try {
            conn_.open(connectionString_);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening the connection again after its session was ended: " << e.what();
        }
    }
    ServerWaitBound(const ServerWaitBound&) = delete;
    ServerWaitBound& operator=(const ServerWaitBound&) = delete;

    class Step {
    public:
        ~Step() {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                done_ = true;
            }
            wake_.notify_one();
            watch_.join();
            if (ended_) {
                bound_.ended_.push_back(what_);
                ADD_FAILURE() << what_.toStdString() << ": still waiting on the server after " << limit_.count()
                              << " ms, its session was ended";
            }
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        friend class ServerWaitBound;
        Step(ServerWaitBound& bound, QString what, std::chrono::milliseconds limit)
            : bound_(bound), what_(std::move(what)), limit_(limit) {
            watch_ = std::thread([this] {
                std::unique_lock<std::mutex> lock(mutex_);
                if (wake_.wait_for(lock, limit_, [this] { return done_; })) return;
                try {
                    Connection killer;
                    killer.open(bound_.connectionString_);
                    killer.execute(QStringLiteral("KILL CONNECTION %1").arg(bound_.session_));
                } catch (const std::exception&) {
                    // Ended already, or the server is gone: the step returns either way.
                }
                ended_ = true;
            });
        }
        ServerWaitBound& bound_;
        QString what_;
        std::chrono::milliseconds limit_;
        std::mutex mutex_;
        std::condition_variable wake_;
        bool done_ = false;
        bool ended_ = false;
        std::thread watch_;
    };

    // A step of the case, bounded from now until the Step goes.
    [[nodiscard]] Step step(QString what, std::chrono::milliseconds limit) { return Step(*this, std::move(what), limit); }

private:
    Connection& conn_;
    QString connectionString_;
    qint64 session_;
    std::vector<QString> ended_;
};
