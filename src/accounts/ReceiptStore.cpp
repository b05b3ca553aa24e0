#include "accounts/ReceiptStore.h"

#include "core/books/BillAdjustment.h"
#include "core/books/BudgetQuestion.h"
#include "core/books/ChequeRows.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/VoucherCounter.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QVariant>

namespace {


using LedgerSql::textOrNull;

// Gives back what the stored receipt took: the running balances of its lines and
// the opening-bill balances its party lines moved. Then its lines go.
void undoLedgerLines(Connection& conn, const QString& type, qint32 vno) {
    unsettleOpeningBills(conn, type, vno, voucherKind(type).payment);
    removeLedgerLines(conn, type, vno);
}

// A receipt's rows beyond its ledger lines: its cheque record and the cheques
// on it, without what the bank said of them (status, clearing date and the
// voucher that posted it), which a rewrite keeps.
const QStringList kAlsoStored{
    QStringLiteral("SELECT PDCCode, DateRcvd, BankAccount, Comments FROM PDCheques WHERE VNo = ? AND TransType = ?"),
    QStringLiteral("SELECT d.PDCCode, d.SlNo, d.LedCode, d.Amount, d.TVType, d.TVNo, d.ChqCode, d.ChqNo, d.ChqDate, "
                   "d.Narration, d.Remark FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode "
                   "WHERE p.VNo = ? AND p.TransType = ?")};

qint32 counterValue(const QVariant& v) { return qint32(Money::fromLeadingNumber(v.toString()).raw() / Money::Scale); }

}  // namespace

const VoucherKind& voucherKind(const QString& transType) {
    static const QList<VoucherKind> kinds = {
        {QStringLiteral("CR"), false, false, QStringLiteral("Cash Receipt"), QStringLiteral("Cash Receipt"),
         QStringLiteral("CashRCPT"),
         {QStringLiteral("SI"), QStringLiteral("PR"), QStringLiteral("OB-PR"), QStringLiteral("OB-SI")},
         QStringLiteral("Select a cash account"), true, 12, QStringLiteral("Cash Receipt &    (*.crz)"),
         QStringLiteral("Do you want to Delete the current record?")},
        {QStringLiteral("BR"), true, false, QStringLiteral("Bank Receipt"), QStringLiteral("Cash Receipt"),
         QStringLiteral("BankRCPT"), {QStringLiteral("SI"), QStringLiteral("PR")},
         QStringLiteral("Select a Bank account"), true, 10, QStringLiteral("Bank Receipt &    (*.brz)"),
         QStringLiteral("Do you want to Delete the current record?")},
        {QStringLiteral("CP"), false, true, QStringLiteral("Cash Payment"), QStringLiteral("Cash Payment"),
         QStringLiteral("CashPay"),
         {QStringLiteral("PI"), QStringLiteral("SR"), QStringLiteral("OB-SR"), QStringLiteral("OB-PI")},
         QStringLiteral("Select a Cash Account"), true, 11, QStringLiteral("Cash Payment &    (*.cpz)"),
         QStringLiteral("Do want to Delete the current record?")},
        {QStringLiteral("BP"), true, true, QStringLiteral("Bank Payment"), QStringLiteral("Cash Payment"),
         QStringLiteral("BankPay"), {QStringLiteral("PI"), QStringLiteral("SR")},
         QStringLiteral("Select a Bank Account"), true, 9, QStringLiteral("Bank Payment &    (*.bpz)"),
         QStringLiteral("Do want to Delete the current record?")},
    };
    for (const VoucherKind& k : kinds)
        if (k.type == transType) return k;
    return kinds.first();
}

// The ledgers a receipt's rows post to: each row's account and the cash or bank ledger.
static QStringList ledgersOf(const Receipt& r) {
    QStringList codes{r.cashLedCode};
    for (const ReceiptRow& row : r.rows) codes << row.ledCode;
    return codes;
}

