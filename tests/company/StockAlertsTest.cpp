// The short-expiry report, the stock-level report and the expiry messages,
// over products, batches and movements stood by hand.

#include "support/BooksCheck.h"
#include "CompanyFixtures.h"

#include "company/ShortExpiryReport.h"
#include "company/StockAlerts.h"
#include "core/hooks/ShellHooks.h"
#include "core/numbers/Conversions.h"
#include "platform/ProductName.h"
#include "core/stock/StockFixtures.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"
#include "support/Restore.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using namespace stockfx;

class StockAlertsTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override {
        ProgramCompanyDbTest::SetUp();
        clearStockTables(conn());
        conn().execute("DELETE FROM generalledger");
        BooksCheck::standRunningBalances(conn());
        addGroup(conn(), "1");
    }
    void product(const QString& code, const QString& name, const QString& group = "1", QVariant minLmt = QVariant(),
                 QVariant maxLmt = QVariant()) {
        conn().execute("INSERT INTO product (pCode, pName, GpCode, minLmt, maxlmt) VALUES (?, ?, ?, ?, ?)",
                       {code, name, group, minLmt.isValid() ? minLmt : sqlNull(), maxLmt.isValid() ? maxLmt : sqlNull()});
    }
    void batch(const QString& p, const QString& b, const QDate& expiry) {
        addBatch(conn(), {.product = p, .batch = b, .expiry = expiry});
    }
    void moved(const QString& p, const QString& b, double qty, const QDate& d = QDate(2024, 1, 2), int depot = 1) {
        addMovement(conn(), d, p, b, depot, qty >= 0 ? "Purchase" : "Sales", qty >= 0 ? qty : -qty);
        BooksCheck::standRunningStock(conn());
    }
    static QStringList viewerRows() {
        const DetailFile& f = FrmReport::current().model().detailFile();
        QStringList rows;
        for (const QString& line : f.readLines(1, f.count())) {
            const DetailRecord rec = DetailRecord::parse(line);
            rows << rec.cells.join(QLatin1Char('|')) + (rec.bold ? QStringLiteral(" [bold]") : QString());
        }
        return rows;
    }
    Restore<qint16, QString, QDate> keep_{gDecimalPlaces, gShortExpiring, gPeriodFrom};
};

// From today to the limit, both days in; stock today over every depot, valued
// at the receipts' rates; the total under the rows.
TEST_F(StockAlertsTest, ShortExpiryListsTheBatchesWithStockThatExpireWithinTheSetting) {
    gDecimalPlaces = 2;
    const QDate today(2024, 1, 31);
    product("P1", "Amoxil");
    product("P2", "Benadryl");
    batch("P1", "TODAY", today);
    batch("P1", "GONE", today.addDays(-1));
    batch("P2", "LIMIT", QDate(2024, 2, 29));
    batch("P2", "LATER", QDate(2024, 3, 1));
    batch("P2", "EMPTY", QDate(2024, 2, 10));
    batch("P1", "NEG", QDate(2024, 2, 11));
    for (const char* b : {"TODAY", "GONE", "NEG"}) moved("P1", QString::fromLatin1(b), 5);
    moved("P1", "TODAY", 3, QDate(2024, 1, 5), 2);
    moved("P1", "TODAY", 9, today.addDays(1));  // tomorrow: not yet
    moved("P1", "NEG", -7, QDate(2024, 1, 3));
    moved("P2", "LIMIT", 4);
    moved("P2", "LATER", 4);
    addDocument(conn(), 1, "PI", 1, QDate(2024, 1, 2), {{.product = "P1", .batch = "TODAY", .qty = 8, .rate = "1.25"}});
    BooksCheck::standPostings(conn());

    const ShortExpiryReport::Report r = ShortExpiryReport::build(conn(), "1-0", today, QDate(2023, 4, 1));
    EXPECT_EQ(r.caption, "Products that will Expire Within 1 Months");
    QStringList rows;
    for (const auto& row : r.rows) rows << ShortExpiryReport::rowText(row);
    EXPECT_EQ(rows, (QStringList{"P1|Amoxil|TODAY|31/Jan/2024|8|10.00", "P2|Benadryl|LIMIT|29/Feb/2024|4|0.00"}));
    EXPECT_EQ(ShortExpiryReport::totalText(r), "|Total|||12|10.00");

    // A batch within the period, but without stock: no rows, but a candidate.
    const auto none = ShortExpiryReport::build(conn(), "0-0", QDate(2024, 2, 10), QDate(2023, 4, 1));
    EXPECT_TRUE(none.candidates);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_FALSE(ShortExpiryReport::build(conn(), "1-2", today, QDate(2023, 4, 1)).candidates);
    EXPECT_THROW(ShortExpiryReport::build(conn(), "12", today, QDate(2023, 4, 1)), ConversionError);
    conn().execute("DELETE FROM Inventory");
    BooksCheck::standRunningStock(conn());
    EXPECT_FALSE(ShortExpiryReport::build(conn(), "2-1", today, QDate(2023, 4, 1)).candidates);
}

