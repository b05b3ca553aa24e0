#include "reports/ReportTextPrint.h"

#include "reports/CellFigure.h"
#include "reports/ReportModel.h"

#include "core/state/ProgramState.h"

#include <QLocale>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace ReportTextPrint {

namespace {

enum class Cls { Left, Centre, Right };

// Header and page-header lines: 0-2 left, 3-5 centred, 6-8 right.
Cls headerClass(int code) {
    if (code >= 3 && code <= 5) return Cls::Centre;
    if (code >= 6 && code <= 8) return Cls::Right;
    return Cls::Left;
}
// Footer lines, caption cells and merged caption rows: 0-3 left, 4-6 centred, 7-9 right.
Cls footerClass(int code) {
    if (code >= 4 && code <= 6) return Cls::Centre;
    if (code >= 7 && code <= 9) return Cls::Right;
    return Cls::Left;
}
// Detail cells: 0-3 left, 4-6 centred, anything else right.
Cls detailClass(int code) {
    if (code >= 0 && code <= 3) return Cls::Left;
    if (code >= 4 && code <= 6) return Cls::Centre;
    return Cls::Right;
}

QString spaces(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

// A text aligned within w characters; never cut.
QString alignWithin(const QString& t, Cls cls, int w) {
    const int free = w - int(t.size());
    switch (cls) {
    case Cls::Left: return t;
    case Cls::Centre: return spaces(roundEven(free / 2.0)) + t;
    case Cls::Right: return spaces(free) + t;
    }
    return t;
}

bool isFigure(QStringView t) { return CellFigure::read(t.toUtf8()).isFigure(); }

// A cell's text within w characters: cut to its first w, except a figure (an
// amount, quantity or date), which cut would read as another figure and is
// kept whole, reaching past its column.
QString cutToWidth(const QString& t, int w) { return t.size() > w && !isFigure(t) ? t.left(w) : t; }

bool isTwoSided(int id) { return id == 52 || id == 53 || id == 265; }

void emptyLine(PrintLines& out) { out.append(PrintLine{}); }

// Rows first..last of a band (row numbers from 1; nothing when either is 0).
template <typename F>
void eachRow(const ReportModel& m, int first, int last, F f) {
    if (first < 1 || last < 1) return;
    for (int r = first - 1; r <= last - 1 && r < m.grid.rows(); ++r) f(r);
}

int headerWidth(int paperWidth) { return paperWidth < 1 ? 40 : paperWidth; }

}  // namespace

int roundEven(double v) { return int(std::nearbyint(v)); }

void PrintRepHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth) {
    const int w = headerWidth(paperWidth);
    bool first = true;
    eachRow(m, m.bands.reportHeaderFlag, m.bands.reportHeaderEnd, [&](int r) {
        const QString t = m.grid.text(r, 0);
        QString line = m.grid.cols() >= 2 ? alignWithin(t, headerClass(m.grid.cell(r, 0).alignment), w) : t;
        line.remove(QLatin1Char('~'));
        out.append(PrintLine{line, windows ? (first ? 15 : 12) : 10, windows, false});
        first = false;
    });
    emptyLine(out);
}

void PrintPagHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth) {
    const int w = headerWidth(paperWidth);
    eachRow(m, m.bands.pageHeaderStart, m.bands.pageHeaderEnd, [&](int r) {
        const QString t = m.grid.text(r, 0);
        const QString line = m.grid.cols() >= 2 ? alignWithin(t, headerClass(m.grid.cell(r, 0).alignment), w) : t;
        out.append(PrintLine{line, 10, windows, false});
    });
    emptyLine(out);
}

void PrintRepFooter(const ReportModel& m, bool /*windows*/, int footer123, PrintLines& out, int paperWidth) {
    const int w = headerWidth(paperWidth);
    const BandBounds& b = m.bands;
    const int first = footer123 == 1 ? b.groupFooterStart : footer123 == 2 ? b.pageFooterStart : b.reportFooterStart;
    const int last = footer123 == 1 ? b.groupFooterEnd : footer123 == 2 ? b.pageFooterEnd : b.reportFooterEnd;
    eachRow(m, first, last, [&](int r) {
        const QString t = m.grid.text(r, 0);
        const QString line = m.grid.cols() >= 3 ? alignWithin(t, footerClass(m.grid.cell(r, 0).alignment), w) : t;
        out.append(PrintLine{line});
    });
    emptyLine(out);
}

