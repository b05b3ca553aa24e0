#pragma once

#include "reports/SalesRegisters.h"

#include <QString>

// Which register the sales report's Show builds, by tab and option, and the
// heading it opens with (the criteria part follows it): the decision table of
// the window's dispatcher, as plain values.
namespace SalesDispatch {

enum class Register { DaySummary, BillSummary, Vouchers, Products, CounterBills, CounterDaysTax, CounterDays };

// The options of the tab chosen, as the window's controls hold them.
struct Options {
    SalesTab tab = SalesTab::Summary;
    bool billWise = false;        // Summary: "Bill wise Summary" (else "Day wise Summary")
    bool singleVoucher = false;   // Voucher No: "Single"
    QString voucherNo;            // its number as typed
    bool productChosen = false;   // Product: "Single" or "Select Group"
    QString productName;          // the product, or the group's name
    bool partyDetail = false;     // Party: "Detail" (else "Summary")
    QString partyName;            // the party, group or cash customer
    bool counterDetail = false;   // Counter: "Detail" (else "Summary")
    bool counterDayWise = true;   // Counter, Summary: "Day wise Summary" (else bill-wise)
};

struct Choice {
    Register reg = Register::DaySummary;
    QString heading;
    // The register reads counter sales alone (the Counter tab's detail).
    bool counterKinds = false;
};

Choice choose(const Options& o, bool taxApplicable, bool returns);

// How a register that fails tells it: the bill-wise summary under the
// program's title, the product-wise registers under the program's title with
// no sign, every other register under the window's caption (an empty title)
// with the information sign.
int failureIcon(Register r);
QString failureTitle(Register r);

} // namespace SalesDispatch
