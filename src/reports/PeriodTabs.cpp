#include "reports/PeriodTabs.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabBar>

#include <algorithm>

namespace PeriodDates {

QDate clamp(const QDate& d) {
    if (gPeriodFrom.isValid() && d < gPeriodFrom) return gPeriodFrom;
    if (gPeriodTo.isValid() && d > gPeriodTo) return gPeriodTo;
    return d;
}

QDate weekStart(const QDate& d) { return d.addDays(-(d.dayOfWeek() % 7)); }

std::optional<std::pair<QDate, QDate>> monthDates(int month, int year) {
    if (month < 1 || month > 12) return std::nullopt;
    const QDate first(year, month, 1);
    if (!first.isValid() || year < 1) return std::nullopt;
    return std::make_pair(first, QDate(year, month, first.daysInMonth()));
}

std::pair<int, int> clampMonth(int month, int year) {
    if (!gPeriodFrom.isValid() || !gPeriodTo.isValid() || gPeriodTo < gPeriodFrom) return {month, year};
    year = std::clamp(year, gPeriodFrom.year(), gPeriodTo.year());
    if (year == gPeriodTo.year() && month > gPeriodTo.month()) month = gPeriodTo.month();
    else if (year == gPeriodFrom.year() && month < gPeriodFrom.month()) month = gPeriodFrom.month();
    return {month, year};
}

} // namespace PeriodDates

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

QString text(const char* s) { return s ? QString::fromLatin1(s) : QString(); }

// A phrase with its %1, %2 and %3 filled in.
QString phrase(const char* pattern, const QString& a, const QString& b, const QString& c = QString()) {
    QString out = text(pattern);
    out.replace(QLatin1String("%1"), a);
    out.replace(QLatin1String("%2"), b);
    out.replace(QLatin1String("%3"), c);
    return out;
}

QLabel* label(QWidget* page, const PeriodTabs::Config::Label& l) {
    return namedLabel(page, l.name, text(l.caption));
}

} // namespace

PeriodTabs::Config PeriodTabs::Config::books() { return Config(); }

PeriodTabs::Config PeriodTabs::Config::salesmanReport() {
    Config c;
    c.name = "stTime";
    c.pages = {"fraDaily", "fraWeekly", "fraMonthly", "fraPeriod"};
    c.dayPicker = "dtpDaily";
    c.dayLabel = {"lblDaily", "Report of"};
    c.weekLabel = {"lblWeekly", "Day in Week"};
    c.weekFrom = "lblWeekSngFrom";
    c.weekTo = "lblWeekSngTo";
    c.monthLabel = {"lblMonthly", "Month"};
    c.year = YearEntry::Picker;
    c.yearLabel = {"lblMonYear", "Year"};
    c.fromLabel = {"lblPerFrom", "From"};
    c.toLabel = {"lblPerTo", "To"};
    c.tips = {"Select Date", "Select Date", "Select Month", "Select Year", "Select From Date", "Select To Date"};
    c.phrases = {"on %1", "on Week %3", "in %1 %2", "between %1 and %2"};
    c.orderMessage = "From Date must be Lessthan To Date";
    c.orderTitle = nullptr;
    c.monthRule = MonthRule::YearPickerDate;
    c.weekFollows = false;
    return c;
}

PeriodTabs::Config PeriodTabs::Config::salesReport() {
    Config c = salesmanReport();
    c.tips = {"Select date", "Select Date", "Select a month", "Select an year", "Select From date", "Select To date"};
    c.titles = {"Daily", "Weekly", "Monthly", "Period"};
    c.orderMessage = nullptr;
    c.monthRule = MonthRule::ClampToPeriod;
    return c;
}

PeriodTabs::Config PeriodTabs::Config::companyReport() {
    Config c = salesmanReport();
    c.captions = {"Daily", "Weekly", "Monthly", "Period"};
    c.tips = {"Select date", "Select a week", "Select a month", "Select an year", "Select from date", "Select to date"};
    c.phrases = {"  of %1", "  of Week %3", "  of %1 %2", "  from %1 to %2"};
    c.orderMessage = nullptr;
    c.activeTabOnly = false;
    return c;
}

PeriodTabs::Config PeriodTabs::Config::generalRegister() {
    Config c = salesReport();
    c.titles = {};
    c.dayLabel.name = "Label1";
    c.weekToLabel = "Label2";
    c.tips = {"Select a date", "Select week", "Select a month", "Select year", "Select from date", "Select to date"};
    c.phrases = {"of %1", "Report For The Week Starting From %1", "of %1 %2", "from %1 to %2"};
    return c;
}

