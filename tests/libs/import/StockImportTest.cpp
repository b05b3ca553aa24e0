// Products, batches and opening stock imported from a sheet: a product the
// sheet names again is updated in place with its batches, stock and documents,
// and the opening stock of the day follows the last import of the day.

#include "ImportFixture.h"

#include "core/books/LedgerBalances.h"
#include "core/db/SaveTransaction.h"
#include "core/db/VoucherCounter.h"
#include "core/stock/StockMovements.h"
#include "libs/import/StockImports.h"
#include "stock/OpeningStockStore.h"
#include "support/BooksCheck.h"

#include <QDate>

namespace {

using Row = QVariantList;

} // namespace

// Products, with their stock, batches and a sale stood the way the program's
// own saves stand them.
class StockFixture : public ImportFixture {
protected:
    void product(const QString& code, const QString& name, const QString& group = QStringLiteral("1")) {
        conn().execute(QStringLiteral(
            "INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
        conn().execute(
            QStringLiteral("INSERT INTO product (pCode, pName, GpCode, pdesc) VALUES (?, ?, ?, 'as stood')"),
            {code, name, group});
    }
    // A window opening-stock voucher of the batch (creating it), dated today in depot 1.
    int windowOpeningStock(const QString& code, const QString& batch, int qty) {
        OpeningStockVoucher v;
        v.date = QDate::currentDate();
        v.depot = 1;
        OpeningStockLine l;
        l.productCode = code;
        l.batchCode = batch;
        l.expiry = QDate(2027, 6, 1);
        l.packing = QStringLiteral("Single");
        l.qty = Quantity::fromUnits(qty);
        l.purRate = Money(2);
        l.salesRate = Money(3);
        l.mrp = Money(4);
        v.lines << l;
        int number = 0;
        const Outcome out = OpeningStockStore(conn()).save(v, true, &number);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return number;
    }
    // A cash sale of the batch: its document, ledger lines and stock.
    void sale(const QString& code, const QString& batch, int qty) {
        const Outcome out = saveInTransaction(conn(), [&] {
            const int tc = takeTransactionCode(conn());
            const int vno = takeCounterNumber(conn(), QStringLiteral("SI"));
            const QDate day = QDate::currentDate();
            conn().execute(
                QStringLiteral(
                    "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, LedCodeDr, "
                    "LedCodeCr) VALUES (?, 'SI', ?, ?, ?, 'CA', 'SA')"),
                {tc, vno, day, qty * 5});
            conn().execute(
                QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, cf) "
                               "VALUES (?, 1, ?, ?, ?, 5, 1)"),
                {tc, code, batch, qty});
            conn().execute(
                QStringLiteral("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt) VALUES "
                               "(?, 1, 'SI', ?, 'CA', ?), (?, 2, 'SI', ?, 'SA', NULL)"),
                {day, vno, qty * 5, day, vno});
            conn().execute(
                QStringLiteral(
                    "UPDATE generalledger SET CrAmt = ? WHERE VType = 'SI' AND VNo = ? AND SlNo = 2"),
                {qty * 5, vno});
            (void)sbUpdateLedBalance(conn(), Money(qty * 5), QStringLiteral("CA"), QStringLiteral("+"));
            (void)sbUpdateLedBalance(conn(), Money(qty * 5), QStringLiteral("SA"), QStringLiteral("-"));
            addInventoryMovement(conn(), day, code, batch, 1, InventoryColumn::Sales,
                                 Quantity::fromUnits(qty));
            (void)sbUpdateStock(conn(), code, Quantity::fromUnits(qty), QStringLiteral("-"), batch);
        });
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
    }
    QString stockOf(const QString& code) {
        return scalar(QStringLiteral("SELECT stock FROM product WHERE pCode = ?"), {code}).toString();
    }
    QString batchStock(const QString& code, const QString& batch) {
        return scalar(QStringLiteral("SELECT Stock FROM productbatch WHERE pcode = ? AND batchcode = ?"),
                      {code, batch})
            .toString();
    }
    QString openingOnInventory(const QString& code, const QString& batch) {
        return scalar(QStringLiteral("SELECT SUM(OS) FROM inventory WHERE PCode = ? AND BatchCode = ?"),
                      {code, batch})
            .toString();
    }
};

