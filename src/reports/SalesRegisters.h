#pragma once

#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportFilters.h"

#include <QHash>
#include <QList>
#include <QString>

class Connection;

// The tabs of the sales report window's option tab strip (stOption).
//
// Its Show reads the controls into a `SalesReportCriteria` (the `ReportFilters`, heading, tab, mode and
// the company's switches), refuses a missing choice naming it, or a depot text that names no depot
// (`CriteriaControls::namesEntry`, as the purchase window does), asks `SalesDispatch::choose` which
// register the tab and options want, and hands the `RegisterReport` (layout and rows) to `showBook`; a
// register that fails opens no viewer, but the day-wise and bill-wise summaries and the counter day register
// with taxes, which open theirs before they read and leave it open, showing nothing. The registers (`reports/SalesRegisters.h`: bill-wise and day-wise
// summaries, counter-sales registers, voucher-wise and product-wise registers with and without taxes) each
// read a few set-based queries and stream the large ones; a bill's adjustment (`SalesAdjustments`) is the
// add/less lines of its own type and number, read with the bills, by the one rule `addLessAmountSql`
// (`core/books/LedgerBalances.h`) that `GiveAdjustedAmt` also sums (the bill-wise summary reads them
// beside its bills, `SalesAdjustments::byBill`, in one pass over the ledger lines: a join looking up each
// bill's ledger lines one bill at a time cost the server most of a year's summary; its bills come through
// `eachTextRow`). The product-wise register reads its lines through `eachTextRow` in no order, each with
// its product's rank among the codes as the server orders them (`ROW_NUMBER` over the products it chose),
// and sorts them itself: the server's sort of a year's lines with their names cost it a temporary table of
// them all, more than the join.
enum class SalesTab { Summary = 0, Voucher = 1, Product = 2, Party = 3, Counter = 4 };

// Everything a register of the sales report reads: the filter set (kinds,
// cancelled, period and the ticked criteria), the heading, the tab and its
// options, the window's mode and the company's switches. The window fills it
// from its controls at Show; tests fill it by hand.
struct SalesReportCriteria {
    ReportFilters filters;
    QString heading;
    SalesTab tab = SalesTab::Summary;
    // The sales-return window ("'SR'", caption "Sales Return Report").
    bool returns = false;
    // "Manufacturer wise" ticked: the bill-wise summary lists by manufacturer,
    // and a group's detail on the Party tab keeps the bills with such a line.
    bool manufacturerWise = false;

    // The company's switches (gBlnPatient, gTaxApplicable, gCompDistributor)
    // and the three tax captions.
    bool patient = false;
    bool taxApplicable = false;
    bool distributorCompany = false;
    QString taxLabel1, taxLabel2, taxLabel3;

    // The company's part from the program state.
    void takeCompanySwitches();
    // "Customer" for a distributor, else "Patient".
    QString customerCaption() const {
        return distributorCompany ? QStringLiteral("Customer") : QStringLiteral("Patient");
    }
};

// The net add/less adjustment of each bill, read for its bills: the add/less
// lines (blnAdjust not 0) of the bill's own type and number, on a ledger that
// exists, other than its debit ledger (the party of a sale), each adding its
// credit when it has no debit and taking its debit off otherwise (one rule,
// addLessAmountSql, as GiveAdjustedAmt). Counter sales have none. A return's
// adjustment is this amount negated (adjustmentOf).
namespace SalesAdjustments {
// The adjustment of every bill of the filters' kinds, cancelled state and
// period, by bill Code (bills without adjustment lines absent). One query:
// over a period of a month or more, one pass over the ledger's lines.
QHash<int, Money> byBill(Connection& conn, const ReportFilters& filters);
// The adjustment a register shows for a bill: negated on the return report.
inline Money adjustmentOf(Money stored, bool returns) { return returns ? -stored : stored; }
} // namespace SalesAdjustments

// The registers. Each reads its rows with a few set-based queries, never one
// query per bill, line or product, and returns them without touching a
// window; its failures (ConversionError, DbException) reach the caller, which
// shows them (frmRptSales opens some registers' viewer first).
namespace SalesRegisters {

// The bill-wise summary: one row per bill with its adjustment, bill total and
// round-off and a total row (the Summary and Party tabs); with "Manufacturer
// wise" the manufacturer-wise listing of the bills' lines of that
// manufacturer's products.
RegisterReport billSummary(Connection& conn, const SalesReportCriteria& c);
// The day-wise summary: one row per date and depot.
RegisterReport daySummary(Connection& conn, const SalesReportCriteria& c);
// The counter-sales bill register, with the three taxes, discount and VAT
// columns when the company applies taxes.
RegisterReport counterBillSummary(Connection& conn, const SalesReportCriteria& c);
// The counter-sales day register with the tax sums (companies with taxes).
RegisterReport counterDaySummaryTax(Connection& conn, const SalesReportCriteria& c);
// The counter-sales day register: the amount per date and depot (companies without taxes).
RegisterReport counterDaySummary(Connection& conn, const SalesReportCriteria& c);
// The voucher-wise register: each bill with its lines, adjustments and total,
// then a "Net Total" (Voucher tab, Party tab detail, Counter tab detail), with
// the tax columns when the company applies taxes.
RegisterReport voucherRegister(Connection& conn, const SalesReportCriteria& c);
// The product-wise register: each product's lines and total, then a grand
// total, with the tax columns when the company applies taxes.
RegisterReport productRegister(Connection& conn, const SalesReportCriteria& c);

} // namespace SalesRegisters
