#include "accounts/DayBook.h"
#include "core/books/LedgerBalances.h"
#include "reports/ReportCells.h"
#include "reports/ReportColours.h"
#include "reports/ReportFilters.h"

#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/DataTable.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <QHash>

namespace DayBook {

namespace {

struct TypeName {
    const char* code;
    const char* name;
};

const TypeName kDetailNames[] = {
    {"CP", "Cash Payment"},     {"CR", "Cash Receipt"},    {"BP", "Bank Payment"},     {"BR", "Bank Receipt"},
    {"SI", "Sales Invoice"},    {"SV", "Service Invoice"}, {"CS", "Counter Sales"},    {"SR", "Sales Return"},
    {"PI", "Purchase Invoice"}, {"PR", "Purchase Return"}, {"CN", "Credit Note"},      {"DR", "Debit Note"},
    {"JE", "Journal Entry"},    {"JP", "Journal Proper"},
};

const TypeName kSummaryNames[] = {
    {"SI", "Sales Invoice"},  {"SR", "Sales Return"},     {"PI", "Purchase Invoice"}, {"PR", "Purchase Return"},
    {"CP", "Cash Payment"},   {"CR", "Cash Receipt"},     {"JP", "Journal Proper"},   {"JE", "Journal Entry"},
    {"BP", "Bank Payment"},   {"BR", "Bank Receipt"},     {"CN", "Credit Note"},      {"DR", "Debit Note"},
    {"SV", "Service Invoice"}, {"CS", "Counter Sales"},   {"OS", "Opening Stock"},    {"IR", "Internal Receipt"},
    {"II", "Internal Issue"}, {"ST", "Stock Transfer"},
};

template <std::size_t N>
QString nameIn(const TypeName (&names)[N], const QString& vType) {
    for (const TypeName& t : names)
        if (vType == QLatin1String(t.code)) return QString::fromLatin1(t.name);
    return QString();
}

// Where a line of the detailed book shows: the column (true: Debit), the other
// amount cell (" " or empty) and whether it raises the balance.
struct Placing {
    bool debitColumn;
    const char* otherCell;
    bool raises;
};

// The placing of a debit-side line (amount DbAmt) and of a credit-side one
// (amount CrAmt) by voucher type; nullopt where a type has no such side.
std::optional<Placing> placing(const QString& t, bool debitSide) {
    const auto in = [&t](std::initializer_list<const char*> types) {
        for (const char* x : types)
            if (t == QLatin1String(x)) return true;
        return false;
    };
    if (t == QLatin1String("CP")) return debitSide ? std::optional<Placing>({false, " ", false}) : std::nullopt;
    if (t == QLatin1String("CR")) return debitSide ? std::nullopt : std::optional<Placing>({true, "", true});
    if (in({"SI", "SV", "CS", "PR"})) return debitSide ? Placing{false, " ", false} : Placing{true, "", true};
    if (in({"PI", "SR"})) return debitSide ? Placing{false, "", false} : Placing{true, "", true};
    if (in({"BP", "BR"})) return debitSide ? Placing{false, " ", false} : Placing{true, " ", true};
    if (in({"CN", "DR"})) return debitSide ? Placing{true, " ", false} : Placing{false, " ", true};
    if (t == QLatin1String("JE")) return debitSide ? Placing{false, "", true} : Placing{true, "", false};
    if (t == QLatin1String("JP")) return debitSide ? Placing{true, "", true} : Placing{false, " ", false};
    return std::nullopt;
}

// The running balance as the detailed book shows it: a negative balance keeps
// its sign inside the parentheses.
QString detailBalance(Money m) {
    return m.isNegative() ? QLatin1Char('(') + fnFormatNumber(m) + QLatin1Char(')') : fnFormatNumber(m);
}

QString fixed2(Money m) { return m.toString(2); }

// The ledgers "l" outside the cash-in-hand groups (head 11 and those under
// it), the book's "other ledgers": the condition and its values.
SqlCondition outsideCash(Connection& conn) {
    const QList<qint16> cashHeads = clsAccount(conn).headTree(11);
    if (cashHeads.isEmpty()) return {QStringLiteral("1 = 1"), {}};
    QVariantList heads;
    for (qint16 h : cashHeads) heads << h;
    return {QStringLiteral("l.HeadCode NOT IN (") + LedgerSql::placeholders(cashHeads.size()) + QLatin1Char(')'), heads};
}

} // namespace

QString detailTypeName(const QString& vType) { return nameIn(kDetailNames, vType); }
QString summaryTypeName(const QString& vType) { return nameIn(kSummaryNames, vType); }

QList<BookRow> detail(Connection& conn, const QDate& from, const QDate& to, const ReportProgress::Tell& tell) {
    const SqlCondition others = outsideCash(conn);

    QList<BookRow> rows;
    Money debitTotal, creditTotal;
    const Money opening = LedgerSql::amount(conn.scalar(
        QStringLiteral("SELECT SUM(IFNULL(g.DbAmt, 0)) - SUM(IFNULL(g.CrAmt, 0)) FROM GeneralLedger g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE ") +
            others.text + QStringLiteral(" AND ") + countedTypesSql(QStringLiteral("g.VType")) + QStringLiteral(" AND g.VDate < ?"),
        others.values + QVariantList{from}));
    Money running = opening;
    const QString day = BookText::date(from);
    if (!opening.isNegative()) {
        debitTotal += opening;
        rows.append({day + QStringLiteral("||Opening  ||") + fnFormatNumber(debitTotal) + QStringLiteral("|0.00|") +
                         detailBalance(running),
                     false, 0, 0, false, QString()});
    } else {
        creditTotal += opening.abs();
        rows.append({day + QStringLiteral("||Opening  ||0.00|") + fnFormatNumber(creditTotal) + QLatin1Char('|') +
                         detailBalance(running),
                     false, 0, 0, false, QString()});
    }

    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT g.VDate, l.LedName, g.VType, g.VNo, g.DbAmt, g.CrAmt FROM GeneralLedger g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE g.VDate BETWEEN ? AND ? AND ((") +
            others.text +
            QStringLiteral(" AND g.VType IN ('CP', 'CR', 'SI', 'SR', 'CS', 'SV', 'PI', 'PR', 'BP', 'BR', 'CN', "
                           "'DR', 'JE')) OR g.VType = 'JP') ORDER BY g.VDate, g.VType, g.VNo, g.SlNo"),
        QVariantList{from, to} + others.values);
    const DataTable& t = rs.table();
    for (int i = 0; i < t.rowCount(); ++i) {
        if (tell) tell(ReportProgress::loadingText(i + 1, t.rowCount()));
        const QString type = t.value(i, 2).toString().toUpper();
        const QString name = detailTypeName(type);
        if (name.isEmpty()) continue;
        const QVariant db = t.value(i, 4), cr = t.value(i, 5);
        const auto none = [](const QVariant& v) { return v.isNull(); };
        const auto noneOrZero = [](const QVariant& v) { return v.isNull() || Money::fromVariant(v).isZero(); };
        bool debitSide;
        if (type == QLatin1String("CP")) debitSide = true;
        else if (type == QLatin1String("CR")) debitSide = false;
        else if (type == QLatin1String("JP")) {
            if (noneOrZero(cr)) debitSide = true;
            else if (noneOrZero(db)) debitSide = false;
            else continue;
        } else {
            if (none(cr)) debitSide = true;
            else if (none(db)) debitSide = false;
            else continue;
        }
        const std::optional<Placing> p = placing(type, debitSide);
        if (!p) continue;
        const Money amount = Money::fromVariant(debitSide ? db : cr);
        running = p->raises ? running + amount : running - amount;
        (p->debitColumn ? debitTotal : creditTotal) += amount;
        const QString shown = fnFormatNumber(amount);
        const QString other = QString::fromLatin1(p->otherCell);
        rows.append({BookText::date(t.value(i, 0).toDate()) + QLatin1Char('|') + ReportCells::cell(t.value(i, 1).toString()) +
                         QLatin1Char('|') + ReportCells::cell(name) + QLatin1Char('|') + ReportCells::cell(t.value(i, 3).toString()) + QLatin1Char('|') +
                         (p->debitColumn ? shown + QLatin1Char('|') + other : other + QLatin1Char('|') + shown) +
                         QLatin1Char('|') + detailBalance(running),
                     false, 0, 0, false, QString()});
    }
    rows.append({QStringLiteral("|Total|||") + fnFormatNumber(debitTotal) + QLatin1Char('|') +
                     fnFormatNumber(creditTotal) + QLatin1Char('|'),
                 false, 0, ReportColours::kBeige, true, QString()});
    return rows;
}

QList<BookRow> summaryByType(Connection& conn, const QDate& from, const QDate& to) {
    // Per day and type: the plain lines' sums (a line without an adjustment
    // flag is a plain line: `blnAdjust <> 0` is not true of it), the
    // adjustments and the round-off. A sum of no amounts comes back NULL and
    // reads as zero; the plain conditions, without an IFNULL or CASE a line,
    // cost the server a fifth less on a year of lines.
    const Recordset groups = conn.openRecordset(
        QStringLiteral(
            "SELECT VDate, VType, SUM(IF(blnAdjust <> 0, 0, 1)), SUM(IF(blnAdjust <> 0, 0, DbAmt)), "
            "SUM(IF(blnAdjust <> 0, 0, CrAmt)), SUM(IF(blnAdjust <> 0, DbAmt, 0)), SUM(IF(blnAdjust <> 0, CrAmt, 0)), "
            "SUM(IF(LedCode = 'RO', DbAmt, 0)), SUM(IF(LedCode = 'RO', CrAmt, 0)) "
            "FROM GeneralLedger WHERE VDate BETWEEN ? AND ? GROUP BY VDate, VType ORDER BY VDate, VType"),
        {from, to});
    // Each day's and type's base amount, cancelled documents left out: the
    // bills of the trade registers at their bill amounts, as the sales and
    // purchase registers show them (partyTotal): the bill's amount less its
    // discount on the whole bill (the lines' gross totals would leave that
    // discount in), then its adjustments and round-off below (a counter bill
    // takes no adjustment, as in the registers, but its round-off); every
    // other document at its lines' gross totals.
    QHash<QString, Money> gross;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT TransDate, TransType, SUM(IFNULL(Amt, 0) - IFNULL(AddDiscount, 0)) "
                            "FROM TransactionMaster WHERE TransDate BETWEEN ? AND ? AND Cancelled = 0 "
                            "AND TransType IN ('SI', 'CS', 'SR', 'PI', 'PR') GROUP BY TransDate, TransType "
                            "UNION ALL SELECT m.TransDate, m.TransType, SUM(IFNULL(d.grsamt, 0)) "
                            "FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                            "WHERE m.TransDate BETWEEN ? AND ? AND m.Cancelled = 0 "
                            "AND m.TransType NOT IN ('SI', 'CS', 'SR', 'PI', 'PR') GROUP BY m.TransDate, m.TransType"),
             {from, to, from, to});
         !rs.eof(); rs.moveNext())
        gross.insert(rs.value(0).toDate().toString(Qt::ISODate) + QLatin1Char('|') + rs.value(1).toString().trimmed(),
                     Money::fromVariant(rs.value(2)));

    QList<BookRow> rows;
    const DataTable& t = groups.table();
    for (int i = 0; i < t.rowCount(); ++i) {
        if (t.value(i, 2).toLongLong() == 0) continue; // only adjustment lines that day
        const QDate d = t.value(i, 0).toDate();
        const QString type = t.value(i, 1).toString().trimmed();
        const auto m = [&](int col) { return Money::fromVariant(t.value(i, col)); };
        const Money adjDb = m(5), adjCr = m(6), roDb = m(7), roCr = m(8);
        // Every line of the type that day: the plain ones and the adjustments.
        Money base;
        if (type == QLatin1String("CR") || type == QLatin1String("BR")) base = m(3) + adjDb;
        else if (type == QLatin1String("CP") || type == QLatin1String("BP")) base = m(4) + adjCr;
        else if (type == QLatin1String("JE") || type == QLatin1String("JP")) base = m(3) - m(4);
        else base = gross.value(d.toString(Qt::ISODate) + QLatin1Char('|') + type);
        Money amount = base;
        if (type == QLatin1String("SI") || type == QLatin1String("PR")) amount = base + adjCr + roCr - adjDb - roDb;
        else if (type == QLatin1String("SR") || type == QLatin1String("PI")) amount = base - adjCr - roCr + adjDb + roDb;
        else if (type == QLatin1String("CS")) amount = base + roCr - roDb;
        const QString shown = amount.isNegative() ? QLatin1Char('[') + fixed2(amount.abs()) + QLatin1Char(']')
                                                  : fixed2(amount);
        rows.append({BookText::date(d) + QLatin1Char('|') + summaryTypeName(type) + QLatin1Char('|') + shown, false, 0,
                     0, false, QString()});
    }
    return rows;
}

