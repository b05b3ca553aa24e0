#include "core/db/CodeNamers.h"
#include "CompanyFixtures.h"

#include "company/UpgradeScript.h"
#include "company/clsupgrad.h"
#include "support/BooksCheck.h"

#include <QFrame>
#include <QLabel>

#include <QMap>

#include <functional>
#include <tuple>

namespace {

// The structure of a database: tables with engine and collation, columns with
// position, type, nullability and default, and every index.
QStringList schemaOf(Connection& c, const QString& db) {
    QStringList out;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM "
                                                       "information_schema.TABLES WHERE TABLE_SCHEMA = ? ORDER BY 1"),
                                        {db});
         !rs.eof(); rs.moveNext())
        out << QStringLiteral("T %1 %2 %3").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
    for (Recordset rs = c.openRecordset(
             QStringLiteral("SELECT TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
                            "IFNULL(COLUMN_DEFAULT, '<none>'), EXTRA FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = ? ORDER BY 1, 2"),
             {db});
         !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (int i = 0; i < rs.fieldCount(); ++i) parts << rs.value(i).toString();
        out << QStringLiteral("C ") + parts.join(QLatin1Char(' '));
    }
    for (Recordset rs = c.openRecordset(
             QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE "
                            "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ? ORDER BY 1, 2, 3"),
             {db});
         !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (int i = 0; i < rs.fieldCount(); ++i) parts << rs.value(i).toString();
        out << QStringLiteral("I ") + parts.join(QLatin1Char(' '));
    }
    return out;
}

// Every row of a table, sorted, as text.
QStringList rowsOf(Connection& c, const QString& db, const QString& table) {
    const QString t = Connection::quoteDatabaseName(db) + QLatin1Char('.') + Connection::quoteIdentifier(table);
    Recordset probe = c.openRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(t));
    QStringList order;
    for (int i = 1; i <= probe.fieldCount(); ++i) order << QString::number(i);
    QStringList rows;
    for (Recordset rs = c.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t, order.join(',')));
         !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

const QStringList kUpgradeRowTables = {"paramlist", "layout",      "rptdetails",     "rptmaster",     "accountledger",
                                       "curcodes",  "menu_details", "roleprivileage", "empprivileage", "tbldosage"};

// Takes away from a template copy what a database of that version lacks, and
// spoils the rows that every run writes again.
void makeVersion(ScratchDb& db, const QString& version) {
    Connection& c = db.conn();
    auto run = [&](const char* sql) { c.execute(QString::fromLatin1(sql)); };
    // Rewritten on every run.
    run("DELETE FROM rptdetails WHERE rpt_id IN (47, 402)");
    run("DELETE FROM rptmaster WHERE rpt_id = 402");
    run("UPDATE rptdetails SET fld_Posi = 3, DispPos = 3 WHERE rpt_id = 250 AND fld_name = 'Bill Amt'");
    run("UPDATE rptdetails SET fld_width = 9, fld_toprint = 'Y' WHERE fld_name = 'VatForFree'");
    run("INSERT INTO curcodes (Code, ISO, Description) VALUES ('XXX', 'XXX', 'Nowhere'), ('UGS', 'UGS', 'Uganda')");
    run("UPDATE layout SET filedest = 'C:\\\\Orbane\\\\Layoutspos.pz' WHERE slno = 22");
    run("INSERT INTO layout (slno, transtype, filedest) VALUES (23, 'POS', 'hand made')");
    run("ALTER TABLE transactionmaster MODIFY RegNo VARCHAR(10) NULL");
    run("ALTER TABLE generalledger DROP COLUMN TVBillNo");  // companies made before it, at any version
    run("ALTER TABLE countersales DROP COLUMN InvDate");     // the same
    run("ALTER TABLE transactiondetail DROP COLUMN InvDate");
    run("ALTER TABLE transactiondetail DROP COLUMN tax1per, DROP COLUMN tax2per, DROP COLUMN tax3per, "
        "DROP COLUMN SalesRate2, DROP COLUMN PTR, DROP COLUMN CompContribPer, DROP COLUMN CompDiscPer");
    run("ALTER TABLE ledbalancedet DROP COLUMN DueDays");
    run("DELETE FROM paramlist WHERE ParamName = 'EstimatesOutOfBalances'");
    // Bar codes held in INT, one at its largest, with no count of a maker's
    // code's digits (companies made before it, at any version).
    run("ALTER TABLE productbatch DROP KEY ix_productbatch_own_barcode, DROP COLUMN BarcodeDigits");
    run("ALTER TABLE productbatch MODIFY barcode INT NULL DEFAULT NULL");
    run("INSERT INTO productbatch (pcode, batchcode, barcode) VALUES ('UPG', 'B1', 2147483647), ('UPG', 'B2', 150)");
    run("DELETE FROM paramlist WHERE ParamName = 'FreeQtyInBaseUnits'");  // lines of the earlier units
    // Indexes that joined the template later: a company of any version may lack them.
    run("ALTER TABLE pdchequedetail DROP KEY ix_pdchequedetail_chqcode");
    run("ALTER TABLE bouncedcheques DROP KEY ix_bouncedcheques_pdccode");
    if (version < QLatin1String("2.3.1008")) {
        run("DROP TABLE productenquiry, onhold_id, onhold_bi, curcodes");
        run("ALTER TABLE transactiondetail DROP COLUMN DosCode, DROP COLUMN CESS, DROP COLUMN CESSAMT");
        run("DROP TABLE tbldosage");
        run("DELETE FROM paramlist WHERE ParamName IN ('blnDosage', 'dosLang', 'blnCess', 'BLNPOS', 'blnWAC')");
        run("ALTER TABLE productslab DROP COLUMN Cess, DROP COLUMN CessOn");
        run("DELETE FROM accountledger WHERE LedCode IN ('CEP', 'CES')");
        run("ALTER TABLE countersales DROP COLUMN Cess, DROP COLUMN CessAmt");
        run("ALTER TABLE product DROP COLUMN Category, DROP COLUMN ReOrdLmt");
        run("ALTER TABLE transactionmaster DROP COLUMN POS");
        run("DELETE FROM layout WHERE slno IN (22, 30)");
    }
    if (version < QLatin1String("2.3.1004")) run("ALTER TABLE ledbalancedet DROP COLUMN Balance");
    if (version < QLatin1String("2.3.1005")) {
        run("ALTER TABLE doctors MODIFY Address VARCHAR(60) NULL");
        run("DELETE FROM rptdetails WHERE rpt_id = 319 AND fld_name = 'Party`s Voucher No:'");
    }
    db.setVersion(version);
}

