#include "accounts/TrialBalance.h"
#include "reports/ReportCells.h"

#include "accounts/AccountTree.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/numbers/Formatting.h"

#include <QHash>

namespace TrialBalance {

namespace {

constexpr qint16 kBalanceSheet = 1;
constexpr qint16 kDebtors = 9;
constexpr qint16 kCreditors = 24;
constexpr qint16 kProfitAndLoss = 28;

void addAccount(Result& r, int& slNo, const QString& name, Money balance) {
    if (balance.isZero()) return;
    Row row;
    row.slNo = ++slNo;
    row.name = name;
    if (balance.isPositive()) {
        row.debit = balance;
        r.debitTotal += balance;
    } else {
        row.credit = balance.abs();
        r.creditTotal += balance.abs();
    }
    r.rows.append(row);
}

}  // namespace

QString Row::text() const {
    const auto cell = [](Money m) { return fnFormatNumber(m.abs()); };
    const QString sl = kind == Total ? QString() : QString::number(slNo);
    QString d, c;
    if (kind == Total) {
        d = cell(debit);
        c = cell(credit);
    } else if (!debit.isZero()) {
        d = cell(debit);
    } else {
        c = cell(credit);
    }
    return ReportCells::join(QStringList{sl, name, d, c});
}

QDate firstDocumentDate(Connection& conn) {
    const QVariant first = conn.scalar(QStringLiteral("SELECT MIN(TransDate) FROM TransactionMaster"));
    return first.isNull() ? QDate::currentDate() : first.toDate();
}

Result build(Connection& conn, const QDate& asOn) {
    const AccountTree tree = AccountTree::read(conn);
    QHash<qint16, QList<LedgerBalanceRow>> byHead;
    for (const LedgerBalanceRow& l : clsAccount(conn).LedgerBalances(QDate(), asOn)) byHead[l.headCode].append(l);

    Result r;
    int slNo = 0;
    const QSet<qint16> parties{kDebtors, kCreditors};
    const auto ledgerRows = [&](qint16 root) {
        for (const qint16 head : tree.walk(root, parties))
            for (const LedgerBalanceRow& l : byHead.value(head)) addAccount(r, slNo, l.ledName, l.balance);
    };
    const auto groupRows = [&](qint16 root) {
        for (const qint16 head : tree.walk(root)) {
            Money sum;
            for (const LedgerBalanceRow& l : byHead.value(head)) sum += l.balance;
            addAccount(r, slNo, tree.name(head), sum);
        }
    };
    ledgerRows(kBalanceSheet);
    groupRows(kDebtors);
    groupRows(kCreditors);
    ledgerRows(kProfitAndLoss);

    if (r.debitTotal != r.creditTotal) {
        Row diff;
        diff.kind = Row::Difference;
        diff.slNo = slNo + 1;
        diff.name = QStringLiteral("DIFFERENCE IN TRIAL BALANCE");
        if (r.debitTotal < r.creditTotal) {
            diff.debit = r.creditTotal - r.debitTotal;
            r.debitTotal = r.creditTotal;
        } else {
            diff.credit = r.debitTotal - r.creditTotal;
            r.creditTotal = r.debitTotal;
        }
        r.rows.append(diff);
    }
    Row total;
    total.kind = Row::Total;
    total.name = QStringLiteral("Total for all Accounts");
    total.debit = r.debitTotal;
    total.credit = r.creditTotal;
    r.rows.append(total);
    return r;
}

}  // namespace TrialBalance
