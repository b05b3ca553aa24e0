#include "MastersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "masters/MastersWindows.h"
#include "masters/frmProduct.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// The product card: opened by Ctrl+Alt+I from a document's product cell, it
// shows that product; a product created on it has both tax-slab rows; its
// buttons need the product master's rights whoever opened it.
class ProductCardWindowTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        registerMastersWindows();
        emptyTables({"productdistributor", "productslab", "product", "productgroup", "ManuDist", "Manufacturer",
                     "Distributor"});
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups')"));
        conn().execute(QStringLiteral("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Medico')"));
        conn().execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode, Address) VALUES "
                                      "('D1', 'Apex', 'L1', 'Road 1\\r\\nTown'), ('D2', 'Blue', 'L2', NULL)"));
        conn().execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M1', 'D1'), ('M1', 'D2')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode, purpose) VALUES "
                                      "('P1', 'Aspirin', 'G1', 'M1', 'Pain')"));
        conn().execute(QStringLiteral("INSERT INTO productdistributor (pcode, distcode) VALUES ('P1', 'D2')"));
        savedHook_ = RightsHook::buttonRight;
        gBlnManufacturer = true;
    }
    void TearDown() override {
        RightsHook::buttonRight = savedHook_;
        if (QWidget* card = WindowRegistry::existingWindow(QStringLiteral("frmProduct"))) delete card;
        MastersDbTest::TearDown();
    }
    std::function<bool(int, QChar)> savedHook_;
};

TEST_F(ProductCardWindowTest, CtrlAltIInADocumentsProductCellShowsTheProduct) {
    QWidget document;
    document.setObjectName(QStringLiteral("frmSalesInvoice"));
    auto* grid = new FlexGrid(&document);
    grid->setObjectName(QStringLiteral("flxProduct"));
    grid->setRows(2);
    grid->setCols(4);
    grid->setTextMatrix(1, 2, QStringLiteral("P1"));
    grid->setRow(1);
    document.show();
    grid->setFocus();
    pump();
    int key = KeyCodes::vbKeyA + ('I' - 'A');
    sbKeyNavigate(key, &document, 6);
    pump();
    auto* card = qobject_cast<frmProduct*>(WindowRegistry::existingWindow(QStringLiteral("frmProduct")));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QTabWidget*>(QStringLiteral("stItems"))->currentIndex(), 1);
    EXPECT_EQ(card->findChild<QLineEdit*>(QStringLiteral("TxtPName"))->text(), QStringLiteral("Aspirin"));
    EXPECT_EQ(card->findChild<QLineEdit*>(QStringLiteral("txtUse"))->text(), QStringLiteral("Pain"));
    EXPECT_EQ(card->findChild<BCombo*>(QStringLiteral("BCpgroup"))->Text(), QStringLiteral("Tablets"));
    auto* suppliers = card->findChild<QListWidget*>(QStringLiteral("lstDist"));
    ASSERT_EQ(suppliers->count(), 2);
    EXPECT_EQ(suppliers->item(0)->text(), QStringLiteral("Apex , Road 1 Town")) << "an address on one line";
    EXPECT_FALSE(suppliers->item(0)->isSelected());
    EXPECT_TRUE(suppliers->item(1)->isSelected());
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("cmdedit"))->isEnabled());
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("CmdSave"))->isEnabled());
}

TEST_F(ProductCardWindowTest, ANewProductIsSavedWithBothSlabRowsAndListed) {
    gAutoPCode = false;
    auto* card = qobject_cast<frmProduct*>(WindowRegistry::window(QStringLiteral("frmProduct")));
    ASSERT_NE(card, nullptr);
    card->show();
    pump();
    card->findChild<QTabWidget*>(QStringLiteral("stItems"))->setCurrentIndex(1);
    pump();
    auto* code = card->findChild<QLineEdit*>(QStringLiteral("txtPCode"));
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("p20"));
    EXPECT_EQ(code->text(), QStringLiteral("P20")) << "typed letters become capitals";
    QTest::keyClick(code, Qt::Key_Return);
    pump();
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("TxtPName"));
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Cough syrup"));
    card->findChild<BCombo*>(QStringLiteral("BCpgroup"))->setListIndex(1);  // Tablets (by name: Syrups, Tablets)
    auto* maker = card->findChild<BCombo*>(QStringLiteral("BCpmanu"));
    maker->setListIndex(0);
    pump();
    auto* suppliers = card->findChild<QListWidget*>(QStringLiteral("lstDist"));
    ASSERT_EQ(suppliers->count(), 2);
    suppliers->item(0)->setSelected(true);

    RightsHook::buttonRight = [](int menuId, QChar) { return menuId != frmProduct::kProductMasterMenu; };
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{RightsHook::kNoRightMessage}) << "the product master's right decides";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = 'P20'")), 0);

    messages.clear();
    RightsHook::buttonRight = [](int menuId, QChar) { return menuId == frmProduct::kProductMasterMenu; };
    RightsHook::actUnder(card, 30);
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(pName, '|', GpCode, '|', manfcode, '|', stock, '|', shelfcode IS NULL) "
                                   "FROM product WHERE pCode = 'P20'")).toString(),
              QStringLiteral("Cough syrup|G1|M1|0.000|1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productslab WHERE pcode = 'P20'")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(distcode) FROM productdistributor WHERE pcode = 'P20'")).toString(),
              QStringLiteral("D1"));
    auto* grid = card->findChild<QTableWidget*>(QStringLiteral("dgGroup"));
    QStringList listed;
    for (int r = 0; r < grid->rowCount(); ++r) listed << grid->item(r, 0)->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("P20")));
    EXPECT_TRUE(name->text().isEmpty()) << "the card is back in new mode";

    // A code starting with "0" is refused and what was typed stays.
    code->setText(QStringLiteral("0P1"));
    name->setText(QStringLiteral("Zero"));
    card->findChild<BCombo*>(QStringLiteral("BCpgroup"))->setListIndex(0);
    maker->setListIndex(0);
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Product code cannot start with '0'")});
    EXPECT_EQ(name->text(), QStringLiteral("Zero"));
}
