#include "accounts/frmRptJournal.h"
#include "platform/Clock.h"

#include "core/ui/NamedControls.h"
#include "accounts/JournalRegister.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "reports/FrmReport.h"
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

PeriodTabs::Config periodConfig() {
    // The company-wise window's: the free period's order checked by the
    // window, every control enabled, only the shown tab's tab stops.
    PeriodTabs::Config c = PeriodTabs::Config::companyReport();
    c.name = "stPeriod";
    c.pages = {nullptr, nullptr, nullptr, nullptr};
    c.captions = {"Dail&y", "&Weekly", "&Monthly", "Pe&riod"};
    c.phrases = {" of %1", " In The Week Starting from %1 To %2", " For The Month of %1 %2", " From %1 To %2"};
    return c;
}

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

    stPeriod = new PeriodTabs(periodConfig(), this);
    dtpDaily = stPeriod->dtpDay;
    dtpPeriodFrom = stPeriod->dtpPeriodFrom;
    dtpPeriodTo = stPeriod->dtpPeriodTo;

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame1, Frame5, stPeriod, rightButtonRow({cmdShow, cmdClose})});
    // The party list follows the period: a tab's last picker goes on to it when
    // it is in use, and it goes on to Show.
    tabChain({optCtrl[0], optCtrl[1], optCtrl[2], optCtrl[3], stPeriod, dtpDaily, stPeriod->dtpWeekly,
              stPeriod->cboMonth, stPeriod->dtpYear, dtpPeriodFrom, dtpPeriodTo, bcParty, cmdShow, cmdClose});

    // Enter in a tab's last picker: on to the party list when it is in use, else to Show.
    stPeriod->setEnterTarget([this]() -> QWidget* { return bcParty->isEnabled() ? static_cast<QWidget*>(bcParty) : cmdShow; });
    connect(bcParty, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptJournal::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptJournal::load() {
    stPeriod->setDefaults(Clock::today());
    optCtrl[0]->setChecked(true);
    kindChosen();
    fillParties();
}

void frmRptJournal::fillParties() {
    // The debtors' and creditors' ledgers.
    attempt([this] { CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTrees({9, 24})); });
}

void frmRptJournal::kindChosen() {
    const bool notes = optCtrl[1]->isChecked() || optCtrl[2]->isChecked();
    bcParty->setEnabled(notes);
    lblParty->setEnabled(notes);
    bcParty->setVisible(true);
    lblParty->setVisible(true);
}

bool frmRptJournal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            bool ours = false;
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
    const std::optional<ReportPeriod> period = stPeriod->take();
    if (!period) return;
    if (period->from > period->to) {
        message(QStringLiteral("From date greater than To date."));
        dtpPeriodFrom->setFocus();
        return;
    }
    const QDate from = period->from;
    const QDate to = period->to;
    heading += period->phrase;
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
    // The first line read opens the viewer, whose loading label tells how far
    // the lines have come; no line opens none.
    ReportProgress::ViewerLabel label(this);
    QList<BookRow> rows;
    try {
        rows = JournalRegister::rows(gConn, kind, from, to, party, [&label](const QString& text) { label(text); });
    } catch (...) {
        if (FrmReport* v = label.viewer()) Forms::unload(v);
        throw;
    }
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
    showBook(this, gConn, layout, rows, label.viewer());
    Screen::setMousePointer(Screen::vbDefault);
}
