// A bar-code label format file, as the label designer and the label print open it.
#include "FuzzSupport.h"

#include "printing/LabelFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file(data, size, QStringLiteral("input.bdf"));
    QString message;
    const auto format = LabelFormat::readFile(file.path(), &message);
    if (!format) return 0;
    // The designer saves what it opened; what it wrote reads back.
    QString failure;
    if (const auto again = LabelFormat::encode(*format, &failure)) {
        LabelFormat::ReadError error = LabelFormat::ReadError::None;
        if (!LabelFormat::decode(*again, &error, format->version)) std::abort();
    }
    return 0;
}
