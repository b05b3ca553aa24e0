#include "ExchangeFixture.h"

#include "exchange/ExportList.h"
#include "exchange/OlderTextExport.h"
#include "exchange/OlderTextFormat.h"
#include "exchange/OlderTextImport.h"

#include "support/BooksCheck.h"
#include "support/HeapPeak.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class OlderTextTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        standCompany(conn());
        // One row for each case of value: a text with a comma, one with a
        // carriage return, a null text; a batch with a date and tiny integers,
        // one without a date and with a null tiny integer.
        for (const char* sql : {
                 "INSERT INTO product (pCode, pName, GpCode, pdesc, purpose) VALUES "
                 "('V1', 'Value One', '1', 'a,b', 'x\ry'), ('V2', 'Value Two', '1', NULL, '')",
                 "INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, status, Banned) VALUES "
                 "('V1', 'D1', '2008-04-05', 12.3456, 0, 1), ('V2', 'D2', NULL, NULL, 1, NULL)"})
            conn().execute(QString::fromLatin1(sql));
    }

    QString write(Connection& c, const QString& name = QStringLiteral("shop.imt")) {
        const QString path = dir.filePath(name);
        const Outcome out = OlderTextExport::write(c, path, ExportList::kindNames(), periodFrom(), periodTo(),
                                                   QDate(2025, 1, 2));
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return path;
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString file(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("crafted%1.imt").arg(++files_));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The rows of a table as the format gives them back: an empty or null text
    // as one blank, carriage returns dropped, a null tiny integer as 0.
    static QStringList carried(Connection& c, const QString& table, const QString& where = QString()) {
        QStringList cols;
        for (Recordset rs = c.openRecordset(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
                                                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                                           "ORDER BY ORDINAL_POSITION"),
                                            {table.toLower()});
             !rs.eof(); rs.moveNext()) {
            const QString q = Connection::quoteIdentifier(rs.value(0).toString());
            const QString type = rs.value(1).toString();
            if (type.endsWith(QLatin1String("char")) || type.endsWith(QLatin1String("text")))
                cols << QStringLiteral("IF(IFNULL(%1, '') = '', ' ', REPLACE(%1, '\\r', ''))").arg(q);
            else if (type == QLatin1String("tinyint"))
                cols << QStringLiteral("IFNULL(%1, 0)").arg(q);
            else
                cols << q;
        }
        QStringList rows = rowsOf(c, QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                                         Connection::quoteIdentifier(table) + where);
        rows.sort();
        return rows;
    }

    // A crafted file's head: its header, day and empty master part, and the
    // sales block's first section label.
    static QByteArray salesFileHead() {
        return QByteArray("EXPORTED \r\n01/Jan/2025\r\n'\r\n***\xA2" "EOT\xA2***\r\n") +
               "SALES\r\n'\r\nTransactionMaster\r\n";
    }

    QTemporaryDir dir;
    int files_ = 0;
};

TEST_F(OlderTextTest, TheWritersFileHoldsTheSectionsOfTablesWithRowsAndABlockPerKindWithData) {
    const QByteArray content = bytes(write(conn()));
    QStringList skeleton;
    for (const QByteArray& line : content.split('\n')) {
        const QString t = OlderText::trimmedText(line);
        if (!line.contains(OlderText::kSeparator) && !t.isEmpty()) skeleton << t;
    }
    QStringList expected{QStringLiteral("EXPORTED"), QStringLiteral("02/Jan/2025")};
    for (const QString& label : OlderText::masterLabels())
        if (conn().scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Connection::quoteIdentifier(OlderText::tableOfLabel(label)))).isValid())
            expected << QStringLiteral("'") << label;
    const QString eot = OlderText::kEndMarker;
    expected << "'" << "INVENTORY" << "'" << eot
             << "SALES" << "'" << "TransactionMaster" << "'" << "TransactionDetail" << "'" << "GENERALLEDGER" << "'" << eot
             << "CASH RECEIPT" << "'" << "GENERALLEDGER" << "'" << eot
             << "BANK RECEIPT" << "'" << "PDCHEQUES" << "'" << "PDCHEQUEDETAIL" << "'" << "GENERALLEDGER" << "'" << eot;
    EXPECT_EQ(skeleton, expected);
    EXPECT_TRUE(content.startsWith("EXPORTED \r\n02/Jan/2025\r\n"));
    EXPECT_TRUE(content.contains("\r\n***\xA2" "EOT\xA2***\r\n"));
}

