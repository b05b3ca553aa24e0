#include "accounts/ProfitLoss.h"
#include "accounts/AccountHeads.h"

#include <algorithm>

namespace ProfitLoss {

namespace {

using namespace AccountHeads;
const QString kOpeningStock = QStringLiteral("OPSTK");

// The heads below `root` at any depth (not root itself), trees of `skip` left out.
QList<qint16> headsBelow(const AccountTree& tree, qint16 root, const QSet<qint16>& skip = {}) {
    QList<qint16> heads = tree.walk(root, skip);
    heads.removeAll(root);
    return heads;
}

}  // namespace

Trading trading(const PeriodBooks& books, Money closingStock) {
    TwoColumnTable t;
    Money dr, cr;
    const Money opening = books.ledgerBalance(kOpeningStock);
    if (!opening.isZero()) {
        t.addDebit(QStringLiteral("Opening Stock"), opening);
        dr += opening;
    }
    QList<qint16> heads = headsBelow(books.tree, kDirectExpenses);
    std::sort(heads.begin(), heads.end());
    for (const qint16 h : heads) {
        const Money v = books.headBalance(h);
        if (v.isZero()) continue;
        t.addDebit(books.tree.name(h).trimmed(), v);
        dr += v;
    }
    for (const LedgerBalanceRow& l : books.byHead.value(kDirectExpenses)) {
        if (l.ledCode.compare(kOpeningStock, Qt::CaseInsensitive) == 0 || l.balance.isZero()) continue;
        t.addDebit(l.ledName.trimmed(), l.balance);
        dr += l.balance;
    }
    heads = headsBelow(books.tree, kDirectIncome);
    std::sort(heads.begin(), heads.end());
    for (const qint16 h : heads) {
        const Money v = books.headBalance(h);
        if (v.isZero()) continue;
        t.addCredit(books.tree.name(h).trimmed(), -v);
        cr -= v;
    }
    for (const LedgerBalanceRow& l : books.byHead.value(kDirectIncome)) {
        if (l.balance.isZero()) continue;
        t.addCredit(l.ledName.trimmed(), -l.balance);
        cr -= l.balance;
    }
    if (!closingStock.isZero()) {
        t.addCredit(QStringLiteral("Closing Stock"), closingStock);
        cr += closingStock;
    }

    Trading out;
    if (cr > dr) {
        t.placeLeft(QStringLiteral("Gross Profit C/D"), cr - dr);
        out.grossProfit = cr - dr;
        dr = cr;
    } else if (cr < dr) {
        t.placeRight(QStringLiteral("Gross Loss C/D"), dr - cr);
        out.grossProfit = cr - dr;
        cr = dr;
    }
    t.append(TwoColumnRow::ruleRow(TwoColumnRow::hyphens()));
    TwoColumnRow totals;
    totals.two = cr;
    totals.four = dr;
    totals.bold = true;
    t.append(totals);
    TwoColumnRow doubleRule = TwoColumnRow::ruleRow(TwoColumnRow::equals());
    doubleRule.one = doubleRule.three = TwoColumnRow::equals();
    t.append(doubleRule);
    out.rows = t.rows();
    return out;
}

Section profitAndLoss(const PeriodBooks& books, Money grossProfit) {
    TwoColumnTable t;
    if (grossProfit.isPositive())
        t.placeRight(QStringLiteral("Gross Profit B/F"), grossProfit);
    else if (grossProfit.isNegative())
        t.placeLeft(QStringLiteral("Gross Loss B/F"), -grossProfit);

    Money dr, cr;
    for (const auto& [name, v] : books.byHeadName(headsBelow(books.tree, kExpenses, {kDirectExpenses}))) {
        t.placeLeft(name.trimmed(), v);
        dr += v;
    }
    for (const LedgerBalanceRow& l : books.byHead.value(kExpenses)) {
        if (l.balance.isZero()) continue;
        t.placeLeft(l.ledName.trimmed(), l.balance);
        dr += l.balance;
    }
    for (const auto& [name, v] : books.byHeadName(headsBelow(books.tree, kIncome, {kDirectIncome}))) {
        t.placeRight(name.trimmed(), -v);
        cr -= v;
    }
    for (const LedgerBalanceRow& l : books.byHead.value(kIncome)) {
        if (l.balance.isZero()) continue;
        t.placeRight(l.ledName.trimmed(), -l.balance);
        cr -= l.balance;
    }
    if (grossProfit.isPositive())
        cr += grossProfit;
    else
        dr -= grossProfit;

    Section out;
    out.netProfit = cr - dr;
    if (cr != dr) {
        if (cr > dr)
            t.placeLeft(QStringLiteral("Net Profit"), cr - dr);
        else
            t.placeRight(QStringLiteral("Net Loss"), dr - cr);
        const Money total = cr > dr ? cr : dr;
        t.append(TwoColumnRow::ruleRow(TwoColumnRow::hyphens()));
        TwoColumnRow totals;
        totals.two = total;
        totals.four = total;
        t.append(totals);
    }
    if (!t.rows().isEmpty()) t.rows().last().bold = true;
    t.append(TwoColumnRow::ruleRow(TwoColumnRow::equals()));
    out.rows = t.rows();
    return out;
}

Summary summary(Connection& conn, const QDate& from, const QDate& to, Money closingStock) {
    const PeriodBooks books = PeriodBooks::read(conn, from, to);
    const Trading tr = trading(books, closingStock);
    const Section pl = profitAndLoss(books, tr.grossProfit);
    Summary s;
    s.rows = tr.rows + pl.rows;
    s.grossProfit = tr.grossProfit;
    s.netProfit = pl.netProfit;
    return s;
}

}  // namespace ProfitLoss
