#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The product profit report (report 144): for each product group, one row
// per product, batch and pack size sold on the standing sales invoices and
// counter sales of a span (free quantities not counted): the batch's purchase
// rate per base unit, the base units sold, the average sale rate per base
// unit and the profit, the summed sales less the base units at the purchase
// rate; a sub-total per group and a grand total, which add the rows' figures.
//
// A batch's purchase rate per base unit is the value-weighted rate of its
// standing purchase invoice lines (their amount over their base units, Qty x
// cf), 0 when it was never bought on one; a sold line's base units are its
// Qty x cf (a loose line of a pack batch: its single units). A line kept
// without a factor counts one base unit a unit, as its stock does.
namespace ProductProfitReport {

struct Criteria {
    QDate from;
    QDate to;
    QString title;    // the page header
    enum class Products { All, Group, One } products = Products::All;
    // The group's or the product's code (a product name nobody has gives
    // an empty code, which lists nothing).
    QString code;
};

RegisterReport build(Connection& conn, const Criteria& c);

} // namespace ProductProfitReport
