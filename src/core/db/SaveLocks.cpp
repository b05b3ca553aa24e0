#include "core/db/SaveLocks.h"

#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/KeptTexts.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

QString marks(qsizetype n, const QString& one, const QString& joint) {
    QString out;
    out.reserve(n * (one.size() + joint.size()));
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0) out += joint;
        out += one;
    }
    return out;
}

// The condition naming `n` ProductBatch keys, each bound as its product and
// batch code: one list of pairs, which the server reads as ranges of the
// primary key and plans at a fraction of the cost of as many ORed pairs.
QString batchKeysIn(qsizetype n) {
    return QStringLiteral("(pcode, batchcode) IN (") + marks(n, QStringLiteral("(?, ?)"), QStringLiteral(", ")) +
           QLatin1Char(')');
}

// The column of a ProductBatch row that names the checked pairs it answers,
// as the server compares their codes: their places, comma-separated; bound
// to the checked pairs' codes.
QString answeredSql(int askedCount) {
    QStringList answers;
    for (int c = 0; c < askedCount; ++c) answers << QStringLiteral("IF(pcode = ? AND batchcode = ?, '%1', NULL)").arg(c);
    return answers.isEmpty() ? QStringLiteral("NULL")
                             : QStringLiteral("CONCAT_WS(',', ") + answers.join(QStringLiteral(", ")) +
                                   QStringLiteral(")");
}

void markAnswered(const QVariant& places, QList<bool>& onFile) {
    for (const QString& place : places.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) onFile[place.toInt()] = true;
}

// The rows `batches` asks to lock, each once (codes trimmed, case aside, as
// the keys compare them), and the first `checked` pairs to check, each once.
struct StockAsked {
    QVariantList products, pairs, asked;  // asked: the checked pairs' codes
    QList<int> columnOf;                  // each checked pair's place in asked, -1 for a pair without product
    int askedCount = 0;
};

StockAsked stockAsked(const QList<std::pair<QString, QString>>& batches, qsizetype checked) {
    StockAsked a;
    std::vector<QString> pcs, bcs;
    pcs.reserve(size_t(batches.size()));
    bcs.reserve(size_t(batches.size()));
    for (const auto& [p, b] : batches) {
        pcs.push_back(p.trimmed());
        bcs.push_back(b.trimmed());
    }
    const auto code = [](const QString& c) -> const QString& { return c; };
    if (CodeKeys::allPlain(pcs, code) && CodeKeys::allPlain(bcs, code)) {
        // Plain codes: grouped by their keys without a key text made. The
        // checked pairs come first, so their groups are numbered first.
        std::vector<int> named;  // the items with a product
        named.reserve(pcs.size());
        for (size_t i = 0; i < pcs.size(); ++i)
            if (!pcs[i].isEmpty()) named.push_back(int(i));
        const qsizetype n = qsizetype(named.size());
        // One sort groups both: a product's pairs are the runs within its own.
        const auto of = [&](const std::vector<QString>& codes, int i) -> const QString& {
            return codes[size_t(named[size_t(i)])];
        };
        const CodeKeys::NestedGroups g = CodeKeys::nestedGroupsInOrderMet(
            n, [&](int i, int j) { return CodeKeys::comparePlain(of(pcs, i), of(pcs, j)); },
            [&](int i, int j) { return CodeKeys::comparePlain(of(bcs, i), of(bcs, j)); });
        a.products.reserve(g.outerCount);
        a.pairs.reserve(2 * g.innerCount);
        qsizetype k = 0;  // the next item with a product
        for (size_t i = 0; i < pcs.size(); ++i) {
            const bool hasProduct = k < n && size_t(named[size_t(k)]) == i;
            if (qsizetype(i) < checked) a.columnOf << (hasProduct ? g.inner[size_t(k)] : -1);
            if (!hasProduct) continue;
            // Groups are numbered as they are first met: a new one is the next number.
            if (g.outer[size_t(k)] == a.products.size()) a.products << pcs[i];
            if (g.inner[size_t(k)] == a.pairs.size() / 2) {
                a.pairs << pcs[i] << bcs[i];
                if (qsizetype(i) < checked) {
                    a.asked << pcs[i] << bcs[i];
                    ++a.askedCount;
                }
            }
            ++k;
        }
        return a;
    }
    QSet<QString> seenProducts, seenPairs;
    QHash<QString, int> column;  // a checked pair's place, by its key
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const QString& pc = pcs[size_t(i)];
        const QString& bc = bcs[size_t(i)];
        const QString upper = pc.toUpper();
        const QString key = upper + QLatin1Char('\x1f') + bc.toUpper();
        if (i < checked) {
            if (pc.isEmpty()) {
                a.columnOf << -1;
            } else {
                const auto it = column.constFind(key);
                if (it == column.constEnd()) {
                    a.columnOf << int(column.size());
                    column.insert(key, int(column.size()));
                    a.asked << pc << bc;
                } else {
                    a.columnOf << *it;
                }
            }
        }
        if (pc.isEmpty()) continue;
        if (!seenProducts.contains(upper)) {
            seenProducts.insert(upper);
            a.products << pc;
        }
        if (!seenPairs.contains(key)) {
            seenPairs.insert(key);
            a.pairs << pc << bc;
        }
    }
    a.askedCount = int(column.size());
    return a;
}

