#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The stock level window's lists of products measured against their stock
// limits (Product.minLmt, ReOrdLmt, maxlmt; an empty limit counts 0): each
// product's stock as on `today` (StockRows, every batch and depot, products
// with movements up to today only), one row per product that passes the
// kind's test, no serial number and no total. None passing: no rows, and the
// viewer says there are no records.
namespace StockLevelLists {

enum class Kind {
    BelowMinimum,  // stock at or below the minimum: code, name, stock, minimum, the shortfall (never negative)
    Reorder,       // stock at or below the reorder level: code, name, stock, reorder level
    Overflow,      // a maximum level set and the stock at or above it: code, name, stock, maximum, the excess
};
// The product, the group or every product (the stock level window's scope codes 1, 2, 3).
enum class Scope { OneProduct = 1, Group = 2, All = 3 };

struct Choice {
    Kind kind = Kind::BelowMinimum;
    Scope scope = Scope::All;
    QString code;      // the product's code (empty: a name no product has) or the group's
    QString shown;     // the product's name as typed, or the group's name
    QDate today;
};

// The list by name then code (one product or a group), or by code (all).
RegisterReport build(Connection& conn, const Choice& c);

}  // namespace StockLevelLists
