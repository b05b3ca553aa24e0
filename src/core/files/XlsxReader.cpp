#include "core/files/XlsxReader.h"

#include "core/files/XlsxBook.h"
#include "core/files/XmlTokens.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Xlsx {

namespace {

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("The workbook %1 cannot be read: %2").arg(path, why).toStdString());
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

// One part of the package as a stream of XML tokens, unpacked a block at a
// time as the XML reader asks for more.
class PartStream {
public:
    PartStream(zip_t* za, const QString& path, const QString& part, qint64 limit, Meter* meter = nullptr)
        : path_(path), part_(part), limit_(limit), meter_(meter) {
        const zip_int64_t index = zip_name_locate(za, part.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0) refuse(path_, QString::fromLocal8Bit(zip_strerror(za)));
        if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > zip_uint64_t(limit_)) tooLarge();
        entry_.f = zip_fopen_index(za, zip_uint64_t(index), 0);
        if (!entry_.f) refuse(path_, QString::fromLocal8Bit(zip_strerror(za)));
        buffer_.resize(1 << 16);
    }

    bool exists() const { return entry_.f != nullptr; }
    QXmlStreamReader& xml() { return xml_; }

    // The next token; false at the end of the part.
    bool next() {
        for (;;) {
            const QXmlStreamReader::TokenType t = xml_.readNext();
            if (!xml_.hasError()) {
                sinceToken_ = 0;
                if (t == QXmlStreamReader::DTD) refuse(path_, part_ + QStringLiteral(" holds a document type declaration"));
                return t != QXmlStreamReader::EndDocument;
            }
            if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError || !feed())
                refuse(path_, QStringLiteral("%1 is not well-formed XML (%2)").arg(part_, xml_.errorString()));
        }
    }

    // Moves to the next start of an element of that local name; false at the end.
    bool nextStart(QStringView name) {
        while (next())
            if (xml_.isStartElement() && xml_.name() == name) return true;
        return false;
    }

    // The text of the element just started, up to its end (the text of the
    // elements inside it too), added to `text`: a text past what a cell
    // holds is refused.
    void appendElementText(QString& text) {
        int depth = 1;
        while (depth > 0 && next()) {
            if (xml_.isStartElement()) ++depth;
            else if (xml_.isEndElement()) --depth;
            else if (xml_.isCharacters()) {
                if (text.size() + xml_.text().size() > kMaxCellCharacters) tooLong();
                text += xml_.text();
            }
        }
    }
    QString elementText() {
        QString text;
        appendElementText(text);
        return text;
    }
    [[noreturn]] void tooLong() const {
        refuse(path_, QStringLiteral("its part %1 holds a text longer than the %2 characters a cell holds")
                          .arg(part_)
                          .arg(kMaxCellCharacters));
    }

private:
    bool feed() {
        if (done_) return false;
        const zip_int64_t n = zip_fread(entry_.f, buffer_.data(), zip_uint64_t(buffer_.size()));
        if (n < 0) refuse(path_, QString::fromLocal8Bit(zip_file_strerror(entry_.f)));
        if (n == 0) {
            done_ = true;
            return false;
        }
        total_ += n;
        if (total_ > limit_) tooLarge();
        // The XML reader holds a run (a text, blanks, a tag) whole until it
        // ends: one longer than a cell's text can be written in is refused.
        sinceToken_ += n;
        if (sinceToken_ > kMaxRunBytes)
            refuse(path_, QStringLiteral("its part %1 holds a run of more than %2 MB without a break, longer than a "
                                         "cell's text can be")
                              .arg(part_)
                              .arg(kMaxRunBytes >> 20));
        xml_.addData(QByteArray(buffer_.constData(), qsizetype(n)));
        if (meter_) meter_->add(n);
        return true;
    }
    [[noreturn]] void tooLarge() const {
        refuse(path_, QStringLiteral("its part %1 is larger than the %2 MB such a part may hold")
                          .arg(part_)
                          .arg(limit_ >> 20));
    }

    QString path_;
    QString part_;
    qint64 limit_;
    Meter* meter_;
    EntryCloser entry_;
    QByteArray buffer_;
    QXmlStreamReader xml_;
    qint64 total_ = 0;
    qint64 sinceToken_ = 0; // bytes fed since the reader last gave a token
    bool done_ = false;
};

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

