#include "accounts/Statements.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "reports/ReportCells.h"

#include "accounts/AccountTree.h"
#include "accounts/ClosingStockBox.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Money.h"

#include <QHash>

namespace Statements {

namespace {

const QString kAlign = QStringLiteral("4$1$1$7$7$7$1");
constexpr int kLedgerBand = 13097950;
constexpr int kHeadBand = 12177627;
constexpr int kGroupLine = 14609389;
const QString kCounted = QStringLiteral(" AND ") + countedTypesSql(QStringLiteral("g.VType"));

QString fixed2(Money m) { return m.toString(2); }
QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MMM/yyyy")); }
QString side(Money balance, const QString& gap) {
    return fixed2(balance.abs()) + gap + (balance.isNegative() ? QStringLiteral("Cr") : QStringLiteral("Dr"));
}

using LedgerSql::placeholders;

struct Opening {
    Money debit;
    Money credit;
    Money balance() const { return debit - credit; }
};

struct PeriodLine {
    QDate vdate;
    QString label;
    QString particulars;
    Money debit;
    Money credit;
    QString narration;
};

// Opening sums and period lines of the ledgers whose codes the `ledgers`
// condition selects (g.LedCode ...), two queries for any number of ledgers.
void read(Connection& conn, const QDate& from, const QDate& to, const QString& ledgers, const QVariantList& keys,
          bool byLabel, QHash<QString, Opening>& openings, QHash<QString, QList<PeriodLine>>& lines) {
    QVariantList p{from, from, to};
    p += keys;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT g.LedCode, COALESCE(SUM(g.DbAmt),0), COALESCE(SUM(g.CrAmt),0) FROM GeneralLedger g "
                            "WHERE (g.VDate < ? OR (g.VType = 'JP' AND g.VDate BETWEEN ? AND ?)) AND ") +
                 ledgers + kCounted + QStringLiteral(" GROUP BY g.LedCode"),
             p);
         !rs.eof(); rs.moveNext())
        openings[rs.value(0).toString().toLower()] = {Money::fromVariant(rs.value(1)),
                                                      Money::fromVariant(rs.value(2))};
    QVariantList q{from, to};
    q += keys;
    const QString order = byLabel ? QStringLiteral("g.VDate, CONCAT(RTRIM(g.VType), '-', g.VNo)")
                                  : QStringLiteral("g.VDate, g.VNo");
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT g.LedCode, g.VDate, g.VType, g.VNo, g.Particulars, g.DbAmt, g.CrAmt, g.Narration "
                            "FROM GeneralLedger g WHERE g.VDate BETWEEN ? AND ? AND g.VType <> 'JP' AND ") +
                 ledgers + kCounted + QStringLiteral(" ORDER BY g.LedCode, ") + order,
             q);
         !rs.eof(); rs.moveNext())
        lines[rs.value(0).toString().toLower()].append(
            {rs.value(1).toDate(), rs.value(2).toString().trimmed() + QLatin1Char('-') + rs.value(3).toString(),
             rs.value(4).toString(), Money::fromVariant(rs.value(5)), Money::fromVariant(rs.value(6)),
             rs.value(7).toString()});
}

}  // namespace

QList<Line> ledger(Connection& conn, const QDate& from, const QDate& to, const QString& ledCode) {
    QHash<QString, Opening> openings;
    QHash<QString, QList<PeriodLine>> lines;
    read(conn, from, to, QStringLiteral("g.LedCode = ?"), {ledCode}, false, openings, lines);
    const Opening o = openings.value(ledCode.toLower());
    Money running = o.balance();

    QList<Line> out;
    Money dr, cr;
    if (!running.isNegative()) {
        out.append({ReportCells::join(QStringList{date(from), QStringLiteral("0"), QStringLiteral("Opening Balance B/F"), fixed2(running),
                                GiveAbsAmount(Money()), side(running, QStringLiteral(" ")),
                                QStringLiteral("Opening Balance")}),
                    0, false, kAlign});
        dr = running;
    } else {
        out.append({ReportCells::join(QStringList{date(from), QStringLiteral("0"), QStringLiteral("Opening Balance B/F "),
                                QStringLiteral("0.00"), fixed2(running.abs()), side(running, QStringLiteral(" ")),
                                QStringLiteral("Opening Balance")}),
                    0, false, kAlign});
        cr = running.abs();
    }
    for (const PeriodLine& l : lines.value(ledCode.toLower())) {
        dr += l.debit;
        cr += l.credit;
        running += l.debit - l.credit;
        out.append({ReportCells::join(QStringList{date(l.vdate), l.label, l.particulars, fixed2(l.debit), fixed2(l.credit),
                                side(running, QStringLiteral("  ")), l.narration}),
                    0, false, kAlign});
    }
    out.append({QString(), 0, false, QString()});
    out.append({QStringLiteral("|| Total |") + fixed2(dr) + QLatin1Char('|') + fixed2(cr) + QLatin1Char('|') +
                    side(running, QStringLiteral("  ")) + QLatin1Char('|'),
                kLedgerBand, true, QString()});
    return out;
}