TEST_F(OlderTextTest, AFileReadIntoAnEmptyCompanyGivesBackItsRows) {
    const QString path = write(conn());
    FreshCompany fresh(conn(), "imt");
    bool asked = false;
    const Outcome out = OlderTextImport::run(fresh.conn(), path, [&] { return asked = true; });
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_TRUE(asked);
    for (const QString& label : OlderText::masterLabels()) {
        const QString table = OlderText::tableOfLabel(label);
        // The ledger lines come with their vouchers: those of the period
        // alone, which the ledgers' balances follow (below).
        if (table == QLatin1String("generalledger") || table == QLatin1String("accountledger")) continue;
        EXPECT_EQ(carried(fresh.conn(), table), carried(conn(), table)) << table.toStdString();
    }
    const QString ledgers = QStringLiteral("SELECT LedCode, LedName, HeadCode FROM accountledger ORDER BY LedCode");
    EXPECT_EQ(rowsOf(fresh.conn(), ledgers), rowsOf(conn(), ledgers));
    EXPECT_EQ(carried(fresh.conn(), QStringLiteral("generalledger")),
              carried(conn(), QStringLiteral("generalledger"), QStringLiteral(" WHERE VDate BETWEEN '2024-04-01' AND "
                                                                             "'2025-03-31'")));
    const QString inPeriod = QStringLiteral(" WHERE TransDate BETWEEN '2024-04-01' AND '2025-03-31'");
    EXPECT_EQ(carried(fresh.conn(), QStringLiteral("transactionmaster")),
              carried(conn(), QStringLiteral("transactionmaster"), inPeriod));
    EXPECT_EQ(carried(fresh.conn(), QStringLiteral("transactiondetail")),
              carried(conn(), QStringLiteral("transactiondetail"), QStringLiteral(" WHERE Code = 1")));
    EXPECT_EQ(carried(fresh.conn(), QStringLiteral("pdchequedetail")), carried(conn(), QStringLiteral("pdchequedetail")));
    // Counters, balances and stock follow what came in.
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT ParamName, ParamValue FROM paramlist WHERE ParamType = 3 "
                                                  "AND ParamName IN ('SI', 'CR', 'BR') ORDER BY ParamName")),
              (QStringList{"BR | 1", "CR | 1", "SI | 1"}));
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT LedCode, Balance FROM accountledger WHERE LedCode IN "
                                                  "('101', 'CA', 'SA') ORDER BY LedCode")),
              (QStringList{"101 | 15.0000", "CA | 25.0000", "SA | -40.0000"}));
    EXPECT_EQ(rowsOf(fresh.conn(), QStringLiteral("SELECT b.Stock, p.stock FROM productbatch b JOIN product p ON "
                                                  "p.pCode = b.pcode WHERE b.pcode = 'P1'")),
              QStringList{"85.000 | 85.000"});
}

