#include "ExchangeFixture.h"

#include "exchange/ExportList.h"
#include "exchange/frmExport.h"
#include "exchange/frmGetExternal.h"
#include "libs/backup/BackupArchive.h"
#include "platform/DatePicker.h"
#include "support/BooksCheck.h"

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
// Carried, but the company reading them keeps its own settings and counters.
const QStringList kKeptByTheCompany = {"paramlist", "code"};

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
        "INSERT INTO taxmaster (taxcode, taxname, isenabled) VALUES (8, 'Octroi', 0)",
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
        auto w = shownWindow<frmExport>(kExportMenu);
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodFrom"))->setValue(periodFrom());
        w->findChild<DatePicker*>(QStringLiteral("dtpPeriodTo"))->setValue(periodTo());
        type(w.get(), "txtDestination", path);
        click(w.get(), "cmdOk");
        EXPECT_FALSE(w->isVisible());
    }

    // Imports `archive` into the company through the window; the text of the
    // second box it shows (the outcome).
    static QString importArchive(FreshCompany& company, const QString& archive, Boxes& boxes) {
        gConn.open(TestServer::connectionString(company.name()));
        boxes.clear();
        auto w = shownWindow<frmGetExternal>(kImportMenu);
        type(w.get(), "txtSourceFile", archive);
        click(w.get(), "cmdImport");
        gConn.close();
        return boxes.texts().value(1);
    }

    // The rows of every table an export holds but the company's own settings
    // and counters, for comparing two companies; the ledgers without their
    // running balances.
    static QStringList exportedRows(Connection& c) {
        QStringList out;
        const QString period = QStringLiteral(" BETWEEN '2024-04-01' AND '2025-03-31'");
        for (const QString& table : kExportedTables) {
            if (kKeptByTheCompany.contains(table)) continue;
            QString sql = QStringLiteral("SELECT * FROM ") + Connection::quoteIdentifier(table);
            if (table == QLatin1String("accountledger")) sql = QStringLiteral("SELECT LedCode, LedName, HeadCode FROM accountledger");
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
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    type(w.get(), "txtSourceFile", archive);
    click(w.get(), "cmdImport");
    ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Data Exported on: ")));
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Period: 01/Apr/2024 - 31/Mar/2025")));
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("Data Import Completed."));
    EXPECT_FALSE(w->isVisible());

    // Every row came but the postings of the invoice dated before the period,
    // whose document stayed behind; the company kept its own settings and
    // counters, and the ledgers' balances are the sums of the lines that came.
    QStringList exported = exportedRows(conn());
    for (const QString& table : kExportedTables) {
        if (kKeptByTheCompany.contains(table)) continue;
        EXPECT_TRUE(std::any_of(exported.cbegin(), exported.cend(),
                                [&](const QString& row) { return row.startsWith(table + QStringLiteral(": ")); }))
            << table.toStdString() << " has no row to carry";
    }
    exported.removeIf([](const QString& row) {
        return row.startsWith(QStringLiteral("generalledger: 2023-12-15 | ")) && row.contains(QStringLiteral(" | SI | 2 | "));
    });
    EXPECT_EQ(lineDiff(exportedRows(fresh.conn()), exported), QString());
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT TransType, VNo FROM transactionmaster")),
              QStringList{QStringLiteral("SI | 1")});
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT LedCode, Balance FROM accountledger WHERE LedCode IN ('101', "
                                                  "'SA', 'CA') ORDER BY LedCode")),
              (QStringList{"101 | 15.0000", "CA | 25.0000", "SA | -40.0000"}));
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'SI'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(BooksCheck::violations(fresh.conn()), QStringList());
    gConn.close();
}

