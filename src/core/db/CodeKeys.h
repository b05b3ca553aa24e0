#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>

// Codes (product, batch, ledger) as the server's key compares them, for
// adding up a save's changes by row before one statement writes them all.
namespace CodeKeys {

// True for a code of plain ASCII, which the key's collation compares as its
// upper-case text with the blanks it ends in left off (codeKey); other codes
// are left for the server to compare.
inline bool plain(const QString& code) {
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() < 128; });
}

// True when every item's codes are plain: each of `codes` (a member or a
// function of an item) gives one of its codes.
template <typename Items, typename... Codes>
bool allPlain(const Items& items, Codes... codes) {
    return std::all_of(std::cbegin(items), std::cend(items),
                       [&](const auto& item) { return (plain(std::invoke(codes, item)) && ...); });
}

inline QString key(const QString& code) {
    qsizetype end = code.size();
    while (end > 0 && code.at(end - 1) == QLatin1Char(' ')) --end;
    return code.left(end).toUpper();
}

}  // namespace CodeKeys