TEST_F(OlderTextTest, EachKindOfValueIsWrittenAndReadByItsColumnsType) {
    const QByteArray content = bytes(write(conn()));
    const auto line = [&](const QByteArray& start) {
        for (const QByteArray& l : content.split('\n'))
            if (l.startsWith(start)) return l.chopped(l.endsWith('\r') ? 1 : 0).split(OlderText::kSeparator);
        return QList<QByteArray>();
    };
    const QList<QByteArray> v1 = line("V1\x80"), v2 = line("V2\x80"), d1 = line("V1\x80" "D1\x80"),
                            d2 = line("V2\x80" "D2\x80");
    ASSERT_FALSE(v1.isEmpty());
    ASSERT_FALSE(d2.isEmpty());
    const struct {
        const char* what;
        QByteArray written;
        QByteArray expected;
        const char* readBack;  // the column's value in the company it is read into
        const char* column;
        const char* key;
    } cases[] = {
        {"comma", v1.value(6), "a\x81" "b", "a,b", "pdesc", "P:V1"},
        {"carriage return", v1.value(10), "xy", "xy", "purpose", "P:V1"},
        {"null text", v2.value(6), "", " ", "pdesc", "P:V2"},
        {"empty text", v2.value(10), "", " ", "purpose", "P:V2"},
        {"date", d1.value(2), "05/Apr/2008", "2008-04-05", "expirydate", "B:V1"},
        {"null date", d2.value(2), "", "<null>", "expirydate", "B:V2"},
        {"exact decimal", d1.value(3), "12.3456", "12.3456", "purrate", "B:V1"},
        {"tiny integer 0", d1.value(13), "0", "0", "status", "B:V1"},
        {"null tiny integer", d2.value(15), "", "0", "Banned", "B:V2"},
    };
    FreshCompany fresh(conn(), "imtvalues");
    const Outcome out = OlderTextImport::run(fresh.conn(), write(conn(), QStringLiteral("values.imt")), {});
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    for (const auto& c : cases) {
        EXPECT_EQ(c.written, c.expected) << c.what;
        const bool product = c.key[0] == 'P';
        const QString sql = product ? QStringLiteral("SELECT %1 FROM product WHERE pCode = ?")
                                    : QStringLiteral("SELECT %1 FROM productbatch WHERE pcode = ?");
        const QStringList got = rowsOf(fresh.conn(), sql.arg(QLatin1String(c.column)), {QLatin1String(c.key + 2)});
        EXPECT_EQ(got, QStringList{QString::fromLatin1(c.readBack)}) << c.what;
    }
}

TEST_F(OlderTextTest, AFileOutsideTheFormatIsRefusedBeforeAnythingRuns) {
    const QByteArray head = "EXPORTED \r\n01/Jan/2025\r\n";
    const QByteArray eot = "'\r\n***\xA2" "EOT\xA2***\r\n";
    const struct {
        const char* what;
        QByteArray content;
        const char* message;
        int icon;
    } cases[] = {
        {"a section marker ends the file", head + "'\r\narea\r\nA9\x80" "Nine\x80\r\n'\r\n", "Invalid backup format.", MsgBox::Information},
        {"a row before any label", head + "A9\x80" "Nine\x80\r\n", "Invalid backup format.", MsgBox::Exclamation},
        {"a label the writer does not write", head + "'\r\nuser_details\r\nx\x80" "E0\x80" "y\x80\r\n" + eot,
         "Invalid backup format.", MsgBox::Information},
        {"a label out of its place", head + eot + "SALES\r\n'\r\nGENERALLEDGER\r\n", "Invalid backup format.",
         MsgBox::Information},
        {"a detail without its voucher",
         head + "'\r\narea\r\nA9\x80" "Nine\x80\r\n" + eot + "SALES\r\n'\r\nTransactionMaster\r\n7\x80" "SI\x80" "5\x80" "01/May/2024\x80\r\n"
             "'\r\nTransactionDetail\r\n8\x80" "1\x80" "P1\x80\r\n" + eot,
         "Invalid backup format.", MsgBox::Exclamation},
        {"more values than columns", head + "'\r\narea\r\nA9\x80" "Nine\x80" "x\x80" "y\x80" "z\x80\r\n" + eot,
         "more values than the table", MsgBox::Information},
        {"a slab label naming no table", head + "'\r\nSLABS\r\n1\x80\r\n" + eot, "not a table of the company",
         MsgBox::Information},
    };
    const auto fingerprint = [] { return rowsOf(conn(), QStringLiteral("CHECKSUM TABLE area, transactionmaster, accountledger")); };
    const QStringList before = fingerprint();
    for (const auto& c : cases) {
        bool asked = false;
        const Outcome out = OlderTextImport::run(conn(), file(c.content), [&] { return asked = true; });
        EXPECT_FALSE(out.ok()) << c.what;
        EXPECT_TRUE(out.message().contains(QLatin1String(c.message))) << c.what << ": " << out.message().toStdString();
        EXPECT_EQ(out.icon(), c.icon) << c.what;
        EXPECT_EQ(out.title(), QStringLiteral("Corvena")) << c.what;
        EXPECT_FALSE(asked) << c.what;
        EXPECT_EQ(fingerprint(), before) << c.what;
    }
    // A file of the header alone stores nothing; a declined import nothing either.
    EXPECT_TRUE(OlderTextImport::run(conn(), file(head), [] { return true; }).ok());
    const Outcome declined = OlderTextImport::run(conn(), file(head + "'\r\narea\r\nA9\x80" "Nine\x80\r\n" + eot), [] { return false; });
    EXPECT_FALSE(declined.ok());
    EXPECT_TRUE(declined.message().isEmpty());
    EXPECT_EQ(fingerprint(), before);
}

