#include "accounts/BalanceSheet.h"
#include "accounts/AccountHeads.h"
#include "reports/ReportCells.h"

#include "accounts/ClosingStockBox.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <QMap>

#include <algorithm>

namespace BalanceSheet {

namespace {

using namespace AccountHeads;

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

QString profitCaption(Money profit) { return profit.isPositive() ? QStringLiteral("Profit") : QStringLiteral("Loss"); }

// Each ledger straight under `head`, with its balance from the period start.
template <typename Take>
void eachLedger(const Books& books, qint16 head, Take take) {
    for (const auto& [code, name] : books.ledgers.value(head)) take(name, books.fromStart.ledgerBalance(code));
}

// The ledgers straight under the root: a credit balance among the
// liabilities (as a positive amount), a debit one among the assets.
template <typename Liability, typename Asset>
void rootLedgers(const Books& books, Liability liability, Asset asset) {
    eachLedger(books, kRoot, [&](const QString& name, Money b) {
        if (b.isNegative())
            liability(name, b.abs());
        else if (b.isPositive())
            asset(name, b);
    });
}

// One side's groups (the heads under `side`, in code order), each group's
// heading shown (`heading`) before the first line it gives. A group without
// heads below it gives its own head's lines (`groupLines`, no heading); else
// each head below it in code order (`subHead`, given the heading to call
// before each line), then each ledger straight under the group (`ownLedger`,
// the heading shown even where the ledger's balance is nil).
template <typename Heading, typename GroupLines, typename SubHead, typename OwnLedger>
void eachGroup(const Books& books, qint16 side, Heading heading, GroupLines groupLines, SubHead subHead,
               OwnLedger ownLedger) {
    const AccountTree& tree = books.upTo.tree;
    for (const qint16 g : sortedChildren(tree, side)) {
        bool shown = false;
        const auto head = [&] {
            if (shown) return;
            heading(g);
            shown = true;
        };
        const QList<qint16> subs = sortedChildren(tree, g);
        if (subs.isEmpty()) {
            groupLines(g);
            continue;
        }
        for (const qint16 s : subs) subHead(s, head);
        eachLedger(books, g, [&](const QString& name, Money b) {
            head();
            ownLedger(name, b);
        });
    }
}

// The side short of the other takes the difference as "Suspense A/c" (the
// sides compared at two places).
template <typename SideOf>
void suspense(SideOf& liab, SideOf& assets) {
    const Money l2 = liab.total.roundedHalfEven(2), a2 = assets.total.roundedHalfEven(2);
    if (a2 > l2)
        liab.add(QStringLiteral("Suspense A/c"), assets.total - liab.total);
    else if (l2 > a2)
        assets.add(QStringLiteral("Suspense A/c"), liab.total - assets.total);
}

template <typename Sheet, typename SideOf>
Sheet sheet(const SideOf& liab, const SideOf& assets, Money profit) {
    Sheet out;
    out.liabilities = liab.lines;
    out.assets = assets.lines;
    out.liabilitiesTotal = liab.total;
    out.assetsTotal = assets.total;
    out.profit = profit;
    return out;
}

}  // namespace

Books Books::read(Connection& conn, const QDate& periodFrom, const QDate& asOn) {
    Books b;
    b.upTo.tree = AccountTree::read(conn);
    b.fromStart.tree = b.upTo.tree;
    // One read of the book: each ledger's balance up to the date, and its part
    // from the period start (a ledger with lines only before it counts 0 there).
    for (LedgerBalanceRow l : clsAccount(conn).LedgerBalancesSince(periodFrom, asOn)) {
        b.upTo.add(l);
        l.balance = l.sinceBalance;
        b.fromStart.add(l);
    }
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
    eachGroup(
        books, kLiabilities, [&](qint16 g) { liab.lines.append({tree.name(g), Money()}); },
        [&](qint16 g) {
            for (const auto& [name, balance] : headRows(g)) liab.add(name, -balance);
        },
        [&](qint16 s, const auto& head) {
            if (s == kCreditors) {
                for (const PartyTotal& p : GetCrBalTotal(books, true) + GetCrBalTotal(books, false)) {
                    head();
                    liab.add(p.first, p.second);
                }
                return;
            }
            for (const auto& [name, balance] : headRows(s)) {
                head();
                liab.add(name, -balance);
            }
            if (s == kCapital && !profit.isZero()) {
                head();
                liab.add(profitCaption(profit), profit);
            }
        },
        [&](const QString& name, Money b) {
            if (!b.isZero()) liab.add(name, -b);
        });
    eachLedger(books, kLiabilities, [&](const QString& name, Money b) {
        if (!b.isZero()) liab.add(name, -b);
    });

    // Assets.
    bool stockShown = false;
    const auto addStock = [&] {
        if (closingStock.isZero() || stockShown) return;
        assets.add(QStringLiteral("Closing Stock"), closingStock);
        stockShown = true;
    };
    eachGroup(
        books, kAssets, [&](qint16 g) { assets.lines.append({tree.name(g).trimmed(), Money()}); },
        [&](qint16 g) {
            for (const auto& [name, balance] : headRows(g)) assets.add(name.trimmed(), balance);
        },
        [&](qint16 s, const auto& head) {
            if (s == kDebtors) {
                for (const PartyTotal& p : GetDrBalTotal(books, true) + GetDrBalTotal(books, false)) {
                    head();
                    assets.add(p.first.trimmed(), p.second);
                }
                return;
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
        },
        [&](const QString& name, Money b) {
            if (!b.isZero()) assets.add(name, b);
        });
    eachLedger(books, kAssets, [&](const QString& name, Money b) {
        if (!b.isZero()) assets.add(name.trimmed(), b);
    });
    rootLedgers(
        books, [&](const QString& name, Money b) { liab.add(name.trimmed(), b); },
        [&](const QString& name, Money b) { assets.add(name.trimmed(), b); });
    if (closingStock.isPositive()) addStock();

    suspense(liab, assets);
    return sheet<Summary>(liab, assets, profit);
}

namespace {

// The ledgers of a head's tree on one side, in group-name order.
QList<DetailRow> partyDetail(const Books& books, qint16 head, bool credit, bool ownHead, const QString& caption) {
    const AccountTree& tree = books.fromStart.tree;
    struct Party {
        QString group, name;
        Money amount;
    };
    QList<Party> parties;
    for (const qint16 h : tree.walk(head))
        for (const auto& [code, name] : books.ledgers.value(h)) {
            if (!books.fromStart.byCode.contains(code.toLower())) continue;
            const Money b = books.fromStart.ledgerBalance(code);
            if (credit ? b.isNegative() : b.isPositive()) parties.append({tree.name(h), name, b.abs()});
        }
    std::stable_sort(parties.begin(), parties.end(), [](const Party& a, const Party& b) {
        return a.group.compare(b.group, Qt::CaseInsensitive) < 0;
    });
    // The own list names groups only when the head has groups below it.
    const bool groupRows = !ownHead || !tree.children(head).isEmpty();
    QList<DetailRow> out;
    QString last;
    for (const Party& p : parties) {
        if (out.isEmpty()) out.append({caption, std::nullopt});
        if (groupRows && p.group != last) {
            last = p.group;
            out.append({p.group, std::nullopt});
        }
        out.append({QStringLiteral("  ") + p.name, p.amount});
    }
    return out;
}

// The head names of a head's tree with their ledgers: a separator between
// heads, the head's name, then "  " + each ledger with lines up to the date.
QList<DetailRow> headLedgers(const Books& books, qint16 head) {
    const PeriodBooks& b = books.upTo;
    QMap<QString, QPair<QString, QList<LedgerBalanceRow>>> byName;
    for (const qint16 h : b.tree.walk(head)) {
        if (!b.hasLines(h)) continue;
        const QString name = b.tree.name(h);
        auto& g = byName[name.toLower()];
        if (g.first.isEmpty()) g.first = name;
        g.second += b.byHead.value(h);
    }
    QList<DetailRow> out;
    for (auto& [name, ledgers] : byName) {
        if (!out.isEmpty()) out.append({QString(), std::nullopt});
        out.append({name, std::nullopt});
        std::stable_sort(ledgers.begin(), ledgers.end(), [](const LedgerBalanceRow& x, const LedgerBalanceRow& y) {
            return x.ledName.compare(y.ledName, Qt::CaseInsensitive) < 0;
        });
        for (const LedgerBalanceRow& l : ledgers) out.append({QStringLiteral("  ") + l.ledName, l.balance});
    }
    return out;
}

struct DetailSide {
    QList<DetailLine> lines;
    Money total;
    void add(const QString& caption, Money amount) {
        lines.append({caption, amount, Money()});
        total += amount;
    }
    // One block: its rows after `before` (the heading), its sum on its last line.
    template <typename Before>
    void block(const QList<DetailRow>& rows, bool negate, Before before) {
        Money subtotal;
        for (const DetailRow& r : rows) {
            before();
            const Money amount = r.amount ? (negate ? -*r.amount : *r.amount) : Money();
            add(r.caption, amount);
            subtotal += amount;
        }
        if (!rows.isEmpty() && !subtotal.isZero()) lines.last().groupTotal = subtotal;
    }
};

QString detailCell(Money amount) {
    if (amount.isZero()) return QString();
    return amount.isNegative() ? QLatin1Char('(') + GiveAbsAmount(amount) + QLatin1Char(')') : GiveAbsAmount(amount);
}

}  // namespace

QList<DetailRow> GetCrBalDet(const Books& books, bool ownHead) {
    return ownHead ? partyDetail(books, kCreditors, true, true, QStringLiteral("Sundry Creditors"))
                   : partyDetail(books, kDebtors, true, false, QStringLiteral("Credit Balance of Debtors"));
}

QList<DetailRow> GetDrBalDet(const Books& books, bool ownHead) {
    return ownHead ? partyDetail(books, kDebtors, false, true, QStringLiteral("Sundry Debtors"))
                   : partyDetail(books, kCreditors, false, false, QStringLiteral("Debit Balance of Creditors"));
}

QStringList Detail::rows() const {
    QStringList out;
    const qsizetype n = std::max(liabilities.size(), assets.size());
    for (qsizetype i = 0; i < n; ++i) {
        const DetailLine l = i < liabilities.size() ? liabilities[i] : DetailLine{};
        const DetailLine a = i < assets.size() ? assets[i] : DetailLine{};
        out << ReportCells::join(QStringList{QStringLiteral("~"), l.caption, detailCell(l.amount), detailCell(l.groupTotal),
                           QStringLiteral("~"), a.caption, detailCell(a.amount), detailCell(a.groupTotal),
                           QStringLiteral("~")});
    }
    const QString hyphens(36, QLatin1Char('-')), equals(36, QLatin1Char('='));
    const QString total = GiveAbsAmount(assetsTotal);
    for (const QString& middle : {hyphens, total, equals})
        out << ReportCells::join(QStringList{QStringLiteral("~"), QStringLiteral(" "), middle, QString(), QStringLiteral("~"),
                           QStringLiteral(" "), middle, QString(), QStringLiteral("~")});
    return out;
}

Detail detail(const Books& books, Money closingStock) {
    const AccountTree& tree = books.upTo.tree;
    const Money profit = profitFigure(books, closingStock);
    DetailSide liab, assets;
    const auto ledgerCaption = [](const QString& name) { return QStringLiteral("  ") + name; };

    eachGroup(
        books, kLiabilities, [&](qint16 g) { liab.lines.append({tree.name(g), Money(), Money()}); },
        [&](qint16 g) { liab.block(headLedgers(books, g), true, [] {}); },
        [&](qint16 s, const auto& head) {
            if (s == kCreditors) {
                liab.block(GetCrBalDet(books, true), false, head);
                liab.block(GetCrBalDet(books, false), false, head);
                return;
            }
            liab.block(headLedgers(books, s), true, head);
            if (s == kCapital && !profit.isZero()) {
                head();
                liab.add(profitCaption(profit), profit);
            }
        },
        [&](const QString& name, Money b) {
            if (!b.isZero()) liab.add(ledgerCaption(name), -b);
        });
    liab.add(QString(), Money());
    Money direct;
    eachLedger(books, kLiabilities, [&](const QString& name, Money b) {
        if (b.isZero()) return;
        liab.add(ledgerCaption(name), -b);
        direct -= b;
    });
    liab.lines.last().groupTotal = direct;

    eachGroup(
        books, kAssets, [&](qint16 g) { assets.lines.append({tree.name(g), Money(), Money()}); },
        [&](qint16 g) { assets.block(headLedgers(books, g), false, [] {}); },
        [&](qint16 s, const auto& head) {
            if (s == kDebtors) {
                assets.block(GetDrBalDet(books, true), false, head);
                assets.block(GetDrBalDet(books, false), false, head);
                return;
            }
            if (s == kInventories) {
                head();
                if (!closingStock.isZero()) assets.add(QStringLiteral("Closing Stock"), closingStock);
            }
            assets.block(headLedgers(books, s), false, head);
        },
        [&](const QString& name, Money b) {
            if (!b.isZero()) assets.add(ledgerCaption(name), b);
        });
    eachLedger(books, kAssets, [&](const QString& name, Money b) {
        if (!b.isZero()) assets.add(ledgerCaption(name), b);
    });
    rootLedgers(
        books, [&](const QString& name, Money b) { liab.add(ledgerCaption(name), b); },
        [&](const QString& name, Money b) { assets.add(ledgerCaption(name), b); });

    suspense(liab, assets);
    return sheet<Detail>(liab, assets, profit);
}

Money openingStock(const Books& books) {
    const Money stock = books.upTo.sum(books.upTo.tree.walk(kInventories));
    return stock.isPositive() ? stock : Money();
}

Simple simple(const Books& books, Money closingStock) {
    const AccountTree& tree = books.upTo.tree;
    struct Cell {
        QString name;
        std::optional<Money> amount;
        QString rule;
    };
    QList<QPair<Cell, Cell>> table;
    int nextLiab = 0, nextAsset = 0;
    Money liabTotal, assetTotal;
    const auto place = [&](bool asset, const Cell& c) {
        int& next = asset ? nextAsset : nextLiab;
        if (next >= table.size()) table.append(QPair<Cell, Cell>());
        (asset ? table[next].second : table[next].first) = c;
        ++next;
    };
    const auto liab = [&](const QString& name, Money amount) {
        place(false, {name, amount, {}});
        liabTotal += amount;
    };
    const auto asset = [&](const QString& name, Money amount) {
        place(true, {name, amount, {}});
        assetTotal += amount;
    };

    const Money profit = profitFigure(books, closingStock, openingStock(books));
    liab(profitCaption(profit), profit);
    for (const qint16 g : sortedChildren(tree, kLiabilities))
        for (const auto& [name, balance] : books.upTo.byHeadName(tree.walk(g)))
            if (!balance.isZero()) liab(name, -balance);
    eachLedger(books, kLiabilities, [&](const QString& name, Money b) {
        if (!b.isZero()) liab(name.trimmed(), -b);
    });
    for (const qint16 g : sortedChildren(tree, kAssets))
        for (const auto& [name, balance] : books.upTo.byHeadName(tree.walk(g)))
            if (!balance.isZero()) asset(name.trimmed(), balance);
    eachLedger(books, kAssets, [&](const QString& name, Money b) {
        if (!b.isZero()) asset(name.trimmed(), b);
    });
    rootLedgers(
        books, [&](const QString& name, Money b) { liab(name.trimmed(), b); },
        [&](const QString& name, Money b) { asset(name, b); });
    if (closingStock.isPositive()) asset(QStringLiteral("Closing Stock"), closingStock);
    const Money l2 = liabTotal.roundedHalfEven(2), a2 = assetTotal.roundedHalfEven(2);
    if (a2 > l2) {
        liab(QStringLiteral("Suspense A/C"), assetTotal - liabTotal);
        liabTotal = assetTotal;
    } else if (l2 > a2) {
        asset(QStringLiteral("Suspense A/C"), liabTotal - assetTotal);
        assetTotal = liabTotal;
    }
    const QString dashes(35, QLatin1Char('-'));
    table.append(QPair<Cell, Cell>(Cell{{}, {}, dashes}, Cell{{}, {}, dashes}));
    table.append(QPair<Cell, Cell>(Cell{{}, assetTotal, {}}, Cell{{}, assetTotal, {}}));

    const auto amountText = [](const Cell& c) {
        if (!c.rule.isEmpty()) return c.rule;
        if (!c.amount) return QString();
        const QString text = c.amount->toString(2);
        return c.amount->isNegative() ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    };
    Simple out;
    for (const auto& [l, a] : table)
        out.rows << l.name + QLatin1Char('|') + amountText(l) + QLatin1Char('|') + a.name + QLatin1Char('|') +
                        amountText(a);
    out.liabilitiesTotal = liabTotal;
    out.assetsTotal = assetTotal;
    out.profit = profit;
    return out;
}

}  // namespace BalanceSheet