class UpgradeTest : public CompanyTest {
protected:
    // An upgrade that takes the suite's database for the template.
    std::unique_ptr<clsupgrad> upgrader() {
        auto u = std::make_unique<clsupgrad>();
        u->setTemplateName(dbName());
        return u;
    }
    // The first column of each row `sql` reads.
    static QStringList column(Connection& c, const QString& sql) {
        QStringList out;
        for (Recordset rs = c.openRecordset(sql); !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }
    // The rows put in `db` stand as an earlier version left them (documents and
    // postings by hand, no save of this version); the upgrade runs twice, and
    // after each run the first column of `sql` reads `expected`.
    void expectEachOfTwoUpgradesToRead(ScratchDb& db, const QString& sql, const QStringList& expected) {
        BooksCheck::standDocumentsByHand(db.conn());
        BooksCheck::standPostings(db.conn());
        MessageLog messages;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            ASSERT_TRUE(upgrader()->upgrad(db.name()));
            EXPECT_EQ(column(db.conn(), sql), expected);
        }
    }
};

TEST_F(UpgradeTest, EveryVersionEndsWithTheTemplatesSchemaAndRows) {
    const QString tmpl = TemplateDatabase::name();
    const QStringList templateSchema = schemaOf(conn(), tmpl);
    for (const QString version : {"2.3", "2.3.1004", "2.3.1005", "2.3.1006", "2.3.1008"}) {
        SCOPED_TRACE(version.toStdString());
        ScratchDb db(conn(), scratchName("up"));
        makeVersion(db, version);
        ASSERT_FALSE(lineDiff(schemaOf(conn(), db.name()), templateSchema).isEmpty());
        // The rows its users may change: a current database keeps them as they are.
        const bool current = version == QLatin1String("2.3.1008");
        QMap<QString, QStringList> kept;
        for (const QString table : {"rptdetails", "rptmaster", "layout"})
            kept[table] = rowsOf(conn(), db.name(), table);

        QFrame frame;
        QLabel label(QStringLiteral("Upgrading"), &frame);
        auto u = upgrader();
        u->setProgressPanel(&frame, &label);
        MessageLog messages;
        EXPECT_TRUE(u->upgrad(db.name()));
        EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(db.version(), "2.3.1008");
        // The bar codes kept, read as their numbers; a maker's thirteen-digit
        // code held, and a UPC-A with its leading 0.
        EXPECT_EQ(db.conn().scalar("SELECT GROUP_CONCAT(barcode, '/', BarcodeDigits ORDER BY batchcode) FROM "
                                   "productbatch WHERE pcode = 'UPG'").toString(),
                  "2147483647/0,150/0");
        db.conn().execute("UPDATE productbatch SET barcode = 8901234567890 WHERE pcode = 'UPG' AND batchcode = 'B1'");
        db.conn().execute("UPDATE productbatch SET barcode = 36000291452, BarcodeDigits = 12 WHERE batchcode = 'B2'");
        EXPECT_EQ(db.conn().scalar("SELECT GROUP_CONCAT(barcode, '/', BarcodeDigits ORDER BY batchcode) FROM "
                                   "productbatch WHERE pcode = 'UPG'").toString(),
                  "8901234567890/0,36000291452/12");
        // A current database runs without a progress caption.
        EXPECT_EQ(label.text(), current ? QStringLiteral("Upgrading")
                                                                      : QStringLiteral("Upgrading...") + db.name());

        // A second run leaves everything as the first did.
        for (int run = 0; run < 2; ++run) {
            if (run == 1) {
                ASSERT_TRUE(u->upgrad(db.name()));
            }
            EXPECT_EQ(lineDiff(schemaOf(conn(), db.name()), templateSchema), "");
            for (const QString& table : kUpgradeRowTables)
                EXPECT_EQ(lineDiff(rowsOf(conn(), db.name(), table),
                                   current && kept.contains(table) ? kept[table] : rowsOf(conn(), tmpl, table)),
                          "")
                    << table.toStdString();
        }
    }
}

