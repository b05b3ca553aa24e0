#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <string>
#include <vector>

TEST(Conversions, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12A", 12},     {" -3.5kg", -3.5}, {"1,250", 1},  {"abc", 0},    {"", 0},       {".5", 0.5},
        {"-.5", -0.5},   {"+7", 7},         {"1.2.3", 1.2}, {"  42  ", 42}, {".", 0},     {"-", 0},
        {"12E3", 12},    {"007", 7},        {"\t9x", 9},   {"3 4", 3},     {"0.0", 0},   {"99999999999999.9999", 99999999999999.9999},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(Val(QVariant()), 0);
    EXPECT_EQ(Val(QVariant(2.5)), 2.5);
    EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0"))));
}

TEST(Conversions, StrictNumberTakesOnlyWholeNumericText) {
    for (const char* good : {"0", " 12 ", "-1", "+2.5", ".5", "5.", "0012"})
        EXPECT_TRUE(isNumericText(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", " ", "1,000", "1e3", "12A", ".", "-", "1.2.3", "abc", "1 2"})
        EXPECT_FALSE(isNumericText(QString::fromLatin1(bad))) << bad;
    EXPECT_THROW(strictNumberOrThrow(QVariant()), ConversionError);
    EXPECT_THROW(strictNumberOrThrow(QStringLiteral("x")), ConversionError);
    EXPECT_EQ(strictNumberOrThrow(QStringLiteral(" -4 ")), -4);
}

// The whole text is the number or the date: a line break at either end is
// white space, one anywhere else makes the text none.
TEST(Conversions, LineBreaksInNumbersAndDates) {
    struct Case {
        const char* text;
        bool number;
        bool date;
    } cases[] = {
        {"12.5\n", true, false},     {"\n-12.5\n", true, false},   {"12.5\n\n", true, false},
        {"12.5\nx", false, false},   {"12\n5", false, false},       {"\n", false, false},
        {"31/01/2024\n", false, true}, {"31/01/2024\nx", false, false}, {"31/01/2024 18:30\nx", false, false},
        {"2024-01-31\n\n", false, true},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(isNumericText(t), c.number) << c.text;
        EXPECT_EQ(Money::parse(t).has_value(), c.number) << c.text;
        EXPECT_EQ(parseDate(t).has_value(), c.date) << c.text;
    }
}

TEST(Conversions, TruthRules) {
    // truth of a text
    struct Case {
        QVariant value;
        int expected;  // 1 true, 0 false, -1 error
    } truth[] = {
        {QStringLiteral("1"), 1},      {QStringLiteral("0"), 0},     {QStringLiteral("-1"), 1},
        {QStringLiteral("0.0"), 0},    {QStringLiteral("True"), 1},  {QStringLiteral("FALSE"), 0},
        {QStringLiteral("true"), 1},   {QStringLiteral(" 2 "), 1},   {QStringLiteral("yes"), -1},
        {QStringLiteral(""), -1},      {QVariant(), -1},             {QVariant(true), 1},
        {QVariant(0), 0},              {QStringLiteral("12A"), -1},
    };
    for (const auto& c : truth) {
        if (c.expected < 0)
            EXPECT_THROW(textTruth(c.value), ConversionError) << c.value.toString().toStdString();
        else
            EXPECT_EQ(textTruth(c.value), c.expected == 1) << c.value.toString().toStdString();
    }
    // absolute truth: numbers only
    EXPECT_TRUE(absoluteTruth(QStringLiteral("-1")));
    EXPECT_TRUE(absoluteTruth(QStringLiteral("0.5")));
    EXPECT_FALSE(absoluteTruth(QStringLiteral("0")));
    for (const QVariant& bad : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("True")),
                                QVariant(QStringLiteral("1x"))})
        EXPECT_THROW(absoluteTruth(bad), ConversionError);
}

