#include "accounts/AccountTree.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

AccountTree AccountTree::read(Connection& conn) {
    AccountTree t;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT HeadCode, HeadName, UnderHead FROM AccountHead ORDER BY UnderHead, HeadCode"));
         !rs.eof(); rs.moveNext()) {
        const auto code = qint16(rs.value(0).toInt());
        t.names_.insert(code, rs.value(1).toString());
        if (!rs.value(2).isNull()) t.children_[qint16(rs.value(2).toInt())].append(code);
    }
    return t;
}

QList<qint16> AccountTree::walk(qint16 root, const QSet<qint16>& skip) const {
    QList<qint16> out;
    if (skip.contains(root)) return out;
    QSet<qint16> seen{root};
    out << root;
    QList<QPair<qint16, qsizetype>> stack{{root, 0}};
    while (!stack.isEmpty()) {
        auto& [node, next] = stack.last();
        const QList<qint16> kids = children_.value(node);
        if (next >= kids.size()) {
            stack.removeLast();
            continue;
        }
        const qint16 child = kids.at(next++);
        if (seen.contains(child) || skip.contains(child)) continue;
        seen.insert(child);
        out << child;
        stack.append({child, 0});
    }
    return out;
}