// ---- products ----------------------------------------------------------------------

class ProductImportTest : public StockFixture {};

TEST_F(ProductImportTest, AProductNamedAgainKeepsItsCodeBatchesStockAndSales) {
    product(QStringLiteral("P100"), QStringLiteral("Crocin 500"));
    product(QStringLiteral("P200"), QStringLiteral("Dolo 650"));
    product(QStringLiteral("P0100"), QStringLiteral("Stood Under The Next Code"));
    windowOpeningStock(QStringLiteral("P100"), QStringLiteral("B1"), 10);
    sale(QStringLiteral("P100"), QStringLiteral("B1"), 2);
    conn().execute(QStringLiteral("UPDATE paramlist SET ParamValue = 'P0099' WHERE ParamName = 'PCode'"));
    const int products = count(QStringLiteral("SELECT COUNT(*) FROM product"));

    // By name (no code column): the named product is updated; new names get the counter's next free codes.
    run(&DependProcessers::ImportProducts,
        {{QStringLiteral("pname"), QStringLiteral("pdesc"), QStringLiteral("gpname")},
         {QStringLiteral("crocin 500"), QStringLiteral("updated"), QStringLiteral("General")},
         {QStringLiteral("New Syrup"), QStringLiteral("new"), QStringLiteral("Fresh Group")},
         {QStringLiteral("Fresh's Tablet"), QStringLiteral("new"), QStringLiteral("fresh group")}});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logRows(), expectedRows({{"crocin 500", "success", "--------------"},
                                       {"New Syrup", "success", "--------------"},
                                       {"Fresh's Tablet", "success", "--------------"}}));
    Recordset p = conn().openRecordset(
        QStringLiteral("SELECT pName, pdesc, GpCode, stock FROM product WHERE pCode = 'P100'"));
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.text("pName"), QStringLiteral("crocin 500"));
    EXPECT_EQ(p.text("pdesc"), QStringLiteral("updated"));
    EXPECT_EQ(p.text("stock"), QStringLiteral("8.000"));
    EXPECT_EQ(batchStock(QStringLiteral("P100"), QStringLiteral("B1")), QStringLiteral("8.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE PCode = 'P100'")), 2)
        << "the opening-stock line and the sale still name the product";
    const QString freshGroup =
        scalar(QStringLiteral("SELECT GpCode FROM productgroup WHERE GpName = 'Fresh Group'")).toString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'New Syrup'")).toString(),
              QStringLiteral("P0101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Freshs Tablet'")).toString(),
              QStringLiteral("P0102"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GpCode FROM product WHERE pCode = 'P0102'")).toString(),
              freshGroup);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'PCode'")).toString(),
              QStringLiteral("P0102"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product")), products + 2);

    // By code: renamed in place; a name and a code of two products, or a group no one has, are refused.
    run(&DependProcessers::ImportProducts,
        {{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpcode")},
         {QStringLiteral("P100"), QStringLiteral("Crocin 650"), QStringLiteral("1")},
         {QStringLiteral("P200"), QStringLiteral("Crocin 650"), QStringLiteral("1")},
         {QStringLiteral("P300"), QStringLiteral("Lost Group"), QStringLiteral("99")},
         {QStringLiteral("P301"), QStringLiteral("Coded New"), QStringLiteral("1")}});
    EXPECT_EQ(logRows(),
              expectedRows({{"Crocin 650", "success", "--------------"},
                            {"Crocin 650", "failed", "name and code belong to two different products"},
                            {"Lost Group", "failed", "group code not exists"},
                            {"Coded New", "success", "--------------"}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'P100'")).toString(),
              QStringLiteral("Crocin 650"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'P200'")).toString(),
              QStringLiteral("Dolo 650"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode IN ('P300', 'P301')")), 1);
    EXPECT_EQ(stockOf(QStringLiteral("P100")), QStringLiteral("8.000"));
}

TEST_F(ProductImportTest, TheRunningStockIsNoTargetOfTheMap) {
    DependProcessers& d =
        run(&DependProcessers::ImportProducts,
            {{QStringLiteral("pname"), QStringLiteral("stock")}, {QStringLiteral("Stocked"), 50.0}});
    EXPECT_FALSE(d.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("running stock"))) << boxes[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Stocked'")), 0);
}

// ---- batches --------------------------------------------------------------------------

class BatchImportTest : public StockFixture {};

TEST_F(BatchImportTest, BatchesOfKnownProductsWithTheFailureRecordForTheCaller) {
    product(QStringLiteral("P1"), QStringLiteral("Amoxil"));
    product(QStringLiteral("P2"), QStringLiteral("Benadryl"));
    const QString longBatch = QStringLiteral("LONGBATCH-0123456789-ABCDEFGHIJ"); // 31 characters
    const QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"),
                            QStringLiteral("expirydate"), QStringLiteral("mrp")},
                           {QStringLiteral("P1"), QStringLiteral("B1"), QDate(2027, 3, 31), 12.5},
                           {QStringLiteral("NOPE"), QStringLiteral("B2"), QDate(2027, 3, 31), 1.0},
                           {QStringLiteral("P1"), QStringLiteral("B3"), QStringLiteral("next year"), 1.0},
                           {QStringLiteral("P2"), longBatch, QStringLiteral("31/Dec/2027"), 2.0}};
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_EQ(logRows(), expectedRows({{"B1", "success", "--------------"},
                                       {"PCode: NOPE", "failed", "Product Code not exists"},
                                       {"B3", "failed", "Invalid Expiry Date format"},
                                       {longBatch.toLatin1().constData(), "success", "--------------"}}));
    EXPECT_EQ(d.failureRecord().number, 7624);
    EXPECT_EQ(d.failureRecord().description, QStringLiteral("Product code NOPE does not exists!"));
    EXPECT_NE(logLines().last(), QStringLiteral("Opening Stock  Import Status  Reason"))
        << "no opening-stock pass after a recorded failure";
    Recordset rs =
        conn().openRecordset(QStringLiteral("SELECT batchcode, cf, status, Packing, MRP, expirydate, "
                                            "barcode, Stock FROM productbatch WHERE pcode IN ('P1', 'P2') "
                                            "ORDER BY barcode"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("batchcode"), QStringLiteral("B1"));
    EXPECT_EQ(rs.value("cf").toInt(), 1);
    EXPECT_EQ(rs.value("status").toInt(), 1);
    EXPECT_EQ(rs.text("Packing"), QStringLiteral("Single"));
    EXPECT_EQ(rs.text("MRP"), QStringLiteral("12.5000"));
    EXPECT_EQ(rs.value("expirydate").toDate(), QDate(2027, 3, 31));
    EXPECT_GE(rs.value("barcode").toInt(), 100);
    EXPECT_EQ(rs.text("Stock"), QStringLiteral("0.000"));
    const int firstBarcode = rs.value("barcode").toInt();
    rs.moveNext();
    EXPECT_EQ(rs.text("batchcode"), longBatch.left(25));
    EXPECT_EQ(rs.value("barcode").toInt(), firstBarcode + 1);

    // Again: every batch is recognised, the long code by the 25 characters it is stored with.
    DependProcessers& again = run(&DependProcessers::ImportBatch, {sheet[0], sheet[1], sheet[4]});
    EXPECT_EQ(logRows(),
              expectedRows({{"B1", "failed", "Batch already exists"},
                            {longBatch.toLatin1().constData(), "failed", "Batch already exists"}}));
    EXPECT_EQ(again.failureRecord().description,
              QStringLiteral("Batch ") + longBatch + QStringLiteral(" already exists!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode IN ('P1', 'P2')")), 2);
}

TEST_F(BatchImportTest, ProductNamesAndPackingsOfTheSheetAndTheOpeningStockPass) {
    product(QStringLiteral("PX"), QStringLiteral("Calpol Drops"));
    DependProcessers& d = run(
        &DependProcessers::ImportBatch,
        {{QStringLiteral("Product"), QStringLiteral("Batch"), QStringLiteral("Pack"),
          QStringLiteral("Expiry")},
         {QStringLiteral("calpol drops"), QStringLiteral("CD1"), QStringLiteral("Strip of 10"),
          QDate(2026, 8, 31)},
         {QStringLiteral("No Such Drops"), QStringLiteral("CD2"), QVariant(), QDate(2026, 8, 31)}},
        mapOf({{"Product", "pname"}, {"Batch", "batchcode"}, {"Pack", "packing"}, {"Expiry", "expirydate"}}));
    EXPECT_EQ(d.failureRecord().number, 0) << "an unknown product name leaves no record";
    EXPECT_EQ(logRows(), expectedRows({{"CD1", "success", "--------------"},
                                       {"PName: No Such Drops", "failed", "Product Name not exists"},
                                       {"Opening Stock", "Import Status", "Reason"}}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Packing FROM productbatch WHERE pcode = 'PX' AND batchcode = 'CD1'"))
            .toString(),
        QStringLiteral("Strip of 10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'")), 0)
        << "the opening-stock pass imports no row and writes no voucher";
}

// ---- opening stock ------------------------------------------------------------------

class OpeningStockImportTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        BooksCheck::leaveUnchecked(
            "the import books opening stock as movements under a voucher master of its own, "
            "without voucher lines, a ledger line or the batches' opening figures",
            BooksCheck::DocumentLines | BooksCheck::DocumentPostings | BooksCheck::OpeningStock);
    }
    static QVariantList header() {
        return {QStringLiteral("pcode"),     QStringLiteral("pname"),      QStringLiteral("gpname"),
                QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
                QStringLiteral("mrp"),       QStringLiteral("ops")};
    }
    Recordset importMasters() {
        return conn().openRecordset(
            QStringLiteral(
                "SELECT Code, VNo, Amt, TransDate, dcode FROM transactionmaster WHERE TransType = 'OS' "
                "AND FVNo = ? ORDER BY Code"),
            {StockImports::kImportMark});
    }
};

TEST_F(OpeningStockImportTest, StockFollowsTheMovementsAndTheDayHasOneMasterOfTheImport) {
    const QDate today = QDate::currentDate();
    const QList<Row> sheet{header(),
                           {QStringLiteral("OS1"), QStringLiteral("Zinc Syrup"), QStringLiteral("Syrups"),
                            QStringLiteral("Z1"), QDate(2027, 1, 31), 2.5, 4.0, 10.0},
                           {QStringLiteral("OS2"), QStringLiteral("Iron \"Forte\""), QStringLiteral("Syrups"),
                            QStringLiteral("F1"), QStringLiteral("2027-02-28"), 4.0, 6.0, 5.0},
                           {QStringLiteral("OS3"), QStringLiteral("No Batch"), QStringLiteral("Syrups"),
                            QStringLiteral("  "), QDate(2027, 1, 31), 1.0, 1.0, 1.0}};
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(logRows(), expectedRows({{"Zinc Syrup", "success", "--------------"},
                                       {"Iron \"Forte\"", "success", "--------------"},
                                       {"No Batch", "failed", "Batch Code not exists"}}));
    const struct {
        const char* product;
        const char* batch;
        const char* qty;
    } stock[] = {{"OS1", "Z1", "10.000"}, {"OS2", "F1", "5.000"}};
    for (const auto& s : stock) {
        const QString p = QString::fromLatin1(s.product), b = QString::fromLatin1(s.batch);
        EXPECT_EQ(openingOnInventory(p, b), QString::fromLatin1(s.qty));
        EXPECT_EQ(batchStock(p, b), QString::fromLatin1(s.qty));
        EXPECT_EQ(stockOf(p), QString::fromLatin1(s.qty));
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM inventory WHERE PCode = ? AND InvDate = ? AND dcode = 1"),
                        {p, today}),
                  1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'OS2'")).toString(),
              QStringLiteral("Iron Forte"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT expirydate FROM productbatch WHERE pcode = 'OS2'")).toDate(),
              QDate(2027, 2, 28));
    Recordset m = importMasters();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.text("Amt"), QStringLiteral("45.0000"));
    EXPECT_EQ(m.value("TransDate").toDate(), today);
    EXPECT_EQ(m.value("dcode").toInt(), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE Code = ?"), {m.value("Code")}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM generalledger WHERE VType = 'OS' AND VNo = ?"), {m.value("VNo")}),
              0);
}

