#include "accounts/ChequeStore.h"

#include "accounts/ReceiptStore.h"
#include "core/books/ChequeRows.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/VoucherCounter.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"

#include <QVariant>

#include <optional>

namespace {

using LedgerSql::dateOrNull;
using LedgerSql::textOrNull;

// The next number of the voucher type, as the receipt and payment vouchers take
// it (the counter, locked, passing numbers already stored); the largest stored
// number plus 1 when the company has no counter row.
qint32 nextVoucherNo(Connection& conn, const QString& type) {
    if (const auto next = nextReceiptNo(conn, type)) return *next;
    return takeLedgerVoucherNumber(conn, type);
}

std::optional<QString> refusalOf(const HeldCheque& c) {
    if (c.partyCode.trimmed().isEmpty() || c.bankCode.trimmed().isEmpty())
        return QStringLiteral("A submitted cheque needs its party and bank.");
    if (c.amount <= Money())
        return QStringLiteral("A cheque whose amount is not above zero cannot be submitted.");
    if (!c.submittedDate.isValid() || (c.rcvdDate.isValid() && c.rcvdDate > c.submittedDate))
        return QStringLiteral("A submitted cheque needs a submitted date not before its received date.");
    return std::nullopt;
}

void post(Connection& conn, const QString& mode, const HeldCheque& c, qint32 vno) {
    const QString type = ChequeStore::voucherType(mode);
    const bool receipt = mode == QLatin1String("CR");
    // Line 1 is credited, line 2 debited: a receipt credits the party and debits
    // the bank, a payment credits the bank and debits the party.
    const QString& creditCode = receipt ? c.partyCode : c.bankCode;
    const QString& creditParticulars = receipt ? c.bankName : c.partyName;
    const QString& debitCode = receipt ? c.bankCode : c.partyCode;
    const QString& debitParticulars = receipt ? c.partyName : c.bankName;
    LedgerLines lines({QStringLiteral("Narration"), QStringLiteral("ExRate"), QStringLiteral("CurrencyCode"),
                       QStringLiteral("TVType"), QStringLiteral("TVNo")});
    const QVariantList extra{c.remarks, c.exRate.toSql(), textOrNull(c.currencyCode), QStringLiteral(""), 0};
    lines.add({1, c.submittedDate, type, vno, creditCode, creditParticulars, c.amount, false, extra});
    lines.add({2, c.submittedDate, type, vno, debitCode, debitParticulars, c.amount, true, extra});
    lines.write(conn);

    ChequeRecord record;
    record.transType = type;
    record.vno = vno;
    record.date = c.submittedDate;
    record.bankLedCode = c.bankCode;
    record.comments = QStringLiteral("");
    ChequeLine line;
    line.slNo = 1;
    line.ledCode = c.partyCode;
    line.amount = c.amount;
    line.tvType = QStringLiteral("");
    line.tvNo = QStringLiteral("");
    line.chequeNo = c.chequeNo;
    line.chequeDate = c.chequeDate;
    line.narration = QStringLiteral("");
    line.remark = c.remarks;
    record.lines << line;
    writeChequeRecord(conn, record);
    // The counter holds the last number used; it never moves down.
    executeStrict(conn,
                  QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? "
                                 "AND CAST(COALESCE(ParamValue, '0') AS SIGNED) <= ?"),
                  {QString::number(vno), type, vno - 1});
}

}  // namespace

