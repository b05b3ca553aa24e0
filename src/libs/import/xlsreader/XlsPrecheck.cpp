#include "XlsPrecheck.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace XlsPrecheck {

namespace {

std::uint16_t u16(const unsigned char* b) {
    return std::uint16_t(b[0] | b[1] << 8);
}
std::uint32_t u32(const unsigned char* b) {
    return std::uint32_t(u16(b)) | std::uint32_t(u16(b + 2)) << 16;
}

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool compoundFileSound(const char* path) {
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path, "rb"));
    if (!file) return true;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return true;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return true;
    unsigned char header[512];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) return true;
    const std::uint16_t shift = u16(header + 0x1E);
    if (shift != 9 && shift != 12) return true;
    const std::uint32_t sectorSize = std::uint32_t(1) << shift;
    // The allocation table's sectors, the mini table's and the extra ones'.
    for (const int count : {0x2C, 0x40, 0x48})
        if (std::int64_t(u32(header + count)) * sectorSize > size) return false;
    // Where FreeXL looks for the directory sector: its arithmetic, in 32 bits.
    const std::uint32_t where = (u32(header + 0x30) + 1) * sectorSize;
    if (std::int64_t(where) > size || std::fseek(file.get(), long(where), SEEK_SET) != 0) return true;
    std::vector<unsigned char> sector(sectorSize);
    if (std::fread(sector.data(), 1, sectorSize, file.get()) != sectorSize) return true;
    for (std::uint32_t entry = 0; entry < sectorSize; entry += 128)
        if (u16(sector.data() + entry + 64) > 64) return false;
    return true;
}

} // namespace XlsPrecheck
