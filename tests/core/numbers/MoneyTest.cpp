#include "core/numbers/Conversions.h"
#include "core/numbers/NumberText.h"
#include "core/numbers/Money.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

TEST(Money, ReadsTextAndDoublesRoundingHalvesToEven) {
    struct TextCase {
        const char* text;
        std::int64_t raw;  // ten-thousandths
    } texts[] = {
        {"12.5", 125000},        {" -0.0001 ", -1},        {"0.00005", 0},        {"0.00015", 2},
        {"0.000151", 2},         {"0.00025", 2},           {"0.000250001", 3},    {"+3", 30000},
        {".5", 5000},            {"5.", 50000},            {"99999999999999.9999", 999999999999999999},
        {"-0.00005", 0},         {"-0.00015", -2},
        // Around the lengths a figure is read by: the whole units' digits (14,
        // 15, the range's 15 with leading zeros), four decimals and more, signs.
        {"12345678901234", 123456789012340000}, {"123456789012345", 1234567890123450000},
        {"922337203685477.5807", 9223372036854775807}, {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"000000000000000000000012.5", 125000}, {"12.50000000000000000001", 125000},
        {"95.00", 950000}, {"-0", 0}, {"+.5", 5000}, {"0.9999", 9999}, {"0.99995", 10000}, {"-4280.1235", -42801235},
    };
    // The same readings from the text as a QString and as the server's bytes.
    for (const auto& c : texts) {
        const auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
        const auto bytes = parseMoney(QLatin1StringView(c.text));
        ASSERT_TRUE(bytes.has_value()) << c.text;
        EXPECT_EQ(bytes->raw(), c.raw) << c.text;
    }
    for (const char* bad : {"", "abc", "1,000", "1e3", "12A", ".", "-", "+", "-.", "1..2", "1.2.3", "--1", " 1 2", "1.5-"}) {
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
        EXPECT_FALSE(parseMoney(QLatin1StringView(bad)).has_value()) << bad;
    }
    EXPECT_THROW(Money::fromText(QStringLiteral("x")), ConversionError);
    EXPECT_THROW(Money::parse(QStringLiteral("9999999999999999")), ConversionError);
    EXPECT_THROW(parseMoney(QLatin1StringView("9999999999999999")), ConversionError);
    for (const char* over : {"922337203685477.5808", "-922337203685477.5809", "922337203685477.58075"})
        EXPECT_THROW(Money::parse(QString::fromLatin1(over)), ConversionError) << over;

    struct DoubleCase {
        double value;
        std::int64_t raw;
    } doubles[] = {{0.1 + 0.2, 3000}, {1.00005, 10000}, {1.00015, 10002}, {-2.5, -25000}, {123.4567, 1234567}};
    for (const auto& c : doubles) EXPECT_EQ(Money::fromDouble(c.value).raw(), c.raw) << c.value;
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::infinity()), ConversionError);
    EXPECT_THROW(Money::fromDouble(1e16), ConversionError);

    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("12.3400"))).raw(), 123400);
    EXPECT_EQ(Money::fromVariant(QVariant(7)), Money(7));
    EXPECT_EQ(Money::fromLeadingNumber(QStringLiteral("12.5kg")).raw(), 125000);
}

