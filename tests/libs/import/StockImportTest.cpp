// Products, batches and opening stock imported from a sheet: a stored product
// the sheet names again is updated in place with its batches, stock and
// documents when the user chose so, and imported opening stock is a line of
// the import's opening-stock voucher of the day, which a later import of that
// day sets again.

#include "ImportFixture.h"

#include "company/StockCorrector.h"
#include "core/books/CodeCounters.h"
#include "core/books/LedgerBalances.h"
#include "core/db/SaveTransaction.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Rounding.h"
#include "core/stock/BatchLists.h"
#include "core/stock/StockMovements.h"
#include "libs/import/StockImports.h"
#include "masters/BatchGrid.h"
#include "masters/ProductStore.h"
#include "platform/FlexGrid.h"
#include "stock/OpeningStockStore.h"
#include "support/BooksCheck.h"

#include <QDate>
#include <QSet>

#include <algorithm>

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
                    "LedCodeCr, dcode) VALUES (?, 'SI', ?, ?, ?, 'CA', 'SA', 1)"),
                {tc, vno, day, qty * 5});
            conn().execute(
                QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, cf, grsamt) "
                               "VALUES (?, 1, ?, ?, ?, 5, 1, ?)"),
                {tc, code, batch, qty, qty * 5});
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
    updateExisting = true;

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
    EXPECT_EQ(scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Fresh''s Tablet'")).toString(),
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
         {QStringLiteral("P200"), QStringLiteral("New Syrup"), QStringLiteral("1")},
         {QStringLiteral("P300"), QStringLiteral("Lost Group"), QStringLiteral("99")},
         {QStringLiteral("P301"), QStringLiteral("Coded New"), QStringLiteral("1")}});
    EXPECT_EQ(logRows(),
              expectedRows({{"Crocin 650", "success", "--------------"},
                            {"New Syrup", "failed", "name and code belong to two different products"},
                            {"Lost Group", "failed", "group code not exists"},
                            {"Coded New", "success", "--------------"}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'P100'")).toString(),
              QStringLiteral("Crocin 650"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'P200'")).toString(),
              QStringLiteral("Dolo 650"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode IN ('P300', 'P301')")), 1);
    EXPECT_EQ(stockOf(QStringLiteral("P100")), QStringLiteral("8.000"));
}

// Without the choice to update, a row naming a stored product is refused and
// the product stays; with it, the product is updated and counted apart from
// the new ones. A code or name an earlier row of the sheet took is refused
// either way, naming that row.
TEST_F(ProductImportTest, StoredProductsChangeOnlyWhenChosenAndRepeatsOfTheSheetAreRefused) {
    product(QStringLiteral("PS1"), QStringLiteral("Paracetamol 500mg, Strip of 10"));
    const QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("pdesc"),
                            QStringLiteral("gpname")},
                           {QStringLiteral("PS1"), QStringLiteral("Paracetamol 500mg, Strip of 10"),
                            QStringLiteral("from the sheet"), QStringLiteral("General")},
                           {QStringLiteral("NS1"), QStringLiteral("New Sheet One"), QStringLiteral("first"),
                            QStringLiteral("General")},
                           {QStringLiteral("ns1"), QStringLiteral("Paracetamol 500mg, Strip of 10 (copy)"),
                            QStringLiteral("second"), QStringLiteral("General")},
                           {QStringLiteral("NS2"), QStringLiteral("NEW SHEET ONE"), QStringLiteral("third"),
                            QStringLiteral("General")}};
    const QString repeats =
        QStringLiteral("4: Paracetamol 500mg, Strip of 10 (copy): pcode \"ns1\" repeats the pcode of row 3 of the sheet");
    const QString nameRepeats =
        QStringLiteral("5: NEW SHEET ONE: pname \"NEW SHEET ONE\" repeats the pname of row 3 of the sheet");
    DependProcessers& d = run(&DependProcessers::ImportProducts, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("2: Paracetamol 500mg, Strip of 10: the product is stored already (code "
                                          "PS1); choose to update existing products to change it"),
                           repeats, nameRepeats}));
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(1, 0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pdesc FROM product WHERE pCode = 'PS1'")).toString(),
              QStringLiteral("as stood"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pdesc FROM product WHERE pCode = 'NS1'")).toString(),
              QStringLiteral("first"));

    updateExisting = true;
    DependProcessers& again = run(&DependProcessers::ImportProducts, sheet);
    EXPECT_EQ(refusedRows(), (QStringList{repeats, nameRepeats}));
    EXPECT_EQ(std::make_pair(again.added(), again.updated()), std::make_pair(0, 2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pdesc FROM product WHERE pCode = 'PS1'")).toString(),
              QStringLiteral("from the sheet"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode IN ('NS1', 'NS2')")), 1);
}

// A group's new products go to the server some at a time while its later
// records are worked; a stored product's code that such a write meets is
// told however its answer comes: with the next write, or with a later
// record's own statement (the look-up of a group of the sheet). Either way
// the group runs again looking first, the record naming the stored product
// is refused (or updates it, when chosen) and every other row is taken, none
// stopped or refused for what another row's write met. A record making a new
// group after such writes (its counter taken after product rows) runs the
// group again too, the run sending no more ahead: every row is taken.
TEST_F(ProductImportTest, AStoredCodeMetByWritesSentAheadRefusesOnlyItsRow) {
    constexpr int kRows = 600;
    // New groups after some of the group's writes went (records 260, 590).
    const QSet<int> newGroups{260, 590};
    struct Case {
        const char* what;
        QList<int> stored; // records whose codes are stored before the run
        bool update;
        int added, updated;
    };
    // Stored codes early in the group's writes, answered at a later record's
    // look-up of its group (record 130, sent with record 250) or at the next
    // write (record 480).
    const Case cases[] = {{"stored products left", {130, 480}, false, kRows - 2, 0},
                          {"stored products updated", {130, 480}, true, kRows - 2, 2},
                          {"no product stored", {}, false, kRows, 0}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        // Groups new to each run.
        const auto groupName = [&](int i) { return QStringLiteral("Group of %1 (%2)").arg(i).arg(round); };
        QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname")}};
        for (int i = 1; i <= kRows; ++i)
            sheet << Row{QStringLiteral("SA%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Sent Ahead %1").arg(i, 4, 10, QLatin1Char('0')),
                         newGroups.contains(i) ? groupName(i) : QStringLiteral("General")};
        conn().execute(QStringLiteral("DELETE FROM product WHERE pCode LIKE 'SA%'"));
        for (const int i : c.stored)
            product(QStringLiteral("SA%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Stored %1").arg(i));
        updateExisting = c.update;
        DependProcessers& d = run(&DependProcessers::ImportProducts, sheet);
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        QStringList refused;
        if (!c.update)
            for (const int i : c.stored)
                refused << QStringLiteral("%1: Sent Ahead %2: the product is stored already (code SA%2); choose to "
                                          "update existing products to change it")
                               .arg(i + 1)
                               .arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(refusedRows(), refused);
        EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(c.added, c.updated));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode LIKE 'SA%'")), kRows);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE 'Stored %'")),
                  c.update ? 0 : int(c.stored.size()));
        for (const int i : newGroups) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT g.GpName FROM product p JOIN productgroup g ON g.GpCode = p.GpCode "
                                            "WHERE p.pCode = ?"),
                             {QStringLiteral("SA%1").arg(i, 4, 10, QLatin1Char('0'))})
                          .toString(),
                      groupName(i));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productgroup WHERE GpName = ?"), {groupName(i)}), 1);
        }
    }
}

// The codes a product names of other masters are the company's: a
// manufacturer by its code or its name, a shelf and a generic name by code;
// a row naming none, or no manufacturer at all, is refused and named, and a
// text in a column of numbers is refused naming the sheet's column and the
// text. The rows after a refused one go in.
TEST_F(ProductImportTest, CodesOfOtherMastersAndNumbersAreCheckedRowByRow) {
    conn().execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M-GSK', 'GSK'), "
                                  "('M-CIP', 'Cipla')"));
    conn().execute(QStringLiteral("INSERT INTO shelfdetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Front')"));
    conn().execute(QStringLiteral("INSERT INTO genericnames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')"));
    const QVariantList header{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Maker"),
                              QStringLiteral("Shelf"), QStringLiteral("Generic"), QStringLiteral("Min Level")};
    const QList<Row> sheet{header,
                           {QStringLiteral("Coded Maker"), QStringLiteral("General"), QStringLiteral("m-gsk"),
                            QStringLiteral("S1"), QStringLiteral("G1"), 10.0},
                           {QStringLiteral("Named Maker"), QStringLiteral("General"), QStringLiteral("GSK"),
                            QVariant(), QVariant(), QStringLiteral("ten")},
                           {QStringLiteral("No Maker"), QStringLiteral("General"), QVariant(), QVariant(), QVariant(),
                            5.0},
                           {QStringLiteral("Lost Shelf"), QStringLiteral("General"), QStringLiteral("M-CIP"),
                            QStringLiteral("S9"), QVariant(), 5.0},
                           {QStringLiteral("Lost Generic"), QStringLiteral("General"), QStringLiteral("M-CIP"),
                            QVariant(), QStringLiteral("G9"), 5.0},
                           {QStringLiteral("After Them"), QStringLiteral("General"), QStringLiteral("M-CIP"),
                            QVariant(), QVariant(), QStringLiteral(" 7.5 ")}};
    const auto mapWith = [](const char* maker) {
        return mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Maker", maker}, {"Shelf", "shelfcode"},
                      {"Generic", "genericid"}, {"Min Level", "minlmt"}});
    };
    DependProcessers& d = run(&DependProcessers::ImportProducts, sheet, mapWith("manfcode"));
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("3: Named Maker: Maker \"GSK\" names no manufacturer"),
                           QStringLiteral("4: No Maker: Maker is empty: a product needs its manufacturer"),
                           QStringLiteral("5: Lost Shelf: Shelf \"S9\" names no shelf"),
                           QStringLiteral("6: Lost Generic: Generic \"G9\" names no generic name")}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pName, manfcode, shelfcode, genericID, minLmt FROM product WHERE pName IN "
                                    "('Coded Maker', 'After Them') ORDER BY pName")),
              (QStringList{"After Them|M-CIP|||7.500", "Coded Maker|M-GSK|S1|G1|10.000"}));

    // Mapped to the manufacturer's name, a name finds its code; the number check names the text.
    DependProcessers& byName =
        run(&DependProcessers::ImportProducts, {header, sheet[2], sheet[3]}, mapWith("manfname"));
    EXPECT_EQ(byName.added(), 0);
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("2: Named Maker: Min Level \"ten\" is not a number: minlmt takes a number"),
                           QStringLiteral("3: No Maker: Maker is empty: a product needs its manufacturer")}));
    DependProcessers& fixed = run(&DependProcessers::ImportProducts,
                                  {header, {QStringLiteral("Named Maker"), QStringLiteral("General"), QStringLiteral("gsk"),
                                            QVariant(), QVariant(), 10.0}},
                                  mapWith("manfname"));
    EXPECT_EQ(fixed.added(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT manfcode FROM product WHERE pName = 'Named Maker'")).toString(),
              QStringLiteral("M-GSK"));

    boxes.clear();
    DependProcessers& both = run(&DependProcessers::ImportProducts, {header, sheet[1]},
                                 mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Maker", "manfcode"},
                                        {"Shelf", "manfname"}}));
    EXPECT_FALSE(both.lastOutcome().ok());
    EXPECT_TRUE(both.lastOutcome().message().contains(
        QStringLiteral("both manfcode (the sheet's column \"Maker\") and manfname (the sheet's column \"Shelf\")")))
        << both.lastOutcome().message().toStdString();
}

