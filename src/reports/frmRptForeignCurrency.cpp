#include "reports/frmRptForeignCurrency.h"

#include "core/books/VoucherChecks.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/BookRows.h"
#include "reports/ForeignCurrencyReport.h"
#include "reports/ReportRun.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>


frmRptForeignCurrency::frmRptForeignCurrency(QWidget* parent)
    : CriteriaWindow("frmRptForeignCurrency", QStringLiteral("Foreign Currency Report"), parent) {
    Frame2 = new QGroupBox(QStringLiteral("Period"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lblPerFrom = namedLabel(Frame2, "lblPerFrom", QStringLiteral("From"));
    lblPerTo = namedLabel(Frame2, "lblPerTo", QStringLiteral("To"));
    dtpPeriodFrom = namedDatePicker(Frame2, "dtpPeriodFrom", QStringLiteral("Select Date"));
    dtpPeriodTo = namedDatePicker(Frame2, "dtpPeriodTo", QStringLiteral("Select Date"));
    auto* period = new QGridLayout(Frame2);
    period->addWidget(lblPerFrom, 0, 0);
    period->addWidget(dtpPeriodFrom, 0, 1);
    period->addWidget(lblPerTo, 0, 2);
    period->addWidget(dtpPeriodTo, 0, 3);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Close the form (Alt+L)"));
    stack({Frame2, buttonRow({cmdShow, cmdClose})});

    tabChain({dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdClose});
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptForeignCurrency::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

void frmRptForeignCurrency::load() {
    // The cash ledgers are read once: ledgers opened meanwhile count when the window is opened again.
    attempt([&] { cashLedgers_ = ForeignCurrencyReport::cashLedgers(gConn); });
    dtpPeriodFrom->setValue(gPeriodFrom);
    dtpPeriodTo->setValue(GivePeriodDate(Clock::today()));
}

void frmRptForeignCurrency::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const QDate from = dtpPeriodFrom->Value(), to = dtpPeriodTo->Value();
    strFromDate = BookText::date(from);
    strToDate = BookText::date(to);
    if (from > to) {
        MsgBox::show(QStringLiteral("From date should be less than To date."), MsgBox::OkOnly | MsgBox::Information,
                     QStringLiteral("Corvena"), this);
        dtpPeriodFrom->setFocus();
        return;
    }
    runReport(
        this, [this, from, to] { return ForeignCurrencyReport::build(gConn, from, to, cashLedgers_); },
        [this] {
            MsgBox::show(QStringLiteral("No record."), MsgBox::OkOnly | MsgBox::Information, QStringLiteral("Corvena"),
                         this);
        });
}
