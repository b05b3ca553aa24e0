#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/db/clsPosition.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

struct CompanyDbTestAccess : CompanyDbTest {
    static Connection& connection() { return conn(); }
};

namespace {

// Records every box, and whether a transaction was open on the test's
// connection while it waited for its answer.
struct BoxRecorder {
    QList<MsgBox::Request> asked;
    int askedInTransaction = 0;
    MsgBox::Handler previous;
    explicit BoxRecorder(int answer) {
        previous = MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
            asked.append(r);
            if (CompanyDbTestAccess::connection().inTransaction()) ++askedInTransaction;
            return answer;
        });
    }
    ~BoxRecorder() { MsgBox::setHandler(previous); }
    QStringList texts() const {
        QStringList t;
        for (const auto& r : asked) t << r.text;
        return t;
    }
};

QVariant sqlNull() { return QVariant(QMetaType(QMetaType::Int)); }

// Every row of every backup table, as sorted texts (Null apart from empty text).
using Snapshot = QMap<QString, QStringList>;
Snapshot snapshot(Connection& c) {
    Snapshot s;
    for (const QString& t : clsPosition::backupTables()) {
        QStringList rows;
        const Recordset rs = c.openRecordset("SELECT * FROM " + Connection::quoteIdentifier(t));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < rs.fieldCount(); ++k) {
                const QVariant v = rs.table().value(r, k);
                cells << (v.isNull() ? QStringLiteral("<null>") : "[" + v.toString() + "]");
            }
            rows << cells.join('|');
        }
        rows.sort();
        s.insert(t, rows);
    }
    return s;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The first two lines of a backup file.
const QByteArray kHeader = "ACCOUNTS BACKUP 2.3\r\n05/Mar/2024\r\n";

}  // namespace

class clsPositionTest : public CompanyDbTest {
protected:
    void SetUp() override {
        conn().execute("DELETE FROM pdcheques");
        conn().execute("DELETE FROM area");
    }
    QTemporaryDir dir;
};

TEST_F(clsPositionTest, NextCodeIsTheLargestPlusOne) {
    clsPosition pos(conn());
    BoxRecorder boxes(MsgBox::Ok);
    EXPECT_EQ(pos.NextCode("pdcheques", "PDCCode"), 1);
    for (int code : {7, 12, 3})
        conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (?, 1, ?, 'BR', 'B')",
                       {code, QDate(2024, 1, 1)});
    EXPECT_EQ(pos.NextCode(" pdcheques ", " PDCCode "), 13);
    EXPECT_TRUE(boxes.asked.isEmpty());

    // Names go into the SQL text only when they are plain names.
    EXPECT_EQ(pos.NextCode("pdcheques; DELETE FROM area", "PDCCode"), 0);
    EXPECT_EQ(pos.NextCode("NoSuchTable", "PDCCode"), 0);
    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_EQ(boxes.asked.at(0).icon, MsgBox::Information);
    EXPECT_EQ(boxes.asked.at(0).title, "Corvena");
}