// An .xls whose texts a spreadsheet keeps over several records (one of
// 20,000 letters, one of 8,300 rupee signs, which take two bytes each) is
// read whole but for those texts' ends: each long name is cut to its column
// with a note, as a long name is, and every other row and cell stands as the
// sheet gives it.
TEST_F(ProductImportTest, AWorkbookOfLongTextsIsTakenEachCutToItsColumnWithANote) {
    const QString letters(20000, QLatin1Char('L')), rupees(8300, QChar(0x20B9));
    // Codes of the sheet's own, so the product-code counter stays where it stands.
    QList<Row> sheet{{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group")},
                     {QStringLiteral("LT-A"), letters, QStringLiteral("General")},
                     {QStringLiteral("LT-B"), QStringLiteral("Long Text Syrup"), QStringLiteral("General")},
                     {QStringLiteral("LT-C"), rupees, QStringLiteral("General")}};
    for (int i = 0; i < 40; ++i)
        sheet << Row{QStringLiteral("LT-%1").arg(i), QStringLiteral("Long Text Drops %1").arg(i), QStringLiteral("General")};
    nextSheetBySsconvert(sheet);
    DependProcessers& d = run(&DependProcessers::ImportProducts, sheet,
                              mapOf({{"Code", "pcode"}, {"Name", "pname"}, {"Group", "gpname"}}));
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_TRUE(d.refused().isEmpty());
    EXPECT_EQ(d.added(), 43);
    QStringList noted;
    for (const RefusedRow& r : d.noted()) noted << QStringLiteral("%1: %2").arg(r.sheetRow).arg(r.reason);
    EXPECT_EQ(noted, (QStringList{QStringLiteral("2: Name cut to its first 50 characters"),
                                  QStringLiteral("4: Name cut to its first 50 characters")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName IN (?, ?, 'Long Text Syrup', "
                                   "'Long Text Drops 39')"),
                    {letters.left(50), rupees.left(50)}),
              4);
}

// The product-code counter follows the codes of its own form a sheet gives
// new products; a text code ("00123") leaves it.
TEST_F(ProductImportTest, TheNextProductCodeFollowsTheCountersOwnForm) {
    const struct {
        const char* counter;
        QStringList codes;
        const char* next;
    } cases[] = {
        {"500", {"00123"}, "501"},
        {"500", {"00124", "640", "A12", "639"}, "641"},
        {"P0009", {"P0120", "P77", "Q0500"}, "P0121"},
        {"", {"00125", "7"}, "8"},
        // Codes of another form that end in digits leave the company's own
        // numbering where it stands (null: the counter keeps "0"); its next
        // code is free still.
        {"0", {"P000001", "P000002", "P000003"}, nullptr},
        {"0", {"7001", "7002", "7003"}, "7004"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        conn().execute(QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = 'PCode'"),
                       {QString::fromLatin1(c.counter)});
        QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname")}};
        for (const QString& code : c.codes)
            sheet << Row{code, QStringLiteral("Counter case %1").arg(++n), QStringLiteral("General")};
        DependProcessers& d = run(&DependProcessers::ImportProducts, sheet);
        EXPECT_EQ(d.added(), c.codes.size());
        const QString next = GiveNextCode(conn(), QStringLiteral("PCode")).value_or(QString());
        if (c.next) {
            EXPECT_EQ(next, QString::fromLatin1(c.next));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = ?"), {next}), 0);
        } else {
            // The code offered may be one an earlier product took: the save
            // passes over it (TakeNextFreeCode).
            EXPECT_EQ(scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'PCode'")).toString(),
                      QString::fromLatin1(c.counter));
            EXPECT_FALSE(next.startsWith(QLatin1Char('P'))) << next.toStdString();
        }
    }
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

class BatchImportTest : public StockFixture {
protected:
    // The server refuses the voucher line of the batch code, each refusal
    // counted in a table no rollback takes back (refusalsMet).
    void refuseLineOf(const QString& batch) {
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS line_refusals (n INT) ENGINE=MEMORY"));
        conn().execute(QStringLiteral("DELETE FROM line_refusals"));
        conn().execute(QStringLiteral("CREATE TRIGGER block_line_refused BEFORE INSERT ON transactiondetail FOR EACH ROW "
                                      "BEGIN IF NEW.BatchCode = '%1' THEN INSERT INTO line_refusals VALUES (1); SIGNAL "
                                      "SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by the server'; END IF; END")
                           .arg(batch));
    }
    // The refusals met, the refusing given up.
    int refusalsMet() {
        conn().execute(QStringLiteral("DROP TRIGGER block_line_refused"));
        const int n = count(QStringLiteral("SELECT COUNT(*) FROM line_refusals"));
        conn().execute(QStringLiteral("DROP TABLE line_refusals"));
        return n;
    }
};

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
                                       // A code is never cut: it could meet another batch's.
                                       {longBatch.toLatin1().constData(), "failed",
                                        "batchcode \"LONGBATCH-0123456789-ABCDEFGHIJ\" is longer than the 25 "
                                        "characters batchcode holds"}}));
    EXPECT_EQ(d.failureRecord().number, 7624);
    EXPECT_EQ(d.failureRecord().description, QStringLiteral("Product code NOPE does not exists!"));
    EXPECT_NE(logLines().last(), QStringLiteral("Opening Stock  Import Status  Reason"))
        << "no opening-stock pass after a recorded failure";
    Recordset rs =
        conn().openRecordset(QStringLiteral("SELECT batchcode, cf, status, Packing, MRP, expirydate, "
                                            "barcode, Stock FROM productbatch WHERE pcode IN ('P1', 'P2') "
                                            "ORDER BY barcode"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("batchcode"), QStringLiteral("B1"));
    EXPECT_EQ(rs.value("cf").toInt(), 1);
    EXPECT_EQ(rs.value("status").toInt(), 1);
    EXPECT_EQ(rs.text("Packing"), QStringLiteral("Single"));
    EXPECT_EQ(rs.text("MRP"), QStringLiteral("12.5000"));
    EXPECT_EQ(rs.value("expirydate").toDate(), QDate(2027, 3, 31));
    EXPECT_GE(rs.value("barcode").toInt(), 100);
    EXPECT_EQ(rs.text("Stock"), QStringLiteral("0.000"));

    // Again: the batch stored is recognised; the long code is refused again.
    DependProcessers& again = run(&DependProcessers::ImportBatch, {sheet[0], sheet[1], sheet[4]});
    EXPECT_EQ(logRows().value(0), (QStringList{"B1", "failed", "Batch already exists"}));
    EXPECT_EQ(logRows().value(1).value(1), QStringLiteral("failed"));
    EXPECT_EQ(again.failureRecord().description, QStringLiteral("Batch B1 already exists!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode IN ('P1', 'P2')")), 1);
}

TEST_F(BatchImportTest, ProductNamesAndPackingsOfTheSheetAndTheOpeningStockPass) {
    product(QStringLiteral("PX"), QStringLiteral("Calpol Drops"));
    // The suite's other cases may have booked opening stock before this one.
    const int vouchersBefore = count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'"));
    DependProcessers& d = run(
        &DependProcessers::ImportBatch,
        {{QStringLiteral("Product"), QStringLiteral("Batch"), QStringLiteral("Pack"),
          QStringLiteral("Expiry")},
         {QStringLiteral("calpol drops"), QStringLiteral("CD1"), QStringLiteral("Strip of 10"),
          QDate(2026, 8, 31)},
         {QStringLiteral("No Such Drops"), QStringLiteral("CD2"), QVariant(), QDate(2026, 8, 31)},
         {QStringLiteral("Calpol Drops"), QStringLiteral("CD3"), QVariant(), QDate(2026, 8, 31)},
         {QStringLiteral("Calpol Drops"), QStringLiteral("CD4"), QStringLiteral("   "), QDate(2026, 8, 31)}},
        mapOf({{"Product", "pname"}, {"Batch", "batchcode"}, {"Pack", "packing"}, {"Expiry", "expirydate"}}));
    EXPECT_EQ(d.failureRecord().number, 0) << "an unknown product name leaves no record";
    EXPECT_EQ(logRows(), expectedRows({{"CD1", "success", "--------------"},
                                       {"PName: No Such Drops", "failed", "Product Name not exists"},
                                       {"CD3", "success", "--------------"},
                                       {"CD4", "success", "--------------"},
                                       {"Opening Stock", "Import Status", "Reason"}}));
    // A blank packing cell keeps the packing every batch starts with.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT batchcode, Packing FROM productbatch WHERE pcode = 'PX' ORDER BY batchcode")),
              (QStringList{QStringLiteral("CD1|Strip of 10"), QStringLiteral("CD3|Single"), QStringLiteral("CD4|Single")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'OS'")), vouchersBefore)
        << "the opening-stock pass imports no row and writes no voucher";
}

// A sheet of batches with their opening stock goes in blocks of
// StockImports::kBatchGroup records, each one transaction: a refused record
// inside a block or first of it (an unknown product, a date that is none, a batch an earlier
// record of its block or of an earlier block made, a batch stored before)
// goes back alone, the others of its block standing with their lines on the
// day's one voucher, its amount, posting and stock; a cancel is heard between
// blocks, the blocks before it standing whole; a block the server refuses
// part-way leaves nothing of its own writes and runs again a record at a
// time, the import stopping at the record refused.
TEST_F(BatchImportTest, BlocksOfBatchesWithTheirOpeningStock) {
    constexpr int kProducts = 100;
    for (int p = 0; p < kProducts; ++p)
        product(QStringLiteral("BK%1").arg(p, 4, 10, QLatin1Char('0')), QStringLiteral("Block Product %1").arg(p));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, status, packing, barcode) VALUES "
                                  "('BK0005', 'STORED', 1, 1, 'Single', 99)"));
    const int records = 2 * StockImports::kBatchGroup + 50;
    const int acrossBlocks = StockImports::kBatchGroup + 500;
    const QVariantList header{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
                              QStringLiteral("purrate"), QStringLiteral("ops")};
    // Record i of the sheet whose batches begin with `prefix`: its product,
    // batch, expiry, rate (in paise) and quantity.
    QString prefix = QStringLiteral("L");
    const auto record = [&](int i) -> QVariantList {
        const QString product =
            QStringLiteral("BK%1").arg(i == 30 ? 29 : i == 50 ? 49 : i == acrossBlocks ? 3 : i == 40 ? 5 : i % kProducts,
                                       4, 10, QLatin1Char('0'));
        // Record 50's batch code the server compares as record 49's (an
        // accent aside): the block's writes meet it, and the block runs again
        // writing each row at once.
        const QString batch = i == 30             ? prefix.toLower() + QStringLiteral("0029")
                              : i == 49           ? prefix + QStringLiteral("E049")
                              : i == 50           ? prefix + QStringLiteral("\u00c9049")
                              : i == acrossBlocks ? prefix + QStringLiteral("0003")
                              : i == 40           ? QStringLiteral("STORED")
                                                  : prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        // Records 0 and kBatchGroup, refused, are the first of their blocks.
        const bool unknown = i == 0 || i == 10 || i == StockImports::kBatchGroup;
        return {unknown ? QStringLiteral("NOPE") : product, batch,
                i == 20 ? QVariant(QStringLiteral("soon")) : QVariant(QDate(2028, 1, 31)),
                QStringLiteral("%1.%2").arg(1 + i % 9).arg(37 + i % 50), i % 13 == 0 ? 0.0 : double(1 + i % 7)};
    };
    const QStringList refusals{
        QStringLiteral("2: PCode: NOPE: Product Code not exists"),
        QStringLiteral("12: PCode: NOPE: Product Code not exists"),
        QStringLiteral("22: L0020: Invalid Expiry Date format"),
        QStringLiteral("32: l0029: batchcode \"l0029\" repeats the batchcode of row 31 of the sheet"),
        QStringLiteral("42: STORED: Batch already exists"),
        QStringLiteral("52: L\u00c9049: batchcode \"L\u00c9049\" repeats the batchcode of row 51 of the sheet"),
        QStringLiteral("%1: PCode: NOPE: Product Code not exists").arg(StockImports::kBatchGroup + 2),
        QStringLiteral("%1: L0003: batchcode \"L0003\" repeats the batchcode of row 5 of the sheet").arg(acrossBlocks + 2)};
    const QSet<int> refused{0, 10, 20, 30, 40, 50, StockImports::kBatchGroup, acrossBlocks};
    const auto refusedBefore = [&](int end) {
        return int(std::count_if(refused.cbegin(), refused.cend(), [end](int i) { return i < end; }));
    };
    const auto sheet = [&] {
        QList<QVariantList> rows{header};
        for (int i = 0; i < records; ++i) rows << record(i);
        return rows;
    };
    // What the records up to `end` (but the refused) store: the lines of the
    // voucher, "product:batch:qty:rate", and their amount.
    const auto expected = [&](int end, QStringList& lines, Money& amount) {
        lines.clear();
        amount = Money();
        for (int i = 0; i < end; ++i) {
            if (refused.contains(i)) continue;
            const QVariantList r = record(i);
            const Quantity qty = Quantity::fromUnits(i % 13 == 0 ? 0 : 1 + i % 7);
            if (qty.isZero()) continue;
            const Money rate = Money::fromText(r[3].toString());
            lines << QStringLiteral("%1:%2:%3:%4").arg(r[0].toString(), r[1].toString(), qty.toString(3), rate.toString(4));
            amount += lineAmount(rate, qty);
        }
    };
    const auto voucherLines = [&](const QVariant& code) {
        return rowsOf(QStringLiteral("SELECT CONCAT_WS(':', PCode, BatchCode, Qty, Rate) FROM transactiondetail "
                                     "WHERE Code = ? ORDER BY SlNo"),
                      {code});
    };
    // Every batch's stock, opening stock and movement of the day are its quantity.
    const auto stockOff = [&](const QDate& day) {
        return count(QStringLiteral("SELECT COUNT(*) FROM productbatch b LEFT JOIN (SELECT PCode, BatchCode, SUM(OS) AS os "
                                    "FROM inventory WHERE InvDate = ? GROUP BY PCode, BatchCode) i ON i.PCode = b.pcode "
                                    "AND i.BatchCode = b.batchcode WHERE b.pcode LIKE 'BK%' AND b.batchcode LIKE ? "
                                    "AND NOT (b.Stock = b.OPS AND b.Stock = COALESCE(i.os, 0))"),
                     {day, prefix + QLatin1Char('%')});
    };
    const auto batches = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode LIKE 'BK%' AND batchcode LIKE ?"),
                     {prefix + QLatin1Char('%')});
    };

    importDay = QDate::currentDate().addDays(-21);
    const Money opstk = Money::fromVariant(scalar(QStringLiteral("SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'")));
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet());
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), refusals);
    EXPECT_EQ(d.added(), records - int(refused.size()));
    // The last refusal that leaves the failure record.
    EXPECT_EQ(d.failureRecord().description, QStringLiteral("Batch L0003 already exists!"));
    ASSERT_EQ(logRows().size(), records);
    QStringList lines;
    Money amount;
    expected(records, lines, amount);
    Recordset m = conn().openRecordset(
        QStringLiteral("SELECT Code, VNo, Amt FROM transactionmaster WHERE TransType = 'OS' AND TransDate = ?"), {importDay});
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(voucherLines(m.value("Code")), lines);
    EXPECT_EQ(m.money("Amt"), amount);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', LedCode, DbAmt)) FROM generalledger WHERE "
                                    "VType = 'OS' AND VNo = ?"),
                     {m.value("VNo")})
                  .toString(),
              QStringLiteral("OPSTK:") + amount.toString(4));
    EXPECT_EQ(Money::fromVariant(scalar(QStringLiteral("SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'"))),
              opstk + amount);
    EXPECT_EQ(batches(), records - int(refused.size()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT barcode) FROM productbatch WHERE pcode LIKE 'BK%'")),
              records - int(refused.size()) + 1);
    EXPECT_EQ(stockOff(importDay), 0);

    // Cancelled as the second block begins: the first stands whole, nothing after it.
    prefix = QStringLiteral("M");
    importDay = importDay.addDays(-1);
    cancelAfter = StockImports::kBatchGroup;
    DependProcessers& c = run(&DependProcessers::ImportBatch, sheet());
    cancelAfter = -1;
    EXPECT_EQ(c.cancelledAt(), StockImports::kBatchGroup + 2);
    EXPECT_EQ(c.added(), StockImports::kBatchGroup - refusedBefore(StockImports::kBatchGroup));
    EXPECT_EQ(logRows().size(), StockImports::kBatchGroup);
    expected(StockImports::kBatchGroup, lines, amount);
    m = conn().openRecordset(
        QStringLiteral("SELECT Code, Amt FROM transactionmaster WHERE TransType = 'OS' AND TransDate = ?"), {importDay});
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(voucherLines(m.value("Code")), lines);
    EXPECT_EQ(m.money("Amt"), amount);
    EXPECT_EQ(batches(), StockImports::kBatchGroup - refusedBefore(StockImports::kBatchGroup));
    EXPECT_EQ(stockOff(importDay), 0);

    // The server refusing a line of the second block, met at the block's end
    // or as its later records are worked (the line's part of the block sent
    // ahead of them): the failure is the block's, never a stored key (which
    // would run the block again looking first, the line refused once more):
    // that block runs again a record at a time, and the import stops at the
    // line refused, refused twice in all. (Its record has a quantity: every
    // thirteenth has none, so no line to refuse.)
    for (const auto& [stopPrefix, stopsAt] :
         {std::pair{QStringLiteral("N"), StockImports::kBatchGroup + 301},
          std::pair{QStringLiteral("O"), StockImports::kBatchGroup + 152}}) {
        SCOPED_TRACE(stopsAt);
        prefix = stopPrefix;
        importDay = importDay.addDays(-1);
        boxes.clear();
        refuseLineOf(QStringLiteral("%1%2").arg(prefix).arg(stopsAt, 4, 10, QLatin1Char('0')));
        DependProcessers& s = run(&DependProcessers::ImportBatch, sheet());
        EXPECT_EQ(refusalsMet(), 2);
        EXPECT_FALSE(s.lastOutcome().ok());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("row %1 of the sheet (%2%3)").arg(stopsAt + 2).arg(prefix).arg(stopsAt)))
            << boxes[0].toStdString();
        EXPECT_EQ(s.added(), stopsAt - refusedBefore(stopsAt));
        expected(stopsAt, lines, amount);
        m = conn().openRecordset(
            QStringLiteral("SELECT Code, Amt FROM transactionmaster WHERE TransType = 'OS' AND TransDate = ?"), {importDay});
        ASSERT_EQ(m.recordCount(), 1);
        EXPECT_EQ(voucherLines(m.value("Code")), lines);
        EXPECT_EQ(m.money("Amt"), amount);
        EXPECT_EQ(batches(), stopsAt - refusedBefore(stopsAt));
        EXPECT_EQ(stockOff(importDay), 0);
    }
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A line the server refuses in a part of a block sent ahead, its answer
// taken by a later record's own statement (a batch written at once, its bar
// code cell empty in a sheet that gives bar codes): the failure is the
// block's, not that record's (which would stop the import there) nor a
// stored key (the block run again looking first, the line refused once
// more): the block runs again a record at a time and the import stops at
// the line refused, the records before it standing with their lines.
TEST_F(BatchImportTest, APartsRefusedLineMetByALaterRecordsOwnStatementIsTheBlocks) {
    constexpr int kRecords = 300, kRefused = 30;
    const auto code = [](int i) { return QStringLiteral("OL%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < kRecords; ++i) product(code(i), QStringLiteral("Own Statement %1").arg(i));
    QList<QVariantList> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("barcode"),
                               QStringLiteral("expirydate"), QStringLiteral("ops")}};
    for (int i = 0; i < kRecords; ++i) sheet << QVariantList{code(i), code(i), QVariant(), QDate(2028, 1, 31), double(1 + i % 5)};
    importDay = QDate::currentDate().addDays(-31);
    refuseLineOf(code(kRefused));
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_EQ(refusalsMet(), 2);
    EXPECT_FALSE(d.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row %1 of the sheet (%2)").arg(kRefused + 2).arg(code(kRefused))))
        << boxes[0].toStdString();
    EXPECT_EQ(d.added(), kRefused);
    QStringList lines;
    for (int i = 0; i < kRefused; ++i) lines << QStringLiteral("%1:%1:%2.000").arg(code(i)).arg(1 + i % 5);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT_WS(':', d.PCode, d.BatchCode, d.Qty) FROM transactiondetail d JOIN "
                                    "transactionmaster m ON m.Code = d.Code WHERE m.TransType = 'OS' AND m.TransDate = ? "
                                    "ORDER BY d.SlNo"),
                     {importDay}),
              lines);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode LIKE 'OL%'")), kRefused);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A product code the sheet types in other letters (or with blanks about it)