TEST(Conversions, WholeNumbersRoundHalvesToEvenAndCheckTheirRange) {
    struct Case {
        double value;
        double expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;

    EXPECT_EQ(byteValue(QStringLiteral("255")), 255);
    EXPECT_EQ(byteValue(QStringLiteral("2.5")), 2);
    EXPECT_EQ(byteValue(QStringLiteral("-0.4")), 0);
    for (const char* bad : {"256", "-1", "", "x"})
        EXPECT_THROW(byteValue(QString::fromLatin1(bad)), ConversionError) << bad;
    EXPECT_THROW(byteValue(QVariant()), ConversionError);
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_THROW(toInt16(32767.5), ConversionError);  // rounds to 32768
    EXPECT_EQ(toInt16(-32768), -32768);
    EXPECT_THROW(toInt16(NAN), ConversionError);
}

TEST(Conversions, DecimalRoundingWorksOnTheNumbersDecimalForm) {
    struct Case {
        double value;
        int decimals;
        double even, away;
    } cases[] = {
        {0.125, 2, 0.12, 0.13},  {0.375, 2, 0.38, 0.38},   {2.675, 2, 2.68, 2.68},  // 2.675 is 2.67499… in binary
        {1.005, 2, 1.0, 1.01},   {-0.125, 2, -0.12, -0.13}, {0.1 + 0.2, 1, 0.3, 0.3},
        {12.345, 0, 12, 12},     {0.00005, 4, 0.0, 0.0001}, {123456789.125, 2, 123456789.12, 123456789.13},
        {0.004, 2, 0, 0},        {99.995, 2, 100.0, 100.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.even) << c.value;
        EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.away) << c.value;
    }
}

// A date's ISO text as the batch writer and the import write it without Qt's
// formatting: what QDate::toString(Qt::ISODate) writes, for the years 1 to
// 9999 (padded to four digits); another date is left to Qt.
TEST(Conversions, IsoDateCharsAreQtsIsoText) {
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1899, 12, 31), QDate(1900, 3, 1),
                           QDate(2027, 1, 31), QDate(2100, 2, 28), QDate(9999, 12, 31)}) {
        char out[10];
        ASSERT_TRUE(isoDateChars(d, out)) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(QString::fromLatin1(out, 10), d.toString(Qt::ISODate));
    }
    for (const QDate& d : {QDate(), QDate(10000, 1, 1), QDate(-5, 1, 1)}) {
        char out[10];
        EXPECT_FALSE(isoDateChars(d, out)) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(Conversions, NumberTextAndFixedFormats) {
    struct TextCase {
        double value;
        const char* text;
    } texts[] = {{12.0, "12"}, {0.1 + 0.2, "0.3"}, {-0.5, "-0.5"}, {0, "0"}, {1e20, "100000000000000000000"},
                 {0.00001, "0.00001"}, {123.456, "123.456"}, {-0.0, "0"}, {-42.0, "-42"},
                 {999999999999999.0, "999999999999999"}, {-999999999999999.0, "-999999999999999"},
                 {1234567890123456.0, "1234567890123460"}, {1e15, "1000000000000000"}};
    for (const auto& c : texts) EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;

    // Figures of few decimals, as prices and rates read from a sheet, and
    // doubles near them: each is its 15 significant digits (printf's "%.14e"),
    // the trailing zeros left off.
    const auto fifteen = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits.push_back(*p);
        const int exp = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        std::string t = exp < 0 ? "0." + std::string(size_t(-exp - 1), '0') + digits
                        : exp + 1 >= int(digits.size())
                            ? digits + std::string(size_t(exp + 1 - int(digits.size())), '0')
                            : digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
        return QString::fromStdString((v < 0 ? "-" : "") + t);
    };
    std::vector<double> figures{0.0001, -0.0001, 0.00005, 0.3, 0.1 + 0.2, 1.25, 26.25, 2.675, 0.07, 99999999999.9999,
                                99999999999.99, 100000000000.5, 12345678901.2345, 1e-5, 1.00005, 4.35 * 100, 1.1 * 1.1};
    std::uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double whole = double(seed % 100000000000ull) / std::pow(10.0, double(seed % 11));
        const int places = int((seed >> 40) % 7);
        const double v = std::round(whole * std::pow(10.0, places)) / std::pow(10.0, places) * (i % 3 ? 1 : -1);
        figures.push_back(v);
        figures.push_back(std::nextafter(v, 1e300));
        figures.push_back(v / 3);
    }
    for (const double v : figures)
        if (v != 0 && std::trunc(v) != v) {
            ASSERT_EQ(numberText(v), fifteen(v)) << std::setprecision(17) << v;
        }

    struct FixedCase {
        double value;
        int decimals;
        const char* withPoint;
        const char* noPoint;
    } fixed[] = {
        {12.346, 2, "12.35", "12.35"}, {5, 2, "5.00", "5.00"},     {0.125, 2, "0.13", "0.13"}, {-1.5, 0, "-2.", "-2"},
        {12, 0, "12.", "12"},          {0.4, 0, "0.", "0"},        {-0.001, 2, "0.00", "0.00"}, {1234.5, 3, "1234.500", "1234.500"},
        {0.05, 1, "0.1", "0.1"},
    };
    for (const auto& c : fixed) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.withPoint)) << c.value;
        EXPECT_EQ(formatFixedNoPoint(c.value, c.decimals), QString::fromLatin1(c.noPoint)) << c.value;
    }
    EXPECT_THROW(formatFixed(1, -1), ConversionError);
}

