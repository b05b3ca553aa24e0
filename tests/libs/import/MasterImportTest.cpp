// Ledgers, account groups, the code-and-name masters, depots and distributors
// imported from a sheet: what each row leaves in the company and in the log.

#include "ImportFixture.h"

#include "core/books/PartyHeads.h"

namespace {

using Row = QVariantList;
const QString kDash = QStringLiteral("--------------");

} // namespace

class LedgerImportTest : public ImportFixture {};
// On a company of its own: the ledger codes and the journal lines it reads are all its import's.
class LedgerRowsImportTest : public ImportFixture {};

TEST_F(LedgerRowsImportTest, EachRowIsSavedOrRefusedWithItsLogLine) {
    const QString longName = QStringLiteral("Sixty Character Name Of A Wholesale Chemist In Town Store X");
    const QList<Row> sheet{
        {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Balance"), QStringLiteral("City")},
        {QStringLiteral("Apollo Pharma"), QStringLiteral("Sundry Creditors"), QStringLiteral("2500 Cr"),
         QStringLiteral("Pune")},
        {QStringLiteral("Bare Balance"), QStringLiteral("Sundry Creditors"), QStringLiteral("2500"),
         QVariant()},
        {QStringLiteral("O'Neil \"Drugs\""), QStringLiteral("sundry debtors"), QStringLiteral("1,500.00 db"),
         QVariant()},
        {QStringLiteral("No Group"), QStringLiteral("Nowhere"), QStringLiteral("10 db"), QVariant()},
        {QStringLiteral("APOLLO PHARMA"), QStringLiteral("Sundry Creditors"), QStringLiteral("5 cr"),
         QVariant()},
        {QStringLiteral("Zero Balance"), QStringLiteral("Sundry Debtors"), QStringLiteral("0 db"),
         QVariant()},
        {longName, QStringLiteral("Sundry Debtors"), QStringLiteral("40.5 DB"), QVariant()},
    };
    DependProcessers& d = run(
        &DependProcessers::ImportAccounts, sheet,
        mapOf({{"Name", "LedName"}, {"Group", "headname"}, {"Balance", "openingbalance"}, {"City", "city"}}));
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_TRUE(boxes.isEmpty());

    EXPECT_EQ(logLines().mid(0, 2),
              (QStringList{"Accounts       ImportStaus    Reason", "============== ===========    ======"}));
    EXPECT_EQ(logRows(),
              expectedRows({{"Apollo Pharma", "success", "--------------"},
                            {"Bare Balance", "failed", "confsing openingbalance entry"},
                            {"O'Neil \"Drugs\"", "success", "--------------"},
                            {"No Group", "failed", "headcode not exists"},
                            {"APOLLO PHARMA", "failed", "Name \"APOLLO PHARMA\" repeats the LedName of row 2 of the sheet"},
                            {"Zero Balance", "success", "--------------"},
                            {longName.left(50).toUtf8().constData(), "success",
                             "Name cut to its first 50 characters"}}));

    // Refused rows take no code; the names are stored as they stand, cut to their column.
    const struct {
        const char* code;
        QString name;
        int head;
        const char* balance;
    } ledgers[] = {{"1", QStringLiteral("Apollo Pharma"), 24, "-2500.0000"},
                   {"2", QStringLiteral("O'Neil \"Drugs\""), 9, "1500.0000"},
                   {"3", QStringLiteral("Zero Balance"), 9, "0.0000"},
                   {"4", longName.left(50), 9, "40.5000"}};
    for (const auto& l : ledgers) {
        Recordset rs = conn().openRecordset(
            QStringLiteral("SELECT LedName, HeadCode, Balance FROM accountledger WHERE LedCode = ?"),
            {l.code});
        ASSERT_FALSE(rs.eof()) << l.code;
        EXPECT_EQ(rs.text("LedName"), l.name);
        EXPECT_EQ(rs.value("HeadCode").toInt(), l.head);
        EXPECT_EQ(rs.text("Balance"), QString::fromLatin1(l.balance)) << l.code;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM accountledger WHERE LedCode IN ('5', '6')")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT City FROM accountledger WHERE LedCode = '1'")).toString(),
              QStringLiteral("Pune"));

    // One opening-balance voucher; the lines numbered by the ledgers saved.
    Recordset lines =
        conn().openRecordset(QStringLiteral("SELECT VNo, SlNo, LedCode, DbAmt, CrAmt, Particulars FROM "
                                            "generalledger WHERE VType = 'JP' ORDER BY SlNo"));
    ASSERT_EQ(lines.recordCount(), 3);
    const int vno = lines.value("VNo").toInt();
    const struct {
        int slNo;
        const char* led;
        const char* db;
        const char* cr;
    } expected[] = {
        {1, "1", "0.0000", "2500.0000"}, {2, "2", "1500.0000", "0.0000"}, {4, "4", "40.5000", "0.0000"}};
    for (const auto& e : expected) {
        EXPECT_EQ(lines.value("VNo").toInt(), vno);
        EXPECT_EQ(lines.value("SlNo").toInt(), e.slNo);
        EXPECT_EQ(lines.text("LedCode"), QString::fromLatin1(e.led));
        EXPECT_EQ(lines.text("DbAmt"), QString::fromLatin1(e.db));
        EXPECT_EQ(lines.text("CrAmt"), QString::fromLatin1(e.cr));
        EXPECT_EQ(lines.text("Particulars"), QStringLiteral("[Opening Balance]"));
        lines.moveNext();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'JP'")).toInt(), vno);
}