// The first checked pair of `batches` that no locked row answers.
std::optional<std::pair<QString, QString>> firstMissing(const QList<std::pair<QString, QString>>& batches,
                                                        const StockAsked& a, const QList<bool>& onFile) {
    for (qsizetype i = 0; i < a.columnOf.size(); ++i)
        if (a.columnOf[i] < 0 || !onFile[a.columnOf[i]])
            return std::pair{batches[i].first.trimmed(), batches[i].second.trimmed()};
    return std::nullopt;
}

}  // namespace


// The primary key is named so that the server reads the rows by ranges of the
// key, in its order, and locks only them (a table scan would lock every row).
// The checked pairs are columns of the batch statement, one per pair, so the
// rows it locks tell which pairs they answer.
std::optional<std::pair<QString, QString>> lockStockRows(Connection& conn,
                                                         const QList<std::pair<QString, QString>>& batches,
                                                         qsizetype checked) {
    return lockStockRowsReading(conn, batches, checked, {}, nullptr);
}

std::optional<std::pair<QString, QString>> lockStockRowsReading(Connection& conn,
                                                                const QList<std::pair<QString, QString>>& batches,
                                                                qsizetype checked, const QStringList& columns,
                                                                Recordset* rows) {
    const StockAsked a = stockAsked(batches, checked);
    QList<bool> onFile(a.askedCount, false);
    if (!a.products.isEmpty()) {
        conn.openRecordset(QStringLiteral("SELECT pCode FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (") +
                               marks(a.products.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                               QStringLiteral(") ORDER BY pCode FOR UPDATE"),
                           a.products);
        QStringList found{QStringLiteral("pcode")};
        for (int c = 0; c < a.askedCount; ++c) found << QStringLiteral("(pcode = ? AND batchcode = ?)");
        // The columns asked for come after the checks.
        found << QStringLiteral("batchcode") << columns;
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + found.join(QStringLiteral(", ")) +
                                              QStringLiteral(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                                              batchKeysIn(a.pairs.size() / 2) +
                                              QStringLiteral(" ORDER BY pcode, batchcode FOR UPDATE"),
                                          a.asked + a.pairs);
        for (; !rs.eof(); rs.moveNext())
            for (int c = 0; c < a.askedCount; ++c)
                if (rs.value(c + 1).toInt() != 0) onFile[c] = true;
        if (rows) {
            rs.moveFirst();
            *rows = std::move(rs);
        }
    }
    return firstMissing(batches, a, onFile);
}

bool rowsOfPlainCodes(const QList<std::pair<QString, QString>>& batches, const DataTable& rows) {
    for (const auto& [product, batch] : batches)
        if (!CodeKeys::plain(product) || !CodeKeys::plain(batch)) return false;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (!CodeKeys::plain(rows.value(r, 0).toString()) || !CodeKeys::plain(rows.value(r, 1).toString())) return false;
    return true;
}

std::optional<std::pair<QString, QString>> firstBatchNotAmong(const QList<std::pair<QString, QString>>& batches,
                                                              const DataTable& rows) {
    // The rows' codes read once, in their keys' order, and each batch looked for among them.
    std::vector<std::pair<QString, QString>> stored;
    stored.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) stored.emplace_back(rows.value(r, 0).toString(), rows.value(r, 1).toString());
    const auto before = [](const std::pair<QString, QString>& x, const std::pair<QString, QString>& y) {
        const int p = CodeKeys::comparePlain(x.first, y.first);
        return p != 0 ? p < 0 : CodeKeys::comparePlain(x.second, y.second) < 0;
    };
    std::sort(stored.begin(), stored.end(), before);
    for (const auto& [p, b] : batches) {
        std::pair<QString, QString> asked{p.trimmed(), b.trimmed()};
        const auto it = std::lower_bound(stored.cbegin(), stored.cend(), asked, before);
        const bool onFile = !asked.first.isEmpty() && it != stored.cend() && !before(asked, *it);
        if (!onFile) return asked;
    }
    return std::nullopt;
}

