#include "support/TestDatabase.h"
#include "support/BooksCheck.h"

#include "core/db/Connection.h"
#include "core/stock/ChemComb.h"
#include "core/stock/StockMovements.h"
#include "masters/ProductStore.h"
#include "MastersFixture.h"
#include "stock/OpeningStockStore.h"

#include <gtest/gtest.h>


class ProductStoreTest : public CompanyDbTest {
protected:
    void SetUp() override {
        for (const char* t : {"product", "productbatch", "productslab", "productdistributor", "inventory",
                              "transactionmaster", "transactiondetail", "productgroup", "generalledger"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        restartRunningCodes(conn());
        // The ledger lines are gone, so are their running balances.
        conn().execute(QStringLiteral("UPDATE accountledger SET Balance = 0"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
    }

    static ProductRecord product(const QString& code = QStringLiteral("P1")) {
        ProductRecord p;
        p.code = code;
        p.name = QStringLiteral("Paracip ") + code;
        p.groupCode = QStringLiteral("G1");
        p.minLevel = QStringLiteral("2.5");
        p.reorderLevel = QStringLiteral("3.5");
        p.maxLevel = QStringLiteral("10");
        p.genericId = QStringLiteral("GN1");
        return p;
    }

    static QVariant one(const QString& sql, const QVariantList& params = {}) { return conn().scalar(sql, params); }
    static QString text(const QString& sql, const QVariantList& params = {}) { return one(sql, params).toString(); }
    static Quantity qty(const QString& sql, const QVariantList& params = {}) {
        return Quantity::fromVariant(one(sql, params));
    }
    static int count(const QString& table, const QString& where = QStringLiteral("1"), const QVariantList& params = {}) {
        return one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }
    static void save(const ProductRecord& p, bool edit) {
        const Outcome out = ProductStore::saveProduct(conn(), p, edit);
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
    }
    // The stored opening-stock voucher re-saved through the opening-stock window,
    // with `extra` lines added.
    static void resaveInWindow(int number, const QList<OpeningStockLine>& extra = {}) {
        OpeningStockStore store(conn());
        const auto stored = store.recall(number);
        ASSERT_TRUE(stored);
        OpeningStockVoucher v;
        v.number = stored->number;
        v.date = stored->date;
        v.depot = stored->depot;
        v.remarks = stored->remarks;
        for (const auto& s : stored->lines)
            v.lines << s.line;
        v.lines << extra;
        const Outcome out = store.save(v, false, nullptr, nullptr, &*stored);
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
    }
    // Everything the product save writes, to show a failed save left it all alone.
    static QString snapshot() {
        QString s;
        for (const char* t : {"product", "productbatch", "productslab", "productdistributor", "inventory",
                              "transactionmaster", "transactiondetail"})
            s += QString::number(count(QString::fromLatin1(t))) + QLatin1Char('/');
        return s + text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, Stock, OPS) ORDER BY batchcode) "
                                       "FROM productbatch")) +
               text(QStringLiteral("SELECT GROUP_CONCAT(OS ORDER BY BatchCode) FROM inventory"));
    }
};

TEST_F(ProductStoreTest, NewProductWritesAllFourTablesStockAndVouchers) {
    ProductRecord p = product();
    p.chemicals = {QStringLiteral("C1"), QStringLiteral("C2")};
    p.sales.vat = 3;
    p.sales.cessOn = 4;
    p.distributors = {QStringLiteral(" D1 "), QStringLiteral("D2")};
    BatchRow bare;  // every optional cell empty
    bare.batchName = QStringLiteral("B3");
    bare.expiry = QStringLiteral("Feb/2024");
    bare.purRate = QStringLiteral("7");
    p.batches = {batch(QStringLiteral("B1")), batch(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("4"),
                                                    QStringLiteral("0")),
                 bare};
    const int lastCode = 0;
    save(p, false);

    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', pName, GpCode, minLmt, ReOrdLmt, maxlmt, Category, stock, "
                                  "shelfcode IS NULL, manfcode IS NULL) FROM product WHERE pCode = 'P1'")),
              QStringLiteral("Paracip P1|G1|2.000|4|10.000|0|29.000|1|1"));
    EXPECT_EQ(splitChemComb(text(QStringLiteral("SELECT chemcomb FROM product"))),
              (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'PCode'")), QStringLiteral("P1"));

    // B1: 5 singles and 2 packs of 10; B3 takes every default and books nothing.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', OPS, OPP, Stock, cf, Packing, status, barcode, expirydate) "
                                  "FROM productbatch WHERE batchcode = 'B1'")),
              QStringLiteral("5.000|2.000|25.000|10|Strip|1|100|2030-03-31"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', OPS, OPP, Stock, cf, Packing, status, barcode, PTR, "
                                  "expirydate) FROM productbatch WHERE batchcode = 'B3'")),
              QStringLiteral("0.000|0.000|0.000|1|Single|1|102|0.0000|2024-02-29"));
    EXPECT_EQ(one(QStringLiteral("SELECT barcode FROM productbatch WHERE batchcode = 'B2'")).toInt(), 101);

    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(BatchCode, ':', OS, '@', dcode, '/', InvDate = CURDATE()) "
                                  "ORDER BY BatchCode) FROM inventory")),
              QStringLiteral("B1:25.000@1/1,B2:4.000@1/1"));

    // Two vouchers, consecutive in grid order, in single units.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', m.Code, m.VNo, m.Amt, m.dcode, d.Qty, d.cf, "
                                  "d.Rate, d.mrp, d.SalesRate, d.Packing, m.TransDate = CURDATE()) ORDER BY m.Code) "
                                  "FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code "
                                  "WHERE m.TransType = 'OS'")),
              QStringLiteral("%1|1|100.0000|1|25.000|1|4.0000|6.0000|5.0000|Single|1,"
                             "%2|2|160.0000|1|4.000|1|40.0000|60.0000|50.0000|Single|1")
                  .arg(lastCode + 1)
                  .arg(lastCode + 2));
    // Each voucher debits the opening-stock ledger with its amount.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', VNo, LedCode, DbAmt, CrAmt IS NULL, "
                                  "VDate = CURDATE()) ORDER BY VNo) FROM generalledger WHERE VType = 'OS'")),
              QStringLiteral("1|OPSTK|100.0000|1|1,2|OPSTK|160.0000|1|1"));
    EXPECT_EQ(text(QStringLiteral("SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'")),
              QStringLiteral("260.0000"));

    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', purchase, tax1, tax2, tax3, vat, discount, "
                                  "surcharge, abatment, VatOn, Cess, CessOn) ORDER BY purchase SEPARATOR '|') "
                                  "FROM productslab WHERE pcode = 'P1'")),
              QStringLiteral("0,-1,-1,-1,3,-1,-1,-1,-1,-1,4|1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"));
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(distcode ORDER BY distcode) FROM productdistributor")),
              QStringLiteral("D1,D2"));
}

