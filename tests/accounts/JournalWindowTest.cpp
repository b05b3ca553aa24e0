#include "AccountsFixture.h"
#include "support/TestDollar.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"

#include "accounts/AccountsWindows.h"
#include "accounts/JournalStore.h"
#include "accounts/frmJourEntry.h"
#include "core/books/VoucherChecks.h"
#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "support/DayClosing.h"
#include "support/Restore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

class JournalWindowTest : public AccountsWindowTest {
protected:
    void SetUp() override {
        AccountsWindowTest::SetUp();
        conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName IN ('JE', 'JP', 'DR', 'CN')"));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('JE', 3, '0'), ('JP', 3, '0'), ('DR', 3, '0'), ('CN', 3, '0')"));
        for (const char* section : {"Journal Entry", "Journal Proper", "Debit Note", "Credit Note"})
            for (const char* k : {"Account", "Debit", "Credit", "Amount", "Comment"})
                sbSaveColWidths(QString::fromLatin1(section) + "\\ColWidths", QString::fromLatin1(k), 0);
    }
    void TearDown() override {
        AccountsWindowTest::TearDown();
        PrintHook::installed = nullptr;
        frmJourEntry::chooseLayoutFile = nullptr;
    }
    // The window its menu command opens, acting under that command's id.
    frmJourEntry* openWindow(const char* name, int menuId) {
        registerAccountsWindows();
        auto* w = qobject_cast<frmJourEntry*>(WindowRegistry::window(QString::fromLatin1(name)));
        for (const char* n : {"frmCashRcpt", "frmCashPay", "frmJourEntry", "frmJournalPro", "frmDbNote", "frmCrNote"})
            WindowRegistry::unregisterWindow(QString::fromLatin1(n));
        EXPECT_NE(w, nullptr);
        w = open(w, menuId);
        w->Form_Load();
        pump();
        return w;
    }
    static void type(const char* text) {
        QTest::keyClicks(focused(), QString::fromLatin1(text));
        pump();
    }
    // Picks the ledger in the current row's Account cell; the amount editor opens.
    void pick(frmJourEntry* w, const char* name) {
        list->picks.push_back(QString::fromLatin1(name));
        w->grid()->setFocus();  // the Account cell is current: the pick list opens
        pump();
    }
    static void click(QWidget* w, const char* button) {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
        pump();
    }
    static void recall(QWidget* w, int number) {
        auto* vno = child<NumericText>(w, "TxtVNo");
        vno->setFocus();
        vno->setText(QString::number(number));
        key(focused(), Qt::Key_Return);
    }
    static QString label(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }
    void chooseParty(QWidget* w, const char* picker, const char* name) {
        auto* p = child<BCombo>(w, picker);
        p->setFocus();
        pump();
        p->setListIndex(p->ListTextIndex(QString::fromLatin1(name)));
        key(focused(), Qt::Key_Return);  // on, as Tab
    }
};

TEST_F(JournalWindowTest, JournalEntryTypedByKeysBalancesBeforeItSaves) {
    auto* w = openWindow("frmJourEntry", 28);
    FlexGrid* g = w->grid();
    EXPECT_EQ(g->objectName(), "flxJourEntry");
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "1");
    EXPECT_EQ(g->TextMatrix(1, 0), "x");

    pick(w, "Alpha Stores");
    ASSERT_TRUE(child<NumericText>(w, "txtDebit")->isVisible());
    type("100");
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(g->Col(), w->colCredit());
    EXPECT_TRUE(child<NumericText>(w, "txtCredit")->isVisible());
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(focused(), child<QLineEdit>(w, "txtComment"));
    EXPECT_EQ(g->TextMatrix(1, 0), "");
    EXPECT_EQ(label(w, "lbltotdebit"), "100.00");
    EXPECT_EQ(label(w, "lbldiff"), "100.00");
    type("goods");

    // Save while it does not balance: refused, nothing written.
    click(w, "CmdSave");
    EXPECT_EQ(messages.last(), "Diffenrence is not 0. The Journal Entry cannot be saved.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);

    // Enter on the last comment adds a row proposing the balancing credit.
    g->setCol(w->colComment());
    pump();
    list->picks.push_back("City Bank");
    key(child<QLineEdit>(w, "txtComment"), Qt::Key_Return);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 2), "City Bank");
    EXPECT_EQ(g->TextMatrix(2, w->colCredit()), "100.00");
    key(focused(), Qt::Key_Return);  // no debit: on to the proposed credit
    ASSERT_EQ(g->Col(), w->colCredit());
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(label(w, "lbldiff"), "0.00");

    // A third row with both amounts stays incomplete and is left out after asking.
    g->setFocus();
    pump();
    list->picks.push_back("Beta Clinic");
    key(focused(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(g->Rows(), 4);
    type("5");
    key(focused(), Qt::Key_Right, Qt::ShiftModifier);
    type("5");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(3, 0), "x");

    child<QLineEdit>(w, "txtRemark")->setText("year end");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList({"The Rows 3 Can't be saved\r\nDo you want to continue ?"}));
    EXPECT_EQ(rows("SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt, Narration, Remark FROM GeneralLedger "
                   "WHERE VType = 'JE' AND VNo = 1 ORDER BY SlNo"),
              QStringList({"1|P1|[Journal Entry]|100.0000|-|goods|year end", "2|B1|[Journal Entry]|-|100.0000||year end"}));
    EXPECT_EQ(balanceOf("P1"), Money(100));
    EXPECT_EQ(balanceOf("B1"), Money(-100));
    EXPECT_TRUE(list->updated.contains("P1"));
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "2");
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_TRUE(w->blnNewVoucher);
}

