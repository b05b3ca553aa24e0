#pragma once

#include "core/db/Outcome.h"

#include <QList>
#include <QString>

class Connection;

// The next numbers of the twenty voucher codes of "Set voucher numbers": each
// code's type-3 ParamList counter holds the last number given, so the next
// voucher takes counter + 1. Numbers compare as numbers everywhere.
namespace VoucherNumbers {

struct VoucherCode {
    QString code;
    QString caption;
    bool inLedger;  // GeneralLedger (VType) rather than TransactionMaster (TransType)
};

// The twenty codes in box order.
const QList<VoucherCode>& codes();

// The number shown for the code at `index`: the counter's numeric maximum + 1;
// for PR, PI and PP at least the largest number in use + 1. When
// `inUseFailure` is given, a failed read of the numbers in use gives the
// counter + 1 and the failure's text there (else the failure is thrown).
qint64 shown(Connection& conn, int index, QString* inUseFailure = nullptr);

// Stores typed - 1 as the counter of every code, in one transaction, after
// checking each typed number in box order: a number below the next free one
// that a voucher of the code uses, or 0, is refused and nothing is stored.
// `refusedBox` receives the index of the refused box (-1 when none).
Outcome apply(Connection& conn, const QList<qint64>& typed, int* refusedBox = nullptr);

}  // namespace VoucherNumbers
