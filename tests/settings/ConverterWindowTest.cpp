#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "settings/frmCvrtTool.h"
#include "SettingsFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

class ConverterWindowTest : public CompanyDbTest {
public:
    static void TearDownTestSuite() {
        gConn.close();
        CompanyDbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        openProgramConnection();
        conn().execute("DELETE FROM CurCodes");
        conn().execute("DELETE FROM ExRates");
        for (const auto& [code, iso] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"EUR", "EUR"}, {"EUR1", "EUR"}, {"USD", "USD"}, {"GBP", "GBP"}, {"INR", "INR"}})
            conn().execute("INSERT INTO CurCodes (Code, ISO, Description) VALUES (?, ?, ?)", {code, iso, code});
        conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('EUR', 'USD', 1.25), ('GBP', 'INR', 0)");
        DeleteSetting("Settings", "LastCurrency");
        DeleteSetting("Settings", "LastTargetCurrency");
        savedDecimals_ = gDecimalPlaces;
        gDecimalPlaces = 2;
    }
    void TearDown() override {
        delete w;
        gDecimalPlaces = savedDecimals_;
    }
    void open() {
        w = new frmCvrtTool;
        w->show();
        QApplication::setActiveWindow(w);
    }
    template <typename T>
    T* child(const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
    // Picks the list's item with that text by keys, as a user does.
    void pick(const char* list, const QString& text) {
        auto* c = child<QComboBox>(list);
        c->setFocus();
        for (int i = 0; i < c->count() && c->currentIndex() > 0; ++i) QTest::keyClick(c, Qt::Key_Up);
        for (int i = 0; i < c->count() && c->currentText() != text; ++i) QTest::keyClick(c, Qt::Key_Down);
    }
    QString convert(const char* from, const char* to, const QString& amount) {
        pick("bcSrcCur", from);
        pick("bcDesCur", to);
        auto* box = child<QLineEdit>("txtInitVal");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, amount);
        QTest::keyClick(box, Qt::Key_Tab);
        return child<QLineEdit>("txtFinalVal")->text();
    }
    QPointer<frmCvrtTool> w;
    BoxTexts boxes;
    qint16 savedDecimals_ = 3;
};

TEST_F(ConverterWindowTest, ConvertsBothWaysWithOneStoredRate) {
    open();
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"EUR", "USD", "10", "12.50"},
        {"USD", "EUR", "10", "8.00"},
        {"EUR", "EUR", "10", "Rate Is Not Available"},
        {"GBP", "INR", "10", "Rate Is Not Available"},  // a stored 0 is no rate
        {"INR", "GBP", "10", "Rate Is Not Available"},  // and is never divided by
    };
    for (const auto& [from, to, amount, expected] : cases)
        EXPECT_EQ(convert(from, to, amount), expected) << from << ">" << to;
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(ConverterWindowTest, RemembersTheFirstCodeOfTheChosenTextsAcrossOpenings) {
    open();
    auto* src = child<QComboBox>("bcSrcCur");
    EXPECT_EQ(src->currentText(), "EUR");  // nothing stored: the first currency
    src->setCurrentIndex(1);             // the second item reading EUR
    EXPECT_EQ(frmCvrtTool::currencyOf(src), "EUR");
    pick("bcDesCur", "INR");
    w->close();
    EXPECT_EQ(GetSetting("Settings", "LastCurrency"), "EUR");
    EXPECT_EQ(GetSetting("Settings", "LastTargetCurrency"), "INR");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    EXPECT_EQ(frmCvrtTool::currencyOf(child<QComboBox>("bcDesCur")), "INR");
}

