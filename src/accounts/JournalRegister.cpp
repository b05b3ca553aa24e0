#include "accounts/JournalRegister.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"

#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

namespace JournalRegister {

KindInfo info(Kind kind) {
    switch (kind) {
    case Kind::DebitNotes: return {QStringLiteral("DR"), QStringLiteral("Debit Notes "), 35, true};
    case Kind::CreditNotes: return {QStringLiteral("CN"), QStringLiteral("Credit Notes "), 36, true};
    case Kind::OpeningBalances: return {QStringLiteral("JP"), QStringLiteral("Opening Balances "), 400, false};
    case Kind::Journal: break;
    }
    return {QStringLiteral("JE"), QStringLiteral("Journal Entries"), 34, false};
}

QString captions(Kind kind) {
    return info(kind).sevenColumns ? QStringLiteral("VNo|Date|Ledger Name|Particulars|Debit|Credit|Narration")
                                   : QStringLiteral("VNo|Date|Ledger Name|Debit|Credit|Narration");
}

QString widths(Kind kind) {
    return info(kind).sevenColumns ? QStringLiteral("1200|1000|1200|1300|1500|1300|1700")
                                   : QStringLiteral("1200|1000|1200|1300|1300|1700");
}

QString alignments(Kind kind) {
    return info(kind).sevenColumns ? QStringLiteral("1|1|1|1|7|7|1") : QStringLiteral("1|1|1|7|7|1");
}

QList<BookRow> rows(Connection& conn, Kind kind, const QDate& from, const QDate& to, const QString& partyCode,
                    const ReportProgress::Tell& tell) {
    const KindInfo k = info(kind);
    QString sql = QStringLiteral("SELECT g.VNo, g.VDate, l.LedName, g.Particulars, g.DbAmt, g.CrAmt, g.Narration "
                                 "FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                 "WHERE g.VType = ? AND g.VDate BETWEEN ? AND ?");
    QVariantList params{k.vType, from, to};
    const QString party = partyCode.trimmed();
    if (k.sevenColumns && !party.isEmpty()) {
        sql += QStringLiteral(" AND l.LedCode = ?");
        params << party;
    }
    // Notes by their label, the number compared as text ("DR - 10" before
    // "DR - 9"), a note's lines in their order.
    sql += k.sevenColumns ? QStringLiteral(" ORDER BY CAST(g.VNo AS CHAR), g.VDate, g.SlNo")
                          : QStringLiteral(" ORDER BY g.VDate, g.VNo, g.SlNo");
    const Recordset rs = conn.openRecordset(sql, params);
    QList<BookRow> out;
    if (rs.isEmpty()) return out;
    const DataTable& t = rs.table();
    Money debit, credit;
    const auto amountCell = [](const QVariant& v) { return v.isNull() ? QString() : fnFormatNumber(Money::fromVariant(v)); };
    for (int i = 0; i < t.rowCount(); ++i) {
        const QString no = t.value(i, 0).toString();
        QStringList cells;
        cells << (k.sevenColumns ? k.vType + QStringLiteral(" - ") + no : k.vType + QLatin1Char('-') + no)
              << BookText::date(t.value(i, 1).toDate()) << t.value(i, 2).toString();
        if (k.sevenColumns) cells << t.value(i, 3).toString();
        cells << amountCell(t.value(i, 4)) << amountCell(t.value(i, 5)) << t.value(i, 6).toString();
        debit += Money::fromVariant(t.value(i, 4));
        credit += Money::fromVariant(t.value(i, 5));
        out.append({ReportCells::join(cells), false, 0, 0, false,
                    k.sevenColumns ? QStringLiteral("1$1$1$1$7$7$1") : QStringLiteral("1$1$1$7$7$1")});
        if (tell) tell(ReportProgress::loadingText(i + 1, t.rowCount()));
    }
    out.append(
        {(k.sevenColumns ? QStringLiteral("|||Current Total |") : QStringLiteral("||Current Total |")) +
             fnFormatNumber(debit) + QLatin1Char('|') + fnFormatNumber(credit) + QLatin1Char('|'),
         false, 0, ReportColours::kBeige, true, QStringLiteral("1$4$1$7$7$7$1")});
    return out;
}

} // namespace JournalRegister
