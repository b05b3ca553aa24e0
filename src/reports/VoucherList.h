#pragma once

#include <QList>
#include <QSet>
#include <QString>

class Connection;

// A typed list of voucher numbers and ranges, "1,3,6,8-12": numbers and
// ranges separated by commas, a range two numbers joined by "-" running up or
// down ("12-8" is 12, 11, 10, 9, 8). Numbers stay in the typed order, a
// number typed twice counts twice. A piece is the number its digits start
// with ("8a" is 8); one without digits is 0, which no voucher has.
namespace VoucherList {

// The largest voucher number and the widest range (last less first) a list
// may hold, and the most numbers it may give.
inline constexpr qint64 kLargestNumber = 99999999;
inline constexpr qint64 kWidestRange = 1000;
inline constexpr qsizetype kMostNumbers = 1000;

struct Parsed {
    // At most kMostNumbers; tooMany when the text gives more.
    QList<qint32> numbers;
    bool tooMany = false;
    // Why the text is no list (a number too large, a range too wide, a piece
    // of more than two numbers joined by "-"); empty when it is one.
    QString error;
};

// The numbers of the text (surrounding blanks ignored); an empty text gives none.
Parsed parse(const QString& text);

// Which of the numbers a voucher of the type has. One query.
QSet<qint32> existing(Connection& conn, const QString& type, const QList<qint32>& numbers);

} // namespace VoucherList
