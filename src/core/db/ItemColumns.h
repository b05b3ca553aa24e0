#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class Connection;
class Recordset;

// Reads a figure (or a few) for each of `count` items in one SELECT per hundred
// items, each item's figures in columns of their own, so that every item is
// read as it would be alone and a list of lines costs one round trip.
// `columns(i, params)` gives item i's `width` column expressions, joined by
// commas, appending the values of their placeholders to `params`;
// `read(rs, i, first)` takes item i's figures from column `first` on.
void selectPerItem(Connection& conn, qsizetype count, int width,
                   const std::function<QString(qsizetype i, QVariantList& params)>& columns,
                   const std::function<void(const Recordset& rs, qsizetype i, int first)>& read);
