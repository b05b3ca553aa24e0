#include "masters/AccountReportStart.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "reports/FrmReport.h"

#include <QDate>

void addCompanyHeaders(FrmReport& report) {
    report.SetReportHeader(gCompName, 4, ReportColours::kWhite, ReportColours::kDarkBlue, true, 14);
    report.SetReportHeader(gCompAddress, 4, 0, ReportColours::kLightGrey, true, 0);
}

QString asOnToday() {
    return QStringLiteral(" as on ") + formatDate(QDate::currentDate());
}