// After a save the date box shows today's date, also where today lies
// outside the financial period.
TEST_F(JournalWindowTest, TheDateAfterASaveIsToday) {
    Restore<QDate, QDate> keep(gPeriodFrom, gPeriodTo);
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addDays(-1);
    auto* w = openWindow("frmJourEntry", 28);
    auto* date = child<DatePicker>(w, "dtJourdate");
    date->setValue(gPeriodTo);
    pick(w, "Alpha Stores");
    type("100");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    list->picks.push_back("City Bank");
    key(child<QLineEdit>(w, "txtComment"), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    ASSERT_EQ(label(w, "lbldiff"), "0.00");
    messages.clear();
    click(w, "CmdSave");
    ASSERT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'JE'"), 2) << messages.join('|').toStdString();
    EXPECT_EQ(date->Value(), QDate::currentDate());
}

// Clear shows today's date in each window of the frame, also where today lies
// outside the financial period.
TEST_F(JournalWindowTest, ClearShowsToday) {
    Restore<QDate, QDate> keep(gPeriodFrom, gPeriodTo);
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addDays(-1);
    const struct {
        const char* window;
        int menuId;
        const char* date;
    } windows[] = {
        {"frmJourEntry", 28, "dtJourdate"},
        {"frmJournalPro", 31, "dtJourdate"},
        {"frmDbNote", 30, "dtDate"},
        {"frmCrNote", 29, "dtDate"},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        auto* date = child<DatePicker>(w, win.date);
        date->setValue(gPeriodTo);
        click(w, "CmdClear");
        EXPECT_EQ(date->Value(), QDate::currentDate());
    }
}

TEST_F(JournalWindowTest, RecalledVouchersAreEditedDeletedAndGuardedByRights) {
    // Each window: a voucher saved, recalled by its number, edited to a new
    // amount, then deleted; the rights of its menu id are checked at each button.
    struct Case {
        const char* window;
        int menuId;
        const char* picker;  // notes
    };
    const QList<Case> cases = {
        {"frmJourEntry", 28, nullptr}, {"frmCrNote", 29, "bcAcc"}, {"frmDbNote", 30, "bcPartyAcc"}, {"frmJournalPro", 31, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("UPDATE AccountLedger SET Balance = 0");
        auto* w = openWindow(c.window, c.menuId);
        const QString type = w->config().type;
        const bool note = c.picker != nullptr;
        const bool journal = type == QLatin1String("JE");
        FlexGrid* g = w->grid();
        if (note) chooseParty(w, c.picker, "Alpha Stores");
        pick(w, "City Bank");
        QTest::keyClicks(focused(), "40");
        key(focused(), Qt::Key_Return);
        if (journal) {  // a balancing line
            key(focused(), Qt::Key_Return);  // past the credit
            list->picks.push_back("Beta Clinic");
            key(focused(), Qt::Key_Return, Qt::ShiftModifier);
            key(focused(), Qt::Key_Return);
            key(focused(), Qt::Key_Return);
        }
        messages.clear();
        click(w, "CmdSave");
        ASSERT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ?", {type}), journal || note ? 2 : 1)
            << messages.join(" / ").toStdString();
        const Money bank = balanceOf("B1");
        EXPECT_EQ(bank, note && type == QLatin1String("DR") ? Money(-40) : Money(40));

        recall(w, 1);
        EXPECT_FALSE(w->blnNewVoucher);
        EXPECT_EQ(g->TextMatrix(1, 2), "City Bank");
        EXPECT_FALSE(child<QPushButton>(w, "CmdSave")->isEnabled());
        if (note) {
            EXPECT_EQ(child<BCombo>(w, c.picker)->Text(), "Alpha Stores");
        }

        // Without rights no button acts.
        loginWithoutRights();
        for (const char* b : {"cmdedit", "CmdDelete", "CmdClear"}) {
            messages.clear();
            click(w, b);
            EXPECT_EQ(messages, QStringList({RightsHook::kNoRightMessage})) << b;
        }
        gUserId = "admin";
        gEmpId = "E0";
        EXPECT_FALSE(w->blnNewVoucher);

        // Edit: the first line's amount becomes 60 (a journal entry's second line follows).
        click(w, "cmdedit");
        EXPECT_TRUE(child<QPushButton>(w, "CmdSave")->isEnabled());
        for (int r = 1; r < g->Rows(); ++r) {
            const int col = w->colCredit() > 0 && !g->TextMatrix(r, w->colCredit()).isEmpty() ? w->colCredit() : w->colDebit();
            g->setTextMatrix(r, col, "60.00");
        }
        messages.clear();
        click(w, "CmdSave");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        EXPECT_EQ(balanceOf("B1"), bank.isNegative() ? Money(-60) : Money(60));
        EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = ?", {type}).toString(), "1");

        recall(w, 1);
        answers = {MsgBox::Yes};
        click(w, "CmdDelete");
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = ?", {type}), 0);
        EXPECT_EQ(balanceOf("B1"), Money(0));
        EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "1");
        w->close();
    }
}

// A recalled foreign-currency note keeps the rate it was saved with while its
// total changes and when it is saved again, though the stored rate has changed
// since; picking the currency again takes today's rate.
TEST_F(JournalWindowTest, RecalledNoteKeepsItsOwnExchangeRate) {
    Restore keep(gLocalCurrency, gBlnMultiCurrency);
    useTestDollar(conn());
    auto* w = openWindow("frmCrNote", 29);
    auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
    ASSERT_TRUE(currency->isVisible());
    const auto shown = [currency] {
        return QStringList({currency->conversionRate().toString(3), currency->lblExRate->text(),
                            currency->lblExNetAmt->text()});
    };
    currency->setListIndex(currency->ItemTextIndex("USX"));
    chooseParty(w, "bcAcc", "Alpha Stores");
    pick(w, "City Bank");
    QTest::keyClicks(focused(), "40");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "10.000"}));
    messages.clear();
    click(w, "CmdSave");
    ASSERT_EQ(count("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'CN'"), 2) << messages.join(" / ").toStdString();
    conn().execute("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX'");

    recall(w, 1);
    ASSERT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "10.000"})) << "recalled with its own rate";
    click(w, "cmdedit");
    FlexGrid* g = w->grid();
    g->setFocus();
    g->setRow(1);
    g->setCol(w->colDebit());
    pump();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(focused())) << "the amount editor opens";
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "60");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(shown(), QStringList({"4.000", "4", "15.000"})) << "the edited total converts at it";
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(rows("SELECT DISTINCT COALESCE(DbAmt, CrAmt), ExRate, CurrencyCode FROM GeneralLedger WHERE VType = 'CN'"),
              QStringList({"60.0000|4.0000|USX"}))
        << "saved again with its own rate; " << messages.join(" / ").toStdString();

    recall(w, 1);
    click(w, "cmdedit");
    // Picked the way a user does, with Up and Down in the list from another entry.
    BCombo* list = currency->bcCurrency;
    const int at = currency->ItemTextIndex("USX");
    list->setFocus();
    key(list, at > 0 ? Qt::Key_Up : Qt::Key_Down);
    key(list, at > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(currency->ListIndex(), at);
    EXPECT_EQ(shown(), QStringList({"5.000", "5", "12.000"})) << "a currency picked anew takes today's rate";
}

// Delete and a re-save act on the voucher the window recalled: once another
// desk deleted it and saved a new voucher under its number, both are refused
// and the other desk's voucher stays; recalled anew, it is saved again.
TEST_F(JournalWindowTest, DeleteAndSaveActOnTheRecalledVoucherOnly) {
    const auto journal = [](const char* debit, const char* credit, const char* amount) {
        JournalVoucher v;
        v.type = QStringLiteral("JE");
        v.date = QDate::currentDate();
        for (const char* led : {debit, credit}) {
            JournalLine l;
            l.ledCode = QString::fromLatin1(led);
            (led == debit ? l.debit : l.credit) = Money::fromText(QString::fromLatin1(amount));
            l.gridRow = int(v.lines.size()) + 1;
            v.lines << l;
        }
        return v;
    };
    const auto replace = [&](const char* amount) {
        ASSERT_TRUE(deleteJournal(conn(), QStringLiteral("JE"), 1).ok());
        qint32 taken = 0;
        ASSERT_TRUE(saveJournal(conn(), journal("P2", "B1", amount), true, &taken).ok());
        ASSERT_EQ(taken, 1);
    };
    const auto theirs = [] {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', LedCode, DbAmt, CrAmt) ORDER BY SlNo) FROM GeneralLedger "
                     "WHERE VType = 'JE' AND VNo = 1")
                   .toString() +
               value("SELECT GROUP_CONCAT(Balance ORDER BY LedCode) FROM AccountLedger").toString();
    };
    ASSERT_TRUE(saveJournal(conn(), journal("P1", "B1", "40"), true).ok());
    auto* w = openWindow("frmJourEntry", 28);

    recall(w, 1);
    ASSERT_FALSE(w->blnNewVoucher);
    replace("25");
    const QString before = theirs();
    messages.clear();
    answers = {MsgBox::Yes};
    click(w, "CmdDelete");
    EXPECT_EQ(messages.last(), voucherChangedDeleteText(1));
    EXPECT_EQ(theirs(), before) << "nothing deleted";

    click(w, "cmdedit");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList{voucherChangedText(1)});
    EXPECT_EQ(theirs(), before) << "nothing written";

    click(w, "CmdClear");
    recall(w, 1);
    click(w, "cmdedit");
    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'JE' AND VNo = 1").toInt(), 2);
    w->close();
}

