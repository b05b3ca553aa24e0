#include "SalesEngineFixture.h"

#include "core/stock/BatchRates.h"
#include "sales/SalesAdjustments.h"
#include "sales/SalesLineTaxes.h"
#include "sales/SalesTotals.h"
#include "support/Restore.h"

#include "core/state/ProgramState.h"

#include <functional>

namespace {

SalesLine line(const QString& code, const QString& qty, const QString& free, const QString& rate,
               const QString& discount, const QString& tax, const QString& amount, const QString& pack = "10's") {
    SalesLine l;
    l.code = code;
    l.product = QStringLiteral("Item ") + code;
    l.batch = QStringLiteral("B1");
    l.qty = qty;
    l.free = free;
    l.pack = pack;
    l.rate = rate;
    l.discount = discount;
    l.mrp = QStringLiteral("112.00");
    l.tax = tax;
    l.amount = amount;
    return l;
}

AdjustRow adjust(const char* addLess, const char* account, const char* amount) {
    return {QString(), QString(), QString::fromLatin1(addLess), QString::fromLatin1(account),
            QString::fromLatin1(amount)};
}

SalesTotalsInput input() {
    SalesTotalsInput in;
    in.billDate = QDate(2026, 6, 15);
    in.partyName = QStringLiteral("Good Health Stores");
    return in;
}

QStringList markers(const QList<SalesLine>& lines) {
    QStringList m;
    for (const SalesLine& l : lines) m << l.marker;
    return m;
}

QStringList markers(const QList<AdjustRow>& rows) {
    QStringList m;
    for (const AdjustRow& r : rows) m << r.marker;
    return m;
}

}  // namespace

class SalesTotalsTest : public SalesEngineDbTest {
protected:
    // A product of category 1 (a non-medicine item), its VAT on top of its rate.
    void nonMedicine(const QString& code) {
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, category) VALUES (?, ?, 'G1', 1) "
                                      "ON DUPLICATE KEY UPDATE category = 1"),
                       {code, code});
    }
};

TEST_F(SalesTotalsTest, NonMedicineTotalsTaxableValuesAndMarkers) {
    QList<SalesLine> lines = {
        line("P1", "10", "0", "5.00", "2.00", "4.80", "52.80"),
        line("P2", "10", "0", "5.00", "0.00", "0", "50.00", ""),  // untaxed, empty packing
        line("P3", "1", "0", "5.00", "0", "0", "5.00"),           // no batch: incomplete
        line("P4", "2", "0", "5.00", "0", "0", "0"),              // amount 0: incomplete
        SalesLine{},                                              // the empty entry line
    };
    lines[2].batch.clear();
    lines[4].marker = QStringLiteral("x");
    QList<AdjustRow> rows;
    SalesTotals t;
    SalesTotalsInput in = input();
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.txttotamt, QStringLiteral("115.00"));
    EXPECT_EQ(t.txttotdis, QStringLiteral("2.00"));
    EXPECT_EQ(t.txttottax, QStringLiteral("4.80"));
    EXPECT_EQ(t.txtnettot, QStringLiteral("107.80"));
    EXPECT_EQ(t.txtgrndtot, QStringLiteral("107.80"));
    EXPECT_EQ(t.dbltaxable, Money(48));
    EXPECT_EQ(t.dblnontaxable, Money(65));  // 50 + 5 + 10 (lines that take part, complete or not)
    EXPECT_EQ(t.lbltaxableamt, QStringLiteral("103.00"));
    EXPECT_EQ(t.lblnontaxableamt, QStringLiteral("65.00"));
    EXPECT_EQ(t.lblVatTaxforFree, QStringLiteral("0.00"));
    EXPECT_EQ(lines[1].pack, QStringLiteral("Single"));
    EXPECT_EQ(markers(lines), (QStringList{"", "", "x", "x", "x"}));
    EXPECT_TRUE(t.cmdbalanceEnabled);
    EXPECT_FALSE(t.txtroundamt.has_value());

    // With the discount after tax the discount stays in the taxable value; the
    // balance button waits for a first line entered.
    in.discAfter = true;
    in.blnNoLineEntered = true;
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.dbltaxable, Money(50));
    EXPECT_FALSE(t.cmdbalanceEnabled);
}

