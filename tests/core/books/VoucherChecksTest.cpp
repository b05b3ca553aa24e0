#include "core/numbers/Conversions.h"
#include "support/BooksCheck.h"
#include "core/state/ProgramState.h"
#include "core/books/VoucherChecks.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>

#include <tuple>

namespace {

// The program-state fields these checks read, put back after each test.
class VoucherState {
public:
    VoucherState()
        : saved_(gBlnDayClosing, gDayClosing, gBlnEditLock, gEditLockType, gEditLockDays, gBlockDate, gPeriodFrom,
                 gPeriodTo) {}
    ~VoucherState() {
        std::tie(gBlnDayClosing, gDayClosing, gBlnEditLock, gEditLockType, gEditLockDays, gBlockDate, gPeriodFrom,
                 gPeriodTo) = saved_;
    }

private:
    std::tuple<bool, QTime, bool, quint8, qint16, QString, QDate, QDate> saved_;
};

}  // namespace

// One rule for the closed day and its lock: clock times to the minute (a
// closing time of 06:00 PM closes nothing at 10:15 AM; midnight opens the day
// again), and only the administrator's login, not its employee id, is exempt.
TEST(VoucherChecks, DayClosingLockComparesClockTimesAndExemptsTheAdministratorLogin) {
    VoucherState state;
    const struct {
        const char* user;
        bool on;
        QTime closing, now;
        bool locked;
    } cases[] = {
        {"clerk", true, QTime(18, 0), QTime(10, 15), false},    {"clerk", true, QTime(18, 0), QTime(18, 0, 59), false},
        {"clerk", true, QTime(18, 0), QTime(18, 1), true},      {"clerk", true, QTime(18, 0), QTime(0, 5), false},
        {"clerk", true, QTime(9, 30), QTime(10, 0), true},      {"clerk", false, QTime(9, 30), QTime(10, 0), false},
        {"clerk", true, QTime(), QTime(23, 59), false},         {"Admin", true, QTime(9, 30), QTime(23, 0), false},
        {" aDMIN  ", true, QTime(9, 30), QTime(23, 0), false},  {"E0", true, QTime(9, 30), QTime(23, 0), true},
        {"", true, QTime(9, 30), QTime(23, 0), true},           {"Admins", true, QTime(9, 30), QTime(23, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.closing.toString().toStdString() + " at " +
                     c.now.toString().toStdString());
        EXPECT_EQ(dayClosingLocks(QString::fromLatin1(c.user), c.on, c.closing, c.now), c.locked);
        // The windows' form reads the company's settings and the logged-in user.
        gBlnDayClosing = c.on;
        gDayClosing = c.closing;
        Restore keepUser(gUserId);
        gUserId = QString::fromLatin1(c.user);
        EXPECT_EQ(dayClosingLocks(c.now), c.locked);
        EXPECT_EQ(afterDayClosing(c.now), dayClosedAt(c.on, c.closing, c.now));
    }
}

TEST(VoucherChecks, DayClosingMovesTodaysVoucherToTomorrow) {
    VoucherState state;
    gBlnDayClosing = true;
    gDayClosing = QTime(18, 30);
    const QDate today(2024, 3, 10);
    struct Case {
        QDate voucher;
        QTime now;
        QDate expected;
    } cases[] = {
        {today, QTime(18, 30, 59), today},                 // the same minute is not later
        {today, QTime(18, 31), today.addDays(1)},
        {today.addDays(-1), QTime(23, 0), today.addDays(-1)},
        {today.addDays(1), QTime(23, 0), today.addDays(1)},
        {today, QTime(9, 0), today},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voucherDateAfterClosing(c.voucher, QDateTime(today, c.now)), c.expected) << c.now.toString().toStdString();
    gBlnDayClosing = false;
    EXPECT_EQ(voucherDateAfterClosing(today, QDateTime(today, QTime(23, 59))), today);
}

TEST(VoucherChecks, ALateSaveShowsTheMovedDateOnAPrintingWindow) {
    VoucherState state;
    gBlnDayClosing = true;
    gDayClosing = QTime(18, 30);
    gPeriodFrom = QDate(2024, 1, 1);
    gPeriodTo = QDate(2024, 12, 31);
    const QDate today(2024, 3, 10);
    const QDateTime late(today, QTime(20, 0));

    QWidget window;
    auto* print = new QCheckBox(&window);
    print->setObjectName("chkPrint");
    auto* picker = new DatePicker(&window);
    picker->setObjectName("dtpDate");
    sbSetPeriodPicker(picker, formatDate(today), today);

    print->setChecked(false);
    EXPECT_EQ(ChkVoucherDate(today, &window, late), today.addDays(1));
    EXPECT_EQ(picker->Value(), today);  // box clear: only the result moves
    print->setChecked(true);
    EXPECT_EQ(ChkVoucherDate(today, &window, late), today.addDays(1));
    EXPECT_EQ(picker->Value(), today.addDays(1));

    sbSetPeriodPicker(picker, formatDate(today), today);
    window.setObjectName("frmStockTransfer");
    EXPECT_EQ(ChkVoucherDate(today, &window, late), today.addDays(1));
    EXPECT_EQ(picker->Value(), today);

    // A window without the controls: the failure is shown and the zero date comes back.
    QStringList shown;
    auto previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown << r.title;
        return int(MsgBox::Ok);
    });
    QWidget bare;
    EXPECT_EQ(ChkVoucherDate(today, &bare, late), QDate(1899, 12, 30));
    EXPECT_EQ(shown, QStringList{"Corvena"});
    MsgBox::setHandler(previous);
}

