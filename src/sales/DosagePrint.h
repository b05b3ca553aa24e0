#pragma once

#include "core/db/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class QWidget;

// The dosage list of a sales document: one line per product line with its code,
// name and dosage code, then the dosage's instruction in English or Arabic, as
// a plain text page sent to the printer unchanged.
namespace DosagePrint {

struct Line {
    QString productCode;
    QString productName;
    QString dosageCode;
};

// The code page the page is written in: ini PRINTER/DosageCodePage, default "Windows-1256".
QString codePage();

// The page's text, lines ended by CR LF. `texts` answers a dosage code with its
// instruction (none: nothing after the dosage code, the line stays open).
// Columns are 1-based; an item whose column is already passed starts a new line.
QString pageText(const QList<Line>& lines, const std::function<std::optional<QString>(const QString&)>& texts,
                 bool english);

// The instructions of the codes used, in one query; English when `english`, else Arabic.
// Keys compare as the table's key does (letter case and trailing blanks ignored).
std::function<std::optional<QString>(const QString&)> dosageTexts(Connection& conn, const QList<Line>& lines,
                                                                  bool english);

// The text in the named single-byte code page; a character the page cannot hold becomes "?".
QByteArray encode(const QString& text, const QString& codePageName);

// Builds the page and hands it to the printer queue; with no queue set, shows
// it in the print preview (titled `title`, over `parent`) in its code page. A
// failure on the way (reading the dosages, an unknown code page, a refused
// print) is reported.
Outcome print(Connection& conn, const QList<Line>& lines, const QString& language, const QString& queue,
              const QString& title = QStringLiteral("Dosage"), QWidget* parent = nullptr);

}  // namespace DosagePrint
