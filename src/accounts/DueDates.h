#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The rows of the due-date report of sales bills: five cells each (bill number,
// bill date, party, due date, and due days or days overdue): the sales opening
// bills (LedBalanceDet "SI", named "OB-SI-12") in date order by the same tests,
// then the documents. With a depot, only that depot's documents (an opening
// bill stands in no depot). Errors reach the caller.
namespace DueDates {

// Every sales bill with due days (not 0) dated in the period, by Code.
QList<QStringList> allBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot);

// Every sales bill not cancelled, with due days other than -1, falling due in
// the period and with something still due as every due list counts it
// (DueBills::Bill::stillDue: what it booked to its party less what the lines
// naming it took off), except bills of ledgers directly under "Cash in hand";
// the fifth cell is the days overdue on `today`, empty when not yet due.
QList<QStringList> overDueBills(Connection& conn, const QDate& from, const QDate& to, std::optional<int> depot,
                                const QDate& today);

}  // namespace DueDates