// The exporting company's books, every document in the period: a product
// batch with opening stock and two sales, a party with two invoices, a cash
// receipt settling the first, a bank receipt with its cheque settling the
// second, which names it among its payments.
void standExporter(Connection& c) {
    const QStringList sql = {
        "INSERT INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets')",
        "INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol 500', '1', 85)",
        "INSERT INTO productbatch (pcode, batchcode, purrate, cf, OPS, Stock, status) VALUES ('P1', 'B1', 2.5, 1, 100, 85, 1)",
        "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) VALUES ('2024-04-01', 'P1', 'B1', 1, 100, 0), "
        "('2024-05-10', 'P1', 'B1', 1, 0, 10), ('2024-06-15', 'P1', 'B1', 1, 0, 5)",
        "INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('101', 'Anil Medicals', 9, 35)",
        "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, dcode) VALUES "
        "(1, 'SI', 1, '2024-05-10', '101', 'SA', 40, 1), (2, 'SI', 2, '2024-06-15', '101', 'SA', 20, 1)",
        "INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf, grsamt) VALUES "
        "(1, 1, 'P1', 10, 'B1', 4, 1, 40), (2, 1, 'P1', 5, 'B1', 4, 1, 20)",
        "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) VALUES "
        "('2024-05-10', 1, 'SI', 1, '101', 40, NULL, NULL, 0), ('2024-05-10', 2, 'SI', 1, 'SA', NULL, 40, NULL, 0), "
        "('2024-06-15', 1, 'SI', 2, '101', 20, NULL, NULL, 0), ('2024-06-15', 2, 'SI', 2, 'SA', NULL, 20, NULL, 0), "
        "('2024-06-20', 1, 'CR', 1, 'CA', 15, NULL, NULL, 0), ('2024-06-20', 2, 'CR', 1, '101', NULL, 15, 'SI', 1), "
        "('2024-07-01', 1, 'BR', 1, 'CA', 10, NULL, NULL, 0), ('2024-07-01', 2, 'BR', 1, '101', NULL, 10, 'SI', 2)",
        "INSERT INTO payments (VNo, VType, Mode, Amount, BRNo) VALUES (2, 'SI', 'CQ', 10, 1)",
        "INSERT INTO pdcheques (PDCCode, VNo, DateRcvd, TransType, BankAccount) VALUES (1, 1, '2024-07-01', 'BR', 'CA')",
        "INSERT INTO pdchequedetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqNo, ChqDate, GVNo) VALUES "
        "(1, 1, '101', 10, 'SI', '2', '000123', '2024-07-01', 1)",
        "UPDATE accountledger SET Balance = -60 WHERE LedCode = 'SA'",
        "UPDATE accountledger SET Balance = 25 WHERE LedCode = 'CA'",
    };
    for (const QString& q : sql) c.execute(q);
}

// The importing company's own books: the same product and batch with stock
// of its own (a sale on a day the exporter sold too), another product, its
// own party, its own sales invoice 1 (code 1) and cash receipt 1.
void standImporter(Connection& c) {
    const QStringList sql = {
        "INSERT INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets')",
        "INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol 500', '1', 47), "
        "('P2', 'Dolo 650', '1', 20)",
        "INSERT INTO productbatch (pcode, batchcode, purrate, cf, OPS, Stock, status) VALUES "
        "('P1', 'B1', 2.5, 1, 50, 47, 1), ('P2', 'D1', 1, 1, 20, 20, 1)",
        "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS, Sales) VALUES ('2024-04-01', 'P1', 'B1', 1, 50, 0), "
        "('2024-05-10', 'P1', 'B1', 1, 0, 3), ('2024-04-01', 'P2', 'D1', 1, 20, 0)",
        "INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('102', 'City Pharmacy', 9, 0)",
        "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, Amt, dcode) VALUES "
        "(1, 'SI', 1, '2024-05-10', '102', 'SA', 12, 1)",
        "INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, Rate, cf, grsamt) VALUES "
        "(1, 1, 'P1', 3, 'B1', 4, 1, 12)",
        "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo) VALUES "
        "('2024-05-10', 1, 'SI', 1, '102', 12, NULL, NULL, 0), ('2024-05-10', 2, 'SI', 1, 'SA', NULL, 12, NULL, 0), "
        "('2024-05-11', 1, 'CR', 1, 'CA', 12, NULL, NULL, 0), ('2024-05-11', 2, 'CR', 1, '102', NULL, 12, 'SI', 1)",
        "UPDATE accountledger SET Balance = -12 WHERE LedCode = 'SA'",
        "UPDATE accountledger SET Balance = 12 WHERE LedCode = 'CA'",
    };
    for (const QString& q : sql) c.execute(q);
}