std::optional<qint32> nextReceiptNo(Connection& conn, const QString& transType) {
    const QString lock = conn.inTransaction() ? QStringLiteral(" FOR UPDATE") : QString();
    Recordset counter =
        conn.openRecordset(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?") + lock, {transType});
    if (counter.eof()) return std::nullopt;
    const qint32 next = counterValue(counter.value(0)) + 1;
    const QVariant used =
        conn.scalar(QStringLiteral("SELECT 1 FROM GeneralLedger WHERE VType = ? AND VNo = ? LIMIT 1"), {transType, next});
    if (used.isNull()) return next;
    return conn.scalar(QStringLiteral("SELECT MAX(VNo) FROM GeneralLedger WHERE VType = ?"), {transType}).toInt() + 1;
}

Outcome saveReceipt(Connection& conn, const Receipt& r, const ReceiptSaveOptions& options, ReceiptSaveResult* result) {
    ReceiptSaveResult local;
    ReceiptSaveResult& res = result ? *result : local;
    res = ReceiptSaveResult{};
    OutcomeRefusal refuse;
    const VoucherKind& kind = voucherKind(r.transType);
    const bool bank = kind.bank;

    const Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        res = ReceiptSaveResult{};
        // Counters first, in key order: the voucher type's (its number, and the
        // type's turn before a stored voucher's own rows) and a bank voucher's
        // cheque codes.
        QStringList counters{r.transType};
        if (bank) counters << QStringLiteral("PDCCode") << QStringLiteral("ChqCode");
        lockCounters(conn, counters);
        qint32 vno = r.vno;
        std::optional<qint32> pdcCode;
        KeptCheques kept;  // what the bank said of the stored receipt's cheques
        if (options.isNew) {
            const auto next = nextReceiptNo(conn, r.transType);
            if (!next) return refuse(QStringLiteral("The voucher counter \"%1\" is missing.").arg(r.transType));
            vno = *next;
        } else {
            if (!options.recalled) return refuse(voucherGoneText(vno));
            const QString notRecalled =
                recalledVoucherRefusal(conn, r.transType, vno, &options.recalled->stamp, false, kAlsoStored);
            if (!notRecalled.isEmpty()) return refuse(notRecalled);
            if (bank) pdcCode = chequeRecordCode(conn, r.transType, vno);
            lockLedgerRows(conn, voucherLedgerCodes(conn, r.transType, vno) + ledgersOf(r));
            if (bank && pdcCode) removeChequeRecords(conn, r.transType, {vno}, &kept);
            undoLedgerLines(conn, r.transType, vno);
        }
        res.vno = vno;
        if (options.isNew) lockLedgerRows(conn, ledgersOf(r));

        ChequeRecord record;
        record.transType = r.transType;
        record.vno = vno;
        record.date = r.date;
        record.bankLedCode = r.cashLedCode;
        record.comments = r.comment;

        const QString comment = bank ? r.comment : r.comment.trimmed();
        const QVariant exRate = r.exRate.toSql();
        const QVariant currency = textOrNull(r.currencyCode);
        LedgerLines lines({QStringLiteral("TVType"), QStringLiteral("TVNo"), QStringLiteral("TVBillNo"),
                           QStringLiteral("Narration"), QStringLiteral("Remark"), QStringLiteral("Comment"),
                           QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")});
        clsAccount accounts(conn);
        QSet<QString> chequesOfThisVoucher;
        int slNo = 0;
        for (int i = 0; i < r.rows.size(); ++i) {
            const ReceiptRow& row = r.rows.at(i);
            ++slNo;
            const BillReferenceColumns bill = billReferenceColumns(row.billType, row.billNo);
            if (options.exceedBudget != 0 &&
                accounts.ExceedBudget(row.ledCode, row.amount, r.date, accounts.IsDebtor(row.ledCode),
                                      accounts.IsCreditor(row.ledCode)))
                res.overBudget << row.accountName;

            settleOpeningBill(conn, row.ledCode, row.billType, row.billNo, row.amount, kind.payment);

            if (bank) {
                // Payments test their cheques on every save; the voucher's own
                // earlier record is already gone on a re-save.
                if ((options.isNew || kind.payment) &&
                    (accounts.Checkchqno(r.cashLedCode, row.chequeNo) || chequesOfThisVoucher.contains(row.chequeNo))) {
                    res.refusedRow = i;
                    return refuse(QStringLiteral("This Cheque No already used, Please use another number"));
                }
                ChequeLine line;
                line.slNo = slNo;
                line.ledCode = row.ledCode;
                line.amount = row.amount;
                line.tvType = row.billType;
                line.tvNo = bill.tvBillNo.isNull() ? QString::number(bill.tvNo) : bill.tvBillNo.toString();
                if (!row.chequeNo.isEmpty()) {
                    line.chequeNo = row.chequeNo;
                    line.chequeDate = row.chequeDate;
                    chequesOfThisVoucher.insert(row.chequeNo);
                }
                line.narration = row.narration;
                line.remark = row.remarks;
                record.lines << line;
            }
            // Party line first, then the contra line; a receipt credits the party,
            // a payment debits it.
            // Each row's pair is written before the next row's budget is asked,
            // which reads the ledger's lines.
            const QVariantList extra{row.billType, bill.tvNo,      bill.tvBillNo, row.narration,
                                     row.remarks,  comment,        exRate,        currency};
            lines.add({slNo, r.date, r.transType, vno, row.ledCode, r.cashLedName, row.amount, kind.payment, extra});
            ++slNo;
            lines.add({slNo, r.date, r.transType, vno, r.cashLedCode, row.accountName, row.amount, !kind.payment, extra});
            lines.write(conn);
        }
        // The record keeps its code on a re-save; its cheques keep what the bank said of them.
        if (bank) writeChequeRecord(conn, record, &kept, pdcCode);

        if (!res.overBudget.isEmpty()) {
            const QString names = res.overBudget.join(QLatin1Char(','));
            const BudgetWording words = BudgetWording::accountsVoucher();
            if (options.exceedBudget == 2)
                return refuse(Outcome::failure(words.refuse + names, refuse.title, words.refuseIcon));
            if (options.exceedBudget == 1 && !options.budgetConfirmed) return refuse(Outcome::cancelled());
        }

        if (options.isNew)
            conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? "
                                        "AND CAST(COALESCE(ParamValue, '0') AS SIGNED) <= ?"),
                         {QString::number(vno), r.transType, vno - 1});
        return true;
    });
    return refuse.orSaved(out);
}

