#pragma once

#include "platform/TabStopAndTag.h"

#include <QDate>
#include <QDateEdit>

#include <optional>

// The date picker: a date edit with a drop-down calendar, its allowed range
// (MinDate to MaxDate) and a display format.
//
// - Setting Value outside the range, or MinDate after MaxDate (MaxDate before
//   MinDate), is refused with ControlError; narrowing the range moves a value
//   that falls outside it to the nearest end.
// - The range may run from 1 Jan 100 to 31 Dec 9999; the program opens it from
//   its zero date (30 Dec 1899) to 25 Nov 4637.
// - CustomFormat is a format of day, month and year codes ("dd/MMM/yyyy",
//   "MMM/yyyy"); month names are always English.
// - Change is raised whenever the value changes; keys, focus and validation as
//   ControlEvents describes.
// - A date typed in full: the first character typed replaces the shown text
//   and the picker takes typing as text (Left and Right move in it; Right at
//   its end adds the separator) until Enter, Tab, Up, Down or the focus
//   leaving, when the text is read (readTyped) before any handler sees the key.
//   A date read within the range becomes the value; anything else is refused
//   with a message naming what is wanted (the range, for a date outside it),
//   the value stays as it was, the focus stays in the picker and the typed
//   text stays shown, selected, for correction. Esc drops the typing; a value
//   set, or a date picked from the calendar, ends it.
// - Tab and Shift+Tab (typed or sent) move the focus to the next or previous
//   control at once; Left and Right move between its day, month and year.
//
// And a date picker takes a date typed in full in its display format (day, month name or number,
// four-digit year; a month format reads a month, a month's name alone in a format without a year the
// range's month of that name) as text, reads it on Enter, Tab, Up, Down or leaving, before any handler
// sees the key, and either takes it (within its range) or refuses it with a message naming what is wanted
// (for a date outside its range, the range: "Enter a date from ... to ..."), its value unchanged and the
// typed text kept, selected, for correction (`DatePicker::readTyped`, `commitTyping`; a window whose own
// key filter acts on the picker's Enter first calls `commitTyping`, as a window's `KeyPreview` does for
// every key that moves on); a refusal on leaving keeps the focus as a cancelled Validate does, the click
// that was leaving dropped (`ControlEvents::refuseLeaving`).
class QLineEdit;

class DatePicker : public QDateEdit, public TabStopAndTag<DatePicker> {
    Q_OBJECT
    Q_PROPERTY(QDate Value READ Value WRITE setValue)
    Q_PROPERTY(QString text READ Text WRITE setText)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate MinDate() const { return minimumDate(); }
    void setMinDate(const QDate& d);
    QDate MaxDate() const { return maximumDate(); }
    void setMaxDate(const QDate& d);
    // The value; while a date is being typed, the typed date once it reads as one within the range.
    QDate Value() const;
    void setValue(const QDate& d);

    QString CustomFormat() const { return displayFormat(); }
    void setCustomFormat(const QString& format);

    // The value as the picker shows it; setting it reads the text in the display
    // format (or as "dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd") and refuses other text.
    QString Text() const;
    void setText(const QString& text);

    // A date typed in the display format, read as typed: day, month (name or
    // number) and four-digit year in the display format's order, separated by
    // "/", "-", "." or blanks (a month name needs none); a format without a day
    // reads a month and year as the month's first day; "yyyy-MM-dd" is also
    // taken. No value for anything else.
    static std::optional<QDate> readTyped(const QString& text, const QString& displayFormat);
    // The keys on which a date being typed is read: Enter, Tab, the arrows up
    // and down and the page keys.
    static bool committingKey(int key);
    // Whether typed text waits to be read.
    bool isTyping() const { return typing_; }
    // Reads the typed text now; false (the message shown) when it was refused.
    bool commitTyping();

signals:
    void Change();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void startTyping();
    void endTyping();
    void refuseTyped(const QString& message);

    bool typing_ = false;
    bool refusing_ = false;
    QLineEdit* typed_ = nullptr;
};