// Killed after any step, a company keeps its old version (never labelled
// current half-done), and the next open runs the whole upgrade to the end.
TEST_F(UpgradeTest, AnUpgradeKilledAnywhereKeepsItsVersionAndTheNextOpenFinishesIt) {
    const QString tmpl = TemplateDatabase::name();
    const QStringList templateSchema = schemaOf(conn(), tmpl);
    for (const int step : {1, 3, 5, 7, 8}) {
        SCOPED_TRACE(step);
        ScratchDb db(conn(), scratchName("upkill"));
        makeVersion(db, "2.3");
        const ChildRun run = runCrashChild(QStringLiteral("upgrade-step:%1").arg(step), {"upgrade", db.name()});
        ASSERT_TRUE(run.killed) << run.output.toStdString();
        EXPECT_EQ(db.version(), "2.3");

        MessageLog messages;
        EXPECT_TRUE(upgrader()->upgrad(db.name()));
        EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(db.version(), "2.3.1008");
        EXPECT_EQ(lineDiff(schemaOf(conn(), db.name()), templateSchema), "");
        for (const QString& table : kUpgradeRowTables)
            EXPECT_EQ(lineDiff(rowsOf(conn(), db.name(), table), rowsOf(conn(), tmpl, table)), "")
                << table.toStdString();
    }
}

// A company whose lines were written before every line kept its free goods in
// base units: the lines that kept them in the line's unit (counter sales, the
// older sales forms' estimations and their invoices and returns without
// percents, the older purchase return's) take them x cf, once, with the mark;
// the others stay. Killed in the middle, the company keeps neither the
// conversion nor the mark, and the next open converts once.
TEST_F(UpgradeTest, FreeGoodsOfTheEarlierUnitsAreConvertedOnceWithTheMark) {
    const struct Line {
        const char* what;
        const char* type;
        const char* regNo;         // null: none
        const char* contribution;  // the master's CompContribution; null: none
        const char* rateId;        // null: none
        const char* tax1Percent;   // null: none
        int cf;
        const char* free;
        const char* converted;
    } lines[] = {
        {"a counter sale", "CS", nullptr, nullptr, "0", nullptr, 10, "1", "10"},
        {"a counter sale of single units", "CS", nullptr, nullptr, "0", nullptr, 1, "2", "2"},
        {"an older estimation", "PS", nullptr, "0", "0", "4", 10, "1", "10"},
        {"a sales-window estimation", "PS", nullptr, nullptr, nullptr, "4", 10, "5", "5"},
        {"an older invoice without percents", "SI", nullptr, "0", "1", nullptr, 10, "1", "10"},
        {"an older invoice with percents", "SI", nullptr, "0", "1", "4", 10, "10", "10"},
        {"a sales-window invoice", "SI", nullptr, nullptr, nullptr, nullptr, 10, "5", "5"},
        {"an older return", "SR", nullptr, nullptr, "0", nullptr, 12, "0.5", "6"},
        {"an older purchase return", "PR", nullptr, nullptr, nullptr, nullptr, 10, "1", "10"},
        {"a purchase-window return", "PR", "", nullptr, nullptr, nullptr, 10, "5", "5"},
        {"a purchase", "PI", "77", nullptr, nullptr, nullptr, 10, "5", "5"},
    };
    const auto stand = [&](Connection& c) {
        int code = 0;
        for (const Line& l : lines) {
            ++code;
            const auto orNull = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
            c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, RegNo, "
                                     "CompContribution) VALUES (?, ?, ?, '2026-04-01', ?, ?)"),
                      {code, QString::fromLatin1(l.type), code, orNull(l.regNo), orNull(l.contribution)});
            c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, FreeQty, cf, "
                                     "RateID, tax1per) VALUES (?, 1, 'P1', 'B1', 2, ?, ?, ?, ?)"),
                      {code, QString::fromLatin1(l.free), l.cf, orNull(l.rateId), orNull(l.tax1Percent)});
        }
        // Their postings, as their saves wrote them.
        BooksCheck::standPostings(c);
    };
    const auto frees = [](Connection& c) {
        return column(c, QStringLiteral("SELECT FreeQty + 0e0 FROM transactiondetail ORDER BY Code"));
    };
    const auto marked = [](Connection& c) {
        return c.scalar(QStringLiteral("SELECT CONCAT(ParamType, '/', ParamValue) FROM paramlist WHERE ParamName = "
                                       "'FreeQtyInBaseUnits'"))
            .toString();
    };
    QStringList before, after;
    for (const Line& l : lines) {
        before << QString::fromLatin1(l.free);
        after << QString::fromLatin1(l.converted);
    }

    ScratchDb db(conn(), scratchName("free"));
    db.conn().execute(QStringLiteral("DELETE FROM paramlist WHERE ParamName = 'FreeQtyInBaseUnits'"));
    stand(db.conn());
    const ChildRun run = runCrashChild(QStringLiteral("upgrade-free-quantities:1"), {"upgrade", db.name()});
    ASSERT_TRUE(run.killed) << run.output.toStdString();
    EXPECT_EQ(frees(db.conn()), before) << "killed: nothing converted";
    EXPECT_EQ(marked(db.conn()), QString()) << "killed: no mark";

    MessageLog messages;
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(upgrader()->upgrad(db.name()));
        EXPECT_EQ(frees(db.conn()), after);
        EXPECT_EQ(marked(db.conn()), QStringLiteral("0/1"));
    }
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join('\n').toStdString();

    // A company made with the mark converts nothing.
    ScratchDb current(conn(), scratchName("freenew"));
    stand(current.conn());
    ASSERT_TRUE(upgrader()->upgrad(current.name()));
    EXPECT_EQ(frees(current.conn()), before);
}

