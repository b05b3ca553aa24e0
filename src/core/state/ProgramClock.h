#pragma once

#include <QDate>

// The day the program takes for today where a report measures from it (the
// ageing reports count a bill's age back from today): the computer's date,
// unless a test has fixed another one.
class ProgramClock {
public:
    // Today: the fixed day while one is set, else the computer's date.
    static QDate today();

    // Fixes today at `day` for as long as the object lives (the day fixed
    // before comes back after it). Tests only.
    class Fixed {
    public:
        explicit Fixed(const QDate& day);
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;

    private:
        QDate before_;
    };
};
