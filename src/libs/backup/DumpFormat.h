#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The dump file: header lines ("#,Key,Value") and one SQL statement per line,
// every line ended by CR LF. New files are UTF-8; a file that is not valid UTF-8
// is read as Windows-1252 (files of the earlier program).
//
// Table and column names are written in backticks, so the server runs every
// statement as it stands (the reader also takes the bare column names of the
// earlier program's files). Text values are quoted with backslash escapes; a
// carriage return inside a text is written as the escape \r, so the only raw CR
// in a file ends a line. Binary values are hexadecimal literals (X'..').
//
// The reader (`DumpFormat::parseStatement`) accepts only the dump's own statement forms on tables of the
// company's schema and binds every value; a file with any other line is refused before anything runs, and
// so is a creation of a table with other columns than the company's (columns the schema upgrade adds,
// `core/db/UpgradeColumns.h`, may be missing). A full restore runs into a scratch database
// (`corvena_new_<db>_r`) and swaps its tables in with one RENAME TABLE; an export is merged in one
// transaction. The dump is read as a stream: `DumpFormat::LineReader` holds one line and refuses one over
// `kMaxLineBytes` (64 MB). Rows are encoded on other threads while the next ones are read (a few batches
// may wait between the two), formatted straight into reused buffers, and `DumpFormat::LineWriter` writes
// full buffers on a thread of its own.
namespace DumpFormat {

// How a column's values are written, from the server's data type name
// (information_schema.COLUMNS.DATA_TYPE).
enum class ValueKind { Text, DateTime, Date, Time, Binary, Plain };
ValueKind kindOfType(const QString& dataType);

// One value in its written form ("null", a quoted text, a date, X'..', a number).
QString encodeValue(const QVariant& v, ValueKind kind);
// A quoted text with backslashes doubled, quotes escaped and CR written as \r.
QString quoteText(const QString& text);

// One value as the server's text protocol sent it (no bytes: NULL), appended
// to `out` in its written form: the same UTF-8 that encodeValue gives for the
// value the driver makes of those bytes, for the kinds of column a full dump
// reads as they stand (texts, binaries, dates as the server writes them or as
// the dump's select formats them, date-times as it formats them, numbers
// without ZEROFILL).
void appendRawValue(QByteArray& out, const char* data, qsizetype size, ValueKind kind);
// The same written form at `to`, which has room for rawValueRoom(size) bytes;
// returns the end of what it wrote. For a writer that formats many values into
// one buffer sized beforehand.
char* writeRawValue(char* to, const char* data, qsizetype size, ValueKind kind);
// The most bytes writeRawValue writes for a value of `size` bytes (NULL: -1).
constexpr qsizetype rawValueRoom(qsizetype size) { return 2 * (size > 0 ? size : 0) + 11; }

// "dd-MMM-yyyy hh:mm:ss AM" in English.
QString timeStamp(const QDateTime& when);

// Decodes bytes of the earlier program's code page (Windows-1252).
QString fromWindows1252(const QByteArray& bytes);
// Encodes a text in that code page, byte for character; none when the text
// holds a character the code page lacks. fromWindows1252 gives the text back.
std::optional<QByteArray> toWindows1252(const QString& text);

// The longest line a dump may hold, in bytes. A line is one row; the server
// takes no row near this (a statement is at most max_allowed_packet, 16 MB by
// default), even with every byte of it escaped or written in hexadecimal.
inline constexpr qint64 kMaxLineBytes = qint64(64) << 20;

// A size as the messages give it: "64 MB", "8 GB", else in bytes.
QString sizeText(qint64 bytes);

// Reads a file line by line: a line ends at CR, and a LF directly after the CR
// belongs to the line end. Empty lines are skipped. It holds at most one line
// and the block read after it: a line longer than the limit is refused as soon
// as that many bytes have come without its end.
class LineReader {
public:
    explicit LineReader(QFile& file, bool utf8, qint64 maxLineBytes = kMaxLineBytes)
        : file_(file), utf8_(utf8), maxLine_(maxLineBytes) {}
    // False at the end of the file; throws DbException on a read error and on a
    // line longer than the limit.
    bool next(QString& line);
    // The same, leaving the line's bytes undecoded (rawLine()); decode() gives
    // the text next() would (sawInvalidUtf8() is not kept then).
    bool nextRaw();
    // A line's bytes as its text; `invalid` set when UTF-8 ones are not valid.
    static QString decode(const QByteArray& raw, bool utf8, bool& invalid);
    // The raw bytes of the last line (for the UTF-8 check).
    const QByteArray& rawLine() const { return raw_; }
    qint64 lineNumber() const { return lineNo_; }
    // In UTF-8 mode: a line so far was not valid UTF-8.
    bool sawInvalidUtf8() const { return invalid_; }

private:
    bool fill();
    QFile& file_;
    bool utf8_;
    qint64 maxLine_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool eof_ = false;
    bool skipLf_ = false;
    QByteArray raw_;
    qint64 lineNo_ = 0;
    bool invalid_ = false;
};

// Buffered writer of CR LF ended UTF-8 lines: full buffers go to the file on a
// thread of the writer's own, so the caller goes on while they are written
// (at most a few tens of megabytes wait). A write error reaches the caller as
// DbException at its next write or at flush(). Only one thread writes at a time.
class LineWriter {
public:
    explicit LineWriter(QFile& file);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    void write(const QString& line);
    // Lines already in UTF-8, each ended by CR LF.
    void writeLines(const QByteArray& lines);
    // The same, handed over whole (lines held until their place in the file came).
    void writeBlock(QByteArray lines);
    // Waits until everything written is in the file.
    void flush();
    // Stops writing, dropping what has not reached the file yet (the file is
    // being given up); the file may be closed after it.
    void abandon();

private:
    void handOver(QByteArray&& block, bool wait);
    void run();
    void throwIfFailed();

