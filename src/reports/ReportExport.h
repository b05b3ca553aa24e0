#pragma once

#include <QString>

class ReportModel;

// Exports of a report window's model: the grid rows as text or HTML, all stored
// rows as text or preformatted HTML, the coloured HTML page of the whole report
// and an Excel workbook. Files are written UTF-8 with CR LF line ends, replacing
// a file of the same name. Every cell and caption put into HTML is escaped.
// A failure throws std::runtime_error with its description; a file already
// opened keeps the lines written so far.
//
// `reports/ReportExport`: text, well-formed HTML (every text escaped) and `.xlsx` exports; a failure
// throws and the viewer shows it, a finished export names its file.
namespace ReportExport {

// "#RRGGBB" of a colour value laid out 0x00BBGGRR (a negative value keeps the
// last six hex digits of its two's complement).
QString ColorToHTML(qint32 color);
// "Left", "Center" or "Right" of a grid alignment code.
QString alignmentWord(int code);
// HTML-escaped text: "<", ">", "&" and both quotes.
QString escaped(const QString& text);

// Grid rows firstRow..lastRow (grid indexes; clipped to the grid). Names ending
// in "html" give an HTML table with each cell's colours and alignment, any
// other name text. Nothing is written when firstRow > lastRow.
void ExportGridRows(const ReportModel& m, int firstRow, int lastRow, const QString& fileName);
// Every stored row: names ending in "txt" give the header lines, the caption
// line and the rows as text; other names the rows in a preformatted HTML page.
void ExportAllRecords(const ReportModel& m, const QString& saveFileName);

// True for the rule-only columns of the two-sided statements printed in Windows mode.
bool BS_VLineColumn(const ReportModel& m, int column);
// The coloured HTML page of the headers, captions and stored rows first..last.
void ExportToHTML(const ReportModel& m, const QString& fileName, qint64 first, qint64 last);

// The headers, the caption row and stored rows first..last as an .xlsx workbook.
// The workbook is written beside the name and moved into place once complete,
// so a failure leaves no workbook (or the earlier file) under the name.
void ExportToExcel(const ReportModel& m, qint64 first, qint64 last, const QString& fileName);

}  // namespace ReportExport