// The company's own vouchers stand: a voucher of the file whose type and
// number the company holds takes the next number after both companies'
// largest, one of a free number keeps it; each takes a new code.
TEST_F(OlderTextTest, VouchersLeaveTheCompanysOwnTakeFreeNumbersAndNewCodesAndSetTheCountersAndBalances) {
    FreshCompany fresh(conn(), "imtvouchers");
    Connection& c = fresh.conn();
    for (const char* sql : {
             "INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('101', 'Anil Medicals', 9)",
             "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, Amt) VALUES "
             "(50, 'SI', 1, '2024-05-01', '101', 999), (51, 'PI', 1, '2024-05-01', '101', 77)",
             "INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode) VALUES (50, 1, 'OLD', 1, 'B'), "
             "(51, 1, 'KEEP', 1, 'B')",
             "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt) VALUES "
             "('2024-05-01', 1, 'SI', 1, '101', 999), ('2024-05-01', 1, 'PI', 1, '101', 77), "
             "('2024-04-20', 1, 'CR', 8, '101', 5), ('2024-04-20', 1, 'PP', 4, '101', 30), "
             "('2024-04-21', 1, 'PS', 6, '101', 55), ('2024-04-21', 1, 'PS', 6, '102', 55)",
             "INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('102', 'Estimates', 9, 12)",
             "UPDATE paramlist SET ParamValue = '12' WHERE ParamName = 'CR' AND ParamType = 3",
             "INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('TransactionCode', 5, '119') "
             "ON DUPLICATE KEY UPDATE ParamValue = '119'"})
        c.execute(QString::fromLatin1(sql));
    const QByteArray tm = "\x80" "SI\x80";
    const QByteArray content =
        salesFileHead() +
        "7" + tm + "1\x80" "10/May/2024\x80\x80\x80\x80\x80\x80" "101\x80" "SA\x80" "100\x80\r\n"
        "9" + tm + "2\x80" "11/May/2024\x80\x80\x80\x80\x80\x80" "101\x80" "SA\x80" "20\x80\r\n"
        "'\r\nTransactionDetail\r\n"
        "9\x80" "1\x80" "P2\x80" "2\x80" "0\x80" "B2\x80\r\n"
        "7\x80" "1\x80" "P1\x80" "5\x80" "0\x80" "B1\x80\r\n"
        "7\x80" "2\x80" "P1\x80" "1\x80" "0\x80" "B1\x80\r\n"
        "'\r\nGENERALLEDGER\r\n"
        "10/May/2024\x80" "1\x80" "SI\x80" "1\x80" "101\x80\x80" "100\x80\x80\r\n"
        "11/May/2024\x80" "1\x80" "SI\x80" "2\x80" "101\x80\x80" "20\x80\x80\r\n"
        "10/May/2024\x80" "2\x80" "SI\x80" "1\x80" "SA\x80\x80\x80" "100\x80\r\n"
        "'\r\n***\xA2" "EOT\xA2***\r\n"
        "cash receipt\r\n"  // not a kind line: passed over
        "CASH RECEIPT\r\n'\r\nGENERALLEDGER\r\n"
        "01/Jun/2024\x80" "1\x80" "CR\x80" "3\x80" "101\x80\x80\x80" "40\x80\r\n"
        "'\r\n***\xA2" "EOT\xA2***\r\n";
    const Outcome out = OlderTextImport::run(c, file(content), [] { return true; });
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    // The stored sales voucher of number 1 stays; the file's takes 3 (after
    // its own 2), its number 2 is free; the purchase of number 1 stays.
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT Code, TransType, VNo, Amt FROM transactionmaster ORDER BY Code")),
              (QStringList{"50 | SI | 1 | 999.0000", "51 | PI | 1 | 77.0000", "120 | SI | 3 | 100.0000",
                           "121 | SI | 2 | 20.0000"}));
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT Code, SlNo, PCode FROM transactiondetail ORDER BY Code, SlNo")),
              (QStringList{"50 | 1 | OLD", "51 | 1 | KEEP", "120 | 1 | P1", "120 | 2 | P1", "121 | 1 | P2"}));
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT VType, VNo, SlNo, LedCode, IFNULL(DbAmt, 0), IFNULL(CrAmt, 0) FROM "
                                       "generalledger WHERE VType = 'SI' ORDER BY VNo, SlNo")),
              (QStringList{"SI | 1 | 1 | 101 | 999.0000 | 0.0000", "SI | 2 | 1 | 101 | 20.0000 | 0.0000",
                           "SI | 3 | 1 | 101 | 100.0000 | 0.0000", "SI | 3 | 2 | SA | 0.0000 | 100.0000"}));
    // The counters stand at the largest numbers now held, lower than before too.
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT ParamName, ParamValue FROM paramlist WHERE ParamType = 3 AND "
                                       "ParamName IN ('SI', 'CR') ORDER BY ParamName")),
              (QStringList{"CR | 8", "SI | 3"}));
    // The running balances are what the saves keep: no estimation's line
    // ("PP", "PS") counts in any: 999 + 100 + 20 + 77 + 5 - 40, and nothing
    // for the ledger with estimation lines alone.
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT LedCode, Balance FROM accountledger WHERE LedCode IN ('101', '102') "
                                       "ORDER BY LedCode")),
              (QStringList{"101 | 1161.0000", "102 | 0.0000"}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'TransactionCode'")).toString(),
              QStringLiteral("121"));
}

