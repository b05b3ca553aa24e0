#include "sales/OlderInvoiceStore.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

SalesSaveSettings settings(bool salesFree = true) {
    SalesSaveSettings s;
    s.salesFree = salesFree;
    s.userId = QStringLiteral("admin");
    return s;
}

// An estimation of 1050 for Ravi Stores: P1 two packs at 400 with one free,
// P2 two singles at 100, and 50 freight added.
SalesDocument estimation() {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderEstimation;
    d.type = QStringLiteral("PS");
    d.date = QDate(2026, 6, 15);
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Ravi Stores");
    d.salesAccount = QStringLiteral("SA");
    d.depotCode = 1;
    d.dueDays = 30;
    d.remarks = QStringLiteral("quote");
    SalesDocument::Line a;
    a.productCode = QStringLiteral("P1");
    a.batchCode = QStringLiteral("B1");
    a.packing = QStringLiteral("10's");
    a.qty = q("2");
    a.freeQty = q("1");
    a.rate = m("400");
    a.amount = m("800");
    a.tax1 = m("32");  // 4% of 800
    a.tax = m("32");
    a.rateId = 0;
    a.salesRate = m("400");
    SalesDocument::Line b;
    b.productCode = QStringLiteral("P2");
    b.batchCode = QStringLiteral("Z1");
    b.packing = QStringLiteral("Single");
    b.qty = q("2");
    b.rate = m("100");
    b.amount = m("200");
    b.rateId = 2;
    d.lines = {a, b};
    d.adjustments = {{true, QStringLiteral("Freight"), m("50")}};
    d.grossTotal = m("1000");
    d.grandTotal = m("1050");
    d.netTotal = m("1050");
    return d;
}

}  // namespace

// Products P1 (batch B1, packs of 10) and P2 (batch Z1, singles), 500 in stock
// each; a debtor "D1" (Ravi Stores), the sales account "SA" and
// "FR" (Freight).
class EstimationStoreTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        for (const char* t : {"TransactionMaster", "TransactionDetail", "Inventory", "GeneralLedger", "ProductBatch",
                              "Product"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D1', 'FR')");
        exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Ravi Stores', 9, 0), "
             "('FR', 'Freight', 40, 0)");
        exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('PS', 3, '4') "
             "ON DUPLICATE KEY UPDATE ParamValue = '4'");
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 500), "
             "('P2', 'Zinc Syrup', 'G1', 500)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status) "
             "VALUES ('P1', 'B1', '2028-06-30', 400, 450, 10, '10''s', 500, 1), "
             "('P2', 'Z1', '2028-03-31', 100, 120, 1, NULL, 500, 1)");
        BooksCheck::standOpeningStock(conn());
    }
    static void exec(const char* sql) { conn().execute(QString::fromLatin1(sql)); }
    static void exec(const QString& sql) { conn().execute(sql); }
    static QString text(const QString& sql, const QVariantList& params = {}) {
        return conn().scalar(sql, params).toString();
    }
    static QString ledger(int vno) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, LedCode, COALESCE(DbAmt + 0e0, '-'), "
                                   "COALESCE(CrAmt + 0e0, '-'), Particulars, blnAdjust) ORDER BY SlNo, LedCode "
                                   "SEPARATOR ' ') FROM GeneralLedger WHERE VType = 'PS' AND VNo = ?"),
                    {vno});
    }
    // Balances, Inventory rows and running stock: what an estimation never moves.
    static QString untouched() {
        return text(QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(LedCode, '=', Balance + 0e0) ORDER BY "
                                   "LedCode) FROM AccountLedger WHERE LedCode IN ('D1', 'SA', 'FR')), ' ', (SELECT COUNT(*) FROM "
                                   "Inventory), ' ', (SELECT GROUP_CONCAT(CONCAT(p.pCode, ':', p.stock + 0e0, '/', "
                                   "b.Stock + 0e0) ORDER BY p.pCode) FROM Product p JOIN ProductBatch b ON "
                                   "b.pcode = p.pCode))"));
    }
    Outcome save(const SalesDocument& d, bool isNew, SalesSave::Result* r = nullptr,
                 const SalesSave::Stored* recalled = nullptr) {
        return SalesSave(conn(), settings()).save(d, isNew, r, recalled);
    }
};

