#include "DayBookAgreement.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"
#include "reports/TaxRegisters.h"
#include "sales/CounterSalesPricing.h"
#include "sales/CounterSalesStore.h"
#include "sales/PosBillStore.h"
#include "sales/PosPricing.h"
#include "sales/SalesSave.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

// Two days of sales with uneven figures, each saved through its window's own
// pricing and store. The first, counter bills priced and posted as the
// counter prices and posts them: a medicine's VAT rides on its rate (the
// counter loads it there, the amount holds it), a non-medicine's comes on top.
//   M1 "Amoxil" (medicine): MRP 37.45, sales rate 33.10, VAT 5 % inside the MRP:
//      1.7833 a unit, so the rate becomes 34.88.
//   N1 "Soap" (non-medicine): sales rate 21.35, VAT 12.5 % on its value.
//   bill 1: M1 3 at 34.88 = 104.64 (VAT 5.35), N1 2 at 21.35 = 42.70 + VAT 5.34 = 48.04;
//   bill 2: M1 2 at 34.88 = 69.76 less 1.37 typed = 68.39 (VAT 3.57).
// The day: 221.07 billed, 14.26 of VAT; the value before VAT 99.29 + 64.82
// (the medicines' amounts less their VAT) + 42.70 = 206.81, so 206.81 + 14.26
// = 221.07, what the sales account took.
// The second day, bills with discounts on their lines and on the whole bill
// (the customer C1 "City Medicals"):
//   SI 1, the sales window: N1 3 at 21.35 = 64.05 less 1.37, VAT 7.84: 70.52,
//        less a bill discount of 2.45: 68.07;
//   SI 2, the point of sale: N1 2 at 21.35 = 42.70 less its 2.5 % slab 1.07,
//        VAT 5.20: 46.83, less a bill discount of 1.45: 45.38, rounded to 45.00.
class SalesDayRegistersTest : public ProgramCompanyDbTest {
    Restore<QDate, QDate, qint16, bool, bool, bool, bool> keep_{gPeriodFrom,    gPeriodTo,     gDecimalPlaces, gTaxApplicable,
                                                              gRoundOff,      gBlnDiscAfter, gBlnVatForFree};

public:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        Connection& k = conn();
        Restore keep(gPeriodFrom, gPeriodTo, gDecimalPlaces, gDefaultDepot, gUserId);
        gPeriodFrom = QDate(2026, 4, 1);
        gPeriodTo = QDate(2027, 3, 31);
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
        gUserId = QStringLiteral("admin");
        k.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
        k.execute("INSERT INTO Product (pCode, pName, GpCode, Category, stock) VALUES ('M1', 'Amoxil', 'G1', 0, 100), "
                  "('N1', 'Soap', 'G1', 1, 100), ('M2', 'Cefix', 'G1', 0, 100)");
        k.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, PTR, cf, Packing, "
                  "Stock, OPS) VALUES ('M1', 'A1', '2028-06-30', 30, 33.10, 37.45, 31, 1, 'Single', 100, 100), "
                  "('N1', 'S1', '2028-03-31', 15, 21.35, 24.60, 18, 1, 'Single', 100, 100), "
                  "('M2', 'C1', '2028-09-30', 290, 331.45, 372.10, 310, 10, '10s', 100, 100)");
        k.execute("INSERT INTO slabmaster (code, taxcode, name) VALUES (931, 6, 'V5'), (932, 6, 'V12.5')");
        k.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES "
                  "(931, 1, '2026-01-01', '2027-03-31', 5), (932, 1, '2026-01-01', '2027-03-31', 12.5)");
        for (const int side : {0, 1})
            k.execute("INSERT INTO productslab (pcode, purchase, vat, VatOn) VALUES ('M1', ?, 931, 0), "
                      "('N1', ?, 932, -1), ('M2', ?, 931, 0)",
                      {side, side, side});
        BooksCheck::standOpeningStock(k, QDate(2026, 4, 1), 1);

        CounterSalesStore store(k);
        const auto bill = [&](QList<CounterSalesLine> lines) {
            Money total;
            for (CounterSalesLine& l : lines) {
                priced(l);
                total += l.amount;
            }
            ASSERT_TRUE(store.saveBill(lines, kDay, 1, total).ok());
        };
        bill({line("M1", "A1", "3", "33.10"), line("N1", "S1", "2", "21.35")});
        CounterSalesLine discounted = line("M1", "A1", "2", "33.10");
        discounted.disc = Money::fromText(QStringLiteral("1.37"));
        bill({discounted});
        // The post grid prices the waiting lines again, as the window does.
        CounterPost p;
        p.date = kDay;
        p.lines = store.pendingLines();
        for (CounterSalesLine& l : p.lines) {
            priced(l);
            p.total += l.amount;
        }
        ASSERT_EQ(p.total, Money::fromText(QStringLiteral("221.07")));
        p.userId = QStringLiteral("admin");
        p.depot = 1;
        p.salesLedgerName = QStringLiteral("Sales Account");
        p.cashLedgerName = QStringLiteral("Cash");
        ASSERT_TRUE(store.post(p).ok());

        // A third day's counter bill with free goods: M1 2 and 1 free.
        CounterSalesLine free = line("M1", "A1", "2", "33.10");
        free.freeQty = Quantity(1);
        priced(free);
        ASSERT_TRUE(store.saveBill({free}, kThirdDay, 1, free.amount).ok());
        CounterPost third = p;
        third.date = kThirdDay;
        third.lines = store.pendingLines();
        third.total = Money();
        for (CounterSalesLine& l : third.lines) {
            priced(l);
            third.total += l.amount;
        }
        ASSERT_TRUE(store.post(third).ok());

        // A fourth day's counter bill of a medicine sold by the pack (ten units a pack), 2 packs and 1
        // free, its free pack charged at its rate as the counter charged free goods before it charged
        // them nothing: the line's amount is the rate times three packs.
        CounterSalesLine pack = line("M2", "C1", "2", "331.45");
        pack.packing = QStringLiteral("10s");
        pack.cf = Quantity(10);
        pack.freeQty = Quantity(1);
        const auto chargedFree = [](CounterSalesLine& l) {
            priced(l);
            l.amount = l.rate * (l.qty + l.freeQty) - l.discAmt;
        };
        chargedFree(pack);
        ASSERT_TRUE(store.saveBill({pack}, kFourthDay, 1, pack.amount).ok());
        CounterPost fourth = p;
        fourth.date = kFourthDay;
        fourth.lines = store.pendingLines();
        for (CounterSalesLine& l : fourth.lines) chargedFree(l);
        fourth.total = keptLinesTotal(fourth.lines);
        ASSERT_TRUE(store.post(fourth).ok());

        k.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                  "('C1', 'City Medicals', 9, 0, 0)");
        SalesDocument d;
        d.form = SalesDocument::Form::SalesWindow;
        d.type = QStringLiteral("SI");
        d.voucherNo = 1;
        d.date = kNextDay;
        d.partyCode = d.partyName = QStringLiteral("C1");
        d.depotCode = 1;
        SalesDocument::Line l;
        l.slNo = 1;
        l.productCode = QStringLiteral("N1");
        l.batchCode = QStringLiteral("S1");
        l.packing = QStringLiteral("Single");
        l.qty = Quantity(3);
        l.rate = money("21.35");
        l.discount = money("1.37");
        l.mrp = money("24.60");
        l.vatRate = money("12.5");
        l.vatAmount = money("7.84");  // 62.68 x 12.5 % = 7.835
        l.tax = l.vatAmount;
        l.amount = l.rate * l.qty - l.discount + l.tax;
        d.lines << l;
        d.grossTotal = l.rate * l.qty;
        d.totalDiscount = l.discount;
        d.totalTax = l.tax;
        d.netTotal = l.amount;
        d.addDiscount = money("2.45");
        d.grandTotal = d.netTotal - d.addDiscount;
        SalesSaveSettings settings;
        settings.taxVat = true;
        settings.userId = QStringLiteral("admin");
        ASSERT_TRUE(SalesSave(k, settings).save(d, true).ok());

        PosBill b;
        b.date = kNextDay;
        b.depot = 1;
        b.partyCode = QStringLiteral("C1");
        b.partyName = QStringLiteral("City Medicals");
        b.roundOff = true;
        b.billDiscount = money("1.45");
        PosLine pl;
        pl.code = QStringLiteral("N1");
        pl.batch = QStringLiteral("S1");
        pl.qty = Quantity(2);
        pl.rate = money("21.35");
        pl.packing = QStringLiteral("Single");
        PosPricingFacts facts;
        facts.medicine = false;
        facts.setSlab(QStringLiteral("Vat"), money("12.5"));
        facts.setSlab(QStringLiteral("Discount"), money("2.5"));
        facts.batchMrp = money("24.60");
        PosTaxSettings pos;
        pos.taxApplicable = pos.vatOn = pos.discountSlab = true;
        setSlabPercents(pl, facts, true, true);
        priceLine(pl, facts, pos);
        ASSERT_EQ(pl.netAmt, money("46.83"));
        b.lines << pl;
        PosSaved saved;
        ASSERT_TRUE(PosBillStore(k).save(b, &saved).ok());
    }

protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        gPeriodFrom = QDate(2026, 4, 1);
        gPeriodTo = QDate(2027, 3, 31);
        gDecimalPlaces = 2;
        gTaxApplicable = true;
        gRoundOff = gBlnDiscAfter = gBlnVatForFree = false;
    }

    static inline const QDate kDay{2026, 4, 3}, kNextDay{2026, 4, 4}, kThirdDay{2026, 4, 6}, kFourthDay{2026, 4, 7};

    static Money money(const char* text) { return Money::fromText(QString::fromLatin1(text)); }

    static CounterSalesLine line(const char* product, const char* batch, const char* qty, const char* rate) {
        CounterSalesLine l;
        l.productCode = QString::fromLatin1(product);
        l.batchCode = QString::fromLatin1(batch);
        l.packing = QStringLiteral("Single");
        l.qty = Quantity::fromText(QString::fromLatin1(qty));
        l.rate = Money::fromText(QString::fromLatin1(rate));
        return l;
    }
    static void priced(CounterSalesLine& l) {
        CounterPricingSettings s;
        s.vatTaxEnabled = true;
        CounterSalesPricing pricing(conn(), s, kDay);
        // The batch's entry fills the slab percents, then each cell's pricing the figures.
        pricing.fillSlabPercents(l);
        l.category = pricing.category(l.productCode, l.batchCode);
        pricing.price(l);
    }
    static TaxReportCriteria day(bool summary) {
        TaxReportCriteria c;
        c.filters.from = c.filters.to = kDay;
        c.summary = summary;
        c.takeCompanySwitches();
        c.discAfter = c.vatForFree = false;
        return c;
    }
};