// An empty Free or Tot. Disc counts as none and leaves the line complete; any
// other cell from Code to the fourth column from the end (Tot. Disc, or MRP
// with the dosage column) must be filled.
TEST_F(SalesTotalsTest, MarkingTakesEmptyFreeAndDiscountAsNoneAndCoversTheDosageColumn) {
    SalesLine l = line("P1", "10", "", "5.00", "", "0", "50.00");
    SalesTotalsCalc::markLine(l, false);
    EXPECT_EQ(l.marker, QString());
    EXPECT_EQ(SalesTotalsCalc::faultColumn(l, false), -1);
    l.mrp.clear();
    SalesTotalsCalc::markLine(l, false);
    EXPECT_EQ(l.marker, QString());
    SalesTotalsCalc::markLine(l, true);
    EXPECT_EQ(l.marker, QStringLiteral("x"));
    EXPECT_EQ(SalesTotalsCalc::faultColumn(l, true), SalesColumn::Mrp);
    l.pack.clear();
    EXPECT_EQ(SalesTotalsCalc::faultColumn(l, false), SalesColumn::Pack);

    // A line without a rate or an amount is never complete, whatever else it holds.
    struct Case {
        const char* rate;
        const char* tax;
        const char* amount;
        int fault;
    } cases[] = {{"5.00", "0", "50.00", -1},
                 {"0.00", "4.80", "4.80", SalesColumn::Rate},
                 {"", "0", "50.00", SalesColumn::Rate},
                 {"5.00", "0", "0.00", SalesColumn::Amount}};
    for (const Case& c : cases) {
        const SalesLine priced = line("P1", "10", "0", c.rate, "0", c.tax, c.amount);
        EXPECT_EQ(SalesTotalsCalc::faultColumn(priced, false), c.fault) << c.rate << " " << c.amount;
    }
}

// The VAT of free quantities is what the line engine charges each line: a
// non-medicine's on its free units; a medicine's VAT of free units is inside
// its own VAT, so it adds none here.
TEST_F(SalesTotalsTest, VatOfFreeQuantities) {
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    nonMedicine(QStringLiteral("P1"));
    addBatch(QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"));
    setBases(QStringLiteral("P1"), -1);
    addValidSlab(QStringLiteral("P1"), QStringLiteral("vat"), QStringLiteral("12"));
    QList<SalesLine> lines = {line("P1", "4", "2", "50", "0", "24.00", "224.00")};
    QList<AdjustRow> rows;
    SalesTotals t;
    SalesTotalsInput in = input();
    in.salesFree = true;
    in.vatForFree = true;
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.dblVatForFree, Money::fromText(QStringLiteral("1.20")));  // 2 x 50 / 10 x 12 %
    EXPECT_EQ(t.lblVatTaxforFree, QStringLiteral("1.20"));
    in.vatForFree = false;
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.lblVatTaxforFree, QStringLiteral("0.00"));

    in.vatForFree = true;
    addBatch(QStringLiteral("M1"), QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"));
    addValidSlab(QStringLiteral("M1"), QStringLiteral("vat"), QStringLiteral("12"));
    QList<SalesLine> medicine = {line("M1", "4", "2", "50", "0", "72.00", "272.00")};
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), medicine, rows, in, t).ok());
    EXPECT_EQ(t.lblVatTaxforFree, QStringLiteral("0.00"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The totals read all batches in one query; each line's VAT on free goods is
// what the batch look-up of a single line gives, whatever the product's basis.
TEST_F(SalesTotalsTest, VatOfFreeQuantitiesAgreesWithTheSingleBatchLookUp) {
    struct Case {
        const char* code;
        QVariant vatOn;  // null: no basis
        const char* expected;
    };
    const Case cases[] = {
        {"F1", 0, "2.69"},           // MRP 112 / 10 = 11.20, x 2 x 12 %
        {"F2", 1, "2.16"},           // PTR 90 / 10
        {"F3", QVariant(), "1.20"},  // no basis: the sales rate 50 / 10
        {"F4", 2, "0.00"},           // a basis without a price
    };
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    SalesTotalsInput in = input();
    in.salesFree = true;
    in.vatForFree = true;
    QList<SalesLine> lines;
    Money sum;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        nonMedicine(code);
        addBatch(code, QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"),
                 QStringLiteral("90"));
        setBases(code, c.vatOn);
        addValidSlab(code, QStringLiteral("vat"), QStringLiteral("12"));
        lines << line(code, "4", "2", "50", "0", "24.00", "224.00");
        const Money single = giveFreeQtyVat(conn(), Quantity(2), code, QStringLiteral("B1"), 0, Money(12), 1);
        EXPECT_EQ(single, Money::fromText(QString::fromLatin1(c.expected)));
        QList<SalesLine> one = {lines.last()};
        QList<AdjustRow> rows;
        SalesTotals t;
        ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), one, rows, in, t).ok());
        EXPECT_EQ(t.dblVatForFree, single);
        sum += single;
    }
    QList<AdjustRow> rows;
    SalesTotals all;
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, all).ok());
    EXPECT_EQ(all.dblVatForFree, sum);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The VAT of free goods the totals add up is the one the line's own pricing
