#include "libs/backup/DumpFormat.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace DumpFormat {

namespace {

DbException fileError(const QFile& file, const QString& what) {
    return DbException(DbError{0, QStringLiteral("%1 \"%2\": %3").arg(what, file.fileName(), file.errorString()),
                               QString()});
}

}  // namespace

ValueKind kindOfType(const QString& dataType) {
    static const QSet<QString> text{QStringLiteral("char"),       QStringLiteral("varchar"),
                                    QStringLiteral("tinytext"),   QStringLiteral("text"),
                                    QStringLiteral("mediumtext"), QStringLiteral("longtext"),
                                    QStringLiteral("enum"),       QStringLiteral("set"),
                                    QStringLiteral("json")};
    static const QSet<QString> binary{QStringLiteral("binary"),     QStringLiteral("varbinary"),
                                      QStringLiteral("tinyblob"),   QStringLiteral("blob"),
                                      QStringLiteral("mediumblob"), QStringLiteral("longblob")};
    const QString t = dataType.trimmed().toLower();
    if (text.contains(t)) return ValueKind::Text;
    if (binary.contains(t)) return ValueKind::Binary;
    if (t == QLatin1String("date")) return ValueKind::Date;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp")) return ValueKind::DateTime;
    if (t == QLatin1String("time")) return ValueKind::Time;
    return ValueKind::Plain;
}

QString quoteText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    out += QLatin1Char('\'');
    const QChar* data = text.constData();
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != '\\' && c != '\'' && c != '\r' && c != 0) continue;
        out.append(data + from, i - from);
        switch (c) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += QLatin1String("\\0"); break;
        }
        from = i + 1;
    }
    out.append(data + from, n - from);
    out += QLatin1Char('\'');
    return out;
}

namespace {

// [-+]digits[.digits][e[-+]digits], at least one digit before the exponent.
bool isPlainNumber(const char* s, qsizetype n) {
    qsizetype i = 0;
    if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
    qsizetype digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '-' || s[i] == '+')) ++i;
        qsizetype exp = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == n;
}

// A text outside Latin-1 is no plain number: its characters read as '?'.
bool isPlainNumber(const QString& s) {
    const QByteArray bytes = s.toLatin1();
    return isPlainNumber(bytes.constData(), bytes.size());
}

}  // namespace

QString encodeValue(const QVariant& v, ValueKind kind) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("null");
    switch (kind) {
    case ValueKind::Text: return quoteText(v.toString());
    case ValueKind::Binary: {
        const QByteArray bytes = v.toByteArray();
        return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex().toUpper()) + QLatin1Char('\'');
    }
    case ValueKind::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (!d.isValid()) return quoteText(v.toString());
        return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
    }
    case ValueKind::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid()) return QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
        }
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
            return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00'");
        return quoteText(v.toString());
    }
    case ValueKind::Time: {
        if (v.typeId() == QMetaType::QTime && v.toTime().isValid())
            return QLatin1Char('\'') + v.toTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
        return quoteText(v.toString());
    }
    case ValueKind::Plain: break;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Float: return QString::number(v.toFloat(), 'g', 9);
    default: break;
    }
    const QString s = v.toString();
    // A plain value must read back as a number: anything else (a bit field, a
    // geometry) travels quoted rather than as SQL text.
    return isPlainNumber(s) ? s : quoteText(s);
}

namespace {

// quoteText's escapes on UTF-8 bytes: the four characters it escapes are ASCII,
// and no byte of a longer UTF-8 sequence is ASCII. Writes at `p`, which has
// room for 2 + 2 * size bytes; returns the end.
char* writeQuoted(char* p, const char* data, qsizetype size) {
    *p++ = '\'';
    qsizetype from = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\\' && c != '\'' && c != '\r' && c != 0) continue;
        std::memcpy(p, data + from, size_t(i - from));
        p += i - from;
        *p++ = '\\';
        *p++ = c == 0 ? '0' : c == '\r' ? 'r' : c;
        from = i + 1;
    }
    std::memcpy(p, data + from, size_t(size - from));
    p += size - from;
    *p++ = '\'';
    return p;
}

