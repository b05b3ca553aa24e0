#include "UserReportsFixture.h"

#include "core/db/Connection.h"
#include "reports/UserDispatch.h"
#include "reports/UserReports.h"

#include <gtest/gtest.h>

#include <functional>

using Report = UserReportCriteria::Report;

class UserReportsTest : public UserReportsFixture {};

// The summaries list the user's standing bills of the period, one row each,
// with the adjustment of the bill's own kind and number (a sale's credited
// add/less line adds, a purchase's debited one), and a total row; each bill
// total is what the bill booked to its party (these, saved unrounded, booked
// no round-off), and the total sums those.
TEST_F(UserReportsTest, SummariesListTheUsersBillsWithTheirAdjustments) {
    const struct {
        const char* what;
        UserSide side;
        std::function<void(ReportFilters&)> set;
        QStringList rows;
    } cases[] = {
        {"sales, by number (counter sales have no adjustment)",
         UserSide::Sales,
         [](ReportFilters&) {},
         {"SI - 1|05/May/2025|Main Depot|City Medicals|Sales Account|138.00|5.00|15.00|148.00|",
          "SI - 2|06/May/2025|Main Depot|Town Store|Sales Account|1234.50|0.00|0.00|1234.50|",
          "SI - 4|07/May/2025|Main Depot|City Medicals|Sales Account|1234.49|0.00|0.00|1234.49|",
          "CS - 9|05/May/2025|Main Depot|Cash|Sales Account|30.00|0.00|0.00|30.00|",
          "CS - 10|06/May/2025|Main Depot|Cash|Sales Account|20.00|0.00|0.00|20.00|",
          "||||Total|2656.99|5.00|15.00|2666.99|"}},
        {"sales of one party (its debit ledger)",
         UserSide::Sales,
         [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Ledger;
             f.partyLedger = "C1";
         },
         {"SI - 1|05/May/2025|Main Depot|City Medicals|Sales Account|138.00|5.00|15.00|148.00|",
          "SI - 4|07/May/2025|Main Depot|City Medicals|Sales Account|1234.49|0.00|0.00|1234.49|",
          "||||Total|1372.49|5.00|15.00|1382.49|"}},
        {"a period's bounds are in it",
         UserSide::Sales,
         [](ReportFilters& f) {
             f.from = QDate(2025, 5, 6);
             f.to = QDate(2025, 5, 7);
         },
         {"SI - 2|06/May/2025|Main Depot|Town Store|Sales Account|1234.50|0.00|0.00|1234.50|",
          "SI - 4|07/May/2025|Main Depot|City Medicals|Sales Account|1234.49|0.00|0.00|1234.49|",
          "CS - 10|06/May/2025|Main Depot|Cash|Sales Account|20.00|0.00|0.00|20.00|",
          "||||Total|2488.99|0.00|0.00|2488.99|"}},
        {"the other user's",
         UserSide::Sales,
         [](ReportFilters& f) { f.user = "CLERK2"; },
         {"SI - 5|05/May/2025|Main Depot|City Medicals|Sales Account|50.00|0.00|0.00|50.00|",
          "||||Total|50.00|0.00|0.00|50.00|"}},
        {"purchases by date: a debited add line adds, a credited less line takes off",
         UserSide::Purchase,
         [](ReportFilters&) {},
         {"1|06/May/2025|Main Depot|Pharma Dist|Purchase Account|100.00|2.00|-15.00|83.00|",
          "2|07/May/2025|Main Depot|Wholesale Co|Purchase Account|82.50|0.00|0.00|82.50|",
          "||||Total|182.50|2.00|-15.00|165.50|"}},
        {"purchases of one party (its credit ledger)",
         UserSide::Purchase,
         [](ReportFilters& f) {
             f.party = ReportFilters::PartyChoice::Ledger;
             f.partyLedger = "S2";
             f.partyOnCredit = true;
         },
         {"2|07/May/2025|Main Depot|Wholesale Co|Purchase Account|82.50|0.00|0.00|82.50|",
          "||||Total|82.50|0.00|0.00|82.50|"}},
        {"no bill: no total row either",
         UserSide::Purchase,
         [](ReportFilters& f) { f.from = f.to = QDate(2025, 5, 5); },
         {}},
    };
    for (const auto& c : cases) {
        UserReportCriteria k = may(c.side, Report::Summary);
        c.set(k.filters);
        const UserReport r = UserReports::summary(conn(), k);
        EXPECT_EQ(texts(r), c.rows) << c.what;
        EXPECT_TRUE(r.message.isEmpty()) << c.what;
        if (!r.rows.isEmpty()) {
            EXPECT_EQ(r.rows.last().back, 0xDEEBED) << c.what;
            EXPECT_TRUE(r.rows.last().bold) << c.what;
        }
    }
    const UserReport sales = UserReports::summary(conn(), may(UserSide::Sales, Report::Summary));
    EXPECT_EQ(sales.layout.reportId, 113);
    EXPECT_EQ(sales.layout.captions, "VNo|Date|Depot|Customer|Sales Account|Amount|Add Discount|Adj Amt|BillTot|Remarks");
    EXPECT_EQ(sales.layout.title, "H");
    const UserReport purchases = UserReports::summary(conn(), may(UserSide::Purchase, Report::Summary));
    EXPECT_EQ(purchases.layout.reportId, 322);
    EXPECT_EQ(purchases.layout.textWidth, 60);
    EXPECT_EQ(purchases.layout.captions,
              "VNo|Date|Depot|Party|Purchase Account|Amount|Add Discount|Adj Amt|BillTot|Remarks");
}

