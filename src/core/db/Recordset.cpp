#include "core/db/Recordset.h"

#include <stdexcept>

QVariant Recordset::value(const QString& column) const {
    const int c = table_->columnIndex(column);
    if (c < 0) throw std::out_of_range("no column named " + column.toStdString());
    return table_->value(pos_, c);
}
