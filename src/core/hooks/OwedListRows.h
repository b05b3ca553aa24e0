#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <optional>

class Connection;

// The rows of the look-up lists (gProductCache, gLedgerCache) that a committed
// save or cancel changed and the lists do not show yet. A window owes them
// after its commit (oweListRows) and takes them with the next read it makes
// anyway (its next document's), as parts of that statement (OwedListRowsRead),
// or with a one-value read (scalarWithOwedListRows); a list about to be shown
// reads the rows still owed first (readOwedListRows). A read that fails leaves
// them owed, so no list goes on showing a balance or a stock from before the
// save as if it were current.
namespace OwedListRows {

// Owes the ledgers' rows (by code) and the products' rows (by code) of the
// lists that exist; empty codes are skipped.
void owe(const QStringList& ledgerCodes, const QStringList& productCodes);
// Whether any row is owed.
bool any();
// Nothing is owed any more to the list (after it is loaded whole).
void forgetLedgers();
void forgetProducts();

}  // namespace OwedListRows

// A read of the rows owed as it stands when made, as parts of a larger
// statement of six columns, the first the part's number. The ledger part's
// columns: part, LedCode, LedName, NULL, NULL, Balance; the product part's:
// part, PCode, PName, ShelfDesc, GenericName, stock (as productListInfoSql).
class OwedListRowsRead {
public:
    OwedListRowsRead();
    bool isEmpty() const { return ledgers_.isEmpty() && products_.isEmpty(); }
    // Asks these rows too (of the lists that exist; empty codes skipped): the
    // rows a save about to be committed will owe, read with a read made
    // before it is (Connection::sendQueryAfterCommit).
    void alsoAsk(const QStringList& ledgerCodes, const QStringList& productCodes);
    // Appends " UNION ALL (...)" parts to `sql` and their codes to `params`.
    void appendParts(QString& sql, QVariantList& params, int ledgerPart, int productPart);
    // Takes a row of that statement when its part is one of the two; false
    // for a row of another part.
    bool take(const QVector<QVariant>& row);
    // The lists updated from the rows taken (a code with no row is left as it
    // stands); the rows asked are owed no more.
    void apply();

private:
    struct Ledger {
        QString code;
        QString name;
        QVariant balance;
    };
    QStringList ledgers_;
    QStringList products_;
    int ledgerPart_ = -1;
    int productPart_ = -1;
    QList<Ledger> ledgerRows_;
    QList<QVector<QVariant>> productRows_;
};

// Reads the rows owed in one statement of their own and updates the lists;
// nothing is sent when none is owed. Throws DbException, the rows still owed.
void readOwedListRows(Connection& conn);

// The one column of the first row of `sql` (null when it gives no row), as
// Connection::scalar reads it, with the rows owed read in the same statement
// and the lists updated from them. Throws DbException, the rows still owed.
QVariant scalarWithOwedListRows(Connection& conn, const QString& sql, const QVariantList& params);

// Whether a read of the next document's takes the rows owed with it.
enum class OwedRows { Leave, Take };
// Connection::scalar's read, the rows owed riding with it when `owed` is Take.
QVariant scalarRead(Connection& conn, const QString& sql, const QVariantList& params, OwedRows owed);
