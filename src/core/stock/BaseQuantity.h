#pragma once

#include "core/numbers/Money.h"

// The quantity of a line in base units (what the stock and the Inventory
// movements count): the quantity in packs times the pack's conversion factor,
// and the free quantity as the line's kind counts it.
//
// The stock a line moves is `baseQuantity(qty, cf, free, FreeQuantity::…)` (`core/stock/BaseQuantity.h`),
// the variant the window's kind of line takes.
enum class FreeQuantity {
    NotCounted,  // the free goods move no stock (or the line has none)
    BaseUnits,   // the free quantity is in base units: added after the factor
    Packs,       // the free quantity is in packs, like the quantity: multiplied too
};

template <typename Factor>
Quantity baseQuantity(Quantity qty, Factor cf, Quantity free = Quantity(),
                      FreeQuantity counted = FreeQuantity::NotCounted) {
    switch (counted) {
    case FreeQuantity::NotCounted: return qty * cf;
    case FreeQuantity::BaseUnits: return qty * cf + free;
    case FreeQuantity::Packs: return (qty + free) * cf;
    }
    return qty * cf;
}

// A conversion factor as the whole number of base units a batch keeps in its
// cf column: the fraction dropped.
inline qint64 wholeCf(Quantity cf) { return cf.raw() / Quantity::Scale; }
