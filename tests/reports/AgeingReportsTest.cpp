#include "AgeingFixture.h"

#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "reports/AgeingReports.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <functional>

namespace {

const QString kRule = QStringLiteral("==============");
const QString kDashes = QString(51, QLatin1Char('-')) + QStringLiteral(" [bold]");

QString rules(int n) {
    QStringList r;
    for (int i = 0; i < n; ++i) r << kRule;
    return QStringLiteral("||") + r.join(QLatin1Char('|')) + QStringLiteral(" [bold]");
}

} // namespace

class AgeingReportsTest : public AgeingFixture {};

// The balance of each ledger by the age of its lines, each column holding its
// own period and every older one, so the first column is the ledger's balance
// (a settlement dated later than its bill stands in its own period):
// estimations never count, a ledger whose first column is nothing (or, for
// debtors, not in debit) is neither listed nor in the totals, without the
// older column the oldest period takes the older lines, and the periods step
// back in days, weeks or months.
TEST_F(AgeingReportsTest, AgeWiseBalanceOfEitherSide) {
    using Set = std::function<void(AgeingCriteria&)>;
    const auto weeks = [](AgeingCriteria& c) {
        c.unit = AgeingPeriods::Unit::Weeks;
        c.unitText = "Week";
        c.periodTexts = {"1", "2", "4", "8"};
        c.bounds = {1, 2, 4, 8};
    };
    const auto months = [](AgeingCriteria& c) {
        c.unit = AgeingPeriods::Unit::Months;
        c.unitText = "Month";
        c.periodTexts = {"1", "2", "3"};
        c.bounds = {1, 2, 3};
    };
    const auto twoPeriods = [](AgeingCriteria& c) {
        c.periodTexts = {"15", "30"};
        c.bounds = {15, 30};
        c.greater = false;
    };
    const struct Case {
        const char* what;
        AgeingSide side;
        const char* ledger;  // none: the side's whole group
        Set set;
        QStringList want;
        const char* message = "";
    } cases[] = {
        {"debtors in days; the estimation of D1 and the zero balance of D3 left out",
         AgeingSide::Debtors,
         nullptr,
         [](AgeingCriteria&) {},
         {"D1|Asha Medicals|690.00|540.00|500.00|1000.00|0.00",
          "D2|Bina Stores|670.00|770.00|770.00|770.00|620.00",
          "Total||1360.00|1310.00|1270.00|1770.00|620.00 [bold]", rules(5)}},
        {"creditors in days: credit positive, the purchase estimation left out",
         AgeingSide::Creditors,
         nullptr,
         [](AgeingCriteria&) {},
         {"S1|Cipla Supply|330.00|350.00|800.00|0.00|0.00", "S2|Medi Dist|600.00|100.00|0.00|0.00|0.00",
          "Total||930.00|450.00|800.00|0.00|0.00 [bold]", rules(5)}},
        {"debtors in months from a month end: 28 Feb, 31 Jan, 31 Dec",
         AgeingSide::Debtors,
         nullptr,
         months,
         {"D1|Asha Medicals|690.00|500.00|0.00|0.00", "D2|Bina Stores|670.00|770.00|620.00|0.00",
          "Total||1360.00|1270.00|620.00|0.00 [bold]", rules(4)}},
        {"one debtor in weeks",
         AgeingSide::Debtors,
         "D1",
         weeks,
         {"D1|Asha Medicals|690.00|540.00|540.00|500.00|1000.00",
          "Total||690.00|540.00|540.00|500.00|1000.00 [bold]", rules(5)}},
        {"no older column: the older lines fall in no column (Bina Stores' all older, so not listed)",
         AgeingSide::Debtors,
         nullptr,
         twoPeriods,
         {"D1|Asha Medicals|190.00|40.00", "Total||190.00|40.00 [bold]", rules(2)}},
        {"a debtor at zero with older lines",
         AgeingSide::Debtors,
         "D3",
         [](AgeingCriteria&) {},
         {},
         "No Records"},
        {"a creditor without lines", AgeingSide::Creditors, "S3", [](AgeingCriteria&) {}, {}, "No record."},
        {"a debtor in credit on every column",
         AgeingSide::Debtors,
         "S1",
         [](AgeingCriteria&) {},
         {},
         "No Records"},
    };
    for (const Case& c : cases) {
        AgeingCriteria criteria = AgeingFixture::criteria(c.side, c.ledger ? QString::fromLatin1(c.ledger) : QString(),
                                                           !c.ledger);
        c.set(criteria);
        const AgeingReport r = AgeingReports::ageWiseBalance(conn(), criteria);
        EXPECT_EQ(texts(r.rows), c.want) << c.what;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.what;
    }
}

