#include "SettingsFixture.h"

#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/Settings.h"
#include "settings/SettingsWindows.h"
#include "settings/frmSetExRates.h"
#include "support/Restore.h"
#include "support/StubHttpServer.h"

#include <gtest/gtest.h>

#include <QMap>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class ExchangeRateWindowTest : public CompanyDbTest {
public:
    static void TearDownTestSuite() {
        gConn.close();
        CompanyDbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        openProgramConnection();
        conn().clearErrors();
        conn().execute("DELETE FROM CurCodes");
        conn().execute("DELETE FROM ExRates");
        conn().execute("INSERT INTO CurCodes (Code, ISO, Description) VALUES ('USD', 'USD', 'US Dollar'), "
                       "('KWD', 'KWD', 'Kuwaiti Dinar'), ('EUR', 'EUR', 'Euro'), ('INR', 'INR', 'Indian Rupee')");
        conn().execute("UPDATE company SET LocalCurrency = 'KWD'");
        gLocalCurrency = "KWD";
        IniFile::write("ExchangeRates", "RateService", stub.base());
    }
    void TearDown() override {
        delete w;
        conn().execute("DROP TRIGGER IF EXISTS exrates_refuse");
        IniFile::write("ExchangeRates", "RateService", QString());
    }
    void open(bool withRights = true) {
        w = new frmSetExRates;
        if (withRights) RightsHook::actUnder(w, 500);  // a menu every login holds
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    template <typename T>
    T* child(const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
    FlexGrid* grid() { return child<FlexGrid>("flxExRates"); }
    QString cell(int r, int c) { return grid()->TextMatrix(r, c); }
    QWidget* focus() { return QApplication::focusWidget(); }
    bool inRate() { return focus() && child<NumericText>("TxtRate")->isAncestorOf(focus()); }
    bool closed() { return QTest::qWaitFor([this] { return w.isNull(); }, 10'000); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }
    // Chooses the pick list's currency by keys, as a user does.
    void pick(const QString& description) {
        auto* list = child<BCombo>("bcCurrency");
        ASSERT_EQ(focus(), list);
        for (int i = 0; i < 6 && list->ListIndex() > 0 && list->Text() != description; ++i) key(Qt::Key_Up);
        for (int i = 0; i < 6 && list->Text() != description; ++i) key(Qt::Key_Down);
        ASSERT_EQ(list->Text(), description);
    }
    QStringList stored() {
        QStringList out;
        for (const auto& r : ExchangeRates::load(conn())) out << r.source + ">" + r.destination + "=" + r.rate;
        return out;
    }
    StubHttpServer stub;
    QPointer<frmSetExRates> w;
    BoxTexts boxes;
    Restore<QString> keepLocal{gLocalCurrency};
};

// Rows typed with the keys: the list shows descriptions while the cells keep
// codes, a new row's destination is the local currency, a pair repeated in
// reverse loses its destination and is passed over, the rate limit holds, and
// OK stores the rows with the decimals typed.
TEST_F(ExchangeRateWindowTest, RowsTypedAreCheckedAndStored) {
    open();
    EXPECT_EQ(cell(1, 3), "KWD");  // empty table: the local currency waits in row 1
    pick("US Dollar");
    EXPECT_EQ(cell(1, 2), "USD");
    key(Qt::Key_Return);
    EXPECT_EQ(child<BCombo>("bcCurrency")->Text(), "Kuwaiti Dinar");
    key(Qt::Key_Return);
    ASSERT_TRUE(inRate());
    QTest::keyClicks(focus(), "0.3071");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(cell(1, 4), "0.3071");
    EXPECT_EQ(cell(2, 3), "KWD");

    pick("Kuwaiti Dinar");
    key(Qt::Key_Return);
    pick("US Dollar");
    key(Qt::Key_Return);
    QTest::keyClicks(focus(), "3.25");
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, 0), "*");
    EXPECT_EQ(cell(2, 3), "");

    pick("Euro");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QTest::keyClicks(focus(), "10000000000");
    key(Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList({"Value entered is outside the permited limit"}));
    EXPECT_TRUE(inRate());
    for (int i = 0; i < 11; ++i) key(Qt::Key_Backspace);
    QTest::keyClicks(focus(), "9999999999.99");
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(cell(3, 0), "");

    QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(), QStringList({"EUR>KWD=9999999999.99", "USD>KWD=0.3071"}));
}

