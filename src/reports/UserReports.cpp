#include "reports/UserReports.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/state/TaxSwitches.h"
#include "core/stock/ClosingStock.h"
#include "platform/MsgBox.h"
#include "reports/ReportCells.h"
#include "reports/RowTemplate.h"
#include "reports/PurchaseRegisters.h"
#include "reports/RegisterRows.h"

#include <QHash>
#include <QVector>


void UserReportCriteria::takeCompanySwitches() {
    const TaxSwitches company = TaxSwitches::current();
    taxApplicable = company.taxApplicable;
    taxLabel1 = company.taxName[0];
    taxLabel2 = company.taxName[1];
    taxLabel3 = company.taxName[2];
}

namespace UserReports {

namespace {

using namespace RegisterRows;

const QString kBus = QStringLiteral("Bus");

BookLayout frame(const UserReportCriteria& c, qint16 reportId, const QString& captions, const char* widths,
                 const char* alignments, qint16 paperWidth, qint16 paperHeight, qint16 textWidth = 0) {
    BookLayout l = RegisterRows::frame(reportId, c.heading, captions, QString::fromLatin1(widths),
                                       QString::fromLatin1(alignments), paperWidth, paperHeight);
    l.textWidth = textWidth;
    return l;
}

QString withTaxNames(const char* text, const UserReportCriteria& c) {
    return taxNamesIn(QString::fromLatin1(text), c.taxLabel1, c.taxLabel2, c.taxLabel3);
}

// ---- the bills and their adjustments ----------------------------------------------------

// The add/less lines of every bill the criteria choose, by bill Code, with each
// bill's net (one query; a bill without such lines is absent).
QHash<int, BillAdjustment> adjustments(Connection& conn, const UserReportCriteria& c) {
    const QString g = QStringLiteral("g");
    return billAdjustments(conn, c.filters.bills(kBus, ReportFilters::AllBill),
                           c.sales() ? addLessAmountSql(g) : PurchaseAdjustments::amountSql(g),
                           c.sales() ? QStringLiteral("Bus.LedCodeDr") : QStringLiteral("Bus.LedCodeCr"));
}

struct Bill {
    int code = 0;
    QString vno;    // the first cell: "SI - 12" on the sales side, the number on the purchase side
    QString date;
    QString depot;
    QString party;  // the customer or the supplier
    QString account;
    QString remarks;
    Money amt, addDisc, adj, roundOff; // roundOff: as the bill booked it
};

// The bills of the criteria whose depot and both ledgers exist, in `order`,
// each with its adjustment and its round-off.
QVector<Bill> readBills(Connection& conn, const UserReportCriteria& c, const QString& order,
                        const QHash<int, BillAdjustment>& adj) {
    const bool sales = c.sales();
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, c.filters);
    const SqlWhere w = c.filters.bills(kBus, ReportFilters::AllBill);
    const QString sql =
        QStringLiteral("SELECT Bus.Code, Bus.TransType, Bus.VNo, Bus.TransDate, Acc.LedName AS Dr, Acc1.LedName AS Cr, "
                       "Bus.Amt, IFNULL(Bus.AddDiscount, 0), Bus.Remarks, dep.DName "
                       "FROM TransactionMaster Bus JOIN depot dep ON dep.DCode = Bus.dcode "
                       "JOIN AccountLedger Acc ON Acc.LedCode = Bus.LedCodeDr "
                       "JOIN AccountLedger Acc1 ON Acc1.LedCode = Bus.LedCodeCr WHERE 1 = 1") +
        w.andText() + QStringLiteral(" ORDER BY ") + order;
    QVector<Bill> out;
    conn.streamRows(
        sql, w.values(), [&](const QStringList&, int rows) { out.reserve(rows); },
        [&](QVector<QVariant>&& r) {
            Bill b;
            b.code = r[0].toInt();
            b.vno = sales ? label(r[1].toString(), r[2]) : r[2].toString();
            b.date = date(r[3].toDate());
            const QString dr = stored(r[4]), cr = stored(r[5]);
            b.party = sales ? dr : cr;
            b.account = sales ? cr : dr;
            b.amt = Money::fromVariant(r[6]);
            b.addDisc = Money::fromVariant(r[7]);
            b.remarks = stored(r[8]);
            b.depot = stored(r[9]).trimmed();
            b.adj = adj.value(b.code).amount;
            b.roundOff = roundOffs.value(b.code);
            out.append(std::move(b));
        });
    return out;
}

// What the bill booked to its party; `cents` to two decimals.
Money billTotal(const Bill& b, bool cents) {
    const Money t = partyTotal(b.amt, b.addDisc, b.adj, b.roundOff);
    return cents ? t.roundedHalfAway(2) : t;
}

} // namespace

