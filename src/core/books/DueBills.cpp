#include "core/books/DueBills.h"

#include "core/books/BillAdjustment.h"
#include "core/books/LedgerSql.h"
#include "core/books/PartyTotal.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/TextRows.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/NumberText.h"

#include <QByteArrayView>
#include <QHash>
#include <QLatin1StringView>

#include <algorithm>
#include <numeric>
#include <optional>

namespace DueBills {

namespace {

constexpr int kCashInHand = 11;

// A bill's party ledger (alias "l") outside "Cash in hand" (and the groups
// below it unless the query says otherwise), and the due tests on the bill's
// date and due days columns; bound: cash head, then (after the caller's own)
// the as-on date and the first due date when there is one (dueValues).
QString notCash(const Query& q) {
    if (!q.cashGroupsBelow) return QStringLiteral("l.HeadCode <> ?");
    return QStringLiteral(
        "l.HeadCode NOT IN (WITH RECURSIVE cash (HeadCode) AS ("
        "  SELECT HeadCode FROM AccountHead WHERE HeadCode = ?"
        "  UNION SELECT h.HeadCode FROM AccountHead h JOIN cash c ON h.UnderHead = c.HeadCode)"
        " SELECT HeadCode FROM cash)");
}
QString dueTests(const QString& date, const QString& dueDays, const Query& q) {
    const QString due = QStringLiteral("DATE_ADD(%1, INTERVAL COALESCE(%2, 0) DAY)").arg(date, dueDays);
    return QStringLiteral("%1 AND %2 %3 ?%4")
        .arg(q.creditOnly ? QStringLiteral("COALESCE(%1, 0) <> 0").arg(dueDays) : QStringLiteral("%1 <> -1").arg(dueDays),
             due, q.dueOnAsOn ? QStringLiteral("<=") : QStringLiteral("<"),
             q.dueFrom.isValid() ? QStringLiteral(" AND %1 >= ?").arg(due) : QString());
}
QVariantList dueValues(const Query& q) {
    QVariantList v{q.asOn};
    if (q.dueFrom.isValid()) v << q.dueFrom;
    return v;
}

// The bills of one type; bound: cash head, bill type, dueValues, the depot
// when there is one. The party column is put in by the caller (one of two
// fixed names).
QString billsFrom(const QString& partyColumn, const Query& q) {
    return QStringLiteral("FROM TransactionMaster t JOIN AccountLedger l ON l.LedCode = t.%1 WHERE %2 "
                          "AND t.TransType = ? AND t.Cancelled = 0 AND %3%4 ")
        .arg(partyColumn, notCash(q), dueTests(QStringLiteral("t.TransDate"), QStringLiteral("t.DueDays"), q),
             q.depot ? QStringLiteral(" AND t.dcode = ?") : QString());
}

// The opening bills a receipt (debtors) or a payment (creditors) settles
// falling due by the as-on date, by the same tests as the documents, each
// with the receipts or payments that name it on its ledger, by label then
// date.
QList<Bill> openingBills(Connection& conn, const Query& q) {
    if (q.depot) return {};
    QStringList types = openingBillTypes(q.debtors);
    if (!q.returnBills) types = {q.debtors ? QStringLiteral("SI") : QStringLiteral("PI")};
    QVariantList values{kCashInHand};
    for (const QString& t : types) values << t;
    values << dueValues(q);
    const QList<OpeningBill> stored = readOpeningBills(
        conn,
        notCash(q) + QStringLiteral(" AND TRIM(ob.VType) IN (") +
            LedgerSql::placeholders(types.size()) + QStringLiteral(") AND ") +
            dueTests(QStringLiteral("ob.VDate"), QStringLiteral("ob.DueDays"), q),
        values);
    QList<Bill> bills;
    bills.reserve(stored.size());
    // The first bill of each name (ledger, "OB-" and type, number).
    const auto nameOf = [](const QString& ledCode, const QString& billType, const QString& number) {
        return ledCode + QChar(0x1f) + billType.toUpper() + QChar(0x1f) + number.toUpper();
    };
    QHash<QString, int> byName;
    for (const OpeningBill& o : stored) {
        Bill b;
        b.reference = o.reference();
        b.date = o.date;
        b.party = o.ledName;
        b.dueDays = o.dueDays.value_or(0);
        b.dueDate = b.date.addDays(b.dueDays);
        b.total = o.amount;
        b.settled = o.settled();
        b.lineValue = o.amount;
        const QString name = nameOf(o.ledCode, QStringLiteral("OB-") + o.type, o.number);
        if (!byName.contains(name)) byName.insert(name, int(bills.size()));
        bills << b;
    }
    if (bills.isEmpty() || !q.listSettlements) return bills;
    // The party's own lines: a receipt credits it, a payment debits it. Each
    // line names its party by the ledger's code as AccountLedger holds it, as
    // each bill does.
    const QString listed = q.debtors ? QStringLiteral("s.VType IN ('CR', 'BR') AND COALESCE(s.DbAmt, 0) = 0")
                                     : QStringLiteral("s.VType IN ('CP', 'BP') AND s.CrAmt IS NULL");
    const QString amount = q.debtors ? QStringLiteral("s.CrAmt") : QStringLiteral("s.DbAmt");
    QVariantList named;
    for (const QString& t : types) named << QStringLiteral("OB-") + t;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT COALESCE(al.LedCode, s.LedCode) AS LedCode, TRIM(s.TVType) AS BillType, "
                       "UPPER(COALESCE(TRIM(s.TVBillNo), CAST(s.TVNo AS CHAR))) AS BillNo, "
                       "CONCAT(s.VType, ' ', s.VNo) AS Label, s.VDate, %1 AS Amount FROM GeneralLedger s "
                       "LEFT JOIN AccountLedger al ON al.LedCode = s.LedCode WHERE s.TVType IN (%3) AND (s.TVBillNo IS NOT NULL OR s.TVNo <> 0) AND %2 "
                       "ORDER BY Label, s.VDate")
            .arg(amount, listed, LedgerSql::placeholders(types.size())),
        named);
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = byName.constFind(nameOf(rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("BillType")),
                                                rs.text(QStringLiteral("BillNo"))));
        if (it == byName.constEnd()) continue;
        bills[*it].settlements.append(
            {rs.text(QStringLiteral("Label")), rs.value(QStringLiteral("VDate")).toDate(), rs.money(QStringLiteral("Amount"))});
    }
    return bills;
}

