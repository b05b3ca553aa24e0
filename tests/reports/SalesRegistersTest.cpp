#include "SalesCases.h"

#include "reports/SalesDispatch.h"
#include "reports/SalesRegisters.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr qint32 kBeige = 0xDEEBED;

} // namespace

class SalesRegistersTest : public SalesCases {};

// A bill's adjustment is the add lines less the less lines of its own type and
// number: never the party's own line, never a line that is no add/less line,
// never another type's lines of the same number; counter sales have none.
// Alike over a month (each bill's lines looked up), a year and no period (one
// pass over the ledger's lines).
TEST_F(SalesRegistersTest, AdjustmentsOfEachBillAreItsOwnAddAndLessLines) {
    const struct {
        QDate from, to;
        std::optional<int> month;
    } periods[] = {{QDate(2009, 5, 1), QDate(2009, 5, 31), {}},
                   {QDate(2009, 4, 1), QDate(2010, 3, 31), {}},
                   {QDate(), QDate(), {}},
                   {QDate(), QDate(), 5}};
    for (const auto& p : periods) {
        ReportFilters f;
        f.kinds = {"SI", "CS", "SR"};
        f.from = p.from;
        f.to = p.to;
        f.month = p.month;
        const QHash<int, Money> adj = SalesAdjustments::byBill(conn(), f);
        const std::string period = p.from.toString().toStdString() + " " + p.to.toString().toStdString() + " month " +
                                   std::to_string(p.month.value_or(0));
        EXPECT_EQ(adj.value(1), Money(15)) << "SI 1: 20 added, 5 taken off; not counter sale 1's 7, nor its own 1000 "
                                           << period;
        EXPECT_FALSE(adj.contains(2)) << "a counter sale " << period;
        EXPECT_EQ(adj.value(6), Money(-15)) << "SR 1 as stored: its debit 20 taken off, its credit 5 added " << period;
        EXPECT_EQ(SalesAdjustments::adjustmentOf(adj.value(6), true), Money(15)) << "the return report turns it";
        EXPECT_EQ(adj.size(), 2) << period;
    }
}

// A document's round-off line as it changed its party's total: a debited
// party gains the line's credit, a credited party its debit.
TEST(SalesRoundingTest, RoundOffChangesThePartysTotalBySide) {
    const struct {
        const char* type;
        const char* creditLessDebit;
        const char* change;
    } cases[] = {{"SI", "0.40", "0.40"}, {"SI", "-0.49", "-0.49"}, {"CS", "0.30", "0.30"},
                 {"PR", "0.40", "0.40"}, {"PI", "-0.20", "0.20"},  {"PP", "0.50", "-0.50"},
                 {"SR", "-0.30", "0.30"}};
    for (const auto& c : cases)
        EXPECT_EQ(roundOffToParty(QString::fromLatin1(c.type),
                                  Money::fromText(QString::fromLatin1(c.creditLessDebit))),
                  Money::fromText(QString::fromLatin1(c.change)))
            << c.type << " " << c.creditLessDebit;
    EXPECT_EQ(partyTotal(Money(1000), Money(50), Money(15), Money::fromText("0.40")),
              Money::fromText("965.40"));
}

// The summary's layout and report id by mode, patient names, tab, taxes and
// "Manufacturer wise"; where an id stores another layout's columns, the
// layout's own second id.
TEST_F(SalesRegistersTest, BillSummaryLayoutsAndReportIds) {
    const struct {
        bool returns, patient;
        SalesTab tab;
        bool tax, manufacturer;
        int id;
        const char* captions;
    } cases[] = {
        {false, false, SalesTab::Summary, false, false, 300,
         "VNo|Date|Depot|Party|DueDays|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo"},
        {false, false, SalesTab::Party, true, false, 300, nullptr},
        {false, true, SalesTab::Summary, true, false, 77,
         "VNo|Date|Depot|Party|Patient|Sales Account|Cash Discount|Total Tax|VATforFree|Adj Amt|BillTot|Round Off|Remarks"},
        {false, true, SalesTab::Party, true, false, 187, nullptr},
        {false, true, SalesTab::Party, false, false, 187, nullptr},
        {true, false, SalesTab::Summary, false, false, 149,
         "VNo|Date|Depot|Party|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo"},
        {true, true, SalesTab::Party, false, false, 185,
         "VNo|Date|Depot|Party|Patient|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo"},
        {true, true, SalesTab::Summary, false, false, 408, nullptr},
        {true, true, SalesTab::Summary, false, true, 329, "VNo|Date|Type|Net|Discount|Tax|Total"},
    };
    for (const auto& k : cases) {
        SalesReportCriteria c = may(k.returns ? QStringList{"SR"} : QStringList{"SI", "CS"});
        c.patient = k.patient;
        c.tab = k.tab;
        c.taxApplicable = k.tax;
        c.manufacturerWise = k.manufacturer;
        if (k.tab == SalesTab::Party) {
            c.filters.party = ReportFilters::PartyChoice::Ledger;
            c.filters.partyLedger = "C1";
            c.filters.partyOnCredit = k.returns;
        }
        const RegisterReport r = SalesRegisters::billSummary(conn(), c);
        EXPECT_EQ(r.layout.reportId, k.id) << k.returns << k.patient << int(k.tab) << k.tax;
        if (k.captions) {
            EXPECT_EQ(r.layout.captions, k.captions) << k.id;
        }
        EXPECT_EQ(r.layout.captions.count('|') + 1, r.layout.widths.count('|') + 1) << k.id;
        EXPECT_EQ(r.layout.title, "Heading");
    }
}

