#include "sales/OlderReturnRules.h"

#include <gtest/gtest.h>

// A batch expiring in March 2024 is still good on the last day of March and
// expired from the first of April, whichever day of the month it was stored with.
TEST(OlderReturnRulesTest, ExpiredAfterTheExpiryMonthsLastDay) {
    const struct {
        QDate expiry, voucher;
        bool expired;
    } cases[] = {
        {QDate(2024, 3, 31), QDate(2024, 3, 1), false},
        {QDate(2024, 3, 31), QDate(2024, 3, 2), false},
        {QDate(2024, 3, 31), QDate(2024, 3, 31), false},
        {QDate(2024, 3, 31), QDate(2024, 4, 1), true},
        {QDate(2024, 3, 1), QDate(2024, 3, 20), false},
        {QDate(2024, 2, 29), QDate(2024, 3, 1), true},
        {QDate(2023, 12, 31), QDate(2024, 1, 1), true},
        {QDate(), QDate(2030, 1, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.expiry.toString(Qt::ISODate) + QLatin1Char(' ') + c.voucher.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(OlderReturnRules::expiredOn(c.expiry, c.voucher), c.expired);
    }
}

TEST(OlderReturnRulesTest, FineQuestionNamesTheExpiredProducts) {
    EXPECT_EQ(OlderReturnRules::fineQuestion({QStringLiteral("Name A"), QStringLiteral("Name B")}),
              QStringLiteral("Product(s) 'Name A', 'Name B' Expired,\nDo you want charge fine for it?"));
}
