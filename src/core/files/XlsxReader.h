#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Reads the first worksheet of an .xlsx workbook (an Office Open XML package,
// whoever wrote it) a row at a time, without holding the sheet: each part it
// reads (the package's and the workbook's relationships, the workbook, the
// styles, the shared strings, the worksheet) is unpacked from the zip a block
// at a time into one XML parser, expat (XmlParser.h), whose handlers take
// what each part gives; the worksheet's parsing pauses at the end of each
// row that has cells, and goes on when the next row is asked for, its blocks
// unpacked ahead on a thread of their own. Only the shared strings are kept
// while the sheet is read (compactly, or on temporary disk: ReadLimits).
// Every part is parsed to its end, so XML that is not well-formed anywhere in
// it is refused. Rows and columns count from 0
// here, as in the writer (XlsxBook.h).
namespace Xlsx {

// What a package may unpack to. A part larger than its limit is refused
// before anything of it is unpacked when the archive gives its size, else as
// soon as its unpacked bytes pass the limit (the archive's own word on a
// size is not trusted).
//
// The shared strings are held as one block of UTF-8 with four bytes of offset
// an item, the block spilled to a temporary file of the reading's own past
// 64 MB: a sheet of a million rows and twenty columns whose every text cell
// is a text of its own keeps within their limits, and a hostile part's items
// hold at most 64 MB of offsets.
struct ReadLimits {
    qint64 sheetBytes = qint64(1) << 30;         // the worksheet
    qint64 sharedStringsBytes = qint64(1) << 30; // the shared strings
    qint64 partBytes = qint64(16) << 20;         // every other part read
    int entries = 10000;                         // members of the package
    int sharedStrings = 1 << 24;                 // items of the shared strings
    qint64 heldSharedBytes = qint64(64) << 20;   // the shared strings' UTF-8 held in memory, the rest on disk
};

// The most characters a cell holds (as spreadsheets have it). A text longer
// (however many runs write it), and a run of the XML between two pieces of
// markup (a text, blanks) or of one (a tag with its attributes, a comment)
// longer than such a text can be written in (kMaxRunBytes), are refused as
// soon as the reader meets them: nothing holds more of a run than that. So are elements nested deeper
// than XmlParser::kMaxDepth (10000), in every part.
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
    // A cell of a column the reading leaves unread (SheetReader::readColumns):
    // it holds something, and its value is not made (`value` is invalid).
    bool unread = false;
};

// Called for each row that has cells (the sheet's row number from 0, its
// cells in the order the sheet gives them).
using RowSink = std::function<void(int row, const std::vector<Cell>& cells)>;

// Told how far a reading is as each block of a part is unpacked: the bytes
// unpacked so far and the bytes the parts to read hold as the package states
// them (at least those unpacked). Answering false stops the reading there with
// ReadCancelled.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// The reading was stopped by its Progress.
class ReadCancelled : public std::runtime_error {
public:
    ReadCancelled() : std::runtime_error("The reading of the workbook was cancelled.") {}
};

// The reader's refusal of a workbook: what() names the file and what is
// wrong in the reader's own words (the part, the XML parser's). Its kind
// tells a limit that a large sheet of a sound workbook may pass (the shared
// texts', the worksheet's) from a file that is damaged or not a workbook.
class ReadRefused : public std::runtime_error {
public:
    enum class Kind { Damaged, LargeSharedStrings, LargeSheet };
    ReadRefused(Kind kind, const std::string& what, qint64 stated = 0, qint64 limit = 0)
        : std::runtime_error(what), kind_(kind), stated_(stated), limit_(limit) {}
    Kind kind() const { return kind_; }
    // A limit's measure (bytes, or the shared texts' items): what the part
    // holds as the package states it (0: not stated) and the limit passed.
    qint64 stated() const { return stated_; }
    qint64 limit() const { return limit_; }

private:
    Kind kind_;
    qint64 stated_, limit_;
};

// Whether the file starts as a zip package does (the first bytes, not the name).
bool isZipPackage(const QString& path);

// The first worksheet of a workbook (the first sheet its workbook part lists),
// read a row at a time as the caller asks for rows: opening it reads the
// package's workbook part, its relationships, the cell formats and the shared
// texts; each next() reads the worksheet on to the end of its next row that
// has cells (after the last, the rest of the part is parsed, to its end).
// Nothing of an earlier row is held. Throws ReadRefused
// naming the file and what is wrong, as soon as the reading meets it: not a
// zip package, no workbook or worksheet in it, a part over its limit, XML that
// is not well-formed (naming the part), nested too deep or holding a document
// type declaration, a cell reference
// outside a worksheet's rows and columns, a text or run beyond what a cell
// holds, more shared strings than the limit; ReadCancelled when `progress`
// answers false.
class SheetReader {
public:
    explicit SheetReader(const QString& path, const ReadLimits& limits = {}, Progress progress = {});
    ~SheetReader();
    SheetReader(const SheetReader&) = delete;
    SheetReader& operator=(const SheetReader&) = delete;

    // The sheet's name as the workbook lists it.
    QString sheetName() const;
    // The next row that has cells: its number from 0 and its cells in the
    // order the sheet gives them. False at the end of the sheet's data.
    bool next(int& row, std::vector<Cell>& cells);
    // From the next row on, the values of the columns `columns` marks false
    // are not made: such a cell that holds something (a cell whose value
    // would be read) comes unread, with no value (Cell::unread); one that
    // holds nothing is left out as before. Every cell is checked all the
    // same (its reference, its text's length, the shared text it names), so
    // a file is refused as a reading of every column refuses it. Columns
    // past the end of `columns` are read; none given: every column.
    void readColumns(std::vector<bool> columns);

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Reads the whole first worksheet into `sink` (SheetReader's rows), and its
// name into `sheetName`; throws as SheetReader does.
void readFirstSheet(const QString& path, const RowSink& sink, QString* sheetName = nullptr,
                    const ReadLimits& limits = {}, const Progress& progress = {});

}  // namespace Xlsx
