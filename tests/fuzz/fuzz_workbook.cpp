// A workbook handed to the import (the mapping window and Import read it so):
// built twice, as the .xlsx reader's target and the .xls reader's, each with
// the corpus of its kind (WORKBOOK_MAGIC: the first bytes of the kind).
#include "FuzzSupport.h"

#include "libs/import/ImportSheet.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr char magic[] = WORKBOOK_MAGIC;
    // An input of the other kind goes to the other reader: not kept here.
    if (size < sizeof magic - 1 || std::memcmp(data, magic, sizeof magic - 1) != 0) return -1;
    const fuzz::InputFile file(data, size, QStringLiteral("input" WORKBOOK_EXTENSION));
    try {
        const ImportSheet sheet = ImportSheet::read(file.path());
        // Every record as wide as the header, each with its row number.
        if (sheet.rows.size() != sheet.rowNumbers.size() || sheet.fieldTypes.size() != sheet.fields.size()) std::abort();
        for (const QVariantList& row : sheet.rows)
            if (row.size() != sheet.fields.size()) std::abort();
    } catch (const ImportError&) {
    }
    return 0;
}
