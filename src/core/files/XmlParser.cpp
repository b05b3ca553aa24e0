#include "core/files/XmlParser.h"

// The declarations of expat's bound on entity expansion stand under XML_DTD,
// the library's own build switch (Debian builds it so).
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <QHash>
#include <QStringDecoder>

#include <cstring>
#include <exception>
#include <vector>

namespace Xlsx {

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
            XML_StopParser(parser, XML_FALSE);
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

    void start(const XML_Char* qualified, const XML_Char** attributes) {
        if (++depth > maxDepth) throw Fault(Fault::TooDeep, QStringLiteral("elements nested more than %1 deep").arg(maxDepth));
        // The element's own declarations hold for its name and attributes.
        bool prefixed = false;
        for (const char** a = attributes; *a; a += 2) {
            size_t colon;
            const std::string_view name = scanned(a[0], colon);
            if (colon == std::string_view::npos) continue;
            if (colon != 5 || name.substr(0, 5) != "xmlns") {
                prefixed = true;
                continue;
            }
            const std::string_view prefix = name.substr(6);
            if (a[1][0] == 0) malformed(QStringLiteral("the namespace prefix %1 declared empty").arg(QString::fromUtf8(prefix)));
            if (prefixes.size() >= kMaxPrefixes)
                malformed(QStringLiteral("more than %1 namespace prefixes declared at once").arg(kMaxPrefixes));
            prefixes.emplace_back(QByteArray(prefix.data(), qsizetype(prefix.size())), depth);
            ++declared[prefixes.back().first];
            prefixed = true;
        }
        for (const char** a = attributes; prefixed && *a; a += 2) {
            size_t colon;
            const std::string_view name = scanned(a[0], colon);
            if (colon != std::string_view::npos) checked(name, colon, true);
        }
        size_t colon;
        const std::string_view name = scanned(qualified, colon);
        handler.start(colon == std::string_view::npos ? name : checked(name, colon, false), attributes);
    }
    void end(const XML_Char* qualified) {
        size_t colon;
        const std::string_view name = scanned(qualified, colon);
        handler.end(colon == std::string_view::npos ? name : name.substr(colon + 1));
        while (!prefixes.empty() && prefixes.back().second == depth) {
            const auto at = declared.find(prefixes.back().first);
            if (--*at == 0) declared.erase(at);
            prefixes.pop_back();
        }
        --depth;
    }

    static void XMLCALL started(void* data, const XML_Char* name, const XML_Char** attributes) {
        State& s = of(data);
        s.guarded(true, [&] { s.start(name, attributes); });
    }
    static void XMLCALL ended(void* data, const XML_Char* name) {
        State& s = of(data);
        s.guarded(true, [&] { s.end(name); });
    }
    static void XMLCALL characters(void* data, const XML_Char* text, int length) {
        State& s = of(data);
        s.guarded(false, [&] { s.handler.text(std::string_view(text, size_t(length))); });
    }
    // Comments and processing instructions are skipped: each ends a run all the same.
    static void XMLCALL comment(void* data, const XML_Char*) {
        of(data).guarded(true, [] {});
    }
    static void XMLCALL instruction(void* data, const XML_Char*, const XML_Char*) {
        of(data).guarded(true, [] {});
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
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    // A second guard: no entity gets declared, so nothing may expand.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, 2.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, 1 << 20);
#endif
}

XmlParser::XmlParser(XmlHandler& handler, qint64 maxRun, int maxDepth)
    : d_(std::make_unique<State>(handler, maxRun, maxDepth)) {
    d_->parser = XML_ParserCreate(nullptr);
    if (!d_->parser) throw std::bad_alloc();
    d_->setUp();
}

XmlParser::~XmlParser() { XML_ParserFree(d_->parser); }

bool XmlParser::parse(QByteArrayView block, bool last) {
    State& s = *d_;
    s.sinceMarkup += block.size();
    if (s.sinceMarkup > s.maxRun)
        throw Fault(Fault::LongRun, QStringLiteral("a run of more than %1 bytes without a break").arg(s.maxRun));
    s.paused = false;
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
    s.begun = true;
    s.paused = status == XML_STATUS_SUSPENDED;
    return s.outcome(status);
}

bool XmlParser::resume() {
    State& s = *d_;
    s.paused = false;
    const XML_Status status = XML_ResumeParser(s.parser);
    s.paused = status == XML_STATUS_SUSPENDED;
    return s.outcome(status);
}

void XmlParser::pause() {
    if (!d_->paused) {
        d_->paused = true;
        XML_StopParser(d_->parser, XML_TRUE);
    }
}

}  // namespace Xlsx
