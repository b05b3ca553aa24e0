#include "AccountsFixture.h"
#include "support/RecallAnswerCases.h"
#include "support/RecalledVoucherCases.h"

#include "accounts/AccountsWindows.h"
#include "accounts/JournalStore.h"
#include "accounts/ReceiptStore.h"
#include "accounts/frmCashRcpt.h"
#include "accounts/frmJourEntry.h"
#include "core/controls/NumericText.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The account voucher windows asked, with an edit of a saved voucher on
// screen, for another voucher (checkRecallAnswers).
class RecallAnswersTest : public AccountsWindowTest {
protected:
    void SetUp() override {
        AccountsWindowTest::SetUp();
        conn().execute(QStringLiteral("DELETE FROM ParamList WHERE ParamName IN ('JE', 'DR', 'CN', 'JP')"));
        conn().execute(QStringLiteral("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('JE', 3, '0'), "
                                      "('DR', 3, '0'), ('CN', 3, '0'), ('JP', 3, '0')"));
    }
    // No voucher and no balance, every counter at 0.
    static void noVouchers() {
        Connection& c = conn();
        c.execute(QStringLiteral("DELETE FROM GeneralLedger"));
        c.execute(QStringLiteral("DELETE FROM LedBalanceDet"));
        c.execute(QStringLiteral("UPDATE AccountLedger SET Balance = 0"));
        c.execute(QStringLiteral(
            "UPDATE ParamList SET ParamValue = '0' WHERE ParamName IN ('CR', 'CP', 'JE', 'DR', 'CN', 'JP')"));
        restartRunningCodes(c);
    }
    static NumericText* numberBox(QWidget* w) { return child<NumericText>(w, "TxtVNo"); }
    static void typeNumber(QWidget* w, int n) {
        NumericText* vno = numberBox(w);
        vno->setFocus();
        vno->setText(QString());
        QTest::keyClicks(QApplication::focusWidget(), QString::number(n));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
    }
    static void click(QWidget* w, const char* button) {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
        pump();
    }
    // The number box with its arrows, the Clear, Edit and Save buttons and the
    // stored rows, as every account voucher window has them.
    RecallAnswerWindow voucherWindow(const char* name) {
        RecallAnswerWindow win;
        win.name = name;
        win.recall = [](QWidget* w, int n) {
            click(w, "CmdClear");
            typeNumber(w, n);
        };
        win.save = [](QWidget* w) { click(w, "CmdSave"); };
        win.step = [](QWidget* w, int delta) {
            numberBox(w)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), delta > 0 ? Qt::Key_Up : Qt::Key_Down);
            pump();
        };
        // A shown voucher's number box takes no typing: only its arrows recall.
        win.number = [](QWidget* w) { return numberBox(w)->Text(); };
        win.books = [] { return storedBooks(conn()); };
        return win;
    }
};

