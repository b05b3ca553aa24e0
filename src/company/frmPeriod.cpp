#include "company/frmPeriod.h"

#include "company/CompanyOpen.h"
#include "core/db/ErrorText.h"
#include "company/FinancialPeriod.h"
#include "company/MainWindowLink.h"
#include "company/frmNewCompany.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/books/VoucherChecks.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString kTitle = QStringLiteral("Period Settings");


// The settings window's edit-lock date moved into the new period.
void clampEditLockDate() {
    QWidget* settings = WindowRegistry::window(QStringLiteral("frmSetting"));
    if (!settings) return;
    auto* picker = settings->findChild<DatePicker*>(QStringLiteral("dtpEditLock"));
    if (!picker) return;
    const QDate current = picker->Value();
    if (!current.isValid()) return;
    const QDate clamped = GivePeriodDate(current);
    if (clamped == current) return;
    // The picker may hold the focus, its range the old period's.
    picker->setDateRange(std::min(picker->MinDate(), clamped), std::max(picker->MaxDate(), clamped));
    picker->setValue(clamped);
}

}  // namespace

frmPeriod::frmPeriod(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmPeriod"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    cmdedit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdedit->setObjectName(QStringLiteral("cmdedit"));
    cmdedit->setToolTip(QStringLiteral("Click to Edit Period setting (alt+E)"));
    auto* frame = new QGroupBox(QStringLiteral("Period Settings"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    dtpDate = new DatePicker(frame);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    dtpDate->setToolTip(QStringLiteral("Select Period From"));
    dtpTodate = new DatePicker(frame);
    dtpTodate->setObjectName(QStringLiteral("dtpTodate"));
    dtpTodate->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    dtpTodate->setToolTip(QStringLiteral("Select Period To"));
    CmdSave = new QPushButton(QStringLiteral("&OK"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setToolTip(QStringLiteral("Click to Save Period setting (Alt+O)"));
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Click to Close the form (Alt+L)"));

    auto* pickers = new QGridLayout(frame);
    pickers->addWidget(new QLabel(QStringLiteral("* Period From"), frame), 0, 0);
    pickers->addWidget(dtpDate, 0, 1);
    pickers->addWidget(new QLabel(QStringLiteral("Period To"), frame), 1, 0);
    pickers->addWidget(dtpTodate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdedit);
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    setTabOrder(cmdedit, dtpDate);
    setTabOrder(dtpDate, dtpTodate);
    setTabOrder(dtpTodate, CmdSave);
    setTabOrder(CmdSave, cmdclose);

    connect(cmdedit, &QPushButton::clicked, this, &frmPeriod::cmdedit_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmPeriod::CmdSave_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmPeriod::cmdclose_Click);
    connect(dtpDate, &DatePicker::Change, this, [this] { dtpDate_Change(); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    load();
}

int frmPeriod::message(const QString& text) { return MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle); }

void frmPeriod::setPicker(DatePicker* picker, const QDate& date) {
    if (!date.isValid()) return;
    settingDates_ = true;
    picker->setValue(date);
    settingDates_ = false;
}

void frmPeriod::load() {
    try {
        sbCentreForm(this);
        const FinancialPeriod::Period p = frmNewCompany::blnnewcomp
                                              ? FinancialPeriod::defaultPeriod(QDate::currentDate())
                                              : FinancialPeriod::stored(gConn);
        setPicker(dtpDate, p.from);
        setPicker(dtpTodate, p.to);
    } catch (const std::exception& e) {
        settingDates_ = false;
        message(errorText(e));
    }
    setEditMode(false);
}

void frmPeriod::setEditMode(bool edit) {
    dtpDate->setEnabled(edit);
    dtpTodate->setEnabled(edit);
    CmdSave->setEnabled(edit);
    cmdedit->setEnabled(!edit);
}

void frmPeriod::GoEditMode() {
    setEditMode(true);
    blnCloseOnSave = true;
    Forms::showModal(this);
}

// Not holdsButtonRight: like every box of this window the refusal has no
// parent (it sits over the active window).
bool frmPeriod::allowed(QChar letter) {
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}

void frmPeriod::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    setEditMode(true);
    dtpDate->setFocus();
}

void frmPeriod::dtpDate_Change() {
    if (settingDates_) return;
    if (const auto to = FinancialPeriod::toDateFor(dtpDate->Value())) setPicker(dtpTodate, *to);
}

void frmPeriod::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    try {
        const QDate from = dtpDate->Value();
        const QDate to = dtpTodate->Value();
        switch (FinancialPeriod::check(gConn, from, to)) {
        case FinancialPeriod::Check::FromNotBeforeTo:
            message(QStringLiteral("From date should be less than To date"));
            dtpDate->setFocus();
            return;
        case FinancialPeriod::Check::TransactionsOutside:
            message(QStringLiteral("Transaction Exists Before or After the current period settings"));
            return;
        case FinancialPeriod::Check::Ok: break;
        }
        FinancialPeriod::save(gConn, from, to);
        gPeriodFrom = from;
        gPeriodTo = to;
        MainWindowLink::setStatusPanel(3, periodTextPeriodWindow());
        clampEditLockDate();
        setEditMode(false);
        if (blnCloseOnSave) close();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPeriod::cmdclose_Click() { close(); }

void frmPeriod::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Screen::setMousePointer(Screen::vbDefault);
}

bool frmPeriod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            if (QWidget* main = MainWindowLink::mainWindow()) main->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QObject* o = watched; o; o = o->parent()) {
                if (o == dtpDate || o == dtpTodate || o == cmdedit || o == CmdSave || o == cmdclose) {
                    sbSendTab();
                    return true;
                }
                if (o == this) break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
