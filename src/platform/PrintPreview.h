#pragma once

#include "platform/RawPrint.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// A print preview: the pages of a print on screen, from which the user prints
// them on any printer queue or keeps them as a PDF file (the print dialog
// offers both; with no queue installed, Print saves a PDF). A print goes here
// when no printer is set.
//
// The dialog is a QPrintPreviewDialog named "dlgPrintPreview"; it asks the
// document for its pages whenever it redraws them (paintRequested), so the
// document draws the same pages every time it is asked.
//
// With no printer set (`gPrinterPort` empty: none chosen or none installed) the composed pages go to a
// print preview (`platform/PrintPreview`, a `QPrintPreviewDialog` named "dlgPrintPreview") instead:
// graphics pages through `VoucherPrint::composeGraphics`, which reads every value once and draws the same
// pages whenever asked, text pages through `PrintPreview::textPages`, which draws the print file as the
// dot-matrix printer would (its lines a form length to a page, the ESC/P codes applied). Tests read the
// dialog's page count and draw its pages into a PDF. The layout questions (no format, missing file) come
// before either. A graphics print goes to the printer `gPrinterPort` names.
//
// Every text-mode print goes through `PrintPreview::printText` (`platform/PrintPreview.h`): to the queue
// set, or with none set to the print preview, drawn as the printer would print the file (in the paper's
// code page when it names one, as the dosage list does), whose Print sends it to any queue or keeps it as
// a PDF file.
//
// With no printer the pages go to the one print preview (`platform/PrintPreview`, as a voucher's do),
// whose Print sends them to a queue or a PDF file: a text print when no queue is set (drawn as the printer
// would), a Windows or graphics print when the queue names no installed printer; a range, or all pages,
// is one preview (with a printer each page of them is a print job of its own).
// The print panel opens all the same and says so.
namespace PrintPreview {

// Draws every page of the print on the device (the preview's printer, the
// printer chosen from it, or a PDF writer) and sets the device's page size;
// false when the pages could not be drawn.
using Pages = std::function<bool(QPagedPaintDevice& device)>;

// Shows the preview of the pages, modally, titled with `title`, and returns
// when it is closed.
void show(const QString& title, const Pages& pages, QWidget* parent = nullptr);

// The paper of a text-mode print: its size in centimetres, and the print
// file's lines on one page (a continuous form's length).
struct TextPaper {
    double widthCm = 21;
    double heightCm = 29;
    int columns = 84;        // characters across at ten to the inch
    int linesPerPage = 66;
    // The single-byte code page the file's letters are written in (an iconv
    // name, "Windows-1256"); empty: the Windows set with the code-page-437 box
    // pieces, as every other print writes them.
    QString codePage = {};
};

// The pages a dot-matrix printer makes of a text-mode print file: the file's
// lines, `linesPerPage` to a page (a form feed also ends a page), drawn in a
// fixed-pitch font with the printer's codes applied (ESC E / ESC F bold, SI
// condensed, SO enlarged for the rest of the line, DC2 and DC4 back to
// normal; other escape sequences are left out) and the code-page-437 box
// pieces drawn as box lines. Every other byte is a letter of the Windows
// single-byte set (of the paper's code page when it names one).
Pages textPages(const QByteArray& printFile, const TextPaper& paper);

// The same file as plain text, page by page (each page its lines, trailing
// blanks removed); what textPages draws.
QList<QStringList> textPageLines(const QByteArray& printFile, int linesPerPage, const QString& codePage = {});

// A text-mode print: the print file handed to the printer queue
// (RawPrint::send), or, with no queue set (no printer chosen or none
// installed), its pages in the preview titled `title`, drawn as textPages
// draws them on `paper`. The outcome is the queue's: a preview is never refused.
RawPrint::Outcome printText(const QByteArray& printFile, const QString& queue, const QString& title,
                            const TextPaper& paper, QWidget* parent = nullptr);

}  // namespace PrintPreview
