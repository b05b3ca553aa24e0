#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The rows of one query exactly as the server sent them in its text protocol,
// read whole and never converted: each value is the server's own bytes (text
// in the connection's character set, utf8mb4), a NULL has no bytes at all. For
// a reader that writes values out as they stand (the full dump), where turning
// every value into a QVariant and back costs more than reading it.
// Made by Connection::readRawRows; the values stay valid while it lives.
class RawRows {
public:
    struct Value {
        const char* data = nullptr;  // null for NULL
        qsizetype size = 0;
        bool isNull() const { return data == nullptr; }
    };

    RawRows() = default;
    RawRows(RawRows&& other) noexcept;
    RawRows& operator=(RawRows&& other) noexcept;
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;
    ~RawRows();

    const QStringList& columns() const { return columns_; }
    qint64 size() const { return size_; }

    // The next rows, up to `count`, appended to `out` row by row (columns()
    // values each); how many rows came. 0 at the end.
    qsizetype next(qsizetype count, std::vector<Value>& out);

private:
    friend class Connection;
    void* result_ = nullptr;  // the client library's stored result
    QStringList columns_;
    qint64 size_ = 0;
};
