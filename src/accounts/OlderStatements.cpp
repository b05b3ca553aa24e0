#include "accounts/OlderStatements.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <algorithm>

Money openingStockBetween(Connection& conn, const QDate& from, const QDate& to) {
    const QList<qint16> heads = clsAccount(conn).headTree(8);
    if (heads.isEmpty()) return Money();
    QVariantList params = LedgerSql::codeValues(heads);
    params << from << to;
    const QVariant v = conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(g.DbAmt),0) - COALESCE(SUM(g.CrAmt),0) FROM GeneralLedger g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE l.HeadCode IN (%1) "
                       "AND g.VDate BETWEEN ? AND ? AND %2")
            .arg(LedgerSql::placeholders(heads.size()), countedTypesSql(QStringLiteral("g.VType"))),
        params);
    return Money::fromVariant(v);
}

void OlderBalanceSheet::sbCounter(QList<Line>& side, int& counter) {
    ++counter;
    if (counter >= side.size()) side.resize(side.size() + 100);
}

void OlderBalanceSheet::add(Side side, const QString& caption, Money amount) {
    QList<Line>& lines = side == Side::Liabilities ? liabilities : assets;
    int& count = side == Side::Liabilities ? liabilityCount_ : assetCount_;
    if (count >= lines.size()) lines.resize(count + 100);
    lines[count] = Line{caption, amount};
    sbCounter(lines, count);
    (side == Side::Liabilities ? liabilityTotal : assetTotal) += amount;
}

void OlderBalanceSheet::collectHeads(qint16 headCode, const QString& caption, Side side, Money closingStock,
                                     QSet<qint16>& seen) {
    if (seen.contains(headCode)) return;  // a head filed under itself is collected once
    seen.insert(headCode);
    if (side == Side::Assets && headCode == 7) add(side, QStringLiteral("Closing Stock"), closingStock);
    const Money balance = headBalance_.value(headCode);
    if (!balance.isZero()) add(side, caption, side == Side::Liabilities ? balance.abs() : balance);
    for (const Head& h : heads_)
        if (h.under == headCode) collectHeads(h.code, h.name, side, closingStock, seen);
}

void OlderBalanceSheet::sbCollectBS(Connection& conn, const QDate& periodFrom, const QDate& asOn,
                                    Money closingStock) {
    liabilities.clear();
    assets.clear();
    liabilityCount_ = assetCount_ = 0;
    liabilityTotal = assetTotal = Money();
    heads_.clear();
    headBalance_.clear();
    // The chart in head-code order, and every ledger's balance, read once.
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead ORDER BY HeadCode"));
         !rs.eof(); rs.moveNext())
        heads_.append(Head{qint16(rs.value(0).toInt()), rs.value(1).toString().trimmed(), qint16(rs.value(2).toInt())});
    clsAccount books(conn);
    for (const LedgerBalanceRow& l : books.LedgerBalances(periodFrom, asOn)) headBalance_[l.headCode] += l.balance;
    const auto nameOf = [this](qint16 code) {
        for (const Head& h : heads_)
            if (h.code == code) return h.name;
        return QString();
    };

    QSet<qint16> seen;
    collectHeads(15, nameOf(15), Side::Liabilities, closingStock, seen);
    const Money profit = closingStock - books.TotalBalance(28, asOn);
    if (profit.isPositive()) add(Side::Liabilities, QStringLiteral("Profit During the Period"), profit);
    collectHeads(2, nameOf(2), Side::Assets, closingStock, seen);
    if (profit.isNegative()) add(Side::Assets, QStringLiteral("Loss During the Period"), profit.abs());
    if (liabilityTotal != assetTotal) {
        // Shown, not counted: the totals stay what the two sides hold.
        const Money difference = liabilityTotal - assetTotal;
        if (liabilityCount_ >= liabilities.size()) liabilities.resize(liabilityCount_ + 100);
        liabilities[liabilityCount_] = Line{QStringLiteral("Difference in Trial Balance"), difference};
        sbCounter(liabilities, liabilityCount_);
    }
    const int count = std::max(liabilityCount_, assetCount_);
    liabilityCount_ = assetCount_ = count;
    const Money total = std::max(liabilityTotal, assetTotal);
    for (QList<Line>* side : {&liabilities, &assets}) {
        int& n = side == &liabilities ? liabilityCount_ : assetCount_;
        if (n >= side->size()) side->resize(n + 100);
        (*side)[n] = Line{QStringLiteral("Total"), total};
        sbCounter(*side, n);
    }
}