TEST_F(LedgerImportTest, DebitAndCreditColumnsNetOnOneLineOfTheNextVoucher) {
    const int before =
        scalar(QStringLiteral("SELECT COALESCE(MAX(VNo), 0) FROM generalledger WHERE VType = 'JP'")).toInt();
    const QList<Row> sheet{
        {QStringLiteral("Name"), QStringLiteral("Dr"), QStringLiteral("Cr"), QStringLiteral("Group")},
        {QStringLiteral("Netted Ledger"), 100.0, 40.0, 24.0},
        {QStringLiteral("Even Ledger"), 75.0, 75.0, 24.0}};
    run(&DependProcessers::ImportAccounts, sheet,
        mapOf({{"Name", "ledname"},
               {"Dr", "openingbalancedb"},
               {"Cr", "openingbalancecr"},
               {"Group", "headcode"}}));
    Recordset rs = conn().openRecordset(QStringLiteral(
        "SELECT g.VNo, g.DbAmt, l.Balance, l.HeadCode FROM generalledger g JOIN accountledger l "
        "ON l.LedCode = g.LedCode WHERE g.VType = 'JP' AND l.LedName = 'Netted Ledger'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_GT(rs.value("VNo").toInt(), before);
    EXPECT_EQ(rs.text("DbAmt"), QStringLiteral("60.0000"));
    EXPECT_EQ(rs.text("Balance"), QStringLiteral("60.0000"));
    EXPECT_EQ(rs.value("HeadCode").toInt(), 24);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM generalledger g JOIN accountledger l ON l.LedCode = g.LedCode "
                  "WHERE l.LedName = 'Even Ledger'")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM accountledger WHERE LedName = 'Even Ledger'")), 1);
}

// An opening balance beyond what the books hold refuses its row alone; a row
// the server refuses otherwise ends the import there, the rows before it saved.
TEST_F(LedgerImportTest, ARowFailingPartWayLeavesNothingAndEndsTheImport) {
    conn().execute(QStringLiteral("CREATE TRIGGER ledger_refused BEFORE INSERT ON accountledger FOR EACH ROW "
                                  "IF NEW.LedName = 'Stops Here' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                  "'refused by the server'; END IF"));
    const QList<Row> sheet{{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Balance")},
                           {QStringLiteral("Before Failure"), 24.0, QStringLiteral("10 db")},
                           {QStringLiteral("Too Rich"), 24.0, QStringLiteral("500000000000000 db")},
                           {QStringLiteral("Still Taken"), 24.0, QStringLiteral("99999999999999.9999 cr")},
                           {QStringLiteral("Stops Here"), 24.0, QStringLiteral("10 db")},
                           {QStringLiteral("After Failure"), 24.0, QStringLiteral("10 db")}};
    DependProcessers& d =
        run(&DependProcessers::ImportAccounts, sheet,
            mapOf({{"Name", "ledname"}, {"Group", "headcode"}, {"Balance", "openingbalance"}}));
    conn().execute(QStringLiteral("DROP TRIGGER ledger_refused"));
    EXPECT_FALSE(d.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("The import stopped at row 5 of the sheet (Stops Here): ")))
        << boxes[0].toStdString();
    EXPECT_EQ(refusedRows(), QStringList{QStringLiteral("3: Too Rich: Balance \"500000000000000 db\" is larger than "
                                                        "99999999999999.9999, the largest value openingbalance takes")});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT LedName, Balance FROM accountledger WHERE LedName IN ('Before Failure', "
                                    "'Too Rich', 'Still Taken', 'Stops Here', 'After Failure') ORDER BY LedName")),
              (QStringList{"Before Failure|10.0000", "Still Taken|-99999999999999.9999"}));
    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], (QStringList{"Before Failure", "success", kDash}));
    EXPECT_EQ(rows[3].mid(0, 2), (QStringList{"Stops Here", "failed"}));
    EXPECT_TRUE(rows[3][2].contains(QStringLiteral("refused by the server"))) << rows[3][2].toStdString();
}