// The frame of each side: captions from the periods as typed and the unit,
// the creditors' date on the page's title, the debtors' a line of the head.
TEST_F(AgeingReportsTest, AgeWiseLayoutOfEachSide) {
    AgeingCriteria debtors = criteria(AgeingSide::Debtors, QString(), true);
    debtors.choiceText = "Retail";
    const BookLayout d = AgeingReports::ageWiseBalance(conn(), debtors).layout;
    EXPECT_EQ(d.reportId, 48);
    EXPECT_EQ(d.captions, "Led Code|Led Name|<= 15 Days|<= 30 Days|<= 45 Days|<= 60 Days| > 60 Days");
    EXPECT_EQ(d.widths, "1000|2000|1500|1500|1500|1500|1500");
    EXPECT_EQ(d.alignments, "1|1|7|7|7|7|7");
    EXPECT_EQ(d.title, "Date: 31/Mar/2026  Agewise balance of Retail");
    EXPECT_TRUE(d.titleInReportHeader);
    EXPECT_EQ(d.subtitle, QString(100, QLatin1Char(' ')));
    EXPECT_EQ(d.paperWidth, 14500);
    EXPECT_EQ(d.paperHeight, 12000);

    AgeingCriteria creditors = criteria(AgeingSide::Creditors, "S1");
    creditors.periodTexts = {"7", "120"};
    creditors.bounds = {7, 120};
    creditors.unitText = "Week";
    creditors.unit = AgeingPeriods::Unit::Weeks;
    creditors.greater = false;
    const BookLayout c = AgeingReports::ageWiseBalance(conn(), creditors).layout;
    EXPECT_EQ(c.captions, "Led Code|Led Name|<= 7 Week|<= 120 Week");
    EXPECT_EQ(c.widths, "1000|2000|1500|1500");
    EXPECT_EQ(c.title, "Date:31/Mar/2026  Agewise balance of Cipla Supply");
    EXPECT_FALSE(c.titleInReportHeader);
    // The creditors' title bold on no background, the blank line under it
    // white on white, the captions at 8 points.
    EXPECT_EQ(c.titleStyle, (HeadLine{.align = 1, .fore = 0, .back = 0, .bold = true, .size = 10}));
    EXPECT_EQ(c.subtitleStyle, (HeadLine{.align = 1, .fore = 0xFFFFFF, .back = 0xFFFFFF, .bold = false, .size = 10}));
    EXPECT_EQ(c.captionSize, 8);
}