TEST_F(OpeningStockImportTest, ASameDayImportReplacesOnlyItsOwnStockAndMaster) {
    product(QStringLiteral("W1"), QStringLiteral("Window Product"));
    const int windowVoucher = windowOpeningStock(QStringLiteral("W1"), QStringLiteral("WB"), 3);
    sale(QStringLiteral("W1"), QStringLiteral("WB"), 1);
    const QString barcode =
        scalar(QStringLiteral("SELECT barcode FROM productbatch WHERE pcode = 'W1'")).toString();

    auto sheet = [&](double qty, double rate) {
        return QList<Row>{header(),
                          {QVariant(), QStringLiteral("window product"), QStringLiteral("General"),
                           QStringLiteral("WB"), QDate(2027, 6, 30), rate, 9.0, qty},
                          {QVariant(), QStringLiteral("Imported Only"), QStringLiteral("General"),
                           QStringLiteral("IB"), QDate(2027, 6, 30), 1.0, 9.0, 4.0}};
    };
    const ColumnMap map = mapOf({{"pname", "pname"},
                                 {"gpname", "gpname"},
                                 {"batchcode", "batchcode"},
                                 {"expirydate", "expirydate"},
                                 {"purrate", "purrate"},
                                 {"mrp", "mrp"},
                                 {"ops", "ops"}});
    run(&DependProcessers::ImportOS, sheet(10, 2), map);
    EXPECT_EQ(openingOnInventory(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("13.000"));
    EXPECT_EQ(batchStock(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("12.000"));
    const QString imported =
        scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Imported Only'")).toString();

    // The second import of the day books 7 in place of 10, and the day keeps one import master.
    run(&DependProcessers::ImportOS, sheet(7, 3), map);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(openingOnInventory(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("10.000"));
    EXPECT_EQ(batchStock(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("9.000"));
    EXPECT_EQ(stockOf(QStringLiteral("W1")), QStringLiteral("9.000"));
    EXPECT_EQ(openingOnInventory(imported, QStringLiteral("IB")), QStringLiteral("4.000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Imported Only'")).toString(),
              imported);
    EXPECT_EQ(scalar(QStringLiteral("SELECT barcode FROM productbatch WHERE pcode = 'W1'")).toString(),
              barcode);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MRP FROM productbatch WHERE pcode = 'W1'")).toString(),
              QStringLiteral("9.0000"));
    Recordset m = importMasters();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.text("Amt"), QStringLiteral("25.0000"));
    EXPECT_NE(m.value("VNo").toInt(), windowVoucher);

    // The window's voucher stands as it was saved, and the sale still names the product.
    const auto stored = OpeningStockStore(conn()).recall(windowVoucher);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].line.qty, Quantity::fromUnits(3));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM transactiondetail d JOIN transactionmaster t ON t.Code = d.Code "
                  "WHERE t.TransType = 'SI' AND d.PCode = 'W1'")),
              1);
}

TEST_F(OpeningStockImportTest, ARowFailingPartWayLeavesNothingOfItAndNoMaster) {
    const QList<Row> sheet{
        {QStringLiteral("pname"), QStringLiteral("gpname"), QStringLiteral("batchcode"),
         QStringLiteral("salesrate"), QStringLiteral("ops")},
        {QStringLiteral("Kept Product"), QStringLiteral("Kept Group"), QStringLiteral("K1"), 3.0, 2.0},
        // The product and its new group go in, then the batch's rate is no number.
        {QStringLiteral("Half Product"), QStringLiteral("Half Group"), QStringLiteral("H1"),
         QStringLiteral("three"), 2.0},
        {QStringLiteral("Never Reached"), QStringLiteral("Kept Group"), QStringLiteral("N1"), 3.0, 2.0}};
    const int masters =
        count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'"));
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_FALSE(d.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row 3 of the sheet (Half Product)")))
        << boxes[0].toStdString();
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM product WHERE pName IN ('Half Product', 'Never Reached')")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productgroup WHERE GpName = 'Half Group'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE BatchCode IN ('H1', 'N1')")), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Kept Product' AND stock = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'")),
              masters);
    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{"Half Product", "failed"}));
}
