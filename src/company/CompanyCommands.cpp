#include "company/CompanyCommands.h"

#include "company/CompanyOpen.h"
#include "company/CompanySequence.h"

CompanyCommands::CompanyCommands(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CompanyCommands"));
}

void CompanyCommands::AutoOpenCompany(const QString& databaseName) { ::AutoOpenCompany(databaseName); }

void CompanyCommands::ShowOpenCompany(const QString& unused) { ::ShowOpenCompany(unused); }

bool CompanyCommands::getSet() { return ::getSet(); }