// One row per bill with its stored cash discount (invoice 1's 10, not its
// line discounts of 20 nor its additional discount of 50), its adjustment
// and bill total (amount less the additional discount, plus the adjustment and
// the round-off the bill booked), a total row summing the columns; the return
// report's party is the credit ledger; the round-off column when the company
// rounds.
TEST_F(SalesRegistersTest, BillSummaryRowsAndTotals) {
    SalesReportCriteria c = may();
    RegisterReport r = SalesRegisters::billSummary(conn(), c);
    EXPECT_EQ(texts(r),
              (QStringList{
                  "CS - 1|05/May/2009|Main Depot|Cash||Sales Account|0.00|0.00|250.00||0",
                  "SI - 1|05/May/2009|Main Depot|Ravi Medicals|30|Sales Account|10.00|15.00|965.40|first|7",
                  "CS - 2|06/May/2009|Branch|Cash||Sales Account|0.00|0.00|80.00||0",
                  "SI - 2|06/May/2009|Branch|Kumar Stores||Sales Account|0.00|0.00|100.49||0",
                  "SI - 4|06/May/2009|Branch|Ravi Medicals||Sales Account|0.00|0.00|100.50||0",
                  "|||||Total|10.00|15.00|1496.39||",
              }));
    EXPECT_TRUE(r.rows.last().bold);
    EXPECT_EQ(r.rows.last().back, kBeige);
    EXPECT_FALSE(r.rows.first().bold);

    // Patient names and the round-off column: each bill's as it booked it (100.49
    // and 100.50 booked none; invoice 1's 0.40).
    c.patient = true;
    c.distributorCompany = true;
    r = SalesRegisters::billSummary(conn(), c);
    EXPECT_TRUE(r.layout.captions.contains("|Customer|"));
    const QStringList rows = texts(r);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1], "SI - 1|05/May/2009|Main Depot|Ravi Medicals||Sales "
                       "Account|10.00|40.00|4.00|15.00|965.40|0.40|first");
    EXPECT_EQ(
        rows[3],
        "SI - 2|06/May/2009|Branch|Kumar Stores|Mr Shah|Sales Account|0.00|0.00|0.00|0.00|100.49|0.00|");
    EXPECT_EQ(rows[4],
              "SI - 4|06/May/2009|Branch|Ravi Medicals||Sales Account|0.00|0.00|0.00|0.00|100.50|0.00|");
    EXPECT_EQ(rows[5], "|||||Total|10.00|40.00|4.00|15.00|1496.39|0.40|");

    // Returns: the party is the credited ledger; expired-item returns alone.
    c = may({"SR"});
    EXPECT_EQ(texts(SalesRegisters::billSummary(conn(), c)),
              (QStringList{"SR - 1|08/May/2009|Main Depot|Ravi Medicals|Sales Return|0.00|15.00|215.00||0",
                           "SR - 2|09/May/2009|Main Depot|Ravi Medicals|Sales Return|0.00|0.00|50.00||0",
                           "|||Total||0.00|15.00|265.00|"}));
    c.filters.expiredReturnsOnly = true;
    EXPECT_EQ(texts(SalesRegisters::billSummary(conn(), c)).size(), 2);

    // A group's parties (the group below it too), cancelled bills, and a period without bills.
    c = may();
    c.tab = SalesTab::Party;
    c.filters.party = ReportFilters::PartyChoice::Group;
    c.filters.partyHeads = {9, 901};
    EXPECT_EQ(texts(SalesRegisters::billSummary(conn(), c)).size(), 4);
    c = may();
    c.filters.cancelled = true;
    EXPECT_EQ(texts(SalesRegisters::billSummary(conn(), c)).first().left(6), "SI - 3");
    c.filters.from = c.filters.to = QDate(2009, 5, 20);
    EXPECT_TRUE(SalesRegisters::billSummary(conn(), c).rows.isEmpty()) << "no rows, not even a total";
}

