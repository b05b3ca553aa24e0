#pragma once

#include <QChar>
#include <QString>

#include <optional>

class Connection;

// The rights of the logged-in user (gUserId, gEmpId, gRoleId), answered from the
// rights rows of the company database by menu id:
//  - menu id 500 is always allowed;
//  - nobody holds anything while the connection is closed or nobody is logged in;
//  - the built-in administrator "E0" holds everything;
//  - menu id 0 (items that no right grants, shown by the company's options) is
//    held by every logged-in user;
//  - an employee of kind "S" (logged in without a role) holds the menu ids of
//    its EmpPrivileage rows, anybody else those of its role's RolePrivileage rows.
// A failing query counts as no right.
//
// Button rights: SubFunPrv of the role's row for the menu id. An empty or NULL
// text restricts nothing; otherwise the letters S (Save), E (Edit), D (Delete),
// C (Clear), H (Show) and P (Print), upper case, grant their buttons and every
// other character is ignored. An employee of kind "S" has no button restrictions.
namespace UserRights {

// "X" followed by the letters of the granted buttons in the order S, E, D, C, P, H.
QString lettersText(bool save, bool edit, bool del, bool clear, bool print, bool show);
// Does the letters text grant the button letter?
bool lettersGrant(const QString& letters, QChar letter);

bool isLoggedIn(const Connection& conn);

bool holdsMenu(Connection& conn, int menuId);
bool holdsMenu(int menuId);  // on gConn

// The button letters that restrict the logged-in user's buttons for the menu id,
// or no value when nothing restricts them (no row, an empty text, the built-in
// administrator, an employee of kind "S"). Throws DbException when the query fails.
std::optional<QString> buttonRestriction(Connection& conn, int menuId);

// The menu right and the button letter together; a failing query counts as no right.
bool holdsButton(Connection& conn, int menuId, QChar letter);
bool holdsButton(int menuId, QChar letter);  // on gConn

}  // namespace UserRights
