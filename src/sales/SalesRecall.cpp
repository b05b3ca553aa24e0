// A stored sales document read back as its window shows it again, and what it
// posted to a ledger.

#include "sales/SalesSave.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"

std::optional<SalesSave::Stored> SalesSave::recall(const QString& type, qint64 voucherNo) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, TransDate, RegNo, FVNo, RefNo, PName, dcode, Repcode, LedCodeDr, LedCodeCr, "
                       "DoctCode, AreaCode, Remarks, DueDays, Amt, CashDisc, AddDiscount, tottax, vatforfree, "
                       "CompanyLed, CurrencyCode, ExRate, Cancelled, RegYear, RetVno, RetAmt, CompDisc, CompContribution, "
                       "COALESCE(DmgVNo, 0) AS DmgVNo, "
                       "(SELECT COALESCE(SUM(COALESCE(CrAmt, 0)) - "
                       "SUM(COALESCE(DbAmt, 0)), 0) FROM GeneralLedger WHERE VType = ? AND VNo = ? AND LedCode = 'RO') "
                       "AS rndof FROM TransactionMaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {type, voucherNo, voucherNo, type});
    if (m.eof()) return std::nullopt;
    Stored s;
    s.code = m.value(QStringLiteral("Code")).toInt();
    s.date = m.value(QStringLiteral("TransDate")).toDate();
    s.regNo = m.text(QStringLiteral("RegNo"));
    s.estimationNo = m.text(QStringLiteral("FVNo"));
    s.deliveryNoteNo = m.text(QStringLiteral("RefNo"));
    s.patientName = m.text(QStringLiteral("PName"));
    s.depot = m.value(QStringLiteral("dcode"));
    s.salesmanCode = m.text(QStringLiteral("Repcode")).trimmed();
    // The older forms write the company figures, which the sales window
    // leaves null; the older estimation keeps the party as the debit side.
    s.olderForm = !m.value(QStringLiteral("CompContribution")).isNull();
    const bool partyDebit = type == QLatin1String("SI") || (type == QLatin1String("PS") && s.olderForm);
    s.partyCode = m.text(partyDebit ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr")).trimmed();
    s.doctorCode = m.text(QStringLiteral("DoctCode")).trimmed();
    s.areaCode = m.text(QStringLiteral("AreaCode")).trimmed();
    s.remarks = m.text(QStringLiteral("Remarks"));
    s.dueDays = m.value(QStringLiteral("DueDays"));
    s.netTotal = m.money(QStringLiteral("Amt"));
    s.totalDiscount = m.money(QStringLiteral("CashDisc"));
    s.addDiscount = m.money(QStringLiteral("AddDiscount"));
    s.totalTax = m.money(QStringLiteral("tottax"));
    s.vatForFree = m.money(QStringLiteral("vatforfree"));
    s.companyLedger = m.text(QStringLiteral("CompanyLed")).trimmed();
    s.currencyCode = m.text(QStringLiteral("CurrencyCode"));
    s.exRate = m.money(QStringLiteral("ExRate"));
    s.cancelledMark = m.value(QStringLiteral("Cancelled")).toInt();
    s.cancelled = s.cancelledMark == 1;
    s.roundOff = m.money(QStringLiteral("rndof"));
    s.salesAccount = m.text(partyDebit ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr")).trimmed();
    s.regYear = m.value(QStringLiteral("RegYear")).toInt();
    s.returnNo = m.value(QStringLiteral("RetVno")).toLongLong();
    s.returnAmount = m.money(QStringLiteral("RetAmt"));
    s.companyDiscount = m.money(QStringLiteral("CompDisc"));
    s.companyContribution = m.money(QStringLiteral("CompContribution"));
    s.damageNo = m.value(QStringLiteral("DmgVNo")).toLongLong();

    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.SlNo, d.PCode, p.pName, d.BatchCode, d.Qty, d.FreeQty, d.Packing, d.Rate, d.mrp, "
                       "d.grsamt, d.DosCode, d.astamt, d.RateID, d.CompContribPer, d.CompDiscPer, ") +
            ChargedTaxes::columns(QStringLiteral("d")) +
            QStringLiteral(" FROM TransactionDetail d LEFT JOIN Product p ON p.pCode = d.PCode WHERE d.Code = ? "
                           "ORDER BY d.SlNo"),
        {s.code});
    for (; !d.eof(); d.moveNext()) {
        StoredLine l;
        l.read(d);
        l.dosageCode = d.text(QStringLiteral("DosCode"));
        l.discPer = d.money(QStringLiteral("Discper"));
        l.vatPercent = d.money(QStringLiteral("vat"));
        l.astAmount = d.money(QStringLiteral("astamt"));
        l.vatAmount = d.money(QStringLiteral("vatamt"));
        if (!d.value(QStringLiteral("SalesRate")).isNull()) l.salesRate = d.money(QStringLiteral("SalesRate"));
        const QVariant rateId = d.value(QStringLiteral("RateID"));
        l.rateId = rateId.isNull() ? -1 : rateId.toInt();
        l.cf = storedWholePackFactor(d.value(QStringLiteral("cf")));
        if (!d.value(QStringLiteral("CompContribPer")).isNull())
            l.companyContribPercent = d.money(QStringLiteral("CompContribPer"));
        if (!d.value(QStringLiteral("CompDiscPer")).isNull())
            l.companyDiscPercent = d.money(QStringLiteral("CompDiscPer"));
        s.lines << l;
    }
    {
        // An add/less line is flagged (1, or -1 in an estimation), never on the party.
        Recordset a = conn_.openRecordset(
            QStringLiteral("SELECT g.LedCode, l.LedName, g.DbAmt, g.CrAmt FROM GeneralLedger g LEFT JOIN AccountLedger "
                           "l ON l.LedCode = g.LedCode WHERE g.VType = ? AND g.VNo = ? AND g.blnAdjust <> 0 "
                           "AND g.LedCode <> ? ORDER BY g.SlNo"),
            {type, voucherNo, s.partyCode});
        for (; !a.eof(); a.moveNext()) {
            StoredAdjustment adj;
            const bool credit = a.value(QStringLiteral("DbAmt")).isNull();
            adj.add = (type == QLatin1String("SR")) != credit;
            adj.ledgerCode = a.text(QStringLiteral("LedCode")).trimmed();
            adj.ledgerName = a.text(QStringLiteral("LedName"));
            adj.amount = a.money(credit ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"));
            s.adjustments << adj;
        }
    }
    Recordset p = conn_.openRecordset(
        QStringLiteral("SELECT y.Mode, y.CCNo, y.CardType, y.Bank, l.LedName, y.ExpDate, y.Verification, y.Amount "
                       "FROM Payments y "
                       "LEFT JOIN AccountLedger l ON l.LedCode = y.Bank WHERE y.VType = ? AND y.VNo = ?"),
        {type, voucherNo});
    for (; !p.eof(); p.moveNext()) {
        StoredPayment pay;
        pay.mode = paymentModeWord(p.text(QStringLiteral("Mode")));
        pay.number = p.text(QStringLiteral("CCNo"));
        pay.cardType = cardTypeWord(p.text(QStringLiteral("CardType")));
        pay.bankName = p.text(QStringLiteral("LedName"));
        pay.bankCode = p.text(QStringLiteral("Bank")).trimmed();
        pay.expiry = p.value(QStringLiteral("ExpDate")).toDate();
        pay.verification = p.text(QStringLiteral("Verification"));
        pay.amount = p.money(QStringLiteral("Amount"));
        s.payments << pay;
    }
    s.stamp = storedVoucherStamp(conn_, type, int(voucherNo), alsoStored());
    return s;
}

