// The save's locks of stock and ledger rows taken by one statement.

#include "core/db/Connection.h"
#include "core/db/SaveLocks.h"
#include "core/stock/StockFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

class SaveLocksTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        stockfx::clearStockTables(conn());
        for (const char* p : {"P1", "P2", "P3"}) stockfx::addProduct(conn(), {.code = QString::fromLatin1(p)});
        stockfx::addBatch(conn(), {.product = "P1", .batch = "B1", .cf = 10, .packing = "10's"});
        stockfx::addBatch(conn(), {.product = "P2", .batch = "B2", .cf = 1, .packing = "Single"});
        stockfx::addBatch(conn(), {.product = "P3", .batch = "B3", .cf = 5, .packing = "5's"});
    }
    // Whether another desk finds the row locked (it asks without waiting).
    static bool lockedElsewhere(const QString& sql, const QVariantList& params) {
        Connection other;
        other.open(connectionString());
        other.BeginTrans();
        bool locked = false;
        try {
            other.openRecordset(sql + QStringLiteral(" FOR UPDATE NOWAIT"), params);
        } catch (const DbException& e) {
            locked = true;
        }
        other.RollbackTrans();
        return locked;
    }
};

// The products, the batches and the ledgers named are held until the
// transaction ends, and no others (a small table, which a scan would lock
// whole, too); the batch rows on file come back with the columns asked for,
// as stored (codes matched as the keys match them, repeats and a batch not on
// file aside).
TEST_F(SaveLocksTest, StockAndLedgerRowsAreLockedByOneStatement) {
    conn().BeginTrans();
    const QList<QVector<QVariant>> rows =
        lockStockAndLedgerRows(conn(), {{"p1 ", "b1"}, {"P2", "B2"}, {"P1", "B1"}, {"P2", "NONE"}, {"", "X"}},
                               {"PA", " CA", "pa", ""}, {"Packing", "cf"});
    QStringList read;
    for (const QVector<QVariant>& r : rows)
        read << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join('|');
    EXPECT_EQ(read, QStringList({"P1|B1|10's|10", "P2|B2|Single|1"}));
    const QString product = "SELECT pCode FROM product WHERE pCode = ?";
    const QString batch = "SELECT pcode FROM productbatch WHERE pcode = ? AND batchcode = ?";
    const QString ledger = "SELECT LedCode FROM accountledger WHERE LedCode = ?";
    EXPECT_TRUE(lockedElsewhere(product, {"P1"}));
    EXPECT_TRUE(lockedElsewhere(product, {"P2"}));
    EXPECT_FALSE(lockedElsewhere(product, {"P3"}));
    EXPECT_TRUE(lockedElsewhere(batch, {"P1", "B1"}));
    EXPECT_TRUE(lockedElsewhere(batch, {"P2", "B2"}));
    EXPECT_FALSE(lockedElsewhere(batch, {"P3", "B3"}));
    EXPECT_TRUE(lockedElsewhere(ledger, {"PA"}));
    EXPECT_TRUE(lockedElsewhere(ledger, {"CA"}));
    EXPECT_FALSE(lockedElsewhere(ledger, {"SA"}));
    conn().RollbackTrans();
    EXPECT_FALSE(lockedElsewhere(product, {"P1"}));
    EXPECT_TRUE(lockStockAndLedgerRows(conn(), {}, {}).isEmpty());
    EXPECT_FALSE(conn().hasErrors());
}
