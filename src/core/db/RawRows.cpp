#include "core/db/RawRows.h"

#include <mysql.h>

#include <utility>

RawRows::RawRows(RawRows&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)), columns_(std::move(other.columns_)),
      size_(std::exchange(other.size_, 0)) {}

RawRows& RawRows::operator=(RawRows&& other) noexcept {
    if (this != &other) {
        if (result_) mysql_free_result(static_cast<MYSQL_RES*>(result_));
        result_ = std::exchange(other.result_, nullptr);
        columns_ = std::move(other.columns_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

RawRows::~RawRows() {
    if (result_) mysql_free_result(static_cast<MYSQL_RES*>(result_));
}

qsizetype RawRows::next(qsizetype count, std::vector<Value>& out) {
    if (!result_) return 0;
    auto* res = static_cast<MYSQL_RES*>(result_);
    const int n = int(columns_.size());
    qsizetype got = 0;
    for (; got < count; ++got) {
        const MYSQL_ROW row = mysql_fetch_row(res);
        if (!row) break;
        const unsigned long* lengths = mysql_fetch_lengths(res);
        for (int c = 0; c < n; ++c) out.push_back(Value{row[c], row[c] ? qsizetype(lengths[c]) : 0});
    }
    return got;
}
