#include "libs/import/ImportSheet.h"

#include "libs/import/ImportText.h"

#include "core/files/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <freexl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The workbook, closed again however the reading ends.
class Workbook {
public:
    ~Workbook() {
        if (handle_) freexl_close(handle_);
    }
    const void** slot() { return &handle_; }
    const void* handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

QVariant cellValue(const FreeXL_CellValue& v) {
    switch (v.type) {
    case FREEXL_CELL_INT:
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(v.value.text_value),
                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("hh:mm:ss"));
    default:
        return QVariant();
    }
}

bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A column of dates alone is a date field, of numbers alone a double field;
// any other column (mixed, times, text, or nothing at all) is a text field.
int fieldType(const QList<QVariantList>& rows, int column) {
    bool dates = false, numbers = false, other = false;
    for (const QVariantList& row : rows) {
        const QVariant& v = row.at(column);
        if (isEmpty(v)) continue;
        const int t = v.typeId();
        if (t == QMetaType::QDate || t == QMetaType::QDateTime)
            dates = true;
        else if (t == QMetaType::Double)
            numbers = true;
        else
            other = true;
    }
    if (dates && !numbers && !other) return ImportText::kDateField;
    if (numbers && !dates && !other) return ImportText::kDoubleField;
    return ImportText::kTextField;
}

[[noreturn]] void refuse(const QString& text) {
    throw ImportError(text);
}

} // namespace

int ImportSheet::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// The sheet's header and records once its cells are known: the header row
// names the fields (an empty header is "F" and its column number), every
// later row holding anything is a record, and the field types follow the
// records.
void finish(ImportSheet& sheet, const QVariantList& header, int columns) {
    for (int c = 0; c < columns; ++c) {
        const QString text = ImportText::cellText(header.value(c)).trimmed();
        sheet.fields << (text.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : text);
    }
    for (int c = 0; c < columns; ++c)
        sheet.fieldTypes << fieldType(sheet.rows, c);
}

// Counts the characters of text the sheet's records hold of their own (a
// workbook's shared text is held once, by its list).
class TextBudget {
public:
    explicit TextBudget(QString path) : path_(std::move(path)) {}
    void take(const QVariant& v) {
        if (v.typeId() == QMetaType::QString) characters_ += v.toString().size();
        if (characters_ > ImportSheet::kMaxCharacters)
            refuse(QStringLiteral("The first worksheet of %1 holds more than the %2 characters of text an import "
                                  "reads.")
                       .arg(path_)
                       .arg(ImportSheet::kMaxCharacters));
    }

private:
    QString path_;
    qint64 characters_ = 0;
};

[[noreturn]] void tooManyCells(const QString& path, qint64 maxCells) {
    refuse(QStringLiteral("The first worksheet of %1 holds more than the %2 cells an import reads.")
               .arg(path)
               .arg(maxCells));
}

// Whether what FreeXL takes from a compound file's header and directory as
// it stands is sound: the sectors the header counts for the allocation
// tables (FreeXL allocates their entries by those counts) fit in the file,
// and the entries of the first directory sector give names within the 64
// bytes an entry holds (FreeXL reads a longer one past the entry, and past
// the sector it holds on its stack). A file too short for the header or the
// sector is left to FreeXL, which refuses it.
bool compoundFileSound(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    const QByteArray header = file.read(512);
    if (header.size() < 512) return true;
    const auto u16 = [](const QByteArray& b, qsizetype at) {
        return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8);
    };
    const auto u32 = [&](const QByteArray& b, qsizetype at) { return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16; };
    const quint16 shift = u16(header, 0x1E);
    if (shift != 9 && shift != 12) return true;
    const quint32 sectorSize = quint32(1) << shift;
    // The allocation table's sectors, the mini table's and the extra ones'.
    for (const qsizetype count : {0x2C, 0x40, 0x48})
        if (qint64(u32(header, count)) * sectorSize > file.size()) return false;
    // Where FreeXL looks for the directory sector: its arithmetic, in 32 bits.
    const quint32 where = (u32(header, 0x30) + 1) * sectorSize;
    if (!file.seek(where)) return true;
    const QByteArray sector = file.read(sectorSize);
    if (sector.size() < qsizetype(sectorSize)) return true;
    for (qsizetype entry = 0; entry < qsizetype(sectorSize); entry += 128)
        if (u16(sector, entry + 64) > 64) return false;
    return true;
}

