#include "StockFixture.h"
#include "support/BooksCheck.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "stock/MaterialReceiptStore.h"
#include "support/RecalledVoucherCases.h"

namespace {

MaterialReceiptLine line(const char* p, const char* b, const QDate& expiry, int cf, const char* qty, const char* rate) {
    MaterialReceiptLine l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.expiry = expiry;
    l.cf = cf;
    l.qty = Quantity::fromText(QString::fromLatin1(qty));
    l.rate = Money::fromText(QString::fromLatin1(rate));
    return l;
}

MaterialReceipt receipt(const QDate& date, qint16 depot, QList<MaterialReceiptLine> lines, int number = 1) {
    MaterialReceipt r;
    r.number = number;
    r.date = date;
    r.depot = depot;
    r.supplierLedger = QStringLiteral("SUP1");
    r.refNo = QStringLiteral("INV-7");
    r.remarks = QStringLiteral("first delivery");
    r.cashDisc = Money::fromText(QStringLiteral("25"));
    r.exRate = Money::fromText(QStringLiteral("3.75"));
    r.currencyCode = QStringLiteral("USD");
    r.lines = std::move(lines);
    return r;
}

}  // namespace

class MaterialReceiptStoreTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'MR'"));
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
    }
    // "date@depot:Purchase" of every Inventory row of a batch but its opening stock.
    static QString purchases(const char* product, const char* batch) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(DATE_FORMAT(InvDate, '%m%d'), '@', dcode, ':', "
                                   "Purchase + 0) ORDER BY InvDate, dcode) FROM Inventory "
                                   "WHERE PCode = ? AND BatchCode = ? AND OS = 0"),
                    {QString::fromLatin1(product), QString::fromLatin1(batch)});
    }
    static QString productStock(const char* product) {
        return text(QStringLiteral("SELECT stock + 0 FROM Product WHERE pCode = ?"), {QString::fromLatin1(product)});
    }
};

