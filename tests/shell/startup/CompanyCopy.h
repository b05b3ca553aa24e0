#pragma once

#include "company/CompanyWindows.h"
#include "core/db/Connection.h"
#include "core/db/TemplateDatabase.h"
#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"
#include "users/UsersWindows.h"

#include <QString>

// A company database of the suite's own, copied afresh from the template, with
// the company and users areas registered; dropped again after the suite.
inline void makeSuiteCompany(const QString& name) {
    Connection conn;
    conn.open(TestServer::connectionString());
    TemplateDatabase::ensureInstalled(conn);
    TemplateDatabase::dropDatabase(conn, name);
    TemplateDatabase::copyDatabase(conn, TemplateDatabase::name(), name);
    registerCompanyWindows();
    registerUsersWindows();
}

inline void dropSuiteCompany(const QString& name) {
    if (gConn.isOpen()) gConn.close();
    Connection conn;
    conn.open(TestServer::connectionString());
    TemplateDatabase::dropDatabase(conn, name);
}