// The names and texts a bill row shows are the stored ones, whatever letters
// they hold: a "|" or "§" stays inside its own cell, a letter beyond ASCII is
// read as the text it is, the depot's and the customer's names lose their
// outer spaces.
class SalesStoredTextsTest : public SalesCases {
public:
    static void SetUpTestSuite() {
        SalesFixture::SetUpTestSuite();
        Connection& k = conn();
        k.execute("UPDATE AccountLedger SET LedName = 'Ravi|M\u00e9dicals' WHERE LedCode = 'C1'");
        k.execute(QStringLiteral("UPDATE TransactionMaster SET Remarks = ?, PName = ? WHERE Code = 1"),
                  {QStringLiteral("first \u00a7 \u20b9"), QStringLiteral("  Mr \u015aarma ")});
        k.execute("UPDATE depot SET DName = ' Main Depot  ' WHERE DCode = 1");
    }
};

TEST_F(SalesStoredTextsTest, BillRowsShowTheStoredTexts) {
    for (const bool patient : {false, true}) {
        SalesReportCriteria c = may();
        c.patient = patient;
        const RegisterReport r = SalesRegisters::billSummary(conn(), c);
        ASSERT_EQ(r.rows.size(), 6) << patient;
        const QStringList row = cells(r.rows[1].text);
        ASSERT_EQ(row.size(), r.layout.captions.count('|') + 1) << r.rows[1].text.toStdString();
        EXPECT_EQ(row[0], "SI - 1");
        EXPECT_EQ(row[2], "Main Depot");
        EXPECT_EQ(row[3], QString::fromUtf8("Ravi|M\u00e9dicals"));
        EXPECT_TRUE(row.contains(QString::fromUtf8("first \u00a7 \u20b9"))) << r.rows[1].text.toStdString();
        if (patient) {
            EXPECT_EQ(row[4], QString::fromUtf8("Mr \u015aarma"));
        }
        EXPECT_EQ(cells(r.rows[0].text)[2], "Main Depot") << "the counter sale at the same depot";
    }
}

// The manufacturer-wise listing sums each bill's lines of that manufacturer's
// products. The doctor, area, salesman and depot chosen do not narrow it, nor
// does a distributor ticked beside the manufacturer; the party, the period and
// the cancelled bills do.
TEST_F(SalesRegistersTest, ManufacturerListingTakesOnlyItsOwnCriteria) {
    SalesReportCriteria c = may();
    c.manufacturerWise = true;
    c.filters.manufacturer = "M2";
    const QStringList all{"1|05/May/2009|SI - 1|400.00|0.00|8.00|0.00", "2|06/May/2009|CS - 2|80.00|0.00|0.00|0.00",
                          "4|06/May/2009|SI - 4|0.00|0.00|1.00|0.00", "", "|Total||480.00|0.00|9.00|0.00"};
    EXPECT_EQ(texts(SalesRegisters::billSummary(conn(), c)), all);
    const struct {
        const char* what;
        std::function<void(ReportFilters&)> set;
        QStringList bills;
    } cases[] = {
        {"doctor", [](ReportFilters& f) { f.doctor = "D1"; }, {"SI - 1", "CS - 2", "SI - 4"}},
        {"area", [](ReportFilters& f) { f.area = "A1"; }, {"SI - 1", "CS - 2", "SI - 4"}},
        {"salesman", [](ReportFilters& f) { f.salesman = "E1"; }, {"SI - 1", "CS - 2", "SI - 4"}},
        {"depot", [](ReportFilters& f) { f.depot = 2; }, {"SI - 1", "CS - 2", "SI - 4"}},
        {"distributor", [](ReportFilters& f) {
             f.manufacturer = "M1";
             f.distributor = "DI1";
         }, {"CS - 1", "SI - 1", "SI - 2", "SI - 4"}},
        {"party", [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Ledger;
             f.partyLedger = "C1";
         }, {"SI - 1", "SI - 4"}},
        {"period", [](ReportFilters& f) { f.to = QDate(2009, 5, 5); }, {"SI - 1"}},
    };
    for (const auto& n : cases) {
        SalesReportCriteria k = c;
        n.set(k.filters);
        QStringList got;
        for (const BookRow& row : SalesRegisters::billSummary(conn(), k).rows)
            if (cells(row.text).size() > 2 && cells(row.text)[2].contains(" - ")) got << cells(row.text)[2];
        EXPECT_EQ(got, n.bills) << n.what;
    }
}

