#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The salesman-wise and area-wise sales reports: the uncancelled sales
// invoices of a period by salesman (the invoice's Repcode) or by area (its
// AreaCode), all of them or one salesman's (area's), grouped by name or by
// date, each group under a caption and closed by its total, then the grand
// total. An invoice's amount is its lines' gross amounts plus its add/less
// adjustments less its additional discount; its cash discount is shown beside
// it. Only invoices with lines, a depot, a party ledger and a salesman (area)
// are reported.
namespace SalesmanReports {

enum class Mode { Salesman, Area };

struct Criteria {
    Mode mode = Mode::Salesman;
    QDate from, to;
    // The heading's suffix: "(name) " for one salesman or area, then the period phrase.
    QString heading;
    // The one salesman's (area's) code; empty: all.
    QString code;
    bool sortByDate = false;

    // "Salesman" or "Area".
    QString word() const { return mode == Mode::Salesman ? QStringLiteral("Salesman") : QStringLiteral("Area"); }
};

// One line per invoice with its number and party (reports 330 and 97).
RegisterReport salesDetails(Connection& conn, const Criteria& c);
// One line per invoice without them (reports 75 and 96).
RegisterReport salesSummary(Connection& conn, const Criteria& c);

} // namespace SalesmanReports
