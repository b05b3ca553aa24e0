#include "masters/BudgetStore.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/SaveRefusal.h"

#include <QHash>
#include <QSet>

namespace BudgetStore {

namespace {

const QString kWindowTitle = QStringLiteral("Budget");

using LedgerSql::codeValues;

bool periodMeetsAnother(Connection& conn, const QDate& from, const QDate& to, int code) {
    // Two periods share a day exactly when each starts no later than the other ends.
    return !conn.openRecordset(QStringLiteral("SELECT 1 FROM BudgetMaster WHERE BCode <> ? "
                                              "AND StDate IS NOT NULL AND EdDate IS NOT NULL "
                                              "AND StDate <= ? AND EdDate >= ? LIMIT 1"),
                               {code, to, from})
                .isEmpty();
}

std::optional<Money> optionalAmount(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return Money::fromVariant(v);
}

} // namespace

QList<Budget> budgets(Connection& conn) {
    QList<Budget> out;
    for (Recordset rs =
             conn.openRecordset(QStringLiteral("SELECT BCode, BName FROM BudgetMaster ORDER BY BName"));
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toString()});
    return out;
}

QString cleanName(const QString& typed) {
    QString name = typed.trimmed().toUpper().left(25);
    name.remove(QLatin1Char('\'')).remove(QLatin1Char('\\'));
    return name;
}

bool nameTaken(Connection& conn, const QString& name) {
    return !conn.openRecordset(QStringLiteral("SELECT 1 FROM BudgetMaster WHERE UPPER(BName) = ? LIMIT 1"),
                               {name.toUpper()})
                .isEmpty();
}

Outcome create(Connection& conn, const QString& name, int* code) {
    int taken = 0;
    const Outcome out = saveInTransaction(conn, [&] {
        taken = conn.scalar(QStringLiteral("SELECT COALESCE(MAX(BCode), 0) + 1 FROM BudgetMaster FOR UPDATE"))
                    .toInt();
        // Rows a budget of this code left behind must not become the new budget's.
        conn.execute(QStringLiteral("DELETE FROM BudgetDet WHERE BCode = ?"), {taken});
        conn.execute(QStringLiteral(
                         "INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES (?, ?, NULL, NULL)"),
                     {taken, name});
    });
    if (out && code) *code = taken;
    return out;
}

std::optional<std::pair<QDate, QDate>> period(Connection& conn, int code) {
    Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT StDate, EdDate FROM BudgetMaster WHERE BCode = ?"), {code});
    if (rs.eof() || rs.value(0).isNull() || rs.value(1).isNull()) return std::nullopt;
    return std::make_pair(rs.value(0).toDate(), rs.value(1).toDate());
}

PeriodCheck checkPeriod(Connection& conn, const QDate& from, const QDate& to, int code) {
    if (to < from) return PeriodCheck::EndBeforeStart;
    return periodMeetsAnother(conn, from, to, code) ? PeriodCheck::MeetsAnother : PeriodCheck::Valid;
}

