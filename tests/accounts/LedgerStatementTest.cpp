#include "BooksFixture.h"

#include "accounts/LedgerStatement.h"
#include "core/books/clsAccount.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) out << r.text;
    return out;
}

} // namespace

using LedgerStatementTest = BooksFixture;

// One ledger: opening row, every line of the period (no-amount lines too) with
// its running balance, the total; estimations and later lines left out.
TEST_F(LedgerStatementTest, OneLedgerListsOpeningLinesAndTotal) {
    struct Case {
        const char* what;
        const char* led;
        QDate from, to;
        QStringList rows;
    };
    const QList<Case> cases{
        {"debit opening, lines of one day by their voucher text (SI - 10 before SI - 9), a no-amount line", "C1",
         d(2009, 4, 5), d(2009, 4, 30),
         {"05/Apr/2009||Opening Balance B/F|1500.00||1500.00|Opening Balance",
          "05/Apr/2009|CR - 3|Cash|0.00|300.00|1200.00|part payment",
          "05/Apr/2009|SI - 10|Sales|210.00|0.00|1410.00|bill 10",
          "05/Apr/2009|SI - 9|Sales|100.00|0.00|1510.00|bill 9",
          "07/Apr/2009|JE - 2|Nothing|0.00|0.00|1510.00|no amount", "||Current Total |1810.00|300.00||"}},
        {"credit opening in parentheses, counted in the credit total", "S1", d(2009, 4, 6), d(2009, 4, 30),
         {"06/Apr/2009||Opening Balance B/F||700.00|(700.00)|Opening Balance",
          "08/Apr/2009|BP - 4|State Bank|250.00|0.00|(450.00)|cheque 12", "||Current Total |250.00|700.00||"}},
        {"an opening journal on the first day is a line, not opening", "S1", d(2009, 4, 5), d(2009, 4, 5),
         {"05/Apr/2009||Opening Balance B/F|0.00||0.00|Opening Balance",
          "05/Apr/2009|JP - 3|Opening|0.00|700.00|(700.00)|Opening Balance", "||Current Total |0.00|700.00||"}},
        {"nothing before or in the period", "BK", d(2009, 4, 5), d(2009, 4, 7),
         {"05/Apr/2009||Opening Balance B/F|0.00||0.00|Opening Balance", "||Current Total |0.00|0.00||"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(LedgerStatement::oneLedger(conn(), QString::fromLatin1(c.led), c.from, c.to)), c.rows) << c.what;

    const QList<BookRow> rows = LedgerStatement::oneLedger(conn(), QStringLiteral("C1"), d(2009, 4, 5), d(2009, 4, 30));
    EXPECT_EQ(rows.first(), (BookRow{rows.first().text, false, 0, 0xFFFFFF, false, QStringLiteral("1$1$1$7$7$7$1")}));
    EXPECT_EQ(rows.last(), (BookRow{rows.last().text, false, 0, 0xDEEBED, true, QStringLiteral("1$4$1$7$7$7$1")}));
}

// The group statement in full: a block per ledger with an opening or lines,
// no-amount lines counted but not listed, the grand total.
TEST_F(LedgerStatementTest, GroupStatementBlocksAndGrandTotal) {
    LedgerStatement::Totals grand;
    const QList<BookRow> rows = LedgerStatement::manyLedgers(conn(), clsAccount(conn()).headTree(9), false,
                                                             d(2009, 4, 5), d(2009, 4, 30), &grand);
    EXPECT_EQ(texts(rows), (QStringList{"", "|Ledger Name:|Ravi Medicals|(Sundry Debtors)|||",
                                        "05/Apr/2009|0|Opening Balance B/F|1500.00|0|1500.00|Opening Balance",
                                        "05/Apr/2009|CR - 3|Cash|0.00|300.00|1200.00|part payment",
                                        "05/Apr/2009|SI - 10|Sales|210.00|0.00|1410.00|bill 10",
                                        "05/Apr/2009|SI - 9|Sales|100.00|0.00|1510.00|bill 9",
                                        "||Current Total |1810.00|300.00||", "",
                                        "||Grand Total |1810.00|300.00|1510.00|"}));
    EXPECT_TRUE(rows[1].merge);
    EXPECT_EQ(rows[1].back, 0xC7DBDE);
    EXPECT_EQ(rows[3].fore, 0x800000);
    EXPECT_EQ(rows[3].back, 0xF7F7F7);

    EXPECT_EQ(texts(LedgerStatement::manyLedgers(conn(), clsAccount(conn()).headTree(59), false, d(2009, 4, 5),
                                                 d(2009, 4, 30))),
              (QStringList{"", "||Grand Total |0.00|0.00|0.00|"}))
        << "a group without ledgers";
}

// The sales ledger carries VAT on sales; VAT then has no block of its own and
// counts once in the grand total. Listed without the sales ledger, VAT has its own.
TEST_F(LedgerStatementTest, SalesBlockCarriesVatWhichCountsOnce) {
    LedgerStatement::Totals grand;
    const QStringList all = texts(
        LedgerStatement::manyLedgers(conn(), {}, true, d(2009, 4, 5), d(2009, 4, 30), &grand));
    const qsizetype sa = all.indexOf(QStringLiteral("|Ledger Name:|Sales Account|(Sales)|||"));
    ASSERT_GE(sa, 0) << all.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(all.mid(sa + 1, 5),
              (QStringList{"05/Apr/2009|0|Opening Balance B/F|0|500.00|(500.00)|Opening Balance",
                           "05/Apr/2009|SI - 10|Ravi Medicals|0.00|180.00|(680.00)|",
                           "05/Apr/2009|SI - 10|Ravi Medicals|0.00|20.00|(700.00)|",
                           "05/Apr/2009|SI - 9|Ravi Medicals|0.00|100.00|(800.00)|",
                           "||Current Total |0.00|800.00||"}));
    EXPECT_FALSE(all.join(QLatin1Char('\n')).contains(QStringLiteral("VAT on Sales")));
    EXPECT_EQ(grand.debit, Money(3060));
    EXPECT_EQ(grand.credit, Money(2060)) << "VAT on sales counted once";
    EXPECT_EQ(all.last(), QStringLiteral("||Grand Total |3060.00|2060.00|1000.00|"));
    int blocks = 0;
    for (const QString& r : all) blocks += r.startsWith(QStringLiteral("|Ledger Name:|"));
    EXPECT_EQ(blocks, 7) << "ledgers with an opening or lines only";

    LedgerStatement::Totals taxes;
    const QStringList duties = texts(LedgerStatement::manyLedgers(conn(), {26}, false, d(2009, 4, 5), d(2009, 4, 30), &taxes));
    EXPECT_TRUE(duties.contains(QStringLiteral("|Ledger Name:|VAT on Sales|(Duties and Taxes)|||")))
        << duties.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(taxes.credit, Money(70));
    EXPECT_EQ(duties.last(), QStringLiteral("||Grand Total |0.00|70.00|(70.00)|"));
}
