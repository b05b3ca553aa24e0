#include "libs/currency/OnLineExRates.h"

#include "core/db/CodeNamers.h"
#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Conversions.h"
#include "platform/ProgramError.h"
#include "platform/Settings.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kSection = QStringLiteral("ExchangeRates");

// One option of the list page: the three characters at `pos` as the code, the
// text from just after the tag's end up to the next "<" as the name.
std::optional<OnLineExRates::Option> optionAt(const QString& text, qsizetype pos) {
    static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
    OnLineExRates::Option o;
    o.code = text.mid(pos, 3).trimmed();
    if (!code.match(o.code).hasMatch()) return std::nullopt;
    const QString rest = text.mid(pos + 4);
    const qsizetype end = rest.indexOf(QLatin1Char('<'));
    if (rest.isEmpty() || end < 0) return std::nullopt;
    o.name = rest.left(end).trimmed();
    if (o.name.isEmpty() || o.name.size() > 50) return std::nullopt;
    for (const QChar c : o.name)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('>')) return std::nullopt;
    return o;
}

}  // namespace

OnLineExRates::OnLineExRates() = default;

QString OnLineExRates::downloadFailedText(int number, const QString& description) {
    return QStringLiteral("Unable to download data from website!\n[ %1 - %2 ]").arg(number).arg(description);
}

QString OnLineExRates::rateServiceBase() { return IniFile::read(kSection, QStringLiteral("RateService")).trimmed(); }

QString OnLineExRates::currencyListServiceBase() {
    return IniFile::read(kSection, QStringLiteral("CurrencyListService")).trimmed();
}

QString OnLineExRates::GetWebPage(const QString& address) {
    for (;;) {
        int number = 0;
        QString failure;
        const QUrl url(address, QUrl::StrictMode);
        if (address.isEmpty() || !url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            // Nothing to ask again: the address itself is missing or wrong.
            return QString();
        }
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs_);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = manager.get(request);
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        if (!reply->isFinished()) wait.exec(QEventLoop::ExcludeUserInputEvents);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            const QString text = QString::fromUtf8(reply->readAll());
            reply->deleteLater();
            return text;
        }
        number = reply->error() != QNetworkReply::NoError ? int(reply->error()) : status;
        failure = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                            : QStringLiteral("HTTP status %1").arg(status);
        reply->deleteLater();
        if (!retry_ || !retry_(downloadFailedText(number, failure))) return QString();
    }
}

Money OnLineExRates::GiveRateValue(const QString& response) {
    const qsizetype first = response.indexOf(QLatin1Char('|'));
    if (first < 0) return Money();
    const qsizetype second = response.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0) return Money();
    const QString text = response.mid(first + 1, second - first - 1).trimmed();
    // A number with an exponent ("12e3") is a number too. A text with
    // thousands separators ("1,250") gives 0, not the 1 before its comma: a
    // rate cut short would be taken as the service's.
    static const QRegularExpression exponent(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)[eE][+-]?[0-9]{1,3}")));
    try {
        if (isNumericText(text)) return Money::fromLeadingNumber(text);
        if (exponent.match(text).hasMatch()) return Money::fromDouble(text.toDouble());
    } catch (const std::exception&) {
    }
    return Money();
}

OnLineExRates::DEZA_CONVERT_RESPONSE OnLineExRates::GetValue(const QString& SourceCur, const QString& destCur,
                                                             Money& destination_currency_units) {
    if ((SourceCur + destCur).size() != 6) throw ProgramError(badCodesText(), kBadCodesError);
    QUrl url(rateServiceBase());
    url.setPath(QStringLiteral("/exrate/exrate.asp"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), QString::fromLatin1(QUrl::toPercentEncoding(SourceCur)));
    query.addQueryItem(QStringLiteral("to"), QString::fromLatin1(QUrl::toPercentEncoding(destCur)));
    url.setQuery(query);
    const QString response = rateServiceBase().isEmpty() ? QString() : GetWebPage(url.toString(QUrl::FullyEncoded));
    busy_ = false;
    if (response.isEmpty()) return DEZA_NO_DATA_AVAILABLE;
    destination_currency_units = GiveRateValue(response);
    return destination_currency_units > Money() ? DEZA_SUCCEEDED : DEZA_NO_DATA_AVAILABLE;
}

