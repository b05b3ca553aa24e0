#include "AccountsFixture.h"

#include "accounts/AccountsWindows.h"
#include "accounts/frmJourEntry.h"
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

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>

#include <memory>

class JournalWindowTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        registerLookupLists({}, [this] { return list = new FakeLedgerList(conn()); });
        ASSERT_NE(gLedgerCache(), nullptr);
        conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName IN ('JE', 'JP', 'DR', 'CN')"));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES "
                                      "('JE', 3, '0'), ('JP', 3, '0'), ('DR', 3, '0'), ('CN', 3, '0')"));
        for (const char* section : {"Journal Entry", "Journal Proper", "Debit Note", "Credit Note"})
            for (const char* k : {"Account", "Debit", "Credit", "Amount", "Comment"})
                sbSaveColWidths(QString::fromLatin1(section) + "\\ColWidths", QString::fromLatin1(k), 0);
    }
    void TearDown() override {
        AccountsDbTest::TearDown();
        registerLookupLists({}, {});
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
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    static void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(target, k, m);
        pump();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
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
    FakeLedgerList* list = nullptr;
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
    key(focused(), Qt::Key_Return);  // a debit: on to the comment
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
