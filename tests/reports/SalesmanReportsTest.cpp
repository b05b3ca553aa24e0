#include "PartySalesFixture.h"

#include "reports/SalesmanReports.h"

#include <gtest/gtest.h>

using SalesmanReports::Mode;

namespace {

constexpr qint32 kLightBlue = 0xF7E6CE;
constexpr qint32 kBeige = 0xDEEBED;
constexpr qint32 kTan = 0xB9D0DB;

SalesmanReports::Criteria may(Mode mode, const char* code, bool byDate, const char* name = nullptr) {
    SalesmanReports::Criteria c;
    c.mode = mode;
    c.from = QDate(2009, 5, 1);
    c.to = QDate(2009, 5, 31);
    c.heading = (name ? QStringLiteral("(%1) ").arg(QString::fromLatin1(name)) : QString()) +
                QStringLiteral("between 01/May/2009 and 31/May/2009");
    c.code = QString::fromLatin1(code);
    c.sortByDate = byDate;
    return c;
}

// The criteria over April and May: a period long enough for the add/less
// lines to be read first, in one pass over the ledger.
SalesmanReports::Criteria fromApril(SalesmanReports::Criteria c) {
    c.from = QDate(2009, 4, 1);
    return c;
}

} // namespace

class SalesmanReportsTest : public PartySalesFixture {};

// The standing invoices of the period by salesman or area: grouped by name or
// by date, each group closed by its total and the report by the grand total;
// an invoice's amount is its lines' gross plus its add/less lines less its
// additional discount, its cash discount shown beside it; quantities in base
// units. Cancelled SI 4 and June's SI 6 are in no report.
TEST_F(SalesmanReportsTest, InvoicesGroupedBySalesmanAreaOrDate) {
    const struct {
        const char* what;
        bool detail;
        SalesmanReports::Criteria c;
        int reportId;
        const char* title;
        QStringList rows;
    } cases[] = {
        {"summary of every salesman by name",
         false,
         may(Mode::Salesman, "", false),
         75,
         "Salesman Wise Sales Report Summary between 01/May/2009 and 31/May/2009",
         {"Salesman:|Bala||||", "06/May/2009|Main Depot|4|0|0.00|200.00",
          "07/May/2009|Main Depot|2|0|0.00|120.00", "|Total: |6|0|0.00|320.00", "Salesman:|Mani||||",
          "05/May/2009|Main Depot|21|1|2.00|100.00", "06/May/2009|Main Depot|10|0|0.00|304.00",
          "08/May/2009|Main Depot|1|0|0.50|90.50", "|Total: |32|1|2.50|494.50",
          "|Grand Total: |38|1|2.50|814.50"}},
        {"summary of every salesman by name over April and May",
         false,
         fromApril(may(Mode::Salesman, "", false)),
         75,
         "Salesman Wise Sales Report Summary between 01/May/2009 and 31/May/2009",
         {"Salesman:|Bala||||", "06/May/2009|Main Depot|4|0|0.00|200.00",
          "07/May/2009|Main Depot|2|0|0.00|120.00", "|Total: |6|0|0.00|320.00", "Salesman:|Mani||||",
          "05/May/2009|Main Depot|21|1|2.00|100.00", "06/May/2009|Main Depot|10|0|0.00|304.00",
          "08/May/2009|Main Depot|1|0|0.50|90.50", "|Total: |32|1|2.50|494.50",
          "|Grand Total: |38|1|2.50|814.50"}},
        {"summary of every area by date, each day's invoices by area name",
         false,
         may(Mode::Area, "", true),
         96,
         "Datewise Area Sales Report Summary between 01/May/2009 and 31/May/2009",
         {"Date:|05/May/2009||||", "North|Main Depot|21|1|2.00|100.00", "|Total: |21|1|2.00|100.00",
          "Date:|06/May/2009||||", "North|Main Depot|10|0|0.00|304.00", "South|Main Depot|4|0|0.00|200.00",
          "|Total: |14|0|0.00|504.00", "Date:|07/May/2009||||", "North|Main Depot|2|0|0.00|120.00",
          "|Total: |2|0|0.00|120.00", "Date:|08/May/2009||||", "South|Main Depot|1|0|0.50|90.50",
          "|Total: |1|0|0.50|90.50", "|Grand Total: |38|1|2.50|814.50"}},
        {"detail of one salesman",
         true,
         may(Mode::Salesman, "E2", false, "Bala"),
         330,
         "Salesman wise Report Detailed (Bala) between 01/May/2009 and 31/May/2009",
         {"Salesman:|Bala||||", "2|06/May/2009|Main Depot|Kumar Stores|4|0|0.00|200.00",
          "5|07/May/2009|Main Depot|Kumar Stores|2|0|0.00|120.00", "|||Total: |6|0|0.00|320.00",
          "|||Grand Total: |6|0|0.00|320.00"}},
        {"detail of one area by date",
         true,
         may(Mode::Area, "A1", true, "North"),
         97,
         "Datewise Area Report Detailed (North) between 01/May/2009 and 31/May/2009",
         {"Date:|05/May/2009||||", "1|North|Main Depot|Ravi Medicals|21|1|2.00|100.00",
          "|||Total: |21|1|2.00|100.00", "Date:|06/May/2009||||",
          "3|North|Main Depot|Ravi Medicals|10|0|0.00|304.00", "|||Total: |10|0|0.00|304.00",
          "Date:|07/May/2009||||", "5|North|Main Depot|Kumar Stores|2|0|0.00|120.00",
          "|||Total: |2|0|0.00|120.00", "|||Grand Total: |33|1|2.00|524.00"}},
        {"a salesman without invoices",
         false,
         may(Mode::Salesman, "E3", false, "Clerk"),
         75,
         "Salesman Wise Sales Report Summary (Clerk) between 01/May/2009 and 31/May/2009",
         {}},
    };
    for (const auto& c : cases) {
        const RegisterReport r =
            c.detail ? SalesmanReports::salesDetails(conn(), c.c) : SalesmanReports::salesSummary(conn(), c.c);
        EXPECT_EQ(texts(r), c.rows) << c.what;
        EXPECT_EQ(r.layout.reportId, c.reportId) << c.what;
        EXPECT_EQ(r.layout.title, QString::fromLatin1(c.title)) << c.what;
    }
    const RegisterReport area = SalesmanReports::salesDetails(conn(), may(Mode::Area, "", false));
    EXPECT_EQ(area.layout.captions, "VNo|Area|Depot|Party|Quantity|Free|Discount|Amount");
    EXPECT_EQ(area.rows.first().back, kLightBlue);
    EXPECT_EQ(area.rows.at(1).back, 0);
    EXPECT_EQ(area.rows.at(area.rows.size() - 2).back, kBeige);
    EXPECT_EQ(area.rows.last().back, kTan);
}
