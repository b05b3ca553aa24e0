#include "core/db/ErrorText.h"
#include "support/BooksCheck.h"
#include "core/stock/BatchLists.h"
#include "core/hooks/LookupList.h"
#include "core/stock/StockFixtures.h"
#include "platform/BCombo.h"
#include "platform/ProgramError.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>

using namespace stockfx;

namespace {

// Look-up lists that record what they are asked.
struct FakeProducts : ProductLookup {
    QStringList* log;
    QVariant selected;
    bool failLoad = false;
    explicit FakeProducts(QStringList* l) : log(l) {}
    void setConnection(Connection* c) override { *log << QStringLiteral("P.setConnection %1").arg(c ? "conn" : "null"); }
    void Loaditems(const QString& m, const QString& c, const QString& n) override {
        if (failLoad) throw DbException(DbError{1146, "Table 'Product' doesn't exist", ""});
        *log << QStringLiteral("P.Loaditems %1 %2 %3").arg(m, c, n);
    }
    void Show() override { *log << "P.Show"; }
    void Hide() override {}
    void AddItem(const QString& code, const QString& name, const QString& shelf, const QString& generic,
                 Quantity stock) override {
        *log << QStringLiteral("P.AddItem %1|%2|%3|%4|%5").arg(code, name, shelf, generic).arg(stock.toString());
    }
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString& code, const QString& name, const QString& shelf, const QString& generic,
                    Quantity stock) override {
        *log << QStringLiteral("P.UpdateItem %1|%2|%3|%4|%5").arg(code, name, shelf, generic).arg(stock.toString());
    }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return selected; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int l, int t, int w) override { *log << QStringLiteral("P.MoveMe %1 %2 %3").arg(l).arg(t).arg(w); }
};

struct FakeLedgers : AccountLookup {
    QStringList* log;
    QVariant selected;
    explicit FakeLedgers(QStringList* l) : log(l) {}
    void setConnection(Connection* c) override { *log << QStringLiteral("L.setConnection %1").arg(c ? "conn" : "null"); }
    void Loaditems(const QString& m, const QString& c, const QString& n) override {
        *log << QStringLiteral("L.Loaditems %1 %2 %3").arg(m, c, n);
    }
    void Show() override { *log << "L.Show"; }
    void showBalance() override {}
    void Hide() override {}
    void AddItem(const QString&, const QString&) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&) override {}
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return selected; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int l, int t, int w) override { *log << QStringLiteral("L.MoveMe %1 %2 %3").arg(l).arg(t).arg(w); }
    QString AccBalance(const QString&) override { return {}; }
};

}  // namespace

class BatchListsTest : public CompanyDbTest {
protected:
    QStringList log;
    FakeProducts* products = nullptr;
    FakeLedgers* ledgers = nullptr;

    void SetUp() override {
        conn().clearErrors();
        clearStockTables(conn());
    }
    void TearDown() override {
        registerLookupLists({}, {});
    }
    void registerFakes() {
        registerLookupLists([this] { return products = new FakeProducts(&log); },
                            [this] { return ledgers = new FakeLedgers(&log); });
    }
};

