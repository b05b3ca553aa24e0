#include "settings/TaxColumns.h"

#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/state/ProgramState.h"

#include <algorithm>

namespace TaxColumns {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

void flagColumns(Connection& conn, const QString& name, bool on) {
    conn.execute(QStringLiteral("UPDATE rptdetails SET TaxFlag = ? WHERE fld_name = ? AND TaxField = -1"),
                 {flag(on).toInt(), name});
}

QString storedName(const QList<Row>& rows, int code) {
    for (const Row& r : rows)
        if (r.code == code) return r.name;
    return QString();
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

QList<Row> stored(Connection& conn) {
    QList<Row> rows;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT taxcode, taxname, isenabled FROM taxmaster ORDER BY taxcode"));
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toInt() == 1});
    return rows;
}

QString clashingName(Connection& conn, const Choice& choice) {
    const QList<Row> rows = stored(conn);
    for (int i = 0; i < 3; ++i) {
        const QString& name = choice.names[i];
        if (name.trimmed().isEmpty()) continue;
        for (int j = 0; j < 3; ++j)
            if (j != i && sameName(name, choice.names[j])) return name;
        // Another report column already carries the name (its own column keeps it).
        const int others = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM rptdetails WHERE TaxField = -1 "
                                                      "AND fld_name = ? AND fld_name <> ?"),
                                       {name, storedName(rows, i)})
                               .toInt();
        if (others > 0) return name;
        // The stored name of another named tax, whose columns it would join.
        for (int j = 0; j < 3; ++j)
            if (j != i && sameName(name, storedName(rows, j))) return name;
    }
    return QString();
}

QString missingColumnsText(const QList<int>& codes) {
    QStringList numbers;
    for (int code : codes) numbers << QString::number(code);
    return codes.size() == 1
               ? QStringLiteral("The tax column of code %1 is not stored: it was deleted at another desk. "
                                "Nothing was saved.")
                     .arg(numbers.at(0))
               : QStringLiteral("The tax columns of codes %1 are not stored: they were deleted at another desk. "
                                "Nothing was saved.")
                     .arg(numbers.join(QStringLiteral(", ")));
}

void save(Connection& conn, const Choice& choice, const ReportFlags& flags) {
    // The rows of codes 0 to 6 are locked and must all be there: each is
    // written by its code, and none is made up.
    QList<Row> rows;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT taxcode, taxname, isenabled FROM taxmaster ORDER BY taxcode FOR UPDATE"));
         !rs.eof(); rs.moveNext())
        rows.append({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toInt() == 1});
    QList<int> missing;
    for (int code = 0; code <= 6; ++code)
        if (std::none_of(rows.cbegin(), rows.cend(), [code](const Row& r) { return r.code == code; })) missing << code;
    if (!missing.isEmpty()) failStatement(conn, missingColumnsText(missing));
    // The named taxes' report columns take the new names.
    for (int i = 0; i < 3; ++i)
        conn.execute(QStringLiteral("UPDATE rptdetails SET fld_name = ? WHERE fld_name = ? AND TaxField = -1"),
                     {choice.names[i], storedName(rows, i)});
    flagColumns(conn, QStringLiteral("Round Off"), flags.roundOff);
    flagColumns(conn, QStringLiteral("VatForFree"), flags.vatForFree);
    const bool anyTax = choice.inUse[0] || choice.inUse[1] || choice.inUse[2] || choice.inUse[6] || choice.cess;
    flagColumns(conn, QStringLiteral("Total Tax"), anyTax);
    flagColumns(conn, QStringLiteral("due days"), flags.salesDue);
    for (int i = 0; i < 3; ++i) {
        conn.execute(QStringLiteral("UPDATE taxmaster SET taxname = ?, isenabled = ? WHERE taxcode = ?"),
                     {choice.names[i], choice.inUse[i] ? 1 : 0, i});
        flagColumns(conn, choice.names[i], choice.inUse[i]);
    }
    conn.execute(QStringLiteral("INSERT INTO taxmaster (taxcode, taxname, isenabled) SELECT 7, 'CESS', ? FROM DUAL "
                                "WHERE NOT EXISTS (SELECT 1 FROM taxmaster WHERE taxcode = 7)"),
                 {choice.cess ? 1 : 0});
    conn.execute(QStringLiteral("UPDATE taxmaster SET isenabled = ? WHERE taxcode = 7"), {choice.cess ? 1 : 0});
    flagColumns(conn, QStringLiteral("CESS"), choice.cess);
    for (int code = 3; code <= 6; ++code)
        conn.execute(QStringLiteral("UPDATE taxmaster SET isenabled = ? WHERE taxcode = ?"),
                     {choice.inUse[code] ? 1 : 0, code});
    flagColumns(conn, QStringLiteral("VAT"), choice.inUse[6]);
}

void applyToProgramState(Connection& conn, const Choice& choice) {
    gTaxLabel1 = choice.inUse[0] ? choice.names[0] : QString();
    gTaxLabel2 = choice.inUse[1] ? choice.names[1] : QString();
    gTaxInfo.Tax3Label = choice.inUse[2] ? choice.names[2] : QString();
    gVatEnabled = choice.inUse[3];
    gTaxInfo.VatSlabs = choice.inUse[6];
    gBlnCess = choice.cess;
    const QVariant cessName = conn.scalar(QStringLiteral("SELECT taxname FROM taxmaster WHERE taxcode = 7"));
    if (!cessName.isNull()) gCessLabel = cessName.toString();
}

}  // namespace TaxColumns
