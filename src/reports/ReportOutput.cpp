#include "reports/ReportOutput.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "core/ui/ChartPrinting.h"
#include "platform/MailDraft.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/ProductName.h"
#include "platform/RawPrint.h"
#include "reports/FrmReportWizard.h"
#include "reports/ReportExport.h"
#include "reports/ReportSettings.h"
#include "reports/ReportState.h"
#include "reports/ReportTextPrint.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <exception>
#include <utility>

namespace ReportOutput {

namespace {

PrinterFactory& printerFactory() {
    static PrinterFactory f;
    return f;
}
FileChooser& fileChooser() {
    static FileChooser f;
    return f;
}
FileOpener& fileOpener() {
    static FileOpener f = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return f;
}

std::unique_ptr<QPrinter> makePrinter(const QString& queue) {
    if (printerFactory()) return printerFactory()(queue);
    const QPrinterInfo info = queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue);
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QString exportFilter();

ExportChoice chooseFile(FrmReport& w, bool allPages) {
    // The window's one save dialog keeps the name chosen last, by either export
    // item; "Export All Pages" clears it before it asks, and a cancel keeps it.
    if (allPages) w.setProperty("lastExportName", QString());
    const QString last = w.property("lastExportName").toString();
    ExportChoice c;
    if (fileChooser()) {
        c = fileChooser()(w, allPages, last);
    } else {
        c.fileName = QFileDialog::getSaveFileName(&w, w.windowTitle(), last.isEmpty() ? dataFolder() : last,
                                                  exportFilter(), &c.type);
    }
    if (!c.fileName.isEmpty()) w.setProperty("lastExportName", c.fileName);
    return c;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Where a text print goes: the printer chosen in the print panel for a panel
// print, else the company's printer.
QString sendQueue(FrmReport& w, bool fromPanel) {
    const QString chosen = w.printerList() ? w.printerList()->currentText().trimmed() : QString();
    if (fromPanel && !chosen.isEmpty()) return chosen;
    return gPrinterPort;
}

// Whether the pages drawn for a queue have a printer of the desk to go to
// (the test seam's printer counts for any queue named).
bool printerFor(const QString& queue) {
    if (queue.trimmed().isEmpty()) return false;
    return printerFactory() || !QPrinterInfo::printerInfo(queue.trimmed()).isNull();
}

QString previewTitle(FrmReport& w) {
    const QString caption = w.model().PageCaption.trimmed();
    return caption.isEmpty() ? w.windowTitle() : caption;
}

// The pages of a Windows- or graphics-mode print, drawn by `draw` on the queue's
// printer; with no printer for the queue, in the print preview, from which
// they go to any queue or a PDF file. `draw` returns its failure (empty when drawn).
using DrawPages = std::function<QString(QPagedPaintDevice& device, bool textOnly)>;
QString drawPages(FrmReport& w, const QString& queue, const DrawPages& draw) {
    if (!printerFor(queue)) {
        QString failure;
        PrintPreview::show(
            previewTitle(w),
            [&draw, &failure](QPagedPaintDevice& device) {
                const QString failed = draw(device, false);
                if (!failed.isEmpty() && failure.isEmpty()) failure = failed;
                return failed.isEmpty();
            },
            &w);
        return failure;
    }
    std::unique_ptr<QPrinter> printer = makePrinter(queue);
    return draw(*printer, printerDriverName(QPrinterInfo::printerInfo(queue)) == QLatin1String("TTY"));
}

// A text-mode print file, sent to the queue; with no queue set, its pages in the
// print preview as the printer would make them.
QString sendText(FrmReport& w, const QVector<PrintLines>& pages, const QString& queue) {
    PrintPreview::TextPaper paper;
    for (const PrintLines& page : pages) {
        paper.linesPerPage = std::max(paper.linesPerPage, int(page.size()));
        for (const PrintLine& l : page) paper.columns = std::max(paper.columns, int(l.text.size()));
    }
    if (paper.columns > 96) std::swap(paper.widthCm, paper.heightCm);  // a wide report lies across the sheet
    const RawPrint::Outcome sent =
        PrintPreview::printText(ReportTextPrint::fileBytes(pages), queue, previewTitle(w), paper, &w);
    return sent.ok ? QString() : sent.message;
}

// Windows mode: the page lines in a fixed-pitch font, one page after another.
QString paintLines(const QVector<PrintLines>& pages, QPagedPaintDevice& device, bool textOnly) {
    QPainter p;
    if (!p.begin(&device)) return QStringLiteral("The printer cannot be used.");
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    // Rules are placed in twips, as the statements' layout gives them.
    const double pxPerTwip = device.logicalDpiY() / 1440.0;
    const auto px = [pxPerTwip](int twips) { return int(std::lround(twips * pxPerTwip)); };
    const auto tw = [pxPerTwip](int pixels) { return int(std::lround(pixels / pxPerTwip)); };
    const auto draw = [&](const QVector<RuleSegment>& segments) {
        for (const RuleSegment& r : segments) p.drawLine(px(r.x1), px(r.y1), px(r.x2), px(r.y2));
    };
    StatementRules boxRules;
    bool first = true;
    for (const PrintLines& page : pages) {
        if (!first && !device.newPage()) return QStringLiteral("The printer could not start a new page.");
        first = false;
        int y = 0;
        for (const PrintLine& l : page) {
            if (l.closeRules && !textOnly) draw(boxRules.close(tw(y)));
            if (l.control) continue;
            font.setPointSize(l.size);
            font.setBold(l.bold);
            p.setFont(font);
            const QFontMetrics fm(font, &device);
            if (y + fm.height() > area.height() && y > 0) {
                if (!device.newPage()) return QStringLiteral("The printer could not start a new page.");
                y = 0;
            }
            if (l.rules.isEmpty()) {
                p.drawText(0, y + fm.ascent(), l.text);
            } else if (textOnly) {
                // A text-only printer keeps the markers in the line.
                QString text = l.text;
                for (int i = int(l.rules.size()) - 1; i >= 0; --i) text.insert(l.rules[i], QLatin1Char('~'));
                p.drawText(0, y + fm.ascent(), text);
            } else {
                p.drawText(0, y + fm.ascent(), l.text);
                QVector<int> widths;
                for (int end : l.ruleCellEnds) widths.append(tw(fm.horizontalAdvance(l.text.left(end))));
                draw(boxRules.line(tw(y), widths));
            }
            y += fm.height();
        }
    }
    if (!p.end()) return QStringLiteral("The print could not be finished.");
    return {};
}

QString printLines(FrmReport& w, const QVector<PrintLines>& pages, const QString& queue) {
    if (pages.isEmpty()) return {};
    return drawPages(w, queue, [&pages](QPagedPaintDevice& device, bool textOnly) {
        return paintLines(pages, device, textOnly);
    });
}

// The pages of a run, each a print job of its own on the queue's printer, as
// the spooler gets one document a page; the first page that fails ends the
// run. With no printer for the queue they are one preview, whose Print sends
// them on.
QString printEachPage(FrmReport& w, const QVector<PrintLines>& pages, const QString& queue, bool windows) {
    const auto print = [&](const QVector<PrintLines>& some) {
        return windows ? printLines(w, some, queue) : sendText(w, some, queue);
    };
    if (windows ? !printerFor(queue) : queue.trimmed().isEmpty()) return print(pages);
    for (const PrintLines& page : pages) {
        const QString failed = print({page});
        if (!failed.isEmpty()) return failed;
    }
    return {};
}

// A section printer's failure, told as it happens: titled with the window's
// caption, critical for the detail lines, information for the others. The
// run goes on with the next section.
std::function<void(const QString&, bool)> sectionTeller(FrmReport& w) {
    return [&w](const QString& message, bool detail) {
        MsgBox::show(message, detail ? MsgBox::Critical : MsgBox::Information, w.windowTitle(), &w);
    };
}

// Windows mode: the characters of the print font that one line of the printer's page holds.
int lineChars(const QString& queue) {
    std::unique_ptr<QPrinter> printer = makePrinter(queue);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    const QFontMetricsF fm(font, printer.get());
    const double width = printer->pageLayout().paintRectPixels(printer->resolution()).width();
    const double each = fm.horizontalAdvance(QLatin1Char('0'));
    return each > 0 ? int(width / each) : 0;
}

qint32 rgbValue(qint32 v) { return v; }
QColor colourOf(qint32 v) {
    if (v < 0) return Qt::white;
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

}  // namespace

void setPrinterFactory(PrinterFactory f) { printerFactory() = std::move(f); }
void setFileChooser(FileChooser f) { fileChooser() = std::move(f); }
FileOpener setFileOpener(FileOpener f) { return std::exchange(fileOpener(), std::move(f)); }

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation); }

void paintPage(const ReportModel& m, QPainter& p, bool gridLines) {
    const ReportGrid& g = m.grid;
    const double k = 1.0 / 15.0;  // twips to pixels of the picture
    int y = 0;
    for (int r = 0; r < g.rows(); ++r) {
        const int h = int(g.rowHeight(r) * k);
        int x = 100;
        for (int c = 0; c < g.cols();) {
            const int span = g.mergeRow(r) ? std::max(1, g.spanLength(r, c)) : 1;
            int w = 0;
            for (int i = c; i < c + span; ++i) w += g.colWidth(i);
            const ReportCell& cell = g.cell(r, c);
            if (w > 30) {
                const QRect box(x, y, int(w * k), h);
                p.fillRect(box, colourOf(rgbValue(cell.backColor)));
                QFont f(QStringLiteral("Arial"));
                f.setPixelSize(std::max(8, int(cell.fontSize * 20 * k)));
                f.setBold(cell.bold);
                p.setFont(f);
                p.setPen(colourOf(cell.foreColor));
                Qt::Alignment a = Qt::AlignVCenter;
                const QString word = ReportExport::alignmentWord(cell.alignment);
                a |= word == QLatin1String("Left") ? Qt::AlignLeft
                     : word == QLatin1String("Center") ? Qt::AlignHCenter
                                                        : Qt::AlignRight;
                p.save();
                p.setClipRect(box);
                p.drawText(box.adjusted(2, 0, -2, 0), a, cell.text.trimmed());
                p.restore();
                if (gridLines) {
                    p.setPen(QColor(Qt::black));
                    p.drawRect(box);
                }
                x += int(w * k);
            }
            c += span;
        }
        y += h;
    }
}

QString PrintGraphicPages(FrmReport& w, int first, int last, const QString& queue) {
    ReportModel& m = w.model();
    if (last == 0) last = first;
    if (first > last) return {};
    const int noted = m.GetCurrentPage();
    const QString folder = dataFolder() + QStringLiteral("/PrintFormats");
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    const bool lines = m.prt.PrtMode == QLatin1String("3");
    const QString failure = drawPages(w, queue, [&](QPagedPaintDevice& device, bool) {
        QPainter pp;
        if (!pp.begin(&device)) return QStringLiteral("The printer %1 cannot be used.").arg(queue);
        QString failed;
        for (int page = first; page <= last; ++page) {
            if (!m.gotoPage(page)) {
                failed = QStringLiteral("Page %1 is not a page of the report.").arg(page);
                break;
            }
            QImage img((m.grid.totalWidth() + 3500) / 15, std::max(1, m.grid.totalHeight() / 15),
                       QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                QPainter ip(&img);
                paintPage(m, ip, lines);
            }
            const QString file = folder + QStringLiteral("/p%1.jpg").arg(page);
            if (!img.save(file, "JPG")) {
                failed = QStringLiteral("The page picture %1 cannot be saved.").arg(file);
                break;
            }
            if (page > first && !device.newPage()) {
                failed = QStringLiteral("The printer could not start a new page.");
                break;
            }
            // The page itself is drawn on the printer as it was on the picture,
            // scaled to the paper's width: its texts stay texts.
            const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiY());
            const double scale = double(area.width()) / img.width();
            pp.save();
            pp.scale(scale, scale);
            paintPage(m, pp, lines);
            pp.restore();
        }
        if (!pp.end() && failed.isEmpty()) failed = QStringLiteral("The print could not be finished.");
        return failed;
    });
    // The window keeps the last page the run put on screen; a run of the page
    // shown alone leaves the window as it was.
    if (first != noted || last != first) w.showGraphicsRunPage();
    return failure;
}

