#include "DuesFixture.h"

#include "accounts/Collections.h"
#include "accounts/DuesReports.h"
#include "accounts/frmRptColl.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Bills and their settlements on the books of DuesDbTest:
//   SI 41 Asha 10 Apr: 1000 less 10.40 additional discount, add/less +5 and
//         -0.25 on its own voucher (994.35); CR 1 400 and BR 2 100 settle it,
//         a CR line on the credit side names it too (not a settlement)
//   SI 42 Asha 11 Apr 300: CR 3 settles it in full
//   SI 43 Cash Box 11 Apr 70 (cash in hand)
//   SR 44 Asha 20 Apr 60: CP 5 pays 60; CP 6 pays 10 with a debit of 0 beside it
//   PI 45 Cipla 15 Apr 250.5: CP 7 pays 100
//   PR 46 Cipla 18 Apr 20: CR 9 takes 20
class CollectionsTest : public DuesDbTest {
public:
    static void SetUpTestSuite() {
        DuesDbTest::SetUpTestSuite();
        const struct {
            int code;
            const char* type;
            int vno;
            QDate date;
            const char* dr;
            const char* cr;
            const char* amt;
            const char* addDiscount;
        } bills[] = {
            {41, "SI", 41, d(4, 10), "T3", "T6", "1000", "10.40"}, {42, "SI", 42, d(4, 11), "T3", "T6", "300", ""},
            {43, "SI", 43, d(4, 11), "T1", "T6", "70", ""},        {44, "SR", 44, d(4, 20), "T6", "T3", "60", ""},
            {45, "PI", 45, d(4, 15), "T7", "T5", "250.5", ""},     {46, "PR", 46, d(4, 18), "T5", "T7", "20", ""},
        };
        for (const auto& b : bills) {
            bill(b.code, b.type, b.vno, b.date, b.dr, b.cr, b.amt);
            if (*b.addDiscount)
                conn().execute(QStringLiteral("UPDATE TransactionMaster SET AddDiscount = ? WHERE Code = ?"),
                               {QString::fromLatin1(b.addDiscount), b.code});
        }
        settling(d(4, 12), "CR", 1, "400", "", "SI", 41, "T3");
        settling(d(4, 13), "BR", 2, "100", "", "SI", 41, "T3");
        settling(d(4, 13), "CR", 2, "", "50", "SI", 41, "T3");
        settling(d(4, 11), "CR", 3, "300", "", "SI", 42, "T3");
        settling(d(4, 20), "CP", 5, "", "60", "SR", 44, "T3");
        settling(d(4, 21), "CP", 6, "0", "10", "SR", 44, "T3");
        settling(d(4, 16), "CP", 7, "", "100", "PI", 45, "T5");
        settling(d(4, 19), "CR", 9, "20", "", "PR", 46, "T5");
        // SI 41 books 994.35 to Asha: 1000 less the discount of 10.40 to sales,
        // 5 to interest and 0.25 from rent.
        conn().execute(QStringLiteral("UPDATE GeneralLedger SET DbAmt = CASE LedCode WHEN 'T3' THEN 994.35 END, "
                                      "CrAmt = CASE LedCode WHEN 'T6' THEN 989.60 END WHERE VType = 'SI' AND VNo = 41"));
        conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, "
                                      "blnAdjust) VALUES ('2026-04-10', 3, 'SI', 41, 'T9', NULL, 5, 1), "
                                      "('2026-04-10', 4, 'SI', 41, 'T8', 0.25, NULL, 1)"));
        BooksCheck::standRunningBalances(conn());
    }

protected:
    // A cash line naming the bill, and the voucher's other side on the party.
    static void settling(const QDate& date, const char* type, int vno, const char* dr, const char* cr,
                         const char* billType, int billNo, const char* party) {
        const auto amount = [](const char* a) { return *a ? QVariant(QString::fromLatin1(a)) : QVariant(); };
        conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, "
                                      "TVType, TVNo) VALUES (?, 1, ?, ?, 'T1', ?, ?, ?, ?)"),
                       {date, QString::fromLatin1(type), vno, amount(dr), amount(cr), QString::fromLatin1(billType),
                        billNo});
        conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) "
                                      "VALUES (?, 2, ?, ?, ?, ?, ?)"),
                       {date, QString::fromLatin1(type), vno, QString::fromLatin1(party), amount(cr), amount(dr)});
        BooksCheck::standRunningBalances(conn());
    }
    static QStringList texts(const Collections::Report& r) {
        QStringList out;
        for (const BookRow& row : r.rows) out << row.text + (row.bold ? QStringLiteral(" [bold]") : QString());
        return out;
    }
};

