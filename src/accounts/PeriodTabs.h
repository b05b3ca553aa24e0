#pragma once

#include <QDate>
#include <QString>
#include <QTabWidget>

#include <optional>
#include <utility>

class DatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The period of a book: its first and last day and the phrase the title ends
// with (" on 01/Apr/2009", " during ... to ...", " During the month of ...").
struct ReportPeriod {
    QDate from;
    QDate to;
    QString phrase;
};

namespace PeriodDates {
// The date moved into the financial period (gPeriodFrom to gPeriodTo).
QDate clamp(const QDate& d);
// The Sunday on or before the date.
QDate weekStart(const QDate& d);
// The first and last day of a month; nullopt for a month outside 1 to 12 or a
// year no date has.
std::optional<std::pair<QDate, QDate>> monthDates(int month, int year);
} // namespace PeriodDates

// The four period tabs of the books: a day, a week (Sunday to Saturday, cut at
// the financial period), a calendar month, or a free period. Only the active
// tab's controls are enabled; take() reads the active tab at Show.
class PeriodTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PeriodTabs(QWidget* parent = nullptr);

    // Daily tab, pickers on today moved into the financial period, the period
    // from the period start, the month and year of today.
    void setDefaults(const QDate& today);
    // Where Enter in the year box sends the focus (the window's Show button).
    void setShowButton(QWidget* button) { showButton_ = button; }

    // The active tab's period, or nullopt (after the message titled "Period")
    // when the free period ends before it starts.
    std::optional<ReportPeriod> take();

    DatePicker* dtpDay;
    DatePicker* dtpWeekly;
    QLabel* lblWeekFrom;
    QLabel* lblWeekTo;
    QComboBox* cboMonth;
    QLineEdit* txtYear;
    QSpinBox* FSB;
    DatePicker* dtpPeriodFrom;
    DatePicker* dtpPeriodTo;

private:
    void sbEnablePeriodTab(bool daily, bool weekly, bool monthly, bool period);
    void tabChosen();
    void weekFromPicker(bool clampLabels);
    // The year box's number, or today's year moved into the period (written back).
    int yearOrToday();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* showButton_ = nullptr;
    QDate today_;
};
