#pragma once

#include <QString>

// Opening a company, which the company area carries out: through the hooks of
// core/ShellHooks.h when installed, else through the application's child object
// "CompanyCommands" and its invokable AutoOpenCompany / ShowOpenCompany.
namespace CompanyLink {

bool canAutoOpenCompany();
void AutoOpenCompany(const QString& databaseName);
bool canShowOpenCompany();
void ShowOpenCompany(const QString& unused);

}  // namespace CompanyLink
