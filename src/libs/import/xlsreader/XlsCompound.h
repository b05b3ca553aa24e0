#pragma once

// The "Workbook" stream of an Excel 97-2003 workbook's compound file, read
// and written where its bytes stand in the file. Plain C++, for the reader
// program (the copies XlsLongTexts and XlsDates lay out).
//
// The stream's bytes lie in the file's sectors as its chain gives them, or,
// for a stream smaller than the file's cutoff (4,096 bytes), in the 64-byte
// sectors of the mini stream, itself a chain of sectors of the root entry.
// Every chain is followed only as far as it stays within the file, and a
// sector is taken once: a damaged or hostile file gives a shorter stream or
// none, never a read outside the file.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace XlsCompound {

inline std::uint16_t u16(const std::uint8_t* b) {
    return std::uint16_t(b[0] | b[1] << 8);
}
inline std::uint32_t u32(const std::uint8_t* b) {
    return std::uint32_t(u16(b)) | std::uint32_t(u16(b + 2)) << 16;
}

class Stream {
public:
    // Finds the workbook stream of the file; false when the file is no
    // compound file or holds no stream of that name whose sectors it holds.
    bool open(std::FILE* f);
    std::uint32_t size() const { return size_; }
    // The stream's bytes from `pos`; false past its end.
    bool read(std::uint32_t pos, std::uint8_t* out, std::uint32_t n) const;
    // Writes over the stream's bytes from `pos` in a copy of the file.
    bool write(std::FILE* copy, std::uint32_t pos, const std::uint8_t* in, std::uint32_t n) const;

private:
    bool at(long where, std::uint8_t* out, std::size_t n) const;
    bool sectorAt(std::uint32_t id, std::uint8_t* out) const;
    std::vector<std::uint32_t> chain(std::uint32_t first, const std::vector<std::uint32_t>& table,
                                     std::uint32_t within) const;
    // Where the stream's byte `pos` stands in the file.
    long where(std::uint32_t pos) const;
    template <typename Move>
    bool span(std::FILE* f, std::uint32_t pos, std::uint32_t n, const Move& move) const;

    std::FILE* file_ = nullptr;
    std::uint32_t sector_ = 512, sectors_ = 0, size_ = 0;
    // The stream's pieces, `unit_` bytes each: the file's offsets of them.
    std::uint32_t unit_ = 512;
    std::vector<long> pieces_;
    std::vector<std::uint32_t> table_;
    // The last piece read, kept: a stream is mostly read in order.
    mutable std::vector<std::uint8_t> held_;
    mutable std::size_t heldPiece_ = SIZE_MAX;
};

// Reads the stream's records in order from a place: each record's type, its
// length and its bytes (at most kMaxRecord of them kept; a longer record's
// rest passed over).
class Records {
public:
    static constexpr std::uint32_t kMaxRecord = 8224;
    Records(const Stream& stream, std::uint32_t from) : stream_(stream), pos_(from) {}
    // The next record; false at the stream's end (or where a record's head or bytes run past it).
    bool next();
    std::uint16_t type() const { return type_; }
    std::uint16_t length() const { return length_; }
    // The bytes of it kept in data().
    std::uint16_t kept() const { return length_ < kMaxRecord ? length_ : std::uint16_t(kMaxRecord); }
    const std::uint8_t* data() const { return data_; }
    // Where the record last read begins in the stream.
    std::uint32_t at() const { return at_; }

private:
    const Stream& stream_;
    std::uint64_t pos_;
    std::uint32_t at_ = 0;
    std::uint16_t type_ = 0, length_ = 0;
    std::uint8_t data_[kMaxRecord];
};

} // namespace XlsCompound
