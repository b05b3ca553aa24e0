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

// One line of a stock transfer: a product batch, the unit moved (the batch's
// packing, or "Single"), the quantity in that unit, the rate of one such unit
// and the base units in one unit (cf). The line moves qty x cf base units.
//
// The window keeps the transfer it recalled (`StoredStockTransfer`); a re-save or delete goes ahead only
// while the stored transfer is still that one (its stored rows compared through `storedVoucherStamp`, as
// the other stock vouchers: a deleted transfer's Code goes to the next one). A receipt creates its new
// batches inside the same transaction (a failed receipt leaves none), books qty x cf into
// `Inventory.Purchase` and both running stocks, and keeps the supplier's reference in `FVNo`; its delete
// is refused while a purchase invoice, not cancelled, holds the receipt's number in its `FVNo`. Bar-code
// labels go through `stock/BarcodeLabels`, as the opening stock's.
struct StockTransferLine {
    QString productCode;
    QString batchCode;
    QString packing;
    Quantity qty;
    Money rate;
    int cf = 1;

    Quantity baseQty() const { return baseQuantity(qty, cf); }
    // Rate x quantity at the company's decimals, as the item grid shows it.
    Money amount() const;
};

// A transfer as the window hands it to the save: goods moved from one depot
// (the source, whose code FVNo keeps as text) to another (dcode).
struct StockTransferVoucher {
    int number = 0;
    QDate date;
    qint16 fromDepot = 0;
    qint16 toDepot = 0;
    QString remarks;
    Money cashDisc;
    QList<StockTransferLine> lines;

    Money total() const;
};

using StoredStockTransferLine = StoredItemLine<StockTransferLine>;

struct StoredStockTransfer {
    int code = 0;
    StockTransferVoucher voucher;
    QString fromLedger;  // LedCodeCr
    QString toLedger;    // LedCodeDr
    Money amount;        // Amt as stored
    QList<StoredStockTransferLine> lines;
    QString stamp;  // storedVoucherStamp as recalled
};

// A line that moves more than its batch holds at the source depot.
struct ShortTransferLine {
    int index = 0;        // in the voucher's lines
    Quantity stock;       // base units at the source depot
    Quantity coverable;   // whole units of the line's unit that the stock covers (0 when none)
};

// Saves, recalls and deletes stock transfers ("ST"). A transfer is an internal
// issue at the source depot and an internal receipt at the destination
// (Inventory IIssue / IReceipt, base units); it posts no ledger line and leaves
// the running stock of product and batch alone. Every save and delete is one
// transaction; a statement that fails or leaves a server warning rolls it all
// back. Nothing here shows or asks anything.
class StockTransferStore : public StockVoucherNumbers {
public:
    explicit StockTransferStore(Connection& conn) : StockVoucherNumbers(conn, kTransType) {}

    static const QString kTransType;  // "ST"


    // The lines whose base quantity exceeds the batch's stock at the source
    // depot on the date (the stored transfer of this number counted back in).
    // Throws DbException on a database failure.
    QList<ShortTransferLine> shortLines(const StockTransferVoucher& voucher) const;

    // Saves the transfer. New: the number comes from the "ST" counter inside the
    // transaction, the Code is the next one. Otherwise the stored transfer of the
    // number is taken back (movements at its own date and depots) and written
    // again under its Code and number, only while it stands as `recalled` (what
    // recall gave the window; a Code freed by a deletion goes to the next
    // voucher, so the stored rows are compared too, the names read from other
    // tables aside). One deleted at another desk meanwhile (voucherGoneText), or
    // changed there or whose number another transfer took (voucherChangedText),
    // is refused and nothing is written; so is a re-save without `recalled`.
    // Equal depots, no line or a line of a batch not on file
    // (batchNotOnFileText) are refused. savedNumber gets the number taken,
    // only when saved.
    Outcome save(const StockTransferVoucher& voucher, bool isNew, int* savedNumber = nullptr,
                 const StoredStockTransfer* recalled = nullptr);

    std::optional<StoredStockTransfer> recall(int number) const;

    // Deletes the stored transfer: movements taken back, rows removed, counter
    // stepped back when it stands at this number. productCodes gets the products
    // of its lines, only when deleted. With `recalled` (the transfer the window
    // shows), one that no longer stands so (changed at another desk, or deleted
    // and its number taken by another) is refused with voucherChangedDeleteText.
    Outcome remove(int number, QStringList* productCodes = nullptr, const StoredStockTransfer* recalled = nullptr);

private:
    void undoStored(int code, const QDate& date, qint16 fromDepot, qint16 toDepot, QStringList* codes);
    QString depotLedger(qint16 depot) const;
};