TEST_F(RecallAnswersTest, AnEditIsSavedUnderItsOwnNumber) {
    // Cash receipts (payments) 1 to 3 from (to) Alpha Stores of 100.35 + n; the edit makes line 1 250.
    const struct {
        const char* window;
        const char* type;
        int menuId;
    } cash[] = {{"frmCashRcpt", "CR", 14}, {"frmCashPay", "CP", 13}};
    for (const auto& c : cash) {
        RecallAnswerWindow receipt = voucherWindow(c.window);
        const QString type = QString::fromLatin1(c.type);
        receipt.reset = [type] {
            noVouchers();
            for (int n = 1; n <= 3; ++n) {
                Receipt r;
                r.transType = type;
                r.date = QDate::currentDate();
                r.cashLedCode = QStringLiteral("CA");
                r.cashLedName = QStringLiteral("Cash");
                ReceiptRow row;
                row.ledCode = QStringLiteral("P1");
                row.accountName = QStringLiteral("Alpha Stores");
                row.amount = Money::fromText(QStringLiteral("%1.35").arg(100 + n));
                r.rows = {row};
                const Outcome out = saveReceipt(conn(), r, {});
                ASSERT_TRUE(out.ok()) << out.message().toStdString();
            }
        };
        receipt.open = [this, c, type]() -> QWidget* {
            frmCashRcpt* w = type == QLatin1String("CP") ? new frmCashPay : new frmCashRcpt;
            w->strTransType = type;
            w = open(w, c.menuId);
            w->Form_Load();
            pump();
            return w;
        };
        receipt.edit = [](QWidget* w) {
            click(w, "cmdedit");
            FlexGrid* g = static_cast<frmCashRcpt*>(w)->grid();
            g->setFocus();
            g->setRow(1);
            g->setCol(frmCashRcpt::ColAmount);
            pump();
            auto* amount = child<NumericText>(w, "txtAmt");
            ASSERT_TRUE(amount->isVisible());
            amount->setText(QString());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            pump();
        };
        receipt.shown = [](QWidget* w) {
            const FlexGrid* g = static_cast<frmCashRcpt*>(w)->grid();
            return g->TextMatrix(1, frmCashRcpt::ColAccount) + QLatin1Char('|') +
                   g->TextMatrix(1, frmCashRcpt::ColAmount);
        };
        checkRecallAnswers(receipt);
    }

    // Journal entries, debit and credit notes and opening-balance journals 1 to 3, Alpha
    // Stores against City Bank for 40.35 + n; the edit writes a comment on line 1.
    const struct {
        const char* window;
        const char* type;
        int menuId;
    } journals[] = {{"frmJourEntry", "JE", 28}, {"frmDbNote", "DR", 30}, {"frmCrNote", "CN", 29},
                    {"frmJournalPro", "JP", 31}};
    for (const auto& j : journals) {
        RecallAnswerWindow journal = voucherWindow(j.window);
        const QString type = QString::fromLatin1(j.type);
        journal.reset = [type] {
            noVouchers();
            for (int n = 1; n <= 3; ++n) {
                JournalVoucher v;
                v.type = type;
                v.date = QDate::currentDate();
                const Money amount = Money::fromText(QStringLiteral("%1.35").arg(40 + n));
                const auto line = [&](const char* led, const char* ledName, bool debit) {
                    JournalLine l;
                    l.ledCode = QString::fromLatin1(led);
                    l.ledName = QString::fromLatin1(ledName);
                    (debit ? l.debit : l.credit) = amount;
                    l.gridRow = int(v.lines.size()) + 1;
                    v.lines << l;
                };
                if (type != QLatin1String("JE")) {
                    // A note's lines go against its party.
                    v.partyCode = QStringLiteral("P1");
                    v.partyName = QStringLiteral("Alpha Stores");
                } else {
                    line("P1", "Alpha Stores", true);
                }
                line("B1", "City Bank", type == QLatin1String("CN"));  // a credit note debits its lines
                const Outcome out = saveJournal(conn(), v, true);
                ASSERT_TRUE(out.ok()) << out.message().toStdString();
            }
        };
        journal.open = [this, j]() -> QWidget* {
            registerAccountsWindows();
            auto* w = qobject_cast<frmJourEntry*>(WindowRegistry::window(QString::fromLatin1(j.window)));
            for (const char* n : {"frmCashRcpt", "frmCashPay", "frmJourEntry", "frmJournalPro", "frmDbNote", "frmCrNote"})
                WindowRegistry::unregisterWindow(QString::fromLatin1(n));
            if (!w) return nullptr;
            w = open(w, j.menuId);
            w->Form_Load();
            pump();
            return w;
        };
        journal.edit = [](QWidget* w) {
            click(w, "cmdedit");
            auto* je = static_cast<frmJourEntry*>(w);
            je->grid()->setFocus();
            je->grid()->setRow(1);
            je->grid()->setCol(je->colComment());
            pump();
            auto* comment = child<QLineEdit>(w, "txtComment");
            ASSERT_TRUE(comment->isVisible());
            QTest::keyClicks(comment, QStringLiteral("edited"));
            QTest::keyClick(comment, Qt::Key_Tab);
            pump();
        };
        journal.shown = [](QWidget* w) {
            const FlexGrid* g = static_cast<frmJourEntry*>(w)->grid();
            QStringList cells;
            for (int c = 2; c < g->Cols(); ++c) cells << g->TextMatrix(1, c);
            return cells.join(QLatin1Char('|'));
        };
        checkRecallAnswers(journal);
    }
}
