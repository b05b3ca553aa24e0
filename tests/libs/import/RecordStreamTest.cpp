// An import holds its records a group at a time: they are read as the import
// reaches them (the next group's while the server writes the group before),
// and what its records took is asked of the server, so its memory does not
// grow with the sheet.

#include "ImportFixture.h"

#include "libs/import/ImportText.h"
#include "libs/import/StockImports.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

class RecordStreamTest : public ImportFixture {};

// The product and opening-stock workers over a source of 3,000 records (three
// groups at least): no record is read more than two groups ahead of those the
// import has finished (the running group's and the next, read as the running
// one is written), and a repeat of a record groups back is still refused,
// naming its row.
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
        EXPECT_LE(mostAhead, 2 * c.group);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName LIKE ?"), {prefix + QStringLiteral(" Stream %")}),
                  kRecords - 1);
    }
}

// The next group's records are read while the group before is worked and
// written (a record for each of its records, before its commit), one group
// ahead at most. What stops that reading (a sheet that
// cannot be read further, the reading cancelled) lets the group being written
// stand whole and stops the import at the row it met, as the next group's own
// reading would: nothing of the next group is written and the message names
// the row, and the group's first row as the first not saved (its rows read
// before the stop are not saved either). A record of the next group that is
// refused, or fails, is told at its own row once its group runs; Cancel
// between groups stops at the next group's first row at once.
TEST_F(RecordStreamTest, TheNextGroupIsReadAsTheGroupBeforeIsWrittenAndWhatStopsItsReadingStopsItThere) {
    constexpr int kGroup = 5, kRecords = 15;
    SheetShape shape;
    shape.fields = {QStringLiteral("pname")};
    shape.fieldTypes = {ImportText::kTextField};
    shape.records = kRecords;
    conn().execute(QStringLiteral("CREATE TEMPORARY TABLE stream_rows (sheetRow INT NOT NULL) ENGINE=InnoDB"));
    QTemporaryDir logs;
    enum class Stop { None, ReadFails, ReadCancelled };
    const struct {
        const char* what;
        Stop reading;      // what the source meets at record `at`
        int at;            // the record (from 0) the source, or the work, meets it at
        bool refused;      // the work refuses record `at` (else, with no reading stop, it fails there)
        bool cancelled;    // Cancel is asked between the first and second groups
        int committed;     // the records saved
        const char* says;  // the start of what the stop says (none: the import ends)
        int cancelledAt;
    } cases[] = {
        {"the reading fails in the next group", Stop::ReadFails, 7, false, false, kGroup,
         "The sheet could not be read past its row 8: the disk gave up\nNothing from its row 7 on was saved; the rows "
         "before it were.",
         0},
        {"the reading is cancelled in the next group", Stop::ReadCancelled, 7, false, false, kGroup,
         "The import was cancelled at row 7 of the sheet", 7},
        {"a record of the next group is refused", Stop::None, 6, true, false, kRecords - 1, nullptr, 0},
        {"a record of the next group fails", Stop::None, 6, false, false, 6,
         "The import stopped at row 8 of the sheet (Row 8): the row's writes failed", 0},
        {"Cancel between the groups", Stop::None, -1, false, true, kGroup, "The import was cancelled at row 7 of the sheet",
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Watchdog bound(60s, std::string("a run where ") + c.what);
        conn().execute(QStringLiteral("DELETE FROM stream_rows"));
        int asked = 0, committed = 0, askedAtFirstCommit = -1;
        QList<int> askedAsWorked; // the records read as each of the first group's is worked
        const RecordSource source = [&](int& sheetRow, QVariantList& cells) {
            if (asked >= kRecords) return false;
            const int record = asked++;
            if (record == c.at && c.reading == Stop::ReadFails) throw ImportError(QStringLiteral("the disk gave up"));
            if (record == c.at && c.reading == Stop::ReadCancelled) throw ImportCancelled(QStringLiteral("sheet.xlsx"));
            sheetRow = record + 2;
            cells = {QStringLiteral("Row %1").arg(record + 2)};
            return true;
        };
        ImportLog log;
        ASSERT_TRUE(log.open(logs.filePath(QStringLiteral("run.log"))));
        ImportRun run(conn(), shape,
                      ImportRun::resolve(conn(), mapOf({{"pname", "pname"}}), shape, StockImports::productTargets(),
                                         QStringLiteral("Product")),
                      log, source);
        std::chrono::steady_clock::time_point cancelled{};
        run.proceed = [&](int done, int) {
            if (!c.cancelled || done < kGroup) return true;
            if (cancelled == std::chrono::steady_clock::time_point{}) cancelled = std::chrono::steady_clock::now();
            return false;
        };
        run.afterCommit = [&] {
            if (++committed == 1) askedAtFirstCommit = asked;
        };
        RecordWork work;
        work.body = [&](int r) -> std::optional<RowRefusal> {
            if (r < kGroup) askedAsWorked << asked;
            run.rowName = run.cell(r, run.map[0]).toString();
            if (r == c.at && c.reading == Stop::None) {
                if (c.refused) return RowRefusal{run.rowName, QStringLiteral("refused for the test"), {}};
                throw std::runtime_error("the row's writes failed");
            }
            conn().execute(QStringLiteral("INSERT INTO stream_rows (sheetRow) VALUES (?)"), {run.sheetRow(r)});
            return std::nullopt;
        };
        run.runRecords(work, kGroup);
        if (cancelled != std::chrono::steady_clock::time_point{}) {
            EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 400ms);
        }
        // The second group was read a record for each of the first group's
        // as they were worked (until its reading stopped), all of it before
        // the first group's commit, and no further.
        const int askedAtMost = c.reading == Stop::None ? kRecords : c.at + 1;
        QList<int> readAhead;
        for (int r = 0; r < kGroup; ++r) readAhead << std::min(kGroup + r + 1, askedAtMost);
        EXPECT_EQ(askedAsWorked, readAhead);
        EXPECT_EQ(askedAtFirstCommit, std::min(2 * kGroup, askedAtMost));
        EXPECT_LE(asked, c.cancelled ? 2 * kGroup : kRecords);
        EXPECT_EQ(run.committed(), c.committed);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM stream_rows")), c.committed);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM stream_rows WHERE sheetRow > ?"), {kGroup + 1}),
                  c.committed - kGroup);
        EXPECT_EQ(run.stopped(), c.says != nullptr);
        if (c.says) {
            EXPECT_TRUE(run.stop()->message().startsWith(QString::fromUtf8(c.says))) << run.stop()->message().toStdString();
        }
        EXPECT_EQ(run.cancelledAt(), c.cancelledAt);
        ASSERT_EQ(run.refused().count(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(run.refused().rows()[0].sheetRow, c.at + 2);
            EXPECT_EQ(run.refused().rows()[0].reason, QStringLiteral("refused for the test"));
        }
    }
    conn().execute(QStringLiteral("DROP TEMPORARY TABLE stream_rows"));
}
