#include "accounts/BalanceSheet.h"

#include "accounts/ClosingStockBox.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <algorithm>

namespace BalanceSheet {

namespace {

constexpr qint16 kRoot = 1;
constexpr qint16 kAssets = 2;
constexpr qint16 kInventories = 8;
constexpr qint16 kDebtors = 9;
constexpr qint16 kLiabilities = 15;
constexpr qint16 kCapital = 17;
constexpr qint16 kCreditors = 24;
constexpr qint16 kIncome = 29;
constexpr qint16 kDirectIncome = 30;
constexpr qint16 kExpenses = 36;
constexpr qint16 kDirectExpenses = 37;

QList<qint16> below(const AccountTree& tree, qint16 root, const QSet<qint16>& skip = {}) {
    QList<qint16> heads = tree.walk(root, skip);
    heads.removeAll(root);
    return heads;
}

QList<qint16> sortedChildren(const AccountTree& tree, qint16 head) {
    QList<qint16> c = tree.children(head);
    std::sort(c.begin(), c.end());
    return c;
}

// The absolute sum of the tree's ledger balances that fall on one side.
Money partySide(const Books& books, qint16 head, bool credit) {
    Money total;
    for (const qint16 h : books.fromStart.tree.walk(head))
        for (const LedgerBalanceRow& l : books.fromStart.byHead.value(h))
            if (credit ? l.balance.isNegative() : l.balance.isPositive()) total += l.balance.abs();
    return total;
}

QList<PartyTotal> partyTotal(const Books& books, qint16 head, bool credit, const QString& caption) {
    const Money total = partySide(books, head, credit);
    if (total.isZero()) return {};
    return {{caption, total}};
}

struct Side {
    QList<Line> lines;
    Money total;
    void add(const QString& caption, Money amount) {
        lines.append({caption, amount});
        total += amount;
    }
};

// The amount cell: "0.00" form, a negative one in brackets, 0 empty.
QString cell(Money amount) {
    if (amount.isZero()) return QString();
    const QString text = amount.abs().toString(2);
    return amount.isNegative() ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

}  // namespace

Books Books::read(Connection& conn, const QDate& periodFrom, const QDate& asOn) {
    Books b;
    b.upTo = PeriodBooks::read(conn, QDate(), asOn);
    b.fromStart.tree = b.upTo.tree;
    for (const LedgerBalanceRow& l : clsAccount(conn).LedgerBalances(periodFrom, asOn))
        b.fromStart.add(l);
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT LedCode, LedName, HeadCode FROM AccountLedger ORDER BY HeadCode, LedName, LedCode"));
         !rs.eof(); rs.moveNext())
        b.ledgers[qint16(rs.value(2).toInt())].append({rs.value(0).toString(), rs.value(1).toString()});
    return b;
}

Money profitFigure(const Books& books, Money closingStock, Money openingStock) {
    const AccountTree& tree = books.upTo.tree;
    Money dr = openingStock.isPositive() ? openingStock : Money();
    dr += books.fromStart.sum(tree.walk(kDirectExpenses));
    Money cr = -books.fromStart.sum(tree.walk(kDirectIncome)) + closingStock;
    const Money gross = cr - dr;

    dr = books.upTo.sum(below(tree, kExpenses, {kDirectExpenses})) + books.fromStart.headBalance(kExpenses);
    cr = -books.upTo.sum(below(tree, kIncome, {kDirectIncome})) - books.fromStart.headBalance(kIncome);
    if (gross.isPositive())
        cr += gross;
    else
        dr -= gross;
    return cr - dr;
}

QList<PartyTotal> GetCrBalTotal(const Books& books, bool ownHead) {
    return ownHead ? partyTotal(books, kCreditors, true, QStringLiteral("Sundry Creditors"))
                   : partyTotal(books, kDebtors, true, QStringLiteral("Credit Balance of Debtors"));
}

QList<PartyTotal> GetDrBalTotal(const Books& books, bool ownHead) {
    return ownHead ? partyTotal(books, kDebtors, false, QStringLiteral("Sundry Debtors"))
                   : partyTotal(books, kCreditors, false, QStringLiteral("Debit Balance of Creditors"));
}

QStringList Summary::rows() const {
    QStringList out;
    const qsizetype n = std::max(liabilities.size(), assets.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Line l = i < liabilities.size() ? liabilities[i] : Line{};
        const Line a = i < assets.size() ? assets[i] : Line{};
        out << QStringLiteral("~|%1|%2|~|%3|%4|~").arg(l.caption, cell(l.amount), a.caption, cell(a.amount));
    }
    if (n == 0) return out;
    const QString hyphens(36, QLatin1Char('-')), equals(36, QLatin1Char('='));
    const QString total = GiveAbsAmount(assetsTotal);
    out << QStringLiteral("~| |%1|~| |%1|~").arg(hyphens) << QStringLiteral("~| |%1|~| |%1|~").arg(total)
        << QStringLiteral("~| |%1|~| |%1|~").arg(equals);
    return out;
}

Summary summary(Connection& conn, const QDate& periodFrom, const QDate& asOn, Money closingStock) {
    return summary(Books::read(conn, periodFrom, asOn), closingStock);
}

Summary summary(const Books& books, Money closingStock) {
    const AccountTree& tree = books.upTo.tree;
    const Money profit = profitFigure(books, closingStock);
    const auto headRows = [&](qint16 head) { return books.upTo.byHeadName(tree.walk(head)); };
    Side liab, assets;

    // Liabilities.
    for (const qint16 g : sortedChildren(tree, kLiabilities)) {
        bool heading = false;
        const auto head = [&] {
            if (heading) return;
            liab.lines.append({tree.name(g), Money()});
            heading = true;
        };
        const QList<qint16> subs = sortedChildren(tree, g);
        if (subs.isEmpty()) {
            for (const auto& [name, balance] : headRows(g)) liab.add(name, -balance);
            continue;
        }
        for (const qint16 s : subs) {
            if (s == kCreditors) {
                for (const PartyTotal& p : GetCrBalTotal(books, true) + GetCrBalTotal(books, false)) {
                    head();
                    liab.add(p.first, p.second);
                }
                continue;
            }
            for (const auto& [name, balance] : headRows(s)) {
                head();
                liab.add(name, -balance);
            }
            if (s == kCapital && !profit.isZero()) {
                head();
                liab.add(profit.isPositive() ? QStringLiteral("Profit") : QStringLiteral("Loss"), profit);
            }
        }
        for (const auto& [code, name] : books.ledgers.value(g)) {
            head();
            const Money b = books.fromStart.ledgerBalance(code);
            if (!b.isZero()) liab.add(name, -b);
        }
    }
    for (const auto& [code, name] : books.ledgers.value(kLiabilities)) {
        const Money b = books.fromStart.ledgerBalance(code);
        if (!b.isZero()) liab.add(name, -b);
    }

    // Assets.
    bool stockShown = false;
    const auto addStock = [&] {
        if (closingStock.isZero() || stockShown) return;
        assets.add(QStringLiteral("Closing Stock"), closingStock);
        stockShown = true;
    };
    for (const qint16 g : sortedChildren(tree, kAssets)) {
        bool heading = false;
        const auto head = [&] {
            if (heading) return;
            assets.lines.append({tree.name(g).trimmed(), Money()});
            heading = true;
        };
        const QList<qint16> subs = sortedChildren(tree, g);
        if (subs.isEmpty()) {
            for (const auto& [name, balance] : headRows(g)) assets.add(name.trimmed(), balance);
            continue;
        }
        for (const qint16 s : subs) {
            if (s == kDebtors) {
                for (const PartyTotal& p : GetDrBalTotal(books, true) + GetDrBalTotal(books, false)) {
                    head();
                    assets.add(p.first.trimmed(), p.second);
                }
                continue;
            }
            const QList<QPair<QString, Money>> rows = headRows(s);
            if (s == kInventories && (!rows.isEmpty() || !stockShown)) {
                head();
                addStock();
            }
            for (const auto& [name, balance] : rows) {
                head();
                assets.add(name.trimmed(), balance);
            }
        }
        for (const auto& [code, name] : books.ledgers.value(g)) {
            head();
            const Money b = books.fromStart.ledgerBalance(code);
            if (!b.isZero()) assets.add(name, b);
        }
    }
    for (const auto& [code, name] : books.ledgers.value(kAssets)) {
        const Money b = books.fromStart.ledgerBalance(code);
        if (!b.isZero()) assets.add(name.trimmed(), b);
    }
    for (const auto& [code, name] : books.ledgers.value(kRoot)) {
        const Money b = books.fromStart.ledgerBalance(code);
        if (b.isNegative())
            liab.add(name.trimmed(), b.abs());
        else if (b.isPositive())
            assets.add(name.trimmed(), b);
    }
    if (closingStock.isPositive()) addStock();

    const Money l2 = liab.total.roundedHalfEven(2), a2 = assets.total.roundedHalfEven(2);
    if (a2 > l2) {
        liab.add(QStringLiteral("Suspense A/c"), assets.total - liab.total);
    } else if (l2 > a2) {
        assets.add(QStringLiteral("Suspense A/c"), liab.total - assets.total);
    }

    Summary out;
    out.liabilities = liab.lines;
    out.assets = assets.lines;
    out.liabilitiesTotal = liab.total;
    out.assetsTotal = assets.total;
    out.profit = profit;
    return out;
}

}  // namespace BalanceSheet
