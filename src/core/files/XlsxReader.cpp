#include "core/files/XlsxReader.h"

#include "core/files/XlsxBook.h"
#include "core/files/XmlParser.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryFile>
#include <QTime>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace Xlsx {

namespace {

QString refusalText(const QString& path, const QString& why) {
    return QStringLiteral("The workbook %1 cannot be read: %2").arg(path, why);
}

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw ReadRefused(ReadRefused::Kind::Damaged, refusalText(path, why).toStdString());
}

struct ArchiveCloser {
    zip_t* za = nullptr;
    ~ArchiveCloser() {
        if (za) zip_discard(za);
    }
};

struct EntryCloser {
    zip_file_t* f = nullptr;
    ~EntryCloser() {
        if (f) zip_fclose(f);
    }
};

// The bytes a reading has unpacked, told to its Progress as each block comes.
struct Meter {
    Progress progress;
    qint64 done = 0;
    qint64 total = 0; // the parts to read as the package states them

    void add(qint64 n) {
        done += n;
        if (progress && !progress(done, std::max(done, total))) throw ReadCancelled();
    }
};

// The unpacked size the package states for a part; 0 when it states none or
// holds no such part.
qint64 statedSize(zip_t* za, const QString& part) {
    if (part.isEmpty()) return 0;
    const zip_int64_t index = zip_name_locate(za, part.toUtf8().constData(), ZIP_FL_NOCASE);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return 0;
    return qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 40));
}

// A part unpacked ahead of its reading, on a thread of its own and a few
// blocks ahead at most, so that the reading's own work and the unpacking go
// on together; the reading takes the blocks as they come.
class UnpackAhead {
public:
    explicit UnpackAhead(zip_file_t* f) : f_(f), thread_([this] { run(); }) {}
    ~UnpackAhead() {
        {
            const std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    UnpackAhead(const UnpackAhead&) = delete;
    UnpackAhead& operator=(const UnpackAhead&) = delete;

    // The next block; empty at the part's end, or when the unpacking failed
    // (`error` then says why).
    QByteArray take(QString& error) {
        std::unique_lock<std::mutex> lock(m_);
        changed_.wait(lock, [this] { return !blocks_.empty() || done_; });
        if (blocks_.empty()) {
            error = error_;
            return QByteArray();
        }
        QByteArray block = std::move(blocks_.front());
        blocks_.pop_front();
        changed_.notify_all();
        return block;
    }

private:
    static constexpr qsizetype kBlock = qsizetype(1) << 16;
    static constexpr size_t kAhead = 8;
    void run() {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_);
                changed_.wait(lock, [this] { return stop_ || blocks_.size() < kAhead; });
                if (stop_) return;
            }
            QByteArray block(kBlock, Qt::Uninitialized);
            const zip_int64_t n = zip_fread(f_, block.data(), zip_uint64_t(kBlock));
            const std::lock_guard<std::mutex> lock(m_);
            if (n > 0) {
                block.resize(qsizetype(n));
                blocks_.push_back(std::move(block));
            } else {
                if (n < 0) error_ = QString::fromLocal8Bit(zip_file_strerror(f_));
                done_ = true;
            }
            changed_.notify_all();
            if (n <= 0) return;
        }
    }

    zip_file_t* f_;
    std::mutex m_;
    std::condition_variable changed_;
    std::deque<QByteArray> blocks_;
    QString error_;
    bool done_ = false, stop_ = false;
    std::thread thread_; // last: it starts once the rest stands
};

// One part of the package, unpacked a block at a time as its XML is parsed
// (the worksheet: on a thread of its own, a few blocks ahead).
class PartBytes {
public:
    // `large`: how a part over its limit is told (a limit a sound workbook's part may pass, or none).
    PartBytes(zip_t* za, const QString& path, const QString& part, qint64 limit, Meter* meter, bool ahead = false,
              ReadRefused::Kind large = ReadRefused::Kind::Damaged)
        : path_(path), part_(part), limit_(limit), meter_(meter), large_(large) {
        if (part.isEmpty()) return;
        const zip_int64_t index = zip_name_locate(za, part.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0) refuse(path_, QString::fromLocal8Bit(zip_strerror(za)));
        if ((st.valid & ZIP_STAT_SIZE) != 0) stated_ = qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 62));
        if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > zip_uint64_t(limit_)) tooLarge();
        entry_.f = zip_fopen_index(za, zip_uint64_t(index), 0);
        if (!entry_.f) refuse(path_, QString::fromLocal8Bit(zip_strerror(za)));
        if (ahead) ahead_ = std::make_unique<UnpackAhead>(entry_.f);
        else block_.resize(1 << 16);
    }

    bool exists() const { return entry_.f != nullptr; }

    // The next block; empty at the part's end.
    QByteArrayView next() {
        qint64 n = 0;
        if (ahead_) {
            QString error;
            block_ = ahead_->take(error);
            if (!error.isEmpty()) refuse(path_, error);
            n = block_.size();
        } else {
            block_.resize(1 << 16);
            n = zip_fread(entry_.f, block_.data(), zip_uint64_t(block_.size()));
            if (n < 0) refuse(path_, QString::fromLocal8Bit(zip_file_strerror(entry_.f)));
        }
        total_ += n;
        if (total_ > limit_) tooLarge();
        if (meter_ && n > 0) meter_->add(n);
        return QByteArrayView(block_.constData(), qsizetype(n));
    }

    // The refusal of the part for what its XML parser met.
    [[noreturn]] void refuseXml(const XmlParser::Fault& f) const {
        switch (f.kind()) {
        case XmlParser::Fault::Doctype: refuse(path_, part_ + QStringLiteral(" holds a document type declaration"));
        case XmlParser::Fault::LongRun:
            refuse(path_, QStringLiteral("its part %1 holds a run of more than %2 MB without a break, longer than a "
                                         "cell's text can be")
                              .arg(part_)
                              .arg(kMaxRunBytes >> 20));
        case XmlParser::Fault::TooDeep:
        case XmlParser::Fault::Malformed: break;
        }
        refuse(path_, QStringLiteral("%1 is not well-formed XML (%2)").arg(part_, QString::fromStdString(f.what())));
    }
    [[noreturn]] void tooLong() const {
        refuse(path_, QStringLiteral("its part %1 holds a text longer than the %2 characters a cell holds")
                          .arg(part_)
                          .arg(kMaxCellCharacters));
    }
    const QString& path() const { return path_; }
    const QString& part() const { return part_; }