void PrintGrpHeader(const ReportModel& m, bool windows, PrintLines& out, int paperWidth,
                    const QVector<int>* columnChars) {
    const ReportGrid& g = m.grid;
    eachRow(m, m.bands.groupHeaderStart, m.bands.groupHeaderEnd, [&](int r) {
        QString line;
        if (g.mergeRow(r)) {
            const QString t = g.cols() >= 2 ? g.text(r, 1) : g.text(r, 0);
            line = alignWithin(t, footerClass(g.cell(r, 0).alignment), paperWidth);
        } else {
            for (int c = 0; c < g.cols(); ++c) {
                if (columnChars && columnChars->value(c) <= 0) continue;
                const double w = columnChars ? double(columnChars->value(c)) : g.colWidth(c) / 165.0;
                const int n = roundEven(w);
                QString cap = g.text(r, c);
                QString cell;
                if (w > 0) {
                    switch (footerClass(g.cell(r, c).alignment)) {
                    case Cls::Left: cell = cap.left(n).leftJustified(n, QLatin1Char(' ')); break;
                    case Cls::Centre:
                        if (cap.size() > w) cap = cap.left(n);
                        cell = (spaces(roundEven((w - cap.size()) / 2.0)) + cap).leftJustified(n, QLatin1Char(' '));
                        break;
                    case Cls::Right:
                        cell = cap.size() <= w ? spaces(roundEven(w - cap.size())) + cap : cap.left(n);
                        break;
                    }
                }
                line += QLatin1Char(' ') + cell;
            }
        }
        if (!windows || isTwoSided(m.WindowReportId)) line.remove(QLatin1Char('~'));
        out.append(PrintLine{line, 10, false, false});
    });
    emptyLine(out);
}

QVector<int> fieldWidths(const ReportModel& m, const QString& selColWidths) {
    QVector<int> listed;
    if (!selColWidths.trimmed().isEmpty())
        for (const QString& s : selColWidths.split(QLatin1Char(':'))) listed.append(s.trimmed().toInt());
    const QVector<bool>& printed = m.prt.ColumnPrinted;
    // The stored list holds the printed columns only; a list made from the grid
    // has one entry per column and is used as it stands.
    if (printed.isEmpty() || m.prt.SelColWidthsFromGrid) return listed;
    QVector<int> widths;
    int next = 0;
    for (bool p : printed) widths.append(p ? listed.value(next++, 0) : 0);
    return widths;
}

QVector<int> columnFields(const ReportModel& m) {
    QVector<int> order;
    const int known = std::min<int>(101, std::max<int>(m.DisplayColumn.size(), m.grid.cols()));
    for (int c = 0; c < m.grid.cols(); ++c) {
        int field = 0;
        for (int f = 0; f < known; ++f)
            if (m.displayColumn(f) == c) {
                field = f;
                break;
            }
        order.append(field);
    }
    return order;
}

namespace {

// The length of the longest cell of each field among stored rows first..last
// (merged rows left out); with figuresOnly, of the figures longer than the
// field's width only (0 where none is).
QVector<int> widestCells(const ReportModel& m, const QVector<int>& widths, qint64 first, qint64 last, bool figuresOnly) {
    const qint64 stored = m.detailFile().count();
    first = std::max<qint64>(1, first);
    last = std::min(last, stored);
    QVector<int> need(widths.size(), 0);
    if (first <= last)
        for (const QString& raw : m.detailFile().readLines(first, last)) {
            const DetailRecord rec = DetailRecord::parse(raw);
            if (rec.cells.size() < 2 || rec.merge) continue;
            for (int f = 0; f < std::min<int>(int(rec.cells.size()), int(widths.size())); ++f) {
                const QStringView cell = QStringView(rec.cells[f]).trimmed();
                if (cell.size() <= need[f]) continue;
                if (figuresOnly && (cell.size() <= widths[f] || !isFigure(cell))) continue;
                need[f] = int(cell.size());
            }
        }
    return need;
}

}  // namespace