// ---- the summaries --------------------------------------------------------------------------

UserReport summary(Connection& conn, const UserReportCriteria& c) {
    const bool sales = c.sales();
    UserReport out;
    out.layout = sales ? frame(c, 113,
                               QStringLiteral("VNo|Date|Depot|Customer|Sales Account|Amount|Add Discount|Adj Amt|"
                                              "BillTot|Remarks"),
                               "900|1100|1500|1500|1300|1000|1400|1000|1200|1500", "1|1|1|1|1|7|7|7|7|1", 14000, 8000)
                       : frame(c, 322,
                               QStringLiteral("VNo|Date|Depot|Party|Purchase Account|Amount|Add Discount|Adj Amt|"
                                              "BillTot|Remarks"),
                               "500|1300|1500|1500|1500|1000|1000|1000|1200|2000", "1|1|1|1|1|7|7|7|7|1", 14000, 8000,
                               60);
    const QVector<Bill> bills =
        readBills(conn, c,
                  sales ? QStringLiteral("Bus.VNo, Bus.TransType, Bus.Code")
                        : QStringLiteral("Bus.TransDate, Bus.VNo, Bus.Code"),
                  adjustments(conn, c));
    if (bills.isEmpty()) return out;
    Money amt, addDisc, adj, total;
    for (const Bill& b : bills) {
        const Money t = billTotal(b, !sales);
        out.rows << row(ReportCells::join({b.vno, b.date, b.depot, b.party, b.account, amount(b.amt), amount(b.addDisc),
                                           amount(b.adj), amount(t), b.remarks}));
        amt += b.amt;
        addDisc += b.addDisc;
        adj += b.adj;
        total += t;
    }
    out.rows << row(QStringLiteral("||||Total|") + amount(amt) + QLatin1Char('|') + amount(addDisc) + QLatin1Char('|') +
                        amount(adj) + QLatin1Char('|') + amount(total) + QLatin1Char('|'),
                    kBeige, true);
    return out;
}

// ---- the voucher-wise registers -------------------------------------------------------------

