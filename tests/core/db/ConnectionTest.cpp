#include "core/db/Connection.h"
#include "core/db/RawRows.h"
#include "core/db/StrictStatements.h"
#include "core/db/TextRows.h"
#include "core/numbers/Conversions.h"
#include "core/db/Transaction.h"
#include "support/ServerSessions.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <future>
#include <thread>

TEST(ConnectionString, ParsesTheProgramsConnectionText) {
    struct Case {
        QString text;
        QString user, password, host, socket, database;
        int port;
    } cases[] = {
        {"DRIVER=MySQL ODBC 3.51 Driver;UID=root;password=se;cret=;SERVER=db1;DATABASE=shop", "root", "se", "db1", "",
         "shop", 0},
        {"DRIVER=x;UID=u;password=p=q;SERVER=db1:3307;DATABASE=a b", "u", "p=q", "db1", "", "a b", 3307},
        {"driver=x;uid=u;PASSWORD=;server=/run/my sql/s.sock;database=c", "u", "", "", "/run/my sql/s.sock", "c", 0},
        {"SERVER=host:notaport;DATABASE=d", "", "", "host:notaport", "", "d", 0},
        {"UID={u;1};password={p;}}x};SERVER=h;DATABASE=d", "u;1", "p;}x", "h", "", "d", 0},
    };
    for (const auto& c : cases) {
        const ConnectionSettings s = ConnectionSettings::parse(c.text);
        EXPECT_EQ(s.user, c.user) << c.text.toStdString();
        EXPECT_EQ(s.password, c.password) << c.text.toStdString();
        EXPECT_EQ(s.host, c.host) << c.text.toStdString();
        EXPECT_EQ(s.socket, c.socket) << c.text.toStdString();
        EXPECT_EQ(s.port, c.port) << c.text.toStdString();
        EXPECT_EQ(s.database, c.database) << c.text.toStdString();
    }
    EXPECT_EQ(ConnectionSettings::build("u", "p", "srv", "db"),
              "DRIVER=MySQL ODBC 3.51 Driver;UID=u;password=p;SERVER=srv;DATABASE=db");
    EXPECT_TRUE(ConnectionSettings::build("u", "p", "", "db").isEmpty());
    const ConnectionSettings round =
        ConnectionSettings::parse(ConnectionSettings::build("a;b", "}{;", "srv", "db"));
    EXPECT_EQ(round.user, "a;b");
    EXPECT_EQ(round.password, "}{;");
    // A server or database text holding ';' stays that value: it never names another user or password.
    const ConnectionSettings server = ConnectionSettings::parse(
        ConnectionSettings::build("u", "p", "/run/x/s;UID=root;PASSWORD=evil", "db;UID=root;PWD=evil"));
    EXPECT_EQ(server.user, "u");
    EXPECT_EQ(server.password, "p");
    EXPECT_EQ(server.socket, "/run/x/s;UID=root;PASSWORD=evil");
    EXPECT_EQ(server.database, "db;UID=root;PWD=evil");
    EXPECT_EQ(ConnectionSettings::parse(ConnectionSettings::build("u", "p", "{h}", "d")).host, "{h}");
    EXPECT_TRUE(ConnectionSettings::build("u", "p", "srv", "").isEmpty());
}

TEST(ConnectionNames, OnlyStrictIdentifiersPass) {
    for (const char* good : {"ParamList", "tblwac-product", "t_1", "Code"})
        EXPECT_NO_THROW(Connection::quoteIdentifier(good)) << good;
    for (const char* bad : {"", "a; drop table x", "a`b", "a b", "x'", "t.x", "a\\b", "abc\n", "abc\n\n", "\nabc"})
        EXPECT_THROW(Connection::quoteIdentifier(bad), DbException) << bad;
    EXPECT_EQ(Connection::quoteDatabaseName("My Shop-2"), "`My Shop-2`");
    for (const char* bad : {"a; drop table x", " lead", "trail ", "x`y", "a/b", "", "My Shop\n", "\nMy Shop"})
        EXPECT_THROW(Connection::quoteDatabaseName(bad), DbException) << bad;
}

class ConnectionTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("CREATE TABLE IF NOT EXISTS conn_probe (id INT AUTO_INCREMENT PRIMARY KEY, "
                       "txt VARCHAR(100) NOT NULL, d DATE NULL, dt DATETIME NULL, amt DECIMAL(18,4) NULL, "
                       "UNIQUE KEY (txt))");
        conn().execute("DELETE FROM conn_probe");
    }
    using Cases = QList<std::pair<const char*, std::function<void()>>>;
    // Each case runs up to a call after a statement sent that repeats a text
    // on file: the duplicate is raised there, listed once as `statement`,
    // and once rolled back none of the texts `written` stands.
    void expectEachFailsWithTheSentDuplicate(const Cases& cases, const QString& statement, const QString& written) {
        for (const auto& [name, run] : cases) {
            conn().clearErrors();
            int number = 0;
            try {
                run();
            } catch (const DbException& e) {
                number = e.number();
            }
            EXPECT_EQ(number, 1062) << name;
            ASSERT_EQ(conn().errors().size(), 1) << name;
            EXPECT_EQ(conn().errors().at(0).statement, statement) << name;
            if (conn().inTransaction()) conn().RollbackTrans();
            EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt IN (" + written + ")").toInt(), 0)
                << name;
        }
    }
};

TEST_F(ConnectionTest, BoundValuesRoundTripUnchanged) {
    const QStringList texts = {"O'Brien", "back\\slash", "100%", "a_b", "नमस्ते दवा", "quote\" and `tick`", ""};
    for (const QString& t : texts) {
        conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {t});
        // A match by bound value finds exactly this row: % and _ are not wildcards here.
        const QVariant back = conn().scalar("SELECT txt FROM conn_probe WHERE txt = ?", {t});
        EXPECT_EQ(back.toString(), t);
    }
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), texts.size());

    const QDate d(2024, 2, 29);
    const QDateTime dt(QDate(2025, 3, 31), QTime(23, 59, 58));
    conn().execute("INSERT INTO conn_probe (txt, d, dt, amt) VALUES (?, ?, ?, ?)",
                   {"dated", d, dt, QString("99999999999999.9999")});
    Recordset rs = conn().openRecordset("SELECT d, dt, amt FROM conn_probe WHERE txt = ?", {"dated"});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("d").toDate(), d);
    EXPECT_EQ(rs.value("dt").toDateTime(), dt);
    // Decimals arrive as exact text, never through a double.
    EXPECT_EQ(rs.value("amt").toString(), "99999999999999.9999");
    // and read as figures exactly (a double would make this 1e14); null is zero.
    EXPECT_EQ(rs.money("amt"), Money::columnMax());
    EXPECT_EQ(rs.quantity("amt").raw(), Money::columnMax().raw());
    Recordset none = conn().openRecordset("SELECT amt FROM conn_probe WHERE txt = ?", {"a_b"});
    EXPECT_TRUE(none.money("amt").isZero());

    conn().execute("UPDATE conn_probe SET amt = ? WHERE txt = ?", {QString("-0.0001"), "dated"});
    EXPECT_EQ(conn().scalar("SELECT amt FROM conn_probe WHERE txt = 'dated'").toString(), "-0.0001");
}

TEST_F(ConnectionTest, NullStringBindsAsEmptyTextNotNull) {
    conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {QString()});
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt = ''").toInt(), 1);
    conn().execute("UPDATE conn_probe SET d = ? WHERE txt = ''", {QVariant()});
    EXPECT_TRUE(conn().scalar("SELECT d FROM conn_probe WHERE txt = ''").isNull());
}

TEST_F(ConnectionTest, UpdateCountsMatchedRowsEvenWhenUnchanged) {
    conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('same', 5)");
    EXPECT_EQ(conn().execute("UPDATE conn_probe SET amt = amt + ? WHERE txt = ?", {0, "same"}), 1);
    EXPECT_EQ(conn().execute("UPDATE conn_probe SET amt = amt + ? WHERE txt = ?", {0, "other"}), 0);
}

TEST_F(ConnectionTest, RolledBackInsertIsGoneAndTransactionsDoNotNest) {
    conn().BeginTrans();
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_THROW(conn().BeginTrans(), DbException);
    conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"temp"});
    conn().RollbackTrans();
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 0);

    conn().BeginTrans();
    conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"kept"});
    conn().CommitTrans();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 1);
    EXPECT_THROW(conn().CommitTrans(), DbException);
}

TEST_F(ConnectionTest, FailedStatementsStayInTheErrorListUntilCleared) {
    conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"dup"});
    conn().BeginTrans();
    try {
        conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"dup"});
        FAIL() << "duplicate key accepted";
    } catch (const DbException& e) {
        EXPECT_EQ(e.number(), 1062);
    }
    EXPECT_THROW(conn().execute("SELECT nosuchcolumn FROM conn_probe"), DbException);
    // Strict mode: a too-long text is refused, not cut.
    EXPECT_THROW(conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {QString(101, 'x')}), DbException);
    ASSERT_EQ(conn().errors().size(), 3);
    EXPECT_EQ(conn().errors().at(0).number, 1062);
    EXPECT_EQ(conn().errors().at(1).number, 1054);
    EXPECT_EQ(conn().errors().at(2).number, 1406);
    EXPECT_TRUE(conn().errors().at(1).statement.contains("nosuchcolumn"));
    conn().RollbackTrans();
    EXPECT_TRUE(conn().hasErrors());
    conn().clearErrors();
    EXPECT_FALSE(conn().hasErrors());
}

