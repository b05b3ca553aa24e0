#include "accounts/frmRptJournal.h"

#include "core/ui/NamedControls.h"
#include "accounts/JournalRegister.h"
#include "reports/PeriodTabs.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

} // namespace

frmRptJournal::frmRptJournal(QWidget* parent)
    : CriteriaWindow("frmRptJournal", QStringLiteral("Journal Report"), parent) {

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const char* captions[4] = {"Journal", "Debit Notes", "Credit Notes", "Opening Balance"};
    const char* tips[4] = {"Select to view journal report", "Select to view debit notes report",
                           "Select to view credit notes report", "Select to view account opening balance report"};
    auto* kinds = new QHBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        optCtrl[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        optCtrl[i]->setObjectName(QStringLiteral("optCtrl"));
        optCtrl[i]->setProperty("Index", i);
        optCtrl[i]->setToolTip(QString::fromLatin1(tips[i]));
        kinds->addWidget(optCtrl[i]);
        connect(optCtrl[i], &QRadioButton::toggled, this, [this] { kindChosen(); });
        optCtrl[i]->installEventFilter(this);
    }
    auto* Frame5 = new QGroupBox(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    lblParty = namedLabel(Frame5, "lblParty", QStringLiteral("Select Party"));
    bcParty = new BCombo(Frame5);
    bcParty->setObjectName(QStringLiteral("bcParty"));
    bcParty->setToolTip(QStringLiteral("Select party"));
    auto* partyRow = new QHBoxLayout(Frame5);
    partyRow->addWidget(lblParty);
    partyRow->addWidget(bcParty);

    stPeriod = new QTabWidget(this);
    stPeriod->setObjectName(QStringLiteral("stPeriod"));
    auto* daily = new QWidget(stPeriod);
    dtpDaily = namedDatePicker(daily, "dtpDaily", QStringLiteral("Select date"));
    auto* g0 = new QGridLayout(daily);
    g0->addWidget(namedLabel(daily, "lblDaily", QStringLiteral("Report of")), 0, 0);
    g0->addWidget(dtpDaily, 0, 1);
    auto* weekly = new QWidget(stPeriod);
    dtpWeekly = namedDatePicker(weekly, "dtpWeekly", QStringLiteral("Select a week"));
    lblWeekSngFrom = namedLabel(weekly, "lblWeekSngFrom", QStringLiteral("Week_From"));
    lblWeekSngTo = namedLabel(weekly, "lblWeekSngTo", QStringLiteral("Week_To"));
    auto* g1 = new QGridLayout(weekly);
    g1->addWidget(namedLabel(weekly, "lblWeekly", QStringLiteral("Day in Week")), 0, 0);
    g1->addWidget(dtpWeekly, 0, 1);
    g1->addWidget(lblWeekSngFrom, 1, 0);
    g1->addWidget(namedLabel(weekly, "Label25", QStringLiteral("To")), 1, 1);
    g1->addWidget(lblWeekSngTo, 1, 2);
    auto* monthly = new QWidget(stPeriod);
    cboMonth = new QComboBox(monthly);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->setToolTip(QStringLiteral("Select a month"));
    for (const char* m : kMonths) cboMonth->addItem(QString::fromLatin1(m));
    dtpYear = namedDatePicker(monthly, "dtpYear", QStringLiteral("Select an year"), "yyyy");
    auto* g2 = new QGridLayout(monthly);
    g2->addWidget(namedLabel(monthly, "lblMonthly", QStringLiteral("Month")), 0, 0);
    g2->addWidget(cboMonth, 0, 1);
    g2->addWidget(namedLabel(monthly, "lblMonYear", QStringLiteral("Year")), 0, 2);
    g2->addWidget(dtpYear, 0, 3);
    auto* period = new QWidget(stPeriod);
    dtpPeriodFrom = namedDatePicker(period, "dtpPeriodFrom", QStringLiteral("Select from date"));
    dtpPeriodTo = namedDatePicker(period, "dtpPeriodTo", QStringLiteral("Select to date"));
    auto* g3 = new QGridLayout(period);
    g3->addWidget(namedLabel(period, "lblPerFrom", QStringLiteral("From")), 0, 0);
    g3->addWidget(dtpPeriodFrom, 0, 1);
    g3->addWidget(namedLabel(period, "lblPerTo", QStringLiteral("To")), 0, 2);
    g3->addWidget(dtpPeriodTo, 0, 3);
    stPeriod->addTab(daily, QStringLiteral("Dail&y"));
    stPeriod->addTab(weekly, QStringLiteral("&Weekly"));
    stPeriod->addTab(monthly, QStringLiteral("&Monthly"));
    stPeriod->addTab(period, QStringLiteral("Pe&riod"));

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame1, Frame5, stPeriod, rightButtonRow({cmdShow, cmdClose})});
    const QList<QWidget*> order{optCtrl[0], optCtrl[1], optCtrl[2], optCtrl[3], bcParty, stPeriod,
                                dtpDaily,   dtpWeekly,  cboMonth,   dtpYear,    dtpPeriodFrom, dtpPeriodTo,
                                cmdShow,    cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(stPeriod, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    stPeriod->tabBar()->installEventFilter(this);
    cboMonth->installEventFilter(this);
    // Enter in a picker: on to the party list when it is in use, else to Show.
    for (DatePicker* p : {dtpDaily, dtpWeekly, dtpYear, dtpPeriodTo})
        connect(p, &DatePicker::KeyDown, this, [this](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            if (bcParty->isEnabled()) focusNextChild();
            else cmdShow->setFocus();
        });
    connect(dtpPeriodFrom, &DatePicker::KeyDown, this, [this](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        focusNextChild();
    });
    connect(bcParty, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
    for (DatePicker* p : {dtpDaily, dtpPeriodFrom, dtpPeriodTo, dtpYear})
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
    connect(dtpWeekly, &DatePicker::Change, this, [this] { weekLabels(false); });
    connect(dtpWeekly, &DatePicker::Validate, this, [this](bool&) {
        dtpWeekly->setValue(PeriodDates::clamp(dtpWeekly->Value()));
        weekLabels(true);
    });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptJournal::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptJournal::load() {
    const QDate today = QDate::currentDate();
    cboMonth->setCurrentIndex(today.month() - 1);
    dtpYear->setValue(today);
    stPeriod->setCurrentIndex(0);
    const QDate inPeriod = PeriodDates::clamp(today);
    dtpDaily->setValue(inPeriod);
    dtpWeekly->setValue(inPeriod);
    dtpPeriodFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : today);
    dtpPeriodTo->setValue(inPeriod);
    weekLabels(false);
    tabChosen();
    optCtrl[0]->setChecked(true);
    kindChosen();
    fillParties();
}

void frmRptJournal::fillParties() {
    bcParty->Clear();
    try {
        const QList<qint16> heads = clsAccount(gConn).headTrees({9, 24});
        if (heads.isEmpty()) return;
        QVariantList params;
        for (qint16 h : heads) params << h;
        for (Recordset rs = gConn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") +
                                                    LedgerSql::placeholders(heads.size()) +
                                                    QStringLiteral(") ORDER BY LedName"),
                                                params);
             !rs.eof(); rs.moveNext()) {
            bcParty->AddItem(rs.value(1).toString());
            bcParty->setItemText(bcParty->NewIndex(), rs.value(0).toString());
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmRptJournal::kindChosen() {
    const bool notes = optCtrl[1]->isChecked() || optCtrl[2]->isChecked();
    bcParty->setEnabled(notes);
    lblParty->setEnabled(notes);
    bcParty->setVisible(true);
    lblParty->setVisible(true);
}

void frmRptJournal::tabChosen() {
    const int t = stPeriod->currentIndex();
    const auto stop = [](QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); };
    stop(dtpDaily, t == 0);
    stop(dtpWeekly, t == 1);
    stop(cboMonth, t == 2);
    stop(dtpYear, t == 2);
    stop(dtpPeriodFrom, t == 3);
    stop(dtpPeriodTo, t == 3);
}

void frmRptJournal::weekLabels(bool clampLabels) {
    QDate from = PeriodDates::weekStart(dtpWeekly->Value());
    QDate to = from.addDays(6);
    if (clampLabels) {
        from = PeriodDates::clamp(from);
        to = PeriodDates::clamp(to);
    }
    lblWeekSngFrom->setText(formatDate(from));
    lblWeekSngTo->setText(formatDate(to));
}

bool frmRptJournal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            bool ours = watched == stPeriod->tabBar() || watched == cboMonth;
            for (QRadioButton* o : optCtrl) ours = ours || watched == o;
            if (ours) {
                sbSendTab();
                return true;
            }
        }
    }
    return CriteriaWindow::eventFilter(watched, event);
}