namespace {

// The fields of the voucher-wise and product-wise rows.
enum Field { VNo, Date, Depot, Party, Account, T1, T2, T3, Vat, Cess, Disc, Adj, BillTotal, Remarks, SlNo, Product,
             Batch, Rate, Qty, Free, Amt, Name, Amount, FieldCount };
const QStringList kFields{"vno",  "date",      "depot",   "party", "account", "t1",    "t2",    "t3",
                          "vat",  "cess",      "disc",    "adj",   "billTotal", "remarks", "slNo", "product",
                          "batch", "rate",     "qty",     "free",  "amt",     "name",  "amount"};

// One side's register: its frame and each kind of row.
struct VoucherLayout {
    qint16 reportId;
    const char* captions;    // "%1" ... "%3": the tax names
    const char* widths;
    const char* alignments;
    const char* lineHeader;  // literal text, with the tax names
    const char* adjTitle;    // literal texts
    const char* adjCaption;
    qint32 adjBack;
    const char* adjAdd;      // templates
    const char* adjLess;
    const char* total;
    const char* grand;
    qint32 grandBack;
    // Empty rows before the adjustments, the bill's total and the grand total.
    bool spaced;
    // The quantity sums at the company's decimal places (else plain, as the lines).
    bool formattedQtySums;
};

const char* const kBillRow = "vno|date|depot|party|account||||||disc|adj|billTotal|remarks";
const char* const kLineRow = "|slNo|product|batch|rate|t1|t2|t3|vat|cess|disc|qty|free|amt";

const VoucherLayout kSalesVouchers{
    317,
    "VNo|Date|Depot|Party|Sales Account|%1|%2|%3|VAT|Cess|Discount|Adj Amt|BillTotal|Remarks",
    "900|1200|1500|1500|1500|1000|1000|1000|1000|1000|900|1500|1000|1500",
    "7|7|1|1|7|7|7|7|7|7|7|7|7|7",
    "|SlNo|Product|Batch|Rate|%1|%2|%3|VAT|Cess|Discount|Qty|FreeQty|Amt",
    "||Adjustments||||",
    "||Account|Less|Add|||",
    0,
    "||name||amount|||",
    "||name|amount||||",
    "||||'Bill Total'|t1|t2|t3|vat|cess|disc|qty|free|amt",
    "|||'Grand Total'||t1|t2|t3|vat|cess|disc|qty|free|amt",
    kTan,
    false,
    true};

const VoucherLayout kPurchaseVouchers{
    323,
    "VNo|Date|Depot|Party|Account|%1|%2|%3|VAT|Cess|Discount|Adj Amt|BillTotal|Remarks",
    "900|1200|1500|1500|1500|1000|1000|1000|1000|1000|900|1500|1000|1000",
    "7|7|1|1|7|7|7|7|7|7|7|7|7|7",
    "|SlNo|Product|Batch|Rate|%1|%2|%3|VAT|Cess|Discount|Qty|FreeQty|Amt",
    "||Adjustments||||||",
    "||Account|Less|Add||||",
    kLightBlue,
    "||name||amount||||",
    "||name|amount|||||",
    "||||'Sub Total:'|t1|t2|t3|vat|cess|disc|qty|free|amt",
    "|||'Grand Total:'||t1|t2|t3|vat|cess|disc|||billTotal",
    kBeige,
    true,
    false};


QStringList sumCells(const LineSums& s, bool formattedQty) {
    QStringList v(FieldCount);
    fillSums(v, s,
             {.qty = Qty,
              .free = Free,
              .disc = Disc,
              .amt = Amt,
              .t1 = T1,
              .t2 = T2,
              .t3 = T3,
              .vat = Vat,
              .cess = Cess},
             formattedQty);
    return v;
}

} // namespace

