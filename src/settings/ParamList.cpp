#include "settings/ParamList.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"

namespace {
// ParamName compares without regard to case through the column's collation;
// UPPER on both sides keeps that true whatever collation a database carries.
const QString kByName = QStringLiteral("UPPER(TRIM(ParamName)) = UPPER(TRIM(?))");
}  // namespace

std::optional<QVariant> ParamList::value(const QString& name, int type) const {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT ParamValue FROM ParamList WHERE %1 AND ParamType = ? LIMIT 1").arg(kByName),
        {name, type});
    if (rs.eof()) return std::nullopt;
    return rs.value(0);
}

std::optional<QVariant> ParamList::value(const QString& name) const {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT ParamValue FROM ParamList WHERE %1 ORDER BY ParamType LIMIT 1").arg(kByName), {name});
    if (rs.eof()) return std::nullopt;
    return rs.value(0);
}

QList<std::pair<QString, QVariant>> ParamList::rowsOfType(int type) const {
    QList<std::pair<QString, QVariant>> rows;
    Recordset rs =
        conn_.openRecordset(QStringLiteral("SELECT ParamName, ParamValue FROM ParamList WHERE ParamType = ?"), {type});
    for (; !rs.eof(); rs.moveNext()) rows.append({rs.value(0).toString(), rs.value(1)});
    return rows;
}

bool ParamList::set(const QString& name, int type, const QString& value) {
    return conn_.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE %1 AND ParamType = ?").arg(kByName),
                         {value, name, type}) > 0;
}

bool ParamList::setAnyType(const QString& name, const QString& value) {
    return conn_.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE %1").arg(kByName), {value, name}) > 0;
}

bool ParamList::insertIfMissing(const QString& name, int type, const QString& value) {
    return conn_.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) SELECT ?, ?, ? FROM DUAL "
                                        "WHERE NOT EXISTS (SELECT 1 FROM ParamList WHERE %1)")
                             .arg(kByName),
                         {name, type, value, name}) > 0;
}

qint64 ParamList::nextVoucherNumber(const QString& voucherCode) const {
    const auto stored = value(voucherCode, 3);
    if (!stored) return 1;
    return qint64(Val(stored->toString())) + 1;
}
