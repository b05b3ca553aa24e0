#include "accounts/AccountBalances.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <QStringList>

namespace AccountBalances {

namespace {

// Bound: from, to, then whatever the filter binds. %1: the movement's extra
// condition, %2: the ledger filter. Both are fixed texts of this file.
QString balancesSql(const QString& movementFilter, const QString& ledgerFilter) {
    return QStringLiteral(
               "SELECT l.LedCode, l.LedName, "
               " SUM(CASE WHEN g.VType = 'JP' THEN COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) ELSE 0 END) AS O, "
               " SUM(CASE WHEN g.VDate >= ? %1 THEN COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) ELSE 0 END) AS N, "
               " SUM(COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0)) AS C "
               "FROM AccountLedger l LEFT JOIN GeneralLedger g ON g.LedCode = l.LedCode AND g.VDate <= ? AND %3 "
               "%2 GROUP BY l.LedCode, l.LedName ORDER BY l.LedName, l.LedCode")
        .arg(movementFilter, ledgerFilter, countedTypesSql(QStringLiteral("g.VType")));
}

QList<Row> read(Recordset rs) {
    QList<Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.value(1).toString(), rs.money(QStringLiteral("O")), rs.money(QStringLiteral("N")),
                     rs.money(QStringLiteral("C"))});
    return rows;
}

QString fmt(Money m) { return fnFormatNumber(m); }

}  // namespace

Row ledger(Connection& conn, const QString& ledCode, const QString& shownName, const QDate& from, const QDate& to) {
    const QList<Row> rows = read(conn.openRecordset(
        balancesSql(QStringLiteral("AND g.VType <> 'JP'"), QStringLiteral("WHERE l.LedCode = ?")),
        {from, to, ledCode}));
    Row r = rows.isEmpty() ? Row{} : rows.first();
    r.account = shownName;
    return r;
}

QList<Row> group(Connection& conn, qint16 head, const QDate& from, const QDate& to) {
    return read(conn.openRecordset(
        QStringLiteral("WITH RECURSIVE tree (HeadCode) AS ("
                       " SELECT HeadCode FROM AccountHead WHERE HeadCode = ?"
                       " UNION SELECT h.HeadCode FROM AccountHead h JOIN tree t ON h.UnderHead = t.HeadCode) ") +
            balancesSql(QString(), QStringLiteral("WHERE l.HeadCode IN (SELECT HeadCode FROM tree)")),
        {head, from, to}));
}

QList<Row> all(Connection& conn, const QDate& from, const QDate& to) {
    return read(conn.openRecordset(balancesSql(QString(), QString()), {from, to}));
}

QString signedCell(Money v) {
    if (v.isPositive()) return fmt(v) + QStringLiteral("Dr");
    if (v.isNegative()) return fmt(v.abs()) + QStringLiteral("Cr");
    return fmt(Money());
}

QString rowText(const Row& row, Variant variant) {
    QString debit, credit;
    if (!row.movement.isNegative()) {
        debit = fmt(row.movement);
        credit = fmt(Money());
    } else {
        debit = variant == Variant::Group ? QString() : fmt(Money());
        credit = fmt(row.movement.abs());
    }
    return QStringList{row.account, signedCell(row.opening), debit, credit, signedCell(row.closing)}.join(
        QLatin1Char('|'));
}

QString totalText(const QList<Row>& rows) {
    Money opening, closing, debit, credit;
    for (const Row& r : rows) {
        opening += r.opening;
        closing += r.closing;
        if (r.movement.isNegative())
            credit += r.movement.abs();
        else
            debit += r.movement;
    }
    return QStringLiteral("Total|") + signedCell(opening) + QLatin1Char('|') + fmt(debit) + QLatin1Char('|') +
           fmt(credit) + QLatin1Char('|') + signedCell(closing);
}

}  // namespace AccountBalances
