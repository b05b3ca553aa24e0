#include "accounts/frmCashBook.h"

#include "core/ui/NamedControls.h"
#include "accounts/CashBookRows.h"
#include "reports/PeriodTabs.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

frmCashBook::frmCashBook(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCashBook"));
    setWindowTitle(QStringLiteral("Cash Book"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblAccount = new QLabel(QStringLiteral("Account:"), Frame1);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    bcLedger = new BCombo(Frame1);
    bcLedger->setObjectName(QStringLiteral("bcLedger"));
    bcLedger->setToolTip(QStringLiteral("Select an account"));
    dtpFrom = namedDatePicker(Frame1, "dtpFrom", QStringLiteral("Select from date"));
    dtpTo = namedDatePicker(Frame1, "dtpTo", QStringLiteral("Select to date"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblAccount, 0, 0);
    grid->addWidget(bcLedger, 0, 1, 1, 3);
    auto* l2 = new QLabel(QStringLiteral("From:"), Frame1);
    l2->setObjectName(QStringLiteral("Label2"));
    auto* l1 = new QLabel(QStringLiteral("To:"), Frame1);
    l1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(l2, 1, 0);
    grid->addWidget(dtpFrom, 1, 1);
    grid->addWidget(l1, 1, 2);
    grid->addWidget(dtpTo, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShow);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    const QList<QWidget*> order{bcLedger, dtpFrom, dtpTo, cmdShow, cmdClose};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    connect(bcLedger, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
    for (DatePicker* p : {dtpFrom, dtpTo}) {
        // Enter moves on (a Tab the picker receives only moves it to its next date part).
        connect(p, &DatePicker::KeyDown, this, [this](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            focusNextChild();
        });
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
    }
    connect(cmdShow, &QPushButton::clicked, this, &frmCashBook::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmCashBook::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void frmCashBook::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        bcLedger->Clear();
        for (const auto& [code, name] : CashBookRows::accounts(gConn, CashBook)) {
            bcLedger->AddItem(name);
            bcLedger->setItemText(bcLedger->NewIndex(), code);
            bcLedger->setItemData(bcLedger->NewIndex(), 0);
        }
        sbSetDefaultAcc(gConn, this);
        if (bcLedger->ListCount() > 0 && bcLedger->ListIndex() < 0) bcLedger->setListIndex(0);
        dtpFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
        dtpTo->setValue(PeriodDates::clamp(QDate::currentDate()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmCashBook::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
}

void frmCashBook::cmdShow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        message(RightsHook::kNoRightMessage);
        return;
    }
    if (bcLedger->ListIndex() < 0) {
        const int i = bcLedger->ListTextIndex(bcLedger->Text().trimmed());
        if (i >= 0) bcLedger->setListIndex(i);
    }
    if (bcLedger->ListIndex() < 0) {
        message(QStringLiteral("Select a Ledger."));
        bcLedger->setFocus();
        return;
    }
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    if (to < from) {
        message(QStringLiteral("From date should be less than To date"));
        dtpFrom->setFocus();
        return;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const QString ledCode = bcLedger->ItemText(bcLedger->ListIndex());
        BookLayout layout;
        layout.reportId = CashBook ? 4 : 5;
        layout.title = windowTitle() + CashBookRows::titleTail(from, to);
        layout.captions = CashBookRows::kCaptions;
        layout.widths = CashBookRows::kWidths;
        layout.alignments = CashBookRows::kAlignments;
        const QList<BookRow> rows = CashBookRows::rows(gConn, ledCode, from, to);
        showBook(this, gConn, layout, rows);
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        // A book that could not be read says so; no short book is left on screen.
        message(errorText(e));
    }
}