// Bulk reads hand over the server's text of each value, no bytes for NULL;
// the values stay bound, and a "?" inside quotes is no placeholder.
TEST_F(ConnectionTest, RawRowsGiveTheServersTextWithTheValuesBound) {
    conn().execute("INSERT INTO conn_probe (txt, d, amt) VALUES ('O''Brien ?', '2024-02-29', 1.5), "
                   "('x'' OR ''1''=''1', NULL, NULL), ('Café ₹', '2025-03-31', -0.0001)");
    const auto read = [](const QString& sql, const QVariantList& params) {
        RawRows raw = conn().readRawRows(sql, params);
        EXPECT_EQ(raw.columns(), (QStringList{"txt", "d", "amt"}));
        RawBatch values;
        const qsizetype count = raw.next(1000, values);
        EXPECT_EQ(count, raw.size());
        QStringList rows;
        for (int r = 0; r < int(count); ++r) {
            QStringList cells;
            for (int i = 0; i < 3; ++i) {
                const RawBatch::Cell& v = values.cell(r, i);
                cells << (v.isNull() ? QStringLiteral("NULL") : QString::fromUtf8(values.data(v), v.size));
            }
            rows << cells.join(" | ");
        }
        return rows;
    };
    EXPECT_EQ(read("SELECT txt, d, amt FROM conn_probe WHERE txt <> '?' AND amt IS NULL OR amt < ? ORDER BY id",
                   {2}),
              (QStringList{"O'Brien ? | 2024-02-29 | 1.5000", "x' OR '1'='1 | NULL | NULL", "Café ₹ | 2025-03-31 | -0.0001"}));
    // A value that reads like SQL finds only itself.
    EXPECT_EQ(read("SELECT txt, d, amt FROM conn_probe WHERE txt = ? AND d <=> ?", {"x' OR '1'='1", QVariant()}),
              QStringList{"x' OR '1'='1 | NULL | NULL"});
    EXPECT_THROW(conn().readRawRows("SELECT txt, d, amt FROM conn_probe WHERE id = ?"), DbException);
    conn().clearErrors();
    EXPECT_THROW(conn().readRawRows("SELECT txt, d, nosuchcolumn FROM conn_probe"), DbException);
    ASSERT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(conn().errors().at(0).number, 1054);
    conn().clearErrors();
    // The connection serves the next statement as before.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 3);
}

TEST_F(ConnectionTest, TextRowsReadFiguresDatesAndNamesFromTheServersText) {
    conn().execute("INSERT INTO conn_probe (id, txt, d, amt) VALUES (7, 'Café ₹', '2024-02-29', -1234.5678), "
                   "(8, 'plain', NULL, NULL)");
    struct Read {
        int id;
        QString text;
        QDate date;
        Money amount;
        bool amountNull;
        Money packed;
    };
    QList<Read> rows;
    eachTextRow(conn(),
                "SELECT id, txt, d, amt, CONCAT(IFNULL(amt, ''), '|x') FROM conn_probe WHERE id >= ? "
                "ORDER BY id",
                {7}, [&](const TextRow& r) {
                    const QByteArrayView packed = *r.cell(4);
                    rows.append({r.whole(0), r.text(1), r.date(2), r.money(3), !r.cell(3).has_value(),
                                 TextRow::moneyOf(packed.first(packed.indexOf('|')))});
                });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].text, QStringLiteral("Café ₹"));
    EXPECT_EQ(rows[0].date, QDate(2024, 2, 29));
    EXPECT_EQ(rows[0].amount.toSqlText(), "-1234.5678");
    EXPECT_FALSE(rows[0].amountNull);
    EXPECT_EQ(rows[0].packed.toSqlText(), "-1234.5678");
    // NULL: no cell, an empty text, an invalid date, an amount of 0.
    EXPECT_EQ(rows[1].text, "plain");
    EXPECT_FALSE(rows[1].date.isValid());
    EXPECT_TRUE(rows[1].amountNull);
    EXPECT_TRUE(rows[1].amount.isZero());
    EXPECT_TRUE(rows[1].packed.isZero());
    // A text that is no figure is refused, not read as 0.
    EXPECT_THROW(eachTextRow(conn(), "SELECT txt FROM conn_probe WHERE id = ?", {8},
                             [](const TextRow& r) { (void)r.money(0); }),
                 ConversionError);
    for (const char* notADate : {"2024-2-29", "2024-02-3x", "29/02/2024", "2024-02-29T10:00"})
        EXPECT_FALSE(TextRow::dateOf(notADate).isValid()) << notADate;
    EXPECT_EQ(TextRow::dateOf("2024-02-29 10:15:00"), QDate(2024, 2, 29));
}

TEST_F(ConnectionTest, IdentifierInjectionRunsNothing) {
    EXPECT_THROW(conn().useDatabase("a; drop table conn_probe"), DbException);
    EXPECT_NO_THROW(conn().scalar("SELECT COUNT(*) FROM conn_probe"));
    EXPECT_EQ(conn().databaseName(), dbName());
}

TEST_F(ConnectionTest, RecordsetWalksReadsCountsAndDetaches) {
    for (const char* t : {"b", "a", "c"}) conn().execute("INSERT INTO conn_probe (txt, amt) VALUES (?, 1.5)", {t});
    Recordset rs = conn().openRecordset("SELECT txt AS Name, amt FROM conn_probe ORDER BY txt");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(0), "Name");
    QStringList seen;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.value("name"), rs.value(0));  // by name in any case, or by position
        seen << rs.text("NAME");
    }
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    EXPECT_TRUE(rs.value(0).isNull());
    EXPECT_THROW(rs.value("missing"), std::out_of_range);

    DataTable t = rs.detach();
    conn().execute("DELETE FROM conn_probe");
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnIndex("txt"), -1);  // aliased away
    EXPECT_EQ(t.value(2, "Name").toString(), "c");
    EXPECT_EQ(t.value(0, "amt").toString(), "1.5000");

    Recordset empty = conn().openRecordset("SELECT * FROM conn_probe");
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.fieldCount(), 5);
}