std::optional<QList<OnLineExRates::Option>> OnLineExRates::readCurrencyOptions(const QString& page) {
    const QString sourceMark = QStringLiteral("<select name=s>");
    const qsizetype s = page.indexOf(sourceMark);
    if (s < 0) return std::nullopt;
    const QString text = page.mid(s + sourceMark.size());
    const qsizetype t = text.indexOf(QStringLiteral("<select name=t>"));
    if (t < 0) return std::nullopt;
    const QString selectedMark = QStringLiteral("<option selected value=");
    const qsizetype selected = text.indexOf(selectedMark);
    if (selected < 0 || selected > t) return std::nullopt;
    QList<Option> options;
    const auto first = optionAt(text, selected + selectedMark.size());
    if (!first) return std::nullopt;
    options << *first;
    const QString optionMark = QStringLiteral("<option value=");
    for (qsizetype q = text.indexOf(optionMark); q >= 0 && q < t; q = text.indexOf(optionMark, q + 1)) {
        const auto o = optionAt(text, q + optionMark.size());
        if (!o) return std::nullopt;
        options << *o;
    }
    return options;
}

bool OnLineExRates::writeCurrencies(const QList<Option>& options) {
    if (!conn_) return false;
    return saveInTransaction(*conn_, [&] {
               // What a code already listed keeps besides its name.
               struct Kept {
                   QVariant currency, cnge, symbol, units;
               };
               QHash<QString, Kept> kept;
               Recordset rs = conn_->openRecordset(
                   QStringLiteral("SELECT Code, Currency, Cnge, Symbol, cngeUnits FROM CurCodes"));
               for (; !rs.eof(); rs.moveNext())
                   kept.insert(rs.value(0).toString().trimmed().toUpper(),
                               {rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
               // A code the service no longer lists stays while anything
               // names it (CodeNamers::kCurrencyNamers); the listed ones are
               // written afresh.
               QStringList listed;
               QVariantList values;
               for (const Option& o : options) {
                   listed << QStringLiteral("?");
                   values << o.code;
               }
               conn_->execute(QStringLiteral("DELETE FROM CurCodes WHERE Code IN (%1) OR Code IS NULL OR NOT %2")
                                  .arg(listed.isEmpty() ? QStringLiteral("NULL") : listed.join(QStringLiteral(", ")),
                                       CodeNamers::namedSql(CodeNamers::kCurrencyNamers, QStringLiteral("CurCodes.Code"))),
                              values);
               QStringList rows;
               values.clear();
               for (const Option& o : options) {
                   const Kept k = kept.value(o.code, {QString(), QString(), QString(), 100});
                   rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
                   values << o.code << o.code << o.name << k.currency << k.cnge << k.symbol << k.units;
               }
               conn_->execute(QStringLiteral("INSERT INTO CurCodes (Code, ISO, Description, Currency, Cnge, Symbol, "
                                             "cngeUnits) VALUES ") +
                                  rows.join(QStringLiteral(", ")),
                              values);
           })
        .ok();
}

bool OnLineExRates::GetCurrencyCodes() {
    if (busy_) return true;
    busy_ = true;
    bool written = false;
    QUrl url(currencyListServiceBase());
    url.setPath(QStringLiteral("/m5"));
    url.setQuery(QStringLiteral("a=1&s=GBP&t=USD"));
    const QString page = currencyListServiceBase().isEmpty() ? QString() : GetWebPage(url.toString());
    if (!page.isEmpty())
        if (const auto options = readCurrencyOptions(page); options && !options->isEmpty())
            written = writeCurrencies(*options);
    busy_ = false;
    return written;
}
