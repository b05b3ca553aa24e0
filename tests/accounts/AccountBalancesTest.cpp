#include "AccountsFixture.h"
#include "DuesFixture.h"

#include "accounts/AccountBalances.h"
#include "accounts/DuesReports.h"
#include "accounts/frmBalances.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using AccountBalances::Variant;

class AccountBalancesTest : public DuesDbTest {
protected:
    static QString rowOf(const QList<AccountBalances::Row>& rows, const QString& name, Variant v) {
        for (const auto& r : rows)
            if (r.account == name) return AccountBalances::rowText(r, v);
        return QStringLiteral("<none>");
    }
    void show(frmBalances* w) {
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        pump();
    }
};

// Opening journals count in the opening balance and, outside the ledger
// variant, in the movement; estimations never count; lines before the period
// only in the closing.
TEST_F(AccountBalancesTest, FiguresOfEachVariant) {
    const auto all = AccountBalances::all(conn(), d(4, 1), d(4, 30));
    const auto ledger = [&](const char* code, const char* name, QDate from, QDate to) {
        return AccountBalances::rowText(
            AccountBalances::ledger(conn(), QString::fromLatin1(code), QString::fromLatin1(name), from, to),
            Variant::Ledger);
    };
    const struct {
        QString got;
        const char* expected;
    } cases[] = {
        {ledger("D3", "Fine Drugs", d(4, 1), d(4, 30)), "Fine Drugs|10.00Dr|0.00|0.00|15.00Dr"},
        {rowOf(all, "Fine Drugs", Variant::All), "Fine Drugs|10.00Dr|10.00|0.00|15.00Dr"},
        {ledger("T3", "Asha Medicals", d(4, 1), d(4, 30)), "Asha Medicals|0.00|500.50|0.00|500.50Dr"},
        {rowOf(all, "Asha Medicals", Variant::All), "Asha Medicals|0.00|500.50|0.00|500.50Dr"},
        {ledger("D1", "Delta Stores", d(4, 16), d(4, 16)), "Delta Stores|0.00|0.00|100.00|20.00Cr"},
        {rowOf(all, "Delta Stores", Variant::All), "Delta Stores|0.00|0.00|20.00|20.00Cr"},
        {ledger("NOPE", "Typed Name", d(4, 1), d(4, 30)), "Typed Name|0.00|0.00|0.00|0.00"},
        {ledger("D3", "Fine Drugs", d(4, 1), d(5, 31)), "Fine Drugs|10.00Dr|70.00|0.00|85.00Dr"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(AccountBalancesTest, GroupRowsAndTotals) {
    const auto rows = AccountBalances::group(conn(), 62, d(4, 12), d(4, 30));
    QStringList texts;
    for (const auto& r : rows) texts << AccountBalances::rowText(r, Variant::Group);
    EXPECT_EQ(texts, (QStringList{"Beta Pharma|0.00|0.00|0.00|200.00Dr", "Delta Stores|0.00||20.00|20.00Cr"}));
    EXPECT_EQ(AccountBalances::totalText(rows), "Total|0.00|0.00|20.00|180.00Dr");
    EXPECT_TRUE(AccountBalances::group(conn(), 27, d(4, 1), d(4, 30)).isEmpty());
}

TEST_F(AccountBalancesTest, WindowBuildsEachVariantAsReport193) {
    auto* w = open(new frmBalances, 504);
    EXPECT_TRUE(w->optAll->isChecked());
    EXPECT_FALSE(w->txtLedger->isEnabled());
    EXPECT_FALSE(w->bcGroup->isEnabled());
    EXPECT_EQ(w->dtpPeriodFrom->Value(), gPeriodFrom);
    w->dtpPeriodFrom->setValue(d(4, 12));
    w->dtpPeriodTo->setValue(d(4, 30));

    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmBalances::kReportId);
    const int ledgers = conn().scalar("SELECT COUNT(*) FROM AccountLedger").toInt();
    EXPECT_EQ(reportRows().size(), ledgers + 3);
    EXPECT_EQ(reportHeading(), "Account  balance report of all ledgers between 12/Apr/2026 and 30/Apr/2026 / "
                         "Account|Opening Balance|Debit|Credit|Closing Balance");

    QTest::mouseClick(w->optGroup, Qt::LeftButton);
    EXPECT_TRUE(w->bcGroup->isEnabled());
    w->bcGroup->setFocus();
    QTest::keyClicks(w->bcGroup->lineEdit(), "working companies");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(w->IntGrpCode, 62);
    EXPECT_EQ(reportHeading(), "Account  balance report of all ledgers under [ Working Companies ] between 12/Apr/2026 and "
                         "30/Apr/2026 / Account|Opening Balance|Debit|Credit|Closing Balance");
    EXPECT_EQ(reportRows(), (QStringList{"Beta Pharma|0.00|0.00|0.00|200.00Dr", "Delta Stores|0.00||20.00|20.00Cr",
                                         "||||", "Total|0.00|0.00|20.00|180.00Dr [bold]",
                                         AccountBalances::kRuleRow + " [bold]"}));
    EXPECT_EQ(rowBackgrounds(), (QList<int>{0, 0, 0, 14609389, 0})) << "the total row on light cream";

    QTest::mouseClick(w->optLedger, Qt::LeftButton);
    EXPECT_TRUE(w->txtLedger->isEnabled());
    w->txtLedger->setText("Delta Stores");
    show(w);
    ASSERT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(reportRows(), (QStringList{"Delta Stores|0.00|0.00|20.00|20.00Cr", "||||"}));
    EXPECT_EQ(reportHeading(), "Account  balance report of ledger [ Delta Stores ] between 12/Apr/2026 and 30/Apr/2026 / "
                         "Account|Opening|Debit|Credit|Balance");
}

TEST_F(AccountBalancesTest, ShowRefusesBadInputBeforeAnyViewerOpens) {
    auto* w = open(new frmBalances, 504);
    const auto viewers = [] {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(t)) ++n;
        return n;
    };
    const int before = viewers();
    w->dtpPeriodFrom->setValue(d(4, 30));
    w->dtpPeriodTo->setValue(d(4, 12));
    show(w);
    w->dtpPeriodFrom->setValue(d(4, 1));
    QTest::mouseClick(w->optLedger, Qt::LeftButton);
    w->txtLedger->setText("No Such Ledger");
    show(w);
    QTest::mouseClick(w->optGroup, Qt::LeftButton);
    w->bcGroup->setText("No Such Group");
    show(w);
    // A company without ledgers: all ledgers gives no report. (All is
    // clicked on its word: the button is wider than the word.)
    QTest::mouseClick(w->optAll, Qt::LeftButton, {}, QPoint(8, w->optAll->height() / 2));
    ASSERT_TRUE(w->optAll->isChecked());
    EXPECT_EQ(w->bcGroup->Text(), "") << "a group name of no group is emptied as the list is left";
    conn().execute("RENAME TABLE AccountLedger TO AccountLedgerAway");
    conn().execute("CREATE TABLE AccountLedger LIKE AccountLedgerAway");
    show(w);
    conn().execute("DROP TABLE AccountLedger");
    conn().execute("RENAME TABLE AccountLedgerAway TO AccountLedger");
    loginWithoutRights();
    show(w);
    EXPECT_EQ(messages, (QStringList{"From Date should be less than To Date", "Invalid Account Ledger entry",
                                     "Invalid Account Group entry", "No ledger", RightsHook::kNoRightMessage}));
    EXPECT_EQ(titles.first(), "Account Balance Report");
    EXPECT_EQ(viewers(), before);
}

// With All chosen the window gives that option the focus as it is activated.
// The ledger box takes a name only through the look-up list, F2 or any key
// typed in it opening the list, and only while Ledger is chosen.
TEST_F(AccountBalancesTest, FocusAndTheLedgerLookUp) {
    registerLookupLists({}, [this] { return new FakeLedgerList(conn()); });
    struct Unregister {
        ~Unregister() { registerLookupLists({}, {}); }
    } unregister;
    auto* w = open(new frmBalances, 504);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->optAll->hasFocus());
    QTest::keyClick(w->optAll, Qt::Key_F2);
    auto* list = static_cast<FakeLedgerList*>(gLedgerCache());
    EXPECT_EQ(list->shown, 0) << "F2 looks up only for the Ledger option";

    QTest::mouseClick(w->optLedger, Qt::LeftButton);
    w->txtLedger->setFocus();
    const struct {
        Qt::Key key;
        const char* pick;  // what the list returns; null: left with Esc
        const char* box;
        int shown;
    } steps[] = {
        {Qt::Key_F2, "Delta Stores", "Delta Stores", 1},
        {Qt::Key_A, nullptr, "", 2},
        {Qt::Key_B, "Fine Drugs", "Fine Drugs", 3},
        {Qt::Key_Return, nullptr, "Fine Drugs", 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.key));
        if (s.pick) list->picks.push_back(QString::fromLatin1(s.pick));
        QTest::keyClick(w->txtLedger, s.key);
        EXPECT_EQ(w->txtLedger->text(), s.box);
        EXPECT_EQ(list->shown, s.shown);
    }
    EXPECT_TRUE(w->cmdBrowse->hasFocus()) << "Enter moves on";
    w->dtpPeriodFrom->setValue(d(4, 1));
    w->dtpPeriodTo->setValue(d(4, 30));
    show(w);
    EXPECT_EQ(reportRows(), (QStringList{"Fine Drugs|10.00Dr|0.00|0.00|15.00Dr", "||||"}));

    // Esc in the ledger box closes the window and opens no look-up.
    const QPointer<frmBalances> alive(w);
    QApplication::setActiveWindow(w);
    w->txtLedger->setFocus();
    QTest::keyClick(w->txtLedger, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(list->shown, 3);
}

// In the main window's area the window's frame has a close button but neither
// a maximise nor a minimise button; other windows keep theirs.
TEST_F(AccountBalancesTest, ItsFrameHasNoMaximiseOrMinimiseButton) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QMdiSubWindow* balances = sbAddMdiChild(&area, new frmBalances);
    QMdiSubWindow* other = sbAddMdiChild(&area, new QWidget);
    balances->show();
    other->show();
    pump();
    const Qt::WindowFlags minMax = Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint;
    EXPECT_FALSE(balances->windowFlags() & minMax);
    EXPECT_TRUE(balances->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(balances->windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(other->windowFlags() & minMax, minMax);
}

TEST_F(AccountBalancesTest, IsRegisteredForTheAccountBalancesCommand) {
    registerDuesReports();
    QPointer<QWidget> w = WindowRegistry::window(QStringLiteral("frmBalances"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<frmBalances*>(w.data()));
    delete w.data();
    WindowRegistry::unregisterWindow(QStringLiteral("frmBalances"));
}
