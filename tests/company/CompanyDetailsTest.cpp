#include "CompanyFixtures.h"
#include "FakeMainWindow.h"

#include "company/CompanyDetails.h"
#include "company/CompanyOpen.h"
#include "company/frmCompany.h"
#include "platform/BCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class CompanyDetailsTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        conn().execute("DELETE FROM company");
        conn().execute("INSERT INTO company (CompName, TaxApplicable, Distributor) VALUES ('Default Company.', 1, 0)");
        conn().execute("UPDATE taxmaster SET isenabled = 1 WHERE taxcode IN (0, 1, 2, 6)");
        conn().execute("UPDATE ParamList SET ParamValue = '1' WHERE ParamName IN ('BLNDISTRIBUTOR', 'BLNANYSUPPLIER')");
    }
    int companyRows() { return conn().scalar("SELECT COUNT(*) FROM company").toInt(); }
    QVariant column(const char* name) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM company").arg(QLatin1String(name)));
    }
};

TEST(CompanyDetails, Timestamp) {
    const QDate d(2024, 3, 9);
    EXPECT_EQ(CompanyDetails::timestamp(QDateTime(d, QTime(10, 20, 30))), "202403096000");
    EXPECT_EQ(CompanyDetails::timestamp(QDateTime(d, QTime(0, 20, 30))), "202403090");
    EXPECT_EQ(CompanyDetails::timestamp(QDateTime(d, QTime(1, 1, 1))), "202403091");
}

constexpr int kCompanyInfoMenu = 100;

TEST_F(CompanyDetailsTest, SaveWritesOneRowTaxesAndSwitches) {
    conn().execute("DELETE FROM company");
    CompanyDetails::Values v;
    v.compName = "  Medi Shop ";
    v.address = " Line 1\nLine 2 ";
    v.phNo = " 0471 ";
    v.kgst = "K-1";
    v.vat = "V-9";
    v.taxApplicable = false;
    v.distributor = false;
    v.localCurrency = "INR";
    const QDateTime now(QDate(2024, 3, 9), QTime(10, 20, 30));
    CompanyDetails::save(conn(), v, now);  // inserts into the empty table
    CompanyDetails::save(conn(), v, now);  // then updates
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(column("CompName").toString(), "Medi Shop");
    EXPECT_EQ(column("Address").toString(), "Line 1\r\nLine 2");
    EXPECT_EQ(column("PhNo").toString(), " 0471 ");
    EXPECT_EQ(column("KGST").toString(), "K-1");  // kept with taxes off
    EXPECT_EQ(column("LocalCurrency").toString(), "INR");
    EXPECT_EQ(column("CurrencyCode").toString(), "INR");
    EXPECT_EQ(column("`timestamp`").toString(), "202403096000");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM taxmaster WHERE taxcode IN (0, 1, 2, 6) AND isenabled = 0").toInt(), 4);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM ParamList WHERE ParamName IN ('BLNDISTRIBUTOR', 'BLNANYSUPPLIER') "
                            "AND ParamValue = '0'")
                  .toInt(),
              2);

    gTaxLabel1 = "GST";
    gTaxInfo.VatSlabs = true;
    gBlnAnySupplier = true;
    CompanyDetails::applyToProgramState(v);
    EXPECT_EQ(gCompName, "Medi Shop");
    EXPECT_EQ(gCompAddress, "Line 1,Line 2");
    EXPECT_TRUE(gTaxLabel1.isEmpty());
    EXPECT_FALSE(gTaxInfo.VatSlabs);
    EXPECT_FALSE(gBlnAnySupplier);
    EXPECT_EQ(gCompKgstNo, "K-1");

    // A failing statement stores nothing.
    v.compName = "Other";
    v.localCurrency = "TOOLONG";
    EXPECT_THROW(CompanyDetails::save(conn(), v, now), DbException);
    EXPECT_EQ(column("CompName").toString(), "Medi Shop");
    EXPECT_FALSE(conn().inTransaction());
}

// A settings window with the two words for amounts in words.
QWidget* fakeSettings() {
    auto* w = new QWidget;
    w->setObjectName("frmSetting");
    for (const char* name : {"txtCurrency", "txtFraction"}) (new QLineEdit(w))->setObjectName(name);
    return w;
}

