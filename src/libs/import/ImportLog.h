#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

// The log of one import run: a text file made anew at each run, lines ended
// by CR LF, each of three fields starting at columns 1, 16 and 31. A field
// whose column the line has passed already starts that column of a new line,
// so a name of 16 or more characters puts its status and reason on the next
// line, and a name of exactly 15 runs straight into its status.
//
// Each master's log (`ImportLog`, fields at columns 1, 16 and 31) is written anew in the per-user data
// folder. Tests write their workbooks with `tests/support/XlsWriter` (BIFF8 in an OLE2 file), and read
// workbooks python's openpyxl and xlwt and gnumeric's ssconvert write
// (`tests/exchange/ForeignWorkbookTest`; `ImportFixture::nextSheetByOpenpyxl` hands a run a sheet openpyxl
// writes). A batch's Bar Code column (batch and opening-stock imports) is taken as the product window
// takes a typed code (`barcodeOfDigits`): a maker's code written as text keeps the zeros it starts with
// (`BarcodeDigits`, which the map may not name itself), a text that is no bar code or a code another batch
// carries (`barcodeTakenText`, the window's refusal) refuses its record; `bench/import` times a
// 100,000-product opening-stock import against bare per-row inserts of the same rows (product, batch,
// movement and voucher line), and (`import_sheet_bench`) a 500,000-row product sheet written by openpyxl
// through the import window's Import button, printing the process's peak memory while it runs and its time
// against bulk and per-row inserts of the same rows (the import and the bulk inserts in turning rounds,
// each round's times printed; the per-row inserts after them, as the server is still purging their half a
// million commits when the next side would start).
class ImportLog {
public:
    // The reason of a success line.
    static inline const QString kSuccessReason = QStringLiteral("--------------");

    // Creates the file, replacing an older one; false when it cannot be made.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    void close();

    // The header lines: the title field, "ImportStaus", "Reason", then the underline.
    void writeHeader(const QString& title);
    void line(const QString& name, const QString& status, const QString& reason);
    void success(const QString& name) { line(name, QStringLiteral("success"), kSuccessReason); }
    void failed(const QString& name, const QString& reason) { line(name, QStringLiteral("failed"), reason); }

    // The three fields laid out on their columns, with the line ends.
    static QString layout(const QString& name, const QString& status, const QString& reason);
    // Lines laid out already (layout), in order.
    void write(const QStringList& laid);

private:
    QFile file_;
    QTextStream out_;
};