// Into a company with documents of its own: the file's ledger section holds
// the lines of the kind's every voucher of the period's days, some of a
// document outside the export (the exporter's SI 2, its party 101 Dr 20.00).
// Only the exported vouchers' lines come in, under their numbers; the
// company's own SI 2 (500.00 to its customer 201) keeps its two lines, and
// the books agree.
TEST_F(OlderTextTest, OnlyTheExportedVouchersLinesComeInAndTheCompanysOwnStand) {
    FreshCompany fresh(conn(), "imtown");
    Connection& c = fresh.conn();
    for (const char* sql : {
             "INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES ('101', 'Anil Medicals', 9), "
             "('201', 'Own Customer', 9)",
             "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, Amt) VALUES "
             "(60, 'SI', 2, '2024-05-02', '201', 500)",
             "INSERT INTO transactiondetail (Code, SlNo, PCode, Qty, BatchCode, Rate, grsamt) VALUES "
             "(60, 1, 'OWN', 1, 'B', 500, 500)",
             "INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
             "('2024-05-02', 1, 'SI', 2, '201', 500, NULL), ('2024-05-02', 2, 'SI', 2, 'SA', NULL, 500)",
             "UPDATE accountledger SET Balance = 500 WHERE LedCode = '201'",
             "UPDATE accountledger SET Balance = Balance - 500 WHERE LedCode = 'SA'"})
        c.execute(QString::fromLatin1(sql));
    const QByteArray tm = "\x80" "SI\x80";
    const QByteArray content =
        salesFileHead() +
        "4" + tm + "1\x80" "10/May/2024\x80\x80\x80\x80\x80\x80" "101\x80" "SA\x80" "30\x80\r\n"
        "'\r\nTransactionDetail\r\n"
        "4\x80" "1\x80" "P1\x80" "3\x80" "0\x80" "B1\x80\x80" "10\x80\x80" "0\x80" "0\x80" "30\x80\r\n"
        "'\r\nGENERALLEDGER\r\n"
        "10/May/2024\x80" "1\x80" "SI\x80" "1\x80" "101\x80\x80" "30\x80\x80\r\n"
        "10/May/2024\x80" "2\x80" "SI\x80" "1\x80" "SA\x80\x80\x80" "30\x80\r\n"
        "12/May/2024\x80" "1\x80" "SI\x80" "2\x80" "101\x80\x80" "20\x80\x80\r\n"
        "12/May/2024\x80" "2\x80" "SI\x80" "2\x80" "SA\x80\x80\x80" "20\x80\r\n"
        "'\r\n***\xA2" "EOT\xA2***\r\n";
    const Outcome out = OlderTextImport::run(c, file(content), [] { return true; });
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT VNo, SlNo, LedCode, IFNULL(DbAmt, 0), IFNULL(CrAmt, 0) FROM generalledger "
                                       "WHERE VType = 'SI' ORDER BY VNo, SlNo")),
              (QStringList{"1 | 1 | 101 | 30.0000 | 0.0000", "1 | 2 | SA | 0.0000 | 30.0000",
                           "2 | 1 | 201 | 500.0000 | 0.0000", "2 | 2 | SA | 0.0000 | 500.0000"}));
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT TransType, VNo, LedCodeDr, Amt FROM transactionmaster ORDER BY VNo")),
              (QStringList{"SI | 1 | 101 | 30.0000", "SI | 2 | 201 | 500.0000"}));
    EXPECT_EQ(rowsOf(c, QStringLiteral("SELECT LedCode, Balance FROM accountledger WHERE LedCode IN ('101', '201') "
                                       "ORDER BY LedCode")),
              (QStringList{"101 | 30.0000", "201 | 500.0000"}));
    // The company's own invoice and the one read in are another program's
    // rows, with no amount on their lines.
    BooksCheck::standDocumentsByHand(c);
    const QStringList broken = BooksCheck::violations(c);
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OlderTextTest, TheWriterStopsAtAValueTheFormatCannotCarry) {
    const struct {
        const char* what;
        QString value;
    } cases[] = {
        {"a line feed", QStringLiteral("Main Road\nKochi")},
        {"a euro sign (the record separator)", QStringLiteral("Rs \u20AC 5")},
        {"the comma substitute", QStringLiteral("a\u0081b")},
        {"a character outside the code page", QStringLiteral("\u20B9 5")},
    };
    for (const auto& c : cases) {
        conn().execute(QStringLiteral("UPDATE accountledger SET Address = ? WHERE LedCode = '101'"), {c.value});
        const QString path = dir.filePath(QStringLiteral("refused.imt"));
        const Outcome out = OlderTextExport::write(conn(), path, ExportList::kindNames(), periodFrom(), periodTo(),
                                                   QDate(2025, 1, 2));
        EXPECT_FALSE(out.ok()) << c.what;
        EXPECT_TRUE(out.message().contains(QStringLiteral("accountledger"))) << c.what << ": " << out.message().toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
    conn().execute(QStringLiteral("UPDATE accountledger SET Address = 'Main Road, Kochi' WHERE LedCode = '101'"));
}

}  // namespace

// Lines come one at a time, each holding its own bytes: short lines, a long
// one and a last one without its line end, with the memory of a line and not
// of the longest a line may be.
TEST(OlderTextLines, EachLineHoldsItsOwnBytes) {
    QTemporaryDir dir;
    const QByteArray longLine(100000, 'x');
    const QString path = dir.filePath(QStringLiteral("lines.imt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("EXPORTED \r\n01/Jan/2025\r\n" + longLine + "\r\n\r\nA9\x80Nine\x80");
    out.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    OlderText::LineReader reader(file);
    const HeapPeak peak;
    QStringList got;
    QByteArray line;
    while (reader.next(line)) got << (line.size() > 20 ? QStringLiteral("%1 x").arg(line.size()) : QString::fromLatin1(line));
    EXPECT_EQ(got, (QStringList{"EXPORTED ", "01/Jan/2025", "100000 x", "", QString::fromLatin1("A9\x80Nine\x80")}));
    EXPECT_EQ(reader.lineNumber(), 5);
    if (HeapPeak::available()) {
        EXPECT_LT(peak.largestBlock(), std::size_t(1) << 20);
    }
}
