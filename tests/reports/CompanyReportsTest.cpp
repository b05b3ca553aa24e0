#include "PartySalesFixture.h"

#include "reports/CompanyReports.h"

#include <gtest/gtest.h>

using CompanyReports::Companies;

namespace {

constexpr qint32 kLightBlue = 0xF7E6CE;
constexpr qint32 kBeige = 0xDEEBED;

CompanyReports::Criteria may(Companies companies, const char* ledger = "", qint16 group = 0, const char* name = "") {
    CompanyReports::Criteria c;
    c.companies = companies;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.heading = QStringLiteral("  from 01/May/2009 to 31/May/2009");
    c.ledger = QString::fromLatin1(ledger);
    c.group = group;
    c.name = QString::fromLatin1(name);
    c.manufacturer = true;
    return c;
}

} // namespace

class CompanyReportsTest : public PartySalesFixture {};

// A company's bills are those whose CompanyLed is its ledger (or a ledger
// filed in the insurance group and the groups below it): never a bill whose
// number a receipt posted to the company shares, never a cancelled bill, one
// without a company or one of another month. Missing company figures count 0.
TEST_F(CompanyReportsTest, SummariesListTheBillsBilledToTheChosenCompanies) {
    const struct {
        const char* what;
        CompanyReports::Criteria c;
        int reportId;
        const char* title;
        QStringList rows;
    } cases[] = {
        {"all working companies, in blocks by name", may(Companies::AllWorking), 103,
         "Summary of All Working Companies    from 01/May/2009 to 31/May/2009",
         {"", "Acme Works|", "|1|5.00|100.00|80.00|20.00", "|||100.00|80.00|20.00",
          "", "Senior Staff|", "|3|0.00|304.00|304.00|0.00", "|||304.00|304.00|0.00",
          "", "Star Staff|", "|2|0.00|200.00|0.00|200.00", "|||200.00|0.00|200.00",
          "", "United Staff|", "|7|1.50|90.50|45.00|45.50", "|||90.50|45.00|45.50",
          "Total:|||694.50|429.00|265.50"}},
        {"one working company: not SI 3, whose number receipt CR 3 to Acme shares",
         may(Companies::Working, "101", 0, "Acme Works"), 414,
         "Summary of  Acme Works  from 01/May/2009 to 31/May/2009",
         {"1|5.00|100.00|80.00|20.00", "Total:||100.00|80.00|20.00"}},
        {"an insurance company: the companies filed directly in it, not its nested group's; not SI 1 of "
         "receipt CR 1",
         may(Companies::Insurance, "", 611, "Star Health"), 414,
         "Summary of  Star Health  from 01/May/2009 to 31/May/2009",
         {"2|0.00|200.00|0.00|200.00", "Total:||200.00|0.00|200.00"}},
        {"the nested insurance group, its own choice", may(Companies::Insurance, "", 612, "Star Health Senior"), 414,
         "Summary of  Star Health Senior  from 01/May/2009 to 31/May/2009",
         {"3|0.00|304.00|304.00|0.00", "Total:||304.00|304.00|0.00"}},
        {"all insurance companies, each block under its insurer; Senior Staff of the group below Star Health "
         "too, as choosing that group lists it",
         may(Companies::AllInsurance), 103,
         "Summary of All Insurance Companies   from 01/May/2009 to 31/May/2009",
         {"", "Star Health|", "     Senior Staff|3|0.00|304.00|304.00|0.00", "|||304.00|304.00|0.00",
          "", "Star Health|", "     Star Staff|2|0.00|200.00|0.00|200.00", "|||200.00|0.00|200.00",
          "", "United Insurance|", "     United Staff|7|1.50|90.50|45.00|45.50", "|||90.50|45.00|45.50",
          "Total:|||594.50|349.00|245.50"}},
        {"a company without bills of the month", may(Companies::Working, "C1", 0, "Ravi Medicals"), 414,
         "Summary of  Ravi Medicals  from 01/May/2009 to 31/May/2009", {}},
    };
    for (const auto& c : cases) {
        const RegisterReport r = CompanyReports::summary(conn(), c.c);
        EXPECT_EQ(texts(r), c.rows) << c.what;
        EXPECT_EQ(r.layout.reportId, c.reportId) << c.what;
        EXPECT_EQ(r.layout.title, QString::fromLatin1(c.title)) << c.what;
    }
    // Company and insurer rows in the header's blue, totals beige and right-aligned.
    const RegisterReport all = CompanyReports::summary(conn(), may(Companies::AllWorking));
    EXPECT_EQ(all.rows.at(1).back, kLightBlue);
    EXPECT_TRUE(all.rows.at(1).bold);
    EXPECT_EQ(all.rows.at(2).back, 0);
    EXPECT_EQ(all.rows.last().back, kBeige);
    EXPECT_EQ(all.rows.last().rowAlign, 7);
    EXPECT_EQ(all.layout.captions, "Company|Vno|DiscountAmt|NetAmt|Company Contribution|Patient Contribution");
}

