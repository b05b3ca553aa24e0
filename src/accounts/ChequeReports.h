#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The rows of the three cheque reports, built before the viewer opens.
namespace ChequeReports {

// One report row as the viewer takes it: the cells joined by "|".
struct Row {
    QString text;
    bool bold = false;
    int backColour = 0;       // the viewer's fourth SetReportDetail argument
    QString colAlign;         // "1$7$..." or empty
};

// Post-dated cheques: the cheque records ("BR" received, "BP" given, or both
// when transType is empty) picked by a cheque of theirs in the clearing state
// (both states when status is empty) whose cheque date (chequeDateBasis) or
// record date lies in the period; each record a bold row, then its cheques in
// that state, records apart by a blank row. Bank receipts a sales invoice took
// by card are left out.
struct PdcReport {
    bool selected = false;    // false: no record in the period ("No Record Found")
    int reportId = 326;
    int idPaperWidth = 0;     // SetReportID's paper width in characters
    int paperWidth = 12100;
    int paperHeight = 8000;
    QString pageHeaderPrefix; // "Post Dated Cheques " or "PDC "
    int pageHeaderBack = 0;
    QString captions, widths, alignments;
    QList<Row> rows;
};
PdcReport postDatedCheques(Connection& conn, const QString& transType, std::optional<bool> status,
                           bool chequeDateBasis, const QDate& from, const QDate& to);

// Cheques in hand: the held cheques of the register mode ("CR" or "CP"), of one
// party and one bank when given, with cheque and received dates in the ranges
// given; nine cells a row ("0.00" amounts), ordered by cheque date, then
// received date. Cheques whose party or bank ledger is missing are left out.
struct Filter {
    QString partyCode;        // empty: every party
    QString bankCode;         // empty: every bank
    std::optional<QDate> chequeFrom, chequeTo;
    std::optional<QDate> rcvdFrom, rcvdTo;
};
QList<QStringList> chequesInHand(Connection& conn, const QString& mode, const Filter& filter, Money* total);

// Bounced cheques: the uncleared cheques of the type ("BR" received, "BP" given)
// with a bounce dated in the period, of one party when partyCode is not empty,
// ordered by party name; seven cells a row, the first the serial number.
QList<QStringList> bouncedCheques(Connection& conn, const QString& transType, const QDate& from, const QDate& to,
                                  const QString& partyCode, Money* total);

}  // namespace ChequeReports
