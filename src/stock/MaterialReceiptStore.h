#pragma once

#include "stock/StockVoucherNumbers.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/numbers/Money.h"
#include "stock/StoredItemLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One line of a material receipt: a product batch (an existing one, or a new
// one the save creates with this expiry month and cf), the quantity in packs and
// the rate of a pack. Stock rises by qty x cf base units.
struct MaterialReceiptLine {
    QString productCode;
    QString batchCode;
    QDate expiry;  // any day of the expiry month; a new batch expires on its last day
    int cf = 1;
    Quantity qty;
    Money rate;

    Quantity baseQty() const { return baseQuantity(qty, cf); }
    // Rate x quantity at the company's decimals, as the item grid shows it.
    Money amount() const;
};

// A receipt of goods from a supplier into a depot, before the supplier's bill:
// LedCodeCr is the supplier's (or cash) ledger, FVNo the supplier's reference.
struct MaterialReceipt {
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString supplierLedger;
    QString refNo;
    QString remarks;
    Money cashDisc;
    Money exRate;
    QString currencyCode;
    QList<MaterialReceiptLine> lines;

    Money total() const;
};

// Its line's expiry the batch's, as `expiry`.
using StoredMaterialReceiptLine = StoredItemLine<MaterialReceiptLine>;

struct StoredMaterialReceipt {
    int code = 0;
    MaterialReceipt receipt;
    Money amount;  // Amt as stored
    QList<StoredMaterialReceiptLine> lines;
    QString stamp;  // storedVoucherStamp as recalled
};

// Saves, recalls and deletes material receipts ("MR"). A save creates the
// batches its lines name that do not exist yet (with the next bar codes), books
// the packs x cf into Inventory.Purchase at the receipt's depot and into the
// running stock of product and batch, and writes the receipt; all of it in one
// transaction, so a receipt that fails leaves no batch behind. A statement that
// fails or leaves a server warning rolls everything back. Nothing here shows
// or asks anything.
class MaterialReceiptStore : public StockVoucherNumbers {
public:
    explicit MaterialReceiptStore(Connection& conn) : StockVoucherNumbers(conn, kTransType) {}

    static const QString kTransType;  // "MR"


    // The reference of a purchase invoice, not cancelled, that drew the receipt
    // of this number in; empty when none. Throws DbException on a database failure.
    QString drawingInvoice(int number) const;

    // New: the number from the "MR" counter inside the transaction, the next
    // Code. Otherwise the stored receipt of the number is reversed and written
    // again under its Code and number, only while it is still the one recalled
    // (else recalledVoucherRefusal's text, nothing written). savedNumber gets
    // the number taken, only when saved.
    Outcome save(const MaterialReceipt& receipt, bool isNew, int* savedNumber = nullptr,
                 const StoredMaterialReceipt* recalled = nullptr);

    std::optional<StoredMaterialReceipt> recall(int number) const;

    // Deletes the stored receipt unless a purchase invoice drew it in: stock
    // taken back (the batches stay), rows removed, counter stepped back when it
    // stands at this number. productCodes gets the products, only when deleted.
    // With `recalled`, only while the stored receipt is still that one.
    Outcome remove(int number, QStringList* productCodes = nullptr, const StoredMaterialReceipt* recalled = nullptr);

private:
    void undoStored(int code, const QDate& date, qint16 depot, QStringList* codes);
};
