#include "CompanyFixtures.h"

#include "company/ExactColumns.h"
#include "company/clsupgrad.h"

namespace {

class ExactColumnsTest : public CompanyTest {
protected:
    // "type null default" of a column, as information_schema writes them.
    static QString columnOf(Connection& c, const QString& db, const QString& table, const QString& column) {
        Recordset rs = c.openRecordset(
            "SELECT COLUMN_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '<none>') FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?",
            {db, table, column});
        if (rs.eof()) return QStringLiteral("<missing>");
        return QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()}.join(' ');
    }
    // The types a company made before amounts were exact holds: running
    // balances, cess columns, counter bills and held bills in DOUBLE and FLOAT.
    static void makeFloating(Connection& c) {
        for (const char* sql : {"ALTER TABLE accountledger MODIFY Balance DOUBLE NULL DEFAULT 0",
                                "ALTER TABLE ledbalancedet MODIFY Balance DOUBLE NOT NULL",
                                "ALTER TABLE transactiondetail MODIFY CESS FLOAT DEFAULT NULL, "
                                "MODIFY CESSAMT FLOAT DEFAULT NULL",
                                "ALTER TABLE countersales MODIFY Qty DOUBLE NULL, MODIFY Rate DOUBLE NULL, "
                                "MODIFY Cess FLOAT NULL",
                                "ALTER TABLE onhold_id MODIFY NetAmt DOUBLE DEFAULT NULL"})
            c.execute(QString::fromLatin1(sql));
    }
    std::unique_ptr<clsupgrad> upgrader() {
        auto u = std::make_unique<clsupgrad>();
        u->setTemplateName(dbName());
        return u;
    }
};

TEST_F(ExactColumnsTest, AnOlderCompanysFloatingAmountsBecomeExactOnceWithTheirValues) {
    ScratchDb db(conn(), scratchName("exact"));
    Connection& c = db.conn();
    makeFloating(c);
    c.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
              "('X1', 'Tenths', 9, 0.1e0 + 0.2e0), ('X2', 'Large', 9, -98765432109.87e0), ('X3', 'Null', 9, NULL)");
    // The opening balances' lines those running balances were summed from in floating point.
    c.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt) VALUES "
              "('2024-04-01', 1, 'JP', 1, 'X1', 'Opening Balance', 0.1, 0), "
              "('2024-04-01', 1, 'JP', 2, 'X1', 'Opening Balance', 0.2, 0), "
              "('2024-04-01', 1, 'JP', 3, 'X2', 'Opening Balance', 0, 98765432109.87)");
    c.execute("INSERT INTO ledbalancedet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) "
              "VALUES (1, 'X1', 1, '7', 'SI', 'Dr', 5, '2024-04-01', 4.99995e0)");
    // A delivery note's line (no posting) whose cess was kept in floating point.
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Cancelled) VALUES "
              "(1, 'DN', 1, '2024-04-01', 0)");
    c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, CESS, CESSAMT) "
              "VALUES (1, 1, 'P', 'B', 12.5e0, 123456.78e0)");
    c.execute("INSERT INTO countersales (SlNo, Qty, Rate, Cess) VALUES (1, 2.5e0, 0.1e0, 1.5e0)");
    c.execute("INSERT INTO onhold_id (Issue_Code, NetAmt) VALUES (1, 1999.99e0)");
    db.setVersion("2.3.1008");

    const QString tmpl = TemplateDatabase::name();
    struct Column {
        const char* table;
        const char* column;
    } columns[] = {{"accountledger", "Balance"}, {"ledbalancedet", "Balance"}, {"transactiondetail", "CESS"},
                   {"transactiondetail", "CESSAMT"}, {"countersales", "Qty"}, {"countersales", "Rate"},
                   {"countersales", "Cess"}, {"onhold_id", "NetAmt"}, {"onhold_bi", "isRevCalc"}};
    for (const Column& k : columns) {
        if (QLatin1String(k.column) == QLatin1String("isRevCalc")) continue;  // a flag: floating point in both
        ASSERT_NE(columnOf(c, db.name(), k.table, k.column), columnOf(c, tmpl, k.table, k.column)) << k.column;
    }

    auto u = upgrader();
    MessageLog messages;
    ASSERT_TRUE(u->upgrad(db.name()));
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join('\n').toStdString();

    for (const Column& k : columns)
        EXPECT_EQ(columnOf(c, db.name(), k.table, k.column), columnOf(c, tmpl, k.table, k.column))
            << k.table << "." << k.column;
    EXPECT_TRUE(columnOf(c, db.name(), "accountledger", "Balance").startsWith("decimal(18,4)"));

    auto text = [&](const char* sql) { return c.scalar(QString::fromLatin1(sql)).toString(); };
    EXPECT_EQ(text("SELECT Balance FROM accountledger WHERE LedCode = 'X1'"), "0.3000");
    EXPECT_EQ(text("SELECT Balance FROM accountledger WHERE LedCode = 'X2'"), "-98765432109.8700");
    EXPECT_TRUE(c.scalar("SELECT Balance FROM accountledger WHERE LedCode = 'X3'").isNull());
    EXPECT_EQ(text("SELECT Balance FROM ledbalancedet WHERE LedBalanceCode = 1"), "5.0000");  // 4.99995 rounded
    EXPECT_EQ(text("SELECT CESS FROM transactiondetail WHERE Code = 1"), "12.5000");
    // What the FLOAT held (123456.78125) is kept; the column now holds what is written to it.
    EXPECT_EQ(text("SELECT CESSAMT FROM transactiondetail WHERE Code = 1"), "123456.7813");
    EXPECT_EQ(text("SELECT CONCAT(Qty, ' ', Rate, ' ', Cess) FROM countersales WHERE SlNo = 1"),
              "2.5000 0.1000 1.5000");
    EXPECT_EQ(text("SELECT NetAmt FROM onhold_id WHERE Issue_Code = 1"), "1999.9900");

    // Converted once: a second run changes nothing, through the upgrade or alone.
    EXPECT_TRUE(convertToExactColumns(c, db.name()).isEmpty());
    ASSERT_TRUE(u->upgrad(db.name()));
    EXPECT_TRUE(messages.seen.isEmpty());
    EXPECT_EQ(text("SELECT Balance FROM accountledger WHERE LedCode = 'X1'"), "0.3000");
    EXPECT_EQ(columnOf(c, db.name(), "onhold_bi", "isRevCalc"), "float YES NULL");
}

