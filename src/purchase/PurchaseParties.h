#pragma once

#include "core/hooks/OwedListRows.h"
#include <QList>
#include <QString>

#include <optional>

class Connection;

// What the purchase window's header pickers list and show.
namespace PurchaseParties {

struct Item {
    QString name; // shown text
    QString code; // item text
    int data = 0; // item data: 1 for a cash ledger
    friend bool operator==(const Item&, const Item&) = default;
};

// The party list: the ledgers under "Sundry Debtors" (9) and "Sundry Creditors"
// (24) ordered by name, then those under "Cash in hand" (11) ordered by name.
// Two queries. Throws DbException.
QList<Item> partyItems(Connection& conn);
// One item per distributor, in the server's order. Throws DbException.
QList<Item> distributorItems(Connection& conn);

struct LedgerDetails {
    QString address; // Address, a line break, City
    QString dlNo1;
    QString dlNo2;
};
// The ledger's address and licence numbers; none when there is no such ledger.
std::optional<LedgerDetails> ledgerDetails(Connection& conn, const QString& ledCode);

// The due days apply to every party but the built-in cash ledger.
inline bool takesDueDays(const QString& ledCode) {
    return ledCode != QStringLiteral("CA");
}

} // namespace PurchaseParties

// ---- voucher numbers ------------------------------------------------------------

namespace PurchaseVoucherNumbers {

// The largest `column` of the rows of `table` whose `typeColumn` equals the
// type, plus 1; 1 when there is none. Only the document table's own names are
// accepted ("TransactionMaster", "vno", "transtype", any letter case); others
// throw std::invalid_argument. Throws DbException.
qint64 getMaxVNo(Connection& conn, const QString& type, const QString& table, const QString& column,
                 const QString& typeColumn);
// The voucher counter of the type (paramlist) plus 1; 1 when it has no row or
// its value is no number. With `owed` Take, the look-up lists' rows owed ride
// with the read.
qint64 GetParamValue(Connection& conn, const QString& type, OwedRows owed = OwedRows::Leave);
// The number a new document of the type is offered: the larger of the two.
qint64 nextVoucherNumber(Connection& conn, const QString& type, OwedRows owed = OwedRows::Leave);

} // namespace PurchaseVoucherNumbers