// charges, whatever else the product's slabs charge beside it: taxes 1 and 2,
// a discount slab (before or after tax), a cess on the VAT with its free
// goods' VAT; on each VAT basis, by the VAT period that starts latest, none
// without a VAT slab or a rate, none for a medicine. The line's free VAT
// asked alone leaves the figures of the line priced last as they were.
TEST_F(SalesTotalsTest, TheFreeGoodsVatIsTheLinesOwnBesideItsOtherSlabs) {
    struct Case {
        const char* code;
        bool item;         // category 1, else a medicine
        QVariant vatOn;    // the VAT basis (null: none named)
        const char* vat;   // the VAT rate valid on the bill date (null: no VAT slab)
        bool laterPeriod;  // a VAT period of 14.5 % starting later counts
        const char* rate;
        const char* freeVat;  // 3 free units: MRP 11.20, PTR 9.00, sales rate 5.00 a unit
    };
    const Case cases[] = {
        {"FV1", true, 0, "12.5", false, "47.35", "4.20"},           // 11.20 x 3 x 12.5 %
        {"FV2", true, 1, "12.5", false, "47.35", "3.38"},           // 9.00 x 3 x 12.5 % = 3.375
        {"FV3", true, QVariant(), "12.5", false, "47.35", "1.88"},  // 5.00 x 3 x 12.5 % = 1.875
        {"FV4", true, 0, "5", true, "47.35", "4.87"},               // 14.5 %: 4.872
        {"FV5", true, 0, nullptr, false, "47.35", "0.00"},          // no VAT slab
        {"FV6", true, 0, "12.5", false, "0", "0.00"},               // no rate: the line is not priced
        {"FV7", false, 0, "12.5", false, "47.35", "0.00"},          // a medicine's is inside its VAT
    };
    Restore keep(gTaxInfo, gTaxLabel1, gTaxLabel2, gVatEnabled);
    gTaxInfo.VatSlabs = true;
    gTaxLabel1 = QStringLiteral("Tax 1");
    gTaxLabel2 = QStringLiteral("Tax 2");
    gVatEnabled = true;
    QList<SalesLine> lines;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        if (c.item) nonMedicine(code);
        addBatch(code, QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"),
                 QStringLiteral("90"));
        setBases(code, c.vatOn, 4);  // the cess on the VAT and its free goods' VAT
        addValidSlab(code, QStringLiteral("tax1"), QStringLiteral("5"));
        addValidSlab(code, QStringLiteral("tax2"), QStringLiteral("2"));
        addValidSlab(code, QStringLiteral("discount"), QStringLiteral("7.5"));
        addValidSlab(code, QStringLiteral("cess"), QStringLiteral("3"));
        if (c.vat) addValidSlab(code, QStringLiteral("vat"), QString::fromLatin1(c.vat));
        if (c.laterPeriod)
            addSlab(code, QStringLiteral("vat"), QStringLiteral("14.5"), QDate(2026, 6, 1), QDate(2026, 6, 30));
        lines << line(code, "7", "3", QString::fromLatin1(c.rate), "0", QString(), QString());
    }
    for (const bool discAfter : {false, true}) {
        SCOPED_TRACE(discAfter ? "discount after tax" : "discount before tax");
        SalesTotalsInput in = input();
        in.salesFree = in.vatForFree = true;
        in.discAfter = discAfter;
        SalesTaxSettings settings = SalesTaxSettings::current();
        settings.salesFree = settings.vatForFree = true;
        settings.discAfter = discAfter;
        SalesLineContext context;
        context.billDate = in.billDate;
        SalesLineTaxes taxes(conn(), settings, context);
        Money sum;
        for (int i = 0; i < int(lines.size()); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.code);
            SalesLine& l = lines[i];
            // The line as the window prices it, every slab of its product read.
            ASSERT_TRUE(taxes.calculate(l, taxes.category(l.code)).ok());
            const SalesLineTaxes::Breakdown priced = taxes.breakdown;
            if (c.item) {
                EXPECT_EQ(priced.freeVat, Money::fromText(QString::fromLatin1(c.freeVat)));
            }
            EXPECT_EQ(taxes.freeVatOf(l), Money::fromText(QString::fromLatin1(c.freeVat)));
            EXPECT_EQ(taxes.breakdown.tax[0], priced.tax[0]);
            EXPECT_EQ(taxes.breakdown.vatAmount, priced.vatAmount);
            EXPECT_EQ(taxes.breakdown.cessAmount, priced.cessAmount);
            EXPECT_EQ(taxes.breakdown.freeVat, priced.freeVat);
            QList<SalesLine> one = {l};
            QList<AdjustRow> rows;
            SalesTotals t;
            ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), one, rows, in, t).ok());
            EXPECT_EQ(t.lblVatTaxforFree, QString::fromLatin1(c.freeVat));
            sum += t.dblVatForFree;
        }
        QList<AdjustRow> rows;
        SalesTotals all;
        ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, all).ok());
        EXPECT_EQ(all.dblVatForFree, sum);
        EXPECT_EQ(sum, Money::fromText(QStringLiteral("14.33")));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A recompute reads the server once whatever the invoice's length (the free
