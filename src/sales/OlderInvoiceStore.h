#pragma once

#include "core/hooks/OwedListRows.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "core/stock/BatchLists.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/SalesSave.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// What the older sales windows (the invoice, the estimation, the return)
// read and write. One store serves the three, by the document's type ("SI",
// "PS", "SR"): SalesSave saves, recalls and cancels their documents, each in
// its own plan (SalesDocument::Form: the invoice's ledger plan, the
// estimation's with no stock and ledger lines on no balance, the return's);
// the rest are the look-ups of their header, batches, insurance discount and
// payment rows.
//
// Callers keep: every value is bound and every look-up by name or code
// matches by equality; a failed read throws DbException. What the windows do
// on screen with these rows (the product grid, the code box, the add/less
// grid, the clipboard) is their shared frame's, sales/OlderSalesWindow.h.
class OlderInvoiceStore {
public:
    // The store of the documents of `type`.
    explicit OlderInvoiceStore(Connection& conn, const QString& type = kTransType) : conn_(conn), type_(type) {}

    static const QString kTransType;       // "SI"
    static const QString kEstimationType;  // "PS"

    const QString& transType() const { return type_; }
    // The counter's next number: the type's row of ParamList plus 1, 1 without a row
    // (with `owed` Take, the look-up lists' rows owed ride with the read).
    int nextNumber(OwedRows owed = OwedRows::Leave) const;
    // The document of that number, cancelled ones too, whichever window saved
    // it; none when there is none.
    std::optional<SalesSave::Stored> recall(int number) const;
    // Cancels the document recalled (SalesSave::cancel); `codes` the products
    // whose stock moved back.
    Outcome remove(int number, QStringList* codes, const SalesSave::Stored* recalled);
    // `keepsFreeGoods`: the document came with free goods (a recalled one,
    // or a copy of one) and keeps storing and moving them whatever the
    // company's free-goods switch says now; else the switch decides. The
    // master's `tottax` is the sum of the lines' `taxamt` for all three forms,
    // as the sales window's total-tax box gives it, so a register's value
    // before tax (`Amt` less `tottax`) holds for them too.
    Outcome save(const SalesDocument& doc, bool isNew, SalesSave::Result* result, const SalesSave::Stored* recalled,
                 bool keepsFreeGoods = false);

    // An estimation ("PS") or delivery challan ("DN") the invoice is made
    // from; none when there is none or it is cancelled (an estimation marked
    // anything but 0).
    // - An estimation comes as it was saved, by this window or the sales
    //   window (over SalesSave::recall): its party, its bill's discount, its
    //   currency and its lines as stored, which then stand as stored
    //   (OlderSalesWindow::standsAsStored).
    // - A challan keeps no taxes and no unit, only each line's cf: its lines
    //   read with their batches' percents and come in priced as the same
    //   lines typed (its rate, the batch's MRP), a cf-1 line of a pack batch
    //   as single units, so the merging of repeated lines never adds it to a
    //   pack line of the batch as that many packs.
    struct SourceLine {
        QString productCode, batchCode, packing;
        Quantity qty, free;
        int cf = 1;
        int rateId = -1;
        Money rate, discPercent, discount, taxPercent, astPercent, vatPercent;
    };
    // Its header comes with it as saved: its date, registration, insurance
    // company and due days too; an estimation brings its add/less rows.
    struct Source {
        QString partyCode, doctorCode, salesmanCode, areaCode, remarks, patientName, regNo, companyLedger;
        QDate date;
        qint32 regYear = 0;
        QVariant dueDays;  // null: none stored
        qint16 depot = 0;
        Money cashDiscount;
        QList<SourceLine> lines;                 // a challan's
        QList<SalesSave::StoredLine> stored;     // an estimation's
        QList<SalesSave::StoredAdjustment> adjustments;  // an estimation's
        QString currencyCode = {};
        Money exRate = Money::fromUnits(1);
        QString salesAccount = {};  // the ledger on its credit side
    };
    std::optional<Source> estimation(int number) const;
    std::optional<Source> challan(int number) const;
    // Whether an invoice not cancelled was made from that challan already.
    bool challanInvoiced(int number) const;

    // The sales account of the settings (ParamList "Sales", type 4); empty when none.
    QString salesAccount() const;
    QString ledgerName(const QString& code) const;
    // A party's two drug-licence numbers, trimmed (a missing one empty); none
    // when there is no such ledger.
    std::optional<std::pair<QString, QString>> licences(const QString& ledCode) const;

