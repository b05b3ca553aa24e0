#include "accounts/CashBookRows.h"
#include "accounts/LedgerStatement.h"
#include "core/books/LedgerBalances.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"

namespace CashBookRows {

namespace {
const QString kLineAligns = QStringLiteral("1$1$1$7$7$7$1");
}

QList<BookRow> rows(Connection& conn, const QString& ledCode, const QDate& from, const QDate& to,
                    const ReportProgress::Tell& tell) {
    QList<BookRow> out;
    const Money opening = LedgerStatement::openingBefore(conn, ledCode, from);
    Money running = opening, receipts, payments;
    const QString day = BookText::date(from);
    if (!opening.isNegative()) {
        receipts = opening;
        out.append({day + QStringLiteral("|0|Opening Balance B/F|") + BookText::amount(opening) + QStringLiteral("||") +
                        BookText::amount(opening) + QStringLiteral("|Opening Balance"),
                    false, 0, 0, false, kLineAligns});
    } else {
        payments = opening.abs();
        out.append({day + QStringLiteral("|0|Opening Balance B/F||") + BookText::amount(payments) + QLatin1Char('|') +
                        BookText::balance(opening) + QStringLiteral("|Opening Balance"),
                    false, 0, 0, false, kLineAligns});
    }
    // By date, then voucher type and number (as a number), so that the running
    // balance on every line is the balance after that line.
    const Recordset rs = conn.openRecordset(
        LedgerStatement::kLinesSortedWhole + QStringLiteral("SELECT VType, VNo, Particulars, IFNULL(DbAmt, 0), IFNULL(CrAmt, 0), Narration, VDate "
                       "FROM GeneralLedger WHERE LedCode = ? AND ") + countedTypesSql(QStringLiteral("VType")) +
            QStringLiteral(" AND VDate BETWEEN ? AND ? ORDER BY VDate, VType, VNo, SlNo"),
        {ledCode, from, to});
    const DataTable& t = rs.table();
    for (int i = 0; i < t.rowCount(); ++i) {
        const Money db = Money::fromVariant(t.value(i, 3)), cr = Money::fromVariant(t.value(i, 4));
        running += db - cr;
        receipts += db;
        payments += cr;
        const Money shownDb = db.isPositive() ? db : Money(), shownCr = cr.isPositive() ? cr : Money();
        out.append({BookText::date(t.value(i, 6).toDate()) + QLatin1Char('|') + ReportCells::cell(t.value(i, 0).toString() +
                        QStringLiteral(" - ") + t.value(i, 1).toString()) + QLatin1Char('|') +
                        ReportCells::cell(t.value(i, 2).toString()) + QLatin1Char('|') + BookText::amount(shownDb) + QLatin1Char('|') +
                        BookText::amount(shownCr) + QLatin1Char('|') + BookText::balance(running) + QLatin1Char('|') +
                        ReportCells::cell(t.value(i, 5).toString()),
                    false, 0, 0, false, kLineAligns});
        if (tell) tell(ReportProgress::loadingText(i + 1, t.rowCount(), QStringLiteral("Loading.....  (")));
    }
    out.append({QStringLiteral("||Current Total |") + BookText::amount(receipts) + QLatin1Char('|') +
                    BookText::amount(payments) + QStringLiteral("||"),
                false, 0, ReportColours::kBeige, true, QStringLiteral("1$4$1$7$7$7$1")});
    return out;
}

QString titleTail(const QDate& from, const QDate& to) {
    if (from == to) return QStringLiteral(" as on : ") + BookText::date(from);
    return QStringLiteral(" From ") + BookText::date(from) + QStringLiteral(" To ") + BookText::date(to);
}

QList<std::pair<QString, QString>> accounts(Connection& conn, bool cash) {
    const QList<qint16> heads = clsAccount(conn).headTree(cash ? 11 : 10);
    QList<std::pair<QString, QString>> out;
    if (heads.isEmpty()) return out;
    QVariantList params;
    for (qint16 h : heads) params << h;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode, LedName FROM AccountLedger WHERE HeadCode IN (") +
                                               LedgerSql::placeholders(heads.size()) +
                                               QStringLiteral(") ORDER BY LedName"),
                                           params);
         !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toString(), rs.value(1).toString()});
    return out;
}

} // namespace CashBookRows