UserReport vouchers(Connection& conn, const UserReportCriteria& c) {
    const VoucherLayout& L = c.sales() ? kSalesVouchers : kPurchaseVouchers;
    UserReport out;
    out.layout = frame(c, L.reportId, withTaxNames(L.captions, c), L.widths, L.alignments, 17000, 8000);

    const bool sales = c.sales();
    const QHash<int, BillAdjustment> adj = adjustments(conn, c);
    const QString order = QStringLiteral("Bus.TransDate, Bus.VNo, Bus.TransType, Bus.Code");
    const QVector<Bill> bills = readBills(conn, c, order, adj);
    if (bills.isEmpty()) return out;
    QList<int> codes;
    for (const Bill& b : bills) codes.append(b.code);

    const RowTemplate billT(kBillRow, kFields), lineT(kLineRow, kFields), totalT(L.total, kFields),
        grandT(L.grand, kFields), addT(L.adjAdd, kFields), lessT(L.adjLess, kFields);
    const QString header = withTaxNames(L.lineHeader, c);
    const BookRow empty = row(QString());

    LineSums bill, run;
    Money billTotals;
    const auto start = [&](int i) {
        if (i > 0) out.rows << empty;
        const Bill& b = bills[i];
        const Money t = billTotal(b, false);
        billTotals += t;
        QStringList v(FieldCount);
        v[VNo] = b.vno;
        v[Date] = b.date;
        v[Depot] = b.depot;
        v[Party] = b.party;
        v[Account] = b.account;
        v[Disc] = amount(b.addDisc);
        v[Adj] = amount(b.adj);
        v[BillTotal] = amount(t);
        v[Remarks] = b.remarks;
        out.rows << row(billT.fill(v));
        out.rows << row(header, kLightBlue, true);
        bill = LineSums();
    };
    const auto finish = [&](int i) {
        const Bill& b = bills[i];
        // A sale's credit adds, a purchase's debit.
        appendBillAdjustments(out.rows, {L.spaced, L.adjTitle, L.adjBack, L.adjCaption, L.adjBack}, adj, b.code, b.adj,
                              sales ? lessT : addT, sales ? addT : lessT, FieldCount, Name, Amount);
        if (L.spaced) out.rows << empty;
        out.rows << row(totalT.fill(sumCells(bill, L.formattedQtySums)), kBeige, true);
        run.add(bill);
    };
    DocumentWalk walk(codes, start, finish, "user-wise register: lines out of the bills' order");

    // Every line of the listed bills (its product existing), in the bills' order.
    const SqlWhere w = c.filters.bills(kBus, ReportFilters::AllBill);
    const QString sql =
        QStringLiteral(
            "SELECT a.Code, a.SlNo, a.BatchCode, b.pName, a.Rate, a.cf, a.Qty, IFNULL(a.FreeQty, 0), "
            "IFNULL(a.Discamt, 0), IFNULL(a.tax, 0), IFNULL(a.tax2, 0), IFNULL(a.ast, 0), "
            "IFNULL(a.vatamt, 0) + ") +
        lineFreeVatSql(QStringLiteral("a")) +
        QStringLiteral(", IFNULL(a.CESSAMT, 0), IFNULL(a.grsamt, 0) FROM TransactionDetail a "
                       "JOIN Product b ON b.pCode = a.PCode JOIN TransactionMaster Bus ON Bus.Code = a.Code "
                       "WHERE 1 = 1") +
        w.andText() + QStringLiteral(" ORDER BY ") + order + QStringLiteral(", a.SlNo");
    QStringList v(FieldCount);
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& r) {
        if (!walk.lineOf(r[0].toInt())) return;
        // A line kept without a factor counts one base unit a unit, as its stock does.
        const Quantity cf = storedPackFactor(r[5]), qty = Quantity::fromVariant(r[6]) * cf,
                       free = Quantity::fromVariant(r[7]);
        LineSums l;
        l.discount = Money::fromVariant(r[8]);
        l.tax1 = Money::fromVariant(r[9]);
        l.tax2 = Money::fromVariant(r[10]);
        l.tax3 = Money::fromVariant(r[11]);
        l.vat = Money::fromVariant(r[12]);
        l.cess = Money::fromVariant(r[13]);
        l.amount = Money::fromVariant(r[14]);
        l.qty = qty;
        l.free = free;
        v = sumCells(l, false);
        v[SlNo] = r[1].toString();
        v[Batch] = stored(r[2]);
        v[Product] = stored(r[3]);
        v[Rate] = amount(baseRate(Money::fromVariant(r[4]), cf));
        out.rows << row(lineT.fill(v));
        bill.add(l);
    });
    walk.finish();

    QStringList g = sumCells(run, L.formattedQtySums);
    g[BillTotal] = amount(billTotals);
    if (L.spaced) out.rows << empty;
    out.rows << row(grandT.fill(g), L.grandBack, true);
    return out;
}

// ---- the product-wise reports ---------------------------------------------------------------

