#include "purchase/PurchaseReturnRows.h"

#include "core/books/AddLessRows.h"
#include "core/books/BillBounds.h"

#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/stock/LineTaxes.h"
#include "platform/FlexGrid.h"

#include <QLocale>

namespace PurchaseReturnRows {

const QString kProductFormat = QStringLiteral(
    "   |<SlNo |<Code    |<Product Name                                 |<Batch               |<Expiry             "
    "|<Packing     |<CF      |>PurRate   |>Disc.% |>SalesRate|>MRP     |>GST/CST%   |>AST% |>VAT%|>Qty      |>Free  "
    "|>Amount     |>GST/CST Amt|>AST Amt|>VAT Amt|>Disc. Amt");
const QString kAdjustFormat = QStringLiteral("^   |>SlNo |<Add/ Less     |<Account               |>Amount         ;|x");
const QString kAdjustWideFormat = QStringLiteral(
    "^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ;|x");

namespace {

Money money(const FlexGrid& g, int row, int col) { return Money::fromLeadingNumber(g.TextMatrix(row, col)); }
Quantity quantity(const FlexGrid& g, int row, int col) { return Quantity::fromLeadingNumber(g.TextMatrix(row, col)); }
bool complete(const FlexGrid& g, int row) { return g.TextMatrix(row, Mark).isEmpty(); }

}  // namespace

Rules Rules::current() { return {gBlnVatOnMrp, gTaxApplicable, gDecimalPlaces}; }

RowFigures rowFigures(const FlexGrid& g, int row, const Rules& rules) {
    LineTaxes::PercentLine line;
    line.quantity = quantity(g, row, Qty);
    line.free = quantity(g, row, Free);
    line.rate = money(g, row, PurRate);
    line.mrp = money(g, row, Mrp);
    line.discountPercent = money(g, row, DiscPer);
    line.taxPercent = money(g, row, TaxPer);
    line.astPercent = money(g, row, AstPer);
    line.vatPercent = money(g, row, VatPer);
    const LineTaxes::PercentTaxes t = LineTaxes::percentLineTaxes(
        line, rules.vatOnMrp ? LineTaxes::VatMode::OnMrp : LineTaxes::VatMode::OnValue, rules.taxApplicable,
        rules.decimals);
    return {t.amount, t.tax, t.ast, t.vat, t.discount};
}

void writeFigures(FlexGrid& g, int row, const RowFigures& f) {
    g.setTextMatrix(row, Amount, fnFormatNumber(f.amount));
    g.setTextMatrix(row, TaxAmt, fnFormatNumber(f.tax));
    g.setTextMatrix(row, AstAmt, fnFormatNumber(f.ast));
    g.setTextMatrix(row, VatAmt, fnFormatNumber(f.vat));
    g.setTextMatrix(row, DiscAmt, fnFormatNumber(f.discount));
}

bool rowIncomplete(const FlexGrid& g, int row) {
    return money(g, row, PurRate).isZero() || quantity(g, row, Qty).isZero() || money(g, row, Amount).isZero();
}

TaxSummary taxSummary(const FlexGrid& g) {
    TaxSummary s;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!complete(g, r)) continue;
        const Money discount = money(g, r, DiscAmt);
        if (money(g, r, TaxPer).isZero() && money(g, r, AstPer).isZero() && money(g, r, VatPer).isZero()) {
            s.nonTaxable += money(g, r, Amount);
        } else {
            s.taxable += money(g, r, PurRate) * quantity(g, r, Qty) - discount;
            s.tax += money(g, r, TaxAmt);
            s.ast += money(g, r, AstAmt);
            s.vat += money(g, r, VatAmt);
        }
        s.discount += discount;
    }
    return s;
}

Money netAmount(const FlexGrid& g) {
    Money net;
    for (int r = 1; r < g.Rows(); ++r)
        if (complete(g, r)) net += money(g, r, Amount);
    return net;
}

