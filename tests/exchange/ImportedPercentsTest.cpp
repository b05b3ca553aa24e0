#include "ExchangeFixture.h"

#include "core/db/DbError.h"
#include "exchange/ExportList.h"
#include "exchange/OlderTextImport.h"
#include "libs/backup/Backup.h"

#include <QFile>
#include <QTemporaryDir>

// A tax slab's rate, a line's discount per cent and an insurance company's
// discount or contribution are held from 0 to 100 by their windows; a purchase
// line takes its discount per cent from the product's discount slab, so a slab
// past 100 would price it below nothing. A file brought in from outside the
// windows is held to the same bounds: an export imported into a company
// (merged, as the import window does, or run over it), and the older text
// import. A figure outside them refuses the whole file before anything is
// written, naming the table, the column and the figure; the bounds themselves
// come in.
namespace {

enum class Path { Merged, RunOver, OlderText };

class ImportedPercentsTest : public CompanyDbTest {
protected:
    QString file(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("in%1").arg(++files_));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    // An export holding `rows` (statement lines) of `tables`, stamped with `stamp`.
    static QByteArray exportFile(const QByteArray& stamp, const QByteArray& rows) {
        return "#,File,Export,01/Apr/2024 - 31/Mar/2025\r\n#,TimeStamp," + stamp +
               "\r\n#,DataBase,shop\r\n#,Tables,2\r\n" + rows;
    }

    // A row line of the older text format: the values of `table`'s columns in
    // their order up to the last one given (the others empty).
    static QByteArray textRow(Connection& c, const QString& table, const QHash<QString, QByteArray>& values) {
        QList<QByteArray> cells;
        int last = -1;
        for (Recordset rs =
                 c.openRecordset(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                                "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY "
                                                "ORDINAL_POSITION"),
                                 {table.toLower()});
             !rs.eof(); rs.moveNext()) {
            const QByteArray v = values.value(rs.value(0).toString().toLower());
            if (!v.isEmpty()) last = int(cells.size());
            cells << v;
        }
        QByteArray line;
        for (int i = 0; i <= last; ++i)
            line += cells[i] + char(0x80);
        return line + "\r\n";
    }

    QTemporaryDir dir;
    int files_ = 0;
};

