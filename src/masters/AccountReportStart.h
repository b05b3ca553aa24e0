#pragma once

#include "reports/BookRows.h"
#include "reports/ReportColours.h"

#include <QString>

class FrmReport;

// The account list reports start with addCompanyHeaders (reports/BookRows.h),
// the address at the viewer's default size (kAccountListHead).
inline const CompanyHead kAccountListHead{.addressSize = 0};

// " as on " + today as "dd/MMM/yyyy", the ending of the reports' page titles.
QString asOnToday();