TEST_F(JournalWindowTest, NotesPrintWhenSavedAndTheJournalChoosesItsLayout) {
    QStringList printed;
    PrintHook::installed = [&](QWidget* form, QWidget*, const QString&) {
        printed << form->objectName() + "/" + child<NumericText>(form, "TxtVNo")->Text() + "/" +
                       QString::number(count("SELECT COUNT(*) FROM GeneralLedger"));
    };
    // Another desk took credit note 1 meanwhile: the note is saved and printed as 2.
    auto* w = openWindow("frmCrNote", 29);
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "1");
    child<QCheckBox>(w, "chkPrint")->setChecked(true);
    chooseParty(w, "bcAcc", "Beta Clinic");
    pick(w, "City Bank");
    type("12.5");

    key(focused(), Qt::Key_Return);
    EXPECT_EQ(label(w, "lblTotal"), "12.50");
    {
        JournalVoucher other;  // its two lines: cash debited, the party credited
        other.type = QStringLiteral("CN");
        other.date = QDate::currentDate();
        other.partyCode = QStringLiteral("P1");
        other.partyName = QStringLiteral("Alpha Stores");
        JournalLine cash;
        cash.ledCode = QStringLiteral("CA");
        cash.ledName = QStringLiteral("Cash");
        cash.debit = Money(1);
        other.lines << cash;
        qint32 no = 0;
        ASSERT_TRUE(saveJournal(conn(), other, true, &no).ok());
        ASSERT_EQ(no, 1);
    }
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(printed, QStringList({"frmCrNote/2/4"}));
    EXPECT_EQ(messages, QStringList({"The credit note will be saved with voucher number 2"}));
    EXPECT_EQ(rows("SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'CN' AND VNo = 2 "
                   "ORDER BY SlNo"),
              QStringList({"1|B1|Beta Clinic|12.5000|-", "2|P2|City Bank|-|12.5000"}));
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "3");

    // F7 in the journal entry: slot 13, asked before replacing another file.
    auto* je = openWindow("frmJourEntry", 28);
    conn().execute("UPDATE layout SET filedest = ' /tmp/old.jnz' WHERE slno = 13");
    QString chosen = "/tmp/new.jnz";
    QStringList filters;
    frmJourEntry::chooseLayoutFile = [&](QWidget*, const QString&, const QString& filter) {
        filters << filter;
        return chosen;
    };
    child<QLineEdit>(je, "txtRemark")->setFocus();
    pump();
    answers = {MsgBox::Yes, MsgBox::No};
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages.last(), "You Already Specified a Format, Do You want to Set this as New Format ? ");
    EXPECT_EQ(value("SELECT TRIM(filedest) FROM layout WHERE slno = 13").toString(), "/tmp/old.jnz");
    key(focused(), Qt::Key_F7);  // Yes to both
    EXPECT_EQ(value("SELECT TRIM(filedest) FROM layout WHERE slno = 13").toString(), "/tmp/new.jnz");
    EXPECT_EQ(filters.first(), "Journal Entry &    (*.jnz)");
    chosen.clear();
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages.last(), "Selected file format is empty");
    loginWithoutRights();
    messages.clear();
    key(focused(), Qt::Key_F7);
    EXPECT_EQ(messages, QStringList({RightsHook::kNoRightMessage}));
}

// The notes' layout key counts on its release whatever modifiers are held;
// the journal entry's only on its own.
TEST_F(JournalWindowTest, LayoutKeyOfTheNotesCountsWithModifiersHeld) {
    frmJourEntry::chooseLayoutFile = [](QWidget*, const QString&, const QString&) {
        return QString("/tmp/l/held.lay");
    };
    const struct {
        const char* window;
        int menuId;
        int slot;
        Qt::KeyboardModifiers mods;
        const char* stored;
    } cases[] = {
        {"frmDbNote", 30, 15, Qt::ShiftModifier, "/tmp/l/held.lay"},
        {"frmCrNote", 29, 14, Qt::ControlModifier, "/tmp/l/held.lay"},
        {"frmCrNote", 29, 14, Qt::NoModifier, "/tmp/l/held.lay"},
        {"frmJourEntry", 28, 13, Qt::ShiftModifier, ""},
        {"frmJourEntry", 28, 13, Qt::NoModifier, "/tmp/l/held.lay"},
    };
    for (const auto& c : cases) {
        conn().execute("UPDATE layout SET filedest = NULL WHERE slno = ?", {c.slot});
        auto* w = openWindow(c.window, c.menuId);
        child<NumericText>(w, "TxtVNo")->setFocus();
        pump();
        key(focused(), Qt::Key_F7, c.mods);
        EXPECT_EQ(value("SELECT TRIM(filedest) FROM layout WHERE slno = ?", {c.slot}).toString(), c.stored)
            << c.window << " " << c.mods.toInt();
    }
}