// names the stored product, and its batches are stored under the product's
// own code, whichever form the group's look-up answers; a code of no product
// is refused.
TEST_F(BatchImportTest, ACodeTypedInOtherLettersStoresTheProductsOwnCode) {
    product(QStringLiteral("LC1"), QStringLiteral("Letter Case Drops"));
    const struct {
        const char* typed;
        const char* batch;
        const char* stored; // null: refused
    } cases[] = {{"LC1", "LB1", "LC1"}, {"lc1", "LB2", "LC1"}, {"Lc1", "LB3", "LC1"},
                 {" LC1 ", "LB4", "LC1"}, {"LC2", "LB5", nullptr}, {"lC1", "LB6", "LC1"}};
    QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode")}};
    QStringList stored;
    for (const auto& c : cases) {
        sheet << Row{QString::fromLatin1(c.typed), QString::fromLatin1(c.batch)};
        if (c.stored) stored << QStringLiteral("%1|%2").arg(QString::fromLatin1(c.batch), QString::fromLatin1(c.stored));
    }
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_EQ(d.added(), stored.size());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT(batchcode, '|', CAST(pcode AS BINARY)) FROM productbatch WHERE "
                                    "batchcode LIKE 'LB_' ORDER BY batchcode")),
              stored);
    conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'LC1'"));
    conn().execute(QStringLiteral("DELETE FROM product WHERE pCode = 'LC1'"));
}

// With opening stock, a group that guesses its batches takes its products'
// codes as typed, unlooked for: the statement raising the products' stock
// tells a code no product is stored under byte for byte, and a record refused
// or booking no line runs the group again looking. Each case, a sheet of its
// own between two rows that pass, ends as the records' own look-ups end it:
// the product's own code stored, each refusal named as looking names it.
TEST_F(BatchImportTest, ProductsTakenAsTypedEndAsLookedFor) {
    product(QStringLiteral("TC1"), QStringLiteral("Typed Code Syrup"));
    product(QStringLiteral("TC2"), QStringLiteral("Typed Code Drops"));
    const QVariant soon = QStringLiteral("soon");
    const struct {
        const char* typed;
        QVariant expiry;
        QVariant qty;
        const char* reason; // null: stored under TC1
    } cases[] = {
        {"tc1", QDate(2028, 1, 31), 5.0, nullptr},
        {" TC1 ", QDate(2028, 1, 31), 3.0, nullptr},
        {"NOPE", QDate(2028, 1, 31), 5.0, "Product Code not exists"},
        {"NOPE", QDate(2028, 1, 31), QVariant(), "Product Code not exists"},
        {"TC1", soon, 5.0, "Invalid Expiry Date format"},
        {"NOPE", soon, 5.0, "Product Code not exists"},
        {"TC1", QDate(2028, 1, 31), QVariant(), nullptr},
        {"TC1", QDate(2028, 1, 31), 2.0, nullptr},
    };
    int i = 0;
    for (const auto& c : cases) {
        ++i;
        SCOPED_TRACE(std::string(c.typed) + " case " + std::to_string(i));
        const QString before = QStringLiteral("TA%1").arg(i), own = QStringLiteral("TX%1").arg(i),
                      after = QStringLiteral("TZ%1").arg(i);
        const auto stockOf = [this](const char* code) {
            return rowsOf(QStringLiteral("SELECT stock FROM product WHERE pCode = ?"), {QString::fromLatin1(code)});
        };
        const QStringList tc1 = stockOf("TC1"), tc2 = stockOf("TC2");
        const QList<QVariantList> sheet{
            {QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("ops")},
            {QStringLiteral("TC2"), before, QDate(2028, 1, 31), 1.0},
            {QString::fromLatin1(c.typed), own, c.expiry, c.qty},
            {QStringLiteral("TC2"), after, QDate(2028, 1, 31), 1.0}};
        run(&DependProcessers::ImportBatch, sheet);
        const QString reason = QString::fromLatin1(c.reason ? c.reason : "--------------");
        const QString shown = c.reason && QByteArray(c.reason).startsWith("Product")
                                  ? QStringLiteral("PCode: ") + QString::fromLatin1(c.typed)
                                  : own;
        EXPECT_EQ(logRows().mid(0, 3), (QList<QStringList>{{before, QStringLiteral("success"), QStringLiteral("--------------")},
                                                          {shown, c.reason ? QStringLiteral("failed") : QStringLiteral("success"), reason},
                                                          {after, QStringLiteral("success"), QStringLiteral("--------------")}}));
        QStringList stored{QStringLiteral("TC2|") + before, QStringLiteral("TC2|") + after};
        if (!c.reason) stored.insert(1, QStringLiteral("TC1|") + own);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT(CAST(pcode AS BINARY), '|', batchcode) FROM productbatch WHERE "
                                        "batchcode IN (?, ?, ?) ORDER BY batchcode"),
                         {before, own, after}),
                  stored);
        const double qty = c.reason ? 0 : c.qty.toDouble();
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT(CAST(PCode AS BINARY), '|', Qty) FROM transactiondetail WHERE "
                                        "BatchCode = ?"),
                         {own}),
                  qty > 0 ? QStringList{QStringLiteral("TC1|%1.000").arg(qty)} : QStringList{});
        EXPECT_EQ(stockOf("TC1"), QStringList{QString::number(tc1.value(0).toDouble() + qty, 'f', 3)});
        EXPECT_EQ(stockOf("TC2"), QStringList{QString::number(tc2.value(0).toDouble() + 2, 'f', 3)});
    }
    // The stock booked stands on the day's voucher as the suite's other imports' does.
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A batch the import makes whose movement row of the day stands already (a
// row another desk's stock moved, left by a batch gone since), in a part
// sent ahead and in the block's last: the block's movements, written as new
// rows, meet it as a stored key, and the block runs again adding its
// opening quantity to that row, as every other movement adds to its day's.
TEST_F(BatchImportTest, AMovementRowOfTheDayStandingForANewBatchTakesItsOpeningStock) {
    constexpr int kRecords = 300;
    const auto code = [](int i) { return QStringLiteral("MV%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < kRecords; ++i) product(code(i), QStringLiteral("Movement Row %1").arg(i));
    importDay = QDate::currentDate().addDays(-41);
    const QList<int> standing{150, kRecords - 1};
    for (const int i : standing)
        conn().execute(QStringLiteral("INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, Purchase, Sales) "
                                      "VALUES (?, ?, ?, 1, 5, 5)"),
                       {importDay, code(i), code(i)});
    QList<QVariantList> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
                               QStringLiteral("ops")}};
    for (int i = 0; i < kRecords; ++i) sheet << QVariantList{code(i), code(i), QDate(2028, 1, 31), double(1 + i % 5)};
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(d.added(), kRecords);
    for (const int i : standing)
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT_WS(':', OS, Purchase, Sales) FROM inventory WHERE PCode = ? "
                                        "AND BatchCode = ?"),
                         {code(i), code(i)}),
                  QStringList{QStringLiteral("%1.000:5.000:5.000").arg(1 + i % 5)})
            << i;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail d JOIN transactionmaster m ON m.Code = "
                                   "d.Code WHERE m.TransType = 'OS' AND m.TransDate = ?"),
                    {importDay}),
              kRecords);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE PCode LIKE 'MV%' AND InvDate = ? AND OS > 0"),
                    {importDay}),
              kRecords);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// The groups take their batches for new without looking for them stored,
