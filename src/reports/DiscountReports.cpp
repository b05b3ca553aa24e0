#include "reports/TaxRegisters.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/PurchaseRegisters.h"
#include "reports/RegisterRows.h"

// Discount given and discount received: the documents' line, cash and bill
// discounts, each block totalled, and the net discount.
namespace TaxRegisters {

namespace {

using namespace RegisterRows;

// One block of a discount report: the documents of `kinds`, their party on
// the debit or credit side, with each document's adjustment (joined, one
// query for the block).
struct Block {
    QStringList kinds;
    bool partyOnCredit = false;
    bool received = false;   // discount received: lines with a discount or bonus alone, CashDisc as product discount
    bool purchaseAdjust = false;  // a purchase invoice's add/less lines (PurAdjAmt's rule)
    QString heading;
    bool returns = false;
};

struct BlockSums {
    Money product, bill, net;
};

void block(Connection& conn, const TaxReportCriteria& c, const Block& b, QList<BookRow>& rows, BlockSums& sums) {
    ReportFilters f = c.filters;
    f.kinds = b.kinds;
    const SqlWhere bills = f.bills(QStringLiteral("B"), ReportFilters::Standard);
    const SqlWhere adjBills = f.bills(QStringLiteral("am"), ReportFilters::Standard);
    const QString party = b.partyOnCredit ? QStringLiteral("B.LedCodeCr") : QStringLiteral("B.LedCodeDr");
    // The adjustments: the document's lines flagged as add/less (written 1,
    // read as not 0); a purchase invoice's as PurAdjAmt sums them (on a ledger
    // that exists, other than the supplier's), the others' credits less debits.
    const QString adjustments =
        b.purchaseAdjust
            ? QStringLiteral("SELECT am.Code, SUM(") + PurchaseAdjustments::amountSql(QStringLiteral("g")) +
                  QStringLiteral(") AS AdjAmt FROM transactionmaster am JOIN GeneralLedger g ON g.VNo = am.VNo "
                                 "AND g.VType = am.TransType JOIN AccountLedger gl ON gl.LedCode = g.LedCode "
                                 "WHERE g.blnAdjust <> 0 AND NOT (g.LedCode <=> am.LedCodeCr)") +
                  adjBills.andText() + QStringLiteral(" GROUP BY am.Code")
            : QStringLiteral("SELECT am.Code, SUM(IFNULL(g.CrAmt, 0)) - SUM(IFNULL(g.DbAmt, 0)) AS AdjAmt "
                             "FROM transactionmaster am JOIN GeneralLedger g ON g.VNo = am.VNo "
                             "AND g.VType = am.TransType WHERE g.blnAdjust <> 0") +
                  adjBills.andText() + QStringLiteral(" GROUP BY am.Code");
    QVariantList values = adjBills.values();
    values << bills.values();
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT CONCAT(B.TransType, ' ', B.VNo) AS Vno, A.LedName, B.Amt - IFNULL(B.CashDisc, 0) AS Amt, "
                       "IFNULL(B.CashDisc, 0) AS CashDisc, SUM(IFNULL(C.Discamt, 0)) AS discamt, "
                       "IFNULL(B.AddDiscount, 0) AS AddDiscount, IFNULL(MAX(adj.AdjAmt), 0) AS AdjAmt "
                       "FROM transactionmaster B JOIN AccountLedger A ON A.LedCode = ") +
            party +
            QStringLiteral(" JOIN transactiondetail C ON C.Code = B.Code LEFT JOIN (") + adjustments +
            QStringLiteral(") adj ON adj.Code = B.Code ") + bills.whereText() +
            (b.received ? QStringLiteral(" AND (IFNULL(B.CashDisc, 0) <> 0 OR IFNULL(C.Bonus, 0) <> 0 "
                                         "OR IFNULL(B.AddDiscount, 0) <> 0)")
                        : QString()) +
            QStringLiteral(" GROUP BY B.Code, B.TransType, B.VNo, A.LedName, B.Amt, B.CashDisc, B.AddDiscount, "
                           "B.TransDate ORDER BY B.TransDate, B.VNo, B.Code"),
        values);
    if (rs.eof()) return;
    // A zero shows "0" among the discounts given and as an empty cell among those received.
    const auto cellOf = [&c](Money m) {
        if (m.isZero()) return c.mode == TaxMode::DiscountGiven ? QStringLiteral("0") : QString();
        return amount(m);
    };
    if (b.returns) rows << row(QString());
    BookRow heading = row(b.heading, kBeige, true);
    heading.merge = true;
    rows << heading;
    for (; !rs.eof(); rs.moveNext()) {
        const Money cashDisc = rs.money(QStringLiteral("CashDisc"));
        const Money lineDisc = rs.money(QStringLiteral("discamt"));
        const Money bill = rs.money(QStringLiteral("AddDiscount"));
        // The line discounts are the product discount of a sale; of a sales
        // return and of every purchase document, the cash discount.
        const Money product = b.received || b.returns ? cashDisc : lineDisc;
        sums.product += product;
        sums.bill += bill;
        const bool listed = b.received || (b.returns ? !cashDisc.isZero() || !lineDisc.isZero() || !bill.isZero()
                                                     : !product.isZero() || !bill.isZero());
        if (!listed) continue;
        rows << row(ReportCells::join({rs.text(QStringLiteral("Vno")), rs.text(QStringLiteral("LedName"))}) +
                    QLatin1Char('|') + cellOf(product) + QLatin1Char('|') + cellOf(bill) + QLatin1Char('|') +
                    amount(product + bill));
        sums.net += rs.money(QStringLiteral("Amt")) + rs.money(QStringLiteral("AdjAmt"));
    }
    rows << row(QStringLiteral("|Total|") + cellOf(sums.product) + QLatin1Char('|') + cellOf(sums.bill) +
                    QLatin1Char('|') + amount(sums.bill + sums.product),
                kBeige, true);
}

