#pragma once

#include <QString>

class Connection;

// Makes `databaseName` the open company: gConn is connected to it and the
// company's settings, taxes and details are loaded into the program state
// (LoadCompanySettings), gCompanyDb names it, gAppVersion and gWinVersion are
// taken and the expiry warning is cleared.
//
// A failure (no server configured, a refused connection, a database the server
// lacks, a setting its rule cannot read) is shown in a critical box titled
// "Corvena", the mouse pointer becomes the arrow, and the answer is false. Then
// no company is open: gConn is closed, gCompanyDb and gCompName are empty, and
// the other settings keep the values they had (the load is all or nothing).
bool fnOpenCompany(const QString& databaseName);

// The settings reload that follows every open (LoadSettingsReload on gConn):
// the financial period and the remaining switches. A failure is shown (critical
// box, "Corvena") and answers false; the fields keep their values.
bool getSet();

// No company is open any more: gConn is closed, gCompanyDb and gCompName emptied.
void closeCompany();

// The period text of the status bar as the start-up open writes it, from the
// ParamList rows of type 6 in the order the server returns them:
// "Period: 01/Apr/2008 -31/Mar/2009".
QString periodTextFromParamList(Connection& conn);
// "Period:  01/Apr/2008 - 31/Mar/2009", from gPeriodFrom and gPeriodTo (the
// Open Company path).
QString periodTextOpenCompany();
// "Period: 01/Apr/2008 - 31/Mar/2009" (the period window).
QString periodTextPeriodWindow();
// "Corvena - " + the company name.
QString companyText(const QString& companyName);