// Streamed rows come one at a time after the columns and the count; a caller
// that needs neither the start nor the rows passes an empty callback.
TEST_F(ConnectionTest, StreamedRowsWithOrWithoutTheirCallbacks) {
    for (const char* t : {"b", "a", "c"}) conn().execute("INSERT INTO conn_probe (txt, amt) VALUES (?, 2.25)", {t});
    const QString sql = QStringLiteral("SELECT txt, amt FROM conn_probe WHERE amt > ? ORDER BY txt");
    QStringList columns;
    int count = -1;
    QStringList rows;
    conn().streamRows(
        sql, {1},
        [&](const QStringList& names, int n) {
            columns = names;
            count = n;
        },
        [&](QVector<QVariant>&& r) { rows << r[0].toString() + '=' + r[1].toString(); });
    EXPECT_EQ(columns, QStringList({"txt", "amt"}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rows, QStringList({"a=2.2500", "b=2.2500", "c=2.2500"}));

    rows.clear();
    EXPECT_NO_THROW(conn().streamRows(sql, {1}, {}, [&](QVector<QVariant>&& r) { rows << r[0].toString(); }));
    EXPECT_EQ(rows, QStringList({"a", "b", "c"}));
    EXPECT_NO_THROW(conn().streamRows(sql, {1}, {}, {}));
    EXPECT_THROW(conn().streamRows("SELECT nope FROM conn_probe", {}, {}, {}), DbException);
    conn().clearErrors();
}

TEST_F(ConnectionTest, SessionRunsInStrictMode) {
    const QString mode = conn().scalar("SELECT @@SESSION.sql_mode").toString();
    EXPECT_EQ(mode, Connection::sessionSqlMode());
    EXPECT_EQ(conn().scalar("SELECT @@lower_case_table_names").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM CONN_PROBE").toInt(), 0);
}

TEST(ConnectionOpen, BadServerReportsAnError) {
    Connection c;
    EXPECT_THROW(c.open("SERVER=/nonexistent/socket;DATABASE=x"), DbException);
    EXPECT_FALSE(c.isOpen());
    // A statement on a closed connection fails and is listed like any other failure.
    EXPECT_THROW(c.execute("SELECT 1"), DbException);
    EXPECT_EQ(c.errors().size(), 1);
}

// A statement the server refuses after it has begun its answer (the columns of
// a result, some of its rows, a first result of several) fails on every way of
// running it, as a refusal before any answer does: the server's number and text
// raised and listed, nothing of it kept, and the connection ready for the next
// statement.
TEST_F(ConnectionTest, ErrorsInsideAnAnswerAreRaisedOnEveryPath) {
    conn().execute("INSERT INTO conn_probe (txt) VALUES ('a'), ('b'), ('c')");
    conn().execute("DROP PROCEDURE IF EXISTS conn_probe_refuses");
    conn().execute("CREATE PROCEDURE conn_probe_refuses(tag VARCHAR(10)) BEGIN "
                   "SELECT tag AS first; "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused after a result', MYSQL_ERRNO = 1644; END");
    // Another desk holds row 'b': a locking read waits there after row 'a'.
    Connection other;
    other.open(connectionString());
    other.BeginTrans();
    other.openRecordset("SELECT id FROM conn_probe WHERE txt = 'b' FOR UPDATE");
    conn().execute("SET SESSION innodb_lock_wait_timeout = 1");

    struct Case {
        const char* what;
        QString sql;  // one "?", bound to `value` (or written in its place, a text quoted)
        QVariant value;
        int number;
    };
    const QList<Case> cases = {
        {"out-of-range value through RETURNING", "INSERT INTO conn_probe (txt, amt) VALUES (?, 1e20) RETURNING id",
         QString("x"), 1264},
        {"division by zero on the third row of an insert RETURNING",
         "INSERT INTO conn_probe (txt, amt) SELECT CONCAT(?, seq), 1 / (CAST(seq AS SIGNED) - 3) FROM seq_1_to_5 "
         "RETURNING id",
         QString("x"), 1365},
        {"subquery of more than one row on the second row",
         "SELECT id, (SELECT txt FROM conn_probe p WHERE p.id >= conn_probe.id AND "
         "p.id <= conn_probe.id + (conn_probe.txt = ?)) FROM conn_probe",
         QString("b"), 1242},
        {"value out of range on the third row", "SELECT seq, seq - ? FROM seq_1_to_5", 3, 1690},
        {"interrupted mid-answer", "SET STATEMENT max_statement_time = 0.25 FOR SELECT seq, SLEEP(?) FROM seq_1_to_20",
         0.1, 1969},
        {"lock wait timeout after the first row", "SELECT id, txt FROM conn_probe WHERE txt <> ? FOR UPDATE", QString("z"),
         Connection::kLockWaitTimeout},
        {"stored procedure failing after its first result", "CALL conn_probe_refuses(?)", QString("t"), 1644},
    };
    using Run = std::function<void(const QString& sql, const QVariantList& params)>;
    const auto readAllRaw = [](bool whole) {
        return [whole](const QString& sql, const QVariantList& params) {
            RawRows rows = conn().readRawRows(sql, params, whole);
            RawBatch batch;
            while (rows.next(2, batch) > 0) {
            }
        };
    };
    const QList<std::pair<const char*, Run>> paths = {
        {"execute", [](const QString& s, const QVariantList& p) { conn().execute(s, p); }},
        {"openRecordset", [](const QString& s, const QVariantList& p) { conn().openRecordset(s, p); }},
        {"scalar", [](const QString& s, const QVariantList& p) { conn().scalar(s, p); }},
        {"streamRows",
         [](const QString& s, const QVariantList& p) {
             conn().streamRows(s, p, [](const QStringList&, int) {}, [](QVector<QVariant>&&) {});
         }},
        {"readRawRows whole", readAllRaw(true)},
        {"readRawRows as they come", readAllRaw(false)},
        // Array binding: one row of the values, as text.
        {"executeBulk",
         [](const QString& s, const QVariantList& p) {
             RawBatch row;
             row.columns = int(p.size());
             for (const QVariant& v : p) {
                 const QByteArray bytes = v.toString().toUtf8();
                 row.cells.push_back({row.bytes.size(), bytes.size()});
                 row.bytes += bytes;
             }
             conn().executeBulk(s, row, std::vector<bool>(p.size(), false));
         }},
    };
    ServerWaitBound waits(conn(), connectionString());
    for (const Case& c : cases) {
        for (const auto& [pathName, run] : paths) {
            for (const bool bound : {true, false}) {
                // Array binding takes the bound values of rows to insert.
                if (QLatin1String(pathName) == QLatin1String("executeBulk") && (!bound || !c.sql.contains("VALUES")))
                    continue;
                const QString how = QStringLiteral("%1, %2, %3").arg(c.what, pathName, bound ? "bound" : "text");
                QString sql = c.sql;
                QVariantList params;
                const bool text = c.value.typeId() == QMetaType::QString;
                if (bound) params << c.value;
                else sql.replace('?', text ? '\'' + c.value.toString() + '\'' : c.value.toString());
                conn().clearErrors();
                // A failure the client library does not take blocks it on the
                // server: bounded, the case fails in seconds.
                const ServerWaitBound::Step step = waits.step(how, std::chrono::seconds(10));
                try {
                    run(sql, params);
                    ADD_FAILURE() << qPrintable(how) << ": reported as done";
                } catch (const DbException& e) {
                    EXPECT_EQ(e.number(), c.number) << qPrintable(how) << ": " << qPrintable(e.error().description);
                }
                const DbError listed = conn().errors().value(conn().errors().size() - 1);
                EXPECT_EQ(listed.number, c.number) << qPrintable(how);
                EXPECT_FALSE(listed.description.isEmpty()) << qPrintable(how);
                // The connection answers its next statement, and nothing of the refused one stands.
                EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 3) << qPrintable(how);
            }
        }
    }
    other.RollbackTrans();
    conn().clearErrors();
}

// Rows taken as they come that the reader leaves before the last give up the
// rest of the answer: a later statement's failure in it (a duplicate key) is
// listed as on every other path, so the guard around the reading rolls back
// what it wrote, and the connection answers its next statement.
TEST_F(ConnectionTest, AFailureAfterRowsLeftUnreadIsListed) {
    conn().execute("INSERT INTO conn_probe (txt) VALUES ('a'), ('b'), ('c')");
    const QString text = QStringLiteral("SELECT txt FROM conn_probe ORDER BY txt; "
                                        "INSERT INTO conn_probe (txt) VALUES ('a')");
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "the rows gone" : "the rows replaced");
        conn().clearErrors();
        {
            Transaction t(conn());
            conn().execute("INSERT INTO conn_probe (txt) VALUES ('only with the guard')");
            {
                RawRows rows = conn().readRawRows(text, false);
                RawBatch batch;
                ASSERT_EQ(rows.next(1, batch), 1);
                if (!gone) rows = RawRows();
                else EXPECT_TRUE(conn().errors().isEmpty());
            }
            EXPECT_TRUE(t.failed());
            EXPECT_FALSE(t.commit());
        }
        ASSERT_EQ(conn().errors().size(), 1);
        EXPECT_EQ(conn().errors().first().number, 1062);
        EXPECT_EQ(conn().errors().first().statement, text);
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 3);
    }
    conn().clearErrors();
}

// A statement that answers with rows only when it runs (INSERT ... RETURNING,
// CALL) gives them with bound values as with its text, and runs once; the
// further statements of a text are run and their failure raised.
TEST_F(ConnectionTest, StatementsAnsweringWhenTheyRunGiveTheirRowsOnce) {
    conn().execute("DROP PROCEDURE IF EXISTS conn_probe_two");
    conn().execute("CREATE PROCEDURE conn_probe_two(tag VARCHAR(10)) BEGIN "
                   "SELECT tag AS first, 1.5000 AS amt, DATE '2024-02-29' AS d; SELECT 2 AS second; END");
    const QString insert = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ?) RETURNING txt, amt, id > 0 AS ok");
    const QVector<QVariant> inserted = {QString("r1"), QString("-0.0001"), 1};

    const Recordset returned = conn().openRecordset(insert, {"r1", "-0.0001"});
    ASSERT_EQ(returned.recordCount(), 1);
    EXPECT_EQ(returned.table().row(0), inserted);
    conn().execute("DELETE FROM conn_probe");
    QList<QVector<QVariant>> streamed;
    int told = -1;
    conn().streamRows(
        insert, {"r1", "-0.0001"}, [&](const QStringList&, int n) { told = n; },
        [&](QVector<QVariant>&& r) { streamed << r; });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(streamed, QList<QVector<QVariant>>{inserted});
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 1);
    conn().execute(insert, {"r2", 2});
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 2);

    for (const bool bound : {true, false}) {
        Recordset rs = bound ? conn().openRecordset("CALL conn_probe_two(?)", {"t"})
                             : conn().openRecordset("CALL conn_probe_two('t')");
        ASSERT_EQ(rs.recordCount(), 1) << bound;
        EXPECT_EQ(rs.text("first"), "t");
        EXPECT_EQ(rs.text("amt"), "1.5000");
        EXPECT_EQ(rs.value("d").toDate(), QDate(2024, 2, 29));
    }

    try {
        conn().execute("UPDATE conn_probe SET amt = 1 WHERE txt = 'r1'; INSERT INTO conn_probe (txt) VALUES ('r2')");
        ADD_FAILURE() << "a duplicate in the second statement reported as done";
    } catch (const DbException& e) {
        EXPECT_EQ(e.number(), 1062);
    }
    conn().clearErrors();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 2);

    // A further statement whose rows break off (a value out of range) is
    // raised on every path that reads a text's further results.
    const QString brokenOff = QStringLiteral("SELECT 1 AS first; SELECT seq, seq - 3 FROM seq_1_to_5");
    const QList<std::pair<const char*, std::function<void()>>> paths = {
        {"execute", [&] { conn().execute(brokenOff); }},
        {"openRecordset", [&] { conn().openRecordset(brokenOff); }},
        {"readRawRows whole", [&] { conn().readRawRows(brokenOff); }},
        {"readRawRows as they come",
         [&] {
             RawRows rows = conn().readRawRows(brokenOff, false);
             RawBatch batch;
             while (rows.next(1, batch) > 0) {
             }
         }},
    };
    for (const auto& [pathName, read] : paths) {
        conn().clearErrors();
        int number = 0;
        try {
            read();
        } catch (const DbException& e) {
            number = e.number();
        }
        EXPECT_EQ(number, 1690) << pathName;
        EXPECT_EQ(conn().errors().size(), 1) << pathName;
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe").toInt(), 2) << pathName;
    }
    conn().clearErrors();
}

// A locking read chosen as a deadlock's victim while its rows come ends the
// transaction on every path, so the save that runs it begins again.
TEST_F(ConnectionTest, DeadlockWhileRowsComeEndsTheTransaction) {
    using Read = std::function<void()>;
    const QString sql = QStringLiteral("SELECT id, txt FROM conn_probe ORDER BY id FOR UPDATE");
    const QString bound = QStringLiteral("SELECT id, txt FROM conn_probe WHERE txt <> ? ORDER BY id FOR UPDATE");
    const QList<std::pair<const char*, Read>> paths = {
        {"openRecordset", [&] { conn().openRecordset(sql); }},
        {"openRecordset bound", [&] { conn().openRecordset(bound, {"z"}); }},
        {"streamRows bound", [&] { conn().streamRows(bound, {"z"}, {}, [](QVector<QVariant>&&) {}); }},
        {"execute bound", [&] { conn().execute("UPDATE conn_probe SET amt = ? ORDER BY id", {7}); }},
        {"readRawRows whole", [&] { conn().readRawRows(sql); }},
        {"readRawRows as they come",
         [&] {
             RawRows rows = conn().readRawRows(sql, false);
             RawBatch batch;
             while (rows.next(1, batch) > 0) {
             }
         }},
    };
    conn().execute("SET SESSION innodb_lock_wait_timeout = 5");
    for (const auto& [pathName, read] : paths) {
        conn().execute("DELETE FROM conn_probe");
        conn().execute("INSERT INTO conn_probe (txt) VALUES ('a'), ('b'), ('c')");
        conn().clearErrors();
        conn().BeginTrans();
        conn().openRecordset("SELECT id FROM conn_probe WHERE txt = 'a' FOR UPDATE");
        // Another desk, with more work of its own at stake, holds 'c' and asks for 'a'.
        std::promise<void> holds;
        QString deskFailure;
        std::thread desk([db = connectionString(), &holds, &deskFailure] {
            bool told = false;
            try {
                Connection other;
                other.open(db);
                other.BeginTrans();
                for (int i = 0; i < 20; ++i)
                    other.execute("INSERT INTO conn_probe (txt) VALUES (?)", {QString("w%1").arg(i)});
                other.execute("UPDATE conn_probe SET amt = 1 WHERE txt = 'c'");
                holds.set_value();
                told = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                other.execute("UPDATE conn_probe SET amt = 2 WHERE txt = 'a'");
                other.RollbackTrans();
            } catch (const std::exception& e) {
                deskFailure = QString::fromUtf8(e.what());
                if (!told) holds.set_value();
            }
        });
        holds.get_future().wait();
        int number = 0;
        try {
            read();
        } catch (const DbException& e) {
            number = e.number();
        }
        desk.join();
        EXPECT_EQ(deskFailure, QString()) << pathName;
        EXPECT_EQ(number, Connection::kDeadlock) << pathName;
        EXPECT_TRUE(conn().transactionLost()) << pathName;
        conn().RollbackTrans();
        // The statement runs again in the next transaction.
        conn().BeginTrans();
        EXPECT_EQ(conn().openRecordset(bound, {"z"}).recordCount(), 3) << pathName;
        conn().RollbackTrans();
    }
    conn().clearErrors();
}