RegisterReport discount(Connection& conn, const TaxReportCriteria& c, const Block& main, const Block& returns) {
    const bool given = c.mode == TaxMode::DiscountGiven;
    RegisterReport out;
    out.layout = frame(given ? 301 : 302,
                       (given ? QStringLiteral("Discount Given between ") : QStringLiteral("Discount Received between ")) +
                           date(c.filters.from) + QStringLiteral(" and ") + date(c.filters.to),
                       QStringLiteral("VNo|PartyName|Product Disc|Bill Disc|Total Disc"),
                       QStringLiteral("1000|2200|1600|1600|1600"), QStringLiteral("1|1|7|7|7"), 12000, 12000);
    // The company's name at the viewer's default alignment over the discounts
    // given, centred over those received; the address at the default
    // alignment and size, bold on grey.
    out.layout.head = {.nameAlign = given ? 0 : 4, .addressAlign = 0, .addressBold = true, .addressSize = 0};
    BlockSums m, r;
    block(conn, c, main, out.rows, m);
    block(conn, c, returns, out.rows, r);
    if (!(m.net + r.net).isZero())
        out.rows << row((given ? QStringLiteral("|Total Discount Given|||") : QStringLiteral("|Total Discount Received|||")) +
                            amount(m.product + m.bill - r.product - r.bill),
                        kTan, true);
    return out;
}

}  // namespace

RegisterReport discountGiven(Connection& conn, const TaxReportCriteria& c) {
    Block main{{QStringLiteral("SI"), QStringLiteral("CS")}, false, false, false, QStringLiteral("Discount Given"), false};
    Block returns{{QStringLiteral("SR")}, true, false, false, QStringLiteral("Discount in Sales Return"), true};
    TaxReportCriteria given = c;
    given.mode = TaxMode::DiscountGiven;
    return discount(conn, given, main, returns);
}

RegisterReport discountReceived(Connection& conn, const TaxReportCriteria& c) {
    Block main{{QStringLiteral("PI")}, true, true, true, QStringLiteral("Discount Received"), false};
    Block returns{{QStringLiteral("PR")}, false, true, false, QStringLiteral("Discount in Purchase Return"), true};
    TaxReportCriteria received = c;
    received.mode = TaxMode::DiscountReceived;
    return discount(conn, received, main, returns);
}

}  // namespace TaxRegisters
