#include "reports/ReportSettings.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Conversions.h"

#include <QRegularExpression>

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A stored flag "equals 1": "1" or 1; empty, null or other text is false.
bool equalsOne(const QVariant& v) {
    if (isNull(v)) return false;
    const auto n = strictNumber(v.toString());
    return n && *n == 1.0;
}

qint16 smallValue(const QVariant& v) {
    const double d = roundHalfEven(Val(v));
    if (d > 32767) return 32767;
    if (d < -32768) return -32768;
    return qint16(d);
}

}  // namespace

bool isTwoSidedReport(int id) { return id == 52 || id == 53 || id == 265; }

bool isFixedOrderReport(int id) {
    return id == 43 || id == 44 || id == 48 || id == 52 || id == 53 || id == 141 || (id >= 202 && id <= 209) ||
           (id >= 212 && id <= 219) || id == 225 || id == 232 || id == 265 || (id >= 272 && id <= 274);
}

namespace ReportSettings {

qint16 GetReportPageSize(Connection& conn, int reportId, qint16 def) {
    if (reportId == 0) return 0;
    try {
        const Recordset rs =
            conn.openRecordset(QStringLiteral("select rpt_pagesize from rptMaster where rpt_id = ?"), {reportId});
        if (rs.eof()) return def;
        const QVariant v = rs.value(0);
        if (isNull(v) || v.toString().trimmed().isEmpty()) return def;
        const double d = Val(v);
        if (d == 0) return def;
        if (d < 0) return qint16(std::max(-32768.0, d));
        return smallValue(v);
    } catch (const DbException&) {
        return def;
    }
}

QVector<int> LoadDisplayColumns(Connection& conn, int reportId) {
    QVector<int> map;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("select DispPos from rptdetails where rpt_id = ? order by fld_Posi"), {reportId});
         !rs.eof(); rs.moveNext())
        map.append(int(Val(rs.value(0))) - 1);
    return map;
}

bool hidesColumn(const QString& width) {
    const QString w = width.trimmed();
    return !w.isEmpty() && Val(w) <= kHiddenColumnWidth;
}

QString ApplyWidthRule(Connection& conn, const QString& widths, int reportId, const QString& printMode,
                       const std::array<int, 3>& ruleColumns) {
    QString list = widths;
    list.remove(QLatin1Char('*'));
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("select fld_Posi, fld_width, TaxField, fld_name, TaxFlag from rptdetails "
                           "where rpt_id = ? order by fld_Posi"),
            {reportId});
        if (rs.eof()) return list;
        QStringList items = list.split(QLatin1Char('|'));
        const bool ruleMode = printMode == QLatin1String("1") && isTwoSidedReport(reportId);
        for (int k = 0; !rs.eof() && k < items.size(); rs.moveNext(), ++k) {
            if (ruleMode && (k == ruleColumns[0] || k == ruleColumns[1] || k == ruleColumns[2]))
                items[k] = QStringLiteral("20");
            else if (hidesColumn(items[k]))
                continue;  // the report hides it: no stored width shows it
            else if (Val(rs.value("TaxField")) == -1 && Val(rs.value("TaxFlag")) == 0)
                items[k] = QStringLiteral("0");
            else
                items[k] = QString::number(qint64(Val(rs.value("fld_width"))) * 165);
        }
        return items.join(QLatin1Char('|'));
    } catch (const DbException&) {
        return list;
    }
}

