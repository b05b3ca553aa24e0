#pragma once

#include "stock/StockVoucherNumbers.h"
#include "core/db/Outcome.h"
#include "core/stock/BaseQuantity.h"
#include "core/numbers/Money.h"
#include "stock/StoredItemLine.h"
#include "stock/InternalVoucherTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;
class LedgerLines;

// One item line of an internal voucher: a product batch, the quantity in packs,
// the rate per pack and the batch's conversion factor (base units per pack).
//
// Their save, recall and delete are `stock/InternalVoucherStore`: one transaction moves the depot's
// `Inventory` column (`IIssue`/`IReceipt`) and the running stock by qty x cf, writes the master and detail
// rows and the ledger lines with their running balances.
struct InternalLine {
    QString productCode;
    QString batchCode;
    Quantity qty;
    Money rate;
    Quantity cf = Quantity::fromUnits(1);

    // Rate x quantity at the company's decimals, as the item grid shows it.
    Money amount() const;
    Quantity baseQty() const { return baseQuantity(qty, cf); }
};

// An add or less adjustment against a ledger.
struct InternalAdjustment {
    bool add = true;
    QString ledCode;
    Money amount;
};

// A voucher as the window hands it to the save.
struct InternalVoucher {
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString depotName;    // Particulars of the settings ledger's line and of the adjustment lines
    QString depotLedger;  // the depot's own ledger
    QString salesAcc;     // the ledger the settings name for this kind
    QString salesName;
    QString remarks;
    Money cashDisc;
    QList<InternalLine> lines;
    QList<InternalAdjustment> adjustments;

    Money net() const;
    Money adjustTotal() const;  // the Add amounts less the Less amounts
    Money grandTotal() const { return net() - cashDisc + adjustTotal(); }
};

// What a recall finds.
using StoredInternalLine = StoredItemLine<InternalLine>;
struct StoredAdjustment {
    bool add = true;
    QString ledCode;
    QString ledName;  // empty when the ledger is gone
    Money amount;
};
// Its amount the item lines' total as saved.
struct StoredInternalVoucher : StoredStockVoucher<InternalLine> {
    Money cashDisc;
    QString salesAcc;  // the settings ledger when it was saved
    QList<StoredAdjustment> adjustments;
};

// Saves, recalls and deletes internal issues or receipts on a connection.
//
// A save is one transaction: the depot's stock movement (Inventory), the running
// stock of product and batch, the master and detail rows, the ledger lines with
// the running balances of their ledgers, and the counter. Its ledger lines
// always balance:
//   issue:   settings ledger Cr (G - A), depot ledger Dr G, each Add Cr, each Less Dr
//   receipt: settings ledger Dr (G - A), depot ledger Cr G, each Add Dr, each Less Cr
// where G is the grand total and A the adjustment total (Add less Less).
// Nothing here shows or asks anything.
class InternalVoucherStore : public StockVoucherNumbers {
public:
    InternalVoucherStore(Connection& conn, const InternalVoucherType& type)
        : StockVoucherNumbers(conn, type.transType), type_(type) {}

    const InternalVoucherType& type() const { return type_; }

    // The ledger the company settings name for this kind; none when the row is
    // missing or its value is null or blank.
    struct SettingsLedger {
        QString code;
        QString name;  // empty when no ledger has the code
    };
    std::optional<SettingsLedger> settingsLedger() const;
    QString ledgerName(const QString& ledCode) const;

    // Issue: the product codes of the lines the depot's batch stock does not
    // cover at the voucher date (the stored voucher of the number counted back
    // in), one per short line, in line order.
    QStringList shortProducts(const InternalVoucher& voucher) const;

    // Saves the voucher. New (isNew): the number is taken inside the transaction
    // from the counter. Otherwise the stored voucher of its number is undone and
    // written again under its Code and number, only while it is still the one
    // recalled (else recalledVoucherRefusal's text, nothing written); a line of
    // a batch not on file is refused too (batchNotOnFileText).
    // savedNumber gets the number taken; touchedLedgers the ledger codes whose
    // balances moved (both only when saved).
    Outcome save(const InternalVoucher& voucher, bool isNew, int* savedNumber = nullptr,
                 QStringList* touchedLedgers = nullptr, const StoredInternalVoucher* recalled = nullptr);

    // The stored voucher of the number; none when there is none.
    // Throws DbException on a database failure.
    std::optional<StoredInternalVoucher> recall(int number) const;

    // Deletes the stored voucher: stock, running stock and ledger balances given
    // back, its rows removed, the counter stepped back when it still stands at
    // that number. With `recalled`, only while the stored one is still that one.
    Outcome remove(int number, QStringList* productCodes = nullptr, QStringList* touchedLedgers = nullptr,
                   const StoredInternalVoucher* recalled = nullptr);

private:
    void undoStock(int code, const QDate& date, qint16 depot, QStringList* codes);
    void reverseLedgerLines(int number, QStringList* ledgers);
    void postLine(LedgerLines& lines, int slNo, const QDate& date, int number, const QString& ledCode, const QString& particulars,
                  Money amount, bool debit, const QString& narration, bool adjust, QStringList* ledgers);

    const InternalVoucherType& type_;
};
