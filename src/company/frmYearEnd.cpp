#include "company/frmYearEnd.h"

#include "company/MainWindowLink.h"
#include "controls/Glimbar.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kNewCompanyText = QStringLiteral(
    "Year end process will close all accounts and transactions in the present company. A new Company will be "
    "created with all opening balance transferred to it, which will be your company for new Financial Year. Please "
    "provide the details for new comany.");
const QString kWaitText =
    QStringLiteral("This Process will Take few Minutes Depending on the size of the data in your Company. ");
const QString kDoneText = QStringLiteral(
    "You have successfully completed the Year End Routine. Your existing Company has been closed and kept for "
    "backward references. You can use the new company created by the Year End Routine for  future transactions.");

QString welcomeText() {
    return QStringList{QStringLiteral("This Wizard will guide you through the Year End Process."), QString(),
                       QStringLiteral(" Please Make sure that all the transactions are complete. You will not be "
                                      "permitted to enter any previous year transactions after the Year End Routine "
                                      "is done on the company."),
                       QString(),
                       QStringLiteral("It is strongly recommended to take a backup of latest data before performing "
                                      "the Year End Routine.")}
        .join(QStringLiteral("\r\n"));
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

frmYearEnd::frmYearEnd(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmYearEnd"));
    setWindowTitle(YearEnd::kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("fraPages"));

    QWidget* welcome = makePage(0, QStringLiteral("Welcome to Year End Process Wizard."), welcomeText());
    cmdBackup = button(QStringLiteral("&Take Backup Now"), "cmdBackup", welcome);
    auto* picture = new QLabel(welcome);
    picture->setObjectName(QStringLiteral("imgWelcome"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    auto* welcomeRow = new QHBoxLayout;
    welcomeRow->addWidget(picture);
    welcomeRow->addStretch();
    welcomeRow->addWidget(cmdBackup);
    static_cast<QVBoxLayout*>(welcome->layout())->addLayout(welcomeRow);

    QWidget* details = makePage(1, QStringLiteral("New Company"), kNewCompanyText);
    auto* form = new QGridLayout;
    auto* lblCompany = new QLabel(QStringLiteral("Company"), details);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    txtdatabase = new QLineEdit(details);
    txtdatabase->setObjectName(QStringLiteral("txtdatabase"));
    txtdatabase->setMaxLength(25);
    auto* lblDate = new QLabel(QStringLiteral("Date"), details);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    dtpDate = new DatePicker(details);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    auto* lblNote = new QLabel(QStringLiteral("Next day will be the starting date for the new Financial Year."), details);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    form->addWidget(lblCompany, 0, 0);
    form->addWidget(txtdatabase, 0, 1);
    form->addWidget(lblDate, 1, 0);
    form->addWidget(dtpDate, 1, 1);
    form->addWidget(lblNote, 2, 0, 1, 2);
    static_cast<QVBoxLayout*>(details->layout())->addLayout(form);

    QWidget* wait = makePage(2, QStringLiteral("Please Wait..."), kWaitText);
    auto* lblProcess = new QLabel(QStringLiteral("Process Status:"), wait);
    lblProcess->setObjectName(QStringLiteral("lblProcess"));
    fpgStatus = new Glimbar(wait);
    fpgStatus->setObjectName(QStringLiteral("fpgStatus"));
    lblStatus = new QLabel(QStringLiteral("Status"), wait);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* waitBox = static_cast<QVBoxLayout*>(wait->layout());
    waitBox->addWidget(lblProcess);
    waitBox->addWidget(fpgStatus);
    waitBox->addWidget(lblStatus);

    makePage(3, QStringLiteral("Year End Process Completed"), kDoneText);
    for (QWidget* page : fraDetails) static_cast<QVBoxLayout*>(page->layout())->addStretch();

    cmdNext = button(QStringLiteral("&Next"), "cmdNext", this);
    cmdBack = button(QStringLiteral("&Back"), "cmdBack", this);
    cmdfinish = button(QStringLiteral("&Finish"), "cmdfinish", this);
    cmdclose = button(QStringLiteral("C&lose"), "cmdclose", this);
    cmdclose->setToolTip(QStringLiteral("Click to Close the form (Alt+L)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdBack, cmdNext, cmdfinish, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(pages);
    outer->addLayout(buttons);

    setTabOrder(txtdatabase, dtpDate);
    setTabOrder(dtpDate, cmdBack);
    setTabOrder(cmdBack, cmdNext);
    setTabOrder(cmdNext, cmdfinish);
    setTabOrder(cmdfinish, cmdclose);

    connect(cmdNext, &QPushButton::clicked, this, &frmYearEnd::cmdNext_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmYearEnd::cmdBack_Click);
    connect(cmdBackup, &QPushButton::clicked, this, &frmYearEnd::cmdBackup_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmYearEnd::cmdclose_Click);
    connect(cmdfinish, &QPushButton::clicked, this, &frmYearEnd::cmdfinish_Click);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);

    // Load.
    sbCentreForm(this);
    if (gPeriodTo.isValid()) dtpDate->setValue(gPeriodTo);
    fpgStatus->setMaxValue(1000);
    fpgStatus->setValue(0);
    setButtons(true, false, false, true);
    showPage(0);
}

QWidget* frmYearEnd::makePage(int index, const QString& heading, const QString& description) {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("fraDetails"));
    page->setProperty("Index", index);
    auto* head = new QLabel(heading, page);
    head->setObjectName(QStringLiteral("lblHead"));
    head->setProperty("Index", index);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    auto* desc = new QLabel(description, page);
    desc->setObjectName(QStringLiteral("lblDesc"));
    desc->setProperty("Index", index);
    desc->setWordWrap(true);
    desc->setMinimumWidth(420);
    auto* box = new QVBoxLayout(page);
    box->addWidget(head);
    box->addWidget(desc);
    pages->addWidget(page);
    fraDetails << page;
    lblHead << head;
    lblDesc << desc;
    return page;
}

void frmYearEnd::showPage(int index) {
    intPage = qint16(index);
    pages->setCurrentIndex(index);
}

void frmYearEnd::setButtons(bool next, bool back, bool finish, bool close) {
    cmdNext->setEnabled(next);
    cmdBack->setEnabled(back);
    cmdfinish->setEnabled(finish);
    cmdclose->setEnabled(close);
}

void frmYearEnd::cmdNext_Click() {
    if (blnRunning || intPage != 0) return;
    showPage(1);
    setButtons(false, true, true, true);
    txtdatabase->setFocus();
}

void frmYearEnd::cmdBack_Click() {
    if (blnRunning || intPage <= 0) return;
    showPage(intPage - 1);
    setButtons(true, intPage != 0, intPage == 1, true);
}

void frmYearEnd::cmdBackup_Click() {
    if (blnRunning) return;
    QWidget* backup = WindowRegistry::window(QStringLiteral("frmDataBackup"));
    if (!backup) {
        MsgBox::show(QStringLiteral("The backup window is not available."), MsgBox::Information, YearEnd::kTitle, this);
        return;
    }
    backup->setAttribute(Qt::WA_DeleteOnClose);
    backup->show();
    backup->raise();
    backup->activateWindow();
}

void frmYearEnd::unload() {
    close();
    if (QWidget* main = MainWindowLink::mainWindow()) main->setFocus();
}

void frmYearEnd::cmdclose_Click() {
    if (blnRunning) return;
    unload();
}

YearEnd::Closing frmYearEnd::closing() const {
    return YearEnd::Closing{gCompanyDb, gPeriodFrom, gPeriodTo, dtpDate->Value()};
}

void frmYearEnd::repaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void frmYearEnd::sbStepProgress() {
    state_.sbStepProgress();
    fpgStatus->setValue(state_.barValue());
    repaintNow();
}

YearEnd::Progress frmYearEnd::progress() {
    YearEnd::Progress p;
    p.stage = [this](int stage, const QString& text) {
        state_.beginStage(stage);
        fpgStatus->setValue(state_.barValue());
        lblStatus->setText(text);
        repaintNow();
    };
    p.items = [this](int items) { state_.beginItems(items); };
    p.step = [this] { sbStepProgress(); };
    return p;
}

bool frmYearEnd::fnRunYearEnd() {
    state_ = YearEnd::RunState{};
    lblStatus->setText(YearEnd::kStageCopy);
    repaintNow();
    const Outcome out = YearEnd::fnRunYearEnd(gConn, txtdatabase->text(), closing(), progress());
    Screen::setMousePointer(Screen::vbDefault);
    out.show(this);
    return out.ok();
}

void frmYearEnd::cmdfinish_Click() {
    if (blnRunning) return;
    if (!RightsHook::holdsMenu(YearEnd::kMenuId)) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, YearEnd::kTitle, this);
        return;
    }
    if (dtpDate->isTyping() && !dtpDate->commitTyping()) return;
    QString refusal;
    try {
        refusal = YearEnd::finishRefusal(gConn, txtdatabase->text(), closing());
    } catch (const std::exception& e) {
        refusal = errorText(e);
    }
    if (!refusal.isEmpty()) {
        MsgBox::show(refusal, MsgBox::Exclamation, YearEnd::kTitle, this);
        if (YearEnd::closingDateOk(closing()))
            txtdatabase->setFocus();
        else
            dtpDate->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("This will close the current financial year and perform Year End Routine on this "
                                    "Company. Are you sure you want to Continue?"),
                     MsgBox::YesNo | MsgBox::Information, kProductName, this) != MsgBox::Yes)
        return;

    showPage(2);
    blnRunning = true;
    setButtons(false, false, false, false);
    repaintNow();
    const bool done = fnRunYearEnd();
    blnRunning = false;
    if (done) {
        showPage(3);
        setButtons(false, false, false, true);
        return;
    }
    showPage(1);
    setButtons(false, true, true, true);
    txtdatabase->setFocus();
}