QList<BookRow> summaryByLedger(Connection& conn, const QDate& from, const QDate& to) {
    const SqlCondition others = outsideCash(conn);
    const Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT g.VDate, g.LedCode, MAX(l.LedName), "
                       "SUM(IFNULL(g.DbAmt, 0)) - SUM(IFNULL(g.CrAmt, 0)) FROM GeneralLedger g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE ") +
            others.text + QStringLiteral(" AND g.VDate BETWEEN ? AND ? GROUP BY g.VDate, g.LedCode ORDER BY g.VDate, g.LedCode"),
        others.values + QVariantList{from, to});
    QList<BookRow> rows;
    if (rs.isEmpty()) return rows;
    Money debitTotal, creditTotal;
    const DataTable& t = rs.table();
    for (int i = 0; i < t.rowCount(); ++i) {
        const Money b = Money::fromVariant(t.value(i, 3));
        const Money debit = b.isPositive() ? b : Money(), credit = b.isPositive() ? Money() : b.abs();
        debitTotal += debit;
        creditTotal += credit;
        rows.append({BookText::date(t.value(i, 0).toDate()) + QLatin1Char('|') + ReportCells::cell(t.value(i, 2).toString()) +
                         QLatin1Char('|') + fixed2(debit) + QLatin1Char('|') + fixed2(credit),
                     false, 0, 0, false, QString()});
    }
    rows.append({QString(), false, 0, 0, false, QString()});
    rows.append({QStringLiteral("|Total |") + fixed2(debitTotal) + QLatin1Char('|') + fixed2(creditTotal),
                 false, 0, ReportColours::kBeige, true, QString(), 7});
    return rows;
}

} // namespace DayBook
