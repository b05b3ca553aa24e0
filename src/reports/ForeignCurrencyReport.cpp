#include "reports/ForeignCurrencyReport.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Rounding.h"
#include "reports/ReportCells.h"

namespace ForeignCurrencyReport {

namespace {

using namespace RegisterRows;

enum class Side { Received, Given };
enum class Test { Debit, Credit, CashDebit, CashCredit, ServiceDebit };

struct Rule {
    const char* type;
    const char* name;
    Side side;
    Test test;
    bool net;  // the amount is the difference of both sides (the documents)
};

const Rule kRules[] = {
    {"CP", "Cash Payment", Side::Given, Test::Credit, false},
    {"CR", "Cash Receipt", Side::Received, Test::Debit, false},
    {"BP", "Bank Payment", Side::Given, Test::Credit, false},
    {"BR", "Bank Receipt", Side::Received, Test::Debit, false},
    {"SI", "Sales Invoice", Side::Received, Test::CashDebit, true},
    {"PI", "Purchase Invoice", Side::Given, Test::CashCredit, true},
    {"CN", "Credit Note", Side::Given, Test::Credit, false},
    {"DR", "Debit Note", Side::Received, Test::Debit, false},
    {"PR", "Purchase Return", Side::Received, Test::CashDebit, true},
    {"SR", "Sales Return", Side::Given, Test::CashCredit, true},
    {"SV", "Service Invoice", Side::Received, Test::ServiceDebit, true},
};

const Rule* ruleOf(const QString& type) {
    const QString t = type.toUpper();
    for (const Rule& r : kRules)
        if (t == QLatin1String(r.type)) return &r;
    return nullptr;
}

bool counts(const Rule& r, const CurrencyLine& l, const QSet<QString>& cash) {
    const bool notAdjust = l.adjustKnown && l.adjust == 0;
    switch (r.test) {
    case Test::Debit: return l.debit && !l.debit->isZero();
    case Test::Credit: return l.credit && !l.credit->isZero();
    case Test::CashDebit: return notAdjust && l.debit && *l.debit > Money() && cash.contains(l.ledger);
    case Test::CashCredit: return notAdjust && l.credit && *l.credit > Money() && cash.contains(l.ledger);
    case Test::ServiceDebit: return notAdjust && l.debit && *l.debit > Money();
    }
    return false;
}

// The local amount over the rate; 0 at no rate.
Money foreign(const std::optional<Money>& local, Money rate) {
    if (!local || rate.isZero()) return Money();
    return Money::fromRaw(decimal4::divide(local->raw(), rate.raw()));
}

// A currency code as the server compares codes: letter case and trailing
// blanks make no difference.
QString codeKey(const QString& code) {
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' ')) --n;
    return code.left(n).toUpper();
}

QString balanceText(Money b) { return b < Money() ? QLatin1Char('(') + amount(-b) + QLatin1Char(')') : amount(b); }

} // namespace

QSet<QString> cashLedgers(Connection& conn) {
    QSet<QString> out;
    const QList<qint16> heads = clsAccount(conn).headTree(11);
    QVariantList values;
    for (qint16 h : heads) values << h;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE HeadCode IN (") +
                                               LedgerSql::placeholders(heads.size()) + QLatin1Char(')'),
                                           values);
         !rs.eof(); rs.moveNext())
        out.insert(rs.value(0).toString());
    return out;
}

