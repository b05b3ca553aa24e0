#include "accounts/LedgerStatement.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"

#include <QHash>
#include <QSet>

namespace LedgerStatement {

namespace {

const QString kLineAligns = QStringLiteral("1$1$1$7$7$7$1");
const QString kTotalAligns = QStringLiteral("1$4$1$7$7$7$1");

// The columns of a statement line; one ledger or many. Lines of one day come by
// their voucher text ("CR - 10" before "CR - 9"), a voucher's lines in their order.
QString lineColumns() {
    return kLinesSortedWhole + QStringLiteral("SELECT g.LedCode, CONCAT(g.VType, ' - ', g.VNo) AS Vno, g.Particulars, "
                          "IFNULL(g.DbAmt, 0) AS DbAmt, IFNULL(g.CrAmt, 0) AS CrAmt, g.Narration, g.VDate "
                          "FROM GeneralLedger g WHERE ") +
           countedTypesSql(QStringLiteral("g.VType")) + QLatin1Char(' ');
}
const char* const kLineOrder = " ORDER BY g.VDate, Vno, g.SlNo";

// Columns of lineColumns() by position.
enum LineCol { cLedCode, cVno, cParticulars, cDbAmt, cCrAmt, cNarration, cVDate };

QString lineText(const DataTable& t, int row, Money running) {
    return BookText::date(t.value(row, cVDate).toDate()) + QLatin1Char('|') + ReportCells::cell(t.value(row, cVno).toString()) +
           QLatin1Char('|') + ReportCells::cell(t.value(row, cParticulars).toString()) + QLatin1Char('|') +
           BookText::amount(Money::fromVariant(t.value(row, cDbAmt))) + QLatin1Char('|') +
           BookText::amount(Money::fromVariant(t.value(row, cCrAmt))) + QLatin1Char('|') +
           BookText::balance(running) + QLatin1Char('|') + ReportCells::cell(t.value(row, cNarration).toString());
}

// The ledger that carries another's lines in the multi-ledger statements.
QString carrier(const QString& code) {
    if (code == QLatin1String("VS") || code == QLatin1String("CES")) return QStringLiteral("SA");
    if (code == QLatin1String("VP") || code == QLatin1String("CEP")) return QStringLiteral("PA");
    return QString();
}

} // namespace

Money openingBefore(Connection& conn, const QString& ledCode, const QDate& from) {
    return LedgerSql::amount(conn.scalar(
        QStringLiteral("SELECT SUM(IFNULL(DbAmt, 0)) - SUM(IFNULL(CrAmt, 0)) FROM GeneralLedger "
                       "WHERE LedCode = ? AND ") + countedTypesSql(QStringLiteral("VType")) + QStringLiteral(" AND VDate < ?"),
        {ledCode, from}));
}

QList<BookRow> oneLedger(Connection& conn, const QString& ledCode, const QDate& from, const QDate& to,
                         const ReportProgress::Tell& tell) {
    QList<BookRow> rows;
    const Money opening = openingBefore(conn, ledCode, from);
    Money running = opening, debit, credit;
    const QString day = BookText::date(from);
    if (!opening.isNegative()) {
        debit = opening;
        rows.append({day + QStringLiteral("||Opening Balance B/F|") + BookText::amount(opening) + QStringLiteral("||") +
                         BookText::amount(opening) + QStringLiteral("|Opening Balance"),
                     false, 0, 0xFFFFFF, false, kLineAligns});
    } else {
        credit = opening.abs();
        rows.append({day + QStringLiteral("||Opening Balance B/F||") + BookText::amount(credit) + QLatin1Char('|') +
                         BookText::balance(opening) + QStringLiteral("|Opening Balance"),
                     false, 0, 0xFFFFFF, false, kLineAligns});
    }
    const Recordset rs = conn.openRecordset(lineColumns() +
                                                QStringLiteral("AND g.LedCode = ? AND g.VDate BETWEEN ? AND ?") +
                                                QString::fromLatin1(kLineOrder),
                                            {ledCode, from, to});
    const DataTable& t = rs.table();
    for (int i = 0; i < t.rowCount(); ++i) {
        const Money db = Money::fromVariant(t.value(i, cDbAmt)), cr = Money::fromVariant(t.value(i, cCrAmt));
        running += db - cr;
        debit += db;
        credit += cr;
        rows.append({lineText(t, i, running), false, 0, 0, false, kLineAligns});
        if (tell) tell(ReportProgress::loadingText(i + 1, t.rowCount()));
    }
    rows.append({QStringLiteral("||Current Total |") + BookText::amount(debit) + QLatin1Char('|') +
                     BookText::amount(credit.abs()) + QStringLiteral("||"),
                 false, 0, ReportColours::kBeige, true, kTotalAligns});
    return rows;
}

QList<BookRow> manyLedgers(Connection& conn, const QList<qint16>& heads, bool allLedgers, const QDate& from,
                           const QDate& to, Totals* grandOut, const ReportProgress::Tell& tell) {
    // The ledgers listed, with their names and groups.
    struct Ledger {
        QString code, name, head;
        bool headFound = false;
        Money opening;
        QList<int> lines;
    };
    QList<Ledger> ledgers;
    {
        QString sql = QStringLiteral("SELECT l.LedCode, l.LedName, h.HeadName, h.HeadCode FROM AccountLedger l "
                                     "LEFT JOIN AccountHead h ON h.HeadCode = l.HeadCode");
        QVariantList params;
        if (!allLedgers) {
            if (heads.isEmpty()) sql += QStringLiteral(" WHERE 1 = 0");
            else {
                sql += QStringLiteral(" WHERE l.HeadCode IN (") + LedgerSql::placeholders(heads.size()) +
                       QLatin1Char(')');
                for (qint16 h : heads) params << h;
            }
        }
        sql += QStringLiteral(" ORDER BY l.LedName, l.LedCode");
        for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext())
            ledgers.append({rs.text(QStringLiteral("LedCode")), rs.text(QStringLiteral("LedName")),
                            rs.text(QStringLiteral("HeadName")), !rs.value(QStringLiteral("HeadCode")).isNull(),
                            Money(), {}});
    }
    QHash<QString, int> blockOf; // ledger code -> its block
    for (int i = 0; i < ledgers.size(); ++i) blockOf.insert(ledgers[i].code, i);
    // The VAT and cess ledgers go into the sales or purchase block when that is listed.
    QStringList read;
    for (const Ledger& l : ledgers) read << l.code;
    for (const QString& c : {QStringLiteral("VS"), QStringLiteral("CES"), QStringLiteral("VP"), QStringLiteral("CEP")}) {
        const auto host = blockOf.constFind(carrier(c));
        if (host == blockOf.constEnd()) continue;
        if (!blockOf.contains(c)) read << c;
        blockOf.insert(c, *host);
    }

