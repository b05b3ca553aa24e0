#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The item-grid colours of the entry windows, kept as per-user settings: one
// section per window entry ("Sales Invoice", ...), keys "FC" (text), "BC"
// (back) and "Grid" (grid lines), each the signed decimal text of a colour
// number (OleColor). "Set Form Colors" writes them; every entry window reads
// its section through readGridColours when it loads.
namespace GridColours {

// The 26 window entries in the order "Set Form Colors" lists them.
const QStringList& sections();

struct Colours {
    quint32 text = 0;
    quint32 back = 0;
    quint32 grid = 0;
};

// A section as an entry window reads it: a missing value or "-1" is the
// system window text, the system window background and light grey.
Colours readGridColours(const QString& section);

// A section as "Set Form Colors" shows it: "-1" or missing is the system
// window text, white and black.
Colours readForChoosing(const QString& section);

// Writes the three values of a section.
void writeGridColours(const QString& section, const Colours& colours);

}  // namespace GridColours
