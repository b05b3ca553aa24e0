#include "ProgramFixture.h"

#include "accounts/frmCashRcpt.h"
#include "accounts/frmJourEntry.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/FlexGrid.h"

#include <QMdiSubWindow>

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
    EXPECT_TRUE(gUserId.isEmpty());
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
