#include "CompanyFixtures.h"

#include "company/BackupJob.h"
#include "company/DataSafety.h"
#include "company/frmDataBackup.h"
#include "company/frmRestore.h"
#include "company/frmStartup.h"
#include "company/QuickBackup.h"
#include "core/hooks/ShellHooks.h"
#include "core/state/ProgramState.h"
#include "libs/backup/BackupArchive.h"
#include "platform/Settings.h"
#include "support/HeapPeak.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include "libs/backup/Backup.h"

#include <QFile>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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
    // A tax the restored taxmaster does not enable (tax 2, as a new company
    // holds it) keeps the name it had.
    const QString keptLabel = gTaxLabel2;
    gTaxLabel2 = QStringLiteral("Before The Restore");
    source->setText(dir.filePath(QStringLiteral("shop.tqh")));
    click(restore.get(), "cmdContinue");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT isenabled FROM taxmaster WHERE taxcode = 1")).toInt(), 0)
        << "the backup's taxes";
    EXPECT_EQ(gTaxLabel2, QStringLiteral("Before The Restore"));
    gTaxLabel2 = keptLabel;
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
    // The window keeps its size and its controls their places after the run.
    const auto places = [&] {
        QStringList out{QStringLiteral("window %1x%2").arg(restore->width()).arg(restore->height())};
        for (const char* name : {"Label1", "txtSource", "cmdBrowse", "cmdContinue", "CmdExit"}) {
            const QWidget* w = restore->findChild<QWidget*>(QLatin1String(name));
            out << QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(name)).arg(w->x()).arg(w->y()).arg(w->width())
                       .arg(w->height());
        }
        return out;
    };
    const QStringList before = places();
    click(restore.get(), "cmdContinue");
    QApplication::processEvents();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("line 4"))) << messages.texts()[0].toStdString();
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(restore->restoring());
    EXPECT_TRUE(restore->findChild<QPushButton*>(QStringLiteral("cmdContinue"))->isEnabled());
    EXPECT_EQ(places(), before);
    click(restore.get(), "CmdExit");
    EXPECT_FALSE(restore->isVisible());
}

// A refused dump packed in a backup archive is told by the archive the user
// chose and its entry, not by the private file it was unpacked to.
TEST_F(DataSafetyWindowsTest, ARefusedDumpOfAnArchiveNamesTheArchiveAndItsEntry) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    messages.answer = MsgBox::Yes;
    const QString plain = dir.filePath(QStringLiteral("cut.sql"));
    QFile dump(plain);
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write("#,Tables,1\r\n#,Table,`zz_win`\r\ndelete from `zz_win` where id in (1)\r\nupdate `zz_win` set id=3\r\n");
    dump.close();
    const QString archive = dir.filePath(QStringLiteral("cut.tqh"));
    BackupArchive::write(plain, archive);
    std::unique_ptr<frmRestore> restore(shown<frmRestore>());
    restore->findChild<QLineEdit*>(QStringLiteral("txtSource"))->setText(archive);
    click(restore.get(), "cmdContinue");
    QApplication::processEvents();
    ASSERT_EQ(messages.texts().size(), 1);
    const QString text = messages.texts()[0];
    EXPECT_TRUE(text.contains(QStringLiteral("\"%1\" in the archive \"%2\"").arg(BackupArchive::entryName(archive), archive)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("line 4"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("restore.sql"))) << text.toStdString();
    EXPECT_EQ(rows(), 2);
}

