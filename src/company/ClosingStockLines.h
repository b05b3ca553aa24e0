#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class Connection;

// The closing stock of a year as the lines of the next year's opening stock.
//
// Every batch with stock is valued against its receipt groups of the year
// (core/stock/ClosingStock.h: documents of the receipt types, not cancelled,
// dated from the year's first day to the closing date, grouped by batch,
// Bonus, product, pack rate and cf, base quantity Qty x cf + FreeQty). The
// groups are taken in ascending order of Bonus, pack rate and cf while stock
// remains; each gives one line of what it covers (its whole base quantity, or
// what is left) at its rate per base unit (pack rate / cf to four decimals;
// 0 without a rate or with cf 0). A group that brought nothing in (base
// quantity 0 or less) covers nothing and gives no line. Stock beyond the
// groups is one more line at the batch's purchase rate per base unit, so the
// lines of a batch add up to its stock. Lines are written, in one statement,
// into the work table TEMPTRANSDETAIL (the columns of TransactionDetail): Code
// 1, SlNo running over all lines, PCode, BatchCode, Qty in base units, Rate,
// Cf 1.
//
// On the company connection every table's definition is made, then in one transaction every row is copied
// but those of the closing year's documents and of what names them by number (ledger lines, stock
// movements, opening bills, cheque records and bounces, the invoices' payment rows, landed-cost documents,
// service issues, counter bills), whose tables start empty, and in the same transaction the carry-forward
// reads what it takes of the closing year into work tables of the new database (in memory; the session's
// temporary-table room is raised for the run): each batch's stock per depot, negative depots too, its
// closing-stock lines (`company/ClosingStockLines`: the receipt groups of `core/stock/ClosingStock` taken
// in order, stock beyond them at the batch's purchase rate; the positive depots share the walk from 0 in
// depot-code order, a negative depot takes the range above the batch's whole stock negated, so each
// depot's lines add up to its stock and a batch's lines to the value of its whole stock), each ledger line
// code's balance (estimations left out), the profit or loss (the closing stock less the balance of
// everything under "Profit and Loss Account", head 28), every party's bills still due
// (`core/books/BillAdjustment`'s `documentBillsSql`, the bills the receipt and payment allocation offers,
// never an estimation, and its opening bills) and the cheques the bank has neither cleared nor returned.
namespace ClosingStockLines {

inline const QString kWorkTable = QStringLiteral("TEMPTRANSDETAIL");

// Makes the work table empty, with the columns and keys of TransactionDetail,
// in the connection's database (one left over by an earlier run goes first).
// A definition statement: never inside a transaction.
void createWorkTable(Connection& conn);
void dropWorkTable(Connection& conn);

// What a computation reads.
struct Source {
    // The documents (unqualified tables of the connection's database).
    QString master = QStringLiteral("TransactionMaster");
    QString detail = QStringLiteral("TransactionDetail");
    // A query giving PCode, BatchCode and Stock (above 0) of every batch to
    // carry; each must have its ProductBatch row.
    QString stock;
    QVariantList stockParams;
};

// Writes the lines of the batches of `source.stock` against their receipts
// dated from `from` to `to`, after the lines the work table holds. Returns the
// value of the lines written, the sum of Qty x Rate. Throws DbException.
Money writeBatchLines(Connection& conn, const Source& source, const QDate& from, const QDate& to);

// The same lines for stock kept per depot, cut at the depots' shares, as the
// table `depotStock` gives them (PCode, BatchCode, dcode, Stock, not 0, and
// StockBefore, where the depot's range of the batch's stock starts). The
// depots above 0 share out the batch's walk from 0 in depot-code order; a
// depot below 0 takes, negated, the range from the batch's stock (every
// depot's together) up to the positive depots' sum, in depot-code order, a
// range below 0 at rate 0. So each depot's lines add up to its stock, and a
// batch's lines to its stock's value: its whole stock's walk (nothing when
// that is not above 0). One statement writes the pieces into `target` (Depot,
// SlNo from 1 per depot in product, batch and line order, PCode, BatchCode,
// Qty, Rate). Throws DbException.
void writeDepotLines(Connection& conn, const QString& master, const QString& detail, const QString& depotStock,
                     const QDate& from, const QDate& to, const QString& target);

// The closing stock at `dtpTo` of the company's own tables: every batch that
// has its ProductBatch row (its product's group found or not) with a balance
// above 0 over its Inventory rows up to `dtpTo`, every depot together, valued
// against the receipts from `dtpFrom` to `dtpTo`. Returns the value written.
// Throws DbException.
Money fnCLOSING(Connection& conn, const QDate& dtpFrom, const QDate& dtpTo);

// The second computation: the stock of each batch code over every product
// (of a product whose group exists) up to `dtpTo`, batch codes of less stock
// first, valued against the receipt groups of that code of every product
// whose group exists, taken by Bonus, product code, pack rate and cf; each
// line names the product of its group. Stock beyond the groups is not
// written. Returns the value written. Throws DbException.
Money fnCLOSING_2(Connection& conn, const QDate& dtpFrom, const QDate& dtpTo);

}  // namespace ClosingStockLines
