#pragma once

#include <QString>

#include <optional>

// Entry rules of the opening-stock grid that need no window: the divide key of
// the rate boxes and the switch of a row between its pack and "Single".
//
// The grid's divide key and pack/"Single" switch are `stock/OpeningStockRules`.
namespace OpeningStockRules {

// The divide key: the rate box held `dividendText` when "/" was pressed and
// holds `boxText` at Enter. The divisor is what was typed after the "/": the
// text past the dividend when the dividend stayed in the box (dividendKept),
// else the whole text (the dividend was selected when "/" was pressed, so the
// digits typed next replaced it). A divisor of 0 (or none typed)
// counts as 1. The result is the quotient in the company number format; none
// when the dividend or the box's value is 0 (nothing to divide).
std::optional<QString> divideRate(const QString& dividendText, const QString& boxText, bool dividendKept = true);

// A row's rate cells as they stand in the grid.
struct RowRates {
    QString purRate;
    QString salesRate;
    QString mrp;
    QString amount;
    QString cf;  // column CF
};

// The row switched to the packing whose factor is `newCf`: to the single unit
// (newCf 1) each rate and the amount is divided by the row's factor (with no
// factor, only the purchase rate is emptied); to the pack each is multiplied by
// newCf. Results in the company number format; cf becomes newCf.
RowRates switchPacking(const RowRates& row, int newCf);

}  // namespace OpeningStockRules
