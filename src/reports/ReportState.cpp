#include "reports/ReportState.h"

qint16 gReportId = 0;
bool gDrillDownActive = false;
QString gRepType;
