#pragma once

#include "reports/ReportFilters.h"
#include "reports/StockReportRows.h"

#include <QDate>
#include <QString>

class Connection;

// The product expiry report (report id 37): the batches expiring from one day
// to another, both included, with their stock over every depot at the last
// day (only stock above 0) and its value at the batch's receipt rates
// (GiveBatchStockOn's receipt groups: "OS", "PI", "SR", "IR", "EX" and "ST"
// from the period start to that day), ordered by product name and expiry, and
// a total row when some batch is listed.
namespace ExpiryReport {

struct Criteria {
    // The product (by code), its group, generic name, distributor or manufacturer.
    ReportFilters filters;
    QString selection;  // "All Products", "Product: ...", ...: the title's first words
    QDate from, to;
    QDate periodFrom;
};

// The title: "Product Expiry Details Of " + the selection + " between " + from + " and " + to.
QString title(const Criteria& c);
StockReport build(Connection& conn, const Criteria& c);

}  // namespace ExpiryReport
