#include "libs/import/ImportText.h"
#include "libs/import/ImportLog.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace ImportText;

TEST(ImportText, CleaningDropsQuotesAndBackslashesOnly) {
    const struct {
        QVariant in;
        QString out;
    } cases[] = {
        {QStringLiteral("O'Brien \"Sons\" A\\B"), QStringLiteral("OBrien Sons AB")},
        {QStringLiteral("  '; DROP TABLE product; --  "), QStringLiteral("  ; DROP TABLE product; --  ")},
        {QStringLiteral("Ünïcode ₹ 50%_"), QStringLiteral("Ünïcode ₹ 50%_")},
        {QVariant(), QString()},
        {12.5, QStringLiteral("12.5")},
        {QDate(2026, 3, 31), QStringLiteral("2026-03-31")},
    };
    for (const auto& c : cases) {
        QVariant v = c.in;
        EXPECT_EQ(GiveCleanText(v), c.out) << c.in.toString().toStdString();
        EXPECT_EQ(v.toString(), c.out) << "the caller's value is cleaned too";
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