char* writeText(char* p, const char* text, qsizetype size) {
    std::memcpy(p, text, size_t(size));
    return p + size;
}

}  // namespace

char* writeRawValue(char* p, const char* data, qsizetype size, ValueKind kind) {
    if (!data) return writeText(p, "null", 4);
    switch (kind) {
    case ValueKind::Binary: {
        static const char hex[] = "0123456789ABCDEF";
        *p++ = 'X';
        *p++ = '\'';
        for (qsizetype i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            *p++ = hex[b >> 4];
            *p++ = hex[b & 15];
        }
        *p++ = '\'';
        return p;
    }
    case ValueKind::Plain:
        // A number as the server writes it; anything else quoted (as encodeValue).
        if (isPlainNumber(data, size)) return writeText(p, data, size);
        break;
    case ValueKind::Date:
        // A date as the server writes it ("2024-02-29") gets its time, as
        // encodeValue writes a date; a formatted one stands as it is.
        if (size == 10) {
            *p++ = '\'';
            p = writeText(p, data, size);
            return writeText(p, " 00:00:00'", 10);
        }
        break;
    default: break;
    }
    // Texts; date-times come as the dump's select formats them, and
    // encodeValue writes such a text back as it stands, quoted.
    return writeQuoted(p, data, size);
}

void appendRawValue(QByteArray& out, const char* data, qsizetype size, ValueKind kind) {
    const qsizetype at = out.size();
    out.resize(at + rawValueRoom(data ? size : -1));
    char* const end = writeRawValue(out.data() + at, data, size, kind);
    out.resize(end - out.constData());
}

QString timeStamp(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("dd-MMM-yyyy hh:mm:ss AP"));
}

namespace {

// The characters of the bytes 0x80..0x9F, where Windows-1252 differs from
// Latin-1 (the five bytes it leaves undefined stand for themselves); every
// other byte is its own code point.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        p[i] = (b >= 0x80 && b < 0xA0) ? QChar(kWindows1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

std::optional<QByteArray> toWindows1252(const QString& text) {
    QByteArray out;
    out.resize(text.size());
    char* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            p[i] = char(c);
            continue;
        }
        const auto* const end = std::end(kWindows1252High);
        const auto* const hit = std::find(std::begin(kWindows1252High), end, c);
        if (hit == end) return std::nullopt;
        p[i] = char(0x80 + (hit - std::begin(kWindows1252High)));
    }
    return out;
}

QString sizeText(qint64 bytes) {
    if (bytes >= (qint64(1) << 30) && bytes % (qint64(1) << 30) == 0) return QStringLiteral("%1 GB").arg(bytes >> 30);
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0) return QStringLiteral("%1 MB").arg(bytes >> 20);
    return QStringLiteral("%1 bytes").arg(bytes);
}

bool LineReader::fill() {
    if (eof_) return false;
    buf_.remove(0, pos_);
    pos_ = 0;
    const QByteArray more = file_.read(1 << 20);
    if (more.isEmpty()) {
        if (file_.error() != QFileDevice::NoError) throw fileError(file_, QStringLiteral("Cannot read"));
        eof_ = true;
        return false;
    }
    buf_.append(more);
    return true;
}

bool LineReader::nextRaw() {
    for (;;) {
        if (skipLf_) {
            if (pos_ >= buf_.size() && !fill()) return false;
            if (buf_.at(pos_) == '\n') ++pos_;
            skipLf_ = false;
        }
        qsizetype cr = buf_.indexOf('\r', pos_);
        while (cr < 0 && buf_.size() - pos_ <= maxLine_) {
            const qsizetype searched = buf_.size() - pos_;
            if (!fill()) break;  // fill() drops what lay before pos_
            cr = buf_.indexOf('\r', searched);
        }
        if ((cr < 0 ? buf_.size() : cr) - pos_ > maxLine_)
            throw DbException(DbError{0,
                                      QStringLiteral("Line %1 of \"%2\" is longer than the %3 a line of a backup may hold.")
                                          .arg(lineNo_ + 1)
                                          .arg(file_.fileName(), sizeText(maxLine_)),
                                      QString()});
        if (cr < 0) {
            if (pos_ >= buf_.size()) return false;
            raw_ = buf_.mid(pos_);
            pos_ = buf_.size();
        } else {
            raw_ = buf_.mid(pos_, cr - pos_);
            pos_ = cr + 1;
            skipLf_ = true;
        }
        ++lineNo_;
        if (raw_.isEmpty()) continue;
        return true;
    }
}