TEST_F(clsPositionTest, BackupAndRestoreGiveBackEveryValue) {
    // Values that meet the file's own bytes: commas, line breaks (CR LF, lone LF,
    // lone CR), characters whose UTF-8 holds bytes 0x80 and 0x81, and Null next
    // to empty text.
    const QString tricky = QString::fromUtf8(" a,b\r\nc\nd\re À \xc2\x81 € ,, ") + QChar(0x80);
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments, Remark) "
                   "VALUES (1, 5, ?, 'BR', 'SBI', ?, ?)",
                   {QDate(2024, 3, 5), tricky, sqlNull()});
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments, Remark) "
                   "VALUES (2, 6, ?, 'BP', 'SBI', '', 'x')",
                   {QDate(2024, 12, 31)});
    conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')");
    const Snapshot before = snapshot(conn());

    const QString version = gDbVersion;
    gDbVersion = "v2.3a";
    clsPosition pos(conn());
    const QString file = dir.filePath("company.bak");
    BoxRecorder boxes(MsgBox::Yes);
    const bool written = pos.CreateBackup(file);
    gDbVersion = version;
    ASSERT_TRUE(written);
    EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.texts().join('\n').toStdString();

    const QByteArray bytes = fileBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.at(0), "ACCOUNTS BACKUP V2.3A\r");
    EXPECT_EQ(lines.at(1), formatDate(QDate::currentDate()).toLatin1() + "\r");
    EXPECT_TRUE(bytes.contains("\r\n'\r\nPDCHEQUES\r\n1\x80" "5\x80" "05/Mar/2024\x80"));
    EXPECT_TRUE(bytes.contains("\r\n'\r\nAREA\r\nA1\x80North\x80\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n'\r\nBOUNCEDCHEQUES\r\n"));  // no rows, no block
    EXPECT_EQ(bytes.count("\r\n'\r\nPDCHEQUES\r\n"), 1);

    // Change the data, then restore.
    conn().execute("DELETE FROM pdcheques WHERE PDCCode = 1");
    conn().execute("UPDATE pdcheques SET Comments = 'changed'");
    conn().execute("INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (9, 9, '2024-01-01', 'BR', 'X')");
    conn().execute("UPDATE area SET AreaName = 'South'");
    conn().execute("UPDATE paramlist SET ParamValue = 'Dollars' WHERE ParamName = 'CURRENCY'");
    conn().execute("INSERT INTO bouncedcheques (ChqNo) VALUES ('1')");  // empty at backup time: kept
    const Snapshot changed = snapshot(conn());

    {
        BoxRecorder no(MsgBox::No);
        EXPECT_FALSE(pos.RestoreFromBackup(file));
        ASSERT_EQ(no.asked.size(), 1);
        EXPECT_EQ(no.asked.first().text, "Replace the existing data with the restored data. Are you sure..?");
        EXPECT_EQ(no.asked.first().buttons, MsgBox::YesNo);
        EXPECT_EQ(no.asked.first().icon, MsgBox::Information);
        EXPECT_EQ(snapshot(conn()), changed);
    }

    BoxRecorder yes(MsgBox::Yes);
    EXPECT_TRUE(pos.RestoreFromBackup(file));
    EXPECT_EQ(yes.asked.size(), 1);
    EXPECT_EQ(yes.askedInTransaction, 0);  // asked before the tables are emptied, not while locks are held
    EXPECT_FALSE(conn().inTransaction());
    Snapshot after = snapshot(conn());
    EXPECT_EQ(after.take("BOUNCEDCHEQUES").size(), 1);
    Snapshot expected = before;
    expected.remove("BOUNCEDCHEQUES");
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(conn().scalar("SELECT Comments FROM pdcheques WHERE PDCCode = 1").toString(), tricky);
    EXPECT_TRUE(conn().scalar("SELECT Remark FROM pdcheques WHERE PDCCode = 1").isNull());
    EXPECT_EQ(conn().scalar("SELECT Comments FROM pdcheques WHERE PDCCode = 2").toString(), "");
    conn().execute("DELETE FROM bouncedcheques");
}

