#pragma once

#include "core/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

class Connection;
class QAction;

// The program state: one process-wide set of fields that every window reads.
// All fields start at the empty value of their type (false, 0, empty text, null
// date), except where a comment names another start value.
//
// Writers: the main window's start (server name, database folder, start-up
// company), the company open (LoadCompanySettings / LoadSettingsReload in
// core/CompanySettings.h fill the company fields), the login (user fields), the
// settings window, the company master and the restore.
//
// Program state is the set of `g` fields in `core/state/ProgramState.h`; `gConn` is the one company
// connection. `LoadCompanySettings` fills the state from a company's `ParamList`, `taxmaster` and
// `company` rows, starting from the stated defaults each time.

// ---- connection and installation -------------------------------------------

// The one connection to the open company database. It lives for the whole run
// (it is never destroyed; the connection itself is closed when the application
// object goes away), so it is safe to use from anywhere until then.
extern Connection& gConn;
extern QString gServerName;       // ini SERVER/Name
extern QString gMySqlDir;         // ini SERVER/DIR
extern QString gCompanyDb;        // database name of the open company
extern QString gStartupCompany;   // user setting Startup/Company
extern QString gWinVersion;       // GiveWinVersion(), taken at each company open
extern QString gAppVersion;       // "2.3", or "2.3" followed by the revision when it is not 0

// ---- user (set by the login) -------------------------------------------------
extern QString gUserId;  // user name, trimmed
extern QString gEmpId;   // "E" + employee number ("E0": the built-in administrator)
extern QString gRoleId;  // role id, or "NO"

// ---- period and dates -------------------------------------------------------
extern QDate gPeriodFrom;
extern QDate gPeriodTo;
extern QDate gVoucherDateTime;  // date of the voucher being saved (no time part)

// ---- company details (ParamList COMPNAME/COMPADD, then the company row) -------
extern QString gCompName;
extern QString gCompAddress;
extern bool gTaxApplicable;
extern bool gCompDistributor;
extern QString gLocalCurrency;
extern QString gCompVatNo;
extern QString gCompKgstNo;
extern QString gCompCstNo;

// ---- option switches and settings from ParamList (company open) --------------
extern QPrinterInfo gPrinter;     // PRINTERPORT: the printer of that name, else the default printer
extern QString gPrinterPort;      // PRINTERPORT trimmed, else the default printer's queue name
extern qint16 gDecimalPlaces;     // DECIMALPLACES through GiveDecimalPlaces (company default 3)
extern qint16 gDefaultDepot;      // Depot
extern QString gSalesmanParam;    // Salesman
extern bool gRateEdit;            // RATEEDIT
extern bool gKgstCst;             // KGST-CST
extern QString gCurrencyName;     // CURRENCY
extern QString gFractionName;     // FRACTION
extern bool gShowTaxInfo;         // SHOW_TAX_INFO
extern QString gDbVersion;        // VERSION
extern bool gAutoPCode;           // AUTOPCODE (company default true)
extern bool gBlnPurDue;
extern bool gBlnSalesDue;
extern bool gBlnArea;
extern bool gBlnSalesman;
extern bool gBlnRegNo;
extern bool gBlnSkipFree;
extern bool gBlnSkipFreeR;
extern bool gBlnSkipDiscPer;
extern bool gBlnSkipDiscPerR;
extern bool gBlnSkipDiscAmt;
extern bool gRoundOff;
extern quint8 gExceedBudget;      // 0 ignore, 1 warn and ask, 2 block
extern bool gBlnRaiseDm4Sr;
extern QString gShortExpiring;    // "count-unit" (company default "1-0")
extern QString gFontName;         // FontName (company default "MS Sans Serif")
extern qint16 gFontSize;          // FontSize (company default 8)
extern bool gBlnHideNoStock;
extern bool gBlnPatient;
extern bool gBlnDoctor;
extern bool gBlnPurInvoiceNo;
extern bool gBlnReplacementPur;
extern bool gBlnDepot;
extern bool gBlnAnySupplier;
extern bool gBlnMultiCurrency;
extern bool gBlnDayClosing;
extern QTime gDayClosing;         // hours and minutes count (company default 18:00)
extern bool gBlnInsurance;
extern bool gBlnManufacturer;
extern bool gBlnVatOnMrp;
extern bool gBlnEditLock;
extern quint8 gEditLockType;      // 0: by block date; other: by days
extern qint16 gEditLockDays;
extern QString gBlockDate;        // text, "dd/MMM/yyyy"
extern quint8 gBlnChkCredit;
extern quint8 gBlnCrLimit;        // credit-limit action
extern bool gBlnOpBal;
extern bool gBlnBillOpBal;
extern bool gBlnDiscAfter;
extern bool gBlnVatForFree;
extern bool gBlnDosage;
extern QString gDosLang;
extern bool gBlnCess;