private:
    [[noreturn]] void tooLarge() const {
        throw ReadRefused(large_,
                          refusalText(path_, QStringLiteral("its part %1 is larger than the %2 MB such a part may hold")
                                                 .arg(part_)
                                                 .arg(limit_ >> 20))
                              .toStdString(),
                          stated_, limit_);
    }

    QString path_, part_;
    qint64 limit_;
    Meter* meter_;
    ReadRefused::Kind large_;
    qint64 stated_ = 0; // the part's size as the package states it
    EntryCloser entry_;
    std::unique_ptr<UnpackAhead> ahead_; // before the entry closes, its thread ends
    QByteArray block_;
    qint64 total_ = 0;
};

// Feeds `xml` the part's blocks to its end.
void parseWhole(XmlParser& xml, PartBytes& bytes) {
    for (;;) {
        const QByteArrayView block = bytes.next();
        xml.parse(block, block.isEmpty());
        if (block.isEmpty()) return;
    }
}

// Parses a whole part (one that holds no rows) through `handler`.
void readPart(PartBytes& bytes, XmlHandler& handler) {
    XmlParser xml(handler, kMaxRunBytes);
    try {
        parseWhole(xml, bytes);
    } catch (const XmlParser::Fault& f) {
        bytes.refuseXml(f);
    }
}

// The same, its plain content read by the parser's own scanner (a part of
// many items: the shared texts); a malformed part is refused naming the
// line and column where expat alone meets the fault, read again from `za`.
void readPartScanned(zip_t* za, PartBytes& bytes, qint64 limit, XmlHandler& handler) {
    XmlParser xml(handler, kMaxRunBytes, XmlParser::kMaxDepth, true);
    // The shared texts' handler never pauses.
    xml.readPlainItems();
    try {
        parseWhole(xml, bytes);
    } catch (const XmlParser::Fault& f) {
        if (f.kind() != XmlParser::Fault::Malformed || !xml.tookFast()) bytes.refuseXml(f);
        XmlParser::Fault where = f;
        try {
            PartBytes again(za, bytes.path(), bytes.part(), limit, nullptr);
            where = XmlParser::refound(f, [&] { return again.next(); }, kMaxRunBytes);
        } catch (const ReadRefused&) {
        }
        bytes.refuseXml(where);
    }
}

QString valueText(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

QString decodeEscapes(const QString& text);

// A text gathered from its pieces (a cell's value, a shared text's runs),
// refused past what a cell holds as it grows.
class CellText {
public:
    void clear() {
        bytes_.clear();
        seen_ = {};
        seeing_ = false;
        units_ = 0;
    }
    void append(std::string_view piece, const PartBytes& part) {
        if (seeing_) {
            // A text seen in place is copied once more comes.
            bytes_.assign(seen_);
            seeing_ = false;
            units_ = unitsOf(seen_);
        }
        units_ += unitsOf(piece);
        if (units_ > kMaxCellCharacters) part.tooLong();
        bytes_.append(piece);
    }
    // The whole text at once, read where it stands (its caller holds it until
    // the text is read or cleared): no copy made. One of more bytes than a
    // cell holds characters is counted as append() counts it.
    void see(std::string_view whole, const PartBytes& part) {
        clear();
        if (whole.size() > size_t(kMaxCellCharacters)) {
            append(whole, part);
            return;
        }
        // Never more characters than bytes: within what a cell holds.
        seen_ = whole;
        seeing_ = true;
    }
    std::string_view bytes() const { return seeing_ ? seen_ : std::string_view(bytes_); }
    QString toString() const {
        const std::string_view b = bytes();
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    // The text with the characters written as their codes decoded.
    QString decoded() const {
        return bytes().find("_x") == std::string_view::npos ? toString() : decodeEscapes(toString());
    }

private:
    // The UTF-16 units of a piece: one for each character, two for one past
    // the first plane (a four-byte UTF-8 sequence); eight bytes at a time
    // while they are ASCII.
    static qsizetype unitsOf(std::string_view piece) {
        qsizetype units = 0;
        const char* p = piece.data();
        const char* const end = p + piece.size();
        for (quint64 word; end - p >= 8; p += 8) {
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            units += 8;
        }
        for (; p < end; ++p) {
            const uchar b = uchar(*p);
            units += (b & 0xC0) != 0x80 ? 1 + (b >= 0xF0) : 0;
        }
        return units;
    }

    std::string bytes_;
    std::string_view seen_; // the text seen in place (see())
    bool seeing_ = false;
    qsizetype units_ = 0;
};

// A part's name from a relationship's target, seen from the part `from`.
QString resolve(const QString& from, const QString& target) {
    QString t = target;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    if (!t.startsWith(QLatin1Char('/'))) {
        parts = from.split(QLatin1Char('/'));
        parts.removeLast();
    }
    for (const QString& p : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// The relationships part of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
QString relsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship {
    QString type;  // the last part of the type's name ("worksheet", "sharedStrings")
    QString target;
};

QHash<QString, Relationship> relationships(zip_t* za, const QString& path, const QString& part, qint64 limit,
                                          Meter* meter) {
    struct Rels : XmlHandler {
        QString part;
        QHash<QString, Relationship> out;
        void start(std::string_view name, const char** attributes) override {
            if (name != "Relationship") return;
            const QString type = valueText(attributeValue(attributes, "Type"));
            out.insert(valueText(attributeValue(attributes, "Id")),
                       {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                        resolve(part, valueText(attributeValue(attributes, "Target")))});
        }
        void end(std::string_view) override {}
        void text(std::string_view) override {}
    } rels;
    rels.part = part;
    PartBytes bytes(za, path, relsOf(part), limit, meter);
    if (bytes.exists()) readPart(bytes, rels);
    return rels.out;
}

// A number format shows a date (or a time): the built-in formats of dates and
// times, and any format whose code names days, months with years, hours or
// seconds outside its quoted texts, escapes and brackets.
enum class Shown { Number, Date, Time };

Shown shownBy(int id, const QString& code) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return Shown::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return Shown::Time;
    if (code.isEmpty()) return Shown::Number;
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) quoted = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) ++i;
        else if (c == QLatin1Char('[')) ++bracket;
        else if (c == QLatin1Char(']')) bracket = std::max(0, bracket - 1);
        else if (bracket == 0) bare += c.toLower();
    }
    // Only the first section (positive numbers) tells.
    bare = bare.section(QLatin1Char(';'), 0, 0);
    if (bare.contains(QLatin1Char('d')) || bare.contains(QLatin1Char('y'))) return Shown::Date;
    if (bare.contains(QLatin1Char('h')) || bare.contains(QLatin1Char('s'))) return Shown::Time;
    return Shown::Number;
}