TEST_F(LedgerImportTest, HostileTextsAreStoredAsDataAndHostileMapsRefused) {
    const QString hostile = QStringLiteral("x'); DROP TABLE accountledger; -- \\");
    run(&DependProcessers::ImportAccounts,
        {{QStringLiteral("Name`; DROP TABLE product"), QStringLiteral("Group")}, {hostile, 24.0}},
        mapOf({{"Name`; DROP TABLE product", "ledname"}, {"Group", "headcode"}}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM accountledger WHERE LedName = ?"), {hostile}), 1);

    const struct {
        ColumnMap map;
        QString says;
    } maps[] = {
        {mapOf({{"Name`; DROP TABLE product", "ledname`; DROP TABLE product"}}),
         QStringLiteral("does not write")},
        {mapOf({{"Name`; DROP TABLE product", "ledcode"}}), QStringLiteral("numbers new ledgers")},
        {mapOf({{"No such column", "ledname"}}),
         QStringLiteral("The sheet has no column \"No such column\"")},
        {mapOf({{"Group", "Balance"}}), QStringLiteral("running balance")},
    };
    const int ledgers = count(QStringLiteral("SELECT COUNT(*) FROM accountledger"));
    for (const auto& m : maps) {
        boxes.clear();
        DependProcessers& d = run(&DependProcessers::ImportAccounts,
                                  {{QStringLiteral("Name`; DROP TABLE product"), QStringLiteral("Group")},
                                   {QStringLiteral("Refused Map"), 24.0}},
                                  m.map);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(m.says)) << boxes[0].toStdString();
        EXPECT_FALSE(d.lastOutcome().ok());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM accountledger")), ledgers);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME IN ('accountledger', 'product')")),
        2);
}

TEST_F(LedgerImportTest, OnlyExcelSourcesAreImported) {
    auto d = std::make_unique<DependProcessers>();
    d->setConnection(&conn());
    d->setSourceType(0);
    d->ImportAccounts();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Not Support This  Type Of Source File")});
    boxes.clear();
    d->ImportAccountGroups();
    EXPECT_TRUE(boxes.isEmpty()) << "the account-group import refuses another source silently";
    EXPECT_FALSE(d->lastOutcome().ok());
}

// ---- account groups --------------------------------------------------------------

class HeadImportTest : public ImportFixture {};

