#include "ChartBook.h"

#include "core/db/Connection.h"
#include "reports/ChartFigures.h"

#include <gtest/gtest.h>

using namespace ChartFigures;

namespace {

template <class Column>
QStringList texts(const QList<Column>& columns) {
    QStringList out;
    for (const Column& c : columns) {
        if constexpr (requires { c.amount; }) out << c.label + QLatin1Char('=') + c.amount.toString();
        else out << c.label + QLatin1Char('=') + c.quantity.toString();
    }
    return out;
}

QStringList codes(int first, int last) {
    QStringList out;
    for (int j = first; j <= last; ++j) out << QStringLiteral("P%1").arg(j, 2, 10, QLatin1Char('0'));
    return out;
}

}  // namespace

class ChartFiguresTest : public ChartBook {};

// A depot's net amounts by day and by month: every trading day, the
// additional discount taken off (an empty one taking nothing), cancelled
// documents, returns and the other depot left out.
TEST_F(ChartFiguresTest, ComparativeTotalsByDayAndMonth) {
    const QList<AmountColumn> june = dayTotals(conn(), Side::Sales, 1, QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_EQ(june.size(), 25) << "every trading day of the month, not only the first 20";
    EXPECT_EQ(texts(june.mid(0, 8)), (QStringList{"01-Jun-2024=470", "03-Jun-2024=490", "04-Jun-2024=510",
                                                   "05-Jun-2024=530", "06-Jun-2024=550", "07-Jun-2024=160",
                                                   "08-Jun-2024=170", "10-Jun-2024=180"}));
    EXPECT_EQ(texts(june.mid(20)), (QStringList{"25-Jun-2024=310", "26-Jun-2024=320", "27-Jun-2024=330",
                                                "28-Jun-2024=340", "29-Jun-2024=350"}));
    const struct {
        const char* what;
        QList<AmountColumn> got;
        QStringList want;
    } cases[] = {
        {"a week (Sunday to Saturday)",
         dayTotals(conn(), Side::Sales, 1, QDate(2024, 6, 2), QDate(2024, 6, 8)),
         {"03-Jun-2024=490", "04-Jun-2024=510", "05-Jun-2024=530", "06-Jun-2024=550", "07-Jun-2024=160",
          "08-Jun-2024=170"}},
        {"the branch",
         dayTotals(conn(), Side::Sales, 2, QDate(2024, 4, 1), QDate(2025, 3, 31)),
         {"06-Jun-2024=77"}},
        {"purchases",
         dayTotals(conn(), Side::Purchase, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)),
         {"05-Apr-2024=6000", "10-May-2024=6000", "15-Jan-2025=250"}},
        {"a from date after the to date",
         dayTotals(conn(), Side::Sales, 1, QDate(2024, 6, 30), QDate(2024, 6, 1)),
         {}},
        {"the year 2024",
         monthTotals(conn(), Side::Sales, 1, yearPartMonths(5), 2024),
         {"June=7650", "July=1000"}},
        {"the year 2025", monthTotals(conn(), Side::Sales, 1, yearPartMonths(5), 2025), {"February=50"}},
        {"the first third's purchases (January to April)",
         monthTotals(conn(), Side::Purchase, 1, yearPartMonths(0), 2024), {"April=6000"}},
        {"the second third's purchases (May to August)",
         monthTotals(conn(), Side::Purchase, 1, yearPartMonths(1), 2024), {"May=6000"}},
        {"the second half", monthTotals(conn(), Side::Sales, 1, yearPartMonths(4), 2024), {"July=1000"}},
        {"a depot without sales", monthTotals(conn(), Side::Sales, 3, yearPartMonths(5), 2024), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.got), c.want) << c.what;
    // Three thirds of four months, two halves, the year.
    EXPECT_EQ(yearParts(), (QStringList{"1st Qutr[Jan - April]", "2nd Qutr[May - August]", "3rd Qutr[Sep - Dec]",
                                        "1st Half[Jan - June]", "2nd Half[Jul - Dec]", "Annually"}));
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(yearPartMonths(part), (QList<int>{4 * part + 1, 4 * part + 2, 4 * part + 3, 4 * part + 4})) << part;
    EXPECT_EQ(yearPartMonths(3), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(yearPartMonths(6), QList<int>{});
}

// Products' quantities: a month's per product from the smallest, the days'
// totals above 0, one product's year from the period's first month.
TEST_F(ChartFiguresTest, ProductQuantities) {
    const QList<QuantityColumn> june = productMonth(conn(), Side::Sales, codes(1, 22), 6);
    EXPECT_EQ(texts(june), (QStringList{"Product 09=9",  "Product 10=10", "Product 11=11", "Product 12=12",
                                        "Product 13=13", "Product 14=14", "Product 15=15", "Product 16=16",
                                        "Product 17=17", "Product 18=18", "Product 19=19", "Product 20=20",
                                        "Product 21=21", "Product 22=22", "Product 01=24", "Product 02=26",
                                        "Product 03=28", "Product 04=31", "Product 05=32", "Product 06=34",
                                        "Product 07=36", "Product 08=38"}));
    const struct {
        const char* what;
        QList<QuantityColumn> got;
        QStringList want;
    } cases[] = {
        {"a product without movements in the month and one of no code",
         productMonth(conn(), Side::Sales, {QStringLiteral("P24"), QStringLiteral("P10"), QStringLiteral("ZZ")}, 6),
         {"Product 10=10"}},
        {"nothing ticked", productMonth(conn(), Side::Sales, {QString()}, 6), {}},
        {"purchases of the month", productMonth(conn(), Side::Purchase, codes(11, 14), 5),
         {"Product 13=100", "Product 14=100"}},
        {"the days of two products", productDays(conn(), Side::Sales, {QStringLiteral("P01"), QStringLiteral("P03")}),
         {"01-Jun-2024=1", "04-Jun-2024=3", "27-Jun-2024=23", "29-Jun-2024=25", "03-Feb-2025=2"}},
        {"days without sales are left out", productDays(conn(), Side::Sales, {QStringLiteral("P24")}), {}},
        {"the year of the product bought only", productYear(conn(), Side::Purchase, QStringLiteral("P24"), 4),
         {"Apr=0", "May=100", "Jun=0", "Jul=0", "Aug=0", "Sep=0", "Oct=0", "Nov=0", "Dec=0", "Jan=0", "Feb=0",
          "Mar=0"}},
        {"its namesake's sales", productYear(conn(), Side::Sales, QStringLiteral("P23"), 4),
         {"Apr=0", "May=0", "Jun=0", "Jul=5", "Aug=0", "Sep=0", "Oct=0", "Nov=0", "Dec=0", "Jan=0", "Feb=0", "Mar=0"}},
        {"a year from January", productYear(conn(), Side::Purchase, QStringLiteral("P01"), 1).mid(0, 4),
         {"Jan=50", "Feb=0", "Mar=0", "Apr=100"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.got), c.want) << c.what;
}

// Parties: the 20 smallest net amounts of a month or of a party's day, from
// the smallest, the days labelled with the day alone; the ledgers' sales
// debits and purchase credits.
TEST_F(ChartFiguresTest, PartyAmounts) {
    // June's parties from the smallest (Party 03's 207 among them); the
    // largest ten, Party 21 to Party 30, left out.
    const QStringList smallest{"Party 01=110", "Party 02=120", "Party 04=140", "Party 05=150", "Party 06=160", "Party 07=170", "Party 08=180", "Party 09=190", "Party 10=200", "Party 03=207", "Party 11=210", "Party 12=220", "Party 13=230", "Party 14=240", "Party 15=250", "Party 16=260", "Party 17=270", "Party 18=280", "Party 19=290", "Party 20=300"};
    EXPECT_EQ(texts(partyMonth(conn(), Side::Sales, 6)), smallest) << "the 20 smallest, not the 20 largest";
    EXPECT_TRUE(partyMonth(conn(), Side::Purchase, 6).isEmpty());
    EXPECT_EQ(texts(partyMonth(conn(), Side::Purchase, 5)), QStringList{"Beta Traders=6000"});
    const QList<AmountColumn> days = partyDays(conn(), Side::Sales);
    ASSERT_EQ(days.size(), 20);
    EXPECT_EQ(texts(days.mid(0, 2)), (QStringList{"03-Feb-2025=50", "06-Jun-2024=77"}));
    EXPECT_EQ(texts(days.mid(18)), (QStringList{"20-Jun-2024=270", "21-Jun-2024=280"}));

    const QStringList three{QStringLiteral("C05"), QStringLiteral("C01"), QStringLiteral("C03")};
    const struct {
        const char* what;
        QList<AmountColumn> got;
        QStringList want;
    } cases[] = {
        {"June's debits, by name", ledgerTotals(conn(), LedgerSide::Debtors, three, 6, kPeriodFrom, kPeriodTo),
         {"Party 01=110", "Party 03=207", "Party 05=170"}},
        {"the period's", ledgerTotals(conn(), LedgerSide::Debtors, {QStringLiteral("C01"), QStringLiteral("C02")},
                                      std::nullopt, kPeriodFrom, kPeriodTo),
         {"Party 01=1110", "Party 02=170"}},
        {"a month of the next calendar year",
         ledgerTotals(conn(), LedgerSide::Debtors, {QStringLiteral("C02")}, 2, kPeriodFrom, kPeriodTo), {"Party 02=50"}},
        {"the period's last day counts",
         ledgerTotals(conn(), LedgerSide::Debtors, {QStringLiteral("C02")}, std::nullopt, kPeriodFrom,
                      QDate(2025, 2, 3)),
         {"Party 02=170"}},
        {"nobody ticked", ledgerTotals(conn(), LedgerSide::Debtors, {QString()}, std::nullopt, kPeriodFrom, kPeriodTo),
         {}},
        {"the suppliers' credits",
         ledgerTotals(conn(), LedgerSide::Creditors, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("C01")},
                      std::nullopt, kPeriodFrom, kPeriodTo),
         {"Alpha Traders=6250", "Beta Traders=6000"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(c.got), c.want) << c.what;

    const QList<Item> debtors = partyLedgers(conn(), 9);
    ASSERT_EQ(debtors.size(), 30) << "with the group below Sundry Debtors";
    EXPECT_EQ(debtors.first().code, "C01");
    EXPECT_EQ(debtors.at(3).name, "Party 04");
    const QList<Item> creditors = partyLedgers(conn(), 24);
    ASSERT_EQ(creditors.size(), 2);
    EXPECT_EQ(creditors.first().name, "Alpha Traders");
}
