#include "masters/MasterListReports.h"
#include "reports/ReportCells.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "masters/PartyWidgets.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <functional>

namespace MasterListReports {

namespace {

// Red + 256 * green + 65536 * blue.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

QList<Column> contactColumns(const char* codeCaption, const char* codeField, const char* nameCaption,
                             const char* nameField) {
    return {{codeCaption, codeField, 1000, 1}, {nameCaption, nameField, 1500, 1}, {"Address", "Address", 1500, 1},
            {"City", "city", 1500, 1},         {"State", "State", 1500, 1},       {"Postal Code", "PinCode", 1500, 7},
            {"Phone", "Phone", 1500, 7},       {"Email", "email", 1500, 7},       {"Mobile", "mobile", 1500, 7},
            {"Fax", "fax", 1500, 7}};
}

const QList<Kind>& kinds() {
    static const QList<Kind> k = [] {
        QList<Kind> out;
        out.append({"MAN", "Manufacturer", "Manufacturer", "manfname", "Manufacturer Report", 66, 16000,
                    "Select to show all manufactres ", "Select to show a manufactrer ", "Enter manufactrer name",
                    contactColumns("Manf Code", "ManfCode", "Manf Name", "manfName")});
        QList<Column> dis = contactColumns("Dist Code", "DistCode", "Dist Name", "DistName");
        dis.append({"License", "DistLicense", 1500, 7});
        out.append({"DIS", "Distributor", "Distributor", "distname", "Distributor Report", 67, 17500,
                    "Select to show all distributors ", "Select to show a distributor ", "Enter distributor name", dis});
        out.append({"DOC", "Doctor", "Doctors", "doctname", "Doctor Report", 68, 10000, "Select to show all doctors ",
                    "Select to show a doctor ", "Enter doctor name",
                    {{"Doct Code", "DoctCode", 1000, 1}, {"Doct Name", "doctname", 1500, 1},
                     {"Address", "Address", 2000, 1}, {"Phone", "Phone", 1500, 7}}});
        out.append({"SHE", "Shelf", "ShelfDetails", "shelfdesc", "Shelf Report", 69, 10000, "Select to show all shelfs ",
                    "Select to show a shelf", "Enter shelf name",
                    {{"Shelf Code", "ShelfCode", 2000, 1}, {"Shelf Desc", "shelfdesc", 4000, 1}}});
        out.append({"DEP", "Depot", "Depot", "dname", "Depot Report", 70, 17000, "Select to show all depots ",
                    "Select to show a depot ", "Enter depot name",
                    {{"DCode", "DCode", 1000, 1},       {"DName", "dName", 1500, 1},     {"Address", "Address", 1500, 1},
                     {"City", "city", 1500, 1},         {"Postal Code", "Pin", 1500, 1}, {"Phone", "phoneno", 1500, 1},
                     {"Mobile", "CellNo", 1500, 1},     {"Reg.No.", "Regno", 1500, 1},   {"License", "licenseNo", 1500, 1},
                     {"CPerson", "cperson", 1500, 1},   {"Description", "Description", 1500, 1}}});
        out.append({"ARE", "Area", "area", "areaname", "Area Report", 71, 8000, "Select to show all areas ",
                    "Select to show a area", nullptr,
                    {{"Area Code", "areacode", 1500, 1}, {"Area Name", "areaname", 3000, 1}}});
        out.append({"GEN", "Generic Name", "GenericNames", "genericname", "Generic Name Report", 72, 8000,
                    "Select to show all generic names ", "Select to show a generic name ", "Enter generic name",
                    {{"Generic Code", "genericID", 2000, 1}, {"Generic Name", "genericname", 3500, 1}}});
        return out;
    }();
    return k;
}

QString joined(const Kind& kind, const std::function<QString(const Column&)>& part) {
    QStringList out;
    for (const Column& c : kind.columns) out << part(c);
    return out.join(QLatin1Char('|'));
}

QString cell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

void headers(FrmReport& r, const QString& pageHeader) {
    addCompanyHeaders(r);
    r.SetPageHeader(pageHeader, 1, 0, rgb(255, 255, 255), true, 10);
}

}  // namespace

const Kind* kindOf(const QString& code) {
    for (const Kind& k : kinds())
        if (code == QLatin1String(k.code)) return &k;
    return nullptr;
}

QString captions(const Kind& kind) { return joined(kind, [](const Column& c) { return QString::fromLatin1(c.caption); }); }
QString widths(const Kind& kind) { return joined(kind, [](const Column& c) { return QString::number(c.width); }); }
QString alignments(const Kind& kind) { return joined(kind, [](const Column& c) { return QString::number(c.align); }); }

QStringList detailLines(Connection& conn, const Kind& kind, const QString& pattern) {
    QStringList fields;
    for (const Column& c : kind.columns) fields << Connection::quoteIdentifier(QString::fromLatin1(c.field));
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIKE ?")
                                                .arg(fields.join(QStringLiteral(", ")),
                                                     Connection::quoteIdentifier(QString::fromLatin1(kind.table)),
                                                     Connection::quoteIdentifier(QString::fromLatin1(kind.nameColumn))),
                                            {pattern});
    QStringList lines;
    for (Recordset r = rs; !r.eof(); r.moveNext()) {
        QStringList values;
        for (int c = 0; c < r.fieldCount(); ++c) values << cell(r.value(c));
        lines << ReportCells::join(values);
    }
    return lines;
}