// What a company's books hold, table by table.
QStringList books(Connection& c) {
    QStringList out;
    for (const char* sql :
         {"SELECT Code, TransType, VNo, TransDate, LedCodeDr, Amt FROM transactionmaster ORDER BY Code",
          "SELECT Code, SlNo, PCode, BatchCode, Qty FROM transactiondetail ORDER BY Code, SlNo",
          "SELECT VType, VNo, SlNo, VDate, LedCode, DbAmt, CrAmt, TVType, TVNo FROM generalledger ORDER BY VType, VNo, SlNo",
          "SELECT VType, VNo, Mode, Amount, BRNo FROM payments ORDER BY VType, VNo",
          "SELECT PDCCode, TransType, VNo FROM pdcheques ORDER BY PDCCode",
          "SELECT PDCCode, SlNo, LedCode, TVType, TVNo, ChqNo, GVNo FROM pdchequedetail ORDER BY PDCCode, SlNo",
          "SELECT LedCode, Balance FROM accountledger WHERE LedCode IN ('101', '102', 'SA', 'CA') ORDER BY LedCode",
          "SELECT pcode, batchcode, OPS, Stock FROM productbatch ORDER BY pcode, batchcode",
          "SELECT pCode, stock FROM product ORDER BY pCode",
          "SELECT InvDate, PCode, BatchCode, OS, Sales FROM inventory ORDER BY PCode, BatchCode, InvDate"})
        for (const QString& row : rowsOf(c, QString::fromLatin1(sql))) out << row;
    return out;
}

