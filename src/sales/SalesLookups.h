#pragma once

#include "core/db/Connection.h"
#include "core/db/Outcome.h"
#include "core/hooks/OwedListRows.h"
#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The sales window's reads and its one small write that are not about a line's
// batch: the party list and address, the expiry warning's check, and the
// company's print layout slots. Each read throws DbException.
//
// A payment row's Bank/Cash list offers what the save takes (`SalesLookups::payLedgers`: "Cash Account"
// for the cash ledger, or the bank ledgers), and only a card row has a Type. After the save the window's reset
// for the next bill reads the default party, the addresses it may show and the next number in one
// statement (`SalesLookups::newDocumentReads`, handed to `sbSetDefaultAcc`), and empties its grids with
// their cell events held back, so that no editor takes up, prices or shows again the lines that go; the
// purchase save's line details come from one read of their products and slabs, joined to the read that
// tells whether the document's number stands, the ledger slots under it and the largest Code
// (`LineTaxDetails::readFor`, `takeTransactionCodeAbove`), and from the batch rows its locks read and its
// batch step writes (`LineTaxDetails::knowBatch`); a new document's products are read by their locks
// (their Category, `LineTaxDetails::knowProduct`: every line's batch stands or is made before its taxes
// are worked out, and the save keeps no manufacturer); the save works its lines out without the cells only
// the details window shows (`LineTaxDetails::leaveOutShownCells`: rates, amounts and totals as the
// window's). The purchase re-save locks products, batches and ledgers with one statement
// (`lockStockAndLedgerRows`; a new document its products and batches with its first statement, its ledgers
// by its balance update), inserts a new batch with the stock the document moves into it and moves the
// running stock of the products and of the other batches by plain updates (`sbUpdateStocksApart`).
namespace SalesLookups {

struct CodeName {
    QString code;
    QString name;
    int itemData = 0;  // the number the pick list keeps with the entry
};

// The party pick list: the ledgers under "Sundry Debtors" (and its sub-groups)
// by name, item data 0, then those under "Cash in hand" by name, item data 1.
QList<CodeName> partyLedgers(Connection& conn);

// The Bank/Cash list of a payment row: for a cash row the one entry "Cash
// Account", code "CA" (read from nowhere: the save posts a cash row to "CA"
// by its mode, whatever the cash ledger is named); for a cheque or card row
// the ledgers directly under the head "Banks" (10), by name, which the save
// finds by that name.
QList<CodeName> payLedgers(Connection& conn, bool cash);

// The salesmen (employees marked salesman) as the server gives them: the
// trimmed name, the employee id as text for the code, and the id's leading
// whole number as item data.
QList<CodeName> salesmen(Connection& conn);

// What the address frame shows for a party: its Address, a line break (CR LF)
// and its city; none when there is no such ledger.
std::optional<QString> partyAddress(Connection& conn, const QString& ledgerCode);

// Is there any batch whose expiry date lies before the day, whatever its stock
// or status? One indexed EXISTS query.
bool anyBatchExpiredBefore(Connection& conn, const QDate& day);

// The number a new document of the kind takes: the ParamList counter of the
// type code (trimmed) plus 1; 1 when the company has no such counter.
qint64 nextVoucherNo(Connection& conn, const QString& type);

// What the window reads as it readies itself for a new document, in one
// statement: the company's default party (the ParamList row `defaultParam` of
// ParamType 4; none without that row), the number a new document of `type`
// takes (as nextVoucherNo), and the address (as partyAddress) of the party
// shown, by `shownParty`, and of the default party, by the ParamList value.
//
// The same statement reads the look-up lists' rows owed (`lists`, core/hooks/
// OwedListRows.h: the party's and the products' rows a save or a cancel
// changed), so that bringing the lists up to date (lists->apply()) asks
// nothing more of the server.
struct NewDocumentReads {
    std::optional<QVariant> defaultParty;
    qint64 nextVoucherNo = 1;
    QHash<QString, std::optional<QString>> addresses;
};
NewDocumentReads newDocumentReads(Connection& conn, const QString& defaultParam, const QString& type,
                                  const QString& shownParty, OwedListRowsRead* lists = nullptr);
// The same read in two steps, so that the window clears itself while the
// server answers: sent (sendNewDocumentReads), then taken (take(), which
// gives what newDocumentReads gives and raises what it raises).
struct SentNewDocumentReads {
    QString shownParty;  // the party code the read was sent for
    SentQuery query;
    OwedListRowsRead* lists = nullptr;
    NewDocumentReads take();
};
// `afterCommit`: sent with the commit of the transaction open on `conn`
// (Connection::sendQueryAfterCommit), so that it reads what the save wrote.
SentNewDocumentReads sendNewDocumentReads(Connection& conn, const QString& defaultParam, const QString& type,
                                          const QString& shownParty, OwedListRowsRead* lists = nullptr,
                                          bool afterCommit = false);

// The depot stock question of the sales window: asks Inventory for the
// product's balance at the depot and answers whether the query gave a row,
// which an aggregate always does; the figure itself is not handed back. Nothing
// in the program asks it. Errors reach the caller.
bool GetProdStock(Connection& conn, const QString& productCode, qint16 depotCode);

// The product's name; none when there is no such product.
std::optional<QString> productName(Connection& conn, const QString& productCode);

// The layout file a slot names, trimmed (a null value reads empty); none when
// the company has no row for the slot.
std::optional<QString> storedLayout(Connection& conn, int slot);
// Writes the chosen file into the slot, with one space in front as the layout
// printer expects. A slot without its row is reported, never created.
Outcome storeLayout(Connection& conn, int slot, const QString& path);

}  // namespace SalesLookups