TEST_F(UpgradeTest, StepsOfEarlierVersionsRunOnlyOnDatabasesBeforeThem) {
    ScratchDb db(conn(), scratchName("gate"));
    Connection& c = db.conn();
    c.execute("ALTER TABLE ledbalancedet DROP COLUMN Balance");
    c.execute("DELETE FROM rptdetails WHERE rpt_id = 319 AND fld_name = 'Party`s Voucher No:'");
    c.execute("ALTER TABLE transactiondetail DROP COLUMN DosCode, DROP COLUMN CESS, DROP COLUMN CESSAMT");
    db.setVersion("2.3.1005");
    MessageLog messages;
    ASSERT_TRUE(upgrader()->upgrad(db.name()));
    auto hasColumn = [&](const char* table, const char* column) {
        return !c.openRecordset(QStringLiteral("SHOW FIELDS FROM %1 LIKE '%2'").arg(table, column)).isEmpty();
    };
    EXPECT_FALSE(hasColumn("ledbalancedet", "Balance"));  // before 2.3.1004 only
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM rptdetails WHERE rpt_id = 319 AND fld_name = 'Party`s Voucher No:'").toInt(),
              0);  // before 2.3.1005 only
    EXPECT_TRUE(hasColumn("transactiondetail", "DosCode"));  // up to 2.3.1006
    EXPECT_TRUE(hasColumn("transactiondetail", "CESS"));     // placed after DosCode in the same run
    Recordset fields = c.openRecordset("SHOW FIELDS FROM transactiondetail");
    QStringList names;
    for (; !fields.eof(); fields.moveNext()) names << fields.text("Field");
    EXPECT_EQ(names.indexOf("DosCode") + 1, names.indexOf("CESS"));
    EXPECT_EQ(names.indexOf("grsamt") + 1, names.indexOf("DosCode"));

    // A current database does not get the dosage switches back.
    c.execute("DELETE FROM paramlist WHERE ParamName = 'blnDosage'");
    ASSERT_TRUE(upgrader()->upgrad(db.name()));
    EXPECT_TRUE(c.scalar("SELECT ParamValue FROM paramlist WHERE ParamName = 'blnDosage'").isNull());
}

TEST_F(UpgradeTest, HeldBillsAndDosageRowsStay) {
    ScratchDb db(conn(), scratchName("keep"));
    Connection& c = db.conn();
    c.execute("INSERT INTO onhold_bi (Issue_Code, VNo) VALUES (7, 'H7')");
    c.execute("INSERT INTO tbldosage (DosageCode, DosEnglish) VALUES ('BD', 'Twice a day')");
    db.setVersion("2.3.1006");
    MessageLog messages;
    ASSERT_TRUE(upgrader()->upgrad(db.name()));
    EXPECT_EQ(c.scalar("SELECT VNo FROM OnHold_Bi WHERE Issue_Code = 7").toString(), "H7");
    EXPECT_EQ(c.scalar("SELECT DosEnglish FROM tblDosage WHERE DosageCode = 'BD'").toString(), "Twice a day");
}

// The opening-stock lines written before the percents were kept held the
// batch's tax and AST percents in tax and ast: they move to tax1per and
// tax3per, their tax amounts 0. Other lines keep their amounts and null percents.
TEST_F(UpgradeTest, OpeningStockPercentsMoveFromTheTaxAmounts) {
    ScratchDb db(conn(), scratchName("os"));
    Connection& c = db.conn();
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt) VALUES "
              "(71, 'OS', 1, '2026-04-01', 100), (72, 'SI', 1, '2026-04-02', 112)");
    c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, tax, tax2, ast, vat, tax1per, "
              "tax2per, tax3per) VALUES (71, 1, 'P1', 'B1', 10, 10, 5, 0, 1.5, 12.5, NULL, NULL, NULL), "
              "(71, 2, 'P1', 'B2', 10, 10, 0, 0, 0, 0, 4, 0, 2), (72, 1, 'P1', 'B1', 1, 100, 12, 0, 0, 0, NULL, NULL, NULL)");
    expectEachOfTwoUpgradesToRead(db,
                                  "SELECT CONCAT_WS(':', Code, SlNo, tax + 0, ast + 0, IFNULL(tax1per + 0, 'null'), "
                                  "IFNULL(tax2per + 0, 'null'), IFNULL(tax3per + 0, 'null'), vat + 0) "
                                  "FROM transactiondetail ORDER BY Code, SlNo",
                                  QStringList{"71:1:0.0000:0.0000:5.000:0.000:1.500:12.500",
                                              "71:2:0.0000:0.0000:4.000:0.000:2.000:0.000",
                                              "72:1:12.0000:0.0000:null:null:null:0.000"});
}

// Counter sales posted before their master kept its lines' taxes hold 0 in
// tottax: the upgrade gives each the sum of its lines' taxamt, once; a
// counter sale without tax and the other documents keep theirs.
TEST_F(UpgradeTest, CounterSalesTakeTheirLinesTaxes) {
    ScratchDb db(conn(), scratchName("cs"));
    Connection& c = db.conn();
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, tottax) VALUES "
              "(81, 'CS', 1, '2026-04-02', 224.70, 0), (82, 'CS', 2, '2026-04-03', 50, 0), "
              "(83, 'SI', 1, '2026-04-03', 105, 0)");
    c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, taxamt, vatamt) VALUES "
              "(81, 1, 'P1', 'B1', 10, 15, 10.50, 10.50), (81, 2, 'P1', 'B1', 4, 15, 4.20, 4.20), "
              "(82, 1, 'P1', 'B1', 5, 10, 0, 0), (83, 1, 'P1', 'B1', 1, 100, 5, 5)");
    expectEachOfTwoUpgradesToRead(db, "SELECT CONCAT_WS(':', Code, tottax + 0) FROM transactionmaster ORDER BY Code",
                                  QStringList{"81:14.7000", "82:0.0000", "83:0.0000"});
}