TEST_F(BatchListsTest, BatchCodesComeByExpiryFilteredByStatusDateAndStock) {
    const QDate today(2024, 6, 15);
    addProduct(conn(), {.code = "P1"});
    addProduct(conn(), {.code = "P2"});
    addBatch(conn(), {.product = "P1", .batch = "LATE", .expiry = QDate(2025, 1, 31)});
    addBatch(conn(), {.product = "P1", .batch = "EARLY", .expiry = QDate(2024, 8, 31)});
    addBatch(conn(), {.product = "P1", .batch = "TODAY", .expiry = today});
    addBatch(conn(), {.product = "P1", .batch = "EXPIRED", .expiry = today.addDays(-1)});
    addBatch(conn(), {.product = "P1", .batch = "BANNED", .expiry = QDate(2024, 9, 30), .status = 0});
    addBatch(conn(), {.product = "P1", .batch = "EMPTY", .expiry = QDate(2024, 10, 31)});
    for (const char* b : {"LATE", "EARLY", "TODAY", "EXPIRED", "BANNED"})
        addMovement(conn(), QDate(2024, 1, 1), "P1", b, 1, "Purchase", 5);
    addMovement(conn(), QDate(2024, 1, 1), "P1", "EMPTY", 1, "Purchase", 5);
    addMovement(conn(), QDate(2024, 2, 1), "P1", "EMPTY", 2, "Sales", 5);  // ins and outs cancel
    addBatch(conn(), {.product = "P2", .batch = "EARLY", .expiry = QDate(2024, 8, 31)});
    addMovement(conn(), QDate(2024, 1, 1), "P2", "EARLY", 1, "Sales", 50);  // another product's rows
    BooksCheck::standRunningStock(conn());

    EXPECT_EQ(giveBatchCodes(conn(), "P1", today, false, false), QStringList({"TODAY", "EARLY", "LATE"}));
    EXPECT_EQ(giveBatchCodes(conn(), "P1", today, false, true), QStringList({"TODAY", "EARLY", "EMPTY", "LATE"}));
    EXPECT_EQ(giveBatchCodes(conn(), "P1", today, true, false),
              QStringList({"EXPIRED", "TODAY", "EARLY", "BANNED", "LATE"}));
    EXPECT_EQ(giveBatchCodes(conn(), "P1", today, true, true),
              QStringList({"EXPIRED", "TODAY", "EARLY", "BANNED", "EMPTY", "LATE"}));
    EXPECT_EQ(giveBatchCodes(conn(), "P2", today, true, true), QStringList{"EARLY"});
    EXPECT_TRUE(giveBatchCodes(conn(), "P2", today, true, false).isEmpty());  // its stock below nothing
    // A batch without movements has no stock to list it by.
    addProduct(conn(), {.code = "P3"});
    addBatch(conn(), {.product = "P3", .batch = "NONE", .expiry = QDate(2024, 8, 31)});
    EXPECT_TRUE(giveBatchCodes(conn(), "P3", today, false, false).isEmpty());
    EXPECT_EQ(giveBatchCodes(conn(), "P3", today, false, true), QStringList{"NONE"});

    // The list as one value of a larger read is the same list, in its order,
    // a code that JSON escapes among them; a product with none listed gives none.
    const QString odd = QStringLiteral("Q\"\\ \u00e9 ");
    addBatch(conn(), {.product = "P1", .batch = odd, .expiry = QDate(2024, 8, 31)});
    addMovement(conn(), QDate(2024, 1, 1), "P1", odd, 1, "Purchase", 5);
    BooksCheck::standRunningStock(conn());
    for (const char* product : {"P1", "P2", "P3", "NOPRODUCT"})
        for (const bool all : {false, true})
            for (const bool withoutStock : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(product)).arg(all).arg(withoutStock).toStdString());
                QVariantList params{QString::fromLatin1(product)};
                if (!all) params << today;
                const QVariant array =
                    conn().scalar(QStringLiteral("SELECT ") + batchCodesArraySql(QStringLiteral("?"), all, withoutStock),
                                  params);
                const QStringList listed = giveBatchCodes(conn(), QString::fromLatin1(product), today, all, withoutStock);
                EXPECT_EQ(batchCodesOfArray(array), listed);
                EXPECT_EQ(array.isNull(), listed.isEmpty());
            }
    EXPECT_TRUE(giveBatchCodes(conn(), "P1", today, false, false).contains(odd));
}

