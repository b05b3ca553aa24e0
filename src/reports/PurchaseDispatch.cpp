#include "reports/PurchaseDispatch.h"

namespace PurchaseDispatch {

namespace {

struct Row {
    Choice choice;
    Register reg;
    // Purchase, replacement, return; %1 stands for the name.
    const char* titles[3];
};

const Row kRows[] = {
    {Choice::DaySummary, Register::DaySummary,
     {"Daywise Purchase Summary ", "Daywise Replace Purchase Summary ", "Daywise Purchase Return Summary "}},
    {Choice::BillSummary, Register::BillSummary,
     {"Billwise Purchase Summary ", "Billwise Replace Purchase Summary ", "Billwise Purchase Return Summary "}},
    {Choice::AllVouchers, Register::Vouchers,
     {"Detailed Purchase report of all Vouchers ", "Detailed Replace Purchase report of all Vouchers ",
      "Detailed Purchase return report of all Vouchers "}},
    {Choice::OneVoucher, Register::Vouchers,
     {"Detailed Purchase report of Voucher %1", "Detailed Replace Purchase report of Voucher %1",
      "Detailed Purchase return report of Voucher %1"}},
    {Choice::AllProducts, Register::Products,
     {"Purchase report of all Products ", "Replace Purchase report of all Products ",
      "Purchase return report of all Products "}},
    {Choice::ProductGroup, Register::Products,
     {"Purchase report of the Group %1 ", "Replace Purchase report of the Group%1 ",
      "Purchase return report of the Group %1 "}},
    {Choice::OneProduct, Register::Products,
     {"Purchase report of  Product '%1' ", "Replace Purchase report of  Product %1 ",
      "Purchase return report of Product '%1' "}},
    {Choice::PartySummary, Register::BillSummary,
     {"Purchase Summary of %1 ", "Replace Purchase Summary of %1 ", "Purchase return Summary to '%1' "}},
    {Choice::PartyDetail, Register::Vouchers,
     {"Purchase Detail of %1 ", "Replace Purchase Detail of %1 ", "Purchase return Detail of %1 "}},
};

} // namespace

Mode modeOf(bool returns, bool replacementOnly) {
    if (returns) return Mode::Return;
    return replacementOnly ? Mode::Replacement : Mode::Purchase;
}

Dispatch dispatch(Choice choice, Mode mode, const QString& name) {
    for (const Row& r : kRows)
        if (r.choice == choice) {
            QString text = QString::fromLatin1(r.titles[int(mode)]);
            if (text.contains(QLatin1String("%1"))) text = text.arg(name);
            return {r.reg, text};
        }
    return {Register::DaySummary, QString()};
}

} // namespace PurchaseDispatch
