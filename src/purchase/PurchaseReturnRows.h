#pragma once

#include "core/numbers/Money.h"
#include "purchase/PurchaseStore.h"

#include <QDate>
#include <QString>

#include <functional>

class FlexGrid;

// The grids of the older purchase return (frmPurchaseReturn) as plain work:
// the row arithmetic (taxed by the row's own GST/CST, AST and VAT percents
// through the one line engine, on the value or with the VAT on the MRP), the
// marks of incomplete rows, the tax summary and totals, and the document the
// save takes. Every figure is read from its cell's text (the leading number, 0
// for none) and written through fnFormatNumber.
namespace PurchaseReturnRows {

// flxProduct
enum Col {
    Mark, SlNo, Code, Product, Batch, Expiry, Packing, Cf, PurRate, DiscPer, SalesRate, Mrp, TaxPer, AstPer, VatPer,
    Qty, Free, Amount, TaxAmt, AstAmt, VatAmt, DiscAmt, Cols
};
// flxadjust
enum AdjustCol { AdjMark, AdjSlNo, AddLess, Account, AdjAmount, AdjustCols };

extern const QString kProductFormat;
extern const QString kAdjustFormat;     // as Clear sets it
extern const QString kAdjustWideFormat; // as the recall and the paste set it

// What the company's settings make of a row's arithmetic.
struct Rules {
    bool vatOnMrp = false;      // gBlnVatOnMrp
    bool taxApplicable = false; // gTaxApplicable
    int decimals = 2;           // gDecimalPlaces
    static Rules current();
};

struct RowFigures {
    Money amount, tax, ast, vat, discount;
};
// Calc_Amt: the figures of one row from its rate, discount %, MRP, percents and quantities.
RowFigures rowFigures(const FlexGrid& grid, int row, const Rules& rules);
// The figures into the row's columns 17 to 21.
void writeFigures(FlexGrid& grid, int row, const RowFigures& f);
// ProdShowCross: "x" while the rate, the quantity or the amount reads 0.
bool rowIncomplete(const FlexGrid& grid, int row);

// calc_taxes, over the complete rows, from the amounts their cells show (a
// recalled line's as it was saved).
struct TaxSummary {
    Money discount, taxable, nonTaxable, tax, ast, vat;
};
TaxSummary taxSummary(const FlexGrid& grid);
// The amounts of the complete rows (a row still marked counts nothing).
Money netAmount(const FlexGrid& grid);
// adjshowcross: a row is marked while the save would not post it
// (AddLessRows::posts: its amount reads 0, its account is empty or the
// party's own, or its kind is neither Add nor Less).
bool adjustIncomplete(const FlexGrid& adjust, int row, const QString& partyName);
// Calc_AdjustAmt: "Add" rows add, every other complete row takes off.
Money adjustTotal(const FlexGrid& adjust);

// The expiry cell ("MMM/yyyy", or a whole date): any day of its month; null when it is none.
QDate expiryOf(const QString& cell);

// What the window's header holds for the save.
struct Header {
    int number = 0;
    QDate date;
    qint16 depot = 0;
    QString partyCode, partyName;
    QString returnAccount, returnAccountName;
    QString supplier, invoiceNo, remarks;
    int invoiceReturned = 0; // txtRefNo
    Money billDiscount;      // txtDis
    Money net;               // lblNetAmt
    Money grand;             // lblGrandTotAmt
    Money exRate = Money::fromUnits(1);
    QString currencyCode;
};
// The document of the complete rows for the one purchase store, its totals as
// the header shows them. A row's free
// quantity is counted in its own unit: the document carries it in base units
// (Free x CF), as every purchase document keeps it. `ledgerCode` names the
// ledger of an adjustment row's account.
PurchaseDocument document(const FlexGrid& products, const FlexGrid& adjust, const Header& header, const Rules& rules,
                          bool freeGoods, const std::function<QString(const QString&)>& ledgerCode);

}  // namespace PurchaseReturnRows
