#include "core/files/XmlParser.h"

// The declarations of expat's bound on entity expansion stand under XML_DTD,
// the library's own build switch (Debian builds it so).
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <QHash>
#include <QStringDecoder>

#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace Xlsx {

namespace {
std::atomic<bool> fastAllowed{true};

// The bytes an attribute's value holds in a plain row: printable ASCII but '<' and '&'.
struct PlainValue {
    bool of[256] = {};
    constexpr PlainValue() {
        for (int c = 0x20; c <= 0x7E; ++c) of[c] = c != '<' && c != '&';
    }
    constexpr bool operator[](unsigned char c) const { return of[c]; }
};
constexpr PlainValue kPlainValue;

// XML's name characters as the scanners take them (ASCII's alone: a name
// past ASCII goes to expat).
constexpr bool isNameStart(unsigned char c) { return unsigned((c | 0x20) - 'a') < 26u || c == '_'; }
constexpr bool isNameChar(unsigned char c) { return isNameStart(c) || unsigned(c - '0') < 10u || c == '-' || c == '.'; }

// The bytes a plain row's scan goes on over, one look each: a name's after
// its first, and a value's within either quote (the plain bytes but that quote).
struct PlainBytes {
    bool name[256] = {};
    bool inDouble[256] = {};
    bool inSingle[256] = {};
    constexpr PlainBytes() {
        for (int c = 0; c < 256; ++c) {
            name[c] = isNameChar((unsigned char)(c));
            inDouble[c] = kPlainValue[(unsigned char)(c)] && c != '"';
            inSingle[c] = kPlainValue[(unsigned char)(c)] && c != '\'';
        }
    }
};
constexpr PlainBytes kPlainBytes;
}

const char* attributeValue(const char** attributes, std::string_view localName) {
    for (const char** a = attributes; *a; a += 2) {
        std::string_view local;
        if (attributeName(a[0], local) && local == localName) return a[1];
    }
    return nullptr;
}

struct XmlParser::State {
    XmlHandler& handler;
    qint64 maxRun;
    int maxDepth;
    XML_Parser parser = nullptr;
    int depth = 0;
    qint64 sinceMarkup = 0; // bytes fed since the last markup ended
    bool paused = false;
    std::exception_ptr failure; // what stopped the parsing from inside a handler
    // The namespace prefixes declared on the open elements, innermost last,
    // each with the depth of its element, and how many declarations of each
    // stand (expat runs without its own namespace processing: the prefixes
    // are checked here).
    std::vector<std::pair<QByteArray, int>> prefixes;
    QHash<QByteArray, int> declared;
    static constexpr size_t kMaxPrefixes = 10000;
    bool begun = false;     // a block was parsed
    bool utf8Alias = false; // the document declares UTF-8 by a name expat does not know
    bool inExpat = false;   // expat is parsing (a stop goes through it)

    // The scanner's reading (`pumped`: asked for, the input then held here
    // and fed to expat in pieces the parser chooses).
    bool pumped = false;
    bool fast = false;        // the scanner may still be used (the document may be UTF-8)
    bool otherEncoding = false; // the declaration names an encoding other than UTF-8
    std::string head;         // the document's first bytes
    std::string input;        // what is not yet parsed, from `at`
    size_t at = 0;
    bool inputLast = false;   // the document ends with `input`
    bool finalFed = false;    // expat was given the document's end
    bool suspended = false;   // expat paused within a piece: resumed before the rest
    bool scanning = false;    // the scanner reads from `at`
    bool took = false;        // the scanner took some of the document
    bool soon = false;        // expat's next piece ends at the first end tag held
    bool plainRows = false;   // plain rows and shared texts are taken whole (readPlainItems)
    qint64 fed = 0;           // the bytes fed to expat
    qint64 eventEnd = -1;     // where expat's last event ended, when a tag (else -1)
    // An item the scanner checked, its events told from `nextEvent`.
    struct Event {
        enum Kind : unsigned char { Start, End, Text } kind;
        unsigned off, len; // the name's or the text's bytes in `input`
        unsigned attrs;    // a start's first attribute, in `attributes`
    };
    struct Attribute {
        unsigned name, nameLen, value, valueLen;
    };
    std::vector<Event> events;
    std::vector<Attribute> found;
    std::vector<const char*> attributes;
    std::vector<unsigned> starts; // the item's start events
    // A plain row's cells (plainRow): where each "c" stands, its attributes
    // in `found`, its v's text; and where each one's attributes start in
    // `attributes`.
    struct ScannedCell {
        unsigned tag, attrs, attrsEnd;
        unsigned text, textLen;
        bool value;      // it holds a v
        bool inlineText; // it holds an "is" of one "t" (its text the t's)
    };
    std::vector<ScannedCell> cells;
    std::vector<size_t> cellAttributeStarts;
    // The row as it is offered whole to the handler (XmlHandler::plainRow).
    std::vector<PlainAttribute> plainAttributes;
    std::vector<PlainCell> plainCells;
    size_t nextEvent = 0, itemEnd = 0;
    static constexpr size_t kMaxItemBytes = 1 << 20; // held whole at most, else expat's
    static constexpr int kMaxItemDepth = 32;
    static constexpr size_t kAhead = 8192; // expat's pieces reach at least this far