// until one's writes meet a stored batch: a batch stored before the import
// or made by an earlier group is refused alone, with its reason, in a group
// that took it for new (run again looking), and so is one whose row is
// written at once (the day's voucher made from it), which would otherwise
// stop the import at its own insert. Codes are compared as the server's
// columns compare them (letter case aside). The other rows stand with their
// lines, stock and movements; the stored batches keep theirs.
TEST_F(BatchImportTest, AStoredBatchInAGroupTakingItsBatchesForNewIsRefusedAlone) {
    constexpr int kProducts = 200;
    const auto code = [](int p) { return QStringLiteral("GS%1").arg(p, 4, 10, QLatin1Char('0')); };
    for (int p = 0; p < kProducts; ++p) product(code(p), QStringLiteral("Guessed Batch %1").arg(p));
    for (const auto& [p, batch] : {std::pair{3, "OLD3"}, {7, "OLD7"}, {9, "OLD9"}})
        conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, status, packing, barcode, Stock, "
                                      "OPS) VALUES (?, ?, 1, 1, 'Single', ?, 0, 0)"),
                       {code(p), QString::fromLatin1(batch), 90 + p});
    const int group = StockImports::kBatchGroup;
    const int records = 2 * group + 40;
    // Record i: its product, its batch, and whether it is refused as stored
    // (0: the day's first line, written at once) or as made by record 5.
    const QMap<int, std::pair<int, QString>> stored{{0, {3, QStringLiteral("OLD3")}},
                                                    {group + 10, {5, QStringLiteral("G00005")}},
                                                    {group + 20, {7, QStringLiteral("old7")}},
                                                    {2 * group + 30, {9, QStringLiteral("OLD9")}}};
    const auto productOf = [&](int i) { return stored.contains(i) ? stored[i].first : i % kProducts; };
    const auto batchOf = [&](int i) {
        return stored.contains(i) ? stored[i].second : QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'));
    };
    const auto qtyOf = [](int i) { return 1 + i % 6; };
    QList<QVariantList> sheet{{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
                               QStringLiteral("purrate"), QStringLiteral("ops")}};
    // Every eleventh record names its product in small letters.
    for (int i = 0; i < records; ++i)
        sheet << QVariantList{i % 11 == 0 ? code(productOf(i)).toLower() : code(productOf(i)), batchOf(i), QDate(2028, 1, 31),
                              QStringLiteral("%1.%2").arg(2 + i % 5).arg(13 + i % 80), double(qtyOf(i))};
    importDay = QDate::currentDate().addDays(-61);
    DependProcessers& d = run(&DependProcessers::ImportBatch, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("2: OLD3: Batch already exists"),
                           QStringLiteral("%1: G00005: batchcode \"G00005\" repeats the batchcode of row 7 of the sheet")
                               .arg(group + 12),
                           QStringLiteral("%1: old7: Batch already exists").arg(group + 22),
                           QStringLiteral("%1: OLD9: Batch already exists").arg(2 * group + 32)}));
    EXPECT_EQ(d.added(), records - int(stored.size()));
    Money amount;
    int lines = 0;
    QHash<QString, Quantity> productStock;
    for (int i = 0; i < records; ++i) {
        if (stored.contains(i)) continue;
        ++lines;
        amount += lineAmount(Money::fromText(sheet[i + 1][3].toString()), Quantity::fromUnits(qtyOf(i)));
        productStock[code(productOf(i))] += Quantity::fromUnits(qtyOf(i));
    }
    Recordset m = conn().openRecordset(
        QStringLiteral("SELECT Code, Amt FROM transactionmaster WHERE TransType = 'OS' AND TransDate = ?"), {importDay});
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.money("Amt"), amount);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE Code = ?"), {m.value("Code")}), lines);
    // Every new batch's stock, opening stock and movement of the day are its
    // quantity; the stored batches keep none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch b LEFT JOIN inventory i ON i.PCode = b.pcode AND "
                                   "i.BatchCode = b.batchcode AND i.InvDate = ? WHERE b.pcode LIKE 'GS%' AND NOT "
                                   "(b.Stock = b.OPS AND b.Stock = COALESCE(i.OS, 0))"),
                    {importDay}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode LIKE 'GS%' AND batchcode LIKE 'OLD%' "
                                   "AND Stock = 0")),
              3);
    int productsOff = 0;
    for (Recordset p = conn().openRecordset(QStringLiteral("SELECT pCode, stock FROM product WHERE pCode LIKE 'GS%'"));
         !p.eof(); p.moveNext())
        productsOff += p.quantity("stock") == productStock.value(p.text("pCode")) ? 0 : 1;
    EXPECT_EQ(productsOff, 0);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// ---- opening stock ------------------------------------------------------------------

// Each test books on a day of its own, so each reads its own import voucher;
// the suite ends with every books-and-stock rule checked.
class OpeningStockImportTest : public StockFixture {
protected:
    static QVariantList header() {
        return {QStringLiteral("pcode"),     QStringLiteral("pname"),      QStringLiteral("gpname"),
                QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
                QStringLiteral("mrp"),       QStringLiteral("ops")};
    }
    Recordset importVouchers(const QDate& day) {
        return conn().openRecordset(
            QStringLiteral(
                "SELECT Code, VNo, Amt, TransDate, dcode FROM transactionmaster WHERE TransType = 'OS' "
                "AND FVNo = ? AND TransDate = ? ORDER BY Code"),
            {StockImports::kImportMark, day});
    }
    // A voucher's lines, "product:batch:qty:cf:rate:packing" in their order.
    QString linesOf(const QVariant& code) {
        return scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, BatchCode, Qty, cf, Rate, "
                                     "Packing) ORDER BY SlNo) FROM transactiondetail WHERE Code = ?"),
                      {code})
            .toString();
    }
    // A voucher's ledger lines, "ledger:debit:date".
    QString postingsOf(const QVariant& number) {
        return scalar(
                   QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', LedCode, DbAmt, VDate) ORDER BY SlNo) "
                                  "FROM generalledger WHERE VType = 'OS' AND VNo = ?"),
                   {number})
            .toString();
    }
    Money opstkBalance() {
        return Money::fromVariant(
            scalar(QStringLiteral("SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'")));
    }
    // What the opening stock of the company stands in: stock movements, "OS"
    // vouchers, their lines and postings, and the batches' and products' figures.
    QString openingBooks() {
        return scalar(
                   QStringLiteral(
                       "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(':', InvDate, dcode, PCode, "
                       "BatchCode, "
                       "OS) ORDER BY PCode, BatchCode, dcode, InvDate) FROM inventory), (SELECT GROUP_CONCAT("
                       "CONCAT_WS(':', Code, VNo, TransDate, Amt, FVNo) ORDER BY Code) FROM "
                       "transactionmaster WHERE "
                       "TransType = 'OS'), (SELECT GROUP_CONCAT(CONCAT_WS(':', Code, SlNo, PCode, BatchCode, "
                       "Qty, cf, "
                       "Rate) ORDER BY Code, SlNo) FROM transactiondetail), (SELECT "
                       "GROUP_CONCAT(CONCAT_WS(':', VNo, "
                       "LedCode, DbAmt, VDate) ORDER BY VNo, SlNo) FROM generalledger WHERE VType = 'OS'), "
                       "(SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'), (SELECT GROUP_CONCAT("
                       "CONCAT_WS(':', pcode, batchcode, OPS, OPP, Stock) ORDER BY pcode, batchcode) FROM "
                       "productbatch), (SELECT GROUP_CONCAT(CONCAT_WS(':', pCode, stock) ORDER BY pCode) "
                       "FROM "
                       "product))"))
            .toString();
    }
};

TEST_F(OpeningStockImportTest, EachRecordIsALineOfTheDaysImportVoucher) {
    importDay = QDate::currentDate().addDays(-3);
    const Money opstk = opstkBalance();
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
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT OPS FROM productbatch WHERE pcode = ? AND batchcode = ?"), {p, b})
                .toString(),
            QString::fromLatin1(s.qty))
            << "the product master reads the batch's opening stock there";
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM inventory WHERE PCode = ? AND InvDate = ? AND dcode = 1"),
                        {p, importDay}),
                  1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'OS2'")).toString(),
              QStringLiteral("Iron \"Forte\""));
    EXPECT_EQ(scalar(QStringLiteral("SELECT expirydate FROM productbatch WHERE pcode = 'OS2'")).toDate(),
              QDate(2027, 2, 28));

    // One voucher of the day, marked as the import's, with a line per record
    // (single units at the record's rate) and its OPSTK debit.
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.text("Amt"), QStringLiteral("45.0000"));
    EXPECT_EQ(m.value("dcode").toInt(), 1);
    EXPECT_EQ(linesOf(m.value("Code")),
              QStringLiteral("OS1:Z1:10.000:1:2.5000:Single,OS2:F1:5.000:1:4.0000:Single"));
    EXPECT_EQ(postingsOf(m.value("VNo")), QStringLiteral("OPSTK:45.0000:") + importDay.toString(Qt::ISODate));
    EXPECT_EQ(opstkBalance(), opstk + Money(45));
    // The opening-stock window opens it like any of its own.
    const auto shown = OpeningStockStore(conn()).recall(m.value("VNo").toInt());
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->lines.size(), 2);
    EXPECT_EQ(shown->lines[1].productName, QStringLiteral("Iron \"Forte\""));
}

