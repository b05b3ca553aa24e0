#include "exchange/MasterWorkbook.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/files/XlsxBook.h"
#include "core/numbers/Conversions.h"

#include <QHash>
#include <QList>

#include <optional>

namespace MasterWorkbook {

namespace {

DbException failure(const QString& text) { return DbException(DbError{0, text, QString()}); }

// One column of the sheet: its name, what the query selects, the stored
// column it comes from (for the kind of cell; none: text), and the field of
// the master's import that takes it back (none: the stored column's name).
struct SheetColumn {
    QString name;
    QString select;
    QString table;
    QString column;
    QString field;
};

struct SheetQuery {
    QList<SheetColumn> columns;
    QString from;  // FROM … ORDER BY …
};

SheetColumn col(const char* name, const char* alias, const char* table, const char* column) {
    return {QLatin1String(name), QLatin1String(alias) + QLatin1Char('.') + QLatin1String(column),
            QLatin1String(table), QLatin1String(column), QString()};
}

const QStringList& wholeTables() {
    static const QStringList keys = {QStringLiteral("manufacturer"), QStringLiteral("distributor"),
                                     QStringLiteral("doctors"),      QStringLiteral("shelfdetails"),
                                     QStringLiteral("genericnames"), QStringLiteral("productgroup")};
    return keys;
}

// The masters written under friendly names; none for the others.
std::optional<SheetQuery> namedQuery(const QString& key) {
    SheetQuery q;
    if (key == QLatin1String("accountledger")) {
        q.columns = {col("Ledger_Name", "al", "accountledger", "ledname"), col("Head_Name", "ah", "accounthead", "headname"),
                     col("Address", "al", "accountledger", "address"),     col("City", "al", "accountledger", "city"),
                     col("PIN_Code", "al", "accountledger", "pincode"),
                     col("Contact_Person", "al", "accountledger", "cperson"),
                     col("Telephone_No", "al", "accountledger", "phoneno"),
                     col("FAX_No", "al", "accountledger", "faxno"),
                     col("Mobile_No", "al", "accountledger", "cellphone"),
                     col("E_Mail", "al", "accountledger", "email"),
                     col("DrugLicense_No1", "al", "accountledger", "dlno"),
                     col("DrugLicense_No2", "al", "accountledger", "dlno2")};
        q.from = QStringLiteral("FROM accountledger al LEFT OUTER JOIN accounthead ah ON al.headcode = ah.headcode "
                                "ORDER BY al.ledname");
    } else if (key == QLatin1String("product")) {
        q.columns = {col("Product_Code", "pr", "product", "pcode"),   col("Product_Name", "pr", "product", "pname"),
                     col("Group_Code", "pr", "product", "gpcode"),    col("Group_Name", "pg", "productgroup", "gpname"),
                     col("Minimum_Limit", "pr", "product", "minlmt"), col("Maximum_Limit", "pr", "product", "maxlmt"),
                     col("Description", "pr", "product", "pdesc"),
                     col("Manufacturer_Code", "pr", "product", "manfcode"),
                     col("Generic_ID", "pr", "product", "genericid"), col("Purpose", "pr", "product", "purpose")};
        q.from = QStringLiteral("FROM product pr LEFT OUTER JOIN productgroup pg ON pr.gpcode = pg.gpcode");
    } else if (key == QLatin1String("accounthead")) {
        // The group a group lies under, by its name: what the group import takes.
        q.columns = {col("Head_Name", "ah", "accounthead", "headname"),
                     {QStringLiteral("Under_Head"), QStringLiteral("IFNULL(ah1.headname, 'Accounts')"), QString(),
                      QString(), QStringLiteral("underhead")}};
        q.from = QStringLiteral("FROM accounthead ah LEFT OUTER JOIN accounthead ah1 ON ah.underhead = ah1.headcode "
                                "ORDER BY ah.headname");
    } else if (key == QLatin1String("productbatch")) {
        q.columns = {col("Product_Code", "b", "productbatch", "pcode"),
                     col("Batch_Name", "b", "productbatch", "Batchcode"),
                     col("Expiry_date", "b", "productbatch", "expirydate"),
                     col("Purchase_Rate1", "b", "productbatch", "purrate"),
                     col("MRP", "b", "productbatch", "MRP"),
                     col("SalesRate1", "b", "productbatch", "Salesrate"),
                     col("SalesRate2", "b", "productbatch", "salesrate2"),
                     col("Price_to_Recellor", "b", "productbatch", "PTR"),
                     col("Opening_Stock", "b", "productbatch", "OPS")};
        q.from = QStringLiteral("FROM productbatch b");
    } else {
        return std::nullopt;
    }
    return q;
}

SheetQuery queryOf(Connection& conn, const QString& key) {
    if (std::optional<SheetQuery> named = namedQuery(key)) return *named;
    SheetQuery q;
    if (wholeTables().contains(key)) {
        // Every column of the table under its own name, in the table's order.
        for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                                              "ORDER BY ORDINAL_POSITION"),
                                               {key});
             !rs.eof(); rs.moveNext()) {
            const QString name = rs.value(0).toString();
            q.columns << SheetColumn{name, Connection::quoteIdentifier(name), key, name, QString()};
        }
        if (q.columns.isEmpty()) throw failure(QStringLiteral("Table '%1' doesn't exist").arg(key));
        q.from = QStringLiteral("FROM ") + Connection::quoteIdentifier(key);
    } else {
        throw failure(QStringLiteral("\"%1\" is none of the masters that can be exported.").arg(key));
    }
    return q;
}