std::optional<QList<Line>> group(Connection& conn, const QDate& from, const QDate& to, qint16 headCode) {
    const AccountTree tree = AccountTree::read(conn);
    QList<qint16> heads = tree.walk(headCode);
    const QVariantList keys = LedgerSql::codeValues(heads);
    struct Ledger {
        QString code, name, group;
    };
    QList<Ledger> ledgers;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT l.LedCode, l.LedName, h.HeadName FROM AccountLedger l "
                            "LEFT JOIN AccountHead h ON h.HeadCode = l.HeadCode WHERE l.HeadCode IN (%1) "
                            "ORDER BY l.LedCode")
                 .arg(placeholders(keys.size())),
             keys);
         !rs.eof(); rs.moveNext())
        ledgers.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()});
    if (ledgers.isEmpty()) return std::nullopt;

    QHash<QString, Opening> openings;
    QHash<QString, QList<PeriodLine>> lines;
    read(conn, from, to,
         QStringLiteral("g.LedCode IN (SELECT LedCode FROM AccountLedger WHERE HeadCode IN (%1))")
             .arg(placeholders(keys.size())),
         keys, true, openings, lines);

    QList<Line> out;
    Money dr, cr;
    for (const Ledger& led : ledgers) {
        const Opening o = openings.value(led.code.toLower());
        dr += o.debit;
        cr += o.credit;
        const QList<PeriodLine> period = lines.value(led.code.toLower());
        if (period.isEmpty()) continue;
        Money running = o.balance();
        out.append({QStringLiteral("|Head Name: |") + led.group + QStringLiteral("||||"), kHeadBand, false, QString()});
        out.append({QStringLiteral("|Ledger Name  : |") + led.name + QStringLiteral("||||"), kLedgerBand, false,
                    QString()});
        const QString dash = QStringLiteral("--");
        QString d = dash, c = dash, b = dash;
        if (running.isPositive()) {
            d = fixed2(running);
            c = GiveAbsAmount(Money());
            b = side(running, QStringLiteral(" "));
        } else if (running.isNegative()) {
            c = fixed2(running.abs());
            b = side(running, QStringLiteral(" "));
        }
        out.append({ReportCells::join(QStringList{date(from), QString(), QStringLiteral("Opening Balance B/F"), d, c, b,
                                QStringLiteral("Opening Balance")}),
                    kGroupLine, false, kAlign});
        for (const PeriodLine& l : period) {
            running += l.debit - l.credit;
            out.append({ReportCells::join(QStringList{date(l.vdate), l.label, l.particulars,
                                    l.debit.isZero() ? QString() : fixed2(l.debit),
                                    l.credit.isZero() ? QString() : fixed2(l.credit), side(running, QStringLiteral(" ")),
                                    l.narration}),
                        kGroupLine, false, kAlign});
            dr += l.debit;
            cr += l.credit;
        }
    }
    out.append({QStringLiteral("||||||"), 0, false, QString()});
    out.append({QStringLiteral("|| Total  |") + fixed2(dr) + QLatin1Char('|') + fixed2(cr) + QStringLiteral(" ||"),
                kLedgerBand, true, kAlign});
    return out;
}

}  // namespace Statements
