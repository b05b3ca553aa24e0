#pragma once

#include "reports/ReportFilters.h"
#include "reports/StockReportRows.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The stock valuation: the closing stock of every batch on the as-on date,
// valued as the final accounts and the year end value it
// (StockValuation::closingStock in core/stock/ClosingStock.h: its receipt
// groups of the period, by bonus, rate and cf, a row per group it takes), for
// one product, the products of one group, or all products group by group.
//
// Receipts are the documents dated from the period start to the as-on date of
// types "OS", "PI", "SR", "IR" and "EX", at the depot when one is chosen, where
// a transfer ("ST") into it counts too. Products whose group is missing come
// last under a heading of their own.
namespace StockValuationReport {

using Scope = ProductScope;

// The filters also hold the depot (none: every depot).
struct Criteria : ChosenProducts {
    QString depotName;            // the depot list's text (title: " of " and the name, trimmed)
    QDate asOn;
    QDate periodFrom;
};

// The heading over the products whose group code names no group.
inline const QString kNoGroupHeading = QStringLiteral("Products without a group");

// The report (ids 138 one product, 139 one group, 117 all products), or its
// message: "No Records" (one product), "No records found" (one group),
// "Record not found" (all products). Errors reach the caller.
StockReport build(Connection& conn, const Criteria& c);

}  // namespace StockValuationReport
