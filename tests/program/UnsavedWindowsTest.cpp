#include "ProgramFixture.h"

#include "accounts/frmCashRcpt.h"
#include "accounts/frmJourEntry.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/FlexGrid.h"

#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

// Exit and Logout over the real main window with document windows open: one
// question names every window whose entries are not saved; staying keeps the
// program, the login and every entry; giving them up closes the windows
// without asking again.
class UnsavedWindows : public ProgramWindows {
protected:
    // The window an item opens, with a line typed into its grid's account cell.
    QWidget* openWithLine(const char* item, const char* window, int accountCol) {
        choose(QString::fromLatin1(item));
        QTest::qWait(20);
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->objectName() == QLatin1String(window) && f->isVisible()) {
                if (accountCol >= 0) f->widget()->findChild<FlexGrid*>()->setTextMatrix(1, accountCol, "Alpha Stores");
                return f->widget();
            }
        ADD_FAILURE() << window << " did not open";
        return nullptr;
    }
    QStringList texts() const {
        QStringList out;
        for (const MsgBox::Request& r : messages) out << r.text;
        return out;
    }
};

TEST_F(UnsavedWindows, ExitAndLogoutAskOnceAboutEveryWindowWithEntriesNotSaved) {
    MainWindowSession::ModalCloser closer;  // the login window after the logout
    QPointer<QWidget> journal = openWithLine("mnuJournalEntry", "frmJourEntry", 2);
    QPointer<QWidget> receipt = openWithLine("mnuCashReceipt", "frmCashRcpt", frmCashRcpt::ColAccount);
    QPointer<QWidget> sales = openWithLine("mnuSalesInvoice", "frmnewsales", -1);  // nothing typed
    ASSERT_TRUE(journal && receipt && sales);
    const QString question = UnsavedEntries::questionText(QStringList{receipt->windowTitle(), journal->windowTitle()});

    messages.clear();
    answers = {MsgBox::Cancel};
    choose(QStringLiteral("mnuExit"));
    EXPECT_EQ(texts(), QStringList{question});
    EXPECT_TRUE(main->isVisible()) << "staying keeps the program";
    ASSERT_TRUE(journal && receipt);
    EXPECT_TRUE(journal->isVisible() && receipt->isVisible());
    EXPECT_EQ(journal->findChild<FlexGrid*>()->TextMatrix(1, 2), "Alpha Stores");

    messages.clear();
    answers = {MsgBox::Yes, MsgBox::Cancel};
    choose(QStringLiteral("mnuLogout"));
    EXPECT_EQ(texts(), (QStringList{"Are you sure you want to log out?", question}));
    EXPECT_EQ(gUserId, "Admin") << "staying keeps the login";
    EXPECT_TRUE(journal && journal->isVisible());

    messages.clear();
    answers = {MsgBox::Yes, MsgBox::No};
    choose(QStringLiteral("mnuLogout"));
    QTest::qWait(50);
    EXPECT_EQ(texts(), (QStringList{"Are you sure you want to log out?", question}))
        << "the windows close without asking again";
    EXPECT_EQ(gUserId, "Admin") << "the login values stand until the next login";
    for (const QPointer<QWidget>& w : {journal, receipt, sales}) EXPECT_TRUE(!w || !w->isVisible());
}

// A document window as it opens holds nothing the user entered: closing it,
// whatever opened it, asks nothing. Every registered window a menu item opens.
TEST_F(UnsavedWindows, NoWindowOpensWithEntriesNotSaved) {
    MainWindowSession::ModalCloser closer;
    QStringList pendingAtOpen;
    int watched = 0;
    forEachWindow(
        [&](QWidget* w, const QString& how) {
            if (!UnsavedEntries::isWatched(w)) return;
            ++watched;
            if (UnsavedEntries::pending(w)) pendingAtOpen << how;
            messages.clear();
            w->close();
            QTest::qWait(5);
            for (const MsgBox::Request& r : messages)
                if (r.text.contains(QStringLiteral("are not saved"))) pendingAtOpen << how + QStringLiteral(" (asked on closing)");
        },
        false);
    EXPECT_GE(watched, 15);
    EXPECT_TRUE(pendingAtOpen.isEmpty()) << pendingAtOpen.join(QStringLiteral(", ")).toStdString();
}

// A receipt with a line typed, closed by its Close button: "No" discards the
// line and the window goes, frame and all, at the first asking; "Cancel" keeps
// it as it was. The question waits for its answer in an event loop of its own,
// as a message box does.
TEST_F(UnsavedWindows, CloseThenNoUnloadsTheReceiptWindow) {
    const MsgBox::Handler answering = MsgBox::setHandler(nullptr);
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        QEventLoop shown;
        QTimer::singleShot(30, &shown, &QEventLoop::quit);
        shown.exec();
        return answering(r);
    });
    QPointer<QWidget> receipt = openWithLine("mnuCashReceipt", "frmCashRcpt", frmCashRcpt::ColAccount);
    ASSERT_TRUE(receipt);
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(receipt->parentWidget());
    ASSERT_TRUE(frame);
    const QString question = UnsavedEntries::questionText(receipt->windowTitle());
    auto* close = receipt->findChild<QPushButton*>(QStringLiteral("cmdclose"));

    messages.clear();
    answers = {MsgBox::Cancel};
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_EQ(texts(), QStringList{question});
    ASSERT_TRUE(receipt && receipt->isVisible() && frame && frame->isVisible());
    EXPECT_EQ(receipt->findChild<FlexGrid*>()->TextMatrix(1, frmCashRcpt::ColAccount), "Alpha Stores");

    messages.clear();
    answers = {MsgBox::No};
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(texts(), QStringList{question}) << "asked once";
    EXPECT_TRUE(!receipt || !receipt->isVisible());
    EXPECT_TRUE(!frame || !frame->isVisible()) << "no empty frame stays";
    int shown = 0;
    for (QMdiSubWindow* f : children()) shown += f->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 0);
    MsgBox::setHandler(answering);
}
