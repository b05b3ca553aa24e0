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

    // Reads the workbook's first worksheet with FreeXL. An Excel 2007 or later
    // workbook (.xlsx), a missing or unreadable file and a workbook without a
    // worksheet are refused with ImportError, naming the file.
    static ImportSheet read(const QString& path);
};