TEST_F(HeadImportTest, GroupsFindTheirParentByNameRowByRow) {
    const int next = scalar(QStringLiteral("SELECT MAX(HeadCode) + 1 FROM accounthead")).toInt();
    const QList<Row> sheet{{QStringLiteral("Group"), QStringLiteral("Parent")},
                           {QStringLiteral("Child Before Parent"), QStringLiteral("Hospital Parties")},
                           {QStringLiteral("Hospital Parties"), QStringLiteral("sundry debtors")},
                           {QStringLiteral("City Hospitals"), QStringLiteral("Hospital Parties")},
                           {QStringLiteral("CITY HOSPITALS"), QStringLiteral("Sundry Debtors")},
                           {QStringLiteral("O'Hara Clinics"), QStringLiteral("Hospital Parties")},
                           {QStringLiteral("O'HARA CLINICS"), QStringLiteral("Hospital Parties")},
                           {QStringLiteral("OHara Clinics"), QStringLiteral("Hospital Parties")}};
    run(&DependProcessers::ImportAccountGroups, sheet,
        mapOf({{"Group", "headname"}, {"Parent", "UnderHead"}}));
    EXPECT_EQ(logRows(), expectedRows({{"UnderHead: Child Before Parent", "failed", "underhead not exists"},
                                       {"Hospital Parties", "success", "--------------"},
                                       {"City Hospitals", "success", "--------------"},
                                       {"CITY HOSPITALS", "failed",
                                        "Group \"CITY HOSPITALS\" repeats the headname of row 4 of the sheet"},
                                       {"O'Hara Clinics", "success", "--------------"},
                                       {"O'HARA CLINICS", "failed",
                                        "Group \"O'HARA CLINICS\" repeats the headname of row 6 of the sheet"},
                                       {"OHara Clinics", "success", "--------------"}}));
    Recordset rs = conn().openRecordset(QStringLiteral("SELECT HeadCode, HeadName, UnderHead, BuiltIn FROM "
                                                       "accounthead WHERE HeadCode >= ? ORDER BY HeadCode"),
                                        {next});
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.value("HeadCode").toInt(), next);
    EXPECT_EQ(rs.value("UnderHead").toInt(), 9);
    rs.moveNext();
    EXPECT_EQ(rs.value("HeadCode").toInt(), next + 1);
    EXPECT_EQ(rs.text("HeadName"), QStringLiteral("City Hospitals"));
    EXPECT_EQ(rs.value("UnderHead").toInt(), next);
    EXPECT_EQ(rs.value("BuiltIn").toInt(), 0);
    rs.moveNext();
    EXPECT_EQ(rs.text("HeadName"), QStringLiteral("O'Hara Clinics"));
    rs.moveNext();
    EXPECT_EQ(rs.text("HeadName"), QStringLiteral("OHara Clinics"));
}

// ---- the code-and-name masters ---------------------------------------------------------

class SimpleMasterImportTest : public ImportFixture {};