// The voucher-wise purchase register: each bill, its lines in base units at a
// base unit's rate, its adjustment lines under Less and Add (the supplier's
// own line never), its sub-total, empty rows between, and a grand total of
// the line sums and the bill totals.
TEST_F(UserReportsTest, PurchaseVouchersWithLinesAdjustmentsAndTotals) {
    const UserReport r = UserReports::vouchers(conn(), may(UserSide::Purchase, Report::Vouchers));
    EXPECT_EQ(r.layout.reportId, 323);
    EXPECT_EQ(r.layout.captions, "VNo|Date|Depot|Party|Account|GST|||VAT|Cess|Discount|Adj Amt|BillTotal|Remarks");
    const QString header = "|SlNo|Product|Batch|Rate|GST|||VAT|Cess|Discount|Qty|FreeQty|Amt";
    EXPECT_EQ(texts(r), (QStringList{
                            "1|06/May/2025|Main Depot|Pharma Dist|Purchase Account||||||2.00|-15.00|83.00|",
                            header,
                            "|1|Aspirin|A1|5.00|0.00|0.00|0.00|0.00|0.00|0.00|20|5|100.00",
                            "",
                            "||Adjustments||||||",
                            "||Account|Less|Add||||",
                            "||Freight||10.00||||",
                            "||Rebate|25.00|||||",
                            "",
                            "||||Sub Total:|0.00|0.00|0.00|0.00|0.00|0.00|20|5|100.00",
                            "",
                            "2|07/May/2025|Main Depot|Wholesale Co|Purchase Account||||||0.00|0.00|82.50|",
                            header,
                            "|1|Bandage|B1|8.25|0.00|0.00|0.00|0.00|0.00|0.00|10|0|82.50",
                            "",
                            "||||Sub Total:|0.00|0.00|0.00|0.00|0.00|0.00|10|0|82.50",
                            "",
                            "|||Grand Total:||0.00|0.00|0.00|0.00|0.00|0.00|||165.50",
                        }));
    // Styles: the line header and the adjustment titles light blue, the totals beige.
    EXPECT_EQ(r.rows[1].back, 0xF7E6CE);
    EXPECT_EQ(r.rows[4].back, 0xF7E6CE);
    EXPECT_EQ(r.rows[9].back, 0xDEEBED);
    EXPECT_EQ(r.rows.last().back, 0xDEEBED);
    EXPECT_FALSE(r.rows[6].bold);

    // One voucher by number lists it whatever its date, but only the user's
    // standing ones.
    const struct {
        const char* what;
        int number;
        const char* user;
        QStringList first;
    } single[] = {
        {"June's, with May chosen", 4, "CLERK1",
         {"4|02/Jun/2025|Main Depot|Pharma Dist|Purchase Account||||||0.00|0.00|40.00|"}},
        {"another user's", 3, "CLERK1", {}},
        {"a cancelled one", 5, "CLERK1", {}},
    };
    for (const auto& s : single) {
        UserReportCriteria c = may(UserSide::Purchase, Report::Vouchers, QString::fromLatin1(s.user));
        c.filters.voucherNo = s.number;
        c.filters.from = c.filters.to = QDate();
        const UserReport one = UserReports::vouchers(conn(), c);
        EXPECT_EQ(texts(one).mid(0, 1), s.first) << s.what;
        if (!s.first.isEmpty()) {
            EXPECT_EQ(one.rows.size(), 7) << s.what;
        }
    }
}

