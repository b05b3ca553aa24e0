#pragma once

#include "core/numbers/Money.h"
#include "core/stock/StockMovements.h"
#include "sales/SalesLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

// How much of a batch a sales return may still take back from the invoice it
// refers to.
//
// With the negative-stock setting its save asks about (or refuses) the complete lines short of stock
// through the sales save's own check (`SalesQuantities::shortProducts` over all depots, the stored
// invoice's quantities counted back in; `negativeStockVerdict`), after the party and budget questions; an
// invoice made from a challan moves no stock and is not asked about. `bench/sales` (`sales_save_bench`)
// times its save beside the sales window's, and `older_invoice_code_bench` its code box against the same
// queries run bare: the key let go that completes a product code or a bar code (the look-up of every key,
// up to the batch list with stock), and Enter on a code put into the box without keys (a product's taken
// up to the batch cell with its stock label, a bar code's up to its line settled and the next row's code),
// each side reading the same products after one warm-up pass over them.
//
// The Save button's stock check of an invoice (`SalesQuantities::shortProducts`) reads every line's stock
// in one statement (`computeCheckStocks`: for plain codes, where no stored document gives its lines back,
// one query grouped by batch, its rows named by a list of products for each batch code, each line taking
// its batch's figure as the key compares the codes; else a subquery a line), and only when the company
// asks about or refuses short stock; its cf comes from the batches the pricing of the lines reads, which
// reads their slabs, categories, VAT bases and batches in one statement (`SalesLineTaxes::preload`, which
// also serves the rate types) before the party's questions, with the party's credit limit and balance
// beside (the `partySaveReadColumns` columns, handed to `partyAllowsSave` as `PartyQuestions::creditRead`:
// a limit they do not pass says nothing and reads nothing more, a passed one is asked the long way), the
// same `SalesLineTaxes` going on to the save's breakdown, which asks nothing again (a bill the day's
// closing moves to the next day reads its slabs anew). The stock itself is read after the questions, which
// may wait on the user. The checks and the save take the grid's rows as read once at the start of the
// checks, and the payment rows likewise.
struct ReturnLimit {
    Quantity dblRetQtyLimit;
    Quantity dblRetFreeLimit;
    // Whether the invoice has a line of the batch at all.
    bool soldOnInvoice = false;
};

class ReturnLimits {
public:
    // The batch's quantity and free quantity over all lines of the uncancelled
    // sales invoice numbered invoiceNo (for productCode when it is not empty), less
    // what earlier uncancelled returns against that invoice (their FVNo) took back
    // of it, never below 0. An invoice or batch that cannot be found gives 0.
    // `returnCode` is the Code of the return being edited, whose own lines do not
    // count as earlier; none for a new return. Throws DbException.
    static ReturnLimit GetReturnLimits(Connection& conn, qint64 invoiceNo, const QString& productCode,
                                       const QString& batchCode, std::optional<qint64> returnCode = std::nullopt);

    // The message of an entered quantity over its limit.
    static QString overLimitMessage() { return QStringLiteral("Entered Quantity is Greater than Deliverd Quantity"); }
};

// The stock questions of the save.
class SalesQuantities {
public:
    // The quantity in base units that the lines above row `row` (1 = the first
    // line) already take from the batch: (Qty x cf + Free) for each line of the
    // same code and batch (any letter case), with cf 1 for a "SINGLE" packing and
    // otherwise the batch's cf (GiveBatchCf, which shows its own failure and gives 0).
    static Quantity GetBatchQtyAbove(Connection& conn, const QList<SalesLine>& lines, const QString& code,
                                     const QString& batch, int row);

    // The save's stock check of the window's lines (line i is grid row i + 1):
    // for each line of `complete` (indexes into `lines`, ascending), its
    // quantity in base units (Qty x cf, cf 1 for a "SINGLE" packing and
    // otherwise at least 1, plus Free) with what the lines above take from the
    // batch (GetBatchQtyAbove) against the batch's stock on `date` at `depot`
    // (computeCheckStock, the stored document `voucherNo` of `transType` added
    // back). The product names, upper case, of the lines short of stock, in
    // line order. The batches' stock and cf are read in one statement each.
    // Throws DbException on a database failure.
    static QStringList shortProducts(Connection& conn, const QList<SalesLine>& lines, const QList<int>& complete,
                                     const QDate& date, const QString& voucherNo, const QString& transType,
                                     const QString& depot);
    // As above, each batch's cf (GiveBatchCf's answer) given by `cfOf` from
    // what the caller has read already: only the stock is read.
    using BatchCf = std::function<qint16(const QString& productCode, const QString& batchCode)>;
    static QStringList shortProducts(Connection& conn, const QList<SalesLine>& lines, const QList<int>& complete,
                                     const QDate& date, const QString& voucherNo, const QString& transType,
                                     const QString& depot, const BatchCf& cfOf);
    // The stock read of those lines as a part of the caller's own statement
    // (checkStocksPart, core/stock/StockMovements.h); none where it cannot be
    // one, or where no line is complete.
    static std::optional<CheckStocksPart> shortProductsPart(const QList<SalesLine>& lines, const QList<int>& complete,
                                                            const QDate& date, const QString& voucherNo,
                                                            const QString& transType, const QString& depot);
    // shortProducts with the stock that part's rows gave.
    static QStringList shortProducts(const QList<SalesLine>& lines, const QList<int>& complete,
                                     const QList<CheckStockRow>& rows, const BatchCf& cfOf);
};