TEST(Conversions, DatesReadAndWriteInTheProgramsForms) {
    const QDate d(2024, 1, 31);
    EXPECT_EQ(formatDate(d), "31/Jan/2024");
    EXPECT_EQ(formatMonth(d), "Jan/2024");
    EXPECT_EQ(formatShortDate(d), "31/01/2024");
    EXPECT_EQ(formatSqlDate(d), "20240131");
    EXPECT_EQ(formatTime(QTime(18, 5)), "06:05 PM");
    EXPECT_EQ(formatTime(QTime(0, 30)), "12:30 AM");
    EXPECT_TRUE(formatDate(QDate()).isEmpty());

    struct DateCase {
        const char* text;
        QDate expected;  // invalid: no date
    } dates[] = {
        {"31/Jan/2024", d},       {"31-jan-2024", d},          {" 31/JAN/2024 ", d},        {"31 January 2024", d},
        {"31/01/2024", d},        {"1/2/2024", QDate(2024, 2, 1)}, {"31.01.2024", d},       {"2024-01-31", d},
        {"2024/01/31", d},        {"31/Jan/2024 06:30 PM", d}, {"2024-01-31T10:00:00", d},  {"31/Feb/2024", QDate()},
        {"31/13/2024", QDate()},  {"abc", QDate()},            {"", QDate()},               {"20240131", QDate()},
        {"31/Jan/2024 junk", QDate()}, {"18:30", QDate()},
    };
    for (const auto& c : dates) {
        const auto got = parseDate(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }

    struct TimeCase {
        const char* text;
        QTime expected;
    } times[] = {
        {"06.00 PM", QTime(18, 0)},  {"06:00 PM", QTime(18, 0)}, {"7:30 pm", QTime(19, 30)}, {"12:00 AM", QTime(0, 0)},
        {"12:15 PM", QTime(12, 15)}, {"18:30", QTime(18, 30)},   {"18:30:15", QTime(18, 30, 15)},
        {"31/Jan/2024 19:30", QTime(19, 30)}, {"31/Jan/2024", QTime(0, 0)}, {"13:00 PM", QTime()}, {"25:00", QTime()},
        {"7", QTime()}, {"x", QTime()},
    };
    for (const auto& c : times) {
        const auto got = parseTime(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
    // A time alone stands on the zero date.
    EXPECT_EQ(parseDateTime(QStringLiteral("18:30"))->date(), QDate(1899, 12, 30));
    EXPECT_EQ(variantToDate(QVariant(QDateTime(d, QTime(9, 0)))), d);
    EXPECT_FALSE(variantToDate(QVariant()).has_value());
}
