#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Bank reconciliation: the posted cheques of one bank account (the PDChequeDetail
// lines of its "BR" and "BP" cheque records), marked cleared or bounced against
// the bank statement. A line is its PDCCode and SlNo; its bounce is the
// BouncedCheques row of that PDCCode and SlNo bearing the line's cheque number
// (a row left by a removed record does not pass to the record that takes over
// its code).
struct BankCheque {
    qint32 pdcCode = 0;
    int slNo = 0;
    QString transType;  // "BR" or "BP"
    qint32 vno = 0;
    QDate chequeDate;
    QString partyName;
    Money amount;
    QString chequeNo;
    bool cleared = false;
    QDate clearDate;
    bool bounced = false;
    QDate bouncedDate;
};

namespace BankReconciliation {

enum class Kinds { All, Receipts, Payments };

// The cheques of the bank whose voucher date lies in the period, of the kinds
// asked, of one party when partyCode is not empty; ordered by cheque date. Lines
// whose party ledger is missing, and bank receipts a sales invoice took by card,
// are left out. Errors reach the caller.
QList<BankCheque> list(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to, Kinds kinds,
                       const QString& partyCode = QString());

// The bank's balance as on `from` (debit positive): its lines before that day
// (estimates "PP"/"PS" left out, as every balance leaves them) and its opening
// journal lines ("JP") of the period.
Money openingBalance(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to);
// The day that balance stands on: `from`, or the date of the latest opening
// journal line of the period after it (a ledger's opening balance carries the
// date it was given, as the bank book shows it).
QDate openingBalanceDate(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to);

// Writes the marks of the listed cheques in one transaction, all or none: a
// cleared cheque gets ChqStatus 1, its own voucher number as GVNo and its clear
// date (a line without its record, bank or party ledger only the date); an
// uncleared one ChqStatus 0, its date and GVNo kept; its bounce row is replaced
// (bounced) or removed. storedCleared gets, per cheque, whether it is now
// stored as cleared. A listed line no longer stored as shown (its PDCCode and
// SlNo gone, or now another cheque's number: removed at another desk since
// Show) is passed over, nothing of it written, and counted in goneRows; the
// other lines are saved, and the window then says how many were gone
// (goneText). The rows are saved one after another, each committed before
// the next: a cheque's clearing that fails is rolled back alone, its message
// kept in clearingFailures, and the row goes on; a row whose status or bounce
// record fails stops the save there (its failure returned), the rows before it
// saved (storedCleared and goneRows then cover those). Saving the same marks
// again writes the same values.
Outcome save(Connection& conn, const QList<BankCheque>& cheques, QList<bool>* storedCleared = nullptr,
             int* goneRows = nullptr, QStringList* clearingFailures = nullptr);
QString goneText(int rows);

// The figures at the foot of the window.
struct Balances {
    Money opening;
    Money receipts;   // all listed "BR" cheques
    Money payments;   // all listed "BP" cheques
    Money statement;  // as the bank statement shows it
    Money bankBook() const { return opening + receipts - payments; }
    Money difference() const { return bankBook() - statement; }
};

// Counts of the listed cheques: cleared; neither cleared nor bounced; bounced.
struct Counts {
    int cleared = 0;
    int open = 0;
    int bounced = 0;
};
Counts countsOf(const QList<BankCheque>& cheques);

// The printed cheque details: title, heading, one line per cheque, the counts
// and the three balance lines, as the fixed-pitch printer lines and the font
// each is printed in (10 or 12 characters per inch).
struct PrintLine {
    int cpi = 10;
    QString text;
};
struct PrintFooter {
    QString cleared, open, bounced;  // the count labels as shown
    QString bankBook, statement, difference;
};
QList<PrintLine> printLines(const QDate& from, const QDate& to, const QList<QStringList>& gridRows,
                            const PrintFooter& footer);

// Whether a Cleared or Bounced cell of the cheque grid says "Yes" (trimmed, in any case).
bool isYes(const QString& cell);

}  // namespace BankReconciliation
