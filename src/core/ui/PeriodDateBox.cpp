#include "core/ui/PeriodDateBox.h"

#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"

#include <QEvent>
#include <QObject>

#include <algorithm>

namespace {
// The dates a picker takes when nothing narrows it.
QDate first() { return QDate(1899, 12, 30); }
QDate last() { return QDate(9999, 12, 31); }
}  // namespace

std::pair<QDate, QDate> periodRange(const QDate& held) {
    QDate from = gPeriodFrom.isValid() ? gPeriodFrom : first();
    QDate to = gPeriodTo.isValid() ? gPeriodTo : last();
    if (to < from) std::swap(from, to);
    if (held.isValid()) {
        from = std::min(from, held);
        to = std::max(to, held);
    }
    return {from, to};
}

void setPeriodRange(DatePicker* picker, const QDate& held) {
    const auto [from, to] = periodRange(held);
    picker->setDateRange(from, to);
}

namespace {
// Narrows a picker's range to the period as the focus comes in, whatever
// brought it (a window activated gives it back with no GotFocus), and gives
// the window's own range back once the picker is left.
class PeriodKeeper : public QObject {
public:
    explicit PeriodKeeper(DatePicker* picker) : QObject(picker), picker_(picker) {
        picker->installEventFilter(this);
        connect(picker, &DatePicker::LostFocus, this, &PeriodKeeper::left);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == picker_ && e->type() == QEvent::FocusIn) entered();
        return false;
    }

private:
    void entered() {
        if (!own_.first.isValid()) own_ = {picker_->MinDate(), picker_->MaxDate()};
        const QDate held = picker_->Value();
        auto [from, to] = periodRange(held);
        if (!picker_->CustomFormat().contains(QLatin1Char('d'))) {
            // A picker of months takes every month the period touches.
            from = QDate(from.year(), from.month(), 1);
            to = QDate(to.year(), to.month(), to.daysInMonth());
        }
        // Within the window's own range, which always takes the date held.
        from = std::max(from, std::min(own_.first, held));
        to = std::min(to, std::max(own_.second, held));
        picker_->setDateRange(from, to);
    }
    void left() {
        if (!own_.first.isValid()) return;
        const QDate held = picker_->Value();
        picker_->setDateRange(std::min(own_.first, held), std::max(own_.second, held));
        own_ = {};
    }

    DatePicker* picker_;
    std::pair<QDate, QDate> own_;
};
}  // namespace

void keepTypedInPeriod(std::initializer_list<DatePicker*> pickers) {
    for (DatePicker* p : pickers)
        if (p) new PeriodKeeper(p);
}