// Each party in its side's favour with its open invoices aged into columns
// (the credit note and the debit note tied to an invoice take it down as the
// receipt and the payment do; lines tied to another kind of bill of the same
// number do not), then its lines tied to no invoice, each in the column of
// its age too, and its total, whose columns add up to its balance; debtors
// numbered, creditors closed by a grand total, an overpaid purchase in its
// column below nothing.
TEST_F(AgeingReportsTest, BillWiseAgeingOfAGroup) {
    const AgeingReport debtors = AgeingReports::billWiseAgeing(conn(), criteria(AgeingSide::Debtors, QString(), true));
    EXPECT_EQ(texts(debtors.rows), (QStringList{
                                       "",
                                       "1|Asha Medicals|SI1|500.00|31/Jan/2026|59|0.00|0.00|0.00|500.00|0.00",
                                       "||SI2|150.00|28/Mar/2026|3|150.00|0.00|0.00|0.00|0.00",
                                       "||JE 1|40.00|05/Mar/2026|26|0.00|40.00|0.00|0.00|0.00",
                                       kDashes,
                                       "Total|||690.00|||150.00|40.00|0.00|500.00|0.00 [bold]",
                                       "2|Bina Stores|SI4|520.00|31/Dec/2025|90|0.00|0.00|0.00|0.00|520.00",
                                       "||SI6|150.00|10/Feb/2026|49|0.00|0.00|0.00|150.00|0.00",
                                       kDashes,
                                       "Total|||670.00|||0.00|0.00|0.00|150.00|520.00 [bold]",
                                       "",
                                   }));
    EXPECT_TRUE(debtors.message.isEmpty());

    const AgeingReport creditors =
        AgeingReports::billWiseAgeing(conn(), criteria(AgeingSide::Creditors, QString(), true));
    EXPECT_EQ(texts(creditors.rows), (QStringList{
                                         "",
                                         "Cipla Supply|PI 1|400.00|28/Feb/2026|31|0.00|0.00|400.00|0.00|0.00",
                                         "|PI 2|-50.00|01/Mar/2026|30|0.00|0.00|-50.00|0.00|0.00",
                                         "|CP 3|-20.00|20/Mar/2026|11|-20.00|0.00|0.00|0.00|0.00",
                                         "Total||330.00|||-20.00|0.00|350.00|0.00|0.00 [bold]",
                                         "Medi Dist|PI 4|100.00|02/Mar/2026|29|0.00|100.00|0.00|0.00|0.00",
                                         "|PI 3|500.00|31/Mar/2026|0|500.00|0.00|0.00|0.00|0.00",
                                         "Total||600.00|||500.00|100.00|0.00|0.00|0.00 [bold]",
                                         "",
                                         "GRAND TOTAL||930.00|||480.00|100.00|350.00|0.00|0.00 [bold]",
                                     }));
}

// One party, in weeks and months, without the older column, and the parties
// the report leaves out.
TEST_F(AgeingReportsTest, BillWiseAgeingOfOneParty) {
    using Set = std::function<void(AgeingCriteria&)>;
    const struct Case {
        const char* what;
        AgeingSide side;
        const char* ledger;
        Set set;
        QStringList want;
    } cases[] = {
        {"weeks: the Saturday bill of 28 Mar is a week old on Tuesday",
         AgeingSide::Debtors,
         "D1",
         [](AgeingCriteria& c) {
             c.unit = AgeingPeriods::Unit::Weeks;
             c.bounds = {1, 2, 4, 8};
             c.periodTexts = {"1", "2", "4", "8"};
         },
         {"", "1|Asha Medicals|SI1|500.00|31/Jan/2026|59|0.00|0.00|0.00|0.00|500.00",
          "||SI2|150.00|28/Mar/2026|3|0.00|150.00|0.00|0.00|0.00",
          "||JE 1|40.00|05/Mar/2026|26|0.00|0.00|0.00|40.00|0.00", kDashes,
          "Total|||690.00|||0.00|150.00|0.00|40.00|500.00 [bold]", ""}},
        {"months: month boundaries crossed, without the older column the older bill is in no column",
         AgeingSide::Debtors,
         "D2",
         [](AgeingCriteria& c) {
             c.unit = AgeingPeriods::Unit::Months;
             c.bounds = {1, 2, 3};
             c.periodTexts = {"1", "2", "3"};
             c.greater = false;
         },
         {"", "1|Bina Stores|SI4|520.00|31/Dec/2025|90|0.00|0.00|0.00",
          "||SI6|150.00|10/Feb/2026|49|0.00|150.00|0.00", kDashes,
          "Total|||670.00|||0.00|150.00|0.00 [bold]", ""}},
        {"a creditor's own ledger: no grand total",
         AgeingSide::Creditors,
         "S2",
         [](AgeingCriteria&) {},
         {"", "Medi Dist|PI 4|100.00|02/Mar/2026|29|0.00|100.00|0.00|0.00|0.00",
          "|PI 3|500.00|31/Mar/2026|0|500.00|0.00|0.00|0.00|0.00", "Total||600.00|||500.00|100.00|0.00|0.00|0.00 [bold]",
          ""}},
        {"as on the day of a receipt settling a bill: it counts", AgeingSide::Debtors, "D2",
         [](AgeingCriteria& c) { c.today = QDate(2026, 3, 20); },
         {"", "1|Bina Stores|SI4|520.00|31/Dec/2025|79|0.00|0.00|0.00|0.00|520.00",
          "||SI6|150.00|10/Feb/2026|38|0.00|0.00|150.00|0.00|0.00", kDashes,
          "Total|||670.00|||0.00|0.00|150.00|0.00|520.00 [bold]", ""}},
        {"as on the day of a payment to no bill: it counts", AgeingSide::Creditors, "S1",
         [](AgeingCriteria& c) { c.today = QDate(2026, 3, 20); },
         {"", "Cipla Supply|PI 1|400.00|28/Feb/2026|20|0.00|400.00|0.00|0.00|0.00",
          "|PI 2|-50.00|01/Mar/2026|19|0.00|-50.00|0.00|0.00|0.00", "|CP 3|-20.00|20/Mar/2026|0|-20.00|0.00|0.00|0.00|0.00",
          "Total||330.00|||-20.00|350.00|0.00|0.00|0.00 [bold]", ""}},
        {"a debtor at zero", AgeingSide::Debtors, "D3", [](AgeingCriteria&) {}, {}},
        {"a creditor at zero", AgeingSide::Creditors, "S3", [](AgeingCriteria&) {}, {}},
        {"a debtor's side for a creditor's ledger", AgeingSide::Debtors, "S1", [](AgeingCriteria&) {}, {}},
    };
    for (const Case& c : cases) {
        AgeingCriteria criteria = AgeingFixture::criteria(c.side, QString::fromLatin1(c.ledger));
        c.set(criteria);
        EXPECT_EQ(texts(AgeingReports::billWiseAgeing(conn(), criteria).rows), c.want) << c.what;
    }
}

