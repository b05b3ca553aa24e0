#include "reports/frmRptTransferReg.h"

#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/DatePicker.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"
#include "reports/TransferRegister.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

frmRptTransferReg::frmRptTransferReg(QWidget* parent)
    : CriteriaWindow("frmRptTransferReg", QStringLiteral("Internal Stock Transfer"), parent) {
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    optSum = namedOption(Frame4, "optSum", QStringLiteral("Summary"), QStringLiteral("Select to view summary report"));
    optDet = namedOption(Frame4, "optDet", QStringLiteral("Detail"), QStringLiteral("Select to view detail report"));
    auto* kind = new QHBoxLayout(Frame4);
    kind->addWidget(optSum);
    kind->addWidget(optDet);

    const PeriodFrame period = periodFrame(QStringLiteral("Select from date"), QStringLiteral("Select to date"), false);
    fraPeriod = period.frame;

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));
    stack({Frame4, fraPeriod, buttonRow({cmdShow, cmdClose})});
    tabChain({optSum, optDet, dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdClose});

    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptTransferReg::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

void frmRptTransferReg::ResetAll() {
    optSum->setChecked(true);
    dtpPeriodFrom->setValue(PeriodDates::clamp(QDate::currentDate()));
    dtpPeriodTo->setValue(PeriodDates::clamp(QDate::currentDate()));
}

void frmRptTransferReg::load() {
    ResetAll();
    if (gPeriodFrom.isValid()) dtpPeriodFrom->setValue(gPeriodFrom);
}

void frmRptTransferReg::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    const QDate from = dtpPeriodFrom->Value(), to = dtpPeriodTo->Value();
    if (from > to) {
        message(QStringLiteral("From date should be less than To Date"));
        return;
    }
    const bool detail = optDet->isChecked();
    runReport(
        this,
        [&]() -> std::optional<RegisterReport> {
            RegisterReport r = detail ? TransferRegister::detail(gConn, from, to) : TransferRegister::summary(gConn, from, to);
            if (r.rows.isEmpty()) return std::nullopt;
            return r;
        },
        [this] { message(QStringLiteral("No record.")); });
}
