#pragma once

#include "core/hooks/OwedListRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Connection;

// Numbers and codes a save takes for a new voucher, inside its transaction
// and before it locks any batch or ledger (step 3 of core/db/SaveLocks.h).
//
// Every number comes from a counter row of paramlist that holds the last
// number given out (type 3; type 5 for the program's own codes), never from
// a `MAX` over a table's end read inside the save: that read's gap lock stops
// every other desk's insert and is half of most deadlocks. The save locks the
// one counter row, advances it and keeps it locked to the commit, so two
// desks never take the same number and a save that rolls back gives its
// number back (none is skipped). A counter holding a plain number moves by one
// statement that answers the new number with its reply (`LAST_INSERT_ID` of
// the update); a counter of any other text is read and written the long way,
// as the number it starts with.
//
// Callers keep:
// - A counter row missing from a company is made once, under the row's own
//   lock, from the largest number the table holds (an older company goes on
//   from where it stands).
// - Numbers of the kind that stand above the counter already (a restore, a
//   merge, an older program) are passed over with one statement, and the
//   counter is left past the run of them that follows the number taken, so
//   the number a window offers next is free.
// - The program's own codes (transactionmaster `Code`, `PDCCode`, `ChqCode`)
//   are the counter plus 1 or the largest stored code plus 1, whichever is
//   more, read on the column's index without locking, so a row brought in
//   past the counter is never met. Cheque rows take both codes through
//   `writeChequeRecord` (kept cheques keep theirs).
// - Where a kind's number is "the largest plus 1" (opening stock, a purchase
//   whose offered number was taken, waiting counter-sales lines, held bills),
//   the save first locks the kind's counter row as its turn, then reads the
//   largest with an indexed read that locks nothing.
// A save that takes several numbers takes them together with CounterTakes.

// Locks the counter rows `names` (those of them that exist) in one statement, in
// key order: a save that takes more than one counter (a sales invoice with its
// receipts, cheque records and transaction code) locks them all first, so two
// saves never hold one each and wait for the other's. The takes below then find
// their rows locked already. Answers how many rows it locked.
int lockCounters(Connection& conn, const QStringList& names);

// The next number of the voucher type whose last given number is the paramlist
// counter `transType` (a type-3 row). The counter is left at the number taken,
// or past the numbers in use that follow it without a gap.
int takeCounterNumber(Connection& conn, const QString& transType);

// The next number of a voucher kept in GeneralLedger alone (receipts "CR"/"BR",
// payments "CP"/"BP", journals and notes), counted by the type-3 row `vtype`:
// numbers the kind holds in GeneralLedger already are passed over, before the
// number taken and after it, as takeCounterNumber does.
int takeLedgerVoucherNumber(Connection& conn, const QString& vtype);

// The counter's last given number as it stands (no lock; 0 without a counter):
// what a window shows as the next number less one; with `owed` Take the
// look-up lists' rows owed ride with the read.
int lastCounterNumber(Connection& conn, const QString& transType, OwedRows owed = OwedRows::Leave);

// True when a voucher of the type with that number stands in transactionmaster.
bool voucherNumberStands(Connection& conn, int number, const QString& transType);

// The next transactionmaster.Code (counter "TransactionCode").
int takeTransactionCode(Connection& conn);

// The next cheque-record code PDCheques.PDCCode (counter "PDCCode") and the next
// cheque code PDChequeDetail.ChqCode (counter "ChqCode").
int takeChequeRecordCode(Connection& conn);
qint64 takeChequeCode(Connection& conn);

// The paramlist type of the program's own running codes (transactionmaster and
// cheque codes): no settings window shows or changes them.
inline constexpr int kRunningCodeType = 5;

// Locks the counter rows `names` as lockCounters does, in one statement, and
// gives the value each row holds (as the locked row reads, by its name in
// upper case), for CounterTakes.
QHash<QString, QString> lockCountersReading(Connection& conn, const QStringList& names);

