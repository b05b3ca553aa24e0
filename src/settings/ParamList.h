#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class Connection;

// The company settings store, table ParamList: one row per key (ParamName,
// matched without regard to case), its kind (ParamType) and its value as text
// (ParamValue, possibly NULL). Every value goes to the server as a statement
// parameter. Writers update existing rows only: an update of a key without a
// row changes nothing; insertIfMissing is the one way to add a row.
//
// The lines always balance: the depot's ledger takes the grand total G, the ledger the settings name
// (`ParamList` "DepotIssue"/"DepotReceipt", type 4; blank counts as none and the window does not open)
// takes G less the adjustment total, and each Add or Less line its own amount (issue: depot Dr, settings
// ledger Cr, Add Cr, Less Dr; the receipt the reverse). Adjustment lines carry `blnAdjust` 1 and are all a
// recall reads back of the ledger.
class ParamList {
public:
    explicit ParamList(Connection& conn) : conn_(conn) {}

    // The value of the key's row of that type; nullopt when there is no such
    // row, a null QVariant for a NULL value.
    std::optional<QVariant> value(const QString& name, int type) const;
    // The same for the key's first row of any type.
    std::optional<QVariant> value(const QString& name) const;
    // The names and values of every row of a type, in the server's order.
    QList<std::pair<QString, QVariant>> rowsOfType(int type) const;

    // Sets the value of the key's row of that type; true when there is one.
    bool set(const QString& name, int type, const QString& value);
    // Sets the value of every row of the key, whatever its type; true when there is one.
    bool setAnyType(const QString& name, const QString& value);
    // Adds the row when the key has none (of any type); true when it was added.
    bool insertIfMissing(const QString& name, int type, const QString& value);

    // The number a new voucher of that code is shown with: the type-3 counter
    // (the last number given) plus one; 1 when the counter has no row.
    qint64 nextVoucherNumber(const QString& voucherCode) const;

private:
    Connection& conn_;
};