TEST_F(CollectionsTest, AdjustmentsOfABillByItsSide) {
    EXPECT_EQ(Collections::SalesAdjust(conn(), 41, "SI"), m("4.75"));
    EXPECT_EQ(Collections::PurchaseAdjust(conn(), 41, "SI"), m("-4.75"));
    EXPECT_EQ(Collections::SalesAdjust(conn(), 42, "SI"), m("0"));
}

TEST_F(CollectionsTest, VoucherWiseReport) {
    struct Case {
        const char* typed;
        const char* type;
        bool roundOff;
        QStringList rows;
    };
    const Case cases[] = {
        // Base less the discount, plus the add/less lines, rounded; only receipt-side lines settle.
        {"0041", "SI", true,
         {"0041|10/Apr/2026|Asha Medicals|994.00", "VNo|Date|Amount [bold]", "BR  2|13/Apr/2026|100.00|",
          "CR  1|12/Apr/2026|400.00|", "|Total Collection|500.00 [bold]", "|Balance|494.00 [bold]"}},
        {"41", "SI", false,
         {"41|10/Apr/2026|Asha Medicals|994.35", "VNo|Date|Amount [bold]", "BR  2|13/Apr/2026|100.00|",
          "CR  1|12/Apr/2026|400.00|", "|Total Collection|500.00 [bold]", "|Balance|494.35 [bold]"}},
        // Settled in full: no total and no balance.
        {"42", "SI", true, {"42|11/Apr/2026|Asha Medicals|300.00", "VNo|Date|Amount [bold]", "CR  3|11/Apr/2026|300.00|"}},
        // A cash bill has no bill row.
        {"43", "SI", false, {}},
        // A payment with a debit of 0 beside it does not settle a return.
        {"44", "SR", false,
         {"44|20/Apr/2026|Asha Medicals|60.00", "VNo|Date|Amount [bold]", "CP  5|20/Apr/2026|60.00|"}},
        // A purchase bill is rounded as its save rounds it; open with a payment.
        {"45", "PI", true,
         {"45|15/Apr/2026|Cipla Ltd|251.00", "VNo|Date|Amount [bold]", "CP  7|16/Apr/2026|100.00|",
          "|Total Collection|100.00 [bold]", "|Balance|151.00 [bold]"}},
        {"45", "PI", false,
         {"45|15/Apr/2026|Cipla Ltd|250.50", "VNo|Date|Amount [bold]", "CP  7|16/Apr/2026|100.00|",
          "|Total Collection|100.00 [bold]", "|Balance|150.50 [bold]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Collections::Report r = Collections::voucherReport(conn(), c.typed, c.type, c.roundOff);
        EXPECT_EQ(texts(r), c.rows);
    }
    const Collections::Report si = Collections::voucherReport(conn(), "0041", "SI", true);
    EXPECT_EQ(si.pageHeaders.value(0).text, "Collection Report of Sales Invoice Voucher No: 0041");
    EXPECT_EQ(si.captions, "VNo|Date|Customer|Amount");
    EXPECT_EQ(si.paperHeight, 8000);
    EXPECT_EQ(si.rows.value(2).aligns, "1$1$7$1$1");
    const Collections::Report pi = Collections::voucherReport(conn(), "45", "PI", false);
    EXPECT_EQ(pi.captions, "VNo|Date|Party|Amount");
    EXPECT_EQ(pi.rows.value(2).aligns, "1$1$7$7");

    // Open with nothing settled: "No Collection" with 0 and the whole bill as balance.
    bill(48, "PR", 48, d(4, 22), "T5", "T7", "12");
    EXPECT_EQ(texts(Collections::voucherReport(conn(), "48", "PR", false)),
              (QStringList{"48|22/Apr/2026|Cipla Ltd|12.00", "VNo|Date|Amount [bold]", "|No Collection|0.00 [bold]",
                           "|Balance|12.00 [bold]"}));
    removeVoucher("PR", 48);
    conn().execute("DELETE FROM TransactionDetail WHERE Code = 48");
    conn().execute("DELETE FROM TransactionMaster WHERE Code = 48");
}

TEST_F(CollectionsTest, PartyWiseReport) {
    const auto customer =
        Collections::partyReport(conn(), "T3", Collections::Customer, "Asha Medicals", d(4, 1), d(4, 30), false);
    ASSERT_TRUE(customer);
    EXPECT_EQ(texts(*customer),
              (QStringList{"SI  41|10/Apr/2026|994.35", "VNo|Date|Amount [bold]", "BR  2|13/Apr/2026|100.00",
                           "CR  1|12/Apr/2026|400.00", "|Total|500.00 [bold]", "", "SI  42|11/Apr/2026|300.00",
                           "VNo|Date|Amount [bold]", "CR  3|11/Apr/2026|300.00", "|Total|300.00 [bold]", "",
                           // a return's total as a plain number; a debit of 0 beside a payment still counts
                           "SR  44|20/Apr/2026|60", "VNo|Date|Amount [bold]", "CP  5|20/Apr/2026|60.00",
                           "CP  6|21/Apr/2026|10.00", "|Total|70.00 [bold]",
                           // 994.35 + 300 + 70 paid out on the return; 500 + 300 + 60
                           "|Total|1364.35 [bold]", "|Balance|504.35 [bold]"}));
    EXPECT_EQ(customer->pageHeaders.value(0).text, "Collection/Payment Report of Asha Medicals between");
    EXPECT_EQ(customer->pageHeaders.value(1).text, "01/Apr/2026 and 30/Apr/2026");
    EXPECT_EQ(customer->widths, "2000|2000|5500");

    const auto supplier =
        Collections::partyReport(conn(), "T5", Collections::Supplier, "Cipla Ltd", d(4, 1), d(4, 30), false);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(texts(*supplier),
              (QStringList{"PI 45|15/Apr/2026|250.500", "VNo|Date|Amount [bold]", "CP  7|16/Apr/2026|100.00",
                           "|Total|100.00 [bold]", "", "PR 46|18/Apr/2026|20.00", "VNo|Date|Amount [bold]",
                           "CR  9|19/Apr/2026|20.00", "|Total|20.00 [bold]", "",
                           // the receipt on the return lowers the grand total
                           "|Grand Total|230.50 [bold]", "|Balance|110.50 [bold]"}));
    EXPECT_EQ(supplier->rows.value(5).back, 0xB9D0DB);

    // Only a return in the period: variant B, starting with its empty row.
    const auto onlyReturn =
        Collections::partyReport(conn(), "T5", Collections::Supplier, "Cipla Ltd", d(4, 18), d(4, 18), false);
    ASSERT_TRUE(onlyReturn);
    EXPECT_EQ(onlyReturn->rows.value(0).text, "");
    EXPECT_EQ(onlyReturn->pageHeaders.size(), 1);
    EXPECT_EQ(onlyReturn->pageHeaders.value(0).text, "Payment Report of Cipla Ltd between 18/Apr/2026 and 18/Apr/2026");
    EXPECT_FALSE(onlyReturn->pageHeaders.value(0).bold);

    // An invoice without settlement, and no record at all.
    const auto open = Collections::partyReport(conn(), "T3", Collections::Customer, "Asha", d(4, 10), d(4, 10), false);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->rows.value(5).text, "|Total|994.35");
    EXPECT_FALSE(Collections::partyReport(conn(), "T4", Collections::Customer, "Beta", d(4, 1), d(4, 30), false));
}

TEST_F(CollectionsTest, WindowChecksAndShowsEachReport) {
    registerDuesReports();
    auto* w = qobject_cast<frmRptColl*>(WindowRegistry::window(QStringLiteral("frmRptColl")));
    ASSERT_TRUE(w);
    open(w, 0);
    EXPECT_EQ(w->bcVType->ListCount(), 4);
    // Customers first, then suppliers, each with its kind.
    const int asha = w->bcParty->ListTextIndex("Asha Medicals"), cipla = w->bcParty->ListTextIndex("Cipla Ltd");
    ASSERT_GE(asha, 0);
    ASSERT_GE(cipla, 0);
    EXPECT_LT(asha, cipla);
    EXPECT_EQ(w->bcParty->ItemData(asha), 0);
    EXPECT_EQ(w->bcParty->ItemData(cipla), 1);

    // The number box takes digits only.
    w->TxtVNo->setFocus();
    QTest::keyClicks(w->TxtVNo, "4a-1");
    EXPECT_EQ(w->TxtVNo->text(), "41");
    w->TxtVNo->clear();
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Enter a valid Voucher No"});
    QTest::keyClicks(w->TxtVNo, "41");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages.value(1), "Select a Voucher Type");
    w->bcVType->setListIndex(0);
    messages.clear();
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, 18);
    EXPECT_EQ(reportRows().value(0), "41|10/Apr/2026|Asha Medicals|994.35");

    // The party tab: a typed name that is no entry is emptied on leaving.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->stOption->setCurrentIndex(1);
    pump();
    w->bcParty->lineEdit()->setFocus();
    w->bcParty->setText("Nobody");
    QTest::keyClick(w->bcParty->lineEdit(), Qt::Key_Tab);
    pump();
    EXPECT_EQ(w->bcParty->Text(), "");
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"Select a Party Type"});
    w->bcParty->setListIndex(asha);
    w->dtpPeriodFrom->setValue(d(4, 30));
    w->dtpPeriodTo->setValue(d(4, 1));
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    EXPECT_EQ(messages.value(1), "From date greater than To date.");
    w->dtpPeriodFrom->setValue(d(4, 1));
    w->dtpPeriodTo->setValue(d(4, 30));
    messages.clear();
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, 19);
    EXPECT_EQ(reportRows().value(0), "SI  41|10/Apr/2026|994.35");
    // No bill in the period: "No record." and no viewer.
    FrmReport* last = &FrmReport::current();
    w->bcParty->setListIndex(w->bcParty->ListTextIndex("Beta Pharma"));
    QTest::mouseClick(w->cmdShow, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(&FrmReport::current(), last);
}

