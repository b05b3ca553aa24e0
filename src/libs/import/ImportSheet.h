#pragma once

#include "platform/ProgramError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A failure of the import that ends it with its message: a workbook that cannot
// be read, a column map that does not fit the sheet or the tables, an empty
// cell where a value must stand.
class ImportError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The first worksheet of a workbook, as the import reads it: the header row
// gives the field names, every later row that holds anything is a record.
// Cells hold a QString (text), a double (number), a QDate or QDateTime (date
// cells), a QTime, or nothing (an empty cell).
struct ImportSheet {
    QString name;
    QStringList fields;    // header texts in column order; an empty header is "F" + its column number
    QList<int> fieldTypes; // each column's field type code (ImportText: double, date or text)
    QList<QVariantList> rows;
    QList<int> rowNumbers; // each record's row number on the sheet (the header is row 1)

    // The column of the field with that name (letter case ignored), or -1.
    int fieldIndex(const QString& name) const;

    // The most cells a sheet is read to (its records times its columns): a
    // full-height sheet of one column, or 75,000 rows of twenty. With the
    // characters below and the shared texts' limits (core/files/XlsxReader)
    // a sheet is held in under 300 MB.
    static constexpr qint64 kMaxCells = qint64(3) << 19;
    // The most characters of text a sheet's records hold of their own (a
    // workbook's shared texts held once, whatever the cells naming them).
    static constexpr qint64 kMaxCharacters = qint64(24) << 20;

    // Reads the workbook's first worksheet. The file's first bytes tell its
    // kind, whatever its name: an Excel 97-2003 workbook (.xls) is read with
    // FreeXL, an Excel 2007 or later one (.xlsx) with the program's own reader
    // (core/files/XlsxReader), a row at a time. A missing or unreadable file,
    // a file of another kind, a workbook without a worksheet and a sheet of
    // more than kMaxCells cells or kMaxCharacters characters are refused
    // with ImportError, naming the file, as soon as the reading passes them.
    static ImportSheet read(const QString& path, qint64 maxCells = kMaxCells);
};
