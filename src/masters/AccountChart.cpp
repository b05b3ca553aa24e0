#include "masters/AccountChart.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/RawRows.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/SaveRefusal.h"

#include <QHash>
#include <functional>
#include <QSet>

namespace AccountChart {

namespace {

const QString kClosedText = QStringLiteral("Cannot create Group\\Ledger under ");

// Every group's parent, from one read of the chart.
QHash<qint16, qint16> parents(Connection& conn) {
    QHash<qint16, qint16> out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT HeadCode, UnderHead FROM AccountHead")); !rs.eof();
         rs.moveNext())
        out.insert(qint16(rs.value(0).toInt()), qint16(rs.value(1).toInt()));
    return out;
}

// True when `code` is `ancestor` or lies below it.
bool isWithin(const QHash<qint16, qint16>& parentOf, qint16 code, qint16 ancestor) {
    QSet<qint16> seen;
    for (qint16 c = code; !seen.contains(c); c = parentOf.value(c, 0)) {
        if (c == ancestor) return true;
        seen.insert(c);
        if (!parentOf.contains(c)) break;
    }
    return false;
}

QString headName(Connection& conn, qint16 code) {
    return conn.scalar(QStringLiteral("SELECT HeadName FROM AccountHead WHERE HeadCode = ?"), {code}).toString();
}

}  // namespace

bool isClosedHead(qint32 headCode) { return headCode == 1 || headCode == 28 || headCode == 29 || headCode == 36; }

std::optional<Group> readGroup(Connection& conn, qint16 code) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT HeadCode, HeadName, UnderHead, BuiltIn FROM AccountHead WHERE HeadCode = ?"), {code});
    if (rs.eof()) return std::nullopt;
    Group g;
    g.code = qint16(rs.value(0).toInt());
    g.name = rs.text(QStringLiteral("HeadName"));
    g.under = qint16(rs.value(2).toInt());
    g.builtIn = rs.value(3).toInt() != 0;
    return g;
}

QList<qint16> branch(Connection& conn, qint16 code) {
    QHash<qint16, QList<qint16>> children;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT HeadCode, UnderHead FROM AccountHead ORDER BY HeadCode"));
         !rs.eof(); rs.moveNext())
        children[qint16(rs.value(1).toInt())].append(qint16(rs.value(0).toInt()));
    QList<qint16> out;
    QSet<qint16> seen;
    std::function<void(qint16)> walk = [&](qint16 c) {
        if (seen.contains(c)) return;
        seen.insert(c);
        out.append(c);
        for (qint16 child : children.value(c)) walk(child);
    };
    walk(code);
    return out;
}

Outcome saveGroup(Connection& conn, bool isEdit, qint16 code, const QString& name, qint16 under, bool keepParent,
                  qint16* savedCode) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return Outcome::failure(QStringLiteral("Unable to Save data. Improper input..."), kTitle);
    qint16 stored = code;
    SaveRefusal<Outcome> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        const QVariant clash = conn.scalar(
            QStringLiteral("SELECT HeadCode FROM AccountHead WHERE UPPER(HeadName) = UPPER(?) ORDER BY HeadCode LIMIT 1"),
            {trimmed});
        const bool taken = !clash.isNull() && !(isEdit && qint16(clash.toInt()) == code);
        if (taken)
            return refuse(QStringLiteral("An account with ") + trimmed +
                          (isEdit ? QStringLiteral("   already exists...") : QStringLiteral("  already exists...")));
        const bool parentMatters = !(isEdit && keepParent);
        if (parentMatters) {
            const QHash<qint16, qint16> parentOf = parents(conn);
            if (!parentOf.contains(under)) return refuse(QStringLiteral("Unable to Save data. Improper input..."));
            if (isClosedHead(under)) return refuse(kClosedText + headName(conn, under));
            if (isEdit && isWithin(parentOf, under, code))
                return refuse(QStringLiteral("Account group can't be moved into itself."));
        }
        if (isEdit) {
            const QVariantList params = keepParent ? QVariantList{trimmed, code} : QVariantList{trimmed, under, code};
            changeRecalled(conn,
                           keepParent ? QStringLiteral("UPDATE AccountHead SET HeadName = ? WHERE HeadCode = ?")
                                      : QStringLiteral("UPDATE AccountHead SET HeadName = ?, UnderHead = ? "
                                                       "WHERE HeadCode = ?"),
                           params, QStringLiteral("Unable to locate the record..."));
        } else {
            // The lock on the whole chart keeps two desks from taking the same code.
            const int next = takeNextHeadCode(conn);
            if (next > 32767) return refuse(QStringLiteral("No more group codes are free."));
            stored = qint16(next);
            conn.execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (?, ?, ?)"),
                         {stored, trimmed, under});
        }
        return true;
    });
    out = refuse.orSaved(std::move(out));
    if (out && savedCode) *savedCode = stored;
    return out;
}