// How each cell format (style index) shows a number.
QList<Shown> cellFormats(zip_t* za, const QString& path, const QString& part, qint64 limit, Meter* meter) {
    struct Styles : XmlHandler {
        QList<Shown> out;
        QHash<int, QString> codes;
        bool inCellXfs = false;
        void start(std::string_view name, const char** attributes) override {
            if (name == "numFmt") {
                codes.insert(valueText(attributeValue(attributes, "numFmtId")).toInt(),
                             valueText(attributeValue(attributes, "formatCode")));
            } else if (name == "cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && name == "xf") {
                const int id = valueText(attributeValue(attributes, "numFmtId")).toInt();
                out << shownBy(id, codes.value(id));
            }
        }
        void end(std::string_view name) override {
            if (name == "cellXfs") inCellXfs = false;
        }
        void text(std::string_view) override {}
    } styles;
    PartBytes bytes(za, path, part, limit, meter);
    if (bytes.exists()) readPart(bytes, styles);
    return styles.out;
}

// The shared strings, in their order (each item's text runs, its phonetic
// runs left out), as the cells give them: the characters a spreadsheet
// writes as their codes decoded, and which of them held such codes. They are
// held as one block of their UTF-8, each item where the next one's offset
// (four bytes an item) says it ends, and each cell's QString made as the cell
// is read. Past the bytes it may hold in memory the block goes to a temporary file of the
// reading's own (its owner's alone, removed with it), read back through a few
// pages held: spreadsheets write their shared texts in the order the cells
// first use them, so the cells' readings run through the file mostly forward.
class SharedTexts {
public:
    SharedTexts() : SharedTexts(0) {}
    explicit SharedTexts(qint64 held) : starts_(1, 0), most_(held) {}
    SharedTexts(SharedTexts&&) = default;
    SharedTexts& operator=(SharedTexts&&) = default;

    qsizetype size() const { return qsizetype(starts_.size()) - 1; }
    void reserve(qsizetype items) { starts_.reserve(size_t(items) + 1); }

    // Adds the next item's UTF-8 (its codes decoded); false when the
    // temporary file takes no more (a full disk).
    bool add(std::string_view utf8, bool escaped) {
        const quint64 end = quint64(starts_.back()) + utf8.size();
        if (end > std::numeric_limits<quint32>::max()) return false;
        held_.append(utf8);
        starts_.push_back(quint32(end));
        escaped_.push_back(escaped);
        if (qint64(held_.size()) > (file_ ? qint64(kWriteBytes) : most_)) return spill();
        return true;
    }
    // All items are added: false when the file could not take the last of them.
    bool finish() {
        if (!file_ || held_.empty()) return true;
        return spill();
    }

    bool escaped(qsizetype i) const { return escaped_[size_t(i)]; }
    // Whether the item's text is empty (told without reading it).
    bool isEmpty(qsizetype i) const { return starts_[size_t(i)] == starts_[size_t(i) + 1]; }
    // The item's text; throws std::runtime_error when its file cannot be read back.
    // A short item read lately is given again as the same QString.
    QString text(qsizetype i) const {
        const quint32 from = starts_[size_t(i)], to = starts_[size_t(i) + 1];
        Recent* recent = nullptr;
        if (to - from <= kRecentBytes) {
            if (recent_.empty()) recent_.resize(kRecent);
            recent = &recent_[size_t(i) % kRecent];
            if (recent->item == i) return recent->text;
        }
        QString text = readText(from, to);
        if (recent) *recent = Recent{i, text};
        return text;
    }

private:
    QString readText(quint32 from, quint32 to) const {
        if (!file_) return QString::fromUtf8(held_.data() + from, qsizetype(to - from));
        read_.resize(to - from);
        for (quint32 at = from; at < to;) {
            const qint64 page = at / kPageBytes;
            const QByteArray& bytes = this->page(page);
            const qsizetype in = qsizetype(at - page * kPageBytes);
            const qsizetype n = std::min<qsizetype>(bytes.size() - in, qsizetype(to - at));
            if (n <= 0) throw std::runtime_error("the workbook's shared texts cannot be read back from their file");
            std::memcpy(read_.data() + (at - from), bytes.constData() + in, size_t(n));
            at += quint32(n);
        }
        return QString::fromUtf8(read_.data(), qsizetype(read_.size()));
    }

