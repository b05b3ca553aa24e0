#include "AgeingFixture.h"

#include "core/hooks/RightsHook.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/AgeingReports.h"
#include "reports/DueDaysReports.h"
#include "reports/FrmReport.h"
#include "reports/frmCrAgeingCrieteria.h"
#include "reports/frmDAgeingCrieteria.h"
#include "reports/frmRptDueDays.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QStringList items(const BCombo* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i) out << list->List(i);
    return out;
}

QList<bool> enabled(const QList<QLineEdit*>& boxes) {
    QList<bool> out;
    for (const QLineEdit* b : boxes) out << b->isEnabled();
    return out;
}

} // namespace

class AgeingWindowsTest : public AgeingFixture {
protected:
    // The window of the control active, as a click into it makes it (a pick
    // list's drop-down or a viewer may have taken that).
    static void activate(QWidget* control) {
        if (!control->window()->isActiveWindow()) {
            control->window()->activateWindow();
            pump();
        }
    }
    static void key(Qt::Key k) {
        activate(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), k);
        pump();
    }
    // The box's text replaced by typing, then the key.
    static void type(QLineEdit* box, const char* text, Qt::Key then) {
        activate(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, then);
        pump();
    }
    // An entry of a pick list chosen by typing its name and Enter.
    static void pick(BCombo* list, const QString& name) {
        activate(list);
        list->lineEdit()->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), name);
        activate(list);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        pump();
    }
    static void press(QPushButton* b) {
        activate(b);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        pump();
    }
    static void click(QAbstractButton* b) {
        activate(b);
        // On the indicator: a stretched option is hit only on its indicator and text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        pump();
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static QStringList rowsOf(const AgeingReport& r) { return stored(r); }
    static qint16 viewerId() { return FrmReport::current().model().WindowReportId; }
    static QString loadingLabel() {
        const auto* l = FrmReport::current().findChild<QLabel*>(QStringLiteral("lblLoading"));
        return l ? l->text() : QString();
    }
    // The last viewer's loading label reads "Loading...(n of n records)", CR LF, "100% Complete".
    static bool toldAllDone() {
        static const QRegularExpression all(QStringLiteral("^Loading\\.\\.\\.\\((\\d+) of (\\d+) records\\)\r\n100% Complete$"));
        const QRegularExpressionMatch m = all.match(loadingLabel());
        return m.hasMatch() && m.captured(1) == m.captured(2);
    }
};