const CodeNamer kGroupNamers[4] = {
    {"AccountHead", "UnderHead", "groups under it"},
    {"AccountLedger", "HeadCode", "ledgers under it"},
    {"Insurance", "AccountCode", "an insurance company", "CompanyType = 'Insurance'"},
    {"BudgetDet", "HeadCode", "budgets"},
};

QString deleteRefusal(Connection& conn, qint16 code) {
    return CodeNamers::namedBy(conn, kGroupNamers, QString::number(code)).isEmpty()
               ? QString()
               : QStringLiteral("Group with reference cannot be deleted");
}

Outcome deleteGroup(Connection& conn, qint16 code) {
    SaveRefusal<Outcome> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        // Lock the group first, so nothing is filed under it between the check and the delete.
        conn.scalar(QStringLiteral("SELECT HeadCode FROM AccountHead WHERE HeadCode = ? FOR UPDATE"), {code});
        if (const QString why = deleteRefusal(conn, code); !why.isEmpty()) return refuse(why);
        changeRecalled(conn, QStringLiteral("DELETE FROM AccountHead WHERE HeadCode = ?"), {code},
                       QStringLiteral("deletion  cancelled..."));
        return true;
    });
    return refuse.orSaved(std::move(out));
}

QList<TreeGroup> treeGroups(Connection& conn) {
    QList<TreeGroup> out;
    Recordset rs =
        conn.openRecordset(QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead ORDER BY HeadName"));
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out.append({qint16(rs.value(0).toInt()), rs.value(1).toString(), qint16(rs.value(2).toInt())});
    return out;
}

void eachTreeLedger(Connection& conn, const std::function<void(const TreeLedger&)>& onLedger) {
    const QString sql = QStringLiteral("SELECT LedCode, LedName, HeadCode FROM AccountLedger ORDER BY HeadCode, LedName");
    TreeLedger l;
    if (!conn.readsRawRows()) {
        conn.streamRows(sql, {}, {}, [&](QVector<QVariant>&& row) {
            l.code = row[0].toString();
            l.name = row[1].toString();
            l.head = qint16(row[2].toInt());
            onLedger(l);
        });
        return;
    }
    // The server's own text, turned straight into the names (no value of
    // its own a cell): a chart's ledgers read at the speed of the rows.
    RawRows rows = conn.readRawRows(sql);
    RawBatch batch;
    const auto text = [&](const RawBatch::Cell& c) {
        return c.isNull() ? QString() : QString::fromUtf8(batch.data(c), c.size);
    };
    while (rows.next(2000, batch) > 0) {
        for (int r = 0; r < batch.size(); ++r) {
            l.code = text(batch.cell(r, 0));
            l.name = text(batch.cell(r, 1));
            const RawBatch::Cell& head = batch.cell(r, 2);
            l.head = head.isNull() ? 0 : qint16(QByteArrayView(batch.data(head), head.size).toInt());
            onLedger(l);
        }
        batch.bytes.clear();
        batch.cells.clear();
    }
}

Outcome moveItem(Connection& conn, int kind, const QString& code, qint16 newParent) {
    SaveRefusal<Outcome> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        const QHash<qint16, qint16> parentOf = parents(conn);
        if (!parentOf.contains(newParent)) return refuse(QStringLiteral("Unable to locate the record..."));
        if (kind == 1) {
            bool ok = false;
            const int group = code.trimmed().toInt(&ok);
            if (!ok || !parentOf.contains(qint16(group))) return refuse(QStringLiteral("Unable to locate the record..."));
            if (isWithin(parentOf, newParent, qint16(group)))
                return refuse(QStringLiteral("Account group can't be moved into itself."));
            if (isClosedHead(newParent)) return refuse(kClosedText + headName(conn, newParent));
            changeRecalled(conn, QStringLiteral("UPDATE AccountHead SET UnderHead = ? WHERE HeadCode = ?"),
                           {newParent, group}, QStringLiteral("Unable to locate the record..."));
            return true;
        }
        if (isClosedHead(newParent)) return refuse(kClosedText + headName(conn, newParent));
        changeRecalled(conn, QStringLiteral("UPDATE AccountLedger SET HeadCode = ? WHERE LedCode = ?"),
                       {newParent, code.trimmed()}, QStringLiteral("Unable to locate the record..."));
        return true;
    });
    return refuse.orSaved(std::move(out));
}

