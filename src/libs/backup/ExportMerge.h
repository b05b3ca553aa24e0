#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class Connection;

// The merge of an export's rows into a company that has documents, ledgers
// and stock of its own: nothing of the company's is overwritten, and the
// company's books move by exactly what the export adds.
//
// The export's rows are first run into staging tables (temporary, one per
// table, stagedName()), then, inside the caller's one transaction:
// - the export is refused whole, naming the rows, when it was merged into the
//   company before (each merged export is recorded by its database and time
//   stamp in ParamList, type 20), when it was made of this company itself, or when a master of it
//   meets another master of the company (one code of two names, or one name of
//   two codes: ledgers, account groups, products, product groups, depots,
//   distributors, manufacturers, shelves, budgets, tax slabs);
// - masters the company lacks go in (their running balance and stock starting
//   at 0); the company's own stay as they are;
//
// - every incoming document takes codes of its own past the company's (the
//   company's largest added, so an empty company keeps them: transactionmaster
//   Code, cheque-record, cheque and bill-wise balance codes) and keeps its number
//   unless a voucher of its type and number stands in the company, when it
//   takes the next numbers after both; whatever names a renumbered voucher
//   follows it (its lines and postings, the bills its postings and cheques
//   settle, its payment parts and their receipts, the cheques it posted, and
//   the documents made from it: RefNo of an invoice (its delivery note), a
//   delivery note (another), a return (its invoice), a damage voucher (the
//   invoice), a purchase (its estimation) and a purchase return (its
//   purchase); RetVno of an invoice, DmgVNo of a return, FVNo of a purchase
//   (its material receipt)); the table of what names what is in
//   ExportMerge.cpp;
//
// - postings and payment parts of documents the export does not hold stay
//   out (an export holds the ledger whole, the documents of its period);
// - stock movements add to the company's rows of their day, batch and depot,
//   and ledgers' balances, batches' and products' stock and the batches'
//   opening stock move by what was added;
// - an incoming batch whose bar code a batch of the company carries takes the
//   next free one after both companies' own codes, which the merge's report
//   tells (Backup::mergeReport);
// - the company's settings and counters (ParamList, Code) are left as they
//   are; counters pass over the numbers brought in by themselves.
namespace ExportMerge {

// What the export's header lines say of it.
struct Export {
    QString database;
    QString timeStamp;
    QString period;
};

// The staging table of an export's table (lower case).
QString stagedName(const QString& table);
// Makes the staging table of `table` (the company's) when it is not there yet.
void stage(Connection& conn, const QString& table);

// Checks the staged export (`staged`: the tables staged, lower case) and
// merges it, inside the caller's transaction, recording it as merged. Throws
// DbException naming what refuses it; the caller's rollback then leaves
// the company as it was. Answers what the merge tells of its own choices
// (the incoming batches that took new bar codes), one line each.
QStringList merge(Connection& conn, const Export& from, const QSet<QString>& staged);

// Drops every staging and work table the merge made (also after a failure).
void dropStaging(Connection& conn);

}  // namespace ExportMerge
