#pragma once

#include "core/ui/EntryWindowParts.h"
#include "sales/frmCounterSales.h"

#include <QString>

#include <initializer_list>

// What the counter-sales window's files share: its caption, the name of a
// line's single unit, how a cell's figures read and show, and the cells a
// posted line keeps.
namespace CounterSalesParts {

inline const QString kCaption = QStringLiteral("Counter Sales");
inline const QString kSingle = QStringLiteral("Single");

using EntryTexts::moneyOf;
using EntryTexts::monthText;
using EntryTexts::qtyOf;
inline QString plain(Money m) { return m.toString(); }
inline QString plainQty(Quantity q) { return q.toString(); }

// What a user enters on a line and what its pricing writes: a posting row that
// still reads so is the posted line. A row edited is priced, and stays so
// however it is edited after.
constexpr std::initializer_list<int> kPostedCells = {
    frmCounterSales::kCode,    frmCounterSales::kBatch,   frmCounterSales::kPacking,  frmCounterSales::kQty,
    frmCounterSales::kFree,    frmCounterSales::kMultiRate, frmCounterSales::kRate,   frmCounterSales::kDisc,
    frmCounterSales::kCf,      frmCounterSales::kMrp,     frmCounterSales::kAmount,   frmCounterSales::kTax1Amt,
    frmCounterSales::kTax2Amt, frmCounterSales::kTax3Amt, frmCounterSales::kVatAmt,   frmCounterSales::kDiscAmt,
    frmCounterSales::kCessAmt};

}  // namespace CounterSalesParts
