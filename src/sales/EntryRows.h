#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// When a line of the sales window's payments grid is complete.
//
// A payment row names its cash or bank ledger by code (`Payment::ledgerCode`); a code no ledger has stops
// the save. The payment grid's rows go with Delete in the mode list and Shift+Delete in the other editors
// (`PayDeleteRow`, `PaySlNoRow`, the only row emptied); a mode chosen with Enter proposes the row's
// account (a card's only card bank, the "Bank" setting for a cheque, the one cash account straight on to
// the amount), a card's type starts at "Visa Card", an amount taken with Enter is written with three
// decimals (one past 9999999999.99 refused as every amount box refuses it, the row keeping its amount: the
// invoice's `limitedEditors`); each editor's arrows move along the row as its mode takes cells. Its save
// asks the credit limit right after the party (before the lines), and the budget and the stock before
// refusing a future date (`VoucherFrame::futureDateLast`). A quantity spread over batches leaves the
// cursor on the last line's quantity (`blnGotoLastQty`). Card numbers are kept by their last four digits
// from the moment they are typed.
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
// Whether a payment row's date cell holds a date: a day by "dd/MMM/yyyy", "dd/MM/yyyy" or "yyyy-MM-dd",
// or a month by "MM/yyyy" or "MMM/yyyy" (a card's expiry), spaces around it aside.
bool isDate(const QString& text);
// The modes of the grid's Mode list.
bool isCardMode(const QString& mode);
bool isCashMode(const QString& mode);

}  // namespace EntryRows
