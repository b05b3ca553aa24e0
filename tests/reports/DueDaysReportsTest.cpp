#include "AgeingFixture.h"

#include "core/db/Connection.h"
#include "reports/DueDaysReports.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

const QString kSpacer = QString(1000, QLatin1Char(' '));

// The bill rows' first cells: the rows of five or six cells with a date second and a
// party third (a receipt's row has no party).
QStringList billNumbers(const QList<BookRow>& rows) {
    QStringList out;
    for (const BookRow& r : rows) {
        const QStringList cells = r.text.split(QLatin1Char('|'));
        const bool dated = cells.size() >= 5 && !cells[2].isEmpty() &&
                           (cells[1].endsWith(QLatin1String("/2025")) || cells[1].endsWith(QLatin1String("/2026")));
        if (dated) out << cells[0];
    }
    return out;
}

} // namespace

class DueDaysReportsTest : public AgeingFixture {};

// The debtors' bills due before the day, with their receipts listed and what
// is still due; bills without credit, cancelled bills and the cash party's
// bill left out; the add line raises the bill.
TEST_F(DueDaysReportsTest, DebtorsDueBillsWithTheirReceipts) {
    const AgeingReport r = DueDaysReports::dueBills(conn(), true, today(), false);
    // The debtors' head: the address and the title bold in the viewer's
    // default size, the title on no background, the captions likewise.
    EXPECT_EQ(r.layout.head.addressAlign, 0);
    EXPECT_EQ(r.layout.head.addressSize, 0);
    EXPECT_EQ(r.layout.titleStyle, (HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 0}));
    EXPECT_EQ(r.layout.captionSize, 0);
    EXPECT_EQ(texts(r.rows), (QStringList{
                                 kSpacer,
                                 "1|31/Jan/2026|Asha Medicals|30|02/Mar/2026|1000.00",
                                 "VNo|Date||||Amount [bold]",
                                 "CR 1|15/Feb/2026||||300.00",
                                 "|Total|1000.00|||Due = 700.00 [bold]",
                                 "",
                                 "4|31/Dec/2025|Bina Stores|60|01/Mar/2026|620.00",
                                 "VNo|Date||||Amount [bold]",
                                 "BR 1|20/Mar/2026||||100.00",
                                 "|Total|620.00|||Due = 520.00 [bold]",
                                 "",
                                 "6|10/Feb/2026|Bina Stores|20|02/Mar/2026|150.00",
                                 "No Collection||||| [bold]",
                                 "|||NetAmount=|150.00 [bold]",
                                 "|Total|150.00|||Due = 150.00 [bold]",
                             }));
    EXPECT_EQ(r.rows[0].fore, 0xFFFFFF);
    EXPECT_EQ(r.rows[0].back, 0xFFFFFF);
    EXPECT_EQ(r.rows[0].rowAlign, 8);
    EXPECT_TRUE(r.rows[13].merge);
    EXPECT_EQ(r.rows[4].aligns, "7$1$7$7$7$7");
    const BookLayout& l = r.layout;
    EXPECT_EQ(l.reportId, 50);
    EXPECT_EQ(l.title, "Debtors Due as on 31/Mar/2026");
    EXPECT_EQ(l.captions, "VNo|Date|Customer|Due Days|Due Date|Amount");
    EXPECT_EQ(l.widths, "1400|1400|1600|1200|1200|2000");
    EXPECT_EQ(l.alignments, "7|1|1|7|1|7");
    EXPECT_TRUE(r.message.isEmpty());
}

