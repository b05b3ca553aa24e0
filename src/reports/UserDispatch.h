#pragma once

#include "reports/PeriodTabs.h"
#include "reports/UserReports.h"

#include <QString>

#include <variant>

// What the user-wise report's Show builds: the checks of its criteria in their
// order, the report the tab and options choose on each side and its heading
// (the report's name, the period, then the user), as plain values.
//
// Its Show hands the controls to `UserDispatch::choose` (the checks in order, the report, its heading and
// the `UserReportCriteria`), and the report to `showBook`, or shows the report's message in its place ("No
// record." of the purchase side's product report); a report that fails opens nothing.
namespace UserDispatch {

// The window's controls as Show reads them.
struct Inputs {
    UserSide side = UserSide::Sales;
    ReportPeriod period;
    bool userChosen = false;
    QString user;
    UserTab tab = UserTab::Summary;
    bool voucherAll = true;     // Voucher No: "All" (else "Single")
    QString voucherNo;          // as typed
    bool productAll = true;     // Product: "All" (else "Single")
    QString productName;        // as typed
    QString productCode;        // the product list's code of that name (empty: none)
    bool partyChosen = false;
    QString partyName;
    QString partyCode;
    bool partySummary = true;   // Party: "Summary" (else "Detail")
};

// A criterion missing: the message and the control (object name) to focus.
struct Refusal {
    QString message;
    QString focus;
};

// The report's criteria (the company's switches not yet taken), or why not.
std::variant<Refusal, UserReportCriteria> choose(const Inputs& in);

} // namespace UserDispatch
