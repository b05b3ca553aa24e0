#include "company/CompanyOpen.h"

#include "core/db/ErrorText.h"
#include "core/state/CompanySettings.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/SmallChecks.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/ProductName.h"

#include <exception>

namespace {

void reportFailure(const QString& text) {
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Critical, kProductName);
    Screen::setMousePointer(Screen::vbArrow);
}

// A stored date as "dd/MMM/yyyy"; a text that is no date stays as it is.
QString displayDate(const QVariant& value) {
    const QString text = value.toString().trimmed();
    const auto d = parseDate(text);
    return d ? formatDate(*d) : text;
}

}  // namespace

void closeCompany() {
    try {
        gConn.close();
    } catch (...) {
    }
    gCompanyDb.clear();
    gCompName.clear();
}

bool fnOpenCompany(const QString& databaseName) {
    try {
        gAppVersion = fnAppVersion();
        const QString cs = fnConnectionString(databaseName);
        if (cs.isEmpty()) {
            closeCompany();
            reportFailure(gServerName.trimmed().isEmpty()
                              ? QStringLiteral("No database server is configured.")
                              : QStringLiteral("No company database is named."));
            return false;
        }
        gConn.close();
        gCompanyDb.clear();
        gConn.open(cs);
        LoadCompanySettings(gConn);
        gCompanyDb = databaseName;
    } catch (const std::exception& e) {
        closeCompany();
        reportFailure(errorText(e));
        return false;
    }
    gWinVersion = GiveWinVersion();
    gExpiryAlertOn = false;
    return true;
}

bool getSet() {
    try {
        LoadSettingsReload(gConn);
        return true;
    } catch (const std::exception& e) {
        reportFailure(errorText(e));
        return false;
    }
}

QString periodTextFromParamList(Connection& conn) {
    QString t;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT ParamName, ParamValue FROM ParamList WHERE ParamType = 6"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = displayDate(rs.value(QStringLiteral("ParamValue")));
        if (rs.text(QStringLiteral("ParamName")).toLower() == QLatin1String("periodfrom"))
            t = QStringLiteral("Period: ") + value + QLatin1Char(' ') + t;
        else
            t = t + QLatin1Char('-') + value;
    }
    return t;
}

QString periodTextOpenCompany() {
    return QStringLiteral("Period:  ") + formatDate(gPeriodFrom) + QStringLiteral(" - ") + formatDate(gPeriodTo);
}

QString periodTextPeriodWindow() {
    return QStringLiteral("Period: ") + formatDate(gPeriodFrom) + QStringLiteral(" - ") + formatDate(gPeriodTo);
}

QString companyText(const QString& companyName) { return kProductName + QStringLiteral(" - ") + companyName; }