// The damage vouchers older sales returns raised: one at the return lines'
// rates per pack and the return's amount (a pack of 10 at 33.35, a pack of 3
// at 33.35, singles at 100), one of those saved again in the damage window
// (its amount its lines' total at the rate per pack), one raised since (rate
// per base unit, its lines' total), one whose line two lines of its return
// match (2 packs of 10 and 4 packs of 5 of one batch at 40: nothing tells
// which), one raised since whose rate per base unit is another line's rate
// per pack (2 packs of 10 at 40 damaged beside 4 packs of 5 at 4) and one typed
// in the damage window. The upgrade puts the first two right,
// at the company's two decimals; the others keep their figures, and a second
// run changes nothing.
TEST_F(UpgradeTest, DamageVouchersOfOlderReturnsTakeTheirRatesPerBaseUnitOnce) {
    ScratchDb db(conn(), scratchName("dg"));
    Connection& c = db.conn();
    c.execute("DELETE FROM paramlist WHERE ParamName = 'DECIMALPLACES'");
    c.execute("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('DECIMALPLACES', 0, '2')");
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, dcode, Amt, DmgVNo, Cancelled) VALUES "
              "(91, 'SR', 5, '2026-04-02', 1, 1234.56, 3, 0), (92, 'DG', 3, '2026-04-02', 1, 1234.56, NULL, 0), "
              "(93, 'SR', 6, '2026-04-03', 1, 500, 4, 0), (94, 'DG', 4, '2026-04-03', 1, 800, NULL, 0), "
              "(95, 'SR', 7, '2026-04-04', 1, 300, 5, 0), (96, 'DG', 5, '2026-04-04', 1, 100.05, NULL, 0), "
              "(97, 'SR', 8, '2026-04-05', 1, 1000, 6, 0), (98, 'DG', 6, '2026-04-05', 1, 800, NULL, 0), "
              "(99, 'DG', 7, '2026-04-05', 1, 1000.50, NULL, 0), (100, 'SR', 9, '2026-04-06', 1, 96, 8, 0), "
              "(101, 'DG', 8, '2026-04-06', 1, 80, NULL, 0)");
    c.execute("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, cf, Bonus) VALUES "
              "(91, 1, 'P1', 'B1', 3, 33.35, 10, NULL), (91, 2, 'P1', 'B2', 2, 33.35, 3, NULL), "
              "(91, 3, 'P1', 'B3', 3, 100, 1, NULL), "
              "(92, 1, 'P1', 'B1', 30, 33.35, 1, 0), (92, 2, 'P1', 'B2', 6, 33.35, 1, 0), (92, 3, 'P1', 'B3', 3, 100, 1, 1), "
              "(93, 1, 'P1', 'B1', 2, 40, 10, NULL), (94, 1, 'P1', 'B1', 20, 40, 1, 0), "
              "(95, 1, 'P1', 'B1', 3, 33.35, 10, NULL), (96, 1, 'P1', 'B1', 30, 3.335, 1, 0), "
              "(97, 1, 'P1', 'B4', 2, 40, 10, NULL), (97, 2, 'P1', 'B4', 4, 40, 5, NULL), (98, 1, 'P1', 'B4', 20, 40, 1, 0), "
              "(99, 1, 'P1', 'B1', 30, 33.35, 1, 0), "
              "(100, 1, 'P1', 'B5', 2, 40, 10, NULL), (100, 2, 'P1', 'B5', 4, 4, 5, NULL), (101, 1, 'P1', 'B5', 20, 4, 1, 0)");
    expectEachOfTwoUpgradesToRead(db,
                                  "SELECT CONCAT(m.Code, ' ', m.Amt + 0, ':', GROUP_CONCAT(CONCAT(d.Qty + 0, 'x', "
                                  "d.Rate + 0) ORDER BY d.SlNo SEPARATOR ' ')) FROM transactionmaster m "
                                  "JOIN transactiondetail d ON d.Code = m.Code WHERE m.TransType = 'DG' "
                                  "GROUP BY m.Code, m.Amt ORDER BY m.Code",
                                  QStringList{"92 466.7500:30.000x3.3350 6.000x11.1167 3.000x100.0000",
                                              "94 80.0000:20.000x4.0000", "96 100.0500:30.000x3.3350",
                                              "98 800.0000:20.000x40.0000", "99 1000.5000:30.000x33.3500",
                                              "101 80.0000:20.000x4.0000"});
}