Outcome save(Connection& conn, const Allocation& a) {
    if (a.ledgers.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries. Budget can't be saved."));
    if (a.to < a.from) return Outcome::failure(QStringLiteral("Invalid Budget Period."));
    Money allocated;
    for (const auto& ledger : a.ledgers) allocated += ledger.second;
    if (allocated > a.assigned)
        return Outcome::failure(QStringLiteral("Budget cannot be saved without allocating the amount"));
    SaveRefusal<Outcome> refuse{kProductName};
    Outcome out = refuse.inTransaction(conn, [&] {
        changeRecalled(conn, QStringLiteral("UPDATE BudgetMaster SET StDate = ?, EdDate = ? WHERE BCode = ?"),
                       {a.from, a.to, a.budget}, QStringLiteral("The budget no longer exists."));
        // Another desk may have saved a period since the window checked it.
        if (periodMeetsAnother(conn, a.from, a.to, a.budget))
            return refuse(Outcome::failure(QStringLiteral("Budget Already Exists For This Period"), kWindowTitle));

        const QList<qint16> heads = clsAccount(conn).headTree(qint16(a.head));
        const QString in = LedgerSql::placeholders(heads.size());
        QVariantList params{a.budget};
        params << codeValues(heads) << codeValues(heads);
        conn.execute(
            QStringLiteral("DELETE FROM BudgetDet WHERE BCode = ? AND (HeadCode IN (%1) OR LedCode IN "
                           "(SELECT LedCode FROM AccountLedger WHERE HeadCode IN (%1)))")
                .arg(in),
            params);
        conn.execute(QStringLiteral("INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) "
                                    "VALUES (?, 0, NULL, ?, ?)"),
                     {a.budget, a.head, a.assigned.toSql()});

        constexpr int kChunk = 200;
        for (qsizetype first = 0; first < a.ledgers.size(); first += kChunk) {
            const qsizetype n = std::min<qsizetype>(kChunk, a.ledgers.size() - first);
            QStringList rows;
            QVariantList values;
            for (qsizetype i = first; i < first + n; ++i) {
                rows << QStringLiteral("(?, 0, ?, NULL, ?)");
                values << a.budget << a.ledgers[i].first.trimmed() << a.ledgers[i].second.toSql();
            }
            conn.execute(
                QStringLiteral("INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES ") +
                    rows.join(QLatin1Char(',')),
                values);
        }
        return true;
    });
    return refuse.orSaved(std::move(out));
}

Outcome remove(Connection& conn, int code) {
    return saveInTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM BudgetDet WHERE BCode = ?"), {code});
        changeRecalled(conn, QStringLiteral("DELETE FROM BudgetMaster WHERE BCode = ?"), {code},
                       QStringLiteral("The budget no longer exists."));
    });
}

QList<Head> allocatableHeads(Connection& conn) {
    const QList<qint16> heads = clsAccount(conn).headTrees({9, 24, 36});
    QHash<int, QString> names;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT HeadCode, HeadName FROM AccountHead WHERE HeadCode IN (%1)")
                 .arg(LedgerSql::placeholders(heads.size())),
             codeValues(heads));
         !rs.eof(); rs.moveNext())
        names.insert(rs.value(0).toInt(), rs.value(1).toString());
    QList<Head> out;
    QSet<int> seen;
    for (const qint16 h : heads)
        if (names.contains(h) && !seen.contains(h)) {
            seen.insert(h);
            out.append({h, names.value(h)});
        }
    return out;
}

QList<LedgerLine> ledgerLines(Connection& conn, int budget, int head) {
    const QList<qint16> heads = clsAccount(conn).headTree(qint16(head));
    QVariantList params{budget};
    params << codeValues(heads);
    QList<LedgerLine> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT l.LedCode, l.LedName, "
                            "(SELECT d.Amount FROM BudgetDet d WHERE d.BCode = ? AND d.LedCode = l.LedCode "
                            "ORDER BY d.BudgetDetID LIMIT 1) AS Amount "
                            "FROM AccountLedger l WHERE l.HeadCode IN (%1) ORDER BY l.LedName")
                 .arg(LedgerSql::placeholders(heads.size())),
             params);
         !rs.eof(); rs.moveNext())
        out.append({rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName")),
                    optionalAmount(rs.value(QStringLiteral("Amount")))});
    return out;
}

std::optional<Money> headAmount(Connection& conn, int budget, int head) {
    Recordset rs = conn.openRecordset(
        QStringLiteral(
            "SELECT Amount FROM BudgetDet WHERE BCode = ? AND HeadCode = ? ORDER BY BudgetDetID LIMIT 1"),
        {budget, head});
    if (rs.eof()) return std::nullopt;
    return optionalAmount(rs.value(0));
}

