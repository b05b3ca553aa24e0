#include "HandBook.h"
#include "SalesCases.h"

#include "core/db/Connection.h"
#include "reports/SalesRegisters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <optional>

class VoucherRegisterTest : public SalesCases {
protected:
    // The rows of one voucher, from its bill row to its total row.
    static QStringList voucher(const RegisterReport& r, const QString& label) {
        QStringList out;
        bool in = false;
        for (const BookRow& row : r.rows) {
            if (row.text.startsWith(label + "|")) in = true;
            else if (in && row.text.isEmpty() && !out.isEmpty() && out.last().contains("Total")) break;
            if (in) out << row.text;
        }
        return out;
    }
};

// Each register's frame by tab, kind, patient names and taxes: the report id
// (one of its own where an id stores another layout) and columns as many as widths.
TEST_F(VoucherRegisterTest, LayoutsAndReportIds) {
    const struct {
        SalesTab tab;
        bool returns, patient, tax;
        int id;
    } cases[] = {
        {SalesTab::Voucher, false, true, false, 310}, {SalesTab::Voucher, false, false, false, 313},
        {SalesTab::Voucher, true, true, false, 310},  {SalesTab::Voucher, true, false, false, 198},
        {SalesTab::Party, false, true, false, 300},   {SalesTab::Party, true, true, false, 186},
        {SalesTab::Party, true, false, false, 300},   {SalesTab::Counter, false, false, false, 190},
        {SalesTab::Voucher, false, true, true, 411},  {SalesTab::Voucher, false, false, true, 191},
        {SalesTab::Voucher, true, true, true, 204},   {SalesTab::Voucher, true, false, true, 204},
        {SalesTab::Party, false, true, true, 402},    {SalesTab::Party, false, false, true, 316},
        {SalesTab::Party, true, true, true, 203},     {SalesTab::Party, true, false, true, 205},
        {SalesTab::Counter, false, true, true, 189},
    };
    for (const auto& k : cases) {
        SalesReportCriteria c = may(k.returns ? QStringList{"SR"} : k.tab == SalesTab::Counter ? QStringList{"CS"}
                                                                                                : QStringList{"SI", "CS"});
        c.tab = k.tab;
        c.patient = k.patient;
        c.taxApplicable = k.tax;
        if (k.tab == SalesTab::Party) {
            c.filters.party = ReportFilters::PartyChoice::Ledger;
            c.filters.partyLedger = "C1";
            c.filters.partyOnCredit = k.returns;
        }
        const RegisterReport r = SalesRegisters::voucherRegister(conn(), c);
        const QString what = QString("tab %1 returns %2 patient %3 tax %4").arg(int(k.tab)).arg(k.returns).arg(k.patient).arg(k.tax);
        EXPECT_EQ(r.layout.reportId, k.id) << what.toStdString();
        EXPECT_EQ(r.layout.captions.count('|'), r.layout.widths.count('|')) << what.toStdString();
        EXPECT_EQ(r.layout.blankPageHeader, k.tax);
        EXPECT_FALSE(r.rows.isEmpty()) << what.toStdString();
    }
}

