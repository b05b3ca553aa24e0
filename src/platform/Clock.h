#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

#include <optional>

// The computer's date and time as the program reads them. Everything that works "as on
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

// The moment, in milliseconds since the epoch: the moment held for the tests,
// else the computer's. The "twice within a second" rules of keys and clicks
// (the second Esc that closes an entry window, the second click on a list's
// header) read it, so that a slow machine does not stretch the time between two
// presses a test makes.
qint64 now();

// Holds the moment while the object lives, at `moment` and then wherever
// pass() moves it; the moment held before comes back after it. Tests only.
class HeldMoment {
public:
    // By default a morning moment well inside its second, so that half a second
    // either way stays within the same or the next whole second.
    explicit HeldMoment(qint64 moment = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0, 400)).toMSecsSinceEpoch());
    ~HeldMoment();
    HeldMoment(const HeldMoment&) = delete;
    HeldMoment& operator=(const HeldMoment&) = delete;

    void pass(qint64 ms);

private:
    std::optional<qint64> before_;
};

}  // namespace Clock
