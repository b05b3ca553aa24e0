#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The area-wise customer report (report 99): what each customer bought on
// the standing sales invoices of a period, by the invoice's area and its
// customer (the debit ledger; cash bills left out). One row per product,
// batch, sale rate and pack size: the base units charged, the free quantity
// as stored (base units) and the amount, packs x rate less the discount,
// rounded to the company's decimals; a total row closes each customer. All
// areas list each under its own area row; one area lists its customers alone.
namespace AreaCustomerReport {

struct Criteria {
    QDate from;
    QDate to;
    QString area;  // the area's code and name; an empty code for all areas
    QString areaName;
    QString manufacturer;  // the manufacturer's code and name; an empty code for all
    QString manufacturerName;
};

// The heading after "AreaWise Customer Report of ".
QString heading(const Criteria& c);

RegisterReport build(Connection& conn, const Criteria& c);

} // namespace AreaCustomerReport