// A save's statement that the server refuses, before or after it began its
// answer, on either way of running it, with its values bound or written in:
// the server's number and text are raised and listed, and the save's guard
// rolls back everything the save did before it.
TEST_F(ConnectionTest, ARefusedStatementRaisesTheServersErrorAndTheGuardRollsBack) {
    conn().execute("INSERT INTO conn_probe (txt) VALUES ('a'), ('b'), ('c')");
    conn().execute("DROP PROCEDURE IF EXISTS conn_probe_range");
    conn().execute("CREATE PROCEDURE conn_probe_range(tag VARCHAR(10)) BEGIN SELECT tag AS first; "
                   "INSERT INTO conn_probe (txt, amt) VALUES (tag, 1e20); END");
    conn().execute("DROP PROCEDURE IF EXISTS conn_probe_twice");
    conn().execute("CREATE PROCEDURE conn_probe_twice(tag VARCHAR(10)) BEGIN SELECT tag AS first; "
                   "INSERT INTO conn_probe (txt) VALUES (tag); END");
    conn().execute("DROP PROCEDURE IF EXISTS conn_probe_lock");
    conn().execute("CREATE PROCEDURE conn_probe_lock(tag VARCHAR(10)) BEGIN SELECT tag AS first; "
                   "SELECT id FROM conn_probe WHERE txt = 'a' FOR UPDATE; END");
    conn().execute("SET SESSION innodb_lock_wait_timeout = 20");

    const QString outOfRange = QStringLiteral("Out of range value for column 'amt'");
    const QString duplicate = QStringLiteral("Duplicate entry 'a' for key");
    const QString deadlock = QStringLiteral("Deadlock found when trying to get lock");
    struct Case {
        const char* what;
        QString sql;  // one "?", bound to `value` or written in its place as a quoted text
        QString value;
        int number;
        QString text;  // the start of the server's own text
        bool boundToo;  // a text of several statements cannot be prepared
        bool deadlocks = false;
    };
    const QList<Case> cases = {
        {"out of range", "INSERT INTO conn_probe (txt, amt) VALUES (?, 1e20)", "x", 1264, outOfRange, true},
        {"out of range through RETURNING", "INSERT INTO conn_probe (txt, amt) VALUES (?, 1e20) RETURNING id", "x",
         1264, outOfRange, true},
        {"duplicate key", "INSERT INTO conn_probe (txt) VALUES (?)", "a", 1062, duplicate, true},
        {"duplicate key through RETURNING", "INSERT INTO conn_probe (txt) VALUES (?) RETURNING id, txt", "a", 1062,
         duplicate, true},
        {"out of range in the second statement",
         "SELECT ? AS first; INSERT INTO conn_probe (txt, amt) VALUES ('y', 1e20)", "x", 1264, outOfRange, false},
        {"duplicate key in the second statement", "UPDATE conn_probe SET amt = 1 WHERE txt = ?; "
                                                  "INSERT INTO conn_probe (txt) VALUES ('a')",
         "b", 1062, duplicate, false},
        {"procedure: out of range after its first result", "CALL conn_probe_range(?)", "x", 1264, outOfRange, true},
        {"procedure: duplicate key after its first result", "CALL conn_probe_twice(?)", "a", 1062, duplicate, true},
        {"procedure: deadlock in its second result", "CALL conn_probe_lock(?)", "x", Connection::kDeadlock, deadlock,
         true, true},
    };
    using Run = std::function<void(const QString& sql, const QVariantList& params)>;
    const QList<std::pair<const char*, Run>> paths = {
        {"execute", [](const QString& s, const QVariantList& p) { conn().execute(s, p); }},
        {"openRecordset", [](const QString& s, const QVariantList& p) { conn().openRecordset(s, p); }},
    };
    for (const Case& c : cases) {
        for (const auto& [pathName, run] : paths) {
            for (const bool bound : {true, false}) {
                if (bound && !c.boundToo) continue;
                const std::string how = QStringLiteral("%1, %2, %3").arg(c.what, pathName, bound ? "bound" : "text").toStdString();
                SCOPED_TRACE(how);
                const QString sql = bound ? c.sql : QString(c.sql).replace('?', '\'' + c.value + '\'');
                const QVariantList params = bound ? QVariantList{c.value} : QVariantList{};
                std::thread desk;
                QString deskFailure;
                int number = 0;
                QString text;
                bool stands = false;
                {
                    Transaction t(conn(), Transaction::Own);
                    // What the save did before the refused statement.
                    conn().execute("INSERT INTO conn_probe (txt) VALUES ('save')");
                    conn().execute("UPDATE conn_probe SET amt = 5 WHERE txt = 'c'");
                    if (c.deadlocks) {
                        // Another desk, with more work of its own at stake, holds 'a' and,
                        // once this save asks for 'a', asks for 'c'.
                        std::promise<void> holds;
                        const QVariant session = conn().scalar("SELECT CONNECTION_ID()");
                        desk = std::thread([db = connectionString(), session, &holds, &deskFailure] {
                            bool told = false;
                            try {
                                Connection other, watch;
                                other.open(db);
                                watch.open(db);
                                other.BeginTrans();
                                for (int i = 0; i < 20; ++i)
                                    other.execute("INSERT INTO conn_probe (txt) VALUES (?)", {QString("w%1").arg(i)});
                                other.execute("UPDATE conn_probe SET amt = 2 WHERE txt = 'a'");
                                holds.set_value();
                                told = true;
                                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
                                while (watch.scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                    "WHERE ID = ? AND INFO LIKE '%FOR UPDATE'",
                                                    {session})
                                               .toInt() == 0 &&
                                       std::chrono::steady_clock::now() < until)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                other.execute("UPDATE conn_probe SET amt = 3 WHERE txt = 'c'");
                                other.RollbackTrans();
                            } catch (const std::exception& e) {
                                deskFailure = QString::fromUtf8(e.what());
                                if (!told) holds.set_value();
                            }
                        });
                        holds.get_future().wait();
                    }
                    try {
                        run(sql, params);
                        ADD_FAILURE() << "reported as done";
                    } catch (const DbException& e) {
                        number = e.number();
                        text = e.error().description;
                    }
                    stands = t.commit();
                }
                if (desk.joinable()) desk.join();
                EXPECT_EQ(deskFailure, QString());
                EXPECT_EQ(number, c.number) << qPrintable(text);
                EXPECT_TRUE(text.startsWith(c.text)) << qPrintable(text);
                const DbError listed = conn().errors().value(conn().errors().size() - 1);
                EXPECT_EQ(listed.number, c.number);
                EXPECT_EQ(listed.description, text);
                EXPECT_FALSE(stands) << "the guard committed";
                EXPECT_FALSE(conn().inTransaction());
                EXPECT_FALSE(conn().transactionLost());
                // Nothing of the save stands, and the connection answers its next statement.
                EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(txt ORDER BY txt) FROM conn_probe").toString(), "a,b,c");
                EXPECT_TRUE(conn().scalar("SELECT amt FROM conn_probe WHERE txt = 'c'").isNull());
                // The next case begins from the three rows whatever this one left.
                conn().execute("DELETE FROM conn_probe WHERE txt NOT IN ('a', 'b', 'c')");
                conn().execute("UPDATE conn_probe SET amt = NULL");
                conn().clearErrors();
            }
        }
    }
}

