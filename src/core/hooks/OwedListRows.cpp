#include "core/hooks/OwedListRows.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/KeptTexts.h"
#include "core/db/Recordset.h"
#include "core/hooks/LookupList.h"
#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"

#include <QHash>
#include <QSet>

namespace {

struct Owed {
    QStringList ledgers;
    QStringList products;
};
Owed& owed() {
    static Owed o;
    return o;
}

// A bill's thousands of lines owe and take their codes in one pass each.
void addCodes(QStringList& to, const QStringList& codes) {
    QSet<QString> held(to.cbegin(), to.cend());
    for (const QString& code : codes)
        if (!code.isEmpty() && !held.contains(code)) {
            held.insert(code);
            to << code;
        }
}

void removeCodes(QStringList& from, const QStringList& codes) {
    const QSet<QString> taken(codes.cbegin(), codes.cend());
    from.removeIf([&taken](const QString& code) { return taken.contains(code); });
}

}  // namespace

namespace OwedListRows {

void owe(const QStringList& ledgerCodes, const QStringList& productCodes) {
    if (gLedgerCache()) addCodes(owed().ledgers, ledgerCodes);
    if (gProductCache()) addCodes(owed().products, productCodes);
}

bool any() { return !owed().ledgers.isEmpty() || !owed().products.isEmpty(); }

void forgetLedgers() { owed().ledgers.clear(); }

void forgetProducts() { owed().products.clear(); }

}  // namespace OwedListRows

OwedListRowsRead::OwedListRowsRead() {
    // A list made after the rows were owed was loaded whole since.
    if (gLedgerCache()) ledgers_ = owed().ledgers;
    if (gProductCache()) products_ = owed().products;
}

void OwedListRowsRead::alsoAsk(const QStringList& ledgerCodes, const QStringList& productCodes) {
    if (gLedgerCache()) addCodes(ledgers_, ledgerCodes);
    if (gProductCache()) addCodes(products_, productCodes);
}

void OwedListRowsRead::appendParts(QString& sql, QVariantList& params, int ledgerPart, int productPart) {
    ledgerPart_ = ledgerPart;
    productPart_ = productPart;
    // The parts' text depends only on their numbers and how many codes each
    // asks: made once for each shape met and kept for the thread (a few at
    // most; should more come, the kept ones go), so a read after every save
    // builds only its values.
    thread_local KeptTexts texts;
    const QString shape = QString::number(ledgerPart) + QLatin1Char(' ') + QString::number(productPart) +
                          QLatin1Char(' ') + QString::number(ledgers_.size()) + QLatin1Char(' ') +
                          QString::number(products_.size());
    sql += texts.of(shape, [&] {
        QString parts;
        if (!ledgers_.isEmpty()) {
            // A part of a larger statement keeps its order only under a LIMIT;
            // the codes are keys, so their number bounds the rows.
            parts += QStringLiteral(" UNION ALL (SELECT %1, LedCode, LedName, NULL, NULL, Balance FROM AccountLedger "
                                    "WHERE LedCode IN (%2) ORDER BY LedCode LIMIT %3)")
                         .arg(ledgerPart)
                         .arg(LedgerSql::placeholders(ledgers_.size()))
                         .arg(ledgers_.size());
        }
        if (!products_.isEmpty())
            parts += QStringLiteral(" UNION ALL (") + productListInfoSql(QString::number(productPart), products_.size()) +
                     QLatin1Char(')');
        return parts;
    });
    for (const QString& code : ledgers_) params << code;
    for (const QString& code : products_) params << code;
}

bool OwedListRowsRead::take(const QVector<QVariant>& row) {
    const int part = row.at(0).toInt();
    if (part == ledgerPart_ && !ledgers_.isEmpty()) {
        ledgerRows_.append({row.at(1).toString(), row.at(2).toString(), row.at(5)});
        return true;
    }
    if (part == productPart_ && !products_.isEmpty()) {
        productRows_.append(row);
        return true;
    }
    return false;
}

void OwedListRowsRead::apply() {
    if (AccountLookup* list = gLedgerCache())
        for (const Ledger& l : ledgerRows_)
            list->UpdateItemWithBalance(l.code, l.name,
                                        l.balance.isNull() ? Money() : Money::fromVariant(l.balance));
    if (!productRows_.isEmpty()) {
        QList<ProductListInfo> products;
        for (const QVector<QVariant>& row : productRows_) products << productListInfoAt(row, 1);
        sbLoadProductInfo(products, false);
    }
    removeCodes(owed().ledgers, ledgers_);
    removeCodes(owed().products, products_);
    ledgerRows_.clear();
    productRows_.clear();
}

namespace {

// `lead` (a statement whose first column is its part's number) with the rows
// owed riding after it; the rows of part 0 handed back.
QList<QVector<QVariant>> readWithOwed(Connection& conn, QString sql, QVariantList params) {
    OwedListRowsRead lists;
    lists.appendParts(sql, params, 1, 2);
    const Recordset rs = conn.openRecordset(sql, params);
    const DataTable& t = rs.table();
    QList<QVector<QVariant>> own;
    for (int r = 0; r < t.rowCount(); ++r)
        if (!lists.take(t.row(r))) own << t.row(r);
    lists.apply();
    return own;
}

}  // namespace

void readOwedListRows(Connection& conn) {
    if (!OwedListRowsRead().isEmpty())
        readWithOwed(conn, QStringLiteral("SELECT 0, NULL, NULL, NULL, NULL, NULL FROM DUAL WHERE FALSE"), {});
}

QVariant scalarWithOwedListRows(Connection& conn, const QString& sql, const QVariantList& params) {
    if (OwedListRowsRead().isEmpty()) return conn.scalar(sql, params);
    const QList<QVector<QVariant>> own = readWithOwed(
        conn,
        QStringLiteral("SELECT 0 AS part, (SELECT * FROM (") + sql +
            QStringLiteral(") AS v LIMIT 1) AS value, NULL AS name, NULL AS shelf, NULL AS generic, NULL AS figure"),
        params);
    return own.isEmpty() ? QVariant() : own.first().at(1);
}

QVariant scalarRead(Connection& conn, const QString& sql, const QVariantList& params, OwedRows owed) {
    return owed == OwedRows::Take ? scalarWithOwedListRows(conn, sql, params) : conn.scalar(sql, params);
}
