#pragma once

#include "core/numbers/Money.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>

// Figures read from and written into text without a text of their own in
// between: for readers and rows of many thousand amounts.
namespace decimal4 {

// Money::parse of text in single bytes, as the server writes a figure.
std::optional<Raw> parse(QLatin1StringView text);

// toString(raw, decimals) written into `text` (kTextBytes long, no end mark);
// gives its length.
inline constexpr int kTextBytes = 32;
qsizetype toChars(Raw raw, int decimals, char* text);

}  // namespace decimal4

// An amount from text in single bytes (Money::parse's rules).
inline std::optional<Money> parseMoney(QLatin1StringView text) {
    const auto r = decimal4::parse(text);
    if (!r) return std::nullopt;
    return Money::fromRaw(*r);
}

// fnFormatNumber(value) added to the end of `out`.
void appendFormattedNumber(QString& out, Money value);
