#pragma once

#include <QString>

// What the purchase report window's Show runs for the choice on its criteria
// tabs, and the kind text its title begins with: one row per choice, one
// title per mode (purchases, replacement purchases only, purchase returns).
namespace PurchaseDispatch {

enum class Register { DaySummary, BillSummary, Vouchers, Products };
enum class Mode { Purchase, Replacement, Return };
enum class Choice {
    DaySummary,    // Summary tab, "Day wise Summary"
    BillSummary,   // Summary tab, "Bill wise Summary"
    AllVouchers,   // Voucher No tab, "All"
    OneVoucher,    // Voucher No tab, "Single"
    AllProducts,   // Product tab, "All"
    ProductGroup,  // Product tab, "Group"
    OneProduct,    // Product tab, "Single"
    PartySummary,  // Party tab, "Summary"
    PartyDetail,   // Party tab, "Detail"
};

// A return window is in return mode whatever its box says; a purchase window
// with "Replacement Purchases Only" ticked in replacement mode.
Mode modeOf(bool returns, bool replacementOnly);

struct Dispatch {
    Register reg;
    QString kindText;
};
// The register and the kind text of a choice in a mode; `name` is the voucher
// number, group, product or party name the choice's text names.
Dispatch dispatch(Choice choice, Mode mode, const QString& name = QString());

} // namespace PurchaseDispatch
