#include "reports/CashMovementReport.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"

namespace CashMovementReport {

namespace {

using namespace RegisterRows;

constexpr qint16 kBanks = 10;
constexpr qint16 kCashInHand = 11;

using LedgerSql::codeMarks;

// A balance as its amount with "Dr" above 0 and "Cr" below.
QString balance(Money m) {
    if (m.isZero()) return amount(m);
    return m > Money() ? amount(m) + QStringLiteral("Dr") : amount(-m) + QStringLiteral("Cr");
}

// A ledger's opening balance and its movements: cash receipts and payments,
// bank receipts and payments, journal entries (the query's columns 2 to 7).
using Figures = FigureRow<6>;

QString cells(const QString& name, const Figures& f, const QString& closing) {
    QStringList out = amounts(f);
    out[0] = balance(f[0]);
    return ReportCells::cell(name) + QLatin1Char('|') + out.join(QLatin1Char('|')) + QLatin1Char('|') + closing;
}

} // namespace

std::optional<RegisterReport> build(Connection& conn, const Choice& c) {
    clsAccount accounts(conn);
    // The ledgers in scope (`ledgers`, on AccountLedger "l"), and the lines
    // read for them (`lines`, on a GeneralLedger alias's LedCode). For all
    // ledgers every line is read: one pass over the book is quicker than a
    // look-up per ledger, and the ledger list keeps those in scope.
    QVariantList ledgerValues, lineValues;
    QString ledgers, lines;
    switch (c.scope) {
    case Scope::Ledger:
        ledgers = QStringLiteral("l.LedCode = ?");
        ledgerValues << c.ledger;
        lines = QStringLiteral(" AND %1.LedCode = ?");
        lineValues << c.ledger;
        break;
    case Scope::Group:
        // The ledgers directly in the group; a sub-group's ledgers are its own
        // choice in the list.
        ledgers = QStringLiteral("l.HeadCode = ?");
        ledgerValues << c.group;
        lines = QStringLiteral(" AND %1.LedCode IN (SELECT LedCode FROM AccountLedger WHERE HeadCode = ?)");
        lineValues << c.group;
        break;
    case Scope::All:
        ledgers = QStringLiteral("l.HeadCode NOT IN (") + codeMarks(accounts.headTree(kCashInHand), ledgerValues) +
                  QLatin1Char(')');
        break;
    }
    const auto linesOf = [&lines](const char* alias) {
        return lines.isEmpty() ? QString() : lines.arg(QLatin1String(alias));
    };
    QVariantList cashBankValues;
    const QString cashBank = codeMarks(accounts.headTrees({kBanks, kCashInHand}), cashBankValues);

    QVariantList values;
    QString sql = QStringLiteral(
        "SELECT l.LedCode, l.LedName, IFNULL(m.Opening, 0), IFNULL(m.CashReceipt, 0), IFNULL(m.CashPayment, 0), "
        "IFNULL(m.BankReceipt, 0), IFNULL(m.BankPayment, 0), IFNULL(j.Journal, 0), IFNULL(m.Closing, 0) "
        "FROM AccountLedger l LEFT JOIN ("
        "SELECT g.LedCode, "
        "SUM(CASE WHEN g.VType = 'JP' THEN IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0) ELSE 0 END) AS Opening, "
        "SUM(CASE WHEN g.VType = 'CR' AND g.VDate >= ? THEN IFNULL(g.CrAmt, 0) ELSE 0 END) AS CashReceipt, "
        "SUM(CASE WHEN g.VType = 'CP' AND g.VDate >= ? THEN IFNULL(g.DbAmt, 0) ELSE 0 END) AS CashPayment, "
        "SUM(CASE WHEN g.VType = 'BR' AND g.VDate >= ? THEN IFNULL(g.CrAmt, 0) ELSE 0 END) AS BankReceipt, "
        "SUM(CASE WHEN g.VType = 'BP' AND g.VDate >= ? THEN IFNULL(g.DbAmt, 0) ELSE 0 END) AS BankPayment, "
        "SUM(CASE WHEN %1 THEN IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0) ELSE 0 END) AS Closing "
        "FROM GeneralLedger g WHERE g.VDate <= ?").arg(countedTypesSql(QStringLiteral("g.VType")));
    values << c.from << c.from << c.from << c.from << c.to;
    sql += linesOf("g") + QStringLiteral(" GROUP BY g.LedCode) m ON m.LedCode = l.LedCode ");
    values << lineValues;
    // Each journal voucher of the ledger in the period once, with its cash and bank lines.
    if (!cashBank.isEmpty()) {
        sql += QStringLiteral("LEFT JOIN (SELECT v.LedCode, SUM(IFNULL(cb.DbAmt, 0) - IFNULL(cb.CrAmt, 0)) AS Journal "
                              "FROM (SELECT DISTINCT e.LedCode, e.VNo FROM GeneralLedger e WHERE e.VType = 'JE' "
                              "AND e.VDate BETWEEN ? AND ?") +
               linesOf("e") +
               QStringLiteral(") v JOIN GeneralLedger cb ON cb.VType = 'JE' AND cb.VNo = v.VNo "
                              "JOIN AccountLedger cl ON cl.LedCode = cb.LedCode AND cl.HeadCode IN (") +
               cashBank + QStringLiteral(") GROUP BY v.LedCode) j ON j.LedCode = l.LedCode ");
        values << c.from << c.to << lineValues << cashBankValues;
    } else {
        sql += QStringLiteral("LEFT JOIN (SELECT NULL AS LedCode, 0 AS Journal) j ON 0 = 1 ");
    }
    sql += QStringLiteral("WHERE ") + ledgers + QStringLiteral(" ORDER BY l.LedName, l.LedCode");
    values << ledgerValues;

    QString title;
    switch (c.scope) {
    case Scope::Ledger: title = QStringLiteral("Cash Movement Analysis Report of ") + c.ledgerName; break;
    case Scope::Group: title = QStringLiteral("Cash Movement Analysis Report of ") + c.groupName; break;
    case Scope::All: title = QStringLiteral("Cash Movement Analysis Report Of All Accounts"); break;
    }
    RegisterReport r;
    BookLayout& f = r.layout;
    f = frame(233, title + QStringLiteral(" Between ") + date(c.from) + QStringLiteral(" And ") + date(c.to),
              QStringLiteral("Account|Opening Bal|Cash Receipt|Cash Payment|Bank Receipt|Bank Payment|Journal "
                             "Entry|Closing Bal"),
              QStringLiteral("2000|1500|1500|1500|1500|1500|1500|1500"), QStringLiteral("1|7|7|7|7|7|7|7"), 15000,
              8000);
    f.textWidth = 40;
    f.head = kPlainCompanyHead;

    Figures totals;
    int listed = 0;
    for (Recordset rs = conn.openRecordset(sql, values); !rs.eof(); rs.moveNext()) {
        Figures fig;
        for (int i = 0; i < int(fig.size()); ++i)
            fig[i] = Money::fromVariant(rs.value(2 + i));
        const Money closing = Money::fromVariant(rs.value(8));
        const QString name = c.scope == Scope::Ledger ? c.ledgerName : rs.value(1).toString();
        r.rows << row(cells(name, fig, balance(closing)));
        addTo(totals, fig);
        ++listed;
    }
    if (c.scope == Scope::Ledger) {
        // A code no ledger has still gets its row of zeros.
        if (listed == 0) r.rows << row(cells(c.ledgerName, Figures(), balance(Money())));
        return r;
    }
    if (c.scope == Scope::All && listed == 0) return std::nullopt;
    r.rows << row(QString()) << row(cells(QStringLiteral("Total"), totals, QString()), kBeige, true);
    return r;
}

} // namespace CashMovementReport
