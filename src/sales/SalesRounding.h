#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QString>

#include <optional>

// The foot of the sales window: the additional discount and the rounding of the
// grand total (Adjustments + Net Total - Add. Discount).
class SalesRounding {
public:
    // The texts of the Round Off and Grand Total boxes and the direction of the
    // rounding ("+" up, "-" down).
    struct Rounded {
        QString roundOff;
        QString grandTotal;
        QString strRoundSign;
    };

    // Rounds the grand total to whole units: two decimals of 50 or more round up
    // (Round Off "0.00" form), less round down (Round Off and Grand Total in the
    // company's number format). A negative total rounds as its size would, the
    // sign kept: -5.70 gives -6.00, Round Off 0.30, sign "-". No value when the
    // net total is 0 (the boxes keep their texts).
    static std::optional<Rounded> CalcRound(Money adjustments, Money netTotal, Money addDiscount);

    // The grand total without rounding: fnFormatNumber(adjustments + net - discount).
    static QString grandTotal(Money adjustments, Money netTotal, Money addDiscount);

    // The grand total after any change of its parts: rounded by CalcRound when
    // rounding is on (the Round Off box and sign are then set, unless the net total
    // is 0), otherwise grandTotal().
    struct Foot {
        QString grandTotal;
        std::optional<QString> roundOff;
        QString strRoundSign;
    };
    static Foot foot(Money adjustments, Money netTotal, Money addDiscount, bool roundOff,
                     const QString& currentGrandTotal);

    // The additional-discount box checked: an amount ("5" -> fnFormatNumber) or a
    // percentage of the net total ("12.5%" of 80.00 -> "10.00"). A second "%"
    // leaves the text as typed and asks for the message. A text before the "%"
    // that is not a number fails.
    struct AddDiscount {
        QString text;             // the box's new text
        bool percentTwice = false; // "% is specified more than once": nothing else changed
    };
    static AddDiscount checkAddDiscount(const QString& boxText, Money netTotal);
    static QString percentTwiceMessage() { return QStringLiteral("% is specified more than once"); }
};
