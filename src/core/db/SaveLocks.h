#pragma once

#include <QHash>
#include <QList>
#include <QVariant>
#include <QVector>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class Connection;
class DataTable;
class Recordset;

// The rows a save locks, taken in the one order every save of every document
// follows (docs/architecture.md, "The save guard and the one lock order"):
//   1. the counter row of the document's own type (its turn);
//   2. the stored rows of the document it re-saves, cancels or deletes;
//   3. its other counters and codes (core/db/VoucherCounter.h);
//   4. stock: Product rows, then ProductBatch rows, each in key order;
//   5. ledgers: AccountLedger rows in key order.
// The turn comes first for every new save, re-save, cancel and delete of the
// type: a re-save writes its master row again, and the insert checks the
// unique (type, number) key by locking the next document's entry, which a
// desk re-saving or cancelling that next document holds from its step 2;
// had that desk taken its rows before the turn, each would wait for the
// other. No save holds a step-3 row while it waits for a type's turn. Step 3
// locks its counters in one statement in key order when it takes more than
// one (lockCounters; the type's row, held already, may be among them), or
// one at a time when they come in key order anyway ("TransactionCode" last).
// A new document, with no stored rows between, may take steps 1 and 3 (and
// 4) with one statement whose first part locks the turn
// (lockTurnAndCountersReading, lockTurnCountersAndStockReading: a UNION runs
// its parts in order).
//
// A save locks the whole of a step's rows with one statement before it writes
// any of them, so its later updates, in whatever order its lines come, touch rows
// it holds already. Run inside the save's transaction.
//
// Step 4 also checks the batches: a save that moves stock (the sales
// window's and the older forms' documents, the POS and counter bills and the
// counter's re-post, the delivery note, the stock vouchers) passes its lines'
// batches first and refuses a line whose batch is not on file, naming it
// (batchNotOnFileText, core/stock/StockMovements.h), before it writes
// anything. A save whose stock rows are its lines' batches alone (the POS
// bill, the counter bill, a new sales invoice) takes step 4 by its stock
// writes (lockAndMoveLinesStock, core/stock/LockedStock.h); one whose single
// balance update (sbUpdateLedBalances, key order) is its last locking
// statement and the first to touch a ledger lets that update take step 5.

// Locks the Product and ProductBatch rows of (product code, batch code) pairs.
// The first `checked` of them are checked on the way, by the locking statement
// itself (codes trimmed, compared as the server compares them): it gives the
// first of those that names no ProductBatch row, none when each is on file.
std::optional<std::pair<QString, QString>> lockStockRows(Connection& conn,
                                                         const QList<std::pair<QString, QString>>& batches,
                                                         qsizetype checked = 0);

// lockStockRows, the locking statement reading the batch rows' `columns` too
// (as the locked rows stand): `rows`, when given, gets a row for each batch
// row locked, its pcode, then a column for each checked pair (not 0 where the
// row answers it), its batchcode, then `columns` by their names. Left as it
// was when no batch is given.
std::optional<std::pair<QString, QString>> lockStockRowsReading(Connection& conn,
                                                                const QList<std::pair<QString, QString>>& batches,
                                                                qsizetype checked, const QStringList& columns,
                                                                Recordset* rows);

// The (productCode, batchCode) pairs of a document's lines, for lockStockRows.
template <typename Lines>
QList<std::pair<QString, QString>> lineBatches(const Lines& lines) {
    QList<std::pair<QString, QString>> batches;
    for (const auto& l : lines) batches << std::pair{l.productCode, l.batchCode};
    return batches;
}

// The first of `batches` that none of `rows` answers, as a locking read that
// checks them gives it (codes trimmed; a pair without a product code is
// answered by none); none when each is on file. For a save handed its lines'
// batch rows as they were read a moment before its transaction: `rows` holds
// a row for each batch, its pcode and batchcode as stored first. Plain codes
// only, the batches' and the rows' (CodeKeys::plain), which are compared here
// as the server's key compares them (rowsOfPlainCodes tells).
std::optional<std::pair<QString, QString>> firstBatchNotAmong(const QList<std::pair<QString, QString>>& batches,
                                                              const DataTable& rows);
bool rowsOfPlainCodes(const QList<std::pair<QString, QString>>& batches, const DataTable& rows);

// Locks the AccountLedger rows of `ledgerCodes` (repeats and blanks ignored).
void lockLedgerRows(Connection& conn, const QStringList& ledgerCodes);

// The (product code, batch code) pairs of the stored document's lines
// (transactiondetail of its Code), for lockStockRows.
QList<std::pair<QString, QString>> storedDocumentBatches(Connection& conn, int code);

// The ledger codes the stored voucher's GeneralLedger lines name (a plain read:
// the save has locked the voucher's rows already), for lockLedgerRows.
QStringList voucherLedgerCodes(Connection& conn, const QString& vtype, qint64 vno);

// Steps 4 and 5 at once, for a save that needs no check of its batches: the
// Product rows, then the ProductBatch rows of `batches`, then the AccountLedger
// rows of `ledgerCodes`, each in key order, locked by one statement whose parts
// the server runs in turn. Gives the locked batch rows, each its pcode and
// batchcode as stored, then the `batchColumns` (plain column names) asked for.
QList<QVector<QVariant>> lockStockAndLedgerRows(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                               const QStringList& ledgerCodes, const QStringList& batchColumns = {});

