// A workbook handed to the import, read as the program reads it: the mapping
// window its header row, Import its whole sheet once (the scan) and then its
// records again. The .xlsx reader's target (WORKBOOK_MAGIC: the first bytes
// of the kind; the .xls reading has a target of its own, fuzz_xls.cpp).
#include "FuzzSupport.h"

#include "ImportReading.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr char magic[] = WORKBOOK_MAGIC;
    // An input of the other kind goes to the other reader: not kept here.
    if (size < sizeof magic - 1 || std::memcmp(data, magic, sizeof magic - 1) != 0) return -1;
    const fuzz::InputFile file(data, size, QStringLiteral("input" WORKBOOK_EXTENSION));
    fuzz::readAsImported(file.path());
    return 0;
}
