#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The bounds of the figures a document's foot takes off or settles: a bill
// discount, an additional or cash discount, a line's discount per cent, an
// amount paid. A figure past them makes the stored figures wrong (a scanned
// code landing in a discount box would book a discount of 8906001122333.00
// and a bill of minus as much), so every window refuses it where the figure
// is typed, when its box is left (the message, the focus kept in the box),
// and its save refuses it again, naming the box, before anything is written.
//
// - A discount is at most what it is taken off (`base`: the net total, the
//   lines' total, a line's amount). A discount below 0 is a charge some
//   windows take (the point of sale's); it is no discount past its base.
// - A discount per cent is from 0 to 100. Below 0 it is no discount: the
//   older windows' lines take nothing off for it yet would store the percent
//   beside a discount of 0, and the purchase invoice's would add it to the
//   line, where a discount amount below 0 is refused as typed.
//   Every save that stores a discount per cent refuses one past these
//   bounds, however it reached the row (typed, pasted from the voucher
//   clipboard, recalled from an older document, a company's discount).
// - A document's total is never below 0. A return's figures are stored as
//   they run (its amount positive, posted to the other side), so it is held
//   to the same bounds.
// - An amount paid that settles the bill (stored with it) is at most the
//   bill. A tendered amount that only shows the change due (the point of
//   sale's `TxtPaid`) is stored nowhere and has no bound. The payment grids
//   of the sales window and the older invoice tell it in their own words
//   ("Total Payment amount does not match with the Bill Amount").
//
// Each check answers the message to show, or nothing when the figure stands.
// `box` is the caption the window shows beside the box ("Bill Discount").
class BillBounds {
public:
    static std::optional<QString> discount(const QString& box, Money discount, Money base);
    static std::optional<QString> discountPercent(const QString& box, Money percent);
    static std::optional<QString> total(const QString& box, Money total);
    static std::optional<QString> paid(const QString& box, Money paid, Money bill);
    // What a line's discount is taken off: its quantity x rate, to the paisa.
    static Money lineValue(Money rate, Quantity quantity);
    // Where a line's discount is taken off more than its value: a line whose
    // VAT is on the MRP (the older forms' pricing) takes it off its value with
    // its taxes, so its worth before the discount (its amount and the
    // discount) bounds it. Nothing otherwise.
    static std::optional<Money> worthBeforeDiscount(bool vatOnMrp, Money amount, Money discount);
    // What bounds a line's discount at its save: its worth before the
    // discount where one was kept (worthBeforeDiscount), else its lineValue.
    static Money lineDiscountBound(const std::optional<Money>& worth, Money rate, Quantity quantity);
    // A discount typed into a line's cell (`cell`, the column's caption): an
    // amount, or, where the cell `takesPercent`, a per cent when it ends in "%"
    // (refused outside 0 to 100 as discountPercent refuses it). While the line
    // has a value (`value`, lineValue), `priced` prices the line with the typed
    // figure (the amount or the per cent, `percent` saying which) and answers
    // what the line then takes off: a discount slab's, not the typed figure,
    // where the product has one; nothing where the line is not priced (no
    // product or batch yet, no figure). Taking off more than the value is
    // refused, named by the amount typed, or by what a per cent takes off.
    static std::optional<QString>
    lineDiscount(const QString& cell, const QString& typed, bool takesPercent, Money value,
                 const std::function<std::optional<Money>(Money figure, bool percent)>& priced);
    // A quantity, rate or discount typed into a line's cell (`cell`, the
    // column's caption) whose line, or the bill with it, comes to an amount a
    // document cannot hold: `figures` works out the amounts with the typed
    // figure, each to fit an amount column (DECIMAL(18,4)); a figure past what
    // the program works out (ConversionError on overflow) is past them too. A
    // refused figure never reaches the line, so no total shows a wrapped amount.
    static std::optional<QString> lineFigure(const QString& cell, const QString& typed,
                                             const std::function<QList<Money>()>& figures);

    // The save's refusal of a figure a check above refused: the check's message
    // and that nothing was saved, under `title`.
    static Outcome refusedSave(const QString& message, const QString& title = kProductName);

    // A box being left with a figure a check refused: the message shown (under
    // `title`, over the box's window). True when it refused; the caller then
    // keeps the focus in the box (cancels its Validate, or gives it back).
    static bool refuseLeaving(QWidget* box, const std::optional<QString>& refusal, const QString& title);
};
