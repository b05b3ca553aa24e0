#include "libs/import/ImportText.h"
#include "libs/import/ImportLog.h"

#include "core/numbers/Conversions.h"

#include <QDate>

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

using namespace ImportText;

TEST(ImportText, TextIsWrittenAsItStandsAndANumberOnlyWhenItIsOneWhole) {
    // Every character of a text cell reaches its column.
    for (const QString& text : {QStringLiteral("Vitamin \"C\" 500 Chewable"), QStringLiteral("O'Brien A\\B "),
                                QStringLiteral("  '; DROP TABLE product; --  "), QStringLiteral("पैरासिटामोल, 500")})
        EXPECT_EQ(valueForm(text, text, kText), QVariant(text)) << text.toStdString();
    const struct {
        const char* text;
        const char* number;  // null: no number
    } cases[] = {
        {"12", "12.0000"},       {" -3.5 ", "-3.5000"}, {"1,500.25", "1500.2500"}, {".5", "0.5000"},
        {"7.", "7.0000"},        {"+4", "4.0000"},      {"ten", nullptr},          {"12 strips", nullptr},
        {"1,5", nullptr},        {"1,50,000", nullptr}, {"", nullptr},             {".", nullptr},
        {"-", nullptr},          {"0x10", nullptr},
    };
    for (const auto& c : cases) {
        const auto n = wholeNumber(QString::fromUtf8(c.text));
        if (c.number) {
            ASSERT_TRUE(n.has_value()) << c.text;
            EXPECT_EQ(n->toSqlText(), QString::fromLatin1(c.number)) << c.text;
        } else {
            EXPECT_FALSE(n.has_value()) << c.text;
        }
    }
}

TEST(ImportText, FieldKindsFollowTheFieldType) {
    const struct {
        int type;
        QChar kind;
    } cases[] = {{3, kNumber}, {6, kNumber}, {7, kNumber}, {131, kNumber}, {135, kDate},
                 {5, kText},   {202, kText}, {203, kText}, {0, kText}};
    for (const auto& c : cases)
        EXPECT_EQ(GiveFieldKind(c.type), c.kind) << c.type;
}

TEST(ImportText, AmountsAndValueForms) {
    EXPECT_EQ(sheetAmount(QStringLiteral("1,500.00 cr")), Money(1500));
    EXPECT_EQ(sheetAmount(QStringLiteral(" 2500 Cr")), Money(2500));
    EXPECT_EQ(leadingAmount(QStringLiteral("1,500.00 cr")), Money(1));
    EXPECT_EQ(leadingAmount(QStringLiteral("  -3.5kg")), Money::fromText(QStringLiteral("-3.5")));
    EXPECT_EQ(leadingAmount(QStringLiteral("abc")), Money());
    EXPECT_EQ(valueForm(QStringLiteral("12.5 units"), QStringLiteral("12.5 units"), kNumber).toString(),
              QStringLiteral("12.5000"));
    EXPECT_EQ(valueForm(QDate(2026, 1, 31), QStringLiteral("2026-01-31"), kDate),
              QVariant(QDate(2026, 1, 31)));
    EXPECT_EQ(valueForm(1500.0, QStringLiteral("1500"), kText), QVariant(QStringLiteral("1500")));
    EXPECT_EQ(cellDate(QStringLiteral("31/Dec/2026")), QDate(2026, 12, 31));
    EXPECT_FALSE(cellDate(QStringLiteral("soon")).has_value());
}

