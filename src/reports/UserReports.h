#pragma once

#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/ReportFilters.h"

#include <QList>
#include <QString>

class Connection;

// The user-wise report: the documents one login saved (TransactionMaster.UserId)
// over a period, on the sales side (invoices "SI" and counter sales "CS") or the
// purchase side (purchase invoices "PI"), as a bill-wise summary, a voucher-wise
// register or a product-wise report.
//
// The reports (`reports/UserReports.h`: the summary, the voucher-wise and the product-wise report, each
// side's layouts as tables of row templates) read the bills, their add/less lines and the lines in a few
// set-based queries; a sale's adjustment sums `addLessAmountSql` (`core/books/LedgerBalances.h`), a
// purchase's `PurchaseAdjustments::amountSql` (a debit adds, a credit takes off), over the bill's own type
// and number, the party's own line left out. Free quantities show as the saves store them (base units).

enum class UserSide { Sales, Purchase };
// The tabs of the window's report tab strip (stOption).
enum class UserTab { Summary = 0, Voucher = 1, Product = 2, Party = 3 };

// Everything a user-wise report reads: the filter set (kinds, standing bills,
// period, user, and the party, voucher number or product the tab chose), the
// heading and the company's switches. The window's dispatcher fills it
// (UserDispatch::choose); tests fill it by hand.
struct UserReportCriteria {
    enum class Report { Summary, Vouchers, Products };

    UserSide side = UserSide::Sales;
    Report report = Report::Summary;
    ReportFilters filters;
    QString heading;

    bool taxApplicable = false;
    QString taxLabel1, taxLabel2, taxLabel3;

    // gTaxApplicable and the three tax names.
    void takeCompanySwitches();
    bool sales() const { return side == UserSide::Sales; }
};

// A report as the viewer takes it, or the message shown in its place (no viewer
// opens then).
struct UserReport {
    BookLayout layout;
    QList<BookRow> rows;
    QString message;
};

// The reports. Each reads its bills, lines and adjustments with a few
// set-based queries and returns its rows without touching a window; failures
// (DbException, ConversionError) reach the caller, which shows them before any
// viewer opens. No rows: nothing matched (the viewer says so).
//
// A bill's adjustment is the net of its add/less lines (blnAdjust not 0) of its
// own type and number on a ledger that exists, its party's own line left out:
// on a sale a line without a debit adds its credit and any other takes its
// debit off (addLessAmountSql), on a purchase the reverse
// (PurchaseAdjustments::amountSql). Counter sales have none. Free quantities are
// shown as the saves store them, in base units; a line kept without a pack
// factor counts one base unit a unit (storedPackFactor), as its stock does.
namespace UserReports {

// One row per bill with its amount, additional discount, adjustment and bill
// total (a whole amount when the company rounds off), then a total row
// (report 113 on the sales side, 322 on the purchase side).
UserReport summary(Connection& conn, const UserReportCriteria& c);
// Each bill with its lines, its adjustment lines when its adjustment is not 0
// and its line totals, then a grand total (report 317 / 323).
UserReport vouchers(Connection& conn, const UserReportCriteria& c);
// Each product with its lines and total, then a grand total (report 331 on the
// sales side; 164 with the tax columns or 324 without on the purchase side).
// The purchase side shows "No record." in place of a report when the user has
// purchase invoices in the period but none with a line of the products asked.
UserReport products(Connection& conn, const UserReportCriteria& c);

UserReport build(Connection& conn, const UserReportCriteria& c);

// The icon (MsgBox's constants) of the box that tells a report's failure: the
// stop sign for the purchase summary, the purchase voucher register and the
// sales product report, the information sign for the others.
int failureIcon(const UserReportCriteria& c);
// Its title: the program's for the sales summary, else none of its own (the
// window's caption).
QString failureTitle(const UserReportCriteria& c);

} // namespace UserReports
