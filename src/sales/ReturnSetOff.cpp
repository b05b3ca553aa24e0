#include "sales/ReturnSetOff.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"
#include "sales/SalesDocument.h"

namespace {

QString returnWord(qint64 returnNo) { return QStringLiteral("Sales return ") + QString::number(returnNo); }

// A return's amount as the invoice shows and keeps it: at the company's decimals.
Money shownAmount(Money amount) { return Money::fromLeadingNumber(fnFormatNumber(amount)); }

// The first invoice not cancelled, other than `invoiceNo`, that sets off the return; 0 for none.
qint64 invoiceSettingOff(Connection& conn, qint64 returnNo, qint64 invoiceNo) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT MIN(VNo) FROM TransactionMaster WHERE RetVno = ? AND "
                                                  "TransType = 'SI' AND VNo <> ? AND COALESCE(Cancelled, 0) = 0"),
                                   {returnNo, invoiceNo});
    return v.isNull() ? 0 : v.toLongLong();
}

}  // namespace

namespace ReturnSetOff {

Verdict check(Connection& conn, qint64 returnNo, qint64 invoiceNo, const QString& partyCode, bool lock) {
    Verdict v;
    if (returnNo <= 0) return v;
    // Read as locked: the return as it stands now, whatever this transaction read before.
    Recordset r = conn.openRecordset(
        QStringLiteral("SELECT Amt, COALESCE(Cancelled, 0) AS Cancelled, COALESCE(LedCodeCr, '') AS Party, "
                       "COALESCE(LedCodeCr, '') = ? AS SameParty FROM TransactionMaster WHERE TransType = 'SR' AND "
                       "VNo = ? ORDER BY Code LIMIT 1") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {partyCode.trimmed(), returnNo});
    if (r.eof()) {
        v.refusal = QStringLiteral("There is no ") + returnWord(returnNo).toLower() + QStringLiteral(" to set off.");
        return v;
    }
    if (r.value(QStringLiteral("Cancelled")).toInt() != 0) {
        v.refusal = returnWord(returnNo) + QStringLiteral(" is cancelled: it cannot be set off.");
        return v;
    }
    if (r.value(QStringLiteral("SameParty")).toInt() == 0) {
        const QString party = r.text(QStringLiteral("Party")).trimmed();
        const QVariant name =
            conn.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ? ORDER BY LedCode LIMIT 1"),
                        {party});
        const QString named = name.isNull() || name.toString().trimmed().isEmpty()
                                  ? party
                                  : name.toString().trimmed() + QStringLiteral(" (") + party + QLatin1Char(')');
        v.refusal = returnWord(returnNo) + QStringLiteral(" is of ") + named +
                    QStringLiteral(": only a return of the invoice's own party is set off against it.");
        return v;
    }
    if (const qint64 other = invoiceSettingOff(conn, returnNo, invoiceNo)) {
        v.refusal = returnWord(returnNo) + QStringLiteral(" is set off against invoice ") + QString::number(other) +
                    QStringLiteral(" already.");
        return v;
    }
    v.amount = shownAmount(r.money(QStringLiteral("Amt")));
    return v;
}

qint64 settingInvoice(Connection& conn, qint64 returnNo) { return invoiceSettingOff(conn, returnNo, 0); }

QString cancelRefusalText(qint64 returnNo, qint64 invoiceNo) {
    return returnWord(returnNo) + QStringLiteral(" is set off against invoice ") + QString::number(invoiceNo) +
           QStringLiteral(": cancel that invoice, or take the return off it, first.");
}

std::optional<QString> saveRefusal(Connection& conn, const SalesDocument& doc, qint64 voucherNo, bool isNew) {
    if (doc.type == QLatin1String("SI") && doc.returnNo > 0) {
        const Verdict v = check(conn, doc.returnNo, voucherNo, doc.partyCode, true);
        if (!v.amount) return v.refusal;
        if (*v.amount != doc.returnAmount)
            return returnWord(doc.returnNo) + QStringLiteral(" comes to ") + fnFormatNumber(*v.amount) +
                   QStringLiteral(" now: type its number again.");
        return std::nullopt;
    }
    if (doc.type != QLatin1String("SR") || isNew) return std::nullopt;
    // The return as just written, against the invoice that sets it off.
    Recordset s = conn.openRecordset(
        QStringLiteral("SELECT s.VNo, s.RetAmt, r.Amt, COALESCE(s.LedCodeDr, '') = COALESCE(r.LedCodeCr, '') AS SameParty "
                       "FROM TransactionMaster s JOIN TransactionMaster r ON r.TransType = 'SR' AND r.VNo = s.RetVno "
                       "WHERE s.RetVno = ? AND s.TransType = 'SI' AND COALESCE(s.Cancelled, 0) = 0 "
                       "ORDER BY s.VNo LIMIT 1"),
        {voucherNo});
    if (s.eof()) return std::nullopt;
    if (s.value(QStringLiteral("SameParty")).toInt() != 0 &&
        shownAmount(s.money(QStringLiteral("Amt"))) == s.money(QStringLiteral("RetAmt")))
        return std::nullopt;
    return returnWord(voucherNo) + QStringLiteral(" is set off against invoice ") +
           s.text(QStringLiteral("VNo")) + QStringLiteral(" at ") + fnFormatNumber(s.money(QStringLiteral("RetAmt"))) +
           QStringLiteral(": its party and amount stay as they are while that invoice stands.");
}

std::optional<QString> cancelRefusal(Connection& conn, const QString& type, qint64 voucherNo) {
    if (type != QLatin1String("SR")) return std::nullopt;
    if (const qint64 invoice = settingInvoice(conn, voucherNo)) return cancelRefusalText(voucherNo, invoice);
    return std::nullopt;
}

}  // namespace ReturnSetOff
