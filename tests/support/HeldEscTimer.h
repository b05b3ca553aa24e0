#pragma once

#include "core/ui/KeyNavigation.h"

#include <QPointer>
#include <QTimer>

// Lengthens the timer that forgets a first Esc (escTimer()) while it lives, so
// that a test's second Esc comes within it however slow the machine; the
// timer's own interval comes back after it.
class HeldEscTimer {
public:
    HeldEscTimer() : timer_(escTimer()), interval_(timer_->interval()) { timer_->setInterval(60'000); }
    ~HeldEscTimer() {
        if (timer_) timer_->setInterval(interval_);
    }
    HeldEscTimer(const HeldEscTimer&) = delete;
    HeldEscTimer& operator=(const HeldEscTimer&) = delete;

private:
    QPointer<QTimer> timer_;
    int interval_;
};