QVector<int> figureWidths(const ReportModel& m, QVector<int> widths, qint64 first, qint64 last) {
    const QVector<int> need = widestCells(m, widths, first, last, true);
    for (int f = 0; f < widths.size(); ++f)
        if (widths[f] > 0) widths[f] = std::max(widths[f], need[f]);
    return widths;
}

QVector<int> fitWidths(const ReportModel& m, QVector<int> widths, qint64 first, qint64 last, int lineChars) {
    const QVector<int> need = widestCells(m, widths, first, last, false);
    int used = 0;
    for (int w : widths)
        if (w > 0) used += w + 1;
    for (int c : columnFields(m)) {
        if (c >= widths.size() || widths[c] <= 0 || need[c] <= widths[c]) continue;
        const int extra = std::min(need[c] - widths[c], lineChars - used);
        if (extra <= 0) continue;
        widths[c] += extra;
        used += extra;
    }
    return widths;
}

bool PrintAllDetail(const ReportModel& m, qint64 dataFrom, qint64 dataTo, const QString& selColWidths, bool windows,
                    PrintLines& out) {
    return PrintAllDetail(m, dataFrom, dataTo, fieldWidths(m, selColWidths), windows, out);
}

bool PrintAllDetail(const ReportModel& m, qint64 dataFrom, qint64 dataTo, const QVector<int>& widths, bool windows,
                    PrintLines& out) {
    // The field shown at each display column.
    const QVector<int> order = columnFields(m);
    if (dataFrom < 1) dataFrom = 1;
    const qint64 stored = m.detailFile().count();
    const bool ended = dataTo > stored;
    const QStringList lines = dataFrom <= std::min(dataTo, stored)
                                  ? m.detailFile().readLines(dataFrom, std::min(dataTo, stored))
                                  : QStringList();
    int previousCode = 0;
    const bool rules = windows && isTwoSided(m.WindowReportId);
    for (const QString& raw : lines) {
        const DetailRecord rec = DetailRecord::parse(raw);
        if (rec.cells.size() < 2) continue;
        const QStringList colAligns =
            rec.colAligns.isEmpty() ? QStringList() : rec.colAligns.split(QLatin1Char('$'));
        QString line;
        QVector<int> cellEnds;
        int markersSeen = 0;
        for (int c = 0; c < rec.cells.size(); ++c) {
            const int f = order.value(c, 0);
            if (f >= rec.cells.size()) throw std::runtime_error("A report column has no cell in a detail row.");
            if (f >= widths.size()) throw std::runtime_error("A report column has no print width.");
            const int w = std::max(0, widths[f]);
            int code = previousCode;
            if (!colAligns.isEmpty() && f < colAligns.size() && !colAligns[f].trimmed().isEmpty())
                code = colAligns[f].trimmed().toInt();
            else if (rec.rowAlign.trimmed().toInt() > 0)
                code = rec.rowAlign.trimmed().toInt();
            else if (f < m.HeaderAligns.size() && !m.HeaderAligns[f].trimmed().isEmpty())
                code = m.HeaderAligns[f].trimmed().toInt();
            previousCode = code;
            if (rec.merge && c != 0) continue;

            // The cell cut to its width (a text with a blank at either end
            // trimmed first) and aligned within it: exactly w wide, so a
            // column of no width adds nothing. On paper a cut figure would
            // read as another figure: the Windows-mode page, whose edge is
            // fixed, shows it as "#"; a text-mode line prints it whole.
            QStringView cell(rec.cells[f]);
            QString hashes;  // what a cut figure prints instead, kept while the view shows it
            if (cell.size() > w) {
                if (cell.startsWith(QLatin1Char(' ')) || cell.endsWith(QLatin1Char(' '))) cell = cell.trimmed();
                if (cell.size() > w && isFigure(cell)) {
                    if (windows) {
                        hashes = QString(w, QLatin1Char('#'));
                        cell = hashes;
                    }
                } else if (cell.size() > w)
                    cell = cell.left(w);
            }
            const int d = std::max(0, w - int(cell.size()));
            int lead = 0;
            switch (detailClass(code)) {
            case Cls::Left: break;
            case Cls::Centre: lead = roundEven(d / 2.0); break;
            case Cls::Right: lead = d; break;
            }
            if (w > 0) {
                line += QLatin1Char(' ');
                line.resize(line.size() + lead, QLatin1Char(' '));
                line += cell;
                line.resize(line.size() + (d - lead), QLatin1Char(' '));
            }
            // A cell that brought a marker ends where a rule of the box stands.
            const int markers = rules ? int(line.count(QLatin1Char('~'))) : 0;
            if (markers > markersSeen) {
                markersSeen = markers;
                cellEnds.append(int(line.size()) - markers);
            }
        }
        PrintLine printed;
        if (rules) {
            // Each marker is taken out of the line; its place is kept for a
            // text-only printer, which prints it.
            for (QChar ch : std::as_const(line)) {
                if (ch == QLatin1Char('~')) printed.rules.append(int(printed.text.size()));
                else printed.text += ch;
            }
            printed.ruleCellEnds = cellEnds;
        } else {
            if (!windows) line.remove(QLatin1Char('~'));
            printed.text = std::move(line);
        }
        out.append(printed);
    }
    if (rules) {
        PrintLine closing;
        closing.control = true;
        closing.closeRules = true;
        out.append(closing);
    }
    return ended;
}

}  // namespace ReportTextPrint

