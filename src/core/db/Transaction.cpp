#include "core/db/Transaction.h"

#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"

Transaction::Transaction(Connection& conn, Policy policy) : conn_(conn) {
    if (policy == JoinCaller && conn_.inTransaction()) {
        errorsBefore_ = int(conn_.errors().size());
        return;
    }
    // A refused begin (one is open already) leaves the caller's errors alone.
    if (!conn_.inTransaction()) conn_.clearErrors();
    conn_.BeginTrans();
    owns_ = true;
}

Transaction::~Transaction() {
    if (open_) abandon();
}

bool Transaction::failed() const { return conn_.errors().size() > errorsBefore_; }

bool Transaction::commit() {
    if (!open_) return false;
    // A statement sent whose answer is still to come is the transaction's too.
    conn_.takeAnswer();
    if (failed()) {
        rollback();
        return false;
    }
    open_ = false;
    if (owns_) conn_.CommitTrans();
    return true;
}

void Transaction::rollback() {
    if (!open_) return;
    open_ = false;
    if (owns_) {
        if (conn_.inTransaction()) conn_.RollbackTrans();
    } else if (!failed()) {
        conn_.recordError(DbError{0, saveFailedText(), QString()});
    }
}

void Transaction::discardLeftover(Connection& conn) noexcept {
    try {
        if (conn.inTransaction()) conn.RollbackTrans();
    } catch (...) {
        // Nothing to give up, or the connection is gone: the next guard begins afresh.
    }
}

void Transaction::abandon() noexcept {
    try {
        rollback();
    } catch (...) {
        // The rollback itself failed (the connection is gone): the server drops
        // the open transaction with the session.
    }
}
