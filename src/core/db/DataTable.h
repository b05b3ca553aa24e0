#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A detached in-memory table of rows read from the server: column names plus values.
// Column names compare without regard to case, as the server's do.
class DataTable {
public:
    DataTable() = default;
    explicit DataTable(QStringList columns) : columns_(std::move(columns)) {}

    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }
    const QStringList& columns() const { return columns_; }
    QString columnName(int col) const { return columns_.value(col); }

    // Index of a column by name, or -1.
    int columnIndex(const QString& name) const;

    QVariant value(int row, int col) const;
    // Throws std::out_of_range when no column has that name: a misspelt column is a program fault.
    QVariant value(int row, const QString& column) const;

    void appendRow(QVector<QVariant> row) { rows_.append(std::move(row)); }
    void reserveRows(int count) { rows_.reserve(count); }
    const QVector<QVariant>& row(int r) const { return rows_.at(r); }
    void setValue(int row, int col, const QVariant& v) { rows_[row][col] = v; }

private:
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
};
