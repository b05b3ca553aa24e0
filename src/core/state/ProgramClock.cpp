#include "core/state/ProgramClock.h"

namespace {

QDate& fixedDay() {
    static QDate day;
    return day;
}

}  // namespace

QDate ProgramClock::today() {
    const QDate& fixed = fixedDay();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

ProgramClock::Fixed::Fixed(const QDate& day) : before_(fixedDay()) { fixedDay() = day; }

ProgramClock::Fixed::~Fixed() { fixedDay() = before_; }
