#include "core/books/ExchangeRateLookup.h"

#include "core/db/Connection.h"

std::optional<ExchangeRateLookup::StoredRate> ExchangeRateLookup::find(Connection& conn, const QString& from,
                                                                       const QString& to) {
    // Both directions in one query; the direct row wins. A stored rate of 0
    // or below (an import's; the exchange-rate window refuses one) is no rate.
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT Rate, Scode = ? AS direct FROM ExRates "
                       "WHERE ((Scode = ? AND Dcode = ?) OR (Scode = ? AND Dcode = ?)) AND Rate > 0 "
                       "ORDER BY direct DESC LIMIT 1"),
        {from, from, to, to, from});
    if (rs.eof()) return std::nullopt;
    return StoredRate{rs.value(0).toString().trimmed(), rs.value(1).toInt() == 0};
}

std::optional<Money> ExchangeRateLookup::convert(Connection& conn, Money amount, const QString& from,
                                                 const QString& to) {
    const auto stored = find(conn, from, to);
    if (!stored) return std::nullopt;
    const Money rate = Money::fromLeadingNumber(stored->rate);
    if (rate <= Money()) return std::nullopt;
    return stored->reversed ? amount / rate : amount * rate;
}
