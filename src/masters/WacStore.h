#pragma once

#include "core/db/Outcome.h"
#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// One line of a purchase invoice as the landed-cost window shows it: the
// stored values as text, the batch's two sales rates from the line's own batch.
//
// The landed-cost window reads a purchase invoice (the lines' own batch rates) and spreads the expenses of
// its complete add/less rows (Less rows taken off) afresh over the lines at each change, whole: by the
// lines' quantities or amounts, each share rounded once and the paisa left on the last line
// (`masters/WacStore`); a document is saved and deleted in one transaction (`tblwacmaster`,
// `tblwacdetails`; the delete also empties `tblwac-product` and `tblwac-hist-stock` and takes back "WC"
// ledger lines of its number).
struct WacReceiptLine {
    QString code, name, batch, qty, cf, rate, discount, tax, mrp, amount, salesRate, salesRate1, salesRate2;
};

// A purchase invoice ("PI") as the landed-cost window loads it: the header's
// texts, its figures and its lines in line order.
struct WacReceipt {
    QString code;  // transactionmaster.Code
    QString date;  // "dd/MMM/yyyy"
    QString depot, party, purchase, remarks, currency, exRate, partyVNo;
    Quantity totalQty;
    Money gross, discount, tax, net;
    std::optional<Money> grandTotal;  // the party's credit on the invoice, when posted
    QList<WacReceiptLine> lines;
};

// One row of the add/less expenses grid, as typed.
struct WacExpenseRow {
    QString addLess, account, amount, party, dueDays;
};

// A landed-cost document as the window saves it. `rows` holds, per product
// line, the cells saved as PCode, BatchCode, TotAmt, TotTax, TotDisc, AdjAmt,
// PMper, PMAmt, SalesRate, SalesRate1, SalesRate2 (texts; empty cells stored
// as nothing).
struct WacDocument {
    int number = 0;
    QDate date;
    QString receiptType;  // "PI" or "MR"
    QString receiptCode;
    QString basis;  // "Qty" or "Amt"
    Money marginPercent, marginAmount, expenses, adjustment, containerCost;
    QList<QStringList> rows;
};

// The landed-cost window's reads, figures and saves (frmWAC). The document's
// tables are tblwacmaster and tblwacdetails, which it writes, and the two it
// only deletes from, `tblwac-product` and `tblwac-hist-stock`.
namespace WacStore {

inline const QString kCaption = QStringLiteral("Weighted Average Costing");
// The sixteen expense heads of the add/less grid, in list order.
const QStringList& expenseHeads();

// The purchase invoice of that number, none when there is none.
std::optional<WacReceipt> loadReceipt(Connection& conn, int number);

// The largest saved WAC voucher number plus 1 (1 for none).
int nextNumber(Connection& conn);
// The receipt number a saved document was made for, none without one.
std::optional<QString> receiptOf(Connection& conn, int number);

// An add/less row counts once its Add/Less, head, party, a non-zero amount and
// non-zero due days are all given.
bool rowComplete(const WacExpenseRow& row);
// The expenses of the complete rows, Less rows taken off.
Money expensesTotal(const QList<WacExpenseRow>& rows);

struct SpreadLine {
    Quantity qty;
    Money amount;
};
struct SpreadShare {
    QString expense;  // the Exp. Amt cell
    QString total;    // the Total cell: the line's amount and its share
};
// The expense spread over the lines in proportion to their quantity or to
// their amount, each share at the company's decimals (one rounding), the
// shares adding up to the expense: what the rounding leaves goes onto the last
// line that takes a share. Throws ConversionError("Division by zero") when the
// lines' quantities (or amounts) come to nothing.
QList<SpreadShare> spread(const QList<SpreadLine>& lines, Money expense, bool byQuantity);
// The margin of a line's Total at `percent` per cent as plain number text;
// none when the Total is not a number.
std::optional<QString> marginAmount(const QString& total, const QString& percent);

// Saves the document in one transaction under the next internal code; the
// number is the one given unless another document took it meanwhile, then the
// next free one (`savedNumber` tells which).
Outcome save(Connection& conn, const WacDocument& doc, int* savedNumber = nullptr);
// Deletes the document of that number, with the ledger lines of type "WC"
// carrying its number (their balances taken back), in one transaction.
Outcome remove(Connection& conn, int number);

}  // namespace WacStore
