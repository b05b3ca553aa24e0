#include "core/state/ProgramState.h"
#include "core/ui/SmallChecks.h"
#include "platform/MsgBox.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(SmallChecks, EmailAddresses) {
    struct Case {
        const char* address;
        bool ok;
    } cases[] = {
        {"ann@shop.in", true},      {"  ann@shop.in  ", true}, {"a@b.c", true},         {"ann@1shop.co.in", true},
        {"ann@.shop.in", false},    {"ann@shopin", false},     {"ann@shop.in.", false}, {"@shop.in", false},
        {"ann@@shop.in", false},    {"a@b@shop.in", false},    {"ann smith@shop.in", false}, {".ann@shop.in", false},
        {"ann@shop.in&", false},    {"", false},               {"ann@-shop.in", false},
        // Any character but "@", "&", "!" and "." may stand first and last,
        // a line break or tab as well; blanks count only inside.
        {"a@b.com\n", true},        {"a@b.com\r\n", true},     {"a@b\n.com", true},     {"\na@b.com", true},
        {"ann@shop.in\t", true},    {"ann\t@shop.in", true},   {"a@b.com \n ", false},
        // The pattern is matched against the address as typed, blanks included.
        {" .ann@shop.in", true},    {"ann@shop.in. ", true},   {" a@b.com ", true},     {".ann@shop.in ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ChkEmail(QString::fromUtf8(c.address)), c.ok) << c.address;
}

TEST(SmallChecks, CompanyNamesAndLeadingSymbols) {
    for (const char* good : {"Medi Shop 2024", "abc-123", "", "UPPER"})
        EXPECT_TRUE(ChkPassword(QString::fromUtf8(good))) << good;
    for (const char* bad : {"medi_shop", "medi.shop", "caf\u00e9", "a;b", "x'y"})
        EXPECT_FALSE(ChkPassword(QString::fromUtf8(bad))) << bad;

    for (const char* one : {"%5", "&5", "$", "!1", "^", "*2", "@", "#3"})
        EXPECT_EQ(ChkNameChars(QString::fromUtf8(one)), 1) << one;
    for (const char* zero : {"5%", "5", "", " %5", "-5"}) EXPECT_EQ(ChkNameChars(QString::fromUtf8(zero)), 0) << zero;
}

TEST(SmallChecks, PathHelpers) {
    EXPECT_EQ(GiveFileName("C:\\data\\x.bak"), "x.bak");
    EXPECT_EQ(GiveFileName("x.bak"), "x.bak");
    EXPECT_EQ(GiveFileName("C:\\data\\"), "");
    EXPECT_EQ(GiveFileName("/home/u/y.tqh"), "y.tqh");
    EXPECT_EQ(GiveFileName("a/b\\c.zip"), "c.zip");
    EXPECT_EQ(GivePathSlash("C:\\a\\b.siz"), "C:\\\\a\\\\b.siz");
    EXPECT_EQ(GivePathSlash("/home/u/Layouts/a.siz"), "/home/u/Layouts/a.siz");
    EXPECT_TRUE(GiveTempPath().endsWith('/'));
    EXPECT_TRUE(GiveWinVersion().isEmpty());
}

class SmallChecksDbTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("CREATE TABLE match_probe (Code VARCHAR(10) NOT NULL, Name VARCHAR(40) NOT NULL)");
        conn().execute("INSERT INTO match_probe VALUES ('D1', '50% Off Store'), ('D2', 'a_b'), ('D3', 'back\\\\slash')");
    }
    void SetUp() override {
        conn().clearErrors();
        messages.clear();
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.title + ": " + r.text;
            return int(MsgBox::Ok);
        });
    }
    void TearDown() override { MsgBox::setHandler(previous); }
    QStringList messages;
    MsgBox::Handler previous;
};

TEST_F(SmallChecksDbTest, LookupsMatchTheValueExactly) {
    struct Case {
        const char* field;
        const char* value;
        bool found;
    } cases[] = {
        {"Name", "50% Off Store", true}, {"Name", "50% off store", true},  // the server's case rule
        {"Name", "5%", false},          {"Name", "%", false},              {"Name", "a_b", true},
        {"Name", "a_", false},          {"Name", "axb", false},            {"Name", "back\\slash", true},
        {"Name", "back%", false},       {"Code", "D1", true},              {"Code", "D", false},
        {"Code", "D1 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsExisting(conn(), "match_probe", c.field, QString::fromUtf8(c.value)), c.found)
            << c.field << " = " << c.value;

    auto rs = GiveRecordset(conn(), "match_probe", "Name", QStringLiteral("a_b"));
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("Code"), "D2");
    EXPECT_EQ(gRs.recordCount(), 1);  // kept in the shared working recordset
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SmallChecksDbTest, ErrorsAreShownAndAnswerNo) {
    EXPECT_FALSE(IsExisting(conn(), "no_such_table", "Code", "x"));
    EXPECT_FALSE(GiveRecordset(conn(), "match_probe", "Code; DROP TABLE match_probe", "x").has_value());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Corvena: "));
    EXPECT_FALSE(conn().hasErrors());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM match_probe").toInt(), 3);

    // A save's own earlier failure stays listed; the look-up's failure does not join it.
    EXPECT_THROW(conn().execute("SELECT nosuchcolumn FROM match_probe"), DbException);
    EXPECT_FALSE(IsExisting(conn(), "no_such_table", "Code", "x"));
    ASSERT_EQ(conn().errors().size(), 1);
    EXPECT_EQ(conn().errors().at(0).number, 1054);
    conn().clearErrors();
}