// Without taxes: the bill row (what the bill booked to its party: its amount,
// net of its lines' discounts, less the additional discount plus the adjustment),
// the lines in base units (quantity x cf, rate / cf), the adjustments under
// Less and Add, the voucher total and the "Net Total".
TEST_F(VoucherRegisterTest, VoucherRegisterWithoutTaxes) {
    SalesReportCriteria c = may();
    c.tab = SalesTab::Voucher;
    const RegisterReport r = SalesRegisters::voucherRegister(conn(), c);
    EXPECT_EQ(voucher(r, "SI - 1"),
              (QStringList{
                  "SI - 1|05/May/2009|Main Depot|Ravi Medicals|30|Sales Account|10.00|15.00|965.40|first|7",
                  "|SlNo|Product|||Batch   |Qty|FreeQty|Rate|Prod Discount|    Amt",
                  "|1|Aspirin|||B1|20|5|30.00|20.00|   580.00", "|2|Bandage|||B2|4|0|100.00|0.00|   400.00",
                  "||Adjustments||||||||", "||Account|Less||Add|||||", "||Freight|||20.00", "||Rebate|5.00",
                  "|||||Total|24.00|5.00||20.00|980.00"}));
    // A free-goods-only line, and one without a conversion factor: rate 0, the register goes on.
    EXPECT_EQ(voucher(r, "SI - 4").mid(2, 3),
              (QStringList{"|1|Syrup|||B1|1|0|100.50|0.00|   100.50", "|2|Bandage|||B2|0|2|0.00|0.00|   0.00",
                           "|3|Aspirin|||B3|0|0|0.00|0.00|   40.00"}));
    // A counter sale of the same number has no adjustment, whatever its lines.
    EXPECT_EQ(voucher(r, "CS - 1").first(), "CS - 1|05/May/2009|Main Depot|Cash||Sales Account|0.00|0.00|250.00||0");
    EXPECT_EQ(voucher(r, "CS - 1").size(), 4);
    EXPECT_EQ(r.rows.last().text, "|||||Net Total|10.00|15.00|TotQty:38.00|TotFree:7.00|1496.39");
    EXPECT_EQ(r.rows.last().back, 0xB9D0DB);
    int empty = 0;
    for (const BookRow& row : r.rows) empty += row.text.isEmpty();
    EXPECT_EQ(empty, 4) << "one empty row between two vouchers";

    // The return register: Add and Less the other way round, the party credited.
    c = may({"SR"});
    c.tab = SalesTab::Voucher;
    EXPECT_EQ(voucher(SalesRegisters::voucherRegister(conn(), c), "SR - 1"),
              (QStringList{"SR - 1|08/May/2009|Main Depot|Ravi Medicals|Sales Return|0.00|15.00|215.00||0",
                           "|SlNo|Product||Batch   |Qty|FreeQty|Rate|Prod Discount|    Amt",
                           "|1|Aspirin||B1|10|0|20.00|0.00|   200.00", "||Adjustments|||||||", "||Account|Less|Add|||||",
                           "||Freight||20.00", "||Rebate|5.00", "||||Total|10.00|0.00||0.00|200.00"}));

    // The counter tab.
    c = may({"CS"});
    c.tab = SalesTab::Counter;
    const RegisterReport counter = SalesRegisters::voucherRegister(conn(), c);
    EXPECT_EQ(voucher(counter, "CS - 1"),
              (QStringList{"CS - 1|05/May/2009|Main Depot|250.00||||", "|SlNo|Product|Batch   |Qty|FreeQty|Rate|    Amt",
                           "|1|Aspirin|B1|10|0|25.00|250.00", "|||Total|10.00|0.00||250.00"}));
    EXPECT_EQ(counter.rows.last().text, "|||Net Total|12.00|0.00||330.00");

    // Nothing in the period: no rows, not even "Net Total".
    c.filters.from = c.filters.to = QDate(2009, 5, 20);
    EXPECT_TRUE(SalesRegisters::voucherRegister(conn(), c).rows.isEmpty());
}

