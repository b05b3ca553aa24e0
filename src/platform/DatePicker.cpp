#include "platform/DatePicker.h"

#include "platform/ControlError.h"
#include "platform/ControlEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

namespace {
const QLocale& english() {
    static const QLocale c(QLocale::English, QLocale::UnitedStates);
    return c;
}

QDate readDate(const QString& text, const QString& displayFormat) {
    const QString t = text.trimmed();
    for (const QString& f : {displayFormat, QStringLiteral("dd/MMM/yyyy"), QStringLiteral("d/MMM/yyyy"),
                             QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = english().toDate(t, f);
        if (d.isValid()) return d;
    }
    return {};
}
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setLocale(english());
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    setDateRange(QDate(1899, 12, 30), QDate(9999, 12, 31));
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

void DatePicker::setMinDate(const QDate& d) {
    if (!d.isValid() || d > maximumDate() || d < QDate(100, 1, 1))
        throw ControlError(35773, QStringLiteral("Invalid MinDate value"));
    setMinimumDate(d);
}

void DatePicker::setMaxDate(const QDate& d) {
    if (!d.isValid() || d < minimumDate()) throw ControlError(35774, QStringLiteral("Invalid MaxDate value"));
    setMaximumDate(d);
}

void DatePicker::setValue(const QDate& d) {
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        throw ControlError(35775, QStringLiteral("A date was specified that does not fall within the MinDate and MaxDate properties"));
    setDate(d);
}

void DatePicker::setCustomFormat(const QString& format) { setDisplayFormat(format); }

QString DatePicker::Text() const { return english().toString(date(), displayFormat()); }

void DatePicker::setText(const QString& text) {
    const QDate d = readDate(text, displayFormat());
    if (!d.isValid()) throw ControlError(13, QStringLiteral("Type mismatch"));
    setValue(d);
}

bool DatePicker::TabStop() const { return focusPolicy() & Qt::TabFocus; }

void DatePicker::setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

bool DatePicker::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress &&
        ControlEvents::keyPressed(this, static_cast<QKeyEvent*>(e), [this](QKeyEvent* changed) { QDateEdit::event(changed); }))
        return true;
    return QDateEdit::event(e);
}

void DatePicker::keyReleaseEvent(QKeyEvent* e) {
    ControlEvents::keyReleased(this, e);
    QDateEdit::keyReleaseEvent(e);
}

void DatePicker::focusInEvent(QFocusEvent* e) {
    QDateEdit::focusInEvent(e);
    ControlEvents::focusIn(this, e);
}

void DatePicker::focusOutEvent(QFocusEvent* e) {
    QDateEdit::focusOutEvent(e);
    ControlEvents::focusOut(this, this, e);
}