TEST_F(OpeningStockImportTest, ASameDayImportSetsOnlyTheLinesOfItsOwnVoucher) {
    updateExisting = true;
    product(QStringLiteral("W1"), QStringLiteral("Window Product"));
    const int windowVoucher = windowOpeningStock(QStringLiteral("W1"), QStringLiteral("WB"), 3);
    sale(QStringLiteral("W1"), QStringLiteral("WB"), 1);
    const QString barcode =
        scalar(QStringLiteral("SELECT barcode FROM productbatch WHERE pcode = 'W1'")).toString();

    auto sheet = [&](double qty, double rate, double otherQty) {
        return QList<Row>{header(),
                          {QVariant(), QStringLiteral("window product"), QStringLiteral("General"),
                           QStringLiteral("WB"), QDate(2027, 6, 30), rate, 9.0, qty},
                          {QVariant(), QStringLiteral("Imported Only"), QStringLiteral("General"),
                           QStringLiteral("IB"), QDate(2027, 6, 30), 1.0, 9.0, otherQty}};
    };
    const ColumnMap map = mapOf({{"pname", "pname"},
                                 {"gpname", "gpname"},
                                 {"batchcode", "batchcode"},
                                 {"expirydate", "expirydate"},
                                 {"purrate", "purrate"},
                                 {"mrp", "mrp"},
                                 {"ops", "ops"}});
    run(&DependProcessers::ImportOS, sheet(10, 2, 4), map);
    EXPECT_EQ(openingOnInventory(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("13.000"));
    EXPECT_EQ(batchStock(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("12.000"));
    const QString imported =
        scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Imported Only'")).toString();

    // The second import of the day books 7 in place of 10 on its own line.
    run(&DependProcessers::ImportOS, sheet(7, 3, 4), map);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(openingOnInventory(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("10.000"));
    EXPECT_EQ(batchStock(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("9.000"));
    EXPECT_EQ(stockOf(QStringLiteral("W1")), QStringLiteral("9.000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPS FROM productbatch WHERE pcode = 'W1'")).toString(),
              QStringLiteral("10.000"));
    EXPECT_EQ(openingOnInventory(imported, QStringLiteral("IB")), QStringLiteral("4.000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Imported Only'")).toString(),
              imported);
    EXPECT_EQ(scalar(QStringLiteral("SELECT barcode FROM productbatch WHERE pcode = 'W1'")).toString(),
              barcode);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MRP FROM productbatch WHERE pcode = 'W1'")).toString(),
              QStringLiteral("9.0000"));
    Recordset m = importVouchers(QDate::currentDate());
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_NE(m.value("VNo").toInt(), windowVoucher);
    const QVariant code = m.value("Code"), number = m.value("VNo");
    EXPECT_EQ(linesOf(code),
              QStringLiteral("W1:WB:7.000:1:3.0000:Single,%1:IB:4.000:1:1.0000:Single").arg(imported));
    EXPECT_EQ(m.text("Amt"), QStringLiteral("25.0000"));
    EXPECT_TRUE(postingsOf(number).startsWith(QStringLiteral("OPSTK:25.0000:")));

    // A third import naming one batch sets its line alone; the other keeps its stock.
    run(&DependProcessers::ImportOS, {sheet(7, 3, 6)[0], sheet(7, 3, 6)[2]}, map);
    EXPECT_EQ(linesOf(code),
              QStringLiteral("W1:WB:7.000:1:3.0000:Single,%1:IB:6.000:1:1.0000:Single").arg(imported));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amt FROM transactionmaster WHERE Code = ?"), {code}).toString(),
              QStringLiteral("27.0000"));
    EXPECT_TRUE(postingsOf(number).startsWith(QStringLiteral("OPSTK:27.0000:")));
    EXPECT_EQ(openingOnInventory(QStringLiteral("W1"), QStringLiteral("WB")), QStringLiteral("10.000"));

    // The window's voucher stands as it was saved, and the sale still names the product.
    const auto stored = OpeningStockStore(conn()).recall(windowVoucher);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->lines.size(), 1);
    EXPECT_EQ(stored->lines[0].line.qty, Quantity::fromUnits(3));
    EXPECT_TRUE(postingsOf(windowVoucher).startsWith(QStringLiteral("OPSTK:6.0000:")));
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM transactiondetail d JOIN transactionmaster t ON t.Code = d.Code "
                  "WHERE t.TransType = 'SI' AND d.PCode = 'W1'")),
              1);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();

    // The stock corrector builds the movements again from the documents and
    // finds the imported stock on the import's voucher lines.
    const QString movements = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS(':', InvDate, dcode, PCode, BatchCode, OS, Sales) ORDER BY "
        "PCode, BatchCode, dcode, InvDate) FROM inventory WHERE PCode IN ('W1', ?)");
    const QString before = scalar(movements, {imported}).toString();
    const Outcome corrected = StockCorrector::sbStockCorrector(conn(), 1, QDate::currentDate());
    ASSERT_TRUE(corrected.ok()) << corrected.message().toStdString();
    EXPECT_EQ(scalar(movements, {imported}).toString(), before);
}

// A maker's bar code the sheet holds as text keeps the digits it is written
// with (the zero it starts with) as the product window keeps a typed one, in
// the batch import and the opening-stock import alike; a code another batch
// carries (a maker's EAN-8 01234565 is not the program's own 1234565), or a
// text that is no bar code, refuses its record alone.
TEST_F(OpeningStockImportTest, AMakersBarCodeKeepsItsDigitsAndBelongsToOneBatch) {
    importDay = QDate::currentDate().addDays(-17);
    product(QStringLiteral("BC0"), QStringLiteral("Stored Drops"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, barcode, BarcodeDigits) "
                                  "VALUES ('BC0', 'OLD', 1, 1234565, 8)"));
    const QStringList codes{QStringLiteral("036000291452"), QStringLiteral("8901234567893"),
                            QStringLiteral("036000291452"), QStringLiteral("1234565"),
                            QStringLiteral("01234565"),     QStringLiteral("12-34")};
    const struct {
        const char* what;
        Method method;
        bool makesProducts;
    } imports[] = {{"batch import", &DependProcessers::ImportBatch, false},
                   {"opening-stock import", &DependProcessers::ImportOS, true}};
    for (const auto& im : imports) {
        SCOPED_TRACE(im.what);
        QList<Row> sheet{{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Batch"),
                          QStringLiteral("Bar Code"), QStringLiteral("Qty"), QStringLiteral("Rate")}};
        for (int i = 0; i < codes.size(); ++i) {
            const QString code = QStringLiteral("BC%1").arg(i + 1);
            if (!im.makesProducts) product(code, QStringLiteral("Drops %1").arg(i + 1));
            sheet << Row{code, QStringLiteral("Drops %1").arg(i + 1), QStringLiteral("Drops"), QStringLiteral("L%1").arg(i + 1),
                         codes[i], 2.0, 12.35};
        }
        nextSheetByOpenpyxl(sheet);
        ColumnMap map = im.makesProducts ? mapOf({{"Code", "pcode"}, {"Name", "pname"}, {"Group", "gpname"},
                                                   {"Batch", "batchcode"}, {"Bar Code", "barcode"}, {"Qty", "ops"},
                                                   {"Rate", "purrate"}})
                                         : mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}, {"Bar Code", "barcode"}});
        DependProcessers& d = run(im.method, sheet, map);
        const QString by = im.makesProducts ? QStringLiteral("Drops ") : QStringLiteral("L");
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_EQ(refusedRows(),
                  (QStringList{QStringLiteral("4: ") + by + QStringLiteral("3: The bar code 036000291452 is batch L1 of "
                                                                          "product BC1 already (row 2 of the sheet)."),
                               QStringLiteral("6: ") + by + QStringLiteral("5: The bar code 01234565 is batch OLD of "
                                                                          "product BC0 already."),
                               QStringLiteral("7: ") + by + QStringLiteral("6: Bar Code \"12-34\" is no bar code: "
                                                                          "digits only, from 1 to 14 of them")}));
        EXPECT_EQ(d.added(), 3);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT pcode, batchcode, barcode, BarcodeDigits FROM productbatch "
                                        "WHERE pcode LIKE 'BC_' ORDER BY pcode, batchcode")),
                  (QStringList{"BC0|OLD|1234565|8", "BC1|L1|36000291452|12", "BC2|L2|8901234567893|0",
                               "BC4|L4|1234565|0"}));
        // The codes as the program tells them: the maker's with its zero.
        Recordset rs = conn().openRecordset(
            QStringLiteral("SELECT barcode, BarcodeDigits FROM productbatch WHERE pcode = 'BC1'"));
        EXPECT_EQ(storedBarcode(rs.value(0), rs.value(1))->text(), QStringLiteral("036000291452"));
        // The opening-stock import starts from the stored batch alone (the
        // batch import moved no stock).
        if (!im.makesProducts) {
            conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode LIKE 'BC_' AND pcode <> 'BC0'"));
            conn().execute(QStringLiteral("DELETE FROM product WHERE pcode LIKE 'BC_' AND pcode <> 'BC0'"));
        }
    }
}

// A bar code is the record's own batch's only: one another batch of the same
// product carries, or a batch of the same code under another product, refuses
// the record, naming the batch that holds it; the record's own batch named
// again keeps its code.
TEST_F(OpeningStockImportTest, ABarCodeOfAnotherBatchOfTheProductOrOfTheSameCodeElsewhereIsRefused) {
    importDay = QDate::currentDate().addDays(-19);
    product(QStringLiteral("BP1"), QStringLiteral("Bar Drops"));
    product(QStringLiteral("BP2"), QStringLiteral("Bar Syrup"));
    product(QStringLiteral("BP3"), QStringLiteral("Bar Balm"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, cf, barcode, BarcodeDigits) VALUES "
                                  "('BP1', 'X1', 1, 8906001234562, 0), ('BP2', 'Y7', 1, 4006381999991, 0)"));
    const struct {
        const char* what;
        Method method;
    } imports[] = {{"batch import", &DependProcessers::ImportBatch}, {"opening-stock import", &DependProcessers::ImportOS}};
    for (const auto& im : imports) {
        SCOPED_TRACE(im.what);
        const QList<Row> sheet{{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Batch"),
                                QStringLiteral("Bar Code")},
                               {QStringLiteral("BP1"), QStringLiteral("Bar Drops"), QStringLiteral("General"), QStringLiteral("X2"),
                                QStringLiteral("8906001234562")},
                               {QStringLiteral("BP3"), QStringLiteral("Bar Balm"), QStringLiteral("General"), QStringLiteral("Y7"),
                                QStringLiteral("4006381999991")},
                               {QStringLiteral("BP1"), QStringLiteral("Bar Drops"), QStringLiteral("General"), QStringLiteral("X3"),
                                QStringLiteral("5012345999995")}};
        const bool stock = im.method == &DependProcessers::ImportOS;
        ColumnMap map = stock ? mapOf({{"Code", "pcode"}, {"Name", "pname"}, {"Group", "gpname"}, {"Batch", "batchcode"},
                                       {"Bar Code", "barcode"}})
                              : mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}, {"Bar Code", "barcode"}});
        DependProcessers& d = run(im.method, sheet, map);
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_EQ(refusedRows(),
                  (QStringList{QStringLiteral("2: %1: The bar code 8906001234562 is batch X1 of product BP1 already.")
                                   .arg(stock ? QStringLiteral("Bar Drops") : QStringLiteral("X2")),
                               QStringLiteral("3: %1: The bar code 4006381999991 is batch Y7 of product BP2 already.")
                                   .arg(stock ? QStringLiteral("Bar Balm") : QStringLiteral("Y7"))}));
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT pcode, batchcode, barcode FROM productbatch WHERE pcode LIKE 'BP_' "
                                        "ORDER BY pcode, batchcode")),
                  (QStringList{"BP1|X1|8906001234562", "BP1|X3|5012345999995", "BP2|Y7|4006381999991"}));
        conn().execute(QStringLiteral("DELETE FROM productbatch WHERE pcode = 'BP1' AND batchcode = 'X3'"));
    }
}

// A row refused part way (its product and new group made, then a rate that is
// no number, or a status beyond its column) leaves nothing of it and the rows
// after it go in; a row the server refuses otherwise stops the import there,
// leaving nothing of it, and the box says which rows went in.
TEST_F(OpeningStockImportTest, ARowFailingPartWayLeavesNothingOfIt) {
    importDay = QDate::currentDate().addDays(-5);
    conn().execute(QStringLiteral("CREATE TRIGGER batch_refused BEFORE INSERT ON productbatch FOR EACH ROW "
                                  "IF NEW.batchcode = 'S1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                  "'refused by the server'; END IF"));
    const QList<Row> sheet{
        {QStringLiteral("pname"), QStringLiteral("gpname"), QStringLiteral("batchcode"),
         QStringLiteral("salesrate"), QStringLiteral("status"), QStringLiteral("ops")},
        {QStringLiteral("Kept Product"), QStringLiteral("Kept Group"), QStringLiteral("K1"), 3.0, 1.0, 2.0},
        {QStringLiteral("Half Product"), QStringLiteral("Half Group"), QStringLiteral("H1"),
         QStringLiteral("three"), 1.0, 2.0},
        {QStringLiteral("Later Product"), QStringLiteral("Kept Group"), QStringLiteral("L1"), 3.0, 1.0, 4.0},
        {QStringLiteral("Wide Status"), QStringLiteral("Half Group"), QStringLiteral("W1"), 3.0, 900.0, 2.0},
        {QStringLiteral("Stopping Product"), QStringLiteral("Stop Group"), QStringLiteral("S1"), 3.0, 1.0, 2.0},
        {QStringLiteral("Never Reached"), QStringLiteral("Kept Group"), QStringLiteral("N1"), 3.0, 1.0, 2.0}};
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    conn().execute(QStringLiteral("DROP TRIGGER batch_refused"));
    EXPECT_FALSE(d.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row 6 of the sheet (Stopping Product)"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("the rows before it were, but for the 2 refused")))
        << boxes[0].toStdString();
    EXPECT_EQ(refusedRows(),
              (QStringList{QStringLiteral("3: Half Product: salesrate \"three\" is not a number"),
                           QStringLiteral("5: Wide Status: status \"900\" is larger than 127, the largest value "
                                          "status takes")}));
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(2, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName IN ('Half Product', 'Wide Status', "
                                   "'Stopping Product', 'Never Reached')")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productgroup WHERE GpName IN ('Half Group', 'Stop Group')")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM inventory WHERE BatchCode IN ('H1', 'W1', 'S1', 'N1')")), 0);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM transactiondetail WHERE BatchCode IN ('H1', 'W1', 'S1', 'N1')")),
              0);
    const QString kept =
        scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Kept Product'")).toString();
    const QString later =
        scalar(QStringLiteral("SELECT pCode FROM product WHERE pName = 'Later Product'")).toString();
    EXPECT_EQ(stockOf(kept), QStringLiteral("2.000"));
    // The rows saved keep their lines on the day's voucher, valued at their batches' rate (none given).
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")),
              kept + QStringLiteral(":K1:2.000:1:0.0000:Single,") + later + QStringLiteral(":L1:4.000:1:0.0000:Single"));
    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{"Half Product", "failed"}));
    EXPECT_EQ(rows[3].mid(0, 2), (QStringList{"Wide Status", "failed"}));
    EXPECT_EQ(rows[4].mid(0, 2), (QStringList{"Stopping Product", "failed"}));
}

