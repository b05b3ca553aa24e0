#pragma once

#include <QDate>
#include <QString>
#include <QTabWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class DatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The period of a report: its first and last day and the phrase its title
// carries (" on 01/Apr/2009", "between ... and ...", ...).
//
// The period: every report window's day, week, month and period tabs are one selector,
// `reports/PeriodTabs` (`PeriodDates` for the dates: kept in the financial period, week starts, month
// ends, a month kept in the period). What differs per window is a `PeriodTabs::Config` (control names,
// captions, tips, how the year is entered, the title phrases, whether the free period's order is checked
// there, whether the month is kept in the period), with presets for the books, the sales report, the
// salesman-wise, company-wise and user-wise sales windows (the journal register and the product profit
// window change a preset in their own files); `take()` gives the `ReportPeriod` (from, to, phrase), and
// `setEnterTarget` names where Enter in a tab's last picker goes when a window sends it elsewhere. No
// window with period tabs builds a selector of its own (the cheque reports show one frame for their chosen
// period, not tabs). The comparative chart's period is `PeriodTabs::Config::comparativeChart()` (month
// and year kept in the financial period's real months); the general sales register's is
// `PeriodTabs::Config::generalRegister()`. The company window's period is
// `PeriodTabs::Config::companyReport()`, whose `activeTabOnly = false` keeps every tab enabled and moves
// only the tab stops.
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
// A month (1 to 12) and year moved into the financial period, whatever months
// it spans: the year first into the period's years, then, in the period's last
// year, a month after its last month becomes that month and, in its first year,
// a month before its first month becomes that month. Unchanged while no period
// is set.
std::pair<int, int> clampMonth(int month, int year);
} // namespace PeriodDates

// The report period selector every report window carries: four tabs, a day, a
// week (Sunday to Saturday, cut at the financial period once its picker is
// left), a calendar month, or a free period. Only the active tab's controls are
// enabled (or, as a window's config says, are tab stops); take() reads the
// active tab at Show. The day's, the week's and the free period's pickers take
// dates typed within the financial period only.
//
// What differs between windows (control names, captions, tips, how the year
// is entered, the title phrases, whether the free period's order is checked
// here, whether the month is kept in the financial period) is a Config; the
// presets give the books' and the report windows' forms.
class PeriodTabs : public QTabWidget {
    Q_OBJECT
public:
    // How the Monthly tab takes its year.
    enum class YearEntry {
        Typed,  // a digits box with a spin box beside it (txtYear, FSB)
        Picker  // a date picker showing "yyyy" (dtpYear); only its year counts
    };
    // What leaving the month or the year does.
    enum class MonthRule {
        Free,            // nothing: any month is reported as chosen
        YearPickerDate,  // the year picker's date is moved into the financial period
        ClampToPeriod    // month and year are moved into the financial period (clampMonth)
    };
    struct Config {
        const char* name = "stPeriod";
        // The pages' object names (none: unnamed) and the tab captions.
        std::array<const char*, 4> pages{nullptr, nullptr, nullptr, nullptr};
        std::array<const char*, 4> captions{"&Daily", "&Weekly", "&Monthly", "Pe&riod"};
        // The pages' frame titles (none: a page without a frame of its own).
        std::array<const char*, 4> titles{nullptr, nullptr, nullptr, nullptr};
        // A label: its object name and caption.
        struct Label {
            const char *name, *caption;
        };
        // The tips of the day, week and month pickers, the year entry and the
        // free period's From and To pickers.
        struct Tips {
            const char *day, *week, *month, *year, *from, *to;
        };
        // The title phrases. Day and period: %1 from, %2 to; week: %1 its
        // first day, %2 its last, %3 the day picked; month: %1 the month's
        // name, %2 the year.
        struct Phrases {
            const char *day, *week, *month, *period;
        };
        // Each control and label by object name.
        const char* dayPicker = "dtpDay";
        Label dayLabel{"lblDay", "Report of:"};
        const char* weekPicker = "dtpWeekly";
        Label weekLabel{"Label28", "Day in the Week:"};
        const char* weekFrom = "lblWeekFrom";
        const char* weekTo = "lblWeekTo";
        const char* weekToLabel = "Label25";  // the "To" between the week's days
        Label monthLabel{"Label5", "Month of:"};
        YearEntry year = YearEntry::Typed;
        Label yearLabel{"Label4", "Year:"};
        Label fromLabel{"lblPeriodFrom", "From:"};
        Label toLabel{"lblPeriodTo", "To:"};
        Tips tips{"Select date", "Select a week",    "Select a month",
                  "Enter year",  "Select from date", "Select to date"};
        Phrases phrases{" on %1", " during %1 to %2", " During the month of %1 %2", " during %1 to %2"};
        // take() refuses a free period ending before it starts with this
        // message (focus to its From picker); none: the window checks it.
        const char* orderMessage = "From date should be less than To date";
        const char* orderTitle = "Period";  // none: the program's name
        MonthRule monthRule = MonthRule::Free;
        // The weekly picker follows the day, the period start and the month (the books).
        bool weekFollows = true;
        // Only the shown tab's controls are enabled; else (the company-wise
        // window) every control stays enabled and only the shown tab's
        // controls are tab stops.
        bool activeTabOnly = true;

