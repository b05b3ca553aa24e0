#pragma once

#include "core/numbers/Money.h"
#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Connection;

// How bills were settled: the voucher-wise report (one sales or purchase bill
// or return with the receipts or payments that name it, report 18) and the
// party-wise report (every bill and return of one customer or supplier in a
// period, report 19). Both are built here as rows with their styles; the
// collection window hands them to the report viewer. Both count every bill and
// return at what it booked to its party (partyTotal: Amt less the additional
// discount plus the add/less lines, rounded when the company rounds off), so a
// bill shows one total and one balance in either report, the party's ledger's.
// Errors reach the caller.
namespace Collections {

enum PartyKind { Customer = 0, Supplier = 1 };

struct Party {
    QString name;
    QString code;
    int kind = Customer;
};

// The ledgers under "Sundry Debtors" (head 9) and its groups, then those under
// "Sundry Creditors" (head 24) and its groups.
QList<Party> parties(Connection& conn);

// The add/less lines of one bill's own voucher (its GeneralLedger lines marked
// blnAdjust): credits less debits on the sales side, debits less credits on the
// purchase side; 0 without such lines.
Money SalesAdjust(Connection& conn, int billNo, const QString& billType);
Money PurchaseAdjust(Connection& conn, int billNo, const QString& billType);

// A heading line of the report (page header).
struct Heading {
    QString text;
    qint32 alignment = 1;
    qint32 foreColor = 0;
    qint32 backColor = 0xFFFFFF;
    bool bold = true;
    qint32 fontSize = 10;
    bool operator==(const Heading&) const = default;
};

struct Report {
    QList<Heading> pageHeaders;
    qint16 paperWidth = 0, paperHeight = 0;
    QString captions, widths, aligns;
    QList<BookRow> rows;  // the detail rows, cells joined by "|", with their styles
};

// The voucher-wise report of bill type SI, SR, PI or PR and the number as typed
// (its numeric value is looked up; the heading and bill row show it as typed).
Report voucherReport(Connection& conn, const QString& typedNumber, const QString& billType, bool roundOff);

// The party-wise report; nothing when the party has neither a bill nor a return
// in the period.
std::optional<Report> partyReport(Connection& conn, const QString& ledCode, int kind, const QString& partyName,
                                  const QDate& from, const QDate& to, bool roundOff);

}  // namespace Collections
