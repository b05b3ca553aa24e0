#pragma once

#include "core/db/Outcome.h"
#include "printing/LabelFormat.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class FlexGrid;
class QPagedPaintDevice;
class QPainter;
class QWidget;

// Bar-code labels for the lines of a voucher window: one label per unit of
// each line (quantity plus free), laid out on sheets by the label format that
// the calling window's slot names. Plain work; the designer's PrintOut asks
// the questions and shows the answers.
//
// A design whose printer the desk has (`LabelPrint::setPrinter`'s `installed`) prints there (a `QPrinter`
// sized to the sheet; a page size it refuses is reported); one naming none, or a printer the desk lacks,
// goes to the print preview (`platform/PrintPreview`), as a voucher with no printer does, and a design
// saves without a printer. Every refusal to print (no format, file missing or unreadable) asks whether to
// set the format, which opens the designer on the caller's entry with its Set Format. Tests give a PDF
// writer, decode the bar codes with zbar (`tests/support/Code39Reading.h`), and the callers' tests read
// their labels back through `tests/support/LabelSheetPdf.h`.
namespace LabelPrint {

// The label slot of a calling window, by its object name: frmMR 26, frmOS 27,
// frmNewPurchaseInvoice 28, frmPOS 30; 0 for any other window.
int labelSlotFor(const QString& callerName);
// The item grid of a calling window: flxProduct in frmMR and frmOS, flxProd
// in the others.
QString gridNameFor(const QString& callerName);

// The text in `row` under the first column (from 1) whose heading, trimmed,
// equals `caption` in any case; "0" when no column does.
QString GiveGridCell(const FlexGrid& grid, const QString& caption, int row);

struct Line {
    QString code, batch;
    int labels = 0;
};
// The grid's lines that print labels: every row from 1 not crossed out ("X" in
// column 0), with Qty + Free rounded half to even; rows asking for none are
// left out.
QList<Line> gridLines(const FlexGrid& grid);

// The product and batch values a label's fields read; the batch's bar code as
// written (Barcode::text).
struct Goods {
    QString pCode, barCode, pName, batchCode, purRate, salesRate, displayRate, mrp, manfName, genericName;
};
// The text an item prints: a field's value, else the name itself.
QString itemText(const QString& itemName, const Goods& goods, int serial);
// The product code's bar-code data: a numeric code at least five digits with
// leading zeros.
QString barcodeData(const QString& value);

constexpr int kMaxLabels = 32767;
// Why a label of the table cannot carry its bar code, or none: a symbol
// reaching past its label's share of the sheet (the label and the gap after
// it) would run into the next label or off the sheet, unreadable. The words
// name the code, the room it needs from where the design places it and the
// room the label has, in the format's unit.
std::optional<QString> barcodeTooWide(const LabelFormat::Format& format, const QList<QStringList>& labels);
// The label table: one row per label, one text per item of the format. Reads
// every line's goods in one query; a line whose batch is missing, or a bar
// code that does not fit its label (barcodeTooWide), is refused.
Outcome collectLabels(Connection& conn, const LabelFormat::Format& format, const QList<Line>& lines,
                      QList<QStringList>* labels);

// Draws a Code 39 symbol of `data` with its top left at `at` (twips on a
// painter whose unit is the twip), bars `fontSize` points high.
bool drawBarcode(QPainter& painter, const QPointF& at, const QString& data, int fontSize);
// The size (twips) drawBarcode gives that symbol; empty when it cannot be drawn.
QSizeF barcodeSize(const QString& data, int fontSize);
// Draws the labels on the device, a sheet to a page, sizing each page to the
// sheet first. A failure says why.
Outcome paintLabels(QPagedPaintDevice& device, const LabelFormat::Format& format, const QList<QStringList>& labels);

// Where labels are printed: the printer the format names, on a page the size
// of the sheet. Tests install a PDF writer.
struct Printer {
    // The installed printers' names, in the system's order.
    std::function<QStringList()> names;
    // Whether a printer of exactly that name is installed.
    std::function<bool(const QString& name)> installed;
    // Whether it prints text only (its driver is "TTY").
    std::function<bool(const QString& name)> textOnly;
    // The device to paint on, or null with the reason.
    std::function<std::unique_ptr<QPagedPaintDevice>(const QString& name, QString* failure)> open;
};
Printer setPrinter(Printer printer);
const Printer& printer();

}  // namespace LabelPrint
