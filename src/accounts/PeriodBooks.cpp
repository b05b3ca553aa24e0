#include "accounts/PeriodBooks.h"

PeriodBooks PeriodBooks::read(Connection& conn, const QDate& from, const QDate& to) {
    PeriodBooks b;
    b.tree = AccountTree::read(conn);
    for (const LedgerBalanceRow& l : clsAccount(conn).LedgerBalances(from, to)) b.byHead[l.headCode].append(l);
    return b;
}

Money PeriodBooks::headBalance(qint16 head) const {
    Money sum;
    for (const LedgerBalanceRow& l : byHead.value(head)) sum += l.balance;
    return sum;
}

Money PeriodBooks::ledgerBalance(const QString& ledCode) const {
    for (const QList<LedgerBalanceRow>& ledgers : byHead)
        for (const LedgerBalanceRow& l : ledgers)
            if (l.ledCode.compare(ledCode, Qt::CaseInsensitive) == 0) return l.balance;
    return Money();
}