TEST_F(BatchListsTest, FillBatchesReplacesTheListAndSelectsNothing) {
    MsgRecorder msgs;
    addProduct(conn(), {.code = "P1"});
    addBatch(conn(), {.product = "P1", .batch = "B2", .expiry = QDate(2025, 2, 28)});
    addBatch(conn(), {.product = "P1", .batch = "B1", .expiry = QDate(2024, 12, 31)});
    QComboBox box;
    box.setEditable(true);
    box.addItems({"OLD1", "OLD2"});
    box.setCurrentIndex(1);
    sbFillBatches(conn(), "P1", QDate(2024, 6, 1), box, false, true);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "B1");
    EXPECT_EQ(box.itemText(1), "B2");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(box.currentText().isEmpty());
    sbFillBatches(conn(), "NOPRODUCT", QDate(2024, 6, 1), box, true, true);
    EXPECT_EQ(box.count(), 0);

    BCombo pick;
    pick.AddItem("OLD");
    pick.setListIndex(0);
    sbFillBatches(conn(), "P1", QDate(2024, 6, 1), pick, true, true);
    ASSERT_EQ(pick.ListCount(), 2);
    EXPECT_EQ(pick.List(0), "B1");
    EXPECT_EQ(pick.List(1), "B2");
    EXPECT_EQ(pick.ListIndex(), -1);
    EXPECT_TRUE(pick.Text().isEmpty());
    EXPECT_TRUE(msgs.requests.isEmpty());
}

// The next code follows the program's own codes (below kFirstMakerBarcode):
// a maker's code (EAN-8 and longer) never moves it on.
TEST_F(BatchListsTest, NextBarcodeFollowsTheProgramsOwnCodesNeverBelow100) {
    MsgRecorder msgs;
    addProduct(conn(), {.code = "P1"});
    struct Case {
        QList<qint64> codes;
        const char* expected;
    } cases[] = {
        {{}, "100"},          {{5, 98}, "100"},           {{99}, "100"},
        {{100}, "101"},       {{999, 1000, 7}, "1001"},   {{123456}, "123457"},
        {{123456, 8901234567890, 10000000}, "123457"},    {{40170725}, "100"},
        {{9999998}, "9999999"},
    };
    for (const Case& c : cases) {
        conn().execute("DELETE FROM productbatch");
        int n = 0;
        for (qint64 code : c.codes)
            addBatch(conn(), {.product = "P1", .batch = QString("B%1").arg(n++), .barcode = qlonglong(code)});
        addBatch(conn(), {.product = "P1", .batch = "NOCODE"});  // no bar code
        EXPECT_EQ(GiveNextBarcode(conn()), c.expected);
    }
    // A maker's EAN-8 that starts with 0 stands below the program's range by
    // its number, and never moves the numbering on.
    conn().execute("DELETE FROM productbatch");
    addBatch(conn(), {.product = "P1", .batch = "OWN", .barcode = qlonglong(150)});
    addBatch(conn(), {.product = "P1", .batch = "EAN8", .barcode = qlonglong(1234565)});
    conn().execute("UPDATE productbatch SET BarcodeDigits = 8 WHERE batchcode = 'EAN8'");
    EXPECT_EQ(GiveNextBarcode(conn()), "151");
    EXPECT_TRUE(msgs.requests.isEmpty());
    // The program's own codes used up: no code is given twice.
    addBatch(conn(), {.product = "P1", .batch = "LAST", .barcode = qlonglong(kFirstMakerBarcode - 1)});
    EXPECT_THROW(nextBarcodeNumber(conn()), ProgramError);
}