void frmRptJournal::cmdShow_Click() {
    // Nothing here may end the program: every failure is shown.
    try {
        show_();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmRptJournal::show_() {
    if (!holdsButton(QLatin1Char('H'))) return;
    JournalRegister::Kind kind = JournalRegister::Kind::Journal;
    for (int i = 0; i < 4; ++i)
        if (optCtrl[i]->isChecked()) {
            kind = JournalRegister::Kind(i);
            break;
        }
    const JournalRegister::KindInfo k = JournalRegister::info(kind);
    QString heading = k.title;
    QDate from, to;
    switch (stPeriod->currentIndex()) {
    case 0:
        from = to = dtpDaily->Value();
        heading += QStringLiteral(" of ") + formatDate(from);
        break;
    case 1:
        from = parseDate(lblWeekSngFrom->text().trimmed()).value_or(QDate());
        to = parseDate(lblWeekSngTo->text().trimmed()).value_or(QDate());
        heading += QStringLiteral(" In The Week Starting from ") + lblWeekSngFrom->text() + QStringLiteral(" To ") +
                   lblWeekSngTo->text();
        break;
    case 2: {
        const auto m = PeriodDates::monthDates(cboMonth->currentIndex() + 1, dtpYear->Value().year());
        if (!m) return;
        from = m->first;
        to = m->second;
        heading += QStringLiteral(" For The Month of ") + cboMonth->currentText() + QLatin1Char(' ') +
                   QString::number(dtpYear->Value().year());
        break;
    }
    default:
        if (dtpPeriodFrom->Value() > dtpPeriodTo->Value()) {
            message(QStringLiteral("From date greater than To date."));
            dtpPeriodFrom->setFocus();
            return;
        }
        from = dtpPeriodFrom->Value();
        to = dtpPeriodTo->Value();
        heading += QStringLiteral(" From ") + formatDate(from) + QStringLiteral(" To ") + formatDate(to);
        break;
    }
    QString party;
    if (k.sevenColumns) {
        const QString typed = bcParty->Text().trimmed();
        if (!typed.isEmpty()) {
            int i = bcParty->ListIndex();
            if (i < 0) i = bcParty->ListTextIndex(typed);
            if (i < 0) {
                // A party that is in no item would list every party's notes under its name.
                message(QStringLiteral("Select a party from the list."));
                bcParty->setFocus();
                return;
            }
            party = bcParty->ItemText(i);
            heading += QStringLiteral(" to ") + typed;
        }
    }
    Screen::setMousePointer(Screen::vbHourglass);
    const QList<BookRow> rows = JournalRegister::rows(gConn, kind, from, to, party);
    if (rows.isEmpty()) {
        message(QStringLiteral("No record."));
        return;
    }
    BookLayout layout;
    layout.reportId = k.reportId;
    layout.title = heading;
    layout.captions = JournalRegister::captions(kind);
    layout.widths = JournalRegister::widths(kind);
    layout.alignments = JournalRegister::alignments(kind);
    layout.paperWidth = 11000;
    showBook(this, gConn, layout, rows);
    Screen::setMousePointer(Screen::vbDefault);
}
