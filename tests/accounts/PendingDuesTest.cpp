#include "DuesFixture.h"

#include "accounts/DueDates.h"
#include "accounts/DuesReports.h"
#include "accounts/PendingDues.h"
#include "accounts/frmRptDueDate.h"
#include "accounts/frmRptPendingDue.h"
#include "core/controls/NumericText.h"
#include "core/db/Transaction.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/DueDaysReports.h"
#include "reports/FrmReport.h"
#include "support/BooksCheck.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTest>

// Bills on the books of DuesDbTest (as on 31 May):
//   SI 11 Asha 1 Apr, 30 days, 1000: no receipt, 30 days overdue
//   SI 12 Beta 10 Apr, 10 days, 500: BR 3 (300) and CR 7 (200) settle it; a CR 8
//         line naming PI 12 settles another bill
//   SI 13 Delta 1 May, 30 days: due on 31 May itself
//   SI 14 Asha, no due days; SI 15 Asha, cancelled; SI 16 Cash Box (cash in hand)
//   SI 17 Delta 5 Apr, 5 days, 1234 with an add line of 0.50 on another ledger
//         and one of 5 on Delta itself (not counted): 1234.50
//   PI 21 Cipla 2 Apr, 15 days, 300: CP 4 pays 100
//   PI 22 Gamma 3 Apr, 10 days, 40: BP 5 pays it in full
class PendingDuesTest : public DuesDbTest {
public:
    static void SetUpTestSuite() {
        DuesDbTest::SetUpTestSuite();
        Connection& c = conn();
        const struct {
            int code;
            const char* type;
            int vno;
            QDate date;
            const char* dr;
            const char* cr;
            const char* amt;
            QVariant dueDays;
            int cancelled;
        } bills[] = {
            {11, "SI", 11, d(4, 1), "T3", "T6", "1000", 30, 0},  {12, "SI", 12, d(4, 10), "T4", "T6", "500", 10, 0},
            {13, "SI", 13, d(5, 1), "D1", "T6", "70", 30, 0},    {14, "SI", 14, d(4, 1), "T3", "T6", "80", QVariant(), 0},
            {15, "SI", 15, d(4, 1), "T3", "T6", "90", 10, 1},    {16, "SI", 16, d(4, 1), "T1", "T6", "60", 10, 0},
            {17, "SI", 17, d(4, 5), "D1", "T6", "1234", 5, 0},   {21, "PI", 21, d(4, 2), "T7", "T5", "300", 15, 0},
            {22, "PI", 22, d(4, 3), "T7", "D4", "40", 10, 0},
        };
        for (const auto& b : bills) {
            bill(b.code, b.type, b.vno, b.date, b.dr, b.cr, b.amt, b.cancelled);
            c.execute(QStringLiteral("UPDATE TransactionMaster SET DueDays = ? WHERE Code = ?"), {b.dueDays, b.code});
        }
        settling(d(4, 28), "BR", 3, "T1", "300", "", "SI", 12, "T4");
        settling(d(4, 25), "CR", 7, "T1", "200", "", "SI", 12);
        settling(d(4, 25), "CR", 7, "T4", "", "200", "SI", 12);
        settling(d(4, 26), "CR", 8, "T1", "50", "", "PI", 12, "T4");
        settling(d(5, 1), "CP", 4, "T1", "", "100", "PI", 21);
        settling(d(5, 1), "CP", 4, "T5", "100", "", "PI", 21);
        settling(d(4, 20), "BP", 5, "T1", "", "40", "PI", 22, "D4");
        // Bill 17 books 1234 and the 5 on Delta, the 0.50 to interest and the
        // rest to sales.
        c.execute(QStringLiteral("UPDATE GeneralLedger SET CrAmt = 1238.50 WHERE VType = 'SI' AND VNo = 17 AND "
                                 "LedCode = 'T6'"));
        c.execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                                 "VALUES ('2026-04-05', 2, 'SI', 17, 'T9', NULL, 0.5, 1), "
                                 "('2026-04-05', 3, 'SI', 17, 'D1', 5, NULL, 1)"));
        BooksCheck::standRunningBalances(c);
    }

