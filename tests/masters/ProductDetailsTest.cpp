#include "MastersFixture.h"

#include "core/books/CodeCounters.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "masters/MastersWindows.h"
#include "masters/ProductDetailsStore.h"
#include "platform/BCombo.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The short product window: new products numbered by the product-code
// counter, stored ones changed, names kept unique.
class ProductDetailsTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        registerMastersWindows();
        emptyTables({"productslab", "product", "productgroup", "Manufacturer"});
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups')"));
        conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Medico')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES "
                                      "('P1', 'Aspirin 75', 'G1', 'M1'), ('P2', 'Balm', 'G2', NULL)"));
        setCounter(QStringLiteral("P0009"));
        saved_ = {gBlnManufacturer, gAutoPCode};
        savedHook_ = RightsHook::buttonRight;
    }
    void TearDown() override {
        gBlnManufacturer = saved_.first;
        gAutoPCode = saved_.second;
        RightsHook::buttonRight = savedHook_;
        MastersDbTest::TearDown();
    }
    static void setCounter(const QString& v) {
        conn().execute(QStringLiteral("UPDATE paramlist SET ParamValue = ? WHERE ParamName = 'PCode'"), {v});
    }
    static QString counter() {
        return value(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = 'PCode'")).toString();
    }
    QWidget* openWindow() {
        auto* w = WindowRegistry::window(QStringLiteral("frmProductdetails"));
        return open(w, 75);  // the caller hands on the menu id it acts under
    }
    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::pair<bool, bool> saved_;
    std::function<bool(int, QChar)> savedHook_;
};

TEST_F(ProductDetailsTest, SaveChecksNamesCodesAndTheCounter) {
    struct Refusal {
        ProductDetailsEntry entry;
        QString message;
        ProductDetailsResult::Field focus;
    };
    const QList<Refusal> refusals{
        {{QStringLiteral(" "), QStringLiteral("X"), QStringLiteral("G1"), QStringLiteral("M1")},
         QStringLiteral("Please enter a  Product Code"), ProductDetailsResult::Code},
        {{QStringLiteral("P7"), QStringLiteral(" "), QStringLiteral("G1"), QStringLiteral("M1")},
         QStringLiteral("Please enter a  Product Name"), ProductDetailsResult::Name},
        {{QStringLiteral("P7"), QStringLiteral("X"), {}, QStringLiteral("M1")}, QStringLiteral("Please select a Product group"),
         ProductDetailsResult::Group},
        {{QStringLiteral("P7"), QStringLiteral("X"), QStringLiteral("G1"), {}}, QStringLiteral("Please select a Manufacturer"),
         ProductDetailsResult::Manufacturer},
        {{QStringLiteral("P7"), QStringLiteral("  aspirin 75 "), QStringLiteral("G1"), QStringLiteral("M1")},
         QStringLiteral("Product Name already exists"), ProductDetailsResult::Name},
    };
    for (const Refusal& r : refusals) {
        const ProductDetailsResult out = ProductDetails::save(conn(), r.entry, false, true, false);
        EXPECT_EQ(out.outcome.message(), r.message);
        EXPECT_EQ(out.focus, r.focus) << r.message.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product")), 2);

    // A typed code: the counter records it when it ends in a digit, else is emptied.
    ASSERT_TRUE(ProductDetails::save(conn(), {QStringLiteral(" Q12 "), QStringLiteral("Cream"), QStringLiteral("G1"), {}},
                                     false, false, false)
                    .ok());
    EXPECT_EQ(counter(), QStringLiteral("Q12"));
    EXPECT_TRUE(value(QStringLiteral("SELECT manfcode FROM product WHERE pCode = 'Q12'")).isNull())
        << "no manufacturer while manufacturers are not used";
    ASSERT_TRUE(ProductDetails::save(conn(), {QStringLiteral("QX"), QStringLiteral("Gel"), QStringLiteral("G1"), {}},
                                     false, false, false)
                    .ok());
    EXPECT_EQ(counter(), QString());

    // Codes numbered automatically come from the counter, past codes taken.
    setCounter(QStringLiteral("P0001"));
    const ProductDetailsResult numbered = ProductDetails::save(
        conn(), {QStringLiteral("P0002"), QStringLiteral("Syrup"), QStringLiteral("G2"), QStringLiteral("M1")}, false,
        true, true);
    ASSERT_TRUE(numbered.ok()) << numbered.outcome.message().toStdString();
    EXPECT_EQ(numbered.savedCode, QStringLiteral("P0002"));
    EXPECT_EQ(counter(), QStringLiteral("P0002"));

    // An edit keeps the code and changes name, group and manufacturer; its own name is not a clash.
    ASSERT_TRUE(ProductDetails::save(conn(), {QStringLiteral("P2"), QStringLiteral("Balm"), QStringLiteral("G1"),
                                              QStringLiteral("M1")},
                                     true, true, true)
                    .ok());
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', GpCode, '|', manfcode) FROM product WHERE pCode = 'P2'"))
                  .toString(),
              QStringLiteral("Balm|G1|M1"));
}

