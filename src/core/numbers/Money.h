#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

// Fixed-point amount with four decimals: a signed 64-bit count of
// ten-thousandths. Money columns are DECIMAL(18,4); values go to the server as
// exact text (toSql()) and come back as exact text (the connection reads
// DECIMAL columns with high precision).
//
// Conversions into Money round halves to even at the fourth decimal, on the
// decimal form of the value (so 0.00005 becomes 0.0000 and 0.00015 becomes 0.0002).
// Arithmetic that leaves the range throws ConversionError("Overflow").
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    // Whole units: Money(5) is 5.0000.
    constexpr Money(int units) : raw_(std::int64_t(units) * Scale) {}

    static constexpr Money fromRaw(std::int64_t tenThousandths) {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    static Money fromUnits(std::int64_t units);
    // Rounds halves to even at the fourth decimal; NaN, infinities and values out
    // of range throw ConversionError.
    static Money fromDouble(double value);
    // Reads a whole text as a number ("12.5", " -0.00005 ", "1e3" not accepted);
    // no value when the text is not one number. Digits beyond the fourth decimal
    // round halves to even.
    static std::optional<Money> parse(const QString& text);
    // Like parse(); a text that is not a number throws ConversionError("Type mismatch").
    static Money fromText(const QString& text);
    // Null counts as 0; texts through fromText, doubles through fromDouble,
    // whole numbers exactly.
    static Money fromVariant(const QVariant& value);
    // The leading-number rule (Val) applied to a text, then rounded: "12.5kg" is 12.5.
    static Money fromLeadingNumber(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(Scale); }
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }

    // The shortest text: "12.5", "12", "-0.0001".
    QString toString() const;
    // Exactly `decimals` (0 to 4) decimals, rounded halves away from zero as the
    // "0.00" display format does ("12.50"); decimals 0 gives "12".
    QString toString(int decimals) const;
    // Exact text with four decimals ("12.5000"), the form bound to SQL.
    QString toSqlText() const;
    QVariant toSql() const { return QVariant(toSqlText()); }

    // Rounded to `decimals` places (0 to 4), halves to even.
    Money roundedHalfEven(int decimals) const;
    // Rounded to `decimals` places (0 to 4), halves away from zero.
    Money roundedHalfAway(int decimals) const;
    Money abs() const;

    Money operator-() const;
    Money& operator+=(Money o);
    Money& operator-=(Money o);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // Products and quotients round halves to even at the fourth decimal.
    friend Money operator*(Money a, Money b);
    friend Money operator*(Money a, std::int64_t n);
    friend Money operator*(std::int64_t n, Money a) { return a * n; }
    friend Money operator*(Money a, int n) { return a * std::int64_t(n); }
    friend Money operator*(int n, Money a) { return a * std::int64_t(n); }
    // Division by zero throws ConversionError("Division by zero").
    friend Money operator/(Money a, Money b);
    friend Money operator/(Money a, std::int64_t n);
    friend Money operator/(Money a, int n) { return a / std::int64_t(n); }

    friend constexpr bool operator==(Money a, Money b) = default;
    friend constexpr std::strong_ordering operator<=>(Money a, Money b) = default;

private:
    std::int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Money)