    void setUp(); // the handlers and bounds, on a parser new or reset

    State(XmlHandler& h, qint64 run, int most) : handler(h), maxRun(run), maxDepth(most) {}

    static State& of(void* data) { return *static_cast<State*>(data); }

    // Runs a handler's work: a throw stops the parsing, kept to throw on.
    // Markup (a tag, a comment, a processing instruction) ends a run; a
    // text does not, however many pieces it comes in.
    template <class Work>
    void guarded(bool markup, Work&& work) {
        if (failure) return; // events expat still gives after a stop
        if (markup) sinceMarkup = 0;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
            if (inExpat) XML_StopParser(parser, XML_FALSE);
        }
    }

    [[noreturn]] static void malformed(const QString& why) { throw Fault(Fault::Malformed, why); }

    // The prefix of a name that has one (`colon` where it ends) declared,
    // and its local part one name; the local part given.
    std::string_view checked(std::string_view name, size_t colon, bool attribute) const {
        const std::string_view prefix = name.substr(0, colon), local = name.substr(colon + 1);
        if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos)
            malformed(QStringLiteral("the name \"%1\", which is no qualified name").arg(QString::fromUtf8(name)));
        if (prefix != "xml" && !(attribute && prefix == "xmlns") &&
            declared.value(QByteArray::fromRawData(prefix.data(), qsizetype(prefix.size()))) == 0)
            malformed(QStringLiteral("the undeclared namespace prefix of \"%1\"").arg(QString::fromUtf8(name)));
        return local;
    }
    // A name and where its first colon stands (npos: none).
    static std::string_view scanned(const char* name, size_t& colon) {
        colon = std::string_view::npos;
        const char* p = name;
        for (; *p; ++p)
            if (*p == ':' && colon == std::string_view::npos) colon = size_t(p - name);
        return std::string_view(name, size_t(p - name));
    }

    // An element's start: its name as written, where its first colon stands.
    void start(std::string_view name, size_t colon, const XML_Char** attributes) {
        if (++depth > maxDepth) throw Fault(Fault::TooDeep, QStringLiteral("elements nested more than %1 deep").arg(maxDepth));
        // The element's own declarations hold for its name and attributes.
        bool prefixed = false;
        for (const char** a = attributes; *a; a += 2) {
            size_t colonAt;
            const std::string_view attribute = scanned(a[0], colonAt);
            if (colonAt == std::string_view::npos) continue;
            if (colonAt != 5 || attribute.substr(0, 5) != "xmlns") {
                prefixed = true;
                continue;
            }
            const std::string_view prefix = attribute.substr(6);
            if (a[1][0] == 0) malformed(QStringLiteral("the namespace prefix %1 declared empty").arg(QString::fromUtf8(prefix)));
            if (prefixes.size() >= kMaxPrefixes)
                malformed(QStringLiteral("more than %1 namespace prefixes declared at once").arg(kMaxPrefixes));
            prefixes.emplace_back(QByteArray(prefix.data(), qsizetype(prefix.size())), depth);
            ++declared[prefixes.back().first];
            prefixed = true;
        }
        for (const char** a = attributes; prefixed && *a; a += 2) {
            size_t colonAt;
            const std::string_view attribute = scanned(a[0], colonAt);
            if (colonAt != std::string_view::npos) checked(attribute, colonAt, true);
        }
        handler.start(colon == std::string_view::npos ? name : checked(name, colon, false), attributes);
    }
    void end(std::string_view name, size_t colon) {
        handler.end(colon == std::string_view::npos ? name : name.substr(colon + 1));
        while (!prefixes.empty() && prefixes.back().second == depth) {
            const auto at = declared.find(prefixes.back().first);
            if (--*at == 0) declared.erase(at);
            prefixes.pop_back();
        }
        --depth;
    }

    // Where expat's event ends in what it was fed.
    qint64 endOfEvent() const { return qint64(XML_GetCurrentByteIndex(parser)) + XML_GetCurrentByteCount(parser); }

    static void XMLCALL started(void* data, const XML_Char* qualified, const XML_Char** attributes) {
        State& s = of(data);
        s.eventEnd = s.endOfEvent();
        s.guarded(true, [&] {
            size_t colon;
            const std::string_view name = scanned(qualified, colon);
            s.start(name, colon, attributes);
        });
    }
    static void XMLCALL ended(void* data, const XML_Char* qualified) {
        State& s = of(data);
        s.eventEnd = s.endOfEvent();
        s.guarded(true, [&] {
            size_t colon;
            const std::string_view name = scanned(qualified, colon);
            s.end(name, colon);
        });
    }
    static void XMLCALL characters(void* data, const XML_Char* text, int length) {
        State& s = of(data);
        s.eventEnd = -1;
        s.guarded(false, [&] { s.handler.text(std::string_view(text, size_t(length))); });
    }
    // Comments and processing instructions are skipped: each ends a run all the same.
    static void XMLCALL comment(void* data, const XML_Char*) {
        of(data).eventEnd = -1;
        of(data).guarded(true, [] {});
    }
    static void XMLCALL instruction(void* data, const XML_Char*, const XML_Char*) {
        of(data).eventEnd = -1;
        of(data).guarded(true, [] {});
    }
    // The declaration: an encoding named other than UTF-8 keeps the scanner off.
    static void XMLCALL declaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
        if (encoding && qstricmp(encoding, "UTF-8") != 0) of(data).otherEncoding = true;
    }
    static void XMLCALL doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        of(data).guarded(true, [] { throw Fault(Fault::Doctype, QStringLiteral("a document type declaration")); });
    }
    static void XMLCALL entity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*) {
        of(data).guarded(true, [] { throw Fault(Fault::Doctype, QStringLiteral("an entity declaration")); });
    }

    // An encoding expat does not know itself (it knows UTF-8, UTF-16,
    // ISO-8859-1 and US-ASCII by those names) that Qt's converters know
    // ("windows-1252", "Shift_JIS"), as expat takes one: each byte the
    // character it stands for alone, or the first of two that Qt's
    // converter reads as one character together (a byte is such a first
    // when some second byte makes a character with it); a byte that is
    // neither is no character here. (Expat takes no character past the
    // first plane in such an encoding.)
    struct Encoding {
        QStringDecoder decoder;
        int length[256] = {}; // of the sequence a byte starts, when more than one
        explicit Encoding(const char* name) : decoder(name, QStringConverter::Flag::Stateless) {}
        // The character of `n` bytes; -1 when they stand for none.
        int character(const char* bytes, qsizetype n) {
            const QString c = decoder.decode(QByteArrayView(bytes, n));
            if (c.size() == 1 && c[0] != QChar::ReplacementCharacter && !c[0].isSurrogate()) return c[0].unicode();
            if (c.size() == 2 && c[0].isHighSurrogate() && c[1].isLowSurrogate())
                return int(QChar::surrogateToUcs4(c[0], c[1]));
            return -1;
        }
        static int XMLCALL convert(void* data, const char* bytes) {
            Encoding& e = *static_cast<Encoding*>(data);
            return e.character(bytes, e.length[uchar(bytes[0])]);
        }
        static void XMLCALL release(void* data) { delete static_cast<Encoding*>(data); }
    };
    static int XMLCALL encoding(void* data, const XML_Char* name, XML_Encoding* info) {
        try {
            // UTF-8 by another name is read as UTF-8 (parse() starts again).
            if (QStringConverter::encodingForName(name) == QStringConverter::Utf8) {
                of(data).utf8Alias = true;
                return XML_STATUS_ERROR;
            }
            auto e = std::make_unique<Encoding>(name);
            if (!e->decoder.isValid()) return XML_STATUS_ERROR;
            bool sequences = false;
            for (int b = 0; b < 256; ++b) {
                char bytes[2] = {char(b), 0};
                info->map[b] = e->character(bytes, 1);
                if (info->map[b] >= 0 || b < 0x80) continue;
                for (int second = 0; second < 256 && e->length[b] == 0; ++second) {
                    bytes[1] = char(second);
                    if (e->character(bytes, 2) >= 0) e->length[b] = 2;
                }
                if (e->length[b] > 0) info->map[b] = -e->length[b];
                sequences = sequences || e->length[b] > 0;
            }
            info->data = sequences ? e.release() : nullptr;
            info->convert = sequences ? &Encoding::convert : nullptr;
            info->release = sequences ? &Encoding::release : nullptr;
            return XML_STATUS_OK;
        } catch (...) {
            return XML_STATUS_ERROR;
        }
    }

    // The scanner. What it finds of an item at `at`: the item whole and
    // plain (its events in `events`, its end `itemEnd`), something it leaves
    // to expat, or an item that goes on past what is held.
    // (`Parent`: the end tag of the element whose content it reads.)
    enum class Scan { Item, Expat, More, Parent };

    static bool blank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; }

    // A text from `p` to the next '<' (`q`): XML's characters, without '&',
    // a carriage return or "]]>".
    Scan text(size_t p, size_t& q) const {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(input.data());
        const size_t n = input.size(), from = p;
        while (p < n) {
            const unsigned char c = b[p];
            if (c >= 0x20 && c < 0x80) {
                if (c == '<') break;
                if (c == '&') return Scan::Expat;
                if (c == '>' && p >= from + 2 && b[p - 1] == ']' && b[p - 2] == ']') return Scan::Expat;
                ++p;
                continue;
            }
            if (c == '\t' || c == '\n') {
                ++p;
                continue;
            }
            if (c < 0x80) return Scan::Expat; // a carriage return or a control
            size_t length;
            unsigned char low = 0x80, high = 0xBF; // the second byte's range
            if (c >= 0xC2 && c <= 0xDF) length = 2;
            else if (c >= 0xE0 && c <= 0xEF) {
                length = 3;
                if (c == 0xE0) low = 0xA0;
                if (c == 0xED) high = 0x9F; // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                length = 4;
                if (c == 0xF0) low = 0x90;
                if (c == 0xF4) high = 0x8F;
            } else
                return Scan::Expat;
            if (p + length > n) return Scan::More;
            if (b[p + 1] < low || b[p + 1] > high) return Scan::Expat;
            for (size_t k = 2; k < length; ++k)
                if (b[p + k] < 0x80 || b[p + k] > 0xBF) return Scan::Expat;
            if (c == 0xEF && b[p + 1] == 0xBF && b[p + 2] >= 0xBE) return Scan::Expat; // U+FFFE, U+FFFF
            p += length;
        }
        if (p == n) return Scan::More;
        q = p;
        return Scan::Item;
    }

    Scan item() {
        if (input.size() >= (size_t(1) << 31)) return Scan::Expat; // its offsets are of 32 bits
        const Scan r = scanItem();
        if (r != Scan::Item) events.clear();
        return r;
    }
    Scan scanItem() {
        events.clear();
        found.clear();
        starts.clear();
        const char* b = input.data();
        const size_t n = input.size();
        size_t p = at;
        if (p >= n) return Scan::More;
        unsigned open[kMaxItemDepth][2]; // the open elements' names
        int depthIn = 0;
        for (;;) {
            if (p - at > kMaxItemBytes) return Scan::Expat;
            if (b[p] != '<') {
                size_t q = 0;
                const Scan r = text(p, q);
                if (r != Scan::Item) return r;
                events.push_back({Event::Text, unsigned(p), unsigned(q - p), 0});
                p = q;
                if (depthIn == 0) break;
                continue;
            }
            if (++p >= n) return Scan::More;
            if (b[p] == '/') {
                if (depthIn == 0) return Scan::Parent;
                const unsigned off = open[depthIn - 1][0], len = open[depthIn - 1][1];
                ++p;
                if (n - p < len) return Scan::More;
                if (std::memcmp(b + p, b + off, len) != 0) return Scan::Expat;
                p += len;
                while (p < n && blank(uchar(b[p]))) ++p;
                if (p >= n) return Scan::More;
                if (b[p] != '>') return Scan::Expat;
                ++p;
                events.push_back({Event::End, off, len, 0});
                if (--depthIn == 0) break;
                if (p >= n) return Scan::More;
                continue;
            }
            if (!isNameStart(uchar(b[p]))) return Scan::Expat;
            const unsigned name = unsigned(p);
            while (p < n && isNameChar(uchar(b[p]))) ++p;
            if (p >= n) return Scan::More;
            const unsigned nameLen = unsigned(p) - name;
            const size_t first = found.size();
            for (;;) {
                const size_t before = p;
                while (p < n && blank(uchar(b[p]))) ++p;
                if (p >= n) return Scan::More;
                if (b[p] == '>' || b[p] == '/') break;
                if (p == before || !(isNameStart(uchar(b[p])) || b[p] == ':')) return Scan::Expat;
                const unsigned attribute = unsigned(p);
                while (p < n && (isNameChar(uchar(b[p])) || b[p] == ':')) ++p;
                const unsigned attributeLen = unsigned(p) - attribute;
                while (p < n && blank(uchar(b[p]))) ++p;
                if (p >= n) return Scan::More;
                if (b[p] != '=') return Scan::Expat;
                ++p;
                while (p < n && blank(uchar(b[p]))) ++p;
                if (p >= n) return Scan::More;
                const char quote = b[p];
                if (quote != '"' && quote != '\'') return Scan::Expat;
                const unsigned value = unsigned(++p);
                while (p < n && b[p] != quote) {
                    const unsigned char c = uchar(b[p]);
                    if (c < 0x20 || c > 0x7E || c == '<' || c == '&') return Scan::Expat;
                    ++p;
                }
                if (p >= n) return Scan::More;
                for (size_t k = first; k < found.size(); ++k)
                    if (found[k].nameLen == attributeLen &&
                        std::memcmp(b + found[k].name, b + attribute, attributeLen) == 0)
                        return Scan::Expat; // an attribute twice
                found.push_back({attribute, attributeLen, value, unsigned(p) - value});
                ++p;
            }
            events.push_back({Event::Start, name, nameLen, unsigned(first)});
            starts.push_back(unsigned(events.size() - 1));
            if (b[p] == '/') {
                if (++p >= n) return Scan::More;
                if (b[p] != '>') return Scan::Expat;
                ++p;
                events.push_back({Event::End, name, nameLen, 0});
                if (depthIn == 0) break;
            } else {
                ++p;
                if (depthIn == kMaxItemDepth) return Scan::Expat;
                open[depthIn][0] = name;
                open[depthIn][1] = nameLen;
                ++depthIn;
            }
            if (p >= n) return Scan::More;
        }
        // The item is whole: its attributes as expat gives them, each name
        // and value ended in place (those bytes are the scanner's now).
        attributes.clear();
        char* w = input.data();
        for (size_t e = 0, k = 0; e < starts.size(); ++e) {
            Event& start = events[starts[e]];
            const size_t last = e + 1 < starts.size() ? events[starts[e + 1]].attrs : found.size();
            start.attrs = unsigned(attributes.size());
            for (; k < last; ++k) {
                attributes.push_back(w + found[k].name);
                attributes.push_back(w + found[k].value);
            }
            attributes.push_back(nullptr);
        }
        for (const Attribute& a : found) {
            w[a.name + a.nameLen] = 0;
            w[a.value + a.valueLen] = 0;
        }
        itemEnd = p;
        nextEvent = 0;
        return Scan::Item;
    }

    // A worksheet's row at `at` in the forms its writers give it, checked
    // whole as scanItem checks an item and its events told at once: true
    // when the row was taken (`at` past it; the parsing paused when the
    // handler paused at its end), false when it is no such row or goes on
    // past what is held, which the general scanner then reads from `at`
    // (nothing of it changed). Throws what a handler threw.
    bool plainRow() {
        const size_t n = input.size();
        // Read through a pointer: the string's own terminating zero (at
        // input[n]) stops every loop below, being no name character, blank,
        // quote or character of a value, so only a match is ever read past.
        char* b = input.data();
        const char* c = b + at;
        if (!(c[0] == '<' && c[1] == 'r' && c[2] == 'o' && c[3] == 'w' && (blank(uchar(c[4])) || c[4] == '>')))
            return false;
        // An element of at most three levels (row, c, v) below those open.
        if (depth + 3 > maxDepth) return false;
        found.clear();
        // The attributes from `c` to the '>' or '/' that ends a tag; false
        // where they are not plain. A name holds no colon (no namespace to check).
        const auto tagAttributes = [&]() {
            const size_t first = found.size();
            // Read through a cursor of its own, `c` set past the attributes
            // when they are plain (else the row goes the general way).
            const char* p = c;
            for (;;) {
                const char* before = p;
                while (blank(uchar(*p))) ++p;
                if (*p == '>' || *p == '/') {
                    c = p;
                    return true;
                }
                if (p == before || !isNameStart(uchar(*p))) return false;
                const char* name = p;
                do ++p;
                while (kPlainBytes.name[uchar(*p)]);
                const unsigned attributeLen = unsigned(p - name);
                while (blank(uchar(*p))) ++p;
                if (*p != '=') return false;
                ++p;
                while (blank(uchar(*p))) ++p;
                const char quote = *p;
                if (quote != '"' && quote != '\'') return false;
                const bool* const within = quote == '"' ? kPlainBytes.inDouble : kPlainBytes.inSingle;
                const char* value = ++p;
                while (within[uchar(*p)]) ++p;
                if (*p != quote) return false;
                for (size_t k = first; k < found.size(); ++k)
                    if (found[k].nameLen == attributeLen && b[found[k].name] == *name &&
                        std::memcmp(b + found[k].name + 1, name + 1, attributeLen - 1) == 0)
                        return false;
                found.push_back({unsigned(name - b), attributeLen, unsigned(value - b), unsigned(p - value)});
                ++p;
            }
        };
        // An end tag "</c>" or "</v>" at `c`, blanks allowed before its '>'.
        const auto endTag = [&](char name) {
            if (!(c[0] == '<' && c[1] == '/' && c[2] == name)) return false;
            c += 3;
            while (blank(uchar(*c))) ++c;
            if (*c != '>') return false;
            ++c;
            return true;
        };
        cells.clear();
        c += 4;
        if (!tagAttributes()) return false;
        const size_t rowAttrsEnd = found.size();
        if (*c != '>') return false; // an empty row goes the general way
        ++c;
        const char* const from = b + at;
        for (;;) {
            if (size_t(c - from) > kMaxItemBytes) return false;
            if (c[0] != '<') return false;
            if (c[1] == '/') {
                if (!(c[2] == 'r' && c[3] == 'o' && c[4] == 'w')) return false;
                c += 5;
                while (blank(uchar(*c))) ++c;
                if (*c != '>') return false;
                ++c;
                break;
            }
            if (c[1] != 'c' || !(blank(uchar(c[2])) || c[2] == '>' || c[2] == '/')) return false;
            ScannedCell cell{unsigned(c + 1 - b), unsigned(found.size()), 0, 0, 0, false, false};
            c += 2;
            if (!tagAttributes()) return false;
            cell.attrsEnd = unsigned(found.size());
            if (*c == '/') {
                if (c[1] != '>') return false;
                c += 2;
            } else {
                ++c;
                // A text up to the next '<' at `c`, plain as text() takes it.
                const auto cellText = [&]() {
                    cell.text = unsigned(c - b);
                    if (*c != '<') {
                        size_t q = 0;
                        if (size_t(c - b) >= n || text(size_t(c - b), q) != Scan::Item) return false;
                        c = b + q;
                    }
                    cell.textLen = unsigned(size_t(c - b) - cell.text);
                    return true;
                };
                if (c[0] == '<' && c[1] == 'v' && c[2] == '>') {
                    c += 3;
                    cell.value = true;
                    if (!cellText() || !endTag('v')) return false;
                } else if (c[0] == '<' && c[1] == 'i' && c[2] == 's' && c[3] == '>' && c[4] == '<' && c[5] == 't' &&
                           c[6] == '>') {
                    // An inline text as openpyxl writes it, "<is><t>text</t></is>":
                    // two levels more below the cell.
                    if (depth + 4 > maxDepth) return false;
                    c += 7;
                    cell.inlineText = true;
                    if (!cellText() || !endTag('t')) return false;
                    if (!(c[0] == '<' && c[1] == '/' && c[2] == 'i' && c[3] == 's')) return false;
                    c += 4;
                    while (blank(uchar(*c))) ++c;
                    if (*c != '>') return false;
                    ++c;
                }
                if (!endTag('c')) return false;
            }
            cells.push_back(cell);
        }
        const size_t p = size_t(c - b);
        if (p > n) return false;

        // Offered whole first: a handler that takes it is told no events.
        plainAttributes.clear();
        plainAttributes.reserve(found.size());
        for (const Attribute& a : found)
            plainAttributes.push_back({std::string_view(b + a.name, a.nameLen), std::string_view(b + a.value, a.valueLen)});
        plainCells.clear();
        plainCells.reserve(cells.size());
        for (const ScannedCell& k : cells)
            plainCells.push_back({plainAttributes.data() + k.attrs, size_t(k.attrsEnd - k.attrs), k.value,
                                  std::string_view(b + k.text, k.textLen), k.inlineText});
        sinceMarkup = 0;
        bool taken = false;
        try {
            ++depth;
            taken = handler.plainRow({plainAttributes.data(), rowAttrsEnd, plainCells.data(), plainCells.size()});
            --depth;
        } catch (...) {
            failure = std::current_exception();
            throw;
        }
        if (taken) {
            at = p;
            return true;
        }
        if (paused) throw std::logic_error("a handler of plain rows paused on a row it did not take");

        // The row is whole: its attributes ended in place, as scanItem ends them.
        attributes.clear();
        attributes.reserve(found.size() * 2 + cells.size() + 2);
        for (size_t k = 0; k < rowAttrsEnd; ++k) {
            attributes.push_back(b + found[k].name);
            attributes.push_back(b + found[k].value);
        }
        attributes.push_back(nullptr);
        const size_t noAttributes = attributes.size() - 1;
        std::vector<size_t>& cellAttrs = cellAttributeStarts;
        cellAttrs.clear();
        for (const ScannedCell& c : cells) {
            cellAttrs.push_back(attributes.size());
            for (size_t k = c.attrs; k < c.attrsEnd; ++k) {
                attributes.push_back(b + found[k].name);
                attributes.push_back(b + found[k].value);
            }
            attributes.push_back(nullptr);
        }
        for (const Attribute& a : found) {
            b[a.name + a.nameLen] = 0;
            b[a.value + a.valueLen] = 0;
        }
        const size_t rowEnd = p;
        // Its events, as tell() tells them.
        sinceMarkup = 0;
        const auto told = [&] {
            if (paused) throw std::logic_error("a handler of plain rows paused within a row");
        };
        try {
            const char** all = attributes.data();
            ++depth;
            handler.start(std::string_view(b + at + 1, 3), all);
            told();
            for (size_t i = 0; i < cells.size(); ++i) {
                const ScannedCell& c = cells[i];
                const std::string_view cName(b + c.tag, 1);
                ++depth;
                handler.start(cName, all + cellAttrs[i]);
                told();
                if (c.value) {
                    const std::string_view vName(b + c.text - 2, 1);
                    ++depth;
                    handler.start(vName, all + noAttributes);
                    told();
                    if (c.textLen > 0) {
                        handler.text(std::string_view(b + c.text, c.textLen));
                        told();
                    }
                    handler.end(vName);
                    --depth;
                    told();
                } else if (c.inlineText) {
                    const std::string_view isName(b + c.text - 6, 2), tName(b + c.text - 2, 1);
                    ++depth;
                    handler.start(isName, all + noAttributes);
                    told();
                    ++depth;
                    handler.start(tName, all + noAttributes);
                    told();
                    if (c.textLen > 0) {
                        handler.text(std::string_view(b + c.text, c.textLen));
                        told();
                    }
                    handler.end(tName);
                    --depth;
                    told();
                    handler.end(isName);
                    --depth;
                    told();
                }
                handler.end(cName);
                --depth;
                told();
            }
            handler.end(std::string_view(b + at + 1, 3));
            --depth;
        } catch (...) {
            failure = std::current_exception();
            throw;
        }
        at = rowEnd;
        return true;
    }

    // A shared text at `at` as spreadsheets write it, "<si><t>text</t></si>"
    // (the t's xml:space="preserve" may stand), checked whole as scanItem
    // checks an item and its events told at once: true when it was taken
    // (`at` past it), false when it is no such item or goes on past what is
    // held, which the general scanner then reads from `at`. Throws what a
    // handler threw.
    bool plainText() {
        const size_t n = input.size();
        char* b = input.data();
        const char* c = b + at;
        // The string's terminating zero stops every comparison below (as in plainRow).
        if (!(c[0] == '<' && c[1] == 's' && c[2] == 'i' && c[3] == '>' && c[4] == '<' && c[5] == 't')) return false;
        if (depth + 2 > maxDepth) return false;
        c += 6;
        static constexpr char kPreserve[] = " xml:space=\"preserve\">";
        const size_t preserveLen = sizeof kPreserve - 1;
        bool preserve = false;
        if (*c != '>') {
            if (size_t(b + n - c) < preserveLen || std::memcmp(c, kPreserve, preserveLen) != 0) return false;
            preserve = true;
            c += preserveLen - 1;
        }
        ++c;
        const size_t from = size_t(c - b);
        if (*c != '<') {
            size_t q = 0;
            if (from >= n || text(from, q) != Scan::Item) return false;
            c = b + q;
        }
        const size_t textLen = size_t(c - b) - from;
        if (!(c[0] == '<' && c[1] == '/' && c[2] == 't' && c[3] == '>' && c[4] == '<' && c[5] == '/' && c[6] == 's' &&
              c[7] == 'i' && c[8] == '>'))
            return false;
        c += 9;
        if (size_t(c - b) - at > kMaxItemBytes) return false;
        // Whole: the attribute ended in place, as scanItem ends it.
        attributes.clear();
        attributes.push_back(nullptr);
        if (preserve) {
            char* name = b + at + 7; // "xml:space"
            name[9] = 0;
            name[11 + 8] = 0;       // the closing quote of "preserve"
            attributes.push_back(name);
            attributes.push_back(name + 11);
            attributes.push_back(nullptr);
        }
        const size_t itemEnd = size_t(c - b);
        sinceMarkup = 0;
        try {
            const std::string_view si(b + at + 1, 2), t(b + at + 5, 1);
            ++depth;
            handler.start(si, attributes.data());
            if (paused) throw std::logic_error("a handler of plain items paused within a shared text");
            // Its attribute as State::start takes it: a name of the "xml" prefix, always declared.
            ++depth;
            handler.start(t, attributes.data() + (preserve ? 1 : 0));
            if (textLen > 0) handler.text(std::string_view(b + from, textLen));
            handler.end(t);
            --depth;
            handler.end(si);
            --depth;
            if (paused) throw std::logic_error("a handler of plain items paused within a shared text");
        } catch (...) {
            failure = std::current_exception();
            throw;
        }
        at = itemEnd;
        return true;
    }

    // Tells the checked item's events from `nextEvent`: false when a
    // handler paused; throws what a handler threw.
    bool tell() {
        const char* b = input.data();
        while (nextEvent < events.size()) {
            const Event& e = events[nextEvent++];
            const std::string_view view(b + e.off, e.len);
            if (e.kind == Event::Start)
                guarded(true, [&] { start(view, std::string_view::npos, attributes.data() + e.attrs); });
            else if (e.kind == Event::End)
                guarded(true, [&] { end(view, std::string_view::npos); });
            else
                guarded(false, [&] { handler.text(view); });
            if (failure) std::rethrow_exception(failure);
            if (paused) return false;
        }
        events.clear();
        at = itemEnd;
        return true;
    }

    // Whether the document is one the scanner may read: UTF-8, no other
    // encoding declared or marked.
    bool utf8() const {
        if (otherEncoding || head.size() < 2) return false;
        const uchar a = uchar(head[0]), b = uchar(head[1]);
        return a != 0 && b != 0 && !(a == 0xFE && b == 0xFF) && !(a == 0xFF && b == 0xFE);
    }

    // After expat parsed a piece: the scanner goes on where expat's last
    // event, a tag, ended at the piece's end, within the document element.
    void afterPiece() {
        if (fast && !finalFed && !failure && depth >= 1 && eventEnd == fed) {
            if (!utf8()) fast = false;
            else scanning = true;
        }
    }

    bool feed(size_t end) {
        const bool final = inputLast && end == input.size();
        const size_t from = at;
        at = end;
        fed += qint64(end - from);
        finalFed = final;
        inExpat = true;
        XML_Status status = XML_Parse(parser, input.data() + from, int(end - from), final ? XML_TRUE : XML_FALSE);
        inExpat = false;
        if (status == XML_STATUS_ERROR && utf8Alias && !begun) {
            // As parse() does for a block: the document so far again, with UTF-8 given.
            utf8Alias = false;
            fast = false;
            XML_ParserReset(parser, "UTF-8");
            setUp();
            fed = qint64(end);
            inExpat = true;
            status = XML_Parse(parser, input.data(), int(end), final ? XML_TRUE : XML_FALSE);
            inExpat = false;
        }
        suspended = status == XML_STATUS_SUSPENDED;
        if (!outcome(status)) return false;
        afterPiece();
        return true;
    }

    // Parses what is held, scanner and expat in turn: false when paused.
    bool pump() {
        for (;;) {
            if (!events.empty() && !tell()) return false;
            if (scanning) {
                if (plainRows && input.size() < (size_t(1) << 31) && (plainRow() || plainText())) {
                    took = true;
                    if (paused) return false;
                    continue;
                }
                const Scan r = item();
                if (r == Scan::Item) {
                    took = true;
                    continue;
                }
                scanning = false;
                // An item the block's end cuts goes to expat with the rest of
                // what is held, as expat alone would have parsed it before the
                // next block is read (its events, a handler's refusal or the
                // fault in it come before whatever the reading of that block
                // meets); the scanner goes on at the next end tag expat ends.
                if (r == Scan::More) soon = true;
                if (r == Scan::Parent) {
                    // Expat ends the element, and the scanner goes on in its parent.
                    const void* gt = std::memchr(input.data() + at, '>', input.size() - at);
                    if (gt) {
                        if (!feed(size_t(static_cast<const char*>(gt) - input.data()) + 1)) return false;
                        continue;
                    }
                    soon = true;
                }
            }
            if (at == input.size() && (!inputLast || finalFed)) return true;
            size_t end = input.size();
            if (fast) {
                // Up to just past an end tag some way on (the first one, where
                // the scanner stopped at the block's end or a parent's end cut
                // by it); else all that is held: nothing is kept back from
                // expat when the next block is read.
                const char* b = input.data();
                const size_t from = soon ? at : std::min(input.size(), at + kAhead);
                const void* close = memmem(b + from, input.size() - from, "</", 2);
                const void* gt = close ? std::memchr(close, '>', size_t(b + input.size() - static_cast<const char*>(close)))
                                       : nullptr;
                if (gt) {
                    end = size_t(static_cast<const char*>(gt) - b) + 1;
                    soon = false;
                }
            }
            if (!feed(end)) return false;
        }
    }

    // What XML_Parse or XML_ResumeParser answered: true when the block is
    // parsed, false when paused; throws what stopped it.
    bool outcome(XML_Status status) {
        if (failure) std::rethrow_exception(failure);
        if (status == XML_STATUS_SUSPENDED) return false;
        if (status == XML_STATUS_OK) return true;
        throw Fault(Fault::Malformed, QStringLiteral("%1 at line %2, column %3")
                                          .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser))))
                                          .arg(qulonglong(XML_GetCurrentLineNumber(parser)))
                                          .arg(qulonglong(XML_GetCurrentColumnNumber(parser)) + 1));
    }
};

