#include "accounts/PartyBalances.h"

#include "reports/ReportProgress.h"
#include "reports/ReportCells.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <QStringList>

namespace PartyBalances {

namespace {

// The head and the heads below it; UNION (not UNION ALL) stops at a loop in
// the chart.
const QString kTree = QStringLiteral(
    "WITH RECURSIVE tree (HeadCode) AS ("
    " SELECT HeadCode FROM AccountHead WHERE HeadCode = ?"
    " UNION SELECT h.HeadCode FROM AccountHead h JOIN tree t ON h.UnderHead = t.HeadCode) ");

QString amount(Money m) {
    return m.isNegative() ? QStringLiteral("(") + fnFormatNumber(m.abs()) + QStringLiteral(")") : fnFormatNumber(m);
}

}  // namespace

QList<QPair<qint16, QString>> groups(Connection& conn, qint16 root, qint16 secondRoot) {
    QList<QPair<qint16, QString>> out;
    QString tree = kTree;
    tree.replace(QStringLiteral("WHERE HeadCode = ?"), QStringLiteral("WHERE HeadCode IN (?, ?)"));
    Recordset rs = conn.openRecordset(
        tree + QStringLiteral("SELECT a.HeadCode, a.HeadName FROM AccountHead a JOIN tree t ON t.HeadCode = a.HeadCode "
                               "ORDER BY a.HeadName, a.HeadCode"),
        {root, secondRoot < 0 ? root : secondRoot});
    for (; !rs.eof(); rs.moveNext()) out.append({qint16(rs.value(0).toInt()), rs.value(1).toString()});
    return out;
}

namespace {

// Every ledger of the head's tree with its debit and credit sums up to the date.
Recordset ledgerSums(Connection& conn, qint16 head, const QDate& asOn) {
    return conn.openRecordset(
        kTree + QStringLiteral(
                    "SELECT l.LedCode, l.LedName, a.HeadName, l.CPerson, l.Address, "
                    " SUM(g.DbAmt) AS Db, SUM(g.CrAmt) AS Cr "
                    "FROM AccountLedger l JOIN tree t ON t.HeadCode = l.HeadCode "
                    "JOIN AccountHead a ON a.HeadCode = l.HeadCode "
                    "LEFT JOIN GeneralLedger g ON g.LedCode = l.LedCode AND g.VDate <= ? %1 "
                    "GROUP BY l.LedCode, l.LedName, a.HeadName, l.CPerson, l.Address "
                    "ORDER BY l.LedName, l.LedCode")
                    .arg(QStringLiteral("AND ") + countedTypesSql(QStringLiteral("g.VType"))),
        {head, asOn});
}

}  // namespace

Result schedule(Connection& conn, qint16 head, const QDate& asOn) {
    Result r;
    Recordset rs = ledgerSums(conn, head, asOn);
    for (; !rs.eof(); rs.moveNext()) {
        ++r.ledgerCount;
        const Money balance = rs.money(QStringLiteral("Db")) - rs.money(QStringLiteral("Cr"));
        if (balance.isZero()) continue;
        r.rows.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                       rs.value(4).toString(), balance});
        r.total += balance;
    }
    return r;
}

QString drCr(Money m) {
    return fnFormatNumber(m.abs()) + (m.isNegative() ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

Result build(Connection& conn, Side side, qint16 head, const QDate& asOn, int decimals, const Progress& progress) {
    Result r;
    Recordset rs = ledgerSums(conn, head, asOn);
    const int ledgers = rs.recordCount();
    for (; !rs.eof(); rs.moveNext()) {
        ++r.ledgerCount;
        // A sum counts only when above zero.
        Money db = rs.money(QStringLiteral("Db"));
        Money cr = rs.money(QStringLiteral("Cr"));
        if (!db.isPositive()) db = Money();
        if (!cr.isPositive()) cr = Money();
        Money balance = side == Side::Debtors ? db - cr : cr - db;
        if (side == Side::Creditors) balance = balance.roundedHalfAway(decimals);
        if (!balance.isZero()) {
            r.rows.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                           rs.value(3).toString(), rs.value(4).toString(), balance});
            r.total += balance;
        }
        if (progress) progress(r.ledgerCount, ledgers);
    }
    return r;
}

QString loadingText(int done, int of) { return ReportProgress::loadingText(done, of); }

LoadingText::LoadingText(std::function<void(const QString&)> show, int intervalMs)
    : show_(std::move(show)), intervalMs_(intervalMs) {}

void LoadingText::operator()(int done, int of) {
    if (done != 1 && done != of && shown_.isValid() && shown_.elapsed() < intervalMs_) return;
    show_(loadingText(done, of));
    shown_.start();
}

QString rowText(Side side, int slNo, const Row& row) {
    QStringList cells{row.ledCode, row.ledName, row.headName, row.contact, row.address, amount(row.balance)};
    if (side == Side::Debtors) cells.prepend(QString::number(slNo));
    return ReportCells::join(cells);
}

QString totalText(Side side, Money total) {
    return QString(side == Side::Debtors ? QStringLiteral("|||||Total|") : QStringLiteral("||||Total|")) + amount(total);
}

}  // namespace PartyBalances
