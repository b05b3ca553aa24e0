#include "reports/BudgetReports.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>

#include <utility>

namespace BudgetReports {

namespace {

using namespace RegisterRows;
using ReportCells::cell;

constexpr qint16 kReportId = 82;

// A group line or a ledger line of a budget, with its budget's period.
struct Line {
    qint16 budget = 0;
    QString budgetName;
    QDate start, end;
    qint16 head = 0;      // a group line's group, a ledger line's ledger's group
    QString name;         // the group's or the ledger's name
    QString ledger;       // a ledger line's ledger
    QVariant amount;      // as stored (null when none)
    Money spent;          // a ledger line's own movement
    Money budgeted() const { return Money::fromVariant(amount); }
};

// The chart as one read: each group's sub-groups.
class Chart {
public:
    explicit Chart(Connection& conn) {
        for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT HeadCode, UnderHead FROM AccountHead")); !rs.eof();
             rs.moveNext())
            if (!rs.value(1).isNull()) below_[qint16(rs.value(1).toInt())].append(qint16(rs.value(0).toInt()));
    }
    // The group and every group below it, at any depth; a group that is its
    // own ancestor once.
    const QSet<qint16>& tree(qint16 head) {
        auto found = trees_.constFind(head);
        if (found != trees_.constEnd()) return *found;
        QSet<qint16> seen{head};
        QList<qint16> open{head};
        while (!open.isEmpty()) {
            const qint16 h = open.takeLast();
            for (qint16 sub : below_.value(h))
                if (!seen.contains(sub)) {
                    seen.insert(sub);
                    open.append(sub);
                }
        }
        return *trees_.insert(head, std::move(seen));
    }

private:
    QHash<qint16, QList<qint16>> below_;
    QHash<qint16, QSet<qint16>> trees_;
};

// The budgets' conditions on BudgetDet (alias "d") for the choice.
QString lineFilter(const Choice& c, QVariantList& values, bool groupLines) {
    QString where = groupLines ? QStringLiteral(" WHERE d.HeadCode IS NOT NULL AND d.LedCode IS NULL")
                               : QStringLiteral(" WHERE d.LedCode IS NOT NULL AND d.HeadCode IS NULL");
    if (c.budget) {
        where += QStringLiteral(" AND d.BCode = ?");
        values << *c.budget;
    }
    return where;
}

QList<Line> groupLines(Connection& conn, const Choice& c, bool byName) {
    QVariantList values;
    QString sql = QStringLiteral("SELECT d.BCode, m.BName, m.StDate, m.EdDate, d.HeadCode, h.HeadName, d.Amount "
                                 "FROM BudgetDet d JOIN BudgetMaster m ON m.BCode = d.BCode "
                                 "JOIN AccountHead h ON h.HeadCode = d.HeadCode") +
                  lineFilter(c, values, true);
    // One group: its own lines (a group line stands for its whole tree).
    if (c.head) {
        sql += QStringLiteral(" AND d.HeadCode = ?");
        values << *c.head;
    }
    sql += byName ? QStringLiteral(" ORDER BY m.BName, d.BudgetDetID") : QStringLiteral(" ORDER BY d.BCode, d.BudgetDetID");
    QList<Line> out;
    for (Recordset rs = conn.openRecordset(sql, values); !rs.eof(); rs.moveNext()) {
        Line l;
        l.budget = qint16(rs.value(0).toInt());
        l.budgetName = rs.value(1).toString();
        l.start = rs.value(2).toDate();
        l.end = rs.value(3).toDate();
        l.head = qint16(rs.value(4).toInt());
        l.name = rs.value(5).toString();
        l.amount = rs.value(6);
        out << l;
    }
    return out;
}

// The ledger lines of the budgets, each with its ledger's movement in its
// budget's period: one statement, the movement read through the ledger's
// (LedCode, VDate) index.
QList<Line> ledgerLines(Connection& conn, const Choice& c) {
    QVariantList values;
    const QString sql =
        QStringLiteral("SELECT d.BCode, d.LedCode, l.LedName, l.HeadCode, d.Amount, "
                       "(SELECT IFNULL(SUM(g.DbAmt), 0) - IFNULL(SUM(g.CrAmt), 0) FROM GeneralLedger g "
                       "WHERE g.LedCode = d.LedCode AND g.VDate BETWEEN m.StDate AND m.EdDate "
                       "AND ") + countedTypesSql(QStringLiteral("g.VType")) + QStringLiteral(") AS Spent "
                       "FROM BudgetDet d JOIN BudgetMaster m ON m.BCode = d.BCode "
                       "JOIN AccountLedger l ON l.LedCode = d.LedCode") +
        lineFilter(c, values, false) + QStringLiteral(" ORDER BY d.BCode, d.BudgetDetID");
    QList<Line> out;
    for (Recordset rs = conn.openRecordset(sql, values); !rs.eof(); rs.moveNext()) {
        Line l;
        l.budget = qint16(rs.value(0).toInt());
        l.ledger = rs.value(1).toString();
        l.name = rs.value(2).toString();
        l.head = qint16(rs.value(3).toInt());
        l.amount = rs.value(4);
        l.spent = rs.money(QStringLiteral("Spent"));
        out << l;
    }
    return out;
}

// The movement of each budget's period per group the ledgers are filed
// directly under, keyed (budget, group).
QHash<std::pair<qint16, qint16>, Money> groupMovements(Connection& conn, const Choice& c) {
    QVariantList values;
    QString sql = QStringLiteral("SELECT m.BCode, l.HeadCode, IFNULL(SUM(g.DbAmt), 0) - IFNULL(SUM(g.CrAmt), 0) "
                                 "FROM BudgetMaster m JOIN GeneralLedger g ON g.VDate BETWEEN m.StDate AND m.EdDate "
                                 "AND ") + countedTypesSql(QStringLiteral("g.VType")) + QStringLiteral(" JOIN AccountLedger l ON l.LedCode = g.LedCode "
                                 "WHERE EXISTS (SELECT 1 FROM BudgetDet d WHERE d.BCode = m.BCode AND d.HeadCode IS NOT NULL)");
    if (c.budget) {
        sql += QStringLiteral(" AND m.BCode = ?");
        values << *c.budget;
    }
    sql += QStringLiteral(" GROUP BY m.BCode, l.HeadCode");
    QHash<std::pair<qint16, qint16>, Money> out;
    for (Recordset rs = conn.openRecordset(sql, values); !rs.eof(); rs.moveNext())
        out.insert({qint16(rs.value(0).toInt()), qint16(rs.value(1).toInt())}, Money::fromVariant(rs.value(2)));
    return out;
}

// The running totals of a section.
struct Totals {
    Money budgeted, spent, exceeded, surplus;
};

// "name|budgeted|spent|exceeded|surplus": what was spent beyond the budget,
// or (spent no more than budgeted) a single space and what is left.
QString lineText(const QString& name, Money b, Money s, Totals& t) {
    QString exceeded, surplus;
    if (s > b) {
        exceeded = amount(s - b);
        t.exceeded += s - b;
    } else {
        exceeded = QStringLiteral(" ");
        surplus = amount(b - s);
        t.surplus += b - s;
    }
    t.budgeted += b;
    t.spent += s;
    return cell(name) + QLatin1Char('|') + amount(b) + QLatin1Char('|') + amount(s) + QLatin1Char('|') + exceeded +
           QLatin1Char('|') + surplus;
}

BookRow totalRow(const Totals& t) {
    return row(QStringLiteral("Total|") + amount(t.budgeted) + QLatin1Char('|') + amount(t.spent) + QLatin1Char('|') +
                   amount(t.exceeded) + QLatin1Char('|') + amount(t.surplus),
               kBeige, true);
}

BookRow titleRow(const QString& name, const QDate& start, const QDate& end, qint32 shade) {
    return row(QStringLiteral("Name:") + cell(name) + QStringLiteral("|(") + date(start) + QStringLiteral("| and ") +
                   date(end) + QStringLiteral(")||"),
               shade, true);
}

// The short date of the one-budget titles.
QString shortDate(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

class Builder {
public:
    Builder(Connection& conn, const Choice& c) : conn_(conn), c_(c), chart_(conn) {
        start_ = c.start;
        end_ = c.end;
    }

    Result run() {
        Result r;
        r.report.layout = frame();
        if (!c_.budget) c_.head ? allBudgetsOneGroup(r.report.rows) : allBudgetsAllGroups(r.report.rows);
        else oneBudget(r.report.rows);
        r.start = start_;
        r.end = end_;
        return r;
    }

private:
    BookLayout frame() {
        if (c_.budget) {
            // The budget's own period, read before the title is made.
            Recordset rs = conn_.openRecordset(QStringLiteral("SELECT StDate, EdDate FROM BudgetMaster WHERE BCode = ?"),
                                               {*c_.budget});
            if (!rs.eof()) {
                start_ = rs.value(0).toDate();
                end_ = rs.value(1).toDate();
            }
        }
        BookLayout l;
        l.reportId = kReportId;
        l.textWidth = 30;
        l.paperWidth = 11000;
        l.paperHeight = 8000;
        l.captions = c_.detail ? QStringLiteral("Particulars|BudgetAmt|AmtSpent|AmtExceeded|AmtSurplus")
                               : QStringLiteral("Account|BudgetAmt|AmtSpent|AmtExceeded|AmtSurplus");
        l.widths = QStringLiteral("2000|1800|1800|1800|1800");
        l.alignments = QStringLiteral("1|7|7|7|7");
        const QString asOn = QStringLiteral(" as on ") + date(c_.today);
        if (!c_.budget && c_.head)
            l.title = (c_.detail ? QStringLiteral("Details of all budgets of ") : QStringLiteral("Summary of all Budgets of ")) +
                      c_.headName + asOn;
        else if (!c_.budget)
            l.title = (c_.detail ? QStringLiteral("Details of all budgets of all accounts")
                                 : QStringLiteral("Summary of all Budgets of all accounts")) +
                      asOn;
        else
            l.title = (c_.detail ? QStringLiteral("Deatails of ") : QStringLiteral("Summary of ")) + c_.budgetName +
                      QStringLiteral(" (") + shortDate(start_) + QStringLiteral(" to  ") + shortDate(end_) +
                      QStringLiteral(") of ") + (c_.head ? c_.headName : QStringLiteral("all accounts")) + asOn;
        return l;
    }

    // What a group line's budget spent over the group's tree.
    Money groupSpent(const Line& g) {
        if (!movements_) movements_ = groupMovements(conn_, c_);
        Money s;
        for (qint16 h : chart_.tree(g.head)) s += movements_->value({g.budget, h});
        return s;
    }

    // The budget's ledger lines filed in the group's tree, in the order written.
    QList<Line> ledgersUnder(qint16 budget, qint16 head) {
        if (!ledgers_) ledgers_ = ledgerLines(conn_, c_);
        const QSet<qint16>& tree = chart_.tree(head);
        QList<Line> out;
        for (const Line& l : *ledgers_)
            if (l.budget == budget && tree.contains(l.head)) out << l;
        return out;
    }

    // A group line's ledger lines and their total.
    void ledgerSection(const Line& g, QList<BookRow>& rows) {
        Totals t;
        for (const Line& l : ledgersUnder(g.budget, g.head)) rows << row(lineText(l.name, l.budgeted(), l.spent, t));
        rows << totalRow(t);
    }

    void allBudgetsOneGroup(QList<BookRow>& rows) {
        if (!c_.detail) {
            // A section per budget line of the group, each listing the budget's lines of it.
            const QList<Line> lines = groupLines(conn_, c_, true);
            for (const Line& section : lines) {
                Totals t;
                rows << row(QString()) << titleRow(section.budgetName, section.start, section.end, kBeige);
                for (const Line& g : lines)
                    if (g.budget == section.budget)
                        rows << row(lineText(g.name, g.budgeted(), groupSpent(g), t), kBeige);
                rows << totalRow(t);
            }
            return;
        }
        groupDetail(groupLines(conn_, c_, false), kBeige, rows);
    }

    void allBudgetsAllGroups(QList<BookRow>& rows) {
        if (!c_.detail) {
            const QList<Line> lines = groupLines(conn_, c_, true);
            for (int i = 0; i < lines.size();) {
                const qint16 budget = lines[i].budget;
                rows << row(QString()) << titleRow(lines[i].budgetName, lines[i].start, lines[i].end, kLightBlue);
                Totals t;
                for (; i < lines.size() && lines[i].budget == budget; ++i)
                    rows << row(lineText(lines[i].name, lines[i].budgeted(), groupSpent(lines[i]), t));
                rows << totalRow(t);
            }
            return;
        }
        groupDetail(groupLines(conn_, c_, false), kLightBlue, rows);
    }

    // The details over several budgets: each budget's title, then per group
    // line its group row, its ledger lines and their total.
    void groupDetail(const QList<Line>& lines, qint32 shade, QList<BookRow>& rows) {
        qint16 previous = 0;
        bool first = true;
        for (const Line& g : lines) {
            if (first || g.budget != previous) {
                first = false;
                previous = g.budget;
                rows << row(QString()) << titleRow(g.budgetName, g.start, g.end, shade);
            }
            rows << row(QStringLiteral("Account:|") + cell(g.name) + QStringLiteral("|||"), shade, true);
            ledgerSection(g, rows);
        }
    }

    void oneBudget(QList<BookRow>& rows) {
        if (c_.head) {
            if (!c_.detail) {
                // The budget's first line for the group, named as the list shows the group.
                const QList<Line> lines = groupLines(conn_, c_, false);
                if (lines.isEmpty()) return;
                Totals t;
                rows << row(lineText(c_.headName, lines.first().budgeted(), groupSpent(lines.first()), t));
                return;
            }
            const QList<Line> ledgers = ledgersUnder(*c_.budget, *c_.head);
            if (ledgers.isEmpty()) return;
            Totals t;
            for (const Line& l : ledgers) rows << row(lineText(l.name, l.budgeted(), l.spent, t));
            rows << totalRow(t);
            return;
        }
        const QList<Line> lines = groupLines(conn_, c_, false);
        if (!c_.detail) {
            if (lines.isEmpty()) return;
            Totals t;
            for (const Line& g : lines) rows << row(lineText(g.name, g.budgeted(), groupSpent(g), t));
            rows << totalRow(t);
            return;
        }
        for (const Line& g : lines) {
            const QString stored = g.amount.isNull() ? QString() : g.budgeted().toString();
            rows << row(QString())
                 << row(QStringLiteral("Account|") + cell(g.name) + QStringLiteral("|Budget Amt:|Rs ") + stored +
                            QLatin1Char('|'),
                        kLightBlue, true);
            ledgerSection(g, rows);
        }
    }

    Connection& conn_;
    Choice c_;
    Chart chart_;
    QDate start_, end_;
    std::optional<QHash<std::pair<qint16, qint16>, Money>> movements_;
    std::optional<QList<Line>> ledgers_;
};

} // namespace

Result build(Connection& conn, const Choice& choice) { return Builder(conn, choice).run(); }

} // namespace BudgetReports
