#pragma once

#include <QString>

class Connection;

// The template database that companies are created from and that is upgraded
// before them: "corvena23". Tests point it at a copy of their own.
QString companyTemplateName();
void setCompanyTemplateName(const QString& name);

// Opens `conn` on the template database of the configured server (gServerName,
// the installation's login). The program's own template is installed first when
// the server lacks it. Throws DbException.
void openCompanyTemplate(Connection& conn);