// An export run as a restore would put another company's rows over this
// one's by their keys: the window refuses it, as a plain file and packed as a
// backup archive, naming the import that merges it, and nothing changes; so
// does the backup library's restore. Only a ".TQH" name is unpacked: the
// export archive itself, as any file of another name, is read as a dump and
// refused as one that cannot be run.
TEST_F(DataSafetyWindowsTest, AnExportFileIsNotRestoredOverTheCompanysRows) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    messages.answer = MsgBox::Yes;
    const QString exported = dir.filePath(QStringLiteral("branch.sql"));
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(exported);
    ASSERT_TRUE(b.ExportData({{QStringLiteral("zz_win"), QString(), QString(), QString(), {}}}, QStringLiteral("p")));
    const QString archive = dir.filePath(QStringLiteral("branch.tqh"));
    BackupArchive::write(exported, archive);
    const QString exchange = dir.filePath(QStringLiteral("branch.vqe"));
    BackupArchive::write(exported, exchange, 6);
    conn().execute(QStringLiteral("UPDATE zz_win SET what = 'own'"));
    b.setBackupFileName(exported);
    try {
        b.RestoreDB(false);
        ADD_FAILURE() << "the export was restored";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("Bring it in with Import Data"))) << e.description().toStdString();
    }

    std::unique_ptr<frmRestore> restore(shown<frmRestore>());
    const QString exportRefused = QStringLiteral("This file is an export of data, not a backup");
    const QString notADump = QStringLiteral("The file \"%1\" cannot be run, and nothing was changed").arg(exchange);
    for (const auto& [source, refusal] :
         {std::pair{exported, exportRefused}, std::pair{archive, exportRefused}, std::pair{exchange, notADump}}) {
        messages.clear();
        restore->findChild<QLineEdit*>(QStringLiteral("txtSource"))->setText(source);
        click(restore.get(), "cmdContinue");
        ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.texts()[0].startsWith(refusal)) << messages.texts()[0].toStdString();
        if (refusal == exportRefused) {
            EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Import Data"))) << messages.texts()[0].toStdString();
        }
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(what ORDER BY id) FROM zz_win")).toString(),
                  QStringLiteral("own,own"))
            << source.toStdString();
        EXPECT_TRUE(restore->findChild<QPushButton*>(QStringLiteral("cmdContinue"))->isEnabled());
    }
}

// The file boxes of the backup, restore and settings windows take no typing:
// a key let go in one, Tab into it among them, points to its button (the
// restore window's Enter and Backspace without a word).
TEST_F(DataSafetyWindowsTest, AKeyLetGoInAFileBoxPointsToItsButton) {
    MessageLog messages;
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QStringLiteral("shop"));
    std::unique_ptr<QWidget> backup(shown<frmDataBackup>());
    std::unique_ptr<QWidget> restore(shown<frmRestore>());
    std::unique_ptr<QWidget> startup(shown<frmStartup>());
    const QString browse = QStringLiteral("Please use the browse button to select the folder");
    struct Case {
        QWidget* window;
        const char* box;
        const char* button;  // the box's button
        Qt::Key key;         // Qt::Key_Tab: from the widget before the box into it
        const char* before;  // the widget before the box
        QString message;     // empty: none
    };
    const Case cases[] = {
        {backup.get(), "txtDestination", "cmdBrowse", Qt::Key_Tab, "CmdExit", browse},
        {backup.get(), "txtDestination", "cmdBrowse", Qt::Key_A, nullptr, browse},
        {backup.get(), "txtDestination", "cmdBrowse", Qt::Key_Return, nullptr, browse},
        {restore.get(), "txtSource", "cmdBrowse", Qt::Key_Tab, "CmdExit", browse},
        {restore.get(), "txtSource", "cmdBrowse", Qt::Key_A, nullptr, browse},
        {restore.get(), "txtSource", "cmdBrowse", Qt::Key_Return, nullptr, QString()},
        {restore.get(), "txtSource", "cmdBrowse", Qt::Key_Backspace, nullptr, QString()},
        {startup.get(), "txtPath", "cmdBrowse", Qt::Key_Tab, "chkOpenOnStart", QStringLiteral("Please use the button to select the folder")},
        {startup.get(), "txtBakPath", "cmdBrowse2", Qt::Key_Tab, "chkQuickBak",
         QStringLiteral("Please use the  button to select the folder")},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.box) + " key " + std::to_string(int(c.key));
        messages.clear();
        c.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window)) << name;
        auto* box = c.window->findChild<QLineEdit*>(QLatin1String(c.box));
        auto* button = c.window->findChild<QPushButton*>(QLatin1String(c.button));
        if (c.before) {
            auto* before = c.window->findChild<QWidget*>(QLatin1String(c.before));
            before->setFocus();
            // Pressed on the widget before, the focus moves into the box, which gets the key's release.
            QTest::keyPress(before, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), box) << name;
            QTest::keyRelease(box, Qt::Key_Tab);
        } else {
            box->setFocus();
            QTest::keyClick(box, c.key);
        }
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << name;
        EXPECT_EQ(QApplication::focusWidget(), button) << name;
    }
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QString());
}