protected:
    // A line naming the bill and, given `party`, the voucher's other side on it.
    static void settling(const QDate& date, const char* type, int vno, const char* led, const char* dr,
                         const char* cr, const char* billType, int billNo, const char* party = nullptr) {
        const auto amount = [](const char* a) { return *a ? QVariant(QString::fromLatin1(a)) : QVariant(); };
        conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, "
                                      "TVType, TVNo) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                       {date, QString::fromLatin1(type), vno, QString::fromLatin1(led), amount(dr), amount(cr),
                        QString::fromLatin1(billType), billNo});
        if (party)
            conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                          "VALUES (?, 2, ?, ?, ?, ?, ?)"),
                           {date, QString::fromLatin1(type), vno, QString::fromLatin1(party), amount(cr), amount(dr)});
        BooksCheck::standRunningBalances(conn());
    }

    static QStringList texts(bool debtors, const QDate& asOn, const char* rate, bool roundOff = false) {
        QStringList out;
        for (const PendingDues::Line& l :
             PendingDues::lines(PendingDues::overdueBills(conn(), debtors, asOn), debtors, asOn,
                                Money::fromLeadingNumber(QString::fromLatin1(rate)), 2, roundOff))
            out << (l.kind == PendingDues::Line::Spacer ? QStringLiteral("<spacer>") : l.text);
        return out;
    }
};

