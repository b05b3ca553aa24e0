#include "accounts/frmRptPendingDue.h"
#include "platform/Clock.h"

#include "accounts/PendingDues.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"
#include "reports/ReportColours.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

}  // namespace

frmRptPendingDue::frmRptPendingDue(QWidget* parent)
    : CriteriaWindow("frmRptPendingDue", QStringLiteral("Debtor's Pending"), parent) {
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lblDaily = new QLabel(QStringLiteral("As on Date"), Frame1);
    dtpAsOn = namedDatePicker(Frame1, "dtpAsOn", QStringLiteral("Select Date"), kDateFormat);
    auto* Label1 = new QLabel(QStringLiteral("Interest"), Frame1);
    txtInterest = new NumericText(Frame1);
    txtInterest->setObjectName(QStringLiteral("txtInterest"));
    txtInterest->setToolTip(QStringLiteral("Enter Interest Rate"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    rowsGrid(Frame1, {{lblDaily, dtpAsOn}, {Label1, txtInterest}});
    stack({Frame1, rightButtonRow({cmdShow, cmdClose})});
    tabChain({dtpAsOn, txtInterest, cmdShow, cmdClose});

    connect(dtpAsOn, &DatePicker::KeyDown, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            txtInterest->setFocus(Qt::TabFocusReason);
        } else if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            close();
        }
    });
    connect(txtInterest, &NumericText::KeyDown, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            cmdShow->setFocus(Qt::TabFocusReason);
        } else if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            close();
        }
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    keepTypedInPeriod({dtpAsOn});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptPendingDue::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptPendingDue::load() {
    sbCentreForm(this);
    try {
        dtpAsOn->setValue(GivePeriodDate(Clock::today()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmRptPendingDue::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), windowTitle())) return;
    if (blnDebitor)
        DebitorDue();
    else
        CreditorDue();
}

void frmRptPendingDue::DebitorDue() { build(true); }
void frmRptPendingDue::CreditorDue() { build(false); }

void frmRptPendingDue::build(bool debtors) {
    Screen::setMousePointer(Screen::vbHourglass);
    const QDate asOn = dtpAsOn->Value();
    const QString typed = txtInterest->Text();
    const Money rate = Money::fromLeadingNumber(typed);
    // Every row is built before the viewer opens: a failure leaves no half-built report.
    QList<PendingDues::Line> rows;
    try {
        rows = PendingDues::lines(PendingDues::overdueBills(gConn, debtors, asOn), debtors, asOn, rate,
                                  gDecimalPlaces, gRoundOff);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    if (rows.isEmpty()) {
        message(QStringLiteral("No record."));
        return;
    }
    const QString titlePart =
        rate.isPositive() ? QStringLiteral(" @ ") + typed + QStringLiteral(" interest") : QString();
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    addCompanyHeaders(r, {.nameAlign = 0, .addressAlign = 0, .addressSize = 0});
    r.SetPageHeader((debtors ? QStringLiteral("Debtors Due as on ") : QStringLiteral("Creditors Due as on ")) +
                        asOn.toString(kDateFormat) + titlePart,
                    1, 0, 0, true, 0);
    r.SetPaperSize(12000, 8000);
    r.SetReportID(gConn, debtors ? kDebtorsReportId : kCreditorsReportId, debtors ? 0 : 30, none);
    if (debtors)
        r.SetGroupHeader(QStringLiteral("VNo|Date|Customer|Due Days|Due Date|Amount"),
                         QStringLiteral("1400|1400|1600|1200|1200|2000"), QStringLiteral("7|1|1|7|1|7"), 0,
                         ReportColours::kLightBlue, true, 0);
    else
        r.SetGroupHeader(QStringLiteral("VNo|Date|Party|Due Days|Due Date|Amount"),
                         QStringLiteral("1300|1400|1600|1200|1200|2000"), QStringLiteral("7|1|1|7|1|7"), 0,
                         ReportColours::kLightBlue, true, 0);
    using L = PendingDues::Line;
    for (const L& row : rows) {
        switch (row.kind) {
        case L::Spacer: r.SetReportDetail(row.text, false, 0xFFFFFF, 0xFFFFFF, false, 8, none); break;
        case L::BillRow:
        case L::Blank: r.SetReportDetail(row.text, false, 0, 0, false, 0, none); break;
        case L::NoSettlement:
            r.SetReportDetail(row.text, false, 0, ReportColours::kBeige, true, 1, none);
            break;
        case L::SubHeader:
            r.SetReportDetail(row.text, false, 0, ReportColours::kKhaki, true, 0,
                              QStringLiteral("7$1$7$1$1$1"));
            break;
        case L::SettlementRow:
            r.SetReportDetail(row.text, false, 0, ReportColours::kBeige, false, 0,
                              QStringLiteral("7$1$7$7$1$1"));
            break;
        case L::Interest:
            r.SetReportDetail(row.text, true, 0, ReportColours::kBeige, true, 0, none);
            break;
        case L::Total:
            r.SetReportDetail(row.text, false, 0, ReportColours::kBeige, true, 0,
                              QStringLiteral("7$1$7$7$7$7"));
            break;
        }
    }
    r.ShowReportDetail();
    r.SetReportID(gConn, debtors ? kDebtorsReportId : kCreditorsDrillId, 0, none);
    Screen::setMousePointer(Screen::vbArrow);
}