// Every kind of value a caller binds reaches the server as Qt's own driver
// sends it (the driver run beside the connection on the same server is the
// reference): its bytes, whether it is NULL, and its character set; and it
// reads back as it went.
TEST_F(ConnectionTest, EveryKindOfBoundValueReachesTheServerAsQtsDriverSendsIt) {
    const ConnectionSettings& s = conn().settings();
    QString reference;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("conn_probe_reference"));
        db.setHostName(QStringLiteral("localhost"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + s.socket);
        db.setUserName(s.user.isEmpty() ? QString::fromLocal8Bit(qgetenv("USER")) : s.user);
        db.setPassword(s.password);
        db.setDatabaseName(conn().databaseName());
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(db.open()) << qPrintable(db.lastError().text());
        reference = db.connectionName();
    }
    QByteArray allBytes;
    for (int i = 0; i < 256 * 1000; ++i) allBytes += char(i % 256);
    QString longText;
    for (int i = 0; i < 100000; ++i) longText += QStringLiteral("दवा💊 %1;").arg(i % 10);
    const QList<std::pair<const char*, QVariant>> cases = {
        {"int", 0},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"unsigned", std::numeric_limits<uint>::max()},
        {"long long min", std::numeric_limits<qlonglong>::min()},
        {"unsigned long long max", std::numeric_limits<qulonglong>::max()},
        {"true", true},
        {"false", false},
        {"double", 0.1},
        {"large double", -1.5e300},
        {"float", 1.25f},
        {"text", QStringLiteral("O'Brien \\ 100% a_b `x` \"y\"")},
        {"text beyond the basic plane", QStringLiteral("नमस्ते दवा 💊 ₹ Café")},
        {"empty text", QStringLiteral("")},
        {"null text (empty)", QString()},
        {"long text", longText},
        {"bytes", allBytes},
        {"empty bytes", QByteArray("")},
        {"null bytes (empty)", QByteArray()},
        {"amount", QStringLiteral("99999999999999.9999")},
        {"negative amount", QStringLiteral("-0.0001")},
        {"date", QDate(2024, 2, 29)},
        {"invalid date (NULL)", QDate()},
        {"time", QTime(23, 59, 58, 789)},
        {"date and time", QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58, 123))},
        {"null", QVariant()},
        {"typed null", QVariant(QMetaType::fromType<int>())},
    };
    const QString sql = QStringLiteral("SELECT MD5(?) AS md5, LENGTH(?) AS len, ? IS NULL AS isnull, "
                                       "COLLATION(?) AS coll, CAST(? AS CHAR) AS txt");
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        const QVariantList params(5, value);
        const Recordset mine = conn().openRecordset(sql, params);
        const int warnings = conn().warningCount();
        ASSERT_EQ(mine.recordCount(), 1);
        // The driver's values set session variables, read back as the server's text.
        QSqlQuery q(QSqlDatabase::database(reference));
        ASSERT_TRUE(q.prepare("SET @md5 = MD5(?), @len = LENGTH(?), @isnull = ? IS NULL, @coll = COLLATION(?), "
                              "@txt = CAST(? AS CHAR)"));
        for (const QVariant& p : params)
            q.addBindValue(p.typeId() == QMetaType::QString && p.toString().isNull()       ? QVariant(QString(""))
                           : p.typeId() == QMetaType::QByteArray && p.toByteArray().isNull() ? QVariant(QByteArray(""))
                                                                                              : p);
        ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        // Only bytes that are no UTF-8 text warn, cast to text.
        EXPECT_EQ(warnings > 0, QByteArray(what) == "bytes") << warnings;
        ASSERT_TRUE(q.exec("SELECT @md5, @len, @isnull, @coll, @txt")) << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.next());
        const auto shown = [](const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); };
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(shown(mine.value(c)), shown(q.value(c))) << qPrintable(mine.fieldName(c));
    }
    // As it went: read back by the same placeholder.
    const Recordset back = conn().openRecordset(
        "SELECT ? AS i, ? AS t, ? AS b, ? AS d, ? AS dt, ? AS n",
        {-42, QStringLiteral("नमस्ते 💊"), allBytes, QDate(2024, 2, 29), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58)),
         QVariant()});
    EXPECT_EQ(back.value("i").toInt(), -42);
    EXPECT_EQ(back.text("t"), QStringLiteral("नमस्ते 💊"));
    EXPECT_EQ(back.value("b").toByteArray(), allBytes);
    EXPECT_EQ(back.value("d").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(back.value("dt").toDateTime(), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58)));
    EXPECT_TRUE(back.value("n").isNull());
    QSqlDatabase::removeDatabase(reference);
}

// A bound statement is kept prepared between runs: it still reads the table
// as it stands after another desk alters it, refuses a column gone with the
// server's error and serves again once it is back, and a reader of its rows
// may run the same statement again; more statements than are kept at once
// all run, and the counts and ids of each run are its own.
TEST_F(ConnectionTest, KeptStatementsFollowTheTablesAndTheirReaders) {
    conn().execute("ALTER TABLE conn_probe DROP COLUMN IF EXISTS extra");
    conn().execute("INSERT INTO conn_probe (txt) VALUES ('k'), ('l')");
    const QString all = QStringLiteral("SELECT * FROM conn_probe WHERE txt = ?");
    EXPECT_EQ(conn().openRecordset(all, {"k"}).fieldCount(), 5);
    Connection other;
    other.open(connectionString());
    other.execute("ALTER TABLE conn_probe ADD COLUMN extra INT NOT NULL DEFAULT 7");
    {
        const Recordset rs = conn().openRecordset(all, {"k"});
        ASSERT_EQ(rs.fieldCount(), 6);
        EXPECT_EQ(rs.value("extra").toInt(), 7);
    }
    const QString named = QStringLiteral("SELECT extra FROM conn_probe WHERE txt = ?");
    EXPECT_EQ(conn().scalar(named, {"l"}).toInt(), 7);
    // A query under settings of its own is a query too.
    const QString sorted = QStringLiteral("SET STATEMENT max_length_for_sort_data = 4096 FOR SELECT * FROM conn_probe "
                                          "WHERE txt = ? ORDER BY id");
    EXPECT_EQ(conn().openRecordset(sorted, {"k"}).fieldCount(), 6);
    other.execute("ALTER TABLE conn_probe DROP COLUMN extra");
    EXPECT_EQ(conn().openRecordset(all, {"k"}).fieldCount(), 5);
    EXPECT_EQ(conn().openRecordset(sorted, {"k"}).fieldCount(), 5);
    conn().clearErrors();
    try {
        conn().scalar(named, {"l"});
        ADD_FAILURE() << "a column gone was read";
    } catch (const DbException& e) {
        EXPECT_EQ(e.number(), 1054);
    }
    ASSERT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(conn().errors().at(0).statement, named);
    conn().clearErrors();
    other.execute("ALTER TABLE conn_probe ADD COLUMN extra INT NOT NULL DEFAULT 8");
    EXPECT_EQ(conn().scalar(named, {"l"}).toInt(), 8);
    other.execute("ALTER TABLE conn_probe DROP COLUMN extra");

    // A reader of the rows running the statement again, and others.
    const QString byId = QStringLiteral("SELECT id, txt FROM conn_probe WHERE id >= ? ORDER BY id");
    QStringList seen;
    conn().streamRows(byId, {0}, {}, [&](QVector<QVariant>&& row) {
        const Recordset again = conn().openRecordset(byId, {row[0]});
        seen << QStringLiteral("%1:%2").arg(row[1].toString()).arg(again.recordCount());
        conn().execute("UPDATE conn_probe SET amt = ? WHERE id = ?", {QString("1.5"), row[0]});
    });
    EXPECT_EQ(seen, (QStringList{"k:2", "l:1"}));
    EXPECT_EQ(conn().scalar("SELECT SUM(amt) FROM conn_probe WHERE amt = ?", {QString("1.5")}).toString(), "3.0000");

    // More texts than are kept: each runs, and the first again after them.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(conn().execute(QStringLiteral("INSERT INTO conn_probe (txt) VALUES (CONCAT(?, '%1'))").arg(i),
                                 {"many"}),
                  1);
        EXPECT_GT(conn().lastInsertId().toLongLong(), 0);
        EXPECT_EQ(conn().lastInsertId(), conn().scalar("SELECT LAST_INSERT_ID()"));
    }
    EXPECT_EQ(conn().execute("INSERT INTO conn_probe (txt) VALUES (CONCAT(?, '0'))", {"again"}), 1);
    EXPECT_EQ(conn().execute("UPDATE conn_probe SET amt = ? WHERE txt LIKE ?", {0, "many%"}), 100);
    EXPECT_EQ(conn().execute("UPDATE conn_probe SET amt = ? WHERE txt LIKE ?", {0, "many%"}), 100);
    EXPECT_FALSE(conn().execute("UPDATE conn_probe SET amt = ? WHERE txt = ?", {0, "none"}));
    EXPECT_FALSE(conn().lastInsertId().isValid());
    // One statement text run by array binding and with one row's values in turn.
    const QString pair = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ?)");
    const auto bulk = [&](const QStringList& cells) {
        RawBatch batch;
        batch.columns = 2;
        for (const QString& cell : cells) {
            const QByteArray bytes = cell.toUtf8();
            batch.cells.push_back({batch.bytes.size(), bytes.size()});
            batch.bytes += bytes;
        }
        return conn().executeBulk(pair, batch, {false, false});
    };
    EXPECT_EQ(bulk({"b1", "1", "b2", "2", "b3", "3"}), 3);
    EXPECT_EQ(conn().execute(pair, {"single", QString("4")}), 1);
    EXPECT_EQ(bulk({"b4", "5", "b5", "6"}), 2);
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(txt, '=', amt ORDER BY id) FROM conn_probe WHERE amt >= ?", {1})
                  .toString(),
              "k=1.5000,l=1.5000,b1=1.0000,b2=2.0000,b3=3.0000,single=4.0000,b4=5.0000,b5=6.0000");

    // The warnings of a bound statement's answer, then none of the next.
    EXPECT_EQ(conn().scalar("SELECT CAST(? AS SIGNED)", {"12x"}).toInt(), 12);
    EXPECT_EQ(conn().warningCount(), 1);
    conn().scalar("SELECT CAST(? AS SIGNED)", {"12"});
    EXPECT_EQ(conn().warningCount(), 0);
}

