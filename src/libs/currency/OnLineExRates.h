#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QString>

#include <QList>

#include <functional>
#include <optional>

class Connection;

// Reads exchange rates and the list of currencies from two web services.
//
// The services' base addresses (scheme and host) are installation settings:
// the ini file's section "ExchangeRates", keys "RateService" and
// "CurrencyListService", both empty until set. The rate service answers
// "/exrate/exrate.asp?from=SRC&to=DST" with a text holding the rate between two
// bars ("|0.3071|"); the list service's page "/m5?a=1&s=GBP&t=USD" offers the
// currencies as the options of its source list.
//
// Nothing downloaded is run or kept as it came: a rate is read as one number
// between bars, a currency as a code of three capital letters and a plain name.
// Codes go into addresses percent-encoded. The object works on the connection
// it is given (no connection string, so no password ever reaches it).
//
// A download that fails (no answer within the time-out, a refused connection,
// an HTTP error) asks the question the caller installed with
// setRetryQuestion: true downloads again, false gives up (the answer then
// counts as empty). Without a question a failed download gives up at once.
//
// The exchange-rate library (`libs/currency`, `OnLineExRates`) downloads rates and the currency list with
// Qt Network from the base addresses in the ini file's section "ExchangeRates"; its tests answer from a
// local stub server (`tests/support/StubHttpServer.h`).
class OnLineExRates {
public:
    enum DEZA_CONVERT_RESPONSE {
        DEZA_SUCCEEDED = 0,
        DEZA_FAILED = 1,
        DEZA_NO_DATA_AVAILABLE = 2,
        DEZA_BUSY_PROCESSING = 3,
        DEZA_INVALID_PARAMETER = 4,
    };

    // The error GetValue raises for codes whose joined length is not 6.
    static constexpr int kBadCodesError = int(0x80040016u);
    static QString badCodesText() { return QStringLiteral("Call GetValue() before DEZA_Convert()!"); }

    // The message of a failed download, for the retry question's box.
    static QString downloadFailedText(int number, const QString& description);

    OnLineExRates();

    // The company connection the currency list is written on (not owned).
    void setConnection(Connection* conn) { conn_ = conn; }
    // Milliseconds a download may take before it counts as failed (5000).
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    // Asked with the failure's text after each failed download.
    void setRetryQuestion(std::function<bool(const QString& failure)> question) { retry_ = std::move(question); }

    // The rate of one unit of `SourceCur` in `destCur` into
    // `destination_currency_units`: DEZA_SUCCEEDED when it is above 0, else
    // DEZA_NO_DATA_AVAILABLE. An empty answer leaves the units as they were
    // (DEZA_NO_DATA_AVAILABLE). Codes whose joined length is not 6 raise a
    // ProgramError (kBadCodesError, badCodesText()) and download nothing.
    DEZA_CONVERT_RESPONSE GetValue(const QString& SourceCur, const QString& destCur, Money& destination_currency_units);

    // Replaces CurCodes by the service's currency list (its preselected option
    // first, then the others in page order) in one transaction: Code and ISO
    // take the code, Description the name; a code already listed keeps its
    // other columns (currency words, symbol, units); a code no longer listed
    // stays, as it was, while anything of CodeNamers::kCurrencyNamers names
    // it. True when the list was
    // written. A page without the list, an unreadable option or a failed
    // write keeps the previous list. A call made while another is running
    // returns true at once.
    bool GetCurrencyCodes();

    // The rate read out of a rate-service answer: the number between the first
    // two bars, 0 when there are no two bars or no number between them.
    static Money GiveRateValue(const QString& response);

    // The currencies of a list page, in order, or none when the page has no
    // source list or one of its options is unreadable.
    struct Option {
        QString code;
        QString name;
    };
    static std::optional<QList<Option>> readCurrencyOptions(const QString& page);

    // The services' base addresses as installed.
    static QString rateServiceBase();
    static QString currencyListServiceBase();

private:
    QString GetWebPage(const QString& address);
    bool writeCurrencies(const QList<Option>& options);

    Connection* conn_ = nullptr;
    int timeoutMs_ = 5000;
    bool busy_ = false;
    std::function<bool(const QString&)> retry_;
};
