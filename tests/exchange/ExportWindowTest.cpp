#include "ExchangeFixture.h"

#include "exchange/frmExport.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

constexpr int kExportMenu = 151;

class ExportWindowTest : public ProgramCompanyDbTest {
protected:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        registerKindsWindow();
        standCompany(conn());
    }

    static std::unique_ptr<frmExport> shown() {
        auto w = std::make_unique<frmExport>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        RightsHook::actUnder(w.get(), kExportMenu);
        w->Form_Load();
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodFrom"))->setValue(periodFrom());
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodTo"))->setValue(periodTo());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    template <class T = QWidget>
    static T* child(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
    static void destination(QWidget* w, const QString& path) {
        auto* edit = child<QLineEdit>(w, "txtDestination");
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, path);
    }
    // How many tables of that name the archive's dump writes.
    static int tableParts(const QString& archive, const QString& table) {
        const auto dump = BackupArchive::extract(archive);
        QFile f(dump->path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return int(f.readAll().count(QByteArray("#,Table,`") + table.toUtf8() + "`\r\n"));
    }

    QTemporaryDir dir;
};

TEST_F(ExportWindowTest, TheDestinationIsCheckedAndAnExistingFileReplacedOnlyOnYes) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shown();
    destination(w.get(), QStringLiteral("   "));
    click(w.get(), "cmdOk");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Invalid destination file")});
    EXPECT_EQ(QApplication::focusWidget(), child(w.get(), "cmdBrowse"));
    // Enter in the destination moves on, as Tab does.
    child(w.get(), "txtDestination")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), child(w.get(), "cmdBrowse"));

    // Switching the source type swaps the period and the masters; the destination stays.
    destination(w.get(), QStringLiteral("keep.vqe"));
    auto* kinds = child<QComboBox>(w.get(), "cboSourceType");
    kinds->setFocus();
    QTest::keyClick(kinds, Qt::Key_Down);
    EXPECT_FALSE(child(w.get(), "fraPeriod")->isVisible());
    EXPECT_TRUE(child(w.get(), "fraMaster")->isVisible());
    QTest::keyClick(kinds, Qt::Key_Up);
    EXPECT_TRUE(child(w.get(), "fraPeriod")->isVisible());
    EXPECT_FALSE(child(w.get(), "fraMaster")->isVisible());
    EXPECT_EQ(child<QLineEdit>(w.get(), "txtDestination")->text(), QStringLiteral("keep.vqe"));

    const QString existing = dir.filePath(QStringLiteral("old.vqe"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    QFile::setPermissions(existing, QFileDevice::ReadOwner);
    boxes.clear();
    boxes.answer = [](const QString&) { return MsgBox::No; };
    destination(w.get(), existing);
    click(w.get(), "cmdOk");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Do you want to over right existing file?")});
    EXPECT_EQ(QApplication::focusWidget(), child(w.get(), "cmdBrowse"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    file.close();

    // Yes: the read-only file is made writable and replaced by the archive.
    boxes.clear();
    boxes.answer = {};
    click(w.get(), "cmdOk");
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Do you want to over right existing file?"),
                                          QStringLiteral("Exported the data")}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(tableParts(existing, QStringLiteral("accountledger")), 1);
}

TEST_F(ExportWindowTest, ClosingIsRefusedWhileAnExportRunsAndAStoppedDumpIsNotArchived) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shown();
    bool tried = false;
    QObject::connect(w->findChild<Backup*>(), &Backup::TableChange, w.get(), [&] {
        if (tried) return;
        tried = true;
        EXPECT_TRUE(w->exporting());
        EXPECT_FALSE(w->close());
    });
    destination(w.get(), dir.filePath(QStringLiteral("whole.vqe")));
    click(w.get(), "cmdOk");
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Cannot Exit When Exporting Data !"),
                                          QStringLiteral("Exported the data")}));

    // A table the export lists is missing and the user stops: nothing is archived.
    conn().execute(QStringLiteral("RENAME TABLE tbldosage TO zz_tbldosage"));
    boxes.clear();
    boxes.answer = [](const QString& text) { return text.endsWith(QStringLiteral("continue?")) ? MsgBox::No : MsgBox::Ok; };
    auto again = shown();
    const QString stopped = dir.filePath(QStringLiteral("stopped.vqe"));
    destination(again.get(), stopped);
    click(again.get(), "cmdOk");
    conn().execute(QStringLiteral("RENAME TABLE zz_tbldosage TO tbldosage"));
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Table `Tbldosage` not found. Do you want to continue?"),
                                          QStringLiteral("Export Operation Failed")}));
    EXPECT_FALSE(QFile::exists(stopped));
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(again->exporting());
    EXPECT_TRUE(again->close());
}

