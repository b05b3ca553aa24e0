#include "XlsLongTexts.h"

#include "XlsCompound.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace XlsLongTexts {

namespace {

using Bytes = std::vector<std::uint8_t>;

using XlsCompound::u16;
using XlsCompound::u32;

void put16(Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

constexpr std::uint16_t kSst = 0x00FC, kContinue = 0x003C, kEof = 0x000A;
// A record type no reader knows: the room the cut texts gave up.
constexpr std::uint16_t kFiller = 0x1FFF;
constexpr std::uint32_t kMaxRecord = 8224;

using XlsCompound::Stream;

// One text of the table, as far as the copy keeps it.
struct Text {
    std::vector<std::uint16_t> characters;
    std::uint32_t cch = 0; // its length as the table gives it
    bool wide = false;
};

// Reads the table's texts out of its records' data (the SST's, then its
// CONTINUEs'): each record's end within a text's characters begins with a
// byte of its own, which tells their width from there on.
class TableReader {
public:
    explicit TableReader(const std::vector<Bytes>& records) : records_(records) {}
    bool byte(std::uint8_t& b) {
        while (record_ < records_.size() && at_ >= records_[record_].size()) {
            ++record_;
            at_ = 0;
        }
        if (record_ >= records_.size()) return false;
        b = records_[record_][at_++];
        return true;
    }
    bool word(std::uint16_t& v) {
        std::uint8_t a = 0, b = 0;
        if (!byte(a) || !byte(b)) return false;
        v = std::uint16_t(a | b << 8);
        return true;
    }
    bool skip(std::uint32_t n) {
        for (std::uint8_t b = 0; n > 0; --n)
            if (!byte(b)) return false;
        return true;
    }
    // A text; `spans` how many records its characters touch.
    bool text(Text& t, std::size_t& spans) {
        std::uint16_t cch = 0, runs = 0;
        std::uint8_t flags = 0;
        if (!word(cch) || !byte(flags)) return false;
        std::uint32_t phonetic = 0;
        if ((flags & 0x08) != 0 && !word(runs)) return false;
        if ((flags & 0x04) != 0) {
            std::uint16_t lo = 0, hi = 0;
            if (!word(lo) || !word(hi)) return false;
            phonetic = std::uint32_t(lo) | std::uint32_t(hi) << 16;
        }
        bool wide = (flags & 0x01) != 0;
        const std::size_t first = record_;
        t.cch = cch;
        t.characters.clear();
        t.characters.reserve(std::min<std::uint32_t>(cch, kKeptCharacters));
        for (std::uint32_t i = 0; i < cch; ++i) {
            if (at_ >= records_[record_].size()) {
                std::uint8_t width = 0;
                if (record_ + 1 >= records_.size()) return false;
                ++record_;
                at_ = 0;
                if (!byte(width)) return false;
                wide = (width & 0x01) != 0;
            }
            std::uint16_t c = 0;
            std::uint8_t narrow = 0;
            if (wide ? !word(c) : !byte(narrow)) return false;
            if (!wide) c = narrow;
            if (i < kKeptCharacters) t.characters.push_back(c);
        }
        spans = record_ - first + 1;
        t.wide = std::any_of(t.characters.cbegin(), t.characters.cend(), [](std::uint16_t c) { return c > 0xFF; });
        return skip(4 * std::uint32_t(runs)) && skip(phonetic);
    }

private:
    const std::vector<Bytes>& records_;
    std::size_t record_ = 0, at_ = 0;
};

// Lays the texts out again: the SST record and its CONTINUEs, each text in
// at most two records, the last one's characters cut `shorter` more.
Bytes layout(std::uint32_t total, const std::vector<Text>& texts, std::uint32_t shorter) {
    Bytes out;
    std::size_t head = 0;
    const auto begin = [&](std::uint16_t type) {
        if (!out.empty()) {
            const std::size_t length = out.size() - head - 4;
            out[head + 2] = std::uint8_t(length);
            out[head + 3] = std::uint8_t(length >> 8);
        }
        head = out.size();
        put16(out, type);
        put16(out, 0);
    };
    const auto room = [&] { return kMaxRecord - std::uint32_t(out.size() - head - 4); };
    begin(kSst);
    put16(out, std::uint16_t(total));
    put16(out, std::uint16_t(total >> 16));
    put16(out, std::uint16_t(texts.size()));
    put16(out, std::uint16_t(texts.size() >> 16));
    std::size_t lastCut = texts.size();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].cch > texts[i].characters.size()) lastCut = i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text& t = texts[i];
        const std::uint32_t width = t.wide ? 2 : 1;
        const std::uint32_t n = std::uint32_t(t.characters.size()) - (i == lastCut ? std::min<std::uint32_t>(shorter, std::uint32_t(t.characters.size())) : 0);
        const std::uint32_t bytes = 3 + n * width;
        // A text's head stays whole, and no text goes past the next record.
        if (room() < 3 + (n > 0 ? width : 0) || bytes > room() + kMaxRecord - 1) begin(kContinue);
        put16(out, std::uint16_t(n));
        out.push_back(t.wide ? 1 : 0);
        for (std::uint32_t c = 0; c < n; ++c) {
            if (room() < width) {
                begin(kContinue);
                out.push_back(t.wide ? 1 : 0);
            }
            out.push_back(std::uint8_t(t.characters[c]));
            if (t.wide) out.push_back(std::uint8_t(t.characters[c] >> 8));
        }
    }
    begin(kFiller); // closes the last record; the filler's own head goes again below
    out.resize(head);
    return out;
}

