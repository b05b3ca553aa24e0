#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "masters/BatchGrid.h"
#include "masters/MastersWindows.h"
#include "masters/ProductBatchSearch.h"
#include "masters/frmProductBatch.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Answers every message box with `answer` and keeps what it was asked.
class Boxes {
public:
    explicit Boxes(int answer = MsgBox::Yes)
        : previous_(MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
              asked << r.text;
              return answer;
          })) {}
    ~Boxes() { MsgBox::setHandler(previous_); }
    QStringList asked;

private:
    MsgBox::Handler previous_;
};

}  // namespace

class ProductWindowTest : public CompanyDbTest {
protected:
    static void SetUpTestSuite() {
        CompanyDbTest::SetUpTestSuite();
        gConn.open(connectionString());
    }
    static void TearDownTestSuite() {
        gConn.close();
        CompanyDbTest::TearDownTestSuite();
    }

    void SetUp() override {
        for (const char* t : {"product", "productbatch", "productslab", "productdistributor", "inventory",
                              "transactionmaster", "transactiondetail", "productgroup"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
        letters_ = QStringLiteral("SEDC");
        savedButton_ = std::exchange(RightsHook::buttonRight, [this](int menuId, QChar l) {
            return menuId == frmProductBatch::kMenuId && letters_.contains(l);
        });
        savedManufacturer_ = std::exchange(gBlnManufacturer, false);
        savedAuto_ = std::exchange(gAutoPCode, false);
        registerMastersWindows();
        ASSERT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmProductBatch")));
        w_ = std::make_unique<frmProductBatch>();
        w_->resize(1100, 700);
        w_->show();
        QApplication::setActiveWindow(w_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        w_->Form_Load();
        w_->findChild<QTabWidget*>(QStringLiteral("stItems"))->setCurrentIndex(1);
    }
    void TearDown() override {
        w_.reset();
        RightsHook::buttonRight = savedButton_;
        gBlnManufacturer = savedManufacturer_;
        gAutoPCode = savedAuto_;
    }

    template <class T>
    T* child(const char* name) {
        T* c = w_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    FlexGrid* grid() { return child<FlexGrid>("flxBatch"); }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Types into the editor that has the focus and moves on with Enter.
    void type(const QString& text) {
        QWidget* f = focused();
        ASSERT_TRUE(f);
        if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    void enterBatch(int row, const QString& name, const QString& cf, const QString& packing) {
        grid()->setRow(row);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(BatchGrid::BatchName);
        type(name);
        type(QString());  // expiry: this month
        for (const char* v : {"40", "60", "50", "", "48"}) type(QString::fromLatin1(v));
        type(cf);
        type(packing);
        type(QStringLiteral("5"));
        type(QStringLiteral("1"));
        type(QString());  // Existing
    }

    QString letters_;
    std::unique_ptr<frmProductBatch> w_;

private:
    std::function<bool(int, QChar)> savedButton_;
    bool savedManufacturer_ = false;
    bool savedAuto_ = false;
};

TEST_F(ProductWindowTest, BatchGridKeysAddDeleteAndPairPackWithCf) {
    child<QLineEdit>("txtPCode")->setText(QStringLiteral("P1"));
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Paracip"));
    child<BCombo>("BCpgroup")->setListIndex(0);

    enterBatch(1, QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("Strip"));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::Marker), QString());
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::Packing), QStringLiteral("Strip"));
    // Enter on the last cell of the last row opened row 2; Shift+Enter adds row 3.
    ASSERT_EQ(grid()->Rows(), 3);
    QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->Row(), 3);
    EXPECT_EQ(grid()->TextMatrix(3, BatchGrid::Marker), QStringLiteral("x"));
    EXPECT_EQ(focused(), child<QLineEdit>("txtbatch"));
    // Shift+Delete takes the last row away and lands on the one above.
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->Row(), 2);

    // Row 2: "single" typed as the pack sets CF to 1; a CF of 12 typed afterwards
    // leaves the pair mismatched, which Save refuses.
    enterBatch(2, QStringLiteral("B2"), QStringLiteral("12"), QStringLiteral("single"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Cf), QStringLiteral("1"));
    grid()->setRow(2);
    grid()->setCol(BatchGrid::Cf);
    ASSERT_EQ(focused(), child<QLineEdit>("txtCf"));
    child<QLineEdit>("txtCf")->selectAll();
    QTest::keyClicks(focused(), QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);  // leaves CF for a new row 4
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ShiftModifier);  // and takes row 4 away again
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Cf), QStringLiteral("12"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Packing), QStringLiteral("single"));
    {
        Boxes boxes;
        child<QPushButton>("CmdSave")->click();  // Yes to passing over row 3, then the pair is refused
        EXPECT_EQ(boxes.asked, (QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?"),
                                            QStringLiteral("cf and pack not correct")}));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 0);

    // A typed batch name already in the grid is refused.
    grid()->setRow(2);
    grid()->setCol(BatchGrid::Expiry);
    grid()->setCol(BatchGrid::BatchName);
    {
        Boxes boxes;
        type(QStringLiteral("b1"));
        EXPECT_EQ(boxes.asked, QStringList{QStringLiteral("Batchname b1 already exist.\r\nEnter new batch code.")});
    }
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::BatchName), QString());
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Marker), QStringLiteral("x"));
    grid()->setCol(BatchGrid::BatchName);
    type(QStringLiteral("B2"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Marker), QString());

    grid()->setRow(2);
    grid()->setCol(BatchGrid::Packing);
    type(QStringLiteral("Box"));
    {
        Boxes boxes;  // the incomplete row 3 is passed over: Yes
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked.size(), 1);
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, ':', Stock) ORDER BY batchcode) "
                                           "FROM productbatch WHERE pcode = 'P1'"))
                  .toString(),
              QStringLiteral("B1:15.000,B2:17.000"));
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QString());  // cleared after the save
}

