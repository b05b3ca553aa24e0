#pragma once

#include "core/numbers/Money.h"

#include <QString>

#include <optional>

// The figures of one product line of a sales window as its cells hold them
// (text). A cell's value is its leading number ("12.5kg" is 12.5, "Single"
// and empty text are 0); written back as the plain decimal text of a number
// ("12.5", "180") unless a rule names the company's number format.
namespace LineFigures {

Money cellValue(const QString& text);
QString plainText(Money value);

// The Qty cell after its editor closes with `typed`: empty text empties the
// cell, a value below 0 stores "0", a text starting with one of "%$!^*@#&"
// stores its value when above 0 and otherwise keeps `current`; anything else is
// stored as typed.
QString quantityCell(const QString& typed, const QString& current);
// The Free cell after its editor closes: none (keep the cell) for a flagged
// text; the text as typed when its value is above 0, else "0".
std::optional<QString> freeCell(const QString& typed);
// What the Free editor opens with: empty for a value of 0, else the plain value.
QString freeEditorText(const QString& cell);

// The Tot. Disc typed: an amount, or a percentage ("10%") of Qty x Rate. None
// when the text is a "%" with no number before it.
std::optional<Money> discount(const QString& typed, const QString& rateCell, const QString& qtyCell);

// An invoice drawn from a delivery note never takes more than was delivered.
inline bool exceedsDelivered(const QString& typed, Money delivered) { return cellValue(typed) > delivered; }

}  // namespace LineFigures
