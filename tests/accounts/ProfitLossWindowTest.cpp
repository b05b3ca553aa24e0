#include "FinalAccountsFixture.h"

#include "accounts/ClosingStockBox.h"
#include "accounts/frmRptBS.h"
#include "accounts/frmRptPL.h"
#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "core/stock/StockFixtures.h"
#include "platform/DatePicker.h"
#include "reports/FrmReport.h"
#include "support/BooksCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

// The profit and loss window over the fixture's books, with one batch in stock:
// 10 units received on the opening-stock document at 25, so 250 on hand, its
// value debited to the opening stock (650 with the fixture's 400).
class ProfitLossWindowTest : public FinalAccountsDbTest {
protected:
    void SetUp() override {
        FinalAccountsDbTest::SetUp();
        gClosingStock = Money();
        stockfx::addGroup(conn(), "1");
        stockfx::addProduct(conn(), {.code = "P1"});
        stockfx::addBatch(conn(), {.product = "P1", .batch = "A"});
        stockfx::addDocument(conn(), 50, "OS", 1, d(4, 1),
                             {{.product = "P1", .batch = "A", .qty = 10, .cf = 1, .rate = "25"}});
        stockfx::addMovement(conn(), d(4, 1), "P1", "A", 1, "OS", 10);
        line(d(4, 1), "OS", 1, "OPSTK", "250", "");
        BooksCheck::standRunningStock(conn());
    }
    void TearDown() override {
        conn().execute("UPDATE ParamList SET ParamValue = 'A' WHERE ParamName = 'CSTOCK'");
        removeVoucher("OS", 1);
        removeVoucher("PI", 2);  // a case's purchase
        for (const char* t : {"TransactionDetail", "TransactionMaster"})
            conn().execute(QStringLiteral("DELETE FROM %1 WHERE Code >= 50").arg(QLatin1String(t)));
        for (const char* t : {"Inventory", "ProductBatch", "Product", "ProductGroup"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        FinalAccountsDbTest::TearDown();
    }
    static void setMode(const char* mode) {
        conn().execute("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'CSTOCK'", {QString::fromLatin1(mode)});
    }
    frmRptPL* openWindow() {
        auto* w = open(new frmRptPL, frmRptPL::kMenuId);
        w->fromPicker()->setValue(d(4, 1));
        w->toPicker()->setValue(d(4, 15));
        return w;
    }
    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* name) {
        QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
        pump();
    }
    static QStringList reportLines() {
        FrmReport& r = FrmReport::current();
        return r.model().detailFile().readLines(1, r.model().StoredRows);
    }
    static int visibleReports() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmReport*>(w) && w->isVisible()) ++n;
        return n;
    }
};