TEST_F(ProductStoreTest, EditKeepsBarcodeAndRunningStockAndSetsOpeningInPlace) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"))};
    save(p, false);
    // A sale takes 3 off the running stock and off the opening's row of movements; a
    // new batch appears meanwhile elsewhere.
    ASSERT_TRUE(sbUpdateStock(conn(), QStringLiteral("P1"), Quantity(3), QStringLiteral("-"), QStringLiteral("B1")).ok());
    addInventoryMovement(conn(), one(QStringLiteral("SELECT InvDate FROM inventory")).toDate(), QStringLiteral("P1"),
                         QStringLiteral("B1"), qint16(one(QStringLiteral("SELECT dcode FROM inventory")).toInt()),
                         InventoryColumn::Sales, Quantity(3));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, barcode) VALUES ('X', 'X1', 150)"));

    struct Case {
        const char* osS;
        const char* osP;
        const char* stock;
        const char* os;
        int vouchers;
    } cases[] = {
        {"40", "0", "37.000", "40.000", 1},   // 25 -> 40: the sale stays taken
        {"0", "0", "-3.000", "0.000", 0},     // opening stock withdrawn: voucher goes, row stays
        {"10", "1", "17.000", "20.000", 1},   // a new voucher, dated today
    };
    for (const Case& c : cases) {
        p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QString::fromLatin1(c.osS),
                           QString::fromLatin1(c.osP))};
        p.batches.append(batch(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")));
        save(p, true);
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Stock, '/', barcode) FROM productbatch WHERE batchcode = 'B1'")),
                  QString::fromLatin1(c.stock) + QStringLiteral("/100"))
            << c.osS;
        EXPECT_EQ(one(QStringLiteral("SELECT barcode FROM productbatch WHERE batchcode = 'B2'")).toInt(), 151);
        EXPECT_EQ(count(QStringLiteral("inventory")), 1) << c.osS;
        EXPECT_EQ(text(QStringLiteral("SELECT OS FROM inventory")), QString::fromLatin1(c.os)) << c.osS;
        EXPECT_EQ(count(QStringLiteral("transactionmaster"), QStringLiteral("TransType = 'OS'")), c.vouchers) << c.osS;
    }
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(VNo, '/', Amt) FROM transactionmaster")), QStringLiteral("1/80.0000"));
}

