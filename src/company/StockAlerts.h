#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;
class QWidget;

// Two stock warnings that no menu item calls: the stock-level report (the
// products below their minimum level, above their maximum level, or with
// negative stock) and the per-batch expiry messages.
//
// The year end's stock-level report (`company/StockAlerts`) reads its stocks there too; a new stock report
// reads there rather than writing a sum of its own.
namespace StockAlerts {

// The stock-level report's modes.
enum Mode { BelowMinimum = 1, AboveMaximum = 2, NegativeStock = 3 };

// One product row's cells per mode, for every product with Inventory rows (its
// stock over every date and depot), in product-code order:
//  1. code|name|stock|minimum as stored|difference, when the stock is below the
//     minimum level rounded to a whole number (halves to even; none counts 0);
//  2. group|name|stock|maximum as stored|difference, when the product has a
//     maximum level (above 0 once rounded) and the stock is above it; a product
//     whose group is missing shows an empty group;
//  3. code|name|stock, when the stock is below 0.
// The difference is the rounded level less the stock, without its sign; the
// figures are plain numbers. `found` is set when some product has Inventory
// rows. Another mode throws ConversionError; a failing query DbException.
QStringList stockLevelRows(Connection& conn, int intMode, bool* found = nullptr);

// The report in a new viewer built by `caller` (which it acts under), or
// "Record not found" when no product has Inventory rows. The rows are read
// before the viewer opens, so a failure (shown) leaves none.
void sbStockLevelReport(Connection& conn, int intMode, QWidget* caller);

// The expiry message of each batch, in key order: " <product> has expired <d>
// days back " for a batch whose expiry date lies d days before today, " <product>
// will expire within <d> days " for one that expires within the coming nine days
// (today included). A batch without an expiry date or product code, or whose
// product has an empty name, stops the list: `error` gets why and the messages
// before it stand. A batch whose code names no product shows its product code.
QStringList expiryMessages(Connection& conn, const QDate& today, QString* error = nullptr);

// Shows the messages one box after another (program title), then the error, if
// any, titled `title` (the login window's caption).
void sbShowExpiryMessages(Connection& conn, const QDate& today, const QString& title);

}  // namespace StockAlerts
