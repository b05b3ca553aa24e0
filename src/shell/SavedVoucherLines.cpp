#include "shell/SavedVoucherLines.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"

SavedVoucherLines SavedVoucherLines::load(Connection& conn, const DetailSettings& settings, const QString& billNo,
                                          const QString& kind, const QDate& date, qint16 side) {
    SavedVoucherLines out;
    const QVariant code = conn.scalar(QStringLiteral("SELECT Code FROM transactionmaster WHERE VNo = ? AND TransType = ?"),
                                      {billNo.trimmed(), kind});
    if (code.isNull()) return out;
    out.found = true;

    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT d.PCode, p.pName, b.expirydate, b.PTR, m.ManfName, d.Qty * d.Rate, d.tax, d.tax2, "
                       "d.ast, d.vatamt, d.CESSAMT, d.Discamt, d.tax1per, d.tax2per, d.tax3per, d.vat, d.CESS, d.Discper "
                       "FROM transactiondetail d JOIN transactionmaster t ON t.Code = d.Code "
                       "LEFT JOIN product p ON p.pCode = d.PCode "
                       "LEFT JOIN manufacturer m ON m.ManfCode = p.manfcode "
                       "LEFT JOIN productbatch b ON b.pcode = d.PCode AND b.batchcode = d.BatchCode "
                       "WHERE d.Code = ? AND t.TransType = ? GROUP BY d.SlNo ORDER BY d.SlNo"),
        {code, kind});
    QStringList codes;
    for (; !rs.eof(); rs.moveNext()) codes << rs.value(0).toString();
    const DatedSlabs slabs = DatedSlabs::load(conn, codes, side, date);

    // Kind -> grid column, the stored amount's and percent's columns in the
    // query, and its total.
    struct KindRow {
        const char* kind;
        int column;
        int amountField;   // -1: none (0)
        int percentField;  // -1: none kept (the slab's)
        Money DetailTotals::*total;
    };
    static const KindRow kinds[] = {
        {"Tax1", DetailColumn::Tax1, 6, 12, &DetailTotals::tax1},
        {"Tax2", DetailColumn::Tax2, 7, 13, &DetailTotals::tax2},
        {"Tax3", DetailColumn::Tax3, 8, 14, &DetailTotals::tax3},
        {"Vat", DetailColumn::Vat, 9, 15, &DetailTotals::vat},
        {"Abatment", -1, -1, -1, nullptr},
        {"Surcharge", DetailColumn::Surcharge, -1, -1, nullptr},
        {"Discount", DetailColumn::DiscPercent, 11, 17, &DetailTotals::discount},
        {"Cess", DetailColumn::Cess, 10, 16, &DetailTotals::cess},
    };

    Money taxSum, discountSum;
    int row = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++row;
        QMap<int, QString> cells;
        const QString productCode = rs.value(0).toString();
        const Money rate = Money::fromVariant(rs.value(5));
        const Money discamt = Money::fromVariant(rs.value(11));
        cells[DetailColumn::SlNo] = QString::number(row);
        cells[DetailColumn::Code] = productCode;
        cells[DetailColumn::Product] = rs.value(1).toString();
        cells[DetailColumn::Manufacturer] = rs.value(4).toString();
        const std::optional<QDate> expiry = variantToDate(rs.value(2));
        cells[DetailColumn::Expiry] = formatShortDate(expiry ? *expiry : QDate::currentDate());
        cells[DetailColumn::QtyRate] = rate.toString(2);
        cells[DetailColumn::Cess] = Money::fromVariant(rs.value(10)).toString(2);
        cells[DetailColumn::Pts] = Money::fromVariant(rs.value(3)).toString(2);
        out.totals.amount += rate;

        // A line that keeps the percents it was charged at is captioned with
        // them, each kind it was charged shown; one saved before they were kept
        // with its slabs' valid on the voucher date.
        const bool percentsKept = !rs.value(12).isNull();
        bool discountSlab = false;
        for (int k = 0; k < 8; ++k) {
            const KindRow& kr = kinds[k];
            const Money amount = kr.amountField < 0 ? Money() : Money::fromVariant(rs.value(kr.amountField));
            std::optional<Money> rate;
            if (percentsKept && kr.percentField >= 0) {
                const Money kept = Money::fromVariant(rs.value(kr.percentField));
                if (!kept.isZero() || !amount.isZero()) rate = kept;
            } else if (const auto slab = slabs.find(productCode, QString::fromLatin1(kr.kind))) {
                rate = slab->rate;
            }
            if (!rate) continue;
            if (kr.column >= 0) cells[kr.column] = slabRateText(*rate);
            if (k <= 2) out.headings[kr.column] = settings.taxName[k];
            if (kr.total) out.totals.*kr.total += amount;
            if (k == 6) {
                if (!amount.isZero()) {
                    cells[kr.column] += amount.toString(2);
                    cells[DetailColumn::DiscAmount] = amount.toString(2);
                } else {
                    cells[kr.column].clear();
                    cells[DetailColumn::DiscAmount].clear();
                }
                discountSum += amount;
                discountSlab = true;
            } else {
                if (kr.column >= 0) {
                    if (!amount.isZero())
                        cells[kr.column] += amount.toString(2);
                    else
                        cells[kr.column].clear();
                }
                taxSum += amount;
            }
        }
        if (!discountSlab && !discamt.isZero()) {
            cells[DetailColumn::DiscAmount] = discamt.toString(2);
            out.totals.discount += discamt;
        }
        out.rows << cells;
    }
    if (!out.rows.isEmpty()) {
        out.rows.last()[DetailColumn::TotalTax] = taxSum.toString(2);
        out.rows.last()[DetailColumn::TotalDiscount] = discountSum.toString(2);
    }
    return out;
}