TEST_F(PendingDuesTest, InterestIsDaysTimesRateTimesBaseOver36500) {
    const struct {
        const char* base;
        const char* rate;
        qint64 days;
        int decimals;
        const char* expected;
    } cases[] = {
        {"1000", "18", 30, 2, "14.79"},  {"1000", "18", 30, 3, "14.795"}, {"200", "18", 44, 2, "4.34"},
        {"365", "10", 1, 2, "0.1"},      {"1", "12", 1, 2, "0"},          {"100000000", "24", 400, 2, "26301369.86"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PendingDues::interest(Money::fromText(c.base), Money::fromText(c.rate), c.days, c.decimals).toString(),
                  c.expected)
            << c.base << " @ " << c.rate << " for " << c.days;
}

TEST_F(PendingDuesTest, DebtorBillsWithReceiptsInterestAndDue) {
    EXPECT_EQ(texts(true, d(5, 31), "18"),
              (QStringList{"<spacer>",
                           "11|01/Apr/2026|Asha Medicals|30|01/May/2026|1000.00",
                           "No Collection|||||",
                           "|Interest Amt=|14.79|NetAmount=|1014.79",
                           "|Total|1000.00|||Due = 1000.00",
                           "",
                           "12|10/Apr/2026|Beta Pharma|10|20/Apr/2026|500.00",
                           "VNo|Date||||Amount",
                           "BR 3|28/Apr/2026||||300.00",
                           "CR 7|25/Apr/2026||||200.00",
                           "|Interest Amt=|0|Net Amount=|0.00",
                           "|Total|500.00|||Due = 0.00",
                           "",
                           "17|05/Apr/2026|Delta Stores|5|10/Apr/2026|1234.50",
                           "No Collection|||||",
                           "|Interest Amt=|31.05|NetAmount=|1265.55",
                           "|Total|1234.50|||Due = 1234.50"}));
}

TEST_F(PendingDuesTest, RateRoundOffAndDateDecideTheDebtorFigures) {
    // No rate: the interest row still shows 0 and the bill amount.
    const QStringList noRate = texts(true, d(5, 31), "");
    EXPECT_EQ(noRate.at(3), "|Interest Amt=|0|NetAmount=|1000.00");
    EXPECT_FALSE(noRate.contains("|Interest Amt=|0|Net Amount=|0.00"));
    // Round-off: 1234.50 becomes 1235.00, and the interest works on it.
    const QStringList rounded = texts(true, d(5, 31), "18", true);
    EXPECT_EQ(rounded.at(13), "17|05/Apr/2026|Delta Stores|5|10/Apr/2026|1235.00");
    EXPECT_EQ(rounded.at(15), "|Interest Amt=|31.06|NetAmount=|1266.06");
    // On 1 May bill 11 (due that day) is not yet listed; bill 12 and 17 are.
    const QStringList early = texts(true, d(5, 1), "");
    EXPECT_FALSE(early.join('\n').contains("Asha Medicals"));
    EXPECT_TRUE(early.join('\n').contains("Beta Pharma"));
}

// A bill's amount is what it booked to its party: its additional discount
// comes off (partyTotal), on either side; a purchase bill whose payments cover
// what it booked is left out.
TEST_F(PendingDuesTest, ABillsAmountIsWhatItBookedToItsParty) {
    Transaction scratch(conn());  // never committed
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 10 WHERE Code IN (11, 21)"));
    EXPECT_EQ(texts(true, d(5, 31), "").value(1), "11|01/Apr/2026|Asha Medicals|30|01/May/2026|990.00");
    EXPECT_EQ(texts(false, d(5, 31), "").value(0), "21|02/Apr/2026|Cipla Ltd|15|17/Apr/2026|290.00");
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 200 WHERE Code = 21"));
    EXPECT_TRUE(texts(false, d(5, 31), "").isEmpty());
}

TEST_F(PendingDuesTest, ReceiptsListInLabelThenDateOrderHoweverTheLinesAreRead) {
    Transaction scratch(conn());  // never committed: the bill and its lines go again
    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, LedCodeDr, "
                                  "LedCodeCr, Amt, DueDays) VALUES (18, 'SI', 18, '2026-04-10', 'T4', 'T6', 900, 10)"));
    settling(d(4, 30), "CR", 10, "T1", "100", "", "SI", 18);
    settling(d(4, 22), "CR", 9, "T1", "50", "", "SI", 18);
    settling(d(4, 21), "CR", 10, "T1", "25", "", "SI", 18);
    settling(d(4, 29), "BR", 3, "T1", "", "", "SI", 18);    // no amount: listed as 0
    settling(d(4, 22), "CR", 9, "T4", "", "50", "SI", 18);  // the credit side: not listed
    settling(d(4, 23), "JE", 6, "T1", "10", "", "SI", 18);  // settles, not listed
    // Labels order as text ("CR 10" before "CR 9"), then by date; the settled
    // sum (185) takes every debit naming the bill, the due only the listed ones.
    const QStringList block{"18|10/Apr/2026|Beta Pharma|10|20/Apr/2026|900.00",
                            "VNo|Date||||Amount",
                            "BR 3|29/Apr/2026||||0.00",
                            "CR 10|21/Apr/2026||||25.00",
                            "CR 10|30/Apr/2026||||100.00",
                            "CR 9|22/Apr/2026||||50.00",
                            "|Interest Amt=|29.32|Net Amount=|744.32",
                            "|Total|900.00|||Due = 725.00"};
    const QStringList whole = texts(true, d(5, 31), "36.5");
    EXPECT_EQ(whole.mid(whole.indexOf(block.first())), block);
    // A server that cuts the packed receipt lists short: the lines are read
    // one by one instead, with the same rows.
    struct ShortLists {
        ShortLists() { conn().execute(QStringLiteral("SET SESSION group_concat_max_len = 4")); }
        ~ShortLists() { conn().execute(QStringLiteral("SET SESSION group_concat_max_len = DEFAULT")); }
    };
    QStringList cut;
    {
        ShortLists restore;
        cut = texts(true, d(5, 31), "36.5");
    }
    EXPECT_EQ(cut, whole);
    EXPECT_EQ(texts(false, d(5, 31), "18").size(), 5);
}

