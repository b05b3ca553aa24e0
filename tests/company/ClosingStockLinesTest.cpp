// The closing stock of a year as opening-stock lines, over stock and receipts
// stood by hand.

#include "support/BooksCheck.h"
#include "company/ClosingStockLines.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "reports/StockValuationReport.h"
#include "core/stock/StockFixtures.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace stockfx;

class ClosingStockLinesTest : public CompanyDbTest {
protected:
    const QDate from{2026, 4, 1};
    const QDate to{2027, 3, 31};

    void SetUp() override {
        clearStockTables(conn());
        conn().execute("DELETE FROM generalledger");
        BooksCheck::standRunningBalances(conn());
        ClosingStockLines::createWorkTable(conn());
        addGroup(conn(), "1");
        for (const char* p : {"A", "B", "C"}) addProduct(conn(), {.code = QString::fromLatin1(p)});
        addProduct(conn(), {.code = "LOST", .group = "99"});
    }
    void TearDown() override { ClosingStockLines::dropWorkTable(conn()); }

    void batch(const QString& p, const QString& b, int cf = 1, const QString& purRate = "0") {
        addBatch(conn(), {.product = p, .batch = b, .cf = cf, .purRate = purRate});
    }
    void stock(const QString& p, const QString& b, double qty, int depot = 1, const QDate& d = QDate(2026, 6, 1)) {
        addMovement(conn(), d, p, b, depot, qty >= 0 ? "Purchase" : "Sales", qty >= 0 ? qty : -qty);
        BooksCheck::standRunningStock(conn());
    }
    void receipt(const QString& type, const QDate& date, const Line& line, bool cancelled = false) {
        ++code_;
        addDocument(conn(), code_, type, code_, date, {line}, cancelled);
        BooksCheck::standPostings(conn());
    }
    // "SlNo PCode BatchCode Qty Rate" of every line written.
    QStringList lines() {
        QStringList out;
        for (Recordset rs = conn().openRecordset("SELECT SlNo, PCode, BatchCode, Qty, Rate, Code, cf FROM "
                                                 "TEMPTRANSDETAIL ORDER BY SlNo");
             !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.value(5).toInt(), 1);
            EXPECT_EQ(rs.value(6).toInt(), 1);
            out << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                               Quantity::fromVariant(rs.value(3)).toString(), Money::fromVariant(rs.value(4)).toString()}
                       .join(' ');
        }
        return out;
    }
    int code_ = 0;
};

// A batch bought at two rates, part of it sold, has one value: the year end's
// opening-stock lines, the final accounts' closing stock and the stock
// valuation report take its receipt groups lowest rate first. 50 at 10.00 and
// 50 at 10.40 bought, 10 sold: 50 x 10.00 + 40 x 10.40 = 916.00 (one layer at
// the average rate, 10.20, would give 918.00).
TEST_F(ClosingStockLinesTest, OneValueForTheYearEndTheFinalAccountsAndTheValuationReport) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    batch("A", "A1");
    receipt("PI", QDate(2026, 5, 1), {.product = "A", .batch = "A1", .qty = 50, .rate = "10"});
    receipt("PI", QDate(2026, 6, 1), {.product = "A", .batch = "A1", .qty = 50, .rate = "10.40"});
    stock("A", "A1", 100);
    stock("A", "A1", -10, 1, QDate(2026, 7, 1));
    const Money value = Money::fromText(QStringLiteral("916"));

    EXPECT_EQ(ClosingStockLines::fnCLOSING(conn(), from, to), value);
    EXPECT_EQ(lines(), (QStringList{"1 A A1 50 10", "2 A A1 40 10.4"}));
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), value);
    StockValuationReport::Criteria c;
    c.scope = StockValuationReport::Scope::All;
    c.asOn = to;
    c.periodFrom = from;
    QStringList rows;
    for (const BookRow& r : StockValuationReport::build(conn(), c).rows) rows << r.text;
    EXPECT_EQ(rows.mid(2), (QStringList{"Name of A|||||", "|A1|50|Single|10.00|500.00", "|A1|40|Single|10.40|416.00",
                                        "|Total|90|||916.00", "", "|Grand Qty|90|Grand Amount ||916.00"}));
}

// A transfer between depots moves stock the batch already holds: it is no
// receipt of the batch, whatever its rate. 10 packs of 10 bought at 12.37
// (1.237 a unit), 4 of them moved to depot 2 at 9.13: the 100 units are 100
// at 1.237 (123.70) for the year end's lines, the final accounts and the
// valuation report alike; counted as a receipt, the transfer would put 40
// units at 0.913 first.
TEST_F(ClosingStockLinesTest, ATransferBetweenDepotsIsNoReceiptOfTheBatch) {
    Restore keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    batch("A", "A1", 10, "12.37");
    receipt("PI", QDate(2026, 5, 1), {.product = "A", .batch = "A1", .qty = 10, .cf = 10, .rate = "12.37"});
    receipt("ST", QDate(2026, 6, 2), {.product = "A", .batch = "A1", .qty = 4, .cf = 10, .rate = "9.13"});
    stock("A", "A1", 100);
    addMovement(conn(), QDate(2026, 6, 2), "A", "A1", 1, "IIssue", 40);
    addMovement(conn(), QDate(2026, 6, 2), "A", "A1", 2, "IReceipt", 40);
    BooksCheck::standRunningStock(conn());
    const Money value = Money::fromText(QStringLiteral("123.70"));

    EXPECT_EQ(ClosingStockLines::fnCLOSING(conn(), from, to), value);
    EXPECT_EQ(lines(), QStringList{"1 A A1 100 1.237"});
    EXPECT_EQ(GiveClosingStockValue(conn(), from, to), value);
    StockValuationReport::Criteria c;
    c.scope = StockValuationReport::Scope::All;
    c.asOn = to;
    c.periodFrom = from;
    const QList<BookRow> rows = StockValuationReport::build(conn(), c).rows;
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().text, "|Grand Qty|100|Grand Amount ||123.70");
}

