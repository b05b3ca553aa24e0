#include "libs/import/XlsStream.h"

#include "libs/import/xlsreader/XlsWire.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

void XlsStream::damaged(const char* why) {
    throw Damaged(why);
}

void XlsStream::feed(const QByteArray& bytes) {
    if (state_ == State::Ended && !bytes.isEmpty()) damaged("bytes after the stream's end");
    // What was read goes before what comes is added.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.remove(0, start_);
        cursor_ -= start_;
        start_ = 0;
    }
    buffer_.append(bytes);
}

void XlsStream::consume(qsizetype at) {
    start_ = at;
}

bool XlsStream::text(qsizetype& at, quint32 most, QByteArray& into) const {
    if (!has(at, 4)) return false;
    const quint32 n = u32(at);
    if (n > most) damaged("a text longer than a cell holds");
    if (!has(at + 4, qsizetype(n))) return false;
    into = QByteArray(buffer_.constData() + at + 4, qsizetype(n));
    at += 4 + qsizetype(n);
    return true;
}

bool XlsStream::readCells() {
    QByteArray t;
    while (rowCells_.size() < columns_) {
        qsizetype at = cursor_;
        if (!has(at, 1)) return false;
        const quint8 kind = u8(at++);
        switch (kind) {
        case XlsWire::kEmpty:
            rowCells_ << QVariant();
            break;
        case XlsWire::kNumber: {
            if (!has(at, 8)) return false;
            const quint64 bits = quint64(u32(at)) | quint64(u32(at + 4)) << 32;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            rowCells_ << d;
            at += 8;
            break;
        }
        case XlsWire::kText: {
            if (!text(at, XlsWire::kMaxTextBytes, t)) return false;
            QString s = QString::fromUtf8(t);
            rowCharacters_ += s.size();
            rowCells_ << std::move(s);
            break;
        }
        case XlsWire::kDate:
            if (!text(at, XlsWire::kMaxTextBytes, t)) return false;
            rowCells_ << QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd"));
            break;
        case XlsWire::kDateTime:
            if (!text(at, XlsWire::kMaxTextBytes, t)) return false;
            rowCells_ << QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            break;
        case XlsWire::kTime:
            if (!text(at, XlsWire::kMaxTextBytes, t)) return false;
            rowCells_ << QTime::fromString(QString::fromLatin1(t), QStringLiteral("hh:mm:ss"));
            break;
        case XlsWire::kDay:
            if (!has(at, 4)) return false;
            rowCells_ << QDate::fromJulianDay(u32(at));
            at += 4;
            break;
        case XlsWire::kDayTime: {
            if (!has(at, 8)) return false;
            const quint32 seconds = u32(at + 4);
            if (seconds >= 86400) damaged("a time past the day's end");
            rowCells_ << QDateTime(QDate::fromJulianDay(u32(at)), QTime::fromMSecsSinceStartOfDay(int(seconds) * 1000));
            at += 8;
            break;
        }
        case XlsWire::kTimeOfDay: {
            if (!has(at, 4)) return false;
            const quint32 seconds = u32(at);
            if (seconds >= 86400) damaged("a time past the day's end");
            rowCells_ << QTime::fromMSecsSinceStartOfDay(int(seconds) * 1000);
            at += 4;
            break;
        }
        default:
            damaged("an unknown kind of cell");
        }
        cursor_ = at;
        if (rowCharacters_ > maxRowCharacters_ || cursor_ - start_ > maxRowBytes_)
            throw Overlong("a row longer than a sheet's texts may be");
    }
    return true;
}

XlsStream::Item XlsStream::next() {
    if (inRow_) {
        if (!readCells()) return Item::None;
        inRow_ = false;
        row_ = rowNumber_;
        anyRow_ = true;
        cells_ = std::move(rowCells_);
        rowCells_ = QVariantList();
        characters_ = rowCharacters_;
        consume(cursor_);
        return Item::Row;
    }
    qsizetype at = start_;
    switch (state_) {
    case State::Ended:
        if (has(at, 1)) damaged("bytes after the stream's end");
        return Item::None;
    case State::Magic:
        if (!has(at, sizeof XlsWire::kMagic)) {
            if (std::memcmp(buffer_.constData() + at, XlsWire::kMagic, size_t(buffer_.size() - at)) != 0)
                damaged("no reader's stream");
            return Item::None;
        }
        if (std::memcmp(buffer_.constData() + at, XlsWire::kMagic, sizeof XlsWire::kMagic) != 0)
            damaged("no reader's stream");
        consume(at + qsizetype(sizeof XlsWire::kMagic));
        state_ = State::Sheet;
        return next();
    case State::Sheet:
    case State::Rows:
        break;
    }
    if (!has(at, 1)) return Item::None;
    const quint8 record = u8(at++);
    switch (record) {
    case XlsWire::kSheet: {
        if (state_ != State::Sheet) damaged("a second sheet");
        if (!has(at, 6)) return Item::None;
        const quint32 rows = u32(at);
        const quint16 columns = u16(at + 4);
        at += 6;
        QByteArray name;
        if (!text(at, XlsWire::kMaxNameBytes, name)) return Item::None;
        rows_ = rows;
        columns_ = columns;
        name_ = QString::fromUtf8(name);
        state_ = State::Rows;
        consume(at);
        return Item::Sheet;
    }
    case XlsWire::kRow: {
        if (state_ != State::Rows) damaged("a row before the sheet");
        if (!has(at, 4)) return Item::None;
        const quint32 row = u32(at);
        if (row >= rows_) damaged("a row past the sheet's rows");
        if (anyRow_ ? row <= row_ : row != 0) damaged("a row out of order");
        inRow_ = true;
        rowNumber_ = row;
        cursor_ = at + 4;
        rowCells_ = QVariantList();
        rowCells_.reserve(columns_);
        rowCharacters_ = 0;
        return next();
    }
    case XlsWire::kFailure:
        if (!has(at, 9)) return Item::None;
        failure_ = u8(at);
        if (failure_ < XlsWire::kDamaged || failure_ > XlsWire::kNoCell) damaged("an unknown failure");
        failureA_ = u32(at + 1);
        failureB_ = u32(at + 5);
        at += 9;
        consume(at);
        state_ = State::Ended;
        return Item::Failure;
    case XlsWire::kEnd:
        if (state_ != State::Rows) damaged("an end before the sheet");
        consume(at);
        state_ = State::Ended;
        return Item::End;
    default:
        damaged("an unknown record");
    }
}

void XlsStream::finish() const {
    if (state_ != State::Ended) damaged("the stream stops before its end");
}
