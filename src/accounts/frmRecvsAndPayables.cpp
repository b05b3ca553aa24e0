#include "accounts/frmRecvsAndPayables.h"
#include "platform/Clock.h"
#include "reports/ReportCells.h"

#include "accounts/PartyBalances.h"
#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace {
const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");
}

frmRecvsAndPayables::frmRecvsAndPayables(QWidget* parent)
    : CriteriaWindow("frmRecvsAndPayables", QStringLiteral("Receivables and Payables"), parent) {
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* lblDebtors = new QLabel(QStringLiteral("Creditors and Debtors"), Frame1);
    bcDebtors = namedPickList(Frame1, "bcDebtors", QStringLiteral("Select a Creditor Group"));
    auto* Label1 = new QLabel(QStringLiteral("As on date"), Frame1);
    dtpUptoDate = namedDatePicker(Frame1, "dtpUptoDate", QStringLiteral("Select Date"), kDateFormat);
    cmdShow = new QPushButton(QStringLiteral("&Show"), Frame1);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Click to show Report (Alt+S)"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), Frame1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Click to close form (Alt+L)"));

    auto* grid = rowsGrid(Frame1, {{lblDebtors, bcDebtors}, {Label1, dtpUptoDate}});
    grid->addLayout(rightButtonRow({cmdShow, cmdClose}), 2, 0, 1, 2);
    stack({Frame1});
    tabChain({bcDebtors, dtpUptoDate, cmdShow, cmdClose});

    connect(bcDebtors, &BCombo::KeyPress, this, [this](int& k) {
        if (k != KeyCodes::vbKeyReturn) return;
        k = 0;
        selectTyped();
        dtpUptoDate->setFocus(Qt::TabFocusReason);
    });
    connect(bcDebtors, &BCombo::LostFocus, this, [this] { selectTyped(); });
    enterMovesTo(dtpUptoDate, cmdShow);
    keepTypedInPeriod({dtpUptoDate});
    connect(cmdShow, &QPushButton::clicked, this, &frmRecvsAndPayables::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRecvsAndPayables::load() {
    sbCentreForm(this);
    try {
        dtpUptoDate->setValue(GivePeriodDate(Clock::today()));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    sbFillGroups();
}

void frmRecvsAndPayables::sbFillGroups() {
    bcDebtors->Clear();
    try {
        CriteriaControls::fillNumbered(
            bcDebtors, PartyBalances::groups(gConn, PartyBalances::kCreditorsHead, PartyBalances::kDebtorsHead));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmRecvsAndPayables::selectTyped() {
    if (bcDebtors->ListIndex() < 0) bcDebtors->setListIndex(bcDebtors->ListTextIndex(bcDebtors->Text()));
}

void frmRecvsAndPayables::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (bcDebtors->ListIndex() < 0 && !bcDebtors->Text().isEmpty()) selectTyped();
    if (bcDebtors->ListIndex() < 0) {
        message(QStringLiteral("Select a group"));
        bcDebtors->setFocus();
        return;
    }
    const QString group = bcDebtors->Text();
    const qint16 head = qint16(bcDebtors->ItemData(bcDebtors->ListIndex()));
    const QDate asOn = dtpUptoDate->Value();
    // The rows are read before the viewer opens: a failure leaves no half-built report.
    PartyBalances::Result result;
    try {
        result = PartyBalances::schedule(gConn, head, asOn);
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    const QString none;
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetPaperSize(12000, 9000);
    addCompanyHeaders(r, kPlainCompanyHead);
    r.SetPageHeader(QStringLiteral("Receivables/Payables of ") + group + QStringLiteral(" As On ") +
                        asOn.toString(kDateFormat),
                    1, 0, 0, true, 0);
    r.SetReportID(gConn, kReportId, 35, none);
    r.SetGroupHeader(QStringLiteral("Code|Ledger|Under Head|Contact|Address|Balance"),
                     QStringLiteral("1000|2500|2000|1000|1800|1500"), QStringLiteral("1|1|1|1|1|7"), 0, 16246478, true,
                     8);
    for (const PartyBalances::Row& row : result.rows)
        r.SetReportDetail(ReportCells::join(QStringList{row.ledCode, row.ledName, row.headName, row.contact, row.address,
                                      PartyBalances::drCr(row.balance)}),
                          false, 0, 0, false, 0, none);
    if (!result.total.isZero()) {
        r.SetReportDetail(QStringLiteral("||Total|||") + PartyBalances::drCr(result.total), false, 0, 14609389, true, 0,
                          none);
        r.SetReportDetail(QStringLiteral("|||||=========="), false, 0, 0, true, 0, none);
    }
    r.ShowReportDetail();
}
