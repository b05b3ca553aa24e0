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

// Runs `body` as one save under a Transaction guard of the given policy and
// reports its outcome: done when committed; saveFailedText() when the body
// returned false or left a failed statement in the error list; errorText() of
// anything thrown (a save refused because a transaction is already open
// included). Nothing is shown.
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
// raised as a DbException with saveFailedText().
void runInTransaction(Connection& conn, const std::function<void()>& work,
                      Transaction::Policy policy = Transaction::Own);