// A company whose purchase estimation moved the running balances, as older
// programs let it, whatever its version: the upgrade works every balance out
// again from the lines without the estimations', once.
TEST_F(UpgradeTest, BalancesMovedByEstimationsAreWorkedOutAgainOnce) {
    for (const QString version : {"2.3", "2.3.1008"}) {
        SCOPED_TRACE(version.toStdString());
        ScratchDb db(conn(), scratchName("est"));
        makeVersion(db, version);
        Connection& c = db.conn();
        c.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                  "('S1', 'Supplier', 24, 70.5), ('C1', 'Customer', 9, NULL)");
        c.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt) VALUES "
                  "('2026-04-01', 1, 'JP', 1, 'S1', NULL, 30), "
                  "('2026-04-02', 1, 'PI', 1, 'PA', 200, NULL), ('2026-04-02', 2, 'PI', 1, 'S1', NULL, 200), "
                  "('2026-04-03', 1, 'PP', 1, 'PA', NULL, 300.5), ('2026-04-03', 2, 'PP', 1, 'S1', 300.5, NULL), "
                  "('2026-04-04', 1, 'PS', 1, 'SA', NULL, 40), ('2026-04-04', 1, 'PS', 1, 'C1', 40, NULL)");
        c.execute("UPDATE accountledger SET Balance = -100.5 WHERE LedCode = 'PA'");
        // The documents above those lines, as their saves wrote them.
        BooksCheck::standOtherSides(c, QStringLiteral("ZZ"));
        MessageLog messages;
        ASSERT_TRUE(upgrader()->upgrad(db.name()));
        EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join('\n').toStdString();
        const auto balances = [&] {
            QStringList out;
            for (Recordset rs = c.openRecordset("SELECT LedCode, Balance FROM accountledger WHERE LedCode IN "
                                                "('PA', 'S1', 'SA', 'C1') ORDER BY LedCode");
                 !rs.eof(); rs.moveNext())
                out << rs.text("LedCode") + " " + rs.money("Balance").toString(2);
            return out;
        };
        EXPECT_EQ(balances(), (QStringList{"C1 0.00", "PA 200.00", "S1 -230.00", "SA 0.00"}));
        EXPECT_EQ(BooksCheck::violations(c), QStringList());
        // Worked out once: a later open leaves the balances alone.
        c.execute("UPDATE accountledger SET Balance = 1 WHERE LedCode = 'C1'");
        db.leaveUnchecked("a running balance moved by hand after the upgrade, which a later open leaves as it is",
                          BooksCheck::LedgerBalance);
        ASSERT_TRUE(upgrader()->upgrad(db.name()));
        EXPECT_EQ(balances().first(), "C1 1.00");
    }
}

// A code the list no longer offers stays while anything names it, whatever
// of its columns the older table had; one nothing names goes.
TEST_F(UpgradeTest, ACurrencyCodeSomethingNamesOutlivesTheListsRebuild) {
    struct Case {
        const char* words;
        const char* sql;  // `?` the code
    } const cases[] = {
        {"documents", "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, CurrencyCode, Cancelled) "
                      "VALUES (901, 'SI', 901, '2026-04-02', ?, 1)"},
        {"ledger postings", "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, CurrencyCode) "
                            "VALUES ('2026-04-02', 1, 'JE', 901, 'CA', ?)"},
        {"bills on hold", "INSERT INTO onhold_bi (Issue_Code, CurrencyCode) VALUES (901, ?)"},
        {"cheques received", "INSERT INTO ChequesRcvd (chequeno, transtype, currencycode) VALUES ('901', 'CR', ?)"},
        {"exchange rates", "INSERT INTO ExRates (Scode, Dcode, Rate) VALUES (?, 'USD', 1.372519)"},
        {"exchange rates", "INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', ?, 0.728593)"},
        {"the company's currency", "UPDATE Company SET LocalCurrency = ?"},
        {"the company's currency", "UPDATE Company SET CurrencyCode = ?"},
    };
    ASSERT_EQ(std::ssize(cases), std::ssize(CodeNamers::kCurrencyNamers));
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        ScratchDb db(conn(), scratchName("curnamed") + QString::number(++n));
        Connection& c = db.conn();
        c.execute("DROP TABLE curcodes");
        c.execute("CREATE TABLE curcodes (Code VARCHAR(5), Description VARCHAR(50), Extra INT)");
        c.execute("INSERT INTO curcodes VALUES ('ZZZ', 'Named land', 1), ('ZZY', 'Plain land', 2), ('UGS', 'Uganda', 3)");
        c.execute(QString::fromLatin1(k.sql), {QStringLiteral("ZZZ")});
        MessageLog messages;
        ASSERT_TRUE(upgrader()->upgrad(db.name()));
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CurCodes").toInt(), 251);
        EXPECT_EQ(c.scalar("SELECT Description FROM CurCodes WHERE Code = 'ZZZ'").toString(), "Named land") << k.words;
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CurCodes WHERE Code IN ('ZZY', 'UGS')").toInt(), 0);
        for (const char* undo : {"DELETE FROM TransactionMaster WHERE Code = 901", "DELETE FROM GeneralLedger WHERE VNo = 901",
                                 "DELETE FROM onhold_bi WHERE Issue_Code = 901", "DELETE FROM ChequesRcvd WHERE chequeno = '901'"})
            c.execute(QString::fromLatin1(undo));
    }
}

TEST_F(UpgradeTest, CurrencyCodesAreExactlyTheListWhateverTheTableHeld) {
    ScratchDb db(conn(), scratchName("cur"));
    Connection& c = db.conn();
    c.execute("DROP TABLE curcodes");
    c.execute("CREATE TABLE curcodes (Code VARCHAR(5), Extra INT)");
    c.execute("INSERT INTO curcodes VALUES ('UGS', 1), ('ZZZ', 2)");
    MessageLog messages;
    ASSERT_TRUE(upgrader()->upgrad(db.name()));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CurCodes").toInt(), 250);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CurCodes WHERE Code = 'UGS'").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM CurCodes WHERE Description = 'Uganda'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT Currency FROM CurCodes WHERE Code = 'USD16'").toString(), "Dollar ");
    EXPECT_EQ(c.scalar("SELECT cngeUnits FROM CurCodes WHERE Code = 'MRO'").toInt(), 5);
    QStringList peru;
    for (Recordset rs = c.openRecordset("SELECT Code FROM CurCodes ORDER BY Description, Code"); !rs.eof(); rs.moveNext())
        peru << rs.text("Code");
    EXPECT_EQ(peru.indexOf("PEI") + 1, peru.indexOf("PEN"));
    EXPECT_TRUE(c.openRecordset("SHOW TABLES LIKE 'curcodes%'").recordCount() == 1);
}