// Captions, widths and titles of the two bill-wise layouts.
TEST_F(AgeingReportsTest, BillWiseLayoutOfEachSide) {
    AgeingCriteria d = criteria(AgeingSide::Debtors, "D1");
    d.periodTexts = {"030", "60", "90"};
    d.bounds = {30, 60, 90};
    const BookLayout debtors = AgeingReports::billWiseAgeing(conn(), d).layout;
    EXPECT_EQ(debtors.reportId, 410);
    EXPECT_EQ(debtors.captions, "Sl No|PartyName|Doc.No|Total|Doc.Date|Days|< 30 Dy(s)|< 60 Dy(s)|< 90 Dy(s)|>=90 Dy(s)");
    EXPECT_EQ(debtors.widths, "500|2000|1000|1200|1200|900|1200|1200|1200|1200");
    EXPECT_EQ(debtors.alignments, "7|1|1|7|1|7|7|7|7|7");
    EXPECT_EQ(debtors.title, "Bill Wise Ageing Details of Asha Medicals - 31/Mar/2026");
    EXPECT_FALSE(debtors.head.addressBold);
    EXPECT_EQ(debtors.paperWidth, 15000);
    EXPECT_EQ(debtors.paperHeight, 9000);

    AgeingCriteria c = criteria(AgeingSide::Creditors, QString(), true);
    c.unit = AgeingPeriods::Unit::Months;
    c.greater = false;
    const BookLayout creditors = AgeingReports::billWiseAgeing(conn(), c).layout;
    EXPECT_EQ(creditors.reportId, 225);
    EXPECT_EQ(creditors.captions,
              "PartyName|Doc.No|Total|Doc.Date|Days|< 15 Mth(s)|< 30 Mth(s)|< 45 Mth(s)|< 60 Mth(s)");
    EXPECT_EQ(creditors.widths, "2000|1000|1200|1200|900|1200|1200|1200|1200");
    EXPECT_EQ(creditors.alignments, "1|1|7|1|7|7|7|7|7");
    EXPECT_EQ(creditors.title, "Bill Wise Ageing Details Sundry Creditors As on 31/Mar/2026");
    // The creditors' head plain: the address not bold, the title and the
    // captions in the viewer's default style.
    EXPECT_FALSE(creditors.head.addressBold);
    EXPECT_EQ(creditors.head.addressSize, 0);
    EXPECT_TRUE(creditors.plainTitle);
    EXPECT_EQ(creditors.captionSize, 0);
}

