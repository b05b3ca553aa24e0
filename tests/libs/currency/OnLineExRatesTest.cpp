#include "libs/currency/OnLineExRates.h"
#include "core/db/CodeNamers.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"
#include "support/StubHttpServer.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

StubHttpServer::Answer text(const char* body) { return {QByteArray(body)}; }

}  // namespace

class OnLineExRatesTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        IniFile::write("ExchangeRates", "RateService", stub.base());
        IniFile::write("ExchangeRates", "CurrencyListService", stub.base());
        rates.setConnection(&conn());
        rates.setTimeout(2000);
    }
    void TearDown() override {
        IniFile::write("ExchangeRates", "RateService", QString());
        IniFile::write("ExchangeRates", "CurrencyListService", QString());
    }
    QStringList currencies() {
        QStringList out;
        Recordset rs = conn().openRecordset("SELECT Code, ISO, Description, Currency FROM CurCodes");
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("Code"), rs.text("ISO"), rs.text("Description"), rs.text("Currency")}.join("|");
        return out;
    }
    StubHttpServer stub;
    OnLineExRates rates;
};

// The rate is the number between the first two bars and nothing else, an
// exponent read with it.
TEST(OnLineExRatesAnswers, RateIsTheNumberBetweenTheFirstTwoBars) {
    struct Case {
        const char* answer;
        const char* rate;
    } cases[] = {
        {"|0.3071|", "0.3071"},     {"rate |1.25| at |9|", "1.25"}, {"0.3071", "0"},    {"|0.3071", "0"},
        {"|abc|", "0"},             {"|0|", "0"},                   {"|-2|", "-2"},     {"", "0"},
        {"|12e3|", "12000"},        {"| 7.5 |", "7.5"},             {"|2.5E-2|", "0.025"},
        // Read short they would be wrong rates: a thousands separator, a sign behind.
        {"|1,250|", "0"},           {"|5-|", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnLineExRates::GiveRateValue(c.answer), Money::fromText(c.rate)) << c.answer;
}

// Options are read up to the target list; the preselected one comes first. A
// page without the source list, or with an option that is not three capital
// letters and a plain name, gives nothing.
TEST(OnLineExRatesAnswers, CurrencyOptionsOfTheSourceList) {
    const QString list = "<select name=s><option value=AED>UAE Dirham</option>"
                         "<option selected value=GBP>British Pound</option><option value=USD> US Dollar </option>"
                         "</select><select name=t><option value=EUR>Euro</option></select>";
    const auto options = OnLineExRates::readCurrencyOptions(list);
    ASSERT_TRUE(options);
    QStringList got;
    for (const auto& o : *options) got << o.code + "=" + o.name;
    EXPECT_EQ(got, QStringList({"GBP=British Pound", "AED=UAE Dirham", "USD=US Dollar"}));

    for (const char* page : {
             "<select name=t><option selected value=GBP>British Pound</option>",              // no source list
             "<select name=s><option selected value=GBP>British Pound</option>",              // no target list
             "<select name=s><option value=GBP>British Pound</option><select name=t>",       // none preselected
             "<select name=s><option selected value=GBP>Pound</option><option value=usd>US</option><select name=t>",
             "<select name=s><option selected value=GBP>Pound</option><option value=USD></option><select name=t>",
             "<select name=s><option selected value=GB\">Pound</option><select name=t>",
         })
        EXPECT_FALSE(OnLineExRates::readCurrencyOptions(page)) << page;
}

TEST_F(OnLineExRatesTest, GetValueAsksTheRateServiceWithEncodedCodes) {
    stub.answer = [](const QString& target) -> std::optional<StubHttpServer::Answer> {
        if (target == "/exrate/exrate.asp?from=USD&to=KWD") return text("|0.3071|");
        if (target.startsWith("/exrate/exrate.asp?from=EUR")) return text("|-2|");
        return text("no rate");
    };
    Money rate;
    EXPECT_EQ(rates.GetValue("USD", "KWD", rate), OnLineExRates::DEZA_SUCCEEDED);
    EXPECT_EQ(rate, Money::fromText("0.3071"));
    EXPECT_EQ(rates.GetValue("EUR", "KWD", rate), OnLineExRates::DEZA_NO_DATA_AVAILABLE);
    EXPECT_EQ(rate, Money(-2));
    EXPECT_EQ(rates.GetValue("U&D", "K#D", rate), OnLineExRates::DEZA_NO_DATA_AVAILABLE);
    EXPECT_EQ(rate, Money());
    EXPECT_EQ(stub.requests.last(), "/exrate/exrate.asp?from=U%26D&to=K%23D");

    // Codes whose joined length is not 6 download nothing.
    const qsizetype asked = stub.requests.size();
    try {
        rates.GetValue("US", "KWD", rate);
        ADD_FAILURE() << "no error raised";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), OnLineExRates::kBadCodesError);
        EXPECT_EQ(e.description(), "Call GetValue() before DEZA_Convert()!");
    }
    EXPECT_EQ(stub.requests.size(), asked);
}

