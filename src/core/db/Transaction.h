#pragma once

class Connection;

// The one guard every save runs under.
//
//   Transaction t(conn, Transaction::Own);
//   conn.execute(...);              // any statement may fail and throw
//   if (!t.commit()) return ...;    // committed only when nothing failed
//
// The connection's error list decides: commit() commits only when no statement
// failed since the guard began (a failure the body caught still counts), and
// rolls back otherwise. A guard left without commit() -- an exception, an early
// return -- rolls back.
//
// Own begins a transaction of its own (clearing the error list first) and is
// refused with a DbException when one is already open, leaving that one and its
// errors untouched. JoinCaller runs inside the caller's transaction when one is
// open (the caller's guard commits or rolls back; a joined guard that fails or is
// left without commit() records a failure so that the caller's guard rolls back)
// and owns one otherwise.
//
// No message box, dialog or printer wait happens while a guard is open: ask
// before it begins, report its outcome after it ends.
class Transaction {
public:
    enum Policy { Own, JoinCaller };

    explicit Transaction(Connection& conn, Policy policy = Own);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when this guard began the transaction (and so ends it).
    bool owns() const { return owns_; }
    // True when a statement failed since the guard began.
    bool failed() const;
    // Commits when nothing failed, else rolls back; true when the work stands.
    // A joined guard leaves the end to its caller and answers whether its own part
    // succeeded.
    bool commit();
    // Gives the work up: rolled back, or for a joined guard the caller's
    // transaction marked to roll back.
    void rollback();

    // Rolls back a transaction left open on the connection, as a window does
    // before its save begins; none open, or a failing rollback, is ignored.
    static void discardLeftover(Connection& conn) noexcept;

private:
    void abandon() noexcept;

    Connection& conn_;
    bool owns_ = false;
    bool open_ = true;
    int errorsBefore_ = 0;
};
