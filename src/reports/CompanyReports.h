#pragma once

#include "reports/RegisterRows.h"
#include "reports/ReportFilters.h"

#include <QDate>
#include <QString>

class Connection;

// The company-wise sales reports: the sales invoices billed to the companies
// that pay part of a customer's bill (the working company a bill names in
// CompanyLed), with the company's discount, the bill amount and the company's
// and the patient's contributions, bill by bill (summaries) or with the bills'
// product lines (details).
//
// A working company is a ledger; an insurance company is an account group
// below the built-in group 61, and its bills are those of the ledgers filed
// directly in it (a group below it is an insurance company of its own). A bill's missing amounts count as 0. The
// reports over all insurance companies name each working company's insurer
// as the Insurance table pairs them (the working company's row by its
// ledger's name, equal as the server compares names).
namespace CompanyReports {

// Which companies the report covers (the window's company options).
enum class Companies {
    AllWorking,    // every bill billed to a company
    AllInsurance,  // the bills of the ledgers filed in the insurance groups
    Working,       // one working company (a ledger)
    Insurance      // one insurance company (the ledgers directly in its group)
};

struct Criteria {
    Companies companies = Companies::AllWorking;
    QDate from, to;
    // The period phrase the title ends with ("  of 05/May/2009").
    QString heading;
    // The chosen working company's ledger or insurance company's group, and
    // the name its list shows (the title names it).
    QString ledger;
    qint16 group = 0;
    QString name;
    // The company works with manufacturers (gBlnManufacturer): the details
    // show each line's maker, and leave out the lines of products without one.
    bool manufacturer = false;

    // The bill criteria: uncancelled sales invoices of the period billed to
    // the chosen companies. The heads of an insurance company (or of all) are
    // read from the chart of accounts.
    ReportFilters filters(Connection& conn) const;
};

// One line per bill, with totals (reports 103 and 414).
RegisterReport summary(Connection& conn, const Criteria& c);
// Each bill with its product lines, with totals (report 104).
RegisterReport details(Connection& conn, const Criteria& c);

// Over all insurance companies: the working companies of the bills listed
// whose insurer the Insurance table does not name (their headings show none),
// by name, each once. Empty for the other reports.
QStringList uninsured(Connection& conn, const Criteria& c);

} // namespace CompanyReports