Outcome deleteReceipt(Connection& conn, const QString& type, qint32 vno, const std::optional<StoredReceipt>& recalled) {
    OutcomeRefusal refuse;
    const Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        // The counter the delete may give the number back to: the type's turn,
        // before the voucher's own rows, as every save takes them.
        lockCounters(conn, {type});
        if (!recalledVoucherRefusal(conn, type, vno, recalled ? &recalled->stamp : nullptr, true, kAlsoStored)
                 .isEmpty())
            return refuse(voucherChangedDeleteText(vno));
        // Then every ledger the removed lines move.
        QStringList ledgers = voucherLedgerCodes(conn, type, vno);
        QList<qint32> postedVouchers;
        std::optional<qint32> pdcCode;
        if (voucherKind(type).bank) {
            if ((pdcCode = chequeRecordCode(conn, type, vno))) {
                Recordset posted = conn.openRecordset(
                    QStringLiteral("SELECT DISTINCT GVNo FROM PDChequeDetail WHERE PDCCode = ? AND GVNo IS NOT NULL "
                                   "AND GVNo <> 0 AND GVNo <> ?"),
                    {*pdcCode, vno});
                for (; !posted.eof(); posted.moveNext()) {
                    postedVouchers << posted.value(0).toInt();
                    ledgers << voucherLedgerCodes(conn, type, postedVouchers.last());
                }
            }
        }
        lockLedgerRows(conn, ledgers);
        for (qint32 posted : postedVouchers) undoLedgerLines(conn, type, posted);
        if (pdcCode) removeChequeRecords(conn, type, {vno});
        undoLedgerLines(conn, type, vno);
        conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamValue = ?"),
                     {QString::number(vno - 1), type, QString::number(vno)});
        return true;
    });
    return refuse.orSaved(out);
}