bool LoadPrintSettings(Connection& conn, int reportId, PrintSettings& s) {
    const Recordset m = conn.openRecordset(QStringLiteral("select * from rptMaster where rpt_id = ?"), {reportId});
    if (m.eof()) return false;
    if (!isNull(m.value("Rpt_Caption"))) s.PrtTitle = m.text("Rpt_Caption");
    s.PrtHeader = equalsOne(m.value("rpt_printHeader"));
    s.PrtFooter = equalsOne(m.value("rpt_printFooter"));
    s.PrtPageNo = equalsOne(m.value("rpt_printPageNo"));
    s.PrtDate = equalsOne(m.value("rpt_date"));
    s.PrtUser = equalsOne(m.value("rpt_user"));
    if (!isNull(m.value("rpt_SkipHeader"))) s.PrtSkipHeader = smallValue(m.value("rpt_SkipHeader"));
    if (!isNull(m.value("rpt_SkipFooter"))) s.PrtSkipFooter = smallValue(m.value("rpt_SkipFooter"));
    if (!isNull(m.value("rpt_PageSize"))) s.PrtPageSize = smallValue(m.value("rpt_PageSize"));
    if (!isNull(m.value("rpt_Separator"))) s.PrtSeparator = m.text("rpt_Separator");
    const bool printerRead = !isNull(m.value("rpt_printerpath"));
    if (printerRead) s.r_PrinterPath = m.text("rpt_printerpath");
    if (!isNull(m.value("rpt_PrintMode"))) s.PrtMode = m.text("rpt_PrintMode").left(1);

    QStringList widths;
    s.PrtAligns.clear();
    s.ColumnPrinted.clear();
    for (Recordset d = conn.openRecordset(
             QStringLiteral("select fld_width, fld_defwidth, fld_align, fld_toprint from rptdetails "
                            "where rpt_id = ? order by fld_Posi"),
             {reportId});
         !d.eof(); d.moveNext()) {
        const bool printed = d.value("fld_toprint").toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
        s.ColumnPrinted.append(printed);
        if (!printed) continue;
        const QVariant w = isNull(d.value("fld_width")) ? d.value("fld_defwidth") : d.value("fld_width");
        widths << w.toString().trimmed();
        const QVariant a = d.value("fld_align");
        if (!s.PrtAligns.trimmed().isEmpty())
            s.PrtAligns += QLatin1Char(':') + (isNull(a) ? QString() : a.toString());
        else
            s.PrtAligns = isNull(a) ? QStringLiteral("0") : a.toString();
    }
    if (!widths.isEmpty()) {
        s.r_SelColWidths = (widths << QStringLiteral("10")).join(QLatin1Char(':'));
        s.SelColWidthsFromGrid = false;
    }
    return printerRead;
}

QList<QPair<int, QString>> ReportList(Connection& conn, int windowReportId) {
    QList<QPair<int, QString>> list;
    Recordset rs = windowReportId < 1
                       ? conn.openRecordset(QStringLiteral("select rpt_id, rpt_name from rptMaster"))
                       : conn.openRecordset(QStringLiteral("select rpt_id, rpt_name from rptMaster where rpt_id = ?"),
                                            {windowReportId});
    for (; !rs.eof(); rs.moveNext()) list.append({int(Val(rs.value(0))), rs.value(1).toString()});
    return list;
}

QVector<FieldRow> ColumnRows(Connection& conn, int reportId) {
    QVector<FieldRow> rows;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("select fld_name, fld_width, fld_Posi from rptdetails where rpt_id = ? "
                            "order by DispPos, fld_Posi"),
             {reportId});
         !rs.eof(); rs.moveNext())
        rows.append(FieldRow{QString(), rs.text("fld_name"),
                             isNull(rs.value("fld_width")) ? QString() : rs.text("fld_width"), rs.text("fld_Posi")});
    return rows;
}

void SaveColumnRows(Connection& conn, int reportId, const QVector<FieldRow>& rows, const QString& printMode,
                    const std::array<int, 3>& ruleColumns) {
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral("\\s*-?\\d+\\s*")));
    const bool ruleMode = printMode == QLatin1String("1") && isTwoSidedReport(reportId);
    runInTransaction(conn, [&] {
        for (int r = 1; r <= rows.size(); ++r) {
            const FieldRow& row = rows[r - 1];
            if (!whole.match(row.posi).hasMatch()) continue;
            qint64 width = qint64(Val(row.width));
            if (ruleMode && (r - 1 == ruleColumns[0] || r - 1 == ruleColumns[1] || r - 1 == ruleColumns[2]))
                width = 1;
            conn.execute(QStringLiteral("update rptdetails set fld_width = ?, fld_toprint = ?, DispPos = ? "
                                        "where rpt_id = ? and fld_name = ? and fld_Posi = ?"),
                         {width, row.marker.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"), r, reportId,
                          row.name, row.posi.trimmed().toInt()});
        }
    }, Transaction::JoinCaller);
}

bool ReadPrintOptions(Connection& conn, int reportId, WizardPrintOptions& o) {
    const Recordset m = conn.openRecordset(QStringLiteral("select * from rptMaster where rpt_id = ?"), {reportId});
    if (m.eof()) return false;
    // Every control takes the stored value; a null clears it, so nothing shown
    // for one report is ever saved into another.
    o.title = m.text("Rpt_Caption");
    o.header = equalsOne(m.value("rpt_printHeader"));
    o.footer = equalsOne(m.value("rpt_printFooter"));
    o.pageNo = equalsOne(m.value("rpt_printPageNo"));
    o.printer = m.text("rpt_printerpath");
    o.skipHeader = m.text("rpt_SkipHeader");
    o.skipFooter = m.text("rpt_SkipFooter");
    o.pageSize = m.text("rpt_PageSize");
    o.separator = m.text("rpt_Separator").trimmed();
    const double mode = Val(m.value("rpt_PrintMode"));
    o.windowsMode = mode > 0;
    o.graphics = mode > 1;
    o.printGrid = mode > 2;
    o.date = Val(m.value("rpt_date")) != 0;
    o.user = Val(m.value("rpt_user")) != 0;
    return true;
}

