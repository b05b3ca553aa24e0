#include "XlsCompound.h"

#include <algorithm>

namespace XlsCompound {

namespace {

constexpr std::uint32_t kLastSector = 0xFFFFFFFA; // ids above it mark free, end and table sectors
constexpr std::uint32_t kMiniSector = 64;

} // namespace

bool Stream::at(long where, std::uint8_t* out, std::size_t n) const {
    return std::fseek(file_, where, SEEK_SET) == 0 && std::fread(out, 1, n, file_) == n;
}

bool Stream::sectorAt(std::uint32_t id, std::uint8_t* out) const {
    return at(long(id + 1) * long(sector_), out, sector_);
}

// The ids of a chain, as far as it goes within `within` ids (no id twice).
std::vector<std::uint32_t> Stream::chain(std::uint32_t first, const std::vector<std::uint32_t>& table,
                                         std::uint32_t within) const {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = first; id <= kLastSector && id < within && id < table.size() && ids.size() < within;
         id = table[id])
        ids.push_back(id);
    return ids;
}

bool Stream::open(std::FILE* f) {
    file_ = f;
    pieces_.clear();
    heldPiece_ = SIZE_MAX;
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    std::uint8_t header[512];
    if (size < 512 || !at(0, header, sizeof header)) return false;
    const std::uint16_t shift = u16(header + 0x1E);
    if (shift != 9 && shift != 12) return false;
    sector_ = std::uint32_t(1) << shift;
    sectors_ = std::uint32_t((std::uint64_t(size) - std::min<std::uint64_t>(std::uint64_t(size), sector_)) / sector_);
    // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
    std::vector<std::uint32_t> tableSectors;
    for (int i = 0; i < 109; ++i) tableSectors.push_back(u32(header + 0x4C + 4 * i));
    std::vector<std::uint8_t> block(sector_);
    std::uint32_t extra = u32(header + 0x44);
    for (std::uint32_t n = std::min(u32(header + 0x48), sectors_); n > 0 && extra < sectors_; --n) {
        if (!sectorAt(extra, block.data())) return false;
        for (std::uint32_t i = 0; i + 1 < sector_ / 4; ++i) tableSectors.push_back(u32(block.data() + 4 * i));
        extra = u32(block.data() + sector_ - 4);
    }
    const std::uint32_t count = std::min<std::uint32_t>(u32(header + 0x2C), std::uint32_t(tableSectors.size()));
    table_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (tableSectors[i] >= sectors_ || !sectorAt(tableSectors[i], block.data())) return false;
        for (std::uint32_t e = 0; e < sector_ / 4; ++e) table_.push_back(u32(block.data() + 4 * e));
    }
    // The directory's entries: the root (the mini stream's container) and the workbook stream.
    const std::uint32_t cutoff = u32(header + 0x38);
    std::uint32_t rootStart = 0, rootSize = 0, start = 0;
    bool root = false, found = false;
    for (const std::uint32_t dir : chain(u32(header + 0x30), table_, sectors_)) {
        if (!sectorAt(dir, block.data())) return false;
        for (std::uint32_t e = 0; e + 128 <= sector_; e += 128) {
            const std::uint8_t* entry = block.data() + e;
            if (entry[0x42] == 5 && !root) {
                root = true;
                rootStart = u32(entry + 0x74);
                rootSize = u32(entry + 0x78);
                continue;
            }
            if (found || entry[0x42] != 2 || u16(entry + 0x40) != 18) continue;
            static const char kName[] = "workbook";
            bool named = true;
            for (int i = 0; i < 8 && named; ++i) named = entry[2 * i + 1] == 0 && (entry[2 * i] | 0x20) == kName[i];
            if (!named) continue;
            found = true;
            size_ = u32(entry + 0x78);
            start = u32(entry + 0x74);
        }
    }
    if (!found) return false;
    if (size_ >= cutoff) {
        unit_ = sector_;
        for (const std::uint32_t id : chain(start, table_, sectors_)) pieces_.push_back(long(id + 1) * long(sector_));
    } else {
        // In the mini stream: its sectors' table in a chain of the file's
        // sectors, their bytes in the root entry's chain.
        if (!root || u16(header + 0x20) != 6) return false;
        unit_ = kMiniSector;
        std::vector<std::uint32_t> miniTable;
        const std::vector<std::uint32_t> miniTableSectors = chain(u32(header + 0x3C), table_, sectors_);
        for (std::size_t i = 0; i < miniTableSectors.size() && i < u32(header + 0x40); ++i) {
            if (!sectorAt(miniTableSectors[i], block.data())) return false;
            for (std::uint32_t e = 0; e < sector_ / 4; ++e) miniTable.push_back(u32(block.data() + 4 * e));
        }
        const std::vector<std::uint32_t> container = chain(rootStart, table_, sectors_);
        const std::uint64_t held = std::min<std::uint64_t>(rootSize, std::uint64_t(container.size()) * sector_);
        for (const std::uint32_t id : chain(start, miniTable, std::uint32_t(held / kMiniSector))) {
            const std::uint64_t offset = std::uint64_t(id) * kMiniSector;
            pieces_.push_back(long(container[offset / sector_] + 1) * long(sector_) + long(offset % sector_));
        }
    }
    return std::uint64_t(pieces_.size()) * unit_ >= size_;
}

template <typename Move>
bool Stream::span(std::FILE* f, std::uint32_t pos, std::uint32_t n, const Move& move) const {
    if (std::uint64_t(pos) + n > size_) return false;
    for (std::uint32_t done = 0; done < n;) {
        const std::uint32_t in = (pos + done) % unit_, take = std::min(n - done, unit_ - in);
        const long where = pieces_[(pos + done) / unit_] + long(in);
        if (std::fseek(f, where, SEEK_SET) != 0 || !move(f, done, take)) return false;
        done += take;
    }
    return true;
}

bool Stream::read(std::uint32_t pos, std::uint8_t* out, std::uint32_t n) const {
    if (std::uint64_t(pos) + n > size_) return false;
    for (std::uint32_t done = 0; done < n;) {
        const std::size_t piece = (pos + done) / unit_;
        const std::uint32_t in = (pos + done) % unit_, take = std::min(n - done, unit_ - in);
        if (piece != heldPiece_) {
            held_.resize(unit_);
            // The stream's last piece may end before its unit does (the file with it).
            const std::uint32_t whole = std::uint32_t(std::min<std::uint64_t>(unit_, size_ - std::uint64_t(piece) * unit_));
            heldPiece_ = SIZE_MAX;
            if (!at(pieces_[piece], held_.data(), whole)) return false;
            heldPiece_ = piece;
        }
        std::copy_n(held_.data() + in, take, out + done);
        done += take;
    }
    return true;
}

bool Stream::write(std::FILE* copy, std::uint32_t pos, const std::uint8_t* in, std::uint32_t n) const {
    return span(copy, pos, n, [&](std::FILE* f, std::uint32_t done, std::uint32_t take) {
        return std::fwrite(in + done, 1, take, f) == take;
    });
}

bool Records::next() {
    std::uint8_t head[4];
    if (pos_ + 4 > stream_.size() || !stream_.read(std::uint32_t(pos_), head, 4)) return false;
    at_ = std::uint32_t(pos_);
    type_ = u16(head);
    length_ = u16(head + 2);
    if (pos_ + 4 + length_ > stream_.size()) return false;
    if (!stream_.read(std::uint32_t(pos_) + 4, data_, std::min<std::uint32_t>(length_, kMaxRecord))) return false;
    pos_ += 4 + std::uint64_t(length_);
    return true;
}

} // namespace XlsCompound
