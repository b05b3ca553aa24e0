#include "reports/TaxDocuments.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/TextRows.h"
#include "core/numbers/Conversions.h"
#include "reports/PurchaseRegisters.h"

namespace TaxDocuments {

namespace {

// The WHERE clause of the lines a selection reads (bill alias "tm", line alias "td").
SqlCondition linesWhere(const ReportFilters& f, const Selection& s) {
    SqlWhere w;
    w << f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    w << SqlCondition{QLatin1Char('(') + s.lines + QLatin1Char(')'), {}};
    if (s.slabSide) w << f.slabOf(QStringLiteral("td"), *s.slabSide);
    return {w.whereText(), w.values()};
}

// One walk over a document's own voucher lines (on alias "tm") gives, packed
// "adjustment|roundOff" (each empty when no line): its add/less adjustment,
// its own add/less lines on ledgers that exist, the party's line left out,
// signed as its kind counts them (a purchase's debits add, a sale's credits;
// a return the other way), and its "RO" lines' credits less debits.
QString voucherSql() {
    const QString purchase = PurchaseAdjustments::amountSql(QStringLiteral("g")),
                  sales = addLessAmountSql(QStringLiteral("g"));
    const QString flagged = QStringLiteral("g.blnAdjust <> 0 AND NOT (g.LedCode <=> %1)")
                                .arg(partyLedger(QStringLiteral("tm")));
    return QStringLiteral(
               "(SELECT CONCAT(IFNULL(SUM(CASE WHEN %3 AND gal.LedCode IS NOT NULL THEN CASE WHEN tm.TransType "
               "IN ('PI', 'PP') THEN %1 WHEN tm.TransType = 'PR' THEN -(%1) WHEN tm.TransType = 'SR' THEN -(%2) "
               "ELSE %2 END END), ''), '|', IFNULL(SUM(CASE WHEN g.LedCode = 'RO' THEN IFNULL(g.CrAmt, 0) - "
               "IFNULL(g.DbAmt, 0) END), '')) FROM GeneralLedger g LEFT JOIN AccountLedger gal ON gal.LedCode = "
               "g.LedCode WHERE g.VType = tm.TransType AND g.VNo = tm.VNo AND (g.LedCode = 'RO' OR %3))")
        .arg(purchase, sales, flagged);
}

// A line's VAT (with that on its free units) where its document booked it
// inside its sales or return account, else 0; 0 for a selection that does not ask.
QString insideVatSql(const Selection& s) {
    if (!s.vatInside) return QStringLiteral("0");
    return QStringLiteral("CASE WHEN %1 THEN IFNULL(td.vatamt, 0) + %2 ELSE 0 END")
        .arg(vatInTradeAccountSql(QStringLiteral("tm")), lineFreeVatSql(QStringLiteral("td")));
}

// A selection's counted lines as SQL: `e` where a line counts, else 0.
QString countedSql(const Selection& s, const QString& e) {
    return QStringLiteral("CASE WHEN (%1) THEN %2 ELSE 0 END").arg(s.counts, e);
}

// The sums of Figures over the counted lines, in its order. A register lists
// many thousand documents: the amounts come as text columns (for a connection
// that converts them, never tried as doubles).
QString figureSumsSql(const Selection& s) {
    const QString parts[] = {lineValueSql(QStringLiteral("td"), QStringLiteral("tm")),
                             QStringLiteral("IFNULL(td.Discamt, 0)"),
                             QStringLiteral("IFNULL(td.vatamt, 0)"),
                             lineFreeVatSql(QStringLiteral("td")),
                             QLatin1Char('(') + s.cess + QLatin1Char(')'),
                             QLatin1Char('(') + s.basisAmount + QLatin1Char(')'),
                             insideVatSql(s)};
    QStringList sums;
    for (const QString& e : parts) sums << QStringLiteral("CAST(SUM(%1) AS CHAR)").arg(countedSql(s, e));
    return sums.join(QStringLiteral(", "));
}

// Figures read from the row's columns from `first` on (figureSumsSql's).
void readFigures(const TextRow& r, int first, Figures& f) {
    for (Money* figure : {&f.gross, &f.discount, &f.vat, &f.freeVat, &f.cess, &f.basis, &f.vatInside})
        *figure = r.money(first++);
}

// `extra`: one more column after the figures (its values go before the
// filters'), empty for none.
SqlCondition documentsSql(const ReportFilters& f, const Selection& s, const SqlCondition& extra = {}) {
    const SqlCondition w = linesWhere(f, s);
    const QString sql =
        QStringLiteral("SELECT tm.Code, tm.TransType, tm.VNo, tm.TransDate, pl.LedName AS Party, "
                       "CAST(tm.Amt AS CHAR), CAST(IFNULL(tm.AddDiscount, 0) AS CHAR), ") +
        voucherSql() + QStringLiteral(", CAST(SUM(%1) AS SIGNED), ").arg(countedSql(s, QStringLiteral("1"))) +
        figureSumsSql(s) + (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.text) +
        QStringLiteral(" FROM transactionmaster tm JOIN transactiondetail td ON td.Code = tm.Code "
                       "LEFT JOIN accountledger pl ON pl.LedCode = ") +
        partyLedger(QStringLiteral("tm")) + QLatin1Char(' ') + w.text +
        // Grouped by the document's key alone: its other columns and its
        // party's name follow from it, and the server's grouping keeps one
        // short key a document rather than all of them.
        QStringLiteral(" GROUP BY tm.Code");
    return {sql, extra.values + w.values};
}

// The column after documentsSql's figures.
constexpr int kExtraColumn = 16;

Document documentOf(const TextRow& r) {
    Document d;
    d.code = r.whole(0);
    d.type = r.text(1);
    d.vno = r.whole(2);
    d.date = r.date(3);
    d.party = r.text(4);
    d.billAmount = r.money(5);
    d.addDiscount = r.money(6);
    if (const auto voucher = r.cell(7)) {
        const qsizetype bar = voucher->indexOf('|');
        if (bar < 0) throw ConversionError(QStringLiteral("Type mismatch"));
        d.adjustment = TextRow::moneyOf(voucher->first(bar));
        d.roundOff = roundOffToParty(d.type, TextRow::moneyOf(voucher->sliced(bar + 1)));
    }
    d.counted = r.whole(8);
    readFigures(r, 9, d);
    return d;
}

// The filter set over every group's kinds, and each bill's group as SQL (as
// the server matches its kind, as the kinds' own filter does, so that groups
// and rows agree), named kindGroup.
std::pair<ReportFilters, SqlCondition> groupsOf(const ReportFilters& filters, const QList<QStringList>& groups) {
    ReportFilters all = filters;
    all.kinds.clear();
    SqlCondition group{QStringLiteral("CASE tm.TransType"), {}};
    for (int g = 0; g < groups.size(); ++g)
        for (const QString& kind : groups[g]) {
            all.kinds << kind;
            group.text += QStringLiteral(" WHEN ? THEN %1").arg(g);
            group.values << kind;
        }
    group.text += QStringLiteral(" END AS kindGroup");
    return {all, group};
}

}  // namespace

QString partyLedger(const QString& bill) {
    return QStringLiteral("CASE WHEN %1.TransType IN ('PI', 'SR') THEN %1.LedCodeCr ELSE %1.LedCodeDr END").arg(bill);
}

QString lineTaxesWithoutCessSql(const QString& line) {
    return QStringLiteral(
               "IFNULL(%1.taxamt, 0) - CASE WHEN IFNULL(%1.taxamt, 0) - IFNULL(%1.tax, 0) - IFNULL(%1.tax2, 0) - "
               "IFNULL(%1.ast, 0) - IFNULL(%1.vatamt, 0) >= ROUND(IFNULL(%1.CESSAMT, 0), 2) / 2 "
               "THEN ROUND(IFNULL(%1.CESSAMT, 0), 2) ELSE 0 END")
        .arg(line);
}

void read(Connection& conn, const ReportFilters& filters, const Selection& s,
          const std::function<void(const Document&)>& onDocument) {
    const SqlCondition q = documentsSql(filters, s);
    // Read as the server's text, each figure straight from it.
    eachTextRow(conn, q.text + QStringLiteral(" ORDER BY tm.TransDate, tm.TransType, tm.VNo"), q.values,
                [&](const TextRow& row) { onDocument(documentOf(row)); });
}

void readGroups(Connection& conn, const ReportFilters& filters, const Selection& s, const QList<QStringList>& groups,
                const std::function<void(int group, const Document&)>& onDocument) {
    const auto [all, group] = groupsOf(filters, groups);
    if (all.kinds.isEmpty()) return;
    const SqlCondition q = documentsSql(all, s, group);
    eachTextRow(conn, q.text + QStringLiteral(" ORDER BY kindGroup, tm.TransDate, tm.TransType, tm.VNo"), q.values,
                [&](const TextRow& row) { onDocument(row.whole(kExtraColumn), documentOf(row)); });
}

QList<Totals> totalGroups(Connection& conn, const ReportFilters& filters, const Selection& s,
                          const QList<QStringList>& groups) {
    QList<Totals> out(groups.size());
    const auto [all, group] = groupsOf(filters, groups);
    if (all.kinds.isEmpty()) return out;
    const SqlCondition w = linesWhere(all, s);
    eachTextRow(conn,
                QStringLiteral("SELECT ") + group.text + QStringLiteral(", COUNT(DISTINCT td.Code), ") + figureSumsSql(s) +
                    QStringLiteral(" FROM transactionmaster tm JOIN transactiondetail td ON td.Code = tm.Code ") +
                    w.text + QStringLiteral(" GROUP BY kindGroup"),
                group.values + w.values, [&](const TextRow& r) {
                    Totals& t = out[r.whole(0)];
                    t.documents = r.whole(1);
                    readFigures(r, 2, t);
                });
    return out;
}

}  // namespace TaxDocuments
