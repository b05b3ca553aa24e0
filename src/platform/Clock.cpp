#include "platform/Clock.h"

namespace {

QDate& heldDay() {
    static QDate day;
    return day;
}

}  // namespace

QDate Clock::today() { return heldDay().isValid() ? heldDay() : QDate::currentDate(); }

void Clock::setToday(const QDate& day) { heldDay() = day; }