// One kept statement run again and again, by execute and by send, with values
// whose kinds, lengths and nulls change from run to run (a text of another
// length in the same room, a text past its room and back, NULL in place of
// a value, a number in place of a text): each row stores its own values.
TEST_F(ConnectionTest, AKeptStatementRunWithValuesOfChangingShapeStoresEachRunsOwn) {
    const QString insert = QStringLiteral("INSERT INTO conn_probe (txt, amt, d) VALUES (CONCAT(?, ?), ?, ?)");
    const QList<QVariantList> rows = {
        {"a", "", QStringLiteral("1.5"), QDate(2024, 1, 31)},
        {"abcde", "", QStringLiteral("22.25"), QDate(2024, 2, 29)},
        {"ab", "", QVariant(), QDate()},
        {"abc", "", 7, QDate(2024, 3, 1)},
        {"a text longer than the room of the first", "", QStringLiteral("333.3333"), QDate(2024, 3, 2)},
        {"b", "", QStringLiteral("4"), QDateTime(QDate(2024, 3, 3), QTime(10, 0))},
        {QStringLiteral("दवा"), "", 5.5, QDate(2024, 3, 4)},
        {"c", "", QStringLiteral("0.0001"), QDate(2024, 3, 5)},
    };
    const QString expected =
        "a=1.5000@2024-01-31,abcde=22.2500@2024-02-29,ab=-@-,abc=7.0000@2024-03-01,"
        "a text longer than the room of the first=333.3333@2024-03-02,b=4.0000@2024-03-03,"
        "दवा=5.5000@2024-03-04,c=0.0001@2024-03-05";
    const auto stored = [&](const QString& suffix) {
        return conn()
            .scalar("SELECT GROUP_CONCAT(REPLACE(txt, ?, ''), '=', IFNULL(amt, '-'), '@', IFNULL(d, '-') "
                    "ORDER BY id SEPARATOR ',') FROM conn_probe WHERE txt LIKE CONCAT('%', ?)",
                    {suffix, suffix})
            .toString();
    };
    for (const QVariantList& row : rows) EXPECT_EQ(conn().execute(insert, row), 1);
    EXPECT_EQ(stored(""), expected);
    // Sent in a transaction, every other one, the same text run between them.
    conn().BeginTrans();
    for (int i = 0; i < rows.size(); ++i) {
        QVariantList row = rows.at(i);
        row[1] = QStringLiteral("/s");
        if (i % 2 == 0) conn().send(insert, row);
        else EXPECT_EQ(conn().execute(insert, row), 1);
    }
    conn().CommitTrans();
    EXPECT_EQ(stored("/s"), expected);
}

// A statement sent runs while the caller goes on; its answer is taken before
// the next statement, a commit or a rollback: what it wrote is there for the
// next, and its failure (or, sent strictly, its warning) is raised and listed
// there, before anything after it reaches the server.
TEST_F(ConnectionTest, SentStatementsAnswerBeforeAnythingElseRuns) {
    conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('held', 1)");
    // The caller's work goes on while the server sleeps on the statement.
    conn().BeginTrans();
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    conn().send("UPDATE conn_probe SET amt = amt + ? + SLEEP(1) WHERE txt = ?", {QString("0.5"), "held"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(700));
    EXPECT_EQ(conn().scalar("SELECT amt FROM conn_probe WHERE txt = ?", {"held"}).toString(), "1.5000");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    conn().CommitTrans();
    // Outside a transaction nothing later need take the answer: the statement
    // is answered at the send, its failure raised there.
    EXPECT_THROW(conn().send("INSERT INTO conn_probe (txt) VALUES (?)", {"held"}), DbException);

    // A duplicate sent inside a transaction, then what comes next.
    const QString duplicate = QStringLiteral("INSERT INTO conn_probe (txt) VALUES (?)");
    const auto begun = [&] {
        conn().BeginTrans();
        conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"before"});
        conn().send(duplicate, {"held"});
    };
    const Cases cases = {
        {"bound statement",
         [&] {
             begun();
             conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"after"});
         }},
        {"text statement",
         [&] {
             begun();
             conn().execute("INSERT INTO conn_probe (txt) VALUES ('after')");
         }},
        {"sent statement",
         [&] {
             begun();
             conn().send("INSERT INTO conn_probe (txt, amt) VALUES (?, ?)", {"after", QString("1")});
             conn().takeAnswer();
         }},
        {"commit",
         [&] {
             begun();
             conn().CommitTrans();
         }},
        {"guard's commit",
         [&] {
             Transaction t(conn());
             conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"before"});
             conn().send(duplicate, {"held"});
             t.commit();
         }},
    };
    expectEachFailsWithTheSentDuplicate(cases, duplicate, "'before', 'after'");

    // A rollback takes the failure in, lists it, and raises nothing.
    conn().clearErrors();
    conn().BeginTrans();
    conn().send("INSERT INTO conn_probe (txt) VALUES (?)", {"held"});
    EXPECT_NO_THROW(conn().RollbackTrans());
    ASSERT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(conn().errors().at(0).number, 1062);

    // Sent strictly, a value the column rounds fails as executeStrict fails it.
    const QString rounded = QStringLiteral("UPDATE conn_probe SET amt = ? WHERE txt = ?");
    QString strictText, sentText;
    try {
        executeStrict(conn(), rounded, {QString("1.23456"), "held"});
    } catch (const DbException& e) {
        strictText = e.error().description;
    }
    try {
        sendStrict(conn(), rounded, {QString("2.23456"), "held"});
        conn().takeAnswer();
    } catch (const DbException& e) {
        sentText = e.error().description;
    }
    EXPECT_FALSE(strictText.isEmpty());
    EXPECT_EQ(sentText, strictText);
    // A statement sent twice in a row: each answered, the second run kept.
    sendStrict(conn(), rounded, {QString("3"), "held"});
    sendStrict(conn(), rounded, {QString("4"), "held"});
    EXPECT_EQ(conn().scalar("SELECT amt FROM conn_probe WHERE txt = ?", {"held"}).toString(), "4.0000");
    // Statements sent one after another, each made ready while the one
    // before runs, write their own values.
    conn().BeginTrans();
    const QStringList texts = {"नमस्ते दवा", "O'Brien", "", "a much longer text than the ones before it"};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString amount = QString::number(i) + ".5";
        if (i % 2) conn().send("INSERT INTO conn_probe (txt, amt) VALUES (?, ?)", {texts[i], amount});
        else conn().send("INSERT INTO conn_probe (amt, txt) VALUES (?, ?)", {amount, texts[i]});
    }
    conn().CommitTrans();
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(conn().scalar("SELECT amt FROM conn_probe WHERE txt = ?", {texts[i]}).toString(),
                  QString::number(i) + ".5000")
            << i;
    conn().clearErrors();
}

// Rows sent by array binding answer as a statement sent does: the call comes
// back while the server writes them, what they wrote (and the rows they
// touched) is there for the next call, and a failure of any row is raised and
// listed at the next statement, the commit or the guard's commit, before
// anything after it reaches the server; then none of the rows, nor what the
// transaction wrote before, is kept.
TEST_F(ConnectionTest, SentRowsAnswerAtTheNextCallAndAFailedOneKeepsNothing) {
    if (!conn().readsRawRows()) GTEST_SKIP() << "the driver gives no client handle";
    conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('held', 1)");
    const auto rows = [](const QStringList& cells) {
        RawBatch batch;
        batch.columns = 2;
        for (const QString& cell : cells) {
            const QByteArray bytes = cell.toUtf8();
            batch.append(bytes.constData(), bytes.size());
        }
        return batch;
    };
    // Each row sleeps a while on the server: the send comes back before.
    const QString slow = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ? + SLEEP(0.3))");
    conn().BeginTrans();
    qint64 touched = -1;
    const auto started = std::chrono::steady_clock::now();
    conn().sendBulk(slow, rows({"s1", "1.5", "s2", "2.5", "s3", "3.5"}), {false, false},
                    [&] { touched = conn().rowsTouched(); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(touched, -1);
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(txt, '=', amt ORDER BY txt) FROM conn_probe WHERE txt LIKE ?", {"s%"})
                  .toString(),
              "s1=1.5000,s2=2.5000,s3=3.5000");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(touched, 3);
    conn().CommitTrans();

    // The second row repeats a text on file; then what comes next.
    const QString pair = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ?)");
    const auto sentFailing = [&] {
        conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"before"});
        conn().sendBulk(pair, rows({"new1", "1", "held", "2", "new2", "3"}), {false, false});
    };
    const Cases cases = {
        {"bound statement",
         [&] {
             conn().BeginTrans();
             sentFailing();
             conn().execute("INSERT INTO conn_probe (txt) VALUES (?)", {"after"});
         }},
        {"text statement",
         [&] {
             conn().BeginTrans();
             sentFailing();
             conn().execute("INSERT INTO conn_probe (txt) VALUES ('after')");
         }},
        {"rows sent after it",
         [&] {
             conn().BeginTrans();
             sentFailing();
             conn().sendBulk(pair, rows({"after", "4"}), {false, false});
         }},
        {"commit",
         [&] {
             conn().BeginTrans();
             sentFailing();
             conn().CommitTrans();
         }},
        {"guard's commit",
         [&] {
             Transaction t(conn());
             sentFailing();
             t.commit();
         }},
    };
    expectEachFailsWithTheSentDuplicate(cases, pair, "'before', 'after', 'new1', 'new2'");
    // Outside a transaction the rows are answered at the send, its failure raised there.
    conn().clearErrors();
    EXPECT_THROW(conn().sendBulk(pair, rows({"out1", "1", "held", "2"}), {false, false}), DbException);
    EXPECT_EQ(conn().errors().size(), 1);

    // Sent strictly, a value its column rounds fails as executeStrictBatch fails it.
    const QString rounded = QStringLiteral("UPDATE conn_probe SET amt = ? WHERE txt = ?");
    QString strictText, sentText;
    conn().BeginTrans();
    try {
        executeStrictBatch(conn(), rounded, rows({"1.23456", "held"}));
    } catch (const DbException& e) {
        strictText = e.error().description;
    }
    try {
        sendStrictBatch(conn(), rounded, rows({"2.23456", "held"}));
        conn().takeAnswer();
    } catch (const DbException& e) {
        sentText = e.error().description;
    }
    conn().RollbackTrans();
    EXPECT_FALSE(strictText.isEmpty());
    EXPECT_EQ(sentText, strictText);
    EXPECT_EQ(conn().scalar("SELECT amt FROM conn_probe WHERE txt = ?", {"held"}).toString(), "1.0000");
    conn().clearErrors();
}

