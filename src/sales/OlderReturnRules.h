#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The older sales return's rules on plain values: when a returned line counts
// as expired, and the question its save asks about a fine for such lines.
//
// A line expired on the voucher date (`sales/OlderReturnRules`: after the last day of its expiry month)
// asks about a fine before the save; with `gBlnRaiseDm4Sr` the window marks it `damaged`, and the save
// writes its quantity x cf off again on a damage voucher ("DG") through `StockAdjustStore` joined to the
// return's transaction (`Transaction::JoinCaller`), at the line's rate per base unit (rate / cf), its
// number from the "DG" counter (created when missing) into the return's `DmgVNo`; its master's amount is
// its lines' total, as the damage window shows and saves it again, and it keeps the return's invoice
// (`RefNo`) and salesman (`Repcode`), handed to `StockAdjustStore::save` as a `RaisingDocument`. A re-save and a cancel
// remove that damage voucher with its stock first, through the same store (a cancelled return's `DmgVNo`
// becomes 0); the "DG" counter is locked with the return's own. Free units are stored (`FreeQty`) and
// moved only with `gSalesFree` on, or for lines that came stored with them (a recall, an invoice copied;
// `keepsFreeGoods_`), so a re-save or a cancel takes back exactly what the save moved.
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
