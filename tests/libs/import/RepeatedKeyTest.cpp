// A code or name that an earlier row of the sheet took refuses the later row
// alone, naming the sheet's column, the field's caption, the cell's text and
// the row that took it first, in every import kind and across the groups the
// product and opening-stock imports write in; and no run of a group again,
// however its writes answer, goes on for ever or past the caller's cancel.

#include "ImportFixture.h"

#include "core/db/DbError.h"
#include "core/db/SaveTransaction.h"
#include "libs/import/ImportText.h"
#include "libs/import/StockImports.h"

#include <chrono>

namespace {

using Row = QVariantList;
using namespace std::chrono_literals;

} // namespace

class RepeatedKeyTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        captions = {{QStringLiteral("pcode"), QStringLiteral("Product Code")},
                    {QStringLiteral("pname"), QStringLiteral("Product Name")},
                    {QStringLiteral("batchcode"), QStringLiteral("Batch No")},
                    {QStringLiteral("gpcode"), QStringLiteral("Group Code")},
                    {QStringLiteral("gpname"), QStringLiteral("Group Name")}};
    }
};

// The sheets a new user tried: three rows whose second repeats the first's
// code (or name), and a sheet whose repeat falls on the two sides of a group's
// end. Each import ends, refuses the repeat alone and stores the rest.
TEST_F(RepeatedKeyTest, ARepeatIsRefusedAloneNamingTheRowThatTookItFirst) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('RKB', 'Repeat Batches', '1')"));
    const QVariantList productHeader{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group")};
    const ColumnMap productMap = mapOf({{"Code", "pcode"}, {"Name", "pname"}, {"Group", "gpname"}});
    // A sheet of `n` products named after `tag`, record `at` repeating the code of the one before it.
    const auto products = [&](const QString& tag, int n, int at) {
        QList<Row> sheet{productHeader};
        for (int i = 0; i < n; ++i)
            sheet << Row{QStringLiteral("%1%2").arg(tag).arg(i == at ? at - 1 : i),
                         QStringLiteral("%1 product %2").arg(tag).arg(i), QStringLiteral("General")};
        return sheet;
    };
    const QVariantList stockHeader{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"),
                                   QStringLiteral("Batch"), QStringLiteral("Qty")};
    const ColumnMap stockMap =
        mapOf({{"Code", "pcode"}, {"Name", "pname"}, {"Group", "gpname"}, {"Batch", "batchcode"}, {"Qty", "ops"}});
    QList<Row> stock{stockHeader};
    for (int i = 0; i < 252; ++i)
        stock << Row{QStringLiteral("RKS"), QStringLiteral("Repeat Stock"), QStringLiteral("General"),
                     QStringLiteral("S%1").arg(i == 250 ? 249 : i), 1.0};
    const struct {
        const char* what;
        Method method;
        QList<Row> sheet;
        ColumnMap map;
        QString refused; // "row: name: reason"
        int taken;
    } cases[] = {
        {"code",
         &DependProcessers::ImportProducts,
         {productHeader,
          {QStringLiteral("BS31"), QStringLiteral("Bisect 3 first"), QStringLiteral("General")},
          {QStringLiteral("BS31"), QStringLiteral("Bisect three repeats"), QStringLiteral("General")},
          {QStringLiteral("BS33"), QStringLiteral("Bisect 3 last"), QStringLiteral("General")}},
         productMap,
         QStringLiteral("3: Bisect three repeats: Code \"BS31\" repeats the Product Code of row 2 of the sheet"),
         2},
        {"name",
         &DependProcessers::ImportProducts,
         {productHeader,
          {QStringLiteral("BS61"), QStringLiteral("Bisect 6 first"), QStringLiteral("General")},
          {QStringLiteral("BS62"), QStringLiteral("bisect 6 FIRST"), QStringLiteral("General")},
          {QStringLiteral("BS63"), QStringLiteral("Bisect 6 last"), QStringLiteral("General")}},
         productMap,
         QStringLiteral("3: bisect 6 FIRST: Name \"bisect 6 FIRST\" repeats the Product Name of row 2 of the sheet"),
         2},
        {"code across the product groups",
         &DependProcessers::ImportProducts,
         products(QStringLiteral("RKG"), StockImports::kProductGroup + 2, StockImports::kProductGroup),
         productMap,
         QStringLiteral("%1: RKG product %2: Code \"RKG%3\" repeats the Product Code of row %4 of the sheet")
             .arg(StockImports::kProductGroup + 2)
             .arg(StockImports::kProductGroup)
             .arg(StockImports::kProductGroup - 1)
             .arg(StockImports::kProductGroup + 1),
         StockImports::kProductGroup + 1},
        {"batch across the opening-stock groups",
         &DependProcessers::ImportOS,
         stock,
         stockMap,
         QStringLiteral("252: Repeat Stock: Batch \"S249\" repeats the Batch No of row 251 of the sheet"),
         251},
        {"batch of a stored product",
         &DependProcessers::ImportBatch,
         {{QStringLiteral("Code"), QStringLiteral("Batch")},
          {QStringLiteral("RKB"), QStringLiteral("K1")},
          {QStringLiteral("RKB"), QStringLiteral("k1")},
          {QStringLiteral("RKB"), QStringLiteral("K2")}},
         mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}}),
         QStringLiteral("3: k1: Batch \"k1\" repeats the Batch No of row 2 of the sheet"),
         2},
        {"batch of an empty code",
         &DependProcessers::ImportBatch,
         {{QStringLiteral("Code"), QStringLiteral("Batch")},
          {QStringLiteral("RKB"), QStringLiteral(" ")},
          {QStringLiteral("RKB"), QStringLiteral(" ")},
          {QStringLiteral("RKB"), QStringLiteral("K3")}},
         mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}}),
         QStringLiteral("3:  : Batch \"\" repeats the Batch No of row 2 of the sheet"),
         2},
        {"product group's code",
         &DependProcessers::ImportProductGr,
         {{QStringLiteral("Code"), QStringLiteral("Name")},
          {QStringLiteral("G91"), QStringLiteral("Ninety One")},
          {QStringLiteral("G91"), QStringLiteral("Ninety One Again")},
          {QStringLiteral("G92"), QStringLiteral("Ninety Two")}},
         mapOf({{"Code", "gpcode"}, {"Name", "gpname"}}),
         QStringLiteral("3: Ninety One Again: Code \"G91\" repeats the Group Code of row 2 of the sheet"),
         2},
        // The code the case before stored: refused alone, not by the server's key.
        {"product group's stored code",
         &DependProcessers::ImportProductGr,
         {{QStringLiteral("Code"), QStringLiteral("Name")},
          {QStringLiteral("G91"), QStringLiteral("Ninety One Once More")},
          {QStringLiteral("G93"), QStringLiteral("Ninety Three")}},
         mapOf({{"Code", "gpcode"}, {"Name", "gpname"}}),
         QStringLiteral("2: Ninety One Once More: group code already exists"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Watchdog bound(120s, std::string("the import of a repeated ") + c.what);
        DependProcessers& d = run(c.method, c.sheet, c.map);
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(refusedRows(), QStringList{c.refused});
        EXPECT_EQ(d.added(), c.taken);
    }
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT pCode FROM product WHERE pCode LIKE 'BS%' ORDER BY pCode")),
              (QStringList{"BS31", "BS33", "BS61", "BS63"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode LIKE 'RKG%'")), StockImports::kProductGroup + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'RKG1001'")).toString(),
              QStringLiteral("RKG product 1001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Stock FROM product WHERE pCode = 'RKS'")).toString(), QStringLiteral("251.000"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT GpCode, GpName FROM productgroup WHERE GpCode LIKE 'G9%' ORDER BY GpCode")),
              (QStringList{"G91|Ninety One", "G92|Ninety Two", "G93|Ninety Three"}));
}

