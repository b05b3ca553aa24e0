#include "StockFixture.h"

#include "stock/InternalVoucherStore.h"
#include "stock/StockAdjustStore.h"
#include "stock/StockTransferStore.h"

#include <functional>

// A stock voucher moves only batches on file: a line whose batch another desk
// deleted meanwhile (or that was never there) would leave movements and
// product stock that no batch holds.
class VoucherBatchesTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'ST'"));
    }
};

TEST_F(VoucherBatchesTest, ALineOfABatchNotOnFileRefusesTheSaveWhole) {
    const QDate day(2026, 4, 3);
    const Quantity two = Quantity::fromUnits(2);
    const Money rate = Money::fromText(QStringLiteral("12.5"));
    // Each store saves one line of P1 per batch code, new or over its stored voucher 1.
    struct Store {
        const char* name;
        std::function<Outcome(const QStringList& batches, bool isNew)> save;
    };
    const Store stores[] = {
        {"damage",
         [&](const QStringList& batches, bool isNew) {
             StockAdjustStore store(conn(), stockAdjustType(StockAdjustKind::Damage));
             StockAdjustVoucher v;
             v.number = 1;
             v.date = day;
             v.depot = 1;
             for (const QString& b : batches) v.lines << StockAdjustLine{"P1", b, two, rate, Money()};
             const auto stored = isNew ? std::nullopt : store.recall(1);
             return store.save(v, isNew, nullptr, stored ? &*stored : nullptr);
         }},
        {"stock transfer",
         [&](const QStringList& batches, bool isNew) {
             StockTransferStore store(conn());
             StockTransferVoucher v;
             v.number = 1;
             v.date = day;
             v.fromDepot = 1;
             v.toDepot = 2;
             for (const QString& b : batches) v.lines << StockTransferLine{"P1", b, QStringLiteral("Single"), two, rate, 1};
             const auto stored = isNew ? std::nullopt : store.recall(1);
             return store.save(v, isNew, nullptr, stored ? &*stored : nullptr);
         }},
        {"internal issue",
         [&](const QStringList& batches, bool isNew) {
             InternalVoucherStore store(conn(), internalVoucherType(InternalKind::Issue));
             InternalVoucher v;
             v.number = 1;
             v.date = day;
             v.depot = 1;
             v.depotName = QStringLiteral("Main Depot");
             v.depotLedger = QStringLiteral("Depot");
             v.salesAcc = QStringLiteral("TTD");
             for (const QString& b : batches) v.lines << InternalLine{"P1", b, two, rate, Quantity::fromUnits(1)};
             const auto stored = isNew ? std::nullopt : store.recall(1);
             return store.save(v, isNew, nullptr, nullptr, stored ? &*stored : nullptr);
         }},
    };
    const auto books = [] {
        return text("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM TransactionMaster), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', BatchCode, Qty + 0) ORDER BY SlNo) FROM TransactionDetail), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', BatchCode, dcode, Sales + IIssue + IReceipt + DMG + 0) "
                    "ORDER BY BatchCode, dcode) FROM Inventory WHERE OS = 0), "
                    "(SELECT COUNT(*) FROM GeneralLedger))") +
               '/' + stockOf("P1", "B1");
    };
    for (const Store& s : stores) {
        SCOPED_TRACE(s.name);
        for (const bool isNew : {true, false}) {
            SCOPED_TRACE(isNew ? "new" : "saved again");
            if (!isNew) {
                ASSERT_TRUE(s.save({QStringLiteral("B1")}, true).ok());
            }
            const QString before = books();
            const Outcome out = s.save({QStringLiteral("B1"), QStringLiteral(" GONE ")}, isNew);
            EXPECT_FALSE(out.ok());
            EXPECT_EQ(out.message(),
                      QStringLiteral("The batch GONE of the product P1 is not on file. The voucher cannot be saved."));
            EXPECT_EQ(books(), before) << "nothing written";
        }
    }
}
