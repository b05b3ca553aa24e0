#pragma once

#include "reports/ReportColours.h"

#include <QString>

class FrmReport;

// The column header of the two-sided statements: seven cells with the "~"
// rule columns.
void setTwoColumnHeader(FrmReport& report);

// The display form of the statements' dates.
inline const QString kStatementDateFormat = QStringLiteral("dd/MMM/yyyy");
