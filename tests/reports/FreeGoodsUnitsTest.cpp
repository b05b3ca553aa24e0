#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/FreeIssueReport.h"
#include "reports/MovingItems.h"
#include "reports/SalesRegisters.h"
#include "sales/CounterSalesStore.h"
#include "sales/SalesSave.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

const QDate kDay(2026, 4, 3);

// A cash sale of the sales window on kDay at depot 1, without lines.
SalesDocument cashInvoice() {
    SalesDocument d;
    d.type = QStringLiteral("SI");
    d.date = kDay;
    d.partyCode = QStringLiteral("CA");
    d.salesAccount = QStringLiteral("SA");
    d.depotCode = 1;
    return d;
}

// A company with M1 "Amoxil", batch A1 in packs of 10 at 90 a pack, 100 units
// in stock; free goods on sales.
class FreeGoodsUnitsTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product", "CounterSales"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('M1', 'Amoxil', 'G1', 100)"));
        conn().execute(QStringLiteral("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Stock) "
                                      "VALUES ('M1', 'A1', '2028-06-30', 90, 112, 10, 100)"));
        BooksCheck::standOpeningStock(conn());
        BooksCheck::standRunningBalances(conn());  // the lines of an earlier case are gone
        gSalesFree = true;
        gDefaultDepot = 1;
        gUserId = QStringLiteral("clerk");
    }

    Restore<bool, qint16, QString> keep_{gSalesFree, gDefaultDepot, gUserId};
};

}  // namespace

// Two packs of 10 with one pack free, sold on an invoice of the sales window
// (which takes free goods in base units) and at the counter (which takes them
// in the line's unit): both lines keep 10 free units, the registers show 20
// and 10 for each, and stock and the moving items count 30 for each.
TEST_F(FreeGoodsUnitsTest, AnInvoiceAndACounterSaleKeepAndCountFreeGoodsAlike) {
    SalesDocument d = cashInvoice();
    SalesDocument::Line l;
    l.productCode = QStringLiteral("M1");
    l.batchCode = QStringLiteral("A1");
    l.packing = QStringLiteral("10's");
    l.qty = Quantity::fromUnits(2);
    l.freeQty = Quantity::fromUnits(10);
    l.rate = Money::fromUnits(90);
    l.amount = Money::fromUnits(180);
    d.lines = {l};
    d.grossTotal = d.grandTotal = d.netTotal = Money::fromUnits(180);
    ASSERT_TRUE(SalesSave(conn()).save(d, true).ok());

    CounterSalesLine c;
    c.productCode = QStringLiteral("M1");
    c.productName = QStringLiteral("Amoxil");
    c.batchCode = QStringLiteral("A1");
    c.packing = QStringLiteral("10's");
    c.cf = Quantity::fromUnits(10);
    c.qty = Quantity::fromUnits(2);
    c.freeQty = Quantity::fromUnits(1);
    c.rate = Money::fromUnits(90);
    c.amount = Money::fromUnits(180);
    CounterSalesStore store(conn());
    ASSERT_TRUE(store.saveBill({c}, kDay, 1, c.amount).ok());
    CounterPost post;
    post.date = kDay;
    post.lines = store.pendingLines();
    ASSERT_EQ(post.lines.size(), 1);
    post.lines[0].amount = c.amount;
    post.total = c.amount;
    post.userId = gUserId;
    post.salesLedgerName = QStringLiteral("Sales Account");
    post.cashLedgerName = QStringLiteral("Cash");
    ASSERT_TRUE(store.post(post).ok());

    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(m.TransType, ':', d.FreeQty + 0e0) ORDER BY "
                                           "m.TransType) FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code"))
                  .toString(),
              QStringLiteral("CS:10,SI:10"));
    const std::optional<CounterVoucher> recalled = store.recall(1);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->lines.value(0).freeQty, Quantity::fromUnits(1)) << "the counter shows its free pack";
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT CONCAT(p.stock + 0, '|', b.Stock + 0, '|', "
                                           "(SELECT SUM(Sales) + 0 FROM Inventory)) FROM Product p JOIN ProductBatch b "
                                           "ON b.pcode = p.pCode"))
                  .toString(),
              QStringLiteral("40.000|40.000|60.000"));

    // The line rows of the sales register's voucher tab and its counter tab.
    static const QRegularExpression freeLine(QStringLiteral("\\|A1\\|(\\d+)\\|(\\d+)\\|"));
    for (const auto& [kind, tab] : {std::pair{"SI", SalesTab::Voucher}, std::pair{"CS", SalesTab::Counter}}) {
        SCOPED_TRACE(kind);
        SalesReportCriteria cr;
        cr.filters.kinds = {QString::fromLatin1(kind)};
        cr.filters.from = cr.filters.to = kDay;
        cr.tab = tab;
        cr.heading = QStringLiteral("H");
        QStringList lines;
        for (const BookRow& row : SalesRegisters::voucherRegister(conn(), cr).rows) {
            const QRegularExpressionMatch m = freeLine.match(row.text);
            if (m.hasMatch()) lines << m.captured(1) + QLatin1Char('/') + m.captured(2);
        }
        EXPECT_EQ(lines, QStringList{QStringLiteral("20/10")});
    }

    MovingItems::Criteria moving;
    moving.filters.from = moving.filters.to = kDay;
    const QList<MovingItems::Entry> flows = MovingItems::flows(conn(), moving);
    ASSERT_EQ(flows.size(), 1);
    EXPECT_EQ(flows[0].outflow, Quantity::fromUnits(60));
}

// Two packs of 10 with 10 units free and 5 loose units with 1 free, of one
// batch on one invoice: the free issue report shows them in base units, 25
// charged and 11 free (valued at 80 a pack: 88.00), as the stock they moved
// (36 units).
TEST_F(FreeGoodsUnitsTest, TheFreeIssueReportCountsPacksAndLooseUnitsInBaseUnits) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    conn().execute(QStringLiteral("UPDATE ProductBatch SET purrate = 80"));
    SalesDocument d = cashInvoice();
    const auto line = [](int slNo, const char* packing, int qty, int free, int rate) {
        SalesDocument::Line l;
        l.slNo = slNo;
        l.productCode = QStringLiteral("M1");
        l.batchCode = QStringLiteral("A1");
        l.packing = QString::fromLatin1(packing);
        l.qty = Quantity::fromUnits(qty);
        l.freeQty = Quantity::fromUnits(free);
        l.rate = Money::fromUnits(rate);
        l.amount = l.rate * l.qty;
        return l;
    };
    d.lines = {line(1, "10's", 2, 10, 90), line(2, "Single", 5, 1, 9)};
    d.grossTotal = d.grandTotal = d.netTotal = Money::fromUnits(225);
    SalesSave::Result saved;
    ASSERT_TRUE(SalesSave(conn()).save(d, true, &saved).ok());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT SUM(Sales) + 0 FROM Inventory")).toString(), QStringLiteral("36.000"));

    FreeIssueReport::Criteria c;
    c.from = c.to = kDay;
    QStringList rows;
    for (const BookRow& r : FreeIssueReport::build(conn(), c).rows) rows << r.text;
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Cash||03/Apr/2026|%1|Amoxil|25|11|88.00").arg(saved.voucherNo),
                                 "Total:|||||25|11|88.00"}));
}
