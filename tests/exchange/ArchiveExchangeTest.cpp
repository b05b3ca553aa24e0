#include "ExchangeFixture.h"

#include "exchange/ExportList.h"
#include "exchange/frmExport.h"
#include "exchange/frmGetExternal.h"
#include "libs/backup/BackupArchive.h"
#include "platform/DatePicker.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>

namespace {

constexpr int kExportMenu = 151;
constexpr int kImportMenu = 152;

// Every table an export carries, as the archive must hold them.
const QStringList kExportedTables = {
    "accounthead",  "accountledger",  "area",          "bouncedcheques",     "budgetmaster",  "budgetdet",
    "code",         "depot",          "distributor",   "doctors",            "employee",      "generalledger",
    "genericmaster", "genericnames",  "inventory",     "manudist",           "manufacturer",  "patient",
    "pharmachology", "product",       "productbatch",  "productdistributor", "productgroup",  "salesrep",
    "shelfdetails", "payments",       "insurance",     "ledbalancedet",      "productslab",   "slabmaster",
    "slabdet",      "taxmaster",      "tbldosage",     "paramlist",          "transactionmaster",
    "transactiondetail", "pdcheques", "pdchequedetail", "chequesrcvd"};

// Beside the small company: a row of every other exported table that the
// template does not hold as it is.
void standEveryExportedTable(Connection& c) {
    const QStringList sql = {
        "INSERT INTO accounthead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (901, 'Branch Debtors', 9, 0)",
        "INSERT INTO area (AreaCode, AreaName) VALUES ('A1', 'North')",
        "INSERT INTO bouncedcheques (ChqNo, SlNo, PDCCode, BouncedDate) VALUES ('000123', 1, 1, '2024-07-05')",
        "INSERT INTO budgetmaster (BCode, BName, StDate, EdDate) VALUES (1, 'Year', '2024-04-01', '2025-03-31')",
        "INSERT INTO budgetdet (BCode, SlNo, LedCode, Amount) VALUES (1, 1, 'CA', 500)",
        "INSERT INTO employee (Empid, EmpName, Dept) VALUES ('E1', 'Clerk', 'Sales')",
        "UPDATE code SET `MaxValue` = 1 WHERE cid = 'Empid'",
        "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')",
        "INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla')",
        "INSERT INTO distributor (DistCode, DistName, LedCode) VALUES ('D1', 'Pharma Dist', '101')",
        "INSERT INTO manudist (ManfCode, DistCode) VALUES ('M1', 'D1')",
        "INSERT INTO productdistributor (pcode, distcode) VALUES ('P1', 'D1')",
        "INSERT INTO doctors (DoctCode, DoctName) VALUES ('DR1', 'Dr Rao')",
        "INSERT INTO genericmaster (GenericID) VALUES ('G1')",
        "INSERT INTO genericnames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')",
        "INSERT INTO pharmachology (GenericId) VALUES ('G1')",
        "INSERT INTO patient (PatientCode) VALUES ('PT1')",
        "INSERT INTO salesrep (RepCode) VALUES ('SR1')",
        "INSERT INTO shelfdetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Top shelf')",
        "INSERT INTO payments (VNo, VType, Mode, Amount, BRNo) VALUES (1, 'SI', 'CA', 40, 0)",
        "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES "
        "(1, 'Star Health', 'Private', 'Chennai', '101')",
        "INSERT INTO ledbalancedet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) VALUES "
        "(1, '101', 1, 'OB1', 'OB', 'Dr', 5, '2024-04-01', 5)",
        "INSERT INTO slabmaster (code, taxcode, name) VALUES (1, 6, 'V5')",
        "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (1, 1, '2024-04-01', '2025-03-31', 5)",
        "INSERT INTO productslab (pcode, purchase, vat) VALUES ('P1', 0, 1)",
        "UPDATE taxmaster SET taxname = 'GST' WHERE taxcode = 0",
        "INSERT INTO tbldosage (DosageCode) VALUES ('BD')",
        "INSERT INTO chequesrcvd (rcvddate, bankledcode, partyledcode, amount, chequeno, chequedate, transtype) "
        "VALUES ('2024-08-01', 'CA', '101', 5, '000777', '2024-08-01', 'CR')",
    };
    for (const QString& s : sql) c.execute(s);
}

class ArchiveExchangeTest : public ProgramCompanyDbTest {
protected:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        registerKindsWindow();
        standCompany(conn());
        standEveryExportedTable(conn());
    }