Money SalesSave::postedToLedger(const Stored& stored, const QString& ledCode) const {
    if (stored.cancelled) return Money();
    // The document's own lines, then those of the receipts its payment rows
    // made: cash ones are cash receipts, the others bank receipts.
    return Money::fromVariant(conn_.scalar(
        QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM ("
                       "SELECT COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) AS n FROM TransactionMaster m "
                       "JOIN GeneralLedger g ON g.VType = m.TransType AND g.VNo = m.VNo "
                       "WHERE m.Code = ? AND g.LedCode = ? "
                       "UNION ALL "
                       "SELECT COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) FROM TransactionMaster m "
                       "JOIN Payments y ON y.VType = m.TransType AND y.VNo = m.VNo AND y.BRNo > 0 "
                       "JOIN GeneralLedger g ON g.VNo = y.BRNo AND g.VType = IF(TRIM(y.Mode) = 'CA', 'CR', 'BR') "
                       "WHERE m.Code = ? AND g.LedCode = ?) t"),
        {stored.code, ledCode, stored.code, ledCode}));
}

QString SalesSave::paymentModeWord(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("CA")) return QStringLiteral("Cash");
    if (c == QLatin1String("CC") || c == QLatin1String("CR")) return QStringLiteral("Credit Card");
    return QStringLiteral("Cheque");
}

QString SalesSave::cardTypeWord(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("AE") || c == QLatin1String("AM")) return QStringLiteral("American Express");
    if (c == QLatin1String("DI")) return QStringLiteral("Discover");
    if (c == QLatin1String("VC") || c == QLatin1String("VI")) return QStringLiteral("Visa");
    if (c == QLatin1String("MC") || c == QLatin1String("MA")) return QStringLiteral("Master Card");
    return {};
}