// An export of one company into another that has documents of its own:
// both sets stand whole, the incoming documents numbered where they meet the
// company's and every reference to them following, the ledgers, batches and
// products moved by exactly what came; the books agree. A second import of
// the same archive is refused and changes nothing, and so is an export whose
// master meets another of the company's, and one read back into the company
// that made it.
TEST_F(ArchiveExchangeTest, AnExportMergedIntoACompanyWithItsOwnDocumentsLeavesBothWhole) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    FreshCompany exporter(conn(), "exporter");
    standExporter(exporter.conn());
    FreshCompany importer(conn(), "importer");
    standImporter(importer.conn());
    ASSERT_EQ(BooksCheck::violations(exporter.conn()), QStringList());
    ASSERT_EQ(BooksCheck::violations(importer.conn()), QStringList());
    const QString archive = dir.filePath(QStringLiteral("branch.vqe"));
    gConn.open(TestServer::connectionString(exporter.name()));
    exportTo(archive);
    gConn.close();

    const auto importInto = [&](FreshCompany& company) { return importArchive(company, archive, boxes); };
    const auto counters = [](Connection& c) {
        return rowsOf(c, QStringLiteral("SELECT ParamName, ParamValue FROM paramlist WHERE ParamType IN (3, 4, 5) ORDER BY ParamName"));
    };
    const QStringList ownCounters = counters(importer.conn());
    EXPECT_EQ(importInto(importer), QStringLiteral("Data Import Completed."));
    const QStringList merged = books(importer.conn());
    EXPECT_EQ(merged, (QStringList{
                          // The company's invoice keeps code 1 and number 1; the export's take codes after it,
                          // its invoice 1 the number after both companies' invoices, its invoice 2 its own.
                          "1 | SI | 1 | 2024-05-10 | 102 | 12.0000", "2 | SI | 3 | 2024-05-10 | 101 | 40.0000",
                          "3 | SI | 2 | 2024-06-15 | 101 | 20.0000",
                          "1 | 1 | P1 | B1 | 3.000", "2 | 1 | P1 | B1 | 10.000", "3 | 1 | P1 | B1 | 5.000",
                          "BR | 1 | 1 | 2024-07-01 | CA | 10.0000 | <null> | <null> | 0",
                          "BR | 1 | 2 | 2024-07-01 | 101 | <null> | 10.0000 | SI | 2",
                          // The export's cash receipt 1 meets the company's: number 2, settling invoice 3.
                          "CR | 1 | 1 | 2024-05-11 | CA | 12.0000 | <null> | <null> | 0",
                          "CR | 1 | 2 | 2024-05-11 | 102 | <null> | 12.0000 | SI | 1",
                          "CR | 2 | 1 | 2024-06-20 | CA | 15.0000 | <null> | <null> | 0",
                          "CR | 2 | 2 | 2024-06-20 | 101 | <null> | 15.0000 | SI | 3",
                          "SI | 1 | 1 | 2024-05-10 | 102 | 12.0000 | <null> | <null> | 0",
                          "SI | 1 | 2 | 2024-05-10 | SA | <null> | 12.0000 | <null> | 0",
                          "SI | 2 | 1 | 2024-06-15 | 101 | 20.0000 | <null> | <null> | 0",
                          "SI | 2 | 2 | 2024-06-15 | SA | <null> | 20.0000 | <null> | 0",
                          "SI | 3 | 1 | 2024-05-10 | 101 | 40.0000 | <null> | <null> | 0",
                          "SI | 3 | 2 | 2024-05-10 | SA | <null> | 40.0000 | <null> | 0",
                          "SI | 2 | CQ | 10.0000 | 1",
                          "1 | BR | 1",
                          "1 | 1 | 101 | SI | 2 | 000123 | 1",
                          // Balances and stock: the sums of both companies'.
                          "101 | 35.0000", "102 | 0.0000", "CA | 37.0000", "SA | -72.0000",
                          "P1 | B1 | 150.000 | 132.000", "P2 | D1 | 20.000 | 20.000",
                          "P1 | 132.000", "P2 | 20.000",
                          "2024-04-01 | P1 | B1 | 150.000 | 0.000", "2024-05-10 | P1 | B1 | 0.000 | 13.000",
                          "2024-06-15 | P1 | B1 | 0.000 | 5.000", "2024-04-01 | P2 | D1 | 20.000 | 0.000"}))
        << merged.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(BooksCheck::violations(importer.conn()), QStringList());
    EXPECT_EQ(counters(importer.conn()), ownCounters) << "the counters stay the company's";

    // Again: refused, nothing changes.
    importInto(importer);
    ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("was imported into the company on"))) << boxes.texts()[1].toStdString();
    EXPECT_EQ(books(importer.conn()), merged);

    // Into the company that made it: refused.
    importInto(exporter);
    EXPECT_TRUE(boxes.texts().value(1).contains(QStringLiteral("made of this company"))) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // A master of the export that meets another of the company's refuses it whole.
    FreshCompany other(conn(), "other");
    standImporter(other.conn());
    other.conn().execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('101', 'Another Party', 9)"));
    const QStringList before = books(other.conn());
    importInto(other);
    EXPECT_TRUE(boxes.texts().value(1).contains(
        QStringLiteral("the ledger 101 is \"Anil Medicals\" in the export and \"Another Party\" in the company")))
        << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(books(other.conn()), before);
    EXPECT_EQ(BooksCheck::violations(other.conn()), QStringList());
}

