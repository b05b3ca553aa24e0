#pragma once

#include "reports/FrmReport.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class ReportModel;

// The report window's output: printing (text mode to a print queue, Windows
// mode as fixed-pitch text lines through QPrinter, their columns as wide as
// their values where the page has room, graphics mode as the painted page), the range print, the exports and the e-mail. Every request
// acts on the window that asked, with its own report id, bands and grid.
//
// The save dialog's chosen type decides the format: a name not ending in its extension gets it ("jan.HTML"
// with Excel chosen is the workbook "jan.HTML.xlsx"; `ReportOutput::exportFileName`). Tests print to PDF
// through `ReportOutput::setPrinterFactory` and pick export names through `ReportOutput::setFileChooser`.
namespace ReportOutput {

// Installs the handler for every report window (FrmReport::setOutputHandler).
void install();
// The handler itself.
void handle(FrmReport& w, FrmReport::OutputRequest r);

// The main window's report pop-up (0 "Column Width", 1 "Column Position",
// 2 "Both"): after a Yes, the stored columns of the report identified last
// (gReportId) get their default widths and/or positions back, and the current
// report window's wizard reads its column grid again. install() hands it to the
// main window.
void RestoreLastReportDefaults(int index);

// The printer a Windows- or graphics-mode print goes to, for a queue name
// (empty: the desk's default printer). Tests print to PDF through this.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString& queue)>;
void setPrinterFactory(PrinterFactory f);
// The file an export is written to and the type chosen for it (the save
// dialog's filter, "Excel Files (*.xlsx)"; empty when none was chosen).
struct ExportChoice {
    QString fileName;
    QString type;
};
// allPages tells which export item asked; `offered` is the name the dialog starts
// with: the name chosen last in this window (by either item), which "Export All
// Pages" clears first. An empty name cancels. By default a save dialog.
using FileChooser = std::function<ExportChoice(FrmReport& w, bool allPages, const QString& offered)>;
void setFileChooser(FileChooser f);
// The name an export writes, whose extension decides the format: with a type
// chosen, the typed name when it ends in that type's extension, else with the
// extension added ("jan.HTML" with Excel chosen is "jan.HTML.xlsx"; "jan.xls"
// is "jan.xlsx"); with none chosen, the typed name (".xls" made ".xlsx").
QString exportFileName(const QString& typed, const QString& chosenType);
// What the viewer says when a text or HTML export is done.
inline QString exportDoneText(const QString& file) {
    return QStringLiteral("The report was exported to %1").arg(file);
}
// What it asks once a workbook is written; Yes opens the workbook in the
// desktop's program for it (by default through QDesktopServices; tests put
// their own opener in).
inline const QString kOpenWorkbookQuestion = QStringLiteral("Do you want to open MS Excel and view this file? ");
using FileOpener = std::function<bool(const QString& path)>;
// Returns the opener it replaces.
FileOpener setFileOpener(FileOpener f);

// The print panel's printer label on a desk with no printer installed.
inline const QString kNoPrinterPanelText = QStringLiteral("No printer: Print shows the print preview");

// Where page pictures and the e-mail's "Report.html" are kept: the user's data folder.
QString dataFolder();

// The pages of a report as printed: the current page (the viewer's) or all
// pages, in Windows mode each page a print job of its own. A section that
// fails tells its own failure as it fails and the print goes on; a refusal
// or a failure of the print is returned as its message (empty when printed).
QString PrintExactCopy(FrmReport& w, QString& printerPort, bool currentPageOnly, bool fromPanel);
// Pages from..to, each a print job of its own; refuses a page above the last
// (a From below 1 prints from the first page, a To before the From nothing) and,
// in the text prints, a box holding no number (the page pictures take it as 0).
QString PrintRange(FrmReport& w, const QString& from, const QString& to);
// Graphics mode: pages first..last (last 0: first alone), each painted as a picture
// saved under the data folder's "PrintFormats" and drawn the same way on the
// printer, its texts as text.
QString PrintGraphicPages(FrmReport& w, int first, int last, const QString& queue);

// The whole-grid prints that no command calls (ReportTextPrint::PrintGrid and
// PrintAllPages): Windows mode to the printer, text mode sent to the queue.
// Each section that fails is told as it fails, titled with the viewer's
// caption (the stored detail lines' as critical), and the print goes on; a
// print that cannot be delivered is told in an information box under that
// caption. False when it was not delivered.
bool PrintGrid(FrmReport& w, bool windows);
bool PrintAllPages(FrmReport& w, bool windows);

// The older plain prints: PrintDefault writes "DEFAULTPRINT.TXT" in the data
// folder; ExactCopy prints the grid rows on the company's printer, refusing a
// port with a colon inside and no backslash.
QString PrintDefault(FrmReport& w, int width);
QString ExactCopy(FrmReport& w, const QString& printerPort, const QString& separator, bool numericAlign);

// Paints grid page as the graphics print draws it (grid lines in mode "3").
void paintPage(const ReportModel& m, QPainter& p, bool gridLines);

// The e-mail of a report: the coloured HTML export of every row as the body of
// a mail draft, subject the last page-header line. Returns the failure, if any.
QString Email(FrmReport& w);

}  // namespace ReportOutput
