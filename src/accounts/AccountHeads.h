#pragma once

#include <QtGlobal>

// The fixed heads of the chart of accounts every company starts with, by
// their codes in AccountHead; the final accounts walk the tree from them.
namespace AccountHeads {

inline constexpr qint16 kRoot = 1;  // the balance sheet's own head
inline constexpr qint16 kAssets = 2;
inline constexpr qint16 kInventories = 8;
inline constexpr qint16 kDebtors = 9;
inline constexpr qint16 kLiabilities = 15;
inline constexpr qint16 kCapital = 17;
inline constexpr qint16 kCreditors = 24;
inline constexpr qint16 kIncome = 29;
inline constexpr qint16 kDirectIncome = 30;
inline constexpr qint16 kIndirectIncome = 34;
inline constexpr qint16 kExpenses = 36;
inline constexpr qint16 kDirectExpenses = 37;
inline constexpr qint16 kIndirectExpenses = 40;

}  // namespace AccountHeads
