#include "company/FinancialPeriod.h"
#include "core/stock/SlabPeriods.h"
#include "core/stock/TaxLookups.h"
#include "settings/TaxSlabStore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }
const QDate kFrom = d(2024, 4, 1);
const QDate kTo = d(2025, 3, 31);

}  // namespace

class TaxSlabStoreTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        for (const char* t : {"slabdet", "slabmaster", "productslab"}) conn().execute(QStringLiteral("DELETE FROM %1").arg(t));
    }
    void TearDown() override {
        conn().clearErrors();
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS slabdet_refuse"));
    }
    int saveSlab(int taxcode, const QString& name, const QList<SlabEntry>& entries, int code = 0) {
        TaxSlabStore::Slab s;
        s.code = code;
        s.taxcode = taxcode;
        s.name = name;
        s.description = QStringLiteral("desc ") + name;
        s.entries = entries;
        int saved = 0;
        const Outcome out = TaxSlabStore::save(conn(), s, kFrom, kTo, &saved);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return saved;
    }
    void productVat(const QString& pcode, int side, int vatSlab) {
        conn().execute("INSERT INTO productslab (pcode, purchase, vat) VALUES (?, ?, ?)", {pcode, side, vatSlab});
    }
    QString vatOn(const QString& pcode, const QDate& date) {
        const auto s = DatedSlabs::load(conn(), {pcode}, 0, date).find(pcode, QStringLiteral("Vat"));
        return s ? s->rate.toString() : QStringLiteral("none");
    }
};

TEST(SlabPeriods, BuildsContiguousPeriodsEndingOnThePeriodEnd) {
    struct Case {
        QList<SlabEntry> entries;
        QList<std::pair<QDate, QDate>> expected;
    };
    const Case cases[] = {
        {{{d(2024, 4, 1), Money(5)}}, {{d(2024, 4, 1), kTo}}},
        {{{d(2024, 4, 1), Money(5)}, {d(2024, 10, 1), Money(12)}},
         {{d(2024, 4, 1), d(2024, 9, 30)}, {d(2024, 10, 1), kTo}}},
        {{{d(2024, 4, 1), Money(5)}, {d(2024, 4, 2), Money(6)}, {d(2025, 3, 31), Money(7)}},
         {{d(2024, 4, 1), d(2024, 4, 1)}, {d(2024, 4, 2), d(2025, 3, 30)}, {d(2025, 3, 31), kTo}}},
    };
    for (const Case& c : cases) {
        const QList<SlabPeriod> got = buildSlabPeriods(c.entries, kTo);
        ASSERT_EQ(got.size(), c.expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].slNo, int(i) + 1);
            EXPECT_EQ(got[i].start, c.expected[i].first);
            EXPECT_EQ(got[i].end, c.expected[i].second);
            EXPECT_EQ(got[i].rate, c.entries[i].rate);
        }
    }
}