    // The items read lately, by their number (each in its slot): the texts
    // of at most kRecentBytes bytes, which a sheet's cells repeat (a group,
    // a unit, a form), so that each is decoded once and its cells share it.
    // They hold at most kRecent such texts.
    struct Recent {
        qsizetype item = -1;
        QString text;
    };
    static constexpr size_t kRecent = 4096;
    static constexpr quint32 kRecentBytes = 64;
    mutable std::vector<Recent> recent_;

    static constexpr qsizetype kWriteBytes = qsizetype(1) << 20;
    static constexpr qint64 kPageBytes = qint64(1) << 16;
    static constexpr int kPages = 64; // 4 MB held of the file

    // Writes the held bytes to the file (made at the first spill).
    bool spill() {
        if (!file_) {
            file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/corvena-texts-XXXXXX"));
            if (!file_->open()) return false;
        }
        const qint64 n = qint64(held_.size());
        if (file_->write(held_.data(), n) != n) return false;
        held_.clear();
        if (held_.capacity() > size_t(kWriteBytes) * 2) held_.shrink_to_fit();
        return true;
    }

    // The page's bytes, read from the file unless held (the page used least
    // lately makes room).
    const QByteArray& page(qint64 index) const {
        if (last_ >= 0 && pages_[size_t(last_)].index == index) return pages_[size_t(last_)].bytes;
        ++tick_;
        int slot = 0;
        for (int i = 0; i < int(pages_.size()); ++i) {
            if (pages_[size_t(i)].index == index) {
                pages_[size_t(i)].used = tick_;
                last_ = i;
                return pages_[size_t(i)].bytes;
            }
            if (pages_[size_t(i)].used < pages_[size_t(slot)].used) slot = i;
        }
        if (pages_.size() < size_t(kPages)) {
            pages_.push_back({});
            slot = int(pages_.size()) - 1;
        }
        Page& p = pages_[size_t(slot)];
        p.index = -1;
        if (!file_->seek(index * kPageBytes)) throw std::runtime_error("the shared texts' file cannot be read");
        p.bytes = file_->read(kPageBytes);
        p.index = index;
        p.used = tick_;
        last_ = slot;
        return p.bytes;
    }

    struct Page {
        qint64 index = -1;
        QByteArray bytes;
        quint64 used = 0;
    };
    std::vector<quint32> starts_; // each item's offset in the block, then the block's end
    std::vector<bool> escaped_;
    std::string held_;            // the block, or (with a file) what is not written yet
    qint64 most_;                 // the bytes held before the file is made
    std::unique_ptr<QTemporaryFile> file_;
    mutable std::vector<Page> pages_;
    mutable quint64 tick_ = 0;
    mutable int last_ = -1;
    mutable std::string read_;
};
SharedTexts sharedStrings(zip_t* za, const QString& path, const QString& part, qint64 limit, int most, qint64 held,
                          Meter* meter) {
    struct Strings : XmlHandler {
        const PartBytes* bytes = nullptr;
        int most = 0;
        qint64 stated = 0; // the items the part says it holds (0: not said)
        qint64 beyond = 0; // the items past `most`
        bool full = false; // the temporary file took no more
        SharedTexts out;
        CellText item;
        bool inItem = false;
        int phonetic = 0;
        int depth = 0;
        int textDepth = 0; // the depth of the text run read, 0 outside one
        void start(std::string_view name, const char** attributes) override {
            ++depth;
            if (textDepth > 0) return;
            if (name == "sst" && depth == 1) {
                stated = valueText(attributeValue(attributes, "uniqueCount")).toLongLong();
                if (stated > 0) out.reserve(qsizetype(std::min<qint64>(stated, most)));
            } else if (name == "si") {
                inItem = true;
                item.clear();
            } else if (name == "rPh") {
                ++phonetic;
            } else if (inItem && phonetic == 0 && name == "t") {
                textDepth = depth;
            }
        }
        void end(std::string_view name) override {
            const int ending = depth--;
            if (textDepth > 0) {
                if (ending == textDepth) textDepth = 0;
                return;
            }
            if (name == "rPh") {
                --phonetic;
            } else if (name == "si") {
                inItem = false;
                if (out.size() >= most || full) {
                    // Past the limit the items are counted, not kept (the
                    // part's bytes are bounded still), so the refusal can
                    // tell how many there are.
                    ++beyond;
                    return;
                }
                const std::string_view text = item.bytes();
                const bool escaped = text.find("_x") != std::string_view::npos;
                const bool kept = escaped ? out.add(decodeEscapes(item.toString()).toUtf8().toStdString(), true)
                                          : out.add(text, false);
                if (!kept) full = true;
            }
        }
        void text(std::string_view piece) override {
            if (textDepth > 0) item.append(piece, *bytes);
        }
    } strings;
    // Unpacked on a thread of its own while its texts are read.
    PartBytes bytes(za, path, part, limit, meter, true, ReadRefused::Kind::LargeSharedStrings);
    if (!bytes.exists()) return {};
    strings.bytes = &bytes;
    strings.most = most;
    strings.out = SharedTexts(held);
    readPartScanned(za, bytes, limit, strings);
    if (!strings.full && !strings.out.finish()) strings.full = true;
    if (strings.full)
        throw ReadRefused(ReadRefused::Kind::LargeSharedStrings,
                          refusalText(path, QStringLiteral("the temporary disk (%1) has no room for the shared texts "
                                                           "of its part %2")
                                                .arg(QDir::tempPath(), part))
                              .toStdString());
    if (strings.beyond > 0)
        throw ReadRefused(ReadRefused::Kind::LargeSharedStrings,
                          refusalText(path, QStringLiteral("its part %1 holds more than the %2 shared texts a workbook "
                                                           "may hold")
                                                .arg(part)
                                                .arg(most))
                              .toStdString(),
                          std::max(strings.stated, qint64(most) + strings.beyond), most);
    return std::move(strings.out);
}

