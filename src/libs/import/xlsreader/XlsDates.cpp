#include "XlsDates.h"

#include "XlsCompound.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace XlsDates {

namespace {

using XlsCompound::u16;
using XlsCompound::u32;

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kDateMode = 0x0022, kFormat = 0x041E, kXf = 0x00E0,
                        kSheet = 0x0085;
constexpr std::uint16_t kNumberCell = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabelSst = 0x00FD, kLabel = 0x0204,
                        kBoolErr = 0x0205, kRString = 0x00D6;
// A record type no reader knows (XlsLongTexts' filler): a FORMAT record the copy passes over.
constexpr std::uint16_t kFiller = 0x1FFF;

// The Julian days of 31 December 1899 (serial 0 of the 1900 system, which
// counts a 29 February 1900 as serial 60) and of 1 January 1904.
constexpr std::uint32_t kDay1900 = 2415020, kDay1904 = 2416481;
// The last serial of each system: 31 December 9999.
constexpr double kLast1900 = 2958465, kLast1904 = 2957003;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWith(const std::string& s, std::size_t at, const char* word) {
    for (std::size_t i = 0; word[i]; ++i)
        if (at + i >= s.size() || lower(s[at + i]) != word[i]) return false;
    return true;
}

// Whether FreeXL reads a format's text as a date or time: it counts the
// letters y, m, d, h and s anywhere in it.
bool freexlLetters(const std::string& format) {
    for (const char c : format)
        switch (lower(c)) {
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's': return true;
        default: break;
        }
    return false;
}

// The built-in formats FreeXL reads as dates or times by their ids.
bool freexlBuiltIn(std::uint16_t id) {
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

} // namespace

Kind formatKind(const std::string& format) {
    // The date and time letters of the first section, a run of one letter
    // counted once; 'a' for AM/PM.
    std::string letters;
    bool elapsed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == ';') break;
        if (c == '"') {
            const std::size_t end = format.find('"', i + 1);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (c == '[') {
            const std::size_t end = format.find(']', i + 1);
            if (end == std::string::npos) break;
            const char first = end > i + 1 ? lower(format[i + 1]) : '\0';
            bool same = first == 'h' || first == 'm' || first == 's';
            for (std::size_t j = i + 1; j < end && same; ++j) same = lower(format[j]) == first;
            if (same) {
                elapsed = true;
                letters += first;
            }
            i = end;
            continue;
        }
        if (startsWith(format, i, "general")) {
            i += 6;
            continue;
        }
        if (startsWith(format, i, "am/pm") || startsWith(format, i, "a/p")) {
            letters += 'a';
            i += startsWith(format, i, "am/pm") ? 4 : 2;
            continue;
        }
        const char l = lower(c);
        if ((l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 's') && (letters.empty() || letters.back() != l))
            letters += l;
    }
    if (elapsed) return kNumber;
    bool date = false, time = false;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        switch (letters[i]) {
        case 'd':
        case 'y': date = true; break;
        case 'h':
        case 's':
        case 'a': time = true; break;
        case 'm':
            // Minutes after an hour or before seconds; a month otherwise.
            if ((i > 0 && letters[i - 1] == 'h') || (i + 1 < letters.size() && letters[i + 1] == 's'))
                time = true;
            else
                date = true;
            break;
        default: break;
        }
    }
    return date && time ? kDateTime : date ? kDate : time ? kTime : kNumber;
}

bool builtInKind(std::uint16_t id, Kind& kind) {
    if (id >= 14 && id <= 17)
        kind = kDate;
    else if ((id >= 18 && id <= 21) || id == 45 || id == 47)
        kind = kTime;
    else if (id == 22)
        kind = kDateTime;
    else if (id == 46)
        kind = kNumber; // "[h]:mm:ss", an elapsed time
    else
        return false;
    return true;
}

bool asDay(double number, bool system1904, Kind kind, std::uint32_t& julianDay, std::uint32_t& seconds) {
    if (!std::isfinite(number) || number < 0 || number >= (system1904 ? kLast1904 : kLast1900) + 1) return false;
    double whole = std::floor(number);
    long part = std::lround((number - whole) * 86400.0);
    // A time that rounds to midnight is the next day's.
    if (part >= 86400) {
        part = 0;
        if (kind == kDateTime) whole += 1;
    }
    seconds = std::uint32_t(part);
    if (system1904) {
        if (whole > kLast1904) return false;
        julianDay = kDay1904 + std::uint32_t(whole);
    } else {
        if (whole == 60 || whole > kLast1900) return false;
        julianDay = kDay1900 + std::uint32_t(whole) - (whole > 60 ? 1 : 0);
    }
    // A time's day is not told.
    if (kind == kTime) julianDay = 0;
    return true;
}

CellKinds::CellKinds(std::uint32_t rows, std::uint16_t columns)
    : rows_(rows), columns_(columns), bits_(std::size_t((std::uint64_t(rows) * columns + 3) / 4), 0) {}

void CellKinds::set(std::uint32_t row, std::uint32_t column, Kind kind) {
    if (row >= rows_ || column >= columns_) return;
    const std::uint64_t i = std::uint64_t(row) * columns_ + column;
    std::uint8_t& b = bits_[std::size_t(i / 4)];
    const int shift = int(2 * (i % 4));
    b = std::uint8_t((b & ~(3 << shift)) | (kind << shift));
}