// A batch takes the bar code typed into its cell (the maker's code on the pack),
// keeps its own when the cell is empty, and a new one takes the next number,
// passing over the codes typed; a maker's thirteen-digit code (EAN-13) is held
// and never moves the numbering on. A maker's code keeps the zeros it starts
// with (UPC-A 036000291452, EAN-8 01234565): an EAN-8 below the program's range
// is no program's number, and stands beside the program's 1234565; makers'
// codes of one number are one code (a UPC-A typed as its EAN-13). A code that is
// not one to fourteen digits, or another batch's, is refused naming that batch,
// and nothing is written.
TEST_F(ProductStoreTest, ABatchTakesTheMakersCodeTypedOrKeepsItsOwn) {
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, barcode) VALUES ('X', 'X1', 150)"));
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1")), batch(QStringLiteral("B2")), batch(QStringLiteral("B3"))};
    p.batches[1].barcode = QStringLiteral("8901234567890");
    p.batches[2].barcode = QStringLiteral(" 151 ");
    save(p, false);
    const auto codes = [] {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, ':', barcode, '/', BarcodeDigits) ORDER BY "
                                   "batchcode) FROM productbatch WHERE pcode = 'P1'"));
    };
    EXPECT_EQ(codes(), QStringLiteral("B1:152/0,B2:8901234567890/0,B3:151/0"));

    struct Refused {
        const char* b2;
        const char* b3;
        const char* message;
    };
    const auto refuses = [&](std::initializer_list<Refused> cases) {
        const QString before = snapshot();
        const QString stored = codes();
        for (const Refused& c : cases) {
            SCOPED_TRACE(c.b2);
            p.batches[1].barcode = QString::fromLatin1(c.b2);
            p.batches[2].barcode = QString::fromLatin1(c.b3);
            const Outcome out = ProductStore::saveProduct(conn(), p, true);
            EXPECT_FALSE(out.ok());
            EXPECT_TRUE(out.message().contains(QString::fromLatin1(c.message))) << out.message().toStdString();
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(codes(), stored);
        }
    };
    refuses({
        {"89a", "151", "The bar code of batch B2 must be digits only, from 1 to 14 of them."},
        {"100000000000000", "151", "The bar code of batch B2 must be digits only, from 1 to 14 of them."},
        {"0", "151", "The bar code of batch B2 must be digits only, from 1 to 14 of them."},
        {"150", "151", "The bar code 150 is batch X1 of product X already."},
        {"777", "777", "The bar code 777 is given to two batches."},
    });
    // Emptied cells keep the batches' codes; a new batch follows the program's own codes.
    for (BatchRow& b : p.batches) b.barcode.clear();
    p.batches << batch(QStringLiteral("B4"));
    save(p, true);
    EXPECT_EQ(codes(), QStringLiteral("B1:152/0,B2:8901234567890/0,B3:151/0,B4:153/0"));

    // Makers' codes that start with 0, beside the program's 1234565 and another
    // product's UPC-A.
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, barcode, BarcodeDigits) VALUES "
                                  "('X', 'X2', 1234565, 0), ('Y', 'Y1', 36000291452, 12)"));
    p.batches[1].barcode = QStringLiteral("01234565");
    p.batches[2].barcode = QStringLiteral("0012345678905");
    save(p, true);
    EXPECT_EQ(codes(), QStringLiteral("B1:152/0,B2:1234565/8,B3:12345678905/13,B4:153/0"));
    refuses({
        {"0036000291452", "0012345678905", "The bar code 0036000291452 is batch Y1 of product Y already."},
        {"036000291452", "0012345678905", "The bar code 036000291452 is batch Y1 of product Y already."},
        {"1234565", "0012345678905", "The bar code 1234565 is batch X2 of product X already."},
        {"01234565", "00000001234565", "The bar code 00000001234565 is given to two batches."},
    });
    // A new batch still follows the program's own codes: 1234566, past X2's.
    for (BatchRow& b : p.batches) b.barcode.clear();
    p.batches << batch(QStringLiteral("B5"));
    save(p, true);
    EXPECT_EQ(codes(), QStringLiteral("B1:152/0,B2:1234565/8,B3:12345678905/13,B4:153/0,B5:1234566/0"));
}

TEST_F(ProductStoreTest, SharedOpeningVoucherChangesOnlyThisBatchsLine) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"))};
    save(p, false);
    // The opening-stock window added a line of another product to the voucher.
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate) "
                                  "VALUES (1, 2, 'Q9', 'Z1', 3, 10)"));
    conn().execute(QStringLiteral("UPDATE transactionmaster SET Amt = Amt + 30 WHERE Code = 1"));

    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(text(QStringLiteral("SELECT Amt FROM transactionmaster WHERE Code = 1")), QStringLiteral("70.0000"));
    EXPECT_EQ(text(QStringLiteral("SELECT Qty FROM transactiondetail WHERE Code = 1 AND PCode = 'Q9'")),
              QStringLiteral("3.000"));

    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(text(QStringLiteral("SELECT Amt FROM transactionmaster WHERE Code = 1")), QStringLiteral("30.0000"));
    EXPECT_EQ(count(QStringLiteral("transactiondetail")), 1);
}

// The product master and the opening-stock window keep one voucher the same
// way: either one re-saving the other's voucher leaves the books as they were,
// and a change of one line moves the OPSTK debit by that line's change.
TEST_F(ProductStoreTest, OpeningVoucherKeepsItsLedgerDebitWhicheverWriterSavesIt) {
    const auto books = [] {
        return text(QStringLiteral("SELECT CONCAT_WS('|', (SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'), "
                                   "(SELECT GROUP_CONCAT(CONCAT_WS(':', VNo, LedCode, DbAmt, Narration, "
                                   "VDate = CURDATE())) FROM generalledger WHERE VType = 'OS'), "
                                   "(SELECT GROUP_CONCAT(Amt) FROM transactionmaster))"));
    };

    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"))};  // 25 singles at 4
    save(p, false);
    EXPECT_EQ(books(), QStringLiteral("100.0000|1:OPSTK:100.0000::1|100.0000"));
    // Withdrawn, the voucher goes with its debit; given again, both come back.
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(books(), QStringLiteral("0.0000"));
    p.batches = {batch(QStringLiteral("B1"))};
    save(p, true);
    EXPECT_EQ(books(), QStringLiteral("100.0000|1:OPSTK:100.0000::1|100.0000"));
    const QString stock = snapshot();

    resaveInWindow(1);
    EXPECT_EQ(books(), QStringLiteral("100.0000|1:OPSTK:100.0000::1|100.0000"));
    EXPECT_EQ(snapshot(), stock);

    // The window adds a line of another product: 3 packs at 10.
    OpeningStockLine other;
    other.productCode = QStringLiteral("Q9");
    other.batchCode = QStringLiteral("Z1");
    other.expiry = QDate(2030, 1, 1);
    other.packing = QStringLiteral("Single");
    other.qty = Quantity(3);
    other.purRate = Money(10);
    resaveInWindow(1, {other});
    EXPECT_EQ(books(), QStringLiteral("130.0000|1:OPSTK:130.0000::1|130.0000"));

    // The product master changes its own line only: 40 singles at 4.
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(books(), QStringLiteral("190.0000|1:OPSTK:190.0000::1|190.0000"));
    resaveInWindow(1);
    EXPECT_EQ(books(), QStringLiteral("190.0000|1:OPSTK:190.0000::1|190.0000"));

    // Its opening stock withdrawn: the other line and its debit stay.
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(books(), QStringLiteral("30.0000|1:OPSTK:30.0000::1|30.0000"));
}

