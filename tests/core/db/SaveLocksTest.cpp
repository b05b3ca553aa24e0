// The save's locks of stock and ledger rows taken by one statement.

#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/SaveLocks.h"
#include "core/stock/StockFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

// A new document's turn, its other counters and its stock are locked by one
// statement, in that order: while another desk holds the turn, none of the
// rest is taken; while it holds a product, the counters are held already. The
// counters' values and the batches' columns come back, and the first checked
// line whose batch is not on file (codes compared as the keys compare them).
// Asked to leave the stock to the save's writes, it reads the same and locks
// the counters alone.
TEST_F(SaveLocksTest, TurnCountersAndStockAreLockedByOneStatementInOrder) {
    const QString counter = "SELECT ParamName FROM paramlist WHERE ParamName = ?";
    const QString product = "SELECT pCode FROM product WHERE pCode = ?";
    const QString batch = "SELECT pcode FROM productbatch WHERE pcode = ? AND batchcode = ?";
    conn().execute("UPDATE paramlist SET ParamValue = '41' WHERE ParamName = 'SI'");
    conn().execute("UPDATE paramlist SET ParamValue = '7' WHERE ParamName = 'CR'");
    const QList<std::pair<QString, QString>> lines{{"p1 ", "b1"}, {"P2", "B2"}, {"P1", "B1"}};

    QHash<QString, QString> values;
    for (const StockRows stockRows : {StockRows::Locked, StockRows::ReadOnly}) {
        const bool locked = stockRows == StockRows::Locked;
        SCOPED_TRACE(locked ? "stock locked" : "stock read");
        conn().BeginTrans();
        Recordset rows;
        EXPECT_EQ(lockTurnCountersAndStockReading(conn(), "SI", {"CR", "si", "TransactionCode"}, values, lines, 3,
                                                  {"Packing", "cf"}, &rows, {}, {}, nullptr, stockRows),
                  std::nullopt);
        EXPECT_EQ(values.value("SI"), "41");
        EXPECT_EQ(values.value("CR"), "7");
        QStringList read;
        for (; !rows.eof(); rows.moveNext())
            read << rows.text("pcode") + '|' + rows.text("batchcode") + '|' + rows.text("Packing") + '|' +
                        rows.text("cf");
        EXPECT_EQ(read, QStringList({"P1|B1|10's|10", "P2|B2|Single|1"}));
        EXPECT_TRUE(lockedElsewhere(counter, {"SI"}));
        EXPECT_TRUE(lockedElsewhere(counter, {"CR"}));
        EXPECT_FALSE(lockedElsewhere(counter, {"BR"}));
        EXPECT_EQ(lockedElsewhere(product, {"P1"}), locked);
        EXPECT_EQ(lockedElsewhere(batch, {"P2", "B2"}), locked);
        EXPECT_FALSE(lockedElsewhere(product, {"P3"}));
        EXPECT_FALSE(lockedElsewhere(batch, {"P3", "B3"}));
        // A batch not on file is named as when the rows are locked.
        EXPECT_EQ(lockTurnCountersAndStockReading(conn(), "SI", {}, values, {{"P1", "B1"}, {"P3", "NONE"}}, 2, {"cf"},
                                                  nullptr, {}, {}, nullptr, stockRows),
                  (std::pair<QString, QString>{"P3", "NONE"}));
        conn().RollbackTrans();
    }

    // Plain reads of parts of their own come back after the locks, each row
    // with its part's place among them; a part that meets no row gives none.
    // So with no batch to read, whose columns the statement then leaves out.
    for (const QList<std::pair<QString, QString>>& batches : {lines, QList<std::pair<QString, QString>>{}}) {
        SCOPED_TRACE(batches.size());
        conn().BeginTrans();
        QList<QVector<QVariant>> also;
        Recordset batchRows;
        lockTurnCountersAndStockReading(
            conn(), "SI", {"CR"}, values, batches, batches.size(), {"cf"}, &batchRows, {}, {}, nullptr,
            StockRows::ReadOnly,
            {{"LedName, HeadCode, LedCode, NULL, NULL",
              "FROM AccountLedger WHERE LedCode IN (?, ?) ORDER BY LedCode LIMIT 2"},
             {"LedName, NULL, LedCode, NULL, NULL", "FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1"},
             {"LedName, NULL, LedCode, NULL, ?", "FROM AccountLedger WHERE LedCode = ? ORDER BY LedCode LIMIT 1"}},
            {"SA", "CA", "no such ledger", "third", "SA"}, &also);
        QStringList read;
        for (const QVector<QVariant>& r : also)
            read << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[5].toString()}
                        .join('|');
        const auto ledger = [&](const char* code) {
            return conn()
                .openRecordset("SELECT CONCAT_WS('|', LedName, HeadCode, LedCode) FROM AccountLedger WHERE LedCode = ?",
                               {code})
                .value(0)
                .toString();
        };
        EXPECT_EQ(read, QStringList({"5|" + ledger("CA") + "|", "5|" + ledger("SA") + "|",
                                     "7|" + conn().scalar("SELECT LedName FROM AccountLedger WHERE LedCode = 'SA'")
                                                .toString() + "||SA|third"}));
        EXPECT_TRUE(lockedElsewhere(counter, {"CR"}));
        EXPECT_EQ(batchRows.recordCount(), batches.isEmpty() ? 0 : 2);
        EXPECT_EQ(batchRows.table().columnIndex("cf"), 2);
        conn().RollbackTrans();
    }

    // The first checked line without its batch; the lines past `checked` are locked unchecked.
    struct Case {
        QList<std::pair<QString, QString>> batches;
        qsizetype checked;
        std::optional<std::pair<QString, QString>> missing;
    };
    const Case cases[] = {
        {{{"P1", "B1"}, {"P2", "NONE"}, {"P3", "ALSO"}}, 3, std::pair<QString, QString>{"P2", "NONE"}},
        {{{"P1", "B1"}, {"", "B2"}}, 2, std::pair<QString, QString>{"", "B2"}},
        {{{"P1", "B1"}, {"P2", "NONE"}}, 1, std::nullopt},
        {{{"P1 ", "b1 "}}, 1, std::nullopt},
        {{}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        conn().BeginTrans();
        Recordset locked;
        EXPECT_EQ(lockTurnCountersAndStockReading(conn(), "SI", {}, values, c.batches, c.checked, {"cf"}, &locked),
                  c.missing)
            << c.batches.size() << " lines, " << c.checked << " checked";
        conn().RollbackTrans();
        // The batch rows as the statement read them, handed to a save that
        // checks its lines against them: the same line is missing.
        const QList<std::pair<QString, QString>> checked = c.batches.mid(0, c.checked);
        EXPECT_TRUE(rowsOfPlainCodes(checked, locked.table()));
        EXPECT_EQ(firstBatchNotAmong(checked, locked.table()), c.missing)
            << c.batches.size() << " lines, " << c.checked << " checked, from the rows read";
    }

    // Rows handed over in any order (a read as last committed keeps none):
    // each line is found among them by its codes' keys, the first line none
    // answers told.
    DataTable unordered(QStringList{"pcode", "batchcode"});
    for (const auto& [product, batch] : {std::pair{"P3", "B3"}, {"p1 ", "B1"}, {"P2", "B2 "}, {"P2", "A1"}})
        unordered.appendRow({QString::fromLatin1(product), QString::fromLatin1(batch)});
    const std::pair<QList<std::pair<QString, QString>>, std::optional<std::pair<QString, QString>>> amongRows[] = {
        {{{"P2", "b2"}, {"P1", "B1"}, {"P3", "B3"}, {"p2", "a1"}}, std::nullopt},
        {{{"P1", "B1"}, {"P2", "B3"}, {"P9", "B9"}}, std::pair<QString, QString>{"P2", "B3"}},
        {{{"P3", "B3"}, {"P4 ", " B1"}}, std::pair<QString, QString>{"P4", "B1"}},
        {{{"", "B1"}}, std::pair<QString, QString>{"", "B1"}},
    };
    for (const auto& [batches, missing] : amongRows)
        EXPECT_EQ(firstBatchNotAmong(batches, unordered), missing) << batches.first().first.toStdString();

    // Codes beyond ASCII are compared as the server compares them (an accent
    // aside, letter case aside), whether the line or the stored row has them.
    stockfx::addProduct(conn(), {.code = QString::fromUtf8("PÉ")});
    stockfx::addBatch(conn(), {.product = QString::fromUtf8("PÉ"), .batch = "B9", .cf = 1, .packing = "Single"});
    const Case accented[] = {
        {{{"PE", "b9"}, {"P1", "B1"}}, 2, std::nullopt},
        {{{QString::fromUtf8("pé"), "B9 "}}, 1, std::nullopt},
        {{{"P1", "B1"}, {"PE", "B1"}}, 2, std::pair<QString, QString>{"PE", "B1"}},
    };
    for (const Case& c : accented) {
        conn().BeginTrans();
        Recordset locked;
        EXPECT_EQ(lockTurnCountersAndStockReading(conn(), "SI", {}, values, c.batches, c.checked, {"cf"}, &locked),
                  c.missing)
            << c.batches.first().first.toStdString();
        EXPECT_FALSE(locked.eof());
        // A code beyond ASCII, the line's or a row's, is left to the server:
        // rows read before are not taken for it. Of plain lines and rows,
        // the rows read tell the same line missing.
        const bool plain = rowsOfPlainCodes(c.batches, locked.table());
        EXPECT_EQ(plain, &c == &accented[2]) << c.batches.first().first.toStdString();
        if (plain) {
            EXPECT_EQ(firstBatchNotAmong(c.batches, locked.table()), c.missing);
        }
        conn().RollbackTrans();
    }

    // Another desk holds a row of one step: the statement waits there, having
    // taken the steps before it and none after.
    const auto heldElsewhere = [&](const QString& sql, const QVariantList& params) {
        Connection other;
        other.open(connectionString());
        other.BeginTrans();
        other.openRecordset(sql + " FOR UPDATE", params);
        conn().execute("SET SESSION innodb_lock_wait_timeout = 1");
        conn().BeginTrans();
        EXPECT_THROW(lockTurnCountersAndStockReading(conn(), "SI", {"CR"}, values, lines, 3, {}, nullptr),
                     DbException);
        const bool turn = lockedElsewhere(counter, {"CR"}), stock = lockedElsewhere(batch, {"P1", "B1"});
        conn().RollbackTrans();
        conn().execute("SET SESSION innodb_lock_wait_timeout = DEFAULT");
        other.RollbackTrans();
        return std::pair{turn, stock};
    };
    EXPECT_EQ(heldElsewhere(counter, {"SI"}), std::pair(false, false));
    EXPECT_EQ(heldElsewhere(product, {"P2"}), std::pair(true, false));
    conn().clearErrors();
}