// An existing batch and a new one (February: the 29th in 2028) received, re-saved
// at another depot and date, deleted: stock per depot and running stock at each
// stage; the new batch stays after the delete.
TEST_F(MaterialReceiptStoreTest, SaveResaveAndDeleteBookPacksTimesCfIntoPurchase) {
    MaterialReceiptStore store(conn());
    const QDate first(2026, 4, 3), second(2026, 4, 7);
    int number = 0;
    ASSERT_TRUE(store.save(receipt(first, 1,
                                   {line("P1", "B1", QDate(), 1, "5", "10"),
                                    line("P2", "Z9", QDate(2028, 2, 10), 10, "5", "150"),
                                    line("P2", "Z9", QDate(2028, 2, 10), 10, "1", "150")}),
                           true, &number)
                    .ok());
    EXPECT_EQ(number, 1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', expirydate, cf, status, barcode, Stock + 0) FROM ProductBatch "
                   "WHERE pcode = 'P2' AND batchcode = 'Z9'"),
              "2028-02-29|10|1|778|60.000")
        << "created once, with the next bar code";
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Code, TransDate, LedCodeCr, LedCodeDr, Amt, CashDisc, Remarks, dcode, FVNo, "
                   "ExRate, CurrencyCode) FROM TransactionMaster WHERE TransType = 'MR'"),
              "1|2026-04-03|SUP1||950.0000|25.0000|first delivery|1|INV-7|3.7500|USD");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', SlNo, PCode, BatchCode, Qty, Rate, cf) ORDER BY SlNo) "
                   "FROM TransactionDetail"),
              "1:P1:B1:5.000:10.0000:1,2:P2:Z9:5.000:150.0000:10,3:P2:Z9:1.000:150.0000:10");

    const struct {
        const char* stage;
        const char* b1;
        const char* z9;
        const char* stockB1;  // product|batch
        const char* stockZ9;  // product|batch
    } expected[] = {
        {"saved", "0403@1:5.000", "0403@1:60.000", "205.000|105.000", "160.000|60.000"},
        {"re-saved", "0403@1:0.000", "0403@1:0.000,0407@2:20.000", "200.000|100.000", "120.000|20.000"},
        {"deleted", "0403@1:0.000", "0403@1:0.000,0407@2:0.000", "200.000|100.000", "100.000|0.000"},
    };
    auto check = [&](int i) {
        SCOPED_TRACE(expected[i].stage);
        EXPECT_EQ(purchases("P1", "B1"), QString::fromLatin1(expected[i].b1));
        EXPECT_EQ(purchases("P2", "Z9"), QString::fromLatin1(expected[i].z9));
        EXPECT_EQ(stockOf("P1", "B1"), QString::fromLatin1(expected[i].stockB1));
        EXPECT_EQ(stockOf("P2", "Z9"), QString::fromLatin1(expected[i].stockZ9));
    };
    check(0);

    const auto shown = store.recall(1);
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(store.save(receipt(second, 2, {line("P2", "Z9", QDate(2028, 2, 1), 10, "2", "150")}), false, nullptr,
                           &*shown)
                    .ok());
    check(1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Code, VNo, dcode, Amt) FROM TransactionMaster"), "1|1|2|300.0000");
    EXPECT_EQ(store.counter(), 1);
    const auto stored = store.recall(1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->receipt.currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(stored->receipt.exRate, Money::fromText(QStringLiteral("3.75")));
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].line.expiry, QDate(2028, 2, 29));
    EXPECT_EQ(stored->lines[0].productName, QStringLiteral("Zinc Syrup"));

    QStringList codes;
    ASSERT_TRUE(store.remove(1, &codes).ok());
    check(2);
    EXPECT_EQ(codes, QStringList{QStringLiteral("P2")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'Z9'"), "1") << "the batch stays";
    EXPECT_EQ(store.counter(), 0);
    EXPECT_EQ(store.remove(1).message(), QStringLiteral(" Record Not found"));
}

// A re-save or deletion acts on the receipt recalled and nothing else; a
// refused re-save leaves no new batch behind either.
TEST_F(MaterialReceiptStoreTest, AReSaveOrDeleteActsOnTheRecalledReceiptOnly) {
    MaterialReceiptStore store(conn());
    const QDate day(2026, 4, 3);
    const MaterialReceipt edits[] = {
        receipt(day, 1, {line("P1", "B1", QDate(), 1, "5", "10")}),
        receipt(day, 2, {line("P2", "Z1", QDate(), 10, "1", "150")}),
        receipt(day.addDays(1), 1,
                {line("P1", "B1", QDate(), 1, "6", "10"), line("P2", "Z8", QDate(2028, 2, 1), 10, "1", "150")}),
    };
    checkRecalledVoucherOnly<StoredMaterialReceipt>(
        conn(), {[&] { SetUp(); },
                 savesNewVoucher([&](int variant, int* n) { return store.save(edits[variant], true, n); }),
                 [&] { return store.recall(1); },
                 [&](int variant, const StoredMaterialReceipt* recalled) {
                     return store.save(edits[variant], false, nullptr, recalled);
                 },
                 [&](const StoredMaterialReceipt* recalled) { return store.remove(1, nullptr, recalled); },
                 renamesProduct(conn())});
}

// A receipt that fails part way leaves nothing: no new batch, no stock, no
// rows, the counter as it was.
TEST_F(MaterialReceiptStoreTest, AFailedReceiptLeavesNoBatchBehind) {
    MaterialReceiptStore store(conn());
    const struct {
        const char* what;
        MaterialReceiptLine bad;
        const char* trigger;
    } cases[] = {
        {"a batch code too long", line("P1", "B1-THIS-CODE-IS-FAR-TOO-LONG", QDate(2028, 1, 1), 1, "1", "1"), nullptr},
        {"a quantity finer than the column", line("P1", "B1", QDate(), 1, "1.2345", "1"), nullptr},
        {"the detail rows refused", line("P1", "B1", QDate(), 1, "1", "1"),
         "CREATE TRIGGER mr_test_refuse BEFORE INSERT ON TransactionDetail FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.trigger) conn().execute(QString::fromLatin1(c.trigger));
        const Outcome out =
            store.save(receipt(QDate(2026, 4, 3), 1, {line("P2", "Z9", QDate(2028, 2, 1), 10, "5", "150"), c.bad}),
                       true);
        if (c.trigger) conn().execute(QStringLiteral("DROP TRIGGER mr_test_refuse"));
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().startsWith(QStringLiteral("Data saving failed..."))) << out.message().toStdString();
        EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode IN ('Z9', 'B1-THIS-CODE-IS-FAR-TOO-LONG')"),
                  "0");
        EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE OS = 0") + text("SELECT COUNT(*) FROM TransactionMaster"),
                  "00");
        EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
        EXPECT_EQ(productStock("P2"), QStringLiteral("100.000"));
        EXPECT_EQ(store.counter(), 0);
    }
}