// One settling line as the bill query packs it: "VType VNo yyyy-MM-dd amount"
// (the amount empty when null). False when the entry is not of that form.
bool unpackSettlement(QByteArrayView entry, Settlement& out) {
    const qsizetype first = entry.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : entry.indexOf(' ', first + 1);
    const qsizetype third = second < 0 ? -1 : entry.indexOf(' ', second + 1);
    if (third < 0) return false;
    out.label = QString::fromUtf8(entry.first(second));
    out.date = TextRow::dateOf(entry.sliced(second + 1, third - second - 1));
    const QByteArrayView amountText = entry.sliced(third + 1);
    const auto amount = amountText.isEmpty() ? std::optional<Money>(Money()) : parseMoney(QLatin1StringView(amountText));
    if (!out.date.isValid() || !amount) return false;
    out.amount = *amount;
    return true;
}

// The bill's settling figures from the packed column "settled|count|entries":
// false when the column is null or its entry list came back cut short (the
// server's group_concat_max_len), so the caller reads the lines themselves.
bool unpackSettling(const std::optional<QByteArrayView>& packed, Bill& b) {
    if (!packed) return false;
    const QByteArrayView text = *packed;
    const qsizetype bar1 = text.indexOf('|');
    const qsizetype bar2 = bar1 < 0 ? -1 : text.indexOf('|', bar1 + 1);
    if (bar2 < 0) return false;
    const QByteArrayView settledText = text.first(bar1);
    const auto settled = settledText.isEmpty() ? std::optional<Money>(Money()) : parseMoney(QLatin1StringView(settledText));
    bool countOk = false;
    const qsizetype count = text.sliced(bar1 + 1, bar2 - bar1 - 1).toLongLong(&countOk);
    if (!settled || !countOk) return false;
    b.settled = *settled;
    b.settlements.clear();
    const QByteArrayView entries = text.sliced(bar2 + 1);
    if (count == 0) return entries.isEmpty();
    b.settlements.reserve(count);
    for (qsizetype from = 0; from <= entries.size();) {
        qsizetype end = entries.indexOf(';', from);
        if (end < 0) end = entries.size();
        Settlement st;
        if (!unpackSettlement(entries.sliced(from, end - from), st)) return false;
        b.settlements.append(st);
        from = end + 1;
    }
    return b.settlements.size() == count;
}

