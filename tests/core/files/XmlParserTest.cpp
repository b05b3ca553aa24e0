#include "core/files/XmlParser.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Xlsx::XmlParser;

// What a parsing told: its events, the texts between two pieces of markup
// joined, each row's end a pause (as the worksheet's reading pauses), and
// an event told while paused marked as such.
class Recorder : public Xlsx::XmlHandler {
public:
    XmlParser* xml = nullptr;
    bool paused = false;
    std::string told, joined;

    void start(std::string_view name, const char** attributes) override {
        flush();
        told += "<" + std::string(name);
        for (const char** a = attributes; *a; a += 2) told += " " + std::string(a[0]) + "=[" + a[1] + "]";
        told += ">";
    }
    void end(std::string_view name) override {
        flush();
        told += "</" + std::string(name) + ">";
        if (name == "row") {
            xml->pause();
            paused = true;
        }
    }
    void text(std::string_view piece) override {
        if (paused) told += "!told while paused";
        joined += piece;
    }

private:
    void flush() {
        if (paused) told += "!told while paused";
        if (!joined.empty()) told += "{" + joined + "}";
        joined.clear();
    }
};

const char* kindName(XmlParser::Fault::Kind kind) {
    switch (kind) {
    case XmlParser::Fault::Malformed: return "malformed";
    case XmlParser::Fault::Doctype: return "doctype";
    case XmlParser::Fault::LongRun: return "long run";
    case XmlParser::Fault::TooDeep: return "too deep";
    }
    return "?";
}

constexpr int kDepth = 20;

// A document's reading, fed in blocks of the sizes `sizes` gives (0: the
// rest at once), the scanner on or off: its events, then the fault it
// met as the worksheet's reading reports it (a malformed one's place found
// by expat alone when the scanner took some of it).
// With `plainRows`, the scanner takes plain rows and shared texts whole (readPlainItems).
std::string readingOf(const std::string& doc, bool fast, const std::function<size_t()>& sizes, bool* took = nullptr,
                      bool plainRows = false) {
    Recorder recorder;
    XmlParser xml(recorder, qint64(4) << 20, kDepth, fast);
    if (plainRows) xml.readPlainItems();
    recorder.xml = &xml;
    size_t at = 0;
    try {
        for (int blocks = 0;; ++blocks) {
            if (blocks > 1 << 22) return "!endless";
            const size_t size = std::min(doc.size() - at, sizes() == 0 ? doc.size() : size_t(sizes()));
            const bool last = at + size == doc.size();
            bool done = xml.parse(QByteArrayView(doc.data() + at, qsizetype(size)), last);
            at += size;
            while (!done) {
                recorder.paused = false;
                done = xml.resume();
            }
            recorder.paused = false;
            if (last) break;
        }
        recorder.told += "{" + recorder.joined + "}";
        if (took) *took = xml.tookFast();
        return recorder.told;
    } catch (const XmlParser::Fault& f) {
        XmlParser::Fault where = f;
        if (f.kind() == XmlParser::Fault::Malformed && xml.tookFast()) {
            size_t from = 0;
            where = XmlParser::refound(
                f,
                [&] {
                    const size_t n = std::min<size_t>(doc.size() - from, 65536);
                    from += n;
                    return QByteArrayView(doc.data() + from - n, qsizetype(n));
                },
                qint64(4) << 20, kDepth);
        }
        if (took) *took = xml.tookFast();
        return recorder.told + "\nrefused, " + kindName(where.kind()) + ": " + where.what();
    }
}

// Rows as a sheet of shared texts is written.
std::string plainRows(int from, int count) {
    std::string rows;
    for (int r = from; r < from + count; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\" spans=\"1:4\">";
        for (const char* column : {"A", "B", "C", "D"})
            rows += "<c r=\"" + std::string(column) + std::to_string(r) + "\" t=\"s\"><v>" + std::to_string(r * 7 % 97) +
                    "</v></c>";
        rows += "</row>";
    }
    return rows;
}

// A worksheet whose rows around `middle` are plain: enough before it for
// the scanner to be reading when `middle` comes.
std::string sheet(const std::string& middle, const std::string& declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") {
    return declaration +
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac\" "
           "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
           "<dimension ref=\"A1:D300\"/><sheetData>" +
           plainRows(1, 80) + middle + plainRows(400, 20) + "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

// Block sizes: always `n`; or random ones from a seed.
std::function<size_t()> every(size_t n) {
    return [n] { return n; };
}
std::function<size_t()> randomly(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return size_t(std::uniform_int_distribution<int>(1, 3000)((*engine))); };
}

