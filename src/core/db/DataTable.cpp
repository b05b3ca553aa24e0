#include "core/db/DataTable.h"

#include <stdexcept>

int DataTable::columnIndex(const QString& name) const {
    // Most callers spell the column as the query does: try that first.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i) == name) return i;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant DataTable::value(int row, int col) const {
    if (row < 0 || row >= rows_.size() || col < 0 || col >= columns_.size()) return QVariant();
    return rows_.at(row).at(col);
}

QVariant DataTable::value(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw std::out_of_range("no column named " + column.toStdString());
    return value(row, c);
}
