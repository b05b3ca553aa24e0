#include "stock/InternalVoucherStore.h"

#include "core/books/BillBounds.h"
#include "core/numbers/Rounding.h"
#include "stock/StockVoucherStore.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/state/ProgramState.h"

#include <algorithm>

namespace {

void addCode(QStringList* list, const QString& code) {
    if (list && !code.isEmpty() && !list->contains(code)) list->append(code);
}

}  // namespace

Money InternalLine::amount() const { return lineAmount(rate, qty); }

Money InternalVoucher::net() const { return documentTotal(lines); }

Money InternalVoucher::adjustTotal() const {
    Money total;
    for (const InternalAdjustment& a : adjustments) total += a.add ? a.amount : Money() - a.amount;
    return total;
}

std::optional<InternalVoucherStore::SettingsLedger> InternalVoucherStore::settingsLedger() const {
    const QVariant v = conn_.scalar(
        QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? AND ParamType = 4"), {type_.settingsParam});
    // A blank value names no ledger: lines posted to ledger "" would belong to nobody.
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    SettingsLedger s;
    s.code = v.toString().trimmed();
    s.name = ledgerName(s.code);
    return s;
}

QString InternalVoucherStore::ledgerName(const QString& ledCode) const {
    const QVariant v = conn_.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = ?"), {ledCode});
    return v.isNull() ? QString() : v.toString();
}

QStringList InternalVoucherStore::shortProducts(const InternalVoucher& voucher) const {
    QStringList shortList;
    for (const InternalLine& l : voucher.lines) {
        const Quantity stock =
            computeCheckStock(conn_, l.productCode.trimmed(), l.batchCode.trimmed(), voucher.date,
                              QString::number(voucher.number), type_.transType, QString::number(voucher.depot));
        if (stock - l.baseQty() < Quantity()) shortList << l.productCode.trimmed();
    }
    return shortList;
}

void InternalVoucherStore::undoStock(int code, const QDate& date, qint16 depot, QStringList* codes) {
    takeBackStoredLines(conn_, code, true, [&](const QString& p, const QString& b, Quantity q) {
        moveLineStock(conn_, Movement::TakeBack, date, p, b, depot, type_.column, q, type_.undoSign);
    }, codes);
}

void InternalVoucherStore::reverseLedgerLines(int number, QStringList* ledgers) {
    removeLedgerLines(conn_, type_.transType, number, ledgers);
}

void InternalVoucherStore::postLine(LedgerLines& lines, int slNo, const QDate& date, int number, const QString& ledCode,
                                    const QString& particulars, Money amount, bool debit, const QString& narration,
                                    bool adjust, QStringList* ledgers) {
    // An add/less line is marked True (-1); the main lines keep the column's default.
    lines.add({slNo, date, type_.transType, number, ledCode, particulars, amount, debit, {narration, adjust ? -1 : 0}});
    addCode(ledgers, ledCode);
}

Outcome InternalVoucherStore::save(const InternalVoucher& voucher, bool isNew, int* savedNumber,
                                   QStringList* touchedLedgers, const StoredInternalVoucher* recalled) {
    const QString& title = type_.caption;
    if (voucher.lines.isEmpty())
        return Outcome::failure(QStringLiteral("No valid entries.The Invoice can't be saved."), title);
    if (voucher.depotLedger.trimmed().isEmpty()) return Outcome::failure(QStringLiteral("Select a Depot"), title);
    if (voucher.salesAcc.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Select a Sales Account from Settings"), title);
    if (const auto refused = BillBounds::discount(QStringLiteral("Cash Disc"), voucher.cashDisc,
                                                  voucher.net() + voucher.adjustTotal()))
        return BillBounds::refusedSave(*refused, title);
    const Money grand = voucher.grandTotal();
    if (grand.isNegative()) return Outcome::failure(QStringLiteral("Grand total can not be less than zero"), title);
    // Every adjustment names a ledger: a line posted to no ledger would unbalance the books.
    QStringList adjustLedgers;
    bool blankLedger = false;
    for (const InternalAdjustment& a : voucher.adjustments) {
        blankLedger = blankLedger || a.ledCode.trimmed().isEmpty();
        if (!adjustLedgers.contains(a.ledCode)) adjustLedgers << a.ledCode;
    }
    if (!adjustLedgers.isEmpty()) {
        QVariantList params;
        for (const QString& c : adjustLedgers) params << c;
        const QString marks = QStringList(adjustLedgers.size(), QStringLiteral("?")).join(QLatin1Char(','));
        const int known =
            conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM accountledger WHERE LedCode IN (%1)").arg(marks), params)
                .toInt();
        if (blankLedger || known != adjustLedgers.size())
            return Outcome::failure(QStringLiteral("An adjustment account is not a ledger of the company."), title);
    }

    QStringList ledgers;
    const StockVoucherSave how{.transType = type_.transType,
                               .caption = title,
                               .failedText = saveFailedText(),
                               .document = QStringLiteral("voucher")};
    const Outcome out = saveStockVoucher(
        conn_, how, isNew, voucher.number, recalled ? &recalled->stamp : nullptr, lineBatches(voucher.lines),
        voucher.lines.size(),
        [&](const SaveTurn& turn) {
            // The ledgers after the stock rows.
            ledgers.clear();
            QStringList ledgerRows{voucher.salesAcc, voucher.depotLedger};
            for (const InternalAdjustment& a : voucher.adjustments) ledgerRows << a.ledCode;
            if (!turn.stored) {
                lockLedgerRows(conn_, ledgerRows);
                return;
            }
            lockLedgerRows(conn_, ledgerRows + voucherLedgerCodes(conn_, type_.transType, voucher.number));
            reverseLedgerLines(voucher.number, &ledgers);
            undoStock(turn.code, turn.stored->date, turn.stored->depot, nullptr);
        },
        [&](const SaveTurn& turn) {
            const int code = turn.code, number = turn.number;
            const Money adjust = voucher.adjustTotal();
            const bool issue = type_.depotDebited();
            // The settings ledger carries the voucher less its adjustments, the depot
            // the whole grand total; the adjustment lines make up the difference.
            LedgerLines lines({QStringLiteral("Narration"), QStringLiteral("blnAdjust")});
            postLine(lines, 1, voucher.date, number, voucher.salesAcc, voucher.depotName, grand - adjust, !issue,
                     voucher.remarks, false, &ledgers);
            postLine(lines, 2, voucher.date, number, voucher.depotLedger.trimmed(), voucher.salesName, grand, issue,
                     voucher.remarks, false, &ledgers);

            for (const InternalLine& l : voucher.lines) {
                const QString p = l.productCode.trimmed();
                const QString b = l.batchCode.trimmed();
                moveLineStock(conn_, Movement::Save, voucher.date, p, b, voucher.depot, type_.column, l.baseQty(),
                              type_.saveSign);
            }
            const QString depotLed = voucher.depotLedger.trimmed();
            executeStrict(conn_,
                          QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, "
                                         "LedCodeCr, Amt, CashDisc, Remarks, dcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {code, type_.transType, number, voucher.date, issue ? depotLed : voucher.salesAcc,
                           issue ? voucher.salesAcc : depotLed, voucher.net().toSql(), voucher.cashDisc.toSql(),
                           voucher.remarks, voucher.depot});
            writeItemLines(conn_, code, voucher.lines, "cf",
                           [](const InternalLine& l) { return QVariantList{l.cf.toSql()}; });
            int adjNo = 2;
            for (const InternalAdjustment& a : voucher.adjustments) {
                // Issue: an Add is credited, a Less debited; the receipt the reverse.
                const bool debit = issue ? !a.add : a.add;
                postLine(lines, ++adjNo, voucher.date, number, a.ledCode, voucher.depotName, a.amount, debit,
                         voucher.remarks, true, &ledgers);
            }
            lines.write(conn_);
        },
        savedNumber);
    if (out.ok() && touchedLedgers) *touchedLedgers = ledgers;
    return out;
}

std::optional<StoredInternalVoucher> InternalVoucherStore::recall(int number) const {
    const Recordset m = openStoredMaster(conn_, number, type_.transType, "CashDisc, LedCodeDr, LedCodeCr");
    if (m.eof()) return std::nullopt;
    const bool issue = type_.depotDebited();
    StoredInternalVoucher v;
    readStoredMaster(conn_, m, type_.transType, v);
    v.cashDisc = m.money(QStringLiteral("CashDisc"));
    v.salesAcc = m.text(issue ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr"));

    Recordset g = conn_.openRecordset(
        QStringLiteral("SELECT g.LedCode, g.DbAmt, g.CrAmt, a.LedName FROM generalledger g "
                       "LEFT JOIN accountledger a ON a.LedCode = g.LedCode "
                       "WHERE g.VNo = ? AND g.VType = ? AND g.blnAdjust <> 0 ORDER BY g.SlNo"),
        {number, type_.transType});
    for (; !g.eof(); g.moveNext()) {
        StoredAdjustment a;
        const bool credit = g.value(QStringLiteral("DbAmt")).isNull();
        a.add = issue ? credit : !credit;
        a.ledCode = g.text(QStringLiteral("LedCode"));
        a.ledName = g.text(QStringLiteral("LedName"));
        a.amount = g.money(credit ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"));
        v.adjustments << a;
    }

    readStoredItemLines(conn_, v.code, "COALESCE(d.cf, 1) AS cf", v.lines,
                        [](const Recordset& d, StoredInternalLine& l) { l.line.cf = d.quantity(QStringLiteral("cf")); });
    return v;
}

Outcome InternalVoucherStore::remove(int number, QStringList* productCodes, QStringList* touchedLedgers,
                                     const StoredInternalVoucher* recalled) {
    QStringList ledgers;
    const StockVoucherDeletion how{
        .transType = type_.transType, .caption = type_.caption, .failsUnderCaption = true};
    const Outcome out = deleteStockVoucher(
        conn_, how, number, recalled ? &recalled->stamp : nullptr, {},
        [&](const LockedVoucher& v, QStringList* codes) {
            ledgers.clear();
            // The ledgers after the stock rows.
            lockLedgerRows(conn_, voucherLedgerCodes(conn_, type_.transType, number));
            undoStock(v.code, v.date, v.depot, codes);
            reverseLedgerLines(number, &ledgers);
        },
        productCodes);
    if (out.ok() && touchedLedgers) *touchedLedgers = ledgers;
    return out;
}