// Show runs only with the Show right of the menu the window acts under: not for
// a login without rights, nor for a window that acts under no menu.
TEST_F(CollectionsTest, ShowNeedsItsButtonRight) {
    registerDuesReports();
    auto* w = qobject_cast<frmRptColl*>(WindowRegistry::window(QStringLiteral("frmRptColl")));
    ASSERT_TRUE(w);
    open(w, 0);
    QTest::keyClicks(w->TxtVNo, "41");
    w->bcVType->setListIndex(0);
    FrmReport* last = &FrmReport::current();
    const auto pressRefused = [&](const char* who) {
        messages.clear();
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << who;
        EXPECT_EQ(&FrmReport::current(), last) << who;
    };
    loginWithoutRights();
    pressRefused("a login without rights");
    gUserId = QStringLiteral("admin");
    gEmpId = QStringLiteral("E0");
    RightsHook::actUnder(w, -1);
    pressRefused("a window under no menu");
}

// A return counts its add/less lines on the side its type books them: a sales
// return debits an added charge (the party is credited the more), a purchase
// return credits it (the party is debited the more), in both reports.
TEST_F(CollectionsTest, AReturnCountsItsAddLinesOnTheSideItsTypeBooksThem) {
    bill(71, "SR", 47, d(4, 27), "T6", "T3", "60");
    conn().execute("UPDATE GeneralLedger SET CrAmt = 62.50 WHERE VType = 'SR' AND VNo = 47 AND LedCode = 'T3'");
    bill(72, "PR", 49, d(4, 27), "T5", "T7", "20");
    conn().execute("UPDATE GeneralLedger SET DbAmt = 21.25 WHERE VType = 'PR' AND VNo = 49 AND LedCode = 'T5'");
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) VALUES "
                   "('2026-04-27', 3, 'SR', 47, 'T9', 2.50, NULL, 1), ('2026-04-27', 3, 'PR', 49, 'T9', NULL, 1.25, 1)");
    BooksCheck::standRunningBalances(conn());

    EXPECT_EQ(texts(Collections::voucherReport(conn(), "47", "SR", false)).value(0), "47|27/Apr/2026|Asha Medicals|62.50");
    EXPECT_EQ(texts(Collections::voucherReport(conn(), "49", "PR", false)).value(0), "49|27/Apr/2026|Cipla Ltd|21.25");
    const auto customer =
        Collections::partyReport(conn(), "T3", Collections::Customer, "Asha Medicals", d(4, 27), d(4, 27), false);
    ASSERT_TRUE(customer);
    EXPECT_EQ(texts(*customer).value(1), "SR  47|27/Apr/2026|62.5");
    const auto supplier =
        Collections::partyReport(conn(), "T5", Collections::Supplier, "Cipla Ltd", d(4, 27), d(4, 27), false);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(texts(*supplier).value(1), "PR 49|27/Apr/2026|21.25");

    removeVoucher("SR", 47);
    removeVoucher("PR", 49);
    conn().execute("DELETE FROM TransactionDetail WHERE Code IN (71, 72)");
    conn().execute("DELETE FROM TransactionMaster WHERE Code IN (71, 72)");
    BooksCheck::standDocumentsByHand(conn());
}
