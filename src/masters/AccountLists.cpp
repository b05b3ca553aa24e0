#include "masters/AccountLists.h"
#include "reports/ReportCells.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace AccountLists {

namespace {

using LedgerSql::codeValues;

QString cells(const Recordset& rs) {
    QStringList out;
    for (int c = 0; c < rs.fieldCount(); ++c)
        out << rs.value(c).toString();
    return ReportCells::join(out);
}

const QString kLedgerColumns = QStringLiteral("l.LedCode, l.LedName, %1l.Address, l.PinCode, l.PhoneNo, "
                                              "l.CellPhone, l.City, l.Cperson, l.Email, l.FaxNo");

} // namespace

Walk walkGroups(Connection& conn, int startCode, const QString& startName, bool builtInOnly, int indent) {
    struct Group {
        int code;
        QString name;
        bool builtIn;
    };
    QHash<int, QList<Group>> children;
    Walk w;
    try {
        for (Recordset rs = conn.openRecordset(QStringLiteral(
                 "SELECT HeadCode, HeadName, UnderHead, BuiltIn FROM AccountHead ORDER BY HeadName, HeadCode"));
             !rs.eof(); rs.moveNext())
            children[rs.value(2).toInt()].append(
                {rs.value(0).toInt(), rs.value(1).toString(), rs.value(3).toInt() == 1});
    } catch (const DbException& e) {
        // The groups below are cut short; the walk goes on with what it has.
        children.clear();
        w.failure = numberedErrorText(e);
    }

    int depth = 0;
    QSet<int> visited;
    const QString step(qMax(0, indent), QLatin1Char(' '));
    std::function<void(int, const QString&)> walk = [&](int code, const QString& name) {
        if (!name.trimmed().isEmpty()) {
            if (w.serial < 1) w.serial = 1;
            w.rows << QString::number(w.serial) + QLatin1Char('|') + step.repeated(depth) + name.trimmed();
        }
        // A chart whose groups loop is walked once round.
        if (visited.contains(code)) return;
        visited.insert(code);
        ++depth;
        ++w.serial;
        for (const Group& g : children.value(code))
            if (!builtInOnly || g.builtIn) walk(g.code, g.name.trimmed());
        --depth;
    };
    walk(startCode, startName);
    return w;
}

QStringList userGroups(Connection& conn, int startCode) {
    const QList<qint16> tree = clsAccount(conn).headTree(qint16(startCode));
    QStringList out;
    int serial = 0;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT h.HeadName, p.HeadName AS ParentName FROM AccountHead h "
                            "LEFT JOIN AccountHead p ON p.HeadCode = h.UnderHead "
                            "WHERE h.UnderHead IN (%1) AND h.BuiltIn = 0 "
                            "ORDER BY h.HeadName, h.HeadCode")
                 .arg(LedgerSql::placeholders(tree.size())),
             codeValues(tree));
         !rs.eof(); rs.moveNext())
        out << QString::number(++serial) + QLatin1Char('|') + rs.value(0).toString().trimmed() +
                   QString(25, QLatin1Char(' ')) + QLatin1Char('|') + rs.value(1).toString();
    return out;
}

QStringList ledgersUnder(Connection& conn, int headCode) {
    // A failed walk of the groups is shown and the head's own ledgers listed.
    const QList<qint16> tree = clsAccount(conn).GiveAccountsCodes(qint16(headCode));
    QStringList out;
    for (Recordset rs =
             conn.openRecordset(QStringLiteral("SELECT ") + kLedgerColumns.arg(QString()) +
                                    QStringLiteral(" FROM AccountLedger l WHERE l.HeadCode IN (%1) "
                                                   "ORDER BY l.LedName")
                                        .arg(LedgerSql::placeholders(tree.size())),
                                codeValues(tree));
         !rs.eof(); rs.moveNext())
        out << cells(rs);
    return out;
}

QList<Line> allLedgers(Connection& conn) {
    QList<Line> out;
    QString group;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT ") + kLedgerColumns.arg(QStringLiteral("h.HeadName, ")) +
             QStringLiteral(" FROM AccountLedger l JOIN AccountHead h ON h.HeadCode = l.HeadCode "
                            "ORDER BY h.HeadName, l.LedName"));
         !rs.eof(); rs.moveNext()) {
        const QString name = rs.value(2).toString();
        if (name != group) {
            group = name;
            out.append({QString(), false});
            out.append({QStringLiteral("Group Name|") + name + QStringLiteral("|||||||"), true});
        }
        out.append({cells(rs), false});
    }
    return out;
}

} // namespace AccountLists
