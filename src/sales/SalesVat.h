#pragma once

#include "core/numbers/Money.h"

#include <QString>
#include <QVariant>

class Connection;

// The VAT of a sales value.
class SalesVat {
public:
    // The VAT of a non-medicine line's taxable amount. No productbatch row for the
    // (trimmed) code and batch: the number 0. On the sales side (intTransType 0):
    // the text of vatper x dblTaxableAmount / 100 in the form "0.00". On the
    // purchase side: an empty text, which reads as 0. Throws DbException.
    static QVariant GetVatSales(Connection& conn, const QString& strPcode, const QString& strBatch,
                                qint16 intTransType, Money vatper, Money dblTaxableAmount);
    // GetVatSales's answer once it is known whether the batch is there.
    static QVariant vatSalesOf(bool batchFound, qint16 intTransType, Money vatper, Money dblTaxableAmount);
    // The same, except that the VAT text is given only for a product without a VAT
    // price basis on that side (GiveVatOn -1); any other basis, or no productslab
    // row, gives an empty text.
    static QVariant GetVatFreeSales(Connection& conn, const QString& strPcode, const QString& strBatch,
                                    qint16 intTransType, Money vatper, Money dblTaxableAmount);

    // A result read as a number (empty text is 0).
    static Money value(const QVariant& result) { return Money::fromLeadingNumber(result.toString()); }

    // Whether productbatch holds the (trimmed) code and batch. Throws DbException.
    static bool batchExists(Connection& conn, const QString& code, const QString& batch);
};
