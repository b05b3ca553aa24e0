#pragma once

#include "core/db/Outcome.h"
#include "core/db/Transaction.h"

#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>

class Connection;

// The text a save shows when the server recorded a failed statement.
QString saveFailedText();

// A failed save or deletion told as `failedText` ("Data saving failed", "Data
// Deletion failed"), with the reason of `out` beneath it when it has one beyond
// saveFailedText() itself.
Outcome failedWithReason(const Outcome& out, const QString& failedText, const QString& title = kProductName,
                         int icon = MsgBox::Information);

// How often a save that lost a race for a lock is run in all, and the text its
// failure gives when every run lost (the server's own reason after it).
inline constexpr int kSaveAttempts = 6;
QString lockRaceText(const QString& serverText);

// True when `e` (or one of the connection's errors from `from` on) is the
// server's deadlock (1213) or lock-wait timeout (1205).
bool isLockRace(const std::exception& e);
bool lostLockRace(const Connection& conn, int from = 0);

// Saves run again after a lost lock race since the program started, by the race
// they lost (for the many-desks test and diagnostics).
struct LockRaceRetries {
    int deadlocks = 0;  // chosen as a deadlock's victim (1213)
    int lockWaits = 0;  // a wait for a lock ran out (1205)
    int total() const { return deadlocks + lockWaits; }
};
LockRaceRetries lockRaceRetries();

// Runs `body` as one save under a Transaction guard of the given policy and
// reports its outcome: done when committed; saveFailedText() when the body
// returned false or left a failed statement in the error list; errorText() of
// anything thrown (a save refused because a transaction is already open
// included). Nothing is shown.
//
// When the attempt failed because another desk's save held what it needed (the
// server chose it as a deadlock's victim, or its wait for a lock ran out), the
// guard rolls it back and runs `body` again from its first statement, up to
// kSaveAttempts times in all with a short growing pause between; only then is
// the failure reported (lockRaceText). A body therefore sets whatever it hands
// out (out-parameters, refusal flags, working copies) afresh on each run, and
// does nothing outside the transaction (no message, print or list refresh). A
// guard that joins a caller's open transaction does not run again by itself: the
// caller's guard does, with the caller's whole save.
Outcome saveInTransaction(Connection& conn, const std::function<bool()>& body,
                          Transaction::Policy policy = Transaction::Own);

template <typename F>
    requires std::is_void_v<std::invoke_result_t<F&>>
Outcome saveInTransaction(Connection& conn, F&& body, Transaction::Policy policy = Transaction::Own) {
    return saveInTransaction(
        conn,
        std::function<bool()>([&body] {
            body();
            return true;
        }),
        policy);
}

// The same guard for code that reports failures by throwing: anything thrown is
// passed on after the rollback, and a failed statement the work caught is
// raised as a DbException with saveFailedText(). A lost lock race runs `work`
// again as saveInTransaction does.
void runInTransaction(Connection& conn, const std::function<void()>& work,
                      Transaction::Policy policy = Transaction::Own);
