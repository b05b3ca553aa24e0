#pragma once

#include "core/db/Outcome.h"
#include "sales/PosLine.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// A bill put on hold: the header and lines of the window, nothing posted.
struct HeldBill {
    int code = 0;
    qint16 depot = 1;
    QDate date;
    QString partyCode;
    Money amount;          // the gross total
    QString salesman;
    QString remarks;
    QString partyName;
    QString doctorCode;
    QString newDoctorName; // a doctor typed that is not listed yet
    Money billDiscount;
    bool depotSwitch = false;
    QList<PosLine> lines;  // figures as priced; name and expiry filled in on reading
    // Read back (load): every stored column of the header and lines as one
    // text. A new hold of another bill under the same code, once this one has
    // left hold, reads differently. Empty for a bill not read from hold.
    QString stamp;
};

// Why a save or a new hold of a bill taken back from hold is refused: the held
// bill is no longer the one taken back (saved or removed at another counter,
// its code maybe given to another bill since).
QString heldBillTakenText();

struct HeldBillRow {
    int code = 0;
    QString partyName;
    Money amount;
    QString mode;  // the date and time of the hold
};

// Bills on hold (OnHold_Bi and OnHold_Id). Each hold takes the next code (the
// largest held plus 1) under the lock of the "HoldBill" row of paramlist, so two
// counters holding at once take codes one after the other and never one code; a held bill taken
// back leaves hold only when it is saved or held again, and the removal then
// claims it: it locks the held bill and reads it again, and when it is no longer
// the bill as taken back (another counter got there first, and a freed code may
// already hold another counter's bill) the removal fails, nothing is removed and
// the caller's save or hold rolls back. The new code is taken while holding
// the "HoldBill" row of paramlist. The window keeps the held bill as it took
// it back (HeldBill::stamp, every stored column of its rows, made with
// `storedRowsText`); the list's Remove likewise removes only the bill as
// listed (party, amount, time).
class PosHoldStore {
public:
    explicit PosHoldStore(Connection& conn) : conn_(conn) {}

    // Writes the bill under a new code, and removes the held copy `replaces`
    // (the bill as taken back with load; null: none) in the same transaction.
    // newCode gets the code when held.
    Outcome hold(const HeldBill& bill, const HeldBill* replaces, int* newCode = nullptr,
                 QString* doctorCode = nullptr);
    std::optional<HeldBill> load(int code) const;
    // Newest first; only this counter's (0) unless all.
    QList<HeldBillRow> list(bool allCounters) const;
    // Removes a held bill in a transaction of its own. Given the row as it was
    // listed, another bill held since under the same code (the listed one
    // saved or removed at another counter) is left alone and the removal
    // refused with heldBillTakenText; a bill already gone is no failure.
    Outcome remove(int code, const HeldBillRow* listed = nullptr);
    // Inside the caller's transaction: removes the held bill `code` read back
    // with `stamp`, failing (thrown, recorded on the connection, with
    // heldBillTakenText) when it is no longer on hold as it was read.
    static void removeInCaller(Connection& conn, int code, const QString& stamp);

private:
    Connection& conn_;
};
