// An older text export (".imt") handed to the older import: the whole file
// read and checked against the company's tables, as the import does before
// it asks to go on; the answer is No, so nothing is written.
#include "FuzzSupport.h"

#include "exchange/OlderTextImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file(data, size, QStringLiteral("input.imt"));
    bool asked = false;
    const Outcome out = OlderTextImport::run(fuzz::readOnlyCompany(), file.path(), [&] {
        asked = true;
        return false;
    });
    // Done only after a yes: a file is imported or refused, never passed by.
    if (out.ok() && !asked) std::abort();
    return 0;
}