// For a new document, which has no stored rows to lock between the two: its
// type's counter row (its turn) and then the counter rows `names` as
// lockCountersReading locks them, with one statement; their values alike.
QHash<QString, QString> lockTurnAndCountersReading(Connection& conn, const QString& type, const QStringList& names);

// The numbers and codes of one save taken together: every counter the save
// needs asked for first, then taken with one read (the largest number of each
// kind and the largest code stored) and one statement that moves every
// counter, in place of a read and a write for each number. Each number is the
// one the takes above would give, taken one after the other in the order
// asked: the next of its counter, passing over numbers in use; a code past
// both its counter and the largest code stored. A counter whose row is
// missing or holds other text than a plain number, or with a number of its
// kind in use above it already, is taken the long way by the takes above. The
// counters must be locked (lockCountersReading), whose values `take` is given.
class CounterTakes {
public:
    enum class Kind {
        VoucherNumber,        // transactionmaster VNo of the type (takeCounterNumber)
        LedgerVoucherNumber,  // a voucher kept in GeneralLedger alone (takeLedgerVoucherNumber)
        TransactionCode,      // takeTransactionCode
        ChequeRecordCode,     // takeChequeRecordCode
        ChequeCode,           // takeChequeCode
    };
    // Asks for `count` more numbers of the kind (`type`: the voucher type of
    // the two number kinds, unused for the codes).
    void ask(Kind kind, int count = 1, const QString& type = QString());
    // Takes none of what was asked for the kind (and type) after all; its
    // counter stays as it is.
    void withdraw(Kind kind, const QString& type = QString());
    bool isEmpty() const { return asked_.isEmpty(); }
    // The counter names asked for, for lockCountersReading.
    QStringList counters() const;
    // `alsoRead`, when given, names further columns (with their values
    // `alsoParams`) the read answers too, into `alsoValues`: a save's own
    // plain look-ups, asked with the numbers.
    void take(Connection& conn, const QHash<QString, QString>& locked, const QStringList& alsoRead = {},
              const QVariantList& alsoParams = {}, QVariantList* alsoValues = nullptr);
    // For a save that sends take's read with its locks, as a part of its
    // locking statement run once the counters are locked: take's figures and
    // then `alsoRead`, as one SQL expression of comma-separated text (no
    // figure depends on the counters' values). `params` gets its values. The
    // server runs that part once the rows before it are locked, so the
    // transaction's first plain read sees every save committed before.
    QString figuresSql(QVariantList& params, const QStringList& alsoRead = {}, const QVariantList& alsoParams = {}) const;
    // take, given the text figuresSql read in place of its own read;
    // `alsoValues` gets the alsoRead figures, as text.
    void take(Connection& conn, const QHash<QString, QString>& locked, const QString& figures,
              QVariantList* alsoValues = nullptr);
    // The first number take gives the counter when it is a plain number and
    // its next numbers are free: the counter's value (as locked) plus 1;
    // none when the counter is taken the long way.
    static std::optional<qint64> plainNext(const QHash<QString, QString>& locked, const QString& counter);
    // The next of the numbers taken for that kind (and type), in turn.
    qint64 next(Kind kind, const QString& type = QString());

private:
    struct Asked {
        Kind kind;
        QString counter;
        int count = 0;
        QList<qint64> numbers;
    };
    Asked* find(Kind kind, const QString& counter);
    QStringList figureColumns(QVariantList& params) const;
    void takeFigures(Connection& conn, const QHash<QString, QString>& locked, const QVariantList& figures);
    QList<Asked> asked_;
};

// takeTransactionCode for a save that read the largest stored Code itself
// inside its transaction, as part of a statement of its own (the plain read
// largestTransactionCodeSql gives, as takeTransactionCode makes it): the
// counter then takes one statement.
QString largestTransactionCodeSql();
int takeTransactionCodeAbove(Connection& conn, qint64 largestStored);