// A bill counts at what it booked to its party (its party's line), not at the
// amount stored on it: a bill's additional discount or round-off is in that
// line already, so the columns add up to the party's balance.
TEST_F(AgeingReportsTest, ABillCountsAtWhatItBookedToItsParty) {
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Amt = 999 WHERE Code = 2"));
    conn().execute(QStringLiteral(
        "UPDATE GeneralLedger SET DbAmt = 151.50 WHERE VType = 'SI' AND VNo = 2 AND LedCode = 'D1'"));
    const QStringList rows =
        texts(AgeingReports::billWiseAgeing(conn(), AgeingFixture::criteria(AgeingSide::Debtors, "D1")).rows);
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Amt = 150 WHERE Code = 2"));
    conn().execute(QStringLiteral(
        "UPDATE GeneralLedger SET DbAmt = 150 WHERE VType = 'SI' AND VNo = 2 AND LedCode = 'D1'"));
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows[2], "||SI2|151.50|28/Mar/2026|3|151.50|0.00|0.00|0.00|0.00");
    EXPECT_EQ(rows[5], "Total|||691.50|||151.50|40.00|0.00|500.00|0.00 [bold]");
}

// A settlement dated on the day of its bill, that day the report's own, ties
// to the bill: it stands on no line of its own, and the bill shows what is
// left of it.
TEST_F(AgeingReportsTest, ASettlementOnTheDayOfItsBillTiesToIt) {
    Connection& k = conn();
    k.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) "
                             "VALUES ('2026-03-31', 1, 'CP', 9, 'S2', 200, NULL, 'PI', 3), "
                             "('2026-03-31', 2, 'CP', 9, 'CA', NULL, 200, 'PI', 3)"));
    const QStringList rows = texts(AgeingReports::billWiseAgeing(k, AgeingFixture::criteria(AgeingSide::Creditors, "S2")).rows);
    k.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'CP' AND VNo = 9"));
    EXPECT_EQ(rows, (QStringList{"", "Medi Dist|PI 4|100.00|02/Mar/2026|29|0.00|100.00|0.00|0.00|0.00",
                                 "|PI 3|300.00|31/Mar/2026|0|300.00|0.00|0.00|0.00|0.00",
                                 "Total||400.00|||300.00|100.00|0.00|0.00|0.00 [bold]", ""}));
}

// A party's opening balance kept as opening bills: each bill in the column of
// its own date at what of it is open (a receipt of part of it taken off), the
// part of the opening no bill holds on the opening line, and a return tied to
// no bill in its column below nothing; the columns add up to the balance.
TEST_F(AgeingReportsTest, OpeningBillsAndReturnsEachStandInOneColumn) {
    Connection& k = conn();
    const auto exec = [&k](const char* sql) { k.execute(QString::fromLatin1(sql)); };
    // D3 (opening 100 on JP 1, received 100 on CR 2) opens with 500 more on JP 9: bills OB1 of 300
    // (15/Mar) and OB2 of 150 (01/Jan), 150 of the 600 left unbilled; 100 of OB1 received; a return of
    // 34 (SR 9, 30/Mar) tied to no bill. Balance 600 - 100 - 100 - 34 = 366.
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt) VALUES ('2025-04-01', 1, 'JP', "
         "9, 'D3', 500)");
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, CrAmt, TVType, TVNo, TVBillNo) VALUES "
         "('2026-03-20', 1, 'CR', 9, 'D3', 100, 'OB-SI', 1, 'OB1'), ('2026-03-30', 1, 'SR', 9, 'D3', 34, "
         "NULL, 0, NULL)");
    exec("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, "
         "Balance) VALUES "
         "(901, 'D3', 1, 'OB1', 'SI', 'Dr', 300, '2026-03-15', 200), (902, 'D3', 2, 'OB2', 'SI', 'Dr', 150, "
         "'2026-01-01', 150)");
    const QStringList rows =
        texts(AgeingReports::billWiseAgeing(k, AgeingFixture::criteria(AgeingSide::Debtors, "D3")).rows);
    exec("DELETE FROM GeneralLedger WHERE VNo = 9 AND LedCode = 'D3'");
    exec("DELETE FROM LedBalanceDet WHERE LedCode = 'D3'");
    EXPECT_EQ(rows,
              (QStringList{"", "1|Zero Chemist|OB-SI-OB2|150.00|01/Jan/2026|89|0.00|0.00|0.00|0.00|150.00",
                           "||OB-SI-OB1|200.00|15/Mar/2026|16|0.00|200.00|0.00|0.00|0.00",
                           "||JP 1|150.00|01/Apr/2025|364|0.00|0.00|0.00|0.00|150.00",
                           "||CR 2|-100.00|25/Mar/2026|6|-100.00|0.00|0.00|0.00|0.00",
                           "||SR 9|-34.00|30/Mar/2026|1|-34.00|0.00|0.00|0.00|0.00", kDashes,
                           "Total|||366.00|||-134.00|200.00|0.00|0.00|300.00 [bold]", ""}));
}

