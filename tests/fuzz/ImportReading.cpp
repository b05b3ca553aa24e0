#include "ImportReading.h"

#include "libs/import/ImportSheet.h"

#include <cstdlib>

void fuzz::readAsImported(const QString& path) {
    try {
        (void)ImportSheet::readHeader(path);
    } catch (const ImportError&) {
    }
    try {
        const SheetShape shape = ImportSheet::scan(path);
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
}