namespace {

struct ProductLayout {
    qint16 reportId;
    const char* captions;
    const char* widths;
    const char* alignments;
    qint16 paperWidth;
    const char* line;
    const char* total;
    const char* grand;
    qint32 grandBack;
    // A grand total only when the lines' amounts sum above 0 (else always).
    bool grandWhenPositive;
    // The grand total's quantity and free sums (formatted).
    bool grandQuantities;
    // An empty row before the grand total.
    bool blankBeforeGrand;
    // The product's name and code trimmed in its heading.
    bool trimmedHeading;
};

const ProductLayout kSalesProducts{
    331, "VNo|Date|Depot|Batch|Rate|Discount|Quantity|Free|Amount", "1000|1200|1500|1200|1700|1200|1200|1000|1500",
    "1|1|1|1|7|7|7|7|7", 13000,
    "vno|date|depot|batch|rate|disc|qty|free|amt",
    "|||'Total: '||disc|qty|free|amt",
    "|||'Grand Total: '||disc|qty|free|amt",
    kTan, true, true, false, false};
const ProductLayout kPurchaseProductsTax{
    164, "VNo|Date|Depot|Batch|Rate|Discount|Quantity|Free|%1|%2|%3|VAT|Cess|Amount",
    "1000|1200|1500|1200|1700|1200|1000|1500|1000|1000|1000|1000|1000|1000", "1|1|1|1|7|7|7|7|7|7|7|7|7|7|7", 16000,
    "vno|date|depot|batch|rate|disc|qty|free|t1|t2|t3|vat|cess|amt",
    "|||'Total:'||disc|qty|free|t1|t2|t3|vat|cess|amt",
    "|||'Grand Total:'||disc|||t1|t2|t3|vat|cess|amt",
    kBeige, false, false, true, true};
const ProductLayout kPurchaseProducts{
    324, "VNo|Date|Depot|Batch|Rate|Discount|Quantity|Free|Amount", "1000|1200|1500|1200|1700|1200|1000|1500|1000",
    "1|1|1|1|7|7|7|7|7", 13000,
    "vno|date|depot|batch|rate|disc|qty|free|amt",
    "|||'Total:'||disc|qty|free|amt",
    "|||'Grand Total:'||disc|||amt",
    kBeige, false, false, true, true};

} // namespace

