#include "accounts/frmRptDueDate.h"
#include "reports/ReportCells.h"

#include "accounts/DueDates.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/FrmReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

template <class W>
W* named(W* w, const char* name, const QString& tip) {
    w->setObjectName(QString::fromLatin1(name));
    w->setToolTip(tip);
    return w;
}

}  // namespace

frmRptDueDate::frmRptDueDate(QWidget* parent)
    : CriteriaWindow("frmRptDueDate", QStringLiteral(" Over Due Report"), parent) {
    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optAllBills = named(new QRadioButton(QStringLiteral("All Bills"), Frame2), "optAllBills",
                        QStringLiteral("Select to view all over due bills"));
    optDueBills = named(new QRadioButton(QStringLiteral("Over Due Bills"), Frame2), "optDueBills",
                        QStringLiteral("Select to view over due bill that are not paid"));
    auto* lblDepot = new QLabel(QStringLiteral("Depot"), this);
    bcDpt = named(new BCombo(this), "bcDpt", QStringLiteral("Select depot"));
    auto* fraPeriod = new QGroupBox(this);
    fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    auto* lblPerFrom = new QLabel(QStringLiteral("From"), fraPeriod);
    dtpPeriodFrom = named(new DatePicker(fraPeriod), "dtpPeriodFrom", QStringLiteral("Select From date"));
    auto* lblPerTo = new QLabel(QStringLiteral("To"), fraPeriod);
    dtpPeriodTo = named(new DatePicker(fraPeriod), "dtpPeriodTo", QStringLiteral("Select To date"));
    for (DatePicker* p : {dtpPeriodFrom, dtpPeriodTo}) p->setCustomFormat(kDateFormat);
    cmdShow = named(new QPushButton(QStringLiteral("&Show"), this), "cmdShow",
                    QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose",
                     QStringLiteral("Click to close form (Alt+L)"));

    auto* opts = new QHBoxLayout(Frame2);
    opts->addWidget(optAllBills);
    opts->addWidget(optDueBills);
    auto* depot = new QHBoxLayout;
    depot->addWidget(lblDepot);
    depot->addWidget(bcDpt);
    auto* period = new QGridLayout(fraPeriod);
    period->addWidget(lblPerFrom, 0, 0);
    period->addWidget(dtpPeriodFrom, 0, 1);
    period->addWidget(lblPerTo, 0, 2);
    period->addWidget(dtpPeriodTo, 0, 3);
    stack({Frame2, depot, fraPeriod, rightButtonRow({cmdShow, cmdClose})});
    QWidget* order[] = {optAllBills, optDueBills, bcDpt, dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdClose};
    for (int i = 0; i + 1 < int(std::size(order)); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

    for (QWidget* w : std::initializer_list<QWidget*>{optAllBills, optDueBills, dtpPeriodFrom, dtpPeriodTo})
        w->installEventFilter(this);
    connect(bcDpt, &BCombo::KeyDown, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            dtpPeriodFrom->setFocus(Qt::TabFocusReason);
        }
    });
    clampOnLeave({dtpPeriodFrom, dtpPeriodTo});
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    connect(cmdShow, &QPushButton::clicked, this, &frmRptDueDate::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

bool frmRptDueDate::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = watched == dtpPeriodFrom ? static_cast<QWidget*>(dtpPeriodTo)
                            : watched == dtpPeriodTo ? static_cast<QWidget*>(cmdShow)
                                                     : nullptr;
            if (next)
                next->setFocus(Qt::TabFocusReason);
            else
                focusNextChild();
            return true;
        }
    }
    return CriteriaWindow::eventFilter(watched, e);
}

void frmRptDueDate::load() {
    sbCentreForm(this);
    try {
        dtpPeriodFrom->setValue(gPeriodFrom);
        dtpPeriodTo->setValue(GivePeriodDate(QDate::currentDate()));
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
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
    }
}

void frmRptDueDate::cmdshow_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('H'))) {
        MsgBox::show(RightsHook::kNoRightMessage, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
        return;
    }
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
        rows = overdue ? DueDates::overDueBills(gConn, from, to, depot, QDate::currentDate())
                       : DueDates::allBills(gConn, from, to, depot);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbArrow);
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        return;
    }
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(gConn, kReportId, overdue ? 50 : 40, none);
    r.SetReportHeader(gCompName, 0, 16777215, 12582912, true, 14);
    r.SetReportHeader(gCompAddress, 0, 0, 14737632, false, 0);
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
