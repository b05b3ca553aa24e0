#pragma once

#include "core/db/Outcome.h"

#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// Graphics printing of a voucher: the page is a grid of columns (a quarter
// centimetre each) and lines (1/2.3 cm each), positions may be fractional. The
// page keeps the print position, the page end, the shift of continuation pages
// and the offsets that square the grid, and draws labels, lines and the logo
// with QPainter on any paged device (a QPrinter, or a PDF file in the tests).
//
// A layout on "A4" paper prints on an A4 page (595 x 842 points; the text preview too), its grid of 21 x
// 29 cm keeping its measure from the page's top left corner (`GraphicsPage`). A print that went to the
// printer (or its preview) drops the program-wide designer (unless it is open in the main window), so the
// next print starts on a fresh one.
class GraphicsPage {
public:
    // Paper in whole centimetres; columns = width x 4 and lines = height x 2.3,
    // rounded. An A4 paper is given to the device as A4 (595 x 842 points);
    // the grid keeps its measure there, from the sheet's top left corner.
    GraphicsPage(QPagedPaintDevice& device, int paperWidthCm, int paperHeightCm, bool a4 = false);
    ~GraphicsPage();
    GraphicsPage(const GraphicsPage&) = delete;
    GraphicsPage& operator=(const GraphicsPage&) = delete;

    // Starts the document; false when the device refuses (no printer, no file).
    bool begin();
    // Ends the document; false when the output failed.
    bool finish();

    int columns() const { return columns_; }
    int lines() const { return lines_; }
    // Pages begun, counting a page that has nothing on it yet.
    int pagesStarted() const { return pages_; }
    // Whether nothing has been drawn on the current page; such a page reaches
    // the device only once something is drawn on it, so a document never ends
    // on an empty page.
    bool pageIsBlank() const { return blank_; }
    // sbSetScaleOffsets: the shorter side of the grid moves items by the ratio.
    double xOffset() const { return xOffset_; }
    double yOffset() const { return yOffset_; }
    double shift = 0;  // lines added to every printed line (continuation pages)

    void setPosition(double column, double line);
    double column() const { return column_; }
    double line() const { return line_; }

    struct Style {
        QString fontName = QStringLiteral("Courier New");
        double pointSize = 11;
        bool bold = false;
        // A right-aligned label starts at column f x n + (R - W) / 107.5: n is
        // the text's length, R its anchor (design twips) + 60 and W the text's
        // width in twips set in "Courier New" at measureSize points.
        bool rightAligned = false;
        double anchorTwips = 0;
        double alignFactor = 0.3;
        double measureSize = 11;
    };
    // Prints a text at the position and moves the position to the next text
    // line. A text that does not fit above the page end (its line plus its
    // height passes the last line) ends the page and prints at the top of the
    // next one. An empty text moves the position only.
    void printText(const QString& text, const Style& style);
    // A line of a band: length in design twips (108 a column, 200 a line).
    void drawLine(double column, double line, double lengthTwips, bool vertical);
    // The logo at a column and line, loaded only as an image: a file that is not
    // a readable image is reported and nothing is drawn.
    Outcome drawLogo(double column, double line, const QString& path, const QString& title = kProductName);
    // sbFeedLines: each step goes down a line and prints an empty text line;
    // past the page end the page ends, the position starts the next one and
    // the feed stops. A count of 0 or less does nothing.
    void feedLines(int count);
    // Ends the page; the position goes to the top of the next one.
    void newPage();

private:
    double xPixels(double column) const;
    double yPixels(double line) const;
    void drawing();                 // puts the pages begun so far on the device

    QPagedPaintDevice& device_;
    QPainter painter_;
    QSizeF gridShare_{1, 1};  // the part of the sheet the grid covers, across and down
    int columns_;
    int lines_;
    double xOffset_ = 0;
    double yOffset_ = 0;
    double column_ = 0;
    double line_ = 0;
    int pages_ = 0;
    int pending_ = 0;  // pages begun that the device has not been given yet
    bool blank_ = true;
};
