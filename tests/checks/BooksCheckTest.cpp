// The books check every company-database suite ends with
// (support/BooksCheck.h), on a small hand-made company: whole, it finds
// nothing; each row broken in one way is found and named.
#include "support/BooksCheck.h"
#include "support/TestDatabase.h"

#include "core/db/Recordset.h"

#include <gtest/gtest-spi.h>

namespace {

class BooksCheckTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        // The cases break the books inside transactions they roll back; what
        // stays is whole, and the suite's own check at the end says so too.
        Connection& c = conn();
        c.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                                 "('1', 'Party', 9, 228), ('2', 'Opened', 9, 50)"));
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = -200 WHERE LedCode = 'SA'"));
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = -18 WHERE LedCode = 'VS'"));
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = 40 WHERE LedCode = 'OPSTK'"));
        c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Pill', '1', 7)"));
        c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, OPS, Stock) VALUES "
                                 "('P1', 'B1', 1, 10, 7)"));
        c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) VALUES "
                                 "('2023-04-01', 'P1', 'B1', 1, 10, 0), ('2023-04-05', 'P1', 'B1', 2, 0, 3)"));
        // An invoice, an opening-stock voucher, a purchase estimation (its pair
        // at different figures, as it posts by design, outside the books: no
        // balance counts it) and a cancelled invoice without postings.
        // Each amount its lines', each live document's stock moved in its depot.
        c.execute(QStringLiteral(
            "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, Cancelled, dcode, LedCodeDr, "
            "LedCodeCr) VALUES (1, 'SI', 1, '2023-04-05', 218, 0, 2, '1', 'SA'), "
            "(2, 'OS', 1, '2023-04-01', 40, 0, 1, NULL, NULL), (3, 'PP', 1, '2023-04-06', 110, 0, 1, 'PA', '1'), "
            "(4, 'SI', 2, '2023-04-07', 50, 1, 1, '1', 'SA')"));
        c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, grsamt) "
                                 "VALUES (1, 1, 'P1', 'B1', 3, 66.6667, 218), (2, 1, 'P1', 'B1', 10, 4, NULL), "
                                 "(3, 1, 'P1', 'B1', 5, 20, 110), (4, 1, 'P1', 'B1', 1, 50, 50)"));
        c.execute(QStringLiteral(
            "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
            "('2023-04-05', 1, 'SI', 1, '1', 218, NULL), ('2023-04-05', 2, 'SI', 1, 'SA', NULL, 200), "
            "('2023-04-05', 3, 'SI', 1, 'VS', NULL, 18), ('2023-04-01', 1, 'OS', 1, 'OPSTK', 40, NULL), "
            "('2023-04-06', 1, 'PP', 1, 'PA', NULL, 100), ('2023-04-06', 2, 'PP', 1, '1', 10, NULL), "
            "('2023-04-01', 1, 'JP', 1, '2', 50, NULL)"));
        // A receipt settling the invoice: a voucher of a type with no document.
        c.execute(QStringLiteral(
            "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
            "('2023-04-08', 1, 'CR', 1, 'CA', 100, NULL), ('2023-04-08', 2, 'CR', 1, '1', NULL, 100)"));
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = 100 WHERE LedCode = 'CA'"));
        c.execute(QStringLiteral("UPDATE accountledger SET Balance = 118 WHERE LedCode = '1'"));
    }
};

