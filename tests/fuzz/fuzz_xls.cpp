// The .xls side of the import as the program reads a workbook: FreeXL runs in
// the reader program's process (corvena-xls-reader, built beside this
// target), the program reads the stream it writes. Two kinds of input:
//  - a workbook (the compound file's first bytes): the checks of what FreeXL
//    takes on trust, in this process, then the import's readings (the header
//    row, the scan, the records again) through the reader program; a fault
//    of FreeXL ends the reader alone, and the reading is refused;
//  - a stream as the reader writes it (its own first bytes): read whole and
//    read in chunks of every size, which must give the same items.
#include "FuzzSupport.h"
#include "ImportReading.h"

#include "libs/import/XlsStream.h"
#include "libs/import/xlsreader/XlsPrecheck.h"
#include "libs/import/xlsreader/XlsWire.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

void readWorkbook(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile file(data, size, QStringLiteral("input.xls"));
    (void)XlsPrecheck::compoundFileSound(file.path().toLocal8Bit().constData());
    fuzz::readAsImported(file.path());
}

// The items of a stream read in chunks of `chunk` bytes (0: whole), told as
// text, with how the reading ended.
std::string items(const QByteArray& bytes, qsizetype chunk) {
    XlsStream stream(1024);
    std::string told;
    qsizetype fed = 0;
    try {
        for (;;) {
            const XlsStream::Item item = stream.next();
            switch (item) {
            case XlsStream::Item::None: {
                if (fed == bytes.size()) {
                    stream.finish();
                    return told + "finished";
                }
                const qsizetype n = chunk == 0 ? bytes.size() : std::min(chunk, bytes.size() - fed);
                stream.feed(bytes.mid(fed, n));
                fed += n;
                break;
            }
            case XlsStream::Item::Sheet:
                told += "S" + std::to_string(stream.rows()) + "x" + std::to_string(stream.columns()) +
                        stream.sheetName().toStdString() + ";";
                break;
            case XlsStream::Item::Row: {
                if (stream.cells().size() != stream.columns() || stream.row() >= stream.rows()) std::abort();
                told += "R" + std::to_string(stream.row()) + "/" + std::to_string(stream.characters()) + ";";
                for (const QVariant& v : stream.cells()) told += v.toString().toStdString() + ",";
                break;
            }
            case XlsStream::Item::Failure:
                told += "E" + std::to_string(stream.failure()) + ";";
                break;
            case XlsStream::Item::End:
                told += "Z;";
                break;
            }
        }
    } catch (const XlsStream::Damaged&) {
        return told + "damaged";
    } catch (const XlsStream::Overlong&) {
        return told + "overlong";
    }
}

void readStream(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytes(data, size);
    const std::string whole = items(bytes, 0);
    for (const qsizetype chunk : {1, 2, 7, 64})
        if (items(bytes, chunk) != whole) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 8 && std::memcmp(data, kCompoundFile, 8) == 0)
        readWorkbook(data, size);
    else if (size >= sizeof XlsWire::kMagic && std::memcmp(data, XlsWire::kMagic, sizeof XlsWire::kMagic) == 0)
        readStream(data, size);
    else
        return -1;
    return 0;
}