UserReport products(Connection& conn, const UserReportCriteria& c) {
    const bool sales = c.sales();
    const ProductLayout& L = sales ? kSalesProducts : c.taxApplicable ? kPurchaseProductsTax : kPurchaseProducts;
    UserReport out;
    out.layout = frame(c, L.reportId, withTaxNames(L.captions, c), L.widths, L.alignments, L.paperWidth, 8000);

    const SqlWhere bills = c.filters.bills(kBus, ReportFilters::AllBill);
    // The purchase side tells a user without purchases in the period from one
    // without lines of the products asked.
    if (!sales && conn.scalar(QStringLiteral("SELECT 1 FROM TransactionMaster Bus WHERE 1 = 1") + bills.andText() +
                                  QStringLiteral(" LIMIT 1"),
                              bills.values())
                      .isNull())
        return out;

    SqlWhere w;
    w << bills << c.filters.chosenProduct(QStringLiteral("p"));
    const QString sql =
        QStringLiteral(
            "SELECT p.pCode, p.pName, Bus.TransType, Bus.VNo, Bus.TransDate, dep.DName, a.BatchCode, a.Rate, "
            "a.cf, a.Qty, IFNULL(a.FreeQty, 0), IFNULL(a.Discamt, 0), IFNULL(a.taxamt, 0), "
            "IFNULL(a.tax, 0), IFNULL(a.tax2, 0), IFNULL(a.ast, 0), IFNULL(a.vatamt, 0) + ") +
        lineFreeVatSql(QStringLiteral("a")) +
        QStringLiteral(", IFNULL(a.CESSAMT, 0), IFNULL(a.grsamt, 0) FROM TransactionDetail a "
                       "JOIN Product p ON p.pCode = a.PCode JOIN TransactionMaster Bus ON Bus.Code = a.Code "
                       "JOIN depot dep ON dep.DCode = Bus.dcode WHERE 1 = 1") +
        w.andText() +
        // Sales by their voucher text: "CS - 10" before "CS - 9", both before "SI - 1".
        (sales ? QStringLiteral(" ORDER BY p.pCode, CONCAT(Bus.TransType, ' - ', Bus.VNo), Bus.Code, a.SlNo")
               : QStringLiteral(" ORDER BY p.pCode, Bus.VNo, Bus.Code, a.SlNo"));

    const RowTemplate lineT(L.line, kFields), totalT(L.total, kFields), grandT(L.grand, kFields);
    LineSums product, grand;
    QString current;
    bool any = false;
    const auto closeProduct = [&] {
        if (!any) return;
        out.rows << row(totalT.fill(sumCells(product, false)), kBeige, true);
        grand.qty += product.qty;
        grand.free += product.free;
    };
    QStringList v(FieldCount);
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& r) {
        const QString code = r[0].toString();
        if (!any || code != current) {
            closeProduct();
            any = true;
            current = code;
            product = LineSums();
            const QString name = stored(r[1]);
            out.rows << row(QStringLiteral("Item:|") + ReportCells::cell(L.trimmedHeading ? name.trimmed() : name) +
                                QStringLiteral("|(") + ReportCells::cell(L.trimmedHeading ? code.trimmed() : code) +
                                QStringLiteral(")|||||"),
                            kBeige, true);
        }
        const Money rate = Money::fromVariant(r[7]), disc = Money::fromVariant(r[11]);
        const Quantity cf = storedPackFactor(r[8]), qty = Quantity::fromVariant(r[9]),
                       free = Quantity::fromVariant(r[10]);
        LineSums l;
        l.discount = disc;
        l.qty = qty * cf;
        l.free = free;
        if (sales) {
            l.amount = rate * qty - disc + Money::fromVariant(r[12]);
        } else {
            l.tax1 = Money::fromVariant(r[13]);
            l.tax2 = Money::fromVariant(r[14]);
            l.tax3 = Money::fromVariant(r[15]);
            l.vat = Money::fromVariant(r[16]);
            l.cess = Money::fromVariant(r[17]);
            l.amount = Money::fromVariant(r[18]);
        }
        v = sumCells(l, false);
        v[VNo] = sales ? label(r[2].toString(), r[3]) : r[3].toString();
        v[Date] = date(r[4].toDate());
        v[Depot] = stored(r[5]).trimmed();
        v[Batch] = stored(r[6]);
        v[Rate] = amount(sales ? rate : baseRate(rate, cf));
        out.rows << row(lineT.fill(v));
        product.add(l);
        grand.addFigures(l);
    });
    closeProduct();

    if (!sales && !any) {
        out.rows.clear();
        out.message = QStringLiteral("No record.");
        return out;
    }
    if (L.blankBeforeGrand) out.rows << row(QString());
    if (!L.grandWhenPositive || grand.amount.isPositive()) {
        QStringList g = sumCells(grand, false);
        if (L.grandQuantities) {
            g[Qty] = formatted(grand.qty);
            g[Free] = formatted(grand.free);
        }
        out.rows << row(grandT.fill(g), L.grandBack, true);
    }
    return out;
}

UserReport build(Connection& conn, const UserReportCriteria& c) {
    switch (c.report) {
    case UserReportCriteria::Report::Summary: return summary(conn, c);
    case UserReportCriteria::Report::Vouchers: return vouchers(conn, c);
    case UserReportCriteria::Report::Products: return products(conn, c);
    }
    return {};
}

int failureIcon(const UserReportCriteria& c) {
    const bool stop = c.sales() ? c.report == UserReportCriteria::Report::Products
                                : c.report != UserReportCriteria::Report::Products;
    return stop ? MsgBox::Critical : MsgBox::Information;
}

QString failureTitle(const UserReportCriteria& c) {
    return c.sales() && c.report == UserReportCriteria::Report::Summary ? fnAppTitle() : QString();
}

} // namespace UserReports