TEST_F(PendingDuesTest, CreditorBillsLeaveOutWhatIsPaidInFull) {
    EXPECT_EQ(texts(false, d(5, 31), "18"),
              (QStringList{"21|02/Apr/2026|Cipla Ltd|15|17/Apr/2026|300.00", "VNo|Date|Amount",
                           "CP 4|01/May/2026|100.00", "|Total|100.00|||Due = 200.00",
                           "|Interest Amt=|4.34|Net Amount=|204.34"}));
    EXPECT_EQ(texts(false, d(5, 31), "0"),
              (QStringList{"21|02/Apr/2026|Cipla Ltd|15|17/Apr/2026|300.00", "VNo|Date|Amount",
                           "CP 4|01/May/2026|100.00", "|Total|100.00|||Due = 200.00"}));
    // The interest on what payments leave open is in two decimals, as on the
    // debtors' side, whatever the company's: 200 x 17 x 44 / 36500 = 4.0986.
    const QList<PendingDues::Line> threePlaces = PendingDues::lines(
        PendingDues::overdueBills(conn(), false, d(5, 31)), false, d(5, 31), Money::fromUnits(17), 3, false);
    ASSERT_EQ(threePlaces.size(), 5);
    EXPECT_TRUE(threePlaces.at(4).text.startsWith(QStringLiteral("|Interest Amt=|4.1|"))) << threePlaces.at(4).text.toStdString();
    // A bill without payments: no total row, and an interest row only with a rate.
    bill(23, "PI", 23, d(5, 1), "T7", "T5", "100");
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET DueDays = 20 WHERE Code = 23"));
    const QStringList unpaid{"23|01/May/2026|Cipla Ltd|20|21/May/2026|100.00", "No Payment|||||"};
    EXPECT_EQ(texts(false, d(5, 31), "").mid(4), QStringList{""} + unpaid);
    EXPECT_EQ(texts(false, d(5, 31), "36.5").mid(6), unpaid + QStringList{"|Interest Amt=|1|Net Amount=|101.00"});
    removeVoucher("PI", 23);
    conn().execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code = 23"));
    conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = 23"));
    EXPECT_TRUE(texts(false, d(4, 15), "").isEmpty());
}