// The details: each bill under its company with its lines, the stored bill
// amount, and the totals; with the company's manufacturer setting on a line
// of a product without a maker drops out, with it off it is listed.
TEST_F(CompanyReportsTest, DetailsListEachBillWithItsLines) {
    const RegisterReport one = CompanyReports::details(conn(), may(Companies::Working, "101", 0, "Acme Works"));
    EXPECT_EQ(one.layout.reportId, 104);
    EXPECT_EQ(one.layout.title, "Details of  Acme Works  from 01/May/2009 to 31/May/2009");
    EXPECT_EQ(texts(one), (QStringList{"", "1|5.00|80.00|2.00|100.00",
                                       "|Sl.No|PName|Mfr|BatchCode|Expiry|Packing|Qty|Rate|Amt",
                                       "|1|Aspirin   (P1)|Cipla|BA|31/Dec/2011|10s|2|25|50.00",
                                       "Total:|5.00|80.00|2.00|100.00"}));
    CompanyReports::Criteria noMakers = may(Companies::Working, "101", 0, "Acme Works");
    noMakers.manufacturer = false;
    EXPECT_EQ(texts(CompanyReports::details(conn(), noMakers)),
              (QStringList{"", "1|5.00|80.00|2.00|100.00", "|Sl.No|PName||BatchCode|Expiry|Packing|Qty|Rate|Amt",
                           "|1|Aspirin   (P1)||BA|31/Dec/2011|10s|2|25|50.00",
                           "|2|Bandage   (P2)||BB|30/Jun/2012|Roll|1|50|50.00", "Total:|5.00|80.00|2.00|100.00"}));
    EXPECT_EQ(one.rows.at(1).back, kBeige);
    EXPECT_EQ(one.rows.at(3).aligns, "7$7$1$1$1$1$1$7$7$7");

    // Over all insurance companies each company's heading names its insurer.
    CompanyReports::Criteria all = may(Companies::AllInsurance);
    all.manufacturer = false;
    const RegisterReport r = CompanyReports::details(conn(), all);
    EXPECT_EQ(r.layout.paperHeight, 13000);
    QStringList headings;
    for (const BookRow& row : r.rows)
        if (row.merge) headings << row.text;
    EXPECT_EQ(headings, (QStringList{"Company: Senior Staff (Star Health)", "Company: Star Staff (Star Health)",
                                     "Company: United Staff (United Insurance)"}));
    EXPECT_TRUE(texts(r).contains("|Sl.No|PName||BatchCode|Expiry|Packing|Qty|Rate|Amt")) << "no maker column";
    EXPECT_TRUE(texts(r).contains("|1|Aspirin   (P1)||BA|31/Dec/2011|10s|1|90.5|90.50"));
    EXPECT_EQ(texts(r).last(), "Total:|1.50|349.00|0.50|594.50");
}

// The details of all working companies over May and June, the manufacturer
// setting off: the bills in blocks by company name, one "Company: " heading
// for Acme Works' two bills and a blank row before every bill; the total adds
// the stored bill figures. With the setting on, the bills of products without
// a maker alone (SI 6, Star Staff's SI 2) drop out. A company without bills
// of the period gives no row at all, not even a total.
TEST_F(CompanyReportsTest, DetailsOfAllWorkingCompaniesHeadEachCompanyOnce) {
    CompanyReports::Criteria c = may(Companies::AllWorking);
    c.manufacturer = false;
    c.to = QDate(2009, 6, 30);
    c.heading = QStringLiteral("  from 01/May/2009 to 30/Jun/2009");
    const RegisterReport r = CompanyReports::details(conn(), c);
    EXPECT_EQ(r.layout.reportId, 104);
    EXPECT_EQ(r.layout.title, "Details of All Working Companies    from 01/May/2009 to 30/Jun/2009");
    EXPECT_EQ(r.layout.paperWidth, 19000);
    EXPECT_EQ(r.layout.paperHeight, 18000);
    EXPECT_EQ(r.layout.captions, "Vno|Comp.Disc|Contribution|Cash Disc|Bill Amount|||||");

    const QString lines = QStringLiteral("|Sl.No|PName||BatchCode|Expiry|Packing|Qty|Rate|Amt");
    const QStringList all = texts(r);
    ASSERT_GE(all.size(), 12);
    EXPECT_EQ(all.mid(0, 12), (QStringList{"", "Company: Acme Works", "", "1|5.00|80.00|2.00|100.00", lines,
                                           "|1|Aspirin   (P1)||BA|31/Dec/2011|10s|2|25|50.00",
                                           "|2|Bandage   (P2)||BB|30/Jun/2012|Roll|1|50|50.00", "",
                                           "6|0.00|40.00|0.00|80.00", lines,
                                           "|1|Bandage   (P2)||BB|30/Jun/2012|Roll|1|80|80.00", ""}));
    QStringList headings;
    for (const BookRow& row : r.rows)
        if (row.merge) {
            headings << row.text;
            EXPECT_EQ(row.back, kLightBlue);
            EXPECT_EQ(row.rowAlign, 1);
        }
    EXPECT_EQ(headings, (QStringList{"Company: Acme Works", "Company: Senior Staff", "Company: Star Staff",
                                     "Company: United Staff"}));
    EXPECT_EQ(all.last(), "Total:|6.50|469.00|2.50|774.50");
    EXPECT_EQ(r.rows.last().back, kBeige);
    EXPECT_EQ(r.rows.last().rowAlign, 7);

    c.manufacturer = true;
    headings.clear();
    const RegisterReport makers = CompanyReports::details(conn(), c);
    for (const BookRow& row : makers.rows)
        if (row.merge) headings << row.text;
    EXPECT_EQ(headings, (QStringList{"Company: Acme Works", "Company: Senior Staff", "Company: United Staff"}));
    EXPECT_FALSE(texts(makers).contains("6|0.00|40.00|0.00|80.00"));
    EXPECT_EQ(texts(makers).last(), "Total:|6.50|429.00|2.50|494.50");

    EXPECT_TRUE(CompanyReports::details(conn(), may(Companies::Working, "C1", 0, "Ravi Medicals")).rows.isEmpty());
}
