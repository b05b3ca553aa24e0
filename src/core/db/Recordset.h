#pragma once

#include "core/db/DataTable.h"
#include "core/numbers/Money.h"

#include <memory>

// The rows of one query, walked forward like the program's recordsets:
//   for (auto rs = conn.openRecordset(...); !rs.eof(); rs.moveNext()) rs.value("PCode") ...
// Values are read by column name (any case) or position. A detached copy of the
// rows is available as a DataTable.
//
// Queries return a `Recordset` that is walked forward and read by column name or position; `detach()`
// gives a plain `DataTable`. DECIMAL columns arrive as exact text, so money never passes through a double
// on its way in or out (the driver still tries each DECIMAL value as a double first, so a report of many
// thousand rows selects its amounts `CAST(... AS CHAR)`, the same text without that cost).
class Recordset {
public:
    Recordset() : table_(std::make_shared<DataTable>()) {}
    explicit Recordset(DataTable table) : table_(std::make_shared<DataTable>(std::move(table))) {}

    bool eof() const { return pos_ >= table_->rowCount(); }
    bool isEmpty() const { return table_->rowCount() == 0; }
    void moveNext() { if (!eof()) ++pos_; }
    void moveFirst() { pos_ = 0; }
    int position() const { return pos_; }
    int recordCount() const { return table_->rowCount(); }

    int fieldCount() const { return table_->columnCount(); }
    QString fieldName(int col) const { return table_->columnName(col); }
    bool hasField(const QString& name) const { return table_->columnIndex(name) >= 0; }

    // The current row's value; a null QVariant past the end.
    QVariant value(int col) const { return table_->value(pos_, col); }
    QVariant value(const QString& column) const;

    // Null counts as empty text / zero. Figures are read exactly: an amount or a
    // rate as Money, a stock figure as Quantity (a text that is no number throws
    // ConversionError); a count is value(column).toLongLong().
    QString text(const QString& column) const { return value(column).toString(); }
    Money money(const QString& column) const { return Money::fromVariant(value(column)); }
    Quantity quantity(const QString& column) const { return Quantity::fromVariant(value(column)); }

    DataTable detach() const { return *table_; }
    const DataTable& table() const { return *table_; }

private:
    std::shared_ptr<DataTable> table_;
    int pos_ = 0;
};
