#include "core/books/CodeCounters.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/controls/SuperTextbox.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

TEST(CodeCounters, IncrementCode) {
    struct Case {
        const char* last;
        const char* next;
    } cases[] = {
        {"P0009", "P0010"}, {"P0010", "P0011"}, {"P9999", "P10000"}, {"12", "13"},     {"0", "1"},
        {"009", "010"},     {"99", "100"},      {"AB-07", "AB-08"},  {"A1B2", "A1B3"}, {"AB", "AB1"},
        {"", "1"},          {" P01 ", "P02"},   {"X-", "X-1"},       {"2024/9", "2024/10"},
        // Digits of other scripts are text: U+0661 ARABIC-INDIC DIGIT ONE, U+FF15 FULLWIDTH DIGIT FIVE.
        {"P\u0661", "P\u06611"}, {"7\uFF15", "7\uFF151"},
    };
    for (const auto& c : cases) EXPECT_EQ(IncrementCode(QString::fromUtf8(c.last)), QString::fromUtf8(c.next)) << c.last;
}

class CodeCountersTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("UPDATE ParamList SET ParamValue = '0' WHERE ParamType = 4 AND ParamName LIKE '%Code'");
    }
    QString counter(const QString& name) {
        return conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = ?", {name}).toString();
    }
};

TEST_F(CodeCountersTest, NextCodeGoesIntoTheBox) {
    QLineEdit box;
    box.setText("kept");
    conn().execute("UPDATE ParamList SET ParamValue = 'MF0041' WHERE ParamName = 'ManfCode'");
    GiveParam(conn(), &box, "ManfCode");
    EXPECT_EQ(box.text(), "MF0042");
    EXPECT_EQ(counter("ManfCode"), "MF0041");  // only shown, not taken

    conn().execute("UPDATE ParamList SET ParamValue = NULL WHERE ParamName = 'ShelfCode'");
    GiveParam(conn(), &box, "ShelfCode");
    EXPECT_EQ(box.text(), "1");

    box.setText("kept");
    GiveParam(conn(), &box, "NoSuchCounter");
    EXPECT_EQ(box.text(), "kept");
    sbSetParam(conn(), "X1", "NoSuchCounter");
    EXPECT_TRUE(conn().scalar("SELECT COUNT(*) FROM ParamList WHERE ParamName = 'NoSuchCounter'").toInt() == 0);
}

TEST_F(CodeCountersTest, ProductCodeBoxFollowsAutomaticNumbering) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setObjectName("txtPCode");
    const bool saved = gAutoPCode;
    conn().execute("UPDATE ParamList SET ParamValue = 'P0099' WHERE ParamName = 'PCode'");
    gAutoPCode = true;
    GiveNextPCode(conn(), &window);
    EXPECT_EQ(box->text(), "P0100");
    EXPECT_FALSE(box->isEnabled());
    gAutoPCode = false;
    GiveNextPCode(conn(), &window);
    EXPECT_TRUE(box->isEnabled());
    gAutoPCode = saved;

    // The program's own text-box control serves as well.
    QWidget card;
    auto* control = new SuperTextbox(&card);
    control->setObjectName("txtPCode");
    gAutoPCode = true;
    GiveNextPCode(conn(), &card);
    EXPECT_EQ(control->Text(), "P0100");
    EXPECT_FALSE(control->Enabled());
    gAutoPCode = saved;

    QWidget bare;
    EXPECT_THROW(GiveNextPCode(conn(), &bare), std::runtime_error);
}

TEST_F(CodeCountersTest, SavedCodesBecomeTheCounter) {
    struct Case {
        const char* code;
        const char* stored;
    } cases[] = {{"P0100", "P0100"}, {"ASPIRIN", ""}, {"", ""}, {"A7", "A7"},
                 // A code ending in another script's digit has no number the counter could count on.
                 {"P0100", "P0100"}, {"A\u0667", ""}, {"A7", "A7"}, {"7\uFF15", ""}};
    for (const auto& c : cases) {
        sbSavePCode(conn(), QString::fromUtf8(c.code));
        EXPECT_EQ(counter("PCode"), QString::fromUtf8(c.stored)) << c.code;
    }
    sbSetParam(conn(), "D0007", "DistCode");
    EXPECT_EQ(counter("DistCode"), "D0007");
}

TEST_F(CodeCountersTest, TakenCodesAreNeverHandedOutTwice) {
    EXPECT_THROW(TakeNextCode(conn(), "DoctCode"), DbException);  // only inside a transaction

    conn().BeginTrans();
    EXPECT_EQ(TakeNextCode(conn(), "DoctCode"), QString("1"));
    EXPECT_EQ(TakeNextCode(conn(), "DoctCode"), QString("2"));
    EXPECT_FALSE(TakeNextCode(conn(), "NoSuchCounter").has_value());
    // A second desk waits for the first desk's save, then gets the code after its code.
    Connection other;
    other.open(connectionString());
    other.execute("SET SESSION innodb_lock_wait_timeout = 1");
    other.BeginTrans();
    EXPECT_THROW(TakeNextCode(other, "DoctCode"), DbException);  // locked until the first save ends
    other.RollbackTrans();
    conn().CommitTrans();
    other.BeginTrans();
    EXPECT_EQ(TakeNextCode(other, "DoctCode"), QString("3"));
    other.CommitTrans();
    EXPECT_EQ(counter("DoctCode"), "3");
}