// One batch's opening stock as each table holds it.
struct OpeningFigures {
    Quantity inventory;  // Inventory.OS over every depot
    Quantity batch;      // OPS + cf x OPP
    Quantity lines;      // its "OS" voucher lines, base units
    Money lineValue;     // the vouchers' amounts
    Money posted;        // their OPSTK debits
    Money balance;       // the OPSTK balance
    Quantity stock;      // the batch's running stock
    Quantity productStock;
};

OpeningFigures openingFigures(Connection& conn) {
    const auto q = [&](const char* sql) { return Quantity::fromVariant(conn.scalar(QString::fromLatin1(sql))); };
    const auto m = [&](const char* sql) { return Money::fromVariant(conn.scalar(QString::fromLatin1(sql))); };
    return {q("SELECT COALESCE(SUM(OS), 0) FROM inventory WHERE PCode = 'P1' AND BatchCode = 'B1'"),
            q("SELECT COALESCE(OPS, 0) + cf * COALESCE(OPP, 0) FROM productbatch WHERE pcode = 'P1' AND "
              "batchcode = 'B1'"),
            q("SELECT COALESCE(SUM(d.Qty * d.cf), 0) FROM transactiondetail d JOIN transactionmaster m ON "
              "m.Code = d.Code WHERE m.TransType = 'OS' AND d.PCode = 'P1' AND d.BatchCode = 'B1'"),
            m("SELECT COALESCE(SUM(Amt), 0) FROM transactionmaster WHERE TransType = 'OS'"),
            m("SELECT COALESCE(SUM(DbAmt), 0) FROM generalledger WHERE VType = 'OS' AND LedCode = 'OPSTK'"),
            m("SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'"),
            q("SELECT Stock FROM productbatch WHERE pcode = 'P1' AND batchcode = 'B1'"),
            q("SELECT stock FROM product WHERE pCode = 'P1'")};
}