// "_x000D_" and the like: the characters a spreadsheet writes as their codes
// in a text ("_x005F_" for an underscore that would start one).
QString decodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') &&
            text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The column and row of a cell reference ("AB12" -> 27, 11); none when it is
// no reference (its letters and digits are ASCII's).
std::optional<std::pair<int, int>> reference(std::string_view ref) {
    size_t i = 0;
    qint64 column = 0, row = 0;
    for (; i < ref.size(); ++i) {
        const char c = ref[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') break;
        column = column * 26 + (upper - 'A' + 1);
        if (column > kMaxColumns) return std::nullopt;
    }
    const size_t letters = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
        row = row * 10 + (ref[i] - '0');
        if (row > kMaxRows) return std::nullopt;
    }
    if (i != ref.size() || row == 0 || letters == 0) return std::nullopt;
    return std::make_pair(int(column) - 1, int(row) - 1);
}

// A date serial number as the day (and time) it stands for.
QVariant dateValue(double serial, bool from1904, Shown shown) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return serial;
    const double whole = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - whole) * 86400000.0));
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(ms, 86399999)));
    if (shown == Shown::Time && whole == 0) return time;
    QDate day;
    const qint64 n = qint64(whole);
    if (from1904) day = QDate(1904, 1, 1).addDays(n);
    // The 1900 system counts a 29 February 1900 that never was.
    else if (n < 60) day = QDate(1899, 12, 31).addDays(n);
    else if (n == 60) day = QDate(1900, 2, 28);
    else day = QDate(1899, 12, 30).addDays(n);
    if (ms == 0) return day;
    return QDateTime(day, time);
}

// A small decimal number as its digits alone give it (most attributes'
// values: at most nine digits, which an int holds); else as Qt reads one
// (blanks around it, a sign, a number an int does not hold), 0 when it is none.
int integerOf(std::string_view text, bool* ok = nullptr) {
    int n = 0;
    size_t digits = 0;
    for (; digits < 9 && digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits)
        n = n * 10 + (text[digits] - '0');
    if (digits > 0 && digits == text.size()) {
        if (ok) *ok = true;
        return n;
    }
    return QByteArrayView(text.data(), qsizetype(text.size())).toInt(ok);
}

// A number as most cells write it ("-12.35": a minus or none, at most
// fifteen digits with a point between two of them or none), read without
// making a text of it. Its digits, a whole number below 2^53, divided by a
// power of ten a double holds exactly, round once: the nearest double, as
// the reading of any decimal text gives it. False for anything else.
bool plainNumber(std::string_view v, double& number) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    qint64 digits = 0;
    int count = 0, decimals = 0;
    bool point = false, digitLast = false;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + (c - '0');
            decimals += point ? 1 : 0;
            digitLast = true;
        } else if (c == '.' && !point && digitLast) {
            point = true;
            digitLast = false;
        } else {
            return false;
        }
    }
    if (!digitLast) return false;
    number = double(digits) / kTens[decimals];
    if (negative) number = -number;
    return true;
}

// The rows of a worksheet as its XML is parsed: each row that has cells is
// gathered into `into` and the parsing paused at its end, for the caller to
// take. The cells' references and counts are checked as each cell starts.
class SheetRows : public XmlHandler {
public:
    const PartBytes* bytes = nullptr;
    XmlParser* xml = nullptr;
    bool from1904 = false;
    QList<Shown> formats;
    SharedTexts strings;
    std::vector<Cell>* into = nullptr; // the row read
    int found = -1;                    // its number, -1 while none is read
    std::vector<bool> readColumns;     // the columns whose values are made (SheetReader::readColumns); empty: all

    void start(std::string_view name, const char** attributes) override {
        if (found >= 0) throw std::logic_error("a worksheet's parsing went on past its pause");
        ++depth_;
        if (textDepth_ > 0 || ended_) return;
        if (cellDepth_ > 0) {
            if (isDepth_ > 0) {
                if (nameIs(name, "rPh")) phonetic_ = true;
                else if (nameIs(name, "t") && !phonetic_) collect(&inline_);
            } else if (nameIs(name, "v")) {
                v_.clear();
                haveV_ = true;
                collect(&v_);
            } else if (nameIs(name, "is")) {
                isDepth_ = depth_;
                phonetic_ = false;
            }
        } else if (rowDepth_ > 0) {
            if (nameIs(name, "c")) {
                const char *r = nullptr, *t = nullptr, *s = nullptr;
                for (const char** a = attributes; *a; a += 2) {
                    std::string_view local;
                    if (!attributeName(a[0], local) || local.size() != 1) continue;
                    if (local[0] == 'r') r = a[1];
                    else if (local[0] == 't') t = a[1];
                    else if (local[0] == 's') s = a[1];
                }
                startCell(viewOf(r), viewOf(t), viewOf(s));
            }
        } else if (nameIs(name, "sheetData")) {
            inData_ = true;
        } else if (inData_ && nameIs(name, "row")) {
            startRow(viewOf(attributeValue(attributes, "r")));
        }
    }

