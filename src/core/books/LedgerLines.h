#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>

class Connection;

// The ledger lines of one save and the running balances they move, written
// together: the lines in one INSERT (a hundred rows a statement), the balances
// in one relative update (sbUpdateLedBalances), when write() is called. Every
// store posts through it; removeLedgerLines is its one undo.
//
// Each line fills SlNo, VDate, VType, VNo, LedCode, Particulars, DbAmt and
// CrAmt (the amount on its side, the other side null or 0), and the columns the
// store names at construction, in that order, from its `extra` values; the
// columns it does not name keep their defaults. A debit adds to the ledger's
// balance, a credit takes from it; a line of a type outside the balances
// (typesOutsideBalances(), the estimations) moves none.
//
// `LedgerLines` and `removeLedgerLines` leave the balances alone for them, `countedTypesSql` is the one
// condition by which the books, statements, reports and the year end leave their lines out,
// `recomputeLedgerBalances` works every balance out from the lines without them (the company upgrade,
// once, for companies whose purchase estimations moved balances, marked by the ParamList row
// "EstimatesOutOfBalances"), and the .imt import's recompute and the tests' books check take them from
// there.
//
// Ledger lines are written through the one writer, `LedgerLines` (`core/books/LedgerLines.h`): the store
// names the GeneralLedger columns it fills beyond the common eight (SlNo, VDate, VType, VNo, LedCode,
// Particulars, DbAmt, CrAmt), adds each line (its amount on its side; a debit adds to the ledger's
// balance, a credit takes from it) and calls `write`: the lines in one INSERT, the balances in one
// `sbUpdateLedBalances`. A save whose lines make one whole voucher of the books calls `requireBalanced`
// before `write`: debits other than credits fail the save, naming both sums, so nothing is written (the
// purchase save, whose totals come typed apart from its lines; its estimations, outside the books, post as
// they read). Named variants: `zeroAsNull` (the POS bill leaves both sides of a zero line empty),
// `OtherSide::Zero` (0 rather than null on the side without the amount: a new ledger's opening row and the
// imported ledgers' opening journal), `movesBalance = false` for a placeholder line (the counter-sales
// discount line at 0) or an amount the balance holds already (a new ledger's opening row, whose insert
// sets the balance), `moveBalance` for an amount added to a line already stored (the counter-sales
// re-post). A store that reads its own lines back inside the save (the receipt's budget test per row)
// writes after each step. The one undo is `removeLedgerLines(conn, type, number)`: every ledger's balance
// back by its debits less its credits in the voucher, one statement, then the lines go.
//
// The store ("Adding a save"): one `saveInTransaction`, the locks in the one order (the type's counter,
// the stored voucher's rows, the other counters, stock, ledgers), numbers from counter rows, a line's
// stock through `moveLineStock`, ledger lines through `LedgerLines` and their undo through
// `removeLedgerLines`, cheques through `writeChequeRecord`/`removeChequeRecords`. Its recall keeps
// `storedVoucherStamp` (naming in `alsoStored` the rows the voucher keeps in tables of its own) and its
// re-save and deletion refuse through `recalledVoucherRefusal`; the window hands back the voucher it
// recalled (`recalledVoucher()`).
class LedgerLines {
public:
    // What the side without the amount holds.
    enum class OtherSide { Null, Zero };

    // `extraColumns` are GeneralLedger column names (letters, digits, "_").
    // `zeroAsNull`: a line of amount 0 leaves both sides null.
    explicit LedgerLines(QStringList extraColumns = {}, bool zeroAsNull = false, OtherSide otherSide = OtherSide::Null);

    struct Line {
        int slNo = 0;
        QVariant date;
        QString vtype;
        qint64 vno = 0;
        QString ledCode;
        QString particulars;
        Money amount;
        bool debit = true;
        QVariantList extra;  // one value per extra column
        // false: a line the balances leave out (a zero placeholder, or an amount
        // the ledger's balance was given already)
        bool movesBalance = true;
    };
    void add(const Line& line);
    // A balance moved without a line of its own (an amount added to a line already stored).
    void moveBalance(const QString& ledCode, Money signedChange);

    bool isEmpty() const { return rows_ == 0 && changes_.isEmpty(); }

    // For a save whose lines since the last write are one whole voucher that
    // the books count: fails the save (failStatement) when their debits and
    // credits differ, naming the voucher (`voucher`, e.g. "PI 3") and both
    // sums, so nothing of it is written.
    void requireBalanced(Connection& conn, const QString& voucher) const;

    // Writes what was added and starts again empty. A refused balance (beyond
    // its column) or a statement's warning fails the save (failStatement);
    // server errors reach the caller.
    void write(Connection& conn);

private:
    QStringList columns_;
    bool zeroAsNull_;
    OtherSide otherSide_;
    QString rowMarks_;
    qsizetype rows_ = 0;
    QVariantList params_;
    QList<std::pair<QString, Money>> changes_;
    Money debits_, credits_;
};

// Takes a stored voucher's ledger lines back: every ledger's balance goes back
// by its debits less its credits in the voucher (one relative update,
// sbUpdateLedBalances), then the lines go. The lines of a type outside the
// balances (the estimations) go without moving any balance or naming a ledger. Adds the codes of the ledgers it
// moved, in code order, to `ledgers` when given. A balance beyond its column
// fails the save with sbUpdateLedBalances' reason.
void removeLedgerLines(Connection& conn, const QString& vtype, qint64 vno, QStringList* ledgers = nullptr);
