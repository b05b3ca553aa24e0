#pragma once

#include "reports/RegisterRows.h"

#include <QDate>

class Connection;

// The internal stock transfer register: the stock transfers ("ST") dated in a
// period, cancelled ones left out, each sent from the depot whose code FVNo
// keeps as text to the depot of dcode. A transfer whose receiving depot has no
// row is not listed.
//
// The summary (report 146) gives one row per transfer document: number, date,
// sending and receiving depots, the base units of its lines, its stored
// amount and remarks, then the total of the amounts; a transfer without lines
// is not listed. The detail (report 416) gives each transfer's row (its amount
// less its cash discount), its lines (base units, rate per base unit, amount)
// with their total, and the bill total of the line totals less each cash
// discount. A sending depot code that is not a depot number fails the report.
// Empty rows when nothing is listed.
namespace TransferRegister {

RegisterReport summary(Connection& conn, const QDate& from, const QDate& to);
RegisterReport detail(Connection& conn, const QDate& from, const QDate& to);

} // namespace TransferRegister