// A bar code names one batch in a company: a batch the export brings whose bar
// code the company's own batch carries takes the company's next free one, and
// the closing box says which; a batch both hold keeps the company's. A maker's
// EAN-8 that starts with 0 is no program's number of its value, and a maker's
// UPC-A the company holds without its leading 0 is the same code.
TEST_F(ArchiveExchangeTest, ABatchWhoseBarCodeIsTakenTakesTheNextFreeOne) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    FreshCompany exporter(conn(), "barexp");
    standExporter(exporter.conn());
    exporter.conn().execute(QStringLiteral("UPDATE productbatch SET barcode = 100 WHERE pcode = 'P1' AND batchcode = 'B1'"));
    exporter.conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, cf, OPS, Stock, status, "
                                           "barcode, BarcodeDigits) VALUES ('P1', 'B9', 2.5, 1, 0, 0, 1, 102, 0), ('P1', "
                                           "'B8', 2.5, 1, 0, 0, 1, 8901234567890, 0), ('P1', 'B7', 2.5, 1, 0, 0, 1, "
                                           "1234565, 8), ('P1', 'B6', 2.5, 1, 0, 0, 1, 36000291452, 12)"));
    FreshCompany importer(conn(), "barimp");
    standImporter(importer.conn());
    importer.conn().execute(QStringLiteral("UPDATE productbatch SET barcode = 100 WHERE pcode = 'P1' AND batchcode = 'B1'"));
    importer.conn().execute(QStringLiteral("UPDATE productbatch SET barcode = 102 WHERE pcode = 'P2' AND batchcode = 'D1'"));
    importer.conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, cf, OPS, Stock, status, "
                                           "barcode) VALUES ('P2', 'D5', 2.5, 1, 0, 0, 1, 1234565), ('P2', 'D6', 2.5, 1, "
                                           "0, 0, 1, 36000291452)"));
    const QString archive = dir.filePath(QStringLiteral("barcodes.vqe"));
    gConn.open(TestServer::connectionString(exporter.name()));
    exportTo(archive);
    gConn.close();

    EXPECT_EQ(importArchive(importer, archive, boxes),
              QStringLiteral("Data Import Completed.\r\n\r\nThe batch B6 of P1 takes the bar code 1234566: its bar "
                             "code 036000291452 is the company's batch D6 of P2.\r\nThe batch B9 of P1 takes the bar "
                             "code 1234567: its bar code 102 is the company's batch D1 of P2."));
    EXPECT_EQ(rowsOf(importer.conn(), QStringLiteral("SELECT pcode, batchcode, barcode, BarcodeDigits FROM productbatch "
                                                     "ORDER BY barcode, BarcodeDigits")),
              (QStringList{"P1 | B1 | 100 | 0", "P2 | D1 | 102 | 0", "P2 | D5 | 1234565 | 0", "P1 | B7 | 1234565 | 8",
                           "P1 | B6 | 1234566 | 0", "P1 | B9 | 1234567 | 0", "P2 | D6 | 36000291452 | 0",
                           "P1 | B8 | 8901234567890 | 0"}));
    EXPECT_EQ(BooksCheck::violations(importer.conn()), QStringList());
}

