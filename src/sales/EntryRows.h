#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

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
// What a row still lacks, in the order the row asks for it, by the names the
// user reads: "the mode" (no mode, or one not offered), "the number", "the card
// type", "the bank", "the date", "the amount". Cash needs an amount above 0;
// a card its number, type, bank, expiry date and an amount above 0; a cheque
// its bank, date and an amount above 0.
QStringList paymentMissing(const Payment& p);
// A row that lacks nothing.
bool paymentComplete(const Payment& p);
// The modes of the grid's Mode list.
bool isCardMode(const QString& mode);
bool isCashMode(const QString& mode);

}  // namespace EntryRows