// The creditors' bills due on or before the day, valued from their lines:
// the payment of the invoice and the receipt of the sales invoice of the same
// number (BR 1 of SI 4) never settle a purchase invoice; the overpaid bill is
// left out, a bill without payment shows "No Payment" alone.
TEST_F(DueDaysReportsTest, CreditorsDueBillsWithTheirPayments) {
    const AgeingReport r = DueDaysReports::dueBills(conn(), false, today(), false);
    EXPECT_EQ(texts(r.rows), (QStringList{
                                 "PI-1|28/Feb/2026|Cipla Supply|31|31/Mar/2026|800.00",
                                 "VNo|Date|Amount [bold]",
                                 "CP 1|05/Mar/2026|300.00",
                                 "|Total|300.00|||Due = 500.00 [bold]",
                                 "",
                                 "PI-4|02/Mar/2026|Medi Dist|5|07/Mar/2026|100.00",
                                 "No Payment [bold]",
                             }));
    EXPECT_TRUE(r.rows[6].merge);
    EXPECT_EQ(r.layout.reportId, 45);
    EXPECT_EQ(r.layout.title, "Creditor's Due on/ after 31/Mar/2026");
    EXPECT_EQ(r.layout.captions, "VNo|Date|Party|Due Days|Due Date|Amount");
    EXPECT_EQ(r.layout.head.addressAlign, 4);
    EXPECT_EQ(r.layout.head.addressSize, 10);
    EXPECT_EQ(r.layout.titleStyle, HeadLine{});
    EXPECT_EQ(r.layout.captionSize, 0);

    // The value comes from the lines (and their rounding), less the
    // additional discount; the add/less lines follow it.
    conn().execute(QStringLiteral("UPDATE TransactionDetail SET Rate = 100.55 WHERE Code = 8"));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 4 WHERE Code = 8"));
    const auto firstBill = [this](bool roundOff) {
        return DueDaysReports::dueBills(conn(), false, today(), roundOff).rows.value(0).text;
    };
    EXPECT_EQ(firstBill(false), "PI-1|28/Feb/2026|Cipla Supply|31|31/Mar/2026|800.40");  // 804.40 - 4
    EXPECT_EQ(firstBill(true), "PI-1|28/Feb/2026|Cipla Supply|31|31/Mar/2026|800.00");   // 804 - 4
    conn().execute(QStringLiteral("UPDATE TransactionDetail SET Rate = 100 WHERE Code = 8"));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 0 WHERE Code = 8"));
}

// Which bills are due on a day: a sales bill due on the day is not yet, a
// purchase bill due on the day is; nothing due gives the debtors' "No
// record." and the creditors' empty report.
TEST_F(DueDaysReportsTest, ABillDueOnTheDayItself) {
    const struct {
        bool debtors;
        QDate asOn;
        QStringList want;
        const char* message;
    } cases[] = {
        {true, QDate(2026, 3, 2), {"4"}, ""},
        {true, QDate(2026, 3, 3), {"1", "4", "6"}, ""},
        {true, QDate(2026, 3, 1), {}, "No record."},
        {false, QDate(2026, 3, 7), {"PI-4"}, ""},
        {false, QDate(2026, 3, 6), {}, ""},
        {false, QDate(2026, 3, 30), {"PI-4"}, ""},
        {false, QDate(2026, 3, 31), {"PI-1", "PI-4"}, ""},
    };
    for (const auto& c : cases) {
        const AgeingReport r = DueDaysReports::dueBills(conn(), c.debtors, c.asOn, false);
        EXPECT_EQ(billNumbers(r.rows), c.want) << c.debtors << " on " << c.asOn.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.message, QString::fromLatin1(c.message));
    }
}