TEST_F(BooksCheckTest, WholeBooksPassAndEachBrokenRowIsNamed) {
    ASSERT_EQ(BooksCheck::violations(conn()), QStringList());

    struct Case {
        const char* breaking;
        const char* rule;
        const char* row;
    };
    const Case cases[] = {
        {"UPDATE generalledger SET CrAmt = 99 WHERE VType = 'CR' AND VNo = 1 AND LedCode = '1'; "
         "UPDATE accountledger SET Balance = 119 WHERE LedCode = '1'",
         "voucher whose debits and credits differ", "VType=CR, VNo=1, Debits=100.0000, Credits=99.0000"},
        {"UPDATE accountledger SET Balance = 117 WHERE LedCode = '1'",
         "ledger whose running balance is not the sum of its lines", "LedCode=1, Balance=117.0000, Posted=118.0000"},
        // A balance that counts the estimation's line.
        {"UPDATE accountledger SET Balance = 128 WHERE LedCode = '1'",
         "ledger whose running balance is not the sum of its lines", "LedCode=1, Balance=128.0000, Posted=118.0000"},
        {"UPDATE accountledger SET Balance = -100 WHERE LedCode = 'PA'",
         "ledger whose running balance is not the sum of its lines", "LedCode=PA, Balance=-100.0000, Posted=0.0000"},
        {"UPDATE accountledger SET Balance = NULL WHERE LedCode = '2'",
         "ledger whose running balance is not the sum of its lines", "LedCode=2, Balance=0.0000, Posted=50.0000"},
        {"UPDATE generalledger SET LedCode = '9' WHERE VType = 'JP'; UPDATE accountledger SET Balance = 0 "
         "WHERE LedCode = '2'",
         "ledger line of a ledger that does not exist", "VType=JP, VNo=1, SlNo=1, LedCode=9"},
        {"UPDATE productbatch SET Stock = 8; UPDATE product SET stock = 8",
         "batch whose running stock is not the balance of its movements",
         "pcode=P1, batchcode=B1, Stock=8.000, Moved=7.000"},
        // Opening units are the loose OPS and the OPP packs of cf.
        {"UPDATE productbatch SET OPS = 2, OPP = 1, cf = 10",
         "batch whose opening stock is not the sum of its opening movements",
         "pcode=P1, batchcode=B1, OPS=2.000, OPP=1.000, cf=10, Opening=10.000"},
        {"UPDATE product SET stock = 6", "product whose running stock is not the sum of its batches'",
         "PCode=P1, stock=6.000, Batches=7.000"},
        {"INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES "
         "('2023-04-09', 'P1', 'B2', 1, 4, 4)",
         "stock movement of a batch that does not exist", "InvDate=2023-04-09, PCode=P1, BatchCode=B2, dcode=1"},
        {"DELETE FROM transactiondetail WHERE Code = 4", "document without lines",
         "TransType=SI, VNo=2, Code=4, Cancelled=1"},
        {"INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode) VALUES (9, 1, 'P1', 'B1')",
         "document line without its document", "Code=9, SlNo=1, PCode=P1, BatchCode=B1"},
        {"DELETE FROM transactionmaster WHERE Code = 3; DELETE FROM transactiondetail WHERE Code = 3",
         "ledger lines of a document that does not exist", "VType=PP, VNo=1, Posted=2"},
        {"DELETE FROM generalledger WHERE VType = 'OS'; UPDATE accountledger SET Balance = 0 WHERE LedCode = "
         "'OPSTK'",
         "live document without ledger lines", "TransType=OS, VNo=1, Code=2"},
        {"UPDATE transactionmaster SET Cancelled = 1 WHERE Code = 1; UPDATE inventory SET Sales = 0; "
         "UPDATE productbatch SET Stock = 10; UPDATE product SET stock = 10",
         "cancelled document that keeps ledger lines",
         "TransType=SI, VNo=1, Code=1, Posted=3"},
        // A master whose amount is not its lines' (a left-out row counted in
        // it): a stored amount, or a voucher's quantity x rate.
        {"UPDATE transactiondetail SET grsamt = 217 WHERE Code = 1", "document whose amount is not its lines'",
         "TransType=SI, VNo=1, Amt=218.0000, Lines=217.0000"},
        {"UPDATE transactiondetail SET Rate = 4.5 WHERE Code = 2", "document whose amount is not its lines'",
         "TransType=OS, VNo=1, Amt=40.0000, Lines=45.0000"},
        // A voucher booking more than its document holds (a row left out of
        // the document posted all the same), balanced and on the balances.
        {"UPDATE generalledger SET CrAmt = 201 WHERE VType = 'SI' AND VNo = 1 AND LedCode = 'SA'; "
         "UPDATE generalledger SET DbAmt = 219 WHERE VType = 'SI' AND VNo = 1 AND LedCode = '1'; "
         "UPDATE accountledger SET Balance = -201 WHERE LedCode = 'SA'; "
         "UPDATE accountledger SET Balance = 119 WHERE LedCode = '1'",
         "voucher whose document's side is not the document's amount",
         "TransType=SI, VNo=1, Amt=218.0000, Expected=218.0000, Posted=219.0000"},
        // A bill discount past the amount it is taken off: the total is below 0
        // (a scan landing in the discount box, saved as it stood).
        {"UPDATE transactionmaster SET AddDiscount = 110.01 WHERE Code = 3", "document whose total is below 0",
         "TransType=PP, VNo=1, Amt=110.0000, Discount=110.0100"},
        // Movements that are not the lines': a line stored at more than moved.
        {"UPDATE transactiondetail SET Qty = 4 WHERE Code = 1", "stock movement short of its documents' lines",
         "Day=2023-04-05, PCode=P1, BatchCode=B1, Depot=2, Col=Sales, Stored=3.000, Documents=4.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaking);
        conn().BeginTrans();
        for (const QString& statement : QString::fromLatin1(c.breaking).split(QStringLiteral("; ")))
            conn().execute(statement);
        const QStringList found = BooksCheck::violations(conn());
        conn().RollbackTrans();
        ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(found[0], QString::fromLatin1(c.rule) + QStringLiteral(" (1):\n  ") + QString::fromLatin1(c.row));
    }
    ASSERT_EQ(BooksCheck::violations(conn()), QStringList());

    // A rule a case leaves unchecked finds nothing; checked alone, it finds the row.
    conn().BeginTrans();
    conn().execute(QStringLiteral("UPDATE product SET stock = 6"));
    const QStringList skipped = BooksCheck::violations(conn(), BooksCheck::ProductStock);
    const QStringList alone = BooksCheck::violations(conn(), BooksCheck::AllRules & ~BooksCheck::ProductStock);
    conn().RollbackTrans();
    EXPECT_EQ(skipped, QStringList());
    EXPECT_EQ(alone.size(), 1);
}

// A case of the fixture, built and torn down by hand.
struct OneCase : CompanyDbTest {
    void TestBody() override {}
};

// Every case is checked once its fixture is torn down: books it left wrong
// fail it with the check's text. A rule the case leaves unchecked stays so for
// that case alone; the next case checks every rule again.
TEST_F(BooksCheckTest, AfterACaseBrokenBooksFailThatCase) {
    conn().BeginTrans();
    conn().execute(QStringLiteral("UPDATE product SET stock = 6"));
    const char* broken = "disagree with themselves after the case:\nproduct whose running stock is not the sum "
                         "of its batches' (1):\n  PCode=P1, stock=6.000, Batches=7.000";
    EXPECT_NONFATAL_FAILURE(delete new OneCase, broken);

    auto* leaving = new OneCase;
    BooksCheck::leaveUnchecked("stock stood by hand", BooksCheck::ProductStock);
    EXPECT_EQ(BooksCheck::uncheckedRules(), unsigned(BooksCheck::ProductStock));
    delete leaving;
    EXPECT_NONFATAL_FAILURE(delete new OneCase, broken);
    EXPECT_EQ(BooksCheck::uncheckedRules(), 0u);
    conn().RollbackTrans();
}

// The purchase documents' vouchers: an invoice and a return of the purchase
// window book the lines' amounts (value less discount plus tax) to the
// purchase account with the tax and discount ledgers, less the additional
// discount; the older return (its lines narrated by its number) books them to
// its return account less its bill discount. A voucher that books a row the
// document does not hold, or leaves out one it does, is named.
TEST_F(BooksCheckTest, PurchaseVouchersBookTheirLines) {
    const auto stand = [] {
        Connection& c = conn();
        c.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('3', 'Supplier', 24)"));
        c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P2', 'Syrup', '1', 0)"));
        c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, OPS, Stock) VALUES "
                                 "('P2', 'B2', 1, 0, 0)"));
        c.execute(QStringLiteral(
            "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, CashDisc, AddDiscount, Cancelled, "
            "dcode, LedCodeDr, LedCodeCr, FVNo) VALUES (11, 'PI', 1, '2023-04-10', 105, 0, 5, 0, 1, 'PA', '3', '0'), "
            "(12, 'PR', 1, '2023-04-11', 50.40, 2, 0.40, 0, 1, '3', 'PR', '0'), "
            "(13, 'PR', 2, '2023-04-12', 42, 3, 0, 0, 1, '3', 'PR', 'R-9')"));
        c.execute(QStringLiteral(
            "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, cf, Rate, Discamt, taxamt, grsamt) "
            "VALUES (11, 1, 'P2', 'B2', 2, 1, 50, 0, 5, 105), (12, 1, 'P2', 'B2', 1, 1, 50, 2, 2.40, 50.40), "
            "(13, 1, 'P2', 'B2', 1, 1, 40, 0, 2, 42)"));
        c.execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, PR) VALUES "
                                 "('2023-04-10', 'P2', 'B2', 1, 2, 0), ('2023-04-11', 'P2', 'B2', 1, 0, 1), "
                                 "('2023-04-12', 'P2', 'B2', 1, 0, 1)"));
        c.execute(QStringLiteral(
            "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Narration, DbAmt, CrAmt, blnAdjust) VALUES "
            "('2023-04-10', 1, 'PI', 1, 'PA', '', 100, NULL, 0), ('2023-04-10', 2, 'PI', 1, '3', '', NULL, 100, 0), "
            "('2023-04-10', 3, 'PI', 1, 'VP', '', 5, NULL, 0), ('2023-04-10', 4, 'PI', 1, 'DP', '', NULL, 5, 0), "
            "('2023-04-11', 1, 'PR', 1, 'PR', '', NULL, 50, 0), ('2023-04-11', 2, 'PR', 1, '3', '', 50, NULL, 0), "
            "('2023-04-11', 3, 'PR', 1, 'VP', '', NULL, 2.40, 0), ('2023-04-11', 4, 'PR', 1, 'DP', '', 2.40, NULL, 0), "
            "('2023-04-12', 1, 'PR', 2, 'PR', 'Purchase Invoice No. 2', NULL, 39, 0), "
            "('2023-04-12', 2, 'PR', 2, '3', 'Purchase Invoice No. 2', 44, NULL, 0), "
            "('2023-04-12', 1, 'PR', 2, 'CA', '', NULL, 5, 1)"));
        BooksCheck::standRunningBalances(c);
    };
    struct Case {
        const char* breaking;  // empty: the documents as saved
        const char* row;
    };
    const Case cases[] = {
        {"", nullptr},
        // A row the invoice left out booked all the same (the party owing it too).
        {"UPDATE generalledger SET DbAmt = 150 WHERE VType = 'PI' AND LedCode = 'PA'; "
         "UPDATE generalledger SET CrAmt = 150 WHERE VType = 'PI' AND LedCode = '3'",
         "TransType=PI, VNo=1, Amt=105.0000, Expected=100.0000, Posted=150.0000"},
        // The return's discount left unbooked, the party debited with it.
        {"DELETE FROM generalledger WHERE VType = 'PR' AND VNo = 1 AND LedCode = 'DP'; "
         "UPDATE generalledger SET DbAmt = 52.40 WHERE VType = 'PR' AND VNo = 1 AND LedCode = '3'",
         "TransType=PR, VNo=1, Amt=50.4000, Expected=50.0000, Posted=52.4000"},
        // The older return's account booked without its bill discount.
        {"UPDATE generalledger SET CrAmt = 42 WHERE VType = 'PR' AND VNo = 2 AND LedCode = 'PR'; "
         "UPDATE generalledger SET DbAmt = 47 WHERE VType = 'PR' AND VNo = 2 AND LedCode = '3'",
         "TransType=PR, VNo=2, Amt=42.0000, Expected=39.0000, Posted=42.0000"},
        // The same voucher under the window's narration: held to its additional discount (none).
        {"UPDATE generalledger SET Narration = '' WHERE VType = 'PR' AND VNo = 2",
         "TransType=PR, VNo=2, Amt=42.0000, Expected=42.0000, Posted=39.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaking);
        conn().BeginTrans();
        stand();
        if (*c.breaking)
            for (const QString& statement : QString::fromLatin1(c.breaking).split(QStringLiteral("; ")))
                conn().execute(statement);
        BooksCheck::standRunningBalances(conn());
        const QStringList found = BooksCheck::violations(conn());
        conn().RollbackTrans();
        if (!c.row) {
            EXPECT_EQ(found, QStringList());
            continue;
        }
        EXPECT_EQ(found, QStringList{QStringLiteral("voucher whose document's side is not the document's amount "
                                                    "(1):\n  ") +
                                     QString::fromLatin1(c.row)});
    }
}

