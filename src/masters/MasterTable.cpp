#include "masters/MasterTable.h"

#include "core/books/CodeCounters.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "masters/SaveRefusal.h"
#include "masters/StoreChecks.h"

namespace {

QString q(const QString& name) { return Connection::quoteIdentifier(name); }

// "`code`, `name`, `extra`..." of the table.
QString selectList(const MasterTable& t) {
    QStringList cols{q(t.codeColumn), q(t.nameColumn)};
    for (const QString& c : t.extraColumns) cols << q(c);
    return cols.join(QStringLiteral(", "));
}

QString titleOf(const MasterTable& t, const QString& title) { return title.isEmpty() ? t.title : title; }

}  // namespace

namespace MasterNamers {
const CodeNamer kArea[2] = {{"TransactionMaster", "AreaCode", "documents"},
                            {"bufferheader", "AreaCode", "the voucher clipboard"}};
const CodeNamer kDoctor[2] = {{"TransactionMaster", "DoctCode", "documents"},
                              {"bufferheader", "DoctCode", "the voucher clipboard"}};
const CodeNamer kManufacturer[1] = {{"product", "ManfCode", "products"}};
const CodeNamer kShelf[1] = {{"product", "ShelfCode", "products"}};
const CodeNamer kGeneric[2] = {{"product", "GenericID", "products"}, {"pharmachology", "GenericId", "pharmacology notes"}};
}  // namespace MasterNamers

namespace MasterRows {

DataTable search(Connection& conn, const MasterTable& t, int option, const QString& text) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(t), q(t.table));
    QVariantList params;
    if (option == ByCode) {
        sql += QStringLiteral(" WHERE %1 LIKE ?").arg(q(t.codeColumn));
        params << (t.codePrefixSearch ? QString(text + QLatin1Char('%')) : text);
    } else if (option >= ByName && option - ByName <= t.prefixSearchColumns.size()) {
        const QString column = option == ByName ? t.nameColumn : t.prefixSearchColumns.at(option - ByName - 1);
        sql += QStringLiteral(" WHERE %1 LIKE ?").arg(q(column));
        params << QString(text + QLatin1Char('%'));
    } else if (option == ByName + t.prefixSearchColumns.size() + 1 && !t.linkTable.isEmpty()) {
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM %1 l JOIN %2 d ON d.%3 = l.%3 WHERE l.%4 = %5.%4 AND d.%6 LIKE ?)")
                   .arg(q(t.linkTable), q(t.linkedTable), q(t.linkColumn), q(t.codeColumn), q(t.table),
                        q(t.linkedNameColumn));
        params << QString(QLatin1Char('%') + text + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY %1, %2").arg(q(t.nameColumn), q(t.codeColumn));
    return conn.openRecordset(sql, params).detach();
}

int count(Connection& conn, const MasterTable& t) {
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(q(t.table))).toInt();
}

std::optional<QVariantList> row(Connection& conn, const MasterTable& t, const QString& code) {
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(selectList(t), q(t.table), q(t.codeColumn)), {code});
    if (rs.eof()) return std::nullopt;
    QVariantList values;
    for (int c = 0; c < rs.fieldCount(); ++c) values << rs.value(c);
    return values;
}

bool codeExists(Connection& conn, const MasterTable& t, const QString& code) {
    return StoreChecks::exists(conn, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(t.table), q(t.codeColumn)),
                               {code});
}

bool nameExists(Connection& conn, const MasterTable& t, const QString& name, const QString& exceptCode) {
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(t.table), q(t.nameColumn));
    QVariantList params{name};
    if (!exceptCode.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(q(t.codeColumn));
        params << exceptCode;
    }
    return StoreChecks::exists(conn, sql, params);
}

QList<MasterLink> links(Connection& conn, const MasterTable& t, const QString& code) {
    QList<MasterLink> out;
    if (t.linkTable.isEmpty()) return out;
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT d.%1, d.%2 FROM %3 l JOIN %4 d ON d.%1 = l.%1 WHERE l.%5 = ?")
            .arg(q(t.linkColumn), q(t.linkedNameColumn), q(t.linkTable), q(t.linkedTable), q(t.codeColumn)),
        {code});
    for (Recordset r = rs; !r.eof(); r.moveNext()) out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

QStringList namedBy(Connection& conn, const MasterTable& t, const QString& code) {
    return CodeNamers::namedBy(conn, t.namers, code);
}

bool isReferenced(Connection& conn, const MasterTable& t, const QString& code) { return !namedBy(conn, t, code).isEmpty(); }

QString inUseText(const MasterTable& t, const QStringList& names) {
    return t.inUse.contains(QLatin1String("%1")) ? t.inUse.arg(CodeNamers::joined(names)) : t.inUse;
}

MasterResult save(Connection& conn, const MasterTable& t, const MasterEntry& entry, bool isNew) {
    SaveRefusal<MasterResult> refuse{t.title};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        if (isNew) {
            if (codeExists(conn, t, entry.code)) return refuse(t.codeExists, MasterResult::Code);
            if (nameExists(conn, t, entry.name)) return refuse(t.nameExists, MasterResult::Name);
        } else if (t.testNameOnEdit && nameExists(conn, t, entry.name, entry.code)) {
            return refuse(t.nameExistsOnEdit.isEmpty() ? t.nameExists : t.nameExistsOnEdit, MasterResult::Name);
        }
        QStringList cols{t.codeColumn, t.nameColumn};
        cols << t.extraColumns;
        QVariantList values{entry.code, entry.name};
        for (int i = 0; i < t.extraColumns.size(); ++i) values << entry.extra.value(i);
        if (isNew) {
            QStringList quoted;
            for (const QString& c : cols) quoted << q(c);
            conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(q(t.table), quoted.join(QStringLiteral(", ")), LedgerSql::placeholders(cols.size())),
                         values);
            if (!t.counter.isEmpty()) sbSetParam(conn, entry.code, t.counter);
        } else {
            QStringList sets;
            QVariantList params;
            for (int i = 1; i < cols.size(); ++i) {
                sets << QStringLiteral("%1 = ?").arg(q(cols[i]));
                params << values[i];
            }
            params << entry.code;
            changeRecalled(conn,
                           QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(q(t.table), sets.join(QStringLiteral(", ")), q(t.codeColumn)),
                           params, recalledGoneText());
        }
        if (!t.linkTable.isEmpty()) {
            conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(t.linkTable), q(t.codeColumn)), {entry.code});
            if (!entry.links.isEmpty()) {
                QStringList rows;
                QVariantList linkParams;
                for (const QString& link : entry.links) {
                    rows << QStringLiteral("(?, ?)");
                    linkParams << entry.code << link;
                }
                conn.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES %4")
                                 .arg(q(t.linkTable), q(t.codeColumn), q(t.linkColumn), rows.join(QStringLiteral(", "))),
                             linkParams);
            }
        }
        return true;
    });
    MasterResult result = refuse.orSaved(std::move(out));
    return result;
}

MasterResult remove(Connection& conn, const MasterTable& t, const QString& code) {
    SaveRefusal<MasterResult> refuse{titleOf(t, t.inUseTitle)};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        if (const QStringList names = namedBy(conn, t, code); !names.isEmpty())
            return refuse(inUseText(t, names), MasterResult::Code);
        changeRecalled(conn, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(t.table), q(t.codeColumn)), {code},
                       recalledGoneDeleteText());
        if (!t.linkTable.isEmpty())
            conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(t.linkTable), q(t.codeColumn)), {code});
        return true;
    });
    MasterResult result = refuse.orSaved(std::move(out));
    return result;
}

}  // namespace MasterRows
