#include "accounts/frmRptDueDate.h"
#include "platform/Clock.h"
#include "reports/ReportCells.h"

#include "accounts/DueDates.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

}  // namespace

frmRptDueDate::frmRptDueDate(QWidget* parent)
    : CriteriaWindow("frmRptDueDate", QStringLiteral(" Over Due Report"), parent) {
    QGroupBox* Frame2 = namedFrame(this, "Frame2");
    optAllBills = namedOption(Frame2, "optAllBills", QStringLiteral("All Bills"),
                              QStringLiteral("Select to view all over due bills"));
    optDueBills = namedOption(Frame2, "optDueBills", QStringLiteral("Over Due Bills"),
                              QStringLiteral("Select to view over due bill that are not paid"));
    auto* lblDepot = new QLabel(QStringLiteral("Depot"), this);
    bcDpt = namedPickList(this, "bcDpt", QStringLiteral("Select depot"));
    const PeriodFrame period =
        periodFrame(QStringLiteral("Select From date"), QStringLiteral("Select To date"), true, QString());
    // Enter on a focused button does not press it here (no auto-default).
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow", QStringLiteral("Click to show report (Alt+S)"));
    cmdClose =
        named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose", QStringLiteral("Click to close form (Alt+L)"));

    auto* opts = new QHBoxLayout(Frame2);
    opts->addWidget(optAllBills);
    opts->addWidget(optDueBills);
    auto* depot = new QHBoxLayout;
    depot->addWidget(lblDepot);
    depot->addWidget(bcDpt);
    stack({Frame2, depot, period.frame, rightButtonRow({cmdShow, cmdClose})});
    tabChain({optAllBills, optDueBills, bcDpt, dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdClose});

    watchKeys(cmdClose);
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptDueDate::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptDueDate::load() {
    sbCentreForm(this);
    attempt([this] {
        dtpPeriodFrom->setValue(gPeriodFrom);
        dtpPeriodTo->setValue(GivePeriodDate(Clock::today()));
        bcDpt->Clear();
        if (gBlnDepot) {
            Recordset rs = gConn.openRecordset(QStringLiteral("SELECT DCode, DName FROM depot ORDER BY DName"));
            for (; !rs.eof(); rs.moveNext()) {
                bcDpt->AddItem(rs.value(1).toString());
                bcDpt->setItemText(bcDpt->NewIndex(), rs.value(0).toString());
            }
        }
        bcDpt->setEnabled(gBlnDepot);
        bcDpt->setTabStop(gBlnDepot);
    });
}

void frmRptDueDate::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (dtpPeriodFrom->Value() > dtpPeriodTo->Value()) {
        MsgBox::show(QStringLiteral("From date should be less than To date."), MsgBox::OkOnly | MsgBox::Information,
                     kProductName, this);
        if (dtpPeriodFrom->isEnabled()) dtpPeriodFrom->setFocus();
        return;
    }
    if (gBlnDepot && (bcDpt->Text().isEmpty() || bcDpt->ListIndex() < 0))
        bcDpt->setListIndex(bcDpt->ItemTextIndex(QStringLiteral("1")));
    if (optAllBills->isChecked())
        showBills(false);
    else if (optDueBills->isChecked())
        showBills(true);
}

void frmRptDueDate::showBills(bool overdue) {
    Screen::setMousePointer(Screen::vbHourglass);
    const QDate from = dtpPeriodFrom->Value();
    const QDate to = dtpPeriodTo->Value();
    std::optional<int> depot;
    if (gBlnDepot) depot = bcDpt->ItemText(bcDpt->ListIndex()).toInt();
    // The rows are read before the viewer opens: a failure leaves no half-built report.
    QList<QStringList> rows;
    try {
        rows = overdue ? DueDates::overDueBills(gConn, from, to, depot, Clock::today())
                       : DueDates::allBills(gConn, from, to, depot);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbArrow);
        MsgBox::show(numberedErrorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        return;
    }
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(gConn, kReportId, overdue ? 50 : 40, none);
    addCompanyHeaders(r, kPlainCompanyHead);
    r.SetPageHeader((overdue ? QStringLiteral("Over Due Bills between ") : QStringLiteral("Report of All Bills Between ")) +
                        from.toString(kDateFormat) + QStringLiteral(" & ") + to.toString(kDateFormat),
                    1, 0, 0, false, 0);
    r.SetGroupHeader(overdue ? QStringLiteral("BillNo|Bill Date|Party|Due Date|Due Days")
                             : QStringLiteral("Bill No|Bill Date|Party|Due Date|Due Days"),
                     QStringLiteral("1000|1200|2000|1200|1000"), QStringLiteral("7|1|1|1|7"), 0, 16246478, true, 0);
    r.SetPaperSize(8000, 8000);
    for (const QStringList& row : rows) r.SetReportDetail(ReportCells::join(row), false, 0, 0, false, 0, none);
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbArrow);
}
