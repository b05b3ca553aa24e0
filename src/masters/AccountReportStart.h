#pragma once

#include "reports/ReportColours.h"

#include <QString>

class FrmReport;

// The two title rows every account list report starts with: the company's name
// (white on dark blue, bold, 14 points) and its address (on light grey, bold).
void addCompanyHeaders(FrmReport& report);

// " as on " + today as "dd/MMM/yyyy", the ending of the reports' page titles.
QString asOnToday();
