#include "accounts/ReportStart.h"

#include "reports/FrmReport.h"

void setTwoColumnHeader(FrmReport& report) {
    report.SetGroupHeader(QStringLiteral("~|Particulars|Amount(Dr)|~|Particulars|Amount(Cr)|~"),
                          QStringLiteral("50|3000|1700|50|3000|1700|50"), QStringLiteral("1|1|7|1|1|7|1"), 0,
                          ReportColours::kLightBlue, true, 0);
}
