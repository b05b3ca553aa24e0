#include "MastersFixture.h"

#include "core/books/CodeCounters.h"
#include "core/db/DbError.h"
#include "masters/MasterTable.h"
#include "masters/SaveRefusal.h"
#include "masters/frmGeneric.h"
#include "masters/frmShelf.h"

#include <gtest/gtest.h>

// The reads and saves behind every master window, on the shelf table.
class MasterRowsTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"product", "ShelfDetails", "GenericNames"});
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_param_fails"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'ShelfCode' AND ParamType = 4"));
        for (const auto& [code, name] : {std::pair{"AB", "Alpha"}, {"CD", "Beta"}})
            conn().execute(QStringLiteral("INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES (?, ?)"),
                           {QString::fromLatin1(code), QString::fromLatin1(name)});
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_param_fails"));
        MastersDbTest::TearDown();
    }
    static MasterResult saveNew(const QString& code, const QString& name) {
        return MasterRows::save(conn(), frmShelf::shelfTable(), {code, name, {}, {}}, true);
    }
    static QString shelfName(const QString& code) {
        return value(QStringLiteral("SELECT ShelfDesc FROM ShelfDetails WHERE ShelfCode = ?"), {code}).toString();
    }
    static void addProduct(const QString& pcode, const QString& shelf) {
        conn().execute(QStringLiteral("INSERT INTO product (PCode, PName, GpCode, ShelfCode) VALUES (?, ?, '', ?)"),
                       {pcode, pcode, shelf});
    }
};

TEST_F(MasterRowsTest, NewRowIsStoredWithItsCounterAndEditedAndDeleted) {
    ASSERT_TRUE(saveNew(QStringLiteral("S7"), QStringLiteral("Top")).ok());
    EXPECT_EQ(shelfName(QStringLiteral("S7")), QStringLiteral("Top"));
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("ShelfCode")), QStringLiteral("S8"));

    ASSERT_TRUE(MasterRows::save(conn(), frmShelf::shelfTable(),
                                 {QStringLiteral("S7"), QStringLiteral("Bottom"), {}, {}}, false)
                    .ok());
    EXPECT_EQ(shelfName(QStringLiteral("S7")), QStringLiteral("Bottom"));
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("ShelfCode")), QStringLiteral("S8")) << "an edit takes no code";

    ASSERT_TRUE(MasterRows::remove(conn(), frmShelf::shelfTable(), QStringLiteral("S7")).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails WHERE ShelfCode = 'S7'")), 0);
}

