#pragma once

#include "core/numbers/Money.h"
#include "core/stock/LineTaxes.h"

#include <QList>
#include <QString>

#include <optional>

// The arithmetic of the older sales invoice (frmSalesInvoice) on the figures
// its cells and labels hold: a product line's amount and taxes, the totals
// panel, the payment rows and the spreading of a quantity over batches. The
// window reads its cells into these values and writes the answers back
// through its own display rounding; nothing here reads a table.
//
// Its arithmetic is `sales/OlderInvoiceFigures` (the line through `percentLineTaxes`, VAT on the MRP of
// all units or on the value; the totals panel over complete lines only, the insurance figures too; the
// rounded net halves up; the payment rows' completeness and check; the spreading of a quantity over
// batches by expiry, a shortfall told), its reads are `sales/OlderInvoiceStore` (parties, pay ledgers by
// head, the insurance discount by equal names, batches, stock, a scanned bar code only of a batch on
// offer). Its arithmetic is the older invoice's `OlderInvoiceFigures`, except that a line counts by its
// shown amount and the rounded net goes halves to even (`roundedFigure`, `RoundingMode::HalfToEven`); its
// reads are the older invoice's (`OlderInvoiceStore` over "PS", reading the insurance company's discount
// once per product while the same company stays chosen, `companyDiscount`). Its cancel asks under the
// program's name and a failed one says "Data Deletion failed..." under "Failed"; leaving an add/less row's
// account shows the account's balance (`ShowLedgerBalance`, estimations left out).
namespace OlderInvoiceFigures {

// A product line as its cells read (their leading numbers).
struct Line {
    bool complete = false;  // its mark is empty
    Quantity qty, free;
    Money rate, mrp;
    Money discPercent, discAmount;  // Disc.% and Disc. Amt
    Money taxPercent, astPercent, vatPercent;
    Money amount;                   // the Amount cell
    Money taxAmount, astAmount, vatAmount;
    Money contributionPercent, insuranceDiscPercent;  // the insurance company's, for the line's product group
};

// The line's discount, taxes and amount: with the VAT on the MRP of all its
// units (free ones too) or on its value. The discount is worked from the
// percentage when that is above 0; on the value, a discount typed without a
// percentage stands, on the MRP as mrpDiscount says (by default it is not
// taken off).
LineTaxes::PercentTaxes lineAmount(const Line& line, bool vatOnMrp, bool taxApplicable, int decimals,
                                   LineTaxes::MrpDiscount mrpDiscount = LineTaxes::MrpDiscount::WorkedExact);

// The row-wise pass over a complete line after the totals: on the MRP the
// line is worked again as above; on the value only its tax amounts, on its
// value less the discount cell as it stands, whatever the company's tax
// setting (the amount stays as the line worked it).
LineTaxes::PercentTaxes rowTaxes(const Line& line, bool vatOnMrp, bool taxApplicable, int decimals,
                                 LineTaxes::MrpDiscount mrpDiscount = LineTaxes::MrpDiscount::WorkedExact);

struct Totals {
    Quantity qty;
    Money amount;               // the complete lines' Amount
    Money companyDiscount;      // rate x insurance discount % x quantity
    Money companyContribution;  // amount x contribution %
    Money taxable;              // quantity x rate less the discount, of the lines carrying a tax percentage
    Money nonTaxable;           // the Amount of the lines carrying none
    Money st, ast, vat;         // the tax amounts, while taxes apply
    Money lineDiscount;         // the Disc. Amt cells
};
// Over the complete lines only, the insurance figures too (while a company is
// chosen). A taxed line counts in the taxable value whether or not taxes
// apply, or (taxableOnlyWhileTaxed) only while they do.
Totals totals(const QList<Line>& lines, bool companyChosen, bool taxApplicable, bool taxableOnlyWhileTaxed = false);

// The total amount plus the add/less total less the cash discount.
Money grandTotal(Money amount, Money adjustTotal, Money cashDiscount);
// The net total rounded to whole units, halves up (-12.5 becomes -12).
Money roundedNet(Money net);
// The cash discount as a percentage of the total amount, at `decimals`; none
// while either is 0 (a total of 0 is never divided by).
std::optional<Money> cashDiscountPercent(Money discount, Money total, int decimals);

// A payment row of the payment grid.
struct PayRow {
    bool marked = true;  // "x" in its mark cell
    QString mode;        // "CA", "CQ", "CC"
    QString number, cardType, account, accountCode;
    QString date;        // cheque date or card expiry as the cell shows it
    Money amount;
    bool hasEntries = false;  // anything typed in its cells from the mode to the amount
};
// Whether the row holds what its mode needs; none for a row of no mode (its
// mark stays as it is). A row whose account names no ledger (code empty or
// "0") is never complete.
std::optional<bool> payRowComplete(const PayRow& row);
// A date as the payment grid shows it ("dd/MMM/yyyy", or "dd/MM/yyyy"):
// whether the text is one, and the day it names (invalid for none).
bool isPaymentDate(const QString& text);
QDate paymentDate(const QString& text);

struct PayCheck {
    bool fits = true;         // the complete rows' total is at most the net total less the company's contribution
    bool hasRows = false;     // some row is complete
    QList<int> unsavedRows;   // marked rows holding entries (1 = the first row)
    Money paid;               // the complete rows' total
};
PayCheck checkPayRows(const QList<PayRow>& rows, Money netTotal, Money contribution);

// A card number as the window keeps and stores it: its last four digits.
QString lastFourDigits(const QString& number);

// Repeated lines: a line with the code, batch and packing of an earlier one,
// both with a quantity, is merged into the earlier one (its quantity and its
// free quantity added) and emptied.
struct GridLine {
    QString code, batch, packing;
    Quantity qty, free;
};
struct Merge {
    int into = 0, from = 0;  // indexes into the lines given
    Quantity qty, free;      // the kept line's quantity and free quantity after it
};
// The merges in the order they are made; a merged-away line is not merged again.
QList<Merge> duplicateMerges(QList<GridLine> lines);

// Spreading a quantity over a product's other batches, earliest expiry first.
struct BatchStock {
    QString batch;
    Quantity stock;  // base units at the invoice's depot
};
struct Spread {
    QList<std::pair<QString, Quantity>> lines;  // a batch and the base units it takes
    Quantity shortfall;                         // what no batch could give
};
// `remaining` base units over `batches` in their order: each batch with stock
// gives what it has until nothing remains.
Spread spreadOverBatches(Quantity remaining, const QList<BatchStock>& batches);

}  // namespace OlderInvoiceFigures
