#pragma once

#include <QString>

// The base units a stored document line moved, as the save of its kind moves
// them:
// - excess, shortage and damage ("EX", "SH", "DG"): the quantity as stored
//   (base units);
// - opening stock, material receipts, internal receipts and issues and stock
//   transfers ("OS", "MR", "IR", "II", "ST"): the quantity x cf, free goods
//   moving none;
// - every other kind (purchases and their returns, sales invoices and returns,
//   counter sales, delivery notes): the quantity x cf and the free quantity,
//   which every line keeps in base units.
// Which documents moved stock at all (not cancelled, not made from a note or a
// receipt) is the reader's to say; the stock corrector and the transaction
// analysis both count a line's units here.
//
// What each column of TransactionDetail holds is written beside its schema,
// db/schema/transactiondetail.sql; what a recall reads of it, in
// core/books/StoredDocumentLine.h.
namespace MovedQuantity {

// The expression for documents of one type, over the line aliased `d`.
QString of(const QString& transType, const QString& d = QStringLiteral("d"));

// The expression for a line of any type: its master aliased `m`, the line `d`.
QString sql(const QString& m = QStringLiteral("m"), const QString& d = QStringLiteral("d"));

}  // namespace MovedQuantity