bool Workbook::plainCopy(const char* path, const char* copy) {
    const File in(std::fopen(path, "rb"));
    XlsCompound::Stream stream;
    if (!in || !stream.open(in.get())) return false;
    XlsCompound::Records records(stream, 0);
    if (!records.next() || records.type() != kBof || records.kept() < 2 || u16(records.data()) != 0x0600) return false;
    // The globals: the date system, the formats, the XF records (their
    // formats, by their order) and the first sheet's place.
    std::vector<std::uint32_t> xfAt, formatAt;
    std::vector<std::uint16_t> xfFormats;
    std::vector<std::string> formats(65536);
    std::vector<bool> formatSeen(65536), formatLetters(65536);
    while (records.next() && records.type() != kEof) {
        const std::uint8_t* d = records.data();
        const std::uint16_t n = records.kept();
        switch (records.type()) {
        case kDateMode:
            if (n >= 2) system1904_ = u16(d) != 0;
            break;
        case kFormat: {
            formatAt.push_back(records.at());
            if (n < 5) break;
            const std::uint16_t id = u16(d), characters = u16(d + 2);
            const std::uint8_t flags = d[4];
            std::uint32_t at = 5 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
            const std::uint32_t width = (flags & 0x01) ? 2 : 1;
            // A text longer than its record: a damaged workbook, left to FreeXL as it stands.
            if (at + std::uint32_t(characters) * width > n) return false;
            std::string text;
            for (std::uint32_t i = 0; i < characters; ++i, at += width) {
                const std::uint16_t ch = width == 2 ? u16(d + at) : d[at];
                text += ch < 0x80 ? char(ch) : '?';
            }
            formatLetters[id] = formatLetters[id] || freexlLetters(text);
            if (!formatSeen[id]) {
                formatSeen[id] = true;
                formats[id] = std::move(text);
            }
            break;
        }
        case kXf:
            xfAt.push_back(n >= 4 ? records.at() : 0);
            xfFormats.push_back(n >= 4 ? u16(d + 2) : 0);
            break;
        case kSheet:
            if (!sheet_ && n >= 4) {
                sheet_ = true;
                firstSheet_ = u32(d);
            }
            break;
        default: break;
        }
    }
    bool needed = false;
    xfKinds_.clear();
    for (const std::uint16_t format : xfFormats) {
        needed = needed || freexlBuiltIn(format) || formatLetters[format];
        Kind kind = kNumber;
        if (!builtInKind(format, kind) && formatSeen[format]) kind = formatKind(formats[format]);
        xfKinds_.push_back(kind);
    }
    if (!needed || !sheet_) return false;
    // The copy: the file as it stands, every XF record's format General and
    // every FORMAT record one nobody reads.
    const File out(std::fopen(copy, "w+b"));
    if (!out || std::fseek(in.get(), 0, SEEK_SET) != 0) return false;
    std::vector<char> block(1 << 16);
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in.get())) > 0;)
        if (std::fwrite(block.data(), 1, n, out.get()) != n) return false;
    const std::uint8_t general[2] = {0, 0}, filler[2] = {std::uint8_t(kFiller), std::uint8_t(kFiller >> 8)};
    for (std::size_t i = 0; i < xfAt.size(); ++i)
        if (xfFormats[i] != 0 && !stream.write(out.get(), xfAt[i] + 6, general, 2)) return false;
    for (const std::uint32_t at : formatAt)
        if (!stream.write(out.get(), at, filler, 2)) return false;
    return std::fflush(out.get()) == 0;
}

CellKinds Workbook::cellKinds(const char* path, std::uint32_t rows, std::uint16_t columns) const {
    CellKinds kinds(rows, columns);
    const File in(std::fopen(path, "rb"));
    XlsCompound::Stream stream;
    if (!sheet_ || !in || !stream.open(in.get())) return kinds;
    const auto kindOf = [this](std::uint16_t xf) { return xf < xfKinds_.size() ? xfKinds_[xf] : kNumber; };
    XlsCompound::Records records(stream, firstSheet_);
    if (!records.next() || records.type() != kBof) return kinds;
    while (records.next() && records.type() != kEof) {
        const std::uint8_t* d = records.data();
        const std::uint16_t n = records.kept();
        switch (records.type()) {
        case kNumberCell:
            if (n >= 14) kinds.set(u16(d), u16(d + 2), kindOf(u16(d + 4)));
            break;
        case kRk:
            if (n >= 10) kinds.set(u16(d), u16(d + 2), kindOf(u16(d + 4)));
            break;
        case kMulRk:
            if (n >= 4) {
                std::uint32_t column = u16(d + 2);
                for (std::uint32_t at = 4; at + 6 < n; at += 6, ++column) kinds.set(u16(d), column, kindOf(u16(d + at)));
            }
            break;
        case kLabelSst:
        case kLabel:
        case kBoolErr:
        case kRString:
            if (n >= 4) kinds.set(u16(d), u16(d + 2), kNumber);
            break;
        default: break;
        }
    }
    return kinds;
}

} // namespace XlsDates