TEST_F(ProductWindowTest, TypedCodeLoadsTheProductAndButtonsCheckTheirRights) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('P7', 'Cofsil', 'G1', '')"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Packing, barcode) "
                                  "VALUES ('P7', 'K1', '2027-05-31', 1, 'Single', 100)"));
    auto* code = child<QLineEdit>("txtPCode");
    code->setText(QStringLiteral("P7"));
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Cofsil"));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::Expiry), QStringLiteral("May/2027"));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("CmdDelete")->isEnabled());

    // Without the Delete right the press is refused and nothing goes.
    letters_ = QStringLiteral("SEC");
    {
        Boxes boxes;
        child<QPushButton>("CmdDelete")->click();
        EXPECT_EQ(boxes.asked, QStringList{RightsHook::kNoRightMessage});
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 1);
    letters_ = QStringLiteral("SDC");
    {
        Boxes boxes;
        child<QPushButton>("cmdedit")->click();
        EXPECT_EQ(boxes.asked, QStringList{RightsHook::kNoRightMessage});
    }

    // With it, and Yes to the question, the product and its batch go.
    letters_ = QStringLiteral("D");
    {
        Boxes boxes(MsgBox::Yes);
        child<QPushButton>("CmdDelete")->click();
        EXPECT_EQ(boxes.asked.first(), QStringLiteral("Do you want to Delete the Product 'Cofsil'"));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch")).toInt(), 0);
}

TEST_F(ProductWindowTest, SearchListsProductsAndAPickedRowLoads) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P7', 'Cofsil', 'G1', ''), ('P8', 'Coldact', 'G1', ''), ('P9', 'Zinc', 'G1', '')"));
    auto* combo = child<QComboBox>("cboSearch");
    auto* text = child<QLineEdit>("txtSearch");
    auto* list = child<QTableWidget>("dgprod");
    combo->setCurrentIndex(ProductBatchSearch::ProductName);
    emit combo->activated(ProductBatchSearch::ProductName);
    EXPECT_FALSE(child<QPushButton>("cmdSearch")->isEnabled());
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("C'o"));  // the apostrophe is dropped
    EXPECT_EQ(text->text(), QStringLiteral("Co"));
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("Cofsil"));  // by name
    list->setCurrentCell(1, 0);
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Coldact"));

    // Nothing found: "No records", and the window clears.
    text->setText(QStringLiteral("Q"));
    Boxes boxes;
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(boxes.asked, QStringList{QStringLiteral("No records")});
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QString());
    EXPECT_EQ(combo->currentIndex(), int(ProductBatchSearch::ProductName));
}

TEST_F(ProductWindowTest, TaxPickersFollowTheCompanysTaxSetting) {
    const bool saved = gTaxApplicable;
    for (bool taxes : {false, true}) {
        gTaxApplicable = taxes;
        child<QTabWidget>("stItems")->setCurrentIndex(0);
        child<QTabWidget>("stItems")->setCurrentIndex(1);
        for (const char* name : {"bcSalesTax1", "bcSalesVat", "BcSalesCessOn", "bcPurTax3", "bcPurVatOn"})
            EXPECT_EQ(child<BCombo>(name)->isHidden(), !taxes) << name;
        EXPECT_FALSE(child<BCombo>("bcSalesDiscount")->isHidden());
        EXPECT_FALSE(child<BCombo>("bcPurAbatment")->isHidden());
    }
    gTaxApplicable = saved;
}

TEST_F(ProductWindowTest, NewManufacturerOpensThroughTheRegistryUnderThisMenu) {
    QPointer<QWidget> opened;
    WindowRegistry::registerWindow(QStringLiteral("frmNewMfr"), [&opened] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmNewMfr"));
        opened = w;
        return w;
    });
    gBlnManufacturer = true;
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* button = child<QPushButton>("cmdNewMfr");
    EXPECT_FALSE(button->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(RightsHook::menuIdOfWindow(opened), frmProductBatch::kMenuId);
    delete opened.data();
    WindowRegistry::unregisterWindow(QStringLiteral("frmNewMfr"));

    gBlnManufacturer = false;
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    EXPECT_TRUE(button->isHidden());
}

TEST_F(ProductWindowTest, EscClearsTheProductPage) {
    auto* name = child<QLineEdit>("TxtPName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Cofsil"));
    gEscPressed = false;
    QTest::keyClick(name, Qt::Key_Escape);
    for (int i = 0; i < 100 && !name->text().isEmpty(); ++i) QTest::qWait(20);  // Alt+C arrives posted
    EXPECT_EQ(name->text(), QString());
    gEscPressed = false;
    EXPECT_TRUE(w_->isVisible());
}