// Steps 1, 3 and 4 at once, for a new document, which has no stored rows to
// lock between its turn and its other counters: the counter row of `type`
// (its turn), then the counter rows `counters` in key order, then the Product
// and ProductBatch rows of `batches` in key order, by one statement whose
// parts the server runs in turn. Gives the first missing batch of the first
// `checked`, as lockStockRows does.
//
// - `counterValues`: the counters' values, as lockTurnAndCountersReading
//   gives them.
// - The check: where every checked code is plain ASCII (CodeKeys) the program
//   matches them to the batch rows locked, as the server compares codes (a
//   locked row of other letters is asked of the server again by a second
//   statement); else the locking statement checks them.
// - `rows`: a row for each batch row locked (in key order; read, in any
//   order): its pcode and batchcode, then `columns`.
// - `alsoRead`: a plain read (an SQL expression of text, its values
//   `alsoParams`) the last part makes once every row is locked, into
//   `alsoValue`: the save's own figures (CounterTakes::figuresSql).
// - `stockRows` ReadOnly: no stock is locked; the batch rows are read (checks
//   and `columns` alike) as last committed, for a save whose stock rows are
//   its new lines' batches alone and that takes step 4 by its stock writes
//   (lockAndMoveLinesStock, core/stock/LockedStock.h).
enum class StockRows { Locked, ReadOnly };
// `alsoParts`: plain reads the statement makes after that, a part each: five
// columns after the part's number (`columns`, the select list's text, read as
// texts) and the rest of its select (`from`: FROM ..., an ORDER BY kept by a
// LIMIT), their values `alsoPartsParams` in turn; `alsoRows` gets their rows,
// each its part's place among them (5 the first) and those five columns.
struct ReadPart {
    QString columns, from;
};
std::optional<std::pair<QString, QString>> lockTurnCountersAndStockReading(
    Connection& conn, const QString& type, const QStringList& counters, QHash<QString, QString>& counterValues,
    const QList<std::pair<QString, QString>>& batches, qsizetype checked, const QStringList& columns, Recordset* rows,
    const QString& alsoRead = {}, const QVariantList& alsoParams = {}, QString* alsoValue = nullptr,
    StockRows stockRows = StockRows::Locked, const QList<ReadPart>& alsoParts = {},
    const QVariantList& alsoPartsParams = {}, QList<QVector<QVariant>>* alsoRows = nullptr);

// lockTurnCountersAndStockReading in two steps, so that a save works on
// while the server locks and reads (a window's save its lines' figures, a
// bill its stock changes): the statement sent, with the same arguments but the
// places its answer fills (sendTurnCountersAndStockReading), then its answer
// taken once (SentTurnLocks::take), which gives and fills what
// lockTurnCountersAndStockReading gives and fills. The locks are the
// statement's, in the same order, whenever the answer is taken. Until it is
// taken nothing else reaches the server before it (Connection::sendQuery): a
// statement run meanwhile takes its answer first and keeps it for the take,
// where its failure is raised. Not to outlive its connection.
class SentTurnLocks {
public:
    SentTurnLocks();
    SentTurnLocks(SentTurnLocks&&) noexcept;
    SentTurnLocks& operator=(SentTurnLocks&&) noexcept;
    ~SentTurnLocks();
    std::optional<std::pair<QString, QString>> take(QHash<QString, QString>& counterValues, Recordset* rows,
                                                    QString* alsoValue = nullptr,
                                                    QList<QVector<QVariant>>* alsoRows = nullptr);
    // Whether a statement was sent whose answer is not taken yet.
    bool pending() const;

    struct Sent;

private:
    friend SentTurnLocks sendTurnCountersAndStockReading(Connection&, const QString&, const QStringList&,
                                                         const QList<std::pair<QString, QString>>&, qsizetype,
                                                         const QStringList&, const QString&, const QVariantList&,
                                                         StockRows, const QList<ReadPart>&, const QVariantList&);
    std::unique_ptr<Sent> sent_;
};
SentTurnLocks sendTurnCountersAndStockReading(Connection& conn, const QString& type, const QStringList& counters,
                                              const QList<std::pair<QString, QString>>& batches, qsizetype checked,
                                              const QStringList& columns, const QString& alsoRead = {},
                                              const QVariantList& alsoParams = {},
                                              StockRows stockRows = StockRows::Locked,
                                              const QList<ReadPart>& alsoParts = {},
                                              const QVariantList& alsoPartsParams = {});

// The locking selects of lockStockAndLedgerRows, for a save that sends them as
// the last parts of a UNION ALL of its own (after the parts whose locks come
// first in the order above): their first column is `firstPart` for the
// Product rows, `firstPart` + 1 for the ProductBatch rows and `firstPart` + 2
// for the AccountLedger rows, then a code and a batch code, then the
// `batchColumns` of the batch rows (an empty name gives NULL there) and as
// many columns in the other parts: NULLs, but for the Product rows'
// `productColumns` in the first places. None when nothing is given.
struct LockingParts {
    QStringList parts;
    QVariantList params;
};
LockingParts stockAndLedgerLockParts(const QList<std::pair<QString, QString>>& batches, const QStringList& ledgerCodes,
                                     const QStringList& batchColumns, int firstPart,
                                     const QStringList& productColumns = {});