TEST(SlabPeriods, CheckRefusesRowsThatWouldMakeUnsoundPeriods) {
    struct Case {
        QList<SlabEntry> entries;
        bool ok;
    };
    const Case cases[] = {
        {{}, false},
        {{{d(2024, 4, 1), Money(100)}}, true},
        {{{d(2024, 4, 1), Money::fromText("12.125")}}, true},
        {{{d(2024, 4, 1), Money::fromText("12.1255")}}, false},  // four decimals
        {{{d(2024, 4, 1), Money::fromText("100.001")}}, false},
        {{{d(2024, 4, 1), Money(-1)}}, false},
        {{{QDate(), Money(5)}}, false},
        {{{d(2024, 3, 31), Money(5)}}, false},  // before the period
        {{{d(2025, 4, 1), Money(5)}}, false},   // after it
        {{{d(2024, 6, 1), Money(5)}, {d(2024, 6, 1), Money(6)}}, false},  // same day twice
        {{{d(2024, 6, 1), Money(5)}, {d(2024, 5, 1), Money(6)}}, false},  // would end before it starts
        {{{d(2024, 6, 1), Money(5)}, {d(2024, 6, 2), Money(6)}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkSlabEntries(c.entries, kFrom, kTo).isEmpty(), c.ok) << c.entries.size();
}

TEST_F(TaxSlabStoreTest, SavedPeriodsGiveEachDateItsRateThroughTheCoreLookups) {
    const int code = saveSlab(6, "A", {{d(2024, 4, 1), Money(5)}, {d(2024, 10, 1), Money::fromText("12.5")}});
    ASSERT_GT(code, 0);
    productVat("P1", 0, code);
    const std::pair<QDate, QString> cases[] = {
        {d(2024, 3, 31), "none"},  {d(2024, 4, 1), "5"},     {d(2024, 9, 30), "5"},
        {d(2024, 10, 1), "12.5"}, {d(2025, 3, 31), "12.5"}, {d(2025, 4, 1), "none"},
    };
    for (const auto& [date, rate] : cases) EXPECT_EQ(vatOn("P1", date), rate) << date.toString().toStdString();
    EXPECT_EQ(GiveVatPer(conn(), "P1", 0, d(2024, 9, 30)), "5");
}

TEST_F(TaxSlabStoreTest, ChangingASlabKeepsItsCodeAndRenumbersItsPeriods) {
    const int code = saveSlab(6, "B", {{d(2024, 4, 1), Money(5)}, {d(2024, 6, 1), Money(6)}, {d(2024, 9, 1), Money(7)}});
    EXPECT_EQ(saveSlab(6, "C", {{d(2024, 4, 1), Money(4)}, {d(2024, 9, 1), Money(8)}}, code), code);
    const auto stored = TaxSlabStore::read(conn(), code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->slab.name, "C");
    EXPECT_EQ(stored->typeName, conn().scalar("SELECT taxname FROM taxmaster WHERE taxcode = 6").toString().trimmed());
    ASSERT_EQ(stored->periods.size(), 2);
    EXPECT_EQ(stored->periods[1].slNo, 2);
    EXPECT_EQ(stored->periods[0].end, d(2024, 8, 31));
    EXPECT_EQ(stored->periods[1].end, kTo);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM slabmaster").toInt(), 1);
}

TEST_F(TaxSlabStoreTest, AFailedOrRefusedSaveLeavesTheSlabAsItWas) {
    const int code = saveSlab(6, "D", {{d(2024, 4, 1), Money(5)}});
    // A statement failing part-way: the second period's insert is refused.
    conn().execute(QStringLiteral("CREATE TRIGGER slabdet_refuse BEFORE INSERT ON slabdet FOR EACH ROW "
                                  "BEGIN IF NEW.SlNo = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                                  "END IF; END"));
    TaxSlabStore::Slab s{code, 6, QStringLiteral("E"), QString(), {{d(2024, 4, 1), Money(9)}, {d(2024, 7, 1), Money(10)}}};
    EXPECT_FALSE(TaxSlabStore::save(conn(), s, kFrom, kTo).ok());
    s.code = 0;
    EXPECT_FALSE(TaxSlabStore::save(conn(), s, kFrom, kTo).ok());
    conn().clearErrors();
    // Rows that would make a period end before it starts never reach the table.
    s.code = code;
    s.entries = {{d(2024, 9, 1), Money(9)}, {d(2024, 7, 1), Money(10)}};
    EXPECT_FALSE(TaxSlabStore::save(conn(), s, kFrom, kTo).ok());

    const auto stored = TaxSlabStore::read(conn(), code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->slab.name, "D");
    ASSERT_EQ(stored->periods.size(), 1);
    EXPECT_EQ(stored->periods[0].rate, Money(5));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM slabmaster").toInt(), 1);
}

TEST_F(TaxSlabStoreTest, ASlabAProductNamesIsNotDeleted) {
    const int used = saveSlab(6, "F", {{d(2024, 4, 1), Money(5)}});
    const int free = saveSlab(6, "G", {{d(2024, 4, 1), Money(5)}});
    const int otherKind = saveSlab(0, "F", {{d(2024, 4, 1), Money(5)}});
    productVat("P1", 0, used);
    productVat("P1", 1, used);
    productVat("P2", 0, used);
    productVat("P3", 0, otherKind);  // a VAT column naming a tax-1 slab's code is no use of it
    conn().execute("UPDATE productslab SET vat = ? WHERE pcode = 'P3'", {otherKind});

    const Outcome refused = TaxSlabStore::remove(conn(), used);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains("2 product")) << refused.message().toStdString();
    EXPECT_TRUE(TaxSlabStore::read(conn(), used));

    EXPECT_TRUE(TaxSlabStore::remove(conn(), free).ok());
    EXPECT_FALSE(TaxSlabStore::read(conn(), free));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM slabdet WHERE Code = ?", {free}).toInt(), 0);
    EXPECT_TRUE(TaxSlabStore::remove(conn(), otherKind).ok());
}

TEST_F(TaxSlabStoreTest, ANewFinancialPeriodExtendsTheLastPeriodOfEverySlab) {
    const int a = saveSlab(6, "H", {{d(2024, 4, 1), Money(5)}, {d(2024, 10, 1), Money(12)}});
    const int b = saveSlab(0, "H", {{d(2024, 4, 1), Money(3)}});
    productVat("P1", 0, a);
    EXPECT_EQ(vatOn("P1", d(2025, 6, 1)), "none");

    const FinancialPeriod::Period before = FinancialPeriod::stored(conn());
    FinancialPeriod::save(conn(), kFrom, d(2026, 3, 31));
    EXPECT_EQ(vatOn("P1", d(2025, 6, 1)), "12");
    EXPECT_EQ(vatOn("P1", d(2024, 9, 30)), "5");  // earlier periods stay as they were
    EXPECT_EQ(TaxSlabStore::read(conn(), b)->periods.last().end, d(2026, 3, 31));
    // A shorter period never cuts a period short.
    EXPECT_EQ(extendLastSlabPeriods(conn(), d(2025, 12, 31)), 0);
    EXPECT_EQ(TaxSlabStore::read(conn(), a)->periods.last().end, d(2026, 3, 31));
    if (before.from.isValid() && before.to.isValid()) FinancialPeriod::save(conn(), before.from, before.to);
}

TEST_F(TaxSlabStoreTest, ListAndNameLookUpsMatchOnlyWhatTheyShould) {
    const int a = saveSlab(6, "A", {{d(2024, 4, 1), Money(5)}});
    saveSlab(6, "B", {{d(2024, 4, 1), Money(5)}});
    saveSlab(0, "A", {{d(2024, 4, 1), Money(5)}});
    EXPECT_EQ(TaxSlabStore::slabNamed(conn(), 6, "A", 0), a);
    EXPECT_EQ(TaxSlabStore::slabNamed(conn(), 6, "A", a), 0);
    EXPECT_EQ(TaxSlabStore::list(conn()).rowCount(), 3);
    EXPECT_EQ(TaxSlabStore::list(conn(), 2, "A").rowCount(), 2);
    EXPECT_EQ(TaxSlabStore::list(conn(), 2, "%").rowCount(), 0);  // a pattern character is matched as itself
    const QString vatName = conn().scalar("SELECT taxname FROM taxmaster WHERE taxcode = 6").toString().trimmed();
    EXPECT_EQ(TaxSlabStore::list(conn(), 1, vatName.left(2)).rowCount(), 2);
    EXPECT_EQ(TaxSlabStore::taxcodeOf(conn(), vatName), 6);
    EXPECT_FALSE(TaxSlabStore::taxcodeOf(conn(), "no such tax"));
}
