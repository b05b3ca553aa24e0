#include "reports/ReportExport.h"

#include "reports/CellFigure.h"
#include "reports/ReportCells.h"
#include "reports/ReportModel.h"
#include "core/files/XlsxBook.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace ReportExport {

namespace {

// An output file written UTF-8, each line ending in CR LF.
class Out {
public:
    explicit Out(const QString& name) : file_(name) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(name, file_.errorString()).toStdString());
    }
    ~Out() { file_.close(); }
    void line(const QString& t) {
        const QByteArray b = t.toUtf8() + "\r\n";
        if (file_.write(b) != b.size())
            throw std::runtime_error(
                QStringLiteral("Cannot write %1: %2").arg(file_.fileName(), file_.errorString()).toStdString());
    }

private:
    QFile file_;
};

bool endsWithNoCase(const QString& s, const char* tail) {
    return s.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

// Grid row indexes of a band given by row numbers from 1 (empty when either is 0).
QVector<int> bandRows(const ReportModel& m, int first, int last) {
    QVector<int> rows;
    if (first < 1 || last < 1) return rows;
    for (int r = first - 1; r <= last - 1 && r < m.grid.rows(); ++r) rows.append(r);
    return rows;
}
QVector<int> reportHeaderRows(const ReportModel& m) {
    return bandRows(m, m.bands.reportHeaderFlag, m.bands.reportHeaderEnd);
}
QVector<int> pageHeaderRows(const ReportModel& m) {
    return bandRows(m, m.bands.pageHeaderStart, m.bands.pageHeaderEnd);
}
QVector<int> captionRows(const ReportModel& m) {
    return bandRows(m, m.bands.groupHeaderStart, m.bands.groupHeaderEnd);
}
// A header line is read from its cell in column 1 (column 0 on a one-column grid).
int headerCol(const ReportModel& m) { return m.grid.cols() >= 2 ? 1 : 0; }

QStringList storedRows(const ReportModel& m, qint64 first, qint64 last) {
    const qint64 count = m.detailFile().count();
    first = std::max<qint64>(1, first);
    last = std::min(last, count);
    if (first > last) return {};
    return m.detailFile().readLines(first, last);
}

// The start of an HTML page up to its head's end: the document type, the
// character set of the file and the title (already escaped).
QString htmlHead(const QString& title) {
    return QStringLiteral("<!DOCTYPE html>\r\n<html><head><meta charset='utf-8'><title>") + title +
           QStringLiteral("</title></head>");
}

QString field0(const QString& line) {
    const int at = line.indexOf(DetailFile::kFieldSep);
    return at < 0 ? line : line.left(at);
}

}  // namespace

QString ColorToHTML(qint32 color) {
    const QString h = QString::number(quint32(color), 16).toUpper();
    const QString s = (QStringLiteral("00000") + h).right(6);
    return QLatin1Char('#') + s.mid(4, 2) + s.mid(2, 2) + s.mid(0, 2);
}

QString alignmentWord(int code) {
    if (code >= 0 && code <= 2) return QStringLiteral("Left");
    if (code >= 3 && code <= 5) return QStringLiteral("Center");
    return QStringLiteral("Right");
}

QString escaped(const QString& text) {
    bool plain = true;
    for (QChar c : text)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"') ||
            c == QLatin1Char('\'')) {
            plain = false;
            break;
        }
    if (plain) return text;
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

