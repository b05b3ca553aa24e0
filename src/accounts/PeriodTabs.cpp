#include "accounts/PeriodTabs.h"

#include "core/ui/NamedControls.h"
#include "core/books/VoucherChecks.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabBar>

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

} // namespace PeriodDates

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

} // namespace

PeriodTabs::PeriodTabs(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("stPeriod"));

    auto* daily = new QWidget(this);
    dtpDay = namedDatePicker(daily, "dtpDay", QStringLiteral("Select date"));
    auto* g0 = new QGridLayout(daily);
    g0->addWidget(namedLabel(daily, "lblDay", QStringLiteral("Report of:")), 0, 0);
    g0->addWidget(dtpDay, 0, 1);

    auto* weekly = new QWidget(this);
    dtpWeekly = namedDatePicker(weekly, "dtpWeekly", QStringLiteral("Select a week"));
    lblWeekFrom = namedLabel(weekly, "lblWeekFrom", QStringLiteral("Week_From"));
    lblWeekTo = namedLabel(weekly, "lblWeekTo", QStringLiteral("Week_To"));
    auto* g1 = new QGridLayout(weekly);
    g1->addWidget(namedLabel(weekly, "Label28", QStringLiteral("Day in the Week:")), 0, 0);
    g1->addWidget(dtpWeekly, 0, 1);
    g1->addWidget(lblWeekFrom, 1, 0);
    g1->addWidget(namedLabel(weekly, "Label25", QStringLiteral("To")), 1, 1);
    g1->addWidget(lblWeekTo, 1, 2);

    auto* monthly = new QWidget(this);
    cboMonth = new QComboBox(monthly);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setToolTip(QStringLiteral("Select a month"));
    for (const char* m : kMonths) cboMonth->addItem(QString::fromLatin1(m));
    txtYear = new QLineEdit(monthly);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setToolTip(QStringLiteral("Enter year"));
    txtYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtYear));
    FSB = new QSpinBox(monthly);
    FSB->setObjectName(QStringLiteral("FSB"));
    FSB->setRange(1900, 9999);
    auto* g2 = new QGridLayout(monthly);
    g2->addWidget(namedLabel(monthly, "Label5", QStringLiteral("Month of:")), 0, 0);
    g2->addWidget(cboMonth, 0, 1);
    g2->addWidget(namedLabel(monthly, "Label4", QStringLiteral("Year:")), 0, 2);
    g2->addWidget(txtYear, 0, 3);
    g2->addWidget(FSB, 0, 4);

    auto* period = new QWidget(this);
    dtpPeriodFrom = namedDatePicker(period, "dtpPeriodFrom", QStringLiteral("Select from date"));
    dtpPeriodTo = namedDatePicker(period, "dtpPeriodTo", QStringLiteral("Select to date"));
    auto* g3 = new QGridLayout(period);
    g3->addWidget(namedLabel(period, "lblPeriodFrom", QStringLiteral("From:")), 0, 0);
    g3->addWidget(dtpPeriodFrom, 0, 1);
    g3->addWidget(namedLabel(period, "lblPeriodTo", QStringLiteral("To:")), 0, 2);
    g3->addWidget(dtpPeriodTo, 0, 3);

    addTab(daily, QStringLiteral("&Daily"));
    addTab(weekly, QStringLiteral("&Weekly"));
    addTab(monthly, QStringLiteral("&Monthly"));
    addTab(period, QStringLiteral("Pe&riod"));

    connect(this, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    tabBar()->installEventFilter(this);
    cboMonth->installEventFilter(this);
    txtYear->installEventFilter(this);
    for (DatePicker* p : {dtpDay, dtpWeekly, dtpPeriodFrom, dtpPeriodTo}) {
        // Enter moves on to the next control (a Tab the picker receives only
        // moves it to its next date part).
        connect(p, &DatePicker::KeyDown, this, [this](int& code, int&) {
            if (code == KeyCodes::vbKeyReturn) {
                code = 0;
                focusNextChild();
            }
        });
    }
    // The free period's and the day's pickers stay inside the financial period.
    for (DatePicker* p : {dtpDay, dtpPeriodFrom, dtpPeriodTo})
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
    connect(dtpWeekly, &DatePicker::Change, this, [this] { weekFromPicker(false); });
    connect(dtpWeekly, &DatePicker::Validate, this, [this](bool&) {
        dtpWeekly->setValue(PeriodDates::clamp(dtpWeekly->Value()));
        weekFromPicker(true);
    });
    // The weekly picker follows the day, the period start and the month.
    connect(dtpDay, &DatePicker::Change, this, [this] { dtpWeekly->setValue(dtpDay->Value()); });
    connect(dtpPeriodFrom, &DatePicker::Change, this, [this] { dtpWeekly->setValue(dtpPeriodFrom->Value()); });
    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this](int index) {
        bool ok = false;
        const int year = txtYear->text().toInt(&ok);
        if (!ok) return; // no year yet: the week stays
        if (const auto m = PeriodDates::monthDates(index + 1, year)) dtpWeekly->setValue(m->second);
    });
    connect(FSB, &QSpinBox::valueChanged, this, [this](int v) { txtYear->setText(QString::number(v)); });
    connect(txtYear, &QLineEdit::editingFinished, this, [this] { yearOrToday(); });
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
    txtYear->setText(QString::number(today.year()));
    {
        const QSignalBlocker block(FSB);
        FSB->setValue(today.year());
    }
    tabChosen();
}

