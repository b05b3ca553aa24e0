#include "MastersFixture.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "masters/MastersWindows.h"
#include "masters/ProductCard.h"
#include "masters/frmProduct.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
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

    frmProduct* openCard() {
        auto* card = open(new frmProduct, -1);
        card->resize(900, 1000);
        pump();
        return card;
    }
    template <typename T = QWidget>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static bool tabStop(QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }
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

// Leaving the group name looks it up in any letter case: a stored group of that
// name is shown in place of what was typed; an edited group's own name is not.
TEST_F(ProductCardWindowTest, LeavingTheGroupNameShowsTheGroupOfThatName) {
    frmProduct* card = openCard();
    auto* code = child<QLineEdit>(card, "txtGpCode");
    auto* name = child<QLineEdit>(card, "txtGpName");
    const auto typeName = [&](const QString& text) {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Tab);
        pump();
    };
    typeName(QStringLiteral("tablets"));
    EXPECT_EQ(code->text(), QStringLiteral("G1"));
    EXPECT_EQ(name->text(), QStringLiteral("Tablets"));
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(child<QPushButton>(card, "cmdedit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(card, "CmdSave")->isEnabled());

    QTest::mouseClick(child<QPushButton>(card, "cmdedit"), Qt::LeftButton);
    typeName(QStringLiteral("Tablets "));
    EXPECT_TRUE(name->isEnabled()) << "its own name starts no look-up";
    EXPECT_TRUE(child<QPushButton>(card, "CmdSave")->isEnabled());
    typeName(QStringLiteral("SYRUPS"));
    EXPECT_EQ(code->text(), QStringLiteral("G2"));
    EXPECT_EQ(name->text(), QStringLiteral("Syrups"));
    EXPECT_FALSE(child<QPushButton>(card, "CmdSave")->isEnabled());
    typeName(QString());
    EXPECT_EQ(code->text(), QStringLiteral("G2")) << "a read-only name is not looked up";
}

// Alt+G and Alt+P show their tab with the focus on the tab strip; only the
// shown tab's boxes take part in the Tab order.
TEST_F(ProductCardWindowTest, AltKeysTurnTheTabsAndTabStopsFollowTheShownTab) {
    frmProduct* card = openCard();
    auto* tabs = child<QTabWidget>(card, "stItems");
    ASSERT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabStop(child(card, "txtGpCode")));
    EXPECT_FALSE(tabStop(child(card, "txtPCode")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    pump();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
    for (const char* name : {"txtPCode", "TxtPName", "BCpgroup", "BCpmanu", "BCshelf", "BCGeneric", "txtMinL", "lstDist"})
        EXPECT_TRUE(tabStop(child(card, name))) << name;
    EXPECT_FALSE(tabStop(child(card, "txtGpName")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    pump();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
    EXPECT_TRUE(tabStop(child(card, "txtGpName")));
    EXPECT_FALSE(tabStop(child(card, "BCshelf")));
}

// Without manufacturers their label and list are hidden and out of the Tab
// order, the frames close up, and a product shown from the grid has no
// manufacturer and so no suppliers.
TEST_F(ProductCardWindowTest, WithoutManufacturersTheirRowGoesAndTheFramesCloseUp) {
    struct Look {
        int top, bottom;
        bool labelShown, listShown, listTabStop;
        QString label;
        int suppliers;
    };
    const auto lookWith = [&](bool manufacturers) {
        gBlnManufacturer = manufacturers;
        frmProduct* card = openCard();
        child<QTabWidget>(card, "stItems")->setCurrentIndex(1);
        pump();
        auto* grid = child<QTableWidget>(card, "dgGroup");
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("P1"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        pump();
        auto* maker = child<BCombo>(card, "BCpmanu");
        const Look look{child(card, "fraTop")->y(), child(card, "fraBottom")->y(), !child(card, "lblManf")->isHidden(),
                        !maker->isHidden(), maker->TabStop(), child<QLabel>(card, "lblManf")->text(),
                        child<QListWidget>(card, "lstDist")->count()};
        card->close();
        pump();
        return look;
    };
    const Look on = lookWith(true);
    const Look off = lookWith(false);
    EXPECT_TRUE(on.labelShown && on.listShown && on.listTabStop);
    EXPECT_EQ(on.label, QStringLiteral("* Product Manufacturer"));
    EXPECT_EQ(on.suppliers, 2);
    EXPECT_FALSE(off.labelShown || off.listShown || off.listTabStop);
    EXPECT_EQ(off.label, QStringLiteral("Product Manufacturer"));
    EXPECT_EQ(off.suppliers, 0);
    EXPECT_GT(off.top, on.top) << "the top frame sits lower";
    EXPECT_LT(off.bottom, on.bottom) << "the bottom frame moves up";
}

// A typed manufacturer name is resolved as it changes; Enter in the list fills
// its suppliers again (a link to a missing supplier adds none), leaves the
// product count alone and moves on.
TEST_F(ProductCardWindowTest, EnterInTheManufacturerListFillsTheSuppliersAndMovesOn) {
    conn().execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M1', 'D9')"));
    frmProduct* card = openCard();
    child<QTabWidget>(card, "stItems")->setCurrentIndex(1);
    pump();
    auto* count = child<QLabel>(card, "lblTotPdtCount");
    auto* maker = child<BCombo>(card, "BCpmanu");
    auto* suppliers = child<QListWidget>(card, "lstDist");
    maker->setText(QStringLiteral("medico"));
    EXPECT_EQ(maker->ListIndex(), 0) << "a change of the text resolves it";
    EXPECT_EQ(suppliers->count(), 2);
    EXPECT_EQ(count->text(), QStringLiteral(" Total 1 Products."));
    suppliers->clear();
    count->setText(QStringLiteral("unchanged"));
    maker->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(maker->ListIndex(), 0);
    QStringList shown;
    for (int i = 0; i < suppliers->count(); ++i) shown << suppliers->item(i)->text();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Apex , Road 1 Town"), QStringLiteral("Blue")}));
    EXPECT_EQ(count->text(), QStringLiteral("unchanged"));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && focus != maker && !maker->isAncestorOf(focus));
}

// Each search entry as Search runs it: the rows it lists and the columns of its
// list. A product of no existing group is in no product list; the generic-name
// list carries the generic name after the group's name and leaves out products
// without a generic name.
TEST_F(ProductCardWindowTest, EachSearchEntryListsItsRowsWithItsColumns) {
    emptyTables({"GenericNames"});
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('T1', 'Tonics')"));
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('GN7', 'Paracetamol', 0)"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, genericID) VALUES "
                                  "('P2', 'Asthalin', 'G2', 'GN7'), ('P3', 'Benadryl', 'G2', NULL), "
                                  "('P4', 'Lost', 'G9', 'GN7')"));
    frmProduct* card = openCard();
    auto* option = child<QComboBox>(card, "cboSearch");
    auto* search = child<QLineEdit>(card, "txtSearch");
    auto* grid = child<QTableWidget>(card, "dgGroup");
    const QStringList productColumns = {"Product Code", "Product Name", "Group Name", "Minimum Limit", "Maximum Limit",
                                        "Product Description", "ShelfCode", "ManfCode", "Purpose", "GenericId"};
    QStringList genericColumns = productColumns;
    genericColumns.insert(3, QStringLiteral("GenericName"));
    const QStringList groupColumns = {"Group Code", "Group Name", "Group Description"};
    const struct {
        int entry;
        const char* text;
        QStringList rows;
        QStringList columns;
        const char* message;
    } cases[] = {
        {ProductCard::GroupCode, "G%", {"G1", "G2"}, groupColumns, nullptr},
        {ProductCard::GroupCode, " G1", {}, groupColumns, "No Records Found"},  // the typed blank stays
        {ProductCard::GroupName, "t", {"G1", "T1"}, groupColumns, nullptr},
        {ProductCard::ProductCode, " P2 ", {"P2"}, productColumns, nullptr},
        {ProductCard::ProductName, "a", {"P1", "P2"}, productColumns, nullptr},
        {ProductCard::UnderGroup, "rup", {"P2", "P3"}, productColumns, nullptr},
        {ProductCard::ByGeneric, "N7", {"P2"}, genericColumns, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(option->itemText(c.entry), QString::fromLatin1(c.text)).toStdString());
        option->setCurrentIndex(c.entry);
        emit option->activated(c.entry);
        pump();
        search->setText(QString::fromLatin1(c.text));
        messages.clear();
        QTest::mouseClick(child<QPushButton>(card, "cmdSearch"), Qt::LeftButton);
        pump();
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        if (c.rows.isEmpty()) continue;
        QStringList listed, columns;
        for (int r = 0; r < grid->rowCount(); ++r) listed << grid->item(r, 0)->text();
        for (int col = 0; col < grid->columnCount(); ++col) columns << grid->horizontalHeaderItem(col)->text();
        EXPECT_EQ(listed, c.rows);
        EXPECT_EQ(columns, c.columns);
    }

    // Clear takes the search back to the tab's whole list.
    QTest::mouseClick(child<QPushButton>(card, "CmdClear"), Qt::LeftButton);
    pump();
    EXPECT_EQ(option->currentIndex(), int(ProductCard::AllProducts));
    EXPECT_EQ(grid->rowCount(), 3) << "every product of an existing group";
    EXPECT_TRUE(child<QLineEdit>(card, "TxtPName")->text().isEmpty());
}

// Turning to the product tab reads the groups and generic names again, so that
// those added elsewhere can be chosen; the group chosen before stays chosen.
TEST_F(ProductCardWindowTest, TheProductTabOffersGroupsAndGenericNamesAddedElsewhere) {
    frmProduct* card = openCard();
    auto* tabs = child<QTabWidget>(card, "stItems");
    tabs->setCurrentIndex(1);
    pump();
    auto* group = child<BCombo>(card, "BCpgroup");
    auto* generic = child<BCombo>(card, "BCGeneric");
    group->setListIndex(group->ListTextIndex(QStringLiteral("Syrups")));
    tabs->setCurrentIndex(0);
    pump();
    emptyTables({"GenericNames"});
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G3', 'Capsules')"));
    conn().execute(QStringLiteral("INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('GN1', 'Zinc', 0)"));
    tabs->setCurrentIndex(1);
    pump();
    EXPECT_GE(group->ListTextIndex(QStringLiteral("Capsules")), 0);
    EXPECT_EQ(group->Text(), QStringLiteral("Syrups"));
    EXPECT_EQ(group->ItemText(group->ListIndex()), QStringLiteral("G2"));
    EXPECT_GE(generic->ListTextIndex(QStringLiteral("Zinc")), 0);
}