// With taxes: the bill total takes off the additional discount and adds the
// adjustment (the VAT on free goods is in the amount already); each line shows its three taxes and
// its VAT with the VAT on its free units that its whole tax holds beside its
// parts (invoice 1's Aspirin line holds none: 6 + 3 + 1 + 12 = 22); a single
// number lists both bills of it.
TEST_F(VoucherRegisterTest, VoucherRegisterWithTaxes) {
    SalesReportCriteria c = may();
    c.tab = SalesTab::Voucher;
    c.taxApplicable = true;
    RegisterReport r = SalesRegisters::voucherRegister(conn(), c);
    EXPECT_EQ(voucher(r, "SI - 1"),
              (QStringList{
                  "SI - 1|05/May/2009|Main Depot|Ravi Medicals|30|Sales Account|50.00|15.00||965.40|first|7",
                  "SlNo|Product|Batch   |Qty|FreeQty|Rate|Prod Discount|GST|Surcharge|AST|VAT|Amt",
                  "1|Aspirin|B1|20|5|30.00|20.00|6.00|3.00|1.00|12.00|   602.00",
                  "2|Bandage|B2|4|0|100.00|0.00|0.00|0.00|0.00|8.00|   408.00", "",
                  "Adjustments||Account|Less||Add|||||", "||Freight|||20.00|||||", "||Rebate|5.00|||||||",
                  "|Total||24|5||20.00|6.00|3.00|1.00|20.00"}));
    EXPECT_EQ(r.rows.first().back, 0xC7DBDE);
    // A free-goods-only line: its VAT as it holds it.
    EXPECT_EQ(voucher(r, "SI - 4")[3], "2|Bandage|B2|0|2|0.00|0.00|0.00|0.00|0.00|1.00|   1.00");
    EXPECT_EQ(r.rows.last().text, "|Net Total||38|7||10.00|8.00|3.00|1.00|26.00|1586.99")
        << "the sum of the lines' nets";
    EXPECT_EQ(r.rows[r.rows.size() - 2].text, "");

    // Each bill as it booked (100.49 and 100.50 booked no round-off, invoice 1
    // its 0.40); patient names show the bill total.
    c.patient = true;
    r = SalesRegisters::voucherRegister(conn(), c);
    EXPECT_EQ(cells(voucher(r, "SI - 2").first())[9], "100.49");
    EXPECT_EQ(cells(voucher(r, "SI - 4").first())[9], "100.50");
    EXPECT_EQ(cells(r.rows.last().text)[11], "1496.39") << "the sum of the bill totals";

    // One number of an invoice and a counter sale: both.
    c = may();
    c.tab = SalesTab::Voucher;
    c.taxApplicable = true;
    c.filters.voucherNo = 1;
    QStringList bills;
    for (const BookRow& row : SalesRegisters::voucherRegister(conn(), c).rows)
        if (row.back == 0xC7DBDE && row.text.contains(" - ")) bills << cells(row.text)[0];
    EXPECT_EQ(bills, (QStringList{"CS - 1", "SI - 1"}));
    // The ticked area narrows one number too: SI 1 is North's, CS 1 has none.
    c.filters.area = QStringLiteral("A2");
    EXPECT_TRUE(SalesRegisters::voucherRegister(conn(), c).rows.isEmpty());
    c.filters.area = QStringLiteral("A1");
    bills.clear();
    for (const BookRow& row : SalesRegisters::voucherRegister(conn(), c).rows)
        if (row.back == 0xC7DBDE && row.text.contains(" - ")) bills << cells(row.text)[0];
    EXPECT_EQ(bills, (QStringList{"SI - 1"}));

    // The return register with taxes: a debit adjustment is an Add, a credit a Less.
    c = may({"SR"});
    c.tab = SalesTab::Voucher;
    c.taxApplicable = true;
    const QStringList sr = voucher(SalesRegisters::voucherRegister(conn(), c), "SR - 1");
    EXPECT_TRUE(sr.contains("||Freight|||20.00|||||"));
    EXPECT_TRUE(sr.contains("||Rebate|5.00|||||||"));

    // The Party tab with patient names: each cell under its caption.
    c = may();
    c.tab = SalesTab::Party;
    c.taxApplicable = c.patient = true;
    c.filters.party = ReportFilters::PartyChoice::Ledger;
    c.filters.partyLedger = "C2";
    r = SalesRegisters::voucherRegister(conn(), c);
    const QStringList caps = r.layout.captions.split('|');
    const QStringList bill = cells(r.rows.first().text);
    EXPECT_EQ(bill[caps.indexOf("Party")], "Kumar Stores");
    EXPECT_EQ(bill[caps.indexOf("Patient")], "Mr Shah");
    EXPECT_EQ(bill[caps.indexOf("Bill Total")], "100.49");
    EXPECT_EQ(bill[caps.indexOf("Sales A/c")], "Sales Account");
}

