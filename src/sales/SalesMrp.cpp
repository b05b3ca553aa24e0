#include "sales/SalesMrp.h"

#include "core/books/BillBounds.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"
#include "core/stock/SinglePack.h"

Outcome SalesMrp::FillRowMRP(Connection& conn, SalesLine& line) {
    return fill(conn, line, false);
}

Outcome SalesMrp::FillRowSingleMRP(Connection& conn, SalesLine& line) {
    return fill(conn, line, true);
}

Outcome SalesMrp::fill(Connection& conn, SalesLine& line, bool alwaysSingle) {
    try {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT MRP, cf FROM productbatch WHERE pcode = ? AND batchcode = ?"), {line.code, line.batch});
        if (rs.eof()) return Outcome::done();
        return fillFrom(line, rs.value(QStringLiteral("MRP")), rs.value(QStringLiteral("cf")), alwaysSingle);
    } catch (const std::exception& e) {
        return Outcome::failure(e, kProductName, MsgBox::NoIcon);
    }
}

Outcome SalesMrp::fillFrom(SalesLine& line, const QVariant& storedMrp, const QVariant& storedCf, bool alwaysSingle) {
    try {
        const Money mrp = Money::fromVariant(storedMrp);
        const bool single = alwaysSingle || isSinglePack(line.pack);
        Money value = mrp;
        if (single) value = unitMrp(mrp, Money::fromVariant(storedCf), 2);
        line.mrp = value.toString(2);
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e, kProductName, MsgBox::NoIcon);
    }
}

Money SalesMrp::unitMrp(Money packMrp, Money cf, int decimals) {
    if (cf.isZero()) throw ConversionError(QStringLiteral("Division by zero"));
    return packMrp.dividedHalfAway(cf, decimals);
}

Money SalesPayments::GetPayTotal(const QList<PayRow>& rows) {
    Money total;
    for (const PayRow& r : rows)
        if (r.cell(0) != QLatin1String("x")) total += Money::fromLeadingNumber(r.cell(8));
    return total;
}

bool SalesPayments::VerifyPayGrid(const QList<PayRow>& rows, Money grandTotal, QString& strRows,
                                  bool& blnAnyComplete) {
    blnAnyComplete = false;
    Money paid;
    for (int i = 0; i < rows.size(); ++i) {
        const PayRow& r = rows[i];
        if (r.cell(0) != QLatin1String("x")) {
            blnAnyComplete = true;
            paid += Money::fromLeadingNumber(r.cell(8));
            continue;
        }
        for (int c = 2; c <= 8; ++c)
            if (!r.cell(c).trimmed().isEmpty()) {
                strRows += QString::number(i + 1) + QLatin1Char(',');
                break;
            }
    }
    if (!blnAnyComplete) return true;
    return !BillBounds::paid(QStringLiteral("Payment"), paid, grandTotal);
}

QString SalesPayments::payOverBillMessage() {
    return QStringLiteral("Total Payment amount does not match with the Bill Amount");
}
