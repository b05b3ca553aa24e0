#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The cells of a stored report row. A row is handed to the report window as
// one text with its cells separated by "|" (and stored with its fields
// separated by "§"), so a "|" or "§" inside a cell's own text (a party named
// "A|B") would otherwise move the rest of the cell into the next cell or field.
// Whoever puts a text from outside into a row writes it through cell() or
// join(); the stored row keeps such characters as two private-use characters
// that every reader of the stored rows (split(), DetailRecord::parse) turns
// back into what was written.
//
// A stored row's cells are separated by "|": a text from outside goes into a row through
// `ReportCells::cell` / `ReportCells::join`, which keep a "|" or "§" of its own inside the cell; every
// reader of stored rows (`DetailRecord::parse`, `ReportCells::split`) gives it back.
namespace ReportCells {

inline constexpr QChar kBar = QChar(0xE000);      // a "|" inside a cell
inline constexpr QChar kSection = QChar(0xE001);  // a "§" inside a cell

// The text as one cell of a row: its "|" and "§" kept inside the cell.
QString cell(const QString& text);
// The cells as one row text, each through cell().
QString join(const QStringList& cells);
// The text written onto the end of `row` as cell() gives it, with no text of
// its own: for rows written cell by cell into one buffer.
void append(QString& row, QStringView text);
// The same of a text given as UTF-8 bytes (a server's text), `trimmed` of its
// outer white space as QString::trimmed takes it off.
void appendUtf8(QString& row, QByteArrayView utf8, bool trimmed = false);
// A stored cell as it was given.
QString shown(QString stored);
// The cells of a row's first field, each as it was given.
QStringList split(QStringView cells);

}  // namespace ReportCells