// The columns of the age-wise balance hold their period and every older one:
// a party owing 1118 on a bill over 60 days old, with a return of 224 this
// week naming it, reads 894 / 1118 / 1118 / 1118 / 1118, while the bill-wise
// ageing nets the return into the bill (894 over 60 days); a party whose
// first column is not above 0 is left out (+100 over 60 days, -150 this week).
TEST_F(AgeingReportsTest, AgeWiseColumnsHoldTheirPeriodAndEveryOlderOne) {
    Connection& k = conn();
    const auto exec = [&k](const char* sql) { k.execute(QString::fromLatin1(sql)); };
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
         "('D5', 'Kala Drugs', 9, 0, 0), ('D6', 'Mona Pharma', 9, 0, 0)");
    exec("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, CashDisc, "
         "DueDays, AddDiscount, Cancelled) VALUES (51, 'SI', 51, '2026-01-05', 'D5', 'SA', 1118, 0, 30, 0, 0)");
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) VALUES "
         "('2026-01-05', 1, 'SI', 51, 'D5', 1118, NULL, NULL, 0), "
         "('2026-03-28', 1, 'JE', 51, 'D5', NULL, 224, 'SI', 51), "
         "('2025-12-01', 1, 'JE', 52, 'D6', 100, NULL, NULL, 0), "
         "('2026-03-30', 1, 'JE', 53, 'D6', NULL, 150, NULL, 0)");
    const auto remove = qScopeGuard([&exec] {
        exec("DELETE FROM GeneralLedger WHERE VNo IN (51, 52, 53) AND LedCode IN ('D5', 'D6')");
        exec("DELETE FROM TransactionMaster WHERE Code = 51");
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D5', 'D6')");
    });
    for (const char* ledger : {"D5", "D6"}) {
        const AgeingReport r = AgeingReports::ageWiseBalance(k, criteria(AgeingSide::Debtors, ledger));
        if (QLatin1String(ledger) == QLatin1String("D5")) {
            EXPECT_EQ(texts(r.rows), (QStringList{"D5|Kala Drugs|894.00|1118.00|1118.00|1118.00|1118.00",
                                                  "Total||894.00|1118.00|1118.00|1118.00|1118.00 [bold]", rules(5)}));
        } else {
            EXPECT_TRUE(r.rows.isEmpty());
            EXPECT_EQ(r.message, "No Records");
        }
    }
    EXPECT_EQ(texts(AgeingReports::billWiseAgeing(k, criteria(AgeingSide::Debtors, "D5")).rows),
              (QStringList{"", "1|Kala Drugs|SI51|894.00|05/Jan/2026|85|0.00|0.00|0.00|0.00|894.00", kDashes,
                           "Total|||894.00|||0.00|0.00|0.00|0.00|894.00 [bold]", ""}));
}