// Receipts taken by bonus, then pack rate, then cf, while stock remains; stock
// beyond them at the batch's purchase rate; every depot together.
TEST_F(ClosingStockLinesTest, EachBatchIsValuedAgainstItsReceiptsOfTheYear) {
    // 100 pieces at 10.00 and 100 at 12.00 a pack of 10, 150 left (two depots).
    batch("A", "A1", 10, "15");
    receipt("PI", QDate(2026, 5, 1), {.product = "A", .batch = "A1", .qty = 10, .cf = 10, .rate = "12"});
    receipt("OS", from, {.product = "A", .batch = "A1", .qty = 10, .cf = 10, .rate = "10"});
    stock("A", "A1", 120);
    stock("A", "A1", 30, 2);
    // One rate, two bonuses: the lower bonus first; free goods count at the rate.
    batch("B", "B1");
    receipt("PI", QDate(2026, 5, 2), {.product = "B", .batch = "B1", .qty = 5, .freeQty = 1, .rate = "3", .bonus = "2"});
    receipt("SR", QDate(2026, 5, 3), {.product = "B", .batch = "B1", .qty = 4, .rate = "3", .bonus = "1"});
    stock("B", "B1", 7);
    // Exactly its receipts: the walk ends on the last one.
    batch("C", "C1");
    receipt("IR", QDate(2026, 5, 4), {.product = "C", .batch = "C1", .qty = 6, .rate = "2"});
    stock("C", "C1", 6);
    // More than its receipts (a material receipt is none, nor a cancelled or a
    // late purchase): the rest at the purchase rate a base unit, 7.50 / 2.
    batch("C", "C2", 2, "7.5");
    receipt("EX", QDate(2026, 5, 5), {.product = "C", .batch = "C2", .qty = 3, .rate = "4"});
    receipt("MR", QDate(2026, 5, 6), {.product = "C", .batch = "C2", .qty = 9, .rate = "5"});
    receipt("PI", QDate(2026, 5, 7), {.product = "C", .batch = "C2", .qty = 9, .rate = "1"}, true);
    receipt("PI", QDate(2027, 4, 2), {.product = "C", .batch = "C2", .qty = 9, .rate = "1"});
    stock("C", "C2", 10);
    stock("C", "C2", 50, 1, QDate(2027, 4, 2));  // after the closing date
    // A product whose group is missing still carries its stock.
    batch("LOST", "L1", 1, "2");
    stock("LOST", "L1", 4);
    // No stock left, or no batch row: nothing.
    batch("A", "A2");
    receipt("PI", QDate(2026, 5, 8), {.product = "A", .batch = "A2", .qty = 5, .rate = "1"});
    stock("A", "A2", 5);
    stock("A", "A2", -5, 2);
    BooksCheck::leaveUnchecked("movements of a batch whose row is gone, which the lines pass over",
                               BooksCheck::BatchExists);
    receipt("PI", QDate(2026, 5, 9), {.product = "B", .batch = "GONE", .qty = 5, .rate = "1"});
    stock("B", "GONE", 5);

    const Money value = ClosingStockLines::fnCLOSING(conn(), from, to);
    EXPECT_EQ(lines(), (QStringList{"1 A A1 100 1", "2 A A1 50 1.2", "3 B B1 4 3", "4 B B1 3 3", "5 C C1 6 2",
                                    "6 C C2 3 4", "7 C C2 7 3.75", "8 LOST L1 4 2"}));
    EXPECT_EQ(value, Money::fromText("160") + Money(21) + Money(12) + Money(12) + Money::fromText("26.25") + Money(8));
}

// The second computation takes each batch code over all products, least stock
// first, and names the product of each receipt; products without a group stay out.
TEST_F(ClosingStockLinesTest, TheSecondComputationWalksBatchCodesOverEveryProduct) {
    for (const char* p : {"A", "B"}) batch(QString::fromLatin1(p), "S1");
    stock("A", "S1", 30);
    stock("B", "S1", 20);
    receipt("PI", QDate(2026, 5, 1), {.product = "A", .batch = "S1", .qty = 40, .rate = "1"});
    receipt("PI", QDate(2026, 5, 2), {.product = "B", .batch = "S1", .qty = 20, .rate = "2"});
    batch("C", "S0");
    stock("C", "S0", 2);
    receipt("OS", from, {.product = "C", .batch = "S0", .qty = 5, .rate = "3"});
    batch("LOST", "S0");
    stock("LOST", "S0", 9);
    receipt("OS", from, {.product = "LOST", .batch = "S0", .qty = 9, .rate = "1"});

    const Money value = ClosingStockLines::fnCLOSING_2(conn(), from, to);
    EXPECT_EQ(lines(), (QStringList{"1 C S0 2 3", "2 A S1 40 1", "3 B S1 10 2"}));
    EXPECT_EQ(value, Money(66));
}

}  // namespace
