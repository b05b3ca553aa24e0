#include "HandBook.h"
#include "PurchaseFixture.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "reports/PurchaseRegisters.h"

#include <gtest/gtest.h>

#include <functional>


namespace {

// The first cell of the bill rows ("PI - 1"), blank and total rows left out.
QStringList bills(const RegisterReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows) {
        const QString first = row.text.section(QLatin1Char('|'), 0, 0);
        if (first.contains(QLatin1String(" - "))) out << first;
    }
    return out;
}

} // namespace

class PurchaseRegistersTest : public PurchaseFixture {};

// The adjustment total of one voucher and of every bill at once: additions
// less deductions, a line of both amounts a deduction, the ledger named left
// out, a return's net negated.
TEST_F(PurchaseRegistersTest, AdjustmentTotals) {
    using PurchaseAdjustments::PurAdjAmt;
    const struct {
        const char* type;
        int vno;
        const char* ledger;
        const char* want;
    } cases[] = {
        {"PI", 1, "S1", "30"},    // add 50, less 20
        {"PI", 1, "AD", "-20"},   // lines on the ledger named never count
        {"PI", 2, "S2", "0"},     // none
        {"PI", 3, "S1", "-5"},    // debit and credit on one line: its credit taken off
        {"PR", 1, "PR", "30"},    // a return's add (credit 50) and less (debit 20), negated
        {"PI", 6, "S1", "0"},     // the cancelled bill posts nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(PurAdjAmt(conn(), c.type, c.vno, c.ledger), Money::fromText(c.want)) << c.type << " " << c.vno;

    using PurchaseAdjustments::LeftOut;
    const QHash<int, PurchaseAdjustments::BillSums> pi =
        PurchaseAdjustments::byBill(conn(), may().filters, LeftOut::CreditLedger, false);
    EXPECT_EQ(pi.keys().size(), 3) << "bills 1, 3 and 5 have adjustment or round-off lines";
    EXPECT_EQ(pi.value(1).adjustment, Money::fromText("30"));
    EXPECT_EQ(pi.value(1).roundOff, Money::fromText("-0.20")) << "a debit round-off, as stored";
    EXPECT_EQ(pi.value(3).adjustment, Money::fromText("-5"));
    EXPECT_EQ(pi.value(5).adjustment, Money::fromText("-13.60"));
    const auto pr = PurchaseAdjustments::byBill(conn(), may(true).filters, LeftOut::CreditLedger, true);
    EXPECT_EQ(pr.value(7).adjustment, Money::fromText("30"));
    EXPECT_EQ(pr.value(7).roundOff, Money::fromText("0.40"));
}

// Each criterion of the window keeps the bills it names, in every register
// that lists bills.
TEST_F(PurchaseRegistersTest, CriteriaKeepTheBillsTheyName) {
    struct Case {
        const char* what;
        bool returns;
        std::function<void(ReportFilters&)> set;
        QStringList want;
    };
    using Party = ReportFilters::PartyChoice;
    const QList<Case> cases{
        {"the month's existing bills", false, [](ReportFilters&) {}, {"PI - 1", "PI - 2", "PI - 3", "PI - 4", "PI - 5"}},
        {"cancelled bills", false, [](ReportFilters& f) { f.cancelled = true; }, {"PI - 6"}},
        {"one depot", false, [](ReportFilters& f) { f.depot = 2; }, {"PI - 2"}},
        {"replacement purchases only", false, [](ReportFilters& f) { f.replacementOnly = true; }, {"PI - 4"}},
        {"a supplier", false, [](ReportFilters& f) {
             f.party = Party::Ledger;
             f.partyLedger = "S1";
         }, {"PI - 1", "PI - 3", "PI - 5"}},
        {"Sundry Creditors with the group below it", false, [](ReportFilters& f) {
             f.party = Party::Group;
             f.partyHeads = clsAccount(gConn).headTree(24);
         }, {"PI - 1", "PI - 2", "PI - 3", "PI - 5"}},
        {"a group none of whose ledgers has a bill", false, [](ReportFilters& f) {
             f.party = Party::Group;
             f.partyHeads = {40};
         }, {}},
        {"cash purchases from a supplier", false, [](ReportFilters& f) {
             f.party = Party::CashSupplier;
             f.cashSupplier = "DI1";
         }, {"PI - 4"}},
        {"a supplier's returns (the debit side)", true, [](ReportFilters& f) {
             f.party = Party::Ledger;
             f.partyLedger = "S1";
         }, {"PR - 1"}},
        {"cash returns to a supplier", true, [](ReportFilters& f) {
             f.party = Party::CashSupplier;
             f.cashSupplier = "DI2";
         }, {"PR - 2"}},
        {"a supplier code that is SQL text", false, [](ReportFilters& f) {
             f.party = Party::CashSupplier;
             f.cashSupplier = "x' OR '1'='1";
         }, {}},
    };
    for (const Case& k : cases) {
        PurchaseReportCriteria party = may(k.returns, PurchaseTab::Party);
        k.set(party.filters);
        EXPECT_EQ(bills(PurchaseRegisters::billSummary(conn(), party)), k.want) << "party summary: " << k.what;
        EXPECT_EQ(bills(PurchaseRegisters::voucherRegister(conn(), party)), k.want) << "party detail: " << k.what;
        if (k.set && party.filters.party == Party::None) {
            PurchaseReportCriteria summary = may(k.returns, PurchaseTab::Summary);
            k.set(summary.filters);
            EXPECT_EQ(bills(PurchaseRegisters::billSummary(conn(), summary)), k.want) << "bill-wise: " << k.what;
        }
    }
}

// One row per date and depot, also when the depots' bills alternate by number
// on one day; the grand amount of each bill what it booked to its party (its
// amount, net of its lines' discounts, less the additional discount plus the
// adjustments and its round-off as it booked it); the round-off as it moved
// the bill.
TEST_F(PurchaseRegistersTest, DaySummaryRows) {
    const struct {
        const char* what;
        bool returns;
        qint16 places;
        QStringList rows;
    } cases[] = {
        {"purchases",
         false,
         2,
         {"05/May/2009|Main Depot|1331.80|20.00|50.00|40.00|25.00|0.20|1307.00",
          "05/May/2009|Branch|200.00|0.00|0.00|0.00|0.00|0.00|200.00",
          "06/May/2009|Main Depot|100.50|0.00|0.00|0.00|0.00|0.00|100.50",
          "07/May/2009|Main Depot|10.00|0.00|0.00|0.00|-13.60|0.00|-3.60",
          "|Total:|1642.30|20.00|50.00|40.00|11.40|0.20|1603.90"}},
        {"returns, three decimals",
         true,
         3,
         {"09/May/2009|Main Depot|200.000|0.000|0.000|0.000|30.000|0.400|230.400",
          "10/May/2009|Branch|50.000|0.000|0.000|0.000|0.000|0.000|50.000",
          "|Total:|250.000|0.000|0.000|0.000|30.000|0.400|280.400"}},
    };
    for (const auto& c : cases) {
        gDecimalPlaces = c.places;
        const RegisterReport r = PurchaseRegisters::daySummary(conn(), may(c.returns));
        EXPECT_EQ(texts(r), c.rows) << c.what;
        EXPECT_EQ(r.layout.reportId, 311);
        ASSERT_FALSE(r.rows.isEmpty());
        EXPECT_TRUE(r.rows.last().bold);
        EXPECT_EQ(r.rows.last().rowAlign, 7) << "the total row right-aligned";
    }
    PurchaseReportCriteria april = may();
    april.filters.from = QDate(2009, 4, 1);
    april.filters.to = QDate(2009, 4, 30);
    EXPECT_TRUE(PurchaseRegisters::daySummary(conn(), april).rows.isEmpty());
}

// The bill summary in its two layouts, both modes, with and without the
// company's round-off: a bill's total what it booked, its round-off line shown
// when the company rounds.
TEST_F(PurchaseRegistersTest, BillSummaryRows) {
    RegisterReport r = PurchaseRegisters::billSummary(conn(), may());
    EXPECT_EQ(r.layout.reportId, 319);
    EXPECT_EQ(texts(r), (QStringList{
                            "PI - 1|05/May/2009|7|Main Depot|Purchase Account|Apex "
                            "Pharma|30|1001.80|60.00|10.00|20.00|2.00|30.00|"
                            "1012.00|0.00|first|7|INV-1",
                            "PI - 2|05/May/2009||Branch|Purchase Account|Beta "
                            "Drugs||200.00|0.00|0.00|0.00|0.00|0.00|200.00|0.00||0|",
                            "PI - 3|05/May/2009||Main Depot|Purchase Account|Apex "
                            "Pharma||300.00|0.00|0.00|0.00|0.00|-5.00|295.00|"
                            "0.00||0|",
                            "PI - 4|06/May/2009||Main Depot|Purchase "
                            "Account|Cash||100.50|0.00|0.00|0.00|0.00|0.00|100.50|0.00||0|",
                            "PI - 5|07/May/2009||Main Depot|Purchase Account|Apex "
                            "Pharma||10.00|0.00|0.00|0.00|0.00|-13.60|-3.60|"
                            "0.00||0|",
                            "",
                            "|||||Total||1612.30|60.00|10.00|20.00|2.00|11.40|1603.90|0.00||",
                        }));
    EXPECT_TRUE(r.layout.captions.startsWith("VNo|Date|MRNo|Depot|Purchase Account|Party|DueDays|GrossAmt|"));

    // Round-off on: the round-off as posted beside the same totals.
    PurchaseReportCriteria c = may();
    c.roundOff = true;
    r = PurchaseRegisters::billSummary(conn(), c);
    QStringList totals;
    for (const BookRow& row : r.rows) totals << row.text.section('|', 13, 14);
    EXPECT_EQ(totals, (QStringList{"1012.00|0.20", "200.00|0.00", "295.00|0.00", "100.50|0.00", "-3.60|0.00",
                                   "", "1603.90|0.20"}));

    // The party summary of a supplier's returns: the return's own columns, the
    // due days' caption empty (its cells kept).
    PurchaseReportCriteria returns = may(true, PurchaseTab::Party);
    returns.filters.party = ReportFilters::PartyChoice::Ledger;
    returns.filters.partyLedger = "S1";
    r = PurchaseRegisters::billSummary(conn(), returns);
    EXPECT_EQ(r.layout.reportId, 111);
    EXPECT_TRUE(r.layout.captions.startsWith("VNo|Date|MRNo|Depot||GrossAmt|"));
    EXPECT_TRUE(r.layout.widths.startsWith("1200|1100|1000|1500|10|"));
    EXPECT_EQ(
        texts(r),
        (QStringList{"PR - 1|09/May/2009||Main Depot|15|200.00|0.00|0.00|0.00|0.00|30.00|230.40|0.00||0", "",
                     "|||Total||200.00|0.00|0.00|0.00|0.00|30.00|230.40|0.00||"}));
    // The bill-wise returns: the purchase-return ledger, then the supplier.
    r = PurchaseRegisters::billSummary(conn(), may(true));
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_EQ(r.rows[0].text.section('|', 0, 6), "PR - 1|09/May/2009||Main Depot|Purchase Return|Apex Pharma|15");
    EXPECT_EQ(r.rows[1].text.section('|', 4, 5), "Purchase Return|Cash");
}

// A return's party voucher number shows under "Party`s VNO:" and never as its
// material receipt, whichever window saved it: the purchase window keeps it in
// RegNo (FVNo "0"), the older return window in FVNo; an invoice shows both as
// stored.
TEST_F(PurchaseRegistersTest, AReturnsPartyNumberIsThePartysWhicheverWindowSavedIt) {
    conn().BeginTrans();
    conn().execute("UPDATE TransactionMaster SET RegNo = 'PV-9', FVNo = '0' WHERE TransType = 'PR' AND VNo = 1");
    conn().execute("UPDATE TransactionMaster SET RegNo = NULL, FVNo = 'PV-8' WHERE TransType = 'PR' AND VNo = 2");
    const auto cells = [](const RegisterReport& r, int first, int last) {
        QStringList out;
        for (const BookRow& row : r.rows)
            if (row.text.contains(QLatin1String(" - ")))
                out << row.text.section('|', 0, 0) + ':' + row.text.section('|', first, last);
        return out;
    };
    // MRNo, and the last column, "Party`s VNO:".
    RegisterReport r = PurchaseRegisters::billSummary(conn(), may(true));
    EXPECT_EQ(cells(r, 2, 2), (QStringList{"PR - 1:0", "PR - 2:"}));
    EXPECT_EQ(cells(r, 17, 17), (QStringList{"PR - 1:PV-9", "PR - 2:PV-8"}));
    EXPECT_EQ(cells(PurchaseRegisters::billSummary(conn(), may(true, PurchaseTab::Party)), 2, 2),
              (QStringList{"PR - 1:0", "PR - 2:"}));
    EXPECT_EQ(cells(PurchaseRegisters::voucherRegister(conn(), may(true, PurchaseTab::Voucher)), 2, 2),
              (QStringList{"PR - 1:0", "PR - 2:"}));
    r = PurchaseRegisters::billSummary(conn(), may());
    EXPECT_EQ(cells(r, 2, 2).first(), "PI - 1:7");
    EXPECT_EQ(cells(r, 17, 17).first(), "PI - 1:INV-1");
    conn().RollbackTrans();
}

// The voucher-wise register: each voucher, its items in base units (the free
// quantity stored so: 2 packs of 10 with 5 units free show 20 and 5), its bill
// total as it booked it to its party, its adjustments under Add or Less, one
// empty row between vouchers and one before the grand total.
TEST_F(PurchaseRegistersTest, VoucherRegisterRows) {
    PurchaseReportCriteria c = may(false, PurchaseTab::Voucher);
    RegisterReport r = PurchaseRegisters::voucherRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 27);
    const QString heading = "|SlNo|Product|Batch|Qty|FreeQty|Rate|Discount|Amt|||";
    EXPECT_EQ(
        texts(r),
        (QStringList{
            "PI - 1|05/May/2009|7|Main Depot|Apex Pharma|30|Purchase Account|50.00|30.00|1012.00|first|7|",
            heading,
            "|1|Aspirin|B1|20|5|30.00|20.00|622.00|||",
            "|2|Bandage|B1|4|0|100.45|0.00|409.80|||",
            "||||Bill Total|||20.00|1031.80",
            "||Adjustments||||||",
            "||Account|Less|Add||||",
            "||Freight||50.00||||",
            "||Rebate|20.00|||||",
            "",
            "PI - 2|05/May/2009||Branch|Beta Drugs||Purchase Account|0.00|0.00|200.00||0|",
            heading,
            "|1|Aspirin|B2|2|0|100.00|0.00|200.00|||",
            "||||Bill Total|||0.00|200.00",
            "",
            "PI - 3|05/May/2009||Main Depot|Apex Pharma||Purchase Account|0.00|-5.00|295.00||0|",
            heading,
            "|1|Bandage|B3|3|0|100.00|0.00|300.00|||",
            "||||Bill Total|||0.00|300.00",
            "||Adjustments||||||",
            "||Account|Less|Add||||",
            "||Rebate|5.00|||||",
            "",
            "PI - 4|06/May/2009||Main Depot|Cash||Purchase Account|0.00|0.00|100.50||0|",
            heading,
            "|1|Aspirin|B4|10|0|10.05|0.00|100.50|||",
            "||||Bill Total|||0.00|100.50",
            "",
            "PI - 5|07/May/2009||Main Depot|Apex Pharma||Purchase Account|0.00|-13.60|-3.60||0|",
            heading,
            "|1|Bandage|B5|1|0|10.00|0.00|10.00|||",
            "||||Bill Total|||0.00|10.00",
            "||Adjustments||||||",
            "||Account|Less|Add||||",
            "||Rebate|13.60|||||",
            "",
            "||||Grand Total|||50.00|11.40|1603.90",
        }));

    // One voucher with the tax columns, round-off on.
    c.taxApplicable = c.roundOff = true;
    c.filters.voucherNo = 1;
    r = PurchaseRegisters::voucherRegister(conn(), c);
    QStringList got = texts(r);
    ASSERT_EQ(got.size(), 11);
    EXPECT_EQ(got[0].section('|', 7, 9), "50.00|30.00|1012.00");
    EXPECT_EQ(got[1], "SlNo|Product|Batch|Qty|FreeQty|Rate|Discount|CST|KST|AST|VAT|Cess|Amt");
    EXPECT_EQ(got[2], "1|Aspirin|B1|20|5|30.00|20.00|6.00|3.00|1.00|12.00|2.00|622.00");
    EXPECT_EQ(got[4], "||||Bill Total||20.00|6.00|3.00|1.00|20.00|2.00|1031.80");
    EXPECT_EQ(got[10], "||||||Grand Total|50.00|30.00|1012.00");
    EXPECT_EQ(r.rows[1].aligns, "1$1$1$1$7$7$7$7$7$7$7$7$7");

    // A number outside the period lists nothing.
    c.filters.voucherNo = 7;
    EXPECT_TRUE(PurchaseRegisters::voucherRegister(conn(), c).rows.isEmpty());

    // A supplier's returns, party-wise with the tax columns: a 13th column for
    // the items' 13 cells; the return's credit adjustment is an addition.
    PurchaseReportCriteria p = may(true, PurchaseTab::Party);
    p.taxApplicable = true;
    p.filters.party = ReportFilters::PartyChoice::Ledger;
    p.filters.partyLedger = "S1";
    r = PurchaseRegisters::voucherRegister(conn(), p);
    EXPECT_EQ(r.layout.reportId, 65);
    EXPECT_EQ(r.layout.widths.count('|'), 12);
    got = texts(r);
    ASSERT_EQ(got.size(), 10);
    EXPECT_EQ(got[0], "PR - 1|09/May/2009||Main Depot|0.00|30.00|230.40||0||");
    EXPECT_EQ(got[6], "||Freight||50.00||||");
    EXPECT_EQ(got[7], "||Rebate|20.00|||||");
    EXPECT_EQ(got[9], "|||Grand Total|0.00|30.00|230.40||");
}

