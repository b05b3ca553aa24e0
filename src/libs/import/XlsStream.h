#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <stdexcept>

// The stream the .xls reader program writes (xlsreader/XlsWire.h), read as
// its bytes come: each whole item in turn, checked as it is read. A stream
// that breaks its form (an unknown record or cell kind, a row out of order or
// of another width, a text longer than a cell holds, anything after its end)
// is refused with XlsStream::Damaged, as is one that ends before its end
// (finish()). A row whose texts pass the characters given (or whose bytes
// pass what that many characters take) is refused with XlsStream::Overlong
// as soon as they do, before it is whole.
class XlsStream {
public:
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Overlong : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit XlsStream(qint64 maxRowCharacters)
        : maxRowCharacters_(maxRowCharacters), maxRowBytes_(3 * maxRowCharacters + qint64(65536) * 13) {}

    enum class Item { None, Sheet, Row, Failure, End };

    // Bytes of the stream, as they came.
    void feed(const QByteArray& bytes);
    // The next whole item of what was fed; None until more of it comes. Once
    // the stream has ended (End, Failure), None, or Damaged when anything
    // followed its end.
    Item next();
    // No more bytes come: Damaged unless the stream reached its end or a failure.
    void finish() const;
    bool ended() const { return state_ == State::Ended; }

    // After Sheet: the first worksheet as the workbook states it.
    const QString& sheetName() const { return name_; }
    quint32 rows() const { return rows_; }
    quint16 columns() const { return columns_; }

    // After Row: its number (from 0), its cells (a QString, a double, a QDate,
    // a QDateTime, a QTime or nothing), as wide as the sheet's columns, and the
    // characters of its texts.
    quint32 row() const { return row_; }
    QVariantList& cells() { return cells_; }
    qint64 characters() const { return characters_; }

    // After Failure: what failed (XlsWire::Failure) and its two figures.
    int failure() const { return failure_; }
    quint32 failureA() const { return failureA_; }
    quint32 failureB() const { return failureB_; }

private:
    enum class State { Magic, Sheet, Rows, Ended };
    [[noreturn]] static void damaged(const char* why);
    // Whether n more bytes are there to read from at.
    bool has(qsizetype at, qsizetype n) const { return buffer_.size() - at >= n; }
    quint8 u8(qsizetype at) const { return quint8(buffer_[at]); }
    quint16 u16(qsizetype at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    // A text at `at` (its length first, at most `most` bytes): false until it is whole.
    bool text(qsizetype& at, quint32 most, QByteArray& into) const;
    // Reads the cells of the row begun as far as they have come: true once it is whole.
    bool readCells();
    void consume(qsizetype at);

    qint64 maxRowCharacters_;
    // A character takes at most three bytes, a cell's kind and length thirteen.
    qint64 maxRowBytes_;
    QByteArray buffer_;
    qsizetype start_ = 0;  // the first byte not yet read as an item
    bool inRow_ = false;   // a row's cells are being read, from cursor_ on
    qsizetype cursor_ = 0;
    QVariantList rowCells_;
    qint64 rowCharacters_ = 0;
    quint32 rowNumber_ = 0;
    State state_ = State::Magic;
    QString name_;
    quint32 rows_ = 0;
    quint16 columns_ = 0;
    bool anyRow_ = false;
    quint32 row_ = 0;
    QVariantList cells_;
    qint64 characters_ = 0;
    int failure_ = 0;
    quint32 failureA_ = 0, failureB_ = 0;
};
