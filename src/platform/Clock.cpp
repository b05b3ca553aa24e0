#include "platform/Clock.h"

namespace {

QDate& heldDay() {
    static QDate day;
    return day;
}

}  // namespace

QDate Clock::today() { return heldDay().isValid() ? heldDay() : QDate::currentDate(); }

void Clock::setToday(const QDate& day) { heldDay() = day; }

Clock::Fixed::Fixed(const QDate& day) : before_(heldDay()) { heldDay() = day; }

Clock::Fixed::~Fixed() { heldDay() = before_; }