    QFile& file_;
    QByteArray buf_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<QByteArray> queue_;
    std::vector<QByteArray> spare_;
    qint64 queued_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    QString error_;
    std::thread thread_;
};

// One statement line, parsed. Only the forms a dump holds are accepted:
//   drop table if exists `T`
//   CREATE TABLE `T` (...)            (the server's own creation statement)
//   insert into `T`(c1,c2) values (v1,v2)
//   replace into `T`(c1,c2) values (v1,v2)
//   delete from `T` where K in (v1,v2)
// Values are literals only (null, quoted text, number, True/False, X'..'); they
// come back as QVariants to be bound, never as SQL text.
struct Statement {
    enum class Kind { Drop, Create, Insert, Replace, Delete };
    Kind kind = Kind::Drop;
    QString table;
    QStringList columns;     // insert/replace; the key column of a delete
    QVariantList values;     // insert/replace: one per column; delete: the keys
    QString createBody;      // create: everything after the table name
    QStringList createColumns;  // create: the column names it defines
    QString head;            // insert/replace: the text before the values
};

// Parses one statement line; on refusal returns false and says why. A row
// statement that begins with the head of the row statement `out` holds (the
// line before, parsed into the same Statement) keeps its verb, table and
// columns, and only its values are read.
bool parseStatement(const QString& line, Statement& out, QString& why);

// One line of a dump as a StatementReader hands it on.
struct ReadLine {
    qint64 number = 0;         // its number in the file
    QString text;
    QByteArray raw;            // its bytes, until it is decoded
    bool invalidUtf8 = false;  // in UTF-8 mode: its bytes are not valid UTF-8
    bool header = false;       // a "#" line, not parsed
    bool parsed = false;       // a statement line: whether parseStatement took it
    Statement statement;
    QString why;               // what a refused line holds
};

// Reads a dump's lines (a LineReader) on a thread of its own and decodes and
// parses them on a few more, handing them on in the file's order: the lines,
// numbers and refusals a LineReader and parseStatement give line by line. A
// read error or a line over the limit reaches the caller as DbException where
// that line would have come. A few blocks of lines wait at most; the file is
// not to be touched until the reader is gone.
class StatementReader {
public:
    StatementReader(QFile& file, bool utf8, qint64 maxLineBytes = kMaxLineBytes);
    ~StatementReader();
    StatementReader(const StatementReader&) = delete;
    StatementReader& operator=(const StatementReader&) = delete;
    // The next line, valid until the next call; none at the end of the file.
    const ReadLine* next();
    // The lines the file held, empty ones too, once next() has come to its end.
    qint64 linesRead() const { return reader_.lineNumber(); }

private:
    struct Block {
        std::vector<ReadLine> lines;
        bool taken = false;  // a worker parses it
        bool done = false;   // parsed
        std::exception_ptr error;  // reading stopped after its lines with this
    };
    void read();
    void work();

    LineReader reader_;
    const bool utf8_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Block>> blocks_;  // in the file's order
    bool readAll_ = false;
    bool stop_ = false;
    std::shared_ptr<Block> current_;
    size_t at_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace DumpFormat
