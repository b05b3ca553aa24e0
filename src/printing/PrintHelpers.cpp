#include "printing/PrintHelpers.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"

namespace PrintHelpers {

Money GetStPercent(Connection& conn, const QString& pcode, const QString& taxName, bool purchaseSide,
                   const QDate& voucherDate) {
    // The slab column comes from this fixed list only; nothing typed reaches the SQL text.
    static const struct {
        const char* name;
        const char* column;
    } columns[] = {{"tax1", "tax1"}, {"tax2", "tax2"}, {"tax3", "tax3"},
                   {"vat", "vat"},   {"cess", "Cess"}, {"discount", "discount"}};
    const char* column = nullptr;
    for (const auto& c : columns)
        if (taxName.trimmed().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) column = c.column;
    if (!column) return Money();
    const QVariant rate = conn.scalar(
        QStringLiteral("SELECT d.Rate FROM productslab p JOIN slabdet d ON d.Code = p.%1 "
                       "WHERE p.pcode = ? AND p.purchase = ? AND ? BETWEEN d.StartDate AND d.EndDate "
                       "ORDER BY d.StartDate DESC, d.SlNo LIMIT 1")
            .arg(QLatin1String(column)),
        {pcode, purchaseSide ? 1 : 0, voucherDate});
    return rate.isNull() ? Money() : Money::fromVariant(rate);
}

QStringList loadProductFieldLabels(Connection& conn) {
    QStringList labels;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName LIKE "
                                                          "'LblProdFld%' ORDER BY ParamName LIMIT ?"),
                                           {kMaxProductFieldLabels});
         !rs.eof(); rs.moveNext())
        labels << rs.text(QStringLiteral("ParamValue"));
    return labels;
}

QString GetPrn() { return gPrinterPort.trimmed(); }

}  // namespace PrintHelpers