// The worksheet's tokens as the rows are read from them, from either
// reader: the program's own (XmlTokens, for a UTF-8 part, the kind every
// spreadsheet writes) or Qt's (QtSheetTokens, for any other encoding).
class FastSheetTokens {
public:
    // Opens the part; none when the package holds no such part, or when its
    // first bytes tell an encoding other than UTF-8.
    static std::unique_ptr<FastSheetTokens> open(zip_t* za, const QString& path, const QString& part, qint64 limit,
                                                 Meter* meter) {
        const zip_int64_t index = zip_name_locate(za, part.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0) return nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(index), 0, &st) != 0) refuse(path, QString::fromLocal8Bit(zip_strerror(za)));
        std::unique_ptr<FastSheetTokens> t(new FastSheetTokens(path, part, limit, meter));
        if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > zip_uint64_t(limit)) t->tooLarge();
        t->entry_.f = zip_fopen_index(za, zip_uint64_t(index), 0);
        if (!t->entry_.f) refuse(path, QString::fromLocal8Bit(zip_strerror(za)));
        QByteArray first(1 << 16, Qt::Uninitialized);
        first.resize(qsizetype(t->read(first.data(), first.size(), false)));
        if (!XmlTokens::isUtf8Document(first)) return nullptr;
        if (meter) meter->add(first.size());
        FastSheetTokens* self = t.get();
        t->ahead_ = std::make_unique<UnpackAhead>(t->entry_.f);
        t->tokens_ = std::make_unique<XmlTokens>([self](char* into, qint64 most) { return self->readAhead(into, most); },
                                                 kMaxRunBytes, std::move(first));
        return t;
    }

    bool next() {
        try {
            return tokens_->next();
        } catch (const XmlTokens::Fault& f) {
            switch (f.kind()) {
            case XmlTokens::Fault::Doctype: refuse(path_, part_ + QStringLiteral(" holds a document type declaration"));
            case XmlTokens::Fault::LongRun:
                refuse(path_, QStringLiteral("its part %1 holds a run of more than %2 MB without a break, longer than a "
                                             "cell's text can be")
                                  .arg(part_)
                                  .arg(kMaxRunBytes >> 20));
            case XmlTokens::Fault::TooDeep:
            case XmlTokens::Fault::Malformed: break;
            }
            refuse(path_, QStringLiteral("%1 is not well-formed XML (%2)").arg(part_, QString::fromStdString(f.what())));
        }
    }
    bool isStart() const { return tokens_->isStart(); }
    bool isEnd() const { return tokens_->isEnd(); }
    bool isText() const { return tokens_->isText(); }
    bool nameIs(QLatin1StringView name) const { return tokens_->name() == QByteArrayView(name.data(), name.size()); }
    QString attribute(QLatin1StringView name) const {
        return tokens_->attribute(QByteArrayView(name.data(), name.size()));
    }
    void appendText(QString& text) const { tokens_->appendText(text); }
    [[noreturn]] void tooLong() const {
        refuse(path_, QStringLiteral("its part %1 holds a text longer than the %2 characters a cell holds")
                          .arg(part_)
                          .arg(kMaxCellCharacters));
    }

