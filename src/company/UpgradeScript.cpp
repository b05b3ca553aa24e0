#include "company/UpgradeScript.h"

#include "company/CurrencyCodes.h"
#include "company/ExactColumns.h"
#include "company/TemplateIndexes.h"
#include "company/TemplateScripts.h"
#include "company/UpgradeReports.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/CrashPoint.h"
#include "core/db/Transaction.h"
#include "core/db/UpgradeColumns.h"
#include "core/stock/FreeQuantityUnits.h"
#include "stock/RaisedDamageVouchers.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {

// ---- tables and columns --------------------------------------------------------------

bool tableExists(Connection& conn, const QString& database, const QString& table) {
    Recordset rs = conn.openRecordset(QStringLiteral("SHOW TABLES FROM ") + Connection::quoteDatabaseName(database));
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(0).toString().compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Creates a table that the database lacks, exactly as the template holds it.
void ensureTable(Connection& conn, const QString& database, const QString& table) {
    if (tableExists(conn, database, table)) return;
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + Connection::quoteIdentifier(table));
    conn.execute(TemplateScripts::createTable(table));
}

bool columnExists(Connection& conn, const QString& table, const QString& column) {
    Recordset rs = conn.openRecordset(QStringLiteral("SHOW FIELDS FROM ") + Connection::quoteIdentifier(table));
    for (; !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Field")).trimmed().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A column added where it is missing, as the list of upgrade columns defines it.
void ensureColumn(Connection& conn, const char* tableName, const char* columnName) {
    const UpgradeColumn& c = UpgradeColumns::of(QString::fromLatin1(tableName), QString::fromLatin1(columnName));
    const QString table = QString::fromLatin1(c.table);
    const QString column = QString::fromLatin1(c.column);
    if (columnExists(conn, table, column)) return;
    conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 AFTER %4")
                     .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(column),
                          QString::fromLatin1(c.definition),
                          Connection::quoteIdentifier(QString::fromLatin1(c.after))));
}

// Gives a column the type `columnType` (as information_schema writes it), null
// allowed. A column that already has it is left alone; a missing one fails.
void ensureNullableType(Connection& conn, const QString& database, const QString& table, const QString& column,
                        const QString& columnType) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT COLUMN_TYPE, IS_NULLABLE FROM information_schema.COLUMNS "
                       "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
        {database, table.toLower(), column});
    if (!rs.eof() && rs.text(QStringLiteral("COLUMN_TYPE")).compare(columnType, Qt::CaseInsensitive) == 0 &&
        rs.text(QStringLiteral("IS_NULLABLE")) == QLatin1String("YES"))
        return;
    conn.execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 %3 NULL DEFAULT NULL")
                     .arg(Connection::quoteIdentifier(table), Connection::quoteIdentifier(column), columnType));
}

// ---- rows -------------------------------------------------------------------------

void featureSwitches(Connection& conn) {
    const std::pair<const char*, const char*> switches[] = {
        {"blnDosage", "1"}, {"dosLang", "English"}, {"blnCess", "1"}, {"BLNPOS", "1"}, {"blnWAC", "1"}};
    for (const auto& [name, value] : switches) {
        conn.execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName = ?"), {QString::fromLatin1(name)});
        conn.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, 2, ?)"),
                     {QString::fromLatin1(name), QString::fromLatin1(value)});
    }
}

void cessLedgers(Connection& conn) {
    const QVariant have =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode IN ('CEP', 'CES')"));
    if (have.toInt() > 0) return;
    conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) "
                                "VALUES ('CEP', 'Cess On Purchase', 26, 0, 1)"));
    conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) "
                                "VALUES ('CES', 'Cess On Sales', 26, 0, 1)"));
}

// The point-of-sale slots, with paths under the program's layout folder.
void posLayouts(Connection& conn) {
    conn.execute(QStringLiteral("DELETE FROM layout WHERE transtype = 'POS'"));
    conn.execute(QStringLiteral("INSERT INTO layout (slno, transtype, filedest) VALUES "
                                "(22, 'POS', 'Layouts/pos.pz'), (30, 'POS', 'Layouts/barcodepos.bdf') "
                                "ON DUPLICATE KEY UPDATE transtype = VALUES(transtype), filedest = VALUES(filedest)"));
}

// The lines whose free quantity was kept in the line's unit take it in base
// units, once: the conversion and the mark that it was made commit together, so
// a run killed before the commit leaves neither, and a marked company is left
// alone.
void freeQuantitiesInBaseUnits(Connection& conn) {
    if (FreeQuantityUnits::marked(conn)) return;
    Transaction t(conn, Transaction::Own);
    FreeQuantityUnits::toBaseUnits(conn);
    CrashPoint::reached("upgrade-free-quantities");
    conn.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES (?, 0, '1')"),
                 {FreeQuantityUnits::kMark});
    if (!t.commit())
        throw DbException(DbError{0, QStringLiteral("The free quantities of the document lines were not converted."),
                                  QString()});
}