// Whichever window books it, a batch's opening stock is one figure in every
// table: Inventory, the batch's OPS, the voucher lines and the running stock
// agree, and the OPSTK debits and balance are the value of the lines. A save
// of the product master that leaves the quantity alone writes none of it.
TEST_F(ProductStoreTest, OpeningStockIsOneFigureWhicheverWindowBooksIt) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, false);
    const QDate today = QDate::currentDate();
    OpeningStockStore window(conn());
    const auto windowVoucher = [&](const QDate& date, qint16 depot, int qty, int cf = 1) {
        OpeningStockVoucher v;
        v.date = date;
        v.depot = depot;
        OpeningStockLine l;
        l.productCode = QStringLiteral("P1");
        l.batchCode = QStringLiteral("B1");
        l.expiry = QDate(2030, 3, 1);
        l.packing = cf == 1 ? QStringLiteral("Single") : QStringLiteral("Strip");
        l.cf = Quantity::fromUnits(cf);
        l.qty = Quantity(qty);
        l.purRate = Money(40 * cf);
        v.lines << l;
        int number = 0;
        const Outcome out = window.save(v, true, &number);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return number;
    };
    // The product master shows what the batch holds, singles and packs.
    const auto master = [&](const char* singles, const char* packs = "0", const char* cf = "1") {
        p.batches = {batch(QStringLiteral("B1"), QString::fromLatin1(cf), QString::fromLatin1(singles),
                           QString::fromLatin1(packs))};
        return ProductStore::saveProduct(conn(), p, true);
    };
    const auto expectOneFigure = [](int qty, int value, const char* step) {
        SCOPED_TRACE(step);
        const OpeningFigures f = openingFigures(conn());
        EXPECT_EQ(f.inventory, Quantity(qty));
        EXPECT_EQ(f.batch, Quantity(qty));
        EXPECT_EQ(f.lines, Quantity(qty));
        EXPECT_EQ(f.stock, Quantity(qty));
        EXPECT_EQ(f.productStock, Quantity(qty));
        EXPECT_EQ(f.lineValue, Money(value));
        EXPECT_EQ(f.posted, Money(value));
        EXPECT_EQ(f.balance, Money(value));
    };
    const auto books = [] {
        return snapshot() +
               text(QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(':', Code, SlNo, Qty, Rate) "
                                   "ORDER BY Code, SlNo) FROM transactiondetail), (SELECT GROUP_CONCAT(CONCAT_WS(':', "
                                   "VNo, DbAmt, VDate) ORDER BY VNo) FROM generalledger), (SELECT GROUP_CONCAT("
                                   "CONCAT_WS(':', InvDate, dcode, OS) ORDER BY InvDate, dcode) FROM inventory), "
                                   "(SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'), "
                                   "(SELECT stock FROM product WHERE pCode = 'P1'))"));
    };

    // Entered in depot 2 through the window; the master saves it unchanged.
    const int depot2 = windowVoucher(today.addDays(-9), 2, 10);
    expectOneFigure(10, 400, "window, depot 2");
    QString before = books();
    ASSERT_TRUE(master("10").ok());
    EXPECT_EQ(books(), before) << "an unchanged save writes nothing";
    ASSERT_TRUE(window.remove(depot2).ok());
    expectOneFigure(0, 0, "depot-2 voucher deleted");

    // Two depot-1 vouchers on two dates: 10 and 5 at 40.
    windowVoucher(today.addDays(-9), 1, 10);
    const int later = windowVoucher(today.addDays(-2), 1, 5);
    expectOneFigure(15, 600, "two window vouchers");
    before = books();
    ASSERT_TRUE(master("15").ok());
    EXPECT_EQ(books(), before) << "an unchanged save writes nothing";
    ASSERT_TRUE(master("5", "1", "10").ok()) << "the same 15 typed as 5 singles and a pack of 10";
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(OPS, '/', OPP) FROM productbatch")), QStringLiteral("5.000/1.000"));

    // The master moves only the difference: a rise onto the latest voucher's
    // line, a fall off the latest voucher first.
    ASSERT_TRUE(master("18").ok());
    expectOneFigure(18, 720, "raised by 3");
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(m.VNo, ':', d.Qty) ORDER BY m.VNo) FROM "
                                  "transactionmaster m JOIN transactiondetail d ON d.Code = m.Code")),
              QStringLiteral("%1:10.000,%2:8.000").arg(later - 1).arg(later));
    ASSERT_TRUE(master("4").ok());
    expectOneFigure(4, 160, "lowered to 4: the later voucher goes, the earlier keeps 4");
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(m.VNo, ':', d.Qty)) FROM transactionmaster m "
                                  "JOIN transactiondetail d ON d.Code = m.Code")),
              QStringLiteral("%1:4.000").arg(later - 1));

    // The window re-saves the master's changes without moving the books; the
    // master sees the window's change.
    before = books();
    resaveInWindow(later - 1);
    EXPECT_EQ(books(), before);
    const int packs = windowVoucher(today.addDays(-1), 2, 3, 10);  // 3 packs of 10 in depot 2
    expectOneFigure(34, 1360, "a voucher of packs added");
    before = books();
    ASSERT_TRUE(master("34").ok());
    EXPECT_EQ(books(), before);

    // A fall that would leave part of a pack is refused; whole packs come off.
    const Outcome refused = master("30");
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("packs of 10"))) << refused.message().toStdString();
    EXPECT_EQ(books(), before);
    ASSERT_TRUE(master("24").ok());
    expectOneFigure(24, 960, "a pack off the packs' voucher");
    EXPECT_EQ(text(QStringLiteral("SELECT Qty FROM transactiondetail d JOIN transactionmaster m ON m.Code = d.Code "
                                  "WHERE m.VNo = ?"),
                   {packs}),
              QStringLiteral("2.000"));

    // A rise with no single-unit line at depot 1 makes a voucher of its own;
    // withdrawn, every voucher goes with its debit.
    ASSERT_TRUE(window.remove(later - 1).ok());
    expectOneFigure(20, 800, "the depot-1 voucher deleted");
    ASSERT_TRUE(master("26").ok());
    expectOneFigure(26, 1040, "raised by a new voucher");
    EXPECT_EQ(count(QStringLiteral("transactionmaster"), QStringLiteral("TransType = 'OS' AND dcode = 1 AND "
                                                                        "TransDate = CURDATE()")),
              1);
    ASSERT_TRUE(master("0").ok());
    expectOneFigure(0, 0, "withdrawn");
    EXPECT_EQ(count(QStringLiteral("transactionmaster")), 0);
    EXPECT_FALSE(master("-1").ok()) << "opening stock below 0";
}

