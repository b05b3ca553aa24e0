// An import holds its records a group at a time: they are read as the import
// reaches them, and what its records took is asked of the server, so its
// memory does not grow with the sheet.

#include "ImportFixture.h"

#include "libs/import/ImportText.h"
#include "libs/import/StockImports.h"

#include <algorithm>

class RecordStreamTest : public ImportFixture {};

// The product and opening-stock workers over a source of 3,000 records (three
// groups at least): no record is read more than a group ahead of those the
// import has finished, and a repeat of a record groups back is still
// refused, naming its row.
TEST_F(RecordStreamTest, RecordsAreReadAGroupAheadAtMostAndRepeatsFarBackAreStillFound) {
    const struct {
        const char* what;
        std::function<ImportTargets()> targets;
        std::function<void(ImportRun&)> worker;
        int group;
        const char* repeat; // the last record's reason
    } cases[] = {
        {"Product", StockImports::productTargets, StockImports::importProducts, StockImports::kProductGroup,
         "pcode \"P1\" repeats the pcode of row 2 of the sheet"},
        {"Stock", StockImports::openingStockTargets,
         [](ImportRun& r) { StockImports::importOpeningStock(r, QDate(2026, 4, 1)); }, StockImports::kOpeningStockGroup,
         "batchcode \"B1\" repeats the batchcode of row 2 of the sheet"},
    };
    QTemporaryDir logs;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three groups at least, so the repeat is groups back.
        const int kRecords = std::max(3000, 3 * c.group);
        SheetShape shape;
        shape.fields = {QStringLiteral("pcode"), QStringLiteral("pname"), QStringLiteral("gpname"),
                        QStringLiteral("batchcode"), QStringLiteral("ops")};
        shape.fieldTypes = {ImportText::kTextField, ImportText::kTextField, ImportText::kTextField,
                            ImportText::kTextField, ImportText::kDoubleField};
        shape.records = kRecords;
        const QString prefix = QStringLiteral("%1%2").arg(QLatin1String(c.what).left(1)).arg(++n);
        ImportRun* running = nullptr;
        int given = 0, mostAhead = 0;
        // The last record names the first one's product (and batch) again.
        const RecordSource source = [&](int& sheetRow, QVariantList& cells) {
            if (given >= kRecords) return false;
            const int i = ++given == kRecords ? 1 : given;
            sheetRow = given + 1;
            cells = {prefix.left(1) + QString::number(i), QStringLiteral("%1 Stream %2").arg(prefix).arg(i),
                     QStringLiteral("General"), QStringLiteral("B1"), 1.0};
            mostAhead = std::max(mostAhead, given - running->committed() - int(running->refused().count()));
            return true;
        };
        ImportLog log;
        ASSERT_TRUE(log.open(logs.filePath(QLatin1String(c.what) + QStringLiteral(".log"))));
        ColumnMap map{QStringList{}};
        for (const QString& f : shape.fields) map << QStringList{QString(), f, f};
        if (c.what == QLatin1String("Product")) map.resize(4); // code, name and group
        ImportRun run(conn(), shape, ImportRun::resolve(conn(), map, shape, c.targets(), QLatin1String(c.what)), log,
                      source);
        running = &run;
        c.worker(run);
        EXPECT_FALSE(run.stopped()) << run.stop()->message().toStdString();
        EXPECT_EQ(run.committed(), kRecords - 1);
        ASSERT_EQ(run.refused().count(), 1);
        EXPECT_EQ(run.refused().rows()[0].sheetRow, kRecords + 1);
        EXPECT_EQ(run.refused().rows()[0].reason, QString::fromUtf8(c.repeat));
        EXPECT_LE(mostAhead, c.group);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE ?"), {prefix + QStringLiteral(" Stream %")}),
                  kRecords - 1);
    }
}
