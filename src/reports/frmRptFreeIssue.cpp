#include "reports/frmRptFreeIssue.h"

#include "core/books/clsAccount.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/CriteriaControls.h"
#include "reports/FreeIssueReport.h"
#include "reports/ReportRun.h"

frmRptFreeIssue::frmRptFreeIssue(QWidget* parent)
    : ListsDatesWindow({"frmRptFreeIssue", "Free Issue Report", "bcParty", "Customer", "Select a customer",
                        "(All Parties)", "Select a manufacturer", "(All Manufacturer)"},
                       parent),
      bcParty(list_) {}

void frmRptFreeIssue::fillList() {
    // The customers: the ledgers of Sundry Debtors and Cash in hand, with the groups below them.
    CriteriaControls::fillLedgers(gConn, bcParty, clsAccount(gConn).headTrees({9, 11}));
}

void frmRptFreeIssue::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (bcParty->ListIndex() < 0) {
        refuse(QStringLiteral("Select a customer"), bcParty);
        return;
    }
    if (gBlnManufacturer && bcManufacturer->ListIndex() < 0) {
        refuse(QStringLiteral("Select a manufacturer"), bcManufacturer);
        return;
    }
    if (dtpFrom->Value() > dtpTo->Value()) {
        message(QStringLiteral("From date should be less than To date"));
        return;
    }
    FreeIssueReport::Criteria c;
    c.from = dtpFrom->Value();
    c.to = dtpTo->Value();
    c.partyIndex = bcParty->ListIndex();
    c.party = bcParty->ItemText(c.partyIndex);
    c.partyName = bcParty->List(c.partyIndex);
    c.manufacturers = gBlnManufacturer;
    if (gBlnManufacturer) {
        c.manufacturer = bcManufacturer->ItemText(bcManufacturer->ListIndex());
        c.manufacturerName = bcManufacturer->List(bcManufacturer->ListIndex());
    }
    runReport(this, [&c] { return FreeIssueReport::build(gConn, c); });
}
