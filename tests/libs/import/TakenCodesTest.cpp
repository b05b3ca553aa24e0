#include "libs/import/TakenCodes.h"

#include <gtest/gtest.h>

// The codes a product import's records took: each keeps the row (and the
// made mark) of the first record that took it, through the table's growth;
// a group taken back leaves the codes before it and frees the ones after,
// and the made codes come back in pages, in the order taken.
TEST(TakenCodes, KeepTheFirstRowThroughGrowthAndGroupsTakenBack) {
    TakenCodes codes;
    EXPECT_EQ(codes.rowOf(QStringLiteral("P1")), 0);
    codes.take(QStringLiteral("P1"), 2, true);
    codes.take(QStringLiteral("P1"), 9, false); // a repeat keeps the first row
    codes.take(QStringLiteral("p1"), 3, false); // stored codes compare as they stand
    codes.take(QStringLiteral("Crème ₹"), 4, true);
    EXPECT_EQ(codes.rowOf(QStringLiteral("P1")), 2);
    EXPECT_EQ(codes.rowOf(QStringLiteral("p1")), 3);
    EXPECT_EQ(codes.rowOf(QStringLiteral("Crème ₹")), 4);
    EXPECT_EQ(codes.rowOf(QStringLiteral("P")), 0);

    // Past many rebuilds of the table every code still finds its row.
    constexpr int kMany = 25000;
    for (int i = 0; i < kMany; ++i) codes.take(QStringLiteral("Q%1").arg(i), 10 + i, i % 3 != 0);
    for (int i = 0; i < kMany; i += 997) EXPECT_EQ(codes.rowOf(QStringLiteral("Q%1").arg(i)), 10 + i) << i;

    // A group taken back: its codes go, those before it stay.
    const size_t mark = codes.size();
    codes.take(QStringLiteral("G1"), 30000, true);
    codes.take(QStringLiteral("G2"), 30001, true);
    codes.backTo(mark);
    EXPECT_EQ(codes.size(), mark);
    EXPECT_EQ(codes.rowOf(QStringLiteral("G1")), 0);
    EXPECT_EQ(codes.rowOf(QStringLiteral("G2")), 0);
    EXPECT_EQ(codes.rowOf(QStringLiteral("Q24999")), 10 + 24999);
    codes.take(QStringLiteral("G2"), 30005, true); // the group run again takes it anew
    EXPECT_EQ(codes.rowOf(QStringLiteral("G2")), 30005);

    QStringList made;
    int pages = 0;
    codes.madeCodes([&](const QStringList& page) {
        EXPECT_LE(page.size(), 10000);
        made << page;
        ++pages;
    });
    int expected = 2 + 1; // P1, Crème ₹ and G2
    for (int i = 0; i < kMany; ++i) expected += i % 3 != 0 ? 1 : 0;
    EXPECT_EQ(made.size(), expected);
    EXPECT_EQ(pages, (expected + 9999) / 10000);
    EXPECT_EQ(made.first(), QStringLiteral("P1"));
    EXPECT_EQ(made[1], QStringLiteral("Crème ₹"));
    EXPECT_EQ(made.last(), QStringLiteral("G2"));
    EXPECT_FALSE(made.contains(QStringLiteral("p1")));
}