const QList<Group>& builtInChart() {
    static const QList<Group> kChart = [] {
        const struct {
            int code;
            const char* name;
            int under;
        } rows[] = {
            {1, "Balance Sheet", 0},
            {2, "Assets", 1},
            {3, "Fixed Assets", 2},
            {4, "Immovable Assets", 3},
            {5, "Movable Assets", 3},
            {6, "Investments", 2},
            {7, "Current Assets", 2},
            {8, "Invetories", 7},
            {9, "Sundry Debtors", 7},
            {10, "Banks", 7},
            {11, "Cash in hand", 7},
            {12, "Loans and Advances(Given)", 7},
            {13, "Loans Given", 12},
            {14, "Advance Given", 12},
            {15, "Liabilities", 1},
            {16, "Owners Funds ", 15},
            {17, "Capital", 16},
            {18, "Reserves and surplus", 16},
            {19, "Loan Funds", 15},
            {20, "Secured Loans", 19},
            {21, "Unsecured Loan", 19},
            {22, "Loan from Partners", 21},
            {23, "Current Liabilities", 15},
            {24, "Sundry Creditors", 23},
            {25, "Provisions", 23},
            {26, "Duties and Taxes", 23},
            {27, "Suspense Account", 15},
            {28, "Profit and Loss Account", 0},
            {29, "Income", 28},
            {30, "Direct Income", 29},
            {31, "Sales", 30},
            {32, "Purchase Return", 30},
            {33, "Discount Received", 30},
            {34, "Indirect Income", 29},
            {35, "Interest Received", 34},
            {36, "Expenses", 28},
            {37, "Direct Expenses", 36},
            {38, "Purchases", 37},
            {39, "Sales Returns", 37},
            {40, "Indirect Expenses", 36},
            {41, "Salaries and Incentives", 40},
            {42, "Salaries", 41},
            {43, "Incentives", 41},
            {44, "Staff Welfare", 40},
            {45, "Administrative Expenses", 40},
            {46, "Offices Expenses", 45},
            {47, "Postage and Telegrams", 45},
            {48, "Printing and Stationery", 45},
            {49, "Discount Given", 40},
            {50, "Bank commission and Charges", 40},
            {51, "Rent", 40},
            {52, "Advertisement", 40},
            {53, "Depreciation", 40},
            {54, "54 Interest Given", 40},
            {55, "Bad Debts", 40},
        };
        QList<Group> out;
        for (const auto& r : rows)
            out.append({qint16(r.code), QString::fromLatin1(r.name).trimmed(), qint16(r.under), true});
        return out;
    }();
    return kChart;
}

Outcome sbCreateBuiltInAc(Connection& conn) {
    static const QList<qint16> kKept = {58, 59, 61, 62};
    SaveRefusal<Outcome> refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        QSet<qint16> chart;
        for (const Group& g : builtInChart()) chart.insert(g.code);
        // Every group as it stands, and whether anything but the groups under
        // it names it (a ledger, an insurance company, a budget line).
        QHash<qint16, qint16> under;
        QList<qint16> keep;
        for (Recordset rs = conn.openRecordset(
                 QStringLiteral("SELECT h.HeadCode, h.UnderHead, %1 AS named FROM AccountHead h FOR UPDATE")
                     .arg(CodeNamers::namedSql(kGroupNamers, QStringLiteral("h.HeadCode"), "AccountHead")));
             !rs.eof(); rs.moveNext()) {
            const qint16 code = qint16(rs.value(0).toInt());
            under.insert(code, qint16(rs.value(1).toInt()));
            if (!chart.contains(code) && (kKept.contains(code) || rs.value(2).toInt() != 0)) keep << code;
        }
        // A group that stays keeps the groups it is filed under, up to the
        // built-in chart: nothing is left under a group that is gone.
        QSet<qint16> staying(keep.cbegin(), keep.cend());
        for (qsizetype i = 0; i < keep.size(); ++i) {
            const qint16 parent = under.value(keep.at(i));
            if (chart.contains(parent) || staying.contains(parent) || !under.contains(parent)) continue;
            staying.insert(parent);
            keep << parent;
        }
        QVariantList params;
        for (qint16 c : keep) params << c;
        conn.execute(keep.isEmpty() ? QStringLiteral("DELETE FROM AccountHead")
                                    : QStringLiteral("DELETE FROM AccountHead WHERE HeadCode NOT IN (%1)")
                                          .arg(QStringList(keep.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     params);
        for (const Group& g : builtInChart())
            conn.execute(QStringLiteral("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) "
                                        "VALUES (?, ?, ?, 1)"),
                         {g.code, g.name, g.under});
        return true;
    });
    return refuse.orSaved(std::move(out));
}

}  // namespace AccountChart
