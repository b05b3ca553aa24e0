#pragma once

#include <QDate>
#include <QDateEdit>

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
class DatePicker : public QDateEdit {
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
    QDate Value() const { return date(); }
    void setValue(const QDate& d);

    QString CustomFormat() const { return displayFormat(); }
    void setCustomFormat(const QString& format);

    // The value as the picker shows it; setting it reads the text in the display
    // format (or as "dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd") and refuses other text.
    QString Text() const;
    void setText(const QString& text);

    bool TabStop() const;
    void setTabStop(bool on);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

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
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString tag_;
};
