#include "platform/Clock.h"

namespace {

QDate& heldDay() {
    static QDate day;
    return day;
}

std::optional<qint64>& heldMoment() {
    static std::optional<qint64> moment;
    return moment;
}

}  // namespace

QDate Clock::today() { return heldDay().isValid() ? heldDay() : QDate::currentDate(); }

void Clock::setToday(const QDate& day) { heldDay() = day; }

Clock::Fixed::Fixed(const QDate& day) : before_(heldDay()) { heldDay() = day; }

Clock::Fixed::~Fixed() { heldDay() = before_; }

qint64 Clock::now() { return heldMoment() ? *heldMoment() : QDateTime::currentMSecsSinceEpoch(); }

Clock::HeldMoment::HeldMoment(qint64 moment) : before_(heldMoment()) { heldMoment() = moment; }

Clock::HeldMoment::~HeldMoment() { heldMoment() = before_; }

void Clock::HeldMoment::pass(qint64 ms) { *heldMoment() += ms; }
