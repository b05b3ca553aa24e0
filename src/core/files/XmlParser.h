#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

// The one XML reader of the workbook reader (XlsxReader.h): expat, a
// streaming parser fed a block at a time, set up for documents from outside.
// It checks what makes a document well-formed (matching end tags by name, one
// document element, nothing but blanks, comments and processing instructions
// around it, the characters XML allows, UTF-8 or the encoding the document
// declares or marks: UTF-16, ISO-8859-1, US-ASCII, and those of Qt's
// converters of one or two bytes a character, such as windows-1252 and
// Shift_JIS), and the names as namespaces have them (a prefix declared on
// the element or one around it; at most 10000 declarations in force): the
// handler is told the local part of each element's name. (Expat's own
// namespace processing is not used: it builds every name with its
// namespace's whole name, some 5% of the instructions of a worksheet's
// reading, where its prefixes are few.)
//
// Refused as soon as they are met, each as a Fault of its own kind:
// - a document type declaration, at its start: so no entity is ever declared,
//   none expands (the billion laughs), and nothing outside is fetched or
//   loaded (expat loads nothing itself, and is given no handler that would);
//   expat's own bound on entity expansion is set as well;
// - elements nested deeper than a bound (the parser holds every open one);
// - a run of bytes between the ends of two pieces of markup (tags,
//   comments, processing instructions) longer than a bound: what the parser
//   holds whole (a tag with its attributes, a comment), and a text or blanks
//   between two tags, which are told in pieces as they come but are bounded
//   all the same (by the bytes fed since the last markup ended).
//
// Asked for (the worksheet's reading, the shared texts'), the ordinary content of a UTF-8
// document is read by a scanner of its own rather than by expat: at a point
// between two items of an element's content where expat has nothing
// pending, whole items (a text, an element with its content) are taken while
// they are plain (names of ASCII name characters, no prefix on an element's
// name, attribute values of printable ASCII without '<', '&' and line ends,
// no attribute twice, text of XML's characters without '&', a carriage
// return or "]]>", no comment, CDATA or processing instruction); each item is
// checked whole before its events are told, through the same checks as
// expat's events. Anything else goes to expat from the start of that item,
// and the scanner goes on once expat has again ended an item with nothing
// pending. The handler sees the same events (a text between two pieces of
// markup joined the same) and a document is refused with the same fault, but
// for the line and column in a malformed one's words, which count only what
// expat was fed: refound() reads the document again with expat alone.
//
// A handler may pause the parsing (pause(), from inside a handler: the
// caller then takes what the handler gathered and resumes) and may throw:
// the parsing stops there and parse() or resume() throws it on.
namespace Xlsx {

// A worksheet's row as the parser's scanner takes it whole (readPlainItems):
// a "row" element of plain attributes holding only "c" elements, each empty
// or holding one "v" of plain text or one inline text of plain text,
// "<is><t>text</t></is>" (as openpyxl writes a text). Names and values are as
// written, which is as expat gives them: plain names hold no prefix, plain
// values no reference, line end or tab, a plain text no reference and no
// carriage return.
struct PlainAttribute {
    std::string_view name, value;
};
struct PlainCell {
    const PlainAttribute* attributes;
    size_t attributeCount;
    bool value;            // it holds a "v"
    std::string_view text; // the v's text, or the inline text's (empty when it has none)
    bool inlineText = false; // it holds an inline text "<is><t>text</t></is>" (and no "v")
};
struct PlainRow {
    const PlainAttribute* attributes; // the row's own
    size_t attributeCount;
    const PlainCell* cells;
    size_t cellCount;
};

// What a parsing tells. Text comes as UTF-8, in as many pieces as the parser
// gives it (line ends read as XML reads them: one '\n').
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // A plain row the scanner took, offered whole before its events are told:
    // true when the handler took it as it would take the row's events (its
    // start, each cell's start, its v's start, text and end or its is's and
    // t's starts, the t's text, their ends, the cell's end, the row's end),
    // which are then not told; false (the default) to be told them. A handler
    // that takes a row may pause at its end only.
    virtual bool plainRow(const PlainRow&) { return false; }
    // An element starts: its local name, and its attributes as expat gives
    // them (name, value, name, value, ..., null; names as written, namespace
    // declarations among them: read them with attributeValue).
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view utf8) = 0;
};