// Each list opens on its remembered currency, or on its first one when none
// is remembered; a remembered source the table no longer holds leaves the
// destination at the company's local currency.
TEST_F(ConverterWindowTest, OpensOnTheRememberedCurrenciesOrTheFirstOnes) {
    const QVariant local = conn().scalar("SELECT LocalCurrency FROM company LIMIT 1");
    const QVariant code = conn().scalar("SELECT CurrencyCode FROM company LIMIT 1");
    conn().execute("UPDATE company SET LocalCurrency = 'INR', CurrencyCode = 'INR'");
    const struct {
        const char* lastSource;
        const char* lastTarget;
        const char* source;
        const char* destination;
    } cases[] = {
        {"", "", "EUR", "EUR"},
        {"GBP", "", "GBP", "EUR"},
        {"GBP", "USD", "GBP", "USD"},
        {"XYZ", "USD", "EUR", "INR"},
    };
    for (const auto& c : cases) {
        SaveSetting("Settings", "LastCurrency", c.lastSource);
        SaveSetting("Settings", "LastTargetCurrency", c.lastTarget);
        open();
        EXPECT_EQ(frmCvrtTool::currencyOf(child<QComboBox>("bcSrcCur")), c.source) << c.lastSource;
        EXPECT_EQ(frmCvrtTool::currencyOf(child<QComboBox>("bcDesCur")), c.destination) << c.lastSource;
        delete w;
    }
    conn().execute("UPDATE company SET LocalCurrency = ?, CurrencyCode = ?", {local, code});
}

// A rate changed while the converter is open counts from the next
// conversion: reaching the result or leaving a list converts again.
TEST_F(ConverterWindowTest, ReachingTheResultConvertsWithTheRateStoredNow) {
    open();
    EXPECT_EQ(convert("EUR", "USD", "10"), "12.50");
    conn().execute("UPDATE ExRates SET Rate = 2 WHERE Scode = 'EUR' AND Dcode = 'USD'");
    auto* result = child<QLineEdit>("txtFinalVal");
    result->setFocus();
    EXPECT_EQ(result->text(), "20.00");
    conn().execute("UPDATE ExRates SET Rate = 1.5 WHERE Scode = 'EUR' AND Dcode = 'USD'");
    child<QWidget>("bcDesCur")->setFocus();
    child<QWidget>("txtInitVal")->setFocus();
    EXPECT_EQ(result->text(), "15.00");
}

TEST_F(ConverterWindowTest, AnAmountAboveTheLimitIsRefused) {
    open();
    EXPECT_EQ(convert("EUR", "USD", "9999999999.99"), "12499999999.99");
    boxes.clear();
    convert("EUR", "USD", "10000000000");
    EXPECT_EQ(boxes.value(0), "Value entered is outside the permited limit");
}

// Left, Right, Home and Enter walk the amount, the two lists and the result.
TEST_F(ConverterWindowTest, ArrowsHomeAndEnterMoveBetweenTheFields) {
    open();
    child<QLineEdit>("txtInitVal")->setText("12");
    child<QLineEdit>("txtFinalVal")->setText("15.00");
    struct Case {
        const char* from;
        Qt::Key key;
        int caret;  // for the boxes: where the caret stands
        const char* to;
    } cases[] = {
        {"txtInitVal", Qt::Key_Right, 2, "bcSrcCur"},   {"txtInitVal", Qt::Key_Right, 1, "txtInitVal"},
        {"txtInitVal", Qt::Key_Return, 2, "bcSrcCur"},  {"bcSrcCur", Qt::Key_Left, 0, "txtInitVal"},
        {"bcSrcCur", Qt::Key_Right, 0, "bcDesCur"},     {"bcSrcCur", Qt::Key_Home, 0, "txtInitVal"},
        {"bcSrcCur", Qt::Key_Return, 0, "bcDesCur"},    {"bcDesCur", Qt::Key_Left, 0, "bcSrcCur"},
        {"bcDesCur", Qt::Key_Right, 0, "txtFinalVal"},  {"bcDesCur", Qt::Key_Home, 0, "txtInitVal"},
        {"bcDesCur", Qt::Key_Return, 0, "txtFinalVal"}, {"txtFinalVal", Qt::Key_Left, 0, "bcDesCur"},
        {"txtFinalVal", Qt::Key_Left, 3, "txtFinalVal"}, {"txtFinalVal", Qt::Key_Home, 3, "txtInitVal"},
    };
    for (const Case& c : cases) {
        auto* from = child<QWidget>(c.from);
        from->setFocus();
        if (auto* box = qobject_cast<QLineEdit*>(from)) box->setCursorPosition(c.caret);
        QTest::keyClick(from, c.key);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(c.to)) << c.from << " key " << c.key;
    }
}