void ExportGridRows(const ReportModel& m, int firstRow, int lastRow, const QString& fileName) {
    if (firstRow > lastRow) return;
    const ReportGrid& g = m.grid;
    const bool html = !endsWithNoCase(fileName, "txt") && endsWithNoCase(fileName, "html");
    Out out(fileName);
    const int hc = headerCol(m);
    // The page: the report-header lines in a table of their own, then one
    // table of the page-header lines, the column captions and the rows.
    if (html) {
        out.line(htmlHead(escaped(g.text(0, 0).trimmed())) + QStringLiteral("<body bgcolor='#f9f9f9'>"));
        out.line(QStringLiteral("<table width='100%'>"));
        for (int r : reportHeaderRows(m)) {
            const ReportCell& c = g.cell(r, hc);
            out.line(QStringLiteral("<tr><td bgcolor='") + ColorToHTML(c.backColor) + QStringLiteral("' align='") +
                     alignmentWord(c.alignment) + QStringLiteral("'><b><font color='") + ColorToHTML(c.foreColor) +
                     QStringLiteral("'>") + escaped(c.text) + QStringLiteral("</font></b></td></tr>"));
        }
        out.line(QStringLiteral("</table>"));
        out.line(QStringLiteral("<table width='100%'>"));
        for (int r : pageHeaderRows(m)) {
            const ReportCell& c = g.cell(r, hc);
            const QString w = alignmentWord(c.alignment);
            out.line(QStringLiteral("<tr align='") + w + QStringLiteral("'><td bgcolor='") + ColorToHTML(c.backColor) +
                     QStringLiteral("' align='") + w + QStringLiteral("'><b><font color='") +
                     ColorToHTML(c.foreColor) + QStringLiteral("'>") + escaped(c.text) +
                     QStringLiteral("</font></b></td></tr>"));
        }
        for (int r : captionRows(m)) {
            out.line(QStringLiteral("<tr>"));
            for (int k = 0; k < g.cols(); ++k) {
                const ReportCell& c = g.cell(r, k);
                out.line(QStringLiteral("<td width='") + QString::number(g.colWidth(k) / 10) +
                         QStringLiteral("' bgcolor='") + ColorToHTML(c.backColor) + QStringLiteral("' align='") +
                         alignmentWord(c.alignment) + QStringLiteral("'><b><font color='") +
                         ColorToHTML(c.foreColor) + QStringLiteral("'>") + escaped(c.text) +
                         QStringLiteral("</font></b></td>"));
            }
            out.line(QStringLiteral("</tr>"));
        }
    }
    lastRow = std::min(lastRow, g.rows() - 1);
    for (int j = std::max(0, firstRow); j <= lastRow; ++j) {
        if (html) out.line(QStringLiteral("<tr>"));
        QString row;
        for (int k = 0; k < g.cols(); ++k) {
            QString t = g.text(j, k).trimmed();
            if (k > 0 && g.mergeRow(j) && g.text(j, k - 1).trimmed().compare(t, Qt::CaseInsensitive) == 0)
                t = QString(t.size(), QLatin1Char(' '));
            const ReportCell& c = g.cell(j, k);
            const QString w = alignmentWord(c.alignment);
            // Odd grid rows in Courier New with light grey borders, even rows in Arial with grey ones.
            const bool odd = j % 2 == 1;
            if (!html) {
                row += QLatin1Char(' ') + t;
            } else {
                out.line(QStringLiteral("<td bgcolor='") + ColorToHTML(c.backColor) + QStringLiteral("' align='") + w +
                         (odd ? QStringLiteral("' bordercolor='#DDDDDD'><font color='")
                              : QStringLiteral("' bordercolor='#CCCCCC'><font color='")) +
                         ColorToHTML(c.foreColor) + (odd ? QStringLiteral("' face='Courier New'>")
                                                         : QStringLiteral("' face='arial'>")) +
                         escaped(t.trimmed()) + QStringLiteral("</font></td>"));
            }
        }
        if (html) {
            out.line(QStringLiteral("</tr>"));
        } else {
            row.replace(QLatin1Char('~'), QLatin1Char('|'));
            out.line(row);
        }
    }
    if (html) {
        out.line(QStringLiteral("</table>"));
        out.line(QStringLiteral("<p align='center'><font size='+2'>....</font></p>"));
        out.line(QStringLiteral("</body></html>"));
    }
}

void ExportAllRecords(const ReportModel& m, const QString& saveFileName) {
    if (m.detailFile().fileName().isEmpty() || saveFileName.isEmpty()) return;
    const bool text = endsWithNoCase(saveFileName, "txt");
    const QStringList rows = storedRows(m, 1, m.detailFile().count());
    Out out(saveFileName);
    const ReportGrid& g = m.grid;
    const int hc = headerCol(m);
    if (text) {
        for (int r : reportHeaderRows(m)) out.line(g.text(r, hc));
        const QVector<int> ph = pageHeaderRows(m);
        for (int r : ph) out.line(g.text(r, hc));
        if (!ph.isEmpty() && m.bands.pageHeaderEnd < g.rows()) {
            QString caption;
            for (int c = 0; c < g.cols(); ++c) caption += g.text(m.bands.pageHeaderEnd, c) + QLatin1Char(' ');
            caption.replace(QLatin1Char('~'), QLatin1Char('|'));
            out.line(caption);
        }
    } else {
        out.line(htmlHead(QString()) + QStringLiteral("<body><pre>"));
    }
    for (const QString& raw : rows) {
        QString line = ReportCells::split(field0(raw)).join(QLatin1Char(' '));
        if (text) line.replace(QLatin1Char('~'), QLatin1Char('|'));
        out.line(text ? line : escaped(line));
    }
    if (!text) out.line(QStringLiteral("</pre></body></html>"));
}

