#include "stock/StockAdjustTypes.h"

#include "core/numbers/Rounding.h"
#include "core/state/ProgramState.h"
#include "platform/ProductName.h"

namespace {

// The design headings and widths of the damage and the excess grid (the
// shortage window sets its own at every Clear).
const QString kDamageFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product                                          |<Manufacture                "
    "|<Batch                      |<Expiry Date              |>Qty        |>Rate           ||>Amount            ;|x");
const QString kExcessFormat = QStringLiteral(
    "^   |>Sl No:|<Code     |<Product                                           |<Manufacture            "
    "|<Batch                 |<Expiry Date         |>Qty         |>Rate              ||>Amount               ;|x");

const StockAdjustType kTypes[] = {
    {StockAdjustKind::Damage, QStringLiteral("frmDamage"), QStringLiteral("Damage"), QStringLiteral("DG"),
     InventoryColumn::DMG, QStringLiteral("-"), QStringLiteral("+"), 36, QStringLiteral("DAMAGE"), 21,
     QStringLiteral("Damage &    (*.dz)|*.dz"), false, false, QStringLiteral(" can't be saved"),
     QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"), QStringLiteral("Add remarks"),
     QStringLiteral("the grid when you reopen the form."), false, false, false, QStringLiteral("Damage"), false, 0,
     0, 0, 0, kDamageFormat},
    {StockAdjustKind::Excess, QStringLiteral("frmExcess"), QStringLiteral("Excess"), QStringLiteral("EX"),
     InventoryColumn::EX, QStringLiteral("+"), QStringLiteral("-"), 35, QStringLiteral("EXCESS"), 20,
     QStringLiteral("Excess &    (*.ez)|*.ez"), true, true, QStringLiteral(" can't be saved."),
     QStringLiteral("Tick if you want to Print Voucher while saving(Alt+V)"), QStringLiteral("Add remarks"),
     QStringLiteral("the grid when you reopen the form."), true, true, false, QStringLiteral("Excess"), false, 1000,
     9, 80, 15, kExcessFormat},
    {StockAdjustKind::Shortage, QStringLiteral("frmShortage"), QStringLiteral("Shortage"), QStringLiteral("SH"),
     InventoryColumn::SH, QStringLiteral("-"), QStringLiteral("+"), 34, QStringLiteral("SHORTAGE"), 19,
     QStringLiteral("Shortage &    (*.sz)|*.sz"), false, true, QStringLiteral(" can't be saved."),
     QStringLiteral("Check if you want to Print Voucher while saving(Alt+V)"), QStringLiteral("Enter remarks"),
     QStringLiteral("the grid when you reopen the form"), true, false, true, kProductName, true, 1000,
     9, 80, 15, kDamageFormat},
};

}  // namespace

Money StockAdjustType::lineAmount(Quantity qty, Money rate, Money bonusPercent) const {
    return lineAmount(qty, rate, bonusPercent, gDecimalPlaces);
}

Money StockAdjustType::lineAmount(Quantity qty, Money rate, Money bonusPercent, int decimals) const {
    const Money gross = rate * qty;
    return ::lineAmount(bonusInAmount ? gross - gross * bonusPercent / 100 : gross, decimals);
}

const StockAdjustType& stockAdjustType(StockAdjustKind kind) {
    for (const StockAdjustType& t : kTypes)
        if (t.kind == kind) return t;
    return kTypes[0];
}

const StockAdjustType* stockAdjustTypeOfWindow(const QString& windowName) {
    for (const StockAdjustType& t : kTypes)
        if (t.windowName == windowName) return &t;
    return nullptr;
}
