#include "accounts/CashRegister.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"

#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

namespace CashRegister {

QString Kind::vType() const {
    if (cash) return receipts ? QStringLiteral("CR") : QStringLiteral("CP");
    return receipts ? QStringLiteral("BR") : QStringLiteral("BP");
}

qint16 Kind::reportId() const { return cash ? (receipts ? 39 : 38) : 40; }

QString Kind::title() const {
    return QString::fromLatin1(cash ? "Cash" : "Bank") +
           QString::fromLatin1(receipts ? " Receipt Report" : " Payment Report");
}

QString Kind::beforeDates() const {
    return cash && !receipts ? QStringLiteral(" between ") : QStringLiteral("  between ");
}

QString rangeText(const std::optional<Money>& lowest, const std::optional<Money>& highest) {
    if (!lowest) return QString();
    if (highest)
        return QStringLiteral(" (Amount Range - ") + fnFormatNumber(*lowest) + QStringLiteral(" - ") +
               fnFormatNumber(*highest) + QStringLiteral(" )");
    return QStringLiteral(" (Amount Range - ") + fnFormatNumber(*lowest) + QStringLiteral(" onwards)");
}

QList<BookRow> rows(Connection& conn, const Kind& kind, const Criteria& c, const ReportProgress::Tell& tell) {
    const QString amount = kind.receipts ? QStringLiteral("IFNULL(g.CrAmt, 0)") : QStringLiteral("IFNULL(g.DbAmt, 0)");
    QString sql = QStringLiteral("SELECT g.VType, g.VNo, g.VDate, l.LedName, g.Particulars, g.DbAmt, g.CrAmt, "
                                 "g.Narration FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                 "WHERE g.VType = ? AND g.VDate BETWEEN ? AND ? AND ") +
                  amount + QStringLiteral(" <> 0");
    QVariantList params{kind.vType(), c.from, c.to};
    if (!c.partyCode.isEmpty()) {
        sql += QStringLiteral(" AND g.LedCode = ?");
        params << c.partyCode;
    }
    if (c.lowest) {
        sql += QStringLiteral(" AND ") + amount + QStringLiteral(" >= ?");
        params << c.lowest->toSql();
        if (c.highest) {
            sql += QStringLiteral(" AND ") + amount + QStringLiteral(" <= ?");
            params << c.highest->toSql();
        }
    }
    if (!kind.cash && !c.bankCode.isEmpty()) {
        // The vouchers whose cheques were drawn on or paid into that bank.
        sql += QStringLiteral(" AND g.VNo IN (SELECT p.VNo FROM PDCheques p WHERE p.BankAccount = ? AND p.TransType = ?)");
        params << c.bankCode << kind.vType();
    }
    // Vouchers by their label, the number compared as text ("CP - 10" before
    // "CP - 2": one type per register), a voucher's lines in their order.
    sql += QStringLiteral(" ORDER BY CAST(g.VNo AS CHAR), g.VDate, g.SlNo");
    const Recordset rs = conn.openRecordset(sql, params);
    QList<BookRow> out;
    if (rs.isEmpty()) return out;
    const DataTable& t = rs.table();
    Money debit, credit;
    for (int i = 0; i < t.rowCount(); ++i) {
        const Money db = Money::fromVariant(t.value(i, 5)), cr = Money::fromVariant(t.value(i, 6));
        debit += db;
        credit += cr;
        out.append({ReportCells::cell(t.value(i, 0).toString().trimmed() + QStringLiteral(" - ") + t.value(i, 1).toString()) +
                        QLatin1Char('|') + BookText::date(t.value(i, 2).toDate()) + QLatin1Char('|') +
                        ReportCells::cell(t.value(i, 3).toString().trimmed()) + QLatin1Char('|') + ReportCells::cell(t.value(i, 4).toString().trimmed()) +
                        QLatin1Char('|') + fnFormatNumber(db) + QLatin1Char('|') + fnFormatNumber(cr) +
                        QLatin1Char('|') + ReportCells::cell(t.value(i, 7).toString().trimmed()),
                    false, 0, 0, false, QString()});
        if (tell) tell(ReportProgress::loadingText(i + 1, t.rowCount()));
    }
    out.append({kind.receipts ? QStringLiteral("|||Total||") + fnFormatNumber(credit)
                              : QStringLiteral("|||Total|") + fnFormatNumber(debit) + QLatin1Char('|'),
                false, 0, ReportColours::kBeige, true, QString()});
    return out;
}

} // namespace CashRegister