// A query sent comes back while the server runs it, and its rows are taken
// later from its handle, once. Whatever reaches the connection before the
// take (a statement, a send, the same query run, a commit, a rollback) takes
// the rows first and keeps them: the query answers what stood before it, and
// what came after it still runs. A failed query is listed when its answer
// comes in and raised at the take; a handle given up unread leaves the
// connection as it was.
TEST_F(ConnectionTest, ASentQuerysRowsAreTakenOnceAndNothingOvertakesIt) {
    if (!conn().readsRawRows()) GTEST_SKIP() << "the driver gives no client handle";
    conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('q1', 1.25), ('q2', 2.5)");
    // Sleeps a while on the server before it answers.
    const QString slow = QStringLiteral(
        "SELECT (SELECT GROUP_CONCAT(txt, '=', amt ORDER BY txt) FROM conn_probe WHERE txt LIKE ?) AS t, SLEEP(0.2) AS s");
    const QString held = "q1=1.2500,q2=2.5000";
    const QString insert = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, 3)");
    struct Case {
        const char* name;
        bool inTransaction;
        std::function<void()> meanwhile;  // runs between the send and the take
        QString standsAfter;              // the probe's q texts once the case has run
    };
    const QList<Case> cases = {
        {"nothing", false, [] {}, held},
        {"nothing, in a transaction", true, [] {}, held},
        {"a bound statement", false, [&] { conn().execute(insert, {"q3"}); }, held + ",q3=3.0000"},
        {"a text statement", false, [&] { conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('q3', 3)"); },
         held + ",q3=3.0000"},
        {"the same query run", false,
         [&] { EXPECT_EQ(conn().openRecordset(slow, {"q%"}).value(0).toString(), held); }, held},
        {"a statement sent", true, [&] { conn().send(insert, {"q3"}); }, held + ",q3=3.0000"},
        {"the commit", true,
         [&] {
             conn().send(insert, {"q3"});
             conn().CommitTrans();
         },
         held + ",q3=3.0000"},
        {"a rollback", true, [&] { conn().RollbackTrans(); }, held},
    };
    for (const Case& c : cases) {
        conn().clearErrors();
        if (c.inTransaction) conn().BeginTrans();
        const auto started = std::chrono::steady_clock::now();
        SentQuery q = conn().sendQuery(slow, {"q%"});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << c.name;
        EXPECT_TRUE(q.pending()) << c.name;
        c.meanwhile();
        const Recordset rows = q.take();
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << c.name;
        EXPECT_FALSE(q.pending()) << c.name;
        ASSERT_EQ(rows.recordCount(), 1) << c.name;
        EXPECT_EQ(rows.value(0).toString(), held) << c.name;
        EXPECT_THROW(q.take(), DbException) << c.name;
        if (conn().inTransaction()) conn().CommitTrans();
        EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(txt, '=', amt ORDER BY txt) FROM conn_probe WHERE txt LIKE ?",
                                {"q%"})
                      .toString(),
                  c.standsAfter)
            << c.name;
        EXPECT_TRUE(conn().errors().isEmpty()) << c.name;
        conn().execute("DELETE FROM conn_probe WHERE txt = ?", {"q3"});
    }

    // A failed query (refused as it is prepared, or as it runs): listed once
    // its answer is in, raised at the take, and what ran meanwhile stands.
    const std::pair<const char*, int> failing[] = {
        {"SELECT txt FROM conn_probe WHERE no_such_column = ?", 1054},
        {"SELECT (SELECT txt FROM conn_probe WHERE txt LIKE ?)", 1242},
    };
    for (const auto& [sql, expected] : failing)
        for (const bool inTransaction : {false, true}) {
            conn().clearErrors();
            if (inTransaction) conn().BeginTrans();
            SentQuery q = conn().sendQuery(sql, {"q%"});
            conn().execute(insert, {"q3"});
            ASSERT_EQ(conn().errors().size(), 1) << sql << inTransaction;
            int number = 0;
            try {
                q.take();
            } catch (const DbException& e) {
                number = e.number();
            }
            EXPECT_EQ(number, expected) << sql << inTransaction;
            EXPECT_EQ(conn().errors().size(), 1) << sql << inTransaction;
            if (inTransaction) conn().CommitTrans();
            EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt = ?", {"q3"}).toInt(), 1)
                << sql << inTransaction;
            conn().execute("DELETE FROM conn_probe WHERE txt = ?", {"q3"});
        }

    // Given up unread, a query's answer is read and dropped; a failed one stays listed.
    conn().clearErrors();
    {
        SentQuery q = conn().sendQuery(slow, {"q%"});
        SentQuery failing = conn().sendQuery("SELECT no_such_column FROM conn_probe WHERE txt = ?", {"q1"});
        q = conn().sendQuery(slow, {"q1"});
    }
    EXPECT_EQ(conn().errors().size(), 1);
    conn().clearErrors();
    EXPECT_EQ(conn().scalar("SELECT GROUP_CONCAT(txt ORDER BY txt) FROM conn_probe WHERE txt LIKE ?", {"q%"}).toString(),
              "q1,q2");
    EXPECT_EQ(conn().sendQuery(slow, {"q2"}).take().value(0).toString(), "q2=2.5000");
    EXPECT_TRUE(conn().errors().isEmpty());
}

// A query sent first in a transaction goes with its BEGIN, and one sent
// after the commit with the COMMIT: each reads as if it came on its own
// after the other (inside the transaction; what the commit wrote), the
// commit does not wait for the query behind it, a rollback instead leaves
// the query to run at its take, and a failure is each one's own.
TEST_F(ConnectionTest, AQueryGoesWithTheBeginOrTheCommitAndReadsAsIfItCameAfter) {
    if (!conn().readsRawRows()) GTEST_SKIP() << "the driver gives no client handle";
    const QString inside = QStringLiteral("SELECT @@in_transaction AS t, ? AS v");
    const QString insert = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, 4)");
    // How many rows of the text stand, and whether it ran in a transaction,
    // after a while on the server.
    const QString count = QStringLiteral(
        "SELECT COUNT(*) AS n, @@in_transaction AS t, SLEEP(0.2) AS s FROM conn_probe WHERE txt = ?");
    EXPECT_EQ(conn().openRecordset(inside, {7}).value(0).toInt(), 0);  // kept prepared from here on
    conn().clearErrors();
    conn().BeginTrans();
    const Recordset begun = conn().sendQuery(inside, {7}).take();
    EXPECT_EQ(begun.value(0).toInt(), 1);
    EXPECT_EQ(begun.value(1).toInt(), 7);
    conn().send(insert, {"b1"});
    conn().CommitTrans();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt = ?", {"b1"}).toInt(), 1);

    struct Case {
        const char* name;
        bool commit;
        int rows;  // of the text inserted in the transaction, as the query reads them
    };
    for (const Case& c : {Case{"committed", true, 1}, Case{"rolled back", false, 0}}) {
        conn().BeginTrans();
        conn().send(insert, {"c1"});
        SentQuery q = conn().sendQueryAfterCommit(count, {"c1"});
        EXPECT_TRUE(q.pending()) << c.name;
        const auto started = std::chrono::steady_clock::now();
        if (c.commit) conn().CommitTrans();
        else conn().RollbackTrans();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << c.name;
        const Recordset rows = q.take();
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << c.name;
        EXPECT_EQ(rows.value(0).toInt(), c.rows) << c.name;
        EXPECT_EQ(rows.value(1).toInt(), 0) << c.name;
        EXPECT_THROW(q.take(), DbException) << c.name;
        conn().execute("DELETE FROM conn_probe WHERE txt = ?", {"c1"});
    }
    EXPECT_TRUE(conn().errors().isEmpty());

    // A query behind the commit that fails: the commit stands, the query's
    // failure is raised at its take. One given up unread is read and
    // dropped; a second one takes the first's place, which runs at its take.
    conn().BeginTrans();
    conn().send(insert, {"f1"});
    SentQuery failing = conn().sendQueryAfterCommit("SELECT no_such_column FROM conn_probe WHERE txt = ?", {"f1"});
    conn().CommitTrans();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt = ?", {"f1"}).toInt(), 1);
    int number = 0;
    try {
        failing.take();
    } catch (const DbException& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 1054);
    conn().clearErrors();
    conn().BeginTrans();
    conn().send(insert, {"f2"});
    SentQuery first = conn().sendQueryAfterCommit(count, {"f2"});
    {
        SentQuery second = conn().sendQueryAfterCommit(count, {"f2"});
        conn().CommitTrans();
    }
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt LIKE ?", {"f%"}).toInt(), 2);
    EXPECT_EQ(first.take().value(0).toInt(), 1);
    EXPECT_TRUE(conn().errors().isEmpty());
    conn().execute("DELETE FROM conn_probe WHERE txt IN (?, ?, ?)", {"b1", "f1", "f2"});
}

