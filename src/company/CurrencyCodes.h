#pragma once

class Connection;

// Rebuilds the currency list CurCodes of the connection's current database from
// the template's own definition and rows (db/schema/curcodes.sql and the
// curcodes rows of db/seed/50_company.sql), whatever the table held before. The
// new table is filled under a name of its own and then put in place in one
// step, so that readers never find the list missing or half filled.
void rebuildCurrencyCodes(Connection& conn);
