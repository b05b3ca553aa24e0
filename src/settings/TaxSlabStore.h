#pragma once

#include "core/db/CodeNamers.h"
#include "core/db/DataTable.h"
#include "core/db/Outcome.h"
#include "core/stock/SlabPeriods.h"

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The tax slabs (slabmaster) and their dated rate periods (slabdet). Every
// write is one transaction; a slab's periods are always written whole and
// numbered again from 1, the last one ending on the financial period's end.
namespace TaxSlabStore {

struct Slab {
    int code = 0;  // 0: a new slab
    int taxcode = -1;
    QString name;
    QString description;
    QList<SlabEntry> entries;  // start dates and rates, in date order
};

// The taxcode of the tax named `taxName` (exact name), or none.
std::optional<int> taxcodeOf(Connection& conn, const QString& taxName);

// The code of another slab of that type and name, or 0 when there is none.
int slabNamed(Connection& conn, int taxcode, const QString& name, int exceptCode);

// Saves the slab: a new one (code 0) or a change of an existing one under its
// code; a change of its type is refused while anything of kSlabNamers names
// it. The entries are checked first (checkSlabEntries against the period
// from..to); a refusal or a failure changes nothing. `savedCode` receives the
// slab's code when it was saved.
Outcome save(Connection& conn, const Slab& slab, const QDate& periodFrom, const QDate& periodTo,
             int* savedCode = nullptr);

// Every column that can name a slab by its code: the productslab column of
// the slab's type (tax1 for type 0, ..., Cess for type 7), on either side. A
// slab's code never changes; its delete and the change of its type read this
// list.
extern const CodeNamer kSlabNamers[8];

// How many products name the slab in the productslab column of its type, on
// either side.
int productsUsing(Connection& conn, int code);

// Deletes the slab and its periods, refused while anything of kSlabNamers
// names it.
Outcome remove(Connection& conn, int code);

// The slab of that code with its type name and periods, or none.
struct StoredSlab {
    Slab slab;
    QString typeName;
    QList<SlabPeriod> periods;
};
std::optional<StoredSlab> read(Connection& conn, int code);

// The slab list: columns Type, code, SlabName. `by` 0: every slab; 1: the type
// name begins with `text`; 2: the slab name begins with `text`; 3: every slab
// ordered by type name.
DataTable list(Connection& conn, int by = 0, const QString& text = QString());

// The names of the enabled taxes in taxcode order.
QStringList enabledTaxNames(Connection& conn);

}  // namespace TaxSlabStore