// Duplicates compare by equality: case does not matter, and "%" or "_" typed in
// a code or name are plain characters, never a pattern.
TEST_F(MasterRowsTest, DuplicateTestsCompareTypedTextAsItIs) {
    struct Case {
        const char* code;
        const char* name;
        const char* refusal;  // null: saved
        MasterResult::Field focus;
    };
    const Case cases[] = {
        {"ab", "Other", "Shelf Code Already Exists", MasterResult::Code},
        {"XY", "ALPHA", "Shelf Name Already Exists", MasterResult::Name},
        {"A%", "Gamma", nullptr, MasterResult::None},
        {"A_", "Al%", nullptr, MasterResult::None},
        {"C_", "B_ta", nullptr, MasterResult::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const MasterResult r = saveNew(QString::fromLatin1(c.code), QString::fromLatin1(c.name));
        if (c.refusal) {
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.outcome.message(), QString::fromLatin1(c.refusal));
            EXPECT_EQ(r.outcome.title(), QStringLiteral("Shelf"));
            EXPECT_EQ(r.focus, c.focus);
        } else {
            EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
            EXPECT_EQ(shelfName(QString::fromLatin1(c.code)), QString::fromLatin1(c.name));
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails")), 5);
}

TEST_F(MasterRowsTest, AnEditTestsTheNameAgainstTheOtherRowsOnly) {
    const MasterTable t = frmShelf::shelfTable();
    const auto edit = [&](const char* name) {
        return MasterRows::save(conn(), t, {QStringLiteral("AB"), QString::fromLatin1(name), {}, {}},
                                false);
    };
    const MasterResult taken = edit("beta");
    EXPECT_FALSE(taken.ok());
    EXPECT_EQ(taken.outcome.message(), QStringLiteral("Shelf Name Already Exists"));
    EXPECT_EQ(shelfName(QStringLiteral("AB")), QStringLiteral("Alpha"));
    EXPECT_TRUE(edit("ALPHA").ok()) << "a change of letter case only renames the shelf itself";
    EXPECT_EQ(shelfName(QStringLiteral("AB")), QStringLiteral("ALPHA"));

    // Generic names test no name on an edit, but a new one against all rows.
    const MasterTable g = frmGeneric::genericTable();
    ASSERT_TRUE(MasterRows::save(conn(), g, {QStringLiteral("G1"), QStringLiteral("Para"), {0}, {}}, true).ok());
    ASSERT_TRUE(MasterRows::save(conn(), g, {QStringLiteral("G2"), QStringLiteral("Ibu"), {1}, {}}, true).ok());
    EXPECT_EQ(MasterRows::save(conn(), g, {QStringLiteral("G3"), QStringLiteral("ibu"), {0}, {}}, true).outcome.message(),
              QStringLiteral("Generic Name already exists"));
    EXPECT_TRUE(MasterRows::save(conn(), g, {QStringLiteral("G1"), QStringLiteral("Para"), {1}, {}}, false).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT chemical FROM GenericNames WHERE GenericID = 'G1'")).toInt(), 1);
}

TEST_F(MasterRowsTest, ARowThatAProductNamesIsKept) {
    addProduct(QStringLiteral("P1"), QStringLiteral("AB"));
    EXPECT_TRUE(MasterRows::isReferenced(conn(), frmShelf::shelfTable(), QStringLiteral("ab")));
    const MasterResult r = MasterRows::remove(conn(), frmShelf::shelfTable(), QStringLiteral("AB"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.outcome.message(), QStringLiteral("Shelf with reference can't delete"));
    EXPECT_EQ(shelfName(QStringLiteral("AB")), QStringLiteral("Alpha"));
    EXPECT_TRUE(MasterRows::remove(conn(), frmShelf::shelfTable(), QStringLiteral("CD")).ok());
}

// A test whose query fails stops the work with the error; it never counts as
// "nothing found".
TEST_F(MasterRowsTest, AFailedReferenceTestStopsTheDelete) {
    MasterTable broken = frmShelf::shelfTable();
    static const CodeNamer kBroken[] = {{"product", "NoSuchColumn", "products"}};
    broken.namers = kBroken;
    EXPECT_THROW(MasterRows::isReferenced(conn(), broken, QStringLiteral("CD")), std::exception);
    const MasterResult r = MasterRows::remove(conn(), broken, QStringLiteral("CD"));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.outcome.message().isEmpty());
    EXPECT_EQ(shelfName(QStringLiteral("CD")), QStringLiteral("Beta"));
}

// The row and the counter are one save: a failing counter leaves no row.
TEST_F(MasterRowsTest, AFailurePartWayLeavesNothingWritten) {
    conn().execute(QStringLiteral("CREATE TRIGGER t_param_fails BEFORE UPDATE ON ParamList FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'counter refused'"));
    const MasterResult r = saveNew(QStringLiteral("S9"), QStringLiteral("Lost"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.outcome.message().contains(QStringLiteral("counter refused"))) << r.outcome.message().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ShelfDetails WHERE ShelfCode = 'S9'")), 0);
    EXPECT_EQ(GiveNextCode(conn(), QStringLiteral("ShelfCode")), QStringLiteral("1"));
}

TEST_F(MasterRowsTest, SearchesByWholeCodePatternAndByNameBeginning) {
    const MasterTable t = frmShelf::shelfTable();
    const auto codes = [&](int option, const char* text) {
        const DataTable rows = MasterRows::search(conn(), t, option, QString::fromLatin1(text));
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, 0).toString();
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes(MasterRows::All, ""), QStringLiteral("AB,CD"));
    EXPECT_EQ(codes(MasterRows::ByCode, "A"), QString());
    EXPECT_EQ(codes(MasterRows::ByCode, "ab"), QStringLiteral("AB"));
    EXPECT_EQ(codes(MasterRows::ByCode, "%"), QStringLiteral("AB,CD"));
    EXPECT_EQ(codes(MasterRows::ByName, "b"), QStringLiteral("CD"));
    EXPECT_EQ(MasterRows::count(conn(), t), 2);
}

// A run of a master's save that lost a lock race and refused on its way out is
// run again; the refusal (message and box) was that run's, and what the save
// reports is the run that followed.
TEST_F(MasterRowsTest, ARefusalOfARunThatLostALockRaceIsNotTheSaves) {
    SaveRefusal<MasterResult> refuse{QStringLiteral("Shelf")};
    int runs = 0;
    const Outcome out = refuse.inTransaction(conn(), [&]() -> bool {
        ++runs;
        conn().execute(QStringLiteral("INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES (?, 'Run')"),
                       {QStringLiteral("R%1").arg(runs)});
        if (runs > 1) return true;
        try {
            // Another desk held the row past the wait (1205), and the body took
            // that for the code being taken.
            conn().execute("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1205, MESSAGE_TEXT = 'Lock wait timeout'");
        } catch (const DbException&) {
            return refuse(QStringLiteral("Code already used."), MasterResult::Code);
        }
        return true;
    });
    EXPECT_EQ(runs, 2);
    const MasterResult r = refuse.orSaved(out);
    EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
    EXPECT_EQ(r.focus, MasterResult::None);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(ShelfCode) FROM ShelfDetails WHERE ShelfDesc = 'Run'")).toString(),
              QStringLiteral("R2"));
}
