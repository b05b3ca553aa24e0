#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;
class QWidget;

// Inventory > Short Expiry (F3): the batches with stock today that expire from
// today up to the company's near-expiry limit (NearExpiry, the setting
// ShortExpiring), with their stock and its value at the receiving rates
// (GiveBatchStockOn), in the report viewer. Installed as
// ShellHooks::sbShortExpiryAlert.
//
// The short-expiry report (F3, `company/ShortExpiryReport`, installed as `ShellHooks::sbShortExpiryAlert`)
// takes its limit from the one near-expiry rule, `core/stock/NearExpiry`.
namespace ShortExpiryReport {

inline constexpr int kMenuId = 168;
inline constexpr int kReportId = 37;

struct Row {
    QString productCode;
    QString productName;
    QString batchCode;
    QDate expiry;
    Quantity stock;   // base units, every depot, movements up to today
    Money value;
};

struct Report {
    QString caption;          // the page caption ("Products that will Expire Within 1 Months")
    bool candidates = false;  // some batch expires within the period
    QList<Row> rows;          // those of them with stock, by product name, then expiry
    Quantity totalStock;
    Money totalValue;
};

// The report's rows. A setting without "-" cannot be read and throws
// ConversionError; a failing query throws DbException.
Report build(Connection& conn, const QString& setting, const QDate& today, const QDate& periodFrom);

// A row's cells and the total row's, as the viewer shows them ("|" between cells).
QString rowText(const Row& row);
QString totalText(const Report& report);

// The menu command: the right of menu 168, the rows, then the viewer (built
// only once the rows are read, so a failure leaves none), or "No Records".
void sbShortExpiryReport();

}  // namespace ShortExpiryReport
