#pragma once

// What a save leaves in the company, read so that two ways of writing one
// document can be held side by side: the program's save and its hand-written
// floor, each over a document of its own numbers, must store the same rows.
// A Look reads the rows of one document (its own numbers bound), each row its
// columns' texts joined by '|' with the columns that carry the document's own
// numbers left out; a running figure (a stock, a balance) is read before and
// after, and what the save added is compared.

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

#include <cstdio>
#include <functional>
#include <map>

namespace BenchRows {

// "(?, ?, ...), (...)": `rows` groups of `columns` placeholders.
inline QString marks(int rows, int columns) {
    QStringList one, all;
    for (int c = 0; c < columns; ++c) one << QStringLiteral("?");
    const QString group = QLatin1Char('(') + one.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (int r = 0; r < rows; ++r) all << group;
    return all.join(QStringLiteral(", "));
}

// The rows `sql` reads with `params`, each as its columns' texts joined by
// '|', leaving out the columns named in `ignored` (any case); sorted.
inline QStringList rows(Connection& c, const QString& sql, const QVariantList& params, const QStringList& ignored = {}) {
    const Recordset rs = c.openRecordset(sql, params);
    const DataTable& t = rs.table();
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < t.columns().size(); ++col) {
            if (ignored.contains(t.columns().at(col), Qt::CaseInsensitive)) continue;
            const QVariant v = t.value(r, col);
            cells << t.columns().at(col) + QLatin1Char('=') + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

// A floor's stock rows, by hand: each of `products` sells `quantity` base
// units of its batch "B1" on `date` at depot 1 (the day's Inventory row made
// or moved, the running stock of product and batch lowered), a statement a
// table.
inline void sellFromBatchB1(Connection& c, const QVariant& date, const QVariantList& products, int quantity) {
    QVariantList movements;
    for (const QVariant& p : products) movements << date << p;
    const QString q = QString::number(quantity);
    c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES ") +
                  QString(marks(int(products.size()), 2))
                      .replace(QStringLiteral("?, ?)"), QStringLiteral("?, ?, 'B1', 1, %1)").arg(q)) +
                  QStringLiteral(" ON DUPLICATE KEY UPDATE Sales = Sales + VALUES(Sales)"),
              movements);
    c.execute(QStringLiteral("UPDATE Product SET stock = stock - %1 WHERE pCode IN ").arg(q) +
                  marks(1, int(products.size())),
              products);
    c.execute(QStringLiteral("UPDATE ProductBatch SET Stock = Stock - %1 WHERE batchcode = 'B1' AND pcode IN ").arg(q) +
                  marks(1, int(products.size())),
              products);
}

// rows() of one table's rows of a document, each put in `out` after the
// table's name, so that the rows of several tables stand in one list.
inline void addRows(QStringList& out, Connection& c, const char* table, const QString& sql, const QVariantList& params,
                    const QStringList& ignored = {}) {
    for (const QString& r : rows(c, sql, params, ignored)) out << QLatin1String(table) + QLatin1Char(' ') + r;
}

// Figures by key (first column the key, second the figure), as numbers.
inline std::map<QString, double> figures(Connection& c, const QString& sql, const QVariantList& params) {
    std::map<QString, double> out;
    const Recordset rs = c.openRecordset(sql, params);
    const DataTable& t = rs.table();
    for (int r = 0; r < t.rowCount(); ++r) out[t.value(r, 0).toString()] = t.value(r, 1).toDouble();
    return out;
}

// What `save` added to the figures `sql` reads (with `params`), each as
// "key=n.nnnn", the unchanged ones left out; sorted.
inline QStringList added(Connection& c, const QString& sql, const std::function<void()>& save,
                         const QVariantList& params = {}) {
    const std::map<QString, double> before = figures(c, sql, params);
    save();
    QStringList out;
    for (const auto& [key, after] : figures(c, sql, params)) {
        const auto b = before.find(key);
        const double was = b == before.end() ? 0 : b->second;
        if (after != was) out << key + QStringLiteral("=%1").arg(after - was, 0, 'f', 4);
    }
    out.sort();
    return out;
}

// "same rows" when `save` and `floor` are equal, else the first rows that
// differ of each side, printed under `what`; false when they differ.
inline bool same(const char* what, const QStringList& save, const QStringList& floor) {
    if (save == floor) return true;
    std::printf("  %s differ: save %lld rows, floor %lld rows\n", what, static_cast<long long>(save.size()),
                static_cast<long long>(floor.size()));
    for (qsizetype i = 0; i < std::max(save.size(), floor.size()); ++i) {
        const QString a = i < save.size() ? save.at(i) : QString(), b = i < floor.size() ? floor.at(i) : QString();
        if (a == b) continue;
        std::printf("    save:  %s\n    floor: %s\n", qPrintable(a), qPrintable(b));
        break;
    }
    return false;
}

}  // namespace BenchRows