// The bills over due on the as-on day and not settled in full, with their
// days counted to today whatever the as-on day: the cancelled bill left out, a
// bill without credit days listed, a payment of a purchase invoice of the same
// number (CP 2 of PI 2) never settling a sales bill; the creditors' window
// lists its purchase bills. A bill due today is over due by no days.
TEST_F(DueDaysReportsTest, OverDueBillsCountTheirDaysToToday) {
    const struct {
        bool debtors;
        QDate asOn;
        QStringList want;
    } cases[] = {
        {true, today(),
         {"1|31/Jan/2026|Asha Medicals|02/Mar/2026|29", "2|28/Mar/2026|Asha Medicals|28/Mar/2026|3",
          "4|31/Dec/2025|Bina Stores|01/Mar/2026|30", "6|10/Feb/2026|Bina Stores|02/Mar/2026|29"}},
        {true, QDate(2026, 3, 15),
         {"1|31/Jan/2026|Asha Medicals|02/Mar/2026|29", "4|31/Dec/2025|Bina Stores|01/Mar/2026|30",
          "6|10/Feb/2026|Bina Stores|02/Mar/2026|29"}},
        {false, today(), {"4|02/Mar/2026|Medi Dist|07/Mar/2026|24"}},
    };
    for (const auto& c : cases) {
        const AgeingReport r = DueDaysReports::overDueBills(conn(), c.debtors, c.asOn);
        EXPECT_EQ(texts(r.rows), c.want) << c.debtors << " on " << c.asOn.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.layout.reportId, 154);
        EXPECT_EQ(r.layout.title, "Over Due Bills as on " + c.asOn.toString("dd/MMM/yyyy"));
        EXPECT_FALSE(r.layout.head.addressBold);
        EXPECT_EQ(r.layout.head.addressSize, 0);
        EXPECT_EQ(r.layout.titleStyle, (HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 0}));
        EXPECT_EQ(r.layout.captionSize, 0);
    }
    // A bill marked -1 is never over due; one settled in full neither (SI 4
    // at 80 with its add line of 20 booked 100, which BR 1 settled).
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET DueDays = -1 WHERE Code = 2"));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Amt = 80 WHERE Code = 5"));
    EXPECT_EQ(billNumbers(DueDaysReports::overDueBills(conn(), true, today()).rows), (QStringList{"1", "6"}));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET DueDays = 0 WHERE Code = 2"));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Amt = 600 WHERE Code = 5"));
}

// A bill's amount is what it booked to its party (partyTotal): its
// additional discount comes off, and a bill its receipts settled in full,
// round-off and add lines included, is over due no more.
TEST_F(DueDaysReportsTest, ABillsAmountIsWhatItBookedToItsParty) {
    Connection& k = conn();
    // SI 6 (150) with an additional discount of 10.35 rounded up by 0.35: it
    // booked 140 to Bina Stores, which CR 11 receives.
    k.execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 10.35 WHERE Code = 7"));
    k.execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) VALUES "
        "('2026-02-10', 9, 'SI', 6, 'RO', NULL, 0.35, NULL, 0), "
        "('2026-03-05', 1, 'CR', 11, 'D2', NULL, 140, 'SI', 6), ('2026-03-05', 2, 'CR', 11, 'CA', 140, NULL, 'SI', 6)"));
    const auto restore = qScopeGuard([&k] {
        k.execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 0 WHERE Code = 7"));
        k.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE (VType = 'SI' AND VNo = 6 AND LedCode = 'RO') OR "
                                 "(VType = 'CR' AND VNo = 11)"));
    });
    const auto billRow = [&](bool roundOff) {
        for (const QString& t : texts(DueDaysReports::dueBills(k, true, today(), roundOff).rows))
            if (t.startsWith("6|")) return t;
        return QString();
    };
    EXPECT_EQ(billRow(false), "6|10/Feb/2026|Bina Stores|20|02/Mar/2026|139.65");
    EXPECT_EQ(billRow(true), "6|10/Feb/2026|Bina Stores|20|02/Mar/2026|140.00");
    EXPECT_EQ(billNumbers(DueDaysReports::overDueBills(k, true, today()).rows), (QStringList{"1", "2", "4"}));
}

