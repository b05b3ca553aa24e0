#pragma once

#include "stock/StockVoucherNumbers.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One line of a delivery note: a product batch issued in packs of `cf` base
// units, priced per pack from one of the four rate types (rateId 0 to 3).
//
// Delivery notes ("DN", goods issued ahead of the invoice): the save, recall and delete are
// `sales/DeliveryNoteStore`, on the same pattern as the stock adjustments (warnings fail the save, the
// counter row is locked and made when missing). A note lowers `Inventory.Sales` and both running stocks by
// quantity × cf and writes no ledger line; a delete is refused while a sales invoice or note, not
// cancelled, keeps the note's number in its `RefNo`; a re-save or delete whose issue row in `Inventory` is
// missing is refused (unless the product was deleted with its rows).
struct DeliveryNoteLine {
    QString productCode;
    QString productName;  // for messages only; not stored
    QString batchCode;
    Quantity qty;         // packs
    int cf = 1;           // base units per pack
    int rateId = 0;
    Money rate;           // per pack

    Quantity baseQty() const { return baseQuantity(qty, cf); }
    // Rate x quantity at the company's decimals, as the item grid shows it.
    Money amount() const;
};

// A note as the window hands it to the save.
struct DeliveryNote {
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString partyCode;    // LedCodeDr
    QString remarks;
    QString refNo;        // FVNO, as typed
    Money cashDisc;
    Money exRate = Money::fromUnits(1);
    QString currencyCode;
    QList<DeliveryNoteLine> lines;

    Money total() const;  // the sum of the line amounts
};

// What a recall finds.
struct StoredDeliveryNoteLine {
    DeliveryNoteLine line;
    QDate expiry;  // null when the batch is gone
    QString manufacturer;  // empty when the product names none
};
struct StoredDeliveryNote {
    int code = 0;
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString partyCode;  // empty when none
    QString remarks;
    QString refNo;
    Money amount;
    Money cashDisc;
    Money exRate;
    QString currencyCode;
    std::optional<QString> salesmanCode;  // Repcode; none when Null
    QList<StoredDeliveryNoteLine> lines;
    QString stamp;  // storedVoucherStamp as recalled
};

// The four rate types of a note line, in their list order; the position is the
// stored RateID. The fourth reads "PTS" for a distributor, else "PTR".
QStringList deliveryRateTypes(bool distributor);
// The ProductBatch column a rate type prices from.
QString deliveryRateColumn(int rateId);
// The position of a rate type's text in the list; 0 for a text it does not hold.
int deliveryRateId(const QString& text, bool distributor);

// What the negative-stock setting makes of batches short of stock.
struct StockVerdict {
    enum Kind { Go, Ask, Refuse } kind = Go;
    QString message;
};
StockVerdict negativeStockVerdict(int mode, const QStringList& productNames);

// Saves, recalls and deletes delivery notes (type "DN") on a connection. A note
// takes its goods out of stock (Inventory.Sales and the running stock of
// product and batch, in base units) and posts nothing to the books. Every save
// and delete is one transaction; a statement that fails or leaves a warning on
// the server rolls the whole work back. Nothing here shows or asks anything.
class DeliveryNoteStore : public StockVoucherNumbers {
public:
    explicit DeliveryNoteStore(Connection& conn) : StockVoucherNumbers(conn, kTransType) {}

    static const QString kTransType;

    // The window opens only when the company names its depot-issue account
    // (ParamList "DepotIssue", type 4, not null), though a note posts nothing to it.
    bool hasDepotIssueAccount() const;

    // The parties a note may go to: the ledgers of "Cash in hand" (group 11)
    // and the groups below it by name, then those of "Sundry Debtors" (group 9)
    // and below by name. Throws DbException on a database failure.
    struct Party {
        QString code;
        QString name;
    };
    QList<Party> parties() const;


    // The names of the products whose batch holds less stock, on or before the
    // note's date over all depots, than the note takes from it (its lines of one
    // batch added up). On a re-save the stored note's own issue counts as stock.
    QStringList shortOfStock(const DeliveryNote& note, bool isNew) const;

    // Saves the note. New: number taken inside the transaction from the counter
    // (made when missing, locked, moved past numbers standing). Re-save: the
    // stored note of that number is taken back and written anew under its Code,
    // only while it is still the one recalled (else recalledVoucherRefusal's
    // text, nothing written). savedNumber gets the number, only when saved.
    Outcome save(const DeliveryNote& note, bool isNew, int* savedNumber = nullptr,
                 const StoredDeliveryNote* recalled = nullptr);

    std::optional<StoredDeliveryNote> recall(int number) const;

    // The number of a sales invoice or note, not cancelled, whose RefNo is this
    // note's number; none when nothing refers to it.
    std::optional<int> referredBy(int number) const;

    // Deletes the note: refused when a document refers to it; its stock given
    // back, its rows removed, the counter stepped back when it still stands at
    // its number. productCodes gets its products, only when deleted. With
    // `recalled`, only while the stored note is still that one.
    Outcome remove(int number, QStringList* productCodes = nullptr, const StoredDeliveryNote* recalled = nullptr);

private:
    void takeBack(int code, const QDate& date, qint16 depot, QStringList* codes);
    void exec(const QString& sql, const QVariantList& params);
};
