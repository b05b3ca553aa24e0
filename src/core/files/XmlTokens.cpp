#include "core/files/XmlTokens.h"

#include <QSet>

#include <cstring>

namespace Xlsx {

namespace {

constexpr qsizetype kBlock = qsizetype(1) << 16;

bool blank(uchar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool nameStart(uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80; }
bool nameChar(uchar c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// A character XML allows.
bool xmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void appendCode(QString& to, char32_t c) {
    if (c < 0x10000) {
        to.append(QChar(char16_t(c)));
    } else {
        to.append(QChar(QChar::highSurrogate(c)));
        to.append(QChar(QChar::lowSurrogate(c)));
    }
}

// The value of a reference's body ("lt", "#65", "#x41"); 0 when it is none.
char32_t referenceValue(QByteArrayView body) {
    if (body == "lt") return '<';
    if (body == "gt") return '>';
    if (body == "amp") return '&';
    if (body == "apos") return '\'';
    if (body == "quot") return '"';
    if (body.size() < 2 || body[0] != '#') return 0;
    const bool hex = body[1] == 'x';
    const QByteArrayView digits = body.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8) return 0;
    char32_t v = 0;
    for (const char d : digits) {
        int n = -1;
        if (d >= '0' && d <= '9') n = d - '0';
        else if (hex && d >= 'a' && d <= 'f') n = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') n = d - 'A' + 10;
        if (n < 0) return 0;
        v = v * (hex ? 16 : 10) + char32_t(n);
    }
    return xmlChar(v) ? v : 0;
}

QByteArrayView localPart(QByteArrayView qualified) {
    const qsizetype colon = qualified.indexOf(':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

}  // namespace

bool XmlTokens::isUtf8Document(QByteArrayView first) {
    const auto starts = [&](QByteArrayView b) { return first.startsWith(b); };
    if (starts(QByteArrayView("\xFE\xFF", 2)) || starts(QByteArrayView("\xFF\xFE", 2)) ||
        starts(QByteArrayView("\0\0\xFE\xFF", 4)) || starts(QByteArrayView("\0<", 2)) || starts(QByteArrayView("<\0", 2)))
        return false;
    if (starts(QByteArrayView("\xEF\xBB\xBF", 3))) first = first.sliced(3);
    if (!first.startsWith("<?xml") || first.size() < 6 || !blank(uchar(first[5]))) return true;
    qsizetype end = first.indexOf("?>");
    if (end < 0) end = first.size();
    const QByteArrayView declaration = first.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return true;
    at += 8;
    while (at < declaration.size() && (blank(uchar(declaration[at])) || declaration[at] == '=')) ++at;
    if (at >= declaration.size()) return true;
    const char quote = declaration[at];
    const qsizetype close = declaration.indexOf(quote, at + 1);
    if ((quote != '"' && quote != '\'') || close < 0) return true;
    const QByteArray name = declaration.sliced(at + 1, close - at - 1).toByteArray().toLower();
    return name == "utf-8" || name == "utf8";
}

XmlTokens::XmlTokens(Read read, qint64 maxRun, QByteArray first)
    : read_(std::move(read)), maxRun_(maxRun), buf_(std::move(first)) {
    buf_.reserve(kBlock * 2);
    if (have(3) && QByteArrayView(buf_).startsWith(QByteArrayView("\xEF\xBB\xBF", 3))) pos_ = 3;
}

void XmlTokens::malformed(const QString& why) const { throw Fault(Fault::Malformed, why); }

bool XmlTokens::more() {
    if (ended_) return false;
    // What a run may take is bounded: its start is pos_.
    if (buf_.size() - pos_ > maxRun_)
        throw Fault(Fault::LongRun, QStringLiteral("a run of more than %1 bytes").arg(maxRun_));
    const qsizetype old = buf_.size();
    buf_.resize(old + kBlock);
    const qint64 n = read_(buf_.data() + old, kBlock);
    buf_.resize(old + qsizetype(std::max<qint64>(n, 0)));
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    return true;
}

bool XmlTokens::have(qsizetype count) {
    while (buf_.size() - pos_ < count)
        if (!more()) return false;
    return true;
}

qsizetype XmlTokens::find(QByteArrayView what, qsizetype from) {
    for (;;) {
        const qsizetype at = QByteArrayView(buf_).indexOf(what, from);
        if (at >= 0) return at;
        from = std::max(from, buf_.size() - what.size() + 1);
        if (!more()) return -1;
    }
}

const uchar* XmlTokens::checkUtf8(const uchar* p, const uchar* end) const {
    const uchar c = *p;
    int extra = 0;
    char32_t v = 0;
    if (c >= 0xC2 && c <= 0xDF) extra = 1, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3, v = c & 0x07;
    else malformed(QStringLiteral("bytes that are no UTF-8"));
    if (end - p <= extra) malformed(QStringLiteral("bytes that are no UTF-8"));
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) malformed(QStringLiteral("bytes that are no UTF-8"));
        v = (v << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and codes past the last are no UTF-8.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (v < kLeast[extra] || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF)
        malformed(QStringLiteral("bytes that are no UTF-8"));
    if (!xmlChar(v)) malformed(QStringLiteral("the character U+%1, which XML does not allow").arg(uint(v), 4, 16, QLatin1Char('0')));
    return p + extra + 1;
}

const uchar* XmlTokens::checkReference(const uchar* p, const uchar* end) const {
    const uchar* semi = static_cast<const uchar*>(std::memchr(p, ';', size_t(end - p)));
    if (!semi || semi - p > 12) malformed(QStringLiteral("an '&' that starts no reference"));
    const QByteArrayView body(reinterpret_cast<const char*>(p + 1), semi - p - 1);
    if (referenceValue(body) == 0)
        malformed(QStringLiteral("a reference to an entity no declaration gives (&%1;)").arg(QString::fromLatin1(body)));
    return semi + 1;
}

bool XmlTokens::checkCharacters(qsizetype at, qsizetype n, bool attribute, bool cdata) const {
    bool plain = true;
    const uchar* p = reinterpret_cast<const uchar*>(buf_.constData() + at);
    const uchar* const end = p + n;
    while (p < end) {
        const uchar c = *p;
        if (c >= 0x80) {
            plain = false;
            p = checkUtf8(p, end);
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                malformed(QStringLiteral("the character U+%1, which XML does not allow").arg(uint(c), 4, 16, QLatin1Char('0')));
            if (c == '\r' || attribute) plain = false;
        } else if (c == '&' && !cdata) {
            plain = false;
            p = checkReference(p, end);
            continue;
        } else if (c == ']' && !cdata && !attribute && end - p >= 3 && p[1] == ']' && p[2] == '>') {
            malformed(QStringLiteral("\"]]>\" in a text"));
        }
        ++p;
    }
    return plain;
}

void XmlTokens::decode(QString& to, qsizetype at, qsizetype n, bool attribute, bool cdata) const {
    const char* p = buf_.constData() + at;
    const char* const end = p + n;
    const char* run = p;
    const auto flush = [&](const char* upto) {
        if (upto > run) to.append(QString::fromUtf8(run, upto - run));
    };
    while (p < end) {
        const char c = *p;
        if (c == '&' && !cdata) {
            flush(p);
            const char* semi = static_cast<const char*>(std::memchr(p, ';', size_t(end - p)));
            appendCode(to, referenceValue(QByteArrayView(p + 1, semi - p - 1)));
            p = run = semi + 1;
        } else if (c == '\r') {
            // A line ends in one '\n' however it is written.
            flush(p);
            to.append(attribute ? QLatin1Char(' ') : QLatin1Char('\n'));
            ++p;
            if (p < end && *p == '\n') ++p;
            run = p;
        } else if (attribute && (c == '\t' || c == '\n')) {
            flush(p);
            to.append(QLatin1Char(' '));
            run = ++p;
        } else {
            ++p;
        }
    }
    flush(end);
}

qsizetype XmlTokens::nameAt(qsizetype at, qsizetype end) const {
    const uchar* p = reinterpret_cast<const uchar*>(buf_.constData());
    if (at >= end || !nameStart(p[at])) return at;
    qsizetype i = at + 1;
    bool wide = p[at] >= 0x80;
    while (i < end && nameChar(p[i])) {
        wide = wide || p[i] >= 0x80;
        ++i;
    }
    const QByteArrayView name = bytes(at, i - at);
    // A qualified name: a prefix and a local part, or a local part alone.
    const qsizetype colon = name.indexOf(':');
    if (colon == 0 || colon == name.size() - 1 || (colon > 0 && name.indexOf(':', colon + 1) >= 0))
        malformed(QStringLiteral("the name \"%1\"").arg(QString::fromUtf8(name)));
    if (wide) checkCharacters(at, i - at, true, true);
    return i;
}

bool XmlTokens::declared(QByteArrayView prefix) const {
    return prefix == "xml" || prefix == "xmlns" || declaredPrefixes_.value(prefix.toByteArray()) > 0;
}

void XmlTokens::endElement() {
    openNames_.truncate(open_.back());
    open_.pop_back();
    while (!prefixes_.empty() && prefixes_.back().second >= qsizetype(open_.size())) {
        if (--declaredPrefixes_[prefixes_.back().first] == 0) declaredPrefixes_.remove(prefixes_.back().first);
        prefixes_.pop_back();
    }
}

void XmlTokens::startTag(qsizetype end) {
    const char* b = buf_.constData();
    const bool empty = b[end - 1] == '/' && end - 1 > pos_ + 1;
    const qsizetype tagEnd = empty ? end - 1 : end;
    const qsizetype at = pos_ + 1;
    const qsizetype nameEnd = nameAt(at, tagEnd);
    if (nameEnd == at) malformed(QStringLiteral("a tag without a name"));
    if (open_.empty() && rootSeen_) malformed(QStringLiteral("a second document element"));
    if (open_.size() >= size_t(kMaxDepth))
        throw Fault(Fault::TooDeep, QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth));
    const QByteArrayView qualified = bytes(at, nameEnd - at);
    const qsizetype depth = qsizetype(open_.size());
    attributes_.clear();
    for (qsizetype p = nameEnd;;) {
        qsizetype q = p;
        while (q < tagEnd && blank(uchar(b[q]))) ++q;
        if (q == tagEnd) break;
        if (q == p) malformed(QStringLiteral("attributes without blanks between them"));
        const qsizetype an = nameAt(q, tagEnd);
        if (an == q) malformed(QStringLiteral("an attribute without a name"));
        qsizetype r = an;
        while (r < tagEnd && blank(uchar(b[r]))) ++r;
        if (r >= tagEnd || b[r] != '=') malformed(QStringLiteral("an attribute without a value"));
        ++r;
        while (r < tagEnd && blank(uchar(b[r]))) ++r;
        if (r >= tagEnd || (b[r] != '"' && b[r] != '\'')) malformed(QStringLiteral("an attribute's value not in quotes"));
        const qsizetype valueAt = r + 1;
        const char* close = static_cast<const char*>(std::memchr(b + valueAt, b[r], size_t(tagEnd - valueAt)));
        if (!close) malformed(QStringLiteral("an attribute's value without its closing quote"));
        const qsizetype valueEnd = close - b;
        if (std::memchr(b + valueAt, '<', size_t(valueEnd - valueAt)))
            malformed(QStringLiteral("a '<' in an attribute's value"));
        const bool plain = checkCharacters(valueAt, valueEnd - valueAt, true, false);
        const QByteArrayView attributeName = bytes(q, an - q);
        const qsizetype colon = attributeName.indexOf(':');
        attributes_.push_back({q, an - q, colon < 0 ? q : q + colon + 1, valueAt, valueEnd - valueAt, plain});
        if (attributeName.startsWith("xmlns:")) {
            if (valueEnd == valueAt) malformed(QStringLiteral("a namespace prefix declared empty"));
            prefixes_.emplace_back(attributeName.sliced(6).toByteArray(), depth);
            ++declaredPrefixes_[prefixes_.back().first];
        }
        p = valueEnd + 1;
    }
    // Each attribute once.
    const auto nameOf = [&](const Attribute& a) { return bytes(a.nameAt, a.nameLength); };
    if (attributes_.size() <= 16) {
        for (size_t i = 1; i < attributes_.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (nameOf(attributes_[i]) == nameOf(attributes_[j]))
                    malformed(QStringLiteral("the attribute %1 given twice").arg(QString::fromUtf8(nameOf(attributes_[i]))));
    } else {
        QSet<QByteArray> seen;
        for (const Attribute& a : attributes_) {
            const QByteArray n = nameOf(a).toByteArray();
            if (seen.contains(n)) malformed(QStringLiteral("the attribute %1 given twice").arg(QString::fromUtf8(n)));
            seen.insert(n);
        }
    }
    // Prefixes must be declared (on this element or one around it).
    if (const qsizetype colon = qualified.indexOf(':'); colon > 0 && !declared(qualified.first(colon)))
        malformed(QStringLiteral("the undeclared namespace prefix of <%1>").arg(QString::fromUtf8(qualified)));
    for (const Attribute& a : attributes_) {
        const QByteArrayView n = nameOf(a);
        if (const qsizetype colon = n.indexOf(':'); colon > 0 && !declared(n.first(colon)))
            malformed(QStringLiteral("the undeclared namespace prefix of %1").arg(QString::fromUtf8(n)));
    }
    open_.push_back(openNames_.size());
    openNames_.append(qualified);
    rootSeen_ = true;
    name_ = localPart(qualified);
    pendingEnd_ = empty;
}

void XmlTokens::endTag(qsizetype end) {
    const qsizetype at = pos_ + 2;
    const qsizetype nameEnd = nameAt(at, end);
    for (qsizetype i = nameEnd; i < end; ++i)
        if (!blank(uchar(buf_[i]))) malformed(QStringLiteral("an end tag that is not one name"));
    const QByteArrayView qualified = bytes(at, nameEnd - at);
    if (open_.empty()) malformed(QStringLiteral("the end tag </%1> of no element").arg(QString::fromUtf8(qualified)));
    const QByteArrayView top = QByteArrayView(openNames_).sliced(open_.back());
    if (top != qualified)
        malformed(QStringLiteral("the element <%1> ended by </%2>").arg(QString::fromUtf8(top), QString::fromUtf8(qualified)));
    endElement();
    name_ = localPart(qualified);
}

bool XmlTokens::next() {
    if (pendingEnd_) {
        // The end an empty element's tag tells: its name is still in the buffer.
        pendingEnd_ = false;
        endElement();
        token_ = End;
        return true;
    }
    if (pos_ >= kBlock) {
        buf_.remove(0, pos_);
        pos_ = 0;
    }
    for (;;) {
        if (!have(1)) {
            if (!open_.empty())
                malformed(QStringLiteral("the document ends inside its element <%1>")
                              .arg(QString::fromUtf8(QByteArrayView(openNames_).sliced(open_.back()))));
            if (!rootSeen_) malformed(QStringLiteral("the document holds no element"));
            token_ = None;
            return false;
        }
        const char* b = buf_.constData();
        if (b[pos_] != '<') {
            const qsizetype lt = find("<", pos_);
            const qsizetype end = lt < 0 ? buf_.size() : lt;
            if (open_.empty()) {
                // Around the document element: blanks alone.
                for (qsizetype i = pos_; i < end; ++i)
                    if (!blank(uchar(buf_[i]))) malformed(QStringLiteral("text outside the document's element"));
                pos_ = end;
                started_ = true;
                continue;
            }
            textAt_ = pos_;
            textLength_ = end - pos_;
            textCdata_ = false;
            textPlain_ = checkCharacters(textAt_, textLength_, false, false);
            pos_ = end;
            token_ = Text;
            started_ = true;
            return true;
        }
        if (!have(2)) malformed(QStringLiteral("the document ends inside a tag"));
        const char second = buf_[pos_ + 1];
        if (second == '/') {
            const qsizetype gt = find(">", pos_);
            if (gt < 0) malformed(QStringLiteral("the document ends inside a tag"));
            endTag(gt);
            pos_ = gt + 1;
            token_ = End;
            return true;
        }
        if (second == '?') {
            const qsizetype close = find("?>", pos_ + 2);
            if (close < 0) malformed(QStringLiteral("the document ends inside a processing instruction"));
            const qsizetype targetEnd = nameAt(pos_ + 2, close);
            if (targetEnd == pos_ + 2) malformed(QStringLiteral("a processing instruction without a target"));
            if (targetEnd < close && !blank(uchar(buf_[targetEnd])))
                malformed(QStringLiteral("a processing instruction's target not followed by a blank"));
            const QByteArray target = bytes(pos_ + 2, targetEnd - pos_ - 2).toByteArray().toLower();
            if (target == "xml" && started_) malformed(QStringLiteral("an XML declaration past the document's start"));
            checkCharacters(targetEnd, close - targetEnd, false, true);
            pos_ = close + 2;
            started_ = true;
            continue;
        }
        if (second == '!') {
            if (have(4) && bytes(pos_, 4) == "<!--") {
                const qsizetype close = find("--", pos_ + 4);
                if (close < 0) malformed(QStringLiteral("the document ends inside a comment"));
                if (!have(close - pos_ + 3) || buf_[close + 2] != '>') malformed(QStringLiteral("\"--\" inside a comment"));
                checkCharacters(pos_ + 4, close - pos_ - 4, false, true);
                pos_ = close + 3;
                started_ = true;
                continue;
            }
            if (have(9) && bytes(pos_, 9) == "<![CDATA[") {
                if (open_.empty()) malformed(QStringLiteral("a CDATA section outside the document's element"));
                const qsizetype close = find("]]>", pos_ + 9);
                if (close < 0) malformed(QStringLiteral("the document ends inside a CDATA section"));
                textAt_ = pos_ + 9;
                textLength_ = close - textAt_;
                textCdata_ = true;
                textPlain_ = checkCharacters(textAt_, textLength_, false, true);
                pos_ = close + 3;
                token_ = Text;
                return true;
            }
            if (have(9) && bytes(pos_, 9) == "<!DOCTYPE")
                throw Fault(Fault::Doctype, QStringLiteral("a document type declaration"));
            malformed(QStringLiteral("markup of an unknown kind"));
        }
        // A start tag: up to the first '>' outside a quoted value.
        qsizetype i = pos_ + 1;
        char quote = 0;
        for (;;) {
            if (i >= buf_.size()) {
                if (!more()) malformed(QStringLiteral("the document ends inside a tag"));
                continue;
            }
            const char c = buf_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                malformed(QStringLiteral("a '<' inside a tag"));
            }
            ++i;
        }
        startTag(i);
        pos_ = i + 1;
        token_ = Start;
        started_ = true;
        return true;
    }
}

QString XmlTokens::attribute(QByteArrayView localName) const {
    for (const Attribute& a : attributes_) {
        if (bytes(a.localAt, a.nameAt + a.nameLength - a.localAt) != localName) continue;
        // A namespace declaration is no attribute.
        const QByteArrayView n = bytes(a.nameAt, a.nameLength);
        if (n == "xmlns" || n.startsWith("xmlns:")) continue;
        if (a.plain) return QString::fromLatin1(buf_.constData() + a.valueAt, a.valueLength);
        QString out;
        decode(out, a.valueAt, a.valueLength, true, false);
        return out;
    }
    return QString();
}

void XmlTokens::appendText(QString& to) const {
    if (textPlain_) to.append(QLatin1StringView(buf_.constData() + textAt_, textLength_));
    else decode(to, textAt_, textLength_, false, textCdata_);
}

}  // namespace Xlsx
