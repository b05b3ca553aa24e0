#include "sales/OlderInvoiceFigures.h"

#include <gtest/gtest.h>

using namespace OlderInvoiceFigures;

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

QString figures(const LineTaxes::PercentTaxes& t) {
    return QStringList({t.discount.toString(), t.tax.toString(), t.ast.toString(), t.vat.toString(),
                        t.amount.toString()})
        .join('|');
}

}  // namespace

// A line's amount, worked apart from the code: mode A (VAT on the MRP of all
// units, the free ones taxed but not charged) and mode B (VAT on the value),
// with taxes on and off.
TEST(OlderInvoiceFiguresTest, LineAmountInBothModes) {
    const struct {
        const char* what;
        bool vatOnMrp, taxes;
        const char *qty, *free, *rate, *mrp, *discPct, *discAmt, *tax, *ast, *vat;
        const char* expected;  // discount|tax|AST|VAT|amount
    } cases[] = {
        // 8 x 12 x 5% = 4.80 VAT, 5 x 12 x 4% = 2.40 tax; 10 x 5 + 2.40 + 4.80
        {"A: 10 and 2 free", true, true, "10", "2", "5", "8", "0", "0", "4", "0", "5", "0|2.4|0|4.8|57.2"},
        // 5.00 off; tax 45 x 4% = 1.80; VAT 46.80 x 5% = 2.34; 50 + 1.80 + 2.34 - 5
        {"B: 10% off, free plays no part", false, true, "10", "2", "5", "8", "10", "0", "4", "0", "5",
         "5|1.8|0|2.34|49.14"},
        {"A: a typed amount without a percentage is not taken off", true, true, "10", "2", "5", "8", "0", "3", "0",
         "0", "5", "0|0|0|4.8|54.8"},
        {"B: a typed amount without a percentage stands", false, true, "10", "0", "5", "8", "0", "3", "0", "0", "10",
         "3|0|0|4.7|51.7"},
        // discount (60 + 4.8 + 2.4) x 10% = 6.72; AST 10% of 2.40
        {"A: percentage of value, VAT and tax; AST on the tax", true, true, "10", "2", "5", "8", "10", "0", "4",
         "10", "5", "6.72|2.4|0.24|4.8|50.72"},
        {"A: taxes off", true, false, "10", "2", "5", "8", "10", "0", "4", "10", "5", "6|0|0|0|44"},
        {"B: taxes off", false, false, "10", "2", "5", "8", "10", "0", "4", "10", "5", "5|0|0|0|45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Line l;
        l.qty = q(c.qty);
        l.free = q(c.free);
        l.rate = m(c.rate);
        l.mrp = m(c.mrp);
        l.discPercent = m(c.discPct);
        l.discAmount = m(c.discAmt);
        l.taxPercent = m(c.tax);
        l.astPercent = m(c.ast);
        l.vatPercent = m(c.vat);
        EXPECT_EQ(figures(lineAmount(l, c.vatOnMrp, c.taxes, 2)), QString::fromLatin1(c.expected));
    }
}

// The row-wise pass on the value leaves the amount and works the taxes on the
// discount cell as it stands.
TEST(OlderInvoiceFiguresTest, RowWisePassOnTheValueKeepsTheAmount) {
    Line l;
    l.qty = q("10");
    l.rate = m("5");
    l.discPercent = m("10");
    l.discAmount = m("4");
    l.taxPercent = m("4");
    l.vatPercent = m("5");
    l.amount = m("99");
    // tax (50 - 4) x 4% = 1.84; VAT (46 + 1.84) x 5% = 2.392
    EXPECT_EQ(figures(rowTaxes(l, false, false, 2)), QStringLiteral("4|1.84|0|2.392|99"));
}

// Only complete lines count, the insurance figures too; a line with any tax
// percentage adds its value less the discount to the taxable total, one
// without adds its Amount to the non-taxable one.
TEST(OlderInvoiceFiguresTest, TotalsCountCompleteLinesOnly) {
    Line taxed;
    taxed.complete = true;
    taxed.qty = q("10");
    taxed.rate = m("5");
    taxed.discAmount = m("2");
    taxed.vatPercent = m("5");
    taxed.taxAmount = m("1");
    taxed.astAmount = m("0.1");
    taxed.vatAmount = m("2.4");
    taxed.amount = m("51.5");
    taxed.contributionPercent = m("20");
    taxed.insuranceDiscPercent = m("10");
    Line untaxed;
    untaxed.complete = true;
    untaxed.qty = q("2.5");
    untaxed.rate = m("10");
    untaxed.amount = m("25");
    Line open = taxed;  // marked "x": counts nowhere
    open.complete = false;

    const Totals t = totals({taxed, untaxed, open}, true, true);
    EXPECT_EQ(t.qty, q("12.5"));
    EXPECT_EQ(t.amount, m("76.5"));
    EXPECT_EQ(t.companyDiscount, m("5"));        // 5 x 10% x 10
    EXPECT_EQ(t.companyContribution, m("10.3"));  // 51.50 x 20%
    EXPECT_EQ(t.taxable, m("48"));
    EXPECT_EQ(t.nonTaxable, m("25"));
    EXPECT_EQ(QStringList({t.st.toString(), t.ast.toString(), t.vat.toString(), t.lineDiscount.toString()}),
              QStringList({"1", "0.1", "2.4", "2"}));

    const Totals off = totals({taxed}, false, false);
    EXPECT_TRUE(off.companyDiscount.isZero() && off.companyContribution.isZero() && off.st.isZero() &&
                off.vat.isZero());
    EXPECT_EQ(off.taxable, m("48"));
    // The return's rule: untaxed, a line with tax percents is not taxable either.
    const Totals returnOff = totals({taxed, untaxed}, false, false, true);
    EXPECT_TRUE(returnOff.taxable.isZero());
    EXPECT_EQ(returnOff.nonTaxable, m("25"));
    EXPECT_EQ(returnOff.lineDiscount, m("2"));
    EXPECT_EQ(totals({taxed}, false, true, true).taxable, m("48"));
}

TEST(OlderInvoiceFiguresTest, GrandTotalAndRoundedNet) {
    EXPECT_EQ(grandTotal(m("100"), m("-10"), m("5")), m("85"));
    const struct {
        const char *net, *rounded;
    } cases[] = {{"123.6", "124"}, {"123.45", "123"}, {"123.5", "124"}, {"-12.5", "-12"},
                 {"0.5", "1"},     {"0.49", "0"},     {"-0.51", "-1"},  {"7", "7"}};
    for (const auto& c : cases) EXPECT_EQ(roundedNet(m(c.net)), m(c.rounded)) << c.net;
    EXPECT_EQ(cashDiscountPercent(m("10"), m("200"), 2), m("5"));
    EXPECT_FALSE(cashDiscountPercent(m("10"), Money(), 2).has_value());
    EXPECT_FALSE(cashDiscountPercent(Money(), m("200"), 2).has_value());
}

// What each pay mode needs before its row is complete.
TEST(OlderInvoiceFiguresTest, PaymentRowsAndTheirCheck) {
    const auto row = [](const char* mode, const char* number, const char* type, const char* code, const char* date,
                        const char* amount) {
        PayRow r;
        r.mode = QString::fromLatin1(mode);
        r.number = QString::fromLatin1(number);
        r.cardType = QString::fromLatin1(type);
        r.account = QStringLiteral("Some Account");
        r.accountCode = QString::fromLatin1(code);
        r.date = QString::fromLatin1(date);
        r.amount = m(amount);
        return r;
    };
    const struct {
        const char* what;
        PayRow row;
        std::optional<bool> complete;
    } cases[] = {
        {"cash", row("CA", "", "", "CA", "", "10"), true},
        {"cash of no amount", row("CA", "", "", "CA", "", "0"), false},
        {"an account of no ledger", row("CA", "", "", "0", "", "10"), false},
        {"cheque", row("CQ", "", "", "BK1", "15/Jun/2026", "10"), true},
        {"cheque without a date", row("CQ", "", "", "BK1", "someday", "10"), false},
        {"card", row("CC", "1234", "VC", "BK1", "01/Jan/2028", "10"), true},
        {"card without a number", row("CC", " ", "VC", "BK1", "01/Jan/2028", "10"), false},
        {"card without a type", row("CC", "1234", "", "BK1", "01/Jan/2028", "10"), false},
        {"no mode: the mark stays", row("", "", "", "BK1", "", "10"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(payRowComplete(c.row), c.complete) << c.what;

    PayRow paid = row("CA", "", "", "CA", "", "70");
    paid.marked = false;
    PayRow typed = row("CQ", "", "", "", "", "0");
    typed.hasEntries = true;
    PayRow empty;
    const PayCheck c = checkPayRows({paid, typed, typed, empty}, m("100"), m("30"));
    EXPECT_TRUE(c.fits);  // exactly the net less the contribution
    EXPECT_TRUE(c.hasRows);
    EXPECT_EQ(c.unsavedRows, QList<int>({2, 3}));
    EXPECT_FALSE(checkPayRows({paid}, m("100"), m("30.01")).fits);
    const PayCheck none = checkPayRows({typed}, Money(), Money());
    EXPECT_TRUE(none.fits);
    EXPECT_FALSE(none.hasRows);

    EXPECT_EQ(lastFourDigits(QStringLiteral("4111 1111 1111 1234")), QStringLiteral("1234"));
    EXPECT_EQ(lastFourDigits(QStringLiteral("12")), QStringLiteral("12"));
}

// A quantity over the other batches in their order; what none holds is told.
TEST(OlderInvoiceFiguresTest, SpreadOverBatches) {
    const QList<BatchStock> batches = {{"E1", q("4")}, {"E2", q("0")}, {"E3", q("10")}, {"E4", q("3")}};
    const Spread all = spreadOverBatches(q("12"), batches);
    EXPECT_EQ(all.lines, (QList<std::pair<QString, Quantity>>{{"E1", q("4")}, {"E3", q("8")}}));
    EXPECT_TRUE(all.shortfall.isZero());
    const Spread short_ = spreadOverBatches(q("20"), batches);
    EXPECT_EQ(short_.lines.size(), 3);
    EXPECT_EQ(short_.shortfall, q("3"));
    EXPECT_TRUE(spreadOverBatches(Quantity(), batches).lines.isEmpty());
}

// Repeated lines merge into the first with their quantities and free
// quantities added; another batch or packing, a line without a quantity or a
// code stays apart.
TEST(OlderInvoiceFiguresTest, RepeatedLinesMergeWithTheirFreeQuantity) {
    const struct {
        const char* what;
        QList<GridLine> lines;
        const char* expected;  // into<-from=qty/free, space apart
    } cases[] = {
        {"a repeat with free goods", {{"P1", "B1", "10's", q("2"), q("1")}, {"P1 ", " B1", "10's", q("3"), q("2")}},
         "0<-1=5/3"},
        {"three of one line", {{"P1", "B1", "", q("1"), q("0")}, {"P2", "Z1", "", q("1"), q("0")},
                               {"P1", "B1", "", q("2"), q("1")}, {"P1", "B1", "", q("4"), q("0")}},
         "0<-2=3/1 0<-3=7/1"},
        {"another batch, packing or none",
         {{"P1", "B1", "10's", q("2"), q("0")}, {"P1", "B2", "10's", q("2"), q("0")},
          {"P1", "B1", "Single", q("2"), q("0")}, {"P1", "B1", "10's", q("0"), q("1")},
          {"", "", "", q("1"), q("0")}, {"", "", "", q("1"), q("0")}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got;
        for (const Merge& mg : duplicateMerges(c.lines))
            got << QStringLiteral("%1<-%2=%3/%4").arg(mg.into).arg(mg.from).arg(mg.qty.toString(), mg.free.toString());
        EXPECT_EQ(got.join(' '), QString::fromLatin1(c.expected));
    }
}