    // A plain row taken whole, as its events would be taken one by one.
    bool plainRow(const PlainRow& row) override {
        // Only where the row's start would start a row (else its events tell what it is).
        if (found >= 0 || textDepth_ > 0 || ended_ || cellDepth_ > 0 || rowDepth_ > 0 || !inData_) return false;
        // Plain names hold no prefix: the local name is the name.
        std::optional<std::string_view> r;
        for (size_t i = 0; i < row.attributeCount; ++i)
            if (nameIs(row.attributes[i].name, "r")) r = row.attributes[i].value;
        ++depth_;
        startRow(r);
        for (size_t k = 0; k < row.cellCount; ++k) {
            const PlainCell& c = row.cells[k];
            std::optional<std::string_view> ref, t, s;
            for (size_t i = 0; i < c.attributeCount; ++i) {
                const PlainAttribute& a = c.attributes[i];
                if (a.name.size() != 1) continue;
                if (a.name[0] == 'r') ref = a.value;
                else if (a.name[0] == 't') t = a.value;
                else if (a.name[0] == 's') s = a.value;
            }
            ++depth_;
            startCell(ref, t, s);
            if (c.value) {
                // The v's text stands in the parser's block while the row is taken.
                v_.see(c.text, *bytes);
                haveV_ = true;
            } else if (c.inlineText && !c.text.empty()) {
                // The t's text (within the is, no phonetic run), as collected.
                inline_.see(c.text, *bytes);
            }
            endCell();
            --depth_;
        }
        --depth_;
        rowDepth_ = 0;
        if (!into->empty()) {
            found = row_;
            xml->pause();
        }
        return true;
    }

    void end(std::string_view name) override {
        const int ending = depth_--;
        if (ended_) return;
        if (textDepth_ > 0) {
            if (ending == textDepth_) textDepth_ = 0;
            return;
        }
        if (isDepth_ > 0) {
            if (ending == isDepth_) isDepth_ = 0;
            else if (nameIs(name, "rPh")) phonetic_ = false;
            return;
        }
        if (ending == cellDepth_) {
            endCell();
        } else if (ending == rowDepth_) {
            rowDepth_ = 0;
            if (!into->empty()) {
                found = row_;
                xml->pause();
            }
        } else if (rowDepth_ == 0 && nameIs(name, "sheetData")) {
            // The data ends here: the rest of the part is only checked.
            ended_ = true;
        }
    }

    void text(std::string_view piece) override {
        if (textDepth_ > 0) target_->append(piece, *bytes);
    }

private:
    // A cell's type, as its "t" gives it (any other: a number).
    enum class Type { Number, Shared, Inline, Text, Error, Truth, Date };

    void collect(CellText* target) {
        target_ = target;
        textDepth_ = depth_;
    }

