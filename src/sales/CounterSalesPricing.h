#pragma once

#include "core/numbers/Money.h"
#include "sales/CounterSalesLine.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The company's switches that price a counter-bill line.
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
// loaded onto the batch's sales rate with the cess on that VAT. Every amount is
// exact and rounded to two decimals, halves away from zero. A query failure is
// thrown as DbException.
class CounterSalesPricing {
public:
    CounterSalesPricing(Connection& conn, const CounterPricingSettings& settings, const QDate& billDate)
        : conn_(conn), settings_(settings), date_(billDate) {}

    // The routine the line's category chooses.
    void price(CounterSalesLine& line);
    // Non-medicine pricing: amount, tax 1 to 3 amounts, VAT (free VAT included),
    // discount and cess amounts.
    void ProdSlabTaxAmt(CounterSalesLine& line);
    // Medicine pricing: a line without a rate is left as it is. A rate still
    // equal to the batch's sales rate becomes the VAT-inclusive rate.
    void ProdMrpVatAmt(CounterSalesLine& line);

    // The percentages of the product's slabs valid on the bill date (taxes 1 to
    // 3, VAT, cess); 0 for a kind with no valid period. Answers the rate of the
    // discount slab valid on the date (0 when none).
    Money fillSlabPercents(CounterSalesLine& line);

    // VAT of the sold quantity valued on the product's VAT basis rate (MRP, PTR
    // or sales rate of the batch): per base unit when unitFactor is 1, else per
    // pack; less the discount unless the discount is given after tax.
    Money GiveBasisVat(const CounterSalesLine& line, Money vatPercent, Money discount, int unitFactor);
    // VAT of the free quantity, always valued per base unit.
    Money GiveFreeVat(const CounterSalesLine& line, Money vatPercent);
    // The line's MRP for its unit (per base unit for "Single"); unchanged when
    // the batch is not found.
    void sbSetLineMrp(CounterSalesLine& line);
    // The batch's sales rate for a unit; 0 when the batch is not found.
    Money GiveUnitSalesRate(const QString& productCode, const QString& batchCode, const QString& unit);

    static Money round2(Money m) { return m.roundedHalfAway(2); }

private:
    struct SlabRow {
        QString kind;  // tax1 tax2 tax3 vat abatment surcharge discount cess
        Money rate;
    };
    struct Slabs {
        bool found = false;
        qint16 cessOn = 0;
        QList<SlabRow> valid;           // rows valid on the bill date, kinds in pricing order
        std::optional<Money> discountAnyDate;  // first row of the discount slab, whatever its dates
    };
    struct Batch {
        bool found = false;
        Money mrp, ptr, salesRate;
        int cf = 1;
    };
    Slabs slabs(const QString& productCode);
    Batch batch(const QString& productCode, const QString& batchCode);
    Money basisRate(const QString& productCode, const Batch& b);

    Connection& conn_;
    CounterPricingSettings settings_;
    QDate date_;
};