// Every VAT and cess register, the consolidated month and the register by
// slab take a counter medicine's value before VAT as its amount less its VAT,
// not quantity x rate (which holds the VAT): each shows the day's 206.81 (and
// VAT 14.26), its totals the 221.07 the bills and the sales account came to;
// the statement its sales before their discounts (206.81 + 1.37), the
// register by slab 164.11 at 5 % and 42.70 at 12.5 %.
TEST_F(SalesDayRegistersTest, ARateHoldingItsVatCountsItsAmountLessItsVat) {
    const Money sales = Money::fromVariant(
        conn().scalar("SELECT SUM(CrAmt) FROM GeneralLedger WHERE VType = 'CS' AND LedCode = 'SA' AND VDate = ?",
                      {kDay}));
    ASSERT_EQ(sales, Money::fromText(QStringLiteral("221.07")));
    struct Case {
        const char* what;
        std::function<RegisterReport()> report;
        QString marker; // the first cell of the row read
        int markerCell;
        QStringList want; // the row's cells from markerCell on, empty cells left out
    };
    const auto vat = [](bool summary) { return [=] { return TaxRegisters::vatRegister(conn(), day(summary)); }; };
    const auto cess = [](bool summary, std::optional<qint16> basis) {
        return [=] {
            TaxReportCriteria c = day(summary);
            c.mode = TaxMode::CessReport;
            c.filters.basisColumn = ReportFilters::BasisColumn::CessOn;
            c.filters.basis = basis;
            return TaxRegisters::cessRegister(conn(), c);
        };
    };
    const auto byType = [](bool summary, ByTypeLayout layout) {
        return [=] { return TaxRegisters::byType(conn(), day(summary), TradeSide::Sales, layout); };
    };
    // The next day's lines carry their VAT on top of their rates: quantity x
    // rate less the discount, (64.05 - 1.37) + (42.70 - 1.07), VAT 7.84 + 5.20.
    const auto nextDay = [] {
        TaxReportCriteria c = day(true);
        c.filters.from = c.filters.to = kNextDay;
        return TaxRegisters::vatRegister(conn(), c);
    };
    const Case cases[] = {
        {"VAT register summary", vat(true), "Total", 0, {"Total", "206.81", "14.26", "221.07"}},
        {"VAT register summary, the sales window's and the point of sale's", nextDay, "Total", 0,
         {"Total", "104.31", "13.04", "117.35"}},
        {"VAT register detail", vat(false), "CS-1", 2, {"CS-1", "206.81", "14.26", "221.07", "221.07"}},
        {"VAT register detail total", vat(false), "Total", 2, {"Total", "206.81", "14.26", "221.07", "221.07"}},
        {"CESS register on ALL, detail", cess(false, std::nullopt), "CS-1", 2,
         {"CS-1", "206.81", "14.26", "0.00", "221.07", "221.07"}},
        {"CESS register on ALL, detail total", cess(false, std::nullopt), "Total", 2,
         {"Total", "206.81", "14.26", "0.00", "221.07", "221.07"}},
        {"VAT report of sales", byType(true, ByTypeLayout::Vat), "CS-1", 0, {"CS-1", "206.81", "14.26", "221.07"}},
        {"Cess report of sales, detail", byType(false, ByTypeLayout::Cess), "Total", 2,
         {"Total", "206.81", "14.26", "0.00", "221.07", "221.07"}},
        {"VAT report of the CESS window", byType(true, ByTypeLayout::CessWindowVat), "Total", 0,
         {"Total", "206.81", "14.26", "221.07"}},
        // The month's sales before their discounts, as the statement takes every line's.
        {"consolidated month", [] { return TaxRegisters::vatConsolidated(conn(), day(true)); }, "Sales during April", 0,
         {"Sales during April", "208.18"}},
        {"register by slab",
         [] {
             TaxReportCriteria c = day(true);
             c.outputRegister = true;
             return TaxRegisters::slabRegister(conn(), c)->report;
         },
         "1", 0,
         {"1", "03/Apr/2026", "Cash", "221.07", "37.45", "0.00", "164.11", "8.92", "42.70", "5.34"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const RegisterReport r = k.report();
        bool found = false;
        QStringList all;
        for (const BookRow& row : r.rows) {
            all << row.text;
            QStringList cells = ReportCells::split(row.text).mid(k.markerCell);
            if (found || cells.value(0) != k.marker) continue;
            found = true;
            cells.removeAll(QString());
            EXPECT_EQ(cells, k.want) << row.text.toStdString();
        }
        EXPECT_TRUE(found) << all.join(QLatin1Char('\n')).toStdString();
    }
}

// The bill-wise summary's Cash Discount of a bill is the cash discount the
// bill stored: the counter bill none (its discount is on its line), the sales
// window's invoice and the point-of-sale bill their lines' discounts, neither
// their discount on the whole bill. Its bill totals are the day-wise
// summary's, which counts every discount of a bill.
TEST_F(SalesDayRegistersTest, TheBillWiseSummaryShowsEachBillsStoredCashDiscount) {
    SalesReportCriteria c;
    c.filters.kinds = QStringList{QStringLiteral("SI"), QStringLiteral("CS")};
    c.filters.from = kDay;
    c.filters.to = kNextDay;
    c.tab = SalesTab::Summary;
    c.heading = QStringLiteral("H");
    c.takeCompanySwitches();
    c.taxApplicable = true;
    // VNo|Date|Depot|Party|DueDays|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo
    QStringList bills;
    QStringList total;
    for (const BookRow& row : SalesRegisters::billSummary(conn(), c).rows) {
        const QStringList cells = ReportCells::split(row.text);
        if (cells.value(5) == QLatin1String("Total")) total = cells.mid(6, 3);
        else bills << cells.value(0) + QLatin1Char('|') + cells.mid(6, 3).join(QLatin1Char('|'));
    }
    EXPECT_EQ(bills, (QStringList{"CS - 1|0.00|0.00|221.07", "SI - 1|1.37|0.00|68.07", "SI - 2|1.07|0.00|45.00"}));
    EXPECT_EQ(total, (QStringList{"2.44", "0.00", "334.14"}));
    for (const auto& [type, stored] : {std::pair{"CS", "0"}, std::pair{"SI", "2.44"}})
        EXPECT_EQ(Money::fromVariant(conn().scalar(QStringLiteral("SELECT SUM(IFNULL(CashDisc, 0)) FROM TransactionMaster "
                                                                  "WHERE TransType = ? AND TransDate BETWEEN ? AND ?"),
                                                   {QString::fromLatin1(type), kDay, kNextDay})),
                  Money::fromText(QString::fromLatin1(stored)))
            << type;

    // Date|Depot|GrossAmount|Discount|Billwise Discount|AdjustAmount|Total Tax|VATforFree|Round off|BillAmount
    const QList<BookRow> days = SalesRegisters::daySummary(conn(), c).rows;
    ASSERT_FALSE(days.isEmpty());
    const QStringList dayTotal = ReportCells::split(days.last().text);
    ASSERT_EQ(dayTotal.value(1), QStringLiteral("Total:"));
    EXPECT_EQ(Money::parse(dayTotal.value(3)).value_or(Money()) + Money::parse(dayTotal.value(4)).value_or(Money()),
              money("7.71"));
    EXPECT_EQ(dayTotal.value(9), QStringLiteral("334.14"));
    // The invoices' discounts are what the discount ledger took.
    EXPECT_EQ(Money::fromVariant(conn().scalar(
                  "SELECT SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) FROM GeneralLedger WHERE VType = 'SI' AND LedCode = 'DS'")),
              money("6.34"));
}

// A counter medicine's line with free goods holds its VAT too, however the
// counter charges the free units: the VAT register counts the bill's amount
// less its VAT, so its total is what the bill came to.
// The same for a medicine sold by the pack whose free pack was charged at its
// rate: the register's taxable amount and VAT are the bill's.
TEST_F(SalesDayRegistersTest, ACounterLineWithFreeGoodsCountsItsAmountLessItsVat) {
    for (const QDate& date : {kThirdDay, kFourthDay}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const QString stored =
            conn()
                .scalar("SELECT CONCAT(CAST(SUM(d.grsamt) AS CHAR), '|', CAST(SUM(d.vatamt) AS CHAR), '|', "
                        "CAST(SUM(d.FreeQty) AS CHAR)) FROM TransactionDetail d JOIN TransactionMaster m "
                        "ON m.Code = d.Code WHERE m.TransType = 'CS' AND m.TransDate = ?",
                        {date})
                .toString();
        const Money bill = Money::parse(stored.section(QLatin1Char('|'), 0, 0)).value_or(Money());
        const Money vat = Money::parse(stored.section(QLatin1Char('|'), 1, 1)).value_or(Money());
        ASSERT_TRUE(vat.isPositive()) << stored.toStdString();
        TaxReportCriteria c = day(true);
        c.filters.from = c.filters.to = date;
        QStringList total;
        for (const BookRow& row : TaxRegisters::vatRegister(conn(), c).rows)
            if (row.text.startsWith(QLatin1String("Total|"))) total = ReportCells::split(row.text);
        EXPECT_EQ(total, (QStringList{"Total", (bill - vat).toString(2), vat.toString(2), bill.toString(2)}))
            << stored.toStdString();
    }
}

// Over the counter days and the day of invoices (the sales window's with a
// discount on the whole bill, the point of sale's rounded after its bill
// discount), the day book's summary by type shows each day's kind at the
// registers' bill totals.
TEST_F(SalesDayRegistersTest, TheDayBookCountsEachBillAtTheRegistersFigure) {
    const DayBookAgreement a = DayBookAgreement::over(conn(), kDay, kThirdDay);
    EXPECT_EQ(a.registers.size(), 3);
    EXPECT_EQ(DayBookAgreement::lines(a.dayBook), DayBookAgreement::lines(a.registers));
    EXPECT_EQ(a.dayBook.value(BookText::date(kNextDay) + QStringLiteral("|SI")).toString(2), QStringLiteral("113.07"));
}