// The names of an archive's members as zipinfo reads them; empty when it reads
// no zip archive there.
QStringList zipMembers(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/zipinfo"), {QStringLiteral("-1"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A destination ending ".vqe" in any letter case is a zip archive of one
// member, named after it with ".BAK", also when written again over itself;
// any other name receives the plain dump, its period in its first line.
TEST_F(ExportWindowTest, TheDestinationsNameDecidesArchiveOrPlainDump) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const QString archive = dir.filePath(QStringLiteral("april.Vqe"));
    for (int i = 0; i < 2; ++i) {
        auto w = shown();
        destination(w.get(), archive);
        click(w.get(), "cmdOk");
        EXPECT_EQ(zipMembers(archive), QStringList{QStringLiteral("april.Vqe.BAK")}) << "export " << i + 1;
    }
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Exported the data"),
                                          QStringLiteral("Do you want to over right existing file?"),
                                          QStringLiteral("Exported the data")}));
    for (const char* name : {"plain.imt", "plain.txt"}) {
        auto w = shown();
        const QString plain = dir.filePath(QLatin1String(name));
        destination(w.get(), plain);
        click(w.get(), "cmdOk");
        EXPECT_TRUE(zipMembers(plain).isEmpty()) << name;
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.readLine(), QByteArray("#,File,Export,01/Apr/2024 - 31/Mar/2025\r\n")) << name;
    }
}

// A failure while the dump is written is told under the program's name, one
// of the archive or the copy under the window's; either way nothing is
// written, the window stays open and can be closed.
TEST_F(ExportWindowTest, AFailedExportIsToldByItsStepAndLeavesTheWindowOpen) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    const QByteArray tmp = qgetenv("TMPDIR");
    const auto restoreTmp = qScopeGuard([&] {
        if (tmp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmp);
    });
    const struct {
        const char* what;
        QString tmpdir;       // empty: as it stands
        QString destination;
        const char* title;
        const char* says;
    } cases[] = {
        {"no temporary folder for the dump", dir.filePath(QStringLiteral("file")), dir.filePath(QStringLiteral("a.vqe")),
         "Corvena", "temporary folder"},
        {"an archive into a folder that is not there", QString(), dir.filePath(QStringLiteral("gone/b.vqe")), "Export",
         "does not exist"},
        {"a plain dump into a folder that is not there", QString(), dir.filePath(QStringLiteral("gone/c.imt")),
         "Export", "Cannot write"},
    };
    // The temporary folder named is a file: no folder can be made in it.
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto& c : cases) {
        Boxes boxes;
        auto w = shown();
        if (!c.tmpdir.isEmpty()) qputenv("TMPDIR", c.tmpdir.toLocal8Bit());
        destination(w.get(), c.destination);
        click(w.get(), "cmdOk");
        if (tmp.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmp);
        ASSERT_EQ(boxes.seen.size(), 1) << c.what << ": " << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.seen[0].title, QLatin1String(c.title)) << c.what;
        EXPECT_TRUE(boxes.seen[0].text.contains(QLatin1String(c.says))) << c.what << ": " << boxes.seen[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(c.destination)) << c.what;
        EXPECT_FALSE(child(w.get(), "fraBackup")->isVisible()) << c.what;
        EXPECT_FALSE(w->exporting()) << c.what;
        EXPECT_TRUE(w->close()) << c.what;
    }
}

TEST_F(ExportWindowTest, TheKindsWindowChoosesTheKindsOfTheNextExportAndGoesWithTheWindow) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    auto w = shown();
    whenShown(QStringLiteral("frmDefine"), [](QWidget* define) {
        for (QCheckBox* box : define->findChildren<QCheckBox*>(QStringLiteral("chkSales")))
            if (box->property("Index").toInt() != 0) QTest::keyClick(box, Qt::Key_Space);
        QTest::mouseClick(define->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    click(w.get(), "cmdDefine");
    EXPECT_EQ(gExportKinds[0], QStringLiteral("SALES"));
    EXPECT_TRUE(gExportKinds[1].isEmpty());
    const QString sales = dir.filePath(QStringLiteral("sales.vqe"));
    destination(w.get(), sales);
    click(w.get(), "cmdOk");
    EXPECT_EQ(tableParts(sales, QStringLiteral("transactionmaster")), 1);
    EXPECT_EQ(tableParts(sales, QStringLiteral("Generalledger")), 0);
    w.reset();

    // The next export window starts with every kind.
    auto next = shown();
    const QString every = dir.filePath(QStringLiteral("every.vqe"));
    destination(next.get(), every);
    click(next.get(), "cmdOk");
    EXPECT_EQ(tableParts(every, QStringLiteral("transactionmaster")), 16);
    EXPECT_EQ(tableParts(every, QStringLiteral("Generalledger")), 10);
}

// Each cell of the first sheet with its type and whether it is bold, row by row.
constexpr char kReadBook[] = R"(
import json, sys, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in ws.iter_rows():
    cells = []
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime): v = v.date().isoformat()
        cells.append([v, c.data_type, bool(c.font.b)])
    rows.append(cells)
print(json.dumps(rows))
)";

