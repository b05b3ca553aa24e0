#pragma once

#include "core/db/DataTable.h"

#include <QString>

class Connection;

// The account list of frmAccounts: every group or every ledger, and the
// searches of its search bar. The typed text is a bound value matched at the
// start of the field; "%" and "_" in it are plain characters.
namespace AccountList {

// Group code, group name, parent's name; by parent code, then code.
DataTable groups(Connection& conn);
// Ledger code, name, group name, address, city, PIN, contact, phone, fax,
// mobile, e-mail; by name.
DataTable ledgers(Connection& conn);

// The search kinds, in the order of the search kind list.
enum Kind { GroupName = 0, GroupUnder = 1, LedgerCode = 2, LedgerName = 3, LedgerUnder = 4 };
// Kinds 0 and 1 give group rows, 2 to 4 ledger rows.
DataTable search(Connection& conn, int kind, const QString& text);

// The select list and FROM text the main window's Sort menu runs, and the
// column expression it orders by for a column of the list (empty: none).
QString sortSelect(bool ledgerPage);
QString sortFrom(bool ledgerPage);
QString sortField(bool ledgerPage, int column);

}  // namespace AccountList
