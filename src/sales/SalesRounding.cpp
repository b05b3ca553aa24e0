#include "sales/SalesRounding.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"

std::optional<SalesRounding::Rounded> SalesRounding::CalcRound(Money adjustments, Money netTotal, Money addDiscount) {
    if (netTotal.isZero()) return std::nullopt;
    const Money total = (adjustments + netTotal - addDiscount).roundedHalfAway(2);
    const bool negative = total.isNegative();
    const Money size = total.abs();
    const std::int64_t whole = size.raw() / Money::Scale;
    const int cents = int((size.raw() % Money::Scale) / 100);
    const auto signedUnits = [negative](std::int64_t units) {
        return Money::fromUnits(negative ? -units : units).toString(2);
    };

    Rounded r;
    if (cents >= 50) {
        // Away from zero: up for a positive total, down for a negative one.
        r.strRoundSign = negative ? QStringLiteral("-") : QStringLiteral("+");
        r.roundOff = Money::fromRaw((100 - cents) * 100).toString(2);
        r.grandTotal = fnFormatNumber(signedUnits(whole + 1));
    } else {
        r.strRoundSign = negative ? QStringLiteral("+") : QStringLiteral("-");
        r.grandTotal = fnFormatNumber(signedUnits(whole));
        r.roundOff = fnFormatNumber(QStringLiteral("0.%1").arg(cents, 2, 10, QLatin1Char('0')));
    }
    return r;
}

QString SalesRounding::grandTotal(Money adjustments, Money netTotal, Money addDiscount) {
    return fnFormatNumber(adjustments + netTotal - addDiscount);
}

SalesRounding::Foot SalesRounding::foot(Money adjustments, Money netTotal, Money addDiscount, bool roundOff,
                                        const QString& currentGrandTotal) {
    Foot f;
    if (!roundOff) {
        f.grandTotal = grandTotal(adjustments, netTotal, addDiscount);
        return f;
    }
    f.grandTotal = currentGrandTotal;
    if (const auto r = CalcRound(adjustments, netTotal, addDiscount)) {
        f.grandTotal = r->grandTotal;
        f.roundOff = r->roundOff;
        f.strRoundSign = r->strRoundSign;
    }
    return f;
}

SalesRounding::AddDiscount SalesRounding::checkAddDiscount(const QString& boxText, Money netTotal) {
    AddDiscount result;
    const QString text = boxText.trimmed();
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    if (percent >= 0 && text.indexOf(QLatin1Char('%'), percent + 1) >= 0) {
        result.text = boxText;
        result.percentTwice = true;
        return result;
    }
    if (percent >= 0) {
        const Money p = Money::fromText(text.left(percent));
        result.text = (netTotal * p).dividedHalfAway(Money(100), 2).toString(2);
    } else {
        result.text = fnFormatNumber(Money::fromLeadingNumber(text));
    }
    return result;
}
