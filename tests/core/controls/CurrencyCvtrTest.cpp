#include "core/controls/CurrencyCvtr.h"
#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "platform/BCombo.h"
#include "platform/MsgBox.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

class CurrencyCvtrTest : public CompanyDbTest {
public:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        conn().execute("DELETE FROM ExRates");
        // One USD is 80 INR; one INR is 2 GBP (found only from INR's side); one
        // EUR is 3 INR; a JPY rate too small to show in three decimals. The
        // table keeps six decimals: BHD's rate lies just under a half at the
        // fourth, OMR's is found from INR's side and needs all six. SAR's and
        // QAR's rates into INR, stored below 0, are none (QAR's found from INR's side).
        conn().execute("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES ('USD','INR',80), ('INR','GBP',2), "
                       "('EUR','INR',3), ('JPY','INR',0.0004), ('INR','CNY',0), ('BHD','INR',1.234451), "
                       "('INR','OMR',0.004651), ('KWD','INR',97.689), ('SAR','INR',-4), ('QAR','INR',-5), "
                       "('INR','QAR',0.05)");
    }

protected:
    void SetUp() override {
        previous_ = MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes_ << r;
            return int(MsgBox::Ok);
        });
        window_.resize(600, 100);
        cvtr_ = new CurrencyCvtr(&window_);
        next_ = new QLineEdit(&window_);
        next_->move(0, 60);
        cvtr_->setWidth(6720);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        QObject::connect(cvtr_, &CurrencyCvtr::ComboClick, [this] {
            events_ << "ComboClick";
            cvtr_->setLocalCurrencyCode("INR");
            cvtr_->setLocalCurrencyAmt(hostTotal_);
        });
    }
    void TearDown() override { MsgBox::setHandler(previous_); }

    // The user picks the currency with the Down key, from the entry above it.
    void choose(const QString& code) {
        const int at = cvtr_->ItemTextIndex(code);
        ASSERT_GE(at, 0) << code.toStdString();
        cvtr_->setListIndex(at - 1);
        cvtr_->bcCurrency->setFocus();
        QTest::keyClick(cvtr_->bcCurrency, Qt::Key_Down);
        ASSERT_EQ(cvtr_->ListIndex(), at);
    }

    QWidget window_;
    CurrencyCvtr* cvtr_ = nullptr;
    QLineEdit* next_ = nullptr;
    QStringList events_;
    QList<MsgBox::Request> boxes_;
    MsgBox::Handler previous_;
    Money hostTotal_{100};
};

}  // namespace

TEST_F(CurrencyCvtrTest, ConnectFillsTheListByDescription) {
    cvtr_->setLocalCurrencyCode("AED");
    cvtr_->Connect(conn());
    EXPECT_EQ(cvtr_->LocalCurrencyCode(), "AED");  // left as it was
    const int count = conn().scalar("SELECT COUNT(*) FROM CurCodes").toInt();
    ASSERT_EQ(cvtr_->ListCount(), count);
    const QString first = conn().scalar("SELECT Description FROM CurCodes ORDER BY Description LIMIT 1").toString();
    EXPECT_EQ(cvtr_->List(0), first);
    const int india = cvtr_->ItemTextIndex("INR");
    EXPECT_EQ(cvtr_->List(india), "India");
    EXPECT_EQ(cvtr_->ItemTextIndex("XYZ"), -1);

    cvtr_->Connect(connectionString(), QVariant("INR"));  // a connection of its own
    EXPECT_EQ(cvtr_->LocalCurrencyCode(), "INR");
    EXPECT_EQ(cvtr_->ListCount(), count);
    EXPECT_TRUE(boxes_.isEmpty());

    cvtr_->Connect(TestServer::connectionString("no_such_company_db"));
    ASSERT_EQ(boxes_.size(), 1);
    EXPECT_EQ(boxes_[0].icon, int(MsgBox::Critical));
}

