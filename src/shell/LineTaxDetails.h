#pragma once

#include "core/books/LineAmounts.h"
#include "core/hooks/ChargedLines.h"
#include "core/numbers/Money.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/ChargedTaxes.h"
#include "core/stock/TaxLookups.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class Connection;
class Recordset;
class FlexGrid;

// The tax break-up of one product line of a sales or purchase voucher, as the
// sales details window shows it and as the voucher print and the saves read it.
//
// A line is worked from the texts of the voucher grid's cells; the answer is the
// texts of the details grid's cells (by column) and what the line adds to the
// window's seven running totals. A tax cell reads "(rate%) amount", such as
// "(5%) 12.50": the print takes the amount after the ")".
//
// The taxes of a line use the slabs valid on the voucher date (DatedSlabs): one
// period per kind, the one that starts latest.
//
// The sales details window's line taxes (`shell/LineTaxDetails`) work from it and write each tax cell as
// "(rate%) amount"; `TaxCell::parse` reads such a cell back. A slab keeps the product's cess basis as
// stored (`CessOn`, empty read as 0, -1 for none chosen), and one rule, `cessBase`/`lineCess` beside it,
// says what each basis charges the cess on and when (-1 and unknown codes: no cess); the line engines (see
// "Line engines" below) and the details' `LineTaxDetails` (which the voucher print and the purchase save
// read) call it. A line's cess rate is told (details cell, the print's "CESS%", the stored `cess`) only
// where a cess was charged. The company's cess switch (`gBlnCess`) only offers the cess bases in the
// product window: a cess slab and basis a product names are charged whatever the switch, and the sales,
// POS and purchase saves store (`cessamt`) and book ("CES", "CEP") the cess the lines hold, so a voucher
// never falls short of its lines. The purchase area links the `shell` area for work that has no place in
// core yet (the line-tax engine `LineTaxDetails` and the hidden details window of the print).

// The seven running totals of the details window.
using DetailTotals = LineAmounts;

// The company's switches that decide the line taxes.
struct DetailSettings : TaxSwitches {
    // From the program state of the open company.
    static DetailSettings current();
};

// The cells of one voucher-grid row that a line reads (the texts as typed).
struct VoucherLine {
    QString productCode;
    QString batchCode;
    QString quantity, freeQuantity, pack, rate, purchaseRate, discount, mrp, amount;

    // Reads row `row` of a sales (sales side) or purchase (purchase side) voucher grid.
    static VoucherLine fromGrid(const FlexGrid& grid, int row, bool purchaseSide);
    // Reads row `row` of a grid whose window names its columns.
    static VoucherLine fromGrid(const FlexGrid& grid, int row, const ChargedLines::LineColumns& columns);
};

// What one line gives.
struct LineDetails {
    QMap<int, QString> cells;  // details-grid column -> text; columns not written are absent
    DetailTotals totals;       // what the line adds to the running totals
    bool medicine = false;     // worked as a medicine line (VAT and cess only)
    QString error;             // why the line stopped; cells and totals hold what was reached
};

// The details-grid columns.
namespace DetailColumn {
enum : int {
    SlNo = 0, Code = 1, Product = 2, Manufacturer = 3, Expiry = 4, QtyRate = 5, Tax1 = 6, Tax2 = 7, Tax3 = 8,
    Vat = 9, Cess = 10, Pts = 11, Surcharge = 12, DiscPercent = 13, DiscAmount = 14, TotalTax = 15,
    TotalDiscount = 16, Amount = 17, Vatable = 18,
};
}

// "SI" -> "Sales Invoice" ... (any letter case); any other kind comes back unchanged.
QString GetVoucherName(const QString& kind);
// True for "PP", "PI" and "PR" exactly.
bool isPurchaseKind(const QString& kind);
// "(5%) " for a rate of 5, "(12.5%) " for 12.5.
QString slabRateText(Money rate);

// A tax cell read back as the print and the saves read it: the rate between
// "(" and "%)" and the amount after the ")" (leading-number rule, so an empty
// amount is 0). No value for a text that is not a tax cell.
struct TaxCell {
    Money rate;
    Money amount;
    static std::optional<TaxCell> parse(const QString& text);
};

