#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// Reads the first worksheet of an .xlsx workbook (an Office Open XML package,
// whoever wrote it) a row at a time, without holding the sheet: each part is
// unpacked from the zip a block at a time into an XML stream reader. Only the
// shared strings are kept while the sheet is read. Rows and columns count
// from 0 here, as in the writer (XlsxBook.h).
namespace Xlsx {

// What a package may unpack to. A part larger than its limit is refused
// before anything of it is unpacked when the archive gives its size, else as
// soon as its unpacked bytes pass the limit (the archive's own word on a
// size is not trusted).
struct ReadLimits {
    qint64 sheetBytes = qint64(1) << 30;          // the worksheet
    qint64 sharedStringsBytes = qint64(16) << 20; // the shared strings
    qint64 partBytes = qint64(16) << 20;          // every other part read
    int entries = 10000;                          // members of the package
    int sharedStrings = 1 << 19;                  // items of the shared strings
};

// The most characters a cell holds (as spreadsheets have it). A text longer,
// and a run of the XML (text, blanks, a tag) longer than such a text can be
// written in (kMaxRunBytes), are refused as soon as the reader meets them:
// nothing holds more of a run than that.
inline constexpr int kMaxCellCharacters = 32767;
inline constexpr qint64 kMaxRunBytes = qint64(4) << 20;

// One cell that holds something. Its value: a QString (text, also a
// formula's text result, an error such as "#N/A", "TRUE"/"FALSE"), a double
// (a number), a QDate (a number shown in a date format, or a date cell), a
// QDateTime (a date with a time of day) or a QTime (a time of day alone).
struct Cell {
    int column = 0;
    QVariant value;
    bool shared = false; // a text of the workbook's shared texts (held once, by their list)
};

// Called for each row that has cells (the sheet's row number from 0, its
// cells in the order the sheet gives them).
using RowSink = std::function<void(int row, const std::vector<Cell>& cells)>;

// Whether the file starts as a zip package does (the first bytes, not the name).
bool isZipPackage(const QString& path);

// Reads the first worksheet of the workbook (the first sheet its workbook part
// lists) into `sink`, and its name into `sheetName`. Throws
// std::runtime_error naming the file and what is wrong: not a zip package, no
// workbook or worksheet in it, a part over its limit, XML that is not
// well-formed or holds a document type declaration, a cell reference outside
// a worksheet's rows and columns, a text or run beyond what a cell holds, more
// shared strings than the limit.
void readFirstSheet(const QString& path, const RowSink& sink, QString* sheetName = nullptr,
                    const ReadLimits& limits = {});

}  // namespace Xlsx