// The voucher-wise sales register: invoices and counter sales by date, each
// with its lines, its adjustment block only while its adjustment is not 0, a
// bill total of its lines, one empty row between documents, and the grand
// total of the bill totals' sums.
TEST_F(UserReportsTest, SalesVouchersWithLinesAdjustmentsAndTotals) {
    UserReportCriteria c = may(UserSide::Sales, Report::Vouchers);
    const UserReport r = UserReports::vouchers(conn(), c);
    EXPECT_EQ(r.layout.reportId, 317);
    const QString header = "|SlNo|Product|Batch|Rate|GST|||VAT|Cess|Discount|Qty|FreeQty|Amt";
    const QStringList rows = texts(r);
    EXPECT_EQ(rows.mid(0, 10), (QStringList{
                                   "SI - 1|05/May/2025|Main Depot|City Medicals|Sales Account||||||5.00|15.00|148.00|",
                                   header,
                                   "|1|Aspirin|A1|5.00|0.00|0.00|0.00|0.00|0.00|4.00|20|5|96.00",
                                   "|2|Bandage|B1|10.00|2.00|0.00|0.00|0.00|0.00|0.00|4|0|42.00",
                                   "||Adjustments||||",
                                   "||Account|Less|Add|||",
                                   "||Freight||25.00|||",
                                   "||Rebate|10.00||||",
                                   "||||Bill Total|2.00|0.00|0.00|0.00|0.00|4.00|24.00|5|138.00",
                                   "",
                               }));
    EXPECT_EQ(r.rows[4].back, 0);
    EXPECT_TRUE(r.rows[4].bold);
    // The documents in date and number order; SI 2's add and less lines cancel out: no block.
    QStringList documents;
    int empties = 0;
    for (const QString& row : rows) {
        const QString first = cells(row).value(0);
        if (first.startsWith("SI") || first.startsWith("CS")) documents << first + " " + cells(row).value(12);
        empties += row.isEmpty();
    }
    EXPECT_EQ(documents, (QStringList{"SI - 1 148.00", "CS - 9 30.00", "SI - 2 1234.50", "CS - 10 20.00",
                                      "SI - 4 1234.49"}));
    EXPECT_EQ(empties, 4) << "one between each pair, none after the last";
    EXPECT_EQ(rows.count("||Adjustments||||"), 1);
    EXPECT_EQ(rows.last(), "|||Grand Total||2.00|0.00|0.00|0.00|0.00|4.00|31.00|5|2656.99");
    EXPECT_EQ(r.rows.last().back, 0xB9D0DB);

    // One number keeps the period: an invoice of June finds nothing in May.
    c.filters.voucherNo = 6;
    EXPECT_TRUE(UserReports::vouchers(conn(), c).rows.isEmpty());
    c.filters.voucherNo = 9;
    const QStringList counter = texts(UserReports::vouchers(conn(), c));
    ASSERT_EQ(counter.size(), 5);
    EXPECT_EQ(counter[0], "CS - 9|05/May/2025|Main Depot|Cash|Sales Account||||||0.00|0.00|30.00|");
    EXPECT_EQ(counter[3], "||||Bill Total|0.00|0.00|0.00|0.00|0.00|0.00|3.00|0|30.00");
}