bool adjustIncomplete(const FlexGrid& a, int row, const QString& partyName) {
    return !AddLessRows::posts({a.TextMatrix(row, AddLess), a.TextMatrix(row, Account), money(a, row, AdjAmount)},
                               partyName);
}

Money adjustTotal(const FlexGrid& a) {
    Money total;
    for (int r = 1; r < a.Rows(); ++r) {
        if (!complete(a, r)) continue;
        if (a.TextMatrix(r, AddLess) == QLatin1String("Add")) total += money(a, r, AdjAmount);
        else total -= money(a, r, AdjAmount);
    }
    return total;
}

QDate expiryOf(const QString& cell) {
    const QString t = cell.trimmed();
    for (const char* f : {"MMM/yyyy", "dd/MMM/yyyy", "MM/yyyy"}) {
        const QDate d = QLocale::c().toDate(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

PurchaseDocument document(const FlexGrid& products, const FlexGrid& adjust, const Header& h, const Rules& rules,
                          bool freeGoods, const std::function<QString(const QString&)>& ledgerCode) {
    PurchaseDocument d;
    d.type = QStringLiteral("PR");
    d.number = h.number;
    d.date = h.date;
    d.depot = h.depot;
    d.partyCode = h.partyCode;
    d.partyName = h.partyName.trimmed();
    d.returnAccount = h.returnAccount;
    d.returnAccountName = h.returnAccountName;
    d.supplierCode = h.supplier;
    d.invoiceNo = h.invoiceNo.trimmed();
    d.sourceNo = h.invoiceReturned;
    d.remarks = h.remarks;
    d.exRate = h.exRate;
    d.currencyCode = h.currencyCode;
    d.discountTotal = h.billDiscount;
    d.net = h.net;
    const Money adjustments = adjustTotal(adjust);
    d.grand = h.grand;
    d.total = h.grand - adjustments;
    Money totalTax;
    for (int r = 1; r < products.Rows(); ++r) {
        if (!complete(products, r)) continue;
        PurchaseDocLine l;
        l.gridRow = r;
        l.productCode = products.TextMatrix(r, Code).trimmed();
        l.batchCode = products.TextMatrix(r, Batch);
        l.expiry = expiryOf(products.TextMatrix(r, Expiry));
        l.packing = products.TextMatrix(r, Packing).trimmed();
        l.cf = quantity(products, r, Cf);
        l.qty = quantity(products, r, Qty);
        // Free goods are returned in the line's unit.
        l.freeQty = freeGoods ? quantity(products, r, Free) * l.cf : Quantity();
        l.purRate = money(products, r, PurRate);
        l.salesRate = money(products, r, SalesRate);
        l.mrp = money(products, r, Mrp);
        l.discount = money(products, r, DiscAmt);
        l.amount = money(products, r, Amount);
        // On the MRP the discount is a share of the value with its taxes, which
        // may pass the value alone (free goods, a rate far under the MRP).
        l.worthBeforeDiscount = BillBounds::worthBeforeDiscount(rules.vatOnMrp, l.amount, l.discount);
        PurchaseDocLine::OwnTaxes own;
        own.taxPercent = money(products, r, TaxPer);
        own.astPercent = money(products, r, AstPer);
        own.vatPercent = money(products, r, VatPer);
        own.discPercent = money(products, r, DiscPer);
        own.taxAmount = money(products, r, TaxAmt);
        own.astAmount = money(products, r, AstAmt);
        own.vatAmount = money(products, r, VatAmt);
        l.tax = own.taxAmount + own.astAmount + own.vatAmount;
        totalTax += l.tax;
        l.ownTaxes = own;
        d.lines << l;
    }
    d.totalTax = totalTax;
    for (int r = 1; r < adjust.Rows(); ++r) {
        if (!complete(adjust, r)) continue;
        const QString kind = adjust.TextMatrix(r, AddLess);
        const QString account = adjust.TextMatrix(r, Account);
        d.adjustments << PurchaseAdjustment{kind, account, ledgerCode(account), money(adjust, r, AdjAmount)};
    }
    return d;
}

}  // namespace PurchaseReturnRows