bool LineReader::next(QString& line) {
    if (!nextRaw()) return false;
    bool invalid = false;
    line = decode(raw_, utf8_, invalid);
    if (invalid) invalid_ = true;
    return true;
}

QString LineReader::decode(const QByteArray& raw, bool utf8, bool& invalid) {
    if (!utf8) return fromWindows1252(raw);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(raw);
    invalid = decoder.hasError();
    return text;
}

namespace {

// A buffer goes to the file once it holds this much.
constexpr qsizetype kWriteBlock = qsizetype(1) << 20;
// The most bytes that wait for the file before a writer waits in turn.
constexpr qint64 kMaxQueued = qint64(32) << 20;

}  // namespace

LineWriter::LineWriter(QFile& file) : file_(file), thread_([this] { run(); }) {}

LineWriter::~LineWriter() {
    try {
        flush();
    } catch (...) {
    }
    abandon();
}

void LineWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        QByteArray block = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool written = file_.write(block) == block.size();
        const QString why = written ? QString() : file_.errorString();
        lock.lock();
        busy_ = false;
        queued_ -= block.size();
        if (!written && error_.isEmpty()) error_ = why;
        if (!error_.isEmpty()) {
            queued_ = 0;
            queue_.clear();
        }
        // A buffer keeps its room for the next one: a fresh one per
        // megabyte costs more in new pages than the copying it saves.
        if (block.capacity() >= kWriteBlock && spare_.size() < 4 && block.isDetached()) {
            block.resize(0);
            spare_.push_back(std::move(block));
        }
        changed_.notify_all();
    }
}

void LineWriter::throwIfFailed() {
    if (!error_.isEmpty())
        throw DbException(DbError{
            0, QStringLiteral("%1 \"%2\": %3").arg(QStringLiteral("Cannot write"), file_.fileName(), error_), QString()});
}

void LineWriter::handOver(QByteArray&& block, bool wait) {
    std::unique_lock lock(mutex_);
    if (stop_) {
        block.clear();
        return;
    }
    if (wait) changed_.wait(lock, [&] { return queued_ < kMaxQueued || !error_.isEmpty(); });
    throwIfFailed();
    queued_ += block.size();
    queue_.push_back(std::move(block));
    // The caller's buffer (`block` was it) goes on with a spare one.
    if (wait && !spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    changed_.notify_all();
}

void LineWriter::write(const QString& line) {
    buf_ += line.toUtf8();
    buf_ += "\r\n";
    if (buf_.size() >= kWriteBlock) handOver(std::move(buf_), true);
}

void LineWriter::writeLines(const QByteArray& lines) {
    buf_ += lines;
    if (buf_.size() >= kWriteBlock) handOver(std::move(buf_), true);
}

void LineWriter::writeBlock(QByteArray lines) {
    if (!buf_.isEmpty()) handOver(std::move(buf_), true);
    handOver(std::move(lines), false);
}

void LineWriter::flush() {
    if (!buf_.isEmpty()) handOver(std::move(buf_), true);
    std::unique_lock lock(mutex_);
    if (stop_) return;
    changed_.wait(lock, [&] { return (queue_.empty() && !busy_) || !error_.isEmpty(); });
    throwIfFailed();
}

void LineWriter::abandon() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        queued_ = 0;
        changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
}

// ---- the statement reader ----

