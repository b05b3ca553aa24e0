#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

class Connection;

// Running stock and batch stock from the movement table.
//
// Quantities are base units: a line's Qty times the batch's cf plus its FreeQty (free goods are counted singly),
// exact (Quantity, bound as exact text and summed as DECIMAL on the server).
// The balance of a set of Inventory rows is the sum of the in-columns (OS,
// Purchase, SR, EX, IReceipt) less the sum of the out-columns (Sales, PR, SH,
// DMG, IIssue).
//
// Each operation has a form on the company connection gConn and one on a given
// connection (tests, or work on another company database).
//
// Stock moves through `addInventoryMovement` / `reduceInventoryMovement` and `sbUpdateStock`
// (`core/stock/StockMovements.h`), a line's in one step, `moveLineStock(conn, Movement::Save` or
// `TakeBack, …)`, which every voucher store takes (a refusal or a warning of either statement fails the
// save), or for all the lines of a save at once through `addInventoryMovements` and `sbUpdateStocks`
// (lines of one batch added up, one statement each: the sales save), which is `sbUpdateStocksApart` with
// the same changes on both sides (the products' and the batches' changes apart, each table a plain update
// by key whose rows add up every change whose codes the server finds equal to their own, or, when every
// code is of plain ASCII (`CodeKeys::allPlain`), whose row takes its one change, added up beforehand, by a
// CASE on its codes (`summedStockUpdates`: the batch rows named by a list of products for each batch code,
// those lists ORed, read by ranges of the key at any table size, the rows of equal change picked by one
// CASE term listing their keys so, no CASE where every row takes the same change): the purchase save
// passes only the batches its inserts did not make); running ledger balances through `sbUpdateLedBalance`
// (`core/books/LedgerBalances.h`), or for all the lines of a save at once through `sbUpdateLedBalances`
// (each ledger's changes added up, one statement), which adds up codes of plain ASCII itself, as the keys
// compare them (`core/db/CodeKeys.h`: letter case and trailing blanks aside), and moves the rows with a
// plain update by key, each row's change picked by a CASE (a join to a list of the lines costs several
// times as much); a code beyond ASCII leaves the adding up to the server (the join). The voucher types
// whose lines never move a balance are named once, `typesOutsideBalances()`: the estimations, "PP" and
// "PS", which stand in GeneralLedger for the registers only and are in no book.

// Adds (sign "+") or takes (sign "-") a quantity to or from the running stock
// of the product and of its batch, relative to the stored values, inside the
// caller's transaction; any other sign does nothing. A row that is missing is
// simply not changed. A failing statement ends the procedure and is returned
// (information box, the product name), not shown: it stays in the connection's
// errors(), so the save's guard rolls back, and the save shows it after.
Outcome sbUpdateStock(const QString& productCode, Quantity quantity, const QString& sign, const QString& batchCode);
Outcome sbUpdateStock(Connection& conn, const QString& productCode, Quantity quantity, const QString& sign,
                      const QString& batchCode);

// One batch's part of a save's stock movement: a base quantity of a product's
// batch.
struct StockChange {
    QString productCode;
    QString batchCode;
    Quantity quantity;
};

// sbUpdateStock for all the lines of a save at once: every change's quantity
// added (sign "+") or taken ("-") relative to the stored values, those of one
// product (and of one batch) added up as the server compares the codes, by the
// keys (sbUpdateStocksApart with the same changes on both sides); one
// statement for the products and one for the batches. Any
// other sign, or no lines, does nothing. A failing statement, or one that left a
// warning, is returned as sbUpdateStock returns a failure.
Outcome sbUpdateStocks(Connection& conn, const QList<StockChange>& changes, const QString& sign);

// The stock figure behind clsDays::CheckStock: the batch's balance of the
// Inventory rows dated on or before `date` (at depot `depotCode` when that text
// is not blank, compared as a number), plus, for a stock-out document being
// saved again (type "SI", "PR", "ST" or "II" with a number), the base quantity
// that the stored, not cancelled document of that number and type, dated on or
// before `date`, holds in this product and batch (an invoice drawn from a
// delivery note, RefNo not 0, moved no stock and adds nothing back). Throws
// DbException on a database failure.
Quantity computeCheckStock(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& date,
                         const QString& voucherNo, const QString& transType, const QString& depotCode);

// computeCheckStock's figure for many batches at once (the stored document
// voucherNo of transType added back as there, none when they are blank): each
// (product code, batch code) compared by the server as it compares one batch
// alone, one statement for every 100 batches (the server's time for a statement
// grows faster than its batches beyond that), the figures in the order asked.
// Throws DbException on a database failure.
QList<Quantity> computeCheckStocks(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                   const QDate& date, const QString& depotCode, const QString& voucherNo = {},
                                   const QString& transType = {});
// computeCheckStocks's read as a part of a caller's larger statement, where
// it is one grouped query (plain codes, nothing added back, one statement's
// batches): the part selects the columns PCode, BatchCode and `balance` (its
// own beside them), then `tail` (FROM ... GROUP BY), with `params` bound.
// None where computeCheckStocks reads otherwise.
struct CheckStocksPart {
    QString balance;
    QString tail;
    QVariantList params;
};
std::optional<CheckStocksPart> checkStocksPart(const QList<std::pair<QString, QString>>& batches, const QDate& date,
                                               const QString& depotCode, const QString& voucherNo = {},
                                               const QString& transType = {});
// The figures computeCheckStocks gives from that part's rows: product code,
// batch code and balance of each.
struct CheckStockRow {
    QVariant product, batch, balance;
};
QList<Quantity> checkStocksOf(const QList<std::pair<QString, QString>>& batches, const QList<CheckStockRow>& rows);

