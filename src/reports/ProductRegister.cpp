#include "reports/SalesRegisterParts.h"
#include "reports/SalesRegisters.h"

#include "core/db/Connection.h"
#include "reports/ReportCells.h"
#include "reports/RowTemplate.h"

namespace SalesRegisters {

namespace {

using namespace SalesRows;

enum Field { Label, Date, Depot, Party, DueDays, Batch, Rate, Qty, Free, T1, T2, T3, Vat, Disc, Amt, RefNo, FieldCount };
const QStringList kFields{"label", "date", "depot", "party", "dueDays", "batch", "rate", "qty",
                          "free",  "t1",   "t2",    "t3",    "vat",     "disc",  "amt",  "refNo"};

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
    SqlWhere w;
    w << c.filters.bills(QStringLiteral("Bus"), ReportFilters::Standard | ReportFilters::People |
                                                    ReportFilters::Depot | ReportFilters::Expired)
      << c.filters.chosenProduct(QStringLiteral("p"));
    if (!c.filters.product) w << c.filters.productIs(QStringLiteral("p"), ReportFilters::DistributorRule::ManufacturerLink);
    const QString sql =
        QStringLiteral(
            "SELECT p.pCode, p.pName, a.Rate, a.BatchCode, a.Qty, IFNULL(a.FreeQty, 0), Bus.DueDays, "
            "IFNULL(a.Discamt, 0), a.cf, Bus.TransType, Bus.VNo, Bus.TransDate, Bus.RefNo, "
            "Acc.LedName AS Dr, Acc1.LedName AS Cr, dep.DName, IFNULL(a.tax, 0), IFNULL(a.tax2, 0), "
            "IFNULL(a.ast, 0), IFNULL(a.vatamt, 0), ") +
        lineFreeVatSql(QStringLiteral("a")) +
        QStringLiteral(
            " FROM TransactionDetail a "
            "JOIN Product p ON p.pCode = a.PCode JOIN TransactionMaster Bus ON Bus.Code = a.Code "
            "JOIN depot dep ON dep.DCode = Bus.dcode JOIN AccountLedger Acc ON Acc.LedCode = Bus.LedCodeDr "
            "JOIN AccountLedger Acc1 ON Acc1.LedCode = Bus.LedCodeCr WHERE 1 = 1") +
        w.andText() + QStringLiteral(" ORDER BY p.pCode, Bus.VNo, Bus.TransType, Bus.Code, a.SlNo");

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

    LineSums product, grand;
    QString current;
    bool any = false;
    QStringList v(FieldCount);
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& r) {
        const QString code = r[0].toString();
        if (!any || code != current) {
            if (any) {
                totalRow(totalT, product, kBeige);
                grand.add(product);
            }
            any = true;
            current = code;
            product = LineSums();
            const QString heading = QStringLiteral("Item:|") + ReportCells::cell(stored(r[1])) + QStringLiteral("|(") +
                                    ReportCells::cell(code) + QLatin1Char(')');
            if (tax) {
                out.rows << row(QString());
                out.rows << row(heading + QStringLiteral("|||||||||||"), kKhaki, true);
            } else {
                out.rows << row(heading, kBeige, true);
            }
        }
        const Money rate = Money::fromVariant(r[2]), disc = Money::fromVariant(r[7]);
        const Quantity qty = Quantity::fromVariant(r[4]), free = Quantity::fromVariant(r[5]),
                       cf = Quantity::fromVariant(r[8]);
        const Quantity base = Quantity::fromRaw(decimal4::multiply(qty.raw(), cf.raw()));
        v[Label] = label(r[9].toString(), r[10]);
        v[Date] = date(r[11].toDate());
        v[Depot] = stored(r[15]).trimmed();
        v[Party] = stored(ret ? r[14] : r[13]).trimmed();
        v[DueDays] = stored(r[6]);
        v[Batch] = stored(r[3]);
        v[Rate] = amount(baseRate(rate, cf));
        v[Qty] = plain(base);
        v[Free] = plain(free);
        v[Disc] = amount(disc);
        v[RefNo] = stored(r[12]);
        Money a = rate * qty - disc;
        if (tax) {
            const Money x1 = Money::fromVariant(r[16]), x2 = Money::fromVariant(r[17]), x3 = Money::fromVariant(r[18]);
            const Money vat = Money::fromVariant(r[19]) + Money::fromVariant(r[20]);
            a += x1 + x3 + vat + x2;
            v[T1] = amount(x1);
            v[T2] = amount(x2);
            v[T3] = amount(x3);
            v[Vat] = amount(vat);
            product.tax1 += x1;
            product.tax2 += x2;
            product.tax3 += x3;
            product.vat += vat;
        }
        v[Amt] = amount(a);
        product.qty += base;
        product.free += free;
        product.discount += disc;
        product.amount += a;
        out.rows << row(lineT.fill(v));
    });
    if (!any) return out;
    totalRow(totalT, product, kBeige);
    grand.add(product);
    totalRow(grandT, grand, kTan);
    return out;
}

} // namespace SalesRegisters