TEST_F(ProductStoreTest, OpeningStockJoinsTheRowOfAPurchaseInvoice) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, false);
    const QDate invoiceDate = QDate::currentDate().addDays(-20);
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr, "
                                  "Amt) VALUES (7, 'PI', 1, ?, 'PA', 'CA', 48)"),
                   {invoiceDate});
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate) "
                                  "VALUES (7, 1, 'P1', 'B1', 12, 4)"));
    addInventoryMovement(conn(), invoiceDate, QStringLiteral("P1"), QStringLiteral("B1"), 1, InventoryColumn::Purchase,
                         Quantity(120));
    // A row of another depot holding stock does not take the booking.
    addInventoryMovement(conn(), invoiceDate, QStringLiteral("P1"), QStringLiteral("B1"), 2, InventoryColumn::Purchase,
                         Quantity(9));
    // The invoice's postings and the running stock its rows make: 129.
    BooksCheck::standDocumentsByHand(conn());
    BooksCheck::standPostingsAlone(conn());
    BooksCheck::standMovedStock(conn(), QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("129"));

    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0"))};
    save(p, true);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', dcode, InvDate, OS, Purchase) ORDER BY dcode) "
                                  "FROM inventory")),
              QStringLiteral("1|%1|5.000|120.000,2|%1|0.000|9.000").arg(invoiceDate.toString(Qt::ISODate)));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Code, '/', VNo, '/', TransDate = CURDATE()) FROM transactionmaster "
                                  "WHERE TransType = 'OS'")),
              QStringLiteral("8/1/1"));

    // The opening-stock window takes the voucher's stock back from the invoice's
    // row, though the voucher is dated today: counted once after a re-save, and
    // gone exactly once after a delete. Depot 2 is never touched.
    const auto depot1 = [] {
        return text(
            QStringLiteral("SELECT CONCAT_WS('|', SUM(OS), SUM(Purchase), (SELECT Stock FROM productbatch "
                           "WHERE batchcode = 'B1')) FROM inventory WHERE dcode = 1"));
    };
    const auto depot2 = [] {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(OS, '|', Purchase)) FROM inventory WHERE dcode = 2"));
    };
    OpeningStockStore store(conn());
    resaveInWindow(1);
    EXPECT_EQ(depot1(), QStringLiteral("5.000|120.000|134.000"));
    EXPECT_EQ(GiveDepotStock(conn(), QStringLiteral("P1"), QStringLiteral("B1"), 1), Quantity(125));
    Outcome out = store.remove(1);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(depot1(), QStringLiteral("0.000|120.000|129.000"));
    EXPECT_EQ(depot2(), QStringLiteral("0.000|9.000"));

    // Given again, the opening stock joins the invoice's row again; deleted at
    // once, it comes off that row.
    save(p, true);
    EXPECT_EQ(text(QStringLiteral("SELECT OS FROM inventory WHERE dcode = 1 AND InvDate = ?"), {invoiceDate}),
              QStringLiteral("5.000"));
    out = store.remove(1);
    ASSERT_TRUE(out.ok()) << out.message().toStdString();
    EXPECT_EQ(depot1(), QStringLiteral("0.000|120.000|129.000"));
    EXPECT_EQ(GiveDepotStock(conn(), QStringLiteral("P1"), QStringLiteral("B1"), 1), Quantity(120));
    EXPECT_EQ(depot2(), QStringLiteral("0.000|9.000"));
}

TEST_F(ProductStoreTest, RemovedBatchIsRefusedWhileUsedAndDroppedOtherwise) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1")),
                 batch(QStringLiteral("B2"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, false);

    p.batches = {batch(QStringLiteral("B2"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    const QString before = snapshot();
    const Outcome refused = ProductStore::saveProduct(conn(), p, true);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("B1"))) << refused.message().toStdString();
    EXPECT_EQ(snapshot(), before);

    // B2 was never used: leaving it out drops it. An incomplete row is not stored.
    p.batches = {batch(QStringLiteral("B1")), batch(QStringLiteral("B3"))};
    p.batches[1].complete = false;
    save(p, true);
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(batchcode) FROM productbatch")), QStringLiteral("B1"));
}

TEST_F(ProductStoreTest, FaultyRowsAndUnknownProductWriteNothing) {
    ProductRecord p = product();
    p.batches = {batch(QStringLiteral("B1"))};
    save(p, false);

    const struct {
        const char* what;
        std::function<void(ProductRecord&)> change;
        bool edit;
        const char* says;
    } cases[] = {
        {"cf 0", [](ProductRecord& r) { r.batches.append(batch(QStringLiteral("B2"), QStringLiteral("0"))); }, true,
         "CF"},
        {"bad expiry", [](ProductRecord& r) { r.batches[0].expiry = QStringLiteral("Xyz/2024"); }, true, "expiry"},
        {"not stored", [](ProductRecord& r) { r.code = QStringLiteral("P404"); }, true, "P404"},
        {"duplicate name",
         [](ProductRecord& r) {
             r.code = QStringLiteral("P2");
             r.name = QStringLiteral("Paracip P1");
             r.batches.clear();
         },
         false, "Duplicate entry for product name"},
        {"duplicate code", [](ProductRecord& r) { r.name = QStringLiteral("Other"); }, false, "Code 'P1' already exists."},
        {"group too long", [](ProductRecord& r) { r.groupCode = QStringLiteral("G123456789"); }, true, "GpCode"},
    };
    for (const auto& c : cases) {
        ProductRecord r = p;
        r.batches[0] = batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("9"));
        c.change(r);
        const QString before = snapshot();
        const Outcome out = ProductStore::saveProduct(conn(), r, c.edit);
        EXPECT_FALSE(out.ok()) << c.what;
        EXPECT_TRUE(out.message().contains(QString::fromLatin1(c.says))) << c.what << ": " << out.message().toStdString();
        if (QString::fromLatin1(c.says) != QStringLiteral("Duplicate entry for product name")) {
            EXPECT_FALSE(out.message().contains(QStringLiteral("product name"))) << c.what;
        }
        EXPECT_EQ(snapshot(), before) << c.what;
    }
}

