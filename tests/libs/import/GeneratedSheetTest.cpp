// Every import kind over sheets drawn from a seed: repeated codes and names,
// blank key cells and cells that fit no field at random rows, many of them at
// the two sides of the groups the product and opening-stock imports write in.
// Each import runs to its end within its bound, each row stands or falls
// alone, and the closing box's counts are the sheet's. A failing seed is
// printed; IMPORT_SHEET_SEEDS (seeds parted by commas) replays it, or draws
// others for a longer run by hand.

#include "ImportFixture.h"

#include "libs/import/ImportReport.h"
#include "libs/import/StockImports.h"

#include <QSet>

#include <chrono>
#include <random>

namespace {

using Row = QVariantList;
using namespace std::chrono_literals;

QList<quint32> seeds() {
    const QByteArray given = qgetenv("IMPORT_SHEET_SEEDS");
    if (given.isEmpty()) return {11, 2027, 31337, 424242, 77, 90210};
    QList<quint32> out;
    for (const QByteArray& s : given.split(',')) out << s.trimmed().toUInt();
    return out;
}

// One import kind as the generator fills its sheet: its columns (each header
// its target), which of them is the code and the name (-1: none), a fixed
// cell of each other column, the column a blank refuses (-1: none) and the
// column with the text that fits it not (-1: none).
struct Kind {
    const char* what;
    void (DependProcessers::*method)();
    QStringList columns;
    int code, name;
    QVariantList fixed;
    int blank;
    int bad;
    QString badText;
    int rows;
    int group;              // the rows an import writes together (1: one at a time)
    bool codeRepeats = true; // a repeated code alone refuses (else the code and name repeat together)
    QString prefix;          // the kind's codes: short, the masters' codes are
};

enum class Event { None, RepeatCode, RepeatName, Blank, Bad };

} // namespace

class GeneratedSheetTest : public ImportFixture {};

