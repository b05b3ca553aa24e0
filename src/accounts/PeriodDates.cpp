#include "accounts/PeriodDates.h"

#include "core/books/VoucherChecks.h"
#include "core/numbers/Conversions.h"

QDate periodDate(const QDate& date) {
    const std::optional<QDate> d = parseDate(GivePeriodDate(date.toString(QStringLiteral("dd/MM/yyyy"))));
    return d ? *d : date;
}
