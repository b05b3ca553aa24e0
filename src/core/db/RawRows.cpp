#include "core/db/RawRows.h"

#include "core/db/Connection.h"

#include <mysql.h>

#include <cstring>
#include <utility>

RawRows::RawRows(RawRows&& other) noexcept
    : conn_(std::exchange(other.conn_, nullptr)), client_(std::exchange(other.client_, nullptr)),
      result_(std::exchange(other.result_, nullptr)), sql_(std::move(other.sql_)), columns_(std::move(other.columns_)),
      columnTypes_(std::move(other.columnTypes_)),
      size_(std::exchange(other.size_, 0)) {}

RawRows& RawRows::operator=(RawRows&& other) noexcept {
    if (this != &other) {
        release();
        conn_ = std::exchange(other.conn_, nullptr);
        client_ = std::exchange(other.client_, nullptr);
        result_ = std::exchange(other.result_, nullptr);
        sql_ = std::move(other.sql_);
        columns_ = std::move(other.columns_);
        columnTypes_ = std::move(other.columnTypes_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

RawRows::~RawRows() { release(); }

RawRows::ColumnType::Form RawRows::ColumnType::form() const {
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return (flags & ZEROFILL_FLAG) ? Form::Other : Form::Number;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return Form::Number;
    case MYSQL_TYPE_DATE: return Form::Date;
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB: return charset == 63 ? Form::Other : Form::Text;
    default: return Form::Other;
    }
}

void RawRows::release() {
    // Rows taken as they come that were not all read are read to their end
    // here, and the statement's further results after them, so the connection
    // can run its next statement. A failure among those results is recorded
    // on the connection by the routine every path records with (a deadlock
    // there ends the transaction), so the guard around the reading rolls
    // back; the rows are given up here (a reader that stopped, a RawRows
    // gone), where it cannot be thrown.
    if (!result_) return;
    mysql_free_result(static_cast<MYSQL_RES*>(result_));
    result_ = nullptr;
    auto* mysql = static_cast<MYSQL*>(client_);
    if (!mysql || !conn_) return;
    try {
        conn_->readOtherResults(mysql, sql_);
    } catch (const DbException&) {
        // Listed in the connection's errors.
    }
}

qsizetype RawRows::next(qsizetype count, RawBatch& out) {
    out.columns = int(columns_.size());
    if (!result_) return 0;
    auto* res = static_cast<MYSQL_RES*>(result_);
    const int n = out.columns;
    qsizetype got = 0;
    for (; got < count; ++got) {
        const MYSQL_ROW row = mysql_fetch_row(res);
        if (!row) break;
        const unsigned long* lengths = mysql_fetch_lengths(res);
        qsizetype bytes = 0;
        for (int c = 0; c < n; ++c) bytes += row[c] ? qsizetype(lengths[c]) : 0;
        qsizetype at = out.bytes.size();
        out.bytes.resize(at + bytes);
        char* to = out.bytes.data();
        for (int c = 0; c < n; ++c) {
            if (!row[c]) {
                out.cells.push_back(RawBatch::Cell{});
                continue;
            }
            const qsizetype size = qsizetype(lengths[c]);
            if (size) std::memcpy(to + at, row[c], size_t(size));
            out.cells.push_back(RawBatch::Cell{at, size});
            at += size;
        }
    }
    if (got < count) {
        // The end of the rows, or a connection that broke them off.
        auto* mysql = static_cast<MYSQL*>(client_);
        const unsigned int error = mysql ? mysql_errno(mysql) : 0;
        if (error != 0) {
            DbError err{int(error), QString::fromUtf8(mysql_error(mysql)), sql_};
            release();
            if (conn_) conn_->raise(std::move(err));
            throw DbException(err);
        }
        // The rows are all read: what the statement answered after them.
        if (conn_ && mysql && size_ < 0) conn_->readOtherResults(mysql, sql_);
        release();
    }
    return got;
}