TEST_F(GeneratedSheetTest, EveryKindEndsAndEachRowStandsOrFallsAlone) {
    conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'General', '')"));
    const QString general = QStringLiteral("General");
    const QList<Kind> kinds{
        {"products", &DependProcessers::ImportProducts,
         {"pcode", "pname", "gpname", "minlmt"}, 0, 1, {{}, {}, general, 5.0}, 0, 3, QStringLiteral("abc"),
         StockImports::kProductGroup + 12, StockImports::kProductGroup, true, QStringLiteral("gp")},
        {"opening stock", &DependProcessers::ImportOS,
         {"pcode", "pname", "gpname", "batchcode", "ops"}, 3, -1, {QString(), QString(), general, {}, 2.0}, 3, 4,
         QStringLiteral("two"), StockImports::kOpeningStockGroup + 12, StockImports::kOpeningStockGroup, false, QStringLiteral("go")},
        {"batches", &DependProcessers::ImportBatch,
         {"pcode", "batchcode", "expirydate"}, 1, -1, {QStringLiteral("GENP"), {}, QDate(2029, 3, 31)}, 0, 2,
         QStringLiteral("31/02/2029"), 50, 1, true, QStringLiteral("gb")},
        {"areas", &DependProcessers::ImportArea, {"areacode", "areaname"}, 0, 1, {{}, {}}, -1, -1, {}, 40, 1, true,
         QStringLiteral("a")},
        {"doctors", &DependProcessers::ImportDoctor, {"doctcode", "doctname"}, 0, 1, {{}, {}}, -1, -1, {}, 40, 1, true,
         QStringLiteral("d")},
        {"generic names", &DependProcessers::ImportGeneric, {"genericid", "genericname"}, 0, 1, {{}, {}}, -1, -1, {},
         40, 1, true, QStringLiteral("g")},
        {"manufacturers", &DependProcessers::ImportManf, {"manfcode", "manfname"}, 0, 1, {{}, {}}, -1, -1, {}, 40, 1,
         true, QStringLiteral("m")},
        {"shelves", &DependProcessers::ImportShelf, {"shelfcode", "shelfdesc"}, 0, 1, {{}, {}}, -1, -1, {}, 40, 1, true,
         QStringLiteral("s")},
        {"product groups", &DependProcessers::ImportProductGr, {"gpcode", "gpname"}, 0, 1, {{}, {}}, -1, -1, {}, 40, 1,
         true, QStringLiteral("p")},
        {"depots", &DependProcessers::ImportDepot, {"dname"}, -1, 0, {{}}, -1, -1, {}, 30, 1, true, QStringLiteral("w")},
        {"distributors", &DependProcessers::ImportDistr, {"distcode", "distname"}, 0, 1, {{}, {}}, -1, -1, {}, 30, 1,
         true, QStringLiteral("t")},
        {"ledgers", &DependProcessers::ImportAccounts, {"ledname", "headname", "openingbalance"}, -1, 0,
         {{}, QStringLiteral("Sundry Debtors"), QStringLiteral("12.07 Db")}, -1, 2, QStringLiteral("abc"), 40, 1, true,
         QStringLiteral("l")},
        {"account groups", &DependProcessers::ImportAccountGroups, {"headname"}, -1, 0, {{}}, -1, -1, {}, 30, 1, true,
         QStringLiteral("h")},
    };
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('GENP', 'Generated Batches', '1')"));
    int round = 0;
    for (const quint32 seed : seeds()) {
        SCOPED_TRACE(QStringLiteral("seed %1 (IMPORT_SHEET_SEEDS=%1 replays it)").arg(seed).toStdString());
        std::mt19937 draw(seed);
        ++round;
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.what);
            const QString tag = QStringLiteral("%1%2").arg(k.prefix).arg(round);
            QList<Event> events(k.rows, Event::None);
            QList<int> first(k.rows, -1); // the row a repeat repeats
            // Rows at the two sides of each group's end, then rows anywhere.
            QList<int> at;
            for (int edge = k.group; k.group > 1 && edge < k.rows; edge += k.group) at << edge - 1 << edge;
            for (int i = 0; i < k.rows / 8; ++i) at << int(draw() % quint32(k.rows));
            const QList<Event> kindsOf{Event::RepeatCode, Event::RepeatName, Event::Blank, Event::Bad};
            QSet<int> originals; // rows a repeat repeats: they stand
            for (const int r : at) {
                if (r == 0 || events[r] != Event::None || originals.contains(r)) continue;
                Event e = kindsOf[int(draw() % 4)];
                if ((e == Event::RepeatCode && k.code < 0) || (e == Event::RepeatName && k.name < 0) ||
                    (e == Event::Blank && k.blank < 0) || (e == Event::Bad && k.bad < 0))
                    e = k.code >= 0 ? Event::RepeatCode : Event::RepeatName;
                if (e == Event::RepeatCode || e == Event::RepeatName) {
                    // An earlier row that stands: the one before at a group's end, else any.
                    int from = (r % std::max(1, k.group) == 0 || draw() % 2 == 0) ? r - 1 : int(draw() % quint32(r));
                    while (from > 0 && events[from] != Event::None) --from;
                    if (events[from] != Event::None) continue;
                    first[r] = from;
                    originals.insert(from);
                }
                events[r] = e;
            }
            QList<Row> sheet{Row(k.columns.cbegin(), k.columns.cend())};
            QMap<int, QString> refused; // sheet row -> what its reason holds
            for (int r = 0; r < k.rows; ++r) {
                Row row = k.fixed;
                const auto codeOf = [&](int i) { return QStringLiteral("%1x%2").arg(tag).arg(i); };
                const auto nameOf = [&](int i) { return QStringLiteral("%1 Generated %2").arg(tag).arg(i); };
                if (k.code >= 0) row[k.code] = codeOf(r);
                if (k.name >= 0) row[k.name] = nameOf(r);
                if (k.method == &DependProcessers::ImportOS) {
                    row[0] = QStringLiteral("%1p%2").arg(tag).arg(r / 3);
                    row[1] = QStringLiteral("%1 Stock %2").arg(tag).arg(r / 3);
                }
                switch (events[r]) {
                case Event::None: break;
                case Event::RepeatCode:
                    if (k.codeRepeats) {
                        row[k.code] = codeOf(first[r]);
                    } else {
                        // A batch is its product's: the whole row again.
                        row = sheet[first[r] + 1];
                    }
                    refused.insert(r + 2, QStringLiteral("repeats the %1 of row %2 of the sheet")
                                              .arg(k.columns[k.code])
                                              .arg(first[r] + 2));
                    break;
                case Event::RepeatName:
                    row[k.name] = nameOf(first[r]).toUpper();
                    refused.insert(r + 2, QStringLiteral("repeats the %1 of row %2 of the sheet")
                                              .arg(k.columns[k.name])
                                              .arg(first[r] + 2));
                    break;
                case Event::Blank:
                    row[k.blank] = QVariant();
                    refused.insert(r + 2, QString());
                    break;
                case Event::Bad:
                    row[k.bad] = k.badText;
                    refused.insert(r + 2, QString());
                    break;
                }
                sheet << row;
            }
            const Watchdog bound(180s, QStringLiteral("the import of %1 (seed %2)").arg(QLatin1String(k.what)).arg(seed).toStdString());
            DependProcessers& d = run(k.method, sheet);
            EXPECT_TRUE(d.lastOutcome().ok()) << d.lastOutcome().message().toStdString();
            EXPECT_EQ(d.records(), k.rows);
            EXPECT_EQ(d.cancelledAt(), 0);
            QMap<int, QString> told;
            for (const RefusedRow& r : d.refused()) told.insert(r.sheetRow, r.reason);
            EXPECT_EQ(told.keys(), refused.keys());
            for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
                if (!it.value().isEmpty()) {
                    EXPECT_TRUE(told.value(it.key()).endsWith(it.value()))
                        << "row " << it.key() << " (" << int(events[it.key() - 2]) << ": "
                        << QVariant(sheet[it.key() - 1]).toStringList().join(QLatin1Char('|')).toStdString()
                        << "): " << told.value(it.key()).toStdString();
                }
            }
            const int taken = k.rows - int(refused.size());
            EXPECT_EQ(d.added(), taken);
            EXPECT_EQ(d.updated(), 0);
            EXPECT_TRUE(ImportReport::closingText(d).contains(
                QStringLiteral("Rows taken: %1 (%1 new, 0 updated); rows refused: %2.").arg(taken).arg(refused.size())))
                << ImportReport::closingText(d).toStdString();
        }
    }
}
