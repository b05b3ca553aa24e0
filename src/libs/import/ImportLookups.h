#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The look-ups the import workers check a sheet row with, on the company
// connection. Key kinds are "code", "name" and, where the table has a ledger,
// "led", compared exactly; any other kind is refused (ImportError). A value is
// compared as it stands (the import stores every character of a cell); the
// comparison ignores letter case (the tables' collation) and the value is
// bound. Server failures reach the caller.
namespace ImportLookups {

// Whether a row of the master has that code or name: AccountLedger (LedCode,
// LedName), ProductGroup (GPName, by name only), Area, Depot (DName; DCode as
// the value's leading number; LedCode), Distributor (DistCode, DistName,
// LedCode), Doctors, GenericNames, Manufacturer, ShelfDetails.
bool IsLedgerFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsGroupNameFound(Connection& conn, const QVariant& value);
bool IsAreaFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsDepotFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsDistributorFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsDoctorFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsGenericFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsManufacturerFound(Connection& conn, const QString& kind, const QVariant& value);
bool IsShelfFound(Connection& conn, const QString& kind, const QVariant& value);
// Whether the product has a batch of that code, the code compared as stored (25 characters).
bool IsBatchFound(Connection& conn, const QVariant& batchCode, const QVariant& productCode);

// The code, as stored, of the product with that code ("code") or that name
// ("name"); empty when none.
QString GiveProductCode(Connection& conn, const QString& kind, const QVariant& value);

// The HeadCode of the account group whose name ("name") or code ("code",
// compared as text) matches; none when no group does.
std::optional<int> GiveHeadCode(Connection& conn, const QString& kind, const QVariant& value);

// The product group's code: "code", the stored code of the group with that
// code; "name", the code of the group of that name, creating the group (code
// taken from the "GPCode" counter, passing over codes in use; the name as it
// stands; an empty description) when there is none. Empty when "code" finds none.
// Inside the row's transaction.
QString GiveGroupCode(Connection& conn, const QString& kind, const QVariant& value);

} // namespace ImportLookups