QString PrintModeOf(const WizardPrintOptions& o) {
    int mode = o.windowsMode ? 1 : 0;
    if (o.windowsMode) mode += o.graphics ? 1 : 0;
    if (o.windowsMode && o.graphics) mode += o.printGrid ? 1 : 0;
    return QString::number(mode);
}

void SavePrintOptions(Connection& conn, int reportId, const WizardPrintOptions& o) {
    QString printer = o.printer;
    printer.replace(QLatin1Char('\\'), QLatin1Char('/'));
    auto number = [](const QString& t) { return qint64(Val(t)); };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    conn.execute(QStringLiteral("update rptMaster set Rpt_Caption = ?, rpt_backclr = '', rpt_foreclr = '', "
                                "rpt_topbackclr = '', rpt_topforeclr = '', rpt_printHeader = ?, "
                                "rpt_printFooter = ?, rpt_printPageNo = ?, rpt_printerpath = ?, "
                                "rpt_SkipHeader = ?, rpt_SkipFooter = ?, rpt_PageSize = ?, rpt_Separator = ?, "
                                "rpt_date = ?, rpt_user = ?, rpt_PrintMode = ? where rpt_id = ?"),
                 {o.title, flag(o.header), flag(o.footer), flag(o.pageNo), printer, number(o.skipHeader),
                  number(o.skipFooter), number(o.pageSize), o.separator.trimmed(), o.date ? 1 : 0, o.user ? 1 : 0,
                  PrintModeOf(o), reportId});
}

QVector<StoredColumn> StoredColumns(Connection& conn, int reportId) {
    QVector<StoredColumn> out;
    for (Recordset rs = conn.openRecordset(QStringLiteral("select fld_name, fld_Posi, fld_width, fld_defwidth, fld_toprint, "
                                                          "fld_align, TaxFlag, TaxField, DispPos from rptdetails "
                                                          "where rpt_id = ? order by fld_Posi"),
                                           {reportId});
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toString(), rs.value(1).toInt(), rs.value(2).toInt(), rs.value(3).toInt(),
                    rs.value(4).toString(), rs.value(5).toString(), rs.value(6).toInt(), rs.value(7).toInt(),
                    rs.value(8).toInt()});
    return out;
}

Outcome ReplaceColumnRows(Connection& conn, int reportId, const QVector<StoredColumn>& columns) {
    return saveInTransaction(conn, [&] {
        conn.execute(QStringLiteral("delete from rptdetails where rpt_id = ?"), {reportId});
        // By position, in the table's column order.
        for (const StoredColumn& c : columns)
            conn.execute(QStringLiteral("insert into rptdetails values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {reportId, c.name, c.posi, c.width, c.defWidth, c.toPrint, c.align, c.taxFlag, c.taxField,
                          c.dispPos});
    });
}

void RestoreDefaults(Connection& conn, int reportId, int which) {
    static const char* const sets[] = {"fld_width = fld_defwidth", "DispPos = fld_Posi",
                                       "fld_width = fld_defwidth, DispPos = fld_Posi"};
    if (which < 0 || which > 2) return;
    conn.execute(QStringLiteral("update rptdetails set %1 where rpt_id = ?").arg(QLatin1String(sets[which])),
                 {reportId});
}

}  // namespace ReportSettings

int MoveFieldRow(QVector<FieldRow>& rows, int r, int index) {
    const int last = int(rows.size());
    if (r < 1 || r > last) return 0;
    int target = 0;
    switch (index) {
    case 0: target = r >= 2 ? 1 : 0; break;
    case 1: target = r >= 2 ? r - 1 : 0; break;
    case 2: target = r < last ? r + 1 : 0; break;
    case 3: target = r < last ? last : 0; break;
    default: break;
    }
    if (target == 0) return 0;
    FieldRow& a = rows[r - 1];
    FieldRow& b = rows[target - 1];
    std::swap(a.name, b.name);
    std::swap(a.width, b.width);
    std::swap(a.posi, b.posi);
    return target;
}
