#pragma once

#include "core/db/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The company's defaults kept in ParamList: the default cash and bank ledgers
// ("cash", "bank", type 4, a LedCode), the default depot ("Depot", type 4, a
// depot code) and salesman ("Salesman", type 4, an EmpID), and the closing-stock
// mode ("CSTOCK", type 10: "A" automatic, "M" manual, matched by name alone).
// Read and stored by the settings window's defaults page and by the windows of
// the defaults and of the closing-stock mode.
namespace CompanyDefaults {

// An entry of a pick list: the shown text and its key.
struct Item {
    QString text;
    QString key;
};

// The ledgers under a head of accounts and every head below it (11 "Cash in
// hand" for cash, 10 "Banks" for bank), in the server's order.
inline constexpr qint16 kCashHead = 11;
inline constexpr qint16 kBankHead = 10;
QList<Item> ledgersUnder(Connection& conn, qint16 head);

// The employees marked as salesmen, by name.
QList<Item> salesmen(Connection& conn);

// The stored value of "cash", "bank" or "Salesman" (type 4); nullopt for no row
// or a NULL value.
std::optional<QString> stored(Connection& conn, const QString& key);

// The closing-stock mode: true for automatic. The first row named CSTOCK is
// read, its value trimmed: exactly "A" is automatic, anything else manual. A
// company without the row gets it ("CSTOCK", 10, "A"). Failures reach the caller.
bool closingStockAutomatic(Connection& conn);

// The choices of a defaults page.
struct Choice {
    QString cash;                 // LedCode, empty for none
    QString bank;                 // LedCode, empty for none
    std::optional<qint16> depot;  // no depot chosen: stored as empty text
    QString salesman;             // EmpID, empty for none
    bool automaticStock = true;
};

// Stores the choices inside the caller's transaction, in the order cash, bank,
// depot, salesman, closing-stock mode (the mode on every CSTOCK row). Rows that
// are missing stay missing.
void save(Connection& conn, const Choice& choice);

// gDefaultDepot (0 for no depot) and gSalesmanParam after a stored choice.
void applyToProgramState(const Choice& choice);

// The choices stored in one transaction, then the program state set; the
// outcome of the save ("Data saving failed" with the reason on a failure).
Outcome store(Connection& conn, const Choice& choice);

// Only the closing-stock mode, on every CSTOCK row, in one transaction.
Outcome storeClosingStock(Connection& conn, bool automatic);

}  // namespace CompanyDefaults