// The same statement in two steps: sent, then taken. A statement run between
// (the saving window's own read) takes its answer first and gives its own;
// the take gives what the one step gives, the locks held from then on, once.
// A statement the server refuses fails at the take, not at the send.
TEST_F(SaveLocksTest, ALockReadSentIsTakenAsTheOneStepGivesIt) {
    conn().execute("UPDATE paramlist SET ParamValue = '41' WHERE ParamName = 'SI'");
    conn().execute("UPDATE paramlist SET ParamValue = '8' WHERE ParamName = 'CR'");
    const QList<std::pair<QString, QString>> lines{{"P2", "B2"}, {"p1", "B1 "}, {"P3", "NONE"}};
    const auto read = [](QHash<QString, QString>& values, Recordset& rows, const QString& figure,
                         const std::optional<std::pair<QString, QString>>& missing) {
        QStringList out{values.value("SI"), values.value("CR"), figure,
                        missing ? missing->first + '/' + missing->second : QString()};
        for (; !rows.eof(); rows.moveNext()) out << rows.text("pcode") + '|' + rows.text("cf");
        return out;
    };
    const QString figure = "(SELECT COUNT(*) FROM ProductBatch)";
    QHash<QString, QString> values;
    Recordset rows;
    QString oneFigure;
    conn().BeginTrans();
    const auto oneMissing = lockTurnCountersAndStockReading(conn(), "SI", {"CR"}, values, lines, 3, {"cf"}, &rows,
                                                            figure, {}, &oneFigure);
    const QStringList oneStep = read(values, rows, oneFigure, oneMissing);
    conn().RollbackTrans();
    EXPECT_EQ(oneStep, QStringList({"41", "8", "3", "P3/NONE", "P1|10", "P2|1"}));

    conn().BeginTrans();
    SentTurnLocks sent = sendTurnCountersAndStockReading(conn(), "SI", {"CR"}, lines, 3, {"cf"}, figure);
    EXPECT_TRUE(sent.pending());
    EXPECT_EQ(conn().scalar("SELECT pName FROM product WHERE pCode = 'P3'").toString(),
              conn().scalar("SELECT pName FROM product WHERE pCode = 'P3'").toString());
    QString twoFigure;
    const auto twoMissing = sent.take(values, &rows, &twoFigure);
    EXPECT_FALSE(sent.pending());
    EXPECT_EQ(read(values, rows, twoFigure, twoMissing), oneStep);
    EXPECT_TRUE(lockedElsewhere("SELECT ParamName FROM paramlist WHERE ParamName = ?", {"SI"}));
    EXPECT_TRUE(lockedElsewhere("SELECT pcode FROM productbatch WHERE pcode = ? AND batchcode = ?", {"P2", "B2"}));
    EXPECT_THROW(sent.take(values, nullptr), std::logic_error);
    conn().RollbackTrans();

    conn().BeginTrans();
    SentTurnLocks refused =
        sendTurnCountersAndStockReading(conn(), "SI", {}, lines, 3, {"no_such_column"});
    EXPECT_THROW(refused.take(values, nullptr), DbException);
    conn().RollbackTrans();
    conn().clearErrors();
}