// goods' VAT of every line, the line engine's own figure, and the taxed
// medicines' slabs in one read), and with the memo the window keeps, only for
// the lines whose cells changed: none when nothing changed, all again on
// another bill date. The figures are those of a totalling without the memo.
// Non-medicine items with free goods, taxed medicines with and without free
// goods, at 3 lines and at 30.
TEST_F(SalesTotalsTest, ARecomputeReadsOnceAndOnlyTheLinesThatChanged) {
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    SalesTotalsInput in = input();
    in.salesFree = true;
    in.vatForFree = true;
    QList<SalesLine> all;
    for (int i = 1; i <= 30; ++i) {
        const QString item = QStringLiteral("N%1").arg(i), medicine = QStringLiteral("M%1").arg(i);
        nonMedicine(item);
        addBatch(item, QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"));
        setBases(item, -1);
        addValidSlab(item, QStringLiteral("vat"), QStringLiteral("12"));
        addBatch(medicine, QStringLiteral("B1"), QStringLiteral("112"), 10, QStringLiteral("50"));
        addValidSlab(medicine, QStringLiteral("vat"), QStringLiteral("12"));
        all << (i % 3 == 0 ? line(medicine, "10", i % 2 ? "1" : "0", "95", "0", "120.00", "1070.00")
                           : line(item, "4", "2", "50", "0", "25.20", "225.20"));
    }
    const auto questions = [&] {
        return conn().openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toInt();
    };
    for (const bool medicineTotals : {false, true}) {
        for (const int count : {3, 30}) {
            SCOPED_TRACE(std::string(medicineTotals ? "medicine" : "non-medicine") + " totals of " +
                         std::to_string(count) + " lines");
            QList<SalesLine> lines = all.mid(0, count);
            SalesTotalsMemo memo;
            // The reads of one totalling (beside the question asking), and its foot.
            const auto total = [&](SalesTotalsMemo* kept) {
                QList<AdjustRow> rows;
                SalesTotals t;
                SalesTotalsInput with = in;
                with.memo = kept;
                const int before = questions();
                const Outcome out = medicineTotals ? SalesTotalsCalc::MedicineProdShowCross(conn(), lines, rows, with, t)
                                                   : SalesTotalsCalc::ProdShowCross(conn(), lines, rows, with, t);
                EXPECT_TRUE(out.ok()) << out.message().toStdString();
                return std::pair{questions() - before - 1, t};
            };
            const auto foot = [](const SalesTotals& t) {
                return QStringList{t.dblVatForFree.toString(2), t.dbltaxable.toString(2), t.txtnettot};
            };
            EXPECT_EQ(total(nullptr).first, 1);
            const auto [first, t] = total(&memo);
            EXPECT_EQ(first, 1);
            // 1.20 for each item's 2 free units (5.00 a unit at 12 %); none for a medicine.
            EXPECT_EQ(t.dblVatForFree, Money::fromText(QStringLiteral("1.20")) * (count / 3 * 2));
            EXPECT_EQ(total(&memo).first, 0);
            // The free goods of an item's line and the quantity of a medicine's change.
            lines[0].free = QStringLiteral("4");
            lines[0].tax = QStringLiteral("26.40");
            lines[2].qty = QStringLiteral("20");
            const auto [changed, after] = total(&memo);
            EXPECT_EQ(changed, 1);
            EXPECT_EQ(foot(after), foot(total(nullptr).second));
            EXPECT_EQ(after.dblVatForFree, Money::fromText(QStringLiteral("1.20")) * (count / 3 * 2 + 1));
            // Another bill date reads every line again.
            in.billDate = in.billDate.addDays(1);
            EXPECT_EQ(total(&memo).first, 1);
            EXPECT_EQ(total(&memo).first, 0);
            in.billDate = input().billDate;
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// With the memo kept, a change of any cell a line's figure is worked out
// from (its product, batch, free goods, rate; a medicine's product and
// whether its Tot. Tax bears a tax) prices the line again: the foot is that of
// a totalling without the memo, and differs from the foot before the change.
TEST_F(SalesTotalsTest, AChangedCellWithTheMemoKeptTotalsAsWithoutIt) {
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    for (const char* code : {"N1", "N2"}) {
        const QString c = QString::fromLatin1(code);
        nonMedicine(c);
        addBatch(c, QStringLiteral("B1"), QStringLiteral("112.45"), 10, QStringLiteral("50.35"), QStringLiteral("90.15"));
        addBatch(c, QStringLiteral("B2"), QStringLiteral("99.95"), 10, QStringLiteral("44.65"), QStringLiteral("80.55"));
        setBases(c, 0);
    }
    addValidSlab(QStringLiteral("N1"), QStringLiteral("vat"), QStringLiteral("12.5"));
    addValidSlab(QStringLiteral("N2"), QStringLiteral("vat"), QStringLiteral("5"));
    for (const char* code : {"M1", "M2"})
        addBatch(QString::fromLatin1(code), QStringLiteral("B1"), QStringLiteral("112.45"), 10, QStringLiteral("50.35"));
    addValidSlab(QStringLiteral("M1"), QStringLiteral("vat"), QStringLiteral("12.5"));
    addValidSlab(QStringLiteral("M2"), QStringLiteral("vat"), QStringLiteral("5"));
    SalesTotalsInput in = input();
    in.salesFree = true;
    in.vatForFree = true;
    struct Case {
        const char* what;
        bool medicine;
        std::function<void(SalesLine&)> change;
        const char* medicineTax = "14.37"; // the medicine's Tot. Tax before the change
    };
    const Case cases[] = {
        {"the rate", false, [](SalesLine& l) { l.rate = QStringLiteral("0"); }},
        {"the free goods", false, [](SalesLine& l) { l.free = QStringLiteral("3"); }},
        {"the batch", false, [](SalesLine& l) { l.batch = QStringLiteral("B2"); }},
        {"the product", false, [](SalesLine& l) { l.code = QStringLiteral("N2"); }},
        {"a medicine's product", true, [](SalesLine& l) { l.code = QStringLiteral("M2"); }},
        {"a medicine's tax", true, [](SalesLine& l) { l.tax = QStringLiteral("0"); }},
        {"a medicine's tax put back", true, [](SalesLine& l) { l.tax = QStringLiteral("14.37"); }, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QList<SalesLine> lines =
            k.medicine ? QList<SalesLine>{line("M1", "7", "0", "50.35", "0", k.medicineTax, "366.82")}
                       : QList<SalesLine>{line("N1", "4", "2", "50.35", "1.37", "24.73", "224.76")};
        lines << line("N2", "3", "1", "44.65", "0", "6.70", "140.65");
        SalesTotalsMemo memo;
        const auto total = [&](SalesTotalsMemo* kept) {
            QList<AdjustRow> rows;
            SalesTotals t;
            SalesTotalsInput with = in;
            with.memo = kept;
            const Outcome out = k.medicine ? SalesTotalsCalc::MedicineProdShowCross(conn(), lines, rows, with, t)
                                           : SalesTotalsCalc::ProdShowCross(conn(), lines, rows, with, t);
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            return QStringList{t.dblVatForFree.toString(), t.dbltaxable.toString(), t.dblnontaxable.toString(),
                               t.txtnettot, t.txttottax};
        };
        const QStringList before = total(&memo);
        k.change(lines[0]);
        const QStringList kept = total(&memo);
        const QStringList fresh = total(nullptr);
        EXPECT_EQ(kept, fresh);
        EXPECT_NE(fresh, before) << "the change moves no figure";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SalesTotalsTest, MedicineTotals) {
    addValidSlab(QStringLiteral("M1"), QStringLiteral("vat"), QStringLiteral("12"));
    addSlab(QStringLiteral("M2"), QStringLiteral("vat"), QStringLiteral("12"), QDate(2025, 1, 1), QDate(2026, 6, 14));
    QList<SalesLine> lines = {
        line("M1", "10", "0", "95", "0", "120.00", "1070.00"),
        line("M2", "10", "0", "95", "0", "120.00", "1070.00"),  // slab ended before the bill date
        line("M3", "10", "2", "5.00", "0", "0", "50.00", ""),   // untaxed, packing left empty
    };
    QList<AdjustRow> rows;
    SalesTotals t;
    SalesTotalsInput in = input();
    in.salesFree = true;
    in.vatForFree = true;
    ASSERT_TRUE(SalesTotalsCalc::MedicineProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.dblnontaxable, Money(60));            // (10 + 2) x 5.00
    EXPECT_EQ(t.dbltaxable, Money(1000));             // 112 less 12 % VAT, on 10 units, for M1 only
    EXPECT_EQ(t.lblnontaxableamt, QStringLiteral("60.00"));
    EXPECT_EQ(t.lblVatTaxforFree, QStringLiteral("0.00"));  // a medicine's is inside its VAT
    EXPECT_EQ(lines[2].pack, QString());
    EXPECT_EQ(markers(lines), (QStringList{"", "", "x"}));
    EXPECT_EQ(t.txtnettot, QStringLiteral("2190.00"));
}

TEST_F(SalesTotalsTest, RoundingAdjustmentsAndAdditionalDiscountInTheGrandTotal) {
    QList<SalesLine> lines = {line("P1", "1", "0", "99.95", "0", "0", "99.95")};
    QList<AdjustRow> rows = {adjust("Add", "Freight", "20"), adjust("Less", "", "5")};
    SalesTotals t;
    SalesTotalsInput in = input();
    in.roundOff = true;
    in.adjustments = Money(20);
    in.addDiscount = Money::fromText(QStringLiteral("10.40"));
    ASSERT_TRUE(SalesTotalsCalc::ProdShowCross(conn(), lines, rows, in, t).ok());
    EXPECT_EQ(t.txtgrndtot, QStringLiteral("110.00"));  // 109.55 rounded up
    EXPECT_EQ(t.txtroundamt, QStringLiteral("0.45"));
    EXPECT_EQ(t.strRoundSign, QStringLiteral("+"));
    EXPECT_EQ(markers(rows), (QStringList{"", "x"}));
}

// Add/less rows: every row is marked, and only the rows the save posts count.
TEST_F(SalesTotalsTest, AdjustmentRowsCountWhatIsPosted) {
    const QString party = QStringLiteral("Good Health Stores");
    struct Case {
        const char* name;
        QList<AdjustRow> rows;
        QStringList markers;
        const char* total;
    };
    const std::vector<Case> cases = {
        {"add and less", {adjust("Add", "Freight", "50"), adjust("Less", "Discount Allowed", "20")}, {"", ""}, "30"},
        {"incomplete row in the middle",
         {adjust("Add", "Freight", "50"), adjust("Add", "", "40"), adjust("Less", "Discount Allowed", "20")},
         {"", "x", ""},
         "30"},
        {"amount 0 or no number", {adjust("Add", "Freight", "0"), adjust("Add", "Packing", "abc"),
                                   adjust("Add", "Postage", "7")}, {"x", "x", ""}, "7"},
        {"negative amount counts", {adjust("Less", "Freight", "-5")}, {""}, "5"},
        {"add in lower case is not posted", {adjust("add", "Freight", "50"), adjust("Add", "Packing", "3")},
         {"x", ""}, "3"},
        {"the party's own ledger is not posted",
         {adjust("Add", "Good Health Stores", "50"), adjust("Add", "Freight", "12.5")}, {"x", ""}, "12.5"},
        {"three complete rows and an empty fourth",
         {adjust("Add", "A", "1"), adjust("Add", "B", "2"), adjust("Less", "C", "1"), adjust("", "", "")},
         {"", "", "", "x"},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<AdjustRow> rows = c.rows;
        EXPECT_EQ(SalesAdjustments::CalcAdjustments(rows, party), Money::fromText(QString::fromLatin1(c.total)));
        EXPECT_EQ(markers(rows), c.markers);
    }
}