// A criterion ticked in the sales report window narrows every register and
// every shape of it that the Show button builds on the tabs where it can be
// ticked: the bill-wise summary, the Party tab's summary and detail, the
// voucher register of all vouchers and of one number, the product register,
// each with and without taxes. The one exception is the area of one number in
// the register without taxes, which lists the voucher whatever area is ticked.
TEST_F(VoucherRegisterTest, EveryRegisterShapeKeepsEachTickedBillCriterion) {
    using Build = std::function<RegisterReport(const SalesReportCriteria&)>;
    const Build bills = [](const SalesReportCriteria& c) { return SalesRegisters::billSummary(conn(), c); };
    const Build vouchers = [](const SalesReportCriteria& c) { return SalesRegisters::voucherRegister(conn(), c); };
    const Build products = [](const SalesReportCriteria& c) { return SalesRegisters::productRegister(conn(), c); };
    const QStringList all{"CS - 1", "CS - 2", "SI - 1", "SI - 2", "SI - 4"};
    const struct Shape {
        const char* what;
        SalesTab tab;
        bool party;
        std::optional<qint32> voucherNo;
        Build build;
        QStringList listed;  // with no criterion ticked
    } shapes[] = {
        {"bill-wise summary", SalesTab::Summary, false, std::nullopt, bills, all},
        {"party summary", SalesTab::Party, true, std::nullopt, bills, {"SI - 1", "SI - 4"}},
        {"party detail", SalesTab::Party, true, std::nullopt, vouchers, {"SI - 1", "SI - 4"}},
        {"all vouchers", SalesTab::Voucher, false, std::nullopt, vouchers, all},
        {"one number", SalesTab::Voucher, false, 1, vouchers, {"CS - 1", "SI - 1"}},
        {"products", SalesTab::Product, false, std::nullopt, products, all},
    };
    const struct Criterion {
        const char* what;
        std::function<void(ReportFilters&)> tick;
        QStringList keeps;
    } criteria[] = {
        {"doctor", [](ReportFilters& f) { f.doctor = "D1"; }, {"SI - 1"}},
        {"salesman", [](ReportFilters& f) { f.salesman = "E1"; }, {"SI - 1"}},
        {"area", [](ReportFilters& f) { f.area = "A2"; }, {"SI - 2"}},
        {"depot", [](ReportFilters& f) { f.depot = 2; }, {"CS - 2", "SI - 2", "SI - 4"}},
    };
    const auto listed = [](const RegisterReport& r) {
        static const QRegularExpression label(QStringLiteral("^(SI|CS) - \\d+$"));
        QStringList out;
        for (const BookRow& row : r.rows)
            for (const QString& cell : cells(row.text))
                if (label.match(cell).hasMatch() && !out.contains(cell)) out << cell;
        out.sort();
        return out;
    };
    for (const bool tax : {false, true})
        for (const Shape& s : shapes) {
            SalesReportCriteria c = may();
            c.tab = s.tab;
            c.taxApplicable = tax;
            c.filters.voucherNo = s.voucherNo;
            if (s.party) {
                c.filters.party = ReportFilters::PartyChoice::Ledger;
                c.filters.partyLedger = "C1";
            }
            const std::string shape = std::string(s.what) + (tax ? ", with taxes" : ", without taxes");
            ASSERT_EQ(listed(s.build(c)), s.listed) << shape;
            for (const Criterion& k : criteria) {
                SalesReportCriteria ticked = c;
                k.tick(ticked.filters);
                QStringList want;
                const bool areaOfOneNumber = !tax && s.voucherNo && QLatin1String(k.what) == QLatin1String("area");
                for (const QString& b : s.listed)
                    if (areaOfOneNumber || k.keeps.contains(b)) want << b;
                EXPECT_EQ(listed(s.build(ticked)), want) << shape << ", " << k.what;
            }
        }
}

