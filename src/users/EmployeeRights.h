#pragma once

#include "core/db/Outcome.h"
#include "users/MenuCatalogue.h"

#include <QList>
#include <QPair>
#include <QString>

class Connection;

// Menu rights granted to one employee of kind "S" (EmpPrivileage), which has
// no role and no button letters. Queries throw DbException unless said.
namespace EmployeeRights {

// The employees of kind "S": (Empid, EmpName), in table order.
QList<QPair<QString, QString>> employees(Connection& conn);

QList<MenuRight> rights(Connection& conn, const QString& empId);

// Replaces the employee's rows with one per right, in one transaction. A
// failure rolls back (the employee keeps its rows) and is reported; an
// employee deleted at another desk since it was shown is refused
// (EmployeeStore::lockShownEmployee) and nothing is written.
Outcome apply(Connection& conn, const QString& empId, const QList<MenuRight>& rights);

}  // namespace EmployeeRights
