#pragma once

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"

// A foreign currency "USX" ("Test Dollar") at 4 to the local "LCX", which
// becomes the program's local currency, with every window's currency control
// shown. The caller gives gLocalCurrency and gBlnMultiCurrency back.
inline void useTestDollar(Connection& conn) {
    conn.execute(QStringLiteral("DELETE FROM CurCodes WHERE Code = 'USX'"));
    conn.execute(QStringLiteral("INSERT INTO CurCodes (Code, Description) VALUES ('USX', 'Test Dollar')"));
    conn.execute(QStringLiteral("DELETE FROM ExRates WHERE Scode = 'USX' OR Dcode = 'USX'"));
    conn.execute(QStringLiteral("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USX', 'LCX', 4)"));
    gLocalCurrency = QStringLiteral("LCX");
    gBlnMultiCurrency = true;
}