class LineTaxDetails {
public:
    LineTaxDetails(Connection& conn, const DetailSettings& settings, const QString& kind, const QDate& voucherDate);

    // Reads the manufacturers, batches (unless `withBatches` is false),
    // categories and dated slabs of all the lines at once (the line functions
    // read what is missing themselves). Throws DbException.
    void prefetch(const QList<VoucherLine>& lines, bool withBatches = true);

    // 1 for a non-medicine item that has a batch, else 0 (GiveCategory).
    qint16 category(const QString& productCode);

    // A non-medicine line: taxes 1 to 3 on a running base, VAT, surcharge,
    // discount and cess.
    LineDetails LoadDet(const VoucherLine& line);
    // A medicine line: the VAT included in the MRP, and cess on that VAT.
    LineDetails LoadDetMedicine(const VoucherLine& line);
    // The line by its product's category.
    LineDetails load(const VoucherLine& line);
    // A line of a recalled document as it was saved: the percents and amounts
    // it was charged, whatever the slabs and batches say now. A tax percent the
    // line does not keep (saved before the percents were kept) is its slab's.
    LineDetails charged(const VoucherLine& line, const ChargedTaxes& c);

    bool purchaseSide() const { return side_ == 1; }

    // For a save, which stores the rates and amounts alone: the cells only the
    // details window shows (manufacturer, expiry, PTS, quantity x rate,
    // discount amount, the medicine line's surcharge, total tax and discount,
    // vatable) are left out of what the lines give. The other cells and the
    // totals are as ever.
    void leaveOutShownCells() { amountsOnly_ = true; }

    // The read behind prefetch, for a caller that joins it to a statement of
    // its own: its parts (SELECTs of one shape, for UNION ALL) and their
    // values, marked read already; none when nothing is missing. Each row of
    // the parts goes to take(), which tells whether it was one of them (the
    // first column, 0 to 2, marks the part; a caller's own parts use others).
    // Without `withProducts` the products are left to the caller, who reads
    // their rows itself and tells them by knowProduct.
    struct Read {
        QStringList parts;
        QVariantList params;
    };
    Read readFor(const QList<VoucherLine>& lines, bool withBatches = true, bool withProducts = true);
    bool take(const Recordset& row);
    // A product row the caller read itself, its Category as stored: taken as
    // a product with a batch and no manufacturer to show. For a save, whose
    // every line has its batch on file or made before its taxes are worked
    // out, and which keeps no manufacturer.
    void knowProduct(const QString& productCode, const QVariant& category);
    // A batch row as it stands, which the caller read or wrote itself: taken
    // as read (its product as one with a batch); and a known one whose cf and
    // PTR the caller changed.
    void knowBatch(const QString& productCode, const QString& batchCode, const QVariant& expiry, int cf, Money ptr);
    void batchChanged(const QString& productCode, const QString& batchCode, int cf, Money ptr);

private:
    struct Product {
        bool found = false;
        bool categoryOne = false;  // Category 1 (a non-medicine item)
        bool hasBatch = false;
        bool hasManufacturer = false;
        QVariant manufacturer;
    };
    struct Batch {
        QVariant expiry;
        int cf = 1;
        Money ptr;
    };
    struct Working;

    void ensureLoaded(const QList<VoucherLine>& lines, bool withBatches = true);
    // Whether the product (its key) and its slabs are read, and the batch
    // (its key) when one is named: nothing to ask of the server.
    bool known(const QString& productKey, const QString& batchKey = QString()) const;
    void commonSteps(const VoucherLine& line, Working& w, LineDetails& out);
    void CalcLineCess(const QString& kind, const DatedSlab& slab, Working& w, LineDetails& out);
    QString companyAmount(Money value) const;

    Connection& conn_;
    DetailSettings settings_;
    QString kind_;
    QDate date_;
    qint16 side_ = 0;
    bool voucherKind_ = false;  // one of the six voucher kinds
    bool amountsOnly_ = false;
    QHash<QString, Product> products_;      // by product code (lower case)
    QHash<QString, Batch> batches_;         // "pcode|batch" (lower case); absent: no such batch
    QSet<QString> batchesRead_;
    DatedSlabs slabs_;
    QSet<QString> slabsRead_;
};