TEST_F(JournalWindowTest, NoteChecksPartyNumberAndBudgetBeforeWriting) {
    Restore<quint8> keep(gExceedBudget);
    auto* w = openWindow("frmDbNote", 30);
    pick(w, "City Bank");
    type("10");
    key(focused(), Qt::Key_Return);

    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    auto* picker = child<BCombo>(w, "bcPartyAcc");
    const QList<Case> cases = {
        // A name no ledger bears is emptied, never kept with an old code.
        {"unknown party", [&] { picker->setText("Nobody Ltd"); }, "Invalid Party Account"},
        {"number past the counter",
         [&] {
             picker->setListIndex(picker->ListTextIndex("Alpha Stores"));
             child<NumericText>(w, "TxtVNo")->setText("5");
         },
         "Invalid voucher No"},
        {"over budget",
         [&] {
             child<NumericText>(w, "TxtVNo")->setText("1");
             gExceedBudget = 2;
             conn().execute("DELETE FROM BudgetDet");
             conn().execute("DELETE FROM BudgetMaster");
             conn().execute("INSERT INTO BudgetMaster (BCode, BName, StDate, EdDate) VALUES "
                            "(1, 'B', DATE_SUB(CURDATE(), INTERVAL 1 DAY), DATE_ADD(CURDATE(), INTERVAL 1 DAY))");
             conn().execute("INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (1, 0, 'P1', NULL, 5)");
         },
         "The Voucher will not be saved due to budget exceeding of Alpha Stores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        messages.clear();
        click(w, "CmdSave");
        EXPECT_EQ(messages, QStringList({c.message}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
    }
    gExceedBudget = 0;
    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(balanceOf("P1"), Money(10));
    EXPECT_EQ(balanceOf("B1"), Money(-10));
}

TEST_F(JournalWindowTest, DrillDownShowsTheJournalLockedAndDayClosingRefusesChanges) {
    JournalVoucher v;
    v.type = "JE";
    v.date = QDate::currentDate();
    JournalLine a, b;
    a.ledCode = "P1";
    a.debit = Money(25);
    b.ledCode = "P2";
    b.credit = Money(25);
    v.lines = {a, b};
    ASSERT_TRUE(saveJournal(conn(), v, true).ok());
    conn().execute("UPDATE AccountLedger SET LedName = 'Alpha Traders' WHERE LedCode = 'P1'");

    // As the report viewer does: the number into TxtVNo, then ShowRecord by name.
    auto* w = openWindow("frmJourEntry", 28);
    child<NumericText>(w, "TxtVNo")->setText("1");
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "ShowRecord"));
    pump();
    EXPECT_FALSE(w->blnNewVoucher);
    EXPECT_EQ(w->grid()->TextMatrix(1, 2), "Alpha Traders");
    EXPECT_EQ(label(w, "lbltotdebit"), "25.00");
    EXPECT_EQ(label(w, "lbldiff"), "0.00");
    EXPECT_TRUE(child<QPushButton>(w, "cmdedit")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "CmdPrint")->isEnabled());

    // After the day's closing only the administrator may change it.
    Restore<bool, QTime, QString> keep(gBlnDayClosing, gDayClosing, gUserId);
    gBlnDayClosing = true;
    gDayClosing = QTime(0, 0);
    gUserId = "clerk";  // still holding the buttons' rights
    if (midnightClosingLocksNow()) {
        for (const auto& [button, message] :
             QList<std::pair<const char*, const char*>>{{"cmdedit", "User has no right to edit this voucher"},
                                                        {"CmdDelete", "User has no right to delete this voucher"}}) {
            messages.clear();
            click(w, button);
            EXPECT_EQ(messages, QStringList({message}));
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 2);
    gUserId = "ADMIN";
    click(w, "cmdedit");
    EXPECT_TRUE(child<QPushButton>(w, "CmdSave")->isEnabled());
    gBlnDayClosing = false;
    gUserId = "admin";

    // A number with no voucher behind it proposes the next free one and clears nothing saved.
    click(w, "CmdClear");
    recall(w, 9);
    EXPECT_TRUE(w->blnNewVoucher);
    EXPECT_EQ(child<NumericText>(w, "TxtVNo")->Text(), "2");

    // Within the edit lock the voucher is shown and printed, not edited or deleted.
    Restore<bool, quint8, QString> lock(gBlnEditLock, gEditLockType, gBlockDate);
    gBlnEditLock = true;
    gEditLockType = 0;
    gBlockDate = QDate::currentDate().toString("dd/MMM/yyyy");
    click(w, "CmdClear");
    recall(w, 1);
    EXPECT_FALSE(w->blnNewVoucher);
    EXPECT_FALSE(child<QPushButton>(w, "cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "CmdDelete")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "CmdPrint")->isEnabled());
}

TEST_F(JournalWindowTest, OpeningBalanceEditedByKeysTurnsADebitIntoACreditAndKeepsAnAddedLine) {
    auto* w = openWindow("frmJournalPro", 31);
    FlexGrid* g = w->grid();
    EXPECT_EQ(g->objectName(), "flxJourproper");
    pick(w, "Alpha Stores");
    type("500");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    messages.clear();
    click(w, "CmdSave");  // one debit, nothing to balance it: saved all the same
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(balanceOf("P1"), Money(500));

    recall(w, 1);
    click(w, "cmdedit");
    g->setFocus();
    pump();
    g->setCol(w->colDebit());  // the debit editor over row 1
    pump();
    type("0");
    key(focused(), Qt::Key_Return);
    type("500");
    key(focused(), Qt::Key_Return);
    list->picks.push_back("Beta Clinic");
    key(focused(), Qt::Key_Return);  // Enter on the last comment: a new line, its ledger picked
    ASSERT_EQ(g->Rows(), 3);
    type("7");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT SlNo, LedCode, Particulars, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'JP' AND VNo = 1 "
                   "ORDER BY SlNo"),
              QStringList({"1|P1|[Opening Balance]|-|500.0000", "2|P2|[Opening Balance]|7.0000|-"}));
    EXPECT_EQ(balanceOf("P1"), Money(-500));
    EXPECT_EQ(balanceOf("P2"), Money(7));
    EXPECT_EQ(value("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'").toString(), "1");
}

// Enter in the opening balance's date goes into the grid: to the ledger list on
// a line without an account, to the Debit editor on one that has it, the
// amount then typed replacing the editor's text; a note's remark does the
// same. In the journal entry the date's Enter moves on as Tab.
TEST_F(JournalWindowTest, EnterInTheOpeningBalanceDateGoesIntoTheGrid) {
    auto* w = openWindow("frmJournalPro", 31);
    auto* date = child<DatePicker>(w, "dtJourdate");
    date->setFocus();
    pump();
    const int before = list->shown;
    list->picks.push_back("Alpha Stores");
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(list->shown, before + 1);
    EXPECT_EQ(w->grid()->TextMatrix(1, w->colAccount()), "Alpha Stores");
    ASSERT_TRUE(child<NumericText>(w, "txtDebit")->isVisible());
    ASSERT_TRUE(child<NumericText>(w, "txtDebit")->isAncestorOf(focused()) || child<NumericText>(w, "txtDebit") == focused());
    type("1234.57");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    messages.clear();
    click(w, "CmdSave");
    ASSERT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(balanceOf("P1"), Money::fromText("1234.57"));

    recall(w, 1);
    click(w, "cmdedit");
    ASSERT_TRUE(date->hasFocus() || date->isAncestorOf(focused()));
    const int shown = list->shown;
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(list->shown, shown);  // the line has its account: no list
    EXPECT_EQ(w->grid()->Col(), w->colDebit());
    EXPECT_TRUE(child<NumericText>(w, "txtDebit")->isVisible());

    // A note's remark goes into the grid the same way: the amount typed after
    // the pick replaces the editor's text.
    for (const auto& n : {std::pair{"frmDbNote", 30}, std::pair{"frmCrNote", 29}}) {
        SCOPED_TRACE(n.first);
        auto* note = openWindow(n.first, n.second);
        child<QLineEdit>(note, "txtRemark")->setFocus();
        pump();
        list->picks.push_back("City Bank");
        key(focused(), Qt::Key_Return);
        ASSERT_TRUE(child<NumericText>(note, "txtAmt")->isVisible());
        type("12.07");
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(note->grid()->TextMatrix(1, note->colDebit()), "12.07");
        answers = {MsgBox::No, MsgBox::No};
        note->close();
        pump();
        answers.clear();
    }

    auto* journal = openWindow("frmJourEntry", 28);
    auto* jdate = child<DatePicker>(journal, "dtJourdate");
    jdate->setFocus();
    pump();
    key(focused(), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(journal, "txtRemark")->hasFocus());
}

TEST_F(JournalWindowTest, OpeningBalanceRefusesAFutureDateBeforeAskingAboutLinesLeftOut) {
    auto* w = openWindow("frmJournalPro", 31);
    pick(w, "Alpha Stores");
    type("500");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);  // Enter on the comment: a new line, no ledger picked
    ASSERT_EQ(w->grid()->Rows(), 3);
    ASSERT_EQ(w->grid()->TextMatrix(2, 0), "x");
    child<DatePicker>(w, "dtJourdate")->setValue(QDate::currentDate().addDays(3));
    messages.clear();
    click(w, "CmdSave");
    EXPECT_EQ(messages, QStringList({" Transaction cannot be on a future date"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
}

// What the amount editor refuses on its keys it refuses however it is left: by
// Enter, or by Save straight away; Save never stores it. A letter typed into
// the amount ("1e5") refuses the value instead of leaving the 15 around it.
// An amount or comment typed and the focus moved to another control, by Tab
// or the mouse, is taken into its cell (the credit note keeps the amount as
// typed): the total and the line's mark follow.
TEST_F(JournalWindowTest, NoteLineTakesWhatItsEditorsHeldWhenTheFocusMovesOn) {
    const struct {
        const char* window;
        int menuId;
        const char* picker;
        const char* amountCell;  // the credit note keeps the amount as typed
    } notes[] = {{"frmDbNote", 30, "bcPartyAcc", "40.00"}, {"frmCrNote", 29, "bcAcc", "40"}};
    for (const auto& n : notes) {
        for (const bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(n.window) + (byMouse ? " mouse" : " Tab"));
            auto* w = openWindow(n.window, n.menuId);
            auto* picker = child<BCombo>(w, n.picker);
            const auto leave = [&] {
                if (byMouse) {
                    QTest::mouseClick(picker->lineEdit(), Qt::LeftButton);
                    pump();
                } else {
                    key(focused(), Qt::Key_Tab);
                }
            };
            pick(w, "City Bank");
            ASSERT_TRUE(child<NumericText>(w, "txtAmt")->isVisible());
            type("40");
            leave();
            EXPECT_FALSE(child<NumericText>(w, "txtAmt")->isVisible());
            EXPECT_EQ(w->grid()->TextMatrix(1, w->colDebit()), n.amountCell);
            EXPECT_EQ(w->grid()->TextMatrix(1, 0), "");
            EXPECT_EQ(label(w, "lblTotal"), "40.00");
            w->grid()->setFocus();
            w->grid()->setRow(1);
            w->grid()->setCol(w->colComment());
            pump();
            ASSERT_TRUE(child<QLineEdit>(w, "txtComment")->isVisible());
            type("freight");
            leave();
            EXPECT_EQ(w->grid()->TextMatrix(1, w->colComment()), "freight");
            answers = {MsgBox::No, MsgBox::No};
            w->close();
            pump();
            answers.clear();
        }
    }
}

// A note's ledger list left with Esc puts the focus on Save and leaves the
// line marked in its Account cell: from the grid taking the focus, and from a
// line Enter added after the last comment.
TEST_F(JournalWindowTest, ANotesLedgerListLeftWithEscGoesOnToSave) {
    const struct {
        const char* window;
        int menuId;
    } notes[] = {{"frmDbNote", 30}, {"frmCrNote", 29}};
    for (const auto& n : notes) {
        SCOPED_TRACE(n.window);
        auto* w = openWindow(n.window, n.menuId);
        FlexGrid* g = w->grid();
        g->setFocus();  // the list opens on the Account cell and is left with Esc
        pump();
        EXPECT_EQ(focused(), child<QPushButton>(w, "CmdSave"));
        EXPECT_EQ(g->Col(), w->colAccount());
        EXPECT_EQ(g->TextMatrix(1, 0), "x");

        pick(w, "City Bank");
        type("12.35");
        key(focused(), Qt::Key_Return);
        ASSERT_TRUE(child<QLineEdit>(w, "txtComment")->isVisible());
        const int shown = list->shown;
        key(focused(), Qt::Key_Return);  // a new line; its list left with Esc
        EXPECT_EQ(list->shown, shown + 1);
        ASSERT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), w->colAccount());
        EXPECT_EQ(g->TextMatrix(2, 0), "x");
        EXPECT_EQ(focused(), child<QPushButton>(w, "CmdSave"));
        EXPECT_EQ(label(w, "lblTotal"), "12.35");
        answers = {MsgBox::No, MsgBox::No};
        w->close();
        pump();
        answers.clear();
    }
}