// A quantity of 0 books no line (and makes no voucher); lowered to 0, a line
// comes off, and a voucher left without lines goes with its debit. A quantity
// below 0, or one that is no number, refuses its row and changes nothing.
TEST_F(OpeningStockImportTest, NoQuantityIsNoLineAndNoneBelowZeroIsTaken) {
    importDay = QDate::currentDate().addDays(-9);
    const Money opstk = opstkBalance();
    const auto sheet = [](const QVariant& qty) {
        return QList<Row>{{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname"),
                           QStringLiteral("batchcode"), QStringLiteral("purrate"), QStringLiteral("ops")},
                          {QStringLiteral("ZQ1"), QStringLiteral("Zero Drops"), QStringLiteral("Drops"),
                           QStringLiteral("ZB"), 3.0, qty}};
    };
    // Whole numbers read as their texts read; the bound holds for each.
    const struct {
        QVariant qty;
        const char* refused;  // null: taken
        int vouchers;
        const char* stock;
        Money value;  // of the voucher's line, at 3 a unit
    } steps[] = {{0.0, nullptr, 0, "0.000", Money()},
                 {5.0, nullptr, 1, "5.000", Money(15)},
                 {-2.0, "2: Zero Drops: ops \"-2\" is below 0", 1, "5.000", Money(15)},
                 {QStringLiteral("five"), "2: Zero Drops: ops \"five\" is not a number", 1, "5.000", Money(15)},
                 {QStringLiteral(" 4 "), nullptr, 1, "4.000", Money(12)},
                 {100000000000000.0,
                  "2: Zero Drops: ops \"100000000000000\" is larger than 99999999999999.999, the largest value ops "
                  "takes",
                  1, "4.000", Money(12)},
                 {7.0, nullptr, 1, "7.000", Money(21)},
                 {-0.0, nullptr, 0, "0.000", Money()},
                 {0.0, nullptr, 0, "0.000", Money()}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.qty.toString().toStdString());
        boxes.clear();
        DependProcessers& d = run(&DependProcessers::ImportOS, sheet(step.qty));
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(refusedRows(), step.refused ? QStringList{QString::fromUtf8(step.refused)} : QStringList());
        EXPECT_EQ(importVouchers(importDay).recordCount(), step.vouchers);
        EXPECT_EQ(batchStock(QStringLiteral("ZQ1"), QStringLiteral("ZB")), QString::fromLatin1(step.stock));
        EXPECT_EQ(scalar(QStringLiteral("SELECT OPS FROM productbatch WHERE pcode = 'ZQ1'")).toString(),
                  QString::fromLatin1(step.stock));
        EXPECT_EQ(opstkBalance(), opstk + step.value);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE PCode = 'ZQ1'")), 0);
}

// A batch kept in packs (10 a pack, 100 a pack): 50 units are five packs at
// 100, 55 units are single units at 10 each; the voucher and its OPSTK debit
// carry the value of what was booked, whichever import books it. The batch
// import's opening-stock column books through the same writer: stock, its
// movement, OPS and the debit agree.
TEST_F(OpeningStockImportTest, QuantitiesAreUnitsAndRatesAPackAsTheBatchKeepsThem) {
    importDay = QDate::currentDate().addDays(-11);
    product(QStringLiteral("PK1"), QStringLiteral("Pack Tablet"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, MRP, salesrate, cf, Packing, "
                                  "status) VALUES ('PK1', 'PB', 100, 150, 120, 10, 'Strip', 1)"));
    const ColumnMap map = mapOf({{"pname", "pname"}, {"batchcode", "batchcode"}, {"purrate", "purrate"}, {"ops", "ops"}});
    const auto sheet = [](double qty) {
        return QList<Row>{{QStringLiteral("pname"), QStringLiteral("batchcode"), QStringLiteral("purrate"),
                           QStringLiteral("ops")},
                          {QStringLiteral("Pack Tablet"), QStringLiteral("PB"), 100.0, qty}};
    };
    const Money opstk = opstkBalance();
    run(&DependProcessers::ImportOS, sheet(50), map);
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")), QStringLiteral("PK1:PB:5.000:10:100.0000:Strip"));
    EXPECT_EQ(m.text("Amt"), QStringLiteral("500.0000"));
    EXPECT_EQ(opstkBalance(), opstk + Money(500));
    run(&DependProcessers::ImportOS, sheet(55), map);
    EXPECT_EQ(linesOf(m.value("Code")), QStringLiteral("PK1:PB:55.000:1:10.0000:Single"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amt FROM transactionmaster WHERE Code = ?"), {m.value("Code")}).toString(),
              QStringLiteral("550.0000"));
    EXPECT_EQ(opstkBalance(), opstk + Money(550));
    EXPECT_EQ(batchStock(QStringLiteral("PK1"), QStringLiteral("PB")), QStringLiteral("55.000"));

    // The batch import's "Opening Stock" column.
    const Money before = opstkBalance();
    run(&DependProcessers::ImportBatch,
        {{QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
          QStringLiteral("salesrate"), QStringLiteral("ops")},
         {QStringLiteral("PK1"), QStringLiteral("PB2"), QDate(2027, 5, 31), 2.5, 4.0, 40.0}});
    EXPECT_EQ(batchStock(QStringLiteral("PK1"), QStringLiteral("PB2")), QStringLiteral("40.000"));
    EXPECT_EQ(openingOnInventory(QStringLiteral("PK1"), QStringLiteral("PB2")), QStringLiteral("40.000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OPS FROM productbatch WHERE pcode = 'PK1' AND batchcode = 'PB2'")).toString(),
              QStringLiteral("40.000"));
    EXPECT_EQ(linesOf(m.value("Code")),
              QStringLiteral("PK1:PB:55.000:1:10.0000:Single,PK1:PB2:40.000:1:2.5000:Single"));
    EXPECT_EQ(opstkBalance(), before + Money(100));
    EXPECT_EQ(stockOf(QStringLiteral("PK1")), QStringLiteral("95.000"));
}

// Imported opening stock is the product master's too: it shows the quantity,
// and saving the product unchanged books it no second time.
TEST_F(OpeningStockImportTest, TheProductMasterShowsTheImportedQuantityAndBooksNoMore) {
    importDay = QDate::currentDate().addDays(-7);
    conn().execute(QStringLiteral(
        "INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
    ProductRecord p;
    p.code = QStringLiteral("PM1");
    p.name = QStringLiteral("Master Tablet");
    p.groupCode = QStringLiteral("1");
    BatchRow b;
    b.batchName = QStringLiteral("MB");
    b.expiry = QStringLiteral("Mar/2030");
    b.purRate = QStringLiteral("40");
    b.mrp = QStringLiteral("60");
    b.sr1 = QStringLiteral("50");
    b.cf = QStringLiteral("1");
    b.packing = QStringLiteral("Single");
    b.osSingles = QStringLiteral("0");
    b.osPacks = QStringLiteral("0");
    b.status = QStringLiteral("Existing");
    p.batches = {b};
    ASSERT_TRUE(ProductStore::saveProduct(conn(), p, false).ok());

    // No rate on the sheet: the line takes the batch's purchase rate.
    run(&DependProcessers::ImportOS,
        {{QStringLiteral("pname"), QStringLiteral("batchcode"), QStringLiteral("ops")},
         {QStringLiteral("Master Tablet"), QStringLiteral("MB"), 12.0}});
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")), QStringLiteral("PM1:MB:12.000:1:40.0000:Single"));
    EXPECT_EQ(m.text("Amt"), QStringLiteral("480.0000"));

    FlexGrid grid;
    ASSERT_TRUE(BatchGrid::load(conn(), grid, p.code));
    EXPECT_EQ(grid.TextMatrix(1, BatchGrid::OsSingles), QStringLiteral("12.000"));
    EXPECT_EQ(grid.TextMatrix(1, BatchGrid::OsPacks), QStringLiteral("0.000"));
    const QString before = openingBooks();
    p.batches = BatchGrid::rows(grid);
    const Outcome saved = ProductStore::saveProduct(conn(), p, true);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(openingBooks(), before);
    EXPECT_EQ(openingOnInventory(p.code, QStringLiteral("MB")), QStringLiteral("12.000"));
}

// A sheet longer than a group of records: records refused in the middle of a
// group, at its end and at the next one's start refuse only themselves, a
// batch stored already in the middle of a group is booked between the
// group's new batches, and the day's voucher holds every line the log calls
// a success, in sheet order, its amount the sum of its lines and its OPSTK
// debit that amount.
TEST_F(OpeningStockImportTest, RefusedRecordsInAGroupRefuseOnlyThemselves) {
    importDay = QDate::currentDate().addDays(-13);
    product(QStringLiteral("GK"), QStringLiteral("Group Window Product"));
    windowOpeningStock(QStringLiteral("GK"), QStringLiteral("GKB"), 3);
    const Money opstk = opstkBalance();
    const int records = 2 * StockImports::kOpeningStockGroup + 100;
    const int stored = StockImports::kOpeningStockGroup + 50;
    const QHash<int, QString> refused{{100, QStringLiteral("purrate \"two\" is not a number")},
                                      {StockImports::kOpeningStockGroup - 1, QStringLiteral("Batch Code not exists")},
                                      {StockImports::kOpeningStockGroup, QStringLiteral("Batch Code not exists")}};
    QList<Row> sheet{header()};
    QStringList expectedLines, expectedRefusals;
    Money amount;
    for (int i = 0; i < records; ++i) {
        const int qty = 1 + i % 5;
        const bool isStored = i == stored;
        const QString code = isStored ? QStringLiteral("GK") : QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString name = isStored ? QStringLiteral("Group Window Product") : QStringLiteral("Grouped %1").arg(i);
        const QString batch = isStored ? QStringLiteral("GKB") : QStringLiteral("B%1").arg(i);
        const QString why = refused.value(i);
        sheet << Row{code,
                     name,
                     QStringLiteral("Grouped"),
                     why.startsWith(QLatin1String("Batch")) ? QStringLiteral(" ") : batch,
                     QDate(2028, 3, 31),
                     why.startsWith(QLatin1String("purrate")) ? QVariant(QStringLiteral("two")) : QVariant(2.5),
                     4.0,
                     double(qty)};
        if (!why.isEmpty()) {
            expectedRefusals << QStringLiteral("%1: %2: %3").arg(i + 2).arg(name, why);
            continue;
        }
        expectedLines << QStringLiteral("%1:%2:%3.000:1:2.5000:Single").arg(code, batch).arg(qty);
        amount += lineAmount(Money::fromRaw(25 * Money::Scale / 10), Quantity::fromUnits(qty));
    }
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), expectedRefusals);
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(records - 4, 1));
    const QList<QStringList> log = logRows();
    ASSERT_EQ(log.size(), records);
    for (int i = 0; i < records; ++i)
        EXPECT_EQ(log[i][1], refused.contains(i) ? QStringLiteral("failed") : QStringLiteral("success")) << i;

    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")), expectedLines.join(QLatin1Char(',')));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE Code = ? AND SlNo BETWEEN 1 AND ?"),
                    {m.value("Code"), expectedLines.size()}),
              expectedLines.size());
    Money lines;
    for (Recordset l = conn().openRecordset(QStringLiteral("SELECT Qty, Rate FROM transactiondetail WHERE Code = ?"),
                                            {m.value("Code")});
         !l.eof(); l.moveNext())
        lines += lineAmount(l.money("Rate"), l.quantity("Qty"));
    EXPECT_EQ(lines, amount);
    EXPECT_EQ(m.money("Amt"), amount);
    EXPECT_EQ(postingsOf(m.value("VNo")),
              QStringLiteral("OPSTK:%1:%2").arg(amount.toString(4), importDay.toString(Qt::ISODate)));
    EXPECT_EQ(opstkBalance(), opstk + amount);
    EXPECT_EQ(openingOnInventory(QStringLiteral("GK"), QStringLiteral("GKB")),
              QStringLiteral("%1.000").arg(3 + 1 + stored % 5));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName IN (?, ?, ?)"),
                    {QStringLiteral("Grouped 100"), QStringLiteral("Grouped %1").arg(StockImports::kOpeningStockGroup - 1),
                     QStringLiteral("Grouped %1").arg(StockImports::kOpeningStockGroup)}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT barcode) FROM productbatch WHERE pcode LIKE 'G%'")),
              records - 3);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A group's writes go to the server in parts while its later records are
