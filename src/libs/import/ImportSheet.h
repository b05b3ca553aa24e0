#pragma once

#include "platform/ProgramError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A failure of the import that ends it with its message: a workbook that cannot
// be read, a column map that does not fit the sheet or the tables, an empty
// cell where a value must stand.
//
// The import holds a record at a time: the whole sheet is measured once before anything is written
// (`ImportSheet::scan`: its fields, their types, its record count and each column's first blank; its
// records go to a private temporary file, `SheetSpool`, its texts as UTF-8, of at most half the free
// temporary disk, never into memory), then the records are read again as the import reaches them (`SheetRecords`: from the
// spool, or the workbook when the spool gave up), `ImportRun` holding the running record or group's
// records and none before them, and the next group's as the running group's records are worked
// (a `RecordSource`); Mapping reads the header row alone (`ImportSheet::readHeader`);
// `ImportSheet::read` holds a sheet whole, for read-backs in tests. Every reading takes a
// `SheetProgress`, which may stop it (`ImportCancelled`); the header row names the fields;
// a column of dates alone is a date field, of numbers alone a double field, anything else text; blank rows
// are no records) and imports one master through its worker (`MasterImports`: ledgers, account groups, the
// code-and-name masters, depots, distributors; `StockImports`: products, batches, opening stock) on the
// connection its caller gives it.
//
// `tests/reports/ExportReadBackTest` reads the exports back with openpyxl, html5lib (strict) and
// pdftotext, and the workbook through the import's own reader too (`ImportSheet`).
class ImportError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The user stopped the reading of a workbook (its SheetProgress answered false).
class ImportCancelled : public ImportError {
public:
    explicit ImportCancelled(const QString& path);
};

// A workbook the import does not read, told in the clerk's words. A file that
// is damaged or no workbook: "The file is damaged, or is not a workbook that
// can be imported: <file name>", with a second line where the clerk can act
// on it (the row that cannot be read). A sheet past a bound that a large
// sheet may reach: what it holds and how to go on ("Split the sheet into
// parts of at most N rows"). The reader's own words (the package's part, the
// XML parser's, the whole path) are its detail(), which the import writes in
// its log and never shows in a box.
class UnreadableWorkbook : public ImportError {
public:
    UnreadableWorkbook(const QString& text, QString detail) : ImportError(text), detail_(std::move(detail)) {}
    // A file that is damaged or no workbook; `second` the line the clerk can act on, where there is one.
    static UnreadableWorkbook damaged(const QString& path, const QString& detail, const QString& second = QString());
    // A sheet past a bound a large sheet may reach: `what` it holds (a sentence
    // naming the file), and how many rows (or parts) a sheet may be split into.
    static UnreadableWorkbook splitInRows(const QString& what, qint64 rows, const QString& detail);
    static UnreadableWorkbook splitInParts(const QString& what, qint64 parts, const QString& detail);
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

// Told how far the reading of a workbook is: what is read of what there is to
// read, in the reader's own measure (the bytes of an .xlsx workbook's parts,
// the rows of an .xls worksheet). Answering false stops the reading there with
// ImportCancelled.
using SheetProgress = std::function<bool(qint64 done, qint64 total)>;

// The records of a sheet as its scan read them, written to a private
// temporary file (removed with the last shape that names it), so the import
// reads them again without the workbook: exactly the records the scan
// checked, and many times faster than the workbook's XML.
class SheetSpool;

// What an import knows of the first worksheet of a workbook without holding its
// records: the header row gives the field names, every later row that holds
// anything is a record.
struct SheetShape {
    QString name;
    QStringList fields;    // header texts in column order; an empty header is "F" + its column number
    QList<int> fieldTypes; // each column's field type code (ImportText: double, date or text)
    int records = 0;       // the rows below the header that hold anything
    // Each column's first record (from 0, in sheet order) whose cell is
    // empty; -1 when every record fills it.
    QList<int> firstBlank;
    // The records as the scan read them, on temporary disk; none where the
    // scan kept none (a reading of the header alone, or records whose texts
    // pass what the spool keeps: the workbook is read again then).
    std::shared_ptr<const SheetSpool> spool;