// A new ledger's code is taken one desk at a time without locking the ledgers:
// another desk moves a ledger's balance meanwhile, waits only to take a code
// itself and then gets the next one; a code that stands already (typed in past
// the largest number, or made by a desk after this one's first read) is passed
// over.
TEST_F(CodeCountersTest, LedgerCodesAreTakenInTurnWithoutLockingTheLedgers) {
    const qint64 first = GiveNextLedCode(conn()).toLongLong();
    const auto code = [first](int i) { return QString::number(first + i); };
    const auto add = [&](int i) {
        conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, 9)",
                       {code(i), QStringLiteral("Ledger ") + code(i)});
    };
    add(0);
    EXPECT_THROW(takeNextLedCode(conn()), DbException);  // only inside a transaction

    conn().BeginTrans();
    EXPECT_EQ(takeNextLedCode(conn()), code(1));
    add(1);
    Connection other;
    other.open(connectionString());
    other.execute("SET SESSION innodb_lock_wait_timeout = 1");
    other.BeginTrans();
    EXPECT_EQ(other.execute("UPDATE AccountLedger SET Balance = Balance + 1 WHERE LedCode = ?", {code(0)}), 1);
    EXPECT_THROW(takeNextLedCode(other), DbException);  // its turn comes when the first save ends
    other.RollbackTrans();
    // A desk whose snapshot predates the first desk's ledger, and a code typed
    // in above it meanwhile: both pass over.
    other.BeginTrans();
    EXPECT_TRUE(other.scalar("SELECT LedCode FROM AccountLedger WHERE LedCode = ?", {code(1)}).isNull());
    conn().CommitTrans();
    add(2);
    EXPECT_EQ(takeNextLedCode(other), code(3));
    other.RollbackTrans();
    for (int i = 0; i < 3; ++i) conn().execute("DELETE FROM AccountLedger WHERE LedCode = ?", {code(i)});
    conn().clearErrors();
}

TEST_F(CodeCountersTest, NumberedIdsPassOverIdsAlreadyTaken) {
    const auto take = [this] { return TakeNextId(conn(), "Roleid", "R", "RoleMain", "Roleid"); };
    EXPECT_THROW(take(), DbException);  // only inside a transaction

    conn().execute("UPDATE `code` SET `MaxValue` = 1 WHERE cid = 'Roleid'");
    conn().execute("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R2', 'Typed in'), ('R3', 'Typed in')");
    conn().BeginTrans();
    EXPECT_EQ(take(), QString("R4"));
    EXPECT_EQ(take(), QString("R5"));
    EXPECT_FALSE(TakeNextId(conn(), "NoSuchCounter", "X", "RoleMain", "Roleid").has_value());
    EXPECT_THROW(TakeNextId(conn(), "Roleid", "R", "RoleMain; DROP", "Roleid"), DbException);
    conn().CommitTrans();
    EXPECT_EQ(conn().scalar("SELECT `MaxValue` FROM `code` WHERE cid = 'Roleid'").toInt(), 5);
    conn().execute("DELETE FROM RoleMain WHERE Roleid IN ('R2', 'R3')");
    conn().execute("UPDATE `code` SET `MaxValue` = 1 WHERE cid = 'Roleid'");
}

TEST_F(CodeCountersTest, LocalCurrency) {
    conn().execute("UPDATE company SET CurrencyCode = ' INR '");
    EXPECT_EQ(GiveLocalCurrency(conn()), "INR");
    conn().execute("UPDATE company SET CurrencyCode = NULL");
    EXPECT_EQ(GiveLocalCurrency(conn()), "");
    conn().execute("DELETE FROM company");
    EXPECT_EQ(GiveLocalCurrency(conn()), "");
    conn().execute("INSERT INTO company (CompName, TaxApplicable, Distributor) VALUES ('Default Company.', 1, 0)");
}

TEST_F(CodeCountersTest, FreeCodesPassOverCodesTheTableHolds) {
    conn().execute("UPDATE ParamList SET ParamValue = 'G0004' WHERE ParamName = 'GPCode'");
    conn().execute("INSERT INTO ProductGroup (GpCode, GpName, GpDesc) VALUES "
                   "('G0005', 'Typed five', ''), ('G0006', 'Typed six', '')");
    const auto take = [this] { return TakeNextFreeCode(conn(), "GPCode", "productgroup", "GpCode"); };
    EXPECT_THROW(take(), DbException);  // only inside a transaction
    conn().BeginTrans();
    EXPECT_EQ(take(), QString("G0007"));
    EXPECT_EQ(take(), QString("G0008"));
    EXPECT_FALSE(TakeNextFreeCode(conn(), "NoSuchCounter", "productgroup", "GpCode").has_value());
    conn().CommitTrans();
    EXPECT_EQ(counter("GPCode"), "G0008");
    conn().execute("DELETE FROM ProductGroup WHERE GpCode IN ('G0005', 'G0006')");
}
