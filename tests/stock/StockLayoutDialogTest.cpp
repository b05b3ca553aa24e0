#include "StockFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockWindows.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The layout dialog as a user meets it: typing `path` into its file name box
// and saving, or cancelling when `path` is empty; notes the file it opened at.
void answerDialog(const QString& path, QString* openedAt) {
    whenShown(QStringLiteral("CDlg1"), [path, openedAt](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        *openedAt = d->selectedFiles().value(0);
        // A dialog still open after the answer fails the case rather than waiting.
        QTimer::singleShot(10000, d, [d] {
            if (d->isVisible()) static_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        if (path.isEmpty()) return d->reject();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, path);
        static_cast<QDialog*>(d)->accept();
    });
}

}  // namespace

class StockLayoutDialogTest : public StockDbTest {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        resetInternalVouchers(conn());
        LoadCompanySettings(conn());
        gPeriodFrom = QDate::currentDate().addYears(-1);
        gPeriodTo = QDate::currentDate().addYears(1);
        registerStockWindows();
    }
    Restore<QDate, QDate> keep{gPeriodFrom, gPeriodTo};
};

// F7's dialog keeps the file last chosen in it while the window is open: a
// dialog cancelled before any choice gives nothing, one cancelled after a
// choice opens at that file and gives it again, to be asked about as a choice.
TEST_F(StockLayoutDialogTest, ACancelledDialogGivesTheWindowsLastChoice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* window;
        int slot;
        const char* file;
    } cases[] = {
        {"frmMR", 7, "receipt.mrz"},
        {"frmOutwardFlow", 17, "issue.tiz"},
        {"frmInwardFlow", 16, "inward.trz"},
        {"frmDamage", 21, "damage.dz"},
        {"frmExcess", 20, "excess.ez"},
        {"frmShortage", 19, "shortage.sz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const QString file = dir.filePath(QString::fromLatin1(c.file));
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = ?"), {c.slot});
        QStringList boxes;
        QList<int> answers;
        const MsgBox::Handler previous = MsgBox::setHandler([&](const MsgBox::Request& r) {
            boxes << r.text;
            return answers.isEmpty() ? MsgBox::No : answers.takeFirst();
        });
        OnExit restoreBoxes([previous] { MsgBox::setHandler(previous); });
        QPointer<QWidget> w = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        OnExit closeWindow([w] { delete w.data(); });
        RightsHook::actUnder(w, 500);
        w->show();
        QApplication::setActiveWindow(w);
        const auto pressF7 = [&] {
            QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
            QTest::keyPress(keys, Qt::Key_F7);
            QTest::keyRelease(keys, Qt::Key_F7);
        };
        QString openedAt;

        answerDialog(QString(), &openedAt);
        pressF7();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Selected file format is empty")}) << "nothing chosen yet";

        boxes.clear();
        answers = {MsgBox::Yes};
        answerDialog(file, &openedAt);
        pressF7();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")});
        EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = ?", {c.slot}), file);

        boxes.clear();
        conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = ?"), {c.slot});
        answers = {MsgBox::Yes};
        answerDialog(QString(), &openedAt);
        pressF7();
        EXPECT_EQ(openedAt, file) << "the dialog opens at the last choice";
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Do You Like To Set This Format As Default? ")})
            << "the cancelled dialog gives the last choice again";
        EXPECT_EQ(text("SELECT TRIM(filedest) FROM layout WHERE slno = ?", {c.slot}), file);
    }
}