// One row per date and depot: the lines' sums (those of the manufacturer's
// products only), the bills' own figures, the day amount the sum of what the
// bills booked to their parties (their VAT on free goods is in their amounts,
// their round-off as they booked it, whatever the company's switch says now).
TEST_F(SalesRegistersTest, DaySummaryRowsRoundOffAndLineCriteria) {
    SalesReportCriteria c = may();
    RegisterReport r = SalesRegisters::daySummary(conn(), c);
    EXPECT_EQ(r.layout.reportId, 76);
    EXPECT_EQ(texts(r),
              (QStringList{"05/May/2009|Main Depot|1250.00|20.00|50.00|15.00|40.00|4.00|0.40|1215.40",
                           "06/May/2009|Branch|320.99|0.00|0.00|0.00|0.00|0.00|0.00|280.99",
                           "|Total:|1570.99|20.00|50.00|15.00|40.00|4.00|0.40|1496.39"}));
    EXPECT_EQ(r.rows.last().rowAlign, 7);

    c = may();
    c.filters.manufacturer = "M1";
    EXPECT_EQ(texts(SalesRegisters::daySummary(conn(), c)),
              (QStringList{"05/May/2009|Main Depot|850.00|20.00|50.00|15.00|40.00|4.00|0.40|1215.40",
                           "06/May/2009|Branch|240.99|0.00|0.00|0.00|0.00|0.00|0.00|200.99",
                           "|Total:|1090.99|20.00|50.00|15.00|40.00|4.00|0.40|1416.39"}))
        << "counter sale 2 has no line of M1's";
    c = may({"SR"});
    EXPECT_EQ(texts(SalesRegisters::daySummary(conn(), c)).last(), "|Total:|250.00|0.00|0.00|15.00|0.00|0.00|0.00|265.00");
}

// The counter-sales registers read counter sales alone; a manufacturer picked
// keeps the bills with a line of its products (the day register with taxes
// sums those lines only).
TEST_F(SalesRegistersTest, CounterRegisters) {
    SalesReportCriteria c = may({"SI"});
    RegisterReport r = SalesRegisters::counterBillSummary(conn(), c);
    EXPECT_EQ(r.layout.reportId, 306);
    EXPECT_EQ(r.layout.textWidth, 60);
    EXPECT_EQ(texts(r), (QStringList{"CS - 1|05/May/2009|Main Depot|250.00", "CS - 2|06/May/2009|Branch|80.00",
                                     "|Total:||330.00"}));
    c.taxApplicable = true;
    r = SalesRegisters::counterBillSummary(conn(), c);
    EXPECT_EQ(r.layout.reportId, 31);
    EXPECT_EQ(r.layout.captions, "VNo.|Date|Depot|GST|Surcharge|AST|Discount|VAT|Amount");
    EXPECT_EQ(texts(r), (QStringList{"CS - 1|05/May/2009|Main Depot|2.00|0.00|0.00|0.00|5.00|250.00",
                                     "CS - 2|06/May/2009|Branch|0.00|0.00|0.00|0.00|0.00|80.00",
                                     "||Total:|2.00|0.00|0.00|0.00|5.00|330.00"}));
    c.filters.manufacturer = "M2";
    EXPECT_EQ(texts(SalesRegisters::counterBillSummary(conn(), c)),
              (QStringList{"CS - 2|06/May/2009|Branch|0.00|0.00|0.00|0.00|0.00|80.00",
                           "||Total:|0.00|0.00|0.00|0.00|0.00|80.00"}));

    c = may();
    r = SalesRegisters::counterDaySummaryTax(conn(), c);
    EXPECT_EQ(r.layout.reportId, 244);
    EXPECT_EQ(texts(r), (QStringList{"05/May/2009|Main Depot|2.00|0.00|0.00|0.00|5.00|250.00",
                                     "06/May/2009|Branch|0.00|0.00|0.00|0.00|0.00|80.00",
                                     "|Total:|2.00|0.00|0.00|0.00|5.00|330.00"}));
    c.filters.manufacturer = "M1";
    EXPECT_EQ(texts(SalesRegisters::counterDaySummaryTax(conn(), c)),
              (QStringList{"05/May/2009|Main Depot|2.00|0.00|0.00|0.00|5.00|250.00",
                           "|Total:|2.00|0.00|0.00|0.00|5.00|250.00"}));

    c = may();
    r = SalesRegisters::counterDaySummary(conn(), c);
    EXPECT_EQ(r.layout.reportId, 305);
    EXPECT_EQ(texts(r), (QStringList{"05/May/2009|Main Depot|250.00", "06/May/2009|Branch|80.00", "|Total:|330.00"}));
    c.filters.depot = 2;
    EXPECT_EQ(texts(SalesRegisters::counterDaySummary(conn(), c)),
              (QStringList{"06/May/2009|Branch|80.00", "|Total:|80.00"}));
    c.filters.depot.reset();
    c.filters.distributor = "DI1";
    EXPECT_EQ(texts(SalesRegisters::counterDaySummary(conn(), c)).size(), 2) << "counter sale 2 sells its product";
    c = may();
    c.filters.cancelled = true;
    for (const auto& build : {SalesRegisters::counterBillSummary, SalesRegisters::counterDaySummaryTax,
                              SalesRegisters::counterDaySummary})
        EXPECT_TRUE(build(conn(), c).rows.isEmpty());
}