// worked, and stand as a record booked at a time books them: new products
// carry the stock of their lines, a part holding a stored product's line
// raises its stock, a product an earlier part made takes its next batch; a
// stored key a sent part meets (a batch left of a code no product holds)
// runs the group again writing each row at once, and a line the server
// refuses in a part sent stops the import at its record, the records before
// it saved.
TEST_F(OpeningStockImportTest, AGroupsPartsSentWhileItsLaterRecordsAreWorkedStandAsItsRecordsBook) {
    product(QStringLiteral("PSTORED"), QStringLiteral("Parts Stored"));
    const Money opstk = opstkBalance();
    const int g = StockImports::kOpeningStockGroup;
    const int records = g + 300;
    // The first group's record 50 has its batch stored under a code no
    // product holds; its record 330 (while the group's first part goes out)
    // and the second group's 150 book batches of a stored product, the
    // second group's 260 a second batch of its record 20's product (made in
    // that group's first part).
    const int orphan = 50;
    const QSet<int> stored{330, g + 150};
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, MRP, salesrate, cf, Packing, "
                                  "status, barcode) VALUES (?, 'PB', 4, 6, 5, 1, 'Single', 1, 97)"),
                   {QStringLiteral("PO%1").arg(orphan)});
    const QHash<int, QString> refused{{10, QStringLiteral("ops \"-1\" is below 0")},
                                      {g + 10, QStringLiteral("ops \"-1\" is below 0")},
                                      {g + 130, QStringLiteral("Batch Code not exists")}};
    const auto sheetOf = [&](const QString& prefix, int count, QStringList* lines, QStringList* refusals,
                             Money* amount) {
        QList<Row> sheet{header()};
        for (int i = 0; i < count; ++i) {
            const int of = i == g + 260 ? g + 20 : i;
            const bool isStored = stored.contains(i);
            const QString code = isStored ? QStringLiteral("PSTORED") : prefix + QString::number(of);
            const QString name = isStored ? QStringLiteral("Parts Stored") : prefix + QStringLiteral(" Parts %1").arg(of);
            const QString batch = i == orphan ? QStringLiteral("PB") : QStringLiteral("B%1").arg(i);
            const QString why = refused.value(i);
            const int qty = i % 13 == 0 ? 0 : 1 + i % 7;
            const QString rate = QStringLiteral("%1.%2").arg(1 + i % 9).arg(37 + i % 50);
            sheet << Row{code,         name,
                         QStringLiteral("Parts"),
                         why.startsWith(QLatin1String("Batch")) ? QStringLiteral(" ") : batch,
                         QDate(2028, 5, 31), rate,
                         9.5,          why.startsWith(QLatin1String("ops")) ? -1.0 : double(qty)};
            if (!why.isEmpty()) {
                if (refusals) *refusals << QStringLiteral("%1: %2: %3").arg(i + 2).arg(name, why);
                continue;
            }
            if (qty == 0 || !lines) continue;
            // The stored batch keeps its rate, the line takes the sheet's.
            *lines << QStringLiteral("%1:%2:%3.000:1:%4:Single").arg(code, batch).arg(qty).arg(Money::fromText(rate).toString(4));
            *amount += lineAmount(Money::fromText(rate), Quantity::fromUnits(qty));
        }
        return sheet;
    };

    importDay = QDate::currentDate().addDays(-34);
    QStringList lines, refusals;
    Money amount;
    const QList<Row> sheet = sheetOf(QStringLiteral("PO"), records, &lines, &refusals, &amount);
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(refusedRows(), refusals);
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(records - 4, 1));
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT_WS(':', PCode, BatchCode, Qty, cf, Rate, Packing) FROM "
                                    "transactiondetail WHERE Code = ? ORDER BY SlNo"),
                     {m.value("Code")}),
              lines);
    EXPECT_EQ(m.money("Amt"), amount);
    EXPECT_EQ(postingsOf(m.value("VNo")),
              QStringLiteral("OPSTK:%1:%2").arg(amount.toString(4), importDay.toString(Qt::ISODate)));
    EXPECT_EQ(opstkBalance(), opstk + amount);
    // Every product's stock is its lines', every batch's stock, opening stock and movement its line's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product p LEFT JOIN (SELECT PCode, SUM(Qty * cf) AS q FROM "
                                   "transactiondetail WHERE Code = ? GROUP BY PCode) l ON l.PCode = p.pCode WHERE "
                                   "(p.pCode LIKE 'PO%' OR p.pCode = 'PSTORED') AND p.stock <> COALESCE(l.q, 0)"),
                    {m.value("Code")}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch b LEFT JOIN transactiondetail l ON l.Code = ? "
                                   "AND l.PCode = b.pcode AND l.BatchCode = b.batchcode LEFT JOIN inventory i ON "
                                   "i.InvDate = ? AND i.PCode = b.pcode AND i.BatchCode = b.batchcode WHERE (b.pcode "
                                   "LIKE 'PO%' OR b.pcode = 'PSTORED') AND NOT (b.Stock = COALESCE(l.Qty, 0) AND b.OPS "
                                   "= b.Stock AND COALESCE(i.OS, 0) = b.Stock)"),
                    {m.value("Code"), importDay}),
              0);
    EXPECT_EQ(stockOf(QStringLiteral("PO%1").arg(g + 20)), QStringLiteral("%1.000").arg(1 + (g + 20) % 7 + 1 + (g + 260) % 7));

    // A line the server refuses in a part sent while the group went on.
    importDay = QDate::currentDate().addDays(-35);
    const int stopsAt = 150;
    conn().execute(QStringLiteral("CREATE TRIGGER part_line_refused BEFORE INSERT ON transactiondetail FOR EACH ROW "
                                  "IF NEW.BatchCode = 'B%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                  "'refused by the server'; END IF")
                       .arg(stopsAt));
    QList<Row> stopping{header()};
    for (int i = 0; i < 700; ++i)
        stopping << Row{QStringLiteral("PT%1").arg(i), QStringLiteral("PT Parts %1").arg(i), QStringLiteral("Parts"),
                        QStringLiteral("B%1").arg(i), QDate(2028, 5, 31), 2.75, 9.5, 2.0};
    DependProcessers& s = run(&DependProcessers::ImportOS, stopping);
    conn().execute(QStringLiteral("DROP TRIGGER part_line_refused"));
    EXPECT_FALSE(s.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row %1 of the sheet (PT Parts %2)").arg(stopsAt + 2).arg(stopsAt)))
        << boxes[0].toStdString();
    EXPECT_EQ(s.added(), stopsAt);
    Recordset t = importVouchers(importDay);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM transactiondetail WHERE Code = ?"), {t.value("Code")}), stopsAt);
    EXPECT_EQ(t.money("Amt"), lineAmount(Money::fromText(QStringLiteral("2.75")), Quantity::fromUnits(2)) * stopsAt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode LIKE 'PT%' AND stock = 2")), stopsAt);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode LIKE 'PT%'")), stopsAt);
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A block's new batches take their voucher lines from the rows their inserts
// wrote: every figure of a line (whole packs or single units, the rates, the
// MRP, the percents, the packing) is what a record booked at a time takes
// from its stored batch. So the same sheet imported again the same day, which
// sets each line again from its batch as stored, leaves the day's books as
// they were, through either import.
TEST_F(OpeningStockImportTest, ABlocksLinesAreThoseARecordAtATimeBooks) {
    const QVariantList header{QStringLiteral("pcode"),  QStringLiteral("pname"),     QStringLiteral("gpname"),
                              QStringLiteral("batchcode"), QStringLiteral("expirydate"), QStringLiteral("purrate"),
                              QStringLiteral("salesrate"), QStringLiteral("mrp"),     QStringLiteral("cf"),
                              QStringLiteral("packing"),   QStringLiteral("tax"),     QStringLiteral("ast"),
                              QStringLiteral("ops")};
    const struct {
        const char* what;
        Method method;
        const char* prefix;
        int day;
    } kinds[] = {{"batch import", &DependProcessers::ImportBatch, "LB", -31},
                 {"opening-stock import", &DependProcessers::ImportOS, "LO", -32}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        importDay = QDate::currentDate().addDays(k.day);
        const QString p = QString::fromLatin1(k.prefix);
        const QDate expiry(2028, 3, 31);
        // The first record makes the day's voucher; the others' lines wait for their block.
        const QList<Row> sheet{
            header,
            {p + QStringLiteral("1"), p + QStringLiteral(" First"), QStringLiteral("General"), QStringLiteral("F1"),
             expiry, 2.5, 3.0, 4.0, 1.0, QVariant(), QVariant(), QVariant(), 3.0},
            {p + QStringLiteral("2"), p + QStringLiteral(" Strips"), QStringLiteral("General"), QStringLiteral("S50"),
             expiry, 12.37, 15.55, 18.91, 10.0, QStringLiteral("Strip"), 5.125, 12.5, 50.0},
            {p + QStringLiteral("2"), p + QStringLiteral(" Strips"), QStringLiteral("General"), QStringLiteral("S55"),
             expiry, 12.37, 15.55, 18.91, 10.0, QStringLiteral("Strip"), 5.125, 12.5, 55.0},
            {p + QStringLiteral("3"), p + QStringLiteral(" Loose"), QStringLiteral("General"), QStringLiteral("L7"),
             expiry, 3.3333, 4.4445, 5.5557, QVariant(), QVariant(), QVariant(), 0.0, 7.0},
            {p + QStringLiteral("3"), p + QStringLiteral(" Loose"), QStringLiteral("General"), QStringLiteral("L9"),
             expiry, 10.0, 11.0, 13.01, 3.0, QStringLiteral("Single"), 12.0, 5.0, 9.0},
            {p + QStringLiteral("4"), p + QStringLiteral(" Boxes"), QStringLiteral("General"), QStringLiteral("X2"),
             expiry, 7.99, 9.01, 11.11, 4.0, QStringLiteral("Box"), 2.5, QVariant(), 2.5}};
        ColumnMap map = sameNames(header);
        if (k.method == &DependProcessers::ImportBatch) {
            // The batch import's products are stored before; its map names them by code.
            for (int i = 1; i <= 4; ++i)
                product(p + QString::number(i), sheet[i == 1 ? 1 : i == 2 ? 2 : i == 3 ? 4 : 6][1].toString());
            map = mapOf({{"pcode", "pcode"}, {"batchcode", "batchcode"}, {"expirydate", "expirydate"},
                         {"purrate", "purrate"}, {"salesrate", "salesrate"}, {"mrp", "mrp"}, {"cf", "cf"},
                         {"packing", "packing"}, {"tax", "tax"}, {"ast", "ast"}, {"ops", "ops"}});
        }
        const auto books = [&] {
            return scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', d.SlNo, d.PCode, d.BatchCode, d.Qty, d.cf, "
                                         "d.Rate, d.SalesRate, d.mrp, d.Packing, d.tax1per, d.tax3per, d.vat, "
                                         "d.InvDate) ORDER BY d.SlNo) FROM transactiondetail d JOIN transactionmaster "
                                         "m ON m.Code = d.Code WHERE m.TransType = 'OS' AND m.TransDate = ?"),
                          {importDay})
                       .toString() +
                   QLatin1Char('|') + openingBooks();
        };
        DependProcessers& first = run(k.method, sheet, map);
        EXPECT_TRUE(first.lastOutcome().ok()) << first.lastOutcome().message().toStdString();
        EXPECT_EQ(first.added(), 6);
        Recordset m = importVouchers(importDay);
        ASSERT_EQ(m.recordCount(), 1);
        EXPECT_EQ(linesOf(m.value("Code")),
                  QStringList({p + QStringLiteral("1:F1:3.000:1:2.5000:Single"),
                               p + QStringLiteral("2:S50:5.000:10:12.3700:Strip"),
                               p + QStringLiteral("2:S55:55.000:1:1.2370:Single"),
                               p + QStringLiteral("3:L7:7.000:1:3.3333:Single"),
                               p + QStringLiteral("3:L9:9.000:1:3.3333:Single"),
                               p + QStringLiteral("4:X2:2.500:1:1.9975:Single")})
                      .join(QLatin1Char(',')));
        const QString stood = books();
        DependProcessers& again = run(&DependProcessers::ImportOS, sheet, sameNames(header));
        EXPECT_TRUE(again.lastOutcome().ok()) << again.lastOutcome().message().toStdString();
        EXPECT_EQ(again.updated(), 6);
        EXPECT_EQ(books(), stood);
    }
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A batch stored under a product code no product holds meets the new batches
// of the block whose record makes that product: the block runs again writing
// each batch at once, and that record books the stored batch (its row as it
// stands), as a record booked at a time does; the others of the block stand
// with their lines in sheet order.
TEST_F(OpeningStockImportTest, ABatchLeftOfACodeNoProductHoldsIsBookedAsStored) {
    importDay = QDate::currentDate().addDays(-33);
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, MRP, salesrate, cf, Packing, "
                                  "status, barcode) VALUES ('ORF', 'OB', 4, 6, 5, 1, 'Single', 1, 98)"));
    const QList<Row> sheet{
        {QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname"), QStringLiteral("batchcode"),
         QStringLiteral("ops")},
        {QStringLiteral("OF1"), QStringLiteral("Orphan First"), QStringLiteral("General"), QStringLiteral("OB1"), 3.0},
        {QStringLiteral("OF2"), QStringLiteral("Orphan Second"), QStringLiteral("General"), QStringLiteral("OB2"), 4.0},
        {QStringLiteral("ORF"), QStringLiteral("Orphan Product"), QStringLiteral("General"), QStringLiteral("OB"), 5.0},
        {QStringLiteral("OF3"), QStringLiteral("Orphan Third"), QStringLiteral("General"), QStringLiteral("OB3"), 6.0}};
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    EXPECT_EQ(d.added(), 3);
    EXPECT_EQ(d.updated(), 1);
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")), QStringLiteral("OF1:OB1:3.000:1:0.0000:Single,OF2:OB2:4.000:1:0.0000:Single,"
                                                       "ORF:OB:5.000:1:4.0000:Single,OF3:OB3:6.000:1:0.0000:Single"));
    EXPECT_EQ(m.text("Amt"), QStringLiteral("20.0000"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT purrate, Stock, OPS, barcode FROM productbatch WHERE pcode = 'ORF'")),
              QStringList{QStringLiteral("4.0000|5.000|5.000|98")});
    EXPECT_EQ(stockOf(QStringLiteral("ORF")), QStringLiteral("5.000"));
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A new product whose row meets a stored key as the group writes it (the key
// another desk took meanwhile, told by the server as a duplicate): met in a
// part sent while the group's later records are worked, or at the group's end,
// the group runs again writing each row at once, and the import stops at that
// record as a record written at a time stops there, in the same words, the
// records before it standing with their products, batches, lines and stock.
TEST_F(OpeningStockImportTest, AProductsStoredKeyMetAsTheGroupWritesStopsAtItsRecord) {
    const struct {
        const char* what;
        const char* prefix;
        int records, stopsAt, day;
    } cases[] = {
        {"met at the group's end", "KE", 60, 30, -36},
        {"met in a part sent while the group goes on", "KP", 700, 150, -37},
    };
    QStringList told;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importDay = QDate::currentDate().addDays(c.day);
        const QString p = QString::fromLatin1(c.prefix);
        const QString refused = p + QString::number(c.stopsAt);
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS key_refusals (n INT) ENGINE=MEMORY"));
        conn().execute(QStringLiteral("DELETE FROM key_refusals"));
        conn().execute(QStringLiteral("CREATE TRIGGER product_key_met BEFORE INSERT ON product FOR EACH ROW BEGIN IF "
                                      "NEW.pCode = '%1' THEN INSERT INTO key_refusals VALUES (1); SIGNAL SQLSTATE "
                                      "'23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Duplicate entry ''%1'' for key "
                                      "''PRIMARY'''; END IF; END")
                           .arg(refused));
        QList<Row> sheet{header()};
        for (int i = 0; i < c.records; ++i)
            sheet << Row{p + QString::number(i), p + QStringLiteral(" Keyed %1").arg(i), QStringLiteral("Keyed"),
                         QStringLiteral("B%1").arg(i), QDate(2028, 5, 31), 2.75, 9.5, double(1 + i % 4)};
        DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
        conn().execute(QStringLiteral("DROP TRIGGER product_key_met"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM key_refusals")), 2)
            << "met by the group's writes, then by the record's own row as the group runs again";
        conn().execute(QStringLiteral("DROP TABLE key_refusals"));
        EXPECT_FALSE(d.lastOutcome().ok());
        ASSERT_EQ(boxes.size(), 1);
        const QString at = QStringLiteral("row %1 of the sheet (%2 Keyed %3)").arg(c.stopsAt + 2).arg(p).arg(c.stopsAt);
        EXPECT_TRUE(boxes[0].contains(at)) << boxes[0].toStdString();
        told << QString(boxes[0]).replace(at, QStringLiteral("ROW")).replace(refused, QStringLiteral("CODE"));
        EXPECT_EQ(d.added(), c.stopsAt);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode LIKE ?"), {p + QLatin1Char('%')}),
                  c.stopsAt);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode LIKE ?"), {p + QLatin1Char('%')}),
                  c.stopsAt);
        Recordset m = importVouchers(importDay);
        ASSERT_EQ(m.recordCount(), 1);
        QStringList lines;
        Money amount;
        for (int i = 0; i < c.stopsAt; ++i) {
            lines << QStringLiteral("%1%2:B%2:%3.000").arg(p).arg(i).arg(1 + i % 4);
            amount += lineAmount(Money::fromText(QStringLiteral("2.75")), Quantity::fromUnits(1 + i % 4));
        }
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT_WS(':', PCode, BatchCode, Qty) FROM transactiondetail WHERE "
                                        "Code = ? ORDER BY SlNo"),
                         {m.value("Code")}),
                  lines);
        EXPECT_EQ(m.money("Amt"), amount);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product p WHERE p.pCode LIKE ? AND p.stock <> (SELECT "
                                       "SUM(Qty * cf) FROM transactiondetail WHERE Code = ? AND PCode = p.pCode)"),
                        {p + QLatin1Char('%'), m.value("Code")}),
                  0);
        boxes.clear();
    }
    EXPECT_EQ(told.value(0), told.value(1)) << "the same words wherever the key is met";
    const QStringList broken = BooksCheck::violations(conn());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// What only the group's writes at its end meet: batches of a product whose