TEST_F(ExactColumnsTest, OnlyTheColumnsTheTemplateHoldsExactAreChanged) {
    ScratchDb db(conn(), scratchName("exact2"));
    Connection& c = db.conn();
    c.execute("ALTER TABLE countersales MODIFY Total DOUBLE NULL, ADD COLUMN Extra DOUBLE NULL");
    c.execute("CREATE TABLE localnotes (Amount DOUBLE)");
    EXPECT_EQ(convertToExactColumns(c, db.name()), QStringList{"countersales.Total"});
    EXPECT_EQ(columnOf(c, db.name(), "countersales", "Extra"), "double YES NULL");
    EXPECT_EQ(columnOf(c, db.name(), "localnotes", "Amount"), "double YES NULL");
    EXPECT_EQ(columnOf(c, db.name(), "countersales", "Total"), "decimal(18,4) YES NULL");
    EXPECT_TRUE(convertToExactColumns(c, db.name()).isEmpty());
}

// A stored amount that no exact column can hold stops the upgrade with a
// message naming the column before any table changes; the version stays.
TEST_F(ExactColumnsTest, AnAmountBeyondTheExactRangeFailsTheUpgradeAndKeepsTheVersion) {
    ScratchDb db(conn(), scratchName("exact3"));
    Connection& c = db.conn();
    makeFloating(c);
    c.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('X1', 'Huge', 9, 1e300)");
    db.leaveUnchecked("a running balance beyond what any line can hold, which the upgrade refuses",
                      BooksCheck::LedgerBalance);
    db.setVersion("2.3.1006");
    MessageLog messages;
    EXPECT_FALSE(upgrader()->upgrad(db.name()));
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_TRUE(messages.seen.first().text.contains("Balance", Qt::CaseInsensitive))
        << messages.seen.first().text.toStdString();
    EXPECT_EQ(db.version(), "2.3.1006");
    EXPECT_TRUE(messages.seen.first().text.contains("accountledger.Balance")) << messages.seen.first().text.toStdString();
    EXPECT_EQ(c.scalar("SELECT Balance FROM accountledger WHERE LedCode = 'X1'").toString(), "1e300");
    EXPECT_EQ(columnOf(c, db.name(), "transactiondetail", "CESS"), "float YES NULL");
}

}  // namespace