void PeriodTabs::sbEnablePeriodTab(bool daily, bool weekly, bool monthly, bool period) {
    dtpDay->setEnabled(daily);
    dtpWeekly->setEnabled(weekly);
    cboMonth->setEnabled(monthly);
    txtYear->setEnabled(monthly);
    FSB->setEnabled(monthly);
    dtpPeriodFrom->setEnabled(period);
    dtpPeriodTo->setEnabled(period);
}

void PeriodTabs::tabChosen() {
    const int t = currentIndex();
    sbEnablePeriodTab(t == 0, t == 1, t == 2, t == 3);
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

int PeriodTabs::yearOrToday() {
    bool ok = false;
    const int year = txtYear->text().toInt(&ok);
    if (ok && year >= 1 && year <= 9999) return year;
    const QDate today = today_.isValid() ? today_ : QDate::currentDate();
    const int y = PeriodDates::clamp(today).year();
    txtYear->setText(QString::number(y));
    return y;
}

bool PeriodTabs::eventFilter(QObject* watched, QEvent* event) {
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
        txtYear->setFocus();
        return true;
    }
    if (watched == txtYear) {
        yearOrToday();
        if (showButton_) showButton_->setFocus();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

std::optional<ReportPeriod> PeriodTabs::take() {
    ReportPeriod p;
    switch (currentIndex()) {
    case 0:
        p.from = p.to = dtpDay->Value();
        p.phrase = QStringLiteral(" on ") + formatDate(p.from);
        break;
    case 1:
        p.from = parseDate(lblWeekFrom->text().trimmed()).value_or(QDate());
        p.to = parseDate(lblWeekTo->text().trimmed()).value_or(QDate());
        p.phrase = QStringLiteral(" during ") + formatDate(p.from) + QStringLiteral(" to ") + formatDate(p.to);
        break;
    case 2: {
        const int year = yearOrToday();
        const auto m = PeriodDates::monthDates(cboMonth->currentIndex() + 1, year);
        if (!m) return std::nullopt;
        p.from = m->first;
        p.to = m->second;
        p.phrase = QStringLiteral(" During the month of ") + cboMonth->currentText() + QLatin1Char(' ') +
                   txtYear->text();
        dtpWeekly->setValue(p.from);
        weekFromPicker(false);
        break;
    }
    default:
        if (dtpPeriodTo->Value() < dtpPeriodFrom->Value()) {
            Screen::setMousePointer(Screen::vbDefault);
            MsgBox::show(QStringLiteral("From date should be less than To date"),
                         MsgBox::OkOnly | MsgBox::Information, QStringLiteral("Period"), this);
            dtpPeriodFrom->setFocus();
            return std::nullopt;
        }
        p.from = dtpPeriodFrom->Value();
        p.to = dtpPeriodTo->Value();
        p.phrase = QStringLiteral(" during ") + formatDate(p.from) + QStringLiteral(" to ") + formatDate(p.to);
        break;
    }
    return p;
}