TEST_F(PendingDuesTest, WindowShowsEachSideUnderTheShowRight) {
    auto* w = open(new frmRptPendingDue, 503);
    w->setProperty("blnDebitor", false);
    w->setWindowTitle("Creditor's Pending");
    w->picker()->setValue(d(5, 31));
    w->rate()->setFocus();
    QTest::keyClicks(w->rate()->Text1, "18");
    auto* show = w->findChild<QPushButton*>(QStringLiteral("cmdShow"));
    QTest::mouseClick(show, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmRptPendingDue::kCreditorsDrillId);
    EXPECT_EQ(reportRows().size(), 5);

    // Nothing overdue: "No record." and no report.
    w->picker()->setValue(d(4, 15));
    QTest::mouseClick(show, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(titles, QStringList{"Creditor's Pending"});

    messages.clear();
    w->setProperty("blnDebitor", true);
    w->picker()->setValue(d(5, 31));
    QTest::mouseClick(show, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmRptPendingDue::kDebtorsReportId);
    EXPECT_EQ(reportRows().size(), 17);

    messages.clear();
    loginWithoutRights();
    FrmReport* last = &FrmReport::current();
    QTest::mouseClick(show, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(&FrmReport::current(), last);
}

TEST_F(PendingDuesTest, IsRegisteredForThePendingCommands) {
    registerDuesReports();
    QPointer<QWidget> w = WindowRegistry::window(QStringLiteral("frmRptPendingDue"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<frmRptPendingDue*>(w.data()));
    delete w.data();
    WindowRegistry::unregisterWindow(QStringLiteral("frmRptPendingDue"));
}

// The due-date report on the same bills.
class DueDatesTest : public PendingDuesTest {
protected:
    static QString daysSince(const QDate& due) { return QString::number(due.daysTo(QDate::currentDate())); }
};

TEST_F(DueDatesTest, AllBillsAndUnsettledBillsOfAPeriod) {
    // The period ends on bill 12's day and starts on bill 11's: both count.
    QStringList all;
    for (const QStringList& r : DueDates::allBills(conn(), d(4, 1), d(4, 10), std::nullopt)) all << r.join('|');
    EXPECT_EQ(all, (QStringList{"11|01/Apr/2026|Asha Medicals|01/May/2026|30",
                                "12|10/Apr/2026|Beta Pharma|20/Apr/2026|10", "15|01/Apr/2026|Asha Medicals|11/Apr/2026|10",
                                "16|01/Apr/2026|Cash Box|11/Apr/2026|10", "17|05/Apr/2026|Delta Stores|10/Apr/2026|5"}));

    // A line naming another bill type with the same number settles nothing here.
    settling(d(4, 20), "CR", 9, "T1", "5000", "", "PI", 17, "D1");
    const auto overdue = [] {
        QStringList out;
        for (const QStringList& r : DueDates::overDueBills(conn(), d(4, 1), d(5, 31), std::nullopt, QDate::currentDate()))
            out << r.join('|');
        return out;
    };
    EXPECT_EQ(overdue(), (QStringList{"11|01/Apr/2026|Asha Medicals|01/May/2026|" + daysSince(d(5, 1)),
                                      "13|01/May/2026|Delta Stores|31/May/2026|" + daysSince(d(5, 31)),
                                      "17|05/Apr/2026|Delta Stores|10/Apr/2026|" + daysSince(d(4, 10))}));
    removeVoucher("CR", 9);

    // Settled in part: still listed; in full: gone.
    settling(d(5, 2), "CR", 10, "T1", "999", "", "SI", 11, "T3");
    EXPECT_TRUE(overdue().first().startsWith("11|"));
    conn().execute(QStringLiteral("UPDATE GeneralLedger SET DbAmt = CASE SlNo WHEN 1 THEN 1000 END, "
                                  "CrAmt = CASE SlNo WHEN 2 THEN 1000 END WHERE VType = 'CR' AND VNo = 10"));
    BooksCheck::standRunningBalances(conn());
    EXPECT_TRUE(overdue().first().startsWith("13|"));
    removeVoucher("CR", 10);

    // A bill not yet due has an empty last cell.
    const QDate future = QDate::currentDate().addDays(3);
    bill(31, "SI", 31, future, "T3", "T6", "10");
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET DueDays = 0 WHERE Code = 31"));
    const auto later = DueDates::overDueBills(conn(), future, future, std::nullopt, QDate::currentDate());
    ASSERT_EQ(later.size(), 1);
    EXPECT_EQ(later.first().last(), "");
    removeVoucher("SI", 31);
    conn().execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code = 31"));
    conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = 31"));
}

// The over-due bills count what a bill booked to its party, as every due list
// does, not its stored amount: bill 17 booked 1234.50 (its 0.50 add line), so
// 1234 received leaves it over due; bill 11, given an additional discount of
// 34, booked 966, so 966 received settles it. The debtors' over-due list of
// the due-days report says the same of both.
TEST_F(DueDatesTest, OverDueBillsCountWhatTheBillBookedToItsParty) {
    Connection& c = conn();
    settling(d(5, 2), "CR", 11, "T1", "1234", "", "SI", 17, "D1");
    settling(d(5, 2), "CR", 12, "T1", "966", "", "SI", 11, "T3");
    c.execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 34 WHERE Code = 11"));
    const auto restore = qScopeGuard([&c] {
        c.execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = 0 WHERE Code = 11"));
        removeVoucher("CR", 11);
        removeVoucher("CR", 12);
    });
    QStringList dueDates;
    for (const QStringList& r : DueDates::overDueBills(c, d(4, 1), d(5, 31), std::nullopt, QDate::currentDate()))
        dueDates << r.first();
    EXPECT_EQ(dueDates, (QStringList{"13", "17"}));
    QStringList dueDays;
    for (const BookRow& r : DueDaysReports::overDueBills(c, true, d(6, 1)).rows) {
        const QString number = r.text.section(QLatin1Char('|'), 0, 0);
        if (number == "11" || number == "17") dueDays << number;
    }
    EXPECT_EQ(dueDays, QStringList{"17"});
}

// The bills the year end carries (opening bills with their due days, at what
// was still due) come first in the pending dues and the due-date report,
// named as a receipt names them, due by their own date and days, with the new
// year's receipts on them, never rounded again; an opening bill stands in no
// depot, so a depot's due-date report leaves it out.
TEST_F(DueDatesTest, CarriedBillsStandBesideTheNewYearsBills) {
    Connection& c = conn();
    c.execute(QStringLiteral(
        "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
        "VALUES (801, 'T3', 1, '5', 'SI', 'Dr', 250.35, '2026-03-20', 150.35, 20), "
        "(802, 'T5', 1, '3', 'PI', 'Cr', 120, '2026-03-25', -120, 10)"));
    c.execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, TVBillNo) VALUES "
        "('2026-04-02', 1, 'CR', 20, 'T3', NULL, 100, 'OB-SI', 5, '5'), "
        "('2026-04-02', 2, 'CR', 20, 'T1', 100, NULL, 'OB-SI', 5, '5')"));
    const auto removeRows = qScopeGuard([&c] {
        c.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedBalanceCode IN (801, 802)"));
        c.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'CR' AND VNo = 20"));
    });

    EXPECT_EQ(texts(true, d(5, 31), "18", true).mid(0, 8),
              (QStringList{"<spacer>", "OB-SI-5|20/Mar/2026|Asha Medicals|20|09/Apr/2026|250.35", "VNo|Date||||Amount",
                           "CR 20|02/Apr/2026||||100.00", "|Interest Amt=|3.86|Net Amount=|154.21",
                           "|Total|250.35|||Due = 150.35", "", "11|01/Apr/2026|Asha Medicals|30|01/May/2026|1000.00"}));
    EXPECT_EQ(texts(false, d(5, 31), "18").mid(0, 4),
              (QStringList{"OB-PI-3|25/Mar/2026|Cipla Ltd|10|04/Apr/2026|120.00", "No Payment|||||",
                           "|Interest Amt=|3.37|Net Amount=|123.37", ""}));

    const auto rows = [](const QList<QStringList>& list) {
        QStringList out;
        for (const QStringList& r : list) out << r.join('|');
        return out;
    };
    EXPECT_EQ(rows(DueDates::allBills(c, d(3, 1), d(4, 30), std::nullopt)).value(0),
              "OB-SI-5|20/Mar/2026|Asha Medicals|09/Apr/2026|20");
    EXPECT_EQ(rows(DueDates::overDueBills(c, d(4, 1), d(5, 31), std::nullopt, QDate::currentDate())).value(0),
              "OB-SI-5|20/Mar/2026|Asha Medicals|09/Apr/2026|" + daysSince(d(4, 9)));
    EXPECT_FALSE(rows(DueDates::allBills(c, d(3, 1), d(4, 30), 1)).join(' ').contains("OB-"));
    // Settled in full, it is over due no more.
    c.execute(QStringLiteral("UPDATE LedBalanceDet SET Balance = 0 WHERE LedBalanceCode = 801"));
    EXPECT_FALSE(rows(DueDates::overDueBills(c, d(4, 1), d(5, 31), std::nullopt, QDate::currentDate()))
                     .join(' ')
                     .contains("OB-"));
}