QString PrintExactCopy(FrmReport& w, QString& printerPort, bool currentPageOnly, bool fromPanel) {
    ReportModel& m = w.model();
    if (!printerPort.isEmpty()) {
        if (printerPort.endsWith(QLatin1Char(':'))) printerPort.chop(1);
        else if (!printerPort.contains(QLatin1Char('\\')) && printerPort.contains(QLatin1Char(':')))
            return QStringLiteral("Invalid Port Settings  (%1)").arg(printerPort);
    }
    const QString mode = m.prt.PrtMode;
    const QString queue = sendQueue(w, fromPanel);
    if (mode == QLatin1String("2") || mode == QLatin1String("3")) {
        return currentPageOnly ? PrintGraphicPages(w, m.GetCurrentPage(), 0, queue)
                               : PrintGraphicPages(w, 1, m.GetTotalPages(), queue);
    }
    const bool windows = mode == QLatin1String("1");
    if (!windows) m.prt.PrtMode = QStringLiteral("0");
    ReportTextPrint::RunOptions o;
    o.windows = windows;
    if (windows) o.lineChars = lineChars(queue);
    o.currentPageOnly = currentPageOnly;
    o.userId = gUserId;
    o.now = QDateTime::currentDateTime();
    o.sectionFailed = sectionTeller(w);
    const ReportTextPrint::PrintRun run = ReportTextPrint::assemble(m, o);
    // Windows mode prints every page of an all-pages run as a document of its
    // own; the text-mode file holds the whole run.
    const QString failed = !windows            ? sendText(w, run.pages, queue)
                           : currentPageOnly   ? printLines(w, run.pages, queue)
                                               : printEachPage(w, run.pages, queue, true);
    if (!windows) printerPort = queue;
    return failed;
}

