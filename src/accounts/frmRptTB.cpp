#include "accounts/frmRptTB.h"

#include "core/ui/NamedControls.h"
#include "core/books/VoucherChecks.h"
#include "accounts/TrialBalance.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/ui/EntryWindowParts.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

}  // namespace

frmRptTB::frmRptTB(QWidget* parent) : CriteriaWindow("frmRptTB", QStringLiteral("Trial Balance"), parent) {

    lblAsOn = new QLabel(QStringLiteral("as  on"), this);
    dtpTB = new DatePicker(this);
    dtpTB->setObjectName(QStringLiteral("dtpTB"));
    dtpTB->setCustomFormat(kDateFormat);
    dtpTB->setToolTip(QStringLiteral("Select Date"));
    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Generate"),
                     QStringLiteral("Click to Generete Trial Balance (Alt+G)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    auto* date = new QHBoxLayout;
    date->addWidget(lblAsOn);
    date->addWidget(dtpTB);
    date->addStretch();
    stack({date, rightButtonRow({cmdShow, cmdClose})});
    QWidget::setTabOrder(dtpTB, cmdShow);
    QWidget::setTabOrder(cmdShow, cmdClose);

    keepTypedInPeriod({dtpTB});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptTB::cmdShow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptTB::load() {
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    try {
        dtpTB->setValue(GivePeriodDate(QDate::currentDate()));
        strAsOnDate = dtpTB->Value().toString(kDateFormat);
        sbCentreForm(this);
        dtFirstTrans = TrialBalance::firstDocumentDate(gConn);
    } catch (const std::exception& e) {
        message(errorText(e), kProductName);
    }
}

void frmRptTB::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        close();
        return;
    }
    if (code == KeyCodes::vbKeyReturn && QApplication::focusWidget() &&
        (QApplication::focusWidget() == dtpTB || dtpTB->isAncestorOf(QApplication::focusWidget()))) {
        code = 0;
        // A Tab would only step to the picker's next field: move on directly.
        focusNextChild();
        return;
    }
    Q_UNUSED(shift);
}

void frmRptTB::message(const QString& text, const QString& title) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, title, this);
}

void frmRptTB::cmdShow_Click() {
    if (!holdsButtonRight(this, QLatin1Char('H'), windowTitle())) return;
    strAsOnDate = dtpTB->Value().toString(kDateFormat);
    sbGenerateTB();
}

void frmRptTB::sbGenerateTB() {
    const QDate asOn = dtpTB->Value();
    if (asOn < dtFirstTrans) {
        message(QStringLiteral("There Exist No Transactions Till The Selected Date."), kProductName);
        return;
    }
    TrialBalance::Result result;
    try {
        result = TrialBalance::build(gConn, asOn);
    } catch (const std::exception& e) {
        message(errorText(e), kProductName);
        return;
    }

    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    const QString none;
    r.SetReportID(gConn, kReportId, 60, none);
    r.SetPaperSize(10000, 9000);
    addCompanyHeaders(r);
    r.SetPageHeader(QStringLiteral("Trial Balance as on ") + asOn.toString(kDateFormat), 1, 0, 16777215, true, 10);
    r.SetGroupHeader(QStringLiteral("Sl No|Accounts|Debit Amt.|Credit Amt."), QStringLiteral("800|3000|1700|1700"),
                     QStringLiteral("1|1|7|7"), 0, 16246478, true, 0);
    for (const TrialBalance::Row& row : result.rows) {
        if (row.kind == TrialBalance::Row::Total)
            r.SetReportDetail(row.text(), false, 0, 14609389, true, 0, none);
        else
            r.SetReportDetail(row.text(), false, 0, 0, false, 0, none);
    }
    r.ShowReportDetail();
}