// A carried bill and the receipt on it that name their party in another
// letter case, or with trailing blanks, are still that party's: the receipt
// stands under the bill and takes it down.
TEST_F(DueDatesTest, ACarriedBillFindsItsReceiptWhateverTheCodesCase) {
    Connection& c = conn();
    c.execute(QStringLiteral(
        "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
        "VALUES (803, 't3 ', 1, '5', 'SI', 'Dr', 250.35, '2026-03-20', 150.35, 20)"));
    c.execute(QStringLiteral(
        "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, TVBillNo) VALUES "
        "('2026-04-02', 1, 'CR', 21, 't3', NULL, 100, 'OB-SI', 5, '5'), "
        "('2026-04-02', 2, 'CR', 21, 'T1', 100, NULL, 'OB-SI', 5, '5')"));
    const auto removeRows = qScopeGuard([&c] {
        c.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedBalanceCode = 803"));
        c.execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'CR' AND VNo = 21"));
    });
    EXPECT_EQ(texts(true, d(5, 31), "18", true).mid(0, 6),
              (QStringList{"<spacer>", "OB-SI-5|20/Mar/2026|Asha Medicals|20|09/Apr/2026|250.35", "VNo|Date||||Amount",
                           "CR 21|02/Apr/2026||||100.00", "|Interest Amt=|3.86|Net Amount=|154.21",
                           "|Total|250.35|||Due = 150.35"}));
}