    static std::optional<std::string_view> viewOf(const char* value) {
        if (!value) return std::nullopt;
        return std::string_view(value);
    }
    static QString valueText(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

    // A row starts: its "r" attribute's value, none when it has none.
    void startRow(std::optional<std::string_view> r) {
        if (!r || r->empty()) {
            ++row_;
        } else {
            bool ok = false;
            const int n = integerOf(*r, &ok);
            if (!ok || n < 1 || n > kMaxRows) refuse(bytes->path(), QStringLiteral("a row numbered \"%1\"").arg(valueText(*r)));
            row_ = n - 1;
        }
        rowDepth_ = depth_;
        column_ = -1;
        into->clear();
        // The row's number as its cells' references write it.
        rowDigitsLength_ = 0;
        char digits[16];
        for (int left = row_ + 1; left > 0; left /= 10) digits[rowDigitsLength_++] = char('0' + left % 10);
        std::reverse_copy(digits, digits + rowDigitsLength_, rowDigits_);
    }

    // The column of a reference of capital letters and the row's own number
    // as startRow wrote it ("AB12" in row 12), most cells' form; none for any
    // other, which reference() reads (the same column, and its row).
    std::optional<int> columnInRow(std::string_view ref) const {
        size_t i = 0;
        int column = 0;
        for (; i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) column = column * 26 + (ref[i] - 'A' + 1);
        if (i == 0 || column > kMaxColumns || ref.size() - i != rowDigitsLength_ ||
            std::memcmp(ref.data() + i, rowDigits_, rowDigitsLength_) != 0)
            return std::nullopt;
        return column - 1;
    }

    // A cell starts: the values of its "r", "t" and "s" attributes (whatever their prefix), none where it has none.
    void startCell(std::optional<std::string_view> r, std::optional<std::string_view> t,
                   std::optional<std::string_view> s) {
        type_ = typeOf(t ? *t : std::string_view());
        style_ = s ? integerOf(*s) : 0;
        refLength_ = 0;
        if (!r || r->empty()) {
            ++column_;
        } else {
            const std::string_view ref = *r;
            if (const std::optional<int> inRow = columnInRow(ref)) {
                column_ = *inRow;
            } else {
                const auto at = reference(ref);
                if (!at || at->second != row_)
                    refuse(bytes->path(), QStringLiteral("the cell reference \"%1\" in row %2").arg(valueText(ref)).arg(row_ + 1));
                column_ = at->first;
            }
            // A reference is at most "XFD1048576".
            refLength_ = std::min(ref.size(), sizeof ref_);
            std::memcpy(ref_, ref.data(), refLength_);
        }
        if (column_ >= kMaxColumns)
            refuse(bytes->path(), QStringLiteral("a cell beyond the last column in row %1").arg(row_ + 1));
        // A reference may name a column again: the cells a row holds are
        // counted, not only where they stand.
        if (into->size() >= size_t(kMaxColumns))
            refuse(bytes->path(), QStringLiteral("row %1 holds more cells than a row has columns").arg(row_ + 1));
        cellDepth_ = depth_;
        v_.clear();
        inline_.clear();
        haveV_ = false;
    }

    static Type typeOf(std::string_view t) {
        if (nameIs(t, "s")) return Type::Shared;
        if (nameIs(t, "inlineStr")) return Type::Inline;
        if (nameIs(t, "str")) return Type::Text;
        if (nameIs(t, "e")) return Type::Error;
        if (nameIs(t, "b")) return Type::Truth;
        if (nameIs(t, "d")) return Type::Date;
        return Type::Number;
    }

    void endCell() {
        cellDepth_ = 0;
        if (size_t(column_) < readColumns.size() && !readColumns[size_t(column_)]) {
            if (holdsValue()) into->push_back({column_, QVariant(), false, true});
            return;
        }
        bool shared = false;
        QVariant value = cellValue(shared);
        if (isValue(value)) into->push_back({column_, std::move(value), shared});
    }

    // What a cell gives: a value, not an empty text.
    static bool isValue(const QVariant& value) {
        return value.isValid() &&
               !(value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isEmpty());
    }

    // Whether the cell just ended gives a value (isValue(cellValue())),
    // told without making it for the kinds a sheet is mostly made of: a
    // shared text that is not empty (the index checked as cellValue checks
    // it), an inline text or a number's text of some bytes (decoding them
    // leaves some characters; a number's text that is no number is its
    // value).
    bool holdsValue() const {
        switch (type_) {
        case Type::Shared: return !strings.isEmpty(sharedIndex());
        case Type::Inline: return !inline_.bytes().empty();
        case Type::Number: return haveV_ && !v_.bytes().empty();
        case Type::Text:
        case Type::Error:
        case Type::Truth:
        case Type::Date: break;
        }
        bool shared = false;
        return isValue(cellValue(shared));
    }

    static bool isAscii(std::string_view v) {
        return std::all_of(v.cbegin(), v.cend(), [](char c) { return uchar(c) < 0x80; });
    }

    // The shared text a cell of that type names; refused when the workbook
    // holds none such.
    int sharedIndex() const {
        const std::string_view v = v_.bytes();
        bool ok = false;
        int index = -1;
        if (!v.empty() && v.size() <= 9 && std::all_of(v.cbegin(), v.cend(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Its digits alone, as spreadsheets write it.
            index = 0;
            for (const char c : v) index = index * 10 + (c - '0');
            ok = true;
        } else if (isAscii(v)) {
            index = QByteArrayView(v.data(), qsizetype(v.size())).trimmed().toInt(&ok);
        } else {
            index = v_.toString().trimmed().toInt(&ok);
        }
        if (!ok || index < 0 || index >= strings.size())
            refuse(bytes->path(), QStringLiteral("the cell %1 names a shared text the workbook does not hold")
                                      .arg(QString::fromLatin1(ref_, qsizetype(refLength_))));
        return index;
    }

    // The value of the cell just ended.
    QVariant cellValue(bool& shared) const {
        const std::string_view v = v_.bytes();
        // A text past ASCII is trimmed and read as a QString is (its blanks are Unicode's).
        const auto trimmed = [&] {
            return isAscii(v) ? QString::fromLatin1(QByteArrayView(v.data(), qsizetype(v.size())).trimmed())
                              : v_.toString().trimmed();
        };
        switch (type_) {
        case Type::Shared: {
            const int index = sharedIndex();
            shared = !strings.escaped(index);
            return strings.text(index);
        }
        case Type::Inline: return inline_.decoded();
        case Type::Text:
        case Type::Error: return haveV_ ? QVariant(v_.decoded()) : QVariant();
        case Type::Truth:
            if (!haveV_) return QVariant();
            return trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case Type::Date: {
            const QString t = trimmed();
            const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (at.isValid()) return at.time() == QTime(0, 0) ? QVariant(at.date()) : QVariant(at);
            if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid()) return d;
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        case Type::Number: break;
        }
        if (!haveV_) return QVariant();
        double number = 0;
        bool ok = plainNumber(v, number);
        if (!ok)
            number = isAscii(v) ? QByteArrayView(v.data(), qsizetype(v.size())).trimmed().toDouble(&ok)
                                : trimmed().toDouble(&ok);
        if (!ok) return v_.toString();
        const Shown shown = style_ >= 0 && style_ < formats.size() ? formats[style_] : Shown::Number;
        return shown == Shown::Number ? QVariant(number) : dateValue(number, from1904, shown);
    }

    int depth_ = 0;
    bool inData_ = false, ended_ = false;
    int row_ = -1, column_ = -1;
    // The row's number in decimal digits (startRow).
    char rowDigits_[16] = {};
    size_t rowDigitsLength_ = 0;
    // The depths of the row, the cell, its inline string and the text read
    // (0 outside each).
    int rowDepth_ = 0, cellDepth_ = 0, isDepth_ = 0, textDepth_ = 0;
    bool phonetic_ = false;
    CellText* target_ = nullptr;
    // The cell read: its reference, type and style, its value's text, its inline string.
    char ref_[16] = {};
    size_t refLength_ = 0;
    Type type_ = Type::Number;
    int style_ = 0;
    CellText v_, inline_;
    bool haveV_ = false;
};

}  // namespace

bool isZipPackage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(4) == QByteArray("PK\x03\x04", 4);
}

// What a SheetReader holds while the sheet is read: the package, and the
// worksheet's bytes and parser at the row they reached.
struct SheetReader::State {
    QString path;
    ArchiveCloser za;
    Meter meter;
    QString name;
    QString sheetPart;
    qint64 sheetBytes = 0;
    std::unique_ptr<PartBytes> sheet;
    SheetRows rows;
    std::unique_ptr<XmlParser> xml;
    bool paused = false; // the parser paused within its block
    bool last = false;   // the part's last block is given
};

SheetReader::SheetReader(const QString& path, const ReadLimits& limits, Progress progress)
    : d_(std::make_unique<State>()) {
    State& s = *d_;
    s.path = path;
    s.meter.progress = std::move(progress);
    int code = 0;
    s.za.za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!s.za.za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        refuse(path, QStringLiteral("it is no zip package (%1)").arg(text));
    }
    zip_t* za = s.za.za;
    if (zip_get_num_entries(za, 0) > limits.entries)
        refuse(path, QStringLiteral("it holds more than %1 parts").arg(limits.entries));