// The numbers of a version ("2.3.1008": 2, 3, 1008); none when the text is not one.
std::optional<QList<qint64>> numbersOf(const QString& version) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,9}(?:\\.[0-9]{1,9})*")));
    const QString text = version.trimmed();
    if (!re.match(text).hasMatch()) return std::nullopt;
    QList<qint64> numbers;
    for (const QString& part : text.split(QLatin1Char('.'))) numbers << part.toLongLong();
    return numbers;
}

// Negative, zero or positive as a is before, equal to or after b.
int compareNumbers(QList<qint64> a, QList<qint64> b) {
    while (a.size() < b.size()) a << 0;
    while (b.size() < a.size()) b << 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // namespace

QString SchemaVersion::oldest() { return QStringLiteral("2.3"); }
QString SchemaVersion::current() { return QStringLiteral("2.3.1008"); }

SchemaVersion::Kind SchemaVersion::classify(const QString& version) {
    if (version.trimmed().isEmpty()) return Kind::Older;
    const auto numbers = numbersOf(version);
    if (!numbers) return Kind::Unreadable;
    if (compareNumbers(*numbers, *numbersOf(oldest())) < 0) return Kind::Older;
    const int toCurrent = compareNumbers(*numbers, *numbersOf(current()));
    if (toCurrent == 0) return Kind::Current;
    return toCurrent > 0 ? Kind::Newer : Kind::Upgradable;
}

bool SchemaVersion::before(const QString& version, const QString& other) {
    const auto a = numbersOf(version);
    const auto b = numbersOf(other);
    return a && b && compareNumbers(*a, *b) < 0;
}

void runUpgradeScript(Connection& conn, const QString& database, const QString& version) {
    using SchemaVersion::before;
    // A current database keeps the rows its users may have changed since.
    const bool upgrading = before(version, SchemaVersion::current());

    // 1. Report columns, first group.
    if (upgrading) UpgradeReports::firstGroup(conn);
    CrashPoint::reached("upgrade-step");

    // 2. Working tables.
    for (const char* table : {"ProductEnquiry", "OnHold_Id", "OnHold_Bi"})
        ensureTable(conn, database, QString::fromLatin1(table));
    CrashPoint::reached("upgrade-step");

    // 3. Currency codes.
    rebuildCurrencyCodes(conn);
    CrashPoint::reached("upgrade-step");

    // 4. Report columns, second group.
    if (upgrading) UpgradeReports::secondGroup(conn);
    CrashPoint::reached("upgrade-step");

    // 5. Before 2.3.1004: the running balance of bill-wise opening balances.
    if (before(version, QStringLiteral("2.3.1004")))
        ensureColumn(conn, "LedBalanceDet", "Balance");

    // 6. Before 2.3.1005: wider doctor addresses, the party's voucher number column.
    if (before(version, QStringLiteral("2.3.1005"))) {
        ensureNullableType(conn, database, QStringLiteral("Doctors"), QStringLiteral("Address"),
                           QStringLiteral("varchar(100)"));
        UpgradeReports::partyVoucherNoColumn(conn);
    }
    CrashPoint::reached("upgrade-step");

    // 7. Up to 2.3.1006: dosage.
    if (!before(QStringLiteral("2.3.1006"), version)) {
        ensureColumn(conn, "TransactionDetail", "DosCode");
        ensureTable(conn, database, QStringLiteral("tblDosage"));
        featureSwitches(conn);
    }
    CrashPoint::reached("upgrade-step");

    // 8. Up to 2.3.1008: cess, categories, re-order limits and point of sale. The
    // tables and columns are checked on every run; the rows only on the way up.
    ensureColumn(conn, "productslab", "Cess");
    ensureColumn(conn, "productslab", "CessOn");
    ensureColumn(conn, "TransactionDetail", "CESS");
    ensureColumn(conn, "TransactionDetail", "CESSAMT");
    cessLedgers(conn);
    ensureColumn(conn, "CounterSales", "Cess");
    ensureColumn(conn, "CounterSales", "CessAmt");
    ensureColumn(conn, "Product", "Category");
    ensureColumn(conn, "Product", "ReOrdLmt");
    ensureNullableType(conn, database, QStringLiteral("TransactionMaster"), QStringLiteral("RegNo"),
                       QStringLiteral("varchar(15)"));
    if (upgrading) conn.execute(QStringLiteral("UPDATE Product SET Category = 0 WHERE Category IS NULL"));
    ensureColumn(conn, "TransactionMaster", "POS");
    if (upgrading) {
        posLayouts(conn);
        UpgradeReports::hideVatForFree(conn);
    }
    CrashPoint::reached("upgrade-step");

    // Settlements of opening bills name the bill by its number as typed; the
    // lines written before keep it null and are read by their TVNo. Checked on
    // every run.
    ensureColumn(conn, "GeneralLedger", "TVBillNo");
    // Counter bills keep the date their stock moved on, and the "CS" voucher
    // lines posted from them carry it on, so that a re-post or cancel takes the
    // stock back from that date. Checked on every run.
    ensureColumn(conn, "CounterSales", "InvDate");
    ensureColumn(conn, "TransactionDetail", "InvDate");
    // A waiting counter line keeps the amount its bill was saved at, so that
    // the post books what was paid. Checked on every run; the lines saved
    // before keep it null.
    ensureColumn(conn, "CounterSales", "LineAmt");
    // ... and the VAT of its free units, as the bill charged them.
    ensureColumn(conn, "CounterSales", "FreeVat");
    // Document lines keep the percents their taxes were charged at, so that a
    // recalled document shows them whatever the batch or slab holds later.
    // Checked on every run; the lines saved before keep them null.
    ensureColumn(conn, "TransactionDetail", "tax1per");
    ensureColumn(conn, "TransactionDetail", "tax2per");
    ensureColumn(conn, "TransactionDetail", "tax3per");
    // An opening-stock line charges no tax: its batch's tax and AST percents
    // are its tax1per and tax3per, its tax and ast amounts 0, as on every
    // other line. The lines written before kept the percents in tax and ast;
    // they move. Checked on every run: a line moved has tax1per set.
    conn.execute(QStringLiteral(
        "UPDATE TransactionDetail SET tax1per = COALESCE(tax, 0), tax2per = 0, tax3per = COALESCE(ast, 0), "
        "tax = 0, tax2 = 0, ast = 0 WHERE tax1per IS NULL AND Code IN "
        "(SELECT Code FROM TransactionMaster WHERE TransType = 'OS')"));
    // A sales line keeps its batch's second sales rate and PTR beside its
    // SalesRate, as they stood when it was saved, for its print. Checked on
    // every run; the lines saved before keep them null.
    ensureColumn(conn, "TransactionDetail", "SalesRate2");
    ensureColumn(conn, "TransactionDetail", "PTR");
    // A line priced with an insurance company's terms keeps the company's
    // contribution and discount percents, so that its recall shows the shares
    // it was saved with. Checked on every run; other lines keep them null.
    ensureColumn(conn, "TransactionDetail", "CompContribPer");
    ensureColumn(conn, "TransactionDetail", "CompDiscPer");
    // Opening bills keep the due days of the bill they carry (the year end's
    // bills brought forward). Checked on every run; bills typed in keep it null.
    ensureColumn(conn, "LedBalanceDet", "DueDays");
    // A batch's bar code holds a maker's thirteen-digit code (EAN-13), beyond
    // what INT holds; the codes stored are kept. Checked on every run.
    ensureNullableType(conn, database, QStringLiteral("productbatch"), QStringLiteral("barcode"),
                       QStringLiteral("bigint(20)"));
    // A maker's code that starts with 0 keeps the digits it is written with
    // (UPC-A 036000291452); the codes stored before read as their numbers.
    // Checked on every run.
    ensureColumn(conn, "productbatch", "BarcodeDigits");

    convertToExactColumns(conn, database);  // money kept in DOUBLE/FLOAT becomes DECIMAL
    // The indexes the saves' and windows' look-ups use (the cheque code
    // counter reads the largest code stored on its index). Checked on every run.
    addMissingIndexes(conn, database);
    // Every line keeps its free quantity in base units. Checked on every run;
    // converted once, on exact columns.
    freeQuantitiesInBaseUnits(conn);
    // The damage voucher an older sales return raised keeps its lines at their
    // rate per base unit and its amount as its lines' total; those raised
    // before kept the rate per pack and the return's amount. Checked on every
    // run, on exact columns: a voucher put right no longer matches.
    RaisedDamageVouchers::toUnitRates(conn);
    // A counter sale's master keeps the taxes its lines charged, as every
    // sales document's does; those posted before kept 0 there. Checked on
    // every run: a counter sale with 0 whose lines charged tax takes their sum.
    conn.execute(QStringLiteral(
        "UPDATE TransactionMaster tm JOIN (SELECT l.Code, SUM(IFNULL(l.taxamt, 0)) AS tax FROM TransactionDetail l "
        "JOIN TransactionMaster c ON c.Code = l.Code WHERE c.TransType = 'CS' AND IFNULL(c.tottax, 0) = 0 "
        "GROUP BY l.Code) d ON d.Code = tm.Code SET tm.tottax = d.tax WHERE tm.TransType = 'CS' AND d.tax <> 0"));

    // The running balances count no estimation ("PP", "PS"): where an older
    // program let an estimation move them, every balance is worked out again
    // from its lines, once, marked by the row EstimatesOutOfBalances. Killed
    // before the mark, the next run works them out again to the same figures.
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ParamList WHERE ParamName = 'EstimatesOutOfBalances'"))
            .toInt() == 0) {
        recomputeLedgerBalances(conn);
        CrashPoint::reached("upgrade-step");
        conn.execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) "
                                    "VALUES ('EstimatesOutOfBalances', 0, '1')"));
    }

    // 9. The version.
    conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'version'"),
                 {SchemaVersion::current()});
}