bool BS_VLineColumn(const ReportModel& m, int column) {
    const int id = m.WindowReportId;
    if (m.prt.PrtMode != QLatin1String("1") || (id != 52 && id != 53 && id != 265)) return false;
    return std::find(m.RuleColumns.begin(), m.RuleColumns.end(), column) != m.RuleColumns.end();
}

void ExportToHTML(const ReportModel& m, const QString& fileName, qint64 first, qint64 last) {
    if (m.detailFile().fileName().isEmpty()) return;
    const QStringList rows = storedRows(m, first, last);
    if (last > m.detailFile().count())
        throw std::runtime_error("The report holds fewer rows than the export asked for.");
    Out out(fileName);
    const ReportGrid& g = m.grid;
    const int hc = headerCol(m);
    QString align;
    // The report-header lines, the page-header lines, then one table of the
    // captions and the stored rows, each centred.
    out.line(htmlHead(QString()) + QStringLiteral("<body>"));
    // A table of heading lines in a font size, each in its own colours (the
    // page header's rule lines left out).
    const auto headingTable = [&](const QVector<int>& rows, const char* size, bool withoutRules) {
        out.line(QStringLiteral("<center><table width='100%'>"));
        for (int r : rows) {
            const ReportCell& c = g.cell(r, hc);
            if (withoutRules && (c.text.startsWith(QLatin1String("--")) || c.text.startsWith(QLatin1String("=="))))
                continue;
            align = alignmentWord(c.alignment);
            out.line(QStringLiteral("<tr align='") + align + QStringLiteral("'><td bgcolor='") +
                     ColorToHTML(c.backColor) + QStringLiteral("'><font size='") + QLatin1String(size) +
                     QStringLiteral("' color='") + ColorToHTML(c.foreColor) + QStringLiteral("'>") + escaped(c.text));
            out.line(QStringLiteral("</font></td></tr>"));
        }
        out.line(QStringLiteral("</table></center>"));
    };
    headingTable(reportHeaderRows(m), "+2", false);
    headingTable(pageHeaderRows(m), "+1", true);
    out.line(QStringLiteral("<center><table width='100%'>"));
    const double gridWidth = std::max(1, g.totalWidth());
    for (int r : captionRows(m)) {
        out.line(QStringLiteral("<tr>"));
        for (int k = 0; k < g.cols(); ++k) {
            if (BS_VLineColumn(m, k)) continue;
            const ReportCell& c = g.cell(r, k);
            align = alignmentWord(c.alignment);
            const double pct = std::nearbyint(g.colWidth(k) / gridWidth * 100.0 * 100.0) / 100.0;
            out.line(QStringLiteral("<td align='") + align + QStringLiteral("' width='") + QString::number(pct) +
                     QStringLiteral("%' bgcolor='") + ColorToHTML(c.backColor) +
                     QStringLiteral("'><font size='+1' color='") + ColorToHTML(c.foreColor) + QStringLiteral("'>") +
                     escaped(c.text));
            out.line(QStringLiteral("</font></td>"));
        }
        out.line(QStringLiteral("</tr>"));
    }
    if (align.isEmpty()) align = QStringLiteral("CENTER");
    for (const QString& raw : rows) {
        const DetailRecord rec = DetailRecord::parse(raw);
        const qint32 back = rec.backColor.trimmed().toInt();
        const QString bg = back == 0 ? QStringLiteral("#FFFFFF") : ColorToHTML(back);
        const QString fg = ColorToHTML(rec.foreColor.trimmed().toInt());
        switch (rec.rowAlign.trimmed().toInt()) {
        case 0:
        case 4: align = QStringLiteral("Center"); break;
        case 1: align = QStringLiteral("Left"); break;
        case 7: align = QStringLiteral("Right"); break;
        default: break;
        }
        if (rec.cells.size() < 2) continue;
        // One write per row: the cell lines share their opening.
        // The row's alignment goes on each cell (a font has none).
        const QString open = QStringLiteral("<td bgcolor='") + bg + QStringLiteral("' align='") + align +
                             QStringLiteral("'><font color='") + fg + QStringLiteral("'>");
        QString block;
        block.reserve(rec.cells.size() * (open.size() + 32) + 16);
        block += QLatin1String("<tr>\r\n");
        for (int c = 0; c < rec.cells.size(); ++c) {
            if (BS_VLineColumn(m, c)) continue;
            const QString& cell = rec.cells[c];
            const bool rule = cell.startsWith(QLatin1String("--")) || cell.startsWith(QLatin1String("=="));
            block += open;
            block += escaped(rule ? cell.left(15) : cell);
            block += QLatin1String("</font></td>\r\n");
        }
        block += QLatin1String("</tr>");
        out.line(block);
    }
    out.line(QStringLiteral("</table></center>"));
    out.line(QStringLiteral("</body></html>"));
}

