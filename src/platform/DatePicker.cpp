#include "platform/DatePicker.h"

#include "platform/EnabledInStep.h"
#include "platform/ControlError.h"
#include "platform/ControlEvents.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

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
    if (const std::optional<QDate> d = DatePicker::readTyped(t, displayFormat)) return *d;
    return {};
}

bool hasDay(const QString& format) { return format.contains(QLatin1Char('d')); }

// The month a name stands for (its first three letters or the whole English name), or 0.
int monthNamed(const QString& name) {
    for (int m = 1; m <= 12; ++m) {
        if (name.compare(english().monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0 ||
            name.compare(english().monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

// One part typed into the section the typing began in (a day, a month or a
// year alone, as the picker's sections take them), the other parts kept from
// `current`.
std::optional<QDate> readSectionTyped(const QString& text, QDateTimeEdit::Section section, const QDate& current) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
    const bool number = digits.match(text).hasMatch();
    int day = current.day(), month = current.month(), year = current.year();
    switch (section) {
    case QDateTimeEdit::DaySection:
        if (!number || text.size() > 2) return std::nullopt;
        day = text.toInt();
        break;
    case QDateTimeEdit::MonthSection:
        if (number && text.size() <= 2) month = text.toInt();
        else if (letters.match(text).hasMatch()) month = monthNamed(text);
        else return std::nullopt;
        break;
    case QDateTimeEdit::YearSection:
        if (!number || text.size() != 4) return std::nullopt;
        year = text.toInt();
        break;
    default: return std::nullopt;
    }
    // A month or year typed keeps the day where that month has it, else takes its last.
    if (section != QDateTimeEdit::DaySection && month >= 1 && month <= 12 && year >= 1)
        day = std::min(day, QDate(year, month, 1).daysInMonth());
    const QDate d(year, month, day);
    if (!d.isValid()) return std::nullopt;
    return d;
}

// The separator the display format puts between its parts.
QChar separatorOf(const QString& format) {
    for (const QChar c : format)
        if (!c.isLetter()) return c;
    return QLatin1Char('/');
}

// What the typed box reads as: a date in full, or one part typed into the
// section the typing began in. A format without a year (a month's name alone)
// reads the day and month in the first year of the range that holds them.
std::optional<QDate> typedDate(const QLineEdit* typed, const QString& format, const QDate& current,
                               const QDate& min, const QDate& max) {
    const QString text = typed->text().trimmed();
    if (const std::optional<QDate> d = DatePicker::readTyped(text, format)) return d;
    std::optional<QDate> d = readSectionTyped(text, QDateTimeEdit::Section(typed->property("section").toInt()), current);
    if (d && !format.contains(QLatin1Char('y')) && (*d < min || *d > max)) {
        for (int y = min.year(); y <= max.year(); ++y) {
            const QDate in(y, d->month(), std::min(d->day(), QDate(y, d->month(), 1).daysInMonth()));
            if (in >= min && in <= max) return in;
        }
    }
    return d;
}
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    keepEnabledInStep();
    setLocale(english());
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    setDateRange(QDate(1899, 12, 30), QDate(9999, 12, 31));
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // A date taken another way (the calendar, a step) ends the typing.
        if (typing_) endTyping();
        emit Change();
    });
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
    endTyping();
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        throw ControlError(35775, QStringLiteral("A date was specified that does not fall within the MinDate and MaxDate properties"));
    setDate(d);
}

void DatePicker::setCustomFormat(const QString& format) { setDisplayFormat(format); }

std::optional<QDate> DatePicker::readTyped(const QString& text, const QString& displayFormat) {
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid()) return d;
        return std::nullopt;
    }
    // The parts: runs of digits or letters, with nothing but separators between them.
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Za-z]+([/\\-. ]*[0-9A-Za-z]+)*$"));
    if (!shape.match(t).hasMatch()) return std::nullopt;
    static const QRegularExpression part(QStringLiteral("[0-9]+|[A-Za-z]+"));
    QStringList parts;
    for (auto it = part.globalMatch(t); it.hasNext();) parts << it.next().captured();
    // The kinds of part in the order the display format has them.
    QList<QPair<int, QChar>> order;
    for (const QChar kind : {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')})
        if (const int at = int(displayFormat.indexOf(kind)); at >= 0) order.append({at, kind});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (order.size() < 2 || parts.size() != order.size()) return std::nullopt;
    int day = 1, month = 0, year = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        const bool digits = p.at(0).isDigit();
        switch (order.at(i).second.toLatin1()) {
        case 'd':
            if (!digits || p.size() > 2) return std::nullopt;
            day = p.toInt();
            break;
        case 'M':
            month = digits ? (p.size() <= 2 ? p.toInt() : 0) : monthNamed(p);
            if (month < 1 || month > 12) return std::nullopt;
            break;
        default:
            if (!digits || p.size() != 4) return std::nullopt;
            year = p.toInt();
            break;
        }
    }
    const QDate d(year, month, day);
    if (!d.isValid() || year == 0) return std::nullopt;
    return d;
}

