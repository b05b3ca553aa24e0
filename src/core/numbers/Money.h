#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

// Exact decimal figures with four decimals: a signed 64-bit count of
// ten-thousandths. Two kinds share the arithmetic and stay apart in the type
// system: `Money` (amounts, rates, percentages) and `Quantity` (stock figures:
// quantities, free quantities, conversion factors). A quantity never reads as
// money; a rate times a quantity is money.
//
// Columns holding them are DECIMAL(18,4) (quantities also DECIMAL(18,3)); values
// go to the server as exact text (toSql()) and come back as exact text (the
// connection reads DECIMAL columns with high precision).
//
// Conversions round halves to even at the fourth decimal, on the decimal form of
// the value (so 0.00005 becomes 0.0000 and 0.00015 becomes 0.0002). Arithmetic
// that leaves the range throws ConversionError("Overflow").
//
// Every amount, rate and percentage that is added, compared, rounded or stored is a `Money`
// (`core/numbers/Money.h`): a signed 64-bit count of ten-thousandths, read from text, whole numbers or
// doubles rounding halves to even at the fourth decimal, with overflow and division by zero raised as
// `ConversionError`. Stock figures (quantities, free quantities, conversion factors) are a `Quantity`, the
// same exact arithmetic as a type of its own: a quantity never converts to money, and a rate times a
// quantity is money. Their constructors from whole numbers and doubles are explicit and a flag is none.
// The procedures of `books` and `stock` take and return them (`GiveBalance`, `sbUpdateLedBalance`,
// `ChkBalance`, `sbUpdateStock`, `GiveClosingStockValue`, `sbTaxBreakup`, ...); a double remains only for
// measures that are not money (twips, chart scales) and at an outer signature the system fixes
// (`sbUpdateLedBalance`'s double form, the currency converter's double properties), converted at once. A
// result set reads figures with `money(column)` and `quantity(column)`, never through a double; number
// texts shown at up to three decimals round on their exact digits (`formatFixedExact`). Every money, rate
// and quantity column of the template is DECIMAL (18,4 for amounts and rates, 18,3 for stock quantities,
// 19,6 for the rate table's exchange rates); values are bound as exact text (`toSql()`), cast to DECIMAL
// where the server computes with them, and read back as exact text. A running balance that would pass
// 99999999999999.9999 is refused with a message and nothing changes.
namespace decimal4 {

using Raw = std::int64_t;
inline constexpr Raw Scale = 10000;

// Whole units; throws ConversionError("Overflow") out of range.
Raw fromUnits(std::int64_t units);
Raw fromUnsignedUnits(std::uint64_t units);
Raw fromDouble(double value);
std::optional<Raw> parse(const QString& text);
Raw fromText(const QString& text);
Raw fromVariant(const QVariant& value);
Raw fromLeadingNumber(const QString& text);

QString toString(Raw raw);
QString toString(Raw raw, int decimals);
QString toSqlText(Raw raw);

Raw roundedHalfEven(Raw raw, int decimals);
Raw roundedHalfAway(Raw raw, int decimals);
Raw negate(Raw a);
Raw add(Raw a, Raw b);
Raw subtract(Raw a, Raw b);
Raw multiply(Raw a, Raw b);        // both scaled; halves to even
Raw multiplyWhole(Raw a, std::int64_t n);
Raw divide(Raw a, Raw b);          // both scaled; halves to even
Raw divideWhole(Raw a, std::int64_t n);
Raw divideRoundedHalfAway(Raw a, Raw b, int decimals);  // both scaled; one rounding

}  // namespace decimal4

template <class Kind>
class Decimal4 {
public:
    using Raw = decimal4::Raw;
    static constexpr Raw Scale = decimal4::Scale;

    constexpr Decimal4() = default;
    // Whole units: Money(5) is 5.0000.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    constexpr explicit Decimal4(I units) : raw_(wholeUnits(units)) {}
    // Rounds halves to even at the fourth decimal; NaN, infinities and values out
    // of range throw ConversionError.
    explicit Decimal4(double value) : raw_(decimal4::fromDouble(value)) {}
    // A flag is no amount: the truth of a value as a number goes through fromVariant.
    explicit Decimal4(bool) = delete;

    static constexpr Decimal4 fromRaw(Raw tenThousandths) {
        Decimal4 m;
        m.raw_ = tenThousandths;
        return m;
    }
    static Decimal4 fromUnits(std::int64_t units) { return fromRaw(decimal4::fromUnits(units)); }
    static Decimal4 fromDouble(double value) { return fromRaw(decimal4::fromDouble(value)); }
    // Reads a whole text as a number ("12.5", " -0.00005 ", "1e3" not accepted);
    // no value when the text is not one number. Digits beyond the fourth decimal
    // round halves to even.
    static std::optional<Decimal4> parse(const QString& text) {
        const auto r = decimal4::parse(text);
        if (!r) return std::nullopt;
        return fromRaw(*r);
    }
    // Like parse(); a text that is not a number throws ConversionError("Type mismatch").
    static Decimal4 fromText(const QString& text) { return fromRaw(decimal4::fromText(text)); }
    // Null counts as 0; texts through fromText, doubles through fromDouble, whole
    // numbers exactly, a flag as the program's truth value (-1 or 0), a Money or
    // Quantity by its figure.
    static Decimal4 fromVariant(const QVariant& value) { return fromRaw(decimal4::fromVariant(value)); }
    // The leading-number rule (Val) applied to a text, then rounded: "12.5kg" is 12.5.
    static Decimal4 fromLeadingNumber(const QString& text) { return fromRaw(decimal4::fromLeadingNumber(text)); }