namespace {

// The width in characters of a length in twips, as the workbook takes it.
double excelWidth(int twips) {
    const int chars = twips / 120;
    return chars >= 254 ? 255 : chars + 1;
}

Xlsx::Align excelAlign(int code) {
    const QString w = alignmentWord(code);
    return w == QLatin1String("Left") ? Xlsx::Align::Left
           : w == QLatin1String("Center") ? Xlsx::Align::Centre
                                          : Xlsx::Align::Right;
}

}  // namespace

void ExportToExcel(const ReportModel& m, qint64 first, qint64 last, const QString& fileName) {
    const QStringList rows = storedRows(m, first, last);
    const ReportGrid& g = m.grid;
    const int hc = headerCol(m);
    const QVector<int> headers = reportHeaderRows(m) + pageHeaderRows(m);
    const int captionRow =
        !pageHeaderRows(m).isEmpty() && m.bands.pageHeaderEnd < g.rows() ? m.bands.pageHeaderEnd : -1;

    // The widths go before the rows: a header line sets column A to the total
    // width, the caption row every grid column; the columns that detail rows
    // reach end with their own grid widths.
    Xlsx::Book book;
    const double totalWidth = excelWidth(g.totalWidth());
    if (!headers.isEmpty()) book.setColumnWidth(0, totalWidth);
    if (captionRow >= 0)
        for (int j = 0; j < g.cols(); ++j) book.setColumnWidth(j, totalWidth);
    qsizetype widest = 0;  // the most cells of any detail row
    for (const QString& raw : rows) {
        const qsizetype sep = raw.indexOf(DetailFile::kFieldSep);
        const QStringView f0 = sep < 0 ? QStringView(raw) : QStringView(raw).left(sep);
        const qsizetype bars = f0.count(QLatin1Char('|'));
        if (bars > 0) widest = std::max(widest, bars + 1);
    }
    for (int c = 0; c < widest; ++c) book.setColumnWidth(c, excelWidth(g.colWidth(c)));
    // The first header line sits in the merged block A1:C1.
    if (!headers.isEmpty()) book.mergeCells(0, 0, 0, 2);

    qsizetype nextHeader = 0;
    bool captionDone = captionRow < 0;
    qsizetype nextDetail = 0;
    QByteArray line;
    QByteArray cell;
    book.save(fileName, [&](Xlsx::Row& row) {
        if (nextHeader < headers.size()) {
            const ReportCell& c = g.cell(headers[nextHeader++], hc);
            row.text(0, c.text.toUtf8(), excelAlign(c.alignment));
            return true;
        }
        if (!captionDone) {
            for (int j = 0; j < g.cols(); ++j) row.text(j, g.text(captionRow, j).toUtf8());
            captionDone = true;
            return true;
        }
        // A detail row is turned into UTF-8 once and cut at its "|" bytes (a "|"
        // is never part of a longer UTF-8 sequence), in the column its field is
        // shown in. An amount, quantity or date goes out as a number or date
        // cell formatted as the report shows it; any other cell as its text
        // with a blank before it. A row without a "|" is left out.
        while (nextDetail < rows.size()) {
            line = field0(rows[nextDetail++]).toUtf8();
            if (!line.contains('|')) continue;
            qsizetype from = 0;
            for (int c = 0;; ++c) {
                const qsizetype bar = line.indexOf('|', from);
                const qsizetype end = bar < 0 ? line.size() : bar;
                const QByteArrayView text(line.constData() + from, end - from);
                const int column = std::max(0, m.displayColumn(c));
                const CellFigure figure = CellFigure::read(text);
                if (figure.isFigure()) {
                    row.numeric(column, figure.value, figure.format);
                } else {
                    cell.resize(0);
                    cell.append(' ');
                    // A "|" or "§" of the cell's own text (stored as private-use characters, lead byte 0xEE).
                    if (text.contains('\xEE')) cell.append(ReportCells::shown(QString::fromUtf8(text)).toUtf8());
                    else cell.append(text);
                    row.text(column, cell);
                }
                if (bar < 0) break;
                from = bar + 1;
            }
            return true;
        }
        return false;
    });
}

}  // namespace ReportExport
