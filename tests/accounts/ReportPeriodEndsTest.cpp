// Every account report over a period counts the lines of its first and its
// last day and none of the days around it. The lines of each day carry their own
// figure (a cash receipt of 1 on the first day, 10 within, 100 on the last; 1000
// the day before, 10000 the day after; journals twice that), so a report's cells
// show which days it took.
#include "accounts/AccountBalances.h"
#include "accounts/CashBookRows.h"
#include "accounts/DayBook.h"
#include "accounts/JournalRegister.h"
#include "accounts/LedgerStatement.h"
#include "accounts/Statements.h"
#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

const QDate kFirst(2026, 5, 1);
const QDate kLast(2026, 5, 31);

// The cells of every row, each without its "Dr" or "Cr".
QStringList cellsOf(const QStringList& rows) {
    static const QRegularExpression side(QStringLiteral("\\s*(Dr|Cr)$"));
    QStringList cells;
    for (const QString& row : rows)
        for (QString cell : row.split(QLatin1Char('|'))) {
            cell = cell.trimmed().remove(side);
            if (cell.startsWith(QLatin1Char('[')) && cell.endsWith(QLatin1Char(']'))) cell = cell.mid(1, cell.size() - 2);
            cells << cell;
        }
    return cells;
}

QStringList texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) out << r.text;
    return out;
}

// A cash desk C1, a party P1 and an expense ledger E1; the receipts and journals
// of the five days, written with their running balances.
class ReportPeriodEndsTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        Connection& c = conn();
        c.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES "
                  "('C1', 'Cash Desk', 11, 11111), ('P1', 'Party One', 9, -33333), ('E1', 'Expense One', 51, 22222)");
        const struct {
            const char* date;
            int vno;
            int receipt;
        } days[] = {{"2026-04-30", 1, 1000}, {"2026-05-01", 2, 1}, {"2026-05-15", 3, 10}, {"2026-05-31", 4, 100},
                    {"2026-06-01", 5, 10000}};
        for (const auto& d : days) {
            c.execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, Particulars) VALUES "
                      "(?, 1, 'CR', ?, 'C1', ?, NULL, 'Party One'), (?, 2, 'CR', ?, 'P1', NULL, ?, 'Cash Desk'), "
                      "(?, 1, 'JE', ?, 'E1', ?, NULL, 'Party One'), (?, 2, 'JE', ?, 'P1', NULL, ?, 'Expense One')",
                      {d.date, d.vno, d.receipt, d.date, d.vno, d.receipt, d.date, d.vno, 2 * d.receipt, d.date, d.vno,
                       2 * d.receipt});
        }
    }
    void SetUp() override { gDecimalPlaces = 2; }
    Restore<qint16> keep_{gDecimalPlaces};
};

TEST_F(ReportPeriodEndsTest, EachReportTakesItsFirstAndLastDayAndNoOther) {
    using Rows = std::function<QStringList()>;
    Connection& c = conn();
    const struct {
        const char* report;
        Rows rows;
        QStringList shown;   // figures of the period's days
        QStringList absent;  // figures of the days around it
    } cases[] = {
        {"day book", [&] { return texts(DayBook::detail(c, kFirst, kLast)); }, {"1.00", "100.00", "2.00", "200.00"},
         {"10000.00", "20000.00"}},
        {"day book by type", [&] { return texts(DayBook::summaryByType(c, kFirst, kLast)); }, {"1.00", "100.00"},
         {"1000.00", "10000.00"}},
        {"day book by ledger", [&] { return texts(DayBook::summaryByLedger(c, kFirst, kLast)); }, {"2.00", "200.00"},
         {"2000.00", "20000.00"}},
        {"cash book", [&] { return texts(CashBookRows::rows(c, QStringLiteral("C1"), kFirst, kLast)); },
         {"1.00", "100.00", "1111.00"}, {"10000.00"}},
        {"ledger statement", [&] { return texts(LedgerStatement::oneLedger(c, QStringLiteral("P1"), kFirst, kLast)); },
         {"1.00", "2.00", "100.00", "200.00", "3333.00"}, {"10000.00", "20000.00"}},
        {"journal register",
         [&] { return texts(JournalRegister::rows(c, JournalRegister::Kind::Journal, kFirst, kLast, QString())); },
         {"2.00", "200.00"}, {"2000.00", "20000.00"}},
        {"statement",
         [&] {
             QStringList out;
             for (const Statements::Line& l : Statements::ledger(c, kFirst, kLast, QStringLiteral("E1"))) out << l.text;
             return out;
         },
         {"2.00", "200.00"}, {"20000.00"}},
        {"account balances",
         [&] {
             QStringList out;
             for (const AccountBalances::Row& r : AccountBalances::all(c, kFirst, kLast))
                 out << AccountBalances::rowText(r, AccountBalances::Variant::All);
             return out;
         },
         {"111.00", "1111.00"}, {"11111.00"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.report);
        const QStringList rows = k.rows();
        const QStringList cells = cellsOf(rows);
        for (const QString& figure : k.shown)
            EXPECT_TRUE(cells.contains(figure)) << figure.toStdString() << " missing:\n"
                                                << rows.join(QLatin1Char('\n')).toStdString();
        for (const QString& figure : k.absent)
            EXPECT_FALSE(cells.contains(figure)) << figure.toStdString() << " counted:\n"
                                                 << rows.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
