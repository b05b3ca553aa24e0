#include "core/state/ProgramState.h"
#include "settings/ExchangeRates.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using ExchangeRates::Row;

class ExchangeRatesTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("DELETE FROM ExRates");
    }
    void TearDown() override {
        conn().clearErrors();
        conn().execute("DROP TRIGGER IF EXISTS exrates_refuse");
    }
    QStringList stored() {
        QStringList out;
        for (const Row& r : ExchangeRates::load(conn())) out << r.source + ">" + r.destination + "=" + r.rate;
        return out;
    }
};

TEST(ExchangeRateRows, RowCheckMarksWhatTheSavePassesOver) {
    struct Case {
        QList<Row> rows;  // the last row is checked
        Row expected;
    };
    const Case cases[] = {
        {{{"USD", "KWD", "0.3071", ""}}, {"USD", "KWD", "0.3071", ""}},  // four decimals kept
        {{{"USD", "KWD", "0.3071", ""}, {"USD", "KWD", "0.31", ""}}, {"USD", "", "0.31", "*"}},
        {{{"USD", "KWD", "0.3071", ""}, {"KWD", "USD", "3.25", ""}}, {"KWD", "", "3.25", "*"}},
        {{{"USD", "KWD", "0.3071", ""}, {"usd", "kwd", "0.31", ""}}, {"usd", "", "0.31", "*"}},  // saved as one pair
        {{{"USD", "KWD", "0.3071", ""}, {"Kwd", "usd", "3.25", ""}}, {"Kwd", "", "3.25", "*"}},
        {{{"USD", "USD", "1", ""}}, {"USD", "USD", "", "*"}},
        {{{"usd", "USD", "1", ""}}, {"usd", "USD", "", "*"}},
        {{{"USD", "KWD", "0", ""}}, {"USD", "KWD", "0", "*"}},
        {{{"USD", "KWD", "-2", ""}}, {"USD", "KWD", "-2", "*"}},
        {{{"USD", "KWD", "", ""}}, {"USD", "KWD", "", "*"}},
        {{{"", "KWD", "2", ""}}, {"", "KWD", "2", "*"}},
        {{{"12", "KWD", "2", ""}}, {"12", "KWD", "2", "*"}},
        {{{"EUR", "INR", "89.50", "*"}}, {"EUR", "INR", "89.5", ""}},
    };
    for (const Case& c : cases) {
        QList<Row> rows = c.rows;
        ExchangeRates::checkRow(rows, rows.size() - 1);
        const Row& got = rows.last();
        EXPECT_EQ(got.source + "|" + got.destination + "|" + got.rate + "|" + got.mark,
                  c.expected.source + "|" + c.expected.destination + "|" + c.expected.rate + "|" + c.expected.mark);
    }
}

TEST_F(ExchangeRatesTest, SavedRatesReloadUnchangedWhateverTheCompanysDecimals) {
    const auto saved = gDecimalPlaces;
    gDecimalPlaces = 2;
    ASSERT_TRUE(ExchangeRates::save(conn(), {{"usd", "kwd", "0.3071", ""},
                                             {"EUR", "USD", "1.25", ""},
                                             {"EUR1", "USD", "1.3", ""},  // a regional code is never saved
                                             {"GBP", "USD", "2", "*"},
                                             {"INR", "", "5", ""}})
                    .ok());
    EXPECT_EQ(stored(), QStringList({"EUR>USD=1.25", "USD>KWD=0.3071"}));
    // Loading and saving again, as opening the window and pressing OK does, changes nothing.
    ASSERT_TRUE(ExchangeRates::save(conn(), ExchangeRates::load(conn())).ok());
    EXPECT_EQ(stored(), QStringList({"EUR>USD=1.25", "USD>KWD=0.3071"}));
    gDecimalPlaces = saved;
}

TEST_F(ExchangeRatesTest, ASaveFailingPartWayKeepsThePreviousRows) {
    ASSERT_TRUE(ExchangeRates::save(conn(), {{"USD", "KWD", "0.3071", ""}}).ok());
    conn().execute("CREATE TRIGGER exrates_refuse BEFORE INSERT ON ExRates FOR EACH ROW "
                   "BEGIN IF NEW.Scode = 'GBP' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    EXPECT_FALSE(ExchangeRates::save(conn(), {{"EUR", "USD", "1.25", ""}, {"GBP", "USD", "1.3", ""}}).ok());
    EXPECT_EQ(stored(), QStringList({"USD>KWD=0.3071"}));
}