TEST_F(clsPositionTest, RestoreRefusesMalformedFilesAndChangesNothing) {
    conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')");
    const Snapshot before = snapshot(conn());
    clsPosition pos(conn());
    // A file that cannot be read is refused before anything is asked; a failure
    // of the server is reported after the question, once all is rolled back.
    struct Case {
        const char* name;
        QByteArray body;
        const char* message;
        int icon;
        bool asked;
    } cases[] = {
        {"row before any block", kHeader + "A2\x80South\x80\r\n", "Invalid backup format.", MsgBox::Exclamation, false},
        {"block on the last line", kHeader + "'\r\nAREA\r\nA2\x80South\x80\r\n'\r\n", "Invalid backup format.",
         MsgBox::Information, false},
        {"too many fields", kHeader + "'\r\nAREA\r\nA2\x80South\x80" "extra\x80\r\n", nullptr, MsgBox::Information,
         false},
        {"table outside the backup", kHeader + "'\r\nmysql`.user\r\nA2\x80\r\n", nullptr, MsgBox::Information, false},
        {"value the server rejects", kHeader + "'\r\nAREA\r\nA2\x80" + QByteArray(60, 'x') + "\x80\r\n", nullptr,
         MsgBox::Information, true},
        {"duplicate key", kHeader + "'\r\nAREA\r\nA2\x80S\x80\r\nA2\x80S\x80\r\n", "Code 'A2' already exists.",
         MsgBox::Information, true},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath("bad.bak");
        writeFile(file, c.body);
        BoxRecorder boxes(MsgBox::Yes);
        EXPECT_FALSE(pos.RestoreFromBackup(file)) << c.name;
        ASSERT_EQ(boxes.asked.size(), c.asked ? 2 : 1) << c.name << ": " << boxes.texts().join('\n').toStdString();
        if (c.asked) {
            EXPECT_EQ(boxes.asked.first().text, "Replace the existing data with the restored data. Are you sure..?");
        }
        const MsgBox::Request& failure = boxes.asked.last();
        if (c.message) {
            EXPECT_TRUE(failure.text.startsWith(c.message)) << c.name << ": " << failure.text.toStdString();
        }
        EXPECT_EQ(failure.icon, c.icon) << c.name;
        EXPECT_EQ(failure.title, kProductName) << c.name;
        EXPECT_EQ(boxes.askedInTransaction, 0) << c.name;
        EXPECT_FALSE(conn().inTransaction()) << c.name;
        EXPECT_EQ(snapshot(conn()), before) << c.name;
    }
    // A missing file.
    BoxRecorder boxes(MsgBox::Yes);
    EXPECT_FALSE(pos.RestoreFromBackup(dir.filePath("none.bak")));
    EXPECT_EQ(boxes.asked.size(), 1);
}

TEST_F(clsPositionTest, RestoreAndBackupReportOutcomesWithoutABox) {
    conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')");
    clsPosition pos(conn());
    const QString file = dir.filePath("o.bak");
    writeFile(file, kHeader + "'\r\nAREA\r\nA2\x80South\x80\r\n");
    BoxRecorder boxes(MsgBox::Yes);

    // Declined: nothing changed, nothing to tell; the question came with no transaction open.
    bool askedInTransaction = true;
    Outcome out = pos.restoreBackup(file, [&] {
        askedInTransaction = conn().inTransaction();
        return false;
    });
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.message().isEmpty());
    EXPECT_FALSE(askedInTransaction);
    EXPECT_EQ(conn().scalar("SELECT AreaName FROM area").toString(), "North");

    // A file that cannot be restored is refused before the question.
    writeFile(dir.filePath("bad.bak"), kHeader + "A2\x80South\x80\r\n");
    int asked = 0;
    out = pos.restoreBackup(dir.filePath("bad.bak"), [&] { return ++asked > 0; });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(out.message(), "Invalid backup format.");
    EXPECT_EQ(out.icon(), MsgBox::Exclamation);

    out = pos.restoreBackup(file, [] { return true; });
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(conn().scalar("SELECT AreaName FROM area").toString(), "South");

    const QString readOnly = dir.filePath("ro2.bak");
    writeFile(readOnly, "keep me");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    out = pos.writeBackup(readOnly);
    EXPECT_EQ(out.message(), "File is readonly. Please remove the attribute and try again.");
    EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(clsPositionTest, RestoreOfHeaderOnlyAndParamListLines) {
    conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')");
    clsPosition pos(conn());
    const QString file = dir.filePath("p.bak");
    {
        writeFile(file, kHeader);
        const Snapshot before = snapshot(conn());
        BoxRecorder boxes(MsgBox::Yes);
        EXPECT_TRUE(pos.RestoreFromBackup(file));
        EXPECT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(snapshot(conn()), before);
    }
    const QString type = conn().scalar("SELECT ParamType FROM paramlist WHERE ParamName = 'CURRENCY'").toString();
    const int rows = conn().scalar("SELECT COUNT(*) FROM paramlist").toInt();
    writeFile(file, kHeader + "'\r\nPARAMLIST\r\n CURRENCY \x80 " + type.toLatin1() + " \x80 Dirham \x80\r\n" +
                        "NOSUCHKEY\x80" + type.toLatin1() + "\x80x\x80\r\n" + "CURRENCY\x80" "99\x80Wrong\x80\r\n");
    BoxRecorder boxes(MsgBox::Yes);
    EXPECT_TRUE(pos.RestoreFromBackup(file));
    EXPECT_EQ(conn().scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'CURRENCY'").toString(), "Dirham");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM paramlist").toInt(), rows);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM area").toInt(), 1);  // no block: untouched
}

