#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// The credit bills of the party ledgers falling due by a date, with the lines
// that settle each bill: what the pending-dues, due-days and over-due reports
// list. A line settles a bill when its TVType and TVNo are the bill's type and
// number (never a line of another kind of document with the same number).
// Sales invoices ("SI", party LedCodeDr) for debtors, purchase invoices ("PI",
// party LedCodeCr) for creditors. Cancelled bills and bills of ledgers under
// "Cash in hand" (11) or a group below it are left out, and so are bills whose
// party has no ledger. The party ledgers' opening bills that a receipt
// (debtors: "SI" and "PR") or a payment (creditors: "PI" and "SR") settles
// (the ledger window's, and the bills the year end carries from the year
// before, each with its own date and due days) are bills too, by the same due
// tests on their date and due days: each at its amount, settled as far as its
// balance says, with the receipts or payments that name it ("OB-SI" and its
// number, ...) on its ledger.
//
// The credit bills and the lines settling them (TVType and TVNo both the bill's) are read once, for the
// pending-dues report and the due-date report's over-due list too, by `core/books/DueBills`; the party
// ledgers' opening bills that a receipt ("SI", "PR") or a payment ("PI", "SR") settles (the ledger
// window's and those the year end carries, at what was still due, with their own dates and due days) come
// first by the same due tests, named "OB-SI-12" as a receipt names them, settled as their balance says,
// listing the receipts or payments that name them on their ledger, never rounded again. One query reads
// the documents' bills, each with one walk of its voucher's lines (its add/less and round-off) and one of
// its settling lines (the settled sum and the listed receipts or payments, packed as text).
namespace DueBills {

struct Settlement {
    QString label;  // VType, a blank, VNo
    QDate date;
    Money amount;
};

struct Bill {
    int code = 0;    // 0 for an opening bill
    int vno = 0;
    // An opening bill's name ("OB-SI-12", OpeningBill::reference); empty for
    // a document.
    QString reference;
    bool opening() const { return !reference.isEmpty(); }
    QDate date;
    QString party;   // the party's ledger name
    int dueDays = 0;
    QDate dueDate;   // date + due days (none counting 0)
    Money total;     // the bill's Amt
    // The settling lines' debits (debtors) or credits (creditors): a receipt's
    // or payment's cash or bank side, so every settling voucher counts once.
    Money settled;
    // The add/less lines (blnAdjust) of the bill's own voucher. Debtors: those
    // flagged 1 on ledgers other than the bill's two, credits less debits.
    // Creditors: every flagged line, debits less credits.
    Money adjust;
    // The settlements listed under the bill, by label then date: receipts
    // ("CR", "BR" without a credit) or payments ("CP", "BP" without a debit).
    QList<Settlement> settlements;
    // What of the bill is still due: what it booked to its party (partyTotal,
    // its round-off included) less what its settling lines took off.
    Money stillDue() const;
    // The bill's AddDiscount, and the round-off its "RO" lines booked as it
    // changed the party's total (the registers' partyTotal takes both).
    Money addDiscount;
    Money roundOff;
    // With Query::lineValues: the bill's detail lines (how many, and the sum of
    // Qty x Rate - DiscAmt + TaxAmt).
    int lineCount = 0;
    Money lineValue;
};

struct Query {
    bool debtors = true;
    QDate asOn;
    // Bills falling due on the as-on date itself count too (else only those
    // due before it).
    bool dueOnAsOn = false;
    // Only bills given credit (due days other than 0); else every bill but
    // those marked -1 (due days 0 among them). Bills without due days never.
    bool creditOnly = true;
    bool listSettlements = true;
    bool lineValues = false;
    // With a date: only the bills falling due on or after it.
    QDate dueFrom;
    // Only the documents of this depot (dcode); an opening bill stands in no
    // depot, so none is listed then.
    std::optional<int> depot;
    // The cash parties left out: the ledgers of "Cash in hand" and of every
    // group below it; false: only those directly under it.
    bool cashGroupsBelow = true;
    // The opening bills of returns (debtors' "PR", creditors' "SR") beside
    // those of invoices.
    bool returnBills = true;
};

// The opening bills in date order, then the documents by Code. One query for
// each (one more for the opening bills' settlements, and one for documents
// whose settlements do not fit the server's packed text). Errors reach the
// caller.
QList<Bill> read(Connection& conn, const Query& query);

}  // namespace DueBills
