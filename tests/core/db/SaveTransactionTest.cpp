#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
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
    Outcome out = saveInTransaction(conn(), [] {
        insert(1);
        insert(2);
    });
    EXPECT_TRUE(out.ok());
    EXPECT_TRUE(out.message().isEmpty());
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn().inTransaction());

    // A failed statement: the server's text, nothing of the save kept.
    out = saveInTransaction(conn(), [] {
        insert(3);
        insert(1);
    });
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.message().contains("Duplicate entry")) << out.message().toStdString();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn().inTransaction());

    // Anything else thrown: its what() text.
    out = saveInTransaction(conn(), [] {
        insert(3);
        throw std::runtime_error("The counter is missing.");
    });
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), "The counter is missing.");
    EXPECT_EQ(rows(), 2);

    // A failure the body caught but left in the error list, or a body that gives up.
    out = saveInTransaction(conn(), [] {
        insert(3);
        try {
            insert(1);
        } catch (const DbException&) {
        }
    });
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), saveFailedText());
    out = saveInTransaction(conn(), [] {
        insert(3);
        return false;
    });
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), "Data saving failed");
    EXPECT_EQ(rows(), 2);

    // Errors left from before the save do not fail it.
    EXPECT_THROW(insert(1), DbException);
    out = saveInTransaction(conn(), [] { insert(3); });
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(rows(), 3);
}

TEST_F(SaveTransactionTest, SaveInsideAnOpenTransactionIsRefusedAndLeavesItAlone) {
    conn().BeginTrans();
    insert(1);
    EXPECT_THROW(insert(1), DbException);
    const Outcome out = saveInTransaction(conn(), [] { insert(2); });
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.message().contains("already open")) << out.message().toStdString();
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(conn().errors().size(), 1);  // the outer save still sees its own failure
    EXPECT_EQ(rows(), 1);
    conn().CommitTrans();
    EXPECT_EQ(rows(), 1);
}

TEST_F(SaveTransactionTest, ALeftoverTransactionIsDiscardedBeforeASave) {
    Transaction::discardLeftover(conn());  // none open: nothing happens
    EXPECT_FALSE(conn().inTransaction());
    conn().BeginTrans();
    insert(1);
    Transaction::discardLeftover(conn());
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(saveInTransaction(conn(), [] { insert(2); }).ok());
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

TEST_F(SaveTransactionTest, GuardCommitsOnlyWhenNoStatementFailed) {
    {
        Transaction t(conn());
        EXPECT_TRUE(t.owns());
        insert(1);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows(), 1);

    // A failure the work caught still decides: commit() rolls back.
    {
        Transaction t(conn());
        insert(2);
        EXPECT_THROW(insert(1), DbException);
        EXPECT_TRUE(t.failed());
        EXPECT_FALSE(t.commit());
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows(), 1);

    // Left without commit() (an exception, an early return): rolled back.
    EXPECT_THROW(
        {
            Transaction t(conn());
            insert(3);
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    {
        Transaction t(conn());
        insert(4);
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows(), 1);
}

TEST_F(SaveTransactionTest, JoinedGuardLeavesTheEndToItsCaller) {
    // Alone, a joined guard owns its transaction.
    {
        Transaction t(conn(), Transaction::JoinCaller);
        EXPECT_TRUE(t.owns());
        insert(1);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(rows(), 1);

    // Inside the caller's guard: the work stands or falls with the caller's.
    struct Case {
        const char* name;
        std::function<void()> inner;
        bool outerCommits;
    } cases[] = {
        {"joined part done", [] {
             Transaction inner(conn(), Transaction::JoinCaller);
             insert(2);
             EXPECT_TRUE(inner.commit());
             EXPECT_TRUE(conn().inTransaction());
         }, true},
        {"joined part failed and caught", [] {
             Transaction inner(conn(), Transaction::JoinCaller);
             insert(2);
             try {
                 insert(1);
             } catch (const DbException&) {
             }
             EXPECT_FALSE(inner.commit());
         }, false},
        {"joined part left by an exception the caller catches", [] {
             try {
                 Transaction inner(conn(), Transaction::JoinCaller);
                 insert(2);
                 throw std::runtime_error("stop");
             } catch (const std::runtime_error&) {
             }
         }, false},
        {"joined save that gave up", [] {
             EXPECT_FALSE(saveInTransaction(conn(), [] {
                              insert(2);
                              return false;
                          }, Transaction::JoinCaller).ok());
         }, false},
    };
    for (const Case& c : cases) {
        {
            Transaction outer(conn());
            c.inner();
            EXPECT_TRUE(conn().inTransaction()) << c.name;
            EXPECT_EQ(outer.commit(), c.outerCommits) << c.name;
        }
        EXPECT_FALSE(conn().inTransaction()) << c.name;
        EXPECT_EQ(rows(), c.outerCommits ? 2 : 1) << c.name;
        conn().execute("DELETE FROM save_probe WHERE id = 2");
    }
}
