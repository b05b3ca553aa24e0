#include "core/books/OpeningBalanceRows.h"

void OpeningBalanceRows::add(LedgerLines& lines, int slNo, const QVariant& date, qint64 vno, const QString& ledCode,
                             Money signedAmount, const QVariantList& extra, bool movesBalance) {
    if (signedAmount.isZero()) return;
    lines.add({slNo, date, kVoucherType, vno, ledCode, kParticulars, signedAmount.abs(), signedAmount.isPositive(),
               extra, movesBalance});
}