    // The column of the field with that name (letter case ignored), or -1.
    int fieldIndex(const QString& name) const;
};

// The first worksheet of a workbook, as the import reads it. Cells hold a
// QString (text), a double (number), a QDate or QDateTime (date cells), a
// QTime, or nothing (an empty cell).
//
// The file's first bytes tell its kind, whatever its name: an Excel 97-2003
// workbook (.xls) is read with FreeXL in the reader program's process of its
// own (XlsChild: a fault of FreeXL on a hostile file ends that process alone,
// and the reading is refused), an Excel 2007 or later one (.xlsx) with the
// program's own reader (core/files/XlsxReader), a row at a time. A missing
// or unreadable file, a file of another kind, a workbook without a worksheet
// and (by read(), which holds a sheet whole) a sheet of more than kMaxCells
// cells or kMaxCharacters characters are refused with ImportError, naming the
// file, as soon as the reading passes them. The import's readings (scan,
// SheetRecords) hold a row at a time, and take a sheet of any size the
// workbook's own bounds let through.
struct ImportSheet : SheetShape {
    QList<QVariantList> rows;
    QList<int> rowNumbers; // each record's row number on the sheet (the header is row 1)

    // The most cells a sheet held whole (read()) is read to (its records
    // times its columns): a full-height sheet of one column, or 75,000 rows
    // of twenty. With the characters below even a sheet held whole stays
    // under 300 MB.
    static constexpr qint64 kMaxCells = qint64(3) << 19;
    // The most characters of text a sheet's records hold of their own (a
    // workbook's shared texts held once, whatever the cells naming them).
    static constexpr qint64 kMaxCharacters = qint64(24) << 20;

    // Reads the workbook's first worksheet whole, its records held: for
    // sheets read back in checks. The import holds a record at a time
    // (scan, then SheetRecords).
    static ImportSheet read(const QString& path, qint64 maxCells = kMaxCells);
    // The sheet's name and its fields from its header row alone (the first
    // row of the sheet; an .xls sheet as wide as its workbook says), reading
    // no further than the first row that holds anything.
    static SheetShape readHeader(const QString& path, const SheetProgress& progress = {});
    // Reads the whole sheet once, holding a row at a time, refusing what the
    // workbook's reader refuses (not the cells and characters of a sheet held
    // whole): its fields, their types, its records and their blanks, the
    // records kept in the shape's spool. With `readHeaders` (the headers of
    // the columns an import takes, its map's), the values of the other
    // columns the header row names are not made (an .xlsx sheet's): they are
    // empty in the spool and their fields are text fields, while their blanks,
    // the records they fill and the sheet's width stand as a reading of every
    // column finds them. None given: every column is read.
    static SheetShape scan(const QString& path, const SheetProgress& progress = {},
                           const QStringList& readHeaders = {});
    // The most a spool holds (and at most half the temporary disk's free
    // bytes); a sheet's records that take more (long texts the workbook
    // shares between many cells) are read from the workbook again.
    static constexpr qint64 kMaxSpoolBytes = qint64(16) << 30;
};

// The records of a sheet its scan has measured, read again in sheet order a
// row at a time: each one as wide as the sheet's fields. From the scan's
// spool when it kept one, else from the workbook; a record wider than the scan found, or more
// records than it counted, tell that the file changed since (ImportError).
class SheetRecords {
public:
    // `usedColumns`: the columns the import reads (its map's); read from the
    // spool, the cells of the others are empty. None given: every column.
    SheetRecords(const QString& path, const SheetShape& shape, SheetProgress progress = {},
                 const QList<int>& usedColumns = {});
    ~SheetRecords();
    SheetRecords(const SheetRecords&) = delete;
    SheetRecords& operator=(const SheetRecords&) = delete;

    // The next record: its row on the sheet (the header is row 1) and its
    // cells. False after the last.
    bool next(int& sheetRow, QVariantList& cells);

private:
    struct State;
    std::unique_ptr<State> d_;
};