TEST_F(ProductStoreTest, ChecksStopAtTheFirstFault) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('P9', 'Taken', 'G1')"));
    const struct {
        std::function<void(ProductRecord&)> change;
        bool manfRequired;
        bool codeTyped;
        const char* message;
    } cases[] = {
        {[](ProductRecord& r) { r.code = QStringLiteral("  "); }, false, true, "Please enter product code"},
        {[](ProductRecord& r) { r.name.clear(); }, false, true, "Please enter product name"},
        {[](ProductRecord& r) { r.groupCode.clear(); }, false, true, "Please select a product group"},
        {[](ProductRecord&) {}, true, true, "Please select a Manufacuturer"},
        {[](ProductRecord& r) { r.maxLevel.clear(); }, false, true, "Minimun Level cannot be greater than Maximum Level"},
        {[](ProductRecord& r) { r.batches[0].complete = false; }, false, true,
         "No valid entries.The Product can't be saved."},
        {[](ProductRecord& r) { r.batches[0].packing = QStringLiteral("SINGLE"); }, false, true,
         "cf and pack not correct"},
        // No pack name with a factor of 10 would be stored as "Single" packs of 10.
        {[](ProductRecord& r) { r.batches[0].packing.clear(); }, false, true, "cf and pack not correct"},
        {[](ProductRecord& r) {
             r.batches[0].packing.clear();
             r.batches[0].cf = QStringLiteral("1");
         },
         false, true, ""},
        {[](ProductRecord& r) { r.code = QStringLiteral("P9"); }, false, true,
         "Product Code already exists. Please enter another Product Code"},
        {[](ProductRecord& r) { r.code = QStringLiteral("P9"); }, false, false, ""},
        {[](ProductRecord&) {}, false, true, ""},
    };
    for (const auto& c : cases) {
        ProductRecord r = product();
        r.batches = {batch(QStringLiteral("B1"))};
        c.change(r);
        r.batches.append(batch(QStringLiteral("B9")));
        r.batches.last().complete = false;  // asked about, and answered Yes
        const Outcome out = ProductStore::checkProduct(conn(), r, c.manfRequired, c.codeTyped, [](const QString& q) {
            EXPECT_EQ(q, QStringLiteral("The row[s] 2 can't be saved.\n Do you want to continue?"));
            return true;
        });
        EXPECT_EQ(out.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(out.ok(), *c.message == 0) << c.message;
    }
    // The question comes before the pack check: No stops with nothing to show.
    ProductRecord r = product();
    r.batches = {batch(QStringLiteral("B1")), batch(QStringLiteral("B9"))};
    r.batches[0].packing = QStringLiteral("Single");
    r.batches[1].complete = false;
    const Outcome no = ProductStore::checkProduct(conn(), r, false, true, [](const QString&) { return false; });
    EXPECT_FALSE(no.ok());
    EXPECT_EQ(no.message(), QString());
}

TEST_F(ProductStoreTest, DeleteTakesTheWholeProductInOneGo) {
    ProductRecord p = product();
    p.distributors = {QStringLiteral("D1")};
    p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
    save(p, false);
    ASSERT_EQ(count(QStringLiteral("inventory")), 0);
    EXPECT_TRUE(ProductStore::canDeleteProduct(conn(), QStringLiteral("P1")).ok());
    ASSERT_TRUE(ProductStore::deleteProduct(conn(), QStringLiteral(" P1 ")).ok());
    for (const char* t : {"product", "productbatch", "productslab", "productdistributor"})
        EXPECT_EQ(count(QString::fromLatin1(t)), 0) << t;

    // A later product under the same code starts clean.
    ProductRecord again = product();
    save(again, false);
    EXPECT_EQ(count(QStringLiteral("productdistributor")), 0);
    EXPECT_EQ(count(QStringLiteral("productbatch")), 0);
}

