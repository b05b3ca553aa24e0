#pragma once

#include <QStringList>

class Connection;

// Whether a company database's books and stock agree with themselves, as every
// save must leave them. Each rule is one set-based query:
//
// - every voucher of GeneralLedger (one VType and VNo) has its debits equal to
//   its credits, except the kinds that post one side by design: the opening
//   balances "JP" (one line per ledger), the opening stock "OS" (the "OPSTK"
//   debit alone) and the purchase estimation "PP" (its purchase and party
//   pair at different figures and its round-off, without the taxes,
//   discounts and adjustments that would make up the difference);
// - every ledger's running Balance (null counting 0) equals the debits less
//   the credits of its GeneralLedger lines (its opening balance is one of
//   them, a "JP" line), and no line names a ledger that does not exist;
// - every batch's running Stock equals the balance of its Inventory rows over
//   every date and depot (in-columns less out-columns, base units), its OPS
//   equals the sum of those rows' OS column, every product's running stock is
//   the sum of its batches', and no Inventory row names a missing batch;
// - every transactionmaster row has lines and every transactiondetail row its
//   master row;
// - every GeneralLedger line of a trading-document type has its document;
//   every live document of a kind that posts has lines in GeneralLedger, and
//   no cancelled document keeps any.
namespace BooksCheck {

// One text per broken rule, naming the rule and the rows that break it (the
// first few, and how many there are); empty when everything agrees.
QStringList violations(Connection& conn);

// The trading-document types (transactionmaster.TransType) and, of them, those
// whose live documents post to GeneralLedger.
extern const QStringList kDocumentTypes;
extern const QStringList kPostingTypes;
// The GeneralLedger voucher types whose lines need not balance.
extern const QStringList kOneSidedTypes;

}  // namespace BooksCheck
