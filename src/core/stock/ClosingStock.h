#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QString>

class Connection;

// Stock valued at the rates it came in at.
//
// A batch's receipt groups are its TransactionDetail lines on receipt documents
// (not cancelled, dated within a range, of the receipt types), grouped by
// BatchCode, Bonus, PCode, Rate and cf (an empty cf counting as 1, as the saves
// take it), taken in ascending order of Bonus, Rate, cf. A group has a base
// quantity (sum of Qty x cf + FreeQty, free goods counted singly) and a unit rate
// (Rate / cf; 0 when the rate is empty or cf is 0). A quantity q is valued by
// taking the groups in order while q is above 0: a group smaller than what is
// left adds its whole quantity at its unit rate, otherwise what is left at its
// unit rate; the group's quantity is then taken off q. Stock that the groups do
// not cover adds nothing.

// The receipt groups of the documents of `types` (a list of quoted type codes)
// dated from ? to ? (the first two parameters), as a derived table: PCode,
// BatchCode, Bonus, Rate, cf, BaseQty. `extraWhere` (" AND ...") narrows the
// lines; the documents are read from the tables named (the company's own by
// default), a master aliased m and its lines d.
QString receiptGroupsQuery(const QString& types, const QString& extraWhere = QString(),
                           const QString& masterTable = QStringLiteral("TransactionMaster"),
                           const QString& detailTable = QStringLiteral("TransactionDetail"));
// The receipt types the closing stock is valued against.
inline const QString kClosingReceiptTypes = QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX'");

// The closing stock on `to`: every batch (of a product whose group exists) with
// a balance above 0 over its Inventory rows up to `to`, valued against the
// receipts of types "OS", "PI", "SR", "IR", "EX" dated from `from` to `to`.
// A failure is shown (information box, "Corvena") and gives 0.
Money GiveClosingStockValue(const QDate& from, const QDate& to);
Money GiveClosingStockValue(Connection& conn, const QDate& from, const QDate& to);

// The stock on hand at the start of `date`, valued in the same way. On the
// period start (gPeriodFrom): the opening stock (column OS) of Inventory rows
// of that very day, against receipts of types "OS" and " " of that day. On any
// other day: every movement before it, against receipts of types "OS", "PI",
// "SR", "IR", "EX" dated before it.
// A failure is shown (information box, "Corvena") and gives 0.
Money FindOpStk(const QDate& date);
Money FindOpStk(Connection& conn, const QDate& date, const QDate& periodFrom);

// The value of `quantity` base units of one batch, against the receipts of types
// "OS", "PI", "SR", "IR", "EX", "ST" dated from the period start (gPeriodFrom)
// to `date`, in fixed point. `quantity` receives what is left: above 0 the part
// the receipts did not cover, else how far the last group went past it, negated.
// While receipt groups exist, the busy pointer is set (Screen::setMousePointer;
// setting it back to Screen::vbDefault is the caller's task).
// A failure is shown (information box, "Corvena") and gives 0.
Money GiveBatchStockOn(const QString& productCode, const QString& batchCode, const QDate& date, Quantity& quantity);
Money GiveBatchStockOn(Connection& conn, const QDate& periodFrom, const QString& productCode,
                       const QString& batchCode, const QDate& date, Quantity& quantity);