// The debtors' window at load, its period entries and the checks of Show,
// driven by keys.
TEST_F(AgeingWindowsTest, DebtorWindowPeriodsAndChecks) {
    auto* w = open(new frmDAgeingCrieteria, 125);
    EXPECT_EQ(w->windowTitle(), "Debtor's Ageing");
    EXPECT_TRUE(w->optAgeing->isChecked());
    EXPECT_TRUE(w->optAcc->isChecked());
    EXPECT_FALSE(w->bcGroup->isEnabled());
    EXPECT_EQ(w->cboPeriod->currentText(), "Days");
    EXPECT_EQ(w->ncPeriodNos->text(), "4");
    ASSERT_EQ(w->ncPeriod.size(), 4);
    EXPECT_EQ(enabled(w->ncPeriod), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(w->ncPeriod[3]->text(), "60");
    EXPECT_TRUE(w->chkGreater->isChecked());
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 60 days");
    EXPECT_EQ(items(w->bcLedger), (QStringList{"Asha Medicals", "Bina Stores", "Zero Chemist"}));
    EXPECT_EQ(items(w->bcGroup), (QStringList{"Insurance Companies", "Sundry Debtors", "Town Debtors", "Working Companies"}));

    // 7 periods become 4; Enter moves on to the first.
    type(w->ncPeriodNos, "7", Qt::Key_Return);
    EXPECT_EQ(w->ncPeriodNos->text(), "4");
    EXPECT_EQ(focus(), w->ncPeriod[0]);
    // 2 periods: two boxes, the check box ticked again with the second's caption.
    w->chkGreater->setChecked(false);
    type(w->ncPeriodNos, "2", Qt::Key_Tab);
    EXPECT_EQ(enabled(w->ncPeriod), (QList<bool>{true, true, false, false}));
    EXPECT_TRUE(w->chkGreater->isEnabled());
    EXPECT_TRUE(w->chkGreater->isChecked());
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 30 days");
    // None: no box, the check box off but ticked, Enter goes to Show, which refuses.
    pick(w->bcLedger, "Asha Medicals");
    type(w->ncPeriodNos, "0", Qt::Key_Return);
    EXPECT_EQ(enabled(w->ncPeriod), (QList<bool>{false, false, false, false}));
    EXPECT_FALSE(w->chkGreater->isEnabled());
    EXPECT_TRUE(w->chkGreater->isChecked());
    EXPECT_EQ(focus(), w->cmdShow);
    key(Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"Invalid period entry."});
    EXPECT_EQ(titles, QStringList{"Debtor's Ageing"});
    EXPECT_EQ(focus(), w->ncPeriodNos);

    // Periods out of order: the earlier of the pair takes the focus.
    messages.clear();
    type(w->ncPeriodNos, "4", Qt::Key_Return);
    type(w->ncPeriod[2], "30", Qt::Key_Tab);
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Invalid period entry."});
    EXPECT_EQ(focus(), w->ncPeriod[1]);
    type(w->ncPeriod[2], "45", Qt::Key_Tab);
    // An empty first period becomes 1; Enter in the last goes to the check box.
    type(w->ncPeriod[0], "", Qt::Key_Tab);
    EXPECT_EQ(w->ncPeriod[0]->text(), "1");
    type(w->ncPeriod[3], "60", Qt::Key_Return);
    EXPECT_EQ(focus(), w->chkGreater);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->cmdShow);
    // The unit in the caption, and the last period after it is left.
    w->cboPeriod->setCurrentIndex(1);
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 60 week");
    type(w->ncPeriod[3], "120", Qt::Key_Tab);
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 120 week");

    // A group without a choice, and a ledger typed that no entry has.
    messages.clear();
    click(w->optGrp);
    EXPECT_TRUE(w->bcGroup->isEnabled());
    EXPECT_FALSE(w->bcLedger->isEnabled());
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Select a Debtor Group"});
    click(w->optAcc);
    pick(w->bcLedger, "Nobody");
    press(w->cmdShow);
    EXPECT_EQ(messages, (QStringList{"Select a Debtor Group", "Select a Ledger"}));
    EXPECT_TRUE(reports().isEmpty());
}

// Show builds the chosen report of the criteria on screen, for a ledger and
// for a group, as the viewer's rows; a report with nothing to show opens none.
TEST_F(AgeingWindowsTest, DebtorWindowShowsBothReports) {
    auto* w = open(new frmDAgeingCrieteria, 125);
    pick(w->bcLedger, "Asha Medicals");
    press(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(viewerId(), AgeingReports::kAgeWiseId);
    EXPECT_EQ(viewerRows(), rowsOf(AgeingReports::ageWiseBalance(conn(), criteria(AgeingSide::Debtors, "D1"))));
    EXPECT_EQ(FrmReport::current().RepFrm.data(), w);
    // The date and the ledger head the report once, the third line of its head.
    const ReportModel& m = FrmReport::current().model();
    EXPECT_EQ(m.bands.reportHeaderEnd, 3);
    EXPECT_EQ(m.grid.text(2, 0), "Date: 31/Mar/2026  Agewise balance of Asha Medicals");
    EXPECT_EQ(w->bytPeriodUnit, 1);
    EXPECT_EQ(w->intPeriods, 4);

    // Billwise for the whole group, Enter on the option moving on to its list.
    click(w->optBillwiseAgeing);
    click(w->optGrp);
    w->optGrp->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->bcGroup);
    pick(w->bcGroup, "Sundry Debtors");
    press(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(viewerId(), AgeingReports::kDebtorBillsId);
    EXPECT_EQ(viewerRows(),
              rowsOf(AgeingReports::billWiseAgeing(conn(), criteria(AgeingSide::Debtors, QString(), true))));
    EXPECT_EQ(reports().size(), 2);
    // Its loading label told every party of the group, the last as all done.
    EXPECT_TRUE(toldAllDone()) << loadingLabel().toStdString();

    // The zero-balance debtor's age-wise balance: "No Records", no viewer.
    click(w->optAgeing);
    click(w->optAcc);
    pick(w->bcLedger, "Zero Chemist");
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"No Records"});
    EXPECT_EQ(reports().size(), 2);
}