TEST_F(UpgradeTest, OlderNewerOrUnreadableVersionsAreRefusedUntouched) {
    const QString older = "Company was not created with last version of Corvena";
    struct Case {
        const char* version;  // nullptr: no version row
        QString message;      // the message, or a part of it
    } cases[] = {{"2.2.9", older},   {"", older},             {nullptr, older},
                 {"10.0", "newer"},  {"9.9", "newer"},        {"2.3.2000", "newer"},
                 {"2.4", "newer"},   {"garbage", "cannot be read"}, {"2.3.1008x", "cannot be read"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version ? k.version : "(none)");
        ScratchDb db(conn(), scratchName("old"));
        if (k.version)
            db.setVersion(QString::fromLatin1(k.version));
        else
            db.conn().execute("DELETE FROM ParamList WHERE ParamName = 'version'");
        // Rows and columns every real upgrade would put back.
        db.conn().execute("DELETE FROM rptdetails WHERE rpt_id = 47");
        db.conn().execute("ALTER TABLE transactionmaster MODIFY RegNo VARCHAR(10) NULL");
        db.conn().execute("ALTER TABLE generalledger DROP COLUMN TVBillNo");
        db.conn().execute("ALTER TABLE pdchequedetail DROP INDEX ix_pdchequedetail_chqcode");
        const QStringList schema = schemaOf(conn(), db.name());
        QMap<QString, QStringList> rows;
        for (const QString& table : kUpgradeRowTables) rows[table] = rowsOf(conn(), db.name(), table);

        MessageLog messages;
        EXPECT_FALSE(upgrader()->upgrad(db.name()));
        ASSERT_EQ(messages.seen.size(), 1) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(messages.seen.first().text.contains(k.message)) << messages.seen.first().text.toStdString();
        if (k.version && k.message != older) {
            EXPECT_TRUE(messages.seen.first().text.contains(QString::fromLatin1(k.version)));
        }
        EXPECT_EQ(lineDiff(schemaOf(conn(), db.name()), schema), "");
        for (const QString& table : kUpgradeRowTables)
            EXPECT_EQ(lineDiff(rowsOf(conn(), db.name(), table), rows[table]), "") << table.toStdString();
    }
}

TEST_F(UpgradeTest, AnOlderTemplateIsReportedAndTheCompanyStillDecides) {
    ScratchDb tmpl(conn(), scratchName("tpl"));
    tmpl.setVersion("2.2");
    ScratchDb db(conn(), scratchName("co"));
    db.setVersion("2.3");
    clsupgrad u;
    u.setTemplateName(tmpl.name());
    MessageLog messages;
    EXPECT_TRUE(u.upgrad(db.name()));
    EXPECT_EQ(messages.texts(), QStringList{"DataBase is an older version"});
    EXPECT_EQ(messages.seen.first().title, "Corvena");
    EXPECT_EQ(tmpl.version(), "2.2");
    EXPECT_EQ(db.version(), "2.3.1008");
}

TEST_F(UpgradeTest, AFailingUpgradeKeepsTheCompanyClosedAFailingCheckDoesNot) {
    for (const QString version : {"2.3", "2.3.1008"}) {
        SCOPED_TRACE(version.toStdString());
        ScratchDb db(conn(), scratchName("fail"));
        db.conn().execute("DROP TABLE countersales");
        db.setVersion(version);
        MessageLog messages;
        // Only a real upgrade that fails keeps the company closed.
        EXPECT_EQ(upgrader()->upgrad(db.name()), version == QLatin1String("2.3.1008"));
        ASSERT_EQ(messages.seen.size(), 1);
        EXPECT_TRUE(messages.seen.first().text.contains("countersales", Qt::CaseInsensitive));
        EXPECT_EQ(messages.seen.first().icon, MsgBox::Information);
        EXPECT_EQ(db.version(), version);  // the next open runs the whole script again
    }
}

TEST_F(UpgradeTest, ACurrentCompanyKeepsTheReportSettingsItsUsersMade) {
    ScratchDb db(conn(), scratchName("mine"));
    Connection& c = db.conn();
    c.execute("UPDATE rptdetails SET fld_width = 33, fld_toprint = 'N' WHERE rpt_id IN (41, 47, 117, 402)");
    c.execute("UPDATE rptdetails SET fld_width = 9, fld_toprint = 'Y' WHERE fld_name = 'VatForFree'");
    c.execute("UPDATE rptmaster SET rpt_PageSize = 66 WHERE rpt_id = 402");
    c.execute("UPDATE layout SET filedest = 'Layouts/mine.pz' WHERE slno = 22");
    QMap<QString, QStringList> before;
    for (const QString table : {"rptdetails", "rptmaster", "layout"}) before[table] = rowsOf(conn(), db.name(), table);
    MessageLog messages;
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(upgrader()->upgrad(db.name()));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(lineDiff(rowsOf(conn(), db.name(), it.key()), it.value()), "") << it.key().toStdString();
    }
    EXPECT_TRUE(messages.seen.isEmpty());
}