// Shift+Delete keeps the column the line was left in: the landing line's
// amount editor opens (the Account cell only when the only line went). Right
// from a note's comment goes on to the next line's Account cell (its list
// opens), not past the last line; a journal's comment has nothing beside it.
TEST_F(JournalWindowTest, DeletingALineKeepsItsColumnAndANotesCommentGoesOnByRight) {
    const struct {
        const char* window;
        int menuId;
    } windows[] = {{"frmJourEntry", 28}, {"frmJournalPro", 31}, {"frmDbNote", 30}, {"frmCrNote", 29}};
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        FlexGrid* g = w->grid();
        const bool note = QLatin1String(win.window).endsWith(QLatin1String("Note"));
        const QStringList names = {"Cash", "City Bank", "Beta Clinic"};
        const QStringList codes = {"CA", "B1", "P2"};
        g->setRows(4);
        for (int r = 1; r <= 3; ++r) {
            g->setTextMatrix(r, 0, QString());
            g->setTextMatrix(r, 1, QString::number(r));
            g->setTextMatrix(r, w->colAccount(), names.at(r - 1));
            g->setTextMatrix(r, w->colDebit(), QStringLiteral("%1.25").arg(r));
            g->setTextMatrix(r, w->colCode(), codes.at(r - 1));
        }
        g->setFocus();
        g->setRow(2);
        g->setCol(w->colDebit());
        pump();
        const int shown = list->shown;
        key(focused(), Qt::Key_Delete, Qt::ShiftModifier);
        ASSERT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->TextMatrix(2, w->colAccount()), "Beta Clinic");
        EXPECT_EQ(g->TextMatrix(2, 1), "2");
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), w->colDebit());
        EXPECT_EQ(list->shown, shown) << "no ledger list for the landing line";
        EXPECT_TRUE(focused() && focused()->isVisible() && focused() != g);

        g->setRow(1);
        g->setCol(w->colComment());
        pump();
        ASSERT_TRUE(child<QLineEdit>(w, "txtComment")->isVisible());
        type("ok");
        key(focused(), Qt::Key_Right);  // a note's: the next line's ledger list opens, left with Esc
        EXPECT_EQ(g->TextMatrix(1, w->colComment()), note ? "ok" : "");
        EXPECT_EQ(g->Row(), note ? 2 : 1);
        EXPECT_EQ(g->Col(), note ? w->colAccount() : w->colComment());
        EXPECT_EQ(list->shown, shown + (note ? 1 : 0));
        EXPECT_EQ(g->TextMatrix(2, w->colAccount()), "Beta Clinic");
        g->setRow(2);
        g->setCol(w->colComment());
        pump();
        key(focused(), Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(g->Row(), 2) << "the last line";
        EXPECT_EQ(g->Col(), w->colComment());
        answers = {MsgBox::No, MsgBox::No};
        w->close();
        pump();
        answers.clear();
    }
}

