#include "OnScreenWindows.h"

#include "accounts/AccountVoucherWindow.h"
#include "accounts/ReceiptStore.h"
#include "accounts/frmCashRcpt.h"
#include "core/controls/NumericText.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/BooksCheck.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

// The ledger look-up of the account vouchers as a user meets it in a window
// just opened: a click on the first line's Account cell opens it on that cell, a name typed
// and Enter take that ledger, and the focus goes on to the line's amount,
// which takes the figures typed next.
namespace {

class AccountVouchersOnScreen : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'RM1'"));
        gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) "
                                     "VALUES ('RM1', 'Ravi Medicals', 9, 0)"));
        BooksCheck::standRunningBalances(gConn);
        sbLoadNameCaches(gConn);
    }

    static frmListProduct* lookup() { return frmListProduct::instance(); }

    // The look-up opened by a click on the Account cell of line 1, "Ravi" typed
    // and taken with Enter: the line names the ledger, the look-up stays shut
    // and the amount editor holding the focus takes "150".
    static void pickRaviAndType150(AccountVoucherWindow* w) {
        FlexGrid* g = w->grid();
        QPoint opened, cell;
        WhileModal user([] { return lookup()->isVisible(); },
                        {[&] {
                            ASSERT_TRUE(XUser::waitFor([] { return lookup()->txtLedger->hasFocus(); }))
                                << "the look-up's box has the focus";
                            opened = lookup()->geometry().topLeft();
                            cell = g->mapToGlobal(
                                QPoint(Twips::toPixels(g->CellLeft()), Twips::toPixels(g->CellTop())));
                            ASSERT_TRUE(XUser::type(QStringLiteral("Ravi")));
                            ASSERT_TRUE(XUser::waitFor(
                                [] { return lookup()->txtLedger->text() == QLatin1String("Ravi Medicals"); }))
                                << lookup()->txtLedger->text().toStdString();
                            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
                        }});
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, AccountVoucher::kAccountCol)));
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 1 && !lookup()->isVisible(); }))
            << "the look-up opened and closed";
        EXPECT_EQ(g->TextMatrix(1, AccountVoucher::kAccountCol), "Ravi Medicals");
        // On its cell: neither away from it nor over the next line.
        EXPECT_LE(std::abs(opened.x() - cell.x()), 2) << opened.x() << " against " << cell.x();
        EXPECT_GE(opened.y(), cell.y() - 4) << opened.y() << " against " << cell.y();
        EXPECT_LE(opened.y(), cell.y() + Twips::toPixels(g->CellHeight()) + 2) << opened.y() << " against " << cell.y();
        NumericText* amount = nullptr;
        ASSERT_TRUE(XUser::waitFor([&] {
            QWidget* f = QApplication::focusWidget();
            while (f && !qobject_cast<NumericText*>(f)) f = f->parentWidget();
            amount = qobject_cast<NumericText*>(f);
            return amount && amount->isVisible() && w->isAncestorOf(amount);
        })) << "the focus goes to the amount; the look-up showed " << user.showings() << " times; the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
            << " of " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "no window");
        ASSERT_TRUE(XUser::type(QStringLiteral("150")));
        EXPECT_TRUE(XUser::waitFor([&] { return amount->Text() == QLatin1String("150"); }));
        EXPECT_EQ(user.showings(), 1) << "the look-up opened again";
        EXPECT_EQ(g->TextMatrix(1, AccountVoucher::kAccountCol), "Ravi Medicals");
    }
};