// stock together passes what the column holds refuse the record that brings
// it alone, the records after it going in; a failure of another kind there
// stops the import at its record, the records before it saved, as a record
// that fails alone stops it.
TEST_F(OpeningStockImportTest, AFailureOfTheGroupsWritesStopsAtItsRecord) {
    importDay = QDate::currentDate().addDays(-15);
    const QString huge = QStringLiteral("99999999999999");
    const QString group = QStringLiteral("Huge Group");
    QList<Row> sheet{{QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname"),
                      QStringLiteral("batchcode"), QStringLiteral("ops")},
                     {QStringLiteral("HF1"), QStringLiteral("Huge First"), group, QStringLiteral("HB1"), 2.0}};
    QStringList lines{QStringLiteral("HF1:HB1:2.000:1:0.0000:Single")};
    for (int b = 1; b <= 11; ++b) {
        sheet << Row{QStringLiteral("HF2"), QStringLiteral("Huge Second"), group, QStringLiteral("HB%1").arg(b), huge};
        if (b <= 10) lines << QStringLiteral("HF2:HB%1:%2.000:1:0.0000:Single").arg(b).arg(huge);
    }
    sheet << Row{QStringLiteral("HF3"), QStringLiteral("After It"), group, QStringLiteral("HB1"), 1.0};
    lines << QStringLiteral("HF3:HB1:1.000:1:0.0000:Single");
    DependProcessers& d = run(&DependProcessers::ImportOS, sheet);
    EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
    ASSERT_EQ(refusedRows().size(), 1);
    EXPECT_TRUE(refusedRows()[0].startsWith(QStringLiteral("13: Huge Second: Out of range value for column"))) 
        << refusedRows()[0].toStdString();
    EXPECT_EQ(std::make_pair(d.added(), d.updated()), std::make_pair(12, 0));
    EXPECT_EQ(stockOf(QStringLiteral("HF2")), QStringLiteral("999999999999990.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode = 'HF2' AND batchcode = 'HB11'")), 0);
    EXPECT_EQ(stockOf(QStringLiteral("HF3")), QStringLiteral("1.000"));
    Recordset m = importVouchers(importDay);
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(linesOf(m.value("Code")), lines.join(QLatin1Char(',')));
    const QList<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[11].mid(0, 2), (QStringList{"Huge Second", "failed"}));

    // The server refusing a line the group writes at its end stops the import there.
    importDay = QDate::currentDate().addDays(-16);
    conn().execute(QStringLiteral("CREATE TRIGGER line_refused BEFORE INSERT ON transactiondetail FOR EACH ROW "
                                  "IF NEW.BatchCode = 'TB3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                  "'refused by the server'; END IF"));
    QList<Row> stopping{sheet[0]};
    for (int b = 1; b <= 5; ++b)
        stopping << Row{QStringLiteral("TF%1").arg(b), QStringLiteral("Trigger %1").arg(b), group,
                        QStringLiteral("TB%1").arg(b), 1.0};
    DependProcessers& s = run(&DependProcessers::ImportOS, stopping);
    conn().execute(QStringLiteral("DROP TRIGGER line_refused"));
    EXPECT_FALSE(s.lastOutcome().ok());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("row 4 of the sheet (Trigger 3)"))) << boxes[0].toStdString();
    EXPECT_EQ(s.added(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE 'Trigger %'")), 2);
    EXPECT_EQ(logRows().size(), 3);
}

// The masters the import window does not list, as their Import methods run
// them: a code longer than its column (an area's, an opening stock's product
// and batch codes) refuses its row, never cut to meet a stored code; a row
// whose name finds a stored product books its batch there, and the log names
// the row and the code not taken.
TEST_F(OpeningStockImportTest, ALongCodeIsRefusedAndACodeNotTakenIsLogged) {
    product(QStringLiteral("LONGCODE1234567"), QStringLiteral("Met By Its Start"));
    product(QStringLiteral("P0007"), QStringLiteral("Found By Name"));
    const QString longCode = QStringLiteral("LONGCODE1234567") + QString(285, QLatin1Char('X'));
    const ColumnMap stock = mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Code", "PCode"}, {"Batch", "BatchCode"},
                                   {"Rate", "PurRate"}});
    const struct {
        Method method;
        ColumnMap map;
        QList<QVariantList> sheet;
        const char* says;
    } cases[] = {
        {&DependProcessers::ImportArea, mapOf({{"Code", "areacode"}, {"Name", "areaname"}}),
         {{"Code", "Name"}, {"AREA0001", "Far Area"}},
         "2: Far Area: Code \"AREA0001\" is longer than the 7 characters areacode holds"},
        {&DependProcessers::ImportOS, stock,
         {{"Name", "Group", "Code", "Batch", "Rate"}, {"Cut Stock Code", "General", longCode, "B1", 1.5}},
         "2: Cut Stock Code: Code \"LONGCODE1234567XXXXXXXXXXXXXXXXXXXXXXXXX...\" (300 characters) is longer than "
         "the 15 characters PCode holds"},
        {&DependProcessers::ImportOS, stock,
         {{"Name", "Group", "Code", "Batch", "Rate"},
          {"Met By Its Start", "General", "LONGCODE1234567", "BATCH-1234567890123456789-A", 1.5}},
         "2: Met By Its Start: Batch \"BATCH-1234567890123456789-A\" is longer than the 25 characters BatchCode holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        nextSheetByOpenpyxl(c.sheet);
        run(c.method, c.sheet, c.map);
        EXPECT_EQ(refusedRows(), QStringList{QString::fromUtf8(c.says)});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM area WHERE AreaName = 'Far Area'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE pcode = 'LONGCODE1234567'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Cut Stock Code'")), 0);

    // A code exactly as long as its column, with a blank before or after it as
    // a shared string keeps it, is taken trimmed.
    const QList<QVariantList> blanked{{"Code", "Name"}, {" ARE0017", "Near Area"}, {"ARE0029 ", "Next Area"}};
    nextSheetByOpenpyxl(blanked);
    run(&DependProcessers::ImportArea, blanked, mapOf({{"Code", "areacode"}, {"Name", "areaname"}}));
    EXPECT_EQ(refusedRows(), QStringList{});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT(areacode, '|', areaname) FROM area "
                                    "WHERE areaname IN ('Near Area', 'Next Area') ORDER BY areacode")),
              (QStringList{"ARE0017|Near Area", "ARE0029|Next Area"}));
    const QList<QVariantList> blankedStock{{"Name", "Group", "Code", "Batch", "Rate"},
                                           {"Full Width Codes", "General", " FULLCODE1234568", "BATCH-123456789012345678A ",
                                            1.37}};
    nextSheetByOpenpyxl(blankedStock);
    run(&DependProcessers::ImportOS, blankedStock, stock);
    EXPECT_EQ(refusedRows(), QStringList{});
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT CONCAT(pcode, '|', batchcode) FROM productbatch WHERE pcode = 'FULLCODE1234568'")),
              QStringList{"FULLCODE1234568|BATCH-123456789012345678A"});

    const QList<QVariantList> named{{"Name", "Group", "Code", "Batch", "Rate"},
                                    {"Found By Name", "General", "Q13", "NB1", 1.5}};
    DependProcessers& d = run(&DependProcessers::ImportOS, named, stock);
    EXPECT_TRUE(d.refused().isEmpty()) << refusedRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logRows().value(0), (QStringList{"Found By Name", "success",
                                               "row 2: booked the batch under P0007 by its name; the code Q13 was not "
                                               "taken"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pcode FROM productbatch WHERE batchcode = 'NB1'")), QStringList{"P0007"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'Q13'")), 0);
}