// The stored rows come back as they were; OK refuses without the right and
// stays open after a save that failed, with the grid as it was.
TEST_F(ExchangeRateWindowTest, StoredRowsComeBackAndOkNeedsTheRightAndASave) {
    conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', 'KWD', 0.3071), ('EUR', 'INR', 90.125)");
    const QStringList before = stored();
    open(false);
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(cell(1, 2), "EUR");  // in the table's order
    EXPECT_EQ(cell(1, 4), "90.125");
    EXPECT_EQ(cell(3, 2), "");
    QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({RightsHook::kNoRightMessage}));
    ASSERT_FALSE(w.isNull());
    delete w;

    open();
    conn().execute("CREATE TRIGGER exrates_refuse BEFORE INSERT ON ExRates FOR EACH ROW "
                   "BEGIN IF NEW.Scode = 'EUR' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(cell(1, 4), "90.125");
    EXPECT_EQ(stored(), before);
    conn().execute("DROP TRIGGER exrates_refuse");
    conn().clearErrors();
    QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(stored(), before);  // open and OK changes no rate
}

// Get Rates asks the service for each row with both codes; a row without an
// answer keeps its rate and is named in one message.
TEST_F(ExchangeRateWindowTest, GetRatesFillsTheRowsTheServiceAnswers) {
    conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD', 'KWD', 1), ('EUR', 'KWD', 2), "
                   "('GBP', 'KWD', 3)");
    stub.answer = [](const QString& target) -> std::optional<StubHttpServer::Answer> {
        if (target == "/exrate/exrate.asp?from=USD&to=KWD") return StubHttpServer::Answer{"|0.3071|"};
        if (target == "/exrate/exrate.asp?from=GBP&to=KWD") return StubHttpServer::Answer{"|-2|"};  // no rate either
        return StubHttpServer::Answer{"no rate"};
    };
    open();
    QMap<QString, int> rowOf;
    for (int r = 1; r <= 3; ++r) rowOf[cell(r, 2)] = r;
    QTest::mouseClick(child<QPushButton>("cmdGetTable"), Qt::LeftButton);
    EXPECT_EQ(stub.requests.size(), 3);
    EXPECT_EQ(cell(rowOf["EUR"], 4), "2");
    EXPECT_EQ(cell(rowOf["GBP"], 4), "3");
    EXPECT_EQ(cell(rowOf["USD"], 4), "0.3071");
    QStringList missing = {QString::number(rowOf["EUR"]), QString::number(rowOf["GBP"])};
    missing.sort();
    EXPECT_EQ(boxes, QStringList({"Rates not available for Row(s)," + missing.join(',')}));
    EXPECT_TRUE(grid()->isEnabled());
    EXPECT_TRUE(child<QWidget>("prgRates")->isHidden());
    QTest::mouseClick(child<QPushButton>("cmdOk"), Qt::LeftButton);
    EXPECT_EQ(stored(), QStringList({"EUR>KWD=2", "GBP>KWD=3", "USD>KWD=0.3071"}));
}

TEST_F(ExchangeRateWindowTest, TheToolsMenuCommandFindsTheWindow) {
    registerSettingsWindows();
    ASSERT_TRUE(WindowRegistry::isRegistered("frmSetExRates"));
    QWidget* opened = WindowRegistry::window("frmSetExRates");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->objectName(), "frmSetExRates");
    delete opened;
}
