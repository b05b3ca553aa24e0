#include "reports/frmRptCustomerVsArea.h"

#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/AreaCustomerReport.h"
#include "reports/CriteriaControls.h"
#include "reports/ReportRun.h"

frmRptCustomerVsArea::frmRptCustomerVsArea(QWidget* parent)
    : ListsDatesWindow({"frmRptCustomerVsArea", "AreaWise Customer", "bcArea", "Area", "Select area", "(All Area)",
                        "Select manufacturer", "(All Manufacturers)"},
                       parent),
      bcArea(list_) {}

void frmRptCustomerVsArea::fillList() {
    CriteriaControls::fillCodes(gConn, bcArea, QStringLiteral("SELECT AreaCode, AreaName FROM area ORDER BY AreaName"));
}

void frmRptCustomerVsArea::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    if (bcArea->ListIndex() < 0) {
        refuse(QStringLiteral("Select an area"), bcArea);
        return;
    }
    if (bcManufacturer->ListIndex() < 0) {
        refuse(QStringLiteral("Select a manufacturer"), bcManufacturer);
        return;
    }
    if (dtpFrom->Value() > dtpTo->Value()) {
        refuse(QStringLiteral("From date should be less than To date"), dtpFrom);
        return;
    }
    AreaCustomerReport::Criteria c;
    c.from = dtpFrom->Value();
    c.to = dtpTo->Value();
    c.area = bcArea->ItemText(bcArea->ListIndex());
    c.areaName = bcArea->List(bcArea->ListIndex());
    c.manufacturer = bcManufacturer->ItemText(bcManufacturer->ListIndex());
    c.manufacturerName = bcManufacturer->List(bcManufacturer->ListIndex());
    runReport(this, [&c] { return AreaCustomerReport::build(gConn, c); });
}
