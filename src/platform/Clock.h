#pragma once

#include <QDate>

// The computer's date as the program reads it. Everything that works "as on
// today" (the stock lists, the expiry alert, the ageing reports counting a
// bill's age back from today) asks this clock, so a test can hold the day still.
namespace Clock {

// Today's date without a time of day: the day set for the tests, else the
// computer's.
QDate today();

// Holds today at `day`; an invalid date lets the computer's date through again.
void setToday(const QDate& day);

// Holds today at `day` for as long as the object lives; the day held before
// comes back after it. Tests only.
class Fixed {
public:
    explicit Fixed(const QDate& day);
    ~Fixed();
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;

private:
    QDate before_;
};

}  // namespace Clock