QString PrintRange(FrmReport& w, const QString& from, const QString& to) {
    ReportModel& m = w.model();
    const int total = m.GetTotalPages();
    w.LoadSettings(m.WindowReportId);
    const QString mode = m.prt.PrtMode;
    const bool graphic = mode == QLatin1String("2") || mode == QLatin1String("3");
    bool okFrom = false, okTo = false;
    int f = from.trimmed().toInt(&okFrom);
    int t = to.trimmed().toInt(&okTo);
    // The page-picture print takes a box that holds no number as page 0; the
    // text prints cannot start without both numbers.
    if (!graphic && (!okFrom || !okTo))
        return QStringLiteral("The page number \"%1\" is not a number.").arg((!okFrom ? from : to).trimmed());
    if (!okFrom) f = 0;
    if (!okTo) t = 0;
    if (f > total || t > total) return QStringLiteral("Please enter a valid Page number.");
    // A From below the first page prints from the first; a To before the From
    // prints nothing (the page pictures' To of 0 prints the From alone).
    f = std::max(f, 1);
    if (f > t && !(graphic && t == 0)) return {};
    const QString queue = sendQueue(w, true);
    if (graphic) return PrintGraphicPages(w, f, t, queue);
    const bool windows = mode == QLatin1String("1");
    ReportTextPrint::RunOptions o;
    o.windows = windows;
    if (windows) o.lineChars = lineChars(queue);
    o.range = true;
    o.fromPage = f;
    o.toPage = t;
    o.userId = gUserId;
    o.now = QDateTime::currentDateTime();
    o.sectionFailed = sectionTeller(w);
    const ReportTextPrint::PrintRun run = ReportTextPrint::assemble(m, o);
    // Each page a print job of its own; with no printer the range is one preview.
    return printEachPage(w, run.pages, queue, windows);
}

