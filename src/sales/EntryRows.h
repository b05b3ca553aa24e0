#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

// When a line of the sales window's payments grid is complete.
namespace EntryRows {

struct Payment {
    QString mode;    // column 2
    QString number;  // column 3
    QString type;    // column 4
    QString bank;    // column 5
    QString date;    // column 6
    QString amount;  // column 8
};
// Cash: an amount above 0. Card: number, type and bank, an amount above 0 and
// an expiry date. Cheque: bank, a date and an amount above 0. Nothing else.
bool paymentComplete(const Payment& p);

}  // namespace EntryRows
