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
//
// It is one library grouped in folders (tests mirror them under `tests/core`): `db` (connection, result
// sets, scripts, server locks, the `Transaction` guard every save runs under and runs again after a lost
// lock race, the counters and the lock order of saves, `Outcome`, `errorText`, the template database,
// table backups), `numbers` (`Money`, conversions, formatting, rounding), `books` (accounts, ledger
// balances, credit limits, bill adjustment, voucher checks, code counters), `stock` (movements, batches,
// closing stock, rates, tax look-ups, the near-expiry rule), `controls` (the input controls;
// `MultiLineBox` is the address or note box of several lines that every window uses, Ctrl+Enter for a new
// line, its length counting a line break as two; the controls sized in twips, the currency converter, the
// pick grid, the designer's line and the progress bar, stand on `TwipsControl`: Width and Height in twips,
// their parts laid out again on every resize, and each part's place in twips (`partGeometry`, from the
// part boxes a control registers); `MouseArgs` is what each control's mouse events carry), `hooks` (the
// window registry, rights and shell hooks, look-up lists), `state` (program state, company and
// installation settings, version) and `ui` (window set-up, key navigation, entry columns, list filling,
// grid entry, chart printing, small window services, the chart control, the frame of the stock and
// delivery voucher windows) and `files` (the .xlsx workbook writer and reader).
//
// areas (`src/company`, `users`, `shell`, `masters`, `sales`, `purchase`, `stock`, `accounts`, `printing`,
// `reports`, `settings`, `exchange`): one static library each, holding that area's windows and the work
// beside them.
//
// libs (`src/libs/lookup`, `backup`, `currency`, `import`) and controls (`src/controls`): shared libraries
// with a small public interface, used by the program as separate components. `libs/import/xlsreader` is
// the one other program built beside `corvena`: `corvena-xls-reader`, FreeXL's reading of an .xls workbook
// in a process of its own (see Excel import).
//
// All its statements run inside one guard: `saveInTransaction(conn, [&] { … })` (its own transaction;
// `Transaction::JoinCaller` when it is a step of a larger save, as
// `reports/ReportSettings::SaveColumnRows` is). The guard commits only when no statement failed; any
// recorded error or exception rolls everything back and the outcome says "Data saving failed" with the
// reason. A store that tells its failure in its own words and title ("Data Deletion failed", its caption)
// does so through `failedWithReason(out, words, title)`, which puts the reason beneath them.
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