// ---- typing a date -------------------------------------------------------------------

// The typed text is kept in a box of its own laid over the picker's text, so the
// picker's sections never see it half typed.
void DatePicker::startTyping() {
    if (!typed_) {
        typed_ = new QLineEdit(this);
        typed_->setObjectName(QStringLiteral("typedDate"));
        typed_->setFocusPolicy(Qt::NoFocus);
        typed_->setFrame(false);
    }
    typed_->setGeometry(lineEdit()->geometry());
    typed_->setFont(lineEdit()->font());
    typed_->clear();
    typed_->setProperty("section", int(currentSection()));
    typed_->show();
    typed_->raise();
    typing_ = true;
}

// Typing ends: the picker shows its value again.
void DatePicker::endTyping() {
    typing_ = false;
    if (typed_) typed_->hide();
}

// The typed text stays shown, selected, for correction: a key typed replaces it,
// Left, Right, Home, End and Backspace edit it, Esc drops it.
void DatePicker::refuseTyped(const QString& message) {
    refusing_ = true;
    MsgBox::show(message, MsgBox::Information, window()->windowTitle(), this);
    refusing_ = false;
    if (typed_ && typing_) typed_->selectAll();
    QPointer<DatePicker> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->isEnabled()) self->setFocus(Qt::OtherFocusReason);
    });
}

bool DatePicker::commitTyping() {
    if (!typing_) return true;
    const QString text = typed_->text().trimmed();
    if (text.isEmpty()) {
        endTyping();
        return true;
    }
    const QString format = displayFormat();
    const QString what = hasDay(format) ? QStringLiteral("date") : QStringLiteral("month");
    const std::optional<QDate> d = typedDate(typed_, format, date(), minimumDate(), maximumDate());
    if (!d) {
        refuseTyped(QStringLiteral("Enter a valid %1 (%2)").arg(what, format));
        return false;
    }
    if (*d > maximumDate() || *d < minimumDate()) {
        refuseTyped(QStringLiteral("Enter a %1 from %2 to %3")
                        .arg(what, english().toString(minimumDate(), format), english().toString(maximumDate(), format)));
        return false;
    }
    endTyping();
    if (*d != date()) setDate(*d);
    return true;
}

void DatePicker::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && t.size() == 1 && t.at(0).isPrint() && !isReadOnly()) {
        if (!typing_) startTyping();
        typed_->insert(t);
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}


QDate DatePicker::Value() const {
    if (typing_)
        if (const std::optional<QDate> d = typedDate(typed_, displayFormat(), date(), minimumDate(), maximumDate());
            d && *d >= minimumDate() && *d <= maximumDate())
            return *d;
    return date();
}

QString DatePicker::Text() const { return english().toString(Value(), displayFormat()); }

void DatePicker::setText(const QString& text) {
    const QDate d = readDate(text, displayFormat());
    if (!d.isValid()) throw ControlError(13, QStringLiteral("Type mismatch"));
    setValue(d);
}

// Tab leaves the picker rather than stepping from field to field.
bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

bool DatePicker::committingKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

bool DatePicker::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress && typing_) {
        auto* k = static_cast<QKeyEvent*>(e);
        QLineEdit* edit = typed_;
        if (committingKey(k->key())) {
            // The typed date is read before any handler or the key itself acts.
            if (!commitTyping()) {
                k->accept();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The handlers see Enter with the date taken; the picker's own Enter would announce it again.
                ControlEvents::keyPressed(this, k, [this](QKeyEvent* changed) { QDateEdit::event(changed); });
                k->accept();
                return true;
            }
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                // A date typed in full is done with: Tab goes on to the next control, not to a section.
                k->accept();
                focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
                return true;
            }
        } else switch (k->key()) {
        case Qt::Key_Escape: endTyping(); break;
        case Qt::Key_Left: edit->cursorBackward(k->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_Right: {
            const QString text = edit->text();
            const QChar sep = separatorOf(displayFormat());
            if (edit->cursorPosition() == text.size() && !text.isEmpty() && text.back() != sep)
                edit->insert(QString(sep));
            else
                edit->cursorForward(k->modifiers() & Qt::ShiftModifier);
            return true;
        }
        case Qt::Key_Home: edit->home(k->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_End: edit->end(k->modifiers() & Qt::ShiftModifier); return true;
        case Qt::Key_Backspace: edit->backspace(); return true;
        case Qt::Key_Delete: edit->del(); return true;
        default: break;
        }
    }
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
    if (typing_ && !refusing_) {
        const bool leaves = e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
        if (leaves && !ControlEvents::windowClosing(this)) {
            QWidget* next = QApplication::focusWidget();
            if (!commitTyping()) {
                // Refused: the value stays and the focus comes back; nothing
                // was left, and a click that was taking the focus elsewhere does nothing.
                ControlEvents::refuseLeaving(this, next, e->reason());
                QDateEdit::focusOutEvent(e);
                return;
            }
        } else {
            endTyping();
        }
    }
    QDateEdit::focusOutEvent(e);
    ControlEvents::focusOut(this, this, e);
}
