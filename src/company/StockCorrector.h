#pragma once

#include "core/db/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Connection;

// The stock corrector: the Inventory table built again from the saved
// documents, as the document saves write it.
//
// Each kind of movement is one member: the documents it reads, the base
// quantity of a line as their save counts it, the Inventory column and the
// depot it moves. The saves trim product and batch codes; a document stored
// without a depot moved the default depot's stock. Cancelled documents moved
// nothing (their cancel took the stock back), nor did an invoice made from a
// delivery note (RefNo) or a purchase invoice made from a material receipt
// (FVNo), whose note or receipt moved it, nor the estimations "PS" and "PP"; a
// sales return moved its goods back whatever invoice or note it names, and a
// purchase return is made from no receipt (the older return keeps the party's
// voucher number in its FVNo): every live one moved its stock.
// Counter sales count too: posted bills by their voucher, waiting bills (which
// keep no date) on the day of the run at the default depot.
//
// The run clears Inventory and writes one grouped statement per movement
// column, all in one transaction: the documents are read with shared locks,
// so saves at other desks wait for it, and a failure leaves Inventory as it
// was. Nothing else changes: the running stock of products and batches, the
// ledgers and the documents stay as they are.
//
// The stock corrector (`company/StockCorrector`, Tools > Database Maintenance Wizard, `frmDbMaintenance`)
// rebuilds `Inventory` in one transaction: cleared, then one grouped insert per movement column whose
// members count each kind of document as its save does (`members()`: the base units of
// `core/stock/MovedQuantity`, which the transaction analysis counts too, cancelled documents, invoices
// from delivery notes and purchase invoices from material receipts, every sales and purchase return,
// posted and waiting counter bills), on each line's own stock date (`TransactionDetail.InvDate`) where it
// keeps one: the counter bills' lines, and the opening stock the product and batch masters book onto the
// row of the invoice that brought the batch in.
namespace StockCorrector {

struct Member {
    QString routine;    // the procedure's name
    QString types;      // the document types read (quoted list), empty for the waiting counter bills
    QString quantity;   // the base quantity of a line (SQL over d, the line, and m, its master)
    QString condition;  // further conditions on m
    QString column;     // the Inventory column it moves
    QString depot;      // the depot of the row (SQL over m; ? is the default depot)
};

// The members, in the order they run; those of one column run as one statement.
const QList<Member>& members();

// Rebuilds Inventory. `progress` is told (steps done, steps) after the clearing
// and after each column. The failure says what stopped the rebuild; nothing
// has changed then.
Outcome sbStockCorrector(Connection& conn, qint16 defaultDepot, const QDate& today,
                         const std::function<void(int done, int steps)>& progress = {});

}  // namespace StockCorrector
