#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The older sales return's rules on plain values: when a returned line counts
// as expired, and the question its save asks about a fine for such lines.
namespace OlderReturnRules {

// A batch is expired on the voucher date when that date lies after the last
// day of its expiry month (the day the batch's expiry date holds; a date
// inside the month is taken to its month's end). A batch without an expiry
// date never expires.
bool expiredOn(const QDate& expiry, const QDate& voucherDate);

// The question asked before a return with expired lines is saved, naming
// their products in grid order.
QString fineQuestion(const QStringList& expiredNames);

}  // namespace OlderReturnRules
