#include "masters/frmRptAccMaster.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "masters/AccountLists.h"
#include "masters/AccountReportStart.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/FrmReport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

frmRptAccMaster::frmRptAccMaster(QWidget* parent)
    : CriteriaWindow("frmRptAccMaster", QStringLiteral("Account Ledger Report "), parent) {

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = new QRadioButton(QStringLiteral("All Ledgers"), Frame1);
    optAll->setObjectName(QStringLiteral("optAll"));
    optAll->setToolTip(QStringLiteral("Select to view all ledgers report"));
    optGp = new QRadioButton(QStringLiteral("Ledgers Under"), Frame1);
    optGp->setObjectName(QStringLiteral("optGp"));
    optGp->setToolTip(QStringLiteral("Select to view account ledger under the selected account group"));
    bcAccGp = new BCombo(Frame1);
    bcAccGp->setObjectName(QStringLiteral("bcAccGp"));
    bcAccGp->setToolTip(QStringLiteral("Select an account group"));
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setToolTip(QStringLiteral("Show report (Alt+S)"));
    cmdShow->setAutoDefault(true);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Close the form (Alt+L)"));
    cmdclose->setAutoDefault(true);

    auto* frame = new QHBoxLayout(Frame1);
    frame->addWidget(optAll);
    frame->addWidget(optGp);
    frame->addWidget(bcAccGp, 1);
    stack({Frame1, rightButtonRow({cmdShow, cmdclose})});
    {
        const QList<QWidget*> order{optAll, optGp, bcAccGp, cmdShow, cmdclose};
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    connect(optAll, &QRadioButton::toggled, this, [this] { scopeChanged(); });
    connect(cmdShow, &QPushButton::clicked, this, &frmRptAccMaster::cmdshow_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

void frmRptAccMaster::load() {
    bcAccGp->Clear();
    try {
        CriteriaControls::fillCodes(gConn, bcAccGp, QString::fromLatin1(CriteriaControls::kAccountHeadsSql));
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    optAll->setChecked(true);
    scopeChanged();
}

void frmRptAccMaster::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyEscape) {
        code = 0;
        close();
        return;
    }
    if (enterMovesOn(code, {bcAccGp, optAll, optGp})) return;
    sbKeyNavigate(code, this, shift);
}

void frmRptAccMaster::scopeChanged() {
    const bool under = optGp->isChecked();
    bcAccGp->setEnabled(under);
    bcAccGp->setTabStop(under);
}

void frmRptAccMaster::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (optGp->isChecked())
        ledgersUnderReport();
    else
        sbAllLedgersReport();
}

void frmRptAccMaster::ledgersUnderReport() {
    int i = bcAccGp->ListIndex();
    if (i < 0) {
        message(QStringLiteral("Select an account group"));
        bcAccGp->setFocus();
        return;
    }
    const int found = bcAccGp->ListTextIndex(bcAccGp->Text());
    if (found >= 0) i = found;
    QStringList rows;
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        rows = AccountLists::ledgersUnder(gConn, bcAccGp->ItemText(i).toInt());
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    addCompanyHeaders(r, kAccountListHead);
    r.SetPageHeader(QStringLiteral("Account Master Reports of  ") + bcAccGp->Text() + asOnToday(), 1, 0,
                    ReportColours::kWhite, true, 0);
    r.SetPaperSize(18000, 12000);
    r.SetReportID(gConn, 3, 0, QString());
    r.SetGroupHeader(
        QStringLiteral(
            "Led Code|Ledger Name|Address|PinCode|Phone No|Mobile No|City|Contact Person|Email|Fax No"),
        QStringLiteral("2000|2500|2500|1200|1200|1500|1000|2500|1500|2000"),
        QStringLiteral("1|1|1|1|1|1|1|1|1|1"), 0, ReportColours::kLightBlue, true, 8);
    for (const QString& row : rows)
        r.SetReportDetail(row, false, 0, 0, false, 0, QString());
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbDefault);
}

void frmRptAccMaster::sbAllLedgersReport() {
    QList<AccountLists::Line> lines;
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        lines = AccountLists::allLedgers(gConn);
    } catch (const std::exception& e) {
        // Said, rather than leaving a report window half built.
        message(errorText(e));
        return;
    }
    FrmReport::CreateReport(this, 0);
    FrmReport& r = FrmReport::current();
    r.SetReportID(gConn, 3, 40, QString());
    addCompanyHeaders(r, kAccountListHead);
    r.SetPageHeader(QStringLiteral("Account Master Reports of  All Ledgers") + asOnToday(), 1, 0,
                    ReportColours::kWhite, true, 0);
    r.SetPaperSize(20000, 12000);
    r.SetGroupHeader(
        QStringLiteral("Led Code|Ledger Name|Group Name|Address|PinCode|Phone No|Mobile No|City|Contact "
                       "Person|Email|Fax No"),
        QStringLiteral("1800|2500|2500|2500|1200|1200|1000|1000|2500|1500|1900"),
        QStringLiteral("1|1|1|1|1|1|1|1|1|1|1"), 0, ReportColours::kLightBlue, true, 8);
    for (const AccountLists::Line& l : lines)
        r.SetReportDetail(l.text, false, 0, 0, l.bold, 0, QString());
    r.ShowReportDetail();
    Screen::setMousePointer(Screen::vbDefault);
}