// Product by product (told apart by code), each line in base units, the
// product's total and a grand total; with taxes the line amount carries them.
TEST_F(VoucherRegisterTest, ProductRegister) {
    SalesReportCriteria c = may();
    c.tab = SalesTab::Product;
    RegisterReport r = SalesRegisters::productRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 312);
    const QStringList rows = texts(r);
    EXPECT_EQ(rows.mid(0, 5), (QStringList{"Item:|Aspirin|(P1)",
                                           "CS - 1|05/May/2009|Main Depot|Cash||B1|25.00|10|0|0.00|250.00|0",
                                           "SI - 1|05/May/2009|Main Depot|Ravi Medicals|30|B1|30.00|20|5|20.00|580.00|7",
                                           "SI - 4|06/May/2009|Branch|Ravi Medicals||B3|0.00|0|0|0.00|40.00|0",
                                           "||||||Total: |30|5|20.00|870.00|"}));
    EXPECT_EQ(rows.last(), "||||||Grand Total: |38|7|20.00|1550.99|");
    EXPECT_EQ(r.rows.last().back, 0xB9D0DB);

    c.taxApplicable = true;
    r = SalesRegisters::productRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 16);
    EXPECT_EQ(
        texts(r).mid(0, 4),
        (QStringList{
            "", "Item:|Aspirin|(P1)|||||||||||",
            "CS - 1|05/May/2009|Main Depot|Cash|B1|25.00|10|0|2.00|0.00|0.00|5.00|0.00|257.00",
            "SI - 1|05/May/2009|Main Depot|Ravi Medicals|B1|30.00|20|5|6.00|3.00|1.00|12.00|20.00|602.00"}));

    // Returns: their own columns (no due days) and id; the credited party.
    c = may({"SR"});
    c.tab = SalesTab::Product;
    r = SalesRegisters::productRegister(conn(), c);
    EXPECT_EQ(r.layout.reportId, 413);
    EXPECT_EQ(texts(r).mid(0, 3), (QStringList{"Item:|Aspirin|(P1)", "SR - 1|08/May/2009|Main Depot|Ravi Medicals|B1|20.00|10|0|0.00|200.00|0",
                                               "|||||Total: |10|0|0.00|200.00|"}));

    // A group with a distributor its manufacturer is not linked to; a product nobody has.
    c = may();
    c.tab = SalesTab::Product;
    c.filters.productGroup = QStringLiteral("G1");
    EXPECT_EQ(texts(SalesRegisters::productRegister(conn(), c)).size(), 10) << "Aspirin and Syrup";
    c.filters.distributor = "DI1";
    EXPECT_TRUE(SalesRegisters::productRegister(conn(), c).rows.isEmpty());
    c = may();
    c.filters.product = QString();
    EXPECT_TRUE(SalesRegisters::productRegister(conn(), c).rows.isEmpty());
}

// Two products of one name, as an older company may hold them: each keeps its
// heading, rows and total.
class SalesSameNamesTest : public SalesCases {
public:
    static void SetUpTestSuite() {
        SalesFixture::SetUpTestSuite();
        Connection& k = conn();
        k.execute("ALTER TABLE Product DROP INDEX uq_product_name");
        k.execute("INSERT INTO Product (pCode, pName, GpCode, manfcode) VALUES ('P4', 'Aspirin', 'G1', 'M1')");
        k.execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf) VALUES (3, 2, 'P4', 1, 'B9', 5, 1)");
        // The bill's amount and postings follow its new line.
        k.execute("UPDATE TransactionMaster SET Amt = 105.49 WHERE Code = 3");
        k.execute("UPDATE GeneralLedger SET DbAmt = 105.49 WHERE VType = 'SI' AND VNo = 2 AND LedCode = 'C2'");
        k.execute("UPDATE GeneralLedger SET CrAmt = 105.49 WHERE VType = 'SI' AND VNo = 2 AND LedCode = 'SA'");
        k.execute("UPDATE AccountLedger SET Balance = Balance + 5 WHERE LedCode = 'C2'");
        k.execute("UPDATE AccountLedger SET Balance = Balance - 5 WHERE LedCode = 'SA'");
    }
};

