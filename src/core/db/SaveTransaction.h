#pragma once

#include "core/db/Outcome.h"
#include "core/db/Transaction.h"

#include <QString>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class Connection;

// The text a save shows when the server recorded a failed statement.
//
// A save is `saveStockVoucher`, one transaction run afresh after a lost lock race: the voucher's turn
// (`takeSaveTurn`: a new voucher takes the type's next number and a transaction code; a re-save takes the
// type's counter row, locks the stored master row and refuses a voucher no longer as recalled), the stock
// rows of the lines and of the stored lines (`lockTurnStockRows`), the store's `takeBack` (the stored
// voucher's stock and postings undone, and its own locks that come before the check, as the internal
// voucher's ledger rows), the refusal of a line's batch not on file, the store's `write` (its master,
// detail and ledger rows; the detail rows through `writeItemLines`, the columns every line has and the
// store's own), and the outcome (the refusal through `OutcomeRefusal`, else the failure in the store's
// words).
//
// A save that refuses from inside its transaction (a recalled voucher changed, a batch not on file, a
// counter missing) does so through `OutcomeRefusal` (`core/db/SaveTransaction.h`):
// `refuse.inTransaction(conn, [&] { … return refuse(message); … })` rolls back, the refusal cleared at
// each run's start, and `refuse.orSaved(…)` gives the refusal (under its title, or an `Outcome` of its
// own) over the rollback's message and the store's failure words, as the receipts, held cheques, counter
// sales, POS bills, voucher numbers, opening stock and stock vouchers do; `masters/SaveRefusal.h` is the
// same for the master windows.
//
// Several desks save into one company at once. When the server ends an attempt because another desk's save
// held what it needed (a deadlock, 1213, or a lock-wait timeout, 1205), the guard rolls it back and runs
// the body again from its first statement, up to `kSaveAttempts` (6) times with a pause of 20 ms doubling
// each time (plus as much again at random); only then does the outcome report the failure, with the
// server's reason (`lockRaceText`). A guard that joined its caller's transaction leaves the retry to the
// caller's guard. So a body sets everything it hands out afresh on each run (working copies, refusal
// flags, out-parameters are set after the guard, only when saved) and does nothing outside the
// transaction; the window shows, prints and refreshes after the guard returned.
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

// A save that may refuse from inside its transaction. The body calls the
// refusal with the message (under the refusal's title) or with an Outcome of its
// own, and returns what it gives (false, so the save rolls back); orSaved then
// gives the refusal, which wins over the rollback's own message (and over the
// words a store puts around a failure), or else the save's outcome.
// inTransaction runs the body as saveInTransaction does, the refusal cleared at
// the start of each run: a refusal given by a run that lost a lock race and was
// run again is not the save's.
//
//   OutcomeRefusal refuse{kCaption};
//   const Outcome out = refuse.inTransaction(conn, [&] {
//       if (gone) return refuse(voucherGoneText(number));
//       ...
//       return true;
//   });
//   return refuse.orSaved(out.ok() ? out : failedWithReason(out, saveFailedText()));
struct OutcomeRefusal {
    QString title = kProductName;  // the title of a refusal given as a message
    std::optional<Outcome> refused{};

    bool operator()(const QString& message) { return (*this)(Outcome::failure(message, title)); }
    bool operator()(Outcome refusal) {
        refused = std::move(refusal);
        return false;
    }

    Outcome orSaved(Outcome saved) const { return refused ? *refused : std::move(saved); }

    Outcome inTransaction(Connection& conn, const std::function<bool()>& body,
                          Transaction::Policy policy = Transaction::Own);
};

// The same guard for code that reports failures by throwing: anything thrown is
// passed on after the rollback, and a failed statement the work caught is
// raised as a DbException with saveFailedText(). A lost lock race runs `work`
// again as saveInTransaction does.
void runInTransaction(Connection& conn, const std::function<void()>& work,
                      Transaction::Policy policy = Transaction::Own);