namespace {

class Scanner {
public:
    explicit Scanner(const QString& s, qsizetype from = 0) : s_(s), i_(from) {}

    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == QLatin1Char(' ') || s_[i_] == QLatin1Char('\t') ||
                                  s_[i_] == QLatin1Char('\n')))
            ++i_;
    }
    bool atEnd() {
        skipSpace();
        return i_ >= s_.size();
    }
    bool peek(QChar c) {
        skipSpace();
        return i_ < s_.size() && s_[i_] == c;
    }
    bool take(QChar c) {
        if (!peek(c)) return false;
        ++i_;
        return true;
    }
    static bool isWordChar(QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    }
    static bool isHexDigit(QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }
    // A keyword, whole word, without regard to case.
    bool keyword(const char* word) {
        skipSpace();
        const QLatin1String w(word);
        if (s_.mid(i_, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = i_ + w.size();
        if (end < s_.size() && isWordChar(s_[end])) return false;
        i_ = end;
        return true;
    }
    // `name`, or a bare name when `bareAllowed`; checked as an identifier.
    bool name(QString& out, bool bareAllowed) {
        skipSpace();
        if (i_ < s_.size() && s_[i_] == QLatin1Char('`')) {
            const qsizetype close = s_.indexOf(QLatin1Char('`'), i_ + 1);
            if (close < 0) return false;
            out = s_.mid(i_ + 1, close - i_ - 1);
            i_ = close + 1;
        } else {
            if (!bareAllowed) return false;
            const qsizetype start = i_;
            while (i_ < s_.size() && (isWordChar(s_[i_]) || s_[i_] == QLatin1Char('-'))) ++i_;
            out = s_.mid(start, i_ - start);
        }
        return Connection::isValidIdentifier(out);
    }
    bool value(QVariant& out);
    QString rest() const { return s_.mid(i_); }
    qsizetype position() const { return i_; }

private:
    bool quoted(QString& out);
    const QString& s_;
    qsizetype i_ = 0;
};

bool Scanner::quoted(QString& out) {
    // At the opening quote; the server's escapes are understood.
    const QChar q = s_[i_++];
    out.clear();
    const qsizetype n = s_.size();
    while (i_ < n) {
        // The plain stretch up to the next quote or backslash, whole.
        qsizetype j = i_;
        while (j < n && s_[j] != q && s_[j] != QLatin1Char('\\')) ++j;
        out += QStringView(s_).mid(i_, j - i_);
        i_ = j;
        if (i_ >= n) break;
        const QChar c = s_[i_++];
        if (c == q) {
            if (i_ < n && s_[i_] == q) {
                out += q;
                ++i_;
                continue;
            }
            return true;
        }
        if (i_ >= n) return false;
        const QChar e = s_[i_++];
        switch (e.unicode()) {
        case '0': out += QChar(0); break;
        case 'b': out += QChar(8); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'Z': out += QChar(26); break;
        case '%': out += QLatin1String("\\%"); break;
        case '_': out += QLatin1String("\\_"); break;
        default: out += e;
        }
    }
    return false;
}

bool Scanner::value(QVariant& out) {
    skipSpace();
    if (i_ >= s_.size()) return false;
    const QChar c = s_[i_];
    if (c == QLatin1Char('\'')) {
        QString text;
        if (!quoted(text)) return false;
        out = text;
        return true;
    }
    if ((c == QLatin1Char('X') || c == QLatin1Char('x')) && i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
        const qsizetype close = s_.indexOf(QLatin1Char('\''), i_ + 2);
        if (close < 0) return false;
        const QStringView hex = QStringView(s_).mid(i_ + 2, close - i_ - 2);
        if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), [](QChar h) { return isHexDigit(h); }))
            return false;
        out = QByteArray::fromHex(hex.toLatin1());
        i_ = close + 1;
        return true;
    }
    if (keyword("null")) {
        out = QVariant();
        return true;
    }
    if (keyword("true")) {
        out = 1;
        return true;
    }
    if (keyword("false")) {
        out = 0;
        return true;
    }
    // [-+]?(digits[.digits]|.digits)([eE][-+]?digits)?, digits being 0 to 9.
    const qsizetype n = s_.size();
    const auto digitsFrom = [&](qsizetype j) {
        while (j < n && s_[j] >= QLatin1Char('0') && s_[j] <= QLatin1Char('9')) ++j;
        return j;
    };
    qsizetype end = i_;
    if (end < n && (s_[end] == QLatin1Char('-') || s_[end] == QLatin1Char('+'))) ++end;
    const qsizetype whole = digitsFrom(end);
    if (whole > end) {
        end = whole;
        if (end < n && s_[end] == QLatin1Char('.')) end = digitsFrom(end + 1);
    } else {
        if (end >= n || s_[end] != QLatin1Char('.')) return false;
        const qsizetype fraction = digitsFrom(end + 1);
        if (fraction == end + 1) return false;
        end = fraction;
    }
    if (end < n && (s_[end] == QLatin1Char('e') || s_[end] == QLatin1Char('E'))) {
        qsizetype j = end + 1;
        if (j < n && (s_[j] == QLatin1Char('-') || s_[j] == QLatin1Char('+'))) ++j;
        const qsizetype exponent = digitsFrom(j);
        if (exponent > j) end = exponent;
    }
    if (end < n && isWordChar(s_[end])) return false;
    out = s_.mid(i_, end - i_);
    i_ = end;
    return true;
}