PeriodTabs::Config PeriodTabs::Config::purchaseReport() {
    Config c = salesReport();
    c.titles = {};
    c.tips = {"Select date", "Select a week", "Select month", "Select an year", "Select from date", "Select to date"};
    c.phrases = {"As On %1", "of Week %1 to %2", "of %1 %2", "between %1 and %2"};
    return c;
}

PeriodTabs::Config PeriodTabs::Config::userReport() {
    Config c = salesmanReport();
    c.tips = {"Select Date", "Select a week", "Select Month", "Select year", "Select from date", "Select to date"};
    c.phrases = {"As On %1", "of Week %3", "of %1 %2", "between %1 and %2"};
    c.orderMessage = nullptr;
    c.monthRule = MonthRule::ClampToPeriod;
    return c;
}

PeriodTabs::Config PeriodTabs::Config::comparativeChart() {
    Config c = userReport();
    c.phrases.day = "As On%1";
    return c;
}

PeriodTabs::PeriodTabs(QWidget* parent) : PeriodTabs(Config::books(), parent) {}

PeriodTabs::PeriodTabs(const Config& config, QWidget* parent) : QTabWidget(parent), config_(config) { build(); }

void PeriodTabs::build() {
    const Config& c = config_;
    setObjectName(text(c.name));
    const auto page = [this, &c](int i) {
        QWidget* w = c.titles[i] ? new QGroupBox(text(c.titles[i]), this) : new QWidget(this);
        if (c.pages[i]) w->setObjectName(text(c.pages[i]));
        return w;
    };

    QWidget* daily = page(0);
    dtpDay = namedDatePicker(daily, c.dayPicker, text(c.tips.day));
    auto* g0 = new QGridLayout(daily);
    g0->addWidget(label(daily, c.dayLabel), 0, 0);
    g0->addWidget(dtpDay, 0, 1);

    QWidget* weekly = page(1);
    dtpWeekly = namedDatePicker(weekly, c.weekPicker, text(c.tips.week));
    lblWeekFrom = namedLabel(weekly, c.weekFrom, QStringLiteral("Week_From"));
    lblWeekTo = namedLabel(weekly, c.weekTo, QStringLiteral("Week_To"));
    auto* g1 = new QGridLayout(weekly);
    g1->addWidget(label(weekly, c.weekLabel), 0, 0);
    g1->addWidget(dtpWeekly, 0, 1);
    g1->addWidget(lblWeekFrom, 1, 0);
    g1->addWidget(namedLabel(weekly, c.weekToLabel, QStringLiteral("To")), 1, 1);
    g1->addWidget(lblWeekTo, 1, 2);

    QWidget* monthly = page(2);
    cboMonth = new QComboBox(monthly);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setToolTip(text(c.tips.month));
    for (const char* m : kMonths) cboMonth->addItem(QString::fromLatin1(m));
    auto* g2 = new QGridLayout(monthly);
    g2->addWidget(label(monthly, c.monthLabel), 0, 0);
    g2->addWidget(cboMonth, 0, 1);
    g2->addWidget(label(monthly, c.yearLabel), 0, 2);
    if (c.year == YearEntry::Typed) {
        txtYear = new QLineEdit(monthly);
        txtYear->setObjectName(QStringLiteral("txtYear"));
        txtYear->setToolTip(text(c.tips.year));
        txtYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtYear));
        FSB = new QSpinBox(monthly);
        FSB->setObjectName(QStringLiteral("FSB"));
        FSB->setRange(1900, 9999);
        g2->addWidget(txtYear, 0, 3);
        g2->addWidget(FSB, 0, 4);
    } else {
        dtpYear = namedDatePicker(monthly, "dtpYear", text(c.tips.year), QStringLiteral("yyyy"));
        g2->addWidget(dtpYear, 0, 3);
    }

    QWidget* period = page(3);
    dtpPeriodFrom = namedDatePicker(period, "dtpPeriodFrom", text(c.tips.from));
    dtpPeriodTo = namedDatePicker(period, "dtpPeriodTo", text(c.tips.to));
    auto* g3 = new QGridLayout(period);
    g3->addWidget(label(period, c.fromLabel), 0, 0);
    g3->addWidget(dtpPeriodFrom, 0, 1);
    g3->addWidget(label(period, c.toLabel), 0, 2);
    g3->addWidget(dtpPeriodTo, 0, 3);

    addTab(daily, text(c.captions[0]));
    addTab(weekly, text(c.captions[1]));
    addTab(monthly, text(c.captions[2]));
    addTab(period, text(c.captions[3]));

    connect(this, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    tabBar()->installEventFilter(this);
    cboMonth->installEventFilter(this);
    if (txtYear) txtYear->installEventFilter(this);
    QList<DatePicker*> pickers{dtpDay, dtpWeekly, dtpPeriodFrom, dtpPeriodTo};
    if (dtpYear) pickers << dtpYear;
    for (DatePicker* p : pickers) {
        // Enter moves on to the next control (a Tab the picker receives only
        // moves it to its next date part), from a tab's last picker to the
        // window's target when it names one.
        const bool last = p != dtpPeriodFrom;
        connect(p, &DatePicker::KeyDown, this, [this, last](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            QWidget* next = last && enterTarget_ ? enterTarget_() : nullptr;
            if (next) next->setFocus();
            else focusNextChild();
        });
    }
    // The free period's, the day's and the week's pickers take dates within
    // the financial period; the week shown is cut at it once left.
    keepTypedInPeriod({dtpDay, dtpPeriodFrom, dtpPeriodTo, dtpWeekly});
    connect(dtpWeekly, &DatePicker::Change, this, [this] { weekFromPicker(false); });
    connect(dtpWeekly, &DatePicker::Validate, this, [this](bool&) { weekFromPicker(true); });
    if (dtpYear) {
        connect(dtpYear, &DatePicker::Validate, this, [this](bool&) {
            if (config_.monthRule == MonthRule::YearPickerDate) dtpYear->setValue(PeriodDates::clamp(dtpYear->Value()));
            else if (config_.monthRule == MonthRule::ClampToPeriod) monthLeft();
        });
    }
    if (c.weekFollows) {
        // The weekly picker follows the day, the period start and the month.
        connect(dtpDay, &DatePicker::Change, this, [this] { dtpWeekly->setValue(dtpDay->Value()); });
        connect(dtpPeriodFrom, &DatePicker::Change, this, [this] { dtpWeekly->setValue(dtpPeriodFrom->Value()); });
        connect(cboMonth, &QComboBox::currentIndexChanged, this, [this](int index) {
            bool ok = false;
            const int y = txtYear ? txtYear->text().toInt(&ok) : dtpYear->Value().year();
            if (txtYear && !ok) return;  // no year yet: the week stays
            if (const auto m = PeriodDates::monthDates(index + 1, y)) dtpWeekly->setValue(m->second);
        });
    }
    if (FSB) {
        connect(FSB, &QSpinBox::valueChanged, this, [this](int v) { txtYear->setText(QString::number(v)); });
        connect(txtYear, &QLineEdit::editingFinished, this, [this] { year(); });
    }
}