// A backup is put back into the company that is open, whichever company it
// was taken of, once its date is confirmed; answering No leaves the company
// as it was, and the window still reloads what it keeps in memory and closes.
TEST_F(DataSafetyWindowsTest, ABackupOfAnotherCompanyIsRestoredAfterItsDateIsConfirmed) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    // A plain dump whose header names another company's database.
    const QString taken = dir.filePath(QStringLiteral("taken.sql"));
    Backup b;
    b.setDBConnection(&conn());
    b.setBackupFileName(taken);
    ASSERT_TRUE(b.Arcbox());
    QFile in(taken);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    in.close();
    const QByteArray own = "#,DataBase," + dbName().toUtf8() + "\r\n";
    ASSERT_TRUE(text.contains(own));
    text.replace(own, "#,DataBase,othershop\r\n");
    const QString other = dir.filePath(QStringLiteral("othershop.sql"));
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    conn().execute(QStringLiteral("DELETE FROM zz_win WHERE id = 2"));
    gVatEnabled = false;

    for (const int answer : {int(MsgBox::No), int(MsgBox::Yes)}) {
        messages.clear();
        messages.answer = answer;
        std::unique_ptr<frmRestore> restore(shown<frmRestore>());
        restore->findChild<QLineEdit*>(QStringLiteral("txtSource"))->setText(other);
        // Closing while the restore runs is refused, and the restore goes on.
        bool triedToClose = false;
        QObject::connect(restore->findChild<Backup*>(), &Backup::TableChange, restore.get(), [&] {
            if (triedToClose) return;
            triedToClose = true;
            EXPECT_TRUE(restore->restoring());
            EXPECT_FALSE(restore->close());
        });
        click(restore.get(), "cmdContinue");
        EXPECT_EQ(triedToClose, answer == MsgBox::Yes);
        ASSERT_FALSE(messages.seen.isEmpty());
        EXPECT_TRUE(messages.seen[0].text.startsWith(QStringLiteral("Backup Created on "))) << messages.seen[0].text.toStdString();
        EXPECT_TRUE(messages.seen[0].text.endsWith(QStringLiteral(". Are you sure to Continue?")));
        EXPECT_EQ(messages.seen[0].title, QStringLiteral("Restore"));
        EXPECT_EQ(messages.seen[0].buttons, int(MsgBox::YesNo));
        const QStringList after = messages.texts().mid(1);
        if (answer == MsgBox::No) {
            EXPECT_EQ(after, QStringList{QStringLiteral("Restore Cancelled.")});
            EXPECT_EQ(messages.seen.value(1).icon, int(MsgBox::Exclamation));
            EXPECT_EQ(rows(), 1);
        } else {
            EXPECT_EQ(after, (QStringList{QStringLiteral("Cannot Exit When Restoring Data"),
                                          QStringLiteral("Restore operation is over. Please Reload the Company.")}));
            EXPECT_EQ(rows(), 2);
        }
        // The settings in memory follow the database (its VAT switch is on) either way.
        EXPECT_TRUE(gVatEnabled);
        gVatEnabled = false;
        EXPECT_FALSE(restore->isVisible());
        EXPECT_TRUE(QFile::exists(other)) << "a plain dump stays where it was";
    }
}

