#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The free issue report (report 95): the free goods given on the sales
// invoices of a period, cancelled ones left out, one row per customer,
// invoice, product, batch purchase rate and the batch's pack, with the
// charged quantity and the free quantity in base units (as the lines moved
// them: packs and loose units of one batch add up)
// and its value at the batch's purchase rate per base unit (its pack rate over
// its pack, whatever unit the line sold in); then the totals. One
// customer or all, and, when the company records manufacturers, one
// manufacturer or all (a product without one listed with an empty cell).
namespace FreeIssueReport {

struct Criteria {
    QDate from;
    QDate to;
    // The customer's ledger code and name; an empty code for all customers.
    QString party;
    QString partyName;
    // The customer's position in the window's list (0: all), which words the heading.
    int partyIndex = 0;
    bool manufacturers = false;  // the company records manufacturers
    // The manufacturer's code and name; an empty code for all.
    QString manufacturer;
    QString manufacturerName;
};

// The heading after "Free Issue report of ".
QString heading(const Criteria& c);

RegisterReport build(Connection& conn, const Criteria& c);

} // namespace FreeIssueReport