// The product-wise register: one heading per product, also for two products
// of one name, each product's depots in turn, one total at the end; the
// quantities in base units (the free quantity stored so), the rate per base
// unit, the value the line's rate times its quantity.
TEST_F(PurchaseRegistersTest, ProductRegisterRows) {
    PurchaseReportCriteria c = may(false, PurchaseTab::Product);
    RegisterReport r = PurchaseRegisters::productRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 320);
    EXPECT_EQ(texts(r), (QStringList{
                            "Item:|Aspirin|(P1)|||||||",
                            "PI - 1|05/May/2009|Main Depot|B1|30.00|20|5|20.00|600.00|7",
                            "PI - 4|06/May/2009|Main Depot|B4|10.05|10|0|0.00|100.50|0",
                            "Item:|Bandage|(P2)|||||||",
                            "PI - 1|05/May/2009|Main Depot|B1|100.45|4|0|0.00|401.80|7",
                            "PI - 3|05/May/2009|Main Depot|B3|100.00|3|0|0.00|300.00|0",
                            "PI - 5|07/May/2009|Main Depot|B5|10.00|1|0|0.00|10.00|0",
                            "Item:|Aspirin|(P3)|||||||",
                            "PI - 2|05/May/2009|Branch|B2|100.00|2|0|0.00|200.00|0",
                            "||||Total:|40|5|20.00|1612.30",
                        }));
    EXPECT_EQ(r.rows[0].rowAlign, 1);

    // With the tax columns: the value is rate x quantity, the amount as stored.
    c.taxApplicable = true;
    c.filters.productGroup = QStringLiteral("G1");
    r = PurchaseRegisters::productRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 112);
    EXPECT_TRUE(r.layout.captions.contains("|Discount|CST|KST|AST|Vat|")) << "the company's tax names";
    EXPECT_EQ(
        texts(r),
        (QStringList{
            "Item:|Aspirin|(P1)|||||||",
            "PI - 1|05/May/2009|Main Depot|B1|30.00|20|5|10|600.00|20.00|6.00|3.00|1.00|12.00|2.00|622.00|7",
            "PI - 4|06/May/2009|Main Depot|B4|10.05|10|0|10|100.50|0.00|0.00|0.00|0.00|0.00|0.00|100.50|0",
            "Item:|Aspirin|(P3)|||||||",
            "PI - 2|05/May/2009|Branch|B2|100.00|2|0|1|200.00|0.00|0.00|0.00|0.00|0.00|0.00|200.00|0",
            "||||Total:|32|5||900.50|20.00|6.00|3.00|1.00|12.00|2.00|922.50",
        }));

    // A product nobody has lists nothing.
    c.filters.productGroup.reset();
    c.filters.product = QString();
    EXPECT_TRUE(PurchaseRegisters::productRegister(conn(), c).rows.isEmpty());
}