TEST_F(CompanyDetailsTest, WindowChecksAndSaves) {
    FakeMainWindow main;
    WindowRegistry::registerWindow("frmSetting", fakeSettings);
    MessageLog messages;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    gBlnCess = true;

    HeldButtons held(QStringLiteral("SEDCHP"));
    QPointer<frmCompany> w = new frmCompany;
    RightsHook::actUnder(w, kCompanyInfoMenu);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* name = w->findChild<QLineEdit*>("txtCompName");
    auto* email = w->findChild<QLineEdit*>("txtEmail");
    auto* phone = w->findChild<QLineEdit*>("txtPhNo");
    auto* addr = w->findChild<QPlainTextEdit*>("txtAddr");
    auto* tax = w->findChild<QCheckBox*>("chkTaxApplicable");
    auto* currency = w->findChild<BCombo*>("bcCurrency");
    auto* ok = w->findChild<QPushButton*>("cmdclose");
    EXPECT_EQ(name->text(), "Default Company.");
    EXPECT_EQ(name->selectedText(), "Default Company.");
    EXPECT_TRUE(tax->isChecked());
    EXPECT_TRUE(w->findChild<QLineEdit*>("txtKGSTNo")->isEnabled());
    EXPECT_EQ(currency->ListIndex(), -1);
    EXPECT_EQ(w->findChild<QLabel*>("lblTax1")->text(), "TAX1");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtCSTNo")->toolTip(), "Enter TAX2");

    // Typing replaces the selected name; quotes and backslashes are dropped.
    name->setFocus();
    QTest::keyClicks(name, "Medi's \\Shop");
    EXPECT_EQ(name->text(), "Medis Shop");
    QTest::keyClick(name, Qt::Key_Return);
    QTest::qWait(0);
    EXPECT_TRUE(tax->hasFocus());

    phone->setFocus();
    QTest::keyClicks(phone, "+91 (471) 2-3x4");
    EXPECT_EQ(phone->text(), "+91 (471) 2-34");

    addr->setFocus();
    QTest::keyClicks(addr, "Line 1");
    QTest::keyClick(addr, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(addr, "Line 2");
    EXPECT_EQ(addr->toPlainText(), "Line 1\nLine 2");

    // No currency yet.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Local Currency should have a value."});
    EXPECT_EQ(messages.seen.first().title, "Company Information");
    EXPECT_EQ(messages.seen.first().icon, MsgBox::Exclamation);
    currency->setListIndex(currency->ItemTextIndex("INR"));
    ASSERT_GE(currency->ListIndex(), 0);
    auto* settings = WindowRegistry::existingWindow("frmSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->findChild<QLineEdit*>("txtCurrency")->text(), "Rupee");
    EXPECT_EQ(settings->findChild<QLineEdit*>("txtFraction")->text(), "Paise");

    // A bad e-mail address; the typed values stay.
    for (const char* bad : {"a@@b.com"}) {
        email->setText(bad);
        ASSERT_EQ(email->text(), bad);
        messages.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{"Enter valid email ID."}) << bad;
        EXPECT_EQ(name->text(), "Medis Shop");
    }
    email->setText("shop@example.com");

    QTest::mouseClick(tax, Qt::LeftButton);  // taxes off
    EXPECT_FALSE(w->findChild<QLineEdit*>("txtKGSTNo")->isEnabled());
    messages.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.texts().join(';').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(column("CompName").toString(), "Medis Shop");
    EXPECT_EQ(column("Address").toString(), "Line 1\r\nLine 2");
    EXPECT_EQ(column("Email").toString(), "shop@example.com");
    EXPECT_EQ(gCompAddress, "Line 1,Line 2");
    EXPECT_EQ(main.panel(1), "Corvena - Medis Shop");
    EXPECT_FALSE(main.item("mnuTax")->isVisible());
    EXPECT_FALSE(main.item("mnuVATReport")->isVisible());
    EXPECT_TRUE(main.item("mnuCESSReport")->isVisible());
    EXPECT_FALSE(main.item("mnuDistributor")->isEnabled());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM taxmaster WHERE taxcode IN (0, 1, 2, 6) AND isenabled = 1").toInt(), 0);

    // With taxes off the next showing names the numbers by the window's own captions.
    {
        frmCompany again;
        const QStringList captions = {again.findChild<QLabel*>("lblTax1")->text(), again.findChild<QLabel*>("lblTax2")->text(),
                                      again.findChild<QLabel*>("lblTax3")->text()};
        EXPECT_EQ(captions, QStringList({"Tax 1 No:", "Tax 2 No:", "Tax 3 No:"}));
        EXPECT_EQ(again.findChild<QLineEdit*>("txttax3")->toolTip(), "Enter Tax 3 No:");
        EXPECT_FALSE(again.findChild<QLineEdit*>("txtKGSTNo")->isEnabled());
    }
    delete settings;
    WindowRegistry::unregisterWindow("frmSetting");
}

TEST_F(CompanyDetailsTest, AnEmptyNameKeepsTheWindowOpen) {
    MessageLog messages;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    HeldButtons held(QStringLiteral("SEDCHP"));
    QPointer<frmCompany> w = new frmCompany;
    RightsHook::actUnder(w, kCompanyInfoMenu);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* name = w->findChild<QLineEdit*>("txtCompName");

    name->setText("   ");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdclose"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"Name should have a value."});
    EXPECT_EQ(column("CompName").toString(), "Default Company.");

    name->clear();
    messages.clear();
    QTest::keyClick(name, Qt::Key_Escape);
    QTest::mouseClick(w->findChild<QPushButton*>("cmdcanel"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"Name should have a value.", "Name should have a value."}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());

    name->setText("x");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdcanel"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(column("CompName").toString(), "Default Company.");  // Cancel writes nothing
}

TEST_F(CompanyDetailsTest, AnEmptyCompanyTableGetsItsRowOnTheFirstSave) {
    conn().execute("DELETE FROM company");
    MessageLog messages;
    ASSERT_TRUE(fnOpenCompany(dbName()));
    HeldButtons held(QStringLiteral("SEDCHP"));
    QPointer<frmCompany> w = new frmCompany;
    RightsHook::actUnder(w, kCompanyInfoMenu);
    w->show();
    EXPECT_EQ(w->findChild<QLineEdit*>("txtCompName")->text(), "Default Company.");
    auto* currency = w->findChild<BCombo*>("bcCurrency");
    currency->setListIndex(currency->ItemTextIndex("AED"));
    // The licence numbers of the first row are stored as typed.
    for (const char* box : {"txtPLNo", "txtDLNo1"}) {
        auto* line = w->findChild<QLineEdit*>(box);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral(" %1 7 ").arg(QLatin1String(box + 3)));
    }
    QTest::mouseClick(w->findChild<QPushButton*>("cmdclose"), Qt::LeftButton);
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(column("LocalCurrency").toString(), "AED");
    EXPECT_EQ(column("PLNo").toString(), " PLNo 7 ");
    EXPECT_EQ(column("DLNo1").toString(), " DLNo1 7 ");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