TEST_F(CurrencyCvtrTest, RateIsReadBothWays) {
    cvtr_->Connect(conn());
    struct Case {
        const char* code;
        const char* total;
        const char* rateBox;
        const char* netBox;
    };
    const Case cases[] = {
        {"USD", "8000", "80", "100.000"},  // USD -> INR row
        {"GBP", "150", "0.5", "300.000"},  // only INR -> GBP: 1 / 2
        {"EUR", "100", "3", "33.333"},
        {"JPY", "100", "0", "0.000"},      // 0.0004 shows as 0.000: no division
        {"CNY", "100", "0", "0.000"},      // a stored rate of 0 from the other side
        {"AED", "100", "0", "0.000"},      // no row either way
        {"INR", "100", "0", "0.000"},      // the local currency itself
        {"BHD", "100", "1.234", "81.037"}, // 1.234451 is 1.234, not 1.2345 rounded again
        {"OMR", "100", "215.008", "0.465"},  // 1 / 0.004651, not 1 / 0.0047
        // The quotient is 1000000.0044999...: binary floating point makes it a half.
        {"KWD", "97689000.4396", "97.689", "1000000.004"},
        {"SAR", "100", "0", "0.000"},      // a stored rate below 0 is none
        {"QAR", "100", "20", "5.000"},     // passed over for INR's side: 1 / 0.05
    };
    for (const Case& c : cases) {
        hostTotal_ = Money::fromText(QString::fromLatin1(c.total));
        events_.clear();
        choose(QString::fromLatin1(c.code));
        EXPECT_EQ(events_, QStringList{"ComboClick"}) << c.code;
        EXPECT_EQ(cvtr_->lblExRate->text(), QString::fromLatin1(c.rateBox)) << c.code;
        EXPECT_EQ(cvtr_->conversionRate(), Money::fromText(QString::fromLatin1(c.rateBox))) << c.code;
        EXPECT_EQ(cvtr_->lblExNetAmt->text(), QString::fromLatin1(c.netBox)) << c.code;
        EXPECT_EQ(cvtr_->conversionAmount(), Money::fromText(QString::fromLatin1(c.netBox))) << c.code;
        EXPECT_EQ(cvtr_->ConversionAmt(), cvtr_->conversionAmount().toDouble()) << c.code;
    }
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(CurrencyCvtrTest, CalculateWithoutAChoiceAndSavedDocuments) {
    cvtr_->Connect(conn());
    choose("USD");
    cvtr_->setListIndex(-1);
    cvtr_->bcCurrency->setText("Uni");
    events_.clear();
    cvtr_->calculate();
    EXPECT_EQ(events_, QStringList{"ComboClick"});
    EXPECT_EQ(cvtr_->bcCurrency->Text(), "");
    EXPECT_EQ(cvtr_->lblExRate->text(), "0");
    EXPECT_EQ(cvtr_->lblExNetAmt->text(), "0.000");
    EXPECT_DOUBLE_EQ(cvtr_->ConversionAmt(), 0);

    // A saved document: its rate first, then its currency; the rate stays its own.
    cvtr_->setConvertionRate(1.25);
    EXPECT_EQ(cvtr_->lblExRate->text(), "1.25");
    events_.clear();
    cvtr_->setListIndex(cvtr_->ItemTextIndex("USD"));
    EXPECT_TRUE(events_.isEmpty());
    EXPECT_DOUBLE_EQ(cvtr_->ConvertionRate(), 1.25);
    EXPECT_EQ(cvtr_->lblExNetAmt->text(), "0.000");
    EXPECT_EQ(cvtr_->ItemText(cvtr_->ListIndex()), "USD");
    // The credit note recomputes on demand.
    hostTotal_ = Money(160);
    cvtr_->calculate();
    EXPECT_EQ(cvtr_->lblExNetAmt->text(), "2.000");
}

// A recalled document's own rate is kept by calculate (its total edited) while
// the stored rate has changed; picking a currency, a rate set by the host or
// clearing the choice ends the hold.
TEST_F(CurrencyCvtrTest, RecalledRateIsKeptUntilACurrencyIsPicked) {
    cvtr_->Connect(conn());
    const auto recall = [this] {
        cvtr_->setListIndex(cvtr_->ItemTextIndex("USD"));
        cvtr_->keepRecalledRate(Money(100));  // saved when a dollar was 100, stored now 80
        ASSERT_TRUE(cvtr_->keepsRecalledRate());
        hostTotal_ = Money(250);
        events_.clear();
        cvtr_->calculate();
        EXPECT_EQ(events_, QStringList{"ComboClick"}) << "the host still gives its total";
        EXPECT_EQ(QStringList({cvtr_->lblExRate->text(), cvtr_->lblExNetAmt->text()}),
                  QStringList({"100", "2.500"}));
        EXPECT_EQ(cvtr_->conversionRate(), Money(100));
        EXPECT_EQ(cvtr_->conversionAmount(), Money::fromText("2.5"));
    };
    struct Case {
        const char* what;
        std::function<void()> end;
        const char* rateBox;
        const char* netBox;
    };
    const Case cases[] = {
        {"a currency picked", [this] { choose("USD"); }, "80", "3.125"},
        {"a rate set", [this] { cvtr_->setConvertionRate(Money(50)); }, "80", "3.125"},
        {"the choice cleared", [this] { cvtr_->setListIndex(-1); }, "0", "0.000"},
    };
    for (const Case& c : cases) {
        recall();
        c.end();
        EXPECT_FALSE(cvtr_->keepsRecalledRate()) << c.what;
        cvtr_->calculate();
        EXPECT_EQ(QStringList({cvtr_->lblExRate->text(), cvtr_->lblExNetAmt->text()}),
                  QStringList({c.rateBox, c.netBox}))
            << c.what;
    }
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(CurrencyCvtrTest, KeysMouseAndLayout) {
    cvtr_->Connect(conn());
    cvtr_->bcCurrency->setFocus();
    QTest::keyClick(cvtr_->bcCurrency, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(next_->hasFocus());

    QTest::mouseClick(cvtr_->Label1, Qt::LeftButton);
    EXPECT_TRUE(cvtr_->bcCurrency->hasFocus());
    next_->setFocus();
    cvtr_->bcCurrency->setEnabled(false);
    QTest::mouseClick(cvtr_->Label1, Qt::LeftButton);
    EXPECT_TRUE(next_->hasFocus());

    cvtr_->setHeight(500);
    EXPECT_DOUBLE_EQ(cvtr_->Height(), 315);
    cvtr_->setHeight(400);
    EXPECT_DOUBLE_EQ(cvtr_->Height(), 400);
    cvtr_->setWidth(10000);
    EXPECT_NEAR(cvtr_->partGeometry(cvtr_->bcCurrency).left(), 1116, 1e-9);
    EXPECT_NEAR(cvtr_->partGeometry(cvtr_->bcCurrency).height(), 355, 1e-9);
    EXPECT_NEAR(cvtr_->partGeometry(cvtr_->lblExNetAmt).width(), 2075.8, 1e-9);
    EXPECT_NEAR(cvtr_->partGeometry(cvtr_->Label2).left(), 4352.6, 1e-9);
}

TEST_F(CurrencyCvtrTest, AppearanceAndStoredSet) {
    cvtr_->setFont(QFont("Serif", 11, QFont::Normal, true));
    EXPECT_TRUE(cvtr_->lblExNetAmt->font().bold());
    EXPECT_TRUE(cvtr_->lblExNetAmt->font().italic());
    EXPECT_FALSE(cvtr_->lblExRate->font().bold());
    cvtr_->setForeColor(OleColor::rgb(255, 0, 0));
    EXPECT_EQ(cvtr_->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(cvtr_->lblExNetAmt->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    cvtr_->setEnabled(false);
    EXPECT_FALSE(cvtr_->bcCurrency->isEnabled());
    EXPECT_FALSE(cvtr_->lblExNetAmt->isEnabled());

    CurrencyCvtr a;
    a.InitProperties();
    EXPECT_DOUBLE_EQ(a.Width(), 6570);
    EXPECT_DOUBLE_EQ(a.Height(), 345);
    a.setLocalCurrencyCode("INR");
    a.setLocalCurrencyAmt(12.5);
    a.setConvertionRate(2.5);
    PropertyBag bag;
    a.WriteProperties(bag);
    EXPECT_EQ(bag.names(), (QStringList{"LocalCurrencyAmt", "LocalCurrencyCode", "ConvertionRate"}));
    CurrencyCvtr b;
    b.ReadProperties(bag);
    EXPECT_EQ(b.LocalCurrencyCode(), "INR");
    EXPECT_DOUBLE_EQ(b.LocalCurrencyAmt(), 12.5);
    EXPECT_EQ(b.lblExRate->text(), "2.5");
    EXPECT_EQ(b.ListIndex(), -1);
}

// The mouse on the control's own surface raises its events; on a caption or a
// box (its parts) it raises none, the "Currency" caption only taking the list's focus.
TEST_F(CurrencyCvtrTest, MouseEventsComeFromTheSurfaceAlone) {
    QStringList seen;
    QObject::connect(cvtr_, &CurrencyCvtr::Click, [&] { seen << "Click"; });
    QObject::connect(cvtr_, &CurrencyCvtr::DblClick, [&] { seen << "DblClick"; });
    QObject::connect(cvtr_, &CurrencyCvtr::MouseDown, [&](int&, int&, float&, float&) { seen << "MouseDown"; });
    QObject::connect(cvtr_, &CurrencyCvtr::MouseUp, [&](int&, int&, float&, float&) { seen << "MouseUp"; });
    for (QLabel* part : {cvtr_->Label1, cvtr_->Label2, cvtr_->Label3, cvtr_->lblExRate, cvtr_->lblExNetAmt}) {
        QTest::mouseClick(part, Qt::LeftButton);
        QTest::mouseDClick(part, Qt::LeftButton);
        EXPECT_TRUE(seen.isEmpty()) << part->objectName().toStdString() << " " << seen.join(' ').toStdString();
        seen.clear();
    }
    EXPECT_TRUE(cvtr_->bcCurrency->hasFocus());
    const QPoint gap(cvtr_->Label2->geometry().left() - 2, 2);  // between the list and "Conv. Rate"
    ASSERT_EQ(cvtr_->childAt(gap), nullptr);
    QTest::mouseClick(cvtr_, Qt::LeftButton, Qt::NoModifier, gap);
    EXPECT_EQ(seen, (QStringList{"MouseDown", "MouseUp", "Click"}));
}
