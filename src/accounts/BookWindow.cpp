#include "accounts/BookWindow.h"
#include "platform/Clock.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/PeriodTabs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

#include <exception>

BookWindow::BookWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
}

void BookWindow::makeDates(QWidget* parent, const QString& fromTip, const QString& toTip) {
    dtpFrom = namedDatePicker(parent, "dtpFrom", fromTip);
    dtpTo = namedDatePicker(parent, "dtpTo", toTip);
    for (DatePicker* p : {dtpFrom, dtpTo}) {
        // Enter moves on (a Tab the picker receives only moves it to its next date part).
        connect(p, &DatePicker::KeyDown, this, [this](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            focusNextChild();
        });
    }
    keepTypedInPeriod({dtpFrom, dtpTo});
}

void BookWindow::makeButtons() {
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    connect(cmdShow, &QPushButton::clicked, this, &BookWindow::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void BookWindow::layOut(QBoxLayout* outer, QList<QWidget*> order) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    order << cmdShow << cmdClose;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void BookWindow::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void BookWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        loadChoices();
        dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : Clock::today());
        dtpTo->setValue(PeriodDates::clamp(Clock::today()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void BookWindow::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

bool BookWindow::holdsShowRight() {
    return holdsButtonRight(this, QLatin1Char('H'), windowTitle());
}

bool BookWindow::periodInOrder() {
    if (dtpTo->Value() >= dtpFrom->Value()) return true;
    message(QStringLiteral("From date should be less than To date"));
    dtpFrom->setFocus();
    return false;
}

void BookWindow::showing(const std::function<void()>& show) {
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        show();
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}
