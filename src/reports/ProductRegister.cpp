#include "reports/SalesRegisterParts.h"
#include "reports/SalesRegisters.h"

#include "core/db/Connection.h"
#include "core/db/TextRows.h"
#include "reports/GeneralRegisterParts.h"
#include "reports/ReportCells.h"
#include "reports/RowTemplate.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace SalesRegisters {

namespace {

using namespace SalesRows;

enum Field { Label, Date, Depot, Party, DueDays, Batch, Rate, Qty, Free, T1, T2, T3, Vat, Disc, Amt, RefNo, FieldCount };
const QStringList kFields{"label", "date", "depot", "party", "dueDays", "batch", "rate", "qty",
                          "free",  "t1",   "t2",    "t3",    "vat",     "disc",  "amt",  "refNo"};

// A line of the register where it stands: its product's rank, then its
// bill's number, type and Code, then its own number; and its row.
struct PlacedLine {
    int product, vno;
    quint32 type;
    int bill, slNo;
    QString text;

    bool operator<(const PlacedLine& o) const {
        return std::tie(product, vno, type, bill, slNo) < std::tie(o.product, o.vno, o.type, o.bill, o.slNo);
    }
};

// A bill type's place among the types as the server orders them: its letters
// (two; the first four would count) without regard to case.
quint32 typeOrder(std::optional<QByteArrayView> type) {
    quint32 key = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const char ch = type && i < type->size() ? (*type)[i] : 0;
        key = key << 8 | quint8(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    }
    return key;
}

} // namespace

