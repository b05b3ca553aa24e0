#include "libs/import/ImportLookups.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "libs/import/ImportSheet.h"
#include "libs/import/ImportText.h"

#include <initializer_list>
#include <utility>

namespace ImportLookups {

namespace {

using Columns = std::initializer_list<std::pair<const char*, const char*>>;

// The column of the table the kind compares; an unknown kind is refused.
QString columnOf(const QString& kind, Columns columns, const char* routine) {
    for (const auto& [k, column] : columns)
        if (kind == QLatin1String(k)) return QString::fromLatin1(column);
    throw ImportError(
        QStringLiteral("%1 knows no look-up by \"%2\".").arg(QString::fromLatin1(routine), kind));
}

QVariant firstValue(Connection& conn, const char* table, const QString& column, const QVariant& value,
                    const char* result = "1") {
    return conn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                           .arg(QString::fromLatin1(result), QString::fromLatin1(table),
                                Connection::quoteIdentifier(column)),
                       {value});
}

bool found(Connection& conn, const char* table, const QString& column, const QVariant& value) {
    return !firstValue(conn, table, column, ImportText::cellText(value)).isNull();
}

} // namespace

bool IsLedgerFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "AccountLedger",
                 columnOf(kind, {{"name", "LedName"}, {"code", "LedCode"}}, "IsLedgerFound"), value);
}

bool IsGroupNameFound(Connection& conn, const QVariant& value) {
    return found(conn, "ProductGroup", "GPName", value);
}

bool IsAreaFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "Area", columnOf(kind, {{"code", "AreaCode"}, {"name", "AreaName"}}, "IsAreaFound"),
                 value);
}

bool IsDepotFound(Connection& conn, const QString& kind, const QVariant& value) {
    const QString column =
        columnOf(kind, {{"name", "DName"}, {"code", "DCode"}, {"led", "LedCode"}}, "IsDepotFound");
    if (column == QLatin1String("DCode"))
        return !firstValue(conn, "Depot", column,
                           ImportText::leadingAmount(ImportText::cellText(value)).roundedHalfEven(0).toSql())
                    .isNull();
    return found(conn, "Depot", column, value);
}

bool IsDistributorFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "Distributor",
                 columnOf(kind, {{"code", "DistCode"}, {"name", "DistName"}, {"led", "LedCode"}},
                          "IsDistributorFound"),
                 value);
}

bool IsDoctorFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "Doctors",
                 columnOf(kind, {{"code", "DoctCode"}, {"name", "DoctName"}}, "IsDoctorFound"), value);
}

bool IsGenericFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "GenericNames",
                 columnOf(kind, {{"code", "GenericID"}, {"name", "GenericName"}}, "IsGenericFound"), value);
}

bool IsManufacturerFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "Manufacturer",
                 columnOf(kind, {{"code", "ManfCode"}, {"name", "ManfName"}}, "IsManufacturerFound"), value);
}

bool IsShelfFound(Connection& conn, const QString& kind, const QVariant& value) {
    return found(conn, "ShelfDetails",
                 columnOf(kind, {{"code", "ShelfCode"}, {"name", "ShelfDesc"}}, "IsShelfFound"), value);
}

bool IsBatchFound(Connection& conn, const QVariant& batchCode, const QVariant& productCode) {
    const QString batch = ImportText::cellText(batchCode).left(25);
    const QString product = ImportText::cellText(productCode);
    return !conn.scalar(
                    QStringLiteral("SELECT 1 FROM ProductBatch WHERE PCode = ? AND BatchCode = ? LIMIT 1"),
                    {product, batch})
                .isNull();
}

QString GiveProductCode(Connection& conn, const QString& kind, const QVariant& value) {
    const QString column = columnOf(kind, {{"code", "PCode"}, {"name", "PName"}}, "GiveProductCode");
    return firstValue(conn, "Product", column, ImportText::cellText(value).trimmed(),
                      "PCode")
        .toString();
}

std::optional<int> GiveHeadCode(Connection& conn, const QString& kind, const QVariant& value) {
    const QString column = columnOf(kind, {{"name", "HeadName"}, {"code", "HeadCode"}}, "GiveHeadCode");
    const QString text = ImportText::cellText(value);
    const QVariant code =
        column == QLatin1String("HeadCode")
            ? conn.scalar(
                  QStringLiteral("SELECT HeadCode FROM AccountHead WHERE CAST(HeadCode AS CHAR) = ? LIMIT 1"),
                  {text.trimmed()})
            : firstValue(conn, "AccountHead", column, text, "HeadCode");
    if (code.isNull()) return std::nullopt;
    return code.toInt();
}

QString GiveGroupCode(Connection& conn, const QString& kind, const QVariant& value) {
    const QString column = columnOf(kind, {{"name", "GPName"}, {"code", "GPCode"}}, "GiveGroupCode");
    const QString text = ImportText::cellText(value);
    const QVariant code = firstValue(conn, "ProductGroup", column, text, "GPCode");
    if (!code.isNull() || column == QLatin1String("GPCode")) return code.toString();
    const std::optional<QString> next = TakeNextFreeCode(
        conn, QStringLiteral("GPCode"), QStringLiteral("productgroup"), QStringLiteral("GpCode"));
    if (!next) throw ImportError(QStringLiteral("The company has no product-group counter (GPCode)."));
    conn.execute(QStringLiteral("INSERT INTO ProductGroup (GpCode, GpName, GpDesc) VALUES (?, ?, '')"),
                 {*next, text});
    return *next;
}

} // namespace ImportLookups
