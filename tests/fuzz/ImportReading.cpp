#include "ImportReading.h"

#include "core/files/XlsxReader.h"
#include "core/files/XmlParser.h"
#include "libs/import/ImportSheet.h"

#include <cstdlib>

namespace {

// The worksheet's reading, every cell of every row, and then its refusal's
// words, with the XML parser's scanner of plain rows or without it.
QString sheetReading(const QString& path, bool scanner) {
    Xlsx::XmlParser::allowFast(scanner);
    QString told;
    try {
        Xlsx::SheetReader reader(path);
        int row = 0;
        std::vector<Xlsx::Cell> cells;
        while (reader.next(row, cells)) {
            told += QStringLiteral("\n%1:").arg(row);
            for (const Xlsx::Cell& c : cells)
                told += QStringLiteral(" %1=%2/%3").arg(c.column).arg(c.value.toString()).arg(int(c.value.typeId()));
        }
    } catch (const std::exception& e) {
        told += QStringLiteral("\nrefused: ") + QString::fromUtf8(e.what());
    }
    Xlsx::XmlParser::allowFast(true);
    return told;
}

}  // namespace

void fuzz::readAsImported(const QString& path) {
    try {
        (void)ImportSheet::readHeader(path);
    } catch (const ImportError&) {
    }
    bool scanned = false;
    SheetShape shape;
    try {
        shape = ImportSheet::scan(path);
        scanned = true;
        if (shape.fieldTypes.size() != shape.fields.size() || shape.firstBlank.size() != shape.fields.size())
            std::abort();
        // The records come back as the scan counted them, each as wide as the fields.
        SheetRecords records(path, shape);
        int row = 0, count = 0;
        QVariantList cells;
        while (records.next(row, cells)) {
            if (cells.size() != shape.fields.size()) std::abort();
            ++count;
        }
        if (count != shape.records) std::abort();
    } catch (const ImportError&) {
    }
    // A workbook's scan reading its first column alone (as a map of that
    // column's header reads it) refuses what the scan of every column
    // refuses, and finds the same fields, records and blanks.
    if (!Xlsx::isZipPackage(path)) return;
    // The worksheet read with the scanner is read as expat alone reads it.
    if (sheetReading(path, true) != sheetReading(path, false)) std::abort();
    try {
        const SheetShape mapped = ImportSheet::scan(path, {}, {shape.fields.value(0, QStringLiteral("F1"))});
        if (!scanned || mapped.fields != shape.fields || mapped.records != shape.records ||
            mapped.firstBlank != shape.firstBlank)
            std::abort();
    } catch (const ImportError&) {
        if (scanned) std::abort();
    }
}