// The dispatcher's decision table: the register and the heading's start by
// tab, option, the company's taxes and the window's mode.
TEST(SalesDispatchTest, DecisionTable) {
    using SalesDispatch::Register;
    struct Case {
        SalesDispatch::Options o;
        bool tax, returns;
        Register reg;
        const char* heading;
        bool counterKinds = false;
    };
    const auto opts = [](SalesTab tab, std::function<void(SalesDispatch::Options&)> set = {}) {
        SalesDispatch::Options o;
        o.tab = tab;
        if (set) set(o);
        return o;
    };
    const QList<Case> cases{
        {opts(SalesTab::Summary), false, false, Register::DaySummary, "Sales Summary "},
        {opts(SalesTab::Summary, [](auto& o) { o.billWise = true; }), true, false, Register::BillSummary, "Sales Summary "},
        {opts(SalesTab::Summary), false, true, Register::DaySummary, "Sales Return Summary "},
        {opts(SalesTab::Voucher), false, false, Register::Vouchers, "Detailed Sales report of all Vouchers "},
        {opts(SalesTab::Voucher, [](auto& o) {
             o.singleVoucher = true;
             o.voucherNo = "12";
         }), true, true, Register::Vouchers, "Detailed Sales Return report of Voucher 12"},
        {opts(SalesTab::Product), true, false, Register::Products, "Sales report of all Products "},
        {opts(SalesTab::Product), false, true, Register::Products, "Sales return report of all Products "},
        {opts(SalesTab::Product, [](auto& o) {
             o.productChosen = true;
             o.productName = "ASPIRIN";
         }), false, true, Register::Products, "Sales Return Report of Product ASPIRIN "},
        {opts(SalesTab::Party, [](auto& o) { o.partyName = "Ravi"; }), true, false, Register::BillSummary,
         "Sales Summary of Ravi "},
        {opts(SalesTab::Party, [](auto& o) {
             o.partyName = "Ravi";
             o.partyDetail = true;
         }), false, true, Register::Vouchers, "Sales Return Details of Ravi "},
        {opts(SalesTab::Counter, [](auto& o) { o.counterDayWise = false; }), false, false, Register::CounterBills,
         "Counter Sales Summary"},
        {opts(SalesTab::Counter), true, false, Register::CounterDaysTax, "Counter Sales Summary"},
        {opts(SalesTab::Counter), false, false, Register::CounterDays, "Counter Sales Summary"},
        {opts(SalesTab::Counter, [](auto& o) { o.counterDetail = true; }), true, false, Register::Vouchers,
         "Counter Sales Detail ", true},
    };
    for (const Case& c : cases) {
        const SalesDispatch::Choice got = SalesDispatch::choose(c.o, c.tax, c.returns);
        EXPECT_EQ(got.reg, c.reg) << c.heading;
        EXPECT_EQ(got.heading, c.heading);
        EXPECT_EQ(got.counterKinds, c.counterKinds) << c.heading;
    }
}
