// The batch import's log: the opening-stock pass's title line follows the
// batches unless a batch was refused with the failure record, also when the
// server stopped the batches at a row.

#include "ImportFixture.h"

using Row = QVariantList;

class BatchImportLogTest : public ImportFixture {};

TEST_F(BatchImportLogTest, TheOpeningStockLineFollowsABatchPassTheServerStopped) {
    conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('LG1', 'Logged Drops', '1')"));
    conn().execute(QStringLiteral("CREATE TRIGGER refuse_stop_batch BEFORE INSERT ON productbatch FOR EACH ROW BEGIN IF "
                                  "NEW.BatchCode = 'STOP' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by "
                                  "the server'; END IF; END"));
    const QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate")},
                           {QStringLiteral("LG1"), QStringLiteral("GO"), QDate(2029, 1, 31)},
                           {QStringLiteral("LG1"), QStringLiteral("STOP"), QDate(2029, 1, 31)},
                           {QStringLiteral("LG1"), QStringLiteral("AFTER"), QDate(2029, 1, 31)}};
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    conn().execute(QStringLiteral("DROP TRIGGER refuse_stop_batch"));
    EXPECT_FALSE(d.lastOutcome().ok());
    EXPECT_EQ(d.failureRecord().number, 0);
    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("GO"), QStringLiteral("success"), QStringLiteral("--------------")}));
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{QStringLiteral("STOP"), QStringLiteral("failed")}));
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("Opening Stock"), QStringLiteral("Import Status"), QStringLiteral("Reason")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode = 'LG1'")), 1);
}