// Writes sent behind one another (Connection::SendsBehind) go without
// waiting for each other's answers, and stand or fall together: a failure
// among them (a duplicate, a deadlock the server rolled the transaction back
// for) is raised as the failed statement's own, where the answers are taken,
// and nothing of the transaction stands, not even what ran behind the failed
// one; the session's autocommit is on again once the transaction has ended.
TEST_F(ConnectionTest, WritesSentBehindOneAnotherStandOrFallTogether) {
    if (!conn().readsRawRows()) GTEST_SKIP() << "the driver gives no client handle";
    const QString slow = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ? + SLEEP(0.2))");
    const QString slow2 = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, SLEEP(0.2) + ?)");
    const QString pair = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ?)");
    const QString bulk = QStringLiteral("INSERT INTO conn_probe (txt, amt) VALUES (?, ?) -- rows");
    const QString move = QStringLiteral("UPDATE conn_probe SET amt = ? WHERE txt = ?");
    // (Each statement a text of its own: a text sent again takes the answers first.)
    RawBatch rows;
    rows.columns = 2;
    for (const char* cell : {"r1", "1.5", "r2", "2.5"}) rows.append(cell, qsizetype(std::strlen(cell)));
    const auto autocommit = [&] { return conn().scalar("SELECT @@autocommit").toInt(); };
    const auto standing = [&](const QString& texts) {
        return conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt IN (" + texts + ")").toInt();
    };
    conn().execute("INSERT INTO conn_probe (txt, amt) VALUES ('a', 0), ('c', 0), ('held', 0)");
    // Each text kept prepared first.
    conn().BeginTrans();
    conn().execute(slow, {"k1", 0});
    conn().execute(slow2, {"k2", 0});
    conn().execute(pair, {"k3", 0});
    conn().execute(move, {0, "k1"});
    conn().executeBulk(bulk, rows, {false, false});
    conn().RollbackTrans();

    // Sent: three rows sleeping on the server, the call back at once.
    conn().BeginTrans();
    int answered = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        const Connection::SendsBehind behind(conn());
        conn().send(slow, {"s1", 1}, [&] { ++answered; });
        conn().send(slow2, {"s2", 2}, [&] { ++answered; });
        conn().sendBulk(bulk, rows, {false, false}, [&] { ++answered; });
        conn().send(pair, {"s3", 3}, [&] { ++answered; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_EQ(answered, 0);
    conn().CommitTrans();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(standing("'s1', 's2', 's3', 'r1', 'r2'"), 5);
    EXPECT_EQ(autocommit(), 1);
    conn().execute("DELETE FROM conn_probe WHERE txt IN ('s1', 's2', 's3', 'r1', 'r2')");

    // A duplicate in the middle, taken at the commit, at a read or by the guard.
    struct Failing {
        const char* name;
        std::function<void()> take;
    };
    for (const Failing& c : {Failing{"commit", [&] { conn().CommitTrans(); }},
                             Failing{"read", [&] { conn().scalar("SELECT COUNT(*) FROM conn_probe WHERE txt = ?", {"x"}); }}}) {
        conn().clearErrors();
        conn().BeginTrans();
        int number = 0;
        QString statement;
        try {
            {
                const Connection::SendsBehind behind(conn());
                conn().send(slow2, {"d1", 1});
                conn().send(pair, {"held", 2});
                conn().send(slow, {"d2", 3});
                conn().sendBulk(bulk, rows, {false, false});
            }
            c.take();
        } catch (const DbException& e) {
            number = e.number();
            statement = e.error().statement;
        }
        EXPECT_EQ(number, 1062) << c.name;
        EXPECT_EQ(statement, pair) << c.name;
        ASSERT_FALSE(conn().errors().isEmpty()) << c.name;
        EXPECT_EQ(conn().errors().at(0).number, 1062) << c.name;
        // Nothing more runs in it.
        if (conn().inTransaction()) {
            EXPECT_THROW(conn().execute(pair, {"d3", 4}), DbException) << c.name;
            conn().RollbackTrans();
        }
        EXPECT_EQ(standing("'d1', 'd2', 'd3', 'r1', 'r2'"), 0) << c.name;
        EXPECT_EQ(autocommit(), 1) << c.name;
    }

    // Chosen as a deadlock's victim: the server rolls the transaction back,
    // and the rows sent behind the victim go back too.
    conn().execute("SET SESSION innodb_lock_wait_timeout = 5");
    conn().clearErrors();
    conn().BeginTrans();
    conn().openRecordset("SELECT id FROM conn_probe WHERE txt = 'a' FOR UPDATE");
    std::promise<void> holds;
    QString deskFailure;
    // Another desk, with more work of its own at stake, holds 'c' and then asks for 'a'.
    std::thread desk([db = connectionString(), &holds, &deskFailure] {
        bool told = false;
        try {
            Connection other;
            other.open(db);
            other.BeginTrans();
            for (int i = 0; i < 20; ++i) other.execute("INSERT INTO conn_probe (txt) VALUES (?)", {QString("w%1").arg(i)});
            other.execute("UPDATE conn_probe SET amt = 1 WHERE txt = 'c'");
            holds.set_value();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.execute("UPDATE conn_probe SET amt = 2 WHERE txt = 'a'");
            other.RollbackTrans();
        } catch (const std::exception& e) {
            deskFailure = QString::fromUtf8(e.what());
            if (!told) holds.set_value();
        }
    });
    holds.get_future().wait();
    int number = 0;
    QString statement;
    try {
        {
            const Connection::SendsBehind behind(conn());
            conn().send(pair, {"v1", 1});
            conn().send(move, {5, "c"});
            conn().send(slow2, {"v2", 2});
            conn().sendBulk(bulk, rows, {false, false});
        }
        conn().CommitTrans();
    } catch (const DbException& e) {
        number = e.number();
        statement = e.error().statement;
    }
    desk.join();
    EXPECT_EQ(deskFailure, QString());
    EXPECT_EQ(number, Connection::kDeadlock);
    EXPECT_EQ(statement, move);
    if (conn().inTransaction()) conn().RollbackTrans();
    EXPECT_EQ(autocommit(), 1);
    Connection other;
    other.open(connectionString());
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM conn_probe WHERE txt IN ('v1', 'v2', 'r1', 'r2')").toInt(), 0);
    EXPECT_EQ(other.scalar("SELECT amt FROM conn_probe WHERE txt = 'c'").toString(), "0.0000");
    conn().execute("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    conn().clearErrors();
}

// The rows of a bound query hold each column's value as the program reads it:
// whole numbers of every width (signed or not) as 64-bit numbers, decimals
// and floating-point numbers as their exact text, dates, date-times and times
// of the day as such (what is none of these, a zero date, a time past the day
// or below zero, an invalid value), fractions of a second as the text gives
// them, texts as text, bytes as bytes, a null of any kind as no value.
TEST_F(ConnectionTest, BoundRowsHoldEveryKindOfColumnAsItsValue) {
    struct Case {
        const char* type;
        const char* literal;  // none: the value expected, bound
        QVariant expected;
    };
    const QList<Case> cases = {
        {"TINYINT", "-128", QVariant(qlonglong(-128))},
        {"TINYINT UNSIGNED", "255", QVariant(qulonglong(255))},
        {"SMALLINT", "-32768", QVariant(qlonglong(-32768))},
        {"MEDIUMINT", "8388607", QVariant(qlonglong(8388607))},
        {"INT", "-2147483648", QVariant(qlonglong(-2147483648LL))},
        {"INT UNSIGNED", "4294967295", QVariant(qulonglong(4294967295ULL))},
        {"BIGINT", "-9223372036854775808", QVariant(std::numeric_limits<qlonglong>::min())},
        {"BIGINT UNSIGNED", "18446744073709551615", QVariant(std::numeric_limits<qulonglong>::max())},
        {"YEAR", "2024", QVariant(qulonglong(2024))},
        {"DATE", "'2024-02-29'", QVariant(QDate(2024, 2, 29))},
        {"DATE", "'0000-00-00'", QVariant(QDate())},
        {"DATETIME", "'2025-03-31 23:59:58'", QVariant(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58)))},
        {"DATETIME", "'0000-00-00 00:00:00'", QVariant(QDateTime())},
        {"DATETIME(6)", "'2025-03-31 23:59:58.123456'", QVariant(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58, 123)))},
        {"TIMESTAMP NULL", "'2025-01-02 03:04:05'", QVariant(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)))},
        {"TIME", "'23:59:58'", QVariant(QTime(23, 59, 58))},
        {"TIME", "'-01:02:03'", QVariant(QTime())},
        {"TIME", "'25:00:00'", QVariant(QTime())},
        {"TIME(3)", "'10:11:12.5'", QVariant(QTime(10, 11, 12, 500))},
        {"DECIMAL(18,4)", "99999999999999.9999", QVariant(QStringLiteral("99999999999999.9999"))},
        {"DECIMAL(18,4)", "-0.0001", QVariant(QStringLiteral("-0.0001"))},
        {"FLOAT", "1.25", QVariant(QStringLiteral("1.25"))},
        {"DOUBLE", "0.1", QVariant(QStringLiteral("0.1"))},
        {"VARCHAR(40)", nullptr, QVariant(QStringLiteral("नमस्ते दवा 💊"))},
        {"VARCHAR(40)", "''", QVariant(QStringLiteral(""))},
        {"TEXT", nullptr, QVariant(QStringLiteral("दवा").repeated(300))},
        {"VARBINARY(8)", "X'00FF10'", QVariant(QByteArray("\x00\xff\x10", 3))},
        {"BLOB", "REPEAT(X'00FF', 200)", QVariant(QByteArray("\x00\xff", 2).repeated(200))},
        {"BIT(8)", "b'101'", QVariant(QByteArray("\x05", 1))},
        {"ENUM('a','b')", "'b'", QVariant(QStringLiteral("b"))},
    };
    QStringList columns, literals, nulls;
    QVariantList bound;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        columns << QStringLiteral("c%1 %2").arg(i).arg(QLatin1String(cases[i].type));
        literals << (cases[i].literal ? QLatin1String(cases[i].literal) : QLatin1String("?"));
        if (!cases[i].literal) bound << cases[i].expected;
        nulls << QStringLiteral("NULL");
    }
    conn().execute("DROP TABLE IF EXISTS conn_kinds");
    conn().execute("CREATE TABLE conn_kinds (k INT PRIMARY KEY, " + columns.join(", ") + ")");
    conn().execute("INSERT INTO conn_kinds VALUES (1, " + literals.join(", ") + "), (2, " + nulls.join(", ") + ")",
                   bound);
    const Recordset rs = conn().openRecordset("SELECT * FROM conn_kinds WHERE k >= ? ORDER BY k", {1});
    ASSERT_EQ(rs.recordCount(), 2);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].type) + " " + (cases[i].literal ? cases[i].literal : "bound"));
        const QVariant v = rs.table().row(0).at(int(i) + 1);
        EXPECT_EQ(v.metaType(), cases[i].expected.metaType()) << v.typeName();
        EXPECT_EQ(v, cases[i].expected) << qPrintable(v.toString());
        if (v.metaType().id() == QMetaType::QDateTime) {
            EXPECT_EQ(v.toDateTime().timeSpec(), Qt::LocalTime);
        }
        const QVariant none = rs.table().row(1).at(int(i) + 1);
        EXPECT_FALSE(none.isValid()) << none.typeName();
    }
}