TEST_F(clsPositionTest, BackupOntoReadOnlyFileIsRefused) {
    const QString file = dir.filePath("ro.bak");
    writeFile(file, "keep me");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    clsPosition pos(conn());
    BoxRecorder boxes(MsgBox::Ok);
    EXPECT_FALSE(pos.CreateBackup(file));
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked.first().text, "File is readonly. Please remove the attribute and try again.");
    EXPECT_EQ(boxes.asked.first().title, kProductName);
    EXPECT_EQ(fileBytes(file), "keep me");
}

TEST_F(clsPositionTest, BackupStopsAtAFailingTable) {
    conn().execute("INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')");
    conn().execute("RENAME TABLE salesrep TO salesrep_away");
    clsPosition pos(conn());
    const QString file = dir.filePath("part.bak");
    BoxRecorder boxes(MsgBox::Ok);
    const bool ok = pos.CreateBackup(file);
    conn().execute("RENAME TABLE salesrep_away TO salesrep");
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked.first().icon, MsgBox::Information);
    const QByteArray bytes = fileBytes(file);
    EXPECT_TRUE(bytes.contains("\r\nAREA\r\n"));           // written before the failure
    EXPECT_FALSE(bytes.contains("\r\nTAXMASTER\r\n"));     // nothing after it
}

TEST(clsPositionUi, PositionControlFloatsTheEditorOverTheCurrentCell) {
    QWidget form;
    form.resize(600, 400);
    auto* grid = new FlexGrid(&form);
    grid->setGeometry(30, 40, 500, 300);
    grid->setRows(6);
    grid->setCols(4);
    grid->setColWidth(2, 1500);
    auto* editor = new QLineEdit(&form);
    editor->hide();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    grid->setRow(3);
    grid->setCol(2);
    clsPosition pos(gConn);
    pos.PositionControl(*editor, *grid);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->hasFocus());
    // In pixels: the grid's place plus the cell's place inside it, the cell's size.
    EXPECT_EQ(editor->x(), 30 + grid->CellLeft() / 15);
    EXPECT_EQ(editor->y(), 40 + grid->CellTop() / 15);
    EXPECT_EQ(editor->width(), 100);
    EXPECT_EQ(editor->height(), grid->CellHeight() / 15);
}

TEST(clsPositionUi, PrinterStatusAndFirstLine) {
    clsPosition pos(gConn);
    EXPECT_FALSE(pos.CheckPrinterStatus("No Such Printer Queue"));
    EXPECT_FALSE(pos.CheckPrinterStatus(""));
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        EXPECT_TRUE(pos.CheckPrinterStatus(p.printerName()));
    }
    const QString version = gDbVersion;
    gDbVersion = "v2.3a";
    EXPECT_EQ(pos.getFirstLine(), "ACCOUNTS BACKUP v2.3a");
    gDbVersion = version;
}