// The straight reading of a plain figure gives what the general reading
// (sheetDigits, figureWithin) gives, at every scale and bound: the rounding
// of the decimal past the scale, a whole part past the bound's, a figure that
// rounds past it, zeros and signs; a text of any other form is left to the
// general reading.
TEST(ImportText, APlainFigureIsReadAsTheGeneralReadingReadsIt) {
    const Money bounds[] = {Money::fromText(QStringLiteral("99999999999999.9999")),
                            Money::fromText(QStringLiteral("999999.999")), Money::fromText(QStringLiteral("0.9999")),
                            Money::fromText(QStringLiteral("99.99"))};
    QStringList plain{QStringLiteral("0.5"),        QStringLiteral("-0.5"),      QStringLiteral("-0.0"),
                      QStringLiteral("-0.00001"),   QStringLiteral("00012.50000"), QStringLiteral("1.23455"),
                      QStringLiteral("1.99995"),    QStringLiteral("0.99995"),   QStringLiteral("9.9999"),
                      QStringLiteral("99.995"),     QStringLiteral("99.994"),    QStringLiteral("-99.995"),
                      QStringLiteral("100.5"),      QStringLiteral("999999.9995"), QStringLiteral("1000000.1"),
                      QStringLiteral("99999999999999.9999"), QStringLiteral("99999999999999.99995"),
                      QStringLiteral("-99999999999999.99994"), QStringLiteral("123456789012345.5"),
                      QStringLiteral("00000000000000001.5"), QStringLiteral("0.000049999"), QStringLiteral("2.5")};
    // Figures as a sheet's number cells read (the rates of a price list, odd paise).
    std::uint32_t seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double v = double(seed % 100000000u) / std::pow(10.0, double(i % 7)) * (i % 5 == 0 ? -1 : 1);
        if (v != std::trunc(v)) plain << numberText(v);
    }
    for (int i = 0; i < 50; ++i) plain << numberText(1.25 + i) << numberText(2.5 + i) << numberText(0.1 * i + 0.05);
    for (const Money& largest : bounds)
        for (int scale = 0; scale <= 4; ++scale)
            for (const QString& text : plain) {
                const std::optional<Money> general = figureWithin(*sheetDigits(text, false), largest, scale);
                ASSERT_EQ(figureWithin(*sheetDigits(text, true), largest, scale), general) << text.toStdString();
                const std::optional<Money> straight = plainFigureWithin(text, largest, scale);
                // The figures the general reading takes are read straight, but
                // for whole parts past 14 digits (left to it).
                if (text.indexOf(QLatin1Char('.')) <= (text.startsWith(QLatin1Char('-')) ? 15 : 14) ||
                    text.startsWith(QLatin1String("0000")))
                    EXPECT_EQ(straight, general) << text.toStdString() << " scale " << scale << " within "
                                                 << largest.toString().toStdString();
                else
                    EXPECT_FALSE(straight.has_value()) << text.toStdString();
            }
    // Other forms go the general way.
    for (const char* text : {"1", "12", "1.", ".5", "+1.5", " 1.5", "1.5 ", "1,500.5", "1.5e3", "1.2.3", "-", "",
                             "-.5", "1.5kg", "\u0661.\u0665"})
        EXPECT_FALSE(plainFigureWithin(QString::fromUtf8(text), bounds[0], 4).has_value()) << text;
    EXPECT_FALSE(plainFigureWithin(QStringLiteral("1.5"), bounds[0], 5).has_value());
}

TEST(ImportLog, FieldsStandAtColumnsOneSixteenAndThirtyOne) {
    const QString success = QStringLiteral("success");
    const struct {
        QString name, status;
        QString expected;
    } cases[] = {
        {QStringLiteral("Cash"), success, QStringLiteral("Cash           success        --------------\r\n")},
        {QStringLiteral("Exactly15 chars"), success,
         QStringLiteral("Exactly15 charssuccess        --------------\r\n")},
        {QStringLiteral("Sixteen chars ab"), success,
         QStringLiteral("Sixteen chars ab\r\n               success        --------------\r\n")},
        {QString(), success, QStringLiteral("               success        --------------\r\n")},
        {QStringLiteral("Cash"), QStringLiteral("a status of 15."),
         QStringLiteral("Cash           a status of 15.--------------\r\n")},
        {QStringLiteral("Cash"), QStringLiteral("a status of 16.."),
         QStringLiteral("Cash           a status of 16..\r\n                              --------------\r\n")},
        {QStringLiteral("Sixteen chars ab"), QStringLiteral("a status of 16.."),
         QStringLiteral("Sixteen chars ab\r\n               a status of 16..\r\n                              "
                        "--------------\r\n")},
        {QStringLiteral("Cash"), QString(), QStringLiteral("Cash                          --------------\r\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportLog::layout(c.name, c.status, ImportLog::kSuccessReason), c.expected)
            << c.name.toStdString() << " / " << c.status.toStdString();
}