QList<BookRow> statement(const QList<CurrencyLine>& lines, const QDate& from, const QSet<QString>& cash) {
    QList<BookRow> rows;
    Money balance;
    bool opened = false;
    for (const CurrencyLine& l : lines) {
        const Rule* r = ruleOf(l.type);
        if (l.date >= from && !opened) {
            opened = true;
            if (!balance.isZero())
                rows << row(QStringLiteral("|Opening ||||||") + balanceText(balance));
        }
        if (!r || !counts(*r, l, cash)) continue;
        const Money dfc = foreign(l.debit, l.rate), cfc = foreign(l.credit, l.rate);
        const Money debit = l.debit.value_or(Money()), credit = l.credit.value_or(Money());
        Money fc, local;
        if (r->side == Side::Received) {
            fc = r->net ? dfc - cfc : dfc;
            local = r->net ? debit - credit : debit;
            balance = lineAmount(balance + fc);
        } else {
            fc = r->net ? cfc - dfc : cfc;
            local = r->net ? credit - debit : credit;
            balance = lineAmount(balance - fc);
        }
        if (l.date < from) continue;
        const QString space = QStringLiteral(" ");
        const QStringList cells{date(l.date), QString::fromLatin1(r->name), l.vno,
                                r->side == Side::Received ? amount(fc) : space,
                                r->side == Side::Received ? amount(local) : space,
                                r->side == Side::Given ? amount(fc) : space,
                                r->side == Side::Given ? amount(local) : space, balanceText(balance)};
        rows << row(cells.join(QLatin1Char('|')), l.type.toUpper() == QLatin1String("CP") ? kBeige : 0);
    }
    if (!opened && !balance.isZero()) rows << row(QStringLiteral("|Opening ||||||") + balanceText(balance));
    return rows;
}

std::optional<RegisterReport> build(Connection& conn, const QDate& from, const QDate& to, const QSet<QString>& cash) {
    struct Currency {
        QString code, description;
    };
    QList<Currency> currencies;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT DISTINCT c.Code, c.Description FROM CurCodes c WHERE EXISTS (SELECT 1 FROM "
                            "GeneralLedger g WHERE g.CurrencyCode = c.Code AND g.ExRate <> 0) ORDER BY c.Code"));
         !rs.eof(); rs.moveNext())
        currencies << Currency{rs.value(0).toString(), rs.value(1).toString()};
    if (currencies.isEmpty()) return std::nullopt;

    // Every currency's lines up to the period's end in one statement, each
    // with its ledger's code as AccountLedger holds it (the cash ledgers' test).
    QHash<QString, QList<CurrencyLine>> lines;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT g.CurrencyCode, g.VDate, g.VType, g.VNo, g.blnAdjust, COALESCE(al.LedCode, g.LedCode), "
                            "g.DbAmt, g.CrAmt, g.ExRate FROM GeneralLedger g LEFT JOIN AccountLedger al ON "
                            "al.LedCode = g.LedCode WHERE g.VDate <= ? AND g.CurrencyCode IN "
                            "(SELECT c.Code FROM CurCodes c) ORDER BY g.CurrencyCode, g.VDate, g.VType, g.VNo, g.SlNo"),
             {to});
         !rs.eof(); rs.moveNext()) {
        CurrencyLine l;
        l.date = rs.value(1).toDate();
        l.type = rs.value(2).toString();
        l.vno = rs.value(3).toString();
        l.adjustKnown = !rs.value(4).isNull();
        l.adjust = rs.value(4).toInt();
        l.ledger = rs.value(5).toString();
        if (!rs.value(6).isNull()) l.debit = rs.money(QStringLiteral("DbAmt"));
        if (!rs.value(7).isNull()) l.credit = rs.money(QStringLiteral("CrAmt"));
        l.rate = rs.money(QStringLiteral("ExRate"));
        lines[codeKey(rs.value(0).toString())] << l;
    }

    RegisterReport r;
    BookLayout& f = r.layout;
    f = frame(145, QStringLiteral("Foreign Currency transaction report from ") + date(from) + QStringLiteral(" To ") +
                       date(to),
              QStringLiteral("|||Received||Given||Balance"), QStringLiteral("1200|2000|1500|2000|2000|2000|2000|2000"),
              QStringLiteral("1|1|1|7|7|7|7|7"), 18000, 9000);
    f.head = kPlainCompanyHead;
    r.rows << row(QStringLiteral("Date|VType|VNo|Foreign Currency|Local Currency|Foreign Currency|Local Currency|Balance"),
                  kLightBlue, true)
           << row(QStringLiteral(" "));
    for (const Currency& c : currencies) {
        r.rows << row(QStringLiteral(" Currency :|") + ReportCells::cell(c.description) + QStringLiteral("||||||"),
                      kLightBlue, true);
        r.rows << statement(lines.value(codeKey(c.code)), from, cash);
        r.rows << row(QStringLiteral(" "));
    }
    return r;
}

} // namespace ForeignCurrencyReport
