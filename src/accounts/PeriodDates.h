#pragma once

#include <QDate>

// The date moved into the financial period (gPeriodFrom to gPeriodTo), as
// GivePeriodDate does for text.
QDate periodDate(const QDate& date);