void lockLedgerRows(Connection& conn, const QStringList& ledgerCodes) {
    QVariantList codes;
    QSet<QString> seen;
    for (const QString& c : ledgerCodes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seen.contains(code.toUpper())) continue;
        seen.insert(code.toUpper());
        codes << code;
    }
    if (codes.isEmpty()) return;
    conn.openRecordset(QStringLiteral("SELECT LedCode FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                           marks(codes.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                           QStringLiteral(") ORDER BY LedCode FOR UPDATE"),
                       codes);
}

QStringList voucherLedgerCodes(Connection& conn, const QString& vtype, qint64 vno) {
    QStringList codes;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT DISTINCT LedCode FROM GeneralLedger WHERE VType = ? AND VNo = ?"), {vtype, vno});
    for (; !rs.eof(); rs.moveNext()) codes << rs.text(QStringLiteral("LedCode")).trimmed();
    return codes;
}

QList<std::pair<QString, QString>> storedDocumentBatches(Connection& conn, int code) {
    QList<std::pair<QString, QString>> batches;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT PCode, BatchCode FROM transactiondetail WHERE Code = ?"),
                                      {code});
    for (; !rs.eof(); rs.moveNext())
        batches << std::pair{rs.text(QStringLiteral("PCode")), rs.text(QStringLiteral("BatchCode"))};
    return batches;
}

QList<QVector<QVariant>> lockStockAndLedgerRows(Connection& conn, const QList<std::pair<QString, QString>>& batches,
                                               const QStringList& ledgerCodes, const QStringList& batchColumns) {
    const LockingParts lock = stockAndLedgerLockParts(batches, ledgerCodes, batchColumns, 0);
    QList<QVector<QVariant>> locked;
    if (lock.parts.isEmpty()) return locked;
    const Recordset rs = conn.openRecordset(lock.parts.join(QStringLiteral(" UNION ALL ")), lock.params);
    const DataTable& t = rs.table();
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, 0).toInt() == 1) locked << t.row(r).mid(1);
    return locked;
}

namespace {

// The rows the stock and ledger locks name, each once (codes trimmed, letter
// case aside, as the keys compare them), in the order given: the products and
// the (product, batch) code pairs of `batches`, and the ledgers.
struct RowsToLock {
    QVariantList products, pairs, ledgers;
};

RowsToLock rowsToLock(const QList<std::pair<QString, QString>>& batches, const QStringList& ledgerCodes) {
    StockAsked asked = stockAsked(batches, 0);
    RowsToLock rows{std::move(asked.products), std::move(asked.pairs), {}};
    QSet<QString> seenLedgers;
    for (const QString& c : ledgerCodes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seenLedgers.contains(code.toUpper())) continue;
        seenLedgers.insert(code.toUpper());
        rows.ledgers << code;
    }
    return rows;
}

}  // namespace

