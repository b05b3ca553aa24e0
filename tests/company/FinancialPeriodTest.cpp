#include "support/BooksCheck.h"
#include "CompanyFixtures.h"

#include "company/CompanyOpen.h"
#include "company/FinancialPeriod.h"
#include "company/MainWindowLink.h"
#include "company/frmNewCompany.h"
#include "company/frmPeriod.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/DatePicker.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

using FinancialPeriod::Check;

TEST(FinancialPeriod, DefaultPeriodAndToDate) {
    const struct {
        QDate today, from, to;
    } defaults[] = {{QDate(2025, 2, 10), QDate(2024, 4, 1), QDate(2025, 3, 31)},
                    {QDate(2025, 4, 1), QDate(2025, 4, 1), QDate(2026, 3, 31)},
                    {QDate(2025, 3, 31), QDate(2024, 4, 1), QDate(2025, 3, 31)},
                    {QDate(2025, 12, 31), QDate(2025, 4, 1), QDate(2026, 3, 31)}};
    for (const auto& d : defaults) {
        const auto p = FinancialPeriod::defaultPeriod(d.today);
        EXPECT_EQ(p.from, d.from) << d.today.toString().toStdString();
        EXPECT_EQ(p.to, d.to) << d.today.toString().toStdString();
    }
    EXPECT_EQ(FinancialPeriod::toDateFor(QDate(2024, 4, 1)), QDate(2025, 3, 31));
    EXPECT_EQ(FinancialPeriod::toDateFor(QDate(2024, 6, 15)), QDate(2025, 6, 14));
    EXPECT_EQ(FinancialPeriod::toDateFor(QDate(2024, 1, 1)), QDate(2024, 12, 31));
    EXPECT_FALSE(FinancialPeriod::toDateFor(QDate(2024, 2, 29)).has_value());
}

// The period after a closing one: a whole year gives a whole year (leap days
// wherever they fall), any other span as many days again.
TEST(FinancialPeriod, NextPeriodFollowsTheClosingOne) {
    const struct {
        QDate from, to, nextFrom, nextTo;
    } cases[] = {
        {QDate(2008, 4, 1), QDate(2009, 3, 31), QDate(2009, 4, 1), QDate(2010, 3, 31)},
        {QDate(2007, 4, 1), QDate(2008, 3, 31), QDate(2008, 4, 1), QDate(2009, 3, 31)},
        {QDate(2010, 4, 1), QDate(2011, 3, 31), QDate(2011, 4, 1), QDate(2012, 3, 31)},
        {QDate(2023, 3, 1), QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2025, 2, 28)},
        {QDate(2020, 2, 29), QDate(2021, 2, 28), QDate(2021, 3, 1), QDate(2022, 2, 28)},
        {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2027, 1, 1), QDate(2027, 12, 31)},
        {QDate(2026, 4, 1), QDate(2026, 9, 28), QDate(2026, 9, 29), QDate(2027, 3, 28)},
        {QDate(2026, 4, 1), QDate(2028, 3, 31), QDate(2028, 4, 1), QDate(2030, 4, 1)},
    };
    for (const auto& c : cases) {
        const FinancialPeriod::Period next = FinancialPeriod::nextPeriod(c.from, c.to);
        EXPECT_EQ(next.from, c.nextFrom) << c.from.toString().toStdString();
        EXPECT_EQ(next.to, c.nextTo) << c.from.toString().toStdString();
    }
}

class FinancialPeriodTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        conn().execute("DELETE FROM GeneralLedger");
        BooksCheck::standRunningBalances(conn());
        conn().execute("UPDATE ParamList SET ParamValue = '01/Apr/2026' WHERE ParamName = 'periodfrom'");
        conn().execute("UPDATE ParamList SET ParamValue = '31/Mar/2027' WHERE ParamName = 'periodto'");
        frmNewCompany::blnnewcomp = false;
    }
    void ledgerLine(const QDate& d) {
        conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                       "(?, 1, 'JE', 1, 'CA', 1, 0), (?, 2, 'JE', 1, 'SA', 0, 1)",
                       {d, d});
        BooksCheck::standRunningBalances(conn());
    }
};

TEST_F(FinancialPeriodTest, ChecksAgainstThePostedLedgerLines) {
    const QDate from(2024, 4, 1), to(2025, 3, 31);
    EXPECT_EQ(FinancialPeriod::check(conn(), from, to), Check::Ok);  // no lines
    EXPECT_EQ(FinancialPeriod::check(conn(), from, from), Check::FromNotBeforeTo);
    EXPECT_EQ(FinancialPeriod::check(conn(), to, from), Check::FromNotBeforeTo);
    ledgerLine(QDate(2024, 4, 1));
    ledgerLine(QDate(2025, 3, 31));
    EXPECT_EQ(FinancialPeriod::check(conn(), from, to), Check::Ok);  // lines on the first and last day
    EXPECT_EQ(FinancialPeriod::check(conn(), from.addDays(1), to), Check::TransactionsOutside);
    EXPECT_EQ(FinancialPeriod::check(conn(), from, to.addDays(-1)), Check::TransactionsOutside);
}