// Every account voucher: receipts and payments, cash and bank, journals and notes.
TEST_F(AccountVouchersOnScreen, OneEnterInTheLookupTakesOnePickAndTheAmountFollows) {
    const struct {
        const char* item;
        const char* window;
    } vouchers[] = {
        {"mnuCashReceipt", "frmCashRcpt"}, {"mnuCashPayment", "frmCashPay"}, {"mnuBankReceipt", "frmCashRcpt"},
        {"mnuBankPayment", "frmCashPay"},  {"mnuJournalEntry", "frmJourEntry"}, {"mnuCrNote", "frmCrNote"},
        {"mnuDebitNote", "frmDbNote"},     {"mnuJournalProper", "frmJournalPro"},
    };
    for (const auto& v : vouchers) {
        SCOPED_TRACE(v.item);
        auto* w = openFromMenu<AccountVoucherWindow>(QString::fromLatin1(v.item));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->objectName(), v.window);
        pickRaviAndType150(w);
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

// F4 from the amount a user typed opens the bill allocation with its payment
// editor on the first bill's Payment cell, holding the focus: a figure typed
// and Enter reach that cell (cut to the bill's balance), and Post writes the
// bill into the voucher's line. Receipts and payments, cash and bank.
TEST_F(AccountVouchersOnScreen, F4OpensTheAllocationWithItsEditorOnTheFirstBill) {
    gConn.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedCode = 'RM1'"));
    gConn.execute(QStringLiteral(
        "INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
        "(9101, 'RM1', 1, '17', 'SI', 'Dr', 120.40, '2026-04-01', 120.40), "
        "(9102, 'RM1', 2, '18', 'PI', 'Cr', 99.99, '2026-04-01', -99.99)"));
    const struct {
        const char* item;
        const char* bill;     // the bill the party's first listed row names
        const char* typed;
        const char* payment;  // as the cell shows it
    } vouchers[] = {
        {"mnuCashReceipt", "OB-SI-17", "75.255", "75.26"},
        {"mnuBankReceipt", "OB-SI-17", "500", "120.40"},
        {"mnuCashPayment", "OB-PI-18", "33.3", "33.30"},
        {"mnuBankPayment", "OB-PI-18", "100", "99.99"},
    };
    for (const auto& v : vouchers) {
        SCOPED_TRACE(v.item);
        auto* w = openFromMenu<frmCashRcpt>(QString::fromLatin1(v.item));
        ASSERT_NE(w, nullptr);
        pickRaviAndType150(w);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(XUser::key(QStringLiteral("F4")));
        auto* frame = w->findChild<QFrame*>(QStringLiteral("framallocate"));
        FlexGrid* bills = w->allocationGrid();
        auto* editor = w->findChild<NumericText*>(QStringLiteral("NTxtamt"));
        ASSERT_TRUE(XUser::waitFor([&] { return frame->isVisible() && editor->isVisible(); }))
            << "the allocation opens with its editor shown";
        ASSERT_GE(bills->Rows(), 2);
        EXPECT_EQ(bills->TextMatrix(1, 2), QString::fromLatin1(v.bill));
        EXPECT_EQ(bills->Row(), 1);
        EXPECT_EQ(bills->Col(), 7);
        ASSERT_TRUE(XUser::waitFor([&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == editor || editor->isAncestorOf(f));
        })) << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        // On its cell: the editor's corner where the Payment cell of row 1 is.
        const QPoint cell = bills->mapToGlobal(QPoint(Twips::toPixels(bills->CellLeft()), Twips::toPixels(bills->CellTop())));
        const QPoint at = editor->mapToGlobal(QPoint(0, 0));
        EXPECT_LE(std::abs(at.x() - cell.x()), 2) << at.x() << " against " << cell.x();
        EXPECT_LE(std::abs(at.y() - cell.y()), 2) << at.y() << " against " << cell.y();
        ASSERT_TRUE(XUser::type(QString::fromLatin1(v.typed)));
        ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        ASSERT_TRUE(XUser::waitFor([&] { return bills->TextMatrix(1, 7) == QLatin1String(v.payment); }))
            << bills->TextMatrix(1, 7).toStdString();
        ASSERT_TRUE(XUser::click(w->findChild<QPushButton*>(QStringLiteral("cmdpost")), QPoint(5, 5)));
        FlexGrid* g = w->grid();
        ASSERT_TRUE(XUser::waitFor([&] { return !frame->isVisible(); })) << "Post closes the allocation";
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColAmount), QString::fromLatin1(v.payment));
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColVType) + "-" + g->TextMatrix(1, frmCashRcpt::ColVNo),
                  QString::fromLatin1(v.bill));
        EXPECT_EQ(g->TextMatrix(1, frmCashRcpt::ColMark), "");
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
    gConn.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedCode = 'RM1'"));
}

