#include "masters/AccountReportStart.h"

#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "reports/FrmReport.h"

#include <QDate>

QString asOnToday() {
    return QStringLiteral(" as on ") + formatDate(QDate::currentDate());
}