TEST_F(FinancialPeriodTest, SavedInOneFixedFormAndAllOrNothing) {
    const QLocale before = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FinancialPeriod::save(conn(), QDate(2024, 4, 1), QDate(2025, 3, 31));
    QLocale::setDefault(before);
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = 'periodfrom'").toString(), "01/Apr/2024");
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = 'periodto'").toString(), "31/Mar/2025");
    const auto p = FinancialPeriod::stored(conn());
    EXPECT_EQ(p.from, QDate(2024, 4, 1));
    EXPECT_EQ(p.to, QDate(2025, 3, 31));

    // Without the To row nothing is stored, not even From.
    conn().execute("DELETE FROM ParamList WHERE ParamName = 'periodto'");
    EXPECT_THROW(FinancialPeriod::save(conn(), QDate(2023, 4, 1), QDate(2024, 3, 31)), DbException);
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM ParamList WHERE ParamName = 'periodfrom'").toString(), "01/Apr/2024");
    conn().execute("INSERT INTO ParamList VALUES ('periodto', 6, '31/Mar/2027')");
}

// A main window with the status bar the windows write to.
struct FakeMain {
    FakeMain() {
        window.setObjectName("mdiOrbane");
        auto* bar = new QStatusBar(&window);
        bar->setObjectName("sbOrbane");
        window.setStatusBar(bar);
        for (int i = 1; i <= 4; ++i) {
            auto* l = new QLabel(&window);
            l->setObjectName(QStringLiteral("Panel%1").arg(i));
            bar->addWidget(l);
        }
        WindowRegistry::setMainWindow(&window);
    }
    ~FakeMain() { WindowRegistry::setMainWindow(nullptr); }
    QMainWindow window;
};

// A settings window with the edit-lock date picker.
QWidget* fakeSettings() {
    auto* w = new QWidget;
    w->setObjectName("frmSetting");
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto* picker = new DatePicker(w);
    picker->setObjectName("dtpEditLock");
    picker->setValue(QDate(2024, 3, 15));
    return w;
}

TEST_F(FinancialPeriodTest, WindowEditsAndSavesThePeriod) {
    FakeMain main;
    WindowRegistry::registerWindow("frmSetting", fakeSettings);
    MessageLog messages;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    ledgerLine(QDate(2024, 5, 1));

    HeldButtons held(QStringLiteral("SEDCHP"));
    auto* w = new frmPeriod;
    RightsHook::actUnder(w, 93);  // as Settings > Period opens it
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* from = w->findChild<DatePicker*>("dtpDate");
    auto* to = w->findChild<DatePicker*>("dtpTodate");
    auto* edit = w->findChild<QPushButton*>("cmdedit");
    auto* ok = w->findChild<QPushButton*>("CmdSave");
    EXPECT_EQ(from->Value(), QDate(2026, 4, 1));
    EXPECT_EQ(to->Value(), QDate(2027, 3, 31));
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(ok->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(edit->isEnabled());

    // The ledger line of May 2024 lies before the stored period: refused.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Transaction Exists Before or After the current period settings"});
    EXPECT_EQ(messages.seen.first().title, "Period Settings");

    // The user picks the year before by typing into the From picker; To follows.
    from->setFocus();
    from->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(from, "2024");
    QTest::keyClick(from, Qt::Key_Tab);  // the year typed is taken as the picker is left
    EXPECT_EQ(from->Value(), QDate(2024, 4, 1));
    EXPECT_EQ(to->Value(), QDate(2025, 3, 31));
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    EXPECT_EQ(gPeriodFrom, QDate(2024, 4, 1));
    EXPECT_EQ(gPeriodTo, QDate(2025, 3, 31));
    EXPECT_EQ(MainWindowLink::statusPanel(3), "Period: 01/Apr/2024 - 31/Mar/2025");
    EXPECT_EQ(FinancialPeriod::stored(conn()).from, QDate(2024, 4, 1));
    EXPECT_FALSE(ok->isEnabled());  // back in view mode
    // The settings window's edit-lock date moved into the new period.
    auto* settings = WindowRegistry::existingWindow("frmSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->findChild<DatePicker*>("dtpEditLock")->Value(), QDate(2024, 4, 1));
    delete settings;
    WindowRegistry::unregisterWindow("frmSetting");

    // Esc closes.
    QPointer<frmPeriod> guard(w);
    QTest::keyClick(w->findChild<QPushButton*>("cmdclose"), Qt::Key_Escape);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(FinancialPeriodTest, ANewCompanyIsOfferedTheDefaultPeriod) {
    MessageLog messages;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    frmNewCompany::blnnewcomp = true;
    frmPeriod w;
    const auto expected = FinancialPeriod::defaultPeriod(QDate::currentDate());
    EXPECT_EQ(w.findChild<DatePicker*>("dtpDate")->Value(), expected.from);
    EXPECT_EQ(w.findChild<DatePicker*>("dtpTodate")->Value(), expected.to);
    frmNewCompany::blnnewcomp = false;
}

}  // namespace
