#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace Xlsx {

// A strict reader of a UTF-8 XML document's tokens, pulled a token at a time
// from bytes read a block at a time: the elements' starts (with their
// attributes) and ends, and the text between them. Much faster than a general
// XML reader on a worksheet's millions of small elements, it checks what
// makes the document well-formed as it passes it: names, quoting, matching
// ends, one document element, the five predefined entities and character
// references (anything else names an entity no declaration gives), the
// characters XML allows, UTF-8, declared namespace prefixes, comments and
// processing instructions (skipped), CDATA sections (text). A document type
// declaration is refused, and so is a run of bytes (a tag, a text, a comment)
// longer than `maxRun`. Names are told by their local part (after a prefix),
// as a namespace-aware reader tells them. The document must be UTF-8:
// `isUtf8Document` tells one that declares or marks another encoding.
class XmlTokens {
public:
    // Reads up to `most` bytes into `into`; 0 at the end of the document.
    using Read = std::function<qint64(char* into, qint64 most)>;

    // Why a document was refused.
    class Fault : public std::runtime_error {
    public:
        enum Kind { Malformed, Doctype, LongRun, TooDeep };
        Fault(Kind kind, const QString& why) : std::runtime_error(why.toStdString()), kind_(kind) {}
        Kind kind() const { return kind_; }

    private:
        Kind kind_;
    };

    enum Token { None, Start, End, Text };

    // The document's first bytes: false when they mark or declare another
    // encoding than UTF-8 (a byte-order mark of UTF-16 or UTF-32, a
    // declaration naming another encoding).
    static bool isUtf8Document(QByteArrayView first);

    // `first`: bytes read already, the document's start.
    XmlTokens(Read read, qint64 maxRun, QByteArray first = {});

    // The next token; false at the end of the document (once it has ended well).
    bool next();
    Token token() const { return token_; }
    bool isStart() const { return token_ == Start; }
    bool isEnd() const { return token_ == End; }
    bool isText() const { return token_ == Text; }
    // The local name of the element started or ended.
    QByteArrayView name() const { return name_; }
    // The value of the started element's attribute of that local name
    // (entities and blanks as XML reads them); empty when it has none.
    QString attribute(QByteArrayView localName) const;
    // Appends the text's characters to `to`.
    void appendText(QString& to) const;

    static constexpr int kMaxDepth = 10000;

private:
    struct Attribute {
        qsizetype nameAt, nameLength, localAt, valueAt, valueLength;
        bool plain; // ASCII without references or blanks to normalise
    };
    [[noreturn]] void malformed(const QString& why) const;
    // Reads the next block onto the buffer; false at the end.
    bool more();
    // Makes at least `count` bytes from pos_ on readable; false at the end.
    bool have(qsizetype count);
    // The offset of `what` at or after `from`, reading on as needed; -1 at the end.
    qsizetype find(QByteArrayView what, qsizetype from);
    // Checks the characters of [at, at + n) for a text (or an attribute's
    // value): the characters XML allows, UTF-8, references; gives whether
    // they are plain ASCII needing no decoding.
    bool checkCharacters(qsizetype at, qsizetype n, bool attribute, bool cdata) const;
    // Decodes [at, at + n) into `to`.
    void decode(QString& to, qsizetype at, qsizetype n, bool attribute, bool cdata) const;
    // Checks the reference at `p` (its '&'), before `end`; gives what follows it.
    const uchar* checkReference(const uchar* p, const uchar* end) const;
    const uchar* checkUtf8(const uchar* p, const uchar* end) const;
    // A name at `at` (its end returned), checked.
    qsizetype nameAt(qsizetype at, qsizetype end) const;
    void startTag(qsizetype end);
    void endTag(qsizetype end);
    bool declared(QByteArrayView prefix) const;
    QByteArrayView bytes(qsizetype at, qsizetype n) const { return QByteArrayView(buf_.constData() + at, n); }

    Read read_;
    qint64 maxRun_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool ended_ = false; // the bytes are all read
    Token token_ = None;
    QByteArrayView name_;
    std::vector<Attribute> attributes_;
    qsizetype textAt_ = 0, textLength_ = 0;
    bool textPlain_ = true, textCdata_ = false;
    // The open elements' qualified names, end to end, and where each starts.
    QByteArray openNames_;
    std::vector<qsizetype> open_;
    bool pendingEnd_ = false;
    bool rootSeen_ = false;
    bool started_ = false; // a token or markup past the declaration was read
    // Declared namespace prefixes, with the depth of the element declaring
    // them, and how many declarations of each stand.
    std::vector<std::pair<QByteArray, qsizetype>> prefixes_;
    QHash<QByteArray, int> declaredPrefixes_;
    void endElement();
};

}  // namespace Xlsx