void PeriodTabs::setDefaults(const QDate& today) {
    today_ = today;
    setCurrentIndex(0);
    dtpPeriodFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : today);
    const QDate inPeriod = PeriodDates::clamp(today);
    dtpPeriodTo->setValue(inPeriod);
    dtpDay->setValue(inPeriod);
    dtpWeekly->setValue(inPeriod);
    weekFromPicker(false);
    {
        const QSignalBlocker block(cboMonth);
        cboMonth->setCurrentIndex(today.month() - 1);
    }
    if (txtYear) {
        txtYear->setText(QString::number(today.year()));
        const QSignalBlocker block(FSB);
        FSB->setValue(today.year());
    } else {
        dtpYear->setValue(today);
    }
    tabChosen();
}

void PeriodTabs::sbEnablePeriodTab(bool daily, bool weekly, bool monthly, bool period) {
    dtpDay->setEnabled(daily);
    dtpWeekly->setEnabled(weekly);
    cboMonth->setEnabled(monthly);
    if (txtYear) txtYear->setEnabled(monthly);
    if (FSB) FSB->setEnabled(monthly);
    if (dtpYear) dtpYear->setEnabled(monthly);
    dtpPeriodFrom->setEnabled(period);
    dtpPeriodTo->setEnabled(period);
}

