#include "core/numbers/Conversions.h"
#include "core/stock/NearExpiry.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The limit keeps the day of the month, or takes the end of a shorter month;
// N is read by the leading-number rule and rounded halves to even.
TEST(NearExpiry, LimitDatesFromTheSetting) {
    const struct {
        const char* setting;
        QDate today;
        std::optional<QDate> limit;
        const char* caption;
    } cases[] = {
        {"1-0", QDate(2024, 1, 31), QDate(2024, 2, 29), "Products that will Expire Within 1 Months"},
        {"1-0", QDate(2024, 3, 31), QDate(2024, 4, 30), "Products that will Expire Within 1 Months"},
        {"2-1", QDate(2024, 1, 31), QDate(2026, 1, 31), "Products that will Expire Within 2 Years"},
        {"1-1", QDate(2024, 2, 29), QDate(2025, 2, 28), "Products that will Expire Within 1 Years"},
        {" 3-0", QDate(2024, 11, 30), QDate(2025, 2, 28), "Products that will Expire Within 3 Months"},
        {"2.5-0", QDate(2024, 1, 15), QDate(2024, 3, 15), "Products that will Expire Within 2 Months"},
        {"3.5-0", QDate(2024, 1, 15), QDate(2024, 5, 15), "Products that will Expire Within 4 Months"},
        {"-0", QDate(2024, 1, 15), QDate(2024, 1, 15), "Products that will Expire Within 0 Months"},
        {"", QDate(2024, 1, 31), QDate(2024, 2, 29), ""},
        {"1-2", QDate(2024, 1, 31), std::nullopt, ""},
        {"6-x", QDate(2024, 1, 31), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(NearExpiry::limitDate(QString::fromLatin1(c.setting), c.today), c.limit);
        EXPECT_EQ(NearExpiry::periodCaption(QString::fromLatin1(c.setting)), QString::fromLatin1(c.caption));
    }
}

TEST(NearExpiry, ASettingWithoutItsDashCannotBeRead) {
    EXPECT_THROW(NearExpiry::readSetting(QStringLiteral("10")), ConversionError);
    EXPECT_THROW(NearExpiry::periodCaption(QStringLiteral("1/0")), ConversionError);
}

// The status of a batch on 31/Mar/2024 with the limit 30/Apr/2024: expired
// before today, near expiry before the limit, then banned for a status other
// than empty or 1.
TEST(NearExpiry, BatchStatusText) {
    const NearExpiry::Rule rule = NearExpiry::ruleOn(QStringLiteral("1-0"), QDate(2024, 3, 31));
    const NearExpiry::Rule noLimit = NearExpiry::ruleOn(QStringLiteral("1-2"), QDate(2024, 3, 31));
    const QVariant usable(1), banned(0), none;
    const struct {
        QDate expiry;
        QVariant status;
        const NearExpiry::Rule* rule;
        const char* text;
    } cases[] = {
        {QDate(2024, 2, 29), usable, &rule, "Expired"},
        {QDate(2024, 3, 31), usable, &rule, "Near Expiry"},
        {QDate(2024, 4, 30), usable, &rule, ""},
        {QDate(2024, 5, 31), usable, &rule, ""},
        {QDate(2024, 3, 31), banned, &rule, "Near ExpiryBanned"},
        {QDate(2024, 3, 30), QVariant(QStringLiteral("2")), &rule, "ExpiredBanned"},
        {QDate(2030, 12, 31), banned, &rule, "Banned"},
        {QDate(2024, 3, 31), none, &rule, "Near Expiry"},
        {QDate(2024, 3, 31), QVariant(QStringLiteral(" ")), &rule, "Near Expiry"},
        {QDate(2024, 3, 31), usable, &noLimit, ""},
        {QDate(), banned, &rule, "Banned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiry.toString(Qt::ISODate).toStdString() + " " + c.status.toString().toStdString());
        EXPECT_EQ(BatchStatusText(c.expiry, c.status, *c.rule), QString::fromLatin1(c.text));
    }
}

}  // namespace