LockingParts stockAndLedgerLockParts(const QList<std::pair<QString, QString>>& batches, const QStringList& ledgerCodes,
                                     const QStringList& batchColumns, int firstPart,
                                     const QStringList& productColumns) {
    const RowsToLock named = rowsToLock(batches, ledgerCodes);
    const QVariantList& products = named.products;
    const QVariantList& pairs = named.pairs;
    const QVariantList& ledgers = named.ledgers;
    // Every part names the same columns: which part, a code, a batch code, then
    // the batch columns asked for. Its order (kept by its limit, which no key
    // list can pass) has the server read the rows by ranges of the key, as
    // lockStockRows does: a scan would lock every row of a small table.
    const auto column = [](const QString& c) {
        return c.isEmpty() ? QStringLiteral(", NULL") : QStringLiteral(", ") + Connection::quoteIdentifier(c);
    };
    QString extra, none, productExtra;
    for (qsizetype i = 0; i < batchColumns.size(); ++i) {
        extra += column(batchColumns.at(i));
        none += QStringLiteral(", NULL");
        productExtra += column(productColumns.value(i));
    }
    LockingParts lock;
    if (!products.isEmpty()) {
        lock.parts << QStringLiteral("(SELECT %1 AS part, pCode AS code, NULL AS batch").arg(firstPart) + productExtra +
                          QStringLiteral(" FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (") +
                          marks(products.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                          QStringLiteral(") ORDER BY pCode LIMIT %1 FOR UPDATE)").arg(products.size());
        lock.parts << QStringLiteral("(SELECT %1, pcode, batchcode").arg(firstPart + 1) + extra +
                          QStringLiteral(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                          batchKeysIn(pairs.size() / 2) +
                          QStringLiteral(" ORDER BY pcode, batchcode LIMIT %1 FOR UPDATE)").arg(pairs.size() / 2);
        lock.params << products << pairs;
    }
    if (!ledgers.isEmpty()) {
        lock.parts << QStringLiteral("(SELECT %1, LedCode, NULL").arg(firstPart + 2) + none +
                          QStringLiteral(" FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                          marks(ledgers.size(), QStringLiteral("?"), QStringLiteral(", ")) +
                          QStringLiteral(") ORDER BY LedCode LIMIT %1 FOR UPDATE)").arg(ledgers.size());
        lock.params << ledgers;
    }
    return lock;
}

namespace {

// What the text of lockTurnCountersAndStockReading's statement is made of:
// the same shape gives the same text, its values bound apart.
struct TurnSqlShape {
    const QStringList& columns;
    qsizetype others, products, pairs;
    int askedCount;
    bool answeredHere, lockStock;
    const QString& alsoRead;
    const QList<ReadPart>& alsoParts;
};

QString buildTurnCountersAndStockSql(const TurnSqlShape& shape) {
    const qsizetype others = shape.others, products = shape.products, pairs = shape.pairs;
    const QString& alsoRead = shape.alsoRead;
    const QList<ReadPart>& alsoParts = shape.alsoParts;
    const bool lockStock = shape.lockStock;
    // Every part gives the same columns: which part, a counter's name and
    // value, a product and batch code, the checked pairs a batch row answers
    // (their places, comma-separated), then `columns`. The counters are apart
    // from the stock codes, so no column mixes two tables' texts. Each part
    // keeps its key order by its limit (a part without one loses its ORDER BY)
    // and reads by ranges of the key, locking only the rows it names.
    QString none, extra, headColumns;
    for (const QString& c : shape.columns) {
        const QString q = Connection::quoteIdentifier(c);
        headColumns += QLatin1String(", NULL AS ") + q;
        none += QLatin1String(", NULL");
        extra += QLatin1String(", ") + q;
    }
    QString sql;
    sql.reserve(1024 + 16 * (others + products + 2 * pairs) + alsoRead.size());
    sql += QLatin1String("(SELECT 0 AS part, ParamName AS name, ParamValue AS value, NULL AS pcode, "
                         "NULL AS batchcode, NULL AS answered");
    sql += headColumns;
    sql += QLatin1String(" FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName = ? FOR UPDATE)");
    const auto appendMarks = [&](qsizetype n, QLatin1String one) {
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0) sql += QLatin1String(", ");
            sql += one;
        }
    };
    if (others > 0) {
        sql += QLatin1String(" UNION ALL (SELECT 1, ParamName, ParamValue, NULL, NULL, NULL");
        sql += none;
        sql += QLatin1String(" FROM paramlist FORCE INDEX (PRIMARY) WHERE ParamName IN (");
        appendMarks(others, QLatin1String("?"));
        sql += QLatin1String(") ORDER BY ParamName LIMIT ") + QString::number(others) +
               QLatin1String(" FOR UPDATE)");
    }
    if (products > 0) {
        if (lockStock) {
            sql += QLatin1String(" UNION ALL (SELECT 2, NULL, NULL, pCode, NULL, NULL");
            sql += none;
            sql += QLatin1String(" FROM Product FORCE INDEX (PRIMARY) WHERE pCode IN (");
            appendMarks(products, QLatin1String("?"));
            sql += QLatin1String(") ORDER BY pCode LIMIT ") + QString::number(products) +
                   QLatin1String(" FOR UPDATE)");
        }
        // Rows read as last committed lock nothing: their order is no matter
        // (they are taken by their codes), and the server reads them sooner
        // without one.
        sql += QLatin1String(" UNION ALL (SELECT 3, NULL, NULL, pcode, batchcode, ");
        sql += shape.answeredHere ? QStringLiteral("NULL") : answeredSql(shape.askedCount);
        sql += extra;
        sql += QLatin1String(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE (pcode, batchcode) IN (");
        appendMarks(pairs, QLatin1String("(?, ?)"));
        sql += lockStock ? QLatin1String(") ORDER BY pcode, batchcode LIMIT ") + QString::number(pairs) +
                               QLatin1String(" FOR UPDATE)")
                         : QStringLiteral("))");
    }
    if (!alsoRead.isEmpty()) {
        sql += QLatin1String(" UNION ALL (SELECT 4, NULL, ");
        sql += alsoRead;
        sql += QLatin1String(", NULL, NULL, NULL");
        sql += none;
        sql += QLatin1Char(')');
    }
    for (qsizetype i = 0; i < alsoParts.size(); ++i) {
        sql += QLatin1String(" UNION ALL (SELECT ") + QString::number(5 + i) + QLatin1String(", ");
        sql += alsoParts.at(i).columns;
        sql += none;
        sql += QLatin1Char(' ');
        sql += alsoParts.at(i).from;
        sql += QLatin1Char(')');
    }
    return sql;
}

// The statement's text for `shape`: made once for each shape a thread's saves
// meet (a save of the same lines, batches and parts meets its own again) and
// kept, a few dozen at most.
QString turnCountersAndStockSql(const TurnSqlShape& shape) {
    QString key;
    key.reserve(64 + shape.alsoRead.size() + 128 * shape.alsoParts.size());
    for (const qsizetype n : {shape.others, shape.products, shape.pairs, qsizetype(shape.askedCount)}) {
        key += QString::number(n);
        key += QLatin1Char('\x1f');
    }
    key += QLatin1Char(shape.answeredHere ? 'h' : 's');
    key += QLatin1Char(shape.lockStock ? 'l' : 'r');
    for (const QString& c : shape.columns) {
        key += QLatin1Char('\x1f');
        key += c;
    }
    key += QLatin1Char('\x1e');
    key += shape.alsoRead;
    for (const ReadPart& part : shape.alsoParts) {
        key += QLatin1Char('\x1e');
        key += part.columns;
        key += QLatin1Char('\x1f');
        key += part.from;
    }
    thread_local KeptTexts kept(48);
    return kept.of(key, [&] { return buildTurnCountersAndStockSql(shape); });
}

}  // namespace

// What a lock read sent keeps for its take: the query and what its rows are
// read by.
struct SentTurnLocks::Sent {
    Connection* conn = nullptr;
    SentQuery query;
    QList<std::pair<QString, QString>> batches;
    StockAsked asked;
    QStringList columns;
    bool answeredHere = false;
    // The checked pairs in their keys' order, for finding a row's among them.
    std::vector<std::pair<QString, QString>> askedCodes;
    std::vector<int> placeOf;
};

namespace {

int comparePairs(QStringView p1, QStringView b1, QStringView p2, QStringView b2) {
    const int p = CodeKeys::comparePlain(p1, p2);
    return p != 0 ? p : CodeKeys::comparePlain(b1, b2);
}

}  // namespace

SentTurnLocks::SentTurnLocks() = default;
SentTurnLocks::SentTurnLocks(SentTurnLocks&&) noexcept = default;
SentTurnLocks& SentTurnLocks::operator=(SentTurnLocks&&) noexcept = default;
SentTurnLocks::~SentTurnLocks() = default;

bool SentTurnLocks::pending() const { return sent_ && sent_->query.pending(); }

SentTurnLocks sendTurnCountersAndStockReading(Connection& conn, const QString& type, const QStringList& counters,
                                              const QList<std::pair<QString, QString>>& batches, qsizetype checked,
                                              const QStringList& columns, const QString& alsoRead,
                                              const QVariantList& alsoParams, StockRows stockRows,
                                              const QList<ReadPart>& alsoParts, const QVariantList& alsoPartsParams) {
    auto s = std::make_unique<SentTurnLocks::Sent>();
    s->conn = &conn;
    s->batches = batches;
    s->columns = columns;
    const QString turn = type.trimmed();
    QVariantList others;
    // Each counter once, its name compared as the key compares it (a save
    // names a few).
    const auto named = [&](const QString& name) {
        if (name.compare(turn, Qt::CaseInsensitive) == 0) return true;
        return std::any_of(others.cbegin(), others.cend(), [&](const QVariant& o) {
            return name.compare(*static_cast<const QString*>(o.constData()), Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString& n : counters) {
        const QString name = n.trimmed();
        if (name.isEmpty() || named(name)) continue;
        others << name;
    }
    s->asked = stockAsked(batches, checked);
    const StockAsked& a = s->asked;
    // Checked pairs of plain codes are answered at the take, by their keys,
    // from the codes of the rows locked; the server answers the others.
    s->answeredHere = CodeKeys::allPlain(a.asked, &QVariant::toString);
    const bool answeredHere = s->answeredHere;
    const bool lockStock = stockRows == StockRows::Locked;
    // The batch rows' columns stand in every part only where a batch row is
    // read: a statement of counters and parts alone gives none of them (the
    // rows taken keep their names all the same).
    static const QStringList noColumns;
    const QStringList& readColumns = a.products.isEmpty() ? noColumns : columns;
    const TurnSqlShape shape{readColumns,  others.size(), a.products.size(), a.pairs.size() / 2, a.askedCount,
                             answeredHere, lockStock,     alsoRead,          alsoParts};
    QVariantList params;
    params.reserve(1 + others.size() + a.products.size() + a.asked.size() + a.pairs.size() + alsoParams.size() +
                   alsoPartsParams.size());
    params << turn;
    if (!others.isEmpty()) params << others;
    if (!a.products.isEmpty()) {
        if (lockStock) params << a.products;
        if (!answeredHere) params << a.asked;
        params << a.pairs;
    }
    if (!alsoRead.isEmpty()) params << alsoParams;
    params << alsoPartsParams;
    s->query = conn.sendQuery(turnCountersAndStockSql(shape), params);
    // What the take finds the rows' pairs by is made while the server answers.
    if (answeredHere) {
        s->askedCodes.reserve(size_t(a.askedCount));
        for (int c = 0; c < a.askedCount; ++c)
            s->askedCodes.push_back({a.asked.at(2 * c).toString(), a.asked.at(2 * c + 1).toString()});
        s->placeOf.resize(s->askedCodes.size());
        std::iota(s->placeOf.begin(), s->placeOf.end(), 0);
        const auto& codes = s->askedCodes;
        std::sort(s->placeOf.begin(), s->placeOf.end(), [&](int x, int y) {
            return comparePairs(codes[size_t(x)].first, codes[size_t(x)].second, codes[size_t(y)].first,
                                codes[size_t(y)].second) < 0;
        });
    }
    SentTurnLocks out;
    out.sent_ = std::move(s);
    return out;
}

std::optional<std::pair<QString, QString>> SentTurnLocks::take(QHash<QString, QString>& counterValues,
                                                                Recordset* rows, QString* alsoValue,
                                                                QList<QVector<QVariant>>* alsoRows) {
    if (!sent_) throw std::logic_error("SentTurnLocks::take: nothing sent, or taken already");
    const std::unique_ptr<Sent> s = std::move(sent_);
    const StockAsked& a = s->asked;
    const bool answeredHere = s->answeredHere;
    const auto& askedCodes = s->askedCodes;
    const auto& placeOf = s->placeOf;
    bool askServer = false;  // a row whose codes only the server compares
    const Recordset rs = s->query.take();
    const DataTable& t = rs.table();
    QStringList batchColumns{QStringLiteral("pcode"), QStringLiteral("batchcode")};
    batchColumns << s->columns;
    DataTable locked(batchColumns);
    QList<bool> onFile(a.askedCount, false);
    counterValues.clear();
    for (int r = 0; r < t.rowCount(); ++r) {
        const QVector<QVariant>& row = t.row(r);
        const int part = row.at(0).toInt();
        if (part <= 1) {
            counterValues.insert(row.at(1).toString().trimmed().toUpper(),
                                 row.at(2).isNull() ? QString() : row.at(2).toString());
        } else if (part == 3) {
            if (!answeredHere) {
                markAnswered(row.at(5), onFile);
            } else if (const QString pc = row.at(3).toString(), bc = row.at(4).toString();
                       CodeKeys::plain(pc) && CodeKeys::plain(bc)) {
                const auto it = std::lower_bound(placeOf.begin(), placeOf.end(), 0, [&](int x, int) {
                    return comparePairs(askedCodes[size_t(x)].first, askedCodes[size_t(x)].second, pc, bc) < 0;
                });
                if (it != placeOf.end() &&
                    comparePairs(askedCodes[size_t(*it)].first, askedCodes[size_t(*it)].second, pc, bc) == 0)
                    onFile[*it] = true;
            } else {
                askServer = true;
            }
            QVector<QVariant> batchRow;
            batchRow.reserve(row.size() - 4);
            batchRow << row.at(3) << row.at(4);
            for (qsizetype i = 6; i < row.size(); ++i) batchRow << row.at(i);
            locked.appendRow(std::move(batchRow));
        } else if (part == 4 && alsoValue) {
            *alsoValue = row.at(2).toString();
        } else if (part >= 5 && alsoRows) {
            alsoRows->append(row.mid(0, 6));
        }
    }
    // A row of other codes answers a checked pair only as the server compares
    // them (letters beyond ASCII that it takes as equal): its rows, locked
    // already, are asked again.
    if (askServer) {
        const Recordset answers =
            s->conn->openRecordset(QStringLiteral("SELECT ") + answeredSql(a.askedCount) +
                                       QStringLiteral(" FROM ProductBatch FORCE INDEX (PRIMARY) WHERE ") +
                                       batchKeysIn(a.pairs.size() / 2),
                                   a.asked + a.pairs);
        for (int r = 0; r < answers.table().rowCount(); ++r) markAnswered(answers.table().value(r, 0), onFile);
    }
    if (rows) *rows = Recordset(std::move(locked));
    return firstMissing(s->batches, a, onFile);
}

std::optional<std::pair<QString, QString>> lockTurnCountersAndStockReading(
    Connection& conn, const QString& type, const QStringList& counters, QHash<QString, QString>& counterValues,
    const QList<std::pair<QString, QString>>& batches, qsizetype checked, const QStringList& columns, Recordset* rows,
    const QString& alsoRead, const QVariantList& alsoParams, QString* alsoValue, StockRows stockRows,
    const QList<ReadPart>& alsoParts, const QVariantList& alsoPartsParams, QList<QVector<QVariant>>* alsoRows) {
    return sendTurnCountersAndStockReading(conn, type, counters, batches, checked, columns, alsoRead, alsoParams,
                                           stockRows, alsoParts, alsoPartsParams)
        .take(counterValues, rows, alsoValue, alsoRows);
}