RegisterReport productRegister(Connection& conn, const SalesReportCriteria& c) {
    const bool tax = c.taxApplicable, ret = c.returns;
    RegisterReport out;
    if (tax) {
        out.layout = frame(c, 16,
                           QStringLiteral("VNo|Date|Depot|Party|Batch|Rate|Quantity|Free|") + ReportCells::cell(c.taxLabel1) +
                               QLatin1Char('|') + ReportCells::cell(c.taxLabel2) + QLatin1Char('|') +
                               ReportCells::cell(c.taxLabel3) + QStringLiteral("|VAT|Discount|Amount"),
                           ret ? QStringLiteral("1200|1200|1200|1800|1000|1200|1500|1000|1000|1000|1000|1000|1000|1000")
                               : QStringLiteral("1200|1200|1200|1800|1000|1200|1000|1000|1000|1000|1000|1000|1000|1000"),
                           ret ? QStringLiteral("1|1|1|1|1|7|7|7|7|7|7|7|7|7") : QStringLiteral("1|1|1|1|7|7|7|7|7|7|7|7|7|7"),
                           17500, 9000);
    } else if (ret) {
        // The return layout has its own id (312 stores the sales columns).
        out.layout = frame(c, 413, QStringLiteral("VNo|Date|Depot|Party|Batch|Rate|Quantity|Free|Discount|Amount|RefNo"),
                           QStringLiteral("1200|1200|1200|1200|1000|1200|1000|1000|1000|1000|1000"),
                           QStringLiteral("1|1|1|1|1|7|7|7|7|7|7"), 15000, 9000);
    } else {
        out.layout = frame(c, 312, QStringLiteral("VNo|Date|Depot|Party|DueDays|Batch|Rate|Quantity|Free|Discount|Amount|RefNo"),
                           QStringLiteral("1200|1200|1200|1200|900|1000|1200|1000|1000|1000|1000|1000"),
                           QStringLiteral("1|1|1|1|7|1|7|7|7|7|7|7"), 15000, 9000);
    }

    // Every line of the period's qualifying bills, product by product (told
    // apart by code), each product's lines in voucher-number order. One product,
    // or a group, or all; with the manufacturer and distributor criteria
    // (a distributor with a manufacturer: the manufacturer's link to it)
    // unless one product is chosen.
    SqlWhere products;
    products << c.filters.chosenProduct(QStringLiteral("p"));
    if (!c.filters.product)
        products << c.filters.productIs(QStringLiteral("p"), ReportFilters::DistributorRule::ManufacturerLink);
    const SqlWhere bills = c.filters.bills(QStringLiteral("Bus"), ReportFilters::Standard | ReportFilters::People |
                                                                      ReportFilters::Depot | ReportFilters::Expired);
    // The lines come in no order and are put in the register's order here: the
    // server's sort of a year's lines with their names costs it a temporary
    // table of them all, more than the join itself. Each product's place in
    // the order of codes is the server's (its rank, by the collation the codes
    // compare in), read with the product, its name and its lines in the one
    // statement. The amounts as text columns, so that a driver handing over
    // converted values never tries them as doubles.
    enum Column { cRank, cPCode, cPName, cBill, cSlNo, cType, cVNo, cDate, cDepot, cParty, cDueDays, cBatch, cRate,
                  cQty, cCf, cFree, cDisc, cT1, cT2, cT3, cVat, cFreeVat, cRefNo };
    const QString sql =
        QStringLiteral("SELECT p.rk, p.pCode, p.pName, Bus.Code, a.SlNo, Bus.TransType, Bus.VNo, Bus.TransDate, "
                       "dep.DName, %1.LedName, Bus.DueDays, a.BatchCode, CAST(a.Rate AS CHAR), CAST(a.Qty AS CHAR), "
                       "a.cf, CAST(IFNULL(a.FreeQty, 0) AS CHAR), CAST(IFNULL(a.Discamt, 0) AS CHAR), "
                       "CAST(IFNULL(a.tax, 0) AS CHAR), CAST(IFNULL(a.tax2, 0) AS CHAR), CAST(IFNULL(a.ast, 0) AS CHAR), "
                       "CAST(IFNULL(a.vatamt, 0) AS CHAR), CAST(%2 AS CHAR), Bus.RefNo FROM TransactionDetail a "
                       "JOIN (SELECT p.pCode, p.pName, ROW_NUMBER() OVER (ORDER BY p.pCode) AS rk FROM Product p "
                       "WHERE 1 = 1")
                .arg(ret ? QStringLiteral("Acc1") : QStringLiteral("Acc"), lineFreeVatSql(QStringLiteral("a"))) +
        products.andText() +
        QStringLiteral(") p ON p.pCode = a.PCode JOIN TransactionMaster Bus ON Bus.Code = a.Code "
                       "JOIN depot dep ON dep.DCode = Bus.dcode JOIN AccountLedger Acc ON Acc.LedCode = Bus.LedCodeDr "
                       "JOIN AccountLedger Acc1 ON Acc1.LedCode = Bus.LedCodeCr WHERE 1 = 1") +
        bills.andText();

    const char* lineLayout = tax ? "label|date|depot|party|batch|rate|qty|free|t1|t2|t3|vat|disc|amt"
                             : ret ? "label|date|depot|party|batch|rate|qty|free|disc|amt|refNo"
                                   : "label|date|depot|party|dueDays|batch|rate|qty|free|disc|amt|refNo";
    const char* totalLayout = tax ? "|||||'%1'|qty|free|t1|t2|t3|vat|disc|amt"
                              : ret ? "|||||'%1'|qty|free|disc|amt|"
                                    : "||||||'%1'|qty|free|disc|amt|";
    const RowTemplate lineT(lineLayout, kFields);
    const RowTemplate totalT(QString::fromLatin1(totalLayout).arg(QStringLiteral("Total: ")).toLatin1().constData(), kFields);
    const RowTemplate grandT(QString::fromLatin1(totalLayout).arg(QStringLiteral("Grand Total: ")).toLatin1().constData(),
                             kFields);
    const auto totalRow = [&](const RowTemplate& t, const LineSums& s, qint32 back) {
        QStringList v(FieldCount);
        fillSums(v, s,
                 {.qty = Qty, .free = Free, .disc = Disc, .amt = Amt, .t1 = T1, .t2 = T2, .t3 = T3, .vat = Vat});
        out.rows << row(t.fill(v), back, true);
    };

    // Each product met, by its rank: its code, name and the sums of its lines.
    struct Product {
        bool met = false;
        QString code, name;
        LineSums sums;
    };
    std::vector<Product> productsByRank;
    std::vector<PlacedLine> lines;
    eachTextRow(conn, sql, products.values() + bills.values(), [&](const TextRow& r) {
        const int rank = r.whole(cRank);
        if (size_t(rank) >= productsByRank.size()) productsByRank.resize(size_t(rank) + 1);
        Product& product = productsByRank[size_t(rank)];
        if (!product.met) {
            product.met = true;
            product.code = r.text(cPCode);
            product.name = r.text(cPName);
        }
        const Money rate = r.money(cRate), disc = r.money(cDisc);
        const Quantity qty = GeneralRegister::Parts::quantity(r, cQty), free = GeneralRegister::Parts::quantity(r, cFree),
                       cf = GeneralRegister::Parts::quantity(r, cCf);
        const Quantity base = Quantity::fromRaw(decimal4::multiply(qty.raw(), cf.raw()));
        Money a = rate * qty - disc;
        Money x1, x2, x3, vat;
        if (tax) {
            x1 = r.money(cT1);
            x2 = r.money(cT2);
            x3 = r.money(cT3);
            vat = r.money(cVat) + r.money(cFreeVat);
            a += x1 + x3 + vat + x2;
            product.sums.tax1 += x1;
            product.sums.tax2 += x2;
            product.sums.tax3 += x3;
            product.sums.vat += vat;
        }
        product.sums.qty += base;
        product.sums.free += free;
        product.sums.discount += disc;
        product.sums.amount += a;
        // Each cell the layout shows written once, into the row's own text.
        QString text = lineT.fillWith(
            [&](int field, QString& t) {
                switch (Field(field)) {
                case Label: return ReportCells::append(t, label(r.text(cType), r.text(cVNo)));
                case Date: return ReportCells::append(t, date(r.date(cDate)));
                case Depot: return appendStored(t, r, cDepot, true);
                case Party: return appendStored(t, r, cParty, true);
                case DueDays: return appendStored(t, r, cDueDays);
                case Batch: return appendStored(t, r, cBatch);
                case Rate: return ReportCells::append(t, amount(baseRate(rate, cf)));
                case Qty: return ReportCells::append(t, plain(base));
                case Free: return ReportCells::append(t, plain(free));
                case T1: return ReportCells::append(t, amount(x1));
                case T2: return ReportCells::append(t, amount(x2));
                case T3: return ReportCells::append(t, amount(x3));
                case Vat: return ReportCells::append(t, amount(vat));
                case Disc: return ReportCells::append(t, amount(disc));
                case Amt: return ReportCells::append(t, amount(a));
                case RefNo: return appendStored(t, r, cRefNo);
                case FieldCount: return;
                }
            },
            120);
        lines.push_back({rank, r.whole(cVNo), typeOrder(r.cell(cType)), r.whole(cBill), r.whole(cSlNo), std::move(text)});
    });
    if (lines.empty()) return out;
    std::sort(lines.begin(), lines.end());

    out.rows.reserve(qsizetype(lines.size()) + 8);
    LineSums grand;
    int current = -1;
    const auto closeProduct = [&] {
        const LineSums& s = productsByRank[size_t(current)].sums;
        totalRow(totalT, s, kBeige);
        grand.add(s);
    };
    for (PlacedLine& l : lines) {
        if (l.product != current) {
            if (current >= 0) closeProduct();
            current = l.product;
            const Product& p = productsByRank[size_t(current)];
            const QString heading = QStringLiteral("Item:|") + ReportCells::cell(p.name) + QStringLiteral("|(") +
                                    ReportCells::cell(p.code) + QLatin1Char(')');
            if (tax) {
                out.rows << row(QString());
                out.rows << row(heading + QStringLiteral("|||||||||||"), kKhaki, true);
            } else {
                out.rows << row(heading, kBeige, true);
            }
        }
        out.rows << row(std::move(l.text));
    }
    closeProduct();
    totalRow(grandT, grand, kTan);
    return out;
}

} // namespace SalesRegisters