// The rows the fixtures stand by hand agree: hand-made ledger lines get their
// running balances, opening balances their lines, batch stock its movements.
TEST_F(BooksCheckTest, StoodRowsAgree) {
    conn().BeginTrans();
    conn().execute(QStringLiteral("UPDATE productbatch SET Stock = Stock + 5"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, Stock, cf, OPS, OPP) "
                                  "VALUES ('P1', 'NEW', '2030-01-31', 12, 10, 0, 1)"));
    conn().execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES "
                                  "('2026-05-02', 'P1', 'NEW', 1, 3)"));
    BooksCheck::standOpeningStock(conn(), QDate(2026, 4, 1), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT CONCAT(Stock, '|', OPS) FROM productbatch WHERE batchcode = "
                                           "'NEW'")).toString(),
              QStringLiteral("12.000|-1.000"));
    conn().execute(QStringLiteral("UPDATE generalledger SET DbAmt = DbAmt + 1 WHERE VType = 'CR' AND DbAmt > 0"));
    conn().execute(QStringLiteral("UPDATE generalledger SET CrAmt = CrAmt + 1 WHERE VType = 'CR' AND CrAmt > 0 LIMIT 1"));
    BooksCheck::standRunningBalances(conn());
    BooksCheck::standOpeningBalance(conn(), QStringLiteral("1"), QStringLiteral("-250.50"));
    const QStringList found = BooksCheck::violations(conn());
    conn().RollbackTrans();
    EXPECT_EQ(found, QStringList());
}