TEST_F(ImportedPercentsTest, APerCentOutsideZeroToAHundredRefusesTheFileWhicheverWayItComesIn) {
    FreshCompany company(conn(), "percents");
    Connection& c = company.conn();
    c.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('1', 'Tablets')"));
    c.execute(QStringLiteral(
        "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) "
        "VALUES (1, 'Star Health', 'Insurance', 'Chennai', '11')"));

    // An export's slab (its master row and its one dated rate) or line of an invoice.
    const auto slab = [](int code, const char* rate) {
        return QByteArray("#,Table,`slabmaster`\r\n#,Rows,1\r\nreplace into `slabmaster`(code,taxcode,name) "
                          "values (") +
               QByteArray::number(code) + ",5,'D" + QByteArray::number(code) +
               "')\r\n#,Table,`slabdet`\r\n#,Rows,1\r\nreplace into "
               "`slabdet`(Code,SlNo,StartDate,EndDate,Rate) "
               "values (" +
               QByteArray::number(code) + ",1,'2024-04-01','2025-03-31'," + rate + ")\r\n";
    };
    const auto line = [](const char* type, const char* column, const char* percent) {
        return QByteArray("#,Table,`transactionmaster`\r\n#,Rows,1\r\nreplace into "
                          "`transactionmaster`(Code,TransType,"
                          "VNo,TransDate,LedCodeDr) values (1,'") +
               type +
               "',1,'2024-05-10','CA')\r\n"
               "#,Table,`transactiondetail`\r\n#,Rows,1\r\nreplace into `transactiondetail`(Code,SlNo,PCode,"
               "BatchCode,Qty,Rate," +
               column + ") values (1,1,'P1','B1',1,10.37," + percent + ")\r\n";
    };
    // An older text file: a master part of the insurance company's discounts, or a sales block's line.
    const auto discount = [&](const char* column, const char* percent) {
        return QByteArray("EXPORTED \r\n01/Jan/2025\r\n'\r\nDiscount\r\n") +
               textRow(c, QStringLiteral("discount"),
                       {{"discid", "9"},
                        {"companyid", "1"},
                        {"prodgroup", "1"},
                        {QString::fromLatin1(column).toLower(), percent}}) +
               "'\r\n***\xA2"
               "EOT\xA2***\r\n";
    };
    const auto salesLine = [&](const char* percent) {
        return QByteArray("EXPORTED \r\n01/Jan/2025\r\n'\r\n***\xA2"
                          "EOT\xA2***\r\nSALES\r\n'\r\nTransactionMaster\r\n") +
               textRow(c, QStringLiteral("transactionmaster"),
                       {{"code", "1"}, {"transtype", "SI"}, {"vno", "1"}, {"transdate", "10/May/2024"}}) +
               "'\r\nTransactionDetail\r\n" +
               textRow(c, QStringLiteral("transactiondetail"),
                       {{"code", "1"},
                        {"slno", "1"},
                        {"pcode", "P1"},
                        {"qty", "1"},
                        {"rate", "10.37"},
                        {"compdiscper", percent}}) +
               "'\r\n***\xA2"
               "EOT\xA2***\r\n";
    };

    const struct {
        const char* what;
        Path path;
        QByteArray content;
        const char* refusal;          // none: it comes in
        const char* stored = nullptr; // what then stands (a query's one value)
        const char* expected = nullptr;
    } cases[] = {
        {"a merged slab past 100", Path::Merged, exportFile("1", slab(7, "100.001")),
         "the tax slab rate (slabdet.Rate) 100.001 is more than 100 per cent"},
        {"a merged line's company contribution below 0", Path::Merged,
         exportFile("2", line("SI", "CompContribPer", "-0.5")),
         "the line's insurance company contribution per cent (transactiondetail.CompContribPer) -0.50 is "
         "below 0 per cent"},
        {"a slab below 0 run over the company", Path::RunOver, exportFile("3", slab(8, "-1")),
         "the tax slab rate (slabdet.Rate) -1.00 is below 0 per cent"},
        {"a line's company discount run over the company", Path::RunOver,
         exportFile("4", line("SI", "CompDiscPer", "250")),
         "the line's insurance company discount per cent (transactiondetail.CompDiscPer) 250.00 is more than "
         "100 per cent"},
        {"an older text insurance discount past 100", Path::OlderText, discount("Disc", "150"),
         "the insurance company's discount per cent (discount.Disc) 150.00 is more than 100 per cent"},
        {"an older text insurance contribution below 0", Path::OlderText, discount("CompContribution", "-3"),
         "the insurance company's contribution per cent (discount.CompContribution) -3.00 is below 0 per "
         "cent"},
        {"an older text line's company discount past 100", Path::OlderText, salesLine("100.5"),
         "the line's insurance company discount per cent (transactiondetail.CompDiscPer) 100.50 is more than "
         "100 per cent"},
        // The bounds themselves come in.
        {"a merged slab of 100", Path::Merged, exportFile("5", slab(9, "100")), nullptr,
         "SELECT Rate FROM slabdet WHERE Code = 9", "100.000"},
        {"a slab of 0 run over the company", Path::RunOver, exportFile("6", slab(10, "0")), nullptr,
         "SELECT Rate FROM slabdet WHERE Code = 10", "0.000"},
        {"an older text insurance discount of 100", Path::OlderText, discount("Disc", "100"), nullptr,
         "SELECT Disc FROM discount WHERE DiscID = 9", "100.000"},
        // A counter line keeps its discount typed, an amount, where a line keeps its per cent.
        {"a counter line's discount of 150.00", Path::RunOver, exportFile("7", line("CS", "Discper", "150")),
         nullptr, "SELECT Discper FROM transactiondetail WHERE Code = 1", "150.000"},
    };
    const auto fingerprint = [&c] {
        return rowsOf(
            c, QStringLiteral("CHECKSUM TABLE slabmaster, slabdet, transactionmaster, transactiondetail, "
                              "discount, paramlist"));
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QStringList before = fingerprint();
        const QString path = file(k.content);
        QString refused;
        bool done = false;
        if (k.path == Path::OlderText) {
            const Outcome out = OlderTextImport::run(c, path, [] { return true; });
            done = out.ok();
            refused = out.message();
        } else {
            Boxes boxes;
            Backup b;
            b.setDBConnection(&c);
            b.setBackupFileName(path);
            b.setImportTables(ExportList::tables());
            b.setMergeIntoCompany(k.path == Path::Merged);
            try {
                done = b.RestoreDB(true);
            } catch (const DbException& e) {
                refused = e.description();
            }
            if (k.refusal) {
                EXPECT_TRUE(boxes.texts().isEmpty()) << "refused before the question";
            }
        }
        if (!k.refusal) {
            EXPECT_TRUE(done) << refused.toStdString();
            EXPECT_EQ(c.scalar(QString::fromLatin1(k.stored)).toString(), QString::fromLatin1(k.expected));
            continue;
        }
        EXPECT_FALSE(done);
        EXPECT_TRUE(refused.contains(QString::fromLatin1(k.refusal))) << refused.toStdString();
        EXPECT_EQ(fingerprint(), before) << "nothing was written";
    }
}

} // namespace