// A new estimation takes the next "PS" number and writes its master with the
// party on the debit side, its lines with this window's columns, and its
// ledger lines (sales and party both numbered 1, the add line flagged -1; the
// party owes the whole bill, as on an invoice, so the voucher balances)
// without moving a balance or any stock.
TEST_F(EstimationStoreTest, SavesMasterLinesAndLedgerLinesOnNoBalance) {
    const QString before = untouched();
    EXPECT_EQ(before, QStringLiteral("D1=0,FR=0,SA=0 2 P1:500/500,P2:500/500"));  // the opening movements
    SalesSave::Result r;
    ASSERT_TRUE(save(estimation(), true, &r).ok());
    EXPECT_EQ(r.voucherNo, 5);
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'PS'")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', LedCodeDr, LedCodeCr, Amt + 0e0, DueDays, CompanyLed, "
                                  "RetVno, CompDisc + 0e0, TransDate) FROM TransactionMaster WHERE TransType = 'PS' "
                                  "AND VNo = 5")),
              QStringLiteral("D1|SA|1000|30|0|0|0|2026-06-15"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, PCode, Qty + 0e0, FreeQty + 0e0, RateID, "
                                  "tax + 0e0, SalesRate + 0e0, Packing) ORDER BY SlNo SEPARATOR ' ') FROM "
                                  "TransactionDetail")),
              QStringLiteral("1/P1/2/1/0/32/400/10's 2/P2/2/0/2/0/0/Single"));
    EXPECT_EQ(ledger(5), QStringLiteral("1/D1/1050/-/Sales Account/0 1/FR/-/50/Ravi Stores/-1 "
                                        "1/SA/-/1000/Ravi Stores/0"));
    EXPECT_EQ(untouched(), before);
}

// Recalled, the estimation reads back as saved (the add row among its
// adjustments, never the party line); edited and saved again it keeps its
// number, its Code and the counter; cancelled its master stays marked and its
// ledger lines go, still with no balance or stock moved.
TEST_F(EstimationStoreTest, RecallEditAndCancel) {
    const QString before = untouched();
    ASSERT_TRUE(save(estimation(), true).ok());
    OlderInvoiceStore store(conn(), OlderInvoiceStore::kEstimationType);
    std::optional<SalesSave::Stored> s = store.recall(5);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->partyCode, QStringLiteral("D1"));
    EXPECT_EQ(s->salesAccount, QStringLiteral("SA"));
    ASSERT_EQ(s->adjustments.size(), 1);
    EXPECT_TRUE(s->adjustments[0].add);
    EXPECT_EQ(s->adjustments[0].ledgerName, QStringLiteral("Freight"));
    ASSERT_EQ(s->lines.size(), 2);
    EXPECT_EQ(s->lines[0].rateId, 0);
    EXPECT_EQ(s->lines[1].rateId, 2);
    const int code = s->code;

    SalesDocument d = estimation();
    d.voucherNo = 5;
    d.adjustments = {{false, QStringLiteral("Freight"), m("20")}};
    d.grandTotal = m("980");
    d.netTotal = m("980");
    ASSERT_TRUE(store.save(d, false, nullptr, &*s).ok());
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(COUNT(*), '/', MIN(Code)) FROM TransactionMaster WHERE TransType = "
                                  "'PS'")),
              QStringLiteral("1/") + QString::number(code));
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'PS'")), QStringLiteral("5"));
    EXPECT_EQ(ledger(5), QStringLiteral("1/D1/980/-/Sales Account/0 1/FR/20/-/Ravi Stores/-1 "
                                        "1/SA/-/1000/Ravi Stores/0"));
    s = store.recall(5);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->adjustments.size(), 1);
    EXPECT_FALSE(s->adjustments[0].add);

    ASSERT_TRUE(store.remove(5, nullptr, &*s).ok());
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Cancelled, '/', (SELECT COUNT(*) FROM TransactionDetail)) FROM "
                                  "TransactionMaster WHERE TransType = 'PS' AND VNo = 5")),
              QStringLiteral("1/2"));
    EXPECT_EQ(ledger(5), QString());
    EXPECT_EQ(untouched(), before);
    EXPECT_TRUE(store.recall(5)->cancelled);
}

// An estimation the sales window saved (party on the credit side, no company
// figures, no ledger lines, RateID null) recalls with its party and sales account.
TEST_F(EstimationStoreTest, RecallsOneTheSalesWindowSaved) {
    exec("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt) VALUES "
         "(40, 'PS', 3, '2026-06-01', 'SA', 'D1', 200)");
    exec("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, Packing, grsamt) VALUES "
         "(40, 1, 'P2', 2, 'Z1', 100, NULL, 200)");
    const std::optional<SalesSave::Stored> s = OlderInvoiceStore(conn(), OlderInvoiceStore::kEstimationType).recall(3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->partyCode, QStringLiteral("D1"));
    EXPECT_EQ(s->salesAccount, QStringLiteral("SA"));
    ASSERT_EQ(s->lines.size(), 1);
    EXPECT_EQ(s->lines[0].rateId, -1);
    EXPECT_EQ(s->lines[0].packing, QString());
    EXPECT_TRUE(s->adjustments.isEmpty());
}
