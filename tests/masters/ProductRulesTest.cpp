#include "core/stock/ChemComb.h"
#include "masters/ProductRules.h"
#include "masters/ProductStore.h"

#include <gtest/gtest.h>

using namespace ProductRules;

TEST(ProductRules, ExpiryIsTheLastDayOfTheMonth) {
    const struct {
        const char* cell;
        QDate expected;
    } cases[] = {
        {"Feb/2024", QDate(2024, 2, 29)}, {"Feb/2100", QDate(2100, 2, 28)}, {"Feb/2000", QDate(2000, 2, 29)},
        {"Apr/2025", QDate(2025, 4, 30)}, {"dec/2030", QDate(2030, 12, 31)}, {"Jan/2026", QDate(2026, 1, 31)},
        {"13/2024", QDate()},             {"Foo/2024", QDate()},             {"", QDate()},
        {"Feb/24", QDate()},
    };
    for (const auto& c : cases) {
        const auto got = expiryDate(QString::fromLatin1(c.cell));
        EXPECT_EQ(got.value_or(QDate()), c.expected) << c.cell;
    }
}

TEST(ProductRules, CessBasisMapsBothWays) {
    // The window's list "Vat", "Tax1", "Tax2", "Tax3", "Amount" against the
    // numbers the document windows read: amount 0, taxes 1-3, VAT 4.
    const int stored[] = {4, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cessOnStored(i), stored[i]) << i;
        EXPECT_EQ(cessOnListIndex(stored[i]), i) << i;
    }
    EXPECT_EQ(cessOnStored(-1), -1);
    EXPECT_EQ(cessOnStored(5), -1);
    EXPECT_EQ(cessOnListIndex(-1), -1);
    EXPECT_EQ(cessOnListIndex(7), -1);
}

TEST(ProductRules, PackNameGoesWithItsFactor) {
    const struct {
        const char* pack;
        const char* cf;
        bool ok;
    } cases[] = {
        {"Single", "1", true}, {"sINGLE", "1", true}, {" single ", "1.00", true}, {"Single", "12", false},
        {"Strip", "1", false}, {"Strip", "10", true}, {"", "12", true},           {"", "", true},
        {"Single", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packMatchesFactor(QString::fromLatin1(c.pack), QString::fromLatin1(c.cf)), c.ok)
            << c.pack << "/" << c.cf;
}

TEST(ProductRules, RowsDefaultsQuantityAndQuestion) {
    BatchRow r;
    r.batchName = QStringLiteral("B1");
    fillDefaults(r);
    EXPECT_EQ(r.cf, QStringLiteral("1"));
    EXPECT_EQ(r.packing, QStringLiteral("Single"));
    EXPECT_EQ(r.ptr, QStringLiteral("0.00"));
    EXPECT_EQ(r.status, QStringLiteral("Existing"));
    EXPECT_EQ(openingQuantity(r), Quantity(0));

    r.osSingles = QStringLiteral("5");
    r.osPacks = QStringLiteral("2");
    r.cf = QStringLiteral("10");
    EXPECT_EQ(openingQuantity(r), Quantity(25));

    QList<BatchRow> rows(4);
    rows[1].complete = false;
    rows[3].complete = false;
    EXPECT_EQ(incompleteRows(rows), (QList<int>{2, 4}));
    EXPECT_EQ(ProductStore::incompleteRowsQuestion({2, 4}),
              QStringLiteral("The row[s] 2,4 can't be saved.\n Do you want to continue?"));

    rows[0].batchName = QStringLiteral("AB1");
    EXPECT_TRUE(batchNameTaken(rows, 2, QStringLiteral(" ab1 ")));
    EXPECT_FALSE(batchNameTaken(rows, 0, QStringLiteral("AB1")));
}

TEST(ProductRules, ChemicalCodesRoundTrip) {
    EXPECT_EQ(joinChemComb({}), QString());
    const QString stored = joinChemComb({QStringLiteral("G1"), QStringLiteral("G12")});
    EXPECT_EQ(stored, QStringLiteral("G1") + QChar(0x80) + QStringLiteral("G12") + QChar(0x80));
    EXPECT_EQ(splitChemComb(stored), (QStringList{QStringLiteral("G1"), QStringLiteral("G12")}));
}
