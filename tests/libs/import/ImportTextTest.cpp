#include "libs/import/ImportText.h"
#include "libs/import/ImportLog.h"

#include <QDate>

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

TEST(ImportLog, FieldsStandAtColumnsOneSixteenAndThirtyOne) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("Cash"), QStringLiteral("Cash           success        --------------\r\n")},
        {QStringLiteral("Exactly15 chars"),
         QStringLiteral("Exactly15 charssuccess        --------------\r\n")},
        {QStringLiteral("Sixteen chars ab"),
         QStringLiteral("Sixteen chars ab\r\n               success        --------------\r\n")},
        {QString(), QStringLiteral("               success        --------------\r\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportLog::layout(c.name, QStringLiteral("success"), ImportLog::kSuccessReason), c.expected)
            << c.name.toStdString();
}
