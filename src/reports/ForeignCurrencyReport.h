#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>

class Connection;

// The foreign-currency transaction report: for every currency with ledger
// lines at a non-zero rate, its statement of foreign currency received and
// given over the period, with the running foreign balance from the lines
// before the period.
//
// A line counts by its voucher type: cash, bank and note vouchers by their
// debit (received) or credit (given); the sales and purchase invoices and
// returns by their line on a cash ledger (not an add/less line); a service
// invoice by every debit line that is not an add/less line. Its foreign
// amount is the local amount over the line's rate (0 at no rate). The balance
// is held at the company's decimal places after each line.
//
// `reports/ForeignCurrencyReport` reads every currency's lines up to the period's end in one statement and
// runs one table of voucher-type rules over them (the lines before the period make the opening), the
// balance held at the company's decimals (`lineAmount`).
namespace ForeignCurrencyReport {

// The ledgers of "Cash in hand" (11) and every group below it.
QSet<QString> cashLedgers(Connection& conn);

// The statement rows of one currency's lines (those dated before `from`
// make the opening only).
struct CurrencyLine {
    QDate date;
    QString type;
    QString vno;
    qint32 adjust = 0;
    bool adjustKnown = false;
    QString ledger;
    std::optional<Money> debit, credit;
    Money rate;
};
QList<BookRow> statement(const QList<CurrencyLine>& lines, const QDate& from, const QSet<QString>& cash);

// The whole report, none when no currency has a line at a non-zero rate.
std::optional<RegisterReport> build(Connection& conn, const QDate& from, const QDate& to, const QSet<QString>& cash);

} // namespace ForeignCurrencyReport