TEST(AutoBackupFiles, OneCurrentCopyADayAndEveryCurrentCopyOfItsNameTurnsOlder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db/autobackup"));
    QDir().mkpath(folder);
    for (const char* name : {"N_shop_01-Mar-2026.TQH", "N_shop2_01-Mar-2026.TQH", "O_shop_27-Feb-2026.TQH",
                             "O_shop2_27-Feb-2026.TQH", "N_shop_notes.TQH"})
        QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);

    const QString today = QuickBackup::sbAutoBackup(folder, QStringLiteral("shop"), QDate(2026, 3, 2));
    EXPECT_EQ(QFileInfo(today).fileName(), QStringLiteral("N_shop_02-Mar-2026.TQH"));
    // Every current copy named from "N_shop" turns older, shop2's too; only
    // shop's own older copy made before goes.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("O_shop2_01-Mar-2026.TQH"), QStringLiteral("O_shop2_27-Feb-2026.TQH"),
                           QStringLiteral("O_shop_01-Mar-2026.TQH"), QStringLiteral("O_shop_notes.TQH")}));
    // shop2's own backup the next day keeps the older copies of shop.
    EXPECT_EQ(QFileInfo(QuickBackup::sbAutoBackup(folder, QStringLiteral("shop2"), QDate(2026, 3, 3))).fileName(),
              QStringLiteral("N_shop2_03-Mar-2026.TQH"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("O_shop2_01-Mar-2026.TQH"), QStringLiteral("O_shop2_27-Feb-2026.TQH"),
                           QStringLiteral("O_shop_01-Mar-2026.TQH"), QStringLiteral("O_shop_notes.TQH")}));

    QFile(today).open(QIODevice::WriteOnly);
    EXPECT_EQ(QuickBackup::sbAutoBackup(folder, QStringLiteral("shop"), QDate(2026, 3, 2)), QString())
        << "taken already today";
    // A new folder is made as needed. The names tell the companies: the folder,
    // new or made before with wider rights, is its owner's only.
    const QString made = dir.filePath(QStringLiteral("new/db/autobackup"));
    EXPECT_FALSE(QuickBackup::sbAutoBackup(made, QStringLiteral("shop"), QDate(2026, 3, 2)).isEmpty());
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto ownerGroupOther = [](const QString& path) { return QFile::permissions(path) & 0x7077; };
    EXPECT_EQ(ownerGroupOther(made), ownerOnly);
    EXPECT_EQ(ownerGroupOther(folder), ownerOnly);
}

TEST_F(DataSafetyWindowsTest, QuickBackupWritesTheCompanysFileOrSaysWhatIsMissing) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    messages.answer = MsgBox::No;
    gCompName = QStringLiteral("Quick Test Co");
    const QString key = QuickBackup::quickBackupKey(gCompName);

    SaveSetting(QStringLiteral("Startup"), key, QString());
    QuickBackup::QuickBackUp(false);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File name not set for quick backup. Do you want to set?")});
    messages.clear();
    RightsHook::menuRight = [](int id) { return id != 149; };
    QuickBackup::QuickBackUp(false);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File name not set for quick backup.")});
    RightsHook::menuRight = [](int) { return true; };

    // Any name is taken as it stands, ".bak" included.
    messages.clear();
    const QString target = dir.filePath(QStringLiteral("quick.bak"));
    SaveSetting(QStringLiteral("Startup"), key, target);
    QuickBackup::QuickBackUp(false);
    ASSERT_TRUE(QuickBackup::waitForBackup(60000));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(gBackupRunning);
    EXPECT_FALSE(ShellHooks::blnAutoBackup);
    EXPECT_TRUE(BackupArchive::extract(target)->path().endsWith(QStringLiteral("restore.sql")));

    SaveSetting(QStringLiteral("Startup"), key, dir.filePath(QStringLiteral("missing/quick.tqh")));
    QuickBackup::QuickBackUp(false);
    ASSERT_TRUE(QuickBackup::waitForBackup(60000));
    EXPECT_EQ(messages.texts().size(), 1) << "a failed backup is reported";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/quick.tqh"))));
    EXPECT_FALSE(gBackupRunning);

    messages.clear();
    gBackupRunning = true;
    QuickBackup::QuickBackUp(false);
    gBackupRunning = false;
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Backup is already going on the background. Cannot backup again until it is finished!")});
    SaveSetting(QStringLiteral("Startup"), key, QString());
}