// The creation statement after its table name: a parenthesised definition list
// and table options. It may not reach outside its own table: no query, no other
// database's name, no file or remote engine, no file or delaying function in a
// default or check, no second statement.
bool checkCreateBody(const QString& body, QStringList& columns, QString& why) {
    static const QSet<QString> refused{QStringLiteral("SELECT"), QStringLiteral("DIRECTORY"),
                                       QStringLiteral("CONNECTION"), QStringLiteral("UNION"),
                                       QStringLiteral("INSERT_METHOD"), QStringLiteral("LIKE"),
                                       QStringLiteral("REFERENCES"), QStringLiteral("LOAD_FILE"),
                                       QStringLiteral("SLEEP"), QStringLiteral("BENCHMARK"),
                                       QStringLiteral("GET_LOCK"), QStringLiteral("OUTFILE"),
                                       QStringLiteral("DUMPFILE"), QStringLiteral("INFILE"),
                                       QStringLiteral("PROCEDURE"), QStringLiteral("FUNCTION"),
                                       QStringLiteral("TRIGGER"), QStringLiteral("EVENT")};
    static const QSet<QString> engines{QStringLiteral("INNODB"), QStringLiteral("MYISAM"), QStringLiteral("ARIA"),
                                       QStringLiteral("MEMORY")};
    qsizetype i = 0;
    const qsizetype n = body.size();
    while (i < n && body[i].isSpace()) ++i;
    if (i >= n || body[i] != QLatin1Char('(')) {
        why = QStringLiteral("a creation statement without its definition list");
        return false;
    }
    int depth = 0;
    bool expectDefinition = false;
    bool engineNext = false;
    while (i < n) {
        const QChar c = body[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (c != QLatin1Char('`') && body[j] == QLatin1Char('\\')) {
                    ++j;
                    continue;
                }
                if (body[j] == c) {
                    if (j + 1 < n && body[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            if (j >= n) {
                why = QStringLiteral("an unclosed quote");
                return false;
            }
            if (c == QLatin1Char('`') && depth == 1 && expectDefinition) columns << body.mid(i + 1, j - i - 1);
            expectDefinition = false;
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            expectDefinition = depth == 1;
        } else if (c == QLatin1Char(')')) {
            --depth;
            if (depth < 0) {
                why = QStringLiteral("unbalanced brackets");
                return false;
            }
        } else if (c == QLatin1Char(',')) {
            expectDefinition = depth == 1;
        } else if (c == QLatin1Char(';')) {
            why = QStringLiteral("a second statement");
            return false;
        } else if (c == QLatin1Char('.')) {
            const QChar before = i > 0 ? body[i - 1] : QChar();
            const QChar after = i + 1 < n ? body[i + 1] : QChar();
            if (!before.isDigit() && !after.isDigit()) {
                why = QStringLiteral("a name of another database");
                return false;
            }
        } else if (Scanner::isWordChar(c)) {
            qsizetype j = i;
            while (j < n && Scanner::isWordChar(body[j])) ++j;
            const QString word = body.mid(i, j - i).toUpper();
            if (refused.contains(word)) {
                why = QStringLiteral("\"%1\" in a creation statement").arg(word);
                return false;
            }
            if (engineNext) {
                if (!engines.contains(word)) {
                    why = QStringLiteral("the storage engine %1").arg(word);
                    return false;
                }
                engineNext = false;
            }
            if (word == QLatin1String("ENGINE")) engineNext = true;
            if (depth == 1 && expectDefinition) expectDefinition = false;
            i = j;
            continue;
        } else if (!c.isSpace() && c != QLatin1Char('=')) {
            if (depth == 1 && expectDefinition) expectDefinition = false;
        }
        ++i;
    }
    if (depth != 0) {
        why = QStringLiteral("unbalanced brackets");
        return false;
    }
    if (engineNext) {
        why = QStringLiteral("a storage engine without a name");
        return false;
    }
    if (columns.isEmpty()) {
        why = QStringLiteral("a creation statement without columns");
        return false;
    }
    return true;
}

bool valueList(Scanner& sc, QVariantList& values) {
    if (!sc.take(QLatin1Char('('))) return false;
    for (;;) {
        QVariant v;
        if (!sc.value(v)) return false;
        values << v;
        if (sc.take(QLatin1Char(','))) continue;
        return sc.take(QLatin1Char(')'));
    }
}

}  // namespace

bool parseStatement(const QString& line, Statement& out, QString& why) {
    const auto refuse = [&](const QString& text) {
        why = text;
        out.head.clear();
        return false;
    };
    const auto rowValues = [&](Scanner& sc) {
        if (!valueList(sc, out.values)) return refuse(QStringLiteral("a value that is not a plain literal"));
        if (!sc.atEnd()) return refuse(QStringLiteral("text after the row's values"));
        if (out.values.size() != out.columns.size())
            return refuse(QStringLiteral("a row whose values do not match its columns"));
        return true;
    };
    if ((out.kind == Statement::Kind::Insert || out.kind == Statement::Kind::Replace) && !out.head.isEmpty() &&
        line.startsWith(out.head) && !(line.size() > out.head.size() && Scanner::isWordChar(line[out.head.size()]))) {
        Scanner sc(line, out.head.size());
        out.values.clear();
        return rowValues(sc);
    }
    out = Statement();
    Scanner sc(line);
    if (sc.keyword("drop")) {
        if (!sc.keyword("table") || !sc.keyword("if") || !sc.keyword("exists"))
            return refuse(QStringLiteral("a drop statement other than \"drop table if exists\""));
        if (!sc.name(out.table, false)) return refuse(QStringLiteral("a table name that is not valid"));
        if (!sc.atEnd()) return refuse(QStringLiteral("text after the dropped table"));
        out.kind = Statement::Kind::Drop;
        return true;
    }
    if (sc.keyword("create")) {
        if (!sc.keyword("table")) return refuse(QStringLiteral("a creation statement other than \"CREATE TABLE\""));
        if (!sc.name(out.table, false)) return refuse(QStringLiteral("a table name that is not valid"));
        out.kind = Statement::Kind::Create;
        out.createBody = sc.rest();
        return checkCreateBody(out.createBody, out.createColumns, why);
    }
    const bool insert = sc.keyword("insert");
    if (insert || sc.keyword("replace")) {
        if (!sc.keyword("into")) return refuse(QStringLiteral("a row statement without \"into\""));
        if (!sc.name(out.table, false)) return refuse(QStringLiteral("a table name that is not valid"));
        if (!sc.take(QLatin1Char('('))) return refuse(QStringLiteral("a row statement without its column list"));
        for (;;) {
            QString col;
            if (!sc.name(col, true)) return refuse(QStringLiteral("a column name that is not valid"));
            out.columns << col;
            if (sc.take(QLatin1Char(','))) continue;
            if (sc.take(QLatin1Char(')'))) break;
            return refuse(QStringLiteral("a column list that does not close"));
        }
        if (!sc.keyword("values")) return refuse(QStringLiteral("a value that is not a plain literal"));
        const qsizetype head = sc.position();
        if (!rowValues(sc)) return false;
        out.kind = insert ? Statement::Kind::Insert : Statement::Kind::Replace;
        out.head = line.left(head);
        return true;
    }
    if (sc.keyword("delete")) {
        QString key;
        if (!sc.keyword("from") || !sc.name(out.table, false))
            return refuse(QStringLiteral("a delete statement without its table"));
        if (!sc.keyword("where") || !sc.name(key, true) || !sc.keyword("in") || !valueList(sc, out.values))
            return refuse(QStringLiteral("a delete statement other than \"where key in (values)\""));
        if (!sc.atEnd()) return refuse(QStringLiteral("text after the deleted keys"));
        out.columns << key;
        out.kind = Statement::Kind::Delete;
        return true;
    }
    return refuse(QStringLiteral("a statement that a dump does not hold"));
}

// ---- lines parsed ahead ----

namespace {
// A block holds this many lines or bytes of them, whichever comes first; this
// many blocks wait at most.
constexpr size_t kBlockLines = 2000;
constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
constexpr size_t kBlocksWaiting = 8;
// Parsing threads: a few, the machine's other work keeps its own.
int parsers() { return int(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u)); }
}  // namespace

StatementReader::StatementReader(QFile& file, bool utf8, qint64 maxLineBytes)
    : reader_(file, utf8, maxLineBytes), utf8_(utf8) {
    threads_.emplace_back([this] { read(); });
    for (int i = parsers(); i > 0; --i) threads_.emplace_back([this] { work(); });
}

StatementReader::~StatementReader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void StatementReader::read() {
    for (;;) {
        auto block = std::make_shared<Block>();
        qsizetype bytes = 0;
        try {
            while (block->lines.size() < kBlockLines && bytes < kBlockBytes && reader_.nextRaw()) {
                ReadLine& line = block->lines.emplace_back();
                line.number = reader_.lineNumber();
                line.raw = reader_.rawLine();
                bytes += line.raw.size();
            }
        } catch (...) {
            block->error = std::current_exception();
        }
        const bool last = block->error || block->lines.empty() ||
                          (block->lines.size() < kBlockLines && bytes < kBlockBytes);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || blocks_.size() < kBlocksWaiting; });
        if (stop_) return;
        if (block->lines.empty()) block->done = true;
        blocks_.push_back(std::move(block));
        readAll_ = last;
        changed_.notify_all();
        if (last) return;
    }
}