TEST_F(SalesSameNamesTest, ProductsOfOneNameAreToldApartByCode) {
    for (const bool tax : {false, true}) {
        SalesReportCriteria c = may();
        c.tab = SalesTab::Product;
        c.taxApplicable = tax;
        QStringList headings;
        for (const BookRow& row : SalesRegisters::productRegister(conn(), c).rows)
            if (row.text.startsWith("Item:")) headings << cells(row.text).mid(0, 3).join('|');
        EXPECT_EQ(headings, (QStringList{"Item:|Aspirin|(P1)", "Item:|Bandage|(P2)", "Item:|Syrup|(P3)",
                                         "Item:|Aspirin|(P4)"}))
            << tax;
    }
}

// Codes and numbers whose order as text is not theirs: a product code in
// small letters ("p10", between "P1" and "P2" as the server compares codes,
// after "P9" byte by byte), bills 9 and 10 (10's Code the smaller) and a
// bill's lines 2 and 10.
class SalesProductOrderTest : public SalesCases {
public:
    static void SetUpTestSuite() {
        SalesFixture::SetUpTestSuite();
        Connection& k = conn();
        k.execute("INSERT INTO Product (pCode, pName, GpCode, manfcode) VALUES ('p10', 'Lotion', 'G1', 'M1'), "
                  "('P9', 'Gauze', 'G2', 'M2')");
        k.execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, dcode, "
                  "Cancelled) VALUES (10, 'SI', 10, '2009-05-10', 'C1', 'SA', 35, 1, 0), "
                  "(11, 'SI', 9, '2009-05-11', 'C1', 'SA', 30, 1, 0)");
        k.execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf) VALUES "
                  "(10, 10, 'P9', 1, 'B10', 10, 1), (10, 2, 'P9', 1, 'B2', 20, 1), (10, 3, 'p10', 1, 'B3', 5, 1), "
                  "(11, 1, 'P9', 1, 'B1', 30, 1)");
        HandBook::post(k, "SI", 10, "2009-05-10", 1, "C1", "35", nullptr);
        HandBook::post(k, "SI", 10, "2009-05-10", 2, "SA", nullptr, "35");
        HandBook::post(k, "SI", 9, "2009-05-11", 1, "C1", "30", nullptr);
        HandBook::post(k, "SI", 9, "2009-05-11", 2, "SA", nullptr, "30");
        HandBook::balancesFromLines(k);
        BooksCheck::standDocumentsByHand(k);
    }
};

TEST_F(SalesProductOrderTest, ProductsByCodeAndLinesByVoucherAndNumber) {
    for (const bool tax : {false, true}) {
        SalesReportCriteria c = may();
        c.tab = SalesTab::Product;
        c.taxApplicable = tax;
        QStringList headings, gauze;
        QString product, gauzeTotal;
        for (const BookRow& row : SalesRegisters::productRegister(conn(), c).rows) {
            const QStringList cs = cells(row.text);
            if (cs[0] == "Item:") {
                product = cs[2];
                headings << product;
            } else if (product == "(P9)" && cs[0].startsWith("SI")) {
                gauze << cs[0] + ' ' + cs[tax ? 4 : 5];
            } else if (product == "(P9)" && gauzeTotal.isEmpty() && row.text.contains("Total: ")) {
                gauzeTotal = row.text;
            }
        }
        EXPECT_EQ(headings, (QStringList{"(P1)", "(p10)", "(P2)", "(P3)", "(P9)"})) << tax;
        EXPECT_EQ(gauze, (QStringList{"SI - 9 B1", "SI - 10 B2", "SI - 10 B10"})) << tax;
        EXPECT_EQ(gauzeTotal, tax ? "|||||Total: |3|0|0.00|0.00|0.00|0.00|0.00|60.00" : "||||||Total: |3|0|0.00|60.00|")
            << tax;
    }
}