// A party whose opening the year end carried as bills (the opening line dated
// the year's first day, each bill its own date): both reports age each bill
// from its own date at what of it is open (a receipt of the new year naming it
// taken off), and what of the opening no bill holds from the opening line's
// date, so the same money stands in the same column. As on 30/Apr/2025,
// periods 15 / 30 / 45 / 60 days: bill 12 of 300 (10/Mar/2025, 51 days), bill
// 13 of 150 less 50 received (25/Mar/2025, 36 days), 50 of the 500 opening
// unbilled (01/Apr/2025, 29 days).
TEST_F(AgeingReportsTest, CarriedBillsAreAgedFromTheirOwnDates) {
    Connection& k = conn();
    const auto exec = [&k](const char* sql) { k.execute(QString::fromLatin1(sql)); };
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
         "('D7', 'Neha Medicals', 9, 0, 0), ('S7', 'Orion Labs', 24, 0, 0)");
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, TVBillNo) VALUES "
         "('2025-04-01', 1, 'JP', 1, 'D7', 500, NULL, NULL, 0, NULL), "
         "('2025-04-20', 1, 'CR', 71, 'D7', NULL, 50, 'OB-SI', 13, '13'), "
         "('2025-04-01', 2, 'JP', 1, 'S7', NULL, 200, NULL, 0, NULL)");
    exec("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
         "VALUES (971, 'D7', 1, '12', 'SI', 'Dr', 300, '2025-03-10', 300, 30), "
         "(972, 'D7', 2, '13', 'SI', 'Dr', 150, '2025-03-25', 100, 30), "
         "(973, 'S7', 1, '4', 'PI', 'Cr', 200, '2025-03-20', -200, 15)");
    const auto remove = qScopeGuard([&exec] {
        exec("DELETE FROM GeneralLedger WHERE LedCode IN ('D7', 'S7')");
        exec("DELETE FROM LedBalanceDet WHERE LedBalanceCode BETWEEN 971 AND 973");
        exec("DELETE FROM AccountLedger WHERE LedCode IN ('D7', 'S7')");
    });
    const auto asOn = [](AgeingCriteria c) {
        c.today = QDate(2025, 4, 30);
        return c;
    };
    EXPECT_EQ(texts(AgeingReports::ageWiseBalance(k, asOn(criteria(AgeingSide::Debtors, "D7"))).rows),
              (QStringList{"D7|Neha Medicals|450.00|450.00|400.00|300.00|0.00",
                           "Total||450.00|450.00|400.00|300.00|0.00 [bold]", rules(5)}));
    EXPECT_EQ(texts(AgeingReports::billWiseAgeing(k, asOn(criteria(AgeingSide::Debtors, "D7"))).rows),
              (QStringList{"", "1|Neha Medicals|OB-SI-12|300.00|10/Mar/2025|51|0.00|0.00|0.00|300.00|0.00",
                           "||OB-SI-13|100.00|25/Mar/2025|36|0.00|0.00|100.00|0.00|0.00",
                           "||JP 1|50.00|01/Apr/2025|29|0.00|50.00|0.00|0.00|0.00", kDashes,
                           "Total|||450.00|||0.00|50.00|100.00|300.00|0.00 [bold]", ""}));
    // A supplier's carried bill, credit in the creditors' favour.
    EXPECT_EQ(texts(AgeingReports::ageWiseBalance(k, asOn(criteria(AgeingSide::Creditors, "S7"))).rows),
              (QStringList{"S7|Orion Labs|200.00|200.00|200.00|0.00|0.00",
                           "Total||200.00|200.00|200.00|0.00|0.00 [bold]", rules(5)}));
    EXPECT_EQ(texts(AgeingReports::billWiseAgeing(k, asOn(criteria(AgeingSide::Creditors, "S7"))).rows),
              (QStringList{"", "Orion Labs|OB-PI-4|200.00|20/Mar/2025|41|0.00|0.00|200.00|0.00|0.00",
                           "Total||200.00|||0.00|0.00|200.00|0.00|0.00 [bold]", ""}));
}

