#include "CompanyFixtures.h"

#include "company/frmDataBackup.h"
#include "company/frmRestore.h"
#include "libs/backup/Backup.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DataSafetyWindowsTest : public CompanyDbTest {
protected:
    void SetUp() override {
        openProgramConnection();
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_win"));
        conn().execute(QStringLiteral("CREATE TABLE zz_win (id INT NOT NULL PRIMARY KEY, what VARCHAR(20))"));
        conn().execute(QStringLiteral("INSERT INTO zz_win VALUES (1, 'one'), (2, 'two')"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_win"));
        gConn.close();
    }
    static int rows() { return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zz_win")).toInt(); }

    template <class W>
    static W* shown() {
        auto* w = new W;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    QTemporaryDir dir;
};

TEST_F(DataSafetyWindowsTest, BackUpToAnArchiveAndRestoreItFromTheWindows) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    messages.answer = MsgBox::Yes;

    std::unique_ptr<frmDataBackup> backup(shown<frmDataBackup>());
    auto* destination = backup->findChild<QLineEdit*>(QStringLiteral("txtDestination"));
    QTest::keyClick(destination, Qt::Key_A);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please use the browse button to select the folder")});
    EXPECT_EQ(QApplication::focusWidget(), backup->findChild<QPushButton*>(QStringLiteral("cmdBrowse")));

    messages.clear();
    destination->setText(QStringLiteral("   "));
    click(backup.get(), "cmdContinue");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Invalid destination file.")});

    // Closing while the backup runs is refused, and the backup goes on.
    messages.clear();
    auto* bak = backup->findChild<Backup*>();
    ASSERT_NE(bak, nullptr);
    bool triedToClose = false;
    QObject::connect(bak, &Backup::TableChange, backup.get(), [&] {
        if (triedToClose) return;
        triedToClose = true;
        EXPECT_TRUE(backup->backingUp());
        EXPECT_FALSE(backup->close());
    });
    destination->setText(dir.filePath(QStringLiteral("shop")));
    click(backup.get(), "cmdContinue");
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Cannot Exit When Backing Up Data"), QStringLiteral("Backup completed")}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("shop.tqh"))));
    EXPECT_FALSE(backup->isVisible());
    EXPECT_FALSE(gBackupRunning);

    conn().execute(QStringLiteral("DELETE FROM zz_win"));
    std::unique_ptr<frmRestore> restore(shown<frmRestore>());
    auto* source = restore->findChild<QLineEdit*>(QStringLiteral("txtSource"));
    QFile(dir.filePath(QStringLiteral("COMPONENTS"))).open(QIODevice::WriteOnly);
    for (const QString& bad : {dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("COMPONENTS")),
                               dir.filePath(QStringLiteral("none.tqh"))}) {
        messages.clear();
        source->setText(bad);
        click(restore.get(), "cmdContinue");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Invalid file path")}) << bad.toStdString();
    }
    messages.clear();
    source->setText(dir.filePath(QStringLiteral("shop.tqh")));
    click(restore.get(), "cmdContinue");
    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Backup Created on ")));
    EXPECT_EQ(messages.texts()[1], QStringLiteral("Restore operation is over. Please Reload the Company."));
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(restore->isVisible());
}

TEST_F(DataSafetyWindowsTest, ActionsNeedTheirMenuRightAndARefusedDumpLeavesTheWindowUsable) {
    MessageLog messages;
    messages.answer = MsgBox::Yes;
    {
        HeldButtons held(QStringLiteral("SEDCHP"));
        RightsHook::menuRight = [](int id) { return id != 97 && id != 98; };
        std::unique_ptr<frmDataBackup> backup(shown<frmDataBackup>());
        backup->findChild<QLineEdit*>(QStringLiteral("txtDestination"))->setText(dir.filePath(QStringLiteral("x.tqh")));
        click(backup.get(), "cmdContinue");
        EXPECT_EQ(messages.texts(), QStringList{RightsHook::kNoRightMessage});
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.tqh"))));

        messages.clear();
        QFile dump(dir.filePath(QStringLiteral("x.sql")));
        ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
        dump.write("#,Tables,1\r\n#,Table,`zz_win`\r\ndelete from `zz_win` where id in (1)\r\n");
        dump.close();
        std::unique_ptr<frmRestore> restore(shown<frmRestore>());
        restore->findChild<QLineEdit*>(QStringLiteral("txtSource"))->setText(dump.fileName());
        click(restore.get(), "cmdContinue");
        EXPECT_EQ(messages.texts(), QStringList{RightsHook::kNoRightMessage});
        EXPECT_EQ(rows(), 2);
    }
    HeldButtons held(QStringLiteral("SEDCHP"));
    QFile dump(dir.filePath(QStringLiteral("bad.sql")));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write("#,Tables,1\r\n#,Table,`zz_win`\r\ndelete from `zz_win` where id in (1)\r\nupdate `zz_win` set id=3\r\n");
    dump.close();
    messages.clear();
    std::unique_ptr<frmRestore> restore(shown<frmRestore>());
    restore->findChild<QLineEdit*>(QStringLiteral("txtSource"))->setText(dump.fileName());
    click(restore.get(), "cmdContinue");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("line 4"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(restore->restoring());
    EXPECT_TRUE(restore->findChild<QPushButton*>(QStringLiteral("cmdContinue"))->isEnabled());
    click(restore.get(), "CmdExit");
    EXPECT_FALSE(restore->isVisible());
}

}  // namespace
