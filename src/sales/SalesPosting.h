#pragma once

// The working state of one sales save, shared by the files of SalesSave: its
// steps (SalesSave.cpp) and the ledger lines and receipts it posts
// (SalesPosting.cpp). Nothing else includes it.
//
// The whole bill is the net total (what the party pays now) plus the sales return set off (`RetVno` /
// `RetAmt`, shown in `txtRtnNo` and `lblRtnAmt`): the return credited the party and debited the sales
// return itself, so the invoice books its whole bill and the return counts once (`olderInvoiceWhole` in
// `SalesPosting.h`); the party's two documents stay two bills, the set-off kept on the invoice's master
// row.

#include "sales/SalesSave.h"

#include "core/books/ChequeRows.h"
#include "core/books/LedgerLines.h"
#include "core/db/SaveLocks.h"
#include "core/db/VoucherCounter.h"

#include <QDate>
#include <QHash>

#include <vector>

// What an older invoice books: its whole bill. Its net total is what the
// party pays now, the bill less a sales return set off against it; the
// return credited the party and debited the sales return already, so the
// invoice posts the whole bill and the return counts once.
inline Money olderInvoiceWhole(const SalesDocument& doc) { return doc.netTotal + doc.returnAmount; }

// A ledger row of the read of a save's names: the places (0 the party, then
// the codes in turn) whose code the server finds equal to its own,
// comma-separated, its head and its name (`named` false where it has none).
struct SalesSave::LedgerNameRow {
    QString places;
    qint64 head = 0;
    bool named = false;
    QString name;
};

// Working state of one save.
struct SalesSave::Posting {
    QString type;
    qint64 vno = 0;
    int code = 0;
    QDate date;
    QString party;
    QString partyName;
    QString remarks;
    QVariant exRate;
    QVariant currency;
    bool cashParty = false;
    QString salesLed;  // the sales ledger the document posts to
    Money partyDue;    // what the party owes of the bill, before its payment rows
    int slNo = 0;
    int partyLineNo = 0;  // the party's line after its payment rows; 0: the next line
    QHash<QString, QString> ledgerCodes;  // add/less and bank names
    QHash<QString, QString> ledgerNames;  // code -> name, for the particulars of receipts
    KeptCheques kept;                     // what the bank said of the cheques of the version re-saved
    QHash<QString, QString> counters;     // the save's counter rows as locked
    CounterTakes takes;                   // the numbers and codes the save takes
    bool paymentsStand = true;            // Payments rows may stand under the number
    QString figures;                      // what a new document's numbers are taken by, read with its locks
    QStringList namesColumns;             // the names read, when read before the transaction
    QVariantList namesParams;
    QList<ReadPart> namesParts;           // the names read with the locks, as rows of their own
    QVariantList namesPartsParams;
    // What the names read with the locks gave: the codes' rows, then each
    // name's code and name (null where no ledger has it).
    std::vector<LedgerNameRow> nameRows;
    QVariantList nameValues;
    // The codes asked for there (the party first), and whether the program
    // finds the places each ledger row answers (plain codes, compared as
    // the key compares them) rather than the server.
    QStringList namesAskedCodes;
    bool namesPlacesHere = false;
    bool stockByWrites = false;           // the stock rows are locked by the stock writes, not with the counters
    // The ledger lines of the save, written together by flushLedger.
    LedgerLines lines{{QStringLiteral("Narration"), QStringLiteral("blnAdjust"), QStringLiteral("TVType"),
                       QStringLiteral("TVNo"), QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")}};
};
