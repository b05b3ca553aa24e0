#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The figures of the chart windows, each chart's columns from one set-based
// query: the comparative sales and purchase chart, the product charts, the
// party revenue chart and the party payment and expenditure charts. Every
// chosen value is bound; a failed query throws DbException, so a window never
// shows a chart its query could not fill.
//
// A document's net amount is its Amt less its AddDiscount (none counting 0),
// over live documents (Cancelled 0). Quantities are Inventory's base units.
// Dates in labels read "05-Apr-2024", months by their English names.
namespace ChartFigures {

// Sales invoices ("SI"; Inventory's Sales column) or purchase invoices ("PI";
// its Purchase column).
enum class Side { Sales, Purchase };

// One column of a chart: its label and its figure.
struct AmountColumn {
    QString label;
    Money amount;
    bool operator==(const AmountColumn&) const = default;
};
struct QuantityColumn {
    QString label;
    Quantity quantity;
    bool operator==(const QuantityColumn&) const = default;
};

// "05-Apr-2024".
QString dayLabel(const QDate& d);
// "January" ... "December"; "Jan" ... "Dec" when short.
QString monthName(int month, bool shortName = false);

// ---- the comparative chart ----

// The parts of a year the month-wise analysis offers, in list order, and the
// months each takes.
const QStringList& yearParts();
QList<int> yearPartMonths(int part);

// The net amount of each trading day from `from` to `to` (both included) at
// the depot, earliest first, every day that has documents.
QList<AmountColumn> dayTotals(Connection& conn, Side side, qint16 depot, const QDate& from, const QDate& to);
// The net amount of each of the months (1 to 12) of the calendar year at the
// depot that has documents, in month order, labelled with the month's name.
QList<AmountColumn> monthTotals(Connection& conn, Side side, qint16 depot, const QList<int>& months, int year);

// ---- the product charts ----

// Products as the lists show them: code and name (both trimmed), by name or
// in code order.
struct Item {
    QString code;
    QString name;
};
QList<Item> products(Connection& conn, bool byName);

// The quantity of each of the products with movements in the month (of any
// year the company holds), smallest first, labelled with the product's name;
// a code no product has keeps its column at 0 without a label.
QList<QuantityColumn> productMonth(Connection& conn, Side side, const QStringList& codes, int month);
// The day totals of the products taken together, every day whose total is
// above 0, earliest first.
QList<QuantityColumn> productDays(Connection& conn, Side side, const QStringList& codes);
// One product's twelve month totals from `firstMonth` on ("Apr", ... "Mar"
// for a year from April), 0 for a month without movements.
QList<QuantityColumn> productYear(Connection& conn, Side side, const QString& code, int firstMonth);

// ---- the party revenue chart ----

// The parties (the debtor of a sales invoice, the creditor of a purchase
// invoice) with the 20 smallest net amounts of the month (of any year),
// smallest first, labelled with the ledger's name; a code no ledger has keeps
// its column at 0 without a label.
QList<AmountColumn> partyMonth(Connection& conn, Side side, int month);
// The 20 smallest net amounts of one party on one day, over every date,
// smallest first, each labelled with the day alone.
QList<AmountColumn> partyDays(Connection& conn, Side side);
// How many columns a revenue chart keeps.
inline constexpr int kRevenueColumns = 20;

// ---- the party payment and expenditure charts ----

// Customers' sales debits (GeneralLedger "SI", DbAmt) or suppliers' purchase
// credits ("PI", CrAmt).
enum class LedgerSide { Debtors, Creditors };
// The ledgers of the head's tree (9 debtors, 24 creditors), by name.
QList<Item> partyLedgers(Connection& conn, qint16 head);
// Each of the ledgers' totals over the month (of any year) or, without one,
// from `from` to `to`, for the ledgers with lines, by name; each label the
// name's first 15 characters (none for a total of no amounts, charted 0).
QList<AmountColumn> ledgerTotals(Connection& conn, LedgerSide side, const QStringList& codes,
                                 std::optional<int> month, const QDate& from, const QDate& to);

}  // namespace ChartFigures
