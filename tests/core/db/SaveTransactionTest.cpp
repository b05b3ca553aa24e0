#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

class SaveTransactionTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("CREATE TABLE IF NOT EXISTS save_probe (id INT PRIMARY KEY)");
        conn().execute("DELETE FROM save_probe");
    }
    static int rows() { return conn().scalar("SELECT COUNT(*) FROM save_probe").toInt(); }
    static void insert(int id) { conn().execute("INSERT INTO save_probe (id) VALUES (?)", {id}); }
};

TEST_F(SaveTransactionTest, CommitsOrRollsBackTheWholeSave) {
    SaveOutcome out = saveInTransaction(conn(), [] {
        insert(1);
        insert(2);
    });
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(out.errorText.isEmpty());
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn().inTransaction());

    // A failed statement: the server's text, nothing of the save kept.
    out = saveInTransaction(conn(), [] {
        insert(3);
        insert(1);
    });
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.errorText.contains("Duplicate entry")) << out.errorText.toStdString();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn().inTransaction());

    // Anything else thrown: its what() text.
    out = saveInTransaction(conn(), [] {
        insert(3);
        throw std::runtime_error("The counter is missing.");
    });
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.errorText, "The counter is missing.");
    EXPECT_EQ(rows(), 2);

    // A failure the body caught but left in the error list, or a body that gives up.
    out = saveInTransaction(conn(), [] {
        insert(3);
        try {
            insert(1);
        } catch (const DbException&) {
        }
    });
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.errorText, saveFailedText());
    out = saveInTransaction(conn(), [] {
        insert(3);
        return false;
    });
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.errorText, "Data saving failed");
    EXPECT_EQ(rows(), 2);

    // Errors left from before the save do not fail it.
    EXPECT_THROW(insert(1), DbException);
    out = saveInTransaction(conn(), [] { insert(3); });
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(rows(), 3);
}

TEST_F(SaveTransactionTest, SaveInsideAnOpenTransactionIsRefusedAndLeavesItAlone) {
    conn().BeginTrans();
    insert(1);
    EXPECT_THROW(insert(1), DbException);
    const SaveOutcome out = saveInTransaction(conn(), [] { insert(2); });
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.errorText.isEmpty());
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(conn().errors().size(), 1);  // the outer save still sees its own failure
    EXPECT_EQ(rows(), 1);
    conn().CommitTrans();
    EXPECT_EQ(rows(), 1);
}

TEST_F(SaveTransactionTest, RunInTransactionPassesFailuresOn) {
    runInTransaction(conn(), [] { insert(1); });
    EXPECT_EQ(rows(), 1);
    EXPECT_THROW(runInTransaction(conn(), [] {
                     insert(2);
                     throw std::runtime_error("stop");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows(), 1);

    conn().BeginTrans();
    insert(2);
    EXPECT_THROW(runInTransaction(conn(), [] { insert(3); }), DbException);
    EXPECT_TRUE(conn().inTransaction());
    conn().CommitTrans();
    EXPECT_EQ(rows(), 2);
}
