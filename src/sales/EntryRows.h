#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>

// When a line of the sales window's adjustments or payments grid is complete,
// and what the complete lines add up to.
namespace EntryRows {

struct Adjustment {
    QString addLess;  // "Add" or "Less"
    QString account;  // ledger name
    QString amount;   // cell text
};

// The first line that is not complete: an amount of 0, an empty account or
// Add/Less, or the bill's own party as account. -1 when every line is complete.
int firstOpenAdjustment(const QList<Adjustment>& rows, const QString& partyName);
// "Add" lines plus, "Less" lines minus.
Money adjustmentsTotal(const QList<Adjustment>& rows);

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