ImportSheet readXls(const QString& path, qint64 maxCells) {
    if (!compoundFileSound(path))
        refuse(QStringLiteral("The workbook %1 cannot be read as an Excel 97-2003 workbook (.xls): its header or "
                              "directory is damaged.")
                   .arg(path));
    Workbook book;
    const QByteArray local = QFile::encodeName(path);
    if (const int rc = freexl_open(local.constData(), book.slot()); rc != FREEXL_OK)
        refuse(
            QStringLiteral("The workbook %1 cannot be read as an Excel 97-2003 workbook (.xls) (error %2).")
                .arg(path)
                .arg(rc));
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        refuse(QStringLiteral("The workbook %1 holds no worksheet.").arg(path));
    ImportSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(book.handle(), 0, &name) == FREEXL_OK && name)
        sheet.name = QString::fromUtf8(name);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(book.handle(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle(), &rowCount, &columnCount) != FREEXL_OK)
        refuse(QStringLiteral("The first worksheet of %1 cannot be read.").arg(path));
    if (qint64(rowCount) * columnCount > maxCells) tooManyCells(path, maxCells);

    auto rowValues = [&](unsigned int r, bool& any) {
        QVariantList values;
        values.reserve(columnCount);
        any = false;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle(), r, c, &v) != FREEXL_OK)
                refuse(QStringLiteral("The cell at row %1, column %2 of %3 cannot be read.")
                           .arg(r + 1)
                           .arg(c + 1)
                           .arg(path));
            values << cellValue(v);
            if (!isEmpty(values.back())) any = true;
        }
        return values;
    };
    // No columns: no cells, however many rows the sheet claims.
    if (rowCount == 0 || columnCount == 0) return sheet;
    bool any = false;
    const QVariantList header = rowValues(0, any);
    sheet.rows.reserve(int(rowCount) - 1);
    TextBudget text(path);
    for (unsigned int r = 1; r < rowCount; ++r) {
        QVariantList values = rowValues(r, any);
        if (!any) continue;
        for (const QVariant& v : values) text.take(v);
        sheet.rows << std::move(values);
        sheet.rowNumbers << int(r) + 1;
    }
    finish(sheet, header, columnCount);
    return sheet;
}

ImportSheet readXlsx(const QString& path, qint64 maxCells) {
    ImportSheet sheet;
    QVariantList header;
    // Each record as wide as its own cells reach, made full width once the
    // sheet's width is known.
    int columns = 0;
    TextBudget text(path);
    try {
        Xlsx::readFirstSheet(
            path,
            [&](int row, const std::vector<Xlsx::Cell>& cells) {
                int width = 0;
                for (const Xlsx::Cell& c : cells) width = std::max(width, c.column + 1);
                columns = std::max(columns, width);
                QVariantList values(width);
                for (const Xlsx::Cell& c : cells) values[c.column] = c.value;
                if (row == 0) {
                    header = std::move(values);
                    return;
                }
                if (qint64(sheet.rows.size() + 1) * columns > maxCells) tooManyCells(path, maxCells);
                for (const Xlsx::Cell& c : cells)
                    if (!c.shared) text.take(c.value);
                sheet.rows << std::move(values);
                sheet.rowNumbers << row + 1;
            },
            &sheet.name);
    } catch (const ImportError&) {
        throw;
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
    }
    for (QVariantList& values : sheet.rows)
        if (values.size() < columns) values.resize(columns);
    finish(sheet, header, columns);
    return sheet;
}

}  // namespace

ImportSheet ImportSheet::read(const QString& path, qint64 maxCells) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("The workbook %1 cannot be opened.").arg(path));
    const QByteArray start = file.read(8);
    file.close();
    if (start.startsWith(QByteArray("PK\x03\x04", 4))) return readXlsx(path, maxCells);
    if (start == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return readXls(path, maxCells);
    refuse(QStringLiteral("The file %1 is no Excel workbook (an Excel 97-2003 .xls or an Excel 2007 or later "
                          ".xlsx file).")
               .arg(path));
}