// Driven by keys: a stored product's code shows it for a change; the next new
// product takes the counter's code, and the window offers the one after.
TEST_F(ProductDetailsTest, WindowEditsAStoredProductAndNumbersANewOne) {
    gBlnManufacturer = true;
    gAutoPCode = false;
    QWidget* w = openWindow();
    auto* code = child<QLineEdit>(w, "txtPCode");
    auto* name = child<QLineEdit>(w, "TxtPName");
    auto* group = child<BCombo>(w, "bcGroup");
    auto* maker = child<BCombo>(w, "bcManufacturer");
    EXPECT_EQ(code->text(), QStringLiteral("P0010"));
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral(" P'2 "));
    QTest::keyClick(code, Qt::Key_Tab);
    pump();
    EXPECT_EQ(code->text(), QStringLiteral("P2")) << "trimmed, the apostrophe dropped";
    EXPECT_EQ(name->text(), QStringLiteral("Balm"));
    EXPECT_EQ(group->Text(), QStringLiteral("Syrups"));
    EXPECT_EQ(maker->ListIndex(), -1) << "no manufacturer stored";
    EXPECT_FALSE(code->isEnabled());
    EXPECT_TRUE(name->hasFocus());

    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please select a Manufacturer")});
    messages.clear();
    maker->setFocus();
    QTest::keyClicks(maker->lineEdit(), QStringLiteral("Medico"));
    QTest::keyClick(maker->lineEdit(), Qt::Key_Tab);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Balm Plus"));
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', manfcode) FROM product WHERE pCode = 'P2'")).toString(),
              QStringLiteral("Balm Plus|M1"));

    // Clear: a new product numbered by the counter.
    gAutoPCode = true;
    QTest::mouseClick(child<QPushButton>(w, "CmdClear"), Qt::LeftButton);
    pump();
    EXPECT_EQ(code->text(), QStringLiteral("P0010"));
    EXPECT_FALSE(code->isEnabled()) << "numbered automatically";
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Cough syrup"));
    QTest::keyClick(name, Qt::Key_Return);
    pump();
    QTest::keyClicks(group->lineEdit(), QStringLiteral("Tablets"));
    QTest::keyClick(group->lineEdit(), Qt::Key_Return);
    pump();
    QTest::keyClicks(maker->lineEdit(), QStringLiteral("Medico"));
    QTest::keyClick(maker->lineEdit(), Qt::Key_Tab);
    pump();

    RightsHook::buttonRight = [](int menuId, QChar) { return menuId != 75; };
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pName = 'Cough syrup'")), 0);
    messages.clear();
    RightsHook::buttonRight = savedHook_;
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', GpCode, '|', manfcode) FROM product WHERE pCode = 'P0010'"))
                  .toString(),
              QStringLiteral("Cough syrup|G1|M1"));
    EXPECT_EQ(counter(), QStringLiteral("P0010"));
    EXPECT_EQ(code->text(), QStringLiteral("P0011"));
    EXPECT_TRUE(name->text().isEmpty());
}

// New Mfr adds a manufacturer through the new-manufacturer window and offers it.
TEST_F(ProductDetailsTest, NewManufacturerIsOfferedOnceSaved) {
    gBlnManufacturer = true;
    QWidget* w = openWindow();
    whenShown(QStringLiteral("frmNewMfr"), [](QWidget* mfr) {
        mfr->findChild<QLineEdit*>(QStringLiteral("TxtCode"))->setText(QStringLiteral("M9"));
        mfr->findChild<QLineEdit*>(QStringLiteral("txtname"))->setText(QStringLiteral("Zenith"));
        QTest::mouseClick(mfr->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(w, "cmdNewMfr"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    auto* maker = child<BCombo>(w, "bcManufacturer");
    EXPECT_GE(maker->ItemTextIndex(QStringLiteral("M9")), 0);
    // Offered, not chosen: the user picks it.
    EXPECT_EQ(maker->ListIndex(), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Manufacturer WHERE ManfCode = 'M9'")), 1);
}

// Without manufacturers the window shows none, and an edit keeps the one the
// product has.
TEST_F(ProductDetailsTest, AnEditWithoutManufacturersKeepsTheStoredOne) {
    gBlnManufacturer = false;
    gAutoPCode = false;
    QWidget* w = openWindow();
    EXPECT_FALSE(child<BCombo>(w, "bcManufacturer")->isVisible());
    auto* code = child<QLineEdit>(w, "txtPCode");
    auto* name = child<QLineEdit>(w, "TxtPName");
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("P1"));
    QTest::keyClick(code, Qt::Key_Tab);
    pump();
    ASSERT_EQ(name->text(), QStringLiteral("Aspirin 75"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Aspirin 150"));
    QTest::keyClick(name, Qt::Key_Return);
    pump();
    QTest::mouseClick(child<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', GpCode, '|', manfcode) FROM product WHERE pCode = 'P1'"))
                  .toString(),
              QStringLiteral("Aspirin 150|G1|M1"));
}

// Enter on Save, Clear and Close moves the focus on as Tab does, pressing none.
TEST_F(ProductDetailsTest, EnterOnTheButtonsMovesOn) {
    gBlnManufacturer = true;
    gAutoPCode = false;
    QWidget* w = openWindow();
    child<QLineEdit>(w, "TxtPName")->setText(QStringLiteral("Zeta"));
    const QList<std::pair<const char*, const char*>> steps{
        {"CmdSave", "CmdClear"}, {"CmdClear", "cmdCancel"}, {"cmdCancel", "cmdNewMfr"}};
    for (const auto& [from, to] : steps) {
        auto* button = child<QPushButton>(w, from);
        button->setFocus();
        pump();
        QTest::keyClick(button, Qt::Key_Return);
        pump();
        EXPECT_TRUE(child<QPushButton>(w, to)->hasFocus()) << from;
    }
    EXPECT_TRUE(w->isVisible()) << "Close was not pressed";
    EXPECT_EQ(child<QLineEdit>(w, "TxtPName")->text(), QStringLiteral("Zeta")) << "Clear was not pressed";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}