    struct Party {
        QString code, name;
        bool cash = false;  // a ledger under "Cash in hand"
    };
    // The debtors and creditors by name, then the cash ledgers by name.
    QList<Party> parties() const;
    // The ledgers a pay mode's row may name: cash ("CA", under head 11), banks
    // ("CQ", under head 10), banks taking cards ("CC": their Flag 1). Code, name.
    QList<std::pair<QString, QString>> payLedgers(const QString& mode) const;
    // The cash ledger of the settings (ParamList "Cash", type 4); empty when none.
    QString defaultCash() const;
    // The bank a cheque row proposes (ParamList "Bank", type 4); empty when none.
    QString defaultBank() const;
    // The working insurance companies by name: account code, name and the
    // company's own key (two may share a name, or an account).
    struct WorkingCompany {
        QString code, name;
        qint32 id = 0;
    };
    QList<WorkingCompany> companies() const;

    // The insurance company's discount and contribution for a product's
    // group, the company found by its key (`CompanyID`); else its insurer's.
    // None found: both 0.
    struct Insurance {
        Money contribution, discount;
        bool found = false;
    };
    Insurance insuranceDiscount(const QString& productCode, qint32 companyId) const;

    // A batch's row as a line fills itself from it.
    struct Batch {
        QDate expiry;
        QString packing;  // "Single" when none
        int cf = 0;
        Money salesRate, displayRate, mrp, ptr, tax, ast, vat;
        bool mrpStored = false, ptrStored = false;
        Money rateOf(const QString& key) const;  // "SalesRate", "DisplayRate", "MRP", "PTR"
    };
    std::optional<Batch> batch(const QString& productCode, const QString& batchCode) const;
    // The product's batches that a sale may take (status not 0, not banned,
    // not expired on `date`) with stock over all depots.
    int stockedBatchCount(const QString& productCode, const QDate& date) const;
    // A batch's stock over all depots and dates; none when it has no movement.
    std::optional<Quantity> batchStock(const QString& productCode, const QString& batchCode) const;
    // The product's other batches a sale may take, earliest expiry first, with
    // their stock at the depot.
    QList<OlderInvoiceFigures::BatchStock> otherBatches(const QString& productCode, const QStringList& excluded,
                                                         const QDate& date, qint16 depot) const;
    // The product of a code typed into the code box, with its manufacturer
    // (empty for none) read with it; none when no product has the code.
    std::optional<ProductCodeName> typedProduct(const QString& code) const;
    // The batch a scanned bar code (a text of digits) names, only one the
    // batch list would offer, with its product's manufacturer (empty for none)
    // and the batch's row, read in the one statement.
    struct Scanned {
        QString productCode, productName, batchCode;
        QDate expiry;
        QString manufacturer;
        Batch row;
    };
    std::optional<Scanned> scannedBatch(const QString& barcode, const QDate& date) const;
    // What a text typed into the code box names, in one statement: the
    // product of the code `code` (as typedProduct) and the batch that the bar
    // code `barcode` names (as scannedBatch); the product is the one the text
    // names when there is both. With `withStock`, the batch's stock comes
    // with it (as batchStock gives it).
    struct TypedCode {
        std::optional<ProductCodeName> product;
        std::optional<Scanned> scanned;
        std::optional<Quantity> scannedStock;  // none without movements, or not asked
        // The batch list asked for, of the product the text names (the
        // product's, else the scanned batch's); none when neither is found.
        std::optional<QStringList> batches;
    };
    // Which batches a batch list takes (giveBatchCodes).
    struct BatchListRule {
        bool allBatches = false, withoutStock = false;
        auto operator<=>(const BatchListRule&) const = default;
    };
    // `barcode` is the scanned text (or its number), a bar code when it is
    // all digits (barcodeOfDigits); a null one, or one of other text, asks
    // for the product only. With `list`, the batch list
    // on `date` of the product the text names comes in the same statement.
    TypedCode typedCode(const QString& code, const QVariant& barcode, const QDate& date, bool withStock,
                        std::optional<BatchListRule> list = std::nullopt) const;

private:
    // The ledger code a setting of type 4 names, trimmed; empty when none.
    QString ledgerSetting(const QString& name) const;

    Connection& conn_;
    QString type_;
};