TEST_F(SimpleMasterImportTest, DuplicateCodesAndNamesAreRefusedWithTheMastersReasons) {
    const struct {
        ImportFixture::Method method;
        const char* table;
        const char* code;
        const char* name;
        const char* codeReason;
        const char* nameReason;
    } masters[] = {
        {&DependProcessers::ImportArea, "area", "areacode", "areaname", "Area Code already exists",
         "Area Name already exists"},
        {&DependProcessers::ImportDoctor, "doctors", "doctcode", "doctname", "Doctor Code already exists",
         "Doctor Name already exists"},
        {&DependProcessers::ImportGeneric, "genericnames", "genericid", "genericname",
         "Generic Code already exists", "Generic Name already exists"},
        {&DependProcessers::ImportManf, "manufacturer", "manfcode", "manfname",
         "Manufacturer Code already exists", "Manufacturer Name already exists"},
        {&DependProcessers::ImportShelf, "shelfdetails", "shelfcode", "shelfdesc",
         "Shelf Code already exists", "Shelf Name already exists"},
    };
    for (const auto& m : masters) {
        SCOPED_TRACE(m.table);
        const QString code = QString::fromLatin1(m.code), name = QString::fromLatin1(m.name);
        const QList<Row> sheet{{code, name},
                               {QStringLiteral("C1"), QStringLiteral("First 'One'")},
                               {QStringLiteral("c1"), QStringLiteral("Other Name")},
                               {QStringLiteral("C2"), QStringLiteral("FIRST 'ONE'")},
                               {QStringLiteral("C3"), QStringLiteral("Third")}};
        run(m.method, sheet);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        // A repeat of an earlier row names that row; a code or name stored before, the master's reason.
        const QString codeRepeat = code + QStringLiteral(" \"c1\" repeats the ") + code + QStringLiteral(" of row 2 of the sheet");
        const QString nameRepeat =
            name + QStringLiteral(" \"FIRST 'ONE'\" repeats the ") + name + QStringLiteral(" of row 2 of the sheet");
        EXPECT_EQ(logRows(), expectedRows({{"First 'One'", "success", "--------------"},
                                           {"Other Name", "failed", codeRepeat.toUtf8().constData()},
                                           {"FIRST 'ONE'", "failed", nameRepeat.toUtf8().constData()},
                                           {"Third", "success", "--------------"}}));
        run(m.method, sheet);
        EXPECT_EQ(logRows(), expectedRows({{"First 'One'", "failed", m.codeReason},
                                           {"Other Name", "failed", m.codeReason},
                                           {"FIRST 'ONE'", "failed", m.nameReason},
                                           {"Third", "failed", m.codeReason}}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN ('C1', 'C2', 'C3')")
                            .arg(QString::fromLatin1(m.table), code)),
                  2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'C1'")
                             .arg(name, QString::fromLatin1(m.table), code))
                      .toString(),
                  QStringLiteral("First 'One'"));
    }
}

TEST_F(SimpleMasterImportTest, ProductGroupsTakeTheCounterCodesAndNamesAreCut) {
    const QString longName = QString(60, QLatin1Char('G'));
    const QList<Row> sheet{{QStringLiteral("Name"), QStringLiteral("Remark")},
                           {QStringLiteral("Tablets"), QStringLiteral("solid")},
                           {QStringLiteral("tablets"), QStringLiteral("again")},
                           {QStringLiteral("Syrup's"), QVariant()},
                           {longName, QStringLiteral("long")}};
    run(&DependProcessers::ImportProductGr, sheet, mapOf({{"Name", "gpname"}, {"Remark", "gpdesc"}}));
    EXPECT_EQ(logRows(),
              expectedRows({{"Tablets", "success", "--------------"},
                            {"tablets", "failed", "Name \"tablets\" repeats the gpname of row 2 of the sheet"},
                            {"Syrup's", "success", "--------------"},
                            {longName.left(50).toLatin1().constData(), "success",
                             "Name cut to its first 50 characters"}}));
    Recordset rs = conn().openRecordset(
        QStringLiteral("SELECT GpCode, GpName, GpDesc FROM productgroup ORDER BY GpName"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text("GpName"), longName.left(50));
    EXPECT_EQ(rs.text("GpCode"), QStringLiteral("3")) << "a refused row takes no code";
    rs.moveNext();
    EXPECT_EQ(rs.text("GpName"), QStringLiteral("Syrup's"));
    EXPECT_EQ(rs.text("GpCode"), QStringLiteral("2"));
    EXPECT_EQ(rs.text("GpDesc"), QString());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'GPCode'")).toString(),
        QStringLiteral("3"));
}

TEST_F(SimpleMasterImportTest, AnEmptyCodeCellOfADoctorEndsTheImport) {
    const QList<Row> sheet{{QStringLiteral("doctcode"), QStringLiteral("doctname")},
                           {QStringLiteral("D1"), QStringLiteral("Dr Rao")},
                           {QVariant(), QStringLiteral("Dr Nobody")},
                           {QStringLiteral("D3"), QStringLiteral("Dr Later")}};
    DependProcessers& d = run(&DependProcessers::ImportDoctor, sheet);
    EXPECT_FALSE(d.lastOutcome().ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM doctors WHERE DoctCode IN ('D1', 'D3')")), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row 3"))) << boxes[0].toStdString();
}