    template <class W>
    static std::unique_ptr<W> shown(int menuId) {
        auto w = std::make_unique<W>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        RightsHook::actUnder(w.get(), menuId);
        w->Form_Load();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QWidget* w, const char* box, const QString& text) {
        auto* edit = w->findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // Exports the company for the test period to `path` through the window.
    static void exportTo(const QString& path) {
        auto w = shown<frmExport>(kExportMenu);
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodFrom"))->setValue(periodFrom());
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodTo"))->setValue(periodTo());
        type(w.get(), "txtDestination", path);
        click(w.get(), "cmdOk");
        EXPECT_FALSE(w->isVisible());
    }

    // The rows of every table an export holds, for comparing two companies.
    static QStringList exportedRows(Connection& c) {
        QStringList out;
        const QString period = QStringLiteral(" BETWEEN '2024-04-01' AND '2025-03-31'");
        for (const QString& table : kExportedTables) {
            QString sql = QStringLiteral("SELECT * FROM ") + Connection::quoteIdentifier(table);
            if (table == QLatin1String("transactionmaster")) sql += QStringLiteral(" WHERE TransDate") + period;
            if (table == QLatin1String("transactiondetail"))
                sql = QStringLiteral("SELECT d.* FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                                     "WHERE m.TransDate") + period;
            if (table == QLatin1String("pdcheques")) sql += QStringLiteral(" WHERE DateRcvd") + period;
            if (table == QLatin1String("pdchequedetail"))
                sql = QStringLiteral("SELECT d.* FROM pdchequedetail d JOIN pdcheques c ON c.PDCCode = d.PDCCode "
                                     "WHERE c.DateRcvd") + period;
            if (table == QLatin1String("chequesrcvd")) sql += QStringLiteral(" WHERE ChequeDate") + period;
            QStringList rows = rowsOf(c, sql);
            rows.sort();
            for (const QString& r : rows) out << table + QStringLiteral(": ") + r;
        }
        return out;
    }

    // An archive of one member of that name holding `dump`.
    static void writeArchive(const QString& path, const QByteArray& member, const QByteArray& dump) {
        int error = 0;
        zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(za, nullptr);
        zip_source_t* src = zip_source_buffer(za, dump.constData(), zip_uint64_t(dump.size()), 0);
        ASSERT_GE(zip_file_add(za, member.constData(), src, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(za), 0);
    }

    QTemporaryDir dir;
};

TEST_F(ArchiveExchangeTest, AnExportReadIntoAnEmptyCompanyGivesBackTheExportedRows) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    // A name in small letters is an archive too; its member is named after it.
    const QString archive = dir.filePath(QStringLiteral("shop.vqe"));
    exportTo(archive);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Exported the data")});
    EXPECT_TRUE(BackupArchive::extractEntry(archive, QStringLiteral("shop.vqe.BAK")) != nullptr);

    FreshCompany fresh(conn(), "archive");
    gConn.open(TestServer::connectionString(fresh.name()));
    boxes.clear();
    auto w = shown<frmGetExternal>(kImportMenu);
    type(w.get(), "txtSourceFile", archive);
    click(w.get(), "cmdImport");
    ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Data Exported on: ")));
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Period: 01/Apr/2024 - 31/Mar/2025")));
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("Data Import Completed."));
    EXPECT_FALSE(w->isVisible());

    const QStringList exported = exportedRows(conn());
    for (const QString& table : kExportedTables)
        EXPECT_TRUE(std::any_of(exported.cbegin(), exported.cend(),
                                [&](const QString& row) { return row.startsWith(table + QStringLiteral(": ")); }))
            << table.toStdString() << " has no row to carry";
    EXPECT_EQ(lineDiff(exportedRows(fresh.conn()), exported), QString());
    // The vouchers dated before the period stayed behind.
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT TransType, VNo FROM transactionmaster")),
              QStringList{QStringLiteral("SI | 1")});
    gConn.close();
}

