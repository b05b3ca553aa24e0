#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>

// Day, words and logout services. The object holds no state; callers keep one
// per window and any instance serves.
class clsDays {
public:
    // The last day of a month as "dd/MMM/yyyy" text ("29/Feb/2024"); firstDay
    // receives "01/MMM/yyyy". Month names are the "MMM" names of the date
    // formats; the year is its plain number (8 stays "8"). A month outside 1 to
    // 12 gives empty text and leaves firstDay as it was.
    QString Last_Day(qint16 month, qint16 year, QString& firstDay) const;

    // An amount in words with gCurrencyName first and "Only" at the end, Indian
    // scale words (Hundred, Thousand, Lakh, Crore):
    //   1234.56 -> "Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only".
    // The amount is rounded to four decimals (halves to even); the fraction is
    // cut to gDecimalPlaces digits. Exactly 0 gives "Zero."; a negative amount,
    // or one whose whole part is above 99,99,99,99,999, gives empty text.
    QString sbConvertoWords(Money amount) const;

    // The stock (base units) that a document line may take from a batch on a
    // date, optionally at one depot, with the quantity of a stock-out document
    // being saved again added back. Depot: empty text for all depots.
    Quantity CheckStock(const QString& productCode, const QString& batchCode, const QDate& date,
                      const QString& voucherNo, const QString& transType, const QString& depotCode) const;

    // Ends the logged-in state: closes every window but the main window, locks
    // the menus of gLockedMenus again (while gConn is open) and hides their
    // toolbar buttons, disables Logout and resets the main window's caption.
    // Every step goes on past a failing one.
    void sbClose() const;

    // The main window's own caption: "Corvena " + major "." minor, and "."
    // revision when the revision is not 0.
    static QString mainCaption();
};