// The product-wise reports: a heading, the lines and a total per product the
// user sold or bought, in code order; sales by their voucher text (counter
// sale 10 before 9, both before invoice 1), purchases by number; quantities in base
// units, free goods as stored.
TEST_F(UserReportsTest, ProductReportsListTheUsersLinesProductByProduct) {
    const UserReport sales = UserReports::products(conn(), may(UserSide::Sales, Report::Products));
    EXPECT_EQ(sales.layout.reportId, 331);
    EXPECT_EQ(texts(sales), (QStringList{
                                "Item:|Aspirin|(P1)|||||",
                                "SI - 1|05/May/2025|Main Depot|A1|50.00|4.00|20|5|96.00",
                                "|||Total: ||4.00|20|5|96.00",
                                "Item:|Bandage|(P2)|||||",
                                "CS - 10|06/May/2025|Main Depot|B1|10.00|0.00|2|0|20.00",
                                "CS - 9|05/May/2025|Main Depot|B1|10.00|0.00|3|0|30.00",
                                "SI - 1|05/May/2025|Main Depot|B1|10.00|0.00|4|0|42.00",
                                "SI - 2|06/May/2025|Main Depot|B1|1234.50|0.00|1|0|1234.50",
                                "SI - 4|07/May/2025|Main Depot|B1|1234.49|0.00|1|0|1234.49",
                                "|||Total: ||0.00|11|0|2560.99",
                                "|||Grand Total: ||4.00|31.00|5.00|2656.99",
                            }));
    EXPECT_EQ(sales.rows[0].back, 0xDEEBED);
    EXPECT_EQ(sales.rows.last().back, 0xB9D0DB);

    UserReportCriteria purchase = may(UserSide::Purchase, Report::Products);
    const UserReport plain = UserReports::products(conn(), purchase);
    EXPECT_EQ(plain.layout.reportId, 324);
    EXPECT_EQ(texts(plain), (QStringList{
                                "Item:|Aspirin|(P1)|||||",
                                "1|06/May/2025|Main Depot|A1|5.00|0.00|20|5|100.00",
                                "|||Total:||0.00|20|5|100.00",
                                "Item:|Bandage|(P2)|||||",
                                "2|07/May/2025|Main Depot|B1|8.25|0.00|10|0|82.50",
                                "|||Total:||0.00|10|0|82.50",
                                "",
                                "|||Grand Total:||0.00|||182.50",
                            }));
    purchase.taxApplicable = true;
    const UserReport taxed = UserReports::products(conn(), purchase);
    EXPECT_EQ(taxed.layout.reportId, 164);
    EXPECT_EQ(taxed.layout.paperWidth, 16000);
    EXPECT_EQ(taxed.layout.captions, "VNo|Date|Depot|Batch|Rate|Discount|Quantity|Free|GST|||VAT|Cess|Amount");
    EXPECT_EQ(texts(taxed).value(1), "1|06/May/2025|Main Depot|A1|5.00|0.00|20|5|0.00|0.00|0.00|0.00|0.00|100.00");
    EXPECT_EQ(texts(taxed).last(), "|||Grand Total:||0.00|||0.00|0.00|0.00|0.00|0.00|182.50");

    // One product, and what an empty answer looks like on each side.
    const struct {
        const char* what;
        UserSide side;
        const char* user;
        QString product;
        QDate day;  // invalid: May
        qsizetype rows;
        const char* message;
    } one[] = {
        {"one product sold", UserSide::Sales, "CLERK1", "P1", {}, 4, ""},
        {"a product not sold: an empty report", UserSide::Sales, "CLERK1", "P3", {}, 0, ""},
        {"a product bought", UserSide::Purchase, "CLERK1", "P2", {}, 5, ""},
        {"purchases, none of the product", UserSide::Purchase, "CLERK1", "P3", {}, 0, "No record."},
        {"no purchase that day: an empty report", UserSide::Purchase, "CLERK1", "P3", QDate(2025, 5, 5), 0, ""},
        {"the other user's product", UserSide::Purchase, "CLERK2", "P3", {}, 5, ""},
    };
    for (const auto& o : one) {
        UserReportCriteria c = may(o.side, Report::Products, QString::fromLatin1(o.user));
        c.filters.product = o.product;
        if (o.day.isValid()) c.filters.from = c.filters.to = o.day;
        const UserReport r = UserReports::products(conn(), c);
        EXPECT_EQ(r.rows.size(), o.rows) << o.what;
        EXPECT_EQ(r.message, QString::fromLatin1(o.message)) << o.what;
    }
}