        // The books (ledger, cash book, registers).
        static Config books();
        // The sales report window: tab strip "stTime", pages fraDaily ...
        // framed "Daily" ..., phrases "on ...", "on Week ...", "in ...", "between ... and ...",
        // month and year kept in the financial period, the order checked by
        // the window's Show.
        static Config salesReport();
        // The salesman-wise and area-wise sales window.
        static Config salesmanReport();
        // The company-wise sales window.
        static Config companyReport();
        // The sales and purchase register window: the sales report's names,
        // its own labels and tips, phrases "of ...", "Report For The Week
        // Starting From ...", "of <month> <year>", "from ... to ...", month
        // and year kept in the financial period, no order check.
        static Config generalRegister();
        // The purchase report window: the sales report's controls, phrases
        // "As On ...", "of Week ... to ...", "of <month> <year>", "between
        // ... and ...", month and year kept in the financial period, no order
        // check.
        static Config purchaseReport();
        // The user-wise sales and purchase window: the salesman window's
        // names, its own tips, phrases "As On ...", "of Week <day picked>",
        // "of <month> <year>", "between ... and ...", month and year kept in
        // the financial period, no order check.
        static Config userReport();
        // The comparative sales and purchase chart: the salesman window's
        // names, its own labels and tips, phrases "As On...", "of Week
        // <day picked>", "of <month> <year>", "between ... and ...", month
        // and year kept in the financial period, no order check.
        static Config comparativeChart();
    };

    explicit PeriodTabs(QWidget* parent = nullptr);
    PeriodTabs(const Config& config, QWidget* parent);

    // Daily tab, pickers on today moved into the financial period, the period
    // from the period start, the month and year of today.
    void setDefaults(const QDate& today);
    // Where Enter in the year box sends the focus (the window's Show button).
    void setShowButton(QWidget* button) { showButton_ = button; }
    // Where Enter in the day, week, year or To picker sends the focus: the
    // control `next` gives, or the next control when it gives none.
    void setEnterTarget(std::function<QWidget*()> next) { enterTarget_ = std::move(next); }

    // The active tab's period, or nullopt (after the order message, when the
    // config has one) when the free period ends before it starts.
    std::optional<ReportPeriod> take();

    // The week labels again from the weekly picker; cut at the financial
    // period when `clampLabels`.
    void weekFromPicker(bool clampLabels);
    // The Monthly tab's year: the typed year, or today's moved into the period
    // (written back); the picker's year.
    int year();

    const Config& config() const { return config_; }

    DatePicker* dtpDay = nullptr;
    DatePicker* dtpWeekly = nullptr;
    QLabel* lblWeekFrom = nullptr;
    QLabel* lblWeekTo = nullptr;
    QComboBox* cboMonth = nullptr;
    QLineEdit* txtYear = nullptr;   // YearEntry::Typed
    QSpinBox* FSB = nullptr;        // YearEntry::Typed
    DatePicker* dtpYear = nullptr;  // YearEntry::Picker
    DatePicker* dtpPeriodFrom = nullptr;
    DatePicker* dtpPeriodTo = nullptr;

private:
    void build();
    void sbEnablePeriodTab(bool daily, bool weekly, bool monthly, bool period);
    void tabChosen();
    void monthLeft();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Config config_;
    QWidget* showButton_ = nullptr;
    std::function<QWidget*()> enterTarget_;
    QDate today_;
};
