#include "BooksFixture.h"

#include "accounts/BooksWindows.h"
#include "accounts/frmGL.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The ledger list: what was asked of it, and the name the user picks in it.
class PickingLedgers : public AccountLookup {
public:
    explicit PickingLedgers(QStringList& calls) : calls_(calls) {}
    void setConnection(Connection*) override {}
    void Loaditems(const QString& master, const QString& code, const QString& name) override {
        calls_ << QStringLiteral("load %1 %2 %3").arg(master, code, name);
    }
    void Show() override { calls_ << QStringLiteral("show"); }
    void showBalance() override { calls_ << QStringLiteral("showBalance"); }
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return picked; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int w) override { calls_ << QStringLiteral("move %1").arg(w); }
    QString AccBalance(const QString&) override { return {}; }
    QVariant picked = QStringLiteral("Ravi Medicals");

private:
    QStringList& calls_;
};

class LedgerWindowTest : public BooksFixture {
protected:
    frmGL* openWindow() {
        auto* w = open(new frmGL, frmGL::kMenuId);
        w->stPeriod->setCurrentIndex(3);
        w->stPeriod->dtpPeriodFrom->setValue(d(2009, 4, 5));
        w->stPeriod->dtpPeriodTo->setValue(d(2009, 4, 30));
        return w;
    }
    // On the option's round box: a short caption leaves the middle of a wide button empty.
    static void choose(QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }
    void press(QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        pump();
    }
};

TEST_F(LedgerWindowTest, RegisteredAndOpensReadyForOneLedger) {
    registerBooksWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmGL")));
    frmGL* w = openWindow();
    EXPECT_TRUE(w->optLedger->isChecked());
    EXPECT_TRUE(w->txtLedger->isEnabled());
    EXPECT_FALSE(w->bcGroup->isEnabled());
    EXPECT_GT(w->bcGroup->ListCount(), 0);
    // The Account Group option takes the focus as the button goes down, and its
    // list wakes then, before the release chooses the option.
    const QPoint box(6, w->optGroup->height() / 2);
    QTest::mousePress(w->optGroup, Qt::LeftButton, {}, box);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->optGroup);
    EXPECT_TRUE(w->optLedger->isChecked());
    EXPECT_TRUE(w->bcGroup->isEnabled());
    QTest::mouseRelease(w->optGroup, Qt::LeftButton, {}, box);
    pump();
    EXPECT_TRUE(w->optGroup->isChecked());
    EXPECT_TRUE(w->bcGroup->isEnabled());
    w->txtLedger->setText(QStringLiteral("Ravi"));
    choose(w->optAll);
    EXPECT_FALSE(w->txtLedger->isEnabled());
    EXPECT_FALSE(w->cmdBrowse->isEnabled());
    choose(w->optLedger);
    EXPECT_TRUE(w->txtLedger->isEnabled());
    EXPECT_EQ(w->txtLedger->text(), QStringLiteral("Ravi")) << "the name is kept";
}

// Show checks the name or the group before anything is built.
TEST_F(LedgerWindowTest, ShowRefusesUnknownNamesAndGroups) {
    frmGL* w = openWindow();
    for (const char* name : {"", "   ", "No Such Ledger"}) {
        messages.clear();
        w->txtLedger->setText(QString::fromLatin1(name));
        press(w->cmdShow);
        EXPECT_EQ(messages, QStringList{"Invalid Account Ledger entry"}) << name;
        EXPECT_EQ(titles.last(), QStringLiteral("Ledger"));
    }
    choose(w->optGroup);
    w->bcGroup->setText(QStringLiteral("Nobody's Group"));
    messages.clear();
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{"Invalid Account Group entry"});
    EXPECT_EQ(w->bcGroup->Text(), QString()) << "an unmatched group is cleared";
    EXPECT_EQ(reportWindows(), 0);
}

TEST_F(LedgerWindowTest, ShowBuildsTheStatementOfEachKind) {
    frmGL* w = openWindow();
    w->txtLedger->setText(QStringLiteral("  Ravi Medicals "));
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(FrmReport::current().DetCnt(), 6);
    // A day's lines by their voucher text: bill 10 before bill 9.
    const DetailFile& lines = FrmReport::current().model().detailFile();
    QStringList vouchers;
    for (const QString& line : lines.readLines(1, lines.count()))
        vouchers << DetailRecord::parse(line).cells.mid(0, 2).join(QLatin1Char(' '));
    EXPECT_EQ(vouchers.mid(1, 3),
              (QStringList{"05/Apr/2009 CR - 3", "05/Apr/2009 SI - 10", "05/Apr/2009 SI - 9"}));

    choose(w->optGroup);
    w->bcGroup->setFocus();
    QTest::keyClicks(w->bcGroup->lineEdit(), QStringLiteral("Sundry Debtors"));
    press(w->cmdShow);
    ASSERT_EQ(reportWindows(), 2);
    EXPECT_EQ(FrmReport::current().DetCnt(), 9);

    choose(w->optAll);
    press(w->cmdShow);
    EXPECT_EQ(reportWindows(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char(';')).toStdString();
}

TEST_F(LedgerWindowTest, ShowNeedsTheShowRight) {
    frmGL* w = openWindow();
    loginWithoutRights();
    w->txtLedger->setText(QStringLiteral("Ravi Medicals"));
    press(w->cmdShow);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(reportWindows(), 0);
}

// F2 anywhere in the window reloads the list with balances; a key typed in the
// ledger box opens it as it stands; the picked name (or nothing) fills the box.
TEST_F(LedgerWindowTest, LedgerListFromF2AndTyping) {
    QStringList calls;
    PickingLedgers* list = nullptr;
    registerLookupLists({}, [&] { return list = new PickingLedgers(calls); });
    frmGL* w = openWindow();
    w->optLedger->setFocus();
    QTest::keyClick(w->optLedger, Qt::Key_F2);
    pump();
    EXPECT_EQ(calls, (QStringList{"load AccountLedger LedCode LedName", "move 1500", "showBalance"}));
    EXPECT_EQ(w->txtLedger->text(), QStringLiteral("Ravi Medicals"));

    calls.clear();
    ASSERT_NE(list, nullptr);
    list->picked = QVariant();
    w->txtLedger->setFocus();
    QTest::keyClick(w->txtLedger, Qt::Key_Z);
    pump();
    EXPECT_EQ(calls, (QStringList{"move 1500", "show"}));
    EXPECT_EQ(w->txtLedger->text(), QString()) << "Esc in the list empties the box";

    calls.clear();
    choose(w->optAll);
    QTest::keyClick(w->optAll, Qt::Key_F2);
    pump();
    EXPECT_TRUE(calls.isEmpty()) << "no list without the ledger option";
    registerLookupLists({}, {});
}
