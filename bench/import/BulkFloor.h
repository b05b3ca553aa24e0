#pragma once

// The floor of the import benches: the server's bulk insert of the rows an
// import writes, in the faster of its two forms, both measured in the same
// run: one multi-row INSERT a block of rows (the client library's array
// binding, a thousand rows a statement, a transaction a block), and LOAD DATA
// of a file holding the same rows (written before the timing, read by the
// server). A server that refuses LOAD DATA (a secure_file_priv of its own, no
// FILE right) leaves the multi-row INSERT alone, and says so.

#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "core/db/RawRows.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace BulkFloor {

// The rows one table takes: its columns, and the values of row i (0 to count-1)
// as their texts (a null QByteArray writes NULL).
struct Table {
    QString name;
    QStringList columns;
    std::function<QList<QByteArray>(int)> row;
};

// The tables' rows inserted a thousand a statement, the tables of a block in
// one transaction; gives the rows written.
inline qsizetype insertBlocks(Connection& c, const QList<Table>& tables, int count) {
    constexpr int kBlock = 1000;
    qsizetype written = 0;
    for (int from = 0; from < count; from += kBlock) {
        const int to = std::min(count, from + kBlock);
        c.BeginTrans();
        for (const Table& t : tables) {
            RawBatch values;
            values.columns = int(t.columns.size());
            for (int i = from; i < to; ++i)
                for (const QByteArray& v : t.row(i)) {
                    if (v.isNull()) values.appendNull();
                    else values.append(v.constData(), v.size());
                }
            QStringList marks;
            for (qsizetype k = 0; k < t.columns.size(); ++k) marks << QStringLiteral("?");
            c.executeBulk(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(t.name, t.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          values, std::vector<bool>(size_t(values.columns), false));
            written += to - from;
        }
        c.CommitTrans();
    }
    return written;
}

// The file LOAD DATA reads for a table: a row a line, its values apart by tabs.
inline bool writeFile(const Table& t, int count, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        const QList<QByteArray> values = t.row(i);
        for (qsizetype k = 0; k < values.size(); ++k) {
            if (k) chunk += '\t';
            chunk += values[k].isNull() ? QByteArray("\\N") : values[k];
        }
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
    return true;
}

// Whether the server refused LOAD DATA (its time then is no floor).
inline bool& loadRefused() {
    static bool refused = false;
    return refused;
}

// LOAD DATA of each table's file; gives the rows written, or -1 (and the
// server's words on stderr) where the server refuses it.
inline qsizetype loadFiles(Connection& c, const QList<Table>& tables, const QStringList& files) {
    qsizetype written = 0;
    try {
        for (qsizetype k = 0; k < tables.size(); ++k)
            written += c.execute(QStringLiteral("LOAD DATA INFILE '%1' INTO TABLE %2 (%3)")
                                     .arg(files[k], tables[k].name, tables[k].columns.join(QStringLiteral(", "))));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "LOAD DATA refused: %s\n", e.what());
        loadRefused() = true;
        return -1;
    }
    return written;
}

// The side of the two forms whose median is the smaller: the floor a target is read against.
inline std::string faster(const std::string& inserts, const std::string& load) {
    const double l = BenchTiming::median(load);
    return !loadRefused() && l > 0 && l < BenchTiming::median(inserts) ? load : inserts;
}

// Each form's time, and which one the targets are read against.
inline void tell(const std::string& inserts, const std::string& load) {
    std::printf("  floor: multi-row INSERT %s, LOAD DATA %s; the faster is the floor\n",
                BenchTiming::shown(BenchTiming::median(inserts)).c_str(),
                !loadRefused() ? BenchTiming::shown(BenchTiming::median(load)).c_str()
                                              : "refused by the server");
}

} // namespace BulkFloor
