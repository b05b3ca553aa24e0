#include "core/numbers/Formatting.h"
#include "core/numbers/NumberText.h"
#include "core/state/ProgramState.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Sets gDecimalPlaces for one test and puts the old value back.
struct DecimalPlaces {
    explicit DecimalPlaces(qint16 n) : saved(gDecimalPlaces) { gDecimalPlaces = n; }
    ~DecimalPlaces() { gDecimalPlaces = saved; }
    qint16 saved;
};

}  // namespace

TEST(Formatting, FormatNumberCleansTheCallersValueAndFormats) {
    DecimalPlaces two(2);
    struct Case {
        const char* in;
        const char* result;
        const char* writtenBack;
    } cases[] = {
        {" 5 ", "5.00", "5"},   {"", "0.00", "0"},         {".", "0.00", "0"},        {"12.0", "12", "12.0"},
        {"12.00", "12.00", "12.00"}, {"12.346", "12.35", "12.346"}, {"0.0", "0", "0.0"}, {".0", "", ".0"},
        {"abc", "abc", "abc"},  {"1,250.0", "1,250", "1,250.0"}, {"1,250.5", "1250.50", "1,250.5"},
        {"-3.456", "-3.46", "-3.456"}, {"0", "0.00", "0"},   {"12.125", "12.13", "12.125"},
        // Rounded on the exact digits (a double reads the first as 12345678901234.6),
        // and once: 0.00449 is no half, though 0.0045 would be.
        {"12345678901234.565", "12345678901234.57", "12345678901234.565"}, {"0.00449", "0.00", "0.00449"},
        {"-0.004", "0.00", "-0.004"}, {"1,234,567,890,123.455", "1234567890123.46", "1,234,567,890,123.455"},
        {"99999999999999999999.5", "100000000000000000000.00", "99999999999999999999.5"},  // beyond Money
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.in);
        EXPECT_EQ(fnFormatNumber(s), QString::fromUtf8(c.result)) << c.in;
        EXPECT_EQ(s, QString::fromUtf8(c.writtenBack)) << c.in;
        QVariant v = QString::fromUtf8(c.in);
        EXPECT_EQ(fnFormatNumber(v, "0.00"), QString::fromUtf8(c.result)) << c.in;
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.writtenBack)) << c.in;
    }
    // Numbers become their text first: 12.0 as a number is "12", not "12.0".
    EXPECT_EQ(fnFormatNumber(12.0), "12.00");
    EXPECT_EQ(fnFormatNumber(0.1 + 0.2), "0.30");
    EXPECT_EQ(fnFormatNumber(Money::fromText("1234.5")), "1234.50");
    EXPECT_EQ(fnFormatNumber(Money::fromText("12345678901234.565")), "12345678901234.57");
    QVariant number = 7.5;
    EXPECT_EQ(fnFormatNumber(number), "7.50");
    EXPECT_EQ(number.toString(), "7.5");
    QVariant null;
    EXPECT_EQ(fnFormatNumber(null), "0.00");
    EXPECT_EQ(null.toString(), "0");
}

TEST(Formatting, AnAmountFormatsAsItsShortestTextDoes) {
    // Amounts take a quicker path than texts; the figures must not differ.
    const char* amounts[] = {"0",      "0.0001", "-0.0001", "0.005",   "-0.005",   "0.0049", "12",
                             "12.5",   "12.125", "-3.4565", "1234.9995", "99.995", "-99.995", "1000000.0450",
                             "12345678901234.5650", "-922337203685477.5808", "922337203685477.5807"};
    for (const int places : {0, 1, 2, 3, 4}) {
        DecimalPlaces d{qint16(places)};
        for (const char* a : amounts) {
            const auto m = Money::parse(QString::fromLatin1(a));
            ASSERT_TRUE(m.has_value()) << a;
            EXPECT_EQ(fnFormatNumber(*m), fnFormatNumber(m->toString())) << a << " at " << places;
            // Written into a row, the same text after what the row holds.
            QString row = QStringLiteral("Due = ");
            appendFormattedNumber(row, *m);
            EXPECT_EQ(row, QStringLiteral("Due = ") + fnFormatNumber(m->toString())) << a << " at " << places;
        }
    }
}

TEST(Formatting, FormatNumberFollowsTheCompanysDecimalPlaces) {
    {
        DecimalPlaces none(0);  // before any company is opened
        EXPECT_EQ(fnFormatNumber("12.6"), "13.");
    }
    {
        DecimalPlaces three(3);
        EXPECT_EQ(fnFormatNumber("1.23456"), "1.235");
    }
    {
        DecimalPlaces bad(-1);  // falls back to "0.000"
        EXPECT_EQ(fnFormatNumber("1.5"), "1.500");
    }
}