QVector<RuleSegment> StatementRules::line(int y0, const QVector<int>& cellEndWidths) {
    QVector<RuleSegment> out;
    int n = 0;
    for (int t : cellEndWidths) {
        ++n;
        out.append({t - 60, y0 - 300, t - 60, y0 + 600});
        const int e = n == 1 ? t - 200 : t - 50;
        if (n == 1) {
            left_ = e + 130;
            top_ = y0 - 700;
            out.append({left_, top_, left_, y0 + 200});
        } else if (n == 2 || n == 3) {
            out.append({e, y0 - 700, e, y0 + 200});
        }
        if (n == 3) {
            out.append({left_, top_, e, top_});
            out.append({left_, top_ + 600, e, top_ + 600});
        }
        edge_ = e;
        started_ = true;
    }
    return out;
}

QVector<RuleSegment> StatementRules::close(int y) const {
    if (!started_) return {};
    return {{left_, y + 300, edge_, y + 300}, {left_, y - 600, left_, y}, {edge_, y - 600, edge_, y}};
}

namespace ReportTextPrint {

void PrintRepDetail(ReportModel& m, int fromRows, int toRows, PrintLines& out) {
    const ReportGrid& g = m.grid;
    if (m.prt.r_SelColWidths.isEmpty()) {
        QStringList w;
        for (int c = 1; c < g.cols(); ++c) w << QStringLiteral("5");
        m.prt.r_SelColWidths = w.join(QLatin1Char(':'));
        m.prt.SelColWidthsFromGrid = true;
    }
    const QStringList widths = m.prt.r_SelColWidths.split(QLatin1Char(':'));
    const QStringList aligns = m.prt.PrtAligns.split(QLatin1Char(':'));
    for (int i = std::max(0, fromRows); i <= toRows && i < g.rows(); ++i) {
        if (g.rowHeight(i) <= 1) continue;
        // The unfilled rows below the last stored row of a page are no report rows.
        bool blank = true;
        for (int j = 0; j < g.cols() && blank; ++j) blank = g.text(i, j).trimmed().isEmpty();
        if (blank) continue;
        if (g.mergeRow(i)) {
            out.append(PrintLine{g.text(i, 0).trimmed()});
            continue;
        }
        QString line;
        for (int j = 0; j < g.cols(); ++j) {
            QString t = g.text(i, j).trimmed();
            if (j >= 1) {
                const int w = std::max(0, widths.value(j - 1).trimmed().toInt());
                const QString a = aligns.value(j).trimmed().toUpper();
                const int d = w - int(t.size());
                if (w == 0) t.clear();
                else if (d < 0) t = cutToWidth(t, w);
                else if (a.isEmpty() || a == QLatin1String("R")) t = spaces(d) + t;
                else if (a == QLatin1String("L")) t += spaces(d);
                else if (a == QLatin1String("C")) t = spaces(roundEven(d / 2.0)) + t + spaces(d - roundEven(d / 2.0));
            }
            if (!line.trimmed().isEmpty()) line += QLatin1Char(' ') + m.prt.PrtSeparator + t;
            else line = t;
        }
        out.append(PrintLine{line});
    }
}

void PrintHeader(const ReportModel& m, int header123, PrintLines& out, int paperWidth) {
    const BandBounds& b = m.bands;
    const int first = header123 == 1 ? b.groupHeaderStart : header123 == 2 ? b.pageHeaderStart
                                                          : header123 == 3 ? b.reportHeaderFlag : 0;
    const int last = header123 == 1 ? b.groupHeaderEnd : header123 == 2 ? b.pageHeaderEnd
                                                       : header123 == 3 ? b.reportHeaderEnd : 0;
    const int w = headerWidth(paperWidth);
    eachRow(m, first, last, [&](int r) {
        QString line;
        if (m.grid.mergeRow(r)) {
            line = alignWithin(m.grid.text(r, 0), footerClass(m.grid.cell(r, 0).alignment), w);
        } else {
            for (int c = 0; c < m.grid.cols(); ++c) line += QLatin1Char(' ') + m.grid.text(r, c);
        }
        out.append(PrintLine{line});
    });
    emptyLine(out);
}

namespace {

// A section printed; its failure, told (or kept when no one is to be told),
// ends that section alone. Lines it wrote before failing stay.
void guarded(PrintRun& run, const std::function<void()>& f,
             const std::function<void(const QString&, bool)>& tell = {}, bool detail = false) {
    try {
        f();
    } catch (const std::exception& e) {
        if (tell) tell(QString::fromUtf8(e.what()), detail);
        else run.errors << QString::fromUtf8(e.what());
    }
}

}  // namespace

PrintRun assemble(ReportModel& m, const RunOptions& o) {
    PrintRun run;
    PrintSettings& s = m.prt;
    const qint64 count = m.detailFile().count();
    const int id = m.WindowReportId;

    // The width list, from the grid when the settings give none.
    if (s.r_SelColWidths.isEmpty()) {
        QStringList w;
        for (int c = 0; c < m.grid.cols(); ++c) w << QString::number(m.grid.colWidth(c) / 120 + (o.range ? 2 : 1));
        s.r_SelColWidths = w.join(QLatin1Char(':'));
        s.SelColWidthsFromGrid = true;
    }
    int paperWidth = m.TextPageWidth;
    if (paperWidth == 0 && !s.r_SelColWidths.isEmpty()) {
        const QStringList w = s.r_SelColWidths.split(QLatin1Char(':'));
        for (int i = 0; i + 1 < w.size(); ++i) paperWidth += w[i].trimmed().toInt();
    }
    const qint64 P = !o.range && s.PrtSettingsLoaded && id != 0 && s.PrtPageSize > 0 ? s.PrtPageSize
                                                                                      : std::max<qint16>(1, m.p_PageSize);
    if (id == 0) {
        s.PrtHeader = true;
        s.PrtFooter = true;
    }
    const bool allPages = !o.currentPageOnly && !o.range;
    if (allPages) s.PrtHeader = true;

    // (first record, page number) of each page of the run.
    QVector<QPair<qint64, int>> pages;
    int total = 1;
    if (o.range) {
        total = int((count + P - 1) / P);
        for (int p = o.fromPage; p <= o.toPage; ++p) {
            const qint64 first = qint64(p - 1) * P + 1;
            if (first > count || first < 1) break;
            pages.append({first, p});
        }
    } else if (o.currentPageOnly) {
        // The page shown is a run of its own: page 1 of 1, whatever page of
        // the report the viewer stands on.
        pages.append({m.StartRow, 1});
    } else {
        total = int((count + P - 1) / P);
        for (qint64 first = 1; first <= count; first += P) pages.append({first, int((first - 1) / P) + 1});
    }

    // Windows mode: the columns widen to their widest values of the run while
    // the page has room. Text mode: a column widens to its widest figure of
    // the run, so a figure is printed whole and the column stays in line; the
    // captions then take the widened widths.
    QVector<int> widths = fieldWidths(m, s.r_SelColWidths);
    QVector<int> columnChars;
    bool fitted = false;
    if (!pages.isEmpty()) {
        const qint64 runFirst = pages.first().first, runLast = pages.last().first + P - 1;
        const QVector<int> stored = widths;
        if (o.windows && o.lineChars > 0) {
            widths = fitWidths(m, widths, runFirst, runLast, o.lineChars);
            fitted = true;
        } else if (!o.windows) {
            widths = figureWidths(m, widths, runFirst, runLast);
            fitted = widths != stored;
        }
    }
    if (fitted)
        for (int f : columnFields(m)) columnChars.append(widths.value(f));
    const QLocale c = QLocale::c();
    bool firstPage = true;
    for (const auto& [first, number] : pages) {
        PrintLines page;
        if (!o.range && !s.PrtTitle.isEmpty()) page.append(PrintLine{s.PrtTitle});
        if (s.PrtHeader) {
            if (!o.windows) page.append(PrintLine{QStringLiteral("\x12\x1b" "E"), 10, false, true});
            if (firstPage || o.range)
                guarded(run, [&] { PrintRepHeader(m, o.windows, page, paperWidth); }, o.sectionFailed);
            if (!o.windows) page.append(PrintLine{QStringLiteral("\x12\x1b" "F"), 10, false, true});
            if (firstPage || o.range)
                guarded(run, [&] { PrintPagHeader(m, o.windows, page, paperWidth); }, o.sectionFailed);
            guarded(
                run, [&] { PrintGrpHeader(m, o.windows, page, paperWidth, fitted ? &columnChars : nullptr); },
                o.sectionFailed);
        }
        guarded(run, [&] { PrintAllDetail(m, first, first + P - 1, widths, o.windows, page); }, o.sectionFailed, true);
        if (s.PrtFooter)
            for (int f = 1; f <= 3; ++f)
                guarded(run, [&] { PrintRepFooter(m, o.windows, f, page, paperWidth); }, o.sectionFailed);
        if (s.PrtPageNo) {
            if (o.windows)
                page.append(PrintLine{QStringLiteral("Page     :%1 / %2").arg(number).arg(total)});
            else
                page.append(PrintLine{(o.range ? QStringLiteral("Page :") : QStringLiteral("Page      :")) +
                                      QString::number(number)});
        }
        if (s.PrtDate)
            page.append(PrintLine{QStringLiteral("Date/Time :") + c.toString(o.now.date(), QStringLiteral("dd/MMM/yyyy")) +
                                  QStringLiteral("  [") + o.now.time().toString(QStringLiteral("HH:mm:ss")) +
                                  QStringLiteral("]")});
        if (s.PrtUser) page.append(PrintLine{QStringLiteral("User Name :") + o.userId});
        if (!o.range)
            for (int i = 0; i < std::max<int>(1, s.PrtSkipFooter); ++i) page.append(PrintLine{});
        run.pages.append(page);
        firstPage = false;
    }
    return run;
}

QStringList PrintDefault(const ReportModel& m, int width) {
    const ReportGrid& g = m.grid;
    const BandBounds& b = m.bands;
    QStringList lines;
    const int w = std::max(0, width);
    auto headerLines = [&](int first, int last) {
        eachRow(m, first, last, [&](int r) {
            const QString t = g.text(r, g.cols() >= 2 ? 1 : 0);
            lines << (t.size() > w ? t.left(w) : spaces(w - int(t.size())) + t);
        });
    };
    auto rowLines = [&](int first, int last) {
        eachRow(m, first, last, [&](int r) {
            QString line;
            for (int c = 0; c < g.cols(); ++c) {
                if (line.isEmpty()) line = g.text(r, c);
                else line += QLatin1Char(' ') + g.text(r, c);
            }
            lines << line.left(w);
        });
    };
    headerLines(b.reportHeaderFlag, b.reportHeaderEnd);
    headerLines(b.pageHeaderStart, b.pageHeaderEnd);
    rowLines(b.groupHeaderStart, b.groupHeaderEnd);
    rowLines(b.firstDetailRow, b.endRow);
    headerLines(b.pageFooterStart, b.pageFooterEnd);
    headerLines(b.reportFooterStart, b.reportFooterEnd);
    return lines;
}

QStringList ExactCopy(ReportModel& m, const QString& separator, bool numericAlign) {
    const ReportGrid& g = m.grid;
    QStringList widths;
    for (int c = 0; c < g.cols(); ++c) widths << QString::number(roundEven(g.colWidth(c) / 120.0));
    m.prt.r_SelColWidths = widths.join(QLatin1Char(':'));
    m.prt.SelColWidthsFromGrid = true;
    QStringList lines;
    for (int i = 1; i < g.rows(); ++i) {
        QString line;
        for (int j = 0; j < g.cols(); ++j) {
            const QString t = g.text(i, j);
            int a = g.cell(i, j).alignment;
            bool number = false;
            t.trimmed().toDouble(&number);
            if (numericAlign && number) a = 7;
            const int w = roundEven(g.colWidth(j) / 120.0);
            QString cell;
            if (a >= 0 && a <= 2) {
                cell = t.size() < w ? t.leftJustified(w, QLatin1Char(' ')) : cutToWidth(t, w);
            } else if (a >= 3 && a <= 5) {
                cell = cutToWidth(t, w);
                const int d = w - int(cell.size());
                cell = d % 2 == 0 ? spaces(d / 2) + cell + spaces(d / 2)
                                  : spaces(roundEven(d / 2.0)) + cell + spaces(roundEven(d / 2.0 - 1));
            } else {
                cell = t.size() < w ? spaces(w - int(t.size())) + t : cutToWidth(t, w);
            }
            if (g.mergeRow(i)) line = t;
            else if (line.isEmpty()) line = cell;
            else line += separator + cell;
        }
        lines << line;
    }
    return lines;
}

bool ChkColumnName(const QString& caption, const QString& repType) {
    auto is = [&](const QString& name) { return caption.compare(name, Qt::CaseInsensitive) == 0; };
    if (repType.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ||
        repType.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        return !(is(gTaxLabel1) || is(gTaxLabel2) || is(gTaxInfo.Tax3Label) || is(QStringLiteral("VAT")));
    return !(!gBlnMultiCurrency && (is(QStringLiteral("Currency")) || is(QStringLiteral("Exchange Rate"))));
}

namespace {

void blankLines(PrintLines& page, int n) {
    for (int i = 0; i < std::max(1, n); ++i) page.append(PrintLine{});
}

void pageFooterRows(const ReportModel& m, PrintLines& page) {
    eachRow(m, m.bands.pageFooterStart, m.bands.pageFooterEnd,
            [&](int r) { page.append(PrintLine{m.grid.text(r, 0)}); });
}

}  // namespace

QVector<PrintLines> PrintGrid(ReportModel& m, bool windows, const SectionFailed& failed) {
    PrintRun run;
    const PrintSettings& s = m.prt;
    const int firstRow = m.bands.firstDetailRow - 1;
    const int lastRow = std::min(m.bands.endRow, m.grid.rows()) - 1;
    const int size = s.PrtPageSize > 0 ? s.PrtPageSize : std::max(1, lastRow - firstRow + 1);
    const int total = firstRow <= lastRow ? (lastRow - firstRow + size) / size : 1;
    int number = 0;
    for (int start = firstRow; number == 0 || start <= lastRow; start += size) {
        ++number;
        PrintLines page;
        blankLines(page, s.PrtSkipHeader);
        if (s.PrtHeader) {
            guarded(run, [&] { PrintRepHeader(m, windows, page, m.TextPageWidth); }, failed);
            guarded(run, [&] { PrintPagHeader(m, windows, page, m.TextPageWidth); }, failed);
            guarded(run, [&] { PrintGrpHeader(m, windows, page, m.TextPageWidth); }, failed);
        }
        if (firstRow >= 0)
            guarded(run, [&] { PrintRepDetail(m, start, std::min(start + size - 1, lastRow), page); }, failed);
        if (s.PrtPageNo)
            page.append(PrintLine{windows ? QStringLiteral("Page :%1 / %2").arg(number).arg(total)
                                          : QStringLiteral("Page :%1").arg(number)});
        blankLines(page, s.PrtSkipFooter);
        run.pages.append(page);
        if (firstRow < 0) break;
    }
    if (!windows && s.PrtFooter && !run.pages.isEmpty()) pageFooterRows(m, run.pages.last());
    return run.pages;
}

QVector<PrintLines> PrintAllPages(ReportModel& m, bool windows, const SectionFailed& failed) {
    PrintRun run;
    PrintSettings& s = m.prt;
    const qint64 size = s.PrtPageSize >= 1 ? s.PrtPageSize : 16;
    const qint64 count = m.detailFile().count();
    // The detail lines need widths: the stored ones, else the grid's.
    if (s.r_SelColWidths.isEmpty()) {
        QStringList w;
        for (int c = 0; c < m.grid.cols(); ++c) w << QString::number(m.grid.colWidth(c) / 120 + 1);
        s.r_SelColWidths = w.join(QLatin1Char(':'));
        s.SelColWidthsFromGrid = true;
    }
    PrintLines page;
    if (!windows && !s.PrtTitle.isEmpty()) page.append(PrintLine{s.PrtTitle});
    int number = 0;
    for (qint64 start = 1; start <= count; start += size) {
        ++number;
        if (windows) blankLines(page, s.PrtSkipHeader);
        if (s.PrtHeader && (windows || number == 1)) {
            guarded(run, [&] { PrintRepHeader(m, windows, page, m.TextPageWidth); }, failed);
            guarded(run, [&] { PrintPagHeader(m, windows, page, m.TextPageWidth); }, failed);
            guarded(run, [&] { PrintGrpHeader(m, windows, page, m.TextPageWidth); }, failed);
        }
        bool ended = false;
        guarded(
            run, [&] { ended = PrintAllDetail(m, start, start + size - 1, s.r_SelColWidths, windows, page); }, failed,
            true);
        if (windows) {
            page.append(PrintLine{QStringLiteral("Page :%1").arg(number)});
            run.pages.append(page);
            page.clear();
        }
        if (ended) break;
    }
    if (!windows) {
        if (s.PrtFooter) pageFooterRows(m, page);
        run.pages.append(page);
    }
    return run.pages;
}

namespace {

// The lines in UTF-8 appended to `out`, each but a control line ended by CR LF,
// encoded straight into the buffer.
void appendFileBytes(QByteArray& out, const PrintLines& lines) {
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    for (const PrintLine& l : lines) {
        const qsizetype at = out.size();
        out.resize(at + utf8.requiredSpace(l.text.size()) + 2);
        char* end = utf8.appendToBuffer(out.data() + at, l.text);
        if (!l.control) {
            *end++ = '\r';
            *end++ = '\n';
        }
        out.truncate(end - out.constData());
    }
}

qsizetype textSize(const PrintLines& lines) {
    qsizetype n = 0;
    for (const PrintLine& l : lines) n += l.text.size() + 2;
    return n;
}

}  // namespace

QByteArray fileBytes(const PrintLines& lines) {
    QByteArray out;
    out.reserve(textSize(lines) + 16);
    appendFileBytes(out, lines);
    return out;
}

QByteArray fileBytes(const QVector<PrintLines>& pages) {
    QByteArray out;
    qsizetype n = 0;
    for (const PrintLines& p : pages) n += textSize(p);
    out.reserve(n + 16);
    for (const PrintLines& p : pages) appendFileBytes(out, p);
    return out;
}

}  // namespace ReportTextPrint
