// The year end over a batch moved between depots: the transfer brings no
// stock into the batch, so the new year's opening stock values it against
// the batch's own receipts alone, whatever the transfer's rate.

#include "TradingYear.h"

#include "company/NewCompany.h"
#include "company/YearEnd.h"
#include "core/db/Recordset.h"
#include "core/db/TemplateDatabase.h"
#include "core/state/ProgramState.h"
#include "stock/StockTransferStore.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

class YearEndTransferTest : public CompanyDbTest {
protected:
    const QDate from{2026, 4, 1};
    const QDate to{2027, 3, 31};
    Restore<qint16, qint16> keep_{gDecimalPlaces, gDefaultDepot};
};

// P1's batch B1 (10 a pack): 4 packs brought in at 21.55 (2.155 a unit) and
// 6 bought at 23.73 (2.373), then 3 packs moved to depot 2 at 17.31. Its 100
// units are valued 40 at 2.155 and 60 at 2.373; the depots share that walk
// out from 0 in depot order: depot 1's 70 take 40 at 2.155 and 30 at 2.373,
// depot 2's 30 the last 30 at 2.373. Counted as a receipt, the transfer would
// put 30 units at 1.731 first.
TEST_F(YearEndTransferTest, ATransferIsNoReceiptOfTheBatchItMoves) {
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    Connection& c = conn();
    c.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
    c.execute("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 0)");
    c.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Second Depot', 'DEP2')");
    c.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('S1', 'Supplier One', 24, 0), "
              "('DEP2', 'Second Depot', 58, 0)");

    OpeningStockVoucher os;
    os.date = from;
    os.depot = 1;
    os.lines = {TradingYear::osLine("P1", "B1", 10, "10's", "4", "21.55", "30", "30", QDate(2028, 6, 30))};
    const Outcome opened = OpeningStockStore(c).save(os, true);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    TradingYear::purchaseSave(
        c, TradingYear::purchase("PI", QDate(2026, 5, 10),
                                 {TradingYear::purchaseLine(1, "P1", "B1", "6", "0", 10, "10's", "23.73", QDate(2028, 6, 30))}));

    StockTransferVoucher st;
    st.date = QDate(2026, 6, 10);
    st.fromDepot = 1;
    st.toDepot = 2;
    st.lines = {StockTransferLine{QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("10's"), q("3"), m("17.31"), 10}};
    const Outcome moved = StockTransferStore(c).save(st, true);
    ASSERT_TRUE(moved.ok()) << moved.message().toStdString();

    const QString name = QStringLiteral("yet%1").arg(QCoreApplication::applicationPid());
    const auto drop = [&] {
        TemplateDatabase::dropDatabase(c, name);
        TemplateDatabase::dropDatabase(c, NewCompany::stagingName(name));
    };
    drop();
    const auto dropped = qScopeGuard([&] {
        try {
            drop();
        } catch (...) {
        }
    });
    const Outcome out = YearEnd::fnRunYearEnd(c, name, YearEnd::Closing{dbName(), from, to, to});
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    {
        Connection n;
        n.open(TestServer::connectionString(name));
        QStringList lines;
        for (Recordset rs = n.openRecordset(
                 "SELECT m.dcode, d.PCode, d.BatchCode, d.Qty, d.Rate FROM TransactionMaster m JOIN TransactionDetail d "
                 "ON d.Code = m.Code WHERE m.TransType = 'OS' ORDER BY m.dcode, d.SlNo");
             !rs.eof(); rs.moveNext())
            lines << QStringLiteral("%1 %2 %3 %4 x %5")
                         .arg(rs.value(0).toInt())
                         .arg(rs.text("PCode"), rs.text("BatchCode"), rs.quantity("Qty").toString(),
                              rs.money("Rate").toString());
        EXPECT_EQ(lines, (QStringList{"1 P1 B1 40 x 2.155", "1 P1 B1 30 x 2.373", "2 P1 B1 30 x 2.373"}));
        // 86.20 + 71.19 + 71.19
        EXPECT_EQ(Money::fromVariant(n.scalar("SELECT Balance FROM AccountLedger WHERE LedCode = 'OPSTK'")),
                  m("228.58"));
        EXPECT_EQ(BooksCheck::violations(n), QStringList());
    }
}

}  // namespace