// A line kept without a pack factor counts one base unit a unit in both
// registers, as its stock does: quantity and rate as the line keeps them.
TEST_F(PurchaseRegistersTest, ALineWithoutAFactorCountsOneInBothRegisters) {
    conn().BeginTrans();
    conn().execute("UPDATE TransactionDetail td JOIN TransactionMaster tm ON tm.Code = td.Code SET td.cf = NULL "
                   "WHERE tm.TransType = 'PI' AND tm.VNo = 5");
    const QStringList voucher = texts(PurchaseRegisters::voucherRegister(conn(), may(false, PurchaseTab::Voucher)));
    const QStringList product = texts(PurchaseRegisters::productRegister(conn(), may(false, PurchaseTab::Product)));
    conn().RollbackTrans();
    EXPECT_TRUE(voucher.contains("|1|Bandage|B5|1|0|10.00|0.00|10.00|||")) << voucher.join('\n').toStdString();
    EXPECT_TRUE(product.contains("PI - 5|07/May/2009|Main Depot|B5|10.00|1|0|0.00|10.00|0")) << product.join('\n').toStdString();
}

// A bill rounded down shows its round-off negative, one rounded up positive,
// as the sales register shows them: each row and the total read net plus
// round-off is the bill, in the day summary and the bill summary alike.
TEST_F(PurchaseRegistersTest, RoundOffIsSignedSoNetAndRoundOffMakeTheBill) {
    conn().BeginTrans();
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, dcode) "
                   "VALUES (20, 'PI', 20, '2009-07-01', 'PA', 'S1', 2546.06, 1), "
                   "(21, 'PI', 21, '2009-07-02', 'PA', 'S1', 3282.90, 1)");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, grsamt, cf) VALUES "
                   "(20, 1, 'P2', 1, 'B20', 2546.06, 2546.06, 1), (21, 1, 'P2', 1, 'B21', 3282.90, 3282.90, 1)");
    HandBook::post(conn(), "PI", 20, "2009-07-01", 1, "PA", "2546.06", nullptr);
    HandBook::post(conn(), "PI", 20, "2009-07-01", 2, "S1", nullptr, "2546.00");
    HandBook::post(conn(), "PI", 20, "2009-07-01", 3, "RO", nullptr, "0.06");
    HandBook::post(conn(), "PI", 21, "2009-07-02", 1, "PA", "3282.90", nullptr);
    HandBook::post(conn(), "PI", 21, "2009-07-02", 2, "S1", nullptr, "3283.00");
    HandBook::post(conn(), "PI", 21, "2009-07-02", 3, "RO", "0.10", nullptr);
    HandBook::balancesFromLines(conn());

    PurchaseReportCriteria c = may();
    c.filters.from = QDate(2009, 7, 1);
    c.filters.to = QDate(2009, 7, 31);
    c.roundOff = true;
    EXPECT_EQ(texts(PurchaseRegisters::daySummary(conn(), c)),
              (QStringList{"01/Jul/2009|Main Depot|2546.06|0.00|0.00|0.00|0.00|-0.06|2546.00",
                           "02/Jul/2009|Main Depot|3282.90|0.00|0.00|0.00|0.00|0.10|3283.00",
                           "|Total:|5828.96|0.00|0.00|0.00|0.00|0.04|5829.00"}));
    QStringList billAndRoundOff;
    for (const BookRow& row : PurchaseRegisters::billSummary(conn(), c).rows)
        billAndRoundOff << row.text.section('|', 13, 14);
    EXPECT_EQ(billAndRoundOff, (QStringList{"2546.00|-0.06", "3283.00|0.10", "", "5829.00|0.04"}));
    conn().RollbackTrans();
}