TEST_F(ProfitLossWindowTest, AutomaticModeCalculatesTheClosingStockIntoALockedBox) {
    setMode("A");
    auto* w = openWindow();
    auto* box = child<NumericText>(w, "ncClStk");
    EXPECT_EQ(box->Text(), "0.00");
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(child<QLabel>(w, "lblClStk")->isEnabled());

    click(w, "cmdCalculate");
    EXPECT_EQ(box->Text(), "250.00");
    EXPECT_EQ(gClosingStock, m("250"));

    click(w, "cmdShow");
    ASSERT_EQ(visibleReports(), 1);
    EXPECT_EQ(FrmReport::current().model().WindowReportId, frmRptPL::kReportId);
    const QStringList lines = reportLines();
    // Sales 700.50 and the closing 250 less the opening 650 and purchases 300:
    // a gross profit of 0.50; with interest 30 and rent 120.25, a net loss.
    EXPECT_EQ(lines.size(), 12) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("~|Purchases|300.00|~|Closing Stock|250.00|~").size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("~|Rent|120.25|~|Gross Profit B/F|0.50|~").size(), 1);
    EXPECT_EQ(lines.filter("~|||~|Net Loss|89.75|~").size(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

TEST_F(ProfitLossWindowTest, ManualModeTakesATypedFigureWithinTheLimit) {
    setMode("a");  // anything but "A" is manual
    auto* w = openWindow();
    auto* box = child<NumericText>(w, "ncClStk");
    ASSERT_TRUE(box->Enabled());

    QApplication::setActiveWindow(w);
    box->Text1->setFocus();
    pump();
    box->setText(QString());
    QTest::keyClicks(box->Text1, "9999999999.991");
    QTest::keyClick(box->Text1, Qt::Key_Return);
    pump();
    EXPECT_EQ(messages, QStringList{"Value entered is outside the permited limit"});
    EXPECT_EQ(titles, QStringList{"Trading and Profit & Loss"});

    messages.clear();
    box->setText(QString());
    QTest::keyClicks(box->Text1, "9999999999.99");
    QTest::keyClick(box->Text1, Qt::Key_Return);
    pump();
    EXPECT_TRUE(messages.isEmpty());

    box->setText(QStringLiteral("100"));
    click(w, "cmdShow");
    const QStringList lines = reportLines();
    EXPECT_EQ(lines.filter("~|Purchases|300.00|~|Closing Stock|100.00|~").size(), 1) << lines.join("\n").toStdString();
    // 700.50 + 100 less 650 + 300.
    EXPECT_EQ(lines.filter("~|||~|Gross Loss C/D|149.50|~").size(), 1) << lines.join("\n").toStdString();
}

TEST_F(ProfitLossWindowTest, RefusesPeriodsOutsideTheYearAndUsersWithoutTheShowRight) {
    auto* w = openWindow();
    // A picker takes a typed date within the year only; a date set by code
    // outside it is refused by Show.
    w->toPicker()->setValue(QDate(2027, 4, 1));
    click(w, "cmdShow");
    EXPECT_EQ(messages, QStringList{"The Period must be with in the Current Financial Year."});
    EXPECT_EQ(visibleReports(), 0);

    messages.clear();
    w->toPicker()->setValue(d(4, 15));
    loginWithoutRights();
    click(w, "cmdShow");
    click(w, "cmdCalculate");
    EXPECT_EQ(messages, (QStringList{RightsHook::kNoRightMessage, RightsHook::kNoRightMessage}));
    EXPECT_EQ(titles.mid(titles.size() - 2), QStringList(2, w->windowTitle())) << "under the window's own title";
    EXPECT_EQ(visibleReports(), 0);
    EXPECT_EQ(child<NumericText>(w, "ncClStk")->Text(), "0.00");
}

TEST_F(ProfitLossWindowTest, LoadingValuesTheStockAfterTheToDateButShowsZero) {
    struct Case {
        const char* mode;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"A", "99", "250"},  // automatic: always valued (10 units received at 25)
        {"M", "99", "99"},   // manual: a figure already held is kept
        {"M", "0", "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.before);
        setMode(c.mode);
        gClosingStock = m(c.before);
        auto* w = open(new frmRptPL, frmRptPL::kMenuId);
        EXPECT_EQ(gClosingStock, m(c.after));
        EXPECT_EQ(child<NumericText>(w, "ncClStk")->Text(), "0.00");
        w->close();
    }
}

// Generate never shows a statement without its closing stock: a figure not yet
// calculated for the to-date (none at all, or one calculated for another day)
// is calculated first, in either mode; a figure the user typed stands.
TEST_F(ProfitLossWindowTest, GenerateCalculatesAClosingStockNotCalculatedForItsDay) {
    // 4 more units received on 10 April at 25: 350 on hand from then on.
    stockfx::addDocument(conn(), 51, "PI", 2, d(4, 10), {{.product = "P1", .batch = "A", .qty = 4, .cf = 1, .rate = "25"}});
    stockfx::addMovement(conn(), d(4, 10), "P1", "A", 1, "Purchase", 4);
    BooksCheck::standRunningStock(conn());
    line(d(4, 10), "PI", 2, "T7", "100", "");
    line(d(4, 10), "PI", 2, "T5", "", "100");
    struct Case {
        const char* name;
        const char* mode;
        std::function<void(frmRptPL*)> before;
        const char* shown;
    };
    const QList<Case> cases = {
        {"automatic, never calculated", "A", [](frmRptPL*) {}, "350.00"},
        {"manual, never calculated", "M", [](frmRptPL*) {}, "350.00"},
        {"calculated as on another day",
         "A",
         [](frmRptPL* w) {
             w->toPicker()->setValue(d(4, 5));
             click(w, "cmdCalculate");
             ASSERT_EQ(child<NumericText>(w, "ncClStk")->Text(), "250.00");
             w->toPicker()->setValue(d(4, 15));
         },
         "350.00"},
        {"typed by the user",
         "M",
         [](frmRptPL* w) {
             auto* box = child<NumericText>(w, "ncClStk");
             box->Text1->setFocus();
             box->Text1->selectAll();
             QTest::keyClicks(box->Text1, "100");
         },
         "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        gClosingStock = Money();
        auto* w = openWindow();
        QApplication::setActiveWindow(w);
        c.before(w);
        click(w, "cmdShow");
        EXPECT_EQ(child<NumericText>(w, "ncClStk")->Text(), c.shown);
        const QStringList lines = reportLines();
        EXPECT_EQ(lines.filter(QStringLiteral("|Closing Stock|%1|").arg(c.shown)).size(), 1) << lines.join("\n").toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
        w->close();
        pump();
    }
}

// A batch received at rates per pack of 3 that do not divide into paise: each
// receipt group is valued at its rate times its units over the pack, never at
// a unit rate rounded first (6 at 10.33/3 = 20.66, 3 at 10.37/3 = 10.37). Both
// windows' Calculate show 250 + 31.03, and their statements carry it.
TEST_F(ProfitLossWindowTest, CalculateValuesUnevenPackRatesExactlyInBothWindows) {
    stockfx::addBatch(conn(), {.product = "P1", .batch = "B", .cf = 3});
    stockfx::addDocument(conn(), 51, "PI", 2, d(4, 10),
                         {{.product = "P1", .batch = "B", .qty = 2, .cf = 3, .rate = "10.33"},
                          {.product = "P1", .batch = "B", .qty = 1, .cf = 3, .rate = "10.37"}});
    stockfx::addMovement(conn(), d(4, 10), "P1", "B", 1, "Purchase", 9);
    BooksCheck::standRunningStock(conn());
    line(d(4, 10), "PI", 2, "T7", "31.03", "");
    line(d(4, 10), "PI", 2, "T5", "", "31.03");
    setMode("A");

    auto* pl = openWindow();
    click(pl, "cmdCalculate");
    EXPECT_EQ(child<NumericText>(pl, "ncClStk")->Text(), "281.03");
    click(pl, "cmdShow");
    QStringList lines = reportLines();
    // Purchases and the stock both grow by 31.03: the gross profit stays 0.50.
    EXPECT_EQ(lines.filter("~|Purchases|331.03|~|Closing Stock|281.03|~").size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("~|Rent|120.25|~|Gross Profit B/F|0.50|~").size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.filter("~|||~|Net Loss|89.75|~").size(), 1) << lines.join("\n").toStdString();

    auto* bs = open(new frmRptBS, frmRptBS::kMenuId);
    bs->picker()->setValue(d(4, 15));
    click(bs, "cmdCalculate");
    EXPECT_EQ(child<NumericText>(bs, "ncClStk")->Text(), "281.03");
    click(bs, "cmdShow");
    lines = reportLines();
    EXPECT_EQ(lines.filter("|Closing Stock|281.03|").size(), 1) << lines.join("\n").toStdString();
    // The profit and loss account's net loss of 89.75, carried with the same stock.
    EXPECT_EQ(lines.filter("~|Loss|(89.75)|~|").size(), 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}