namespace {

std::optional<StoredReceipt> readReceipt(Connection& conn, const QString& type, qint32 vno) {
    // The contra line is the debit line of a receipt and the credit line of a
    // payment; the party lines are the others.
    const VoucherKind& kind = voucherKind(type);
    const QString contraSide = kind.payment ? QStringLiteral("g.DbAmt IS NULL") : QStringLiteral("g.CrAmt IS NULL");
    const QString partySide = kind.payment ? QStringLiteral("g.CrAmt IS NULL") : QStringLiteral("g.DbAmt IS NULL");
    const QString partyAmount = kind.payment ? QStringLiteral("g.DbAmt") : QStringLiteral("g.CrAmt");
    Recordset head = conn.openRecordset(
        QStringLiteral("SELECT g.LedCode, a.LedName, g.VDate, g.Comment, g.ExRate, g.CurrencyCode FROM GeneralLedger g "
                       "LEFT JOIN AccountLedger a ON a.LedCode = g.LedCode "
                       "WHERE g.VNo = ? AND g.VType = ? AND ") + contraSide + QStringLiteral(" ORDER BY g.SlNo LIMIT 1"),
        {vno, type});
    if (head.eof()) return std::nullopt;
    StoredReceipt s;
    Receipt& r = s.receipt;
    r.transType = type;
    r.vno = vno;
    r.date = head.value(QStringLiteral("VDate")).toDate();
    r.cashLedCode = head.text(QStringLiteral("LedCode"));
    r.cashLedName = head.text(QStringLiteral("LedName"));
    r.comment = head.text(QStringLiteral("Comment"));
    r.exRate = head.money(QStringLiteral("ExRate"));
    r.currencyCode = head.text(QStringLiteral("CurrencyCode"));

    if (kind.bank) {
        Recordset cheques = conn.openRecordset(
            QStringLiteral("SELECT p.PDCCode, p.DateRcvd, p.BankAccount, p.Comments, a.LedName FROM PDCheques p "
                           "LEFT JOIN AccountLedger a ON a.LedCode = p.BankAccount "
                           "WHERE p.VNo = ? AND p.TransType = ?"),
            {vno, type});
        if (!cheques.eof()) {
            s.chequeRecord = true;
            r.date = cheques.value(QStringLiteral("DateRcvd")).toDate();
            r.cashLedCode = cheques.text(QStringLiteral("BankAccount"));
            r.cashLedName = cheques.text(QStringLiteral("LedName"));
            r.comment = cheques.text(QStringLiteral("Comments"));
            Recordset rows = conn.openRecordset(
                QStringLiteral("SELECT d.LedCode, a.LedName, d.Amount, d.TVType, d.TVNo, d.Narration, d.Remark, d.ChqNo, "
                               "d.ChqDate FROM PDChequeDetail d LEFT JOIN AccountLedger a ON a.LedCode = d.LedCode "
                               "WHERE d.PDCCode = ? ORDER BY d.SlNo"),
                {cheques.value(QStringLiteral("PDCCode"))});
            for (; !rows.eof(); rows.moveNext()) {
                ReceiptRow row;
                row.ledCode = rows.text(QStringLiteral("LedCode"));
                row.accountName = rows.text(QStringLiteral("LedName"));
                row.amount = rows.money(QStringLiteral("Amount"));
                row.billType = rows.text(QStringLiteral("TVType"));
                // The line keeps an opening bill's number as typed ("0": none), a document's as its number.
                const QVariant tv = rows.value(QStringLiteral("TVNo"));
                const QString typed = tv.toString().trimmed();
                const bool named = isOpeningBillType(row.billType) && !typed.isEmpty() && typed != QLatin1String("0");
                row.billNo = storedBillNo(tv, named ? QVariant(typed) : QVariant());
                row.narration = rows.text(QStringLiteral("Narration"));
                row.remarks = rows.text(QStringLiteral("Remark"));
                if (!rows.value(QStringLiteral("ChqNo")).isNull()) {
                    row.chequeNo = rows.text(QStringLiteral("ChqNo"));
                    row.chequeDate = rows.value(QStringLiteral("ChqDate")).toDate();
                }
                r.rows << row;
            }
            return s;
        }
    }

    Recordset rows = conn.openRecordset(
        QStringLiteral("SELECT g.LedCode, a.LedName, ") + partyAmount +
            QStringLiteral(" AS Amt, g.TVType, g.TVNo, g.TVBillNo, g.Narration, g.Remark FROM GeneralLedger g "
                           "LEFT JOIN AccountLedger a ON a.LedCode = g.LedCode "
                           "WHERE g.VNo = ? AND g.VType = ? AND ") + partySide + QStringLiteral(" ORDER BY g.SlNo"),
        {vno, type});
    for (; !rows.eof(); rows.moveNext()) {
        ReceiptRow row;
        row.ledCode = rows.text(QStringLiteral("LedCode"));
        row.accountName = rows.text(QStringLiteral("LedName"));
        row.amount = rows.money(QStringLiteral("Amt"));
        row.billType = rows.text(QStringLiteral("TVType"));
        row.billNo = storedBillNo(rows.value(QStringLiteral("TVNo")), rows.value(QStringLiteral("TVBillNo")));
        row.narration = rows.text(QStringLiteral("Narration"));
        row.remarks = rows.text(QStringLiteral("Remark"));
        r.rows << row;
    }
    return s;
}

}  // namespace