// ---- depots and distributors -------------------------------------------------------------

class PartyImportTest : public ImportFixture {};

TEST_F(PartyImportTest, DepotsTakeTheNextFreeCodesWithTheirLedgersUnderSundryCreditors) {
    conn().execute(QStringLiteral(
        "INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('57', 'Ledger 57', 24)"));
    conn().execute(
        QStringLiteral("INSERT INTO depot (DCode, DName, LedCode) VALUES (5, 'Depot Five', 'Depot')"));
    const QList<Row> sheet{{QStringLiteral("dname"), QStringLiteral("city")},
                           {QStringLiteral("North's Store"), QStringLiteral("Agra")},
                           {QStringLiteral("Ledger 57"), QStringLiteral("Agra")},
                           {QStringLiteral("depot five"), QStringLiteral("Agra")},
                           {QStringLiteral("South Store"), QVariant()}};
    run(&DependProcessers::ImportDepot, sheet);
    EXPECT_EQ(logRows(), expectedRows({{"North's Store", "success", "--------------"},
                                       {"Ledger 57", "failed", "Ledger Name already exists"},
                                       {"depot five", "failed", "Depo Name already exists"},
                                       {"South Store", "success", "--------------"}}));
    Recordset rs = conn().openRecordset(QStringLiteral(
        "SELECT d.DCode, d.DName, d.LedCode, l.LedName, l.HeadCode FROM depot d JOIN accountledger l "
        "ON l.LedCode = d.LedCode WHERE d.DCode > 5 ORDER BY d.DCode"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("DCode").toInt(), 6);
    EXPECT_EQ(rs.text("DName"), QStringLiteral("North's Store"));
    EXPECT_EQ(rs.text("LedCode"), QStringLiteral("58"));
    EXPECT_EQ(rs.text("LedName"), QStringLiteral("North's Store"));
    EXPECT_EQ(rs.value("HeadCode").toInt(), kSundryCreditorsHead);
    rs.moveNext();
    EXPECT_EQ(rs.value("HeadCode").toInt(), kSundryCreditorsHead);
    EXPECT_EQ(rs.value("DCode").toInt(), 7);
    EXPECT_EQ(rs.text("LedCode"), QStringLiteral("59"));
}

TEST_F(PartyImportTest, DistributorsOwnTheLedgerMadeForThem) {
    conn().execute(QStringLiteral(
        "INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('C9', 'A Customer', 9)"));
    const QList<Row> sheet{
        {QStringLiteral("distcode"), QStringLiteral("distname"), QStringLiteral("pincode")},
        {QStringLiteral("S1"), QStringLiteral("Sun Agencies"), QStringLiteral("411001")},
        {QStringLiteral("C9"), QStringLiteral("Clashing Code"), QVariant()},
        {QStringLiteral("S1"), QStringLiteral("Second S1"), QVariant()},
        {QStringLiteral("S2"), QStringLiteral("a customer"), QVariant()}};
    run(&DependProcessers::ImportDistr, sheet);
    EXPECT_EQ(logRows(), expectedRows({{"Sun Agencies", "success", "--------------"},
                                       {"Clashing Code", "failed", "Ledger Code already exists"},
                                       {"Second S1", "failed", "distcode \"S1\" repeats the distcode of row 2 of the sheet"},
                                       {"a customer", "failed", "Ledger Name already exists"}}));
    Recordset rs = conn().openRecordset(QStringLiteral(
        "SELECT s.LedCode, s.PinCode, l.LedName, l.HeadCode FROM distributor s JOIN accountledger l "
        "ON l.LedCode = s.LedCode WHERE s.DistCode = 'S1'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("LedCode"), QStringLiteral("S1"));
    EXPECT_EQ(rs.text("PinCode"), QStringLiteral("411001"));
    EXPECT_EQ(rs.text("LedName"), QStringLiteral("Sun Agencies"));
    EXPECT_EQ(rs.value("HeadCode").toInt(), kSundryCreditorsHead);
}