void frmYearEnd::sbRunYearEndInPlace() {
    if (blnRunning) return;
    const QString name = txtdatabase->text().trimmed();
    QString refusal;
    try {
        refusal = YearEnd::inPlaceRefusal(gConn, name);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
        return;
    }
    if (!refusal.isEmpty()) {
        MsgBox::show(refusal, MsgBox::Information, kProductName, this);
        txtdatabase->setFocus();
        return;
    }
    if (MsgBox::show(QStringLiteral("Close all Network Connections.\r\nIts better to take backup of database before "
                                    "Completing this Process. \r\nDo not Start any other Operation till this Process "
                                    "is completed.\rDo you want to Continue"),
                     MsgBox::YesNo | MsgBox::Information, kProductName, this) != MsgBox::Yes)
        return;
    Screen::setMousePointer(Screen::vbHourglass);
    blnRunning = true;
    setButtons(false, false, false, false);
    state_ = YearEnd::RunState{};
    FinancialPeriod::Period next;
    const Outcome out = YearEnd::runInPlace(gConn, name, closing(), &next, progress());
    Screen::setMousePointer(Screen::vbDefault);
    blnRunning = false;
    if (out.ok()) {
        gPeriodFrom = next.from;
        gPeriodTo = next.to;
    } else {
        out.show(this);
    }
    cmdclose->setEnabled(true);
    unload();
}

Money frmYearEnd::TotalBalance(qint16 headCode) {
    try {
        return YearEnd::TotalBalance(gConn, headCode);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
        return Money();
    }
}

void frmYearEnd::closeEvent(QCloseEvent* event) {
    if (blnRunning) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmYearEnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (!blnRunning) unload();
            return true;
        }
        if (watched == txtdatabase &&
            (key->text() == QLatin1String("\\") || key->text() == QLatin1String("'")))
            return true;
        const bool entry = watched == txtdatabase || watched == dtpDate ||
                           (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == dtpDate);
        if (entry && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (dtpDate->isTyping() && !dtpDate->commitTyping()) return true;
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