TEST_F(DataSafetyWindowsTest, TheFirstLoginOfADayTakesTheAutomaticBackupAndLaterOnesNone) {
    MessageLog messages;
    QWidget login;
    login.setObjectName(QStringLiteral("frmLogin"));
    auto* password = new QLineEdit(&login);
    password->setObjectName(QStringLiteral("txtPassword"));
    password->setText(QStringLiteral("secret"));
    login.show();
    gCompanyDb = dbName();
    const QString folder = QuickBackup::autoBackupFolder();
    QDir(folder).removeRecursively();

    QuickBackup::QuickBackUp(true);
    EXPECT_TRUE(ShellHooks::blnAutoBackup);
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(password->text().isEmpty());
    ASSERT_TRUE(QuickBackup::waitForBackup(60000));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(gBackupRunning);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("N_") + dbName() + QLatin1Char('_')));
    EXPECT_NE(BackupArchive::extract(QDir(folder).filePath(files[0])), nullptr);

    login.show();
    QuickBackup::QuickBackUp(true);
    EXPECT_TRUE(login.isVisible()) << "nothing to do: the login stays";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
    gCompanyDb.clear();
    ShellHooks::blnAutoBackup = false;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The backup that runs beside the clerk (quick and automatic) and the backup
// window's read a table many times their limit a batch of rows at a time:
// the heap grows by a bounded amount while the dump of the same company read
// whole holds the table, and their archives hold the very dump read whole
// (but for the time stamp).
TEST_F(DataSafetyWindowsTest, TheDaysBackupsHoldABoundedAmountAndWriteTheSameDump) {
    constexpr int kRows = 400000;
    constexpr long long kBound = 32ll << 20;
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS zz_big"));
    conn().execute(QStringLiteral("CREATE TABLE zz_big (id INT NOT NULL PRIMARY KEY, name VARCHAR(60), "
                                  "note VARCHAR(80), amount DECIMAL(18,4), day DATE) ENGINE=InnoDB"));
    conn().execute(QStringLiteral("INSERT INTO zz_big SELECT seq, CONCAT('Name ''', seq, '\\\\ x'), "
                                  "IF(seq MOD 5 = 0, NULL, REPEAT(LEFT(MD5(seq), 9), 5)), seq / 7, "
                                  "DATE('2026-04-01') + INTERVAL seq MOD 365 DAY FROM seq_1_to_%1")
                       .arg(kRows));
    conn().execute(QStringLiteral("ANALYZE TABLE zz_big"));

    const QString target = dir.filePath(QStringLiteral("beside.tqh"));
    long long bounded = 0;
    {
        const HeapPeak peak;
        BackupJob job(gConn.settings(), dbName(), target);
        ASSERT_TRUE(job.wait(300000));
        EXPECT_EQ(job.failure(), QString());
        EXPECT_EQ(job.progress(), BackupJob::kProgressMax);
        bounded = peak.peakGrowth();
    }
    const QString windowTarget = dir.filePath(QStringLiteral("window.tqh"));
    long long windowBounded = 0;
    {
        Backup backup;
        backup.setDBConnection(&conn());
        const HeapPeak peak;
        EXPECT_EQ(DataSafety::writeBackup(backup, windowTarget), windowTarget);
        windowBounded = peak.peakGrowth();
    }
    Backup whole;
    whole.setDBConnection(&conn());
    whole.setBackupFileName(dir.filePath(QStringLiteral("whole.sql")));
    long long held = 0;
    {
        const HeapPeak peak;
        ASSERT_TRUE(whole.Arcbox());
        held = peak.peakGrowth();
    }
    conn().execute(QStringLiteral("DROP TABLE zz_big"));

    const auto extracted = BackupArchive::extract(target);
    ASSERT_NE(extracted, nullptr);
    const auto body = [](const QByteArray& bytes) { return bytes.mid(bytes.indexOf('\n')); };
    const QByteArray ours = fileBytes(extracted->path());
    const QByteArray window = fileBytes(whole.BackupFileName());
    EXPECT_TRUE(ours.contains("\r\n#,Rows," + QByteArray::number(kRows) + "\r\ninsert into `zz_big`"));
    ASSERT_GT(window.size(), 4 * kBound / 3);
    EXPECT_EQ(body(ours).size(), body(window).size());
    EXPECT_TRUE(body(ours) == body(window));
    const auto fromWindow = BackupArchive::extract(windowTarget);
    ASSERT_NE(fromWindow, nullptr);
    EXPECT_TRUE(body(fileBytes(fromWindow->path())) == body(window));
    if (!HeapPeak::available()) GTEST_SKIP() << "the heap is counted only in the sanitizer build";
    std::printf("heap growth: beside the clerk %lld bytes, the window's %lld bytes, read whole %lld bytes, dump %lld "
                "bytes\n",
                bounded, windowBounded, held, (long long)window.size());
    EXPECT_LT(bounded, kBound) << "dump of " << window.size() << " bytes";
    EXPECT_LT(windowBounded, kBound) << "dump of " << window.size() << " bytes";
    EXPECT_GT(held, window.size() / 2) << "the dump read whole holds its table";
}