// The documents' bills, by Code.
QList<Bill> documentBills(Connection& conn, const Query& q) {
    const bool debtors = q.debtors;
    const QString type = debtors ? QStringLiteral("SI") : QStringLiteral("PI");
    const QString party = debtors ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
    const QString from = billsFrom(party, q);
    // One walk over the bill's own voucher lines gives its add/less and its
    // round-off, packed "adjust|roundOff" (each empty when no line). Add/less:
    // debtors' lines flagged 1 on ledgers other than the bill's two, credits
    // less debits; creditors' every flagged line, debits less credits. The
    // round-off its "RO" lines booked, as it changed its party's total: a
    // sales invoice's party gains the credit, a purchase invoice's the debit.
    const QString gain = debtors ? QStringLiteral("COALESCE(a.CrAmt, 0) - COALESCE(a.DbAmt, 0)")
                                 : QStringLiteral("COALESCE(a.DbAmt, 0) - COALESCE(a.CrAmt, 0)");
    const QString flagged =
        debtors ? QStringLiteral("a.blnAdjust = 1 AND a.LedCode <> COALESCE(t.LedCodeCr, '') "
                                 "AND a.LedCode <> COALESCE(t.LedCodeDr, '')")
                : QStringLiteral("a.blnAdjust <> 0");
    const QString voucher =
        QStringLiteral("(SELECT CONCAT(COALESCE(SUM(IF(%2, %1, NULL)), ''), '|', "
                       " COALESCE(SUM(IF(a.LedCode = 'RO', %1, NULL)), '')) FROM GeneralLedger a "
                       " WHERE a.VType = t.TransType AND a.VNo = t.VNo AND (a.LedCode = 'RO' OR %2))")
            .arg(gain, flagged);
    const QString settledColumn = debtors ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt");
    // The listed settlements: receipts (debtors) or payments (creditors).
    const QString listed = debtors ? QStringLiteral("s.VType IN ('CR', 'BR') AND COALESCE(s.CrAmt, 0) = 0")
                                   : QStringLiteral("s.VType IN ('CP', 'BP') AND s.DbAmt IS NULL");
    // One walk over each bill's settling lines gives both the settled sum and
    // the listed lines, packed "settled|count|VType VNo date amount;…" in the
    // order of the report (label as text, then date).
    const QString settling =
        q.listSettlements
            ? QStringLiteral("(SELECT CONCAT(COALESCE(SUM(s.%1), ''), '|', COUNT(IF(%2, 1, NULL)), '|', "
                             "   COALESCE(GROUP_CONCAT(IF(%2, CONCAT(s.VType, ' ', s.VNo, ' ', s.VDate, ' ', "
                             "   COALESCE(s.%1, '')), NULL) ORDER BY CONCAT(s.VType, ' ', s.VNo), s.VDate "
                             "   SEPARATOR ';'), '')) ")
                  .arg(settledColumn, listed)
            : QStringLiteral("(SELECT CAST(SUM(s.%1) AS CHAR) ").arg(settledColumn);
    const QString lines =
        q.lineValues ? QStringLiteral(", (SELECT COUNT(*) FROM TransactionDetail d WHERE d.Code = t.Code) AS LineCount, "
                                      "CAST((SELECT SUM(d.Qty * d.Rate - COALESCE(d.Discamt, 0) + COALESCE(d.taxamt, 0)) "
                                      " FROM TransactionDetail d WHERE d.Code = t.Code) AS CHAR) AS LineValue ")
                     : QString();
    QVariantList params{kCashInHand, type};
    params << dueValues(q);
    if (q.depot) params << *q.depot;

    QList<Bill> bills;
    QList<bool> unpacked;
    eachTextRow(
        conn,
        // Many thousand bills: read as the server's text (the amounts cast to
        // text for a connection that converts them, so never tried as doubles).
        QStringLiteral("SELECT t.Code, t.VNo, t.TransDate, l.LedName, COALESCE(t.DueDays, 0) AS DueDays, "
                       " CAST(t.Amt AS CHAR) AS Amt, %1 AS Voucher, "
                       " CAST(COALESCE(t.AddDiscount, 0) AS CHAR) AS AddDiscount, %2"
                       "  FROM GeneralLedger s WHERE s.TVType = t.TransType AND s.TVNo = t.VNo) AS Settling %3")
                .arg(voucher, settling, lines) +
            from,
        params, [&](const TextRow& r) {
            Bill b;
            b.code = r.whole(0);
            b.vno = r.whole(1);
            b.date = r.date(2);
            b.party = r.text(3);
            b.dueDays = r.whole(4);
            b.dueDate = b.date.addDays(b.dueDays);
            b.total = r.money(5);
            if (const auto packed = r.cell(6)) {
                const qsizetype bar = packed->indexOf('|');
                if (bar < 0) throw ConversionError(QStringLiteral("Type mismatch"));
                b.adjust = TextRow::moneyOf(packed->first(bar));
                b.roundOff = TextRow::moneyOf(packed->sliced(bar + 1));
            }
            b.addDiscount = r.money(7);
            if (q.listSettlements) {
                unpacked.append(unpackSettling(r.cell(8), b));
            } else {
                b.settled = r.money(8);
                unpacked.append(true);
            }
            if (q.lineValues) {
                b.lineCount = r.whole(9);
                b.lineValue = r.money(10);
            }
            bills.append(std::move(b));
        });
    // Put in Code order here rather than by the server, which would sort the
    // packed texts along with the rows.
    QList<int> order(bills.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byCode = [&bills](int a, int b) { return bills[a].code < bills[b].code; };
    if (!std::is_sorted(order.begin(), order.end(), byCode)) std::sort(order.begin(), order.end(), byCode);
    QHash<int, int> byNumber;  // VNo -> index in bills, of bills read back from their lines
    QList<Bill> sorted;
    sorted.reserve(bills.size());
    for (const int i : std::as_const(order)) {
        if (!unpacked[i]) byNumber.insert(bills[i].vno, int(sorted.size()));
        sorted.append(std::move(bills[i]));
    }
    bills = std::move(sorted);
    if (byNumber.isEmpty()) return bills;

    // Bills whose packed lines did not come back whole: read from their lines.
    for (const int i : std::as_const(byNumber)) {
        bills[i].settled = Money();
        bills[i].settlements.clear();
    }
    Recordset st = conn.openRecordset(
        QStringLiteral("SELECT s.TVNo, CONCAT(s.VType, ' ', s.VNo) AS Label, s.VDate, s.%1 AS Amount, "
                       "(%2) AS Listed FROM GeneralLedger s WHERE s.TVType = ? ORDER BY s.TVNo, Label, s.VDate")
            .arg(settledColumn, listed),
        {type});
    for (; !st.eof(); st.moveNext()) {
        const auto it = byNumber.constFind(st.value(0).toInt());
        if (it == byNumber.constEnd()) continue;
        Bill& b = bills[*it];
        const Money amount = Money::fromVariant(st.value(3));
        b.settled += amount;
        if (st.value(4).toInt() != 0) b.settlements.append({st.value(1).toString(), st.value(2).toDate(), amount});
    }
    return bills;
}

}  // namespace

Money Bill::stillDue() const { return partyTotal(total, addDiscount, adjust, roundOff) - settled; }

QList<Bill> read(Connection& conn, const Query& q) {
    QList<Bill> bills = openingBills(conn, q);
    bills << documentBills(conn, q);
    return bills;
}

}  // namespace DueBills