// The question about the lines left out, as each window asks it: its text,
// icon and title. Answered No, nothing is saved.
TEST_F(JournalWindowTest, EachWindowAsksAboutTheLinesLeftOutInItsOwnBox) {
    const struct {
        const char* window;
        int menuId;
        const char* picker;  // notes: their party
        int icon;
        const char* title;
    } windows[] = {{"frmJourEntry", 28, nullptr, MsgBox::NoIcon, "Journal Entry"},
                   {"frmJournalPro", 31, nullptr, MsgBox::NoIcon, "Corvena"},
                   {"frmDbNote", 30, "bcPartyAcc", MsgBox::Information, "Debit Note"},
                   {"frmCrNote", 29, "bcAcc", MsgBox::Information, "Credit Note"}};
    QList<MsgBox::Request> asked;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        asked << r;
        return int(MsgBox::No);
    });
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        if (win.picker) chooseParty(w, win.picker, "Alpha Stores");
        FlexGrid* g = w->grid();
        // Two whole lines (a journal's balancing) and a third left without an amount.
        g->setRows(4);
        const QStringList names = {"Cash", "City Bank", "Beta Clinic"};
        const QStringList codes = {"CA", "B1", "P2"};
        for (int r = 1; r <= 3; ++r) {
            g->setTextMatrix(r, 0, r == 3 ? QStringLiteral("x") : QString());
            g->setTextMatrix(r, 1, QString::number(r));
            g->setTextMatrix(r, w->colAccount(), names.at(r - 1));
            g->setTextMatrix(r, w->colCode(), codes.at(r - 1));
        }
        g->setTextMatrix(1, w->colDebit(), "10.05");
        g->setTextMatrix(2, w->config().twoAmounts ? w->colCredit() : w->colDebit(), "10.05");
        w->FindDiffrence();
        asked.clear();
        click(w, "CmdSave");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, "The Rows 3 Can't be saved\r\nDo you want to continue ?");
        EXPECT_EQ(asked[0].buttons, MsgBox::YesNo);
        EXPECT_EQ(asked[0].icon, win.icon);
        EXPECT_EQ(asked[0].title, win.title);
        EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
        w->close();
        pump();
    }
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.text;
        return r.buttons == MsgBox::YesNo ? int(MsgBox::Yes) : int(MsgBox::Ok);
    });
}

// A line's comment typed by keys: the notes' comment takes at most 80
// characters, the journals' 100; what is past that is not taken.
TEST_F(JournalWindowTest, ALineCommentTakesAtMostItsWindowsLength) {
    const struct {
        const char* window;
        int menuId;
        int most;
    } windows[] = {{"frmDbNote", 30, 80}, {"frmCrNote", 29, 80}, {"frmJourEntry", 28, 100}, {"frmJournalPro", 31, 100}};
    const QString typed = QString(120, QLatin1Char('c'));
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        w->grid()->setFocus();
        w->grid()->setRow(1);
        w->grid()->setCol(w->colComment());
        pump();
        auto* comment = child<QLineEdit>(w, "txtComment");
        ASSERT_TRUE(comment->isVisible());
        QTest::keyClicks(comment, typed);
        key(comment, Qt::Key_Tab);
        EXPECT_EQ(w->grid()->TextMatrix(1, w->colComment()), typed.left(win.most));
        answers = {MsgBox::No, MsgBox::No};
        w->close();
        pump();
        answers.clear();
    }
}

// Each window's own face: the label of its date, the heading of its line
// numbers, the total of a new voucher (a
// note's stays empty), and how many characters its amount editors take (the
// opening balances' debit and credit 12).
TEST_F(JournalWindowTest, EachWindowLabelsItsDateAndBoundsItsAmountEditors) {
    const struct {
        const char* window;
        int menuId;
        const char* dateLabel;
        int most;
        const char* totalLabel;
        const char* newTotal;  // the total of a new voucher
        const char* slNoHeading;
    } windows[] = {{"frmDbNote", 30, "Date:", 14, "lblTotal", "", "Sl No:"},
                   {"frmCrNote", 29, "Date:", 14, "lblTotal", "", "Sl No:"},
                   {"frmJourEntry", 28, "Date", 14, "lbltotdebit", "0.00", "Sl No:"},
                   {"frmJournalPro", 31, "As on Date", 12, "lbltotdebit", "0.00", "SlNo."}};
    const QString typed = QStringLiteral("1234567.12345");  // 13 characters
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        QStringList labels;
        for (const QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QString::fromLatin1(win.dateLabel))) << labels.join(" / ").toStdString();
        EXPECT_EQ(label(w, win.totalLabel), QString::fromLatin1(win.newTotal));
        EXPECT_EQ(w->grid()->TextMatrix(0, 1), QString::fromLatin1(win.slNoHeading));
        QList<int> columns{w->colDebit()};
        if (win.most == 12) columns << w->colCredit();
        for (int col : columns) {
            w->grid()->setFocus();
            w->grid()->setRow(1);
            w->grid()->setCol(col);
            pump();
            const bool notes = QByteArray(win.window).contains("Note");
            auto* editor = child<NumericText>(w, notes ? "txtAmt" : col == w->colDebit() ? "txtDebit" : "txtCredit");
            ASSERT_TRUE(editor->isVisible()) << col;
            type(typed.toLatin1().constData());
            EXPECT_EQ(editor->Text(), typed.left(win.most)) << col;
            editor->setText(QString());
            key(focused(), Qt::Key_Tab);
        }
        answers = {MsgBox::No, MsgBox::No};
        w->close();
        pump();
        answers.clear();
    }
}