// Only a purchase invoice, not cancelled, that drew the receipt in blocks its
// deletion; another receipt whose reference happens to be the number does not.
TEST_F(MaterialReceiptStoreTest, DeleteRefusedOnlyWhileAnInvoiceDrewTheReceiptIn) {
    const struct {
        const char* what;
        const char* type;
        int cancelled;
        bool blocks;
    } cases[] = {
        {"a purchase invoice", "PI", 0, true},
        {"a cancelled purchase invoice", "PI", 1, false},
        {"a receipt whose reference reads 1", "MR", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialReceiptStore store(conn());
        ASSERT_TRUE(store.save(receipt(QDate(2026, 4, 3), 1, {line("P1", "B1", QDate(), 1, "5", "10")}), true).ok());
        conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, FVNo, Cancelled) "
                                      "VALUES (90, ?, 40, '2026-04-05', ' 1', ?)"),
                       {QString::fromLatin1(c.type), c.cancelled});
        // The document's line (of no stock) and, live and of a posting kind, its postings.
        conn().execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) "
                                      "VALUES (90, 1, 'P1', 'B1', 0)"));
        BooksCheck::standPostingsAlone(conn());
        EXPECT_EQ(store.drawingInvoice(1).isEmpty(), !c.blocks);
        const Outcome out = store.remove(1);
        EXPECT_EQ(out.ok(), !c.blocks);
        if (c.blocks) {
            EXPECT_EQ(out.message(), QStringLiteral("Transaction already made against the MR:1"));
            EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("205.000|105.000"));
            EXPECT_TRUE(store.exists(1));
        } else {
            EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
        }
        {
            // The receipt's books agree before the rows go.
            const QStringList broken = BooksCheck::violations(conn(), BooksCheck::uncheckedRules());
            EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
        }
        // The invoice and a receipt it kept go, with the receipt's stock.
        BooksCheck::removeVoucherLines(conn(), QStringLiteral("PI"), 40);
        for (const char* t : {"TransactionMaster", "TransactionDetail"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
        BooksCheck::standRunningStock(conn());
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'MR'"));
    }
}

// The stored total is the one the window shows: each line's amount at the
// company's decimals (1.5 x 2.25 = 3.375 shows 3.38 with two).
TEST_F(MaterialReceiptStoreTest, TheTotalCountsLineAmountsAtTheCompanysDecimals) {
    Restore<qint16> keep(gDecimalPlaces);
    gDecimalPlaces = 2;
    MaterialReceiptStore store(conn());
    MaterialReceipt r =
        receipt(QDate(2026, 4, 3), 1, {line("P1", "B1", QDate(), 1, "1.5", "2.25"), line("P1", "B2", QDate(), 1, "1", "4")});
    r.cashDisc = Money::fromText(QStringLiteral("0.25"));  // a discount is never past the total it is taken off
    ASSERT_TRUE(store.save(r, true).ok());
    EXPECT_EQ(text("SELECT Amt + 0 FROM TransactionMaster WHERE TransType = 'MR'"), QStringLiteral("7.3800"));
}