// A text of digits is a bar code: eight digits or more a maker's, kept with
// the zeros it starts with; fewer one of the program's own numbers, whose
// labels print at least five digits. Makers' codes of one number are one code,
// a maker's and the program's number of one value two.
TEST(BarcodeOfDigitsTest, MakersCodesKeepTheirDigits) {
    const struct {
        const char* text;
        qint64 number;  // 0: no bar code
        int digits;
        bool makers;
        const char* written;
    } cases[] = {
        {"8901234567890", 8901234567890, 0, true, "8901234567890"},
        {"036000291452", 36000291452, 12, true, "036000291452"},     // UPC-A
        {"0036000291452", 36000291452, 13, true, "0036000291452"},   // the same as EAN-13
        {"01234565", 1234565, 8, true, "01234565"},                  // EAN-8 below the program's range
        {"40170725", 40170725, 0, true, "40170725"},
        {" 00106 ", 106, 0, false, "106"},                           // the program's label of 106
        {"1234565", 1234565, 0, false, "1234565"},
        {"99999999999999", 99999999999999, 0, true, "99999999999999"},
        {"00000000000001", 1, 14, true, "00000000000001"},
        {"100000000000000", 0, 0, false, ""}, {"0000", 0, 0, false, ""}, {"12345x", 0, 0, false, ""},
        {"", 0, 0, false, ""},               {"-5", 0, 0, false, ""},   {"12 34", 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Barcode> b = barcodeOfDigits(QString::fromLatin1(c.text));
        ASSERT_EQ(b.has_value(), c.number != 0);
        if (!b) continue;
        EXPECT_EQ(b->number, c.number);
        EXPECT_EQ(b->digits, c.digits);
        EXPECT_EQ(b->isMakers(), c.makers);
        EXPECT_EQ(b->text(), QString::fromLatin1(c.written));
    }
    EXPECT_EQ(*barcodeOfDigits("036000291452"), *barcodeOfDigits("0036000291452"));
    EXPECT_FALSE(*barcodeOfDigits("01234565") == *barcodeOfDigits("1234565"));
    EXPECT_EQ(storedBarcode(QVariant(qlonglong(36000291452)), 12)->text(), "036000291452");
    EXPECT_FALSE(storedBarcode(QVariant(), 0));
}

TEST_F(BatchListsTest, NameCachesLoadThroughTheConnectionOrStayAloneWhenMissing) {
    MsgRecorder msgs;
    registerLookupLists({}, {});
    sbLoadNameCaches(conn());  // no look-up library: nothing to do
    QLineEdit box;
    box.setObjectName("txtProduct");
    sbAutoComplete(box, 10, 20);
    EXPECT_TRUE(box.text().isEmpty());

    registerFakes();
    sbLoadNameCaches(conn());
    EXPECT_EQ(log, QStringList({"P.setConnection conn", "P.Loaditems Product PCode PName", "L.setConnection conn",
                                "L.Loaditems Accountledger Ledcode Ledname"}));
    // A failing product load is shown and the ledger list is not loaded.
    log.clear();
    products->failLoad = true;
    sbLoadNameCaches(conn());
    EXPECT_EQ(log, QStringList({"P.setConnection conn"}));
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].title, "Corvena");
    EXPECT_EQ(msgs.requests[0].icon, MsgBox::Information);
    EXPECT_EQ(msgs.requests[0].text, damagedCompanyText("Product"));
}

TEST_F(BatchListsTest, ProductInfoAddsOrUpdatesTheListedProductsThatExist) {
    registerFakes();
    conn().execute("INSERT INTO shelfdetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Top shelf')");
    conn().execute("INSERT INTO genericnames (GenericID, GenericName) VALUES ('G1', 'Paracetamol')");
    addProduct(conn(), {.code = "A1", .stock = 12.5, .shelf = "S1", .generic = "G1"});
    addProduct(conn(), {.code = "B2", .stock = 0, .shelf = "NOSHELF"});
    addProduct(conn(), {.code = "C3", .stock = 7});
    addBatch(conn(), {.product = "A1", .batch = "B1", .stock = 12.5});
    addBatch(conn(), {.product = "C3", .batch = "B1", .stock = 7});
    BooksCheck::standOpeningStock(conn());
    gProductCache();
    sbLoadProductInfo(conn(), "A1','B2','GONE", true);
    EXPECT_EQ(log, QStringList({"P.AddItem B2|Name of B2|||0", "P.AddItem A1|Name of A1|Top shelf|Paracetamol|12.5"}));
    log.clear();
    sbLoadProductInfo(conn(), "C3", false);
    EXPECT_EQ(log, QStringList({"P.UpdateItem C3|Name of C3|||7"}));
    EXPECT_EQ(splitProductCodeList("O'Neil','X"), QStringList({"O'Neil", "X"}));
}