// Statements of one size (as many counters, batches and parts) that ask for
// other columns, or read other parts, each read their own, in whatever order
// they come.
TEST_F(SaveLocksTest, StatementsOfOneSizeReadWhatEachAsks) {
    struct Case {
        QStringList columns;
        QString partColumns;  // the part's select list: its second column is read
        QStringList read;     // each batch row's codes and column, then the part's column
    };
    const QString saName = conn().scalar("SELECT LedName FROM AccountLedger WHERE LedCode = 'SA'").toString();
    const Case cases[] = {
        {{"Packing"}, "LedName, LedCode, LedCode, NULL, NULL", {"P1|B1|10's", "P2|B2|Single", "SA"}},
        {{"cf"}, "LedName, LedCode, LedCode, NULL, NULL", {"P1|B1|10", "P2|B2|1", "SA"}},
        {{"cf"}, "LedName, LedName, LedCode, NULL, NULL", {"P1|B1|10", "P2|B2|1", saName}},
    };
    QHash<QString, QString> values;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE((c.columns.first() + " " + c.partColumns).toStdString());
            conn().BeginTrans();
            Recordset rows;
            QList<QVector<QVariant>> also;
            EXPECT_EQ(lockTurnCountersAndStockReading(conn(), "SI", {"CR"}, values, {{"P2", "B2"}, {"P1", "B1"}}, 2,
                                                      c.columns, &rows, {}, {}, nullptr, StockRows::ReadOnly,
                                                      {{c.partColumns, "FROM AccountLedger WHERE LedCode = ?"}}, {"SA"},
                                                      &also),
                      std::nullopt);
            QStringList read;
            for (; !rows.eof(); rows.moveNext())
                read << rows.text("pcode") + '|' + rows.text("batchcode") + '|' + rows.text(c.columns.first());
            read.sort();
            for (const QVector<QVariant>& r : also) read << r[2].toString();
            EXPECT_EQ(read, c.read);
            conn().RollbackTrans();
        }
    EXPECT_FALSE(conn().hasErrors());
}
