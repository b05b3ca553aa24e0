#include "reports/frmRptDN.h"

#include "core/books/clsAccount.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/DeliveryNoteReport.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmRptDN::frmRptDN(QWidget* parent) : CriteriaWindow("frmRptDN", QStringLiteral("Delivery Note Report"), parent) {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblSalesman = namedLabel(Frame1, "lblSalesman", QStringLiteral("Party Name"));
    bcParty = new BCombo(Frame1);
    bcParty->setObjectName(QStringLiteral("bcParty"));
    bcParty->setToolTip(QStringLiteral("Select Party name"));
    auto* party = new QHBoxLayout(Frame1);
    party->addWidget(lblSalesman);
    party->addWidget(bcParty, 1);

    const PeriodFrame period = periodFrame(QStringLiteral("Select From Date"), QStringLiteral("Select To Date"), true);
    fraPeriod = period.frame;

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame1, fraPeriod, buttonRow({cmdShow, cmdclose})});
    tabChain({bcParty, dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdclose});

    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    takeTypedEntries({bcParty});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptDN::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdclose);
}

void frmRptDN::load() {
    dtpPeriodFrom->setValue(gPeriodFrom.isValid() ? gPeriodFrom : QDate::currentDate());
    dtpPeriodTo->setValue(PeriodDates::clamp(QDate::currentDate()));
    attempt([&] {
        // The parties: the ledgers of Sundry Debtors, Sundry Creditors and Cash in hand, with the groups below them.
        CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTrees({9, 24, 11}));
    });
}

void frmRptDN::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (bcParty->ListIndex() < 0) {
        message(QStringLiteral("Select a party"));
        bcParty->setFocus();
        return;
    }
    const QString party = bcParty->ItemText(bcParty->ListIndex());
    const QDate from = dtpPeriodFrom->Value(), to = dtpPeriodTo->Value();
    runReport(this, [&] { return DeliveryNoteReport::build(gConn, party, from, to); });
}