namespace {

// A whole-grid print that cannot reach its printer or queue says so under the
// viewer's caption and ends there.
bool deliver(FrmReport& w, const QVector<PrintLines>& pages, bool windows) {
    const QString queue = sendQueue(w, false);
    const QString failed = windows ? printLines(w, pages, queue) : sendText(w, pages, queue);
    if (failed.isEmpty()) return true;
    MsgBox::show(failed, MsgBox::Information, w.windowTitle(), &w);
    return false;
}

}  // namespace

bool PrintGrid(FrmReport& w, bool windows) {
    return deliver(w, ReportTextPrint::PrintGrid(w.model(), windows, sectionTeller(w)), windows);
}

bool PrintAllPages(FrmReport& w, bool windows) {
    return deliver(w, ReportTextPrint::PrintAllPages(w.model(), windows, sectionTeller(w)), windows);
}

QString PrintDefault(FrmReport& w, int width) {
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    QFile f(folder + QStringLiteral("/DEFAULTPRINT.TXT"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return f.errorString();
    QByteArray bytes;
    for (const QString& l : ReportTextPrint::PrintDefault(w.model(), width)) bytes += l.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size()) return f.errorString();
    return {};
}

QString ExactCopy(FrmReport& w, const QString& printerPort, const QString& separator, bool numericAlign) {
    if (!printerPort.isEmpty() && !printerPort.contains(QLatin1Char('\\')) && printerPort.contains(QLatin1Char(':')))
        return QStringLiteral("Invalid port setting (%1)").arg(printerPort);
    PrintLines page;
    for (const QString& l : ReportTextPrint::ExactCopy(w.model(), separator, numericAlign)) page.append(PrintLine{l});
    return printLines(w, {page}, sendQueue(w, false));
}

QString Email(FrmReport& w) {
    ReportModel& m = w.model();
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    const QString path = folder + QStringLiteral("/Report.html");
    // An older page is never mailed: it goes before the new one is written.
    QFile::remove(path);
    try {
        ReportExport::ExportToHTML(m, path, 1, m.detailFile().count());
    } catch (const std::exception& e) {
        return errorText(e);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("The report page for the mail could not be read.");
    // The line for the sender's own text opens the page's body.
    QString body = QString::fromUtf8(f.readAll());
    const QString bodyTag = QStringLiteral("<body>");
    const qsizetype at = body.indexOf(bodyTag);
    body.insert(at < 0 ? 0 : at + bodyTag.size(),
                QStringLiteral("<B> &lt; Your mail text goes here &gt; </B><BR><P> "));
    const MailDraft::Outcome o = MailDraft::open(m.PageCaption, body);
    if (!o.ok) return QStringLiteral("Error : Error in Sending email.\r\n") + o.message;
    return {};
}

namespace {

// The kinds of file the export offers, by the extension that names them.
struct ExportType {
    const char* extension;
    const char* filter;
};
constexpr ExportType kExportTypes[] = {{".txt", "Text Files (*.txt)"},
                                       {".html", "HTML Files (*.html)"},
                                       {".xlsx", "Excel Files (*.xlsx)"}};

}  // namespace

QString exportFileName(const QString& typed, const QString& chosenType) {
    QString name = typed.trimmed();
    if (name.isEmpty()) return name;
    // The chosen type decides the format: a name that does not end in its
    // extension gets it (an Excel name ending ".xls" becomes the ".xlsx" the
    // workbook is).
    for (const ExportType& t : kExportTypes) {
        if (!chosenType.contains(QLatin1String("*") + QLatin1String(t.extension), Qt::CaseInsensitive)) continue;
        if (name.endsWith(QLatin1String(t.extension), Qt::CaseInsensitive)) return name;
        if (QLatin1String(t.extension) == QLatin1String(".xlsx") && name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
            return name + QLatin1Char('x');
        return name + QLatin1String(t.extension);
    }
    // No type chosen: a name ending in an extension of an export keeps it, which decides the format.
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return name + QLatin1Char('x');
    return name;
}

namespace {

QString exportFilter() {
    QStringList f;
    for (const ExportType& t : kExportTypes) f << QLatin1String(t.filter);
    return f.join(QStringLiteral(";;"));
}

void exportFile(FrmReport& w, bool allPages) {
    ReportModel& m = w.model();
    const ExportChoice choice = chooseFile(w, allPages);
    const QString name = exportFileName(choice.fileName, choice.type);
    if (name.isEmpty()) return;
    const QString written = name;
    const bool xls = name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    const bool html = name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
    try {
        if (xls) {
            const qint64 size = m.p_PageSize;
            const qint64 page = m.GetCurrentPage();
            if (allPages) ReportExport::ExportToExcel(m, 1, m.detailFile().count(), written);
            else ReportExport::ExportToExcel(m, (page - 1) * size + 1, page * size, written);
        } else if (allPages) {
            if (html) ReportExport::ExportToHTML(m, name, 1, m.detailFile().count());
            else ReportExport::ExportAllRecords(m, name);
        } else if (html) {
            ReportExport::ExportGridRows(m, m.bands.firstDetailRow - 1, m.bands.endRow + 3, name);
        } else {
            ReportExport::ExportGridRows(m, 0, m.grid.rows() - 1, name);
        }
    } catch (const std::exception& e) {
        // The coloured page of the whole report tells its failure as critical.
        MsgBox::show(errorText(e), allPages && html ? MsgBox::Critical : MsgBox::Information, w.windowTitle(), &w);
        return;
    }
    // An export that wrote nothing (a report without stored rows) says nothing.
    if (!QFileInfo::exists(written)) return;
    if (!xls) {
        MsgBox::show(exportDoneText(written), MsgBox::Information, w.windowTitle(), &w);
        return;
    }
    if (MsgBox::show(kOpenWorkbookQuestion, MsgBox::YesNo | MsgBox::Question, w.windowTitle(), &w) == MsgBox::Yes)
        fileOpener()(written);
}

void fillPrintPanel(FrmReport& w) {
    ReportModel& m = w.model();
    QComboBox* list = w.printerList();
    if (list->count() == 0) {
        // Nothing to choose: the panel's Print shows the pages in the print preview.
        w.printerPortLabel()->setText(kNoPrinterPanelText);
        return;
    }
    QString name;
    if (Connection* c = m.connection()) {
        try {
            const Recordset rs = c->openRecordset(
                QStringLiteral("select rpt_printerpath from rptMaster where rpt_id = ?"), {int(m.WindowReportId)});
            if (!rs.eof() && !rs.value(0).isNull()) name = rs.value(0).toString();
        } catch (const std::exception&) {
            name.clear();
        }
    }
    if (name.isEmpty()) name = gPrinter.printerName();
    // A stored printer that is gone leaves none selected.
    const int at = list->findText(name, Qt::MatchFixedString);
    list->setCurrentIndex(at);
    w.printerPortLabel()->setText(at >= 0 ? list->itemText(at) : QString());
}

// The printer a print goes to: the report's own printer path, else the one
// the print panel names. On a desk without printers the panel's label only
// says that prints go to the print preview; it names no port.
QString printPort(FrmReport& w) {
    if (const QString& own = w.model().prt.r_PrinterPath; !own.isEmpty()) return own;
    const QString shown = w.printerPortLabel()->text();
    return shown == kNoPrinterPanelText ? QString() : shown;
}

}  // namespace

void handle(FrmReport& w, FrmReport::OutputRequest r) {
    using R = FrmReport::OutputRequest;
    ReportModel& m = w.model();
    QString failure;
    try {
        switch (r) {
        case R::PrintPage: {
            QString port = printPort(w);
            failure = PrintExactCopy(w, port, true, false);
            break;
        }
        case R::PrintAllPages: {
            w.LoadSettings(m.WindowReportId);
            QString port = printPort(w);
            failure = PrintExactCopy(w, port, false, false);
            break;
        }
        case R::PanelPrint: {
            const bool current = w.panelCurrentPage();
            if (current) w.LoadSettings(m.WindowReportId);
            QString port = printPort(w);
            failure = PrintExactCopy(w, port, current, true);
            break;
        }
        case R::PrintRange: failure = PrintRange(w, w.rangeFrom()->text(), w.rangeTo()->text()); break;
        case R::ExportAllPages: exportFile(w, true); break;
        case R::ExportCurrentPage: exportFile(w, false); break;
        case R::Email: failure = Email(w); break;
        case R::PrinterChosen: w.printerPortLabel()->setText(w.printerList()->currentText()); break;
        case R::FillPrintPanel: fillPrintPanel(w); break;
        }
    } catch (const std::exception& e) {
        failure = errorText(e);
    }
    if (!failure.isEmpty()) MsgBox::show(failure, MsgBox::Information, w.windowTitle(), &w);
}

// The main window's report pop-up: its question and its failures are titled
// with the main window's caption.
void RestoreLastReportDefaults(int index) {
    if (index < 0 || index > 2) return;
    if (MsgBox::show(ReportSettings::kRestoreDefaultsQuestion, int(MsgBox::YesNo) | int(MsgBox::Information),
                     MainWindowParts::caption()) != MsgBox::Yes)
        return;
    try {
        ReportSettings::RestoreDefaults(gConn, gReportId, index);
        if (FrmReport* w = FrmReport::currentIfAny()) w->wizard().GetSettings(1);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, MainWindowParts::caption());
    }
}

void install() {
    FrmReport::setOutputHandler(&handle);
    ShellHooks::popReportClick = &RestoreLastReportDefaults;
}

}  // namespace ReportOutput
