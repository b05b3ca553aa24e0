#pragma once

#include "core/numbers/Money.h"

#include <QString>

#include <optional>

class Connection;

// The one look-up of the company's exchange rates (ExRates: one unit of Scode
// is worth Rate units of Dcode), shared by the currency converter window and the
// voucher windows' currency control.
//
// Exchange rates: `ExchangeRateLookup` (`core/books/ExchangeRateLookup.h`) is the one reader of a rate
// between two currencies (the stored pair, else the reversed pair read as its reciprocal), used by the
// currency control `CurrencyCvtr` and the converter window.
namespace ExchangeRateLookup {

// The stored row for (from, to), or else the row for (to, from), which the
// caller then reads as its reciprocal. The rate is the column's exact text.
// A row whose rate is not above 0 is no rate: passed over (the reversed row
// then serves, if any).
struct StoredRate {
    QString rate;
    bool reversed = false;
};
std::optional<StoredRate> find(Connection& conn, const QString& from, const QString& to);

// `amount` of currency `from` in currency `to`: times the stored rate from->to,
// or divided by the stored rate to->from. None when neither row exists or the
// rate found is not above 0.
std::optional<Money> convert(Connection& conn, Money amount, const QString& from, const QString& to);

}  // namespace ExchangeRateLookup
