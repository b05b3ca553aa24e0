#include "accounts/DetailedProfitLoss.h"
#include "accounts/AccountHeads.h"

#include <algorithm>

namespace DetailedProfitLoss {

namespace {

using namespace AccountHeads;
const QString kOpeningStock = QStringLiteral("OPSTK");

bool isOpeningStock(const QString& code) { return code.compare(kOpeningStock, Qt::CaseInsensitive) == 0; }

class Builder {
public:
    Builder(const PeriodBooks& books) : books_(books) {}

    Statement run(Money closingStock) {
        const Money opening = books_.ledgerBalance(kOpeningStock);
        if (!opening.isZero()) t_.placeLeft(books_.ledgerName(kOpeningStock), opening);
        walk(kDirectIncome, true, true);
        listLedgers(kIncome, false, true);
        walk(kDirectExpenses, false, true);
        if (closingStock.isPositive()) {
            t_.placeRight(QStringLiteral("Closing Stock"), closingStock);
            cr_ += closingStock;
        }
        grossProfitLoss();
        walk(kIndirectIncome, true, true);
        // A group a user adds directly under Income or Expenses, beside the
        // built-in ones, is walked as the indirect groups are (with its own
        // heading): the summary and the balance sheet's profit count its
        // ledgers, so the detailed result leaves none of them out.
        for (const qint16 g : children(kIncome))
            if (g != kDirectIncome && g != kIndirectIncome) walk(g, true, true);
        walk(kIndirectExpenses, false, true);
        for (const qint16 g : children(kExpenses))
            if (g != kDirectExpenses && g != kIndirectExpenses) walk(g, false, true);
        // Insurance companies are receivables filed under Sundry Debtors: they
        // stay on the balance sheet and are not walked here.
        listLedgers(kExpenses, false, false);
        return netProfitLoss();
    }

private:
    void place(bool credit, const QString& name, std::optional<Money> amount) {
        if (credit)
            t_.placeRight(name, amount);
        else
            t_.placeLeft(name, amount);
    }

    QList<qint16> children(qint16 head) const {
        QList<qint16> c = books_.tree.children(head);
        std::sort(c.begin(), c.end());
        return c;
    }

    // Whether the head's tree has a balance; places its heading when it has one.
    bool headName(qint16 head, bool credit) {
        const QList<qint16> tree = books_.tree.walk(head);
        const bool anyLines = std::any_of(tree.begin(), tree.end(), [&](qint16 h) { return books_.hasLines(h); });
        if (!anyLines || books_.sum(tree).isZero()) return false;
        if (head != kDirectIncome && head != kIndirectIncome && head != kDirectExpenses && head != kIndirectExpenses)
            place(credit, books_.tree.name(head), std::nullopt);
        return true;
    }

    void walk(qint16 top, bool credit, bool topLevel, int depth = 0) {
        if (depth > 64) return;  // a loop in the chart
        QList<qint16> groups = children(top);
        if (topLevel) groups.prepend(top);
        for (const qint16 x : groups) {
            if (!headName(x, credit) || (topLevel && x == top)) continue;
            walk(x, credit, false, depth + 1);
            listLedgers(x, credit, true);
        }
        if (topLevel) listLedgers(top, credit, false);
    }

    void listLedgers(qint16 head, bool credit, bool indented) {
        QList<LedgerBalanceRow> ledgers = books_.byHead.value(head);
        std::sort(ledgers.begin(), ledgers.end(),
                  [](const LedgerBalanceRow& a, const LedgerBalanceRow& b) { return a.ledCode < b.ledCode; });
        for (const LedgerBalanceRow& l : ledgers) {
            const Money amount = credit ? -l.balance : l.balance;
            if (credit || !isOpeningStock(l.ledCode))
                place(credit, indented ? QStringLiteral("   ") + l.ledName : l.ledName, amount);
            (credit ? cr_ : dr_) += amount;
        }
    }

    void grossProfitLoss() {
        if (cr_ > dr_)
            t_.placeLeft(QStringLiteral("Gross Profit C/D"), cr_ - dr_);
        else if (dr_ > cr_)
            t_.placeRight(QStringLiteral("Gross Loss C/D"), dr_ - cr_);
        t_.append(TwoColumnRow::ruleRow(TwoColumnRow::hyphens()));
        TwoColumnRow totals;
        totals.two = totals.four = dr_ > cr_ ? dr_ : cr_;
        t_.append(totals);
        TwoColumnRow doubleRule = TwoColumnRow::ruleRow(TwoColumnRow::equals());
        doubleRule.one = doubleRule.three = TwoColumnRow::equals();
        t_.append(doubleRule);
        if (cr_ > dr_) {
            TwoColumnRow bf;
            bf.three = QStringLiteral("Gross Profit B/F");
            bf.four = cr_ - dr_;
            t_.append(bf);
            cr_ = cr_ - dr_;
            dr_ = Money();
        } else if (dr_ > cr_) {
            TwoColumnRow bf;
            bf.one = QStringLiteral("Gross Loss B/F");
            bf.two = dr_ - cr_;
            t_.append(bf);
            dr_ = dr_ - cr_;
            cr_ = Money();
        }
        const int n = int(t_.rows().size());
        t_.setCounts(n, n);
    }

    Statement netProfitLoss() {
        Statement out;
        out.netProfit = cr_ - dr_;
        if (cr_ != dr_) {
            TwoColumnRow net;
            if (cr_ > dr_) {
                net.one = QStringLiteral("Net Profit");
                net.two = cr_ - dr_;
            } else {
                net.three = QStringLiteral("Net Loss");
                net.four = dr_ - cr_;
            }
            t_.append(net);
        }
        t_.append(TwoColumnRow::ruleRow(TwoColumnRow::hyphens()));
        TwoColumnRow total;
        total.one = QStringLiteral("Total");
        total.two = total.four = dr_ > cr_ ? dr_ : cr_;
        t_.append(total);
        out.totalRow = int(t_.rows().size());
        t_.append(TwoColumnRow::ruleRow(TwoColumnRow::equals()));

        out.rows = t_.rows();
        bool afterRule = false;
        for (int i = 0; i < out.rows.size(); ++i) {
            TwoColumnRow& r = out.rows[i];
            if (!r.rule.isEmpty()) {
                if (r.rule == TwoColumnRow::hyphens()) afterRule = true;
                continue;
            }
            r.bold = i + 1 == out.totalRow || afterRule;
            afterRule = false;
        }
        return out;
    }

    const PeriodBooks& books_;
    TwoColumnTable t_;
    Money dr_, cr_;
};

}  // namespace

Statement build(const PeriodBooks& books, Money closingStock) { return Builder(books).run(closingStock); }

Statement build(Connection& conn, const QDate& from, const QDate& to, Money closingStock) {
    return build(PeriodBooks::read(conn, from, to), closingStock);
}

}  // namespace DetailedProfitLoss