// ---- read by the settings reload after the open ----------------------------------
extern bool gSalesFree;
extern bool gPurFree;
extern quint8 gNStock;            // 0 ignore, 1 warn and ask, 2 block
extern bool gBlnMultiSaleRate;
extern QString gDefSalesRate;     // company default "SalesRate"

// ---- tax columns -------------------------------------------------------------------
extern QString gTaxName1;         // user setting Standard/Tax1, default "Tax 1"
extern QString gTaxName2;         // user setting Standard/Tax2, default "Tax 2"
extern QString gTaxLabel1;        // taxmaster name of code 0 when enabled
extern QString gTaxLabel2;        // taxmaster name of code 1 when enabled
struct TaxInfo {
    QString Tax3Label;            // taxmaster name of code 2 when enabled
    bool VatSlabs = false;        // code 6 (VAT) enabled
};
extern TaxInfo gTaxInfo;
extern bool gVatEnabled;          // code 3 (the discount slab) enabled
extern QString gCessLabel;        // taxmaster name of code 7 (cess) when enabled

// ---- caches, lists and run flags -------------------------------------------------
// gProductCache() and gLedgerCache(), the two look-up lists: core/LookupList.h.
extern QList<QPointer<QAction>> gLockedMenus;
extern QStringList gChqStates;
extern Recordset gRs;             // the shared working recordset
extern bool gBackupRunning;
extern bool gExpiryAlertOn;
extern bool gEscPressed;

// ---- voucher details and export ---------------------------------------------------
// The voucher kind ("SI", "SR", "PS", "PI", "PR", "PP") whose lines the sales
// details window shows: set by the voucher windows before they show or print
// it, read when the details window loads, cleared when it closes.
extern QString gDetailsType;
// The voucher kinds the data export takes, one entry per box of the export's
// kind picker (index 0 "SALES" to 25 "CHEQUE PAYMENT"); an empty entry is a
// kind left out.
inline constexpr int kExportKindCount = 26;
extern std::array<QString, kExportKindCount> gExportKinds;
// The kinds as the picker's boxes name them, index 0 "Sales" to 25 "Cheque
// Payment"; a chosen kind's entry is its caption upper-cased.
const QStringList& exportKindCaptions();

// ---- Excel import of masters ---------------------------------------------------------
// The column map the mapping window confirmed last: pair 0 and side 0 stay
// empty; pair k holds { "", the sheet column's name, the target name of the
// field bound to it }, for k = 1 to gColumnMapCount. Only the mapping window's
// OK writes the two (made anew each time); empty before the first OK.
extern QList<QStringList> gColumnMap;
extern qint16 gColumnMapCount;
// The mapping the mapping window confirmed last for each master, by master
// key: the column map of that OK (as gColumnMap) and the field caption each
// ticked row showed, by its sheet column's name in lower case, so that the
// window shows it again for that master whatever file is chosen. Choosing
// another file or master keeps it; the mapping window's Cancel forgets the
// captions (the window opens next with no row ticked) and keeps the column
// map, which only the next OK replaces.
struct MasterMapping {
    QList<QStringList> columnMap;
    QHash<QString, QString> captions;
};
extern QHash<QString, MasterMapping> gMasterMappings;
// Forgets the field captions kept for the master; its column map stays.
void sbClearSavedMapping(const QString& masterKey);

// ---- services ------------------------------------------------------------------------

// The connection string of a company database on the configured server, with the
// installation's database user and password (InstallSettings); empty text when
// gServerName or the database name is blank.
QString fnConnectionString(const QString& databaseName);
// The title of the program's message boxes: "Corvena 2.3".
QString fnAppTitle();
// The version text kept in gAppVersion: major "." minor, then the revision when not 0.
QString fnAppVersion();
// "3" when the leading number of the text is 0 or above 3, else the text unchanged.
QString GiveDecimalPlaces(const QString& setting);
// Always false.
bool sbClearTimerFlag();
// gChqStates becomes exactly {"CLEARED"}.
void sbInitChqStatus();