// The opening-balance journal and the notes keep their grid's widths per user
// as the window closes: a widened column comes back wider, one narrowed away
// at its design width. Ctrl+Alt+R (not with Shift) forgets them, telling so
// once, and the close that follows keeps nothing.
TEST_F(JournalWindowTest, EachWindowKeepsItsColumnWidthsUntilCtrlAltRForgetsThem) {
    const struct {
        const char* window;
        int menuId;
        const char* section;
        int last;  // the last column kept
    } windows[] = {{"frmJournalPro", 31, "Journal Proper", 5}, {"frmDbNote", 30, "Debit Note", 4}, {"frmCrNote", 29, "Credit Note", 4}};
    const auto closed = [&](QWidget* w) {
        answers = {MsgBox::No, MsgBox::No};
        w->close();
        pump();
        answers.clear();
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        auto* w = openWindow(win.window, win.menuId);
        const int account = w->grid()->ColWidth(2);
        const int last = w->grid()->ColWidth(win.last);
        w->grid()->setColWidth(2, account + 617);
        w->grid()->setColWidth(win.last, 0);
        closed(w);
        EXPECT_EQ(int(GiveColWidth(QString::fromLatin1(win.section) + "\\ColWidths", "Account")), account + 617);

        w = openWindow(win.window, win.menuId);
        EXPECT_EQ(w->grid()->ColWidth(2), account + 617);
        EXPECT_EQ(w->grid()->ColWidth(win.last), last);
        messages.clear();
        w->activateWindow();
        w->setFocus();
        pump();
        key(w, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('/').toStdString();
        key(w, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(messages, QStringList({"Restored column width will be applied to \r\nthe grid when you reopen the form"}));
        w->grid()->setColWidth(2, account + 900);
        closed(w);
        EXPECT_EQ(int(GiveColWidth(QString::fromLatin1(win.section) + "\\ColWidths", "Account")), 0);

        w = openWindow(win.window, win.menuId);
        EXPECT_EQ(w->grid()->ColWidth(2), account);
        closed(w);
    }
}

TEST_F(JournalWindowTest, AmountTheEditorRefusesIsNeverSaved) {
    const QString limit = QStringLiteral("Value entered is outside the permited limit");
    const struct {
        const char* typed;
        const char* stored;  // the amount saved; none: refused
    } cases[] = {
        {"99999999999", nullptr}, {"12345678901.5", nullptr}, {"1e5", nullptr}, {"10%", nullptr},
        {"9999999999.99", "9999999999.9900"}, {"1250.5", "1250.5000"},
    };
    auto* w = openWindow("frmDbNote", 30);
    auto* picker = child<BCombo>(w, "bcPartyAcc");
    for (const auto& c : cases) {
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (byEnter ? " Enter, then Save" : " Save at once"));
            conn().execute("DELETE FROM GeneralLedger");
            conn().execute("UPDATE AccountLedger SET Balance = 0");  // the running balances of no lines
            // A line left by the case before is given up; a refused amount is emptied
            // first, as Clear waits until the editor takes its entry.
            if (auto* left = child<NumericText>(w, "txtAmt"); left->isVisible() && left->isAncestorOf(focused())) {
                left->Text1->selectAll();
                QTest::keyClick(left->Text1, Qt::Key_Backspace);
            }
            answers = {MsgBox::No, MsgBox::No};
            click(w, "CmdClear");
            answers.clear();
            pick(w, "City Bank");
            ASSERT_TRUE(child<NumericText>(w, "txtAmt")->isVisible());
            type(c.typed);
            messages.clear();
            if (byEnter) {
                key(focused(), Qt::Key_Return);
                EXPECT_EQ(messages, c.stored ? QStringList{} : QStringList{limit});
                if (!c.stored) {
                    EXPECT_EQ(w->grid()->TextMatrix(1, w->colDebit()), QString());
                }
            }
            picker->setListIndex(picker->ListTextIndex("Alpha Stores"));
            click(w, "CmdSave");
            if (c.stored) {
                EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
                EXPECT_EQ(value("SELECT SUM(DbAmt) FROM GeneralLedger").toString(), QString(c.stored));
            } else {
                EXPECT_TRUE(messages.contains(limit)) << messages.join(" / ").toStdString();
                EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralLedger"), 0);
                auto* editor = child<NumericText>(w, "txtAmt");
                EXPECT_TRUE(editor->isVisible() && editor->isAncestorOf(focused()))
                    << "the editor keeps the value for another try";
            }
        }
    }
}

// A journal entry, and a credit and a debit note in a foreign currency, show
// and print what they were saved with once every exchange rate has changed,
// and saved again unchanged leave every table as it was.
TEST_F(JournalWindowTest, ARecalledVoucherShowsPrintsAndSavesWhatWasSaved) {
    Restore keep(gLocalCurrency, gBlnMultiCurrency);
    useTestDollar(conn());
    const struct {
        const char* window;
        int menuId, slot;
        const char* picker;  // notes
    } cases[] = {{"frmJourEntry", 28, 13, nullptr}, {"frmCrNote", 29, 14, "bcAcc"}, {"frmDbNote", 30, 15, "bcPartyAcc"}};
    for (const auto& c : cases) {
        QPointer<frmJourEntry> w;
        const auto recalled = [&] {
            delete w.data();
            w = openWindow(c.window, c.menuId);
            recall(w, 1);
        };
        checkRecalledAsSaved(conn(), {c.window,
                                      [&] {
                                          w = openWindow(c.window, c.menuId);
                                          auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr");
                                          if (currency) currency->setListIndex(currency->ItemTextIndex("USX"));
                                          if (c.picker) chooseParty(w, c.picker, "Alpha Stores");
                                          pick(w, "City Bank");
                                          type("40");
                                          key(focused(), Qt::Key_Return);
                                          if (!c.picker) {  // a balancing line, commented
                                              key(focused(), Qt::Key_Return);
                                              type("stock");
                                              list->picks.push_back("Beta Clinic");
                                              key(focused(), Qt::Key_Return);
                                              key(focused(), Qt::Key_Return);
                                              key(focused(), Qt::Key_Return);
                                          }
                                          child<QLineEdit>(w, "txtRemark")->setText("month end");
                                          messages.clear();
                                          click(w, "CmdSave");
                                          EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
                                      },
                                      [&] {
                                          recalled();
                                          if (w->blnNewVoucher) return QStringList();
                                          QStringList out = gridShown(*w->grid());
                                          for (const char* l : {"lbltotdebit", "lbltotcredit", "lbldiff", "lblTotal"})
                                              if (auto* label = child<QLabel>(w, l))
                                                  out << QString::fromLatin1(l) + '=' + label->text();
                                          if (auto* currency = child<CurrencyCvtr>(w, "CurrencyCvtr"))
                                              out << "rate=" + currency->conversionRate().toString()
                                                  << "converted=" + currency->lblExNetAmt->text();
                                          return out + printedVoucher(conn(), w, nullptr, c.slot);
                                      },
                                      [&] {
                                          recalled();
                                          click(w, "cmdedit");
                                          messages.clear();
                                          click(w, "CmdSave");
                                          EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
                                      }});
        delete w.data();
    }
}

// An amount typed with more decimals than the company keeps is saved as its
// cell shows it, and the balancing line the next row proposes is that figure.
TEST_F(JournalWindowTest, AnAmountTypedPastTheCompanysDecimalsIsSavedAsItsCellShowsIt) {
    auto* w = openWindow("frmJourEntry", 28);
    FlexGrid* g = w->grid();
    pick(w, "Alpha Stores");
    type("10.005");
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    const QString shown = g->TextMatrix(1, w->colDebit());
    ASSERT_EQ(shown, "10.01");  // a half rounds away from zero
    EXPECT_EQ(label(w, "lbltotdebit"), shown);

    list->picks.push_back("City Bank");
    key(child<QLineEdit>(w, "txtComment"), Qt::Key_Return);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, w->colCredit()), shown);
    key(focused(), Qt::Key_Return);
    key(focused(), Qt::Key_Return);
    EXPECT_EQ(label(w, "lbldiff"), "0.00");

    messages.clear();
    click(w, "CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
    EXPECT_EQ(rows("SELECT SlNo, LedCode, DbAmt, CrAmt FROM GeneralLedger WHERE VType = 'JE' AND VNo = 1 ORDER BY SlNo"),
              QStringList({"1|P1|" + shown + "00|-", "2|B1|-|" + shown + "00"}));
    EXPECT_EQ(balanceOf("P1"), Money::fromText(shown));
    EXPECT_EQ(balanceOf("B1"), -Money::fromText(shown));
}