QList<TreeNode> budgetTree(Connection& conn) {
    // The chart: each head's parent and its place in the tree's depth-first order.
    QHash<int, int> parentOf;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT HeadCode, UnderHead FROM AccountHead"));
         !rs.eof(); rs.moveNext())
        parentOf.insert(rs.value(0).toInt(), rs.value(1).toInt());
    QHash<int, int> treePlace;
    const QList<qint16> order = clsAccount(conn).headTree(0);
    for (int i = 0; i < order.size(); ++i)
        treePlace.insert(order[i], i);

    struct Row {
        int budget;
        QString budgetName;
        bool isHead;
        int head; // head rows: the head; ledger rows: the ledger's own head
        QString name;
    };
    struct BudgetRows {
        int code;
        QString name;
        QList<Row> heads, ledgers;
    };
    QList<BudgetRows> budgets;
    Recordset rs = conn.openRecordset(QStringLiteral(
        "SELECT m.BCode, m.BName, d.LedCode, d.HeadCode, l.LedName, l.HeadCode AS LedHead, h.HeadName "
        "FROM BudgetMaster m LEFT JOIN BudgetDet d ON d.BCode = m.BCode "
        "LEFT JOIN AccountLedger l ON l.LedCode = d.LedCode "
        "LEFT JOIN AccountHead h ON h.HeadCode = d.HeadCode "
        "ORDER BY m.BName, m.BCode, d.BudgetDetID"));
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.value(0).toInt();
        if (budgets.isEmpty() || budgets.last().code != code)
            budgets.append({code, rs.value(1).toString(), {}, {}});
        BudgetRows& b = budgets.last();
        if (!rs.value(QStringLiteral("HeadName")).isNull())
            b.heads.append({code, b.name, true, rs.value(QStringLiteral("HeadCode")).toInt(),
                            rs.text(QStringLiteral("HeadName"))});
        else if (!rs.value(QStringLiteral("LedName")).isNull())
            b.ledgers.append({code, b.name, false, rs.value(QStringLiteral("LedHead")).toInt(),
                              rs.text(QStringLiteral("LedName"))});
    }

    QList<TreeNode> out;
    QSet<QString> keys;
    int n = 0;
    const auto add = [&](TreeNode node) {
        if (keys.contains(node.key.toUpper())) return;
        keys.insert(node.key.toUpper());
        out.append(std::move(node));
    };
    for (BudgetRows& b : budgets) {
        const QString budgetKey = QStringLiteral("Bu%1").arg(b.code);
        add({TreeNode::BudgetNode, budgetKey, QString(), b.name, QString()});
        std::stable_sort(b.heads.begin(), b.heads.end(), [&](const Row& x, const Row& y) {
            return treePlace.value(x.head, INT_MAX) < treePlace.value(y.head, INT_MAX);
        });
        // The head row a ledger belongs to: the nearest allocated head at or above its own head.
        QHash<int, int> headRowOf; // head code -> index in b.heads (the first row of that head)
        for (int i = 0; i < b.heads.size(); ++i)
            if (!headRowOf.contains(b.heads[i].head)) headRowOf.insert(b.heads[i].head, i);
        QList<QList<const Row*>> under(b.heads.size());
        QList<const Row*> loose;
        for (const Row& l : b.ledgers) {
            int h = l.head, steps = 0;
            while (!headRowOf.contains(h) && parentOf.contains(h) && h != 0 && steps++ < parentOf.size())
                h = parentOf.value(h);
            if (headRowOf.contains(h))
                under[headRowOf.value(h)].append(&l);
            else
                loose.append(&l);
        }
        for (const Row* l : loose)
            add({TreeNode::LedgerNode, QStringLiteral("Ld%1").arg(++n), budgetKey, l->name, QString()});
        for (int i = 0; i < b.heads.size(); ++i) {
            const QString headKey = QStringLiteral("Hd%1").arg(++n);
            add({TreeNode::HeadNode, headKey, budgetKey, b.heads[i].name,
                 QStringLiteral("%1,%2").arg(b.code).arg(b.heads[i].head)});
            for (const Row* l : under[i])
                add({TreeNode::LedgerNode, QStringLiteral("Ld%1").arg(++n), headKey, l->name, QString()});
        }
    }
    return out;
}

} // namespace BudgetStore

namespace BudgetShares {

Money limit() {
    return Money::fromText(QStringLiteral("9999999999.99"));
}

bool overLimit(Money value) {
    return value > limit();
}

Money cutToHundredths(Money value) {
    constexpr Money::Raw kHundredth = Money::Scale / 100;
    return Money::fromRaw(value.raw() / kHundredth * kHundredth);
}

Money equalShare(Money total, int parts) {
    if (parts < 1) return Money();
    constexpr Money::Raw kHundredth = Money::Scale / 100;
    // Cut the exact quotient, not a quotient already rounded at the fourth decimal.
    return Money::fromRaw(total.raw() / (kHundredth * parts) * kHundredth);
}

} // namespace BudgetShares
