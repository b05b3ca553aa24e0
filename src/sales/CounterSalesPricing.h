#pragma once

#include "core/numbers/Money.h"
#include "core/stock/LineTaxes.h"
#include "sales/CounterSalesLine.h"
#include "sales/SalesLineEngine.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class Recordset;

// The company's switches that price a counter-bill line.
//
// The lines are priced by `sales/CounterSalesPricing` from the dated slabs (taxes compounded for
// non-medicines, the VAT inside the MRP for medicines); the waiting list loaded into the post grid, and a
// posted voucher recalled into it (each line's batch step and pricing), are read once for all their lines
// (`preload`: batches with categories, slab rows, slab periods), and the stock checks of a bill and of a
// post read their batches' stock together (`computeCheckStocks`, `core/stock/StockMovements.h`); the
// window is `sales/frmCounterSales` (`frmCounterSales.cpp` its controls, opening, widths, keys, the
// clearing of its grids and the lines: a row read and written as a line, priced, its code, batch and unit
// taken; `frmCounterSalesEditors.cpp` the cell editors, the keys between cells and rows, rows added and
// removed; `frmCounterSalesCommands.cpp` Save, Post, Edit, Delete, Clear and the recall;
// `frmCounterSalesParts.h` what they share). Its code box takes a text starting with "0" as a bar code,
// another as a product's code, else (all digits) as a bar code (`findTypedCode`, `ZeroIsBarcode`); Return
// after a bar code that named a batch goes on to the next line, as a scanner's codes come one after
// another.
struct CounterPricingSettings {
    bool vatTaxEnabled = false;  // the VAT slab kind is enabled
    bool discAfter = false;      // the discount is given after tax
    bool salesFree = false;      // free quantities are entered on sales
    bool vatForFree = false;     // VAT is charged on free quantities

    static CounterPricingSettings current();
};

// Prices counter-bill lines from the product's sales-side tax slabs valid on the
// bill date (both ends of a period included). Non-medicine products (category
// 1) carry taxes 1 to 3 compounded, VAT of the sold and of the free quantity on
// the product's VAT basis, cess on the basis the product names, and the
// discount before or after tax. Medicines carry the VAT contained in the MRP,
// loaded onto the batch's sales rate with the cess on that VAT. A free quantity
// is charged nothing: only its VAT (and cess on it), and only while VAT is
// charged on free quantities (the sales line engine's rule). Every amount is
// exact and rounded to two decimals, halves away from zero. A query failure is
// thrown as DbException.
class CounterSalesPricing {
public:
    CounterSalesPricing(Connection& conn, const CounterPricingSettings& settings, const QDate& billDate)
        : conn_(conn), settings_(settings), date_(billDate) {}

    // A batch as pricing and the batch step of a line read it.
    struct Batch {
        bool found = false;
        QDate expiry;
        QString packing;  // as stored (untrimmed; empty for none)
        Money mrp, ptr, salesRate, salesRate2;
        int cf = 1;
        bool nonMedicine = false;  // found, and its product's category is 1

        // The rate of a rate type: 0 sales rate, 1 second sales rate, 2 MRP, 3 PTR.
        Money rateOfType(int rateType) const;
    };

    // Reads at once what pricing these lines asks of the server: their batches
    // with their products' categories, and their products' sales-side slabs
    // with the slabs' periods (one query of each kind, in chunks for a long
    // list). The lines priced afterwards by this object ask nothing more; other
    // lines are read as they come. Throws DbException.
    void preload(const QList<CounterSalesLine>& lines);

    // The batch of a product; not found when there is none. Read with the lines
    // by preload, else on its own.
    Batch batch(const QString& productCode, const QString& batchCode);

    // 1 for a non-medicine product that has the batch; 0 otherwise.
    qint16 category(const QString& productCode, const QString& batchCode);

    // The routine the line's category chooses.
    void price(CounterSalesLine& line);
    // Non-medicine pricing: amount, tax 1 to 3 amounts, VAT (free VAT included,
    // and told apart in freeVatAmt), discount and cess amounts.
    void ProdSlabTaxAmt(CounterSalesLine& line);
    // Medicine pricing: a line without a rate is left as it is. A rate still
    // equal to the batch's sales rate becomes the VAT-inclusive rate. The VAT
    // of the free units charged (in the VAT amount) is told in freeVatAmt.
    void ProdMrpVatAmt(CounterSalesLine& line);

    // The percentages of the product's slabs valid on the bill date (taxes 1 to
    // 3, VAT, cess); 0 for a kind with no valid period. Answers the rate of the
    // discount slab valid on the date (0 when none).
    Money fillSlabPercents(CounterSalesLine& line);

    // VAT of the sold quantity valued on the product's VAT basis rate (MRP, PTR
    // or sales rate of the batch): per base unit when unitFactor is 1, else per
    // pack; less the discount unless the discount is given after tax.
    Money GiveBasisVat(const CounterSalesLine& line, Money vatPercent, Money discount, int unitFactor);
    // VAT of the free quantity, valued per the line's unit (free goods are typed in it).
    Money GiveFreeVat(const CounterSalesLine& line, Money vatPercent);
    // The line's MRP for its unit (per base unit for "Single"); unchanged when
    // the batch is not found.
    void sbSetLineMrp(CounterSalesLine& line);
    // The batch's sales rate for a unit; 0 when the batch is not found.
    Money GiveUnitSalesRate(const QString& productCode, const QString& batchCode, const QString& unit);

    static Money round2(Money m) { return m.roundedHalfAway(2); }

private:
    struct Slabs {
        bool found = false;
        qint16 cessOn = 0;
        qint16 vatOn = 0;  // as GiveVatOn answers: 0 without a slab row, -1 for none named
        QList<LineTaxes::SlabRow> valid;  // rows valid on the bill date, kinds in pricing order
        std::optional<Money> discountAnyDate;  // first row of the discount slab, whatever its dates
    };
    // A product's sales-side productslab row: the slab code of each kind (in
    // pricing order), CessOn and VatOn.
    struct SlabHead {
        bool found = false;
        QVariant kinds[8];
        QVariant cessOn, vatOn;
    };
    // A rate row of slabdet.
    struct SlabPeriod {
        Money rate;
        QDate start, end;
    };
    using PeriodsByCode = QHash<int, QList<SlabPeriod>>;  // each code's rows by SlNo

    Slabs slabs(const QString& productCode);
    // The counter bill's rules of the sales line engine, with the company's switches.
    SalesLineRules rules() const;
    // The batch's price on the product's VAT basis per the line's unit: per base
    // unit when the unit factor is 1, else per pack, to two decimals; 0 when the
    // price is 0 or the factor divides by 0.
    Money basisPrice(const QString& productCode, const Batch& b, int unitFactor);
    qint16 vatOn(const QString& productCode);
    Money basisRate(const QString& productCode, const Batch& b);
    static SlabHead readHead(const Recordset& rs);
    static QVariantList codesOf(const SlabHead& head);
    PeriodsByCode readPeriods(const QVariantList& codes);
    Slabs slabsOf(const SlabHead& head, const PeriodsByCode& periods) const;
    static Batch readBatch(const Recordset& rs);

    Connection& conn_;
    CounterPricingSettings settings_;
    QDate date_;
    // Read by preload, under the codes as the server compares them.
    QHash<QString, Slabs> slabsRead_;
    QHash<QString, Batch> batchesRead_;
};
