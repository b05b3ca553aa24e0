#include "PartySalesFixture.h"

#include "reports/VoucherList.h"

#include <gtest/gtest.h>

namespace {

QList<qint32> span(qint32 first, qint32 last) {
    QList<qint32> out;
    for (qint32 n = first; n <= last; ++n) out << n;
    return out;
}

} // namespace

// A typed list expands in the typed order, repeats kept, ranges up or down;
// a number too large, a range too wide or a piece of three numbers is refused.
TEST(VoucherListTest, NumbersAndRangesExpandInTypedOrder) {
    const struct {
        const char* text;
        QList<qint32> numbers;
        const char* error;  // the start of the refusal; none: read
        bool tooMany = false;
    } cases[] = {
        {"1,3,6,8-12", {1, 3, 6, 8, 9, 10, 11, 12}, nullptr},
        {"5", {5}, nullptr},
        {"5,5", {5, 5}, nullptr},
        {"12-8", {12, 11, 10, 9, 8}, nullptr},
        {"8-8", {8}, nullptr},
        {" 7,2-3 ", {7, 2, 3}, nullptr},
        {"", {}, nullptr},
        {"1-1000", span(1, 1000), nullptr},
        {"1-1001", span(1, 1000), nullptr, true},
        {"1-1002", {}, "The range 1-1002 spans more than 1000 numbers."},
        {"99999999", {99999999}, nullptr},
        {"100000000", {}, "The voucher number 100000000 is too large"},
        {"3,5-123456789012345678901", {}, "The voucher number 123456789012345678901 is too large"},
        {"1-3-5", {}, "\"1-3-5\" is no voucher number or range"},
        // A piece without digits is 0, a number no voucher has; a piece is the number its digits start with.
        {"1,,2", {1, 0, 2}, nullptr},
        {"4,", {4, 0}, nullptr},
        {"1,x,3", {1, 0, 3}, nullptr},
        {"-3", {0, 1, 2, 3}, nullptr},
        {"8a-10", {8, 9, 10}, nullptr},
        {"1-500,1-501", span(1, 500) + span(1, 500), nullptr, true},
    };
    for (const auto& c : cases) {
        const VoucherList::Parsed p = VoucherList::parse(QString::fromLatin1(c.text));
        if (c.error) {
            EXPECT_TRUE(p.error.startsWith(QString::fromLatin1(c.error))) << c.text << ": " << p.error.toStdString();
            continue;
        }
        EXPECT_TRUE(p.error.isEmpty()) << c.text << ": " << p.error.toStdString();
        EXPECT_EQ(p.numbers, c.numbers) << c.text;
        EXPECT_EQ(p.tooMany, c.tooMany) << c.text;
    }
}

class VoucherListDbTest : public PartySalesFixture {};

// Which typed numbers a voucher of the type has, in one query.
TEST_F(VoucherListDbTest, ExistingNumbersOfTheType) {
    EXPECT_EQ(VoucherList::existing(conn(), QStringLiteral("SI"), {7, 8, 1, 1, 20}), (QSet<qint32>{1, 7}));
    EXPECT_EQ(VoucherList::existing(conn(), QStringLiteral("DN"), {4, 9}), (QSet<qint32>{4}));
    EXPECT_TRUE(VoucherList::existing(conn(), QStringLiteral("SI"), {}).isEmpty());
}
