#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// A printer as line-by-line text: choose a printer font by name, print a line,
// end the document. The fixed-pitch printer fonts "Roman 10cpi" and "Roman
// 12cpi" print ten and twelve characters per inch; any other name is taken as a
// font family. Lines past the foot of a page go on to a new page. Nothing
// reaches the printer until EndDoc.
//
// Line printing on the desk's printer: `LinePrinter` (`platform/LinePrinter.h`) takes lines with a printer
// font name ("Roman 10cpi" and "Roman 12cpi" print ten and twelve characters per inch) and prints them at
// `EndDoc`; tests print to PDF through `LinePrinter::setFactory`; `EndDoc` takes the queue, and with none
// set (or one the desk has no printer for) the pages go to the print preview. The bank reconciliation's
// cheque details print through it.
class LinePrinter {
public:
    // The printer a document for a queue goes to (tests print to PDF through
    // this); by default the desk's printer of that name.
    using Factory = std::function<std::unique_ptr<QPrinter>()>;
    static void setFactory(Factory f);

    LinePrinter();
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    void setFontName(const QString& name);
    void printLine(const QString& text);
    // Prints the collected lines on the printer `queue` names. With no queue
    // set (no printer chosen or none installed), or one the desk has no printer
    // for, the pages go to the print preview titled `title`, from which they
    // print on any queue or are kept as a PDF file. False when the printer
    // could not be started.
    bool EndDoc(const QString& queue, const QString& title, QWidget* parent = nullptr);

private:
    struct Line {
        QString font;
        QString text;
    };
    // Draws the lines on the device, page after page; false when it cannot be drawn on.
    bool draw(QPagedPaintDevice& device) const;
    QString font_ = QStringLiteral("Roman 10cpi");
    std::vector<Line> lines_;
};
