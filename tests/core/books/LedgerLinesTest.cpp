#include "core/books/LedgerLines.h"
#include "core/books/LedgerFixtures.h"
#include "core/db/DbError.h"
#include "support/BooksCheck.h"
#include "support/TestDatabase.h"

using namespace ledgerfx;

class LedgerLinesTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        clearLedgerTables(conn());
        addLedger(conn(), {.code = "A1", .name = "Party"});
        addLedger(conn(), {.code = "S1", .name = "Sales", .balance = sqlNull()});
        addLedger(conn(), {.code = "X1", .name = "Other"});
        // Balances the writer moves on from: the opening balances "JP" 1 and 2.
        BooksCheck::standOpeningBalance(conn(), "A1", "100");
        BooksCheck::standOpeningBalance(conn(), "X1", "7");
    }
    QString rows() {
        return text("SELECT GROUP_CONCAT(CONCAT_WS('/', SlNo, VType, VNo, LedCode, Particulars, COALESCE(DbAmt, '-'), "
                    "COALESCE(CrAmt, '-'), COALESCE(Narration, '-'), blnAdjust) ORDER BY SlNo, VType SEPARATOR ' ') "
                    "FROM GeneralLedger WHERE VType <> 'JP'");
    }
    QString balances() {
        return text("SELECT GROUP_CONCAT(CONCAT(LedCode, '=', COALESCE(Balance, 'null')) ORDER BY LedCode) "
                    "FROM AccountLedger WHERE LedCode IN ('A1', 'S1', 'X1')");
    }
    QString text(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toString(); }
};

// Lines are written with the columns the store names, their balances moved
// once per ledger; the undo gives every balance back and removes only that
// voucher's lines. The writer is tested alone: the documents above its lines
// are stood for it (standOtherSides: its vouchers balance, so it stands no
// other side).
TEST_F(LedgerLinesTest, WrittenLinesAndTheirUndoKeepTheBalancesInStep) {
    LedgerLines lines({QStringLiteral("Narration"), QStringLiteral("blnAdjust")});
    const QDate d(2026, 4, 1);
    lines.add({1, d, "SI", 5, "S1", "Party", Money(250), false, {"n1", 0}});
    lines.add({2, d, "SI", 5, "A1", "Sales", Money(300), true, {"n2", 0}});
    lines.add({3, d, "SI", 5, "A1", "Sales", Money(50), false, {QVariant(), 1}});
    lines.add({4, d, "SI", 5, "X1", "zero", Money(), true, {"kept", 0}, false});  // a placeholder
    lines.add({1, d, "SR", 5, "X1", "other voucher", Money(3), true, {"r", 0}});
    lines.add({2, d, "SR", 5, "S1", "other voucher", Money(3), false, {"r", 0}});
    lines.write(conn());
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(rows(), "1/SI/5/S1/Party/-/250.0000/n1/0 1/SR/5/X1/other voucher/3.0000/-/r/0 "
                      "2/SI/5/A1/Sales/300.0000/-/n2/0 2/SR/5/S1/other voucher/-/3.0000/r/0 "
                      "3/SI/5/A1/Sales/-/50.0000/-/1 4/SI/5/X1/zero/0.0000/-/kept/0");
    EXPECT_EQ(balances(), "A1=350.0000,S1=-253.0000,X1=10.0000");

    QStringList ledgers{"S1"};
    conn().BeginTrans();
    removeLedgerLines(conn(), "SI", 5, &ledgers);
    conn().CommitTrans();
    EXPECT_EQ(ledgers, QStringList({"S1", "A1", "X1"})) << "added once each, in code order";
    EXPECT_EQ(balances(), "A1=100.0000,S1=-3.0000,X1=10.0000");
    EXPECT_EQ(text("SELECT COUNT(*) FROM GeneralLedger WHERE VType <> 'JP'"), "2") << "the other voucher's lines stay";
    BooksCheck::standOtherSides(conn(), "ZZ");
}

// A zero line may leave both sides empty, and the side without the amount may
// hold 0 instead of null; a balance the column cannot hold fails the save and
// moves nothing; a column name must be a plain name.
TEST_F(LedgerLinesTest, ZeroLinesOverflowAndColumnNames) {
    LedgerLines zero({}, true);
    zero.add({1, QDate(2026, 4, 1), "SI", 6, "A1", "p", Money(), false, {}});
    zero.write(conn());
    EXPECT_EQ(text("SELECT CONCAT(COALESCE(DbAmt, '-'), COALESCE(CrAmt, '-')) FROM GeneralLedger WHERE VType = 'SI'"),
              "--");

    LedgerLines zeroSide({}, false, LedgerLines::OtherSide::Zero);
    zeroSide.add({1, QDate(2026, 4, 1), "JP", 3, "A1", "p", Money(5), true, {}});
    zeroSide.add({2, QDate(2026, 4, 1), "JP", 3, "X1", "p", Money(7), false, {}});
    zeroSide.write(conn());
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(COALESCE(DbAmt, '-'), '|', COALESCE(CrAmt, '-')) ORDER BY SlNo) "
                   "FROM GeneralLedger WHERE VType = 'JP' AND VNo = 3"),
              "5.0000|0.0000,0.0000|7.0000");
    EXPECT_EQ(balances(), "A1=105.0000,S1=null,X1=0.0000");

    BooksCheck::standOpeningBalance(conn(), "X1", "99999999999999.9999");  // X1 stood at 0 until now
    LedgerLines over;
    over.add({1, QDate(2026, 4, 1), "JV", 1, "X1", "p", Money(1), true, {}});
    conn().BeginTrans();
    EXPECT_THROW(over.write(conn()), DbException);
    conn().RollbackTrans();
    EXPECT_EQ(text("SELECT Balance FROM AccountLedger WHERE LedCode = 'X1'"), "99999999999999.9999");

    EXPECT_THROW(LedgerLines({QStringLiteral("Narration; DROP")}), DbException);
    // A column is a plain name (ASCII letters, digits after the first place, "_"), or no writer is made.
    for (const char* good : {"Narration", "_x1", "a", "Remark2", "TVNo_"})
        EXPECT_NO_THROW(LedgerLines({QString::fromLatin1(good)})) << good;
    for (const QString& bad : {QString(), QStringLiteral("1abc"), QStringLiteral("a-b"), QStringLiteral("a b"),
                               QStringLiteral("Nar`ration"), QStringLiteral("Narration\n"), QStringLiteral("Z\u00e4hler")})
        EXPECT_THROW(LedgerLines({QStringLiteral("Narration"), bad}), DbException) << bad.toStdString();
    // The writer alone: the document above its zero line stood for it.
    BooksCheck::standOtherSides(conn(), "ZZ");
}