TEST(Formatting, RoundingAndTypedNumbers) {
    EXPECT_EQ(GiveRound2(Money::fromText("0.125"), false), "0.12");
    EXPECT_EQ(GiveRound2(Money::fromText("0.375"), false), "0.38");
    EXPECT_EQ(GiveRound2(Money::fromText("12.5"), false), "12.5");
    EXPECT_EQ(GiveRound2(Money::fromText("12.5"), true), "12.50");
    EXPECT_EQ(GiveRound2(Money::fromText("7"), true), "7.00");
    EXPECT_EQ(GiveRound2(Money::fromText("12"), false), "12");

    struct Case {
        const char* in;
        bool pad;
        const char* result;
        const char* writtenBack;
    } cases[] = {
        {"12.50", true, "12.50", "12.50"}, {"12.00", true, "12", "12.00"}, {"12.0", false, "12", "12.0"},
        {"12.", false, "12", "12."},       {"", false, "0", "0"},          {" . ", true, "0.00", "0"},
        {"1234.5", true, "1234.50", "1234.5"}, {" 7 ", false, "7", "7"},   {"0.00", false, "0.00", "0.00"},
        {"abc", true, "0.00", "abc"},      {"12345678901234.565", true, "12345678901234.57", "12345678901234.565"},
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.in);
        EXPECT_EQ(sbFixNumText(s, c.pad), QString::fromUtf8(c.result)) << c.in;
        EXPECT_EQ(s, QString::fromUtf8(c.writtenBack)) << c.in;
    }
}

TEST(Formatting, SqlDates) {
    const QDate d(2024, 1, 31);
    EXPECT_EQ(fnSqlDate(d), "20240131");
    EXPECT_EQ(fnSqlDate(d, "dd/MMM/yyyy"), "20240131");  // the second argument has no effect
    EXPECT_EQ(fnSqlDate(QStringLiteral("31/Jan/2024")), "20240131");
    EXPECT_EQ(fnSqlDate("31/01/2024"), "20240131");
    EXPECT_EQ(fnSqlDate(QStringLiteral("not a date")), "not a date");
    EXPECT_EQ(fnSqlDate(QVariant()), "");
    EXPECT_EQ(fnSqlDate(QVariant(QDateTime(d, QTime(23, 59)))), "20240131");
    EXPECT_EQ(GiveSqlDateLit(d), "'20240131'");
    EXPECT_EQ(FormatCurrencyText(QStringLiteral("01/Feb/2024")), "'20240201'");
}

TEST(Formatting, SqlValuesByColumnType) {
    struct Case {
        const char* value;
        int type;
        const char* expected;
    } cases[] = {
        {"31/Jan/2024", AdoType::Date, "'20240131'"},
        {"31/Jan/2024 10:00 AM", AdoType::DateTime, "'20240131'"},
        {"10:30", AdoType::Time, "'18991230'"},
        {"", AdoType::Date, "NULL"},
        {"garbage", AdoType::Date, "NULL"},
        {"O'Neil \\ x", AdoType::VarChar, "'O''Neil \\\\ x'"},
        {"", AdoType::Char, "' '"},
        {"", AdoType::LongVarChar, "' '"},
        {"-1", AdoType::TinyInt, "1"},
        {" 0 ", AdoType::TinyInt, "0"},
        {"5", AdoType::TinyInt, "5"},
        {"true", AdoType::TinyInt, "1"},
        {"yes", AdoType::TinyInt, "0"},
        {"", AdoType::TinyInt, "0"},
        {"12.50abc", 131, "12.5"},
        {"abc", 5, "0"},
        {"", 131, "NULL"},
        {"text", 202, "0"},  // wide text columns take the last row
    };
    for (const auto& c : cases)
        EXPECT_EQ(GiveSqlValue(QString::fromUtf8(c.value), c.type), QString::fromUtf8(c.expected))
            << c.value << " / " << c.type;
}

