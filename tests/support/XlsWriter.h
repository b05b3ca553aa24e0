#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// A small writer of Excel 97-2003 workbooks (.xls: BIFF8 records in an OLE2
// compound file), enough for the import's fixtures: worksheets of text,
// number, date and empty cells. A QVariant cell is written by its type: a
// QString as text, a QDate as a date, a QDateTime as a date and time, any
// number as a number, a null or invalid one as an empty cell.
namespace XlsWriter {

struct Sheet {
    QString name;
    QList<QVariantList> rows;
};

// The file's bytes.
QByteArray workbook(const QList<Sheet>& sheets);
// The most rows and columns a worksheet of the format holds.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;

// Writes the workbook; false when the file cannot be written or a sheet holds
// more rows or columns (or a text cell more characters, 255) than the format
// holds.
bool write(const QString& path, const QList<Sheet>& sheets);

} // namespace XlsWriter