void XmlParser::State::setUp() {
    XML_Parser p = parser;
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, &State::started, &State::ended);
    XML_SetCharacterDataHandler(p, &State::characters);
    XML_SetCommentHandler(p, &State::comment);
    XML_SetProcessingInstructionHandler(p, &State::instruction);
    XML_SetStartDoctypeDeclHandler(p, &State::doctype);
    XML_SetEntityDeclHandler(p, &State::entity);
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUnknownEncodingHandler(p, &State::encoding, this);
    XML_SetXmlDeclHandler(p, &State::declaration);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    // A second guard: no entity gets declared, so nothing may expand.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, 2.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, 1 << 20);
#endif
}

XmlParser::XmlParser(XmlHandler& handler, qint64 maxRun, int maxDepth, bool fast)
    : d_(std::make_unique<State>(handler, maxRun, maxDepth)) {
    d_->parser = XML_ParserCreate(nullptr);
    if (!d_->parser) throw std::bad_alloc();
    d_->setUp();
    d_->pumped = d_->fast = fast && fastAllowed.load(std::memory_order_relaxed);
}

XmlParser::~XmlParser() { XML_ParserFree(d_->parser); }

bool XmlParser::parse(QByteArrayView block, bool last) {
    State& s = *d_;
    s.sinceMarkup += block.size();
    if (s.sinceMarkup > s.maxRun)
        throw Fault(Fault::LongRun, QStringLiteral("a run of more than %1 bytes without a break").arg(s.maxRun));
    s.paused = false;
    if (s.pumped) {
        if (s.head.size() < 2) s.head.append(block.data(), size_t(std::min<qsizetype>(block.size(), 2)));
        s.input.erase(0, s.at);
        s.at = 0;
        s.input.append(block.data(), size_t(block.size()));
        s.inputLast = last;
        const bool done = s.pump();
        s.begun = true;
        return done;
    }
    s.inExpat = true;
    XML_Status status = XML_Parse(s.parser, block.data(), int(block.size()), last ? XML_TRUE : XML_FALSE);
    if (status == XML_STATUS_ERROR && s.utf8Alias && !s.begun) {
        // UTF-8 declared by another name ("utf8"): the parsing starts again
        // with UTF-8 as the encoding given, which the declaration does not
        // override (nothing was told before the declaration was read).
        s.utf8Alias = false;
        XML_ParserReset(s.parser, "UTF-8");
        s.setUp();
        status = XML_Parse(s.parser, block.data(), int(block.size()), last ? XML_TRUE : XML_FALSE);
    }
    s.inExpat = false;
    s.begun = true;
    s.paused = status == XML_STATUS_SUSPENDED;
    return s.outcome(status);
}

bool XmlParser::resume() {
    State& s = *d_;
    s.paused = false;
    s.begun = true;
    if (s.pumped && !s.suspended) {
        return s.pump();
    }
    s.inExpat = true;
    const XML_Status status = XML_ResumeParser(s.parser);
    s.inExpat = false;
    s.paused = status == XML_STATUS_SUSPENDED;
    if (!s.pumped) return s.outcome(status);
    s.suspended = s.paused;
    if (!s.outcome(status)) return false;
    s.afterPiece();
    return s.pump();
}

void XmlParser::pause() {
    if (!d_->paused) {
        d_->paused = true;
        if (d_->inExpat) XML_StopParser(d_->parser, XML_TRUE);
    }
}

bool XmlParser::tookFast() const { return d_->took; }

void XmlParser::readPlainItems() { d_->plainRows = true; }

void XmlParser::allowFast(bool allowed) { fastAllowed.store(allowed, std::memory_order_relaxed); }

}  // namespace Xlsx