    // The lines are read for the listed ledgers only; every ledger when all are listed.
    QString filter;
    QVariantList codeParams;
    if (!allLedgers) {
        if (read.isEmpty()) filter = QStringLiteral(" AND 1 = 0");
        else {
            filter = QStringLiteral(" AND g.LedCode IN (") + LedgerSql::placeholders(read.size()) + QLatin1Char(')');
            for (const QString& c : read) codeParams << c;
        }
    }

    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT g.LedCode, SUM(IFNULL(g.DbAmt, 0)) - SUM(IFNULL(g.CrAmt, 0)) AS Opening "
                            "FROM GeneralLedger g WHERE ") + countedTypesSql(QStringLiteral("g.VType")) + QStringLiteral(" AND g.VDate < ?") +
                 filter + QStringLiteral(" GROUP BY g.LedCode"),
             QVariantList{from} + codeParams);
         !rs.eof(); rs.moveNext()) {
        const auto b = blockOf.constFind(rs.text(QStringLiteral("LedCode")));
        if (b != blockOf.constEnd()) ledgers[*b].opening += rs.money(QStringLiteral("Opening"));
    }

    const Recordset lineSet = conn.openRecordset(lineColumns() +
                                                     QStringLiteral("AND g.VDate BETWEEN ? AND ?") + filter +
                                                     QString::fromLatin1(kLineOrder),
                                                 QVariantList{from, to} + codeParams);
    const DataTable& lines = lineSet.table();
    for (int i = 0; i < lines.rowCount(); ++i) {
        const auto b = blockOf.constFind(lines.value(i, cLedCode).toString());
        if (b != blockOf.constEnd()) ledgers[*b].lines << i;
    }

    QList<BookRow> rows;
    Totals grand;
    const QString day = BookText::date(from);
    for (const Ledger& l : ledgers) {
        if (l.opening.isZero() && l.lines.isEmpty()) continue;
        if (l.headFound) {
            rows.append({QString(), false, 0, 0, false, QString()});
            rows.append({QStringLiteral("|Ledger Name:|") + l.name + QStringLiteral("|(") + l.head +
                             QStringLiteral(")|||"),
                         true, 0, ReportColours::kKhaki, true, QStringLiteral("1$1$1$1$1$1$")});
        }
        Money running = l.opening, debit, credit;
        if (!l.opening.isNegative()) {
            debit = l.opening;
            rows.append({day + QStringLiteral("|0|Opening Balance B/F|") + BookText::amount(l.opening) +
                             QStringLiteral("|0|") + BookText::amount(l.opening) + QStringLiteral("|Opening Balance"),
                         false, 0, 0, false, kTotalAligns});
        } else {
            credit = l.opening.abs();
            rows.append({day + QStringLiteral("|0|Opening Balance B/F|0|") + BookText::amount(credit) +
                             QLatin1Char('|') + BookText::balance(l.opening) + QStringLiteral("|Opening Balance"),
                         false, 0, 0, false, kTotalAligns});
        }
        for (qsizetype n = 0; n < l.lines.size(); ++n) {
            const int at = l.lines[n];
            const Money db = Money::fromVariant(lines.value(at, cDbAmt));
            const Money cr = Money::fromVariant(lines.value(at, cCrAmt));
            running += db - cr;
            debit += db;
            credit += cr;
            if (!db.isZero() || !cr.isZero())
                rows.append({lineText(lines, at, running), false, 0x800000, 0xF7F7F7, false, kTotalAligns});
            // The next line's place is told as it is reached.
            if (tell && n + 1 < l.lines.size())
                tell(ReportProgress::loadingText(int(n + 2), int(l.lines.size())));
        }
        rows.append({QStringLiteral("||Current Total |") + BookText::amount(debit) + QLatin1Char('|') +
                         BookText::amount(credit) + QStringLiteral("||"),
                     false, 0, ReportColours::kBeige, true, kTotalAligns});
        grand.debit += debit;
        grand.credit += credit;
    }
    rows.append({QString(), false, 0, 0, false, QString()});
    rows.append({QStringLiteral("||Grand Total |") + BookText::amount(grand.debit) + QLatin1Char('|') +
                     BookText::amount(grand.credit) + QLatin1Char('|') + BookText::balance(grand.net()) +
                     QLatin1Char('|'),
                 false, 0, ReportColours::kKhaki, true, kTotalAligns});
    if (grandOut) *grandOut = grand;
    return rows;
}

} // namespace LedgerStatement