// A backup under way refuses another, from the Backup window too; told to
// stop, it ends at once with its reason told, leaving the archive of its name
// as it was and nothing beside it.
TEST_F(DataSafetyWindowsTest, ABackupUnderWayRefusesAnotherAndStopsLeavingTheTargetAsItWas) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    gCompName = QStringLiteral("Quick Test Co");
    const QString key = QuickBackup::quickBackupKey(gCompName);
    const QString target = dir.filePath(QStringLiteral("quick.tqh"));
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier archive");
    }
    SaveSetting(QStringLiteral("Startup"), key, target);
    QuickBackup::QuickBackUp(false);
    ASSERT_TRUE(gBackupRunning);

    QuickBackup::QuickBackUp(false);
    std::unique_ptr<frmDataBackup> window(shown<frmDataBackup>());
    window->findChild<QLineEdit*>(QStringLiteral("txtDestination"))->setText(dir.filePath(QStringLiteral("w.tqh")));
    click(window.get(), "cmdContinue");
    EXPECT_EQ(messages.texts(), QStringList(2, QuickBackup::kAlreadyRunningText));
    EXPECT_TRUE(gBackupRunning) << "the window's refusal leaves the backup under way";

    messages.clear();
    ASSERT_TRUE(QuickBackup::stopBackup(BackupJob::kStopWaitMs));
    EXPECT_FALSE(gBackupRunning);
    EXPECT_EQ(messages.texts(), QStringList{Backup::stoppedText()});
    EXPECT_EQ(fileBytes(target), QByteArray("the earlier archive"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quick.tqh")});
    SaveSetting(QStringLiteral("Startup"), key, QString());

    // Told to stop at once, the dump itself ends before its last table.
    {
        BackupJob job(gConn.settings(), dbName(), target);
        job.stop();
        ASSERT_TRUE(job.wait(BackupJob::kStopWaitMs));
        EXPECT_EQ(job.failure(), Backup::stoppedText());
        EXPECT_LT(job.progress(), BackupJob::kProgressMax);
    }
    // The program ending while one runs drops it: it stops within its bound.
    QElapsedTimer clock;
    clock.start();
    { BackupJob dropped(gConn.settings(), dbName(), target); }
    EXPECT_LT(clock.elapsed(), BackupJob::kStopWaitMs);
    EXPECT_EQ(fileBytes(target), QByteArray("the earlier archive"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quick.tqh")});
}

// The quick-backup file is chosen among files that exist: with a name of
// none the dialog's Save is off and Enter leaves it open; a file chosen goes
// into the box, and the focus to OK.
TEST_F(DataSafetyWindowsTest, TheQuickBackupFileIsChosenAmongFilesThatExist) {
    const QString existing = dir.filePath(QStringLiteral("quick.bak"));
    QFile(existing).open(QIODevice::WriteOnly);
    std::unique_ptr<frmStartup> w(shown<frmStartup>());
    bool saveOffForNone = false, stayedOpen = false, saveOnForFile = false;
    bool acted = false;
    // Acts on the file dialog once it is up; ten seconds at most.
    QElapsedTimer clock;
    clock.start();
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (clock.elapsed() > 10000) {
            user.stop();
            if (d) d->reject();
            return;
        }
        if (!d || !d->isVisible() || acted) return;
        acted = true;
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QPushButton* save = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        // The name as the dialog's own list would give it (typing opens its completer).
        box->setText(dir.filePath(QStringLiteral("none.tqh")));
        saveOffForNone = !save->isEnabled();
        QTest::mouseClick(save, Qt::LeftButton);
        stayedOpen = d->isVisible();
        box->setText(existing);
        saveOnForFile = save->isEnabled();
        QTest::mouseClick(save, Qt::LeftButton);
    });
    user.start();
    click(w.get(), "cmdBrowse2");
    EXPECT_TRUE(acted);
    EXPECT_TRUE(saveOffForNone);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(saveOnForFile);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtBakPath"))->text(), existing);
    // The window's focus, which it has again once it is active.
    EXPECT_EQ(w->focusWidget(), w->findChild<QPushButton*>(QStringLiteral("cmdOK")));
}

TEST_F(DataSafetyWindowsTest, StartupSettingsKeepTheCompanyAndEachCompanysQuickBackupFile) {
    HeldButtons held(QStringLiteral("SEDCHP"));
    MessageLog messages;
    gCompName = QStringLiteral("Shop One");
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("Company"), QStringLiteral("shop"));
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("QuickBak-Shop Two"), QStringLiteral("/b/two.tqh"));
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("QuickBak-Shop One"), QString());

    std::unique_ptr<frmStartup> w(shown<frmStartup>());
    auto* open = w->findChild<QCheckBox*>(QStringLiteral("chkOpenOnStart"));
    auto* quick = w->findChild<QCheckBox*>(QStringLiteral("chkQuickBak"));
    auto* path = w->findChild<QLineEdit*>(QStringLiteral("txtPath"));
    auto* bakPath = w->findChild<QLineEdit*>(QStringLiteral("txtBakPath"));
    EXPECT_TRUE(open->isChecked());
    EXPECT_EQ(path->text(), QStringLiteral("shop"));
    EXPECT_FALSE(quick->isChecked());

    QTest::keyClick(bakPath, Qt::Key_X);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please use the  button to select the folder")});
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>(QStringLiteral("cmdBrowse2")));

    messages.clear();
    QTest::keyClick(quick, Qt::Key_Space);
    EXPECT_TRUE(quick->isChecked());
    click(w.get(), "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Choose a valid filename for quick backup")});

    bakPath->setText(QStringLiteral("/b/one.tqh"));  // as the file dialog leaves it
    QTest::keyClick(open, Qt::Key_Space);
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->isEnabled());
    messages.clear();
    RightsHook::menuRight = [](int id) { return id != 149; };
    click(w.get(), "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("Company")), QStringLiteral("shop"));
    RightsHook::menuRight = [](int) { return true; };
    click(w.get(), "cmdOK");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("Company")), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("QuickBak-Shop One")), QStringLiteral("/b/one.tqh"));
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("QuickBak-Shop Two")), QStringLiteral("/b/two.tqh"));
}

}  // namespace
