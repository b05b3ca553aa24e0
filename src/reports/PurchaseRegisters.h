#pragma once

#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/RegisterRows.h"
#include "reports/ReportFilters.h"

#include <QHash>
#include <QList>
#include <QString>

class Connection;

// The tabs of the purchase report window's criteria tab strip (stOption).
//
// A purchase invoice's adjustments (the windows' `PurAdjAmt`, the discount received) follow
// `PurchaseAdjustments` (below). Show builds a `PurchaseReportCriteria` (the filter set, the title, the
// tab, the company's tax and round-off switches) and picks its register and title from the table of
// `reports/PurchaseDispatch` (nine choices, three modes: purchases, replacement purchases only, returns).
// The registers are `reports/PurchaseRegisters` (day-wise, bill-wise or party summary, voucher-wise or
// party detail, product-wise), each a few set-based queries; each bill's add/less adjustments and
// round-off come from one grouped query (`PurchaseAdjustments::byBill`, the line rule `amountSql` that
// `PurAdjAmt` uses for one voucher). A bill's total is what it booked to its party (`partyTotal`, its own
// round-off line included); every purchase register shows quantities in base units (quantity x cf, free
// units as the save stores them) and rates per base unit; the day-wise summary groups by date and depot
// whatever order the bills come in; the product-wise register heads each product by its code. The
// summaries say "No record." when no bill matches; the registers show the viewer's "No Records Found!".
// `bench/purchasereg` times the bill-wise and day-wise summaries against one aggregate query each
// (`bench/BenchTiming.h` holds the timing every benchmark shares: the program's path and its bare anchor
// run in rounds whose order turns each round, so a busier machine moves both alike, and the ratio of their
// medians is printed with "met" or "MISSED" beside its target; a comparison takes its fewest rounds, then
// more until its rounds took four seconds (`roundsWithin`), so that a fast one's medians hold from run to
// run; `bench/BenchFixture.h` the report benchmarks' company copy, its filling connection, the rows
// several fixtures stand on and the registration of each comparison).
enum class PurchaseTab { Summary = 0, Voucher = 1, Product = 2, Party = 3 };

// Everything a purchase register reads: the filter set (the kind "PI" or
// "PR", existing or cancelled bills, the period, the depot, replacement
// purchases, the party, group or cash supplier, one voucher, one product or a
// product group), the heading, the tab and the company's switches. The window
// fills it from its controls at Show; tests fill it by hand.
struct PurchaseReportCriteria {
    ReportFilters filters;
    QString heading;
    PurchaseTab tab = PurchaseTab::Summary;
    // The purchase-return window ("'PR'").
    bool returns = false;

    // The company's switches (gTaxApplicable, gRoundOff) and the three tax names.
    bool taxApplicable = false;
    bool roundOff = false;
    QString taxLabel1, taxLabel2, taxLabel3;

    // The company's part from the program state.
    void takeCompanySwitches();
    // The type the criteria's kinds name ("PI" or "PR").
    QString type() const { return returns ? QStringLiteral("PR") : QStringLiteral("PI"); }
};

// The net of a purchase document's add and less lines: its GeneralLedger lines
// of the document's own type and number flagged blnAdjust, on a ledger that
// exists, other than the ledger the register names; a line without a credit
// adds its debit, any other line takes its credit off (one rule, amountSql).
// On a purchase return the net is negated.
namespace PurchaseAdjustments {
// What one adjustment line adds, as SQL over the line's alias.
QString amountSql(const QString& line);
// The net of one document's lines (type "PI" or "PR"), the lines on `ledger`
// left out; 0 when it has none. Errors reach the caller.
Money PurAdjAmt(Connection& conn, const QString& type, qint32 vno, const QString& ledger);

// Which of the document's own ledgers a register leaves out of its adjustments.
enum class LeftOut { DebitLedger, CreditLedger };
// A document's adjustments (signed as above) and its round-off: the credits
// less the debits of its lines on the ledger "RO", as stored (the registers
// show the absolute amount).
struct BillSums {
    Money adjustment;
    Money roundOff;
};
// The sums of every document the filters choose (their bill criteria on the
// document), by document Code; documents with neither kind of line absent.
// One query.
QHash<int, BillSums> byBill(Connection& conn, const ReportFilters& filters, LeftOut leftOut, bool returns);
} // namespace PurchaseAdjustments

// The registers. Each reads its rows with a few set-based queries (the bills
// or lines, the adjustments, the round-off lines), never one query per bill,
// and returns them without touching a window; its failures (DbException,
// ConversionError) reach the caller, which shows them before any viewer opens.
namespace PurchaseRegisters {

// The day-wise summary (report 311): one row per date and depot with the sums
// of the day's bills there, then a total row. No rows: no bill matched.
RegisterReport daySummary(Connection& conn, const PurchaseReportCriteria& c);
// The bill summary: one row per bill with its adjustments, bill total and
// round-off, then a total row; bill-wise with its ledgers (Summary tab, report
// 319) or for a party, a group or a cash supplier (Party tab, report 111).
// No rows: no bill matched.
RegisterReport billSummary(Connection& conn, const PurchaseReportCriteria& c);
// The voucher-wise register: each voucher with its items, bill total and
// adjustments, then a grand total; all vouchers or one (Voucher No tab, report
// 27), or for a party, a group or a cash supplier (Party tab, report 65).
RegisterReport voucherRegister(Connection& conn, const PurchaseReportCriteria& c);
// The product-wise register (report 112 with the tax columns, 320 without):
// each product's lines under its heading, then one total row.
RegisterReport productRegister(Connection& conn, const PurchaseReportCriteria& c);

} // namespace PurchaseRegisters