std::optional<StoredReceipt> loadReceipt(Connection& conn, const QString& type, qint32 vno) {
    std::optional<StoredReceipt> s = readReceipt(conn, type, vno);
    if (s) s->stamp = storedVoucherStamp(conn, type, vno, kAlsoStored);
    return s;
}

bool canEditReceipt(Connection& conn, const QString& type, qint32 vno) {
    const VoucherKind& kind = voucherKind(type);
    if (kind.payment) return true;
    const QString modes = kind.bank ? QStringLiteral("Mode IN ('CQ', 'CC')") : QStringLiteral("Mode = 'CA'");
    return conn.scalar(QStringLiteral("SELECT 1 FROM Payments WHERE ") + modes + QStringLiteral(" AND BRNo = ? LIMIT 1"),
                       {vno})
        .isNull();
}

QList<LedgerChoice> receivingAccounts(Connection& conn, const QString& transType) {
    return treeLedgers(conn, voucherKind(transType).bank ? QList<qint16>{10, 59} : QList<qint16>{11});
}

QStringList billNumbers(Connection& conn, const QString& billType, const QString& ledCode) {
    const bool paymentBill = billType.endsWith(QLatin1String("PI")) || billType.endsWith(QLatin1String("SR"));
    Recordset rs = billType.startsWith(QLatin1String("OB-"))
                       ? conn.openRecordset(QStringLiteral("SELECT Vno FROM LedBalanceDet WHERE LedCode = ? AND VType = ? "
                                                           "ORDER BY VDate, LENGTH(Vno), Vno, LedBalanceCode"),
                                            {ledCode, billType.mid(3, 2)})
                       : conn.openRecordset(QStringLiteral("SELECT VNo FROM TransactionMaster WHERE TransType = ? AND ") +
                                                (paymentBill ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr")) +
                                                QStringLiteral(" = ? AND Cancelled = 0 ORDER BY TransDate, VNo, Code"),
                                            {billType, ledCode});
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString().trimmed();
    return out;
}

QString partyBillNo(Connection& conn, const QString& billType, const QString& billNo) {
    if (billNo.trimmed().isEmpty()) return {};
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT RegNo FROM TransactionMaster WHERE VNo = ? AND TransType = ? LIMIT 1"),
        {leadingWholeNumber(billNo), billType});
    if (rs.eof()) return {};
    return rs.value(0).isNull() ? QStringLiteral("0") : rs.value(0).toString();
}
