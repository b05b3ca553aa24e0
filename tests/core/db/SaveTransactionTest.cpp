#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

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

    // A failed statement: its text in the user's words, nothing of the save kept.
    out = saveInTransaction(conn(), [] {
        insert(3);
        insert(1);
    });
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.message(), "Code '1' already exists.");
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
// Two desks, each on its own connection, lock two rows in opposite orders: the
// server ends one save as a deadlock's victim. Its guard rolls that attempt back
// and runs it again; both saves stand, and the victim's first attempt left
// nothing: each row was raised exactly twice, and a statement the victim tried
// after the deadlock, outside any transaction, was refused.
TEST_F(SaveTransactionTest, DeadlockedSaveRunsAgainAndBothDesksSave) {
    conn().execute("CREATE TABLE IF NOT EXISTS desk_probe (id INT PRIMARY KEY, n INT NOT NULL)");
    conn().execute("DELETE FROM desk_probe");
    conn().execute("INSERT INTO desk_probe VALUES (1, 0), (2, 0)");
    const LockRaceRetries retriesBefore = lockRaceRetries();
    std::atomic<int> holding{0};
    std::atomic<int> runs{0};
    std::atomic<bool> strayRefused{false};
    auto desk = [&](Connection& c, int first, int second) {
        int attempt = 0;
        return saveInTransaction(c, [&] {
            ++runs;
            c.execute("UPDATE desk_probe SET n = n + 1 WHERE id = ?", {first});
            if (++attempt == 1) {
                // Both desks hold their first row before either asks for its second.
                ++holding;
                for (int i = 0; i < 500 && holding.load() < 2; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            try {
                c.execute("UPDATE desk_probe SET n = n + 1 WHERE id = ?", {second});
            } catch (const DbException&) {
                try {
                    c.execute("INSERT INTO desk_probe VALUES (99, 0)");
                } catch (const DbException&) {
                    strayRefused = true;
                }
                throw;
            }
        });
    };
    Outcome other = Outcome::failure("not run");
    std::thread b([&] {
        Connection c;
        c.open(connectionString());
        other = desk(c, 2, 1);
    });
    const Outcome mine = desk(conn(), 1, 2);
    b.join();
    EXPECT_TRUE(mine.ok()) << mine.message().toStdString();
    EXPECT_TRUE(other.ok()) << other.message().toStdString();
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(lockRaceRetries().deadlocks - retriesBefore.deadlocks, 1);
    EXPECT_EQ(lockRaceRetries().lockWaits, retriesBefore.lockWaits);
    EXPECT_TRUE(strayRefused.load());
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(CONCAT(id, ':', n) ORDER BY id) FROM desk_probe").toString(), "1:2,2:2");
}

// A save that waited too long for a row another desk holds (1205) runs again;
// once the other desk lets go, it saves.
TEST_F(SaveTransactionTest, LockWaitTimeoutRunsTheSaveAgain) {
    conn().execute("CREATE TABLE IF NOT EXISTS desk_probe (id INT PRIMARY KEY, n INT NOT NULL)");
    conn().execute("DELETE FROM desk_probe");
    conn().execute("INSERT INTO desk_probe VALUES (1, 0)");
    conn().execute("SET SESSION innodb_lock_wait_timeout = 1");
    std::atomic<bool> held{false};
    std::thread holder([&] {
        Connection c;
        c.open(connectionString());
        c.BeginTrans();
        c.execute("UPDATE desk_probe SET n = n + 10 WHERE id = 1");
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        c.CommitTrans();
    });
    while (!held.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const LockRaceRetries retriesBefore = lockRaceRetries();
    int runs = 0;
    const Outcome out = saveInTransaction(conn(), [&] {
        ++runs;
        conn().execute("UPDATE desk_probe SET n = n + 1 WHERE id = 1");
    });
    holder.join();
    conn().execute("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    EXPECT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_GE(runs, 2);
    // Counted as waits that ran out, not as deadlocks.
    EXPECT_EQ(lockRaceRetries().lockWaits - retriesBefore.lockWaits, runs - 1);
    EXPECT_EQ(lockRaceRetries().deadlocks, retriesBefore.deadlocks);
    EXPECT_EQ(conn().scalar("SELECT n FROM desk_probe WHERE id = 1").toInt(), 11);
}


// A refusal from inside the transaction rolls back what the body wrote, and
// reaches the caller as it was given (its message under the refusal's title,
// or an Outcome of its own), over the words the store puts around a failure.
TEST_F(SaveTransactionTest, ARefusalRollsTheSaveBackAndIsWhatTheSaveReports) {
    const struct {
        const char* what;
        OutcomeRefusal refuse;
        std::function<bool(OutcomeRefusal&)> body;
        const char* message;
        QString title;
        int icon;
    } cases[] = {
        {"a message under the refusal's title", {QStringLiteral("Probe")},
         [](OutcomeRefusal& r) { return r(QStringLiteral("The row is taken.")); }, "The row is taken.",
         QStringLiteral("Probe"), MsgBox::Information},
        {"a message under the program's title", {},
         [](OutcomeRefusal& r) { return r(QStringLiteral("The row is taken.")); }, "The row is taken.", kProductName,
         MsgBox::Information},
        {"an outcome of its own", {QStringLiteral("Probe")},
         [](OutcomeRefusal& r) {
             return r(Outcome::failure(QStringLiteral("Gone."), QStringLiteral("Other"), MsgBox::Exclamation));
         },
         "Gone.", QStringLiteral("Other"), MsgBox::Exclamation},
        {"declined", {QStringLiteral("Probe")}, [](OutcomeRefusal& r) { return r(Outcome::cancelled()); }, "",
         QString(), MsgBox::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OutcomeRefusal refuse = c.refuse;
        const Outcome out = refuse.inTransaction(conn(), [&] {
            insert(1);
            return c.body(refuse);
        });
        EXPECT_FALSE(out.ok());
        const Outcome shown = refuse.orSaved(failedWithReason(out, QStringLiteral("Data Deletion failed")));
        EXPECT_FALSE(shown.ok());
        EXPECT_EQ(shown.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(shown.title(), c.title);
        EXPECT_EQ(shown.icon(), c.icon);
        EXPECT_EQ(rows(), 0);
    }
    // Without a refusal the save's own outcome stands.
    OutcomeRefusal refuse{QStringLiteral("Probe")};
    const Outcome failed = refuse.inTransaction(conn(), [] {
        insert(1);
        return false;
    });
    EXPECT_EQ(refuse.orSaved(failed).message(), saveFailedText());
    const Outcome saved = refuse.inTransaction(conn(), [] {
        insert(2);
        return true;
    });
    EXPECT_TRUE(refuse.orSaved(saved).ok());
    EXPECT_EQ(rows(), 1);
}

// A run that lost a lock race and refused on its way out is run again; the
// refusal was that run's, and what the save reports is the run that followed.
TEST_F(SaveTransactionTest, ARefusalOfARunThatLostALockRaceIsNotTheSaves) {
    OutcomeRefusal refuse{QStringLiteral("Probe")};
    int runs = 0;
    const Outcome out = refuse.inTransaction(conn(), [&] {
        insert(++runs);
        if (runs > 1) return true;
        try {
            // Another desk held the row past the wait (1205), and the body took
            // that for the row being in use.
            conn().execute("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'Lock wait timeout'");
        } catch (const DbException&) {
            return refuse(QStringLiteral("The row is in use."));
        }
        return true;
    });
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(out.ok()) << out.message().toStdString();
    const Outcome shown = refuse.orSaved(out);
    EXPECT_TRUE(shown.ok()) << shown.message().toStdString();
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(id) FROM save_probe").toString(), "2");
}

// A value the server cuts or rounds to fit its column leaves a warning, which
// the connection reads from the statement's answer (bound or not, insert or
// update), and which fails the strict statement with the server's text; a
// clean statement, or a query after a rounded one, reads none.
TEST_F(SaveTransactionTest, StrictStatementsFailOnTheServersWarnings) {
    conn().execute("CREATE TABLE IF NOT EXISTS strict_probe (id INT PRIMARY KEY, r DECIMAL(9,3))");
    conn().execute("DELETE FROM strict_probe");
    conn().execute("INSERT INTO strict_probe (id, r) VALUES (0, 0)");
    struct Case {
        const char* sql;  // %1 the id, %2 the value: bound when the text holds "?"
        const char* value;
        bool fails;
    };
    const Case cases[] = {{"INSERT INTO strict_probe (id, r) VALUES (?, ?)", "1.234", false},
                          {"INSERT INTO strict_probe (id, r) VALUES (?, ?)", "1.2345", true},
                          {"INSERT INTO strict_probe (id, r) VALUES (%1, %2)", "2.5", false},
                          {"INSERT INTO strict_probe (id, r) VALUES (%1, %2)", "2.5555", true},
                          {"UPDATE strict_probe SET r = r + ? WHERE id = 0 OR id = ?", "0.0001", true}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const bool bound = QString::fromLatin1(c.sql).contains(QLatin1Char('?'));
        auto run = [&](bool strict) {
            ++id;
            const QString sql = bound ? QString::fromLatin1(c.sql) : QString::fromLatin1(c.sql).arg(id).arg(c.value);
            const QVariantList params =
                bound ? QVariantList{QString::fromLatin1(c.value), id} : QVariantList{};
            const QVariantList ordered = bound && sql.startsWith(QLatin1String("INSERT"))
                                             ? QVariantList{id, QString::fromLatin1(c.value)}
                                             : params;
            if (strict) executeStrict(conn(), sql, ordered);
            else conn().execute(sql, ordered);
        };
        conn().clearErrors();
        run(false);
        EXPECT_EQ(conn().warningCount() > 0, c.fails);
        bool threw = false;
        try {
            run(true);
        } catch (const DbException& e) {
            threw = true;
            EXPECT_TRUE(e.error().description.contains("Data truncated")) << e.error().description.toStdString();
        }
        EXPECT_EQ(threw, c.fails);
        EXPECT_EQ(conn().hasErrors(), c.fails);
        conn().scalar("SELECT COUNT(*) FROM strict_probe");
        EXPECT_EQ(conn().warningCount(), 0);
    }
    conn().clearErrors();
}

// Rows run at once store each value as the same statement bound to it alone
// stores it: texts of any letters, whole numbers of every kind and sign,
// dates, nulls and figures written straight into the rows; a value the server
// cuts in any row fails the rows, named by the statement's first words.
TEST_F(SaveTransactionTest, StrictRowsStoreEachValueAsTheStatementAloneStoresIt) {
    conn().execute("CREATE TABLE IF NOT EXISTS strict_rows_probe (id INT PRIMARY KEY, t VARCHAR(20), n BIGINT, "
                   "u BIGINT UNSIGNED, d DATE, amt DECIMAL(18,4), q DECIMAL(18,3), cut DECIMAL(9,2))");
    conn().execute("DELETE FROM strict_rows_probe");
    const struct {
        const char* text;
        QVariant whole;
        QVariant unsignedWhole;
        QDate date;
        const char* amount;
    } cases[] = {
        {"Soap 1", QVariant(7), QVariant(7u), QDate(2026, 6, 15), "12.5"},
        {"Crème Brûlée €", QVariant(qlonglong(-9000000000)), QVariant(qulonglong(18000000000000000000ull)),
         QDate(1999, 12, 31), "-0.0005"},
        {"", QVariant(-1), QVariant(), QDate(2028, 2, 29), "99999999999999.9999"},
        {" b1 ", QVariant(), QVariant(0u), QDate(), "0"},
    };
    const QString insert = QStringLiteral(
        "INSERT INTO strict_rows_probe (id, t, n, u, d, amt, q, cut) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QString read = QStringLiteral(
        "SELECT t, n, u, d, amt, q, cut FROM strict_rows_probe WHERE id >= ? AND id < ? + 100 ORDER BY id");
    const auto stored = [&](int from) {
        QStringList out;
        Recordset rs = conn().openRecordset(read, {from, from});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int c = 0; c < 7; ++c) row << (rs.value(c).isNull() ? QStringLiteral("NULL") : rs.value(c).toString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    QList<QVariantList> rows;
    RawBatch written;
    written.columns = 8;
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        const Money amount = Money::fromText(QString::fromLatin1(c.amount));
        const Quantity qty = Quantity::fromText(QStringLiteral("2.5"));
        const QVariant date = c.date.isValid() ? QVariant(c.date) : QVariant();
        const QVariantList values{id, QString::fromUtf8(c.text), c.whole, c.unsignedWhole, date, amount.toSql(),
                                  qty.toSql(), QStringLiteral("1.5")};
        conn().execute(insert, values);
        QVariantList atOnce = values;
        atOnce[0] = id + 100;
        rows << atOnce;
        appendBatchValue(written, id + 200);
        for (int v = 1; v < 5; ++v) appendBatchValue(written, values[v]);
        appendBatchValue(written, amount);
        appendBatchValue(written, qty);
        appendBatchValue(written, QStringLiteral("1.5"));
    }
    EXPECT_EQ(executeStrictRows(conn(), insert, rows), qint64(std::size(cases)));
    EXPECT_EQ(executeStrictBatch(conn(), insert, written), qint64(std::size(cases)));
    const QStringList alone = stored(1);
    ASSERT_EQ(alone.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(stored(101), alone);
    EXPECT_EQ(stored(201), alone);

    // A value cut to fit in the last row of several.
    rows.clear();
    for (int r = 0; r < 3; ++r) rows << QVariantList{300 + r, QStringLiteral("x"), 1, 1u, QVariant(), 0, 0, QString::fromLatin1(r < 2 ? "1.5" : "1.555")};
    conn().clearErrors();
    try {
        executeStrictRows(conn(), insert, rows);
        ADD_FAILURE() << "a cut value passed";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.error().description.startsWith("INSERT INTO strict_rows_probe: Data truncated"))
            << e.error().description.toStdString();
    }
    EXPECT_TRUE(conn().hasErrors());
    conn().clearErrors();
}