TEST(Money, WritesTextAndComputesExactly) {
    EXPECT_EQ(Money::fromRaw(125000).toString(), "12.5");
    EXPECT_EQ(Money(12).toString(), "12");
    EXPECT_EQ(Money::fromRaw(-1).toString(), "-0.0001");
    // Trailing zeros go from the decimals only, never from the whole units.
    EXPECT_EQ(Money(100).toString(), "100");
    EXPECT_EQ(Money(-10).toString(), "-10");
    EXPECT_EQ(Money(0).toString(), "0");
    EXPECT_EQ(Money::fromRaw(100010).toString(), "10.001");
    EXPECT_EQ(Money::fromRaw(125000).toSqlText(), "12.5000");
    EXPECT_EQ(Money::fromRaw(-5).toSqlText(), "-0.0005");
    EXPECT_EQ(Money::fromRaw(1250).toString(2), "0.13");    // display: halves away from zero
    EXPECT_EQ(Money::fromRaw(-1250).toString(2), "-0.13");
    EXPECT_EQ(Money::fromRaw(125000).toString(0), "13");
    // Halves away from zero at every size, up to the ends of the range.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t raw;
        int decimals;
        std::int64_t rounded;
        bool throws;  // rounding past the range
    } rounding[] = {
        {1249, 2, 1200, false},           {1250, 2, 1300, false},
        {-1250, 2, -1300, false},         {-1249, 2, -1200, false},
        {4999, 0, 0, false},              {5000, 0, 10000, false},
        {-5000, 0, -10000, false},        {12345, 4, 12345, false},
        {12345, 3, 12350, false},         {12344, 1, 12000, false},
        {999'999'999'999'999'949, 2, 999'999'999'999'999'900, false},
        {999'999'999'999'999'950, 2, 1'000'000'000'000'000'000, false},
        {-999'999'999'999'999'950, 2, -1'000'000'000'000'000'000, false},
        {1'000'000'000'000'000'050, 2, 1'000'000'000'000'000'100, false},
        {kMax, 2, kMax - 7, false},       {-kMax, 2, -(kMax - 7), false},
        {kMax, 0, 0, true},               {-kMax, 0, 0, true},
        {kMax - 1, 0, 0, true},           {-(kMax - 1), 0, 0, true},
    };
    for (const auto& c : rounding) {
        if (c.throws) {
            EXPECT_THROW(Money::fromRaw(c.raw).roundedHalfAway(c.decimals), ConversionError) << c.raw;
        } else {
            EXPECT_EQ(Money::fromRaw(c.raw).roundedHalfAway(c.decimals).raw(), c.rounded) << c.raw << " " << c.decimals;
        }
    }
    EXPECT_EQ(Money::fromRaw(1250).roundedHalfEven(2).raw(), 1200);
    EXPECT_EQ(Money::fromRaw(1350).roundedHalfEven(2).raw(), 1400);
    EXPECT_EQ(Money::fromRaw(-1250).roundedHalfEven(2).raw(), -1200);

    // Ten times 0.1 is exactly 1, unlike doubles.
    Money sum;
    for (int i = 0; i < 10; ++i) sum += *Money::parse(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Money(1));
    EXPECT_EQ((*Money::parse("1.5") * *Money::parse("1.5")).toString(), "2.25");
    EXPECT_EQ((*Money::parse("0.0001") * *Money::parse("0.5")).raw(), 0);   // 0.00005 -> even 0
    EXPECT_EQ((*Money::parse("0.0003") * *Money::parse("0.5")).raw(), 2);   // 0.00015 -> even 0.0002
    EXPECT_EQ((Money(10) / Money(3)).toString(), "3.3333");
    EXPECT_EQ((Money(2) / Money(3)).toString(), "0.6667");
    EXPECT_EQ((Money(7) / 2).toString(), "3.5");
    EXPECT_EQ(Money(3) * 4, Money(12));
    EXPECT_THROW(Money(1) / Money(), ConversionError);
    EXPECT_THROW(Money::fromRaw(std::numeric_limits<std::int64_t>::max()) + Money::fromRaw(1), ConversionError);
    EXPECT_THROW(-Money::fromRaw(std::numeric_limits<std::int64_t>::min()), ConversionError);
    EXPECT_LT(Money(-1), Money());
    EXPECT_EQ(Money(-3).abs(), Money(3));
}

// A whole number, a double or a flag never turns into an amount by itself, and a
// stock figure never reads as money.
static_assert(!std::is_convertible_v<int, Money> && std::is_constructible_v<Money, int>);
static_assert(!std::is_convertible_v<double, Money> && std::is_constructible_v<Money, double>);
static_assert(!std::is_constructible_v<Money, bool>);
static_assert(!std::is_convertible_v<Quantity, Money> && !std::is_constructible_v<Money, Quantity>);
static_assert(!std::is_convertible_v<Money, Quantity> && !std::is_constructible_v<Quantity, Money>);
static_assert(std::is_same_v<decltype(Money() * Quantity()), Money>);

TEST(Money, QuantitiesPriceAtARateAndVariantsOfEveryNumberKindRead) {
    EXPECT_EQ(Money::fromText("12.5") * Quantity::fromText("0.3"), Money::fromText("3.75"));
    EXPECT_EQ(Quantity::fromText("2.5") * Money::fromText("0.0001"), Money::fromRaw(2));  // 0.00025 -> even 0.0002
    EXPECT_EQ(Money::fromText("10") / Quantity(3), Money::fromText("3.3333"));
    EXPECT_EQ(Money(2.675), Money::fromText("2.675"));  // the decimal form decides
    // A quotient shown to two decimals is rounded once: 0.0449 / 9 = 0.004988… is 0.00,
    // though at four decimals it would be 0.0050 and then 0.01.
    EXPECT_EQ(Money::fromText("0.0449").dividedHalfAway(Money(9), 2), Money());
    EXPECT_EQ(Money::fromText("0.0450").dividedHalfAway(Money(9), 2), Money::fromText("0.01"));
    EXPECT_EQ(Money::fromText("-10").dividedHalfAway(Money(-4), 0), Money(3));
    EXPECT_EQ(Money::fromText("10").dividedHalfAway(Money(-3), 4), Money::fromText("-3.3333"));

    struct Case {
        QVariant value;
        NumberKind kind;
        const char* money;  // nullptr: throws
    } cases[] = {
        {QVariant(int(-7)), NumberKind::Whole, "-7"},
        {QVariant(qlonglong(922337203685477)), NumberKind::Whole, "922337203685477"},
        {QVariant(qlonglong(922337203685478)), NumberKind::Whole, nullptr},
        {QVariant(short(3)), NumberKind::Whole, "3"},
        {QVariant::fromValue<signed char>(-2), NumberKind::Whole, "-2"},
        {QVariant(qulonglong(18446744073709551615ULL)), NumberKind::UnsignedWhole, nullptr},
        {QVariant(qulonglong(5)), NumberKind::UnsignedWhole, "5"},
        {QVariant(0.1 + 0.2), NumberKind::Fraction, "0.3"},
        {QVariant(1.5f), NumberKind::Fraction, "1.5"},
        {QVariant(true), NumberKind::None, "-1"},
        {QVariant(QStringLiteral("12.34567")), NumberKind::None, "12.3457"},
        {QVariant::fromValue(Quantity::fromText("4.25")), NumberKind::None, "4.25"},
        {QVariant::fromValue(Money::fromText("-0.0001")), NumberKind::None, "-0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberKind(c.value), c.kind) << c.value.typeName();
        if (c.money)
            EXPECT_EQ(Money::fromVariant(c.value).toString(), QString::fromLatin1(c.money)) << c.value.typeName();
        else
            EXPECT_THROW(Money::fromVariant(c.value), ConversionError) << c.value.typeName();
    }
    // The leading-number rule keeps every digit typed.
    EXPECT_EQ(Money::fromLeadingNumber("  12345678901234.5678 kg").toSqlText(), "12345678901234.5678");
    EXPECT_EQ(Money::fromLeadingNumber("-0.00015x").raw(), -2);
    EXPECT_EQ(Money::fromLeadingNumber("kg 5"), Money());
    EXPECT_EQ(Money::fromLeadingNumber("1,250"), Money(1));
}

class MoneyDbTest : public CompanyDbTest {};

// Every money, rate and quantity column of the template is exact; the one
// floating-point column left is a flag.
TEST_F(MoneyDbTest, TheTemplateKeepsNoAmountInBinaryFloatingPoint) {
    QStringList floating;
    for (Recordset rs = conn().openRecordset(
             "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS "
             "WHERE TABLE_SCHEMA = DATABASE() AND DATA_TYPE IN ('double', 'float') ORDER BY 1");
         !rs.eof(); rs.moveNext())
        floating << rs.value(0).toString();
    EXPECT_EQ(floating, QStringList{"onhold_bi.isRevCalc"});

    const QString cess = "123456.78";
    conn().execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, CESS, CESSAMT) "
                   "VALUES (990001, 1, 'X', 'X', ?, ?)",
                   {Money::fromText(cess).toSql(), Money::fromText(cess).toSql()});
    conn().execute("INSERT INTO countersales (SlNo, Cess, CessAmt, Qty, Rate) VALUES (990001, ?, ?, ?, ?)",
                   {Money::fromText(cess).toSql(), Money::fromText(cess).toSql(), Quantity::fromText("0.1").toSql(),
                    Money::fromText("0.2").toSql()});
    Recordset td = conn().openRecordset("SELECT CESS, CESSAMT FROM transactiondetail WHERE Code = 990001");
    EXPECT_EQ(td.value(0).toString(), "123456.7800");
    EXPECT_EQ(td.value(1).toString(), "123456.7800");
    Recordset cs = conn().openRecordset("SELECT Cess, CessAmt, Qty + Rate FROM countersales WHERE SlNo = 990001");
    EXPECT_EQ(cs.value(0).toString(), "123456.7800");
    EXPECT_EQ(cs.value(1).toString(), "123456.7800");
    EXPECT_EQ(cs.value(2).toString(), "0.3000");
    conn().execute("DELETE FROM transactiondetail WHERE Code = 990001");
    conn().execute("DELETE FROM countersales WHERE SlNo = 990001");
}

TEST_F(MoneyDbTest, RoundTripsThroughADecimalColumnWithoutLoss) {
    conn().execute("CREATE TABLE money_probe (amt DECIMAL(18,4) NOT NULL)");
    const QStringList values = {"99999999999999.9999", "-99999999999999.9999", "0.0001", "12.5", "0"};
    for (const QString& v : values) conn().execute("INSERT INTO money_probe (amt) VALUES (?)", {Money::fromText(v).toSql()});
    Recordset rs = conn().openRecordset("SELECT amt FROM money_probe");
    QStringList back;
    for (; !rs.eof(); rs.moveNext()) back << Money::fromVariant(rs.value(0)).toString();
    for (const QString& v : values) EXPECT_TRUE(back.contains(v)) << v.toStdString();
    // The server sums exactly as Money does.
    EXPECT_EQ(Money::fromVariant(conn().scalar("SELECT SUM(amt) FROM money_probe WHERE amt > 0")),
              Money::fromText("99999999999999.9999") + Money::fromText("0.0001") + Money::fromText("12.5"));
    conn().execute("DROP TABLE money_probe");
}