namespace ChequeStore {

QString voucherType(const QString& mode) {
    return mode == QLatin1String("CP") ? QStringLiteral("BP") : QStringLiteral("BR");
}

int menuId(const QString& mode) { return mode == QLatin1String("CP") ? 203 : 202; }

QList<HeldCheque> load(Connection& conn, const QString& mode) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT c.rcvddate, c.bankledcode, b.LedName AS BankName, c.partyledcode, p.LedName AS PartyName, "
                       "c.amount, c.chequeno, c.chequedate, c.remarks, c.currencycode, c.Exrate FROM chequesrcvd c "
                       "LEFT JOIN AccountLedger b ON b.LedCode = c.bankledcode "
                       "LEFT JOIN AccountLedger p ON p.LedCode = c.partyledcode "
                       "WHERE c.transtype = ? ORDER BY c.chequedate, c.rcvddate"),
        {mode});
    QList<HeldCheque> out;
    for (; !rs.eof(); rs.moveNext()) {
        HeldCheque c;
        c.rcvdDate = rs.value(QStringLiteral("rcvddate")).toDate();
        c.bankCode = rs.text(QStringLiteral("bankledcode"));
        c.bankName = rs.text(QStringLiteral("BankName"));
        c.partyCode = rs.text(QStringLiteral("partyledcode"));
        c.partyName = rs.text(QStringLiteral("PartyName"));
        c.amount = rs.money(QStringLiteral("amount"));
        c.chequeNo = rs.text(QStringLiteral("chequeno"));
        c.chequeDate = rs.value(QStringLiteral("chequedate")).toDate();
        c.remarks = rs.text(QStringLiteral("remarks"));
        c.currencyCode = rs.text(QStringLiteral("currencycode"));
        c.exRate = rs.money(QStringLiteral("Exrate"));
        out << c;
    }
    return out;
}

Outcome save(Connection& conn, const QString& mode, const QList<HeldCheque>& loaded, const QList<HeldCheque>& rows,
             SaveResult* result) {
    for (const HeldCheque& c : rows)
        if (c.submitted)
            if (const auto why = refusalOf(c)) return Outcome::failure(*why);
    SaveResult local;
    OutcomeRefusal refuse;
    const QString type = voucherType(mode);
    const Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        local = SaveResult{};
        // The counters of the vouchers the submitted cheques are posted as, then
        // their ledgers, before any is written (the order every save locks them).
        QStringList ledgers;
        for (const HeldCheque& c : rows)
            if (c.submitted) ledgers << c.partyCode << c.bankCode;
        if (!ledgers.isEmpty()) {
            lockCounters(conn, {type, QStringLiteral("PDCCode"), QStringLiteral("ChqCode")});
            lockLedgerRows(conn, ledgers);
        }
        for (const HeldCheque& c : loaded) {
            const int gone = conn.execute(
                QStringLiteral("DELETE FROM chequesrcvd WHERE transtype = ? AND rcvddate <=> ? AND COALESCE(bankledcode, '') = ? "
                               "AND COALESCE(partyledcode, '') = ? AND COALESCE(amount, 0) = CAST(? AS DECIMAL(18,4)) AND chequeno = ? "
                               "AND chequedate <=> ? AND COALESCE(remarks, '') = ? AND COALESCE(currencycode, '') = ? "
                               "AND COALESCE(Exrate, 0) = CAST(? AS DECIMAL(19,4)) LIMIT 1"),
                {mode, dateOrNull(c.rcvdDate), c.bankCode, c.partyCode, c.amount.toSql(), c.chequeNo,
                 dateOrNull(c.chequeDate), c.remarks, c.currencyCode, c.exRate.toSql()});
            if (gone != 1)
                return refuse(QStringLiteral("The held cheques were changed in another window since this one was "
                                             "opened. Close the register and open it again."));
        }
        for (const HeldCheque& c : rows) {
            if (!c.submitted) {
                executeStrict(conn,
                              QStringLiteral("INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, "
                                             "chequeno, chequedate, transtype, remarks, currencycode, Exrate) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {dateOrNull(c.rcvdDate), c.bankCode, c.partyCode, c.amount.toSql(), c.chequeNo.trimmed(),
                               dateOrNull(c.chequeDate), mode, c.remarks, c.currencyCode, c.exRate.toSql()});
                continue;
            }
            const qint32 vno = nextVoucherNo(conn, type);
            post(conn, mode, c, vno);
            local.posted << vno;
        }
        return true;
    });
    if (!out.ok()) return refuse.orSaved(out);
    if (result) *result = local;
    return out;
}

Outcome deleteAll(Connection& conn, const QString& mode) {
    return saveInTransaction(
        conn, [&] { conn.execute(QStringLiteral("DELETE FROM chequesrcvd WHERE transtype = ?"), {mode}); });
}

}  // namespace ChequeStore
