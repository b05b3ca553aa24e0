#include "core/db/SaveTransaction.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"

#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <thread>

QString saveFailedText() { return QStringLiteral("Data saving failed"); }

Outcome failedWithReason(const Outcome& out, const QString& failedText, const QString& title, int icon) {
    const QString reason = out.message() == saveFailedText() ? QString() : out.message();
    return Outcome::failure(reason.isEmpty() ? failedText : failedText + QLatin1Char('\n') + reason, title, icon);
}

QString lockRaceText(const QString& serverText) {
    return QStringLiteral("Another desk's save held the records this one needed (tried %1 times).\n%2")
        .arg(kSaveAttempts)
        .arg(serverText);
}

namespace {

std::atomic<int> deadlockRetries{0};
std::atomic<int> lockWaitRetries{0};

bool isLockRaceNumber(int n) { return n == Connection::kDeadlock || n == Connection::kLockWaitTimeout; }

// The first lost-race error recorded from `from` on, or none.
const DbError* lockRaceError(const Connection& conn, int from) {
    const QList<DbError>& errors = conn.errors();
    for (qsizetype i = std::max(0, from); i < errors.size(); ++i)
        if (isLockRaceNumber(errors.at(i).number)) return &errors.at(i);
    return nullptr;
}

// Waits before the next run: 20 ms after the first, doubling, with as much again
// at random so that two desks that collided do not collide again in step.
void pauseBefore(int nextAttempt) {
    const int base = 20 << (nextAttempt - 2);
    const int wait = base + int(QRandomGenerator::global()->bounded(base + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

// Whether a failed attempt is run again: a lost race, an own transaction, and
// runs left.
bool runAgain(const Connection& conn, bool joined, int attempt, const std::exception* thrown) {
    if (joined || attempt >= kSaveAttempts) return false;
    const DbError* recorded = lockRaceError(conn, 0);
    const bool threwRace = thrown && isLockRace(*thrown);
    if (!threwRace && !recorded) return false;
    const int number = threwRace ? errorNumber(*thrown) : recorded->number;
    ++(number == Connection::kDeadlock ? deadlockRetries : lockWaitRetries);
    pauseBefore(attempt + 1);
    return true;
}

}  // namespace

bool isLockRace(const std::exception& e) { return isLockRaceNumber(errorNumber(e)); }

bool lostLockRace(const Connection& conn, int from) { return lockRaceError(conn, from) != nullptr; }

LockRaceRetries lockRaceRetries() { return {deadlockRetries.load(), lockWaitRetries.load()}; }

Outcome saveInTransaction(Connection& conn, const std::function<bool()>& body, Transaction::Policy policy) {
    const bool joined = policy == Transaction::JoinCaller && conn.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(conn, policy);
            const bool ok = body();
            if (ok && t.commit()) return Outcome::done();
            t.rollback();
            if (runAgain(conn, joined, attempt, nullptr)) continue;
            if (const DbError* race = joined ? nullptr : lockRaceError(conn, 0))
                return Outcome::failure(lockRaceText(race->description));
            return Outcome::failure(saveFailedText());
        } catch (const std::exception& e) {
            // The guard has rolled back on its way out.
            if (runAgain(conn, joined, attempt, &e)) continue;
            if (!joined && isLockRace(e)) return Outcome::failure(lockRaceText(errorText(e)));
            return Outcome::failure(e);
        }
    }
}

Outcome OutcomeRefusal::inTransaction(Connection& conn, const std::function<bool()>& body,
                                      Transaction::Policy policy) {
    return saveInTransaction(
        conn,
        [&]() -> bool {
            refused.reset();
            return body();
        },
        policy);
}

void runInTransaction(Connection& conn, const std::function<void()>& work, Transaction::Policy policy) {
    const bool joined = policy == Transaction::JoinCaller && conn.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(conn, policy);
            work();
            if (t.commit()) return;
        } catch (const std::exception& e) {
            // The guard has rolled back on its way out.
            if (runAgain(conn, joined, attempt, &e)) continue;
            throw;
        }
        // Not committed: a failed statement the work caught.
        if (runAgain(conn, joined, attempt, nullptr)) continue;
        if (const DbError* race = joined ? nullptr : lockRaceError(conn, 0))
            throw DbException(DbError{race->number, lockRaceText(race->description), race->statement});
        throw DbException(DbError{0, saveFailedText(), QString()});
    }
}
