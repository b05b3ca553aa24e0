#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

// The desk's current printer as line-by-line text: choose a printer font by
// name, print a line, end the document. The fixed-pitch printer fonts
// "Roman 10cpi" and "Roman 12cpi" print ten and twelve characters per inch; any
// other name is taken as a font family. Lines past the foot of a page go on to
// a new page. Nothing reaches the printer until EndDoc.
class LinePrinter {
public:
    // The printer documents go to (tests print to PDF through this); by default
    // the desk's default printer.
    using Factory = std::function<std::unique_ptr<QPrinter>()>;
    static void setFactory(Factory f);

    LinePrinter();
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    void setFontName(const QString& name);
    void printLine(const QString& text);
    // Prints the collected lines; false when the printer could not be started.
    bool EndDoc();

private:
    struct Line {
        QString font;
        QString text;
    };
    QString font_ = QStringLiteral("Roman 10cpi");
    std::vector<Line> lines_;
};