void StatementReader::work() {
    for (;;) {
        std::shared_ptr<Block> block;
        {
            std::unique_lock lock(mutex_);
            const auto open = [&] {
                for (const auto& b : blocks_)
                    if (!b->taken && !b->done) return b;
                return std::shared_ptr<Block>();
            };
            changed_.wait(lock, [&] { return stop_ || open() || readAll_; });
            if (stop_) return;
            block = open();
            if (!block) return;  // everything is read and taken
            block->taken = true;
        }
        // One statement for the block's lines: a row's head is read once for
        // its run of rows, as a single reader reads it.
        Statement st;
        for (ReadLine& line : block->lines) {
            line.text = LineReader::decode(line.raw, utf8_, line.invalidUtf8);
            line.raw = QByteArray();
            line.header = line.text.startsWith(QLatin1Char('#'));
            if (line.header) continue;
            line.parsed = parseStatement(line.text, st, line.why);
            line.statement = st;
        }
        {
            std::lock_guard lock(mutex_);
            block->done = true;
        }
        changed_.notify_all();
    }
}

const ReadLine* StatementReader::next() {
    for (;;) {
        if (current_ && at_ < current_->lines.size()) return &current_->lines[at_++];
        std::unique_lock lock(mutex_);
        if (current_) {
            if (current_->error) std::rethrow_exception(current_->error);
            blocks_.pop_front();
            current_.reset();
            changed_.notify_all();
        }
        changed_.wait(lock, [&] { return (!blocks_.empty() && blocks_.front()->done) || (blocks_.empty() && readAll_); });
        if (blocks_.empty()) return nullptr;
        current_ = blocks_.front();
        at_ = 0;
    }
}

}  // namespace DumpFormat