TEST_F(BatchListsTest, AutoCompleteOpensTheListNamedByTheEmptyBox) {
    registerFakes();
    gProductCache();
    gLedgerCache();
    QLineEdit box;
    struct Case {
        const char* name;
        const char* text;
        QVariant picked;
        QStringList calls;
        const char* result;
    } cases[] = {
        {"txtProduct", "", "Crocin", {"P.MoveMe 10 20 1000", "P.Show"}, "Crocin"},
        {"TXTPRODUCT", "  ", QVariant(), {"P.MoveMe 10 20 1000", "P.Show"}, ""},  // left with Esc
        {"txtLedger", "", "Cash", {"L.MoveMe 10 20 1700", "L.Show"}, "Cash"},
        {"txtProduct", "typed", "Crocin", {}, "typed"},
        {"txtOther", "", "Crocin", {}, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        products->selected = ledgers->selected = c.picked;
        box.setObjectName(c.name);
        box.setText(c.text);
        sbAutoComplete(box, 10, 20, 555);
        EXPECT_EQ(log, c.calls) << c.name;
        EXPECT_EQ(box.text(), c.result) << c.name;
    }
}

TEST_F(BatchListsTest, TypedCodeNamesAProductOrABarCodesBatch) {
    const QDate today(2024, 6, 15);
    addProduct(conn(), {.code = "P1"});
    addBatch(conn(), {.product = "P1", .batch = "LIVE", .expiry = QDate(2024, 8, 31), .barcode = 1001});
    addBatch(conn(), {.product = "P1", .batch = "LASTDAY", .expiry = today, .barcode = 1002});
    addBatch(conn(), {.product = "P1", .batch = "OLD", .expiry = today.addDays(-1), .barcode = 1003});
    addBatch(conn(), {.product = "GONE", .batch = "ORPHAN", .barcode = 1004});
    addBatch(conn(), {.product = "P1", .batch = "MAKER", .expiry = QDate(2024, 8, 31), .barcode = qlonglong(8901234567890)});

    const std::optional<ProductCodeName> p = productOfCode(conn(), "P1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->code, "P1");
    EXPECT_EQ(p->name, "Name of P1");
    EXPECT_FALSE(productOfCode(conn(), "P2"));
    EXPECT_FALSE(productOfCode(conn(), "1001"));  // a bar code is no product code

    // The program's own 1234565 beside a maker's EAN-8 01234565, and a UPC-A.
    addBatch(conn(), {.product = "P1", .batch = "OWN7", .barcode = qlonglong(1234565)});
    addBatch(conn(), {.product = "P1", .batch = "EAN8", .barcode = qlonglong(1234565)});
    addBatch(conn(), {.product = "P1", .batch = "UPCA", .barcode = qlonglong(36000291452)});
    conn().execute("UPDATE productbatch SET BarcodeDigits = 8 WHERE batchcode = 'EAN8'");
    conn().execute("UPDATE productbatch SET BarcodeDigits = 12 WHERE batchcode = 'UPCA'");

    const struct {
        const char* scanned;
        std::optional<QDate> notExpiredOn;
        const char* batch;  // null: none found
        bool named;
    } cases[] = {
        {"1001", today, "LIVE", true},       {"01001", today, "LIVE", true},  // as the program's label prints it
        {"1002", today, "LASTDAY", true},    // expiring that day still counts
        {"1003", today, nullptr, false},     {"1003", std::nullopt, "OLD", true},  // expired: found only without the day
        {"1004", std::nullopt, "ORPHAN", false},  // the product is gone
        {"9999", std::nullopt, nullptr, false},   {"0", std::nullopt, nullptr, false},
        {"1001x", std::nullopt, nullptr, false},  // no bar code
        {"8901234567890", today, "MAKER", true},  // a maker's thirteen-digit code
        {"1234565", std::nullopt, "OWN7", true},  {"01234565", std::nullopt, "EAN8", true},
        {"036000291452", std::nullopt, "UPCA", true}, {"0036000291452", std::nullopt, "UPCA", true},
        {"36000291452", std::nullopt, "UPCA", true},  // makers' codes of one number are one code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanned);
        const std::optional<BarcodeBatch> b = batchOfBarcode(conn(), QString::fromLatin1(c.scanned), c.notExpiredOn);
        if (!c.batch) {
            EXPECT_FALSE(b);
            continue;
        }
        ASSERT_TRUE(b);
        EXPECT_EQ(b->batchCode, c.batch);
        EXPECT_EQ(b->product.has_value(), c.named);
        EXPECT_EQ(b->productCode, c.named ? "P1" : "GONE");
        if (b->product) {
            EXPECT_EQ(b->product->name, "Name of P1");
        }
    }
    EXPECT_EQ(batchOfBarcode(conn(), QStringLiteral("1001"))->expiry, QDate(2024, 8, 31));

    // A code box: a product's code first, then a text of digits as a bar code;
    // where "0" starts a bar code, such a text is never a product's code.
    addProduct(conn(), {.code = "01001"});
    addProduct(conn(), {.code = "1002"});
    const struct {
        const char* text;
        CodeBoxRule rule;
        const char* product;  // the product found, else
        const char* batch;    // the batch of its bar code, else neither
    } boxes[] = {
        {"P1", CodeBoxRule::ProductFirst, "P1", nullptr},
        {"1002", CodeBoxRule::ProductFirst, "1002", nullptr},
        {"1001", CodeBoxRule::ProductFirst, nullptr, "LIVE"},
        {"01001", CodeBoxRule::ProductFirst, "01001", nullptr},
        {"01001", CodeBoxRule::ZeroIsBarcode, nullptr, "LIVE"},
        {"1002", CodeBoxRule::ZeroIsBarcode, "1002", nullptr},
        {"8901234567890", CodeBoxRule::ZeroIsBarcode, nullptr, "MAKER"},
        {"P9", CodeBoxRule::ProductFirst, nullptr, nullptr},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.text);
        const CodeBoxFind f = findTypedCode(conn(), QString::fromLatin1(c.text), std::nullopt, c.rule);
        EXPECT_EQ(f.product ? f.product->code : QString(), QString::fromLatin1(c.product ? c.product : ""));
        EXPECT_EQ(f.batch ? f.batch->batchCode : QString(), QString::fromLatin1(c.batch ? c.batch : ""));
    }
}

TEST_F(BatchListsTest, BatchFiguresAreReadAsStored) {
    addProduct(conn(), {.code = "P1"});
    addBatch(conn(), {.product = "P1", .batch = "B1", .expiry = QDate(2026, 3, 31), .cf = 10, .mrp = "125.5",
                      .salesRate = "99.9999", .purRate = "80.25", .packing = "10 x 1"});
    addBatch(conn(), {.product = "P1", .batch = "B2"});

    const std::optional<BatchFigures> b = batchFigures(conn(), "P1", "B1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->expiry, QDate(2026, 3, 31));
    EXPECT_EQ(b->cf, 10);
    EXPECT_EQ(b->mrp, Money::fromText("125.5"));
    EXPECT_EQ(b->salesRate, Money::fromText("99.9999")) << "rates come exact";
    EXPECT_EQ(b->purRate, Money::fromText("80.25"));
    EXPECT_EQ(b->packing, "10 x 1");
    EXPECT_EQ(batchFigures(conn(), "P1", "B2")->packing, QString()) << "no packing stored";
    EXPECT_FALSE(batchFigures(conn(), "P1", "B3"));
    EXPECT_FALSE(batchFigures(conn(), "P2", "B1")) << "a batch code of another product";
}