TEST_F(UpgradeTest, ASecondDeskWaitsForTheServerLockAndMayRetry) {
    ScratchDb db(conn(), scratchName("lock"));
    db.setVersion("2.3.1006");
    OtherDesk otherDesk(clsupgrad::lockName(db.name()));
    ASSERT_TRUE(otherDesk.held());
    QFrame frame;
    QLabel label(&frame);
    auto u = upgrader();
    u->setLockTimeout(1);
    u->setProgressPanel(&frame, &label);

    // Cancel: nothing runs, and the window need not add a failure of its own.
    MessageLog messages;
    messages.answer = MsgBox::Cancel;
    EXPECT_FALSE(u->upgrad(db.name()));
    EXPECT_TRUE(u->cancelled());
    ASSERT_EQ(messages.seen.size(), 1);
    EXPECT_EQ(messages.seen.first().text, clsupgrad::busyMessage());
    EXPECT_EQ(messages.seen.first().buttons, MsgBox::RetryCancel);
    EXPECT_EQ(label.text(), clsupgrad::waitingMessage());  // what the wait showed
    EXPECT_EQ(db.version(), "2.3.1006");

    // Retry, once the other desk has finished: the upgrade runs.
    messages.clear();
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages.seen.append(r);
        otherDesk.conn.scalar("SELECT RELEASE_LOCK(?)", {clsupgrad::lockName(db.name())});
        return MsgBox::Retry;
    });
    EXPECT_TRUE(u->upgrad(db.name()));
    EXPECT_FALSE(u->cancelled());
    EXPECT_EQ(messages.seen.size(), 1);
    EXPECT_EQ(db.version(), "2.3.1008");
    // The locks are given back after the run.
    for (const QString& name : {db.name(), dbName()})
        EXPECT_EQ(otherDesk.conn.scalar("SELECT IS_FREE_LOCK(?)", {clsupgrad::lockName(name)}).toInt(), 1)
            << name.toStdString();
}

// An upgrade waits for another desk's only when that one writes a database
// this one writes (the company or its template): a desk upgrading another
// company over another template holds no lock it takes, so its caption stays
// as it was and no question is asked.
TEST_F(UpgradeTest, AnUpgradeWaitsOnlyForOneWritingItsDatabases) {
    const struct {
        const char* what;
        QString held;  // the other desk's database
        bool waits;
    } cases[] = {
        {"another company", QStringLiteral("t_another_company"), false},
        {"its template", dbName(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDb db(conn(), scratchName("lock"));
        db.setVersion("2.3.1008");
        OtherDesk otherDesk(clsupgrad::lockName(c.held));
        ASSERT_TRUE(otherDesk.held());
        QFrame frame;
        QLabel label(QStringLiteral("Opening"), &frame);
        auto u = upgrader();
        u->setLockTimeout(1);
        u->setProgressPanel(&frame, &label);
        MessageLog messages;
        messages.answer = MsgBox::Cancel;
        EXPECT_EQ(u->upgrad(db.name()), !c.waits);
        EXPECT_EQ(u->cancelled(), c.waits);
        EXPECT_EQ(messages.texts(), c.waits ? QStringList{clsupgrad::busyMessage()} : QStringList());
        EXPECT_EQ(label.text(), c.waits ? clsupgrad::waitingMessage() : QStringLiteral("Opening"));
    }
}

TEST_F(UpgradeTest, ABlankOrUnknownDatabaseFails) {
    for (const QString name : {"", "   ", "t_h_no_such_database"}) {
        MessageLog messages;
        EXPECT_FALSE(upgrader()->upgrad(name));
        EXPECT_EQ(messages.seen.size(), 1);
    }
    EXPECT_TRUE(clsupgrad::getConnectionString("  ").isEmpty());
    EXPECT_TRUE(clsupgrad::getConnectionString(" x").endsWith("DATABASE= x"));
}

TEST(SchemaVersion, ComparesAsNumbers) {
    using K = SchemaVersion::Kind;
    const std::pair<QString, K> kinds[] = {
        {"2.3", K::Upgradable},        {"2.3.1004", K::Upgradable},   {"2.3.999", K::Upgradable},
        {"2.3.1008", K::Current},      {" 2.3.1008 ", K::Current},    {"2.3.1008.0", K::Current},
        {"2.2.9", K::Older},           {"", K::Older},                {"10.0", K::Newer},
        {"9.9", K::Newer},             {"2.3.2000", K::Newer},        {"2.4", K::Newer},
        {"garbage", K::Unreadable},    {"2.3.1008x", K::Unreadable},  {"2..3", K::Unreadable},
        {"2.3.", K::Unreadable},       {"-2.3", K::Unreadable},       {QString::fromUtf8("\u0662.\u0663"), K::Unreadable},
        {"99999999999.3", K::Unreadable}};
    for (const auto& [v, kind] : kinds) EXPECT_EQ(SchemaVersion::classify(v), kind) << v.toStdString();

    // The gates of the script: 999 comes before 1004 as a number, not as text.
    const std::tuple<const char*, const char*, bool> before[] = {
        {"2.3.999", "2.3.1004", true}, {"2.3.1004", "2.3.1004", false}, {"2.3", "2.3.1004", true},
        {"2.3.1006", "2.3.1008", true}, {"2.3.1008", "2.3.1006", false}, {"garbage", "2.3.1004", false}};
    for (const auto& [a, b, expected] : before) EXPECT_EQ(SchemaVersion::before(a, b), expected) << a << " " << b;
}

}  // namespace