// A product that a document or a movement names stays, whatever its stock: a
// product sold down to 0 deleted would leave its invoices naming nothing, and
// a new product given its code would take their lines over. The refusal names
// the first kind of document found; stock above 0 is refused first, as before.
TEST_F(ProductStoreTest, DeleteIsRefusedWhileADocumentOrMovementNamesTheProduct) {
    const struct {
        const char* what;
        const char* rows;  // statements, ";"-separated
        const char* message;
    } cases[] = {
        {"stock above 0", "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES "
                          "(CURDATE(), 'P1', 'B1', 1, 5), (CURDATE(), 'P1', 'B1', 2, 1);"
                          "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES "
                          "(CURDATE(), 'P1', 'B1', 3, 5)",
         "This product is in use."},
        {"bought and sold down to 0",
         "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate) VALUES (41, 'PI', 3, '2025-04-02'), "
         "(42, 'SI', 7, '2025-04-03');"
         "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (42, 1, 'P1', 'B1', 2), "
         "(41, 1, 'P1', 'B1', 2);"
         "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) VALUES "
         "('2025-04-02', 'P1', 'B1', 1, 2, 2)",
         "This product cannot be deleted: Purchase Invoice No. 3 names it."},
        {"a POS bill", "INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, POS) VALUES "
                       "(43, 'SI', 12, '2025-04-03', 1);"
                       "INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (43, 1, 'P1', 'B1', 1)",
         "This product cannot be deleted: POS Bill No. 12 names it."},
        {"a counter bill not yet posted", "INSERT INTO countersales (SlNo, PCode, BatchCode, Qty) VALUES (1, 'P1', 'B1', 1)",
         "This product cannot be deleted: a Counter Sales bill not yet posted names it."},
        {"a POS bill on hold", "INSERT INTO onhold_id (Issue_Code, SlNo, PCode, BatchId, Qty) VALUES (4, 1, 'P1', 'B1', 1)",
         "This product cannot be deleted: the POS bill 4 on hold names it."},
        {"a costing document", "INSERT INTO tblwacdetails (wacCode, SlNo, PCode, BatchCode) VALUES (6, 1, 'P1', 'B1')",
         "This product cannot be deleted: the Weighted Average Costing document 6 names it."},
        {"a costing document's batch record", "INSERT INTO `tblwac-product` (wacCode, PCode, BatchCode) VALUES (7, 'P1', 'B1')",
         "This product cannot be deleted: the Weighted Average Costing document 7 names it."},
        {"a costing document's stock record",
         "INSERT INTO `tblwac-hist-stock` (wacCode, PCode, BatchCode) VALUES (8, 'P1', 'B1')",
         "This product cannot be deleted: the Weighted Average Costing document 8 names it."},
        {"the voucher clipboard", "INSERT INTO bufferdetails (PCode, BatchCode) VALUES ('P1', 'B1')",
         "This product cannot be deleted: the voucher clipboard names it."},
        {"stock 5 and -5 in two depots, no document",
         "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase) VALUES (CURDATE(), 'P1', 'B1', 1, 5);"
         "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES (CURDATE(), 'P1', 'B1', 2, 5)",
         "This product cannot be deleted: its stock movements name it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"inventory", "transactionmaster", "transactiondetail", "countersales", "onhold_id",
                              "tblwacdetails", "`tblwac-product`", "`tblwac-hist-stock`", "bufferdetails"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("DELETE FROM product"));
        conn().execute(QStringLiteral("DELETE FROM productbatch"));
        ProductRecord p = product();
        p.batches = {batch(QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"))};
        save(p, false);
        for (const QString& sql : QString::fromLatin1(c.rows).split(QLatin1Char(';'))) conn().execute(sql);
        EXPECT_EQ(ProductStore::canDeleteProduct(conn(), QStringLiteral(" P1 ")).message(), QString::fromLatin1(c.message));
        EXPECT_EQ(ProductStore::deleteProduct(conn(), QStringLiteral("P1")).message(), QString::fromLatin1(c.message));
        EXPECT_EQ(count(QStringLiteral("product")), 1);
        EXPECT_EQ(count(QStringLiteral("productbatch")), 1);
    }
    for (const char* t : {"inventory", "transactionmaster", "transactiondetail", "countersales", "onhold_id",
                          "tblwacdetails", "`tblwac-product`", "`tblwac-hist-stock`", "bufferdetails"})
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

TEST_F(ProductStoreTest, GroupsSaveCheckAndDelete) {
    const struct {
        ProductGroupRecord g;
        bool edit;
        const char* message;
    } refusals[] = {
        {{QStringLiteral("   "), QStringLiteral("X"), {}}, false, "Please enter group code"},
        {{QStringLiteral("G7"), QStringLiteral(" "), {}}, false, "Please enter group name"},
        {{QStringLiteral("G1"), QStringLiteral("New name"), {}}, false, "Group Code already exists"},
        {{QStringLiteral("G2"), QStringLiteral("Tablets"), {}}, false, "Group Name already exists"},
        {{QStringLiteral("G404"), QStringLiteral("Gone"), {}}, true, "G404"},
    };
    for (const auto& c : refusals) {
        const Outcome out = ProductStore::saveGroup(conn(), c.g, c.edit);
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains(QString::fromLatin1(c.message))) << out.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("productgroup")), 1);

    ASSERT_TRUE(ProductStore::saveGroup(conn(), {QStringLiteral(" G5 "), QStringLiteral("Syrups"), QStringLiteral("d")},
                                        false)
                    .ok());
    EXPECT_EQ(text(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'GPCode'")), QStringLiteral("G5"));
    // An edited group may take another group's name only if the key allows it: the
    // key refuses, and the failure is told as it is.
    const Outcome clash =
        ProductStore::saveGroup(conn(), {QStringLiteral("G5"), QStringLiteral("Tablets"), QString()}, true);
    EXPECT_FALSE(clash.ok());
    EXPECT_FALSE(clash.message().contains(QStringLiteral("product name")));
    ASSERT_TRUE(ProductStore::saveGroup(conn(), {QStringLiteral("G5"), QStringLiteral("Syrup"), QString()}, true).ok());
    EXPECT_EQ(text(QStringLiteral("SELECT GpName FROM productgroup WHERE GpCode = 'G5'")), QStringLiteral("Syrup"));

    ProductRecord p = product();
    p.groupCode = QStringLiteral("G5");
    save(p, false);
    EXPECT_EQ(ProductStore::deleteGroup(conn(), QStringLiteral("G5")).message(), QStringLiteral("Data is in Use. "));
    ASSERT_TRUE(ProductStore::deleteProduct(conn(), QStringLiteral("P1")).ok());
    EXPECT_TRUE(ProductStore::canDeleteGroup(conn(), QStringLiteral("G5")).ok());
    ASSERT_TRUE(ProductStore::deleteGroup(conn(), QStringLiteral(" G5 ")).ok());
    EXPECT_EQ(count(QStringLiteral("productgroup"), QStringLiteral("GpCode = 'G5'")), 0);
}