// What a save whose lines move stock says of a line whose batch is not on file
// (as lockStockRows, core/db/SaveLocks.h, finds it while it locks the
// batches): "The batch B of the product P is not on file. The <document>
// cannot be saved."
QString batchNotOnFileText(const std::pair<QString, QString>& batch, const QString& document);

// True when the batch's balance over all dates and depots is above 0. A failure
// is shown (information box, "Corvena") and gives false. The third argument is
// not used.
bool GiveBatchQty(const QString& productCode, const QString& batchCode, double unused = 0);
bool GiveBatchQty(Connection& conn, const QString& productCode, const QString& batchCode);

// The batch's balance at one depot over all dates; 0 when it has no rows there.
// Throws DbException on a database failure.
Quantity GiveDepotStock(const QString& productCode, const QString& batchCode, qint16 depotCode);
Quantity GiveDepotStock(Connection& conn, const QString& productCode, const QString& batchCode, qint16 depotCode);

// The movement columns of Inventory.
enum class InventoryColumn { OS, Purchase, SR, EX, IReceipt, Sales, PR, SH, DMG, IIssue };
const char* inventoryColumnName(InventoryColumn column);

// Adds `quantity` to one movement column of the Inventory row of (date,
// product, batch, depot), inserting the row when it is missing, in one
// statement relative to the stored value. For the saves, inside their
// transaction; throws DbException (recorded in errors()) on failure.
void addInventoryMovement(Connection& conn, const QDate& date, const QString& productCode, const QString& batchCode,
                          qint16 depotCode, InventoryColumn column, Quantity quantity);
// addInventoryMovement for all the lines of a save at once, all of one date,
// depot and column: one statement (lines of one batch add up on its row); a
// warning of it fails the save as an error does. The statement is sent
// (Connection::send): its failure is raised before the next statement runs.
void addInventoryMovements(Connection& conn, const QDate& date, qint16 depotCode, InventoryColumn column,
                           const QList<StockChange>& changes);
// Takes `quantity` off one movement column of an existing row (reversing a
// stored document); inserts nothing. Returns the number of rows matched (0 or 1).
int reduceInventoryMovement(Connection& conn, const QDate& date, const QString& productCode, const QString& batchCode,
                            qint16 depotCode, InventoryColumn column, Quantity quantity);

// One line's stock moved by a save (`Movement::Save`: added to the day's
// Inventory column of its depot) or given back by a re-save, cancel or delete
// (`Movement::TakeBack`: taken off that column of the stored day), then the
// running stock of the product and its batch by `sign` ("+" in, "-" out).
// Inside the caller's transaction: a refused update, or a warning of the
// Inventory or stock statement, fails the save (failStatement).
enum class Movement { Save, TakeBack };
void moveLineStock(Connection& conn, Movement movement, const QDate& date, const QString& productCode,
                   const QString& batchCode, qint16 depotCode, InventoryColumn column, Quantity quantity,
                   const QString& sign);
// A stored document's stock given back, as a re-save, cancel or delete of it
// does: its lines (document `code`) read in their order, and each line's base
// quantity taken off `column` of its movement row on the stored `date` at
// `depot`, the running stock of its product and batch moved by `sign`
// (moveLineStock, Movement::TakeBack). With `MissingMovement::Refused` a line
// whose movement row is not there fails the save (failStatement) naming its
// batch, product, quantity and depot before the running stock is moved,
// unless its product is gone (a deleted product took its rows with it, and
// nothing is left to give); with `Passed` such a line moves the running
// stock alone. The lines' products are added to `codes`, once each, when
// given.
enum class MissingMovement { Passed, Refused };
void takeBackStoredStock(Connection& conn, int code, const QDate& date, qint16 depot, InventoryColumn column,
                         const QString& sign, MissingMovement missing, QStringList* codes = nullptr);
// Every line's movement of a save (all of one date, depot and column) and the
// running stock of their products and batches by `sign`, in one statement each
// (addInventoryMovements, sbUpdateStocks); as moveLineStock, a refused update or
// a warning fails the save.
void moveLinesStock(Connection& conn, const QDate& date, qint16 depotCode, InventoryColumn column,
                    const QList<StockChange>& changes, const QString& sign);

// The updates that move the running stock of Product rows (`batches` false)
// or of ProductBatch rows by `changes`, whose codes are all plain
// (CodeKeys::allPlain): the changes of one row added up here as the key
// compares its codes, each row's sum added (`add`) or taken; rows of equal
// change share one term of a CASE, which names their keys in one list (the
// server tests a row against a few sorted lists rather than a term for every
// row), and rows all of one change take it with no CASE; batch rows are named a list of products for each batch code, ORed,
// which the server reads by ranges of the key whatever the table's size (a
// list of key pairs it may read by a scan of a small table's whole key,
// locking every row). At most `rowsPerStatement` rows a statement, but a
// product's batches stay in one; `rows` is how many rows a statement names.
struct SummedStockUpdate {
    QString sql;
    QVariantList params;
    qsizetype rows = 0;
};
QList<SummedStockUpdate> summedStockUpdates(const QList<StockChange>& changes, bool batches, bool add,
                                            qsizetype rowsPerStatement);

// sbUpdateStocks with the products' and the batches' changes given apart (a
// save whose new batch rows carry their stock from their insert passes only
// the other batches), each table moved by a plain update of the rows its key
// names: every row adds each change whose codes the server finds equal to its
// own (as the keys compare), so repeats add up. Same signs and failures as
// sbUpdateStocks.
Outcome sbUpdateStocksApart(Connection& conn, const QList<StockChange>& productChanges,
                            const QList<StockChange>& batchChanges, const QString& sign);