// An opening bill whose row names its ledger in another letter case, or with
// trailing blanks, is still that ledger's bill (the server matches the codes):
// the bill-wise ageing lists it where the age-wise balance puts it.
TEST_F(AgeingReportsTest, AnOpeningBillIsItsLedgersWhateverTheCodesCase) {
    Connection& k = conn();
    const auto exec = [&k](const char* sql) { k.execute(QString::fromLatin1(sql)); };
    exec("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES ('D8', 'Lata Drugs', 9, 0, 0)");
    exec("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, TVBillNo) VALUES "
         "('2025-04-01', 1, 'JP', 1, 'D8', 300.25, NULL, NULL, 0, NULL)");
    exec("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
         "VALUES (981, 'd8 ', 1, '21', 'SI', 'Dr', 300.25, '2025-03-10', 300.25, 30)");
    const auto remove = qScopeGuard([&exec] {
        exec("DELETE FROM GeneralLedger WHERE LedCode = 'D8'");
        exec("DELETE FROM LedBalanceDet WHERE LedBalanceCode = 981");
        exec("DELETE FROM AccountLedger WHERE LedCode = 'D8'");
    });
    AgeingCriteria c = criteria(AgeingSide::Debtors, "D8");
    c.today = QDate(2025, 4, 30);
    EXPECT_EQ(texts(AgeingReports::ageWiseBalance(k, c).rows),
              (QStringList{"D8|Lata Drugs|300.25|300.25|300.25|300.25|0.00",
                           "Total||300.25|300.25|300.25|300.25|0.00 [bold]", rules(5)}));
    EXPECT_EQ(texts(AgeingReports::billWiseAgeing(k, c).rows),
              (QStringList{"", "1|Lata Drugs|OB-SI-21|300.25|10/Mar/2025|51|0.00|0.00|0.00|300.25|0.00", kDashes,
                           "Total|||300.25|||0.00|0.00|0.00|300.25|0.00 [bold]", ""}));
}

// A query that fails reaches the caller; nothing is half built.
TEST_F(AgeingReportsTest, AFailingReadReachesTheCaller) {
    conn().execute(QStringLiteral("RENAME TABLE GeneralLedger TO GeneralLedgerAway"));
    for (const bool billwise : {false, true}) {
        const AgeingCriteria c = criteria(AgeingSide::Debtors, QString(), true);
        EXPECT_THROW(billwise ? AgeingReports::billWiseAgeing(conn(), c) : AgeingReports::ageWiseBalance(conn(), c),
                     DbException);
    }
    conn().execute(QStringLiteral("RENAME TABLE GeneralLedgerAway TO GeneralLedger"));
    conn().clearErrors();
}

// The ledgers chosen by code or by head, by name, with their balances between
// two dates (estimations left out, a ledger without lines at 0), in one read.
TEST_F(AgeingReportsTest, LedgerBalancesOfChosenLedgers) {
    const auto balances = [this](const QStringList& codes, const QList<qint16>& heads, const QDate& from) {
        QStringList out;
        for (const LedgerBalanceRow& r : clsAccount(conn()).LedgerBalancesOf(codes, heads, from, today()))
            out << r.ledCode + QLatin1Char(' ') + r.ledName + QLatin1Char(' ') + r.balance.toString();
        return out;
    };
    const QDate year(2025, 4, 1), march(2026, 3, 1);
    EXPECT_EQ(balances({}, clsAccount(conn()).headTree(9), year),
              (QStringList{"D1 Asha Medicals 690", "D2 Bina Stores 670", "D3 Zero Chemist 0"}));
    EXPECT_EQ(balances({"D1"}, {24}, year),
              (QStringList{"D1 Asha Medicals 690", "S1 Cipla Supply -330", "S3 Quiet Traders 0"}));
    EXPECT_EQ(balances({"D1", "S2"}, {}, march), (QStringList{"D1 Asha Medicals 190", "S2 Medi Dist -600"}));
    EXPECT_TRUE(balances({}, {}, year).isEmpty());
}