TEST_F(ArchiveExchangeTest, CraftedArchivesAreRefusedWholeAndNothingIsWritten) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const QByteArray head = "#,File,Export,01/Apr/2024 - 31/Mar/2025\r\n#,TimeStamp,01-Apr-2024 10:00:00 AM\r\n"
                            "#,DataBase,shop\r\n#,Tables,1\r\n#,Table,`accountledger`\r\n#,Rows,1\r\n"
                            "replace into `accountledger`(LedCode,LedName,HeadCode) values ('999','Crafted',9)\r\n";
    const struct {
        const char* what;
        QByteArray member;  // "": the member an export of that archive has
        QByteArray tail;
        const char* reason;
    } cases[] = {
        {"a table outside the export", "",
         "#,Table,`user_details`\r\nreplace into `user_details`(userid,Empid,Userpassword) values ('x','E0','y')\r\n",
         "user_details"},
        {"a statement no dump holds", "", "update `accountledger` set LedName='x'\r\n", "line 8"},
        {"a table dropped", "", "drop table if exists `accountledger`\r\n", "drop"},
        {"a member named with a folder above", "../crafted.vqe.BAK", "", "does not hold"},
        {"a member in a folder", "sub/crafted.vqe.BAK", "", "does not hold"},
    };
    const auto fingerprint = [] {
        return rowsOf(conn(), QStringLiteral("CHECKSUM TABLE accountledger, user_details"));
    };
    const QStringList before = fingerprint();
    for (const auto& c : cases) {
        QTemporaryDir folder;
        QDir(folder.path()).mkdir(QStringLiteral("in"));
        const QString archive = folder.filePath(QStringLiteral("in/crafted.vqe"));
        writeArchive(archive, c.member.isEmpty() ? QByteArray("crafted.vqe.BAK") : c.member, head + c.tail);
        boxes.clear();
        auto w = shown<frmGetExternal>(kImportMenu);
        type(w.get(), "txtSourceFile", archive);
        click(w.get(), "cmdImport");
        ASSERT_EQ(boxes.texts().size(), 1) << c.what << ": " << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QLatin1String(c.reason))) << c.what << ": " << boxes.texts()[0].toStdString();
        EXPECT_EQ(fingerprint(), before) << c.what;
        // Nothing was unpacked beside the archive or above it.
        QStringList files;
        for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files << it.next();
        EXPECT_EQ(files, QStringList{archive}) << c.what;
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << c.what;
    }
}

TEST_F(ArchiveExchangeTest, APlainDumpIsReplayedAndKeptAndItsConfirmationCanBeDeclined) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const QString dump = dir.filePath(QStringLiteral("shop.dump"));
    exportTo(dump);
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("#,File,Export,01/Apr/2024 - 31/Mar/2025"));
    f.close();

    FreshCompany fresh(conn(), "plain");
    gConn.open(TestServer::connectionString(fresh.name()));
    const auto parties = [&] { return rowsOf(fresh.conn(), QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = '101'")); };
    boxes.clear();
    boxes.answer = [](const QString& text) { return text.startsWith(QStringLiteral("Data Exported")) ? MsgBox::No : MsgBox::Ok; };
    auto declined = shown<frmGetExternal>(kImportMenu);
    type(declined.get(), "txtSourceFile", dump);
    click(declined.get(), "cmdImport");
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Import Operation Cancelled."));
    EXPECT_TRUE(parties().isEmpty());
    EXPECT_TRUE(declined->isVisible());
    EXPECT_FALSE(declined->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());

    boxes.answer = {};
    boxes.clear();
    auto w = shown<frmGetExternal>(kImportMenu);
    type(w.get(), "txtSourceFile", dump);
    click(w.get(), "cmdImport");
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Data Import Completed."));
    EXPECT_EQ(parties(), QStringList{QStringLiteral("Anil Medicals")});
    EXPECT_TRUE(QFile::exists(dump));
    gConn.close();
}

}  // namespace