// A failed download (an error status, no answer in time) asks the caller's
// question; giving up leaves the rate as it was, trying again can succeed.
TEST_F(OnLineExRatesTest, AFailedDownloadAsksAndGivingUpKeepsTheRate) {
    rates.setTimeout(300);
    int served = 0;
    stub.answer = [&](const QString&) -> std::optional<StubHttpServer::Answer> {
        ++served;
        if (served == 1) return StubHttpServer::Answer{"busy", 503};
        if (served == 2) return std::nullopt;  // hangs past the time-out
        return text("|3.25|");
    };
    QStringList asked;
    bool again = false;
    rates.setRetryQuestion([&](const QString& failure) {
        asked << failure;
        return again;
    });
    Money rate = Money::fromText("1.5");
    EXPECT_EQ(rates.GetValue("KWD", "USD", rate), OnLineExRates::DEZA_NO_DATA_AVAILABLE);
    EXPECT_EQ(rate, Money::fromText("1.5"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Unable to download data from website!\n[ ")) << asked[0].toStdString();

    again = true;
    EXPECT_EQ(rates.GetValue("KWD", "USD", rate), OnLineExRates::DEZA_SUCCEEDED);
    EXPECT_EQ(rate, Money::fromText("3.25"));
    EXPECT_EQ(asked.size(), 2);  // the hanging request
    EXPECT_EQ(served, 3);
}

TEST_F(OnLineExRatesTest, NoServiceAddressDownloadsNothing) {
    IniFile::write("ExchangeRates", "RateService", QString());
    IniFile::write("ExchangeRates", "CurrencyListService", QString());
    Money rate = Money(4);
    EXPECT_EQ(rates.GetValue("KWD", "USD", rate), OnLineExRates::DEZA_NO_DATA_AVAILABLE);
    EXPECT_EQ(rate, Money(4));
    EXPECT_FALSE(rates.GetCurrencyCodes());
    EXPECT_TRUE(stub.requests.isEmpty());
}

// The list replaces CurCodes in page order, keeping the words of a code that
// stays; an unreadable page or option keeps the previous list.
TEST_F(OnLineExRatesTest, CurrencyListReplacesCurCodesOrKeepsThePreviousOne) {
    conn().execute("DELETE FROM CurCodes");
    conn().execute("INSERT INTO CurCodes (Code, ISO, Description, Currency, Cnge) VALUES "
                   "('USD', 'USD', 'Dollar', 'Dollars', 'Cents'), ('INR', 'INR', 'Rupee', 'Rupees', 'Paise')");
    const QStringList before = currencies();
    QByteArray page;
    stub.answer = [&](const QString& target) -> std::optional<StubHttpServer::Answer> {
        if (target != "/m5?a=1&s=GBP&t=USD") return StubHttpServer::Answer{"", 404};
        return StubHttpServer::Answer{page};
    };

    for (const char* bad : {"<html>no list</html>",
                            "<select name=s><option selected value=GBP>Pound</option><option value=AED></option>"
                            "<select name=t>"}) {
        page = bad;
        EXPECT_FALSE(rates.GetCurrencyCodes()) << bad;
        EXPECT_EQ(currencies(), before) << bad;
    }

    page = "<select name=s><option selected value=GBP>British Pound</option><option value=AED>UAE Dirham</option>"
           "<option value=USD>US Dollar</option></select><select name=t><option value=EUR>Euro</option>";
    EXPECT_TRUE(rates.GetCurrencyCodes());
    EXPECT_EQ(currencies(), QStringList({"GBP|GBP|British Pound|", "AED|AED|UAE Dirham|", "USD|USD|US Dollar|Dollars"}));
    EXPECT_TRUE(conn().errors().isEmpty());
}

// A code the service no longer lists stays, as it was, while anything names
// it: a document, a posting, a held bill, a cheque, a rate or the company's
// own currency. One nothing names goes.
TEST_F(OnLineExRatesTest, ACodeSomethingNamesOutlivesTheRefresh) {
    struct Case {
        const char* sql;   // `?` the code
        const char* undo;  // takes the naming row away again
    } const cases[] = {
        {"INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, CurrencyCode, Cancelled) "
         "VALUES (901, 'SI', 901, '2026-04-02', ?, 1)",
         "DELETE FROM TransactionMaster WHERE CurrencyCode = ?"},
        {"INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, CurrencyCode) VALUES ('2026-04-02', 1, 'JE', 901, 'CA', ?)",
         "DELETE FROM GeneralLedger WHERE CurrencyCode = ?"},
        {"INSERT INTO onhold_bi (Issue_Code, CurrencyCode) VALUES (901, ?)", "DELETE FROM onhold_bi WHERE CurrencyCode = ?"},
        {"INSERT INTO ChequesRcvd (chequeno, transtype, currencycode) VALUES ('901', 'CR', ?)",
         "DELETE FROM ChequesRcvd WHERE currencycode = ?"},
        {"INSERT INTO ExRates (Scode, Dcode, Rate) VALUES (?, 'USD', 1.372519)", "DELETE FROM ExRates WHERE Scode = ?"},
        {"INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', ?, 0.728593)", "DELETE FROM ExRates WHERE Dcode = ?"},
        {"UPDATE Company SET LocalCurrency = ?", "UPDATE Company SET LocalCurrency = NULL WHERE LocalCurrency = ?"},
        {"UPDATE Company SET CurrencyCode = ?", "UPDATE Company SET CurrencyCode = NULL WHERE CurrencyCode = ?"},
    };
    ASSERT_EQ(std::ssize(cases), std::ssize(CodeNamers::kCurrencyNamers));
    const QVariant local = conn().scalar("SELECT LocalCurrency FROM Company");
    const QVariant code = conn().scalar("SELECT CurrencyCode FROM Company");
    stub.answer = [&](const QString&) -> std::optional<StubHttpServer::Answer> {
        return StubHttpServer::Answer{"<select name=s><option selected value=GBP>British Pound</option>"
                                      "<option value=USD>US Dollar</option></select><select name=t>"};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        conn().execute("DELETE FROM CurCodes");
        conn().execute("INSERT INTO CurCodes (Code, ISO, Description, Currency, Cnge) VALUES "
                       "('USD', 'USD', 'Dollar', 'Dollars', 'Cents'), ('ZZZ', 'ZZZ', 'Named land', 'Zeds', 'Zents'), "
                       "('ZZY', 'ZZY', 'Plain land', 'Wyes', 'Wents')");
        conn().execute(c.sql, {QStringLiteral("ZZZ")});
        EXPECT_TRUE(rates.GetCurrencyCodes());
        QStringList now = currencies();
        now.sort();
        EXPECT_EQ(now, QStringList({"GBP|GBP|British Pound|", "USD|USD|US Dollar|Dollars", "ZZZ|ZZZ|Named land|Zeds"}));
        conn().execute(c.undo, {QStringLiteral("ZZZ")});
        EXPECT_TRUE(rates.GetCurrencyCodes());
        EXPECT_EQ(currencies(), QStringList({"GBP|GBP|British Pound|", "USD|USD|US Dollar|Dollars"})) << "nothing names it now";
    }
    conn().execute("UPDATE Company SET LocalCurrency = ?, CurrencyCode = ?", {local, code});
    EXPECT_TRUE(conn().errors().isEmpty());
}

// A list refresh started while one is downloading returns at once.
TEST_F(OnLineExRatesTest, ARefreshDuringARefreshReturnsAtOnce) {
    std::optional<bool> inner;
    stub.answer = [&](const QString&) -> std::optional<StubHttpServer::Answer> {
        if (!inner) inner = rates.GetCurrencyCodes();
        return text("<select name=s><option selected value=GBP>Pound</option><select name=t>");
    };
    EXPECT_TRUE(rates.GetCurrencyCodes());
    ASSERT_TRUE(inner);
    EXPECT_TRUE(*inner);
    EXPECT_EQ(stub.requests.size(), 1);
    EXPECT_TRUE(rates.GetCurrencyCodes());  // and the next one runs
    EXPECT_EQ(stub.requests.size(), 2);
}