// The bills the year end carries (opening bills with their due days, at
// what was still due) stand beside the new year's invoices in every due list,
// named as a receipt names them ("OB-SI-7"), due by their own date and days,
// each with the new year's receipts or payments on it and never rounded
// again; the opening bills of returns stand in the list of the side that
// settles them (a purchase return's among the debtors', a sales return's among
// the creditors'); a bill settled in full is over due no more, and bills not
// yet due, without due days or of a cash party are in no list.
TEST_F(DueDaysReportsTest, CarriedBillsStandBesideTheNewYearsInvoices) {
    Connection& k = conn();
    k.execute(QStringLiteral(
        "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
        "VALUES (901, 'D1', 1, '7', 'SI', 'Dr', 90.35, '2025-03-20', 50.35, 15), "
        "(902, 'D2', 1, '8', 'SI', 'Dr', 60, '2025-03-10', 0, 10), "
        "(903, 'D1', 2, '9', 'SI', 'Dr', 70, '2025-03-25', 70, 400), "
        "(904, 'D1', 3, '10', 'SI', 'Dr', 30, '2025-03-01', 30, NULL), "
        "(905, 'D1', 4, '2', 'SR', 'Cr', 34, '2025-03-01', -34, 5), "
        "(906, 'D4', 1, '11', 'SI', 'Dr', 25, '2025-03-01', 25, 5), "
        "(907, 'S1', 1, '1', 'PI', 'Cr', 200, '2025-03-01', -200, 30), "
        "(908, 'S1', 2, '3', 'PR', 'Dr', 45, '2025-03-05', 45, 10)"));
    // The new year's receipts on the carried bills, party line and cash line
    // as the receipt save writes them: 40 of D1's bill 7, 60 of D2's bill 8.
    k.execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, TVBillNo) VALUES "
        "('2026-02-02', 1, 'CR', 9, 'D1', NULL, 40, 'OB-SI', 7, '7'), "
        "('2026-02-02', 2, 'CR', 9, 'CA', 40, NULL, 'OB-SI', 7, '7'), "
        "('2026-02-03', 1, 'CR', 10, 'D2', NULL, 60, 'OB-SI', 8, '8'), "
        "('2026-02-03', 2, 'CR', 10, 'CA', 60, NULL, 'OB-SI', 8, '8')"));
    const auto removeRows = qScopeGuard([&k] {
        k.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedBalanceCode BETWEEN 901 AND 908"));
        k.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'CR' AND VNo IN (9, 10)"));
    });

    const AgeingReport debtors = DueDaysReports::dueBills(k, true, today(), true);
    EXPECT_EQ(texts(debtors.rows).mid(1, 15), (QStringList{
                                                  "OB-PR-3|05/Mar/2025|Cipla Supply|10|15/Mar/2025|45.00",
                                                  "No Collection||||| [bold]",
                                                  "|||NetAmount=|45.00 [bold]",
                                                  "|Total|45.00|||Due = 45.00 [bold]",
                                                  "",
                                                  "OB-SI-8|10/Mar/2025|Bina Stores|10|20/Mar/2025|60.00",
                                                  "VNo|Date||||Amount [bold]",
                                                  "CR 10|03/Feb/2026||||60.00",
                                                  "|Total|60.00|||Due = 0.00 [bold]",
                                                  "",
                                                  "OB-SI-7|20/Mar/2025|Asha Medicals|15|04/Apr/2025|90.35",
                                                  "VNo|Date||||Amount [bold]",
                                                  "CR 9|02/Feb/2026||||40.00",
                                                  "|Total|90.35|||Due = 50.35 [bold]",
                                                  "",
                                              }));
    EXPECT_EQ(billNumbers(debtors.rows), (QStringList{"OB-PR-3", "OB-SI-8", "OB-SI-7", "1", "4", "6"}));
    EXPECT_EQ(texts(DueDaysReports::dueBills(k, false, today(), true).rows).mid(0, 7),
              (QStringList{"OB-PI-1|01/Mar/2025|Cipla Supply|30|31/Mar/2025|200.00", "No Payment [bold]", "",
                           "OB-SR-2|01/Mar/2025|Asha Medicals|5|06/Mar/2025|34.00", "No Payment [bold]", "",
                           "PI-1|28/Feb/2026|Cipla Supply|31|31/Mar/2026|800.00"}));
    EXPECT_EQ(texts(DueDaysReports::overDueBills(k, true, today()).rows),
              (QStringList{"OB-PR-3|05/Mar/2025|Cipla Supply|15/Mar/2025|381", "OB-SI-7|20/Mar/2025|Asha Medicals|04/Apr/2025|361",
                           "1|31/Jan/2026|Asha Medicals|02/Mar/2026|29", "2|28/Mar/2026|Asha Medicals|28/Mar/2026|3",
                           "4|31/Dec/2025|Bina Stores|01/Mar/2026|30", "6|10/Feb/2026|Bina Stores|02/Mar/2026|29"}));
    // A later day brings in bill 9, given 400 days.
    EXPECT_TRUE(billNumbers(DueDaysReports::overDueBills(k, true, QDate(2026, 5, 1)).rows).contains("OB-SI-9"));
}