// Workers whose group never stands, each run through ImportRun as the
// imports run it: every run again is bounded, and the caller's cancel is
// heard inside a group and between its runs. The import ends, refusing, and
// nothing of the group stands.
TEST_F(RepeatedKeyTest, EveryRunAgainIsBoundedAndACancelIsHeardInsideAGroup) {
    SheetShape shape;
    shape.fields = {QStringLiteral("pname")};
    shape.fieldTypes = {ImportText::kTextField};
    shape.records = 40;
    QTemporaryDir logs;
    const struct {
        const char* what;
        bool lookFirst;     // the group's writes always ask to look first
        bool lockRace;      // its writes always lose a lock race
        int cancelAtRecord; // the caller cancels once the work reaches it (-1: never)
        const char* says;   // what the stop says
        int asked;          // the group's runs
    } cases[] = {
        {"always asks to look first", true, false, -1, "after 2 runs looking first", 3},
        // The group's attempts, then its first record's alone.
        {"always loses its lock race", false, true, -1, "The import stopped at row 2 of the sheet", 2 * kSaveAttempts},
        {"cancelled within the group", false, false, 7, "The import was cancelled at row 2 of the sheet", 1},
        {"cancelled while it looks again", true, false, 45, "The import was cancelled at row 2 of the sheet", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Watchdog bound(60s, std::string("a run whose group ") + c.what);
        int given = 0, worked = 0, runs = 0;
        const RecordSource source = [&](int& sheetRow, QVariantList& cells) {
            if (given >= shape.records) return false;
            sheetRow = ++given + 1;
            cells = {QStringLiteral("Never %1").arg(given)};
            return true;
        };
        ImportLog log;
        ASSERT_TRUE(log.open(logs.filePath(QStringLiteral("run.log"))));
        ImportRun run(conn(), shape,
                      ImportRun::resolve(conn(), mapOf({{"pname", "pname"}}), shape, StockImports::productTargets(),
                                         QStringLiteral("Product")),
                      log, source);
        run.proceed = [&](int, int) { return c.cancelAtRecord < 0 || worked < c.cancelAtRecord; };
        RecordWork work;
        work.body = [&](int) -> std::optional<RowRefusal> {
            ++worked;
            return std::nullopt;
        };
        work.begins = [&](int, int) { ++runs; };
        work.flush = [&] {
            if (c.lookFirst) throw LookFirst{};
            if (c.lockRace) throw DbException(DbError{1213, QStringLiteral("Deadlock found when trying to get lock"), {}});
        };
        const auto started = std::chrono::steady_clock::now();
        run.runRecords(work, 25);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
        ASSERT_TRUE(run.stopped());
        EXPECT_TRUE(run.stop()->message().contains(QString::fromUtf8(c.says))) << run.stop()->message().toStdString();
        EXPECT_EQ(runs, c.asked);
        EXPECT_EQ(run.committed(), 0);
        EXPECT_EQ(run.cancelledAt(), c.cancelAtRecord < 0 ? 0 : 2);
    }
}

// A cell that does not fit its field is refused in the user's words: the
// sheet's column, the cell's text and the field's caption, in the
// opening-stock import's date check and a number column; the batch import's
// date check gives its own reason.
TEST_F(RepeatedKeyTest, ACellRefusalNamesTheColumnTheCaptionAndTheText) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('RKD', 'Dated Drops', '1')"));
    captions.insert(QStringLiteral("expirydate"), QStringLiteral("Expiry Date"));
    captions.insert(QStringLiteral("minlmt"), QStringLiteral("Min Limit"));
    const struct {
        const char* what;
        Method method;
        QList<Row> sheet;
        ColumnMap map;
        QStringList refused;
    } cases[] = {
        {"batch dates",
         &DependProcessers::ImportBatch,
         {{QStringLiteral("Code"), QStringLiteral("Batch"), QStringLiteral("Expiry")},
          {QStringLiteral("RKD"), QStringLiteral("D1"), QStringLiteral("31/02/2028")},
          {QStringLiteral("RKD"), QStringLiteral("D2"), QStringLiteral("not a date")},
          {QStringLiteral("RKD"), QStringLiteral("D3"), QDate(2028, 2, 29)}},
         mapOf({{"Code", "pcode"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}}),
         // The batch import's own reason for a date it cannot read.
         {QStringLiteral("2: D1: Invalid Expiry Date format"), QStringLiteral("3: D2: Invalid Expiry Date format")}},
        {"opening-stock dates",
         &DependProcessers::ImportOS,
         {{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Batch"), QStringLiteral("Expiry")},
          {QStringLiteral("Dated Drops"), QStringLiteral("General"), QStringLiteral("E1"), QStringLiteral("31/02/2028")},
          {QStringLiteral("Dated Drops"), QStringLiteral("General"), QStringLiteral("E2"), QDate(2028, 2, 29)}},
         mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"Batch", "batchcode"}, {"Expiry", "expirydate"}}),
         {QStringLiteral("2: Dated Drops: Expiry \"31/02/2028\" is not a date: Expiry Date takes a date")}},
        {"a number",
         &DependProcessers::ImportProducts,
         {{QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("min_limit")},
          {QStringLiteral("Limited Drops"), QStringLiteral("General"), QStringLiteral("abc")},
          {QStringLiteral("Limited Syrup"), QStringLiteral("General"), QStringLiteral("12")}},
         mapOf({{"Name", "pname"}, {"Group", "gpname"}, {"min_limit", "minlmt"}}),
         {QStringLiteral("2: Limited Drops: min_limit \"abc\" is not a number: Min Limit takes a number")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DependProcessers& d = run(c.method, c.sheet, c.map);
        EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
        EXPECT_EQ(refusedRows(), c.refused);
        EXPECT_EQ(d.added() + d.updated(), int(c.sheet.size()) - 1 - int(c.refused.size()));
    }
}
