#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>

class Connection;

// The text a save shows when the server recorded a failed statement.
QString saveFailedText();

// The text of a failure: the server's description for a DbException, else what().
QString errorTextOf(const std::exception& e);

struct SaveOutcome {
    bool ok = false;
    QString errorText;  // why it failed; empty when it was saved
};

// Runs `body` as one save in its own transaction: the connection's error list is
// cleared, the transaction begun, the body run, and the work committed. It is
// rolled back instead when the body returns false or leaves a failed statement
// in the error list (errorText saveFailedText()), or when anything throws
// (errorText from errorTextOf). A save started while the connection is already
// in a transaction is refused and leaves that transaction and its error list
// untouched.
SaveOutcome saveInTransaction(Connection& conn, const std::function<bool()>& body);

template <typename F>
    requires std::is_void_v<std::invoke_result_t<F&>>
SaveOutcome saveInTransaction(Connection& conn, F&& body) {
    return saveInTransaction(conn, std::function<bool()>([&body] {
                                 body();
                                 return true;
                             }));
}

// Runs `work` in its own transaction and commits it; on any exception the work is
// rolled back and the exception passed on. A refused begin (one transaction is
// already open) throws before anything runs.
void runInTransaction(Connection& conn, const std::function<void()>& work);
