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
        {"Strip", "1", false}, {"Strip", "10", true}, {"", "12", false},          {"", "", true},
        {"Single", "", false}, {"", "1", true},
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

    QList<BatchRow> rows(5);
    rows[1].complete = false;
    rows[1].batchName = QStringLiteral("B2");
    rows[3].complete = false;
    rows[3].mrp = QStringLiteral("12.50");
    // A row the window added that holds nothing typed (defaults at most) is marked: it is named too.
    rows[4].complete = false;
    fillDefaults(rows[4]);
    rows[4].batchName.clear();
    EXPECT_EQ(incompleteRows(rows), (QList<int>{2, 4, 5}));
    EXPECT_EQ(ProductStore::incompleteRowsQuestion({2, 4}),
              QStringLiteral("The row[s] 2,4 can't be saved.\n Do you want to continue?"));

    rows[0].batchName = QStringLiteral("AB1");
    EXPECT_TRUE(batchNameTaken(rows, 2, QStringLiteral(" ab1 ")));
    EXPECT_FALSE(batchNameTaken(rows, 0, QStringLiteral("AB1")));
}

TEST(ProductRules, ChemicalCodesRoundTrip) {
    EXPECT_EQ(joinChemComb({}), QString());
    const QString stored = joinChemComb({QStringLiteral("G1"), QStringLiteral("G12")});
    EXPECT_EQ(stored, QStringLiteral("G1") + QChar(0x20AC) + QStringLiteral("G12") + QChar(0x20AC));
    EXPECT_EQ(splitChemComb(stored), (QStringList{QStringLiteral("G1"), QStringLiteral("G12")}));
}

TEST(ProductRules, RateChecksWarnInOrder) {
    const auto row = [](const char* pur, const char* mrp, const char* sr1, const char* sr2, const char* ptr) {
        BatchRow r;
        r.purRate = QString::fromLatin1(pur);
        r.mrp = QString::fromLatin1(mrp);
        r.sr1 = QString::fromLatin1(sr1);
        r.sr2 = QString::fromLatin1(sr2);
        r.ptr = QString::fromLatin1(ptr);
        return r;
    };
    const struct {
        int column;
        BatchRow r;
        QStringList expected;
    } cases[] = {
        {5, row("12.00", "10.00", "", "", ""), {"MRP Less than Purchase Rate"}},
        {5, row("12.00", "12.00", "", "", ""), {}},
        {5, row("12.00", "", "", "", ""), {"MRP Less than Purchase Rate"}},
        {6, row("12.00", "10.00", "11.00", "", ""),
         {"Sales Rate 1 Less than Purchase Rate", "Sales Rate 1 greater than MRP"}},
        {7, row("12.00", "20.00", "", "0", ""), {}},
        {7, row("12.00", "20.00", "", "11", ""), {"Sales Rate 2 Less than Purchase Rate"}},
        {7, row("1", "", "", "3", ""), {"Sales Rate 2 greater than MRP"}},
        {8, row("1", "20", "", "", "20"), {}},
        {8, row("1", "20", "", "", "20.01"), {"PTR greater than MRP"}},
        {4, row("99", "1", "1", "1", "1"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rateWarnings(c.column, c.r), c.expected) << c.column;
}

TEST(ProductRules, ExpiredMonthsAreBanned) {
    const QDate today(2026, 1, 15);
    EXPECT_EQ(statusForExpiry(QDate(2025, 12, 31), today), QStringLiteral("Banned"));
    EXPECT_EQ(statusForExpiry(QDate(2026, 1, 31), today), QStringLiteral("Existing"));
    EXPECT_EQ(statusForExpiry(QDate(2027, 12, 31), today), QStringLiteral("Existing"));
    EXPECT_EQ(statusForExpiry(QDate(2025, 2, 28), QDate(2026, 3, 1)), QStringLiteral("Banned"));
}
