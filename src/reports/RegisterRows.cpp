#include "reports/RegisterRows.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"

#include <stdexcept>
#include <utility>

Money roundOffToParty(const QString& type, Money creditLessDebit) {
    const bool credited =
        type == QLatin1String("PI") || type == QLatin1String("PP") || type == QLatin1String("SR");
    return credited ? -creditLessDebit : creditLessDebit;
}

namespace RegisterRows {

QHash<int, BillAdjustment> billAdjustments(Connection& conn, const SqlWhere& bills, const QString& amountSql,
                                           const QString& partyColumn) {
    const QString sql =
        QStringLiteral("SELECT Bus.Code, g.DbAmt, g.CrAmt, l.LedName, SUM(") + amountSql +
        QStringLiteral(") OVER (PARTITION BY Bus.Code) AS AdjAmt FROM GeneralLedger g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode "
                       "JOIN TransactionMaster Bus ON Bus.TransType = g.VType AND Bus.VNo = g.VNo "
                       "WHERE g.blnAdjust <> 0 AND Bus.TransType <> 'CS' AND NOT (g.LedCode <=> ") +
        partyColumn + QLatin1Char(')') + bills.andText() + QStringLiteral(" ORDER BY Bus.Code, g.SlNo");
    QHash<int, BillAdjustment> out;
    for (Recordset rs = conn.openRecordset(sql, bills.values()); !rs.eof(); rs.moveNext()) {
        BillAdjustment& a = out[rs.value(0).toInt()];
        a.amount = rs.money(QStringLiteral("AdjAmt"));
        a.lines.append({rs.value(1), rs.value(2), rs.text(QStringLiteral("LedName"))});
    }
    return out;
}

void appendBillAdjustments(QList<BookRow>& rows, const AdjustmentBlock& block, const QHash<int, BillAdjustment>& adjustments,
                           int code, Money adjusted, const RowTemplate& debit, const RowTemplate& credit, int fieldCount,
                           int ledgerField, int amountField, qint32 rowAlign) {
    if (adjusted.isZero()) return;
    const QList<AdjustmentLine> lines = adjustments.value(code).lines;
    if (lines.isEmpty()) return;
    if (block.spaced) rows << row(QString());
    rows << row(QString::fromLatin1(block.title), block.titleBack, true);
    if (block.caption) rows << row(QString::fromLatin1(block.caption), block.captionBack, true);
    QStringList cells(fieldCount);
    for (const AdjustmentLine& l : lines) {
        const bool isDebit = !l.debit.isNull();
        cells[ledgerField] = l.ledName;
        cells[amountField] = amount(Money::fromVariant(isDebit ? l.debit : l.credit));
        rows << row((isDebit ? debit : credit).fill(cells), 0, false, QString(), rowAlign);
    }
}

void fillSums(QStringList& cells, const LineSums& s, const SumFields& f, bool formattedQty, bool formattedFree) {
    const auto put = [&cells](int field, const QString& text) {
        if (field >= 0) cells[field] = text;
    };
    put(f.qty, formattedQty ? formatted(s.qty) : plain(s.qty));
    put(f.free, formattedFree ? formatted(s.free) : plain(s.free));
    const std::pair<int, Money> figures[] = {{f.disc, s.discount}, {f.amt, s.amount}, {f.t1, s.tax1},
                                             {f.t2, s.tax2},       {f.t3, s.tax3},    {f.vat, s.vat},
                                             {f.cess, s.cess},     {f.net, s.net}};
    for (const auto& [field, m] : figures)
        put(field, amount(m));
}

DocumentWalk::DocumentWalk(const QList<int>& codes, std::function<void(int)> open, std::function<void(int)> close,
                           const char* fault)
    : count_(int(codes.size())), open_(std::move(open)), close_(std::move(close)), fault_(fault) {
    index_.reserve(count_);
    for (int i = 0; i < count_; ++i)
        index_.insert(codes[i], i);
}

bool DocumentWalk::lineOf(int code) {
    const auto it = index_.constFind(code);
    if (it == index_.constEnd()) return false;
    if (*it < current_) throw std::logic_error(fault_);
    advanceTo(*it);
    return true;
}

void DocumentWalk::finish() {
    advanceTo(count_ - 1);
    if (current_ >= 0) close_(current_);
}

void DocumentWalk::advanceTo(int index) {
    while (current_ < index) {
        if (current_ >= 0) close_(current_);
        open_(++current_);
    }
}

} // namespace RegisterRows

QString lineFreeVatSql(const QString& line) {
    return QStringLiteral(
               "GREATEST(IFNULL(%1.taxamt, 0) - IFNULL(%1.tax, 0) - IFNULL(%1.tax2, 0) - IFNULL(%1.ast, 0) "
               "- IFNULL(%1.vatamt, 0) - IFNULL(%1.CESSAMT, 0), 0)")
        .arg(line);
}

QString lineValueSql(const QString& line, const QString& bill) {
    // The line's taxes: taxes 1 to 3, its VAT, its cess and the VAT on its free units beyond them.
    const QString taxes = QStringLiteral(
                              "GREATEST(IFNULL(%1.taxamt, 0), IFNULL(%1.tax, 0) + IFNULL(%1.tax2, 0) + IFNULL(%1.ast, 0) "
                              "+ IFNULL(%1.vatamt, 0) + IFNULL(%1.CESSAMT, 0))")
                              .arg(line);
    // Held: the amount and discount fall short of quantity x rate and the taxes, or they are the rate
    // times the units sold and free (free units kept in base units, the line's unit cf of them).
    return QStringLiteral("CASE WHEN %2.TransType = 'CS' AND %1.grsamt > 0 AND %3 > 0 AND (%1.grsamt + "
                          "IFNULL(%1.Discamt, 0) + 0.05 < %1.Qty * %1.Rate + %3 OR (IFNULL(%1.FreeQty, 0) > 0 AND "
                          "ABS(%1.grsamt + IFNULL(%1.Discamt, 0) - %1.Rate * (%1.Qty + %1.FreeQty / NULLIF(%1.cf, 0))) "
                          "< 0.01)) THEN %1.grsamt + IFNULL(%1.Discamt, 0) - %3 ELSE %1.Qty * %1.Rate END")
        .arg(line, bill, taxes);
}

QString vatInTradeAccountSql(const QString& bill) {
    // 0 when the voucher has lines and none is on the VAT ledger; 1 when one
    // is; null (taken as 1) when it has none, and so booked its VAT nowhere.
    return QStringLiteral(
               "IFNULL((SELECT MAX(vl.LedCode = CASE WHEN %1.TransType IN ('PI', 'PR', 'PP') THEN 'VP' ELSE 'VS' END) "
               "FROM GeneralLedger vl WHERE vl.VType = %1.TransType AND vl.VNo = %1.VNo), 1) = 0")
        .arg(bill);
}

QHash<int, Money> bookedRoundOffs(Connection& conn, const ReportFilters& filters) {
    const SqlWhere w = filters.bills(QStringLiteral("am"), ReportFilters::Standard);
    QHash<int, Money> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT am.Code, am.TransType, SUM(IFNULL(g.CrAmt, 0) - IFNULL(g.DbAmt, 0)) "
                            "FROM TransactionMaster am JOIN GeneralLedger g ON g.VType = am.TransType "
                            "AND g.VNo = am.VNo WHERE g.LedCode = 'RO'") +
                 w.andText() + QStringLiteral(" GROUP BY am.Code, am.TransType"),
             w.values());
         !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toInt(), roundOffToParty(rs.text(QStringLiteral("TransType")).trimmed(),
                                                        Money::fromVariant(rs.value(2))));
    return out;
}