// An export of a company whose lines still keep free goods in the line's unit
// (its settings without the mark: an older form's invoice line of packs of 10
// with one free pack kept as 1) comes in with them in base units (10); the
// same line of a company with the mark comes in as it stands.
TEST_F(ArchiveExchangeTest, FreeGoodsOfAnExportInTheLinesUnitComeInBaseUnits) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    FreshCompany exporter(conn(), "freeexp");
    standExporter(exporter.conn());
    exporter.conn().execute(QStringLiteral("UPDATE transactiondetail SET cf = 10, FreeQty = 1, RateID = 0 WHERE Code = 2"));
    const auto importedFree = [&](bool marked) {
        exporter.conn().execute(marked ? QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) "
                                                        "VALUES ('FreeQtyInBaseUnits', 0, '1')")
                                       : QStringLiteral("DELETE FROM paramlist WHERE ParamName = 'FreeQtyInBaseUnits'"));
        const QString archive = dir.filePath(marked ? QStringLiteral("marked.vqe") : QStringLiteral("unmarked.vqe"));
        gConn.open(TestServer::connectionString(exporter.name()));
        exportTo(archive);
        gConn.close();
        FreshCompany importer(conn(), marked ? "freeimp2" : "freeimp1");
        standImporter(importer.conn());
        EXPECT_EQ(importArchive(importer, archive, boxes), QStringLiteral("Data Import Completed."));
        return importer.conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(FreeQty + 0e0) FROM transactiondetail WHERE cf = 10"))
            .toString();
    };
    EXPECT_EQ(importedFree(false), QStringLiteral("10"));
    EXPECT_EQ(importedFree(true), QStringLiteral("1"));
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
        {"an archive renamed after its export", "shop.vqe.BAK", "", "does not hold"},
        // Twenty megabytes of one comment line, packed a thousand to one.
        {"a member packed past any dump's ratio", "", "#" + QByteArray(20 << 20, 'x') + "\r\n",
         "in/crafted.vqe\" unpacks to more than 100 times its packed size"},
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
        auto w = shownWindow<frmGetExternal>(kImportMenu);
        type(w.get(), "txtSourceFile", archive);
        click(w.get(), "cmdImport");
        ASSERT_EQ(boxes.texts().size(), 1) << c.what << ": " << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.texts()[0].contains(QLatin1String(c.reason))) << c.what << ": " << boxes.texts()[0].toStdString();
        EXPECT_EQ(fingerprint(), before) << c.what;
        // Nothing was unpacked beside the archive or above it.
        QStringList files;
        for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) files << it.next();
        EXPECT_EQ(files, QStringList{archive}) << c.what;
        // The refusal gives the window back: another file may be chosen, or the window closed.
        EXPECT_TRUE(w->isVisible());
        for (const char* name : {"cboSourceType", "txtSourceFile", "cmdBrowse", "cmdImport", "cmdCancel"})
            EXPECT_TRUE(w->findChild<QWidget*>(QLatin1String(name))->isEnabled()) << c.what << ": " << name;
        if (&c - cases == 0) {
            QTest::keyClick(w.get(), Qt::Key_Escape);
        } else {
            click(w.get(), "cmdCancel");
        }
        EXPECT_FALSE(w->isVisible()) << c.what;
    }
}

TEST_F(ArchiveExchangeTest, APlainDumpIsReplayedAndKeptAndItsConfirmationCanBeDeclined) {
    HeldButtons rights(QStringLiteral("SEDCHP"));
    Boxes boxes;
    const QString dump = dir.filePath(QStringLiteral("shop.dump"));
    // A file of the user's beside the destination is no working file of the export's.
    const QString beside = dir.filePath(QStringLiteral("shop.dump.part"));
    {
        QFile own(beside);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own");
    }
    exportTo(dump);
    {
        QFile own(beside);
        ASSERT_TRUE(own.open(QIODevice::ReadOnly));
        EXPECT_EQ(own.readAll(), QByteArray("the user's own"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("shop.dump"), QStringLiteral("shop.dump.part")}));
    EXPECT_EQ(QFileInfo(dump).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    QFile f(dump);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("#,File,Export,01/Apr/2024 - 31/Mar/2025"));
    f.close();

    FreshCompany fresh(conn(), "plain");
    gConn.open(TestServer::connectionString(fresh.name()));
    const auto parties = [&] { return rowsOf(fresh.conn(), QStringLiteral("SELECT LedName FROM accountledger WHERE LedCode = '101'")); };
    boxes.clear();
    boxes.answer = [](const QString& text) { return text.startsWith(QStringLiteral("Data Exported")) ? MsgBox::No : MsgBox::Ok; };
    auto declined = shownWindow<frmGetExternal>(kImportMenu);
    type(declined.get(), "txtSourceFile", dump);
    click(declined.get(), "cmdImport");
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Import Operation Cancelled."));
    EXPECT_TRUE(parties().isEmpty());
    EXPECT_TRUE(declined->isVisible());
    EXPECT_TRUE(declined->findChild<QPushButton*>(QStringLiteral("cmdImport"))->isEnabled());
    EXPECT_TRUE(declined->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled());

    boxes.answer = {};
    boxes.clear();
    auto w = shownWindow<frmGetExternal>(kImportMenu);
    type(w.get(), "txtSourceFile", dump);
    click(w.get(), "cmdImport");
    EXPECT_EQ(boxes.texts().value(1), QStringLiteral("Data Import Completed."));
    EXPECT_EQ(parties(), QStringList{QStringLiteral("Anil Medicals")});
    EXPECT_TRUE(QFile::exists(dump));
    gConn.close();
}

}  // namespace