TEST(VoucherChecks, PeriodDates) {
    VoucherState state;
    gPeriodFrom = QDate(2008, 4, 1);
    gPeriodTo = QDate(2009, 3, 31);
    EXPECT_EQ(GivePeriodDate("15/Mar/2008"), "01/04/2008");
    EXPECT_EQ(GivePeriodDate("15/Apr/2009"), "31/03/2009");
    EXPECT_EQ(GivePeriodDate("31/Mar/2009"), "31/Mar/2009");
    EXPECT_EQ(*parseDate(GivePeriodDate("1/1/2000")), gPeriodFrom);  // callers read the text back
    EXPECT_THROW(GivePeriodDate("no date"), ConversionError);
    // The same for dates, ends included.
    EXPECT_EQ(GivePeriodDate(QDate(2008, 3, 31)), gPeriodFrom);
    EXPECT_EQ(GivePeriodDate(QDate(2008, 4, 1)), QDate(2008, 4, 1));
    EXPECT_EQ(GivePeriodDate(QDate(2008, 10, 2)), QDate(2008, 10, 2));
    EXPECT_EQ(GivePeriodDate(QDate(2009, 3, 31)), QDate(2009, 3, 31));
    EXPECT_EQ(GivePeriodDate(QDate(2009, 4, 1)), gPeriodTo);
    EXPECT_THROW(GivePeriodDate(QDate()), ConversionError);
}

TEST(VoucherChecks, PeriodPicker) {
    VoucherState state;
    gPeriodFrom = QDate(2008, 4, 1);
    gPeriodTo = QDate(2009, 3, 31);
    struct Case {
        const char* text;
        QDate today;
        QDate min, max, value;
    } cases[] = {
        {"", QDate(2010, 1, 1), gPeriodFrom, gPeriodTo, gPeriodTo},
        {"", QDate(2000, 1, 1), gPeriodFrom, gPeriodTo, gPeriodFrom},
        {"", QDate(2008, 7, 9), gPeriodFrom, gPeriodTo, QDate(2008, 7, 9)},
        {"10/Jan/2009", QDate(2010, 1, 1), gPeriodFrom, gPeriodTo, QDate(2009, 1, 10)},
        {"10/Jan/2008", QDate(2010, 1, 1), QDate(2008, 1, 10), gPeriodTo, QDate(2008, 1, 10)},
        {"10/Jan/2010", QDate(2010, 1, 1), gPeriodFrom, QDate(2010, 1, 10), QDate(2010, 1, 10)},
        {"rubbish", QDate(2010, 1, 1), QDate(1899, 12, 30), QDate(4637, 11, 25), gPeriodFrom},
    };
    for (const auto& c : cases) {
        const PeriodPickerState s = periodPickerSteps(QString::fromLatin1(c.text), c.today);
        EXPECT_EQ(s.minDate, c.min) << c.text;
        EXPECT_EQ(s.maxDate, c.max) << c.text;
        EXPECT_EQ(s.value, c.value) << c.text;
        // The real picker, starting from a narrow range elsewhere, ends the same.
        DatePicker picker;
        picker.setMinDate(QDate(2020, 1, 1));
        picker.setMaxDate(QDate(2020, 12, 31));
        picker.setValue(QDate(2020, 6, 1));
        sbSetPeriodPicker(&picker, QString::fromLatin1(c.text), c.today);
        EXPECT_EQ(picker.MinDate(), c.min) << c.text;
        EXPECT_EQ(picker.MaxDate(), c.max) << c.text;
        EXPECT_EQ(picker.Value(), c.value) << c.text;
    }
}

class VoucherChecksDbTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().clearErrors();
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("DELETE FROM TransactionDetail");
        conn().execute("DELETE FROM TransactionMaster");
        BooksCheck::standRunningBalances(conn());
    }
    VoucherState state;
};

TEST_F(VoucherChecksDbTest, EditLockByBlockDate) {
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = "31/Mar/2008";
    const QDate today(2008, 6, 1);
    EXPECT_TRUE(ChkEditLock(conn(), "31/Mar/2008", today));
    EXPECT_TRUE(ChkEditLock(conn(), "01/Jan/2008", today));
    EXPECT_FALSE(ChkEditLock(conn(), "01/Apr/2008", today));
    EXPECT_TRUE(ChkEditLock(conn(), "not a date", today));
    for (const char* block : {"", "rubbish"}) {
        gBlockDate = block;
        EXPECT_TRUE(ChkEditLock(conn(), "01/Apr/2030", today)) << block;
    }
    gBlnEditLock = false;
    EXPECT_FALSE(ChkEditLock(conn(), "01/Jan/2008", today));
}

TEST_F(VoucherChecksDbTest, EditLockByDays) {
    gBlnEditLock = true;
    gEditLockType = 1;
    gEditLockDays = 0;
    const QDate today(2024, 3, 20);
    EXPECT_TRUE(ChkEditLock(conn(), formatDate(today), today));  // no postings: today, 0 days
    EXPECT_FALSE(ChkEditLock(conn(), formatDate(today.addDays(1)), today));

    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode) VALUES ('2024-03-10', 1, 'JE', 1, 'CA')");
    gEditLockDays = 3;
    EXPECT_TRUE(ChkEditLock(conn(), "07/Mar/2024", today));
    EXPECT_FALSE(ChkEditLock(conn(), "08/Mar/2024", today));

    // A failing query locks.
    conn().execute("RENAME TABLE GeneralLedger TO gl_away");
    EXPECT_TRUE(ChkEditLock(conn(), "01/Jan/2030", today));
    conn().execute("RENAME TABLE gl_away TO GeneralLedger");
    EXPECT_FALSE(conn().hasErrors());
}

TEST_F(VoucherChecksDbTest, VoucherNumbers) {
    conn().execute("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate) VALUES (1, 'SI', 12, '2024-01-01'), "
                   "(2, 'PI', 0, '2024-01-01')");
    conn().execute("INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (1, 1, 'P1', 'B1', 1), "
                   "(2, 1, 'P1', 'B1', 1)");
    conn().execute("INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                   "('2024-01-01', 1, 'SI', 12, 'CA', 10, 0), ('2024-01-01', 2, 'SI', 12, 'SA', 0, 10), "
                   "('2024-01-01', 1, 'PI', 0, 'PA', 10, 0), ('2024-01-01', 2, 'PI', 0, 'CA', 0, 10)");
    BooksCheck::standRunningBalances(conn());
    EXPECT_TRUE(IsVoucher(conn(), "12", "SI"));
    EXPECT_TRUE(IsVoucher(conn(), "12A", "SI"));
    EXPECT_TRUE(IsVoucher(conn(), 12, "SI"));
    EXPECT_FALSE(IsVoucher(conn(), "12", "PI"));
    EXPECT_FALSE(IsVoucher(conn(), "13", "SI"));
    EXPECT_FALSE(IsVoucher(conn(), "12.5", "SI"));
    EXPECT_TRUE(IsVoucher(conn(), "A12", "PI"));  // no leading digits: number 0
}
