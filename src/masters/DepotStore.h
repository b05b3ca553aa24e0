#pragma once

#include "core/books/PartyHeads.h"
#include "core/db/DataTable.h"
#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Connection;

// A depot as the depot window holds it, every text trimmed, with its ledger.
struct DepotEntry {
    QString name, address, city, pin, phone, cell, cperson, regNo, licence, description;
    QString ledCode, ledName;
};

// What a save or delete of a depot reports: the outcome, the box a refusal
// puts the focus on, and after a delete a remark to show (its ledger row was
// already gone).
struct DepotResult {
    enum Field { None, Name, LedgerCode, LedgerName, Cleared };
    Outcome outcome = Outcome::done();
    Field focus = None;
    QString remark;
    bool ok() const { return outcome.ok(); }
};

// The reads and saves of the depot window. Every value is bound; reads throw
// on a server failure.
namespace DepotRows {

inline const QString kTitle = QStringLiteral("Depot");
// The account group every depot ledger is filed under.
constexpr int kDepotsGroup = kDepotsHead;

// The grid's twelve select expressions, in order (code and ledger code first,
// both hidden), and its sort columns.
QString gridColumns();
QStringList gridCaptions();
QString sortColumn(int gridColumn);

// The grid's rows: every depot (0), the depots whose name (1) or city (2)
// begins with the text; in the server's order.
DataTable grid(Connection& conn, int option, const QString& text);
// Code and name of every depot, in the server's order.
DataTable tree(Connection& conn);
// The grid row of the depot with that code, or of the depot with that name.
std::optional<QVariantList> byCode(Connection& conn, int code);
std::optional<QVariantList> byName(Connection& conn, const QString& name);
// The name of the ledger with that code; no value when there is none.
std::optional<QString> ledgerName(Connection& conn, const QString& ledCode);
int count(Connection& conn);
// Whether a depot other than `exceptCode` (0: none) bears the name, both trimmed
// and compared without regard to case.
bool nameUsed(Connection& conn, const QString& name, int exceptCode = 0);
// The largest depot code plus 1; 1 for an empty table.
int nextCode(Connection& conn);

// Every column that can name a depot by its code: the stock movements, the
// documents (cancelled ones too: they keep the code), the bills on hold, the
// voucher clipboard and the settings' default depot (DEFAULTDEPOT; the
// ParamList 'Depot' row has a refusal of its own). The depot's code never
// changes (an edit keeps it), so only the delete reads this list, and the
// ledger's own (LedgerStore::namedAnywhere) for the ledger that goes with it.
extern const CodeNamer kDepotNamers[5];

// Why the depot cannot be deleted, tested in this order: it is gone ("Record
// not found", focus Cleared), it is the default depot, something names it
// (kDepotNamers, or a document's party or a ledger line its ledger: "Depot
// with reference cannot be deleted"), or its ledger is still named anywhere
// else or by a setting ("Data is in use...... So you can't Delete Now");
// empty when it can. The ledger is the one the depot's row holds; the shown
// code serves only for a row that holds none.
QString deleteRefusal(Connection& conn, int code, const QString& shownLedCode, DepotResult::Field* focus = nullptr);

// Saves a new depot (isNew; the code is taken inside the transaction) or the
// depot with that code, and its ledger under group 58, in one transaction:
// the depot name is unique among depots, the ledger name and (new) code among
// ledgers. A depot is never written without its ledger. An edit of a depot
// gone since it was shown fails with "Record not found" (focus None: the window
// keeps what was typed). The ledger look-up list learns the ledger after the
// commit. `savedCode` gets the depot's code.
DepotResult save(Connection& conn, const DepotEntry& entry, bool isNew, int code = 0, int* savedCode = nullptr);
// Deletes the depot and its ledger in one transaction, after deleteRefusal
// finds nothing, the ledger being the one the depot's row holds. A ledger row
// already gone leaves the remark "deletion  cancelled...".
DepotResult remove(Connection& conn, int code, const QString& shownLedCode);

}  // namespace DepotRows