    constexpr Raw raw() const { return raw_; }
    // For outer signatures and measures only; never sum or compare the result.
    double toDouble() const { return double(raw_) / double(Scale); }
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    bool isPositive() const { return raw_ > 0; }
    // True when the figure fits a DECIMAL(18,4) column (at most 99999999999999.9999 either way).
    bool fitsColumn() const { return raw_ <= kColumnMax && raw_ >= -kColumnMax; }
    static constexpr Decimal4 columnMax() { return fromRaw(kColumnMax); }

    // The shortest text: "12.5", "12", "-0.0001".
    QString toString() const { return decimal4::toString(raw_); }
    // Exactly `decimals` (0 to 4) decimals, rounded halves away from zero as the
    // "0.00" display format does ("12.50"); decimals 0 gives "12".
    QString toString(int decimals) const { return decimal4::toString(raw_, decimals); }
    // Exact text with four decimals ("12.5000"), the form bound to SQL.
    QString toSqlText() const { return decimal4::toSqlText(raw_); }
    QVariant toSql() const { return QVariant(toSqlText()); }

    // Rounded to `decimals` places (0 to 4), halves to even.
    Decimal4 roundedHalfEven(int decimals) const { return fromRaw(decimal4::roundedHalfEven(raw_, decimals)); }
    // Rounded to `decimals` places (0 to 4), halves away from zero.
    Decimal4 roundedHalfAway(int decimals) const { return fromRaw(decimal4::roundedHalfAway(raw_, decimals)); }
    Decimal4 abs() const { return raw_ < 0 ? -*this : *this; }
    // This figure divided by `divisor`, rounded once to `decimals` places (0 to 4),
    // halves away from zero, as the display formats round a quotient.
    Decimal4 dividedHalfAway(Decimal4 divisor, int decimals) const {
        return fromRaw(decimal4::divideRoundedHalfAway(raw_, divisor.raw_, decimals));
    }

    Decimal4 operator-() const { return fromRaw(decimal4::negate(raw_)); }
    Decimal4& operator+=(Decimal4 o) {
        raw_ = decimal4::add(raw_, o.raw_);
        return *this;
    }
    Decimal4& operator-=(Decimal4 o) {
        raw_ = decimal4::subtract(raw_, o.raw_);
        return *this;
    }
    friend Decimal4 operator+(Decimal4 a, Decimal4 b) { return a += b; }
    friend Decimal4 operator-(Decimal4 a, Decimal4 b) { return a -= b; }
    // Products and quotients round halves to even at the fourth decimal.
    friend Decimal4 operator*(Decimal4 a, Decimal4 b) { return fromRaw(decimal4::multiply(a.raw_, b.raw_)); }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    friend Decimal4 operator*(Decimal4 a, I n) {
        return fromRaw(decimal4::multiplyWhole(a.raw_, std::int64_t(n)));
    }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    friend Decimal4 operator*(I n, Decimal4 a) {
        return a * n;
    }
    // Division by zero throws ConversionError("Division by zero").
    friend Decimal4 operator/(Decimal4 a, Decimal4 b) { return fromRaw(decimal4::divide(a.raw_, b.raw_)); }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    friend Decimal4 operator/(Decimal4 a, I n) {
        return fromRaw(decimal4::divideWhole(a.raw_, std::int64_t(n)));
    }

    friend constexpr bool operator==(Decimal4 a, Decimal4 b) = default;
    friend constexpr std::strong_ordering operator<=>(Decimal4 a, Decimal4 b) = default;

private:
    template <std::integral I>
    static constexpr Raw wholeUnits(I units) {
        if constexpr (std::is_signed_v<I> && sizeof(I) < sizeof(Raw))
            return Raw(units) * Scale;  // cannot leave the range
        else if constexpr (std::is_signed_v<I>)
            return decimal4::fromUnits(units);
        else
            return decimal4::fromUnsignedUnits(std::uint64_t(units));
    }

    static constexpr Raw kColumnMax = 999'999'999'999'999'999;
    Raw raw_ = 0;
};

struct MoneyKind;
struct QuantityKind;
// Amounts, rates and percentages.
using Money = Decimal4<MoneyKind>;
// Stock figures: quantities, free quantities, conversion factors.
using Quantity = Decimal4<QuantityKind>;

// What a quantity costs at a rate: rate x quantity, halves to even.
inline Money operator*(Money rate, Quantity quantity) { return Money::fromRaw(decimal4::multiply(rate.raw(), quantity.raw())); }
inline Money operator*(Quantity quantity, Money rate) { return rate * quantity; }
// The rate of one unit: amount / quantity, halves to even.
inline Money operator/(Money amount, Quantity quantity) {
    return Money::fromRaw(decimal4::divide(amount.raw(), quantity.raw()));
}

Q_DECLARE_METATYPE(Money)
Q_DECLARE_METATYPE(Quantity)