// A document stood by hand without its stock gets the movements its lines
// make, the running stock moved with them; marked as stood by hand, its
// amount is not held to its lines, while one saved after it still is. (Last:
// the marking holds for the rest of the suite.)
TEST_F(BooksCheckTest, HandDocumentsGetTheirStockAndAreLeftOutOfTheSavesRules) {
    conn().BeginTrans();
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, Cancelled, dcode, "
                                  "LedCodeDr, LedCodeCr) VALUES (9, 'PI', 1, '2023-04-09', 99, 0, 2, 'PA', '1')"));
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty, cf, Rate, "
                                  "grsamt) VALUES (9, 1, 'P1', 'B1', 2, 1, 2, 10, 20)"));
    BooksCheck::standPostingsAlone(conn());
    const QStringList stood = BooksCheck::violations(conn());
    BooksCheck::standDocumentStock(conn());
    const QStringList moved = BooksCheck::violations(conn());
    const QString stock = conn().scalar(QStringLiteral("SELECT CONCAT(b.Stock, '|', p.stock, '|', i.Purchase) FROM "
                                                       "productbatch b JOIN product p ON p.PCode = b.pcode JOIN "
                                                       "inventory i ON i.PCode = b.pcode AND i.BatchCode = b.batchcode "
                                                       "AND i.InvDate = '2023-04-09' AND i.dcode = 2"))
                              .toString();
    BooksCheck::standDocumentsByHand(conn());
    const QStringList marked = BooksCheck::violations(conn());
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, Cancelled, dcode, "
                                  "LedCodeDr, LedCodeCr) VALUES (10, 'SR', 1, '2023-04-09', 7, 0, 2, 'SA', '1')"));
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, cf, grsamt) "
                                  "VALUES (10, 1, 'P1', 'B1', 0, 1, 6)"));
    BooksCheck::standPostingsAlone(conn());
    const QStringList after = BooksCheck::violations(conn());
    conn().RollbackTrans();
    // Rolled back: the codes marked here are free for the other cases' saves.
    BooksCheck::forgetDocumentsByHand(conn());

    EXPECT_EQ(stood, (QStringList{"document whose amount is not its lines' (1):\n  TransType=PI, VNo=1, Amt=99.0000, "
                                  "Lines=20.0000",
                                  "stock movement short of its documents' lines (1):\n  Day=2023-04-09, PCode=P1, "
                                  "BatchCode=B1, Depot=2, Col=Purchase, Stored=0.000, Documents=5.000"}));
    EXPECT_EQ(moved, QStringList{stood.value(0)}) << "the stock stood, the amount still not the lines'";
    EXPECT_EQ(stock, QStringLiteral("12.000|12.000|5.000"));
    EXPECT_EQ(marked, QStringList());
    EXPECT_EQ(after, (QStringList{"document whose amount is not its lines' (1):\n  TransType=SR, VNo=1, Amt=7.0000, "
                                  "Lines=6.0000"}));
}

}  // namespace
