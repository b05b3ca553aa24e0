// The batch import books opening stock on named batches only, as the
// opening-stock import does: a record that would book a quantity on a batch of
// no code is refused and leaves no batch, voucher line or stock movement.

#include "ImportFixture.h"

using Row = QVariantList;

class BlankBatchCodeTest : public ImportFixture {
protected:
    static void SetUpTestSuite() {
        ImportFixture::SetUpTestSuite();
        conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('BLK1', 'Blank Drops', '1')"));
    }
    int rowsOfProduct(const char* table) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PCode = 'BLK1'").arg(QLatin1String(table)));
    }
};

TEST_F(BlankBatchCodeTest, NoQuantityIsBookedOnABatchOfNoCode) {
    const QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
                            QStringLiteral("purrate"), QStringLiteral("ops")},
                           {QStringLiteral("BLK1"), QVariant(), QDate(2029, 1, 31), 2.37, 5.0},
                           {QStringLiteral("BLK1"), QStringLiteral("   "), QDate(2029, 1, 31), 2.37, 3.0},
                           {QStringLiteral("BLK1"), QStringLiteral("BK-1"), QDate(2029, 1, 31), 2.37, 4.0}};
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_EQ(refusedRows(), (QStringList{QStringLiteral("2: : Batch Code not exists"),
                                          QStringLiteral("3:    : Batch Code not exists")}));
    EXPECT_EQ(d.failureRecord().number, 0);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BatchCode, Stock FROM productbatch WHERE PCode = 'BLK1'")),
              QStringList{QStringLiteral("BK-1|4.000")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BatchCode, Qty FROM transactiondetail WHERE PCode = 'BLK1'")),
              QStringList{QStringLiteral("BK-1|4.000")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BatchCode, OS FROM inventory WHERE PCode = 'BLK1'")),
              QStringList{QStringLiteral("BK-1|4.000")});

    // Without a quantity the batch of no code is stored as the sheet gives it, with nothing booked.
    run(&DependProcessers::ImportBatch, {sheet[0], {QStringLiteral("BLK1"), QVariant(), QDate(2029, 1, 31), 2.37, 0.0}});
    EXPECT_TRUE(refusedRows().isEmpty()) << refusedRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rowsOfProduct("productbatch"), 2);
    EXPECT_EQ(rowsOfProduct("transactiondetail"), 1);
    EXPECT_EQ(rowsOfProduct("inventory"), 1);
}
