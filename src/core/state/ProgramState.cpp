#include "core/state/ProgramState.h"

#include "core/db/Connection.h"
#include "core/db/ConnectionString.h"
#include "core/numbers/Conversions.h"
#include "core/state/InstallSettings.h"
#include "core/state/Version.h"
#include "platform/ProductName.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// The company connection is made once and never destroyed: a global object's
// destructor would run after Qt SQL's own registry is gone. It is closed from
// the application object's destructor instead (see below).
Connection& companyConnection() {
    static Connection* const conn = new Connection;
    return *conn;
}

void closeCompanyConnection() {
    try {
        companyConnection().close();
    } catch (...) {
    }
}

const bool closeRegistered = [] {
    qAddPostRoutine(closeCompanyConnection);
    return true;
}();

}  // namespace

Connection& gConn = companyConnection();
QString gServerName;
QString gMySqlDir;
QString gCompanyDb;
QString gStartupCompany;
QString gWinVersion;
QString gAppVersion;

QString gUserId;
QString gEmpId;
QString gRoleId;

QDate gPeriodFrom;
QDate gPeriodTo;
QDate gVoucherDateTime;

QString gCompName;
QString gCompAddress;
bool gTaxApplicable = false;
bool gCompDistributor = false;
QString gLocalCurrency;
QString gCompVatNo;
QString gCompKgstNo;
QString gCompCstNo;

QPrinterInfo gPrinter;
QString gPrinterPort;
qint16 gDecimalPlaces = 0;
qint16 gDefaultDepot = 0;
QString gSalesmanParam;
bool gRateEdit = false;
bool gKgstCst = false;
QString gCurrencyName;
QString gFractionName;
bool gShowTaxInfo = false;
QString gDbVersion;
bool gAutoPCode = false;
bool gBlnPurDue = false;
bool gBlnSalesDue = false;
bool gBlnArea = false;
bool gBlnSalesman = false;
bool gBlnRegNo = false;
bool gBlnSkipFree = false;
bool gBlnSkipFreeR = false;
bool gBlnSkipDiscPer = false;
bool gBlnSkipDiscPerR = false;
bool gBlnSkipDiscAmt = false;
bool gRoundOff = false;
quint8 gExceedBudget = 0;
bool gBlnRaiseDm4Sr = false;
QString gShortExpiring;
QString gFontName = QStringLiteral("MS Sans Serif");
qint16 gFontSize = 8;
bool gBlnHideNoStock = false;
bool gBlnPatient = false;
bool gBlnDoctor = false;
bool gBlnPurInvoiceNo = false;
bool gBlnReplacementPur = false;
bool gBlnDepot = false;
bool gBlnAnySupplier = false;
bool gBlnMultiCurrency = false;
bool gBlnDayClosing = false;
QTime gDayClosing;
bool gBlnInsurance = false;
bool gBlnManufacturer = false;
bool gBlnVatOnMrp = false;
bool gBlnEditLock = false;
quint8 gEditLockType = 0;
qint16 gEditLockDays = 0;
QString gBlockDate;
quint8 gBlnChkCredit = 0;
quint8 gBlnCrLimit = 0;
bool gBlnOpBal = false;
bool gBlnBillOpBal = false;
bool gBlnDiscAfter = false;
bool gBlnVatForFree = false;
bool gBlnDosage = false;
QString gDosLang;
bool gBlnCess = false;

bool gSalesFree = false;
bool gPurFree = false;
quint8 gNStock = 0;
bool gBlnMultiSaleRate = false;
QString gDefSalesRate;

QString gTaxName1;
QString gTaxName2;
QString gTaxLabel1;
QString gTaxLabel2;
TaxInfo gTaxInfo;
bool gVatEnabled = false;
QString gCessLabel;

QList<QPointer<QAction>> gLockedMenus;
QStringList gChqStates;
Recordset gRs;
bool gBackupRunning = false;
bool gExpiryAlertOn = false;
bool gEscPressed = false;
QString gDetailsType;
std::array<QString, kExportKindCount> gExportKinds;

const QStringList& exportKindCaptions() {
    static const QStringList list = {
        QStringLiteral("Sales"),           QStringLiteral("Counter Sales"),    QStringLiteral("Purchase"),
        QStringLiteral("Sales Return"),    QStringLiteral("Purchase Return"),  QStringLiteral("Sales Estimation"),
        QStringLiteral("Purchase Estimation"), QStringLiteral("Delivery Note"), QStringLiteral("Material Receipt"),
        QStringLiteral("Stock Transfer"),  QStringLiteral("Excess"),           QStringLiteral("Shortage"),
        QStringLiteral("Damage"),          QStringLiteral("Opening Stock"),    QStringLiteral("Cash Receipt"),
        QStringLiteral("Cash Payment"),    QStringLiteral("Bank Receipt"),     QStringLiteral("Bank Payment"),
        QStringLiteral("Credit Note"),     QStringLiteral("Debit Note"),       QStringLiteral("Opening Balance"),
        QStringLiteral("Journal Entry"),   QStringLiteral("Cheque Receipt"),   QStringLiteral("Internal Receipt"),
        QStringLiteral("Internal Issue"),  QStringLiteral("Cheque Payment"),
    };
    return list;
}

QList<QStringList> gColumnMap;
qint16 gColumnMapCount = 0;
QHash<QString, MasterMapping> gMasterMappings;

QString fnConnectionString(const QString& databaseName) {
    try {
        if (gServerName.trimmed().isEmpty() || databaseName.trimmed().isEmpty()) return QString();
        const InstallSettings::Login login = InstallSettings::load();
        return ConnectionSettings::build(login.user, login.password, gServerName, databaseName);
    } catch (...) {
        return QString();
    }
}

// Made once: every message box and every guarded command asks for it.
QString fnAppTitle() {
    static const QString title = (kProductName + QStringLiteral(" %1.%2")).arg(kVersionMajor).arg(kVersionMinor);
    return title;
}

QString fnAppVersion() {
    QString v = QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
    if (kVersionRevision != 0) v += QString::number(kVersionRevision);
    return v;
}

QString GiveDecimalPlaces(const QString& setting) {
    const double n = Val(setting);
    if (n == 0 || n > 3) return QStringLiteral("3");
    return setting;
}

bool sbClearTimerFlag() { return false; }

void sbInitChqStatus() { gChqStates = QStringList{QStringLiteral("CLEARED")}; }

void sbClearSavedMapping(const QString& masterKey) {
    const auto kept = gMasterMappings.find(masterKey);
    if (kept != gMasterMappings.end()) kept->captions.clear();
}