void build(QWidget* caller, Connection& conn, const Kind& kind, const QString& pattern, const QDate& today) {
    const QStringList lines = detailLines(conn, kind, pattern);
    FrmReport::CreateReport(caller, 0);
    FrmReport& r = FrmReport::current();
    headers(r, QStringLiteral("%1 as on %2").arg(QString::fromLatin1(kind.title), PartyWidgets::dmy(today)));
    r.SetPaperSize(qint16(kind.paperWidth), 12000);
    r.SetReportID(conn, qint16(kind.reportId), 0, QString());
    r.SetGroupHeader(captions(kind), widths(kind), alignments(kind), 0, rgb(206, 230, 247), true, 8);
    for (const QString& line : lines) r.SetReportDetail(line, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
}

QString employeeCaptions() {
    return QStringLiteral("EmpId|EmpName|Department|Address|City|State|Postal Code|Phone|Email|SM|SalesMan|Nationality|"
                          "PassPortNo|VisaStatus|PasportExpDate|VisaDate|Date of Join|ContractEndDate|ActiveEmp|UserName");
}

QString employeeWidths() {
    return QStringLiteral("800|2000|1500|1000|1000|800|800|1500|1500|800|800|800|1500|1000|1300|1300|1300|1500|800|1500");
}

QString employeeHeader(bool all, const QString& name, const QDate& today) {
    return all ? QStringLiteral("All Employees Report On") + PartyWidgets::dmy(today)
               : QStringLiteral("Employee Report of Mr/Mrs ") + name;
}

QStringList employeeLines(Connection& conn, bool all, const QString& name) {
    QString sql = QStringLiteral(
        "SELECT e.EmpId, e.EmpName, e.Dept, e.Address, e.City, e.State, e.Pin, e.Phone, e.Email, e.SM, "
        "CASE WHEN e.SalesMan = 1 THEN 'Yes' ELSE 'No' END AS SalesMans, e.Nationality, e.PassPortNo, e.VisaStatus, "
        "e.PassPortExpDate, e.VisaDate, e.DateJoin, e.ContractEndDate, "
        "CASE WHEN e.ActiveEmp = 1 THEN 'Yes' ELSE 'No' END AS ActiveEmps, u.UserId "
        "FROM Employee e LEFT JOIN User_Details u ON u.EmpId = e.EmpId");
    QVariantList params;
    if (!all) {
        sql += QStringLiteral(" WHERE e.EmpName = ?");
        params << name.trimmed();
    }
    const Recordset rs = conn.openRecordset(sql, params);
    QStringList lines;
    for (Recordset r = rs; !r.eof(); r.moveNext()) {
        QStringList values;
        for (int c = 0; c < r.fieldCount(); ++c)
            values << (c >= 14 && c <= 17 ? PartyWidgets::dmy(r.value(c)) : cell(r.value(c)));
        lines << ReportCells::join(values);
    }
    return lines;
}

QStringList employeeNames(Connection& conn) {
    QStringList names;
    const Recordset rs = conn.openRecordset(QStringLiteral("SELECT EmpName FROM Employee WHERE Empid <> 'E0'"));
    for (Recordset r = rs; !r.eof(); r.moveNext()) names << r.value(0).toString();
    return names;
}

void buildEmployees(QWidget* caller, Connection& conn, bool all, const QString& name, const QDate& today) {
    const QStringList lines = employeeLines(conn, all, name);
    FrmReport::CreateReport(caller, 0);
    FrmReport& r = FrmReport::current();
    r.SetPaperSize(25000, 9000);
    r.SetReportID(conn, kEmployeeReportId, 200, QString());
    headers(r, employeeHeader(all, name, today));
    QStringList aligns;
    for (int i = 0; i < 20; ++i) aligns << QStringLiteral("1");
    r.SetGroupHeader(employeeCaptions(), employeeWidths(), aligns.join(QLatin1Char('|')), 0, rgb(206, 230, 247), true, 0);
    for (const QString& line : lines) r.SetReportDetail(line, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
}

}  // namespace MasterListReports