// F3: the right of its menu, then the viewer (acting under that menu, its
// Refresh off), or "No Records" and no viewer.
TEST_F(StockAlertsTest, TheMenuCommandShowsTheReportOrTellsThereIsNone) {
    gDecimalPlaces = 2;
    gShortExpiring = "2-0";
    gPeriodFrom = QDate::currentDate().addYears(-1);
    Restore keepRights(RightsHook::menuRight);
    MessageLog messages;
    ShellHooks::sbShortExpiryAlert = ShortExpiryReport::sbShortExpiryReport;
    product("P1", "Amoxil");
    batch("P1", "SOON", QDate::currentDate().addDays(20));
    moved("P1", "SOON", 6, QDate::currentDate().addDays(-1));

    RightsHook::menuRight = [](int) { return false; };
    FrmReport* before = FrmReport::currentIfAny();
    ShellHooks::sbShortExpiryAlert();
    EXPECT_EQ(messages.texts(), QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(FrmReport::currentIfAny(), before);

    messages.clear();
    RightsHook::menuRight = [](int id) { return id == ShortExpiryReport::kMenuId; };
    ShellHooks::sbShortExpiryAlert();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    FrmReport& r = FrmReport::current();
    ASSERT_NE(&r, before);
    std::unique_ptr<QWidget> viewer(r.parentWidget() ? r.parentWidget() : &r);
    EXPECT_EQ(RightsHook::menuIdOfWindow(&r), ShortExpiryReport::kMenuId);
    EXPECT_FALSE(r.findChild<QPushButton*>("cmdrefresh")->isEnabled());
    const QStringList rows = viewerRows();
    ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();
    EXPECT_EQ(rows[1], "P1|Amoxil|SOON|" + QLocale::c().toString(QDate::currentDate().addDays(20), "dd/MMM/yyyy") +
                           "|6|0.00");
    EXPECT_EQ(rows[2], "|Total|||6|0.00 [bold]");
    viewer.reset();

    conn().execute("UPDATE ProductBatch SET expirydate = ?", {QDate::currentDate().addYears(1)});
    FrmReport* last = FrmReport::currentIfAny();
    ShellHooks::sbShortExpiryAlert();
    EXPECT_EQ(messages.texts(), QStringList{"No Records"});
    EXPECT_EQ(FrmReport::currentIfAny(), last);
}

// Below the minimum, above a maximum there is, below nothing: the levels
// rounded halves to even for the test and the difference, shown as stored.
TEST_F(StockAlertsTest, StockLevelRowsPerMode) {
    bool found = true;
    EXPECT_TRUE(StockAlerts::stockLevelRows(conn(), 1, &found).isEmpty());
    EXPECT_FALSE(found);
    product("P001", "Syrup", "1", 10, 20);
    product("P002", "Tonic", "1", 10.5, 3);
    product("P003", "Cream", "9", QVariant(), QVariant());
    product("P004", "Balm", "1", 11.5, 11.5);
    product("P005", "Unmoved", "1", 50, 1);
    for (const char* p : {"P001", "P002", "P003", "P004"}) batch(QString::fromLatin1(p), "B", QDate(2030, 1, 31));
    moved("P001", "B", 4);
    moved("P002", "B", 10);
    moved("P003", "B", -2);
    moved("P004", "B", 7, QDate(2031, 1, 1));  // a future date counts
    moved("P004", "B", 5, QDate(2024, 1, 1), 2);
    EXPECT_EQ(StockAlerts::stockLevelRows(conn(), StockAlerts::BelowMinimum, &found),
              (QStringList{"P001|Syrup|4|10|6", "P003|Cream|-2|0|2"}));
    EXPECT_TRUE(found);
    EXPECT_EQ(StockAlerts::stockLevelRows(conn(), StockAlerts::AboveMaximum),
              (QStringList{"Group 1|Tonic|10|3|7"}));  // P004: 12 is not above 12; P003: no maximum
    EXPECT_EQ(StockAlerts::stockLevelRows(conn(), StockAlerts::NegativeStock), (QStringList{"P003|Cream|-2"}));
    conn().execute("UPDATE product SET maxlmt = 1 WHERE pCode = 'P003'");
    EXPECT_EQ(StockAlerts::stockLevelRows(conn(), StockAlerts::AboveMaximum),
              (QStringList{"Group 1|Tonic|10|3|7"}));  // -2 is not above 1
    conn().execute("UPDATE Inventory SET Purchase = 30, Sales = 0 WHERE PCode = 'P003'");
    BooksCheck::standRunningStock(conn());
    EXPECT_EQ(StockAlerts::stockLevelRows(conn(), StockAlerts::AboveMaximum),
              (QStringList{"Group 1|Tonic|10|3|7", "|Cream|30|1|29"}));
    EXPECT_THROW(StockAlerts::stockLevelRows(conn(), 4), ConversionError);

    // The report: the caption row, then the rows; none found: no viewer.
    MessageLog messages;
    QWidget caller;
    RightsHook::actUnder(&caller, 500);
    StockAlerts::sbStockLevelReport(conn(), StockAlerts::NegativeStock, &caller);
    EXPECT_TRUE(messages.texts().isEmpty());
    std::unique_ptr<QWidget> viewer(FrmReport::current().parentWidget() ? FrmReport::current().parentWidget()
                                                                         : &FrmReport::current());
    EXPECT_EQ(viewerRows(), (QStringList{"Prod Code|Prod Name|Negative Qty [bold]"}));
    viewer.reset();
    conn().execute("DELETE FROM Inventory");
    BooksCheck::standRunningStock(conn());
    FrmReport* last = FrmReport::currentIfAny();
    StockAlerts::sbStockLevelReport(conn(), StockAlerts::BelowMinimum, &caller);
    EXPECT_EQ(messages.texts(), QStringList{"Record not found"});
    EXPECT_EQ(FrmReport::currentIfAny(), last);
}

// Expired from the day after the expiry date; expiring from nine days before
// it to the day itself; a fault stops the list after the messages before it.
TEST_F(StockAlertsTest, ExpiryMessagesPerBatch) {
    const QDate today(2024, 5, 10);
    product("P1", "Syrup");
    product("P2", "Drops");
    batch("P1", "A", today.addDays(-1));
    batch("P1", "B", today);
    batch("P1", "C", today.addDays(9));
    batch("P1", "D", today.addDays(10));
    batch("P2", "E", today.addDays(-30));
    batch("P9", "F", today.addDays(2));  // no such product: its code stands in
    QString error = "x";
    EXPECT_EQ(StockAlerts::expiryMessages(conn(), today, &error),
              (QStringList{" Syrup has expired 1 days back ", " Syrup will expire within 0 days ",
                           " Syrup will expire within 9 days ", " Drops has expired 30 days back ",
                           " P9 will expire within 2 days "}));
    EXPECT_TRUE(error.isEmpty());
    conn().execute("UPDATE ProductBatch SET expirydate = NULL WHERE batchcode = 'E'");
    MessageLog messages;
    StockAlerts::sbShowExpiryMessages(conn(), today, "User Login");
    ASSERT_EQ(messages.seen.size(), 4);
    EXPECT_EQ(messages.seen[2].text, " Syrup will expire within 9 days ");
    EXPECT_EQ(messages.seen[2].title, kProductName);
    EXPECT_EQ(messages.seen[3].text, "Batch E of product P2 has no expiry date.");
    EXPECT_EQ(messages.seen[3].title, "User Login");
}

}  // namespace