// Fills `n` bytes (none, or 4 at least) with filler records.
void fill(Bytes& out, std::uint32_t n) {
    while (n > 0) {
        std::uint32_t take = std::min(n, kMaxRecord + 4);
        if (n - take > 0 && n - take < 4) take -= 4;
        put16(out, kFiller);
        put16(out, std::uint16_t(take - 4));
        out.insert(out.end(), take - 4, 0);
        n -= take;
    }
}

} // namespace

bool relaidCopy(const char* path, const char* copy) {
    const File in(std::fopen(path, "rb"));
    Stream stream;
    if (!in || !stream.open(in.get())) return false;
    // The globals' records up to their end: the table and its CONTINUEs.
    std::uint64_t pos = 0;
    std::uint32_t tableAt = 0, tableEnd = 0;
    std::vector<Bytes> records;
    for (std::uint8_t head[4]; pos + 4 <= stream.size() && stream.read(std::uint32_t(pos), head, 4);) {
        const std::uint16_t type = u16(head), length = u16(head + 2);
        if (type == kEof) break;
        const bool ours = type == kSst || (type == kContinue && !records.empty() && tableEnd == pos);
        if (ours) {
            if (length > kMaxRecord || records.size() > stream.size() / 4) return false;
            if (type == kSst) {
                if (!records.empty()) return false; // a second table
                tableAt = std::uint32_t(pos);
            }
            Bytes data(length);
            if (!stream.read(std::uint32_t(pos) + 4, data.data(), length)) return false;
            records.push_back(std::move(data));
            tableEnd = std::uint32_t(pos) + 4 + length;
        }
        pos += 4 + length;
    }
    if (records.empty() || records[0].size() < 8) return false;
    const std::uint32_t total = u32(records[0].data()), unique = u32(records[0].data() + 4);
    records[0].erase(records[0].begin(), records[0].begin() + 8);
    TableReader reader(records);
    std::vector<Text> texts;
    bool lost = false;
    for (std::uint32_t i = 0; i < unique; ++i) {
        Text t;
        std::size_t spans = 0;
        if (!reader.text(t, spans)) return false;
        lost = lost || spans > 2;
        texts.push_back(std::move(t));
    }
    if (!lost) return false;
    // The new table in the old one's room, the rest filled; a rest too small
    // for a record's head is made larger by cutting the last cut text more.
    const std::uint32_t oldSize = tableEnd - tableAt;
    Bytes table;
    for (std::uint32_t shorter = 0; shorter <= 8; shorter += 4) {
        table = layout(total, texts, shorter);
        const std::uint32_t rest = oldSize - std::min<std::uint32_t>(oldSize, std::uint32_t(table.size()));
        if (table.size() <= oldSize && (rest == 0 || rest >= 4)) {
            fill(table, rest);
            break;
        }
        table.clear();
    }
    if (table.empty()) return false;
    // The copy: the file as it stands, the table written over in it.
    const File out(std::fopen(copy, "w+b"));
    if (!out || std::fseek(in.get(), 0, SEEK_SET) != 0) return false;
    std::vector<char> block(1 << 16);
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in.get())) > 0;)
        if (std::fwrite(block.data(), 1, n, out.get()) != n) return false;
    return stream.write(out.get(), tableAt, table.data(), std::uint32_t(table.size())) &&
           std::fflush(out.get()) == 0;
}

} // namespace XlsLongTexts