TEST_F(DueDatesTest, WindowShowsTheChosenReportAsReport154) {
    auto* w = open(new frmRptDueDate, 505);
    w->dtpPeriodFrom->setValue(d(4, 1));
    w->dtpPeriodTo->setValue(d(5, 31));
    FrmReport* before = &FrmReport::current();
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    EXPECT_EQ(&FrmReport::current(), before);  // no option chosen: nothing

    QTest::mouseClick(w->optDueBills, Qt::LeftButton);
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmRptDueDate::kReportId);
    EXPECT_EQ(reportRows().size(), 3);
    EXPECT_EQ(reportHeading(), "Over Due Bills between 01/Apr/2026 & 31/May/2026 / BillNo|Bill Date|Party|Due Date|Due Days");

    w->dtpPeriodFrom->setValue(d(6, 1));
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"From date should be less than To date."});
    EXPECT_EQ(titles, QStringList{kProductName});

    // A failed read is told with its number, and opens no viewer.
    messages.clear();
    titles.clear();
    w->dtpPeriodFrom->setValue(d(4, 1));
    before = &FrmReport::current();
    conn().execute(QStringLiteral("RENAME TABLE LedBalanceDet TO LedBalanceDetAway"));
    QTest::mouseClick(w->optAllBills, Qt::LeftButton);
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    conn().execute(QStringLiteral("RENAME TABLE LedBalanceDetAway TO LedBalanceDet"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("1146-The company database is damaged")) << messages.first().toStdString();
    EXPECT_EQ(titles, QStringList{kProductName});
    EXPECT_EQ(&FrmReport::current(), before);
    EXPECT_EQ(Screen::mousePointer(), Screen::vbArrow);
}

// With depots, each report lists the chosen depot's bills only; Show with no
// depot chosen takes depot 1 and shows it chosen.
TEST_F(DueDatesTest, WindowListsTheChosenDepotsBills) {
    Connection& c = conn();
    Restore keep(gBlnDepot);
    gBlnDepot = true;
    c.execute(QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Annexe', 'Depot')"));
    c.execute(QStringLiteral("UPDATE TransactionMaster SET dcode = CASE WHEN Code IN (12, 13) THEN 2 ELSE 1 END "
                             "WHERE Code IN (11, 12, 13, 17)"));
    const auto restore = qScopeGuard([&c] {
        c.execute(QStringLiteral("UPDATE TransactionMaster SET dcode = NULL WHERE Code IN (11, 12, 13, 17)"));
        c.execute(QStringLiteral("DELETE FROM depot WHERE DCode = 2"));
    });
    auto* w = open(new frmRptDueDate, 505);
    ASSERT_TRUE(w->bcDpt->isEnabled());
    ASSERT_EQ(w->bcDpt->List(0), "Annexe") << "by name";
    const QString overdue = QStringLiteral("|") + daysSince(d(5, 31));
    const struct {
        QRadioButton* option;
        const char* depot;  // picked first; null: nothing picked
        QDate from, to;
        QStringList rows;
    } cases[] = {
        {w->optAllBills, nullptr, d(4, 1), d(4, 10),
         {"11|01/Apr/2026|Asha Medicals|01/May/2026|30", "17|05/Apr/2026|Delta Stores|10/Apr/2026|5"}},
        {w->optAllBills, "Annexe", d(4, 1), d(4, 10), {"12|10/Apr/2026|Beta Pharma|20/Apr/2026|10"}},
        {w->optDueBills, "Annexe", d(4, 1), d(5, 31), {"13|01/May/2026|Delta Stores|31/May/2026" + overdue}},
    };
    const QString allBillsHeading =
        "Report of All Bills Between 01/Apr/2026 & 10/Apr/2026 / Bill No|Bill Date|Party|Due Date|Due Days";
    const QString overDueHeading =
        "Over Due Bills between 01/Apr/2026 & 31/May/2026 / BillNo|Bill Date|Party|Due Date|Due Days";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.depot ? k.depot : "none");
        w->bcDpt->setListIndex(k.depot ? w->bcDpt->ListTextIndex(QString::fromLatin1(k.depot)) : -1);
        w->dtpPeriodFrom->setValue(k.from);
        w->dtpPeriodTo->setValue(k.to);
        QTest::mouseClick(k.option, Qt::LeftButton);
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
        ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
        EXPECT_EQ(w->bcDpt->Text(), k.depot ? k.depot : "Main Depot");
        EXPECT_EQ(reportRows(), k.rows);
        EXPECT_EQ(reportHeading(), k.option == w->optAllBills ? allBillsHeading : overDueHeading);
    }
}

TEST_F(DueDatesTest, WindowEnterMovesOnAndEscCloses) {
    auto* w = open(new frmRptDueDate, 505);
    const QPointer<frmRptDueDate> alive(w);
    w->activateWindow();
    w->dtpPeriodFrom->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(w->dtpPeriodTo->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == w->dtpPeriodTo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), w->cmdShow) << "Enter on the To date goes to Show";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << "Enter on Show does not press it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(alive.isNull()) << "Esc closes the window";
}
