#include "accounts/PeriodBooks.h"

#include <QMap>

PeriodBooks PeriodBooks::read(Connection& conn, const QDate& from, const QDate& to) {
    PeriodBooks b;
    b.tree = AccountTree::read(conn);
    for (const LedgerBalanceRow& l : clsAccount(conn).LedgerBalances(from, to)) b.add(l);
    return b;
}

void PeriodBooks::add(const LedgerBalanceRow& l) {
    byHead[l.headCode].append(l);
    byCode[l.ledCode.toLower()] += l.balance;
}

Money PeriodBooks::headBalance(qint16 head) const {
    Money sum;
    for (const LedgerBalanceRow& l : byHead.value(head)) sum += l.balance;
    return sum;
}

Money PeriodBooks::ledgerBalance(const QString& ledCode) const {
    return byCode.value(ledCode.toLower());
}

Money PeriodBooks::sum(const QList<qint16>& heads) const {
    Money total;
    for (const qint16 h : heads) total += headBalance(h);
    return total;
}

QList<QPair<QString, Money>> PeriodBooks::byHeadName(const QList<qint16>& heads) const {
    QMap<QString, QPair<QString, Money>> groups;
    for (const qint16 h : heads) {
        if (!hasLines(h)) continue;
        const QString name = tree.name(h);
        auto& g = groups[name.trimmed().toLower()];
        if (g.first.isEmpty()) g.first = name;
        g.second += headBalance(h);
    }
    return groups.values();
}

QString PeriodBooks::ledgerName(const QString& ledCode) const {
    for (const QList<LedgerBalanceRow>& ledgers : byHead)
        for (const LedgerBalanceRow& l : ledgers)
            if (l.ledCode.compare(ledCode, Qt::CaseInsensitive) == 0) return l.ledName;
    return QString();
}
