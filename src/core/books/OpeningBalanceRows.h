#pragma once

#include "core/books/LedgerLines.h"
#include "core/numbers/Money.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// A ledger's opening-balance rows: "JP" vouchers' GeneralLedger lines whose
// Particulars is kParticulars. The ledger master reads, shows and edits a
// ledger's opening balance by this text; every writer of opening-balance rows
// (the ledger master, the ledger import, the year end's opening entries) adds
// them here, on the ledgers' lines, so they carry the one text.
//
// A ledger's opening-balance row is added through `OpeningBalanceRows::add`
// (`core/books/OpeningBalanceRows.h`, voucher type "JP", Particulars "[Opening Balance]", the text the
// ledger master reads and edits it by): the ledger master, the import and the year end all write them
// there (the year end's without moving balances, which it restates from the lines after). A line carries
// one side; a stored line that carries both (or a debit of 0 beside its credit, as older writers left
// some) is taken back by its debit less its credit, so the balances end as they were before the voucher.
//
// A connection of its own to the new database then writes the new year in one transaction: one "JP" 1
// opening entry per balance-sheet ledger (the result in "CF"; a code naming no ledger after them) through
// `OpeningBalanceRows`, running balances, the bills as the new year's opening bills (LedBalanceDet, with
// their due days) and beside them, for a debtor or creditor, each voucher's lines that are no bill and
// settle none (a receipt or payment on account, a note, a journal) as one item of its type, number and own
// date, which no receipt or payment is offered to settle, so the ageing reports age it as the closing year
// did, the cheques as cheque records under voucher number 0 dated the new year's first day, one opening
// `Inventory` row per product, batch and depot, batch and product stock and `OPS`, one opening-stock
// voucher per depot through `OpeningStockStore` (`insertVoucherRows`, `insertVoucherLines`, `restate`, so
// its amount and its "OPSTK" debit follow its lines), the counters and the next period
// (`FinancialPeriod::nextPeriod` and `save`, which runs the slab periods on). Every statement is set-based
// and strict; any failure drops the new database and names the stage. The open company is only read.
// `bench/company` times the run and the stock corrector against their bare statements.
namespace OpeningBalanceRows {

inline const QString kVoucherType = QStringLiteral("JP");
inline const QString kParticulars = QStringLiteral("[Opening Balance]");

// Adds the ledger's opening-balance row of "JP" `vno` to `lines`: the signed
// amount (a debit above 0, a credit below) on its side, the lines' extra
// columns from `extra`; `movesBalance` false for a balance the ledger holds
// already. An amount of 0 adds nothing.
void add(LedgerLines& lines, int slNo, const QVariant& date, qint64 vno, const QString& ledCode, Money signedAmount,
         const QVariantList& extra, bool movesBalance = true);

}  // namespace OpeningBalanceRows