// A receipt recalled by its number and opened by Edit, walked into by Enter
// from the date through the account and the comment: the amount editor opens
// over the first line's Amount cell (not the header's), with the focus, and
// the figure typed there is what the save keeps.
TEST_F(AccountVouchersOnScreen, EditOfARecalledReceiptEntersItsFirstLineByEnter) {
    Receipt r;
    r.transType = QStringLiteral("CR");
    r.date = QDate::currentDate();
    r.cashLedCode = QStringLiteral("CA");
    r.cashLedName = gConn.scalar(QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = 'CA'")).toString();
    ReceiptRow row;
    row.ledCode = QStringLiteral("RM1");
    row.accountName = QStringLiteral("Ravi Medicals");
    row.amount = Money::fromText(QStringLiteral("617.28"));
    r.rows = {row};
    ReceiptSaveResult saved;
    ASSERT_TRUE(saveReceipt(gConn, r, {}, &saved).ok());
    auto* w = openFromMenu<frmCashRcpt>(QStringLiteral("mnuCashReceipt"));
    ASSERT_NE(w, nullptr);
    auto* vno = w->findChild<NumericText*>(QStringLiteral("TxtVNo"));
    ASSERT_TRUE(XUser::click(vno, QPoint(5, 5)));
    ASSERT_TRUE(XUser::key(QStringLiteral("End")));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(XUser::key(QStringLiteral("BackSpace")));
    ASSERT_TRUE(XUser::type(QString::number(saved.vno)));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return !w->blnNewVoucher; })) << "the receipt is recalled: " << vno->Text().toStdString() << " of " << saved.vno;
    auto* edit = w->findChild<QPushButton*>(QStringLiteral("cmdedit"));
    ASSERT_TRUE(XUser::waitFor([&] { return edit->isEnabled(); }));
    ASSERT_TRUE(XUser::click(edit, QPoint(5, 5)));
    ASSERT_TRUE(XUser::waitFor([&] { return w->findChild<QWidget*>(QStringLiteral("dtpDate"))->hasFocus(); }));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    FlexGrid* g = w->grid();
    auto* amount = w->findChild<NumericText*>(QStringLiteral("txtAmt"));
    ASSERT_TRUE(XUser::waitFor([&] {
        QWidget* f = QApplication::focusWidget();
        return amount->isVisible() && f && (f == amount || amount->isAncestorOf(f));
    })) << "the amount editor takes the focus";
    EXPECT_EQ(g->Row(), 1);
    const QPoint cell = g->mapToGlobal(QPoint(Twips::toPixels(g->CellLeft()), Twips::toPixels(g->CellTop())));
    const QPoint first = g->mapToGlobal(cellMiddle(g, 1, frmCashRcpt::ColAmount));
    const QPoint at = amount->mapToGlobal(QPoint(0, 0));
    EXPECT_LE(std::abs(at.x() - cell.x()), 2) << at.x() << " against " << cell.x();
    EXPECT_LE(std::abs(at.y() - cell.y()), 2) << at.y() << " against " << cell.y();
    EXPECT_LT(at.y(), first.y()) << "over the first line's Amount cell";
    EXPECT_GT(at.y() + amount->height(), first.y()) << "over the first line's Amount cell";
    ASSERT_TRUE(XUser::key(QStringLiteral("End")));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(XUser::key(QStringLiteral("BackSpace")));
    ASSERT_TRUE(XUser::type(QStringLiteral("617.27")));
    ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
    ASSERT_TRUE(XUser::waitFor([&] { return g->TextMatrix(1, frmCashRcpt::ColAmount) == QLatin1String("617.27"); }))
        << g->TextMatrix(1, frmCashRcpt::ColAmount).toStdString();
    EXPECT_EQ(g->TextMatrix(0, frmCashRcpt::ColAmount), "Amount");
    ASSERT_TRUE(XUser::click(w->findChild<QPushButton*>(QStringLiteral("CmdSave")), QPoint(5, 5)));
    ASSERT_TRUE(XUser::waitFor([&] { return w->blnNewVoucher; })) << "saved";
    EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT CrAmt FROM generalledger WHERE VType = 'CR' AND VNo = ? AND LedCode = 'RM1'"),
                           {saved.vno}).toString(),
              "617.2700");
    closeEveryWindow();
    ASSERT_TRUE(deleteReceipt(gConn, QStringLiteral("CR"), saved.vno).ok());
}

}  // namespace
