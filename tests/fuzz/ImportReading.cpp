#include "ImportReading.h"

#include "core/files/XlsxReader.h"
#include "libs/import/ImportSheet.h"

#include <cstdlib>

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
    try {
        const SheetShape mapped = ImportSheet::scan(path, {}, {shape.fields.value(0, QStringLiteral("F1"))});
        if (!scanned || mapped.fields != shape.fields || mapped.records != shape.records ||
            mapped.firstBlank != shape.firstBlank)
            std::abort();
    } catch (const ImportError&) {
        if (scanned) std::abort();
    }
}