// The same rules as values to bind: dates as dates, numbers with every digit.
TEST(Formatting, SqlParamsByColumnType) {
    struct Case {
        const char* value;
        int type;
        QVariant expected;
    } cases[] = {
        {"05/Apr/2008", AdoType::Date, QDate(2008, 4, 5)},
        {"05/Apr/2008 10:30 AM", AdoType::DateTime, QDate(2008, 4, 5)},
        {"", AdoType::Date, QVariant()},
        {"garbage", AdoType::DateTime, QVariant()},
        {"O'Neil, x", AdoType::VarChar, QStringLiteral("O'Neil, x")},
        {"", AdoType::Char, QStringLiteral(" ")},
        {"-1", AdoType::TinyInt, 1},
        {"TRUE", AdoType::TinyInt, 1},
        {"no", AdoType::TinyInt, 0},
        {"", AdoType::TinyInt, 0},
        {"5", AdoType::TinyInt, QStringLiteral("5")},
        {"12345678901234.5678", 131, QStringLiteral("12345678901234.5678")},
        {"12.50abc", 131, QStringLiteral("12.50")},
        {"abc", 3, QStringLiteral("0")},
        {"", 131, QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant got = GiveSqlParam(QString::fromUtf8(c.value), c.type);
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.value << " / " << c.type;
        EXPECT_EQ(got.toString(), c.expected.toString()) << c.value << " / " << c.type;
    }
    EXPECT_EQ(adoTypeOf(QStringLiteral("datetime")), AdoType::DateTime);
    EXPECT_EQ(adoTypeOf(QStringLiteral("mediumtext")), AdoType::LongVarChar);
    EXPECT_EQ(adoTypeOf(QStringLiteral("tinyint")), AdoType::TinyInt);
    EXPECT_EQ(adoTypeOf(QStringLiteral("decimal")), 131);
}

TEST(Formatting, SmallTextHelpers) {
    EXPECT_EQ(GiveIfNull("Qty", "0"), "Ifnull(Qty,0)");
    EXPECT_EQ(GiveBoolText(true), "1");
    EXPECT_EQ(GiveBoolText(false), "0");
    EXPECT_EQ(GiveText(QVariant(), "none"), "none");
    EXPECT_EQ(GiveText(QStringLiteral(" a "), "none"), " a ");
    EXPECT_EQ(GiveText(QVariant(2.5)), "2.5");
    EXPECT_EQ(GiveNum(QVariant(), 0).toDouble(), 0);
    EXPECT_EQ(GiveNum(QVariant(), QStringLiteral("x")).toDouble(), 0);     // leading number 0
    EXPECT_EQ(GiveNum(QVariant(), QStringLiteral("5 left")).toString(), "5 left");  // the default unchanged
    EXPECT_EQ(GiveNum(QStringLiteral("12.5000"), 0).toDouble(), 12.5);
    EXPECT_EQ(GiveNum(QStringLiteral("3kg"), 0).toDouble(), 3);
}

class GiveInListTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("CREATE TABLE inlist_probe (id INT NOT NULL, name VARCHAR(30) NULL)");
        conn().execute("INSERT INTO inlist_probe VALUES (3, ' O''Neil '), (1, 'back\\\\slash'), (2, NULL), (1, 'x')");
    }
};

TEST_F(GiveInListTest, JoinsTheFirstColumnAsLiteralsOrNumbers) {
    EXPECT_EQ(GiveInList(conn(), "SELECT name FROM inlist_probe ORDER BY id, name", true),
              "'back\\\\slash','x','','O''Neil'");
    EXPECT_EQ(GiveInList(conn(), "SELECT id FROM inlist_probe ORDER BY id", false), "1,1,2,3");
    // The quoted list is valid SQL that finds exactly those rows again.
    const QString list = GiveInList(conn(), "SELECT name FROM inlist_probe WHERE id = 3", true);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM inlist_probe WHERE TRIM(name) IN (" + list + ")").toInt(), 1);
}

TEST_F(GiveInListTest, NoRowsOrAFailingQueryMatchNothing) {
    conn().clearErrors();
    EXPECT_EQ(GiveInList(conn(), "SELECT name FROM inlist_probe WHERE id = 99", true), "''");
    EXPECT_EQ(GiveInList(conn(), "SELECT id FROM inlist_probe WHERE id = 99", false), "-1");
    EXPECT_EQ(GiveInList(conn(), "SELECT nosuch FROM inlist_probe", true), "''");
    EXPECT_EQ(GiveInList(conn(), "SELECT nosuch FROM inlist_probe", false), "-1");
    // The answered failure does not stay behind to fail a later save.
    EXPECT_FALSE(conn().hasErrors());
}

// The "#.###" pattern: rounded halves away, no leading zero, the point always.
TEST(FormattingHashPattern, PointAlwaysNoLeadingZeroNoTrailingZeros) {
    const struct {
        const char* value;
        int decimals;
        const char* text;
    } cases[] = {{"5", 3, "5."},           {"0", 3, "."},         {"0.5", 3, ".5"},    {"12.3456", 3, "12.346"},
                 {"-2.5", 3, "-2.5"},      {"2.0005", 3, "2.001"}, {"-0.0004", 3, "."}, {"1.25", 1, "1.3"},
                 {"1000", 3, "1000."},     {"0.1", 0, "."}};
    for (const auto& c : cases)
        EXPECT_EQ(formatHashPattern(Money::fromText(QString::fromLatin1(c.value)), c.decimals), QLatin1String(c.text))
            << c.value << " at " << c.decimals;
    EXPECT_EQ(formatHashPattern(Quantity::fromText(QStringLiteral("7.25")), 3), QStringLiteral("7.25"));
}
