// A workbook handed to the import, read as the program reads it: the mapping
// window its header row, Import its whole sheet once (the scan) and then its
// records again. The .xlsx reader's target (WORKBOOK_MAGIC: the first bytes
// of the kind; the .xls reading has a target of its own, fuzz_xls.cpp).
#include "FuzzSupport.h"

#include "libs/import/ImportSheet.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr char magic[] = WORKBOOK_MAGIC;
    // An input of the other kind goes to the other reader: not kept here.
    if (size < sizeof magic - 1 || std::memcmp(data, magic, sizeof magic - 1) != 0) return -1;
    const fuzz::InputFile file(data, size, QStringLiteral("input" WORKBOOK_EXTENSION));
    try {
        (void)ImportSheet::readHeader(file.path());
    } catch (const ImportError&) {
    }
    try {
        const SheetShape shape = ImportSheet::scan(file.path());
        if (shape.fieldTypes.size() != shape.fields.size() || shape.firstBlank.size() != shape.fields.size())
            std::abort();
        // The records come back as the scan counted them, each as wide as the fields.
        SheetRecords records(file.path(), shape);
        int row = 0, count = 0;
        QVariantList cells;
        while (records.next(row, cells)) {
            if (cells.size() != shape.fields.size()) std::abort();
            ++count;
        }
        if (count != shape.records) std::abort();
    } catch (const ImportError&) {
    }
    return 0;
}