// Show's decisions: the user first, then the tab's own criterion; each
// report's heading is its name, the period, then the user; the purchase
// side's one voucher has no period.
TEST(UserDispatchTest, ChoosesTheReportAndItsHeading) {
    const auto inputs = [](UserSide side, UserTab tab) {
        UserDispatch::Inputs in;
        in.side = side;
        in.period = {QDate(2026, 12, 16), QDate(2026, 12, 16), "As On 16/Dec/2026"};
        in.userChosen = true;
        in.user = "CLERK1";
        in.tab = tab;
        in.partyName = "CITY MEDICALS";
        in.partyCode = "C1";
        in.productName = "ASPIRIN";
        in.productCode = "P1";
        return in;
    };
    const QString tail = "As On 16/Dec/2026        User : CLERK1";
    const struct {
        const char* what;
        UserSide side;
        UserTab tab;
        std::function<void(UserDispatch::Inputs&)> set;
        const char* refusal;  // and its focus
        const char* focus;
        Report report;
        QString heading;
    } cases[] = {
        {"sales summary", UserSide::Sales, UserTab::Summary, {}, nullptr, nullptr, Report::Summary,
         "Sales Summary " + tail},
        {"no user, whatever the tab lacks", UserSide::Sales, UserTab::Party,
         [](UserDispatch::Inputs& i) {
             i.userChosen = false;
             i.partyChosen = false;
         },
         "Select a User", "bcUser", {}, {}},
        {"all sales vouchers", UserSide::Sales, UserTab::Voucher, {}, nullptr, nullptr, Report::Vouchers,
         "Detailed Sales Report of all vouchers " + tail},
        {"one voucher, none typed", UserSide::Sales, UserTab::Voucher,
         [](UserDispatch::Inputs& i) { i.voucherAll = false; }, "Enter a valid Voucher number", "TxtVNo", {}, {}},
        {"one voucher, 0", UserSide::Purchase, UserTab::Voucher,
         [](UserDispatch::Inputs& i) {
             i.voucherAll = false;
             i.voucherNo = "0";
         },
         "Enter a valid Voucher number", "TxtVNo", {}, {}},
        {"one purchase voucher", UserSide::Purchase, UserTab::Voucher,
         [](UserDispatch::Inputs& i) {
             i.voucherAll = false;
             i.voucherNo = "12";
         },
         nullptr, nullptr, Report::Vouchers, "Detailed Purchase Report of Voucher No 12 " + tail},
        {"all products bought", UserSide::Purchase, UserTab::Product, {}, nullptr, nullptr, Report::Products,
         "Purchase report of all Product " + tail},
        {"one product sold", UserSide::Sales, UserTab::Product, [](UserDispatch::Inputs& i) { i.productAll = false; },
         nullptr, nullptr, Report::Products, "Sales report of Product ASPIRIN " + tail},
        {"no product, sales", UserSide::Sales, UserTab::Product,
         [](UserDispatch::Inputs& i) {
             i.productAll = false;
             i.productName.clear();
         },
         "Select a product", "txtProduct", {}, {}},
        {"no product, purchases", UserSide::Purchase, UserTab::Product,
         [](UserDispatch::Inputs& i) {
             i.productAll = false;
             i.productName.clear();
         },
         "Select a Product", "txtProduct", {}, {}},
        {"no party", UserSide::Purchase, UserTab::Party, {}, "Select a Party", "bcParty", {}, {}},
        {"a party's summary", UserSide::Purchase, UserTab::Party, [](UserDispatch::Inputs& i) { i.partyChosen = true; },
         nullptr, nullptr, Report::Summary, "Purchase Summary of CITY MEDICALS " + tail},
        {"a party's detail", UserSide::Sales, UserTab::Party,
         [](UserDispatch::Inputs& i) {
             i.partyChosen = true;
             i.partySummary = false;
         },
         nullptr, nullptr, Report::Vouchers, "Sales Detail of CITY MEDICALS " + tail},
    };
    for (const auto& c : cases) {
        UserDispatch::Inputs in = inputs(c.side, c.tab);
        if (c.set) c.set(in);
        const auto out = UserDispatch::choose(in);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<UserDispatch::Refusal>(out)) << c.what;
            EXPECT_EQ(std::get<UserDispatch::Refusal>(out).message, c.refusal) << c.what;
            EXPECT_EQ(std::get<UserDispatch::Refusal>(out).focus, c.focus) << c.what;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<UserReportCriteria>(out)) << c.what;
        const UserReportCriteria& k = std::get<UserReportCriteria>(out);
        EXPECT_EQ(k.report, c.report) << c.what;
        EXPECT_EQ(k.heading, c.heading) << c.what;
    }

    // The criteria: the side's kinds, the user, and the tab's own choice.
    UserDispatch::Inputs in = inputs(UserSide::Purchase, UserTab::Voucher);
    in.voucherAll = false;
    in.voucherNo = "12";
    UserReportCriteria k = std::get<UserReportCriteria>(UserDispatch::choose(in));
    EXPECT_EQ(k.filters.kinds, QStringList{"PI"});
    EXPECT_EQ(k.filters.user, std::optional<QString>("CLERK1"));
    EXPECT_EQ(k.filters.voucherNo, std::optional<qint32>(12));
    EXPECT_FALSE(k.filters.from.isValid()) << "one purchase voucher whatever its date";
    in.side = UserSide::Sales;
    k = std::get<UserReportCriteria>(UserDispatch::choose(in));
    EXPECT_EQ(k.filters.kinds, (QStringList{"SI", "CS"}));
    EXPECT_EQ(k.filters.from, QDate(2026, 12, 16)) << "one sales voucher of the period";
    in.tab = UserTab::Party;
    in.partyChosen = true;
    in.side = UserSide::Purchase;
    k = std::get<UserReportCriteria>(UserDispatch::choose(in));
    EXPECT_FALSE(k.filters.voucherNo) << "the party tab reads no voucher number";
    EXPECT_EQ(k.filters.partyLedger, "C1");
    EXPECT_TRUE(k.filters.partyOnCredit) << "a purchase's party is its credit ledger";
}
