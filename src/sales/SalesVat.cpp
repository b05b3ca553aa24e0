#include "sales/SalesVat.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/TaxLookups.h"

namespace {
// vatper x amount / 100 rounded once, halves away from zero, as "0.00" shows it.
QString vatOf(Money vatper, Money amount) {
    return (vatper * amount).dividedHalfAway(Money(100), 2).toString(2);
}
}  // namespace

bool SalesVat::batchExists(Connection& conn, const QString& code, const QString& batch) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT 1 FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                                      {code.trimmed(), batch.trimmed()});
    return !rs.eof();
}

QVariant SalesVat::GetVatSales(Connection& conn, const QString& strPcode, const QString& strBatch,
                               qint16 intTransType, Money vatper, Money dblTaxableAmount) {
    return vatSalesOf(batchExists(conn, strPcode, strBatch), intTransType, vatper, dblTaxableAmount);
}

QVariant SalesVat::vatSalesOf(bool batchFound, qint16 intTransType, Money vatper, Money dblTaxableAmount) {
    if (!batchFound) return QVariant(0);
    if (intTransType != 0) return QVariant(QString());
    return QVariant(vatOf(vatper, dblTaxableAmount));
}

QVariant SalesVat::GetVatFreeSales(Connection& conn, const QString& strPcode, const QString& strBatch,
                                   qint16 intTransType, Money vatper, Money dblTaxableAmount) {
    if (!batchExists(conn, strPcode, strBatch)) return QVariant(0);
    if (intTransType != 0) return QVariant(QString());
    // GiveVatOn gives 0 (a basis) for a product without a productslab row.
    if (GiveVatOn(conn, strPcode.trimmed(), intTransType) != -1) return QVariant(QString());
    return QVariant(vatOf(vatper, dblTaxableAmount));
}
