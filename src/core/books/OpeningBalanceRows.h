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