private:
    FastSheetTokens(const QString& path, const QString& part, qint64 limit, Meter* meter)
        : path_(path), part_(part), limit_(limit), meter_(meter) {}
    qint64 read(char* into, qint64 most, bool metered) {
        const zip_int64_t n = zip_fread(entry_.f, into, zip_uint64_t(most));
        if (n < 0) refuse(path_, QString::fromLocal8Bit(zip_file_strerror(entry_.f)));
        total_ += n;
        if (total_ > limit_) tooLarge();
        if (metered && meter_ && n > 0) meter_->add(n);
        return n;
    }
    // The blocks the unpacking thread gives, as read() tells them.
    qint64 readAhead(char* into, qint64 most) {
        if (at_ >= block_.size()) {
            QString error;
            block_ = ahead_->take(error);
            at_ = 0;
            if (!error.isEmpty()) refuse(path_, error);
            total_ += block_.size();
            if (total_ > limit_) tooLarge();
            if (meter_ && !block_.isEmpty()) meter_->add(block_.size());
        }
        const qsizetype n = std::min<qsizetype>(qsizetype(most), block_.size() - at_);
        std::memcpy(into, block_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    [[noreturn]] void tooLarge() const {
        refuse(path_, QStringLiteral("its part %1 is larger than the %2 MB such a part may hold")
                          .arg(part_)
                          .arg(limit_ >> 20));
    }

    QString path_, part_;
    qint64 limit_;
    Meter* meter_;
    EntryCloser entry_;
    std::unique_ptr<UnpackAhead> ahead_; // before the entry closes, its thread ends
    QByteArray block_;
    qsizetype at_ = 0;
    qint64 total_ = 0;
    std::unique_ptr<XmlTokens> tokens_;
};

// Qt's XML reader as the rows are read from it.
struct QtSheetTokens {
    PartStream& part;
    bool next() { return part.next(); }
    bool isStart() const { return part.xml().isStartElement(); }
    bool isEnd() const { return part.xml().isEndElement(); }
    bool isText() const { return part.xml().isCharacters(); }
    bool nameIs(QLatin1StringView name) const { return part.xml().name() == name; }
    QString attribute(QLatin1StringView name) const {
        const QXmlStreamAttributes attributes = part.xml().attributes();
        for (const QXmlStreamAttribute& a : attributes)
            if (a.name() == name) return a.value().toString();
        return QString();
    }
    void appendText(QString& text) const { text += part.xml().text(); }
    [[noreturn]] void tooLong() const { part.tooLong(); }
};

// The text of the element just started, up to its end (the text of the
// elements inside it too), added to `text`: a text past what a cell holds is
// refused.
template <class Tokens>
void appendElementText(Tokens& t, QString& text) {
    int depth = 1;
    while (depth > 0 && t.next()) {
        if (t.isStart()) {
            ++depth;
        } else if (t.isEnd()) {
            --depth;
        } else if (t.isText()) {
            t.appendText(text);
            if (text.size() > kMaxCellCharacters) t.tooLong();
        }
    }
}

// The value of an attribute by its local name, whatever its prefix (a view
// into `attributes`).
QStringView attributeIn(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name) return a.value();
    return QStringView();
}
QString attribute(const QXmlStreamReader& xml, QStringView name) {
    const QXmlStreamAttributes attributes = xml.attributes();
    return attributeIn(attributes, name).toString();
}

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
    QHash<QString, Relationship> out;
    PartStream rels(za, path, relsOf(part), limit, meter);
    if (!rels.exists()) return out;
    while (rels.nextStart(u"Relationship")) {
        const QString type = attribute(rels.xml(), u"Type");
        out.insert(attribute(rels.xml(), u"Id"),
                   {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1), resolve(part, attribute(rels.xml(), u"Target"))});
    }
    return out;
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
    QList<Shown> out;
    if (part.isEmpty()) return out;
    PartStream styles(za, path, part, limit, meter);
    if (!styles.exists()) return out;
    QHash<int, QString> codes;
    bool inCellXfs = false;
    while (styles.next()) {
        QXmlStreamReader& x = styles.xml();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt") codes.insert(attribute(x, u"numFmtId").toInt(), attribute(x, u"formatCode"));
            else if (x.name() == u"cellXfs") inCellXfs = true;
            else if (inCellXfs && x.name() == u"xf") {
                const int id = attribute(x, u"numFmtId").toInt();
                out << shownBy(id, codes.value(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return out;
}

// The shared strings, in their order: each item's text runs, its phonetic
// runs left out.
QStringList sharedStrings(zip_t* za, const QString& path, const QString& part, qint64 limit, int most,
                          Meter* meter) {
    QStringList out;
    if (part.isEmpty()) return out;
    PartStream sst(za, path, part, limit, meter);
    if (!sst.exists()) return out;
    QString item;
    bool inItem = false;
    int phonetic = 0;
    while (sst.next()) {
        QXmlStreamReader& x = sst.xml();
        if (x.isStartElement()) {
            if (x.name() == u"si") {
                inItem = true;
                item.clear();
            } else if (x.name() == u"rPh") {
                ++phonetic;
            } else if (inItem && phonetic == 0 && x.name() == u"t") {
                sst.appendElementText(item);
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh") --phonetic;
            else if (x.name() == u"si") {
                if (out.size() >= most)
                    refuse(path, QStringLiteral("its part %1 holds more than the %2 shared texts a workbook may hold")
                                     .arg(part)
                                     .arg(most));
                out << item;
                inItem = false;
            }
        }
    }
    return out;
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

// The column and row of a cell reference ("AB12" -> 27, 11); none when it is no reference.
std::optional<std::pair<int, int>> reference(QStringView ref) {
    qsizetype i = 0;
    qint64 column = 0, row = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > kMaxColumns) return std::nullopt;
        ++i;
    }
    const qsizetype digits = i;
    while (i < ref.size() && ref[i].isDigit()) {
        row = row * 10 + (ref[i].unicode() - u'0');
        if (row > kMaxRows) return std::nullopt;
        ++i;
    }
    if (i != ref.size() || row == 0 || (digits == 0 && column == 0)) return std::nullopt;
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

}  // namespace

bool isZipPackage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(4) == QByteArray("PK\x03\x04", 4);
}

// What a SheetReader holds while the sheet is read: the package, the cell
// formats and shared texts, and the worksheet's stream at the row it reached.
struct SheetReader::State {
    QString path;
    ArchiveCloser za;
    Meter meter;
    QString name;
    bool from1904 = false;
    QList<Shown> formats;
    QStringList strings;
    // The worksheet, read by the program's own reader or (a part in another
    // encoding than UTF-8) by Qt's.
    std::unique_ptr<FastSheetTokens> fast;
    std::unique_ptr<PartStream> sheet;
    int row = -1;
    bool inData = false;
    bool ended = false;

    // The next row that has cells, as SheetReader::next.
    template <class Tokens>
    bool nextRow(Tokens& t, int& row, std::vector<Cell>& cells);
    // The cells of the row just started, up to its end.
    template <class Tokens>
    void readRow(Tokens& t, std::vector<Cell>& cells);
    // The value of the cell just started, up to its end; its reference and style given.
    template <class Tokens>
    QVariant cellValue(Tokens& t, const QString& ref, const QString& type, int style, bool& shared);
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

    QString firstSheetId;
    {
        PartStream book(za, path, workbook, limits.partBytes, &s.meter);
        if (!book.exists()) refuse(path, QStringLiteral("it holds no workbook (it is no .xlsx file)"));
        while (book.next()) {
            QXmlStreamReader& x = book.xml();
            if (!x.isStartElement()) continue;
            if (x.name() == u"workbookPr") {
                const QString v = attribute(x, u"date1904");
                s.from1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (x.name() == u"sheet" && firstSheetId.isEmpty()) {
                firstSheetId = attribute(x, u"id");
                s.name = attribute(x, u"name");
            }
        }
    }
    if (firstSheetId.isEmpty()) refuse(path, QStringLiteral("its workbook lists no worksheet"));
    const QHash<QString, Relationship> rels = relationships(za, path, workbook, limits.partBytes, &s.meter);
    QString sheetPart, stringsPart, stylesPart;
    for (auto it = rels.cbegin(); it != rels.cend(); ++it) {
        if (it.key() == firstSheetId) sheetPart = it->target;
        if (it->type == QLatin1String("sharedStrings")) stringsPart = it->target;
        if (it->type == QLatin1String("styles")) stylesPart = it->target;
    }
    if (sheetPart.isEmpty()) refuse(path, QStringLiteral("its first worksheet is not in the package"));

    // What is left to read, as the package states it: the measure of the progress told.
    s.meter.total = s.meter.done + statedSize(za, stylesPart) + statedSize(za, stringsPart) + statedSize(za, sheetPart);
    s.formats = cellFormats(za, path, stylesPart, limits.partBytes, &s.meter);
    s.strings = sharedStrings(za, path, stringsPart, limits.sharedStringsBytes, limits.sharedStrings, &s.meter);

    s.fast = FastSheetTokens::open(za, path, sheetPart, limits.sheetBytes, &s.meter);
    if (s.fast) return;
    s.sheet = std::make_unique<PartStream>(za, path, sheetPart, limits.sheetBytes, &s.meter);
    if (!s.sheet->exists()) refuse(path, QStringLiteral("its first worksheet is not in the package"));
}

SheetReader::~SheetReader() = default;

QString SheetReader::sheetName() const { return d_->name; }

bool SheetReader::next(int& row, std::vector<Cell>& cells) {
    State& s = *d_;
    if (s.fast) return s.nextRow(*s.fast, row, cells);
    QtSheetTokens t{*s.sheet};
    return s.nextRow(t, row, cells);
}

template <class Tokens>
bool SheetReader::State::nextRow(Tokens& t, int& found, std::vector<Cell>& cells) {
    cells.clear();
    while (!ended && t.next()) {
        if (t.isEnd() && t.nameIs(QLatin1StringView("sheetData"))) break;
        if (!t.isStart()) continue;
        if (t.nameIs(QLatin1StringView("sheetData"))) {
            inData = true;
            continue;
        }
        if (!inData || !t.nameIs(QLatin1StringView("row"))) continue;
        const QString r = t.attribute(QLatin1StringView("r"));
        if (r.isEmpty()) {
            ++row;
        } else {
            bool ok = false;
            const int n = r.toInt(&ok);
            if (!ok || n < 1 || n > kMaxRows) refuse(path, QStringLiteral("a row numbered \"%1\"").arg(r));
            row = n - 1;
        }
        readRow(t, cells);
        if (!cells.empty()) {
            found = row;
            return true;
        }
    }
    ended = true;
    return false;
}

template <class Tokens>
void SheetReader::State::readRow(Tokens& t, std::vector<Cell>& cells) {
    int column = -1;
    while (t.next()) {
        if (t.isEnd() && t.nameIs(QLatin1StringView("row"))) break;
        if (!t.isStart() || !t.nameIs(QLatin1StringView("c"))) continue;
        // The attributes are read before the reader moves on.
        const QString ref = t.attribute(QLatin1StringView("r"));
        const QString type = t.attribute(QLatin1StringView("t"));
        const int style = t.attribute(QLatin1StringView("s")).toInt();
        if (ref.isEmpty()) {
            ++column;
        } else {
            const auto at = reference(ref);
            if (!at || at->second != row)
                refuse(path, QStringLiteral("the cell reference \"%1\" in row %2").arg(ref).arg(row + 1));
            column = at->first;
        }
        if (column >= kMaxColumns) refuse(path, QStringLiteral("a cell beyond the last column in row %1").arg(row + 1));
        // A reference may name a column again: the cells a row holds are
        // counted, not only where they stand.
        if (cells.size() >= size_t(kMaxColumns))
            refuse(path, QStringLiteral("row %1 holds more cells than a row has columns").arg(row + 1));
        bool shared = false;
        QVariant value = cellValue(t, ref, type, style, shared);
        if (value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            cells.push_back({column, std::move(value), shared});
    }
}

template <class Tokens>
QVariant SheetReader::State::cellValue(Tokens& t, const QString& ref, const QString& type, int style, bool& shared) {
    QString v;
    bool haveV = false;
    QString inlineText;
    while (t.next()) {
        if (t.isEnd() && t.nameIs(QLatin1StringView("c"))) break;
        if (!t.isStart()) continue;
        if (t.nameIs(QLatin1StringView("v"))) {
            v.clear();
            appendElementText(t, v);
            haveV = true;
        } else if (t.nameIs(QLatin1StringView("is"))) {
            // An inline string: its text runs, phonetic runs left out.
            int depth = 1;
            bool phonetic = false;
            while (depth > 0 && t.next()) {
                if (t.isStart()) {
                    ++depth;
                    if (t.nameIs(QLatin1StringView("rPh"))) phonetic = true;
                    else if (t.nameIs(QLatin1StringView("t")) && !phonetic) {
                        appendElementText(t, inlineText);
                        --depth;
                    }
                } else if (t.isEnd()) {
                    --depth;
                    if (t.nameIs(QLatin1StringView("rPh"))) phonetic = false;
                }
            }
        }
    }
    shared = false;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = v.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= strings.size())
            refuse(path, QStringLiteral("the cell %1 names a shared text the workbook does not hold").arg(ref));
        shared = !strings[index].contains(QLatin1String("_x"));
        return decodeEscapes(strings[index]);
    }
    if (type == QLatin1String("inlineStr")) return decodeEscapes(inlineText);
    if (type == QLatin1String("str") || type == QLatin1String("e")) return haveV ? QVariant(decodeEscapes(v)) : QVariant();
    if (type == QLatin1String("b")) {
        if (!haveV) return QVariant();
        return v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    if (type == QLatin1String("d")) {
        const QString t = v.trimmed();
        const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (at.isValid()) return at.time() == QTime(0, 0) ? QVariant(at.date()) : QVariant(at);
        if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid()) return d;
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    if (!haveV) return QVariant();
    bool ok = false;
    const double number = v.trimmed().toDouble(&ok);
    if (!ok) return v;
    const Shown shown = style >= 0 && style < formats.size() ? formats[style] : Shown::Number;
    return shown == Shown::Number ? QVariant(number) : dateValue(number, from1904, shown);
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