// The creditors' window: six periods, its own messages and the order of its
// checks, and both reports in weeks and months.
TEST_F(AgeingWindowsTest, CreditorWindowChecksAndReports) {
    auto* w = open(new frmCrAgeingCrieteria, 129);
    EXPECT_EQ(w->windowTitle(), "Creditor's Ageing");
    ASSERT_EQ(w->ncPeriod.size(), 6);
    EXPECT_EQ(enabled(w->ncPeriod), (QList<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(w->ncPeriod[4]->text().isEmpty());
    EXPECT_EQ(items(w->bcLedger), (QStringList{"Cipla Supply", "Medi Dist", "Quiet Traders"}));
    EXPECT_EQ(items(w->bcGroup), (QStringList{"Local Suppliers", "Sundry Creditors"}));

    // 9 periods become 6; the empty fifth is out of order before the ledger is asked for.
    type(w->ncPeriodNos, "9", Qt::Key_Tab);
    EXPECT_EQ(w->ncPeriodNos->text(), "6");
    EXPECT_EQ(enabled(w->ncPeriod), (QList<bool>{true, true, true, true, true, true}));
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Invalid period entry."});
    EXPECT_EQ(focus(), w->ncPeriod[3]);
    type(w->ncPeriodNos, "4", Qt::Key_Tab);
    press(w->cmdShow);
    type(w->ncPeriodNos, "0", Qt::Key_Tab);
    pick(w->bcLedger, "Cipla Supply");
    press(w->cmdShow);
    EXPECT_EQ(messages, (QStringList{"Invalid period entry.", "Select a Ledger ", "Invalid Period entry."}));
    EXPECT_EQ(titles.last(), "Creditor's Ageing");

    // The ledger's age-wise balance in months, then the group's bills in weeks.
    messages.clear();
    type(w->ncPeriodNos, "3", Qt::Key_Return);
    type(w->ncPeriod[0], "1", Qt::Key_Return);
    EXPECT_EQ(focus(), w->ncPeriod[1]);
    type(w->ncPeriod[1], "2", Qt::Key_Return);
    type(w->ncPeriod[2], "3", Qt::Key_Return);
    EXPECT_EQ(focus(), w->chkGreater);
    w->cboPeriod->setCurrentIndex(2);
    EXPECT_EQ(w->chkGreater->text(), "Show period greater than 3 month");
    press(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    AgeingCriteria months = criteria(AgeingSide::Creditors, "S1");
    months.unit = AgeingPeriods::Unit::Months;
    months.unitText = "Month";
    months.periodTexts = {"1", "2", "3"};
    months.bounds = {1, 2, 3};
    EXPECT_EQ(viewerRows(), rowsOf(AgeingReports::ageWiseBalance(conn(), months)));
    EXPECT_EQ(w->bytPeriodUnit, 3);

    click(w->optBillwiseAgeing);
    click(w->optGrp);
    pick(w->bcGroup, "Sundry Creditors");
    w->cboPeriod->setCurrentIndex(1);
    w->chkGreater->setChecked(false);
    press(w->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(viewerId(), AgeingReports::kCreditorBillsId);
    AgeingCriteria weeks = criteria(AgeingSide::Creditors, QString(), true);
    weeks.unit = AgeingPeriods::Unit::Weeks;
    weeks.unitText = "Week";
    weeks.periodTexts = {"1", "2", "3"};
    weeks.bounds = {1, 2, 3};
    weeks.greater = false;
    const QStringList want = rowsOf(AgeingReports::billWiseAgeing(conn(), weeks));
    EXPECT_EQ(viewerRows(), want);
    // Without the column of the older items, they fall in none.
    EXPECT_EQ(want.last(), "GRAND TOTAL||930.00|||500.00|0.00|-20.00 [bold]");
}

// The due-days window in either mode: Show does nothing without a list
// chosen, Enter moves on, and each list reaches the viewer under its own
// report id.
TEST_F(AgeingWindowsTest, DueDaysWindowInEitherMode) {
    auto* debtors = new frmRptDueDays;
    debtors->setProperty("blnDebitor", true);
    open(debtors, 124);
    EXPECT_EQ(debtors->windowTitle(), "Debtor's Due");
    EXPECT_EQ(debtors->dtpAsOn->Value(), today());
    press(debtors->cmdShow);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(reports().isEmpty());

    click(debtors->optDueBills);
    debtors->dtpAsOn->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), debtors->cmdShow);
    key(Qt::Key_Return);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(viewerId(), DueDaysReports::kDebtorsDueId);
    EXPECT_EQ(viewerRows(), rowsOf(DueDaysReports::dueBills(conn(), true, today(), false)));

    // Nothing due: "No record." and no viewer.
    debtors->dtpAsOn->setValue(QDate(2026, 3, 1));
    press(debtors->cmdShow);
    EXPECT_EQ(messages, QStringList{"No record."});
    EXPECT_EQ(titles, QStringList{"Debtor's Due"});
    EXPECT_EQ(reports().size(), 1);

    auto* creditors = new frmRptDueDays;
    creditors->setProperty("blnDebitor", false);
    creditors->setWindowTitle("Creditor's Due");
    open(creditors, 128);
    messages.clear();
    click(creditors->optOverDueBills);
    press(creditors->cmdShow);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(viewerId(), DueDaysReports::kOverDueId);
    EXPECT_EQ(viewerRows(), rowsOf(DueDaysReports::overDueBills(conn(), false, today())));
    EXPECT_EQ(viewerRows(), QStringList{"4|02/Mar/2026|Medi Dist|07/Mar/2026|24"});
    click(creditors->optDueBills);
    press(creditors->cmdShow);
    EXPECT_EQ(viewerId(), DueDaysReports::kCreditorsDueId);
    EXPECT_EQ(viewerRows(), rowsOf(DueDaysReports::dueBills(conn(), false, today(), false)));
    // The creditors' list told every bill it read in its viewer's loading label.
    EXPECT_TRUE(toldAllDone()) << loadingLabel().toStdString();

}

// Without the Show right each window refuses and opens no viewer.
TEST_F(AgeingWindowsTest, ShowNeedsTheShowRight) {
    auto* due = new frmRptDueDays;
    due->setProperty("blnDebitor", true);
    open(due, 124);
    click(due->optDueBills);
    auto* debtors = open(new frmDAgeingCrieteria, 125);
    pick(debtors->bcLedger, "Asha Medicals");
    auto* creditors = open(new frmCrAgeingCrieteria, 129);
    pick(creditors->bcLedger, "Cipla Supply");
    loginWithoutRights();
    for (QPushButton* show : {due->cmdShow, debtors->cmdShow, creditors->cmdShow}) press(show);
    EXPECT_EQ(messages, QStringList(3, RightsHook::kNoRightMessage));
    EXPECT_TRUE(reports().isEmpty());
}

// The public adjustment of a purchase bill: its own voucher's add/less lines,
// debits less credits; the due-days window says a failure and gives 0.
TEST_F(AgeingWindowsTest, PurchaseAdjustIsTheBillsAddLessLines) {
    conn().execute(QStringLiteral("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, blnAdjust) "
                                  "VALUES ('2026-02-28', 3, 'PI', 1, 'AD', 12.5, NULL, 1), "
                                  "('2026-02-28', 4, 'PI', 1, 'RO', NULL, 0.5, 1)"));
    auto* due = new frmRptDueDays;
    open(due, 128);
    auto* ageing = open(new frmCrAgeingCrieteria, 129);
    EXPECT_EQ(due->PurchaseAdjust(1, "Cipla Supply", "PI").toString(), "12");
    EXPECT_EQ(due->PurchaseAdjust(2, "Cipla Supply", "PI").toString(), "0");
    EXPECT_EQ(ageing->PurchaseAdjust("1").toString(), "12");
    conn().execute(QStringLiteral("DELETE FROM GeneralLedger WHERE VType = 'PI' AND VNo = 1 AND SlNo > 2"));
    conn().execute(QStringLiteral("RENAME TABLE GeneralLedger TO GeneralLedgerAway"));
    EXPECT_EQ(due->PurchaseAdjust(1, QString(), "PI").toString(), "0");
    conn().execute(QStringLiteral("RENAME TABLE GeneralLedgerAway TO GeneralLedger"));
    conn().clearErrors();
    gConn.clearErrors();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(titles, QStringList{"Debtor's Due"});
}