// Every cell editor of the voucher grids (the journals, the opening balance,
// the notes): a scroll of the grid puts it away and writes nothing; leaving
// the cell afterwards, by a key, by a click on another control or on another
// cell, writes what it held through the cell's own path (the line's mark and
// the totals follow).
TEST_F(JournalWindowTest, WhatAGridEditorHeldAtAScrollReachesItsCellWhenTheCellIsLeft) {
    const struct {
        const char* window;
        int menuId;
        const char* amountEditor;
        const char* total;
    } windows[] = {{"frmJourEntry", 28, "txtDebit", "lbltotdebit"},
                   {"frmJournalPro", 31, "txtDebit", "lbltotdebit"},
                   {"frmDbNote", 30, "txtAmt", "lblTotal"},
                   {"frmCrNote", 29, "txtAmt", "lblTotal"}};
    for (const auto& win : windows) {
        for (const int leaveBy : {0, 1, 2}) {  // a key, a click on another control, a click on another cell
            const bool byMouse = leaveBy > 0;
            SCOPED_TRACE(std::string(win.window) + (leaveBy == 2 ? " click on another cell" : byMouse ? " click elsewhere" : " key"));
            auto* w = openWindow(win.window, win.menuId);
            FlexGrid* g = w->grid();
            pick(w, "Alpha Stores");
            auto* amount = child<NumericText>(w, win.amountEditor);
            ASSERT_TRUE(amount->isVisible());
            g->setRows(40);  // lines enough to scroll
            const auto scrollAway = [&](QWidget* editor) {
                const int top = g->TopRow();
                g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                pump();
                EXPECT_GT(g->TopRow(), top);
                EXPECT_FALSE(editor->isVisible());
            };
            const auto leave = [&] {
                if (leaveBy == 2) {
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->rect().center());
                    ASSERT_NE(g->Row(), 1);
                } else if (byMouse) {
                    auto* date = w->findChild<DatePicker*>("dtJourdate");
                    if (!date) date = w->findChild<DatePicker*>("dtDate");
                    ASSERT_TRUE(date);
                    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(8, date->height() / 2));
                    ASSERT_NE(focused(), g);
                } else {
                    ASSERT_EQ(focused(), g);
                    key(g, Qt::Key_Down);
                }
                pump();
            };
            const int col = g->Col();
            type("250");
            scrollAway(amount);
            EXPECT_EQ(g->TextMatrix(1, col), "") << "a scroll writes nothing";
            leave();
            EXPECT_EQ(g->TextMatrix(1, col), "250.00");
            EXPECT_EQ(g->TextMatrix(1, 0), "");
            EXPECT_EQ(label(w, win.total), "250.00");

            g->setFocus();
            g->setRow(1);
            g->setCol(w->colComment());
            pump();
            auto* comment = child<QLineEdit>(w, "txtComment");
            ASSERT_TRUE(comment->isVisible());
            type("freight");
            scrollAway(comment);
            EXPECT_EQ(g->TextMatrix(1, w->colComment()), "") << "a scroll writes nothing";
            leave();
            EXPECT_EQ(g->TextMatrix(1, w->colComment()), "freight");
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
            answers = {MsgBox::No, MsgBox::No};
            w->close();
            pump();
            answers.clear();
            messages.clear();
        }
    }
}

// The focus in a shown note: Enter in its number box gives Edit the focus (the
// debit note shows the note again first, the credit note only while no note is
// shown); the Up or Down key stepping to another note keeps the focus in the
// number box in both; an arrow button clicked onto a note gives the debit
// note's number box the focus, and leaves the credit note's on Edit.
TEST_F(JournalWindowTest, EnterAndTheArrowsInAShownNotesNumberSetTheFocusAsEachNoteDoes) {
    const struct {
        const char* window;
        int menuId;
        const char* picker;
        bool debit;
    } notes[] = {{"frmDbNote", 30, "bcPartyAcc", true}, {"frmCrNote", 29, "bcAcc", false}};
    for (const auto& n : notes) {
        SCOPED_TRACE(n.window);
        conn().execute("DELETE FROM GeneralLedger");
        conn().execute("UPDATE AccountLedger SET Balance = 0");
        auto* w = openWindow(n.window, n.menuId);
        const QString type = w->config().type;
        for (int i = 0; i < 2; ++i) {
            chooseParty(w, n.picker, "Alpha Stores");
            pick(w, "City Bank");
            QTest::keyClicks(focused(), QStringLiteral("4") + QString::number(i));
            pump();
            key(focused(), Qt::Key_Return);
            messages.clear();
            click(w, "CmdSave");
            ASSERT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
        }
        ASSERT_EQ(count("SELECT COUNT(DISTINCT VNo) FROM GeneralLedger WHERE VType = ?", {type}), 2);

        recall(w, 1);
        ASSERT_FALSE(w->blnNewVoucher);
        EXPECT_EQ(focused(), child<QPushButton>(w, "cmdedit"));
        // Another desk changes the note's comment: only a note shown again shows it.
        conn().execute("UPDATE GeneralLedger SET Narration = 'changed' WHERE VType = ? AND VNo = 1", {type});
        auto* vno = child<NumericText>(w, "TxtVNo");
        vno->setFocus();
        key(focused(), Qt::Key_Return);
        EXPECT_EQ(focused(), child<QPushButton>(w, "cmdedit"));
        EXPECT_EQ(w->grid()->TextMatrix(1, w->colComment()), n.debit ? "changed" : "");

        const auto inNumberBox = [vno](QWidget* now) { return now == vno || (now && vno->isAncestorOf(now)); };
        vno->setFocus();
        key(focused(), Qt::Key_Up);
        EXPECT_FALSE(w->blnNewVoucher);
        EXPECT_EQ(vno->Text(), "2");
        EXPECT_EQ(w->grid()->TextMatrix(1, w->colDebit()), "41.00");
        EXPECT_TRUE(inNumberBox(focused())) << (focused() ? focused()->objectName().toStdString() : "none");
        key(focused(), Qt::Key_Down);
        EXPECT_EQ(vno->Text(), "1");
        EXPECT_TRUE(inNumberBox(focused())) << (focused() ? focused()->objectName().toStdString() : "none");

        QTest::mouseClick(child<QToolButton>(w, "udVoucherUp"), Qt::LeftButton);
        pump();
        EXPECT_EQ(vno->Text(), "2");
        EXPECT_EQ(w->grid()->TextMatrix(1, w->colDebit()), "41.00");
        if (n.debit) {
            EXPECT_TRUE(inNumberBox(focused())) << (focused() ? focused()->objectName().toStdString() : "none");
        } else {
            EXPECT_EQ(focused(), child<QPushButton>(w, "cmdedit"));
        }
        w->close();
        pump();
    }
}
