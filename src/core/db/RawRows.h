#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

class Connection;

// A batch of rows copied out of a RawRows: each value's bytes in `bytes`, one
// Cell a value, `columns` values a row.
struct RawBatch {
    struct Cell {
        qsizetype offset = 0;
        qsizetype size = -1;  // -1 for NULL
        bool isNull() const { return size < 0; }
    };
    QByteArray bytes;
    std::vector<Cell> cells;
    int columns = 0;

    int size() const { return columns > 0 ? int(cells.size() / size_t(columns)) : 0; }
    // The next cell: `size` bytes from `data`, or a NULL. (Grown and copied
    // into: QByteArray::append's general insert costs more than a figure's
    // few bytes, and a save writes some hundreds of them.)
    void append(const char* data, qsizetype size) {
        const qsizetype at = bytes.size();
        cells.push_back(Cell{at, size});
        if (size <= 0) return;
        bytes.resize(at + size);
        std::memcpy(bytes.data() + at, data, size_t(size));
    }
    void appendNull() { cells.push_back(Cell{}); }
    const Cell& cell(int row, int column) const { return cells[size_t(row) * size_t(columns) + size_t(column)]; }
    const char* data(const Cell& c) const { return bytes.constData() + c.offset; }
};

// The rows of one query exactly as the server sent them in its text protocol,
// never converted: each value is the server's own bytes (text in the
// connection's character set, utf8mb4), a NULL has no bytes at all. For a
// reader that writes values out as they stand (the full dump), where turning
// every value into a QVariant and back costs more than reading it.
// Made by Connection::readRawRows, either read whole at once (size() known) or
// taken from the server as they are asked for (size() is -1), holding no more
// than a batch: then nothing else may run on the connection until the last row
// is read or the RawRows is gone.
class RawRows {
public:
    // What the server says of a column: its type (the client library's
    // enum_field_types), its flags and its character set number (63: binary).
    struct ColumnType {
        int type = 0;
        unsigned flags = 0;
        unsigned charset = 0;
        // What the connection's converted reading makes of the column's
        // bytes: Text, a text of the bytes as they stand; Number, a number
        // whose text is the bytes as they stand (an integer without zero
        // fill, a decimal, a floating-point number: exact text); Date, a date
        // of the ISO text; Other, any other conversion (binaries, times,
        // date-times, bits, zero-filled integers).
        enum class Form { Text, Number, Date, Other };
        Form form() const;
    };

    RawRows() = default;
    RawRows(RawRows&& other) noexcept;
    RawRows& operator=(RawRows&& other) noexcept;
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;
    ~RawRows();

    const QStringList& columns() const { return columns_; }
    const std::vector<ColumnType>& columnTypes() const { return columnTypes_; }
    // The number of rows; -1 for rows taken as they come.
    qint64 size() const { return size_; }

    // The next rows, up to `count`, copied into `out` (its columns set, its
    // rows appended); how many rows came, 0 at the end. A connection that
    // breaks off the rows throws DbException, recorded on the connection.
    qsizetype next(qsizetype count, RawBatch& out);

private:
    friend class Connection;
    void release();

    Connection* conn_ = nullptr;
    void* client_ = nullptr;  // the client library's connection
    void* result_ = nullptr;  // and its result
    QString sql_;
    QStringList columns_;
    std::vector<ColumnType> columnTypes_;
    qint64 size_ = 0;
};
