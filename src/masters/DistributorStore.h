#pragma once

#include "core/db/CodeNamers.h"
#include "core/books/PartyHeads.h"
#include "core/db/DataTable.h"
#include "core/db/Outcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Connection;

// A supplier as the distributor window holds it, every text already trimmed;
// the supplier's own ledger (code, name and the group it is filed under) and
// the codes of the manufacturers it supplies.
struct DistributorEntry {
    QString code, name;
    QString ledCode, ledName;
    int groupCode = 24;
    QString address, city, state, pin, phone, email, mobile, fax, licence;
    QStringList manfCodes;
};

// What a save or delete of a supplier reports: the outcome, and for a refusal
// the box that takes the focus (LedgerName: the ledger name, which the window
// empties first when its name is taken).
struct DistributorResult {
    enum Field { None, Code, Name, LedgerCode, LedgerName };
    Outcome outcome = Outcome::done();
    Field focus = None;
    bool ok() const { return outcome.ok(); }
};

// The reads and saves of the distributor window. Every value is bound; reads
// throw on a server failure.
namespace DistributorRows {

inline const QString kTitle = QStringLiteral("Distributor");
inline const QString kCounter = QStringLiteral("DistCode");
// The creditor group the supplier ledgers are filed under, with its sub-groups.
constexpr int kCreditors = kSundryCreditorsHead;

// The search options, in the order of the window's list.
enum SearchBy { All, ByCode, ByName, ByCity, ByState, ByPhone, ByLicense, ByMobile };

// The captions of the supplier list's thirteen columns; the list carries the
// ledger's group (HeadCode) as a fourteenth column.
QStringList captions();
// The select list and source of the supplier list (for the sort menu).
QString listColumns();
QString listSource();
// The column to sort by for a grid column; empty for none.
QString sortColumn(int gridColumn);

// Suppliers whose ledger exists, in the server's order: every one, the one with
// that code, or those whose column begins with the text (typed wildcards keep
// their meaning; the text is bound).
DataTable list(Connection& conn, int option, const QString& text);
// The supplier with that code, with its ledger's name and group when the ledger
// exists (a supplier without its ledger is found all the same).
std::optional<QVariantList> find(Connection& conn, const QString& code);
int count(Connection& conn);
// The manufacturers linked to the supplier: code and name each, as stored.
QList<QPair<QString, QString>> manufacturers(Connection& conn, const QString& code);
// Every manufacturer's code and name, in the server's order.
QList<QPair<QString, QString>> allManufacturers(Connection& conn);
// The creditor group and every group below it (depth first), code and name.
QList<QPair<int, QString>> creditorGroups(Connection& conn);

// Whether an AccountLedger row has that code, or that name.
bool ledCodeUsed(Connection& conn, const QString& ledCode);
bool ledNameUsed(Connection& conn, const QString& ledName);

// Inserts (isNew) or updates the supplier, its ledger, the "DistCode" counter
// (new only) and its manufacturer links in one transaction, after testing the
// code (new), the name (when it differs from oldName beyond case and blanks),
// the ledger code and name (new). An update of a supplier or ledger that is
// gone is refused. The ledger look-up list learns the ledger after the commit.
DistributorResult save(Connection& conn, const DistributorEntry& entry, bool isNew, const QString& oldName);
// Every column that can name a supplier by its code besides its own
// manufacturer links: the products bought from it. Its ledger has its own list
// (LedgerStore::kLedgerNamers). A supplier's code never changes; the delete
// reads this list.
extern const CodeNamer kDistributorNamers[1];
// Deletes the supplier, its links and its ledger in one transaction; refused
// while its ledger is in use or anything of kDistributorNamers names it. The look-up list forgets the ledger after the commit.
DistributorResult remove(Connection& conn, const QString& code, const QString& ledCode);

}  // namespace DistributorRows