// The local part of an attribute's name (`local`); false when the
// attribute is a namespace declaration ("xmlns", "xmlns:p"), which is none.
inline bool attributeName(const char* name, std::string_view& local) {
    const char* start = name;
    const char* p = name;
    for (; *p; ++p)
        if (*p == ':') start = p + 1;
    local = std::string_view(start, size_t(p - start));
    if (start == name) return local != "xmlns";
    return !(start - name == 6 && std::memcmp(name, "xmlns", 5) == 0);
}

// The value of the attribute of that local name, whatever its prefix; null
// when the element has none.
const char* attributeValue(const char** attributes, std::string_view localName);

// Whether a name is the one written (compared in place: the handlers' names
// are compared many times an element).
template <size_t N>
bool nameIs(std::string_view name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

class XmlParser {
public:
    class Fault : public std::runtime_error {
    public:
        enum Kind { Malformed, Doctype, LongRun, TooDeep };
        Fault(Kind kind, const QString& why) : std::runtime_error(why.toStdString()), kind_(kind) {}
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    static constexpr int kMaxDepth = 10000;

    // `maxRun`: the most bytes fed since the last markup ended. `fast`: the
    // plain content read by the parser's own scanner (above), unless turned
    // off for the process (allowFast).
    XmlParser(XmlHandler& handler, qint64 maxRun, int maxDepth = kMaxDepth, bool fast = false);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Parses the next block of the document (`last`: the document ends
    // with it; an empty last block ends it too). False when a handler paused
    // the parsing within the block: resume() goes on with the rest of it.
    bool parse(QByteArrayView block, bool last);
    // Goes on after a pause; false when paused again.
    bool resume();
    // From inside a handler: the parsing stops after this event.
    void pause();

    // Whether the scanner took some of the document: a malformed one's line
    // and column are then found by refound().
    bool tookFast() const;
    // The handler reads a worksheet's rows or a workbook's shared texts
    // (XlsxReader's) and pauses at most at the end of a "row": the scanner
    // then takes such a row, and a shared text, in the forms spreadsheet
    // writers give them (a "row" element of plain attributes holding only "c"
    // elements, each empty or holding one "v" of text, no text between them;
    // "<si><t>text</t></si>", the t's xml:space="preserve" allowed) whole,
    // checked as any item and told the same events without a list of them;
    // anything else goes the general way.
    void readPlainItems();
    // Whether parsers made from now on may use their scanner (they may
    // unless told otherwise: a switch for comparing the two readings).
    static void allowFast(bool allowed);

    // The fault a reading of the whole document by expat alone (its blocks
    // from `nextBlock`, empty at the end), with a handler that does nothing,
    // meets: `first` again when it meets none of the same kind.
    template <class NextBlock>
    static Fault refound(const Fault& first, NextBlock&& nextBlock, qint64 maxRun, int maxDepth = kMaxDepth) {
        struct Nothing : XmlHandler {
            void start(std::string_view, const char**) override {}
            void end(std::string_view) override {}
            void text(std::string_view) override {}
        } nothing;
        XmlParser again(nothing, maxRun, maxDepth);
        try {
            for (;;) {
                const QByteArrayView block = nextBlock();
                again.parse(block, block.isEmpty());
                if (block.isEmpty()) return first;
            }
        } catch (const Fault& f) {
            return f.kind() == first.kind() ? f : first;
        }
    }

private:
    struct State;
    std::unique_ptr<State> d_;
};

}  // namespace Xlsx