// The document read with the scanner in every way of feeding it tells what
// expat alone tells of it fed the same.
void expectSameReading(const std::string& doc, const std::string& label, bool plain = false) {
    const std::pair<const char*, std::function<std::function<size_t()>()>> feeds[] = {
        {"whole", [] { return every(0); }},
        {"1 byte", [] { return every(1); }},
        {"7 bytes", [] { return every(7); }},
        {"64 KB", [] { return every(65536); }},
        {"random", [&] { return randomly(unsigned(doc.size())); }},
        {"random", [] { return randomly(17); }}};
    for (const auto& [name, sizes] : feeds) {
        const std::string expected = readingOf(doc, false, sizes());
        for (const bool plainRows : {false, true}) {
            bool took = false;
            EXPECT_EQ(readingOf(doc, true, sizes(), &took, plainRows), expected)
                << label << ", fed " << name << (plainRows ? ", plain rows whole" : "");
            // The scanner takes only items a block holds whole: fed a few bytes
            // at a time, expat reads everything.
            if (plain && (std::string_view(name) == "whole" || std::string_view(name) == "64 KB")) {
                EXPECT_TRUE(took) << label << ", fed " << name << ": the scanner took none of it";
            }
        }
    }
}

}  // namespace

// The scanner's reading tells the same events and refuses with the same
// fault as expat's for every document, however it is fed, pausing at
// every row's end.
TEST(XmlParser, TheScannerReadsEveryDocumentAsExpatReadsIt) {
    const std::string row5 = "<row r=\"200\" spans=\"1:3\" x14ac:dyDescent=\"0.25\">";
    const struct {
        const char* label;
        std::string doc;
        bool plain = false; // the scanner takes some of it
    } cases[] = {
        {"shared texts", sheet(plainRows(200, 100)), true},
        {"as openpyxl and Excel write",
         sheet(row5 +
               "<c r=\"A200\" s=\"1\" t=\"inlineStr\"><is><t xml:space='preserve'> Crème पैरासिटामोल 😀 tab\there\nline "
               "&gt; ]] > </t></is></c><c r = 'B200' ><v>1.5E-3</v></c><c r=\"C200\"/><c r=\"D200\"><v></v></c ></row>"
               "<row r=\"201\" hidden=\"1\"/>\n  <row r=\"202\"><c r=\"A202\" t=\"str\"><f>A1&amp;B1</f><v>x &amp; y "
               "&lt;z&#65;&#x1F600;</v></c></row>\n"),
         true},
        {"inline texts as openpyxl writes them",
         sheet("<row r=\"200\"><c r=\"A200\" t=\"inlineStr\"><is><t>P000001</t></is></c><c r=\"B200\" "
               "t=\"inlineStr\"><is><t></t></is></c><c r=\"C200\" s=\"1\" t=\"n\"><v>46415</v></c><c r=\"D200\" "
               "t=\"inlineStr\"><is><t>é 😀</t ></is ></c></row><row r=\"201\"><c r=\"A201\" t=\"inlineStr\"><is><t "
               "xml:space=\"preserve\"> a </t></is></c></row>"),
         true},
        {"namespaces declared on a row",
         sheet("<row r=\"200\" xmlns:q=\"urn:q\" q:a=\"1\"><c r=\"A200\" q:b='2'><v>1</v></c></row><row r=\"201\" "
               "q:a=\"1\"/>"),
         false},
        {"an empty namespace", sheet("<row r=\"200\" xmlns:q=\"\"/>")},
        {"a second colon", sheet("<row r=\"200\" a:b:c=\"1\"/>")},
        {"an attribute of no name but a prefix", sheet("<row r=\"200\" :b=\"1\"/>")},
        {"a prefixed element", sheet("<row r=\"200\"><x14ac:c r=\"A1\"/></row><x14ac:dyDescent/>")},
        {"an undeclared prefix", sheet("<row r=\"200\" q:a=\"1\"/>")},
        {"an undeclared element prefix", sheet("<row r=\"200\"><q:c/></row>")},
        {"a comment, CDATA and a processing instruction",
         sheet("<!-- a note --><row r=\"200\"><c r=\"A200\" t=\"inlineStr\"><is><t><![CDATA[<raw & text>]]></t></is>"
               "</c><?keep this?></row>")},
        {"CR LF in text", sheet("<row r=\"200\"><c r=\"A200\" t=\"str\"><v>one\r\ntwo\rthree</v></c></row>\r\n")},
        {"CR LF in a tag and in a value", sheet("<row\r\nr=\"200\" x=\"a\r\nb\"/>")},
        {"a tab and a line end in a value", sheet("<row r=\"200\" x=\"a\tb\" y=\"c\nd\"/>")},
        {"'<', '>' and '&' in a value", sheet("<row r=\"200\" x=\"a>b\" y=\"&amp;&#9;\"/><row r=\"201\" x=\"a<b\"/>")},
        {"no blank between attributes", sheet("<row r=\"200\"t=\"1\"/>")},
        {"a duplicate attribute", sheet("<row r=\"200\"><c r=\"A200\" t=\"s\" r=\"B200\"><v>1</v></c></row>")},
        {"a mismatched end tag", sheet("<row r=\"200\"><c r=\"A200\"><v>1</w></c></row>")},
        {"an end tag one longer", sheet("<row r=\"200\"><c r=\"A200\"><v>1</vv></c></row>")},
        {"bad UTF-8", sheet("<row r=\"200\"><c><v>a\xC3\x28</v></c></row>")},
        {"an overlong sequence", sheet("<row r=\"200\"><c><v>\xC0\xAF</v></c></row>")},
        {"a surrogate", sheet("<row r=\"200\"><c><v>\xED\xA0\x80</v></c></row>")},
        {"U+FFFE in text", sheet("<row r=\"200\"><c><v>\xEF\xBF\xBE</v></c></row>")},
        {"U+FFFD and past the first plane in text", sheet("<row r=\"200\"><c><v>\xEF\xBF\xBD\xF4\x8F\xBF\xBF</v></c></row>"), true},
        {"past U+10FFFF", sheet("<row r=\"200\"><c><v>\xF4\x90\x80\x80</v></c></row>")},
        {"non-ASCII in a value and a name", sheet("<row r=\"200\" x=\"é\"/><row r=\"201\" é=\"1\"/><é/>")},
        {"a control character in text", sheet("<row r=\"200\"><c><v>a\x01</v></c></row>")},
        {"a control character in a value", sheet("<row r=\"200\" x=\"\x1F\"/>")},
        {"]]> in text", sheet("<row r=\"200\"><c><v>a]]>b</v></c></row>")},
        {"an undeclared entity", sheet("<row r=\"200\"><c><v>&nbsp;</v></c></row>")},
        {"a reference to no character", sheet("<row r=\"200\"><c><v>&#1;</v></c></row>")},
        {"nesting within the bound", sheet("<row r=\"200\">" + std::string("<a>") + "<b><c><d/></c></b></a></row>"), true},
        {"nesting past the bound in an item",
         sheet("<row r=\"200\">" + [] {
             std::string deep;
             for (int i = 0; i < 25; ++i) deep += "<a>";
             for (int i = 0; i < 25; ++i) deep += "</a>";
             return deep;
         }() + "</row>")},
        {"nesting past any item's", sheet("<row r=\"200\">" + [] {
                                        std::string deep;
                                        for (int i = 0; i < 60; ++i) deep += "<a x=\"1\">";
                                        for (int i = 0; i < 60; ++i) deep += "</a>";
                                        return deep;
                                    }() + "</row>")},
        {"plain rows with blanks in their tags and between them",
         sheet("<row r=\"200\" ><c r=\"A200\" ><v>1</v ></c ></row >\n<row r=\"201\">\n<c r=\"A201\"><v>2</v></c></row>"
               "<row r=\"202\"><c r=\"A202\"><v> 3 </v></c> </row><row r=\"203\"><c r=\"A203\"/><c r=\"B203\"></c></row>"),
         true},
        {"plain rows at the nesting bound", sheet([] {
             std::string around;
             for (int i = 0; i < 15; ++i) around += "<a>";
             around += plainRows(200, 2);
             for (int i = 0; i < 15; ++i) around += "</a>";
             return around;
         }()),
         true},
        {"a plain row past the nesting bound", sheet([] {
             std::string around;
             for (int i = 0; i < 16; ++i) around += "<a>";
             around += plainRows(200, 2);
             for (int i = 0; i < 16; ++i) around += "</a>";
             return around;
         }())},
        {"shared texts as spreadsheets write them",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"urn:s\" count=\"9\" uniqueCount=\"9\">" + [] {
             std::string items;
             for (int i = 0; i < 600; ++i) items += "<si><t>Product " + std::to_string(i) + " Tab</t></si>";
             return items;
         }() + "<si><t xml:space=\"preserve\"> lead and trail </t></si><si><t></t></si><si><t xml:space='preserve'>q</t></si>"
               "<si><t xml:space=\"preserve\" >b</t></si><si><t xml:space=\"default\">d</t></si><si><r><t>rich</t></r></si>"
               "<si><t>a &amp; b</t></si><si><t>é 😀</t><rPh sb=\"0\" eb=\"1\"><t>ph</t></rPh></si><si>\n<t>x</t></si>"
               "<si><t>y</t></si ><si><t>z</t ></si></sst>",
         true},
        {"a shared text past the nesting bound", [] {
             std::string doc = "<sst>";
             for (int i = 0; i < 19; ++i) doc += "<a>";
             doc += "<si><t>deep</t></si>";
             for (int i = 0; i < 19; ++i) doc += "</a>";
             return doc + "</sst>";
         }()},
        {"a document ending mid-row", sheet("").substr(0, sheet("").size() / 2)},
        {"a document ending mid-tag", sheet("").substr(0, sheet("").find("<row r=\"79\"") + 9)},
        {"a document ending after a row", sheet("").substr(0, sheet("").find("<row r=\"79\""))},
        {"text after the document element", sheet("") + "x"},
        {"a second document element", sheet("") + "<worksheet/>"},
        {"the parent's end inside a row", sheet("<row r=\"200\"></sheetData></row>")},
        {"a document type declaration", "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]>" + sheet("", "")},
        {"ISO-8859-1 declared",
         sheet("<row r=\"200\"><c t=\"inlineStr\"><is><t>caf\xE9</t></is></c></row>",
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
        {"windows-1252 declared", sheet("<row r=\"200\"><c><v>\x80\x93</v></c></row>", "<?xml version='1.0' encoding='windows-1252'?>")},
        {"UTF-8 by another name", sheet("<row r=\"200\"><c><v>\xC3\xA9</v></c></row>", "<?xml version=\"1.0\" encoding=\"utf8\"?>")},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + sheet("<row r=\"200\"><c><v>\xC3\xA9</v></c></row>"), true},
        {"no declaration", sheet("<row r=\"200\"><c><v>\xC3\xA9</v></c></row>", ""), true},
        {"UTF-16 with its mark", [] {
             const std::string narrow = sheet("<row r=\"200\"><c><v>x</v></c></row>", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
             std::string wide = "\xFF\xFE";
             for (char c : narrow) wide += std::string{c, '\0'};
             return wide;
         }()},
    };
    for (const auto& c : cases) expectSameReading(c.doc, c.label, c.plain);
}

// Sheet rows of random faults (bytes put in, taken out, doubled) read with
// the scanner as expat reads them.
TEST(XmlParser, TheScannerReadsMutatedRowsAsExpatReadsThem) {
    // A row the general scanner takes, one in the plain form taken whole, shared texts so taken, and a plain row
    // of inline texts.
    const std::string rows[] = {
        "<row r=\"200\" spans=\"1:3\" x14ac:dyDescent=\"0.25\"><c r=\"A200\" t=\"s\"><v>12</v></c>"
        "<c r=\"B200\" t=\"inlineStr\"><is><t>a &amp; é</t></is></c><c r='C200'/></row>",
        "<row r=\"200\" spans=\"1:3\"><c r=\"A200\" t=\"s\"><v>12</v></c><c r=\"B200\" s=\"2\"><v>-1.5E3</v></c>"
        "<c r='C200'/><c r=\"D200\"></c><c r=\"E200\" t=\"str\"><v></v></c><c r=\"F200\"><v>é 7</v></c></row>",
        "<si><t>Product 7 Tab</t></si><si><t xml:space=\"preserve\"> a b </t></si><si><t></t></si>",
        "<row r=\"200\"><c r=\"A200\" t=\"inlineStr\"><is><t>P000001</t></is></c><c r=\"B200\" t=\"inlineStr\"><is>"
        "<t></t></is></c><c r=\"C200\" s=\"1\" t=\"n\"><v>46415</v></c></row>"};
    const std::string pieces[] = {"<", ">", "/", "&", ";", "\"", "'", "=", " ", "\r", "\n", "\t", std::string(1, '\0'),
                                  "\x01", "\xC3", "\xBF", "\xEF\xBF\xBE", "]]>", ":", "q:", "xmlns:q=\"\"", "</c>",
                                  "<!--", "<?", "<![CDATA[", "&#0;", "r=\"1\" ", "<v>"};
    std::mt19937 engine(2026);
    const auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(engine)); };
    for (int i = 0; i < 1200; ++i) {
        std::string mutated = rows[i % std::size(rows)];
        for (int m = int(pick(3)) + 1; m > 0; --m) {
            const size_t at = pick(mutated.size());
            switch (pick(3)) {
            case 0: mutated.insert(at, pieces[pick(std::size(pieces))]); break;
            case 1: mutated.erase(at, pick(4) + 1); break;
            default: mutated.insert(at, mutated.substr(at, pick(20) + 1)); break;
            }
        }
        const std::string doc = sheet(mutated + plainRows(300, 3));
        const std::string expected = readingOf(doc, false, every(0));
        for (const bool plainRows : {false, true}) {
            for (unsigned seed : {1u, 2u})
                ASSERT_EQ(readingOf(doc, true, randomly(seed + unsigned(i)), nullptr, plainRows), expected)
                    << "mutated row: " << mutated;
            ASSERT_EQ(readingOf(doc, true, every(7), nullptr, plainRows), expected) << "mutated row: " << mutated;
            ASSERT_EQ(readingOf(doc, true, every(65536), nullptr, plainRows), expected) << "mutated row: " << mutated;
        }
    }
}