void PeriodTabs::tabChosen() {
    const int t = currentIndex();
    if (config_.activeTabOnly) {
        sbEnablePeriodTab(t == 0, t == 1, t == 2, t == 3);
        return;
    }
    sbEnablePeriodTab(true, true, true, true);
    const auto stop = [](QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); };
    stop(dtpDay, t == 0);
    stop(dtpWeekly, t == 1);
    stop(cboMonth, t == 2);
    for (QWidget* w : {static_cast<QWidget*>(txtYear), static_cast<QWidget*>(FSB), static_cast<QWidget*>(dtpYear)})
        if (w) stop(w, t == 2);
    stop(dtpPeriodFrom, t == 3);
    stop(dtpPeriodTo, t == 3);
}

void PeriodTabs::weekFromPicker(bool clampLabels) {
    QDate from = PeriodDates::weekStart(dtpWeekly->Value());
    QDate to = from.addDays(6);
    if (clampLabels) {
        from = PeriodDates::clamp(from);
        to = PeriodDates::clamp(to);
    }
    lblWeekFrom->setText(formatDate(from));
    lblWeekTo->setText(formatDate(to));
}

void PeriodTabs::monthLeft() {
    if (config_.monthRule != MonthRule::ClampToPeriod) return;
    const auto [month, y] = PeriodDates::clampMonth(cboMonth->currentIndex() + 1, year());
    if (month != cboMonth->currentIndex() + 1) cboMonth->setCurrentIndex(month - 1);
    if (txtYear) {
        if (txtYear->text() != QString::number(y)) txtYear->setText(QString::number(y));
    } else if (dtpYear->Value().year() != y) {
        const QDate d = dtpYear->Value();
        dtpYear->setValue(QDate(y, d.month(), std::min(d.day(), QDate(y, d.month(), 1).daysInMonth())));
    }
}

int PeriodTabs::year() {
    if (dtpYear) return dtpYear->Value().year();
    bool ok = false;
    const int y = txtYear->text().toInt(&ok);
    if (ok && y >= 1 && y <= 9999) return y;
    const QDate today = today_.isValid() ? today_ : QDate::currentDate();
    const int fallback = PeriodDates::clamp(today).year();
    txtYear->setText(QString::number(fallback));
    return fallback;
}

bool PeriodTabs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == cboMonth) monthLeft();
    if (event->type() == QEvent::FocusOut && watched == txtYear) monthLeft();
    if (event->type() != QEvent::KeyPress) return QTabWidget::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!enter) return QTabWidget::eventFilter(watched, event);
    if (watched == tabBar()) {
        QWidget* first[4] = {dtpDay, dtpWeekly, cboMonth, dtpPeriodFrom};
        first[currentIndex()]->setFocus();
        return true;
    }
    if (watched == cboMonth) {
        if (txtYear) txtYear->setFocus();
        else dtpYear->setFocus();
        return true;
    }
    if (watched == txtYear) {
        year();
        if (showButton_) showButton_->setFocus();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

std::optional<ReportPeriod> PeriodTabs::take() {
    const Config& c = config_;
    ReportPeriod p;
    switch (currentIndex()) {
    case 0:
        p.from = p.to = dtpDay->Value();
        p.phrase = phrase(c.phrases.day, formatDate(p.from), formatDate(p.to));
        break;
    case 1:
        p.from = parseDate(lblWeekFrom->text().trimmed()).value_or(QDate());
        p.to = parseDate(lblWeekTo->text().trimmed()).value_or(QDate());
        p.phrase =
            phrase(c.phrases.week, formatDate(p.from), formatDate(p.to), formatDate(dtpWeekly->Value()));
        break;
    case 2: {
        const int y = year();
        const auto m = PeriodDates::monthDates(cboMonth->currentIndex() + 1, y);
        if (!m) return std::nullopt;
        p.from = m->first;
        p.to = m->second;
        p.phrase =
            phrase(c.phrases.month, cboMonth->currentText(), txtYear ? txtYear->text() : QString::number(y));
        if (c.weekFollows) {
            dtpWeekly->setValue(p.from);
            weekFromPicker(false);
        }
        break;
    }
    default:
        if (c.orderMessage && dtpPeriodTo->Value() < dtpPeriodFrom->Value()) {
            Screen::setMousePointer(Screen::vbDefault);
            MsgBox::show(text(c.orderMessage), MsgBox::OkOnly | MsgBox::Information,
                         c.orderTitle ? text(c.orderTitle) : kProductName, this);
            dtpPeriodFrom->setFocus();
            return std::nullopt;
        }
        p.from = dtpPeriodFrom->Value();
        p.to = dtpPeriodTo->Value();
        p.phrase = phrase(c.phrases.period, formatDate(p.from), formatDate(p.to));
        break;
    }
    return p;
}