QJsonArray readBook(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReadBook), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

TEST_F(ExportWindowTest, AMasterGoesToAWorkbookUnderFriendlyNames) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const auto exportMaster = [&](int downs, const QString& path) {
        auto w = shown();
        auto* kinds = child<QComboBox>(w.get(), "cboSourceType");
        kinds->setFocus();
        QTest::keyClick(kinds, Qt::Key_Down);
        destination(w.get(), path);
        if (downs == 0) {
            click(w.get(), "cmdOk");
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Choose an Export option")});
            EXPECT_TRUE(w->close());
            return;
        }
        auto* masters = child<BCombo>(w.get(), "bcMasters");
        masters->lineEdit()->setFocus();
        for (int i = 0; i < downs; ++i) QTest::keyClick(masters->lineEdit(), Qt::Key_Down);
        click(w.get(), "cmdOk");
        EXPECT_EQ(boxes.texts().value(0), QStringLiteral("Exported the data"));
    };
    exportMaster(0, dir.filePath(QStringLiteral("none.xlsx")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.xlsx"))));

    boxes.clear();
    const QString batches = dir.filePath(QStringLiteral("batches.book"));  // the name is used as it stands
    exportMaster(9, batches);
    ASSERT_TRUE(QFile::copy(batches, dir.filePath(QStringLiteral("batches.xlsx"))));
    const QJsonArray rows = readBook(dir.filePath(QStringLiteral("batches.xlsx")));
    ASSERT_EQ(rows.size(), 2);
    const QStringList header = {"Product_Code", "Batch_Name", "Expiry_date", "Purchase_Rate1", "MRP",
                                "SalesRate1", "SalesRate2", "Price_to_Recellor", "Opening_Stock"};
    for (int i = 0; i < header.size(); ++i) {
        EXPECT_EQ(rows[0][i][0].toString(), header[i]);
        EXPECT_TRUE(rows[0][i][2].toBool()) << "header cells are bold";
    }
    EXPECT_EQ(rows[1][0][0].toString(), QStringLiteral("P1"));
    EXPECT_EQ(rows[1][2][0].toString(), QStringLiteral("2026-03-31"));  // a date cell
    EXPECT_EQ(rows[1][3][0].toDouble(), 2.5);                           // a number cell
    EXPECT_FALSE(rows[1][3][2].toBool());

    boxes.clear();
    const QString groups = dir.filePath(QStringLiteral("groups.xlsx"));
    exportMaster(2, groups);
    const QJsonArray heads = readBook(groups);
    ASSERT_GT(heads.size(), 3);
    EXPECT_EQ(heads[0][1][0].toString(), QStringLiteral("Under_Head"));
    QStringList names;
    for (int r = 1; r < heads.size(); ++r) names << heads[r][0][0].toString();
    EXPECT_EQ(names, rowsOf(conn(), QStringLiteral("SELECT HeadName FROM accounthead ORDER BY HeadName")));
    // A head without a parent lies under "Accounts".
    const QString root = conn().scalar(QStringLiteral("SELECT HeadName FROM accounthead WHERE UnderHead = 0 LIMIT 1")).toString();
    int roots = 0;
    for (int r = 1; r < heads.size(); ++r) {
        if (heads[r][0][0].toString() != root) continue;
        ++roots;
        EXPECT_EQ(heads[r][1][0].toString(), QStringLiteral("Accounts"));
    }
    EXPECT_GE(roots, 1);
}

TEST_F(ExportWindowTest, OkNeedsThePrintRightOfTheExportMenuWhenItRuns) {
    HeldButtons rights(QStringLiteral("H"));
    Boxes boxes;
    auto w = shown();
    const QString path = dir.filePath(QStringLiteral("refused.vqe"));
    destination(w.get(), path);
    click(w.get(), "cmdOk");
    ASSERT_EQ(boxes.texts(), QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("Export"));
    EXPECT_EQ(boxes.seen[0].icon, MsgBox::Information);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