enum class CellKind { Text, Number, Date };

CellKind kindOfType(const QString& dataType) {
    static const QStringList numbers = {QStringLiteral("tinyint"), QStringLiteral("smallint"),
                                        QStringLiteral("mediumint"), QStringLiteral("int"),
                                        QStringLiteral("bigint"), QStringLiteral("decimal"),
                                        QStringLiteral("float"), QStringLiteral("double")};
    const QString t = dataType.toLower();
    if (numbers.contains(t)) return CellKind::Number;
    if (t == QLatin1String("date") || t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return CellKind::Date;
    return CellKind::Text;
}

// The kind of cell of each sheet column, from the stored columns' types.
QList<CellKind> kindsOf(Connection& conn, const SheetQuery& q) {
    QStringList tables;
    for (const SheetColumn& c : q.columns)
        if (!c.table.isEmpty() && !tables.contains(c.table)) tables << c.table;
    QHash<QString, CellKind> types;  // "table.column", lower case
    if (!tables.isEmpty()) {
        QVariantList params(tables.begin(), tables.end());
        const QString marks = QStringLiteral("?,").repeated(tables.size()).chopped(1);
        for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM "
                                                              "information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                                              "DATABASE() AND TABLE_NAME IN (") +
                                                   marks + QLatin1Char(')'),
                                               params);
             !rs.eof(); rs.moveNext())
            types.insert((rs.value(0).toString() + QLatin1Char('.') + rs.value(1).toString()).toLower(),
                         kindOfType(rs.value(2).toString()));
    }
    QList<CellKind> kinds;
    for (const SheetColumn& c : q.columns)
        kinds << types.value((c.table + QLatin1Char('.') + c.column).toLower(), CellKind::Text);
    return kinds;
}

void writeCell(Xlsx::Row& row, int column, const QVariant& v, CellKind kind) {
    if (v.isNull() || !v.isValid()) return;
    switch (kind) {
    case CellKind::Number:
        row.numeric(column, v.toString().toLatin1(), "General");
        return;
    case CellKind::Date:
        if (const auto d = variantToDate(v)) {
            row.numeric(column, QByteArray::number(zeroDate().daysTo(*d)), "dd-mmm-yyyy");
            return;
        }
        break;
    case CellKind::Text: break;
    }
    row.text(column, v.toString().toUtf8());
}

}  // namespace

QString importField(const QString& masterKey, const QString& header) {
    const QString key = masterKey.toLower();
    if (wholeTables().contains(key)) return header;
    const std::optional<SheetQuery> q = namedQuery(key);
    if (!q) return QString();
    for (const SheetColumn& c : q->columns)
        if (c.name.compare(header.trimmed(), Qt::CaseInsensitive) == 0) return c.field.isEmpty() ? c.column : c.field;
    return QString();
}

QStringList columns(Connection& conn, const QString& masterKey) {
    QStringList names;
    for (const SheetColumn& c : queryOf(conn, masterKey).columns) names << c.name;
    return names;
}

void write(Connection& conn, const QString& masterKey, const QString& path) {
    const SheetQuery q = queryOf(conn, masterKey);
    const QList<CellKind> kinds = kindsOf(conn, q);
    QStringList select;
    for (const SheetColumn& c : q.columns) select << c.select + QStringLiteral(" AS ") + Connection::quoteIdentifier(c.name);
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                                      QLatin1Char(' ') + q.from);
    bool header = true;
    Xlsx::Book book;
    book.save(path, [&](Xlsx::Row& row) {
        if (header) {
            header = false;
            for (int i = 0; i < int(q.columns.size()); ++i) row.boldText(i, q.columns[i].name.toUtf8());
            return true;
        }
        if (rs.eof()) return false;
        for (int i = 0; i < rs.fieldCount(); ++i) writeCell(row, i, rs.value(i), kinds[i]);
        rs.moveNext();
        return true;
    });
}

}  // namespace MasterWorkbook
