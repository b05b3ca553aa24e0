#pragma once

#include <QDate>
#include <QString>

// A recalled item line: the line with the names shown beside it.
template <class Line>
struct StoredItemLine {
    Line line;
    QString productName;   // empty when the product is gone
    QString manufacturer;  // empty when the product has none
    QDate expiry;          // null when the batch is gone
};
