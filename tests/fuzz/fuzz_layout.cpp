// An invoice layout file, as the designer opens it and voucher printing reads it.
#include "FuzzSupport.h"

#include "printing/LayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file(data, size, QStringLiteral("input.lay"));
    const layout::ReadResult read = layout::readLayoutFile(file.path());
    if (!read.ok()) {
        (void)read.error.text();
        return 0;
    }
    // The designer checks the bands before a save and writes the file again.
    (void)layout::checkSectionLimits(*read.layout);
    QString why;
    if (const auto again = layout::writeLayout(*read.layout, &why)) {
        // What it wrote reads back.
        if (!layout::readLayout(*again).ok()) std::abort();
    }
    return 0;
}