    // The workbook part: the package's office document, or where spreadsheets put it.
    QString workbook = QStringLiteral("xl/workbook.xml");
    for (const Relationship& r : relationships(za, path, QString(), limits.partBytes, &s.meter))
        if (r.type == QLatin1String("officeDocument")) workbook = r.target;

    struct Book : XmlHandler {
        QString firstSheetId, name;
        bool from1904 = false;
        void start(std::string_view element, const char** attributes) override {
            if (element == "workbookPr") {
                const QString v = valueText(attributeValue(attributes, "date1904"));
                from1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (element == "sheet" && firstSheetId.isEmpty()) {
                firstSheetId = valueText(attributeValue(attributes, "id"));
                name = valueText(attributeValue(attributes, "name"));
            }
        }
        void end(std::string_view) override {}
        void text(std::string_view) override {}
    } book;
    {
        PartBytes bytes(za, path, workbook, limits.partBytes, &s.meter);
        if (!bytes.exists()) refuse(path, QStringLiteral("it holds no workbook (it is no .xlsx file)"));
        readPart(bytes, book);
    }
    if (book.firstSheetId.isEmpty()) refuse(path, QStringLiteral("its workbook lists no worksheet"));
    s.name = book.name;
    s.rows.from1904 = book.from1904;
    const QHash<QString, Relationship> rels = relationships(za, path, workbook, limits.partBytes, &s.meter);
    QString sheetPart, stringsPart, stylesPart;
    for (auto it = rels.cbegin(); it != rels.cend(); ++it) {
        if (it.key() == book.firstSheetId) sheetPart = it->target;
        if (it->type == QLatin1String("sharedStrings")) stringsPart = it->target;
        if (it->type == QLatin1String("styles")) stylesPart = it->target;
    }
    if (sheetPart.isEmpty()) refuse(path, QStringLiteral("its first worksheet is not in the package"));

    // What is left to read, as the package states it: the measure of the progress told.
    s.meter.total = s.meter.done + statedSize(za, stylesPart) + statedSize(za, stringsPart) + statedSize(za, sheetPart);
    s.rows.formats = cellFormats(za, path, stylesPart, limits.partBytes, &s.meter);
    s.rows.strings = sharedStrings(za, path, stringsPart, limits.sharedStringsBytes, limits.sharedStrings,
                                   limits.heldSharedBytes, &s.meter);

    s.sheet = std::make_unique<PartBytes>(za, path, sheetPart, limits.sheetBytes, &s.meter, true,
                                          ReadRefused::Kind::LargeSheet);
    if (!s.sheet->exists()) refuse(path, QStringLiteral("its first worksheet is not in the package"));
    s.sheetPart = sheetPart;
    s.sheetBytes = limits.sheetBytes;
    s.xml = std::make_unique<XmlParser>(s.rows, kMaxRunBytes, XmlParser::kMaxDepth, true);
    // SheetRows pauses only at a row's end.
    s.xml->readPlainItems();
    s.rows.bytes = s.sheet.get();
    s.rows.xml = s.xml.get();
}

SheetReader::~SheetReader() = default;

QString SheetReader::sheetName() const { return d_->name; }

void SheetReader::readColumns(std::vector<bool> columns) { d_->rows.readColumns = std::move(columns); }

bool SheetReader::next(int& row, std::vector<Cell>& cells) {
    State& s = *d_;
    cells.clear();
    s.rows.into = &cells;
    s.rows.found = -1;
    try {
        while (s.rows.found < 0) {
            if (s.paused) {
                s.paused = !s.xml->resume();
            } else if (s.last) {
                return false;
            } else {
                const QByteArrayView block = s.sheet->next();
                s.last = block.isEmpty();
                s.paused = !s.xml->parse(block, s.last);
            }
        }
    } catch (const XmlParser::Fault& f) {
        if (f.kind() != XmlParser::Fault::Malformed || !s.xml->tookFast()) s.sheet->refuseXml(f);
        // The line and column where expat alone meets the fault.
        XmlParser::Fault where = f;
        try {
            PartBytes again(s.za.za, s.path, s.sheetPart, s.sheetBytes, nullptr);
            where = XmlParser::refound(f, [&] { return again.next(); }, kMaxRunBytes);
        } catch (const ReadRefused&) {
        }
        s.sheet->refuseXml(where);
    }
    row = s.rows.found;
    return true;
}

void readFirstSheet(const QString& path, const RowSink& sink, QString* sheetName, const ReadLimits& limits,
                    const Progress& progress) {
    SheetReader reader(path, limits, progress);
    if (sheetName) *sheetName = reader.sheetName();
    int row = 0;
    std::vector<Cell> cells;
    while (reader.next(row, cells)) sink(row, cells);
}

}  // namespace Xlsx
