#include "support/TestDatabase.h"

#include "core/db/Connection.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "masters/BatchGrid.h"
#include "masters/MastersWindows.h"
#include "masters/ProductBatchSearch.h"
#include "masters/frmProductBatch.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "core/controls/NumericText.h"
#include "core/hooks/ShellHooks.h"
#include "core/stock/ChemComb.h"
#include "support/ModalWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// Lets posted events run until `done` holds (at most about two seconds).
void waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(10);
}

// The save's question about the rows it leaves out, the window's own empty
// row among them.
QString rowsQuestion(int row) {
    return QStringLiteral("The row[s] %1 can't be saved.\n Do you want to continue?").arg(row);
}

// Answers every message box with `answer` and keeps what it was asked.
class Boxes {
public:
    explicit Boxes(int answer = MsgBox::Yes)
        : previous_(MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
              asked << r.text;
              titles << r.title;
              return answer;
          })) {}
    ~Boxes() { MsgBox::setHandler(previous_); }
    QStringList asked;
    QStringList titles;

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
                              "transactionmaster", "transactiondetail", "generalledger", "productgroup", "manudist",
                              "distributor", "manufacturer", "slabmaster", "taxmaster", "genericnames"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The opening vouchers' ledger lines went with them, so did the OPSTK balance.
        conn().execute(QStringLiteral("UPDATE accountledger SET Balance = 0 WHERE LedCode = 'OPSTK'"));
        conn().execute(QStringLiteral("INSERT INTO taxmaster (taxcode, taxname, isenabled) VALUES (0, 'Tax1', 1), "
                                      "(1, 'Tax2', 1), (2, 'Tax3', 1), (3, 'Discount', 1), (4, 'Surcharge', 1), "
                                      "(5, 'Abatment', 1), (6, 'VAT', 1), (7, 'CESS', 1)"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
        letters_ = QStringLiteral("SEDC");
        savedButton_ = std::exchange(RightsHook::buttonRight, [this](int menuId, QChar l) {
            return menuId == frmProductBatch::kMenuId && letters_.contains(l);
        });
        savedManufacturer_ = std::exchange(gBlnManufacturer, false);
        savedAuto_ = std::exchange(gAutoPCode, false);
        savedTax_ = std::exchange(gTaxApplicable, true);
        savedCess_ = std::exchange(gBlnCess, true);
        savedDecimals_ = std::exchange(gDecimalPlaces, qint16(2));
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
        gTaxApplicable = savedTax_;
        gBlnCess = savedCess_;
        gDecimalPlaces = savedDecimals_;
    }

    template <class T>
    T* child(const char* name) {
        T* c = w_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    FlexGrid* grid() { return child<FlexGrid>("flxBatch"); }
    // What Save asks when only the grid's last row is marked (the window's own
    // empty row): the question naming it; nothing when it is complete, or when
    // the first row holds no batch (the rows are then not looked at).
    QStringList lastRowQuestion() {
        const int last = grid()->Rows() - 1;
        if (last < 1 || grid()->TextMatrix(last, BatchGrid::Marker) != QLatin1String("x") ||
            grid()->TextMatrix(1, BatchGrid::BatchName).trimmed().isEmpty())
            return {};
        return {rowsQuestion(last)};
    }
    // A product code typed into its box; leave() moves on with Enter, which loads the product.
    QLineEdit* typeCode(const QString& keys) {
        auto* code = child<QLineEdit>("txtPCode");
        code->clear();
        code->setFocus();
        QTest::keyClicks(code, keys);
        return code;
    }
    void leaveCode() {
        QTest::keyClick(child<QLineEdit>("txtPCode"), Qt::Key_Return);
        waitFor([&] { return !child<QLineEdit>("TxtPName")->text().isEmpty(); });
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Types into the editor that has the focus and moves on with Enter.
    void type(const QString& text) {
        QWidget* f = focused();
        ASSERT_TRUE(f);
        if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    // A new product (its code, name and the first group) with its first batch
    // typed by the keys: the batch's name, Enter on the expiry (this month),
    // then `figures` cell by cell, each with Enter.
    void typeNewProduct(const char* code, const char* name, const char* batch,
                        std::initializer_list<const char*> figures) {
        child<QLineEdit>("txtPCode")->setText(QString::fromLatin1(code));
        child<QLineEdit>("TxtPName")->setText(QString::fromLatin1(name));
        child<BCombo>("BCpgroup")->setListIndex(0);
        grid()->setRow(1);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(BatchGrid::BatchName);
        type(QString::fromLatin1(batch));
        type(QString());
        for (const char* v : figures) type(QString::fromLatin1(v));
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
    bool savedTax_ = false;
    bool savedCess_ = false;
    qint16 savedDecimals_ = 0;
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
    ASSERT_EQ(focused(), child<NumericText>("txtCf")->Text1);
    child<NumericText>("txtCf")->Text1->selectAll();
    QTest::keyClicks(focused(), QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);  // leaves CF for a new row 4
    QTest::keyClick(focused(), Qt::Key_Delete, Qt::ShiftModifier);  // and takes row 4 away again
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Cf), QStringLiteral("12"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Packing), QStringLiteral("single"));
    {
        Boxes boxes;
        // Row 3, added by the window and holding nothing typed, is marked: the question names it.
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, (QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?"),
                                            QStringLiteral("cf and pack not correct")}));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM product")).toInt(), 0);

    // A typed batch name already in the grid is refused, and the clerk types
    // the new one straight away: its editor is open on the cell again.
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
    EXPECT_EQ(focused(), child<QLineEdit>("txtbatch"));
    EXPECT_EQ(grid()->Col(), BatchGrid::BatchName);
    EXPECT_FALSE(child<QWidget>("dtpExpiry")->isVisible());
    type(QStringLiteral("B2"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::Marker), QString());

    grid()->setRow(2);
    grid()->setCol(BatchGrid::Packing);
    type(QStringLiteral("Box"));
    {
        Boxes boxes;  // the empty row 3 is named, and Yes saves the others
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, (QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?")}));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, ':', Stock) ORDER BY batchcode) "
                                           "FROM productbatch WHERE pcode = 'P1'"))
                  .toString(),
              QStringLiteral("B1:15.000,B2:17.000"));
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QString());  // cleared after the save
}

// The expiry cell takes a month typed in full as typed ("Jan", Right, the year
// included), refuses what is no month with a message and keeps the cell, and
// says so when a month entered is already past (the batch turns "Banned").
TEST_F(ProductWindowTest, ExpiryTakesAMonthTypedInFullAndSaysWhenItIsPast) {
    const QDate today = QDate::currentDate();
    const auto month = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("MMM/yyyy")); };
    // The first case types the next month: a month other than today's, so a month not taken shows.
    const QDate soon = today.addMonths(1), next = today.addYears(1), later = today.addYears(2),
                past = today.addMonths(-2);
    struct Case {
        QList<QVariant> keys;
        QString cell;
        QString status;
        QStringList boxes;
    };
    const QVariant right(int(Qt::Key_Right));
    const QList<Case> cases = {
        {{QLocale::c().toString(soon, QStringLiteral("MMM")), right, QString::number(soon.year())}, month(soon), "Existing", {}},
        {{QStringLiteral("%1/%2").arg(later.month()).arg(later.year())}, month(later), "Existing", {}},
        {{month(next).toLower()}, month(next), "Existing", {}},
        {{QLocale::c().toString(later, QStringLiteral("MMMM yyyy"))}, month(later), "Existing", {}},
        {{QStringLiteral("13/%1").arg(next.year())}, month(later), "Existing", {QStringLiteral("Enter a valid month (MMM/yyyy)")}},
        {{QStringLiteral("12/%1").arg(next.year() % 100)}, month(later), "Existing", {QStringLiteral("Enter a valid month (MMM/yyyy)")}},
        {{month(past)}, month(past), "Banned",
         {QStringLiteral("The expiry month %1 is already past: the batch is Banned.").arg(month(past))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.first().toString().toStdString());
        grid()->setRow(1);
        grid()->setCol(BatchGrid::BatchName);
        grid()->setCol(BatchGrid::Expiry);
        ASSERT_EQ(focused(), child<DatePicker>("dtpExpiry"));
        Boxes boxes;
        for (const QVariant& k : c.keys) {
            if (k.typeId() == QMetaType::QString) QTest::keyClicks(focused(), k.toString());
            else QTest::keyClick(focused(), Qt::Key(k.toInt()));
        }
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::qWait(1);
        EXPECT_EQ(boxes.asked, c.boxes);
        if (c.boxes.size() == 1 && c.boxes[0].startsWith(QStringLiteral("Enter"))) {
            EXPECT_EQ(grid()->Col(), int(BatchGrid::Expiry)) << "refused: the editor stays";
            EXPECT_EQ(focused(), child<DatePicker>("dtpExpiry"));
            grid()->setCol(BatchGrid::BatchName);
        }
        EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::Expiry), c.cell);
        EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::ExistingBanned), c.status);
    }

    // The Packing cell offers "Single"; a pack typed into it replaces the offer.
    grid()->setCol(BatchGrid::Packing);
    ASSERT_EQ(focused(), child<QLineEdit>("txtbatch"));
    EXPECT_EQ(child<QLineEdit>("txtbatch")->text(), QStringLiteral("Single"));
    QTest::keyClicks(focused(), QStringLiteral("10 Tab"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::Packing), QStringLiteral("10 Tab"));
}

// The Existing/Banned check box opens over its cell and covers it, its own
// caption whole, so the cell's text never shows through the box's caption.
TEST_F(ProductWindowTest, TheStatusBoxCoversItsCellWithItsCaptionWhole) {
    grid()->setRow(1);
    grid()->setCol(BatchGrid::BatchName);
    grid()->setCol(BatchGrid::ExistingBanned);
    auto* box = child<QCheckBox>("chkExtBnd");
    ASSERT_TRUE(box->isVisible());
    const QRect cell(Twips::toPixels(grid()->CellLeft()), Twips::toPixels(grid()->CellTop()),
                     Twips::toPixels(grid()->CellWidth()), Twips::toPixels(grid()->CellHeight()));
    EXPECT_TRUE(box->geometry().contains(cell.adjusted(1, 1, -1, -1))) << "the cell's text is covered";
    EXPECT_TRUE(box->autoFillBackground());
    EXPECT_GE(box->width(), box->sizeHint().width()) << "the caption whole";
}

TEST_F(ProductWindowTest, TypedCodeLoadsTheProductAndButtonsCheckTheirRights) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('P7', 'Cofsil', 'G1', '')"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Packing, barcode) "
                                  "VALUES ('P7', 'K1', '2027-05-31', 1, 'Single', 100)"));
    QLineEdit* code = typeCode(QStringLiteral(" p'7\\"));  // typed letters in capitals; ' and \ dropped
    EXPECT_EQ(code->text(), QStringLiteral(" P7"));
    leaveCode();  // moves on; leaving the box trims and loads the code
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Cofsil"));
    EXPECT_EQ(code->text(), QStringLiteral("P7"));
    EXPECT_FALSE(code->isEnabled());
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

// The batch grid shows each batch's bar code; the maker's code printed on the
// pack (thirteen digits) is typed into the cell (digits only) and stored as
// the batch's, and the next batch takes the program's next own code.
TEST_F(ProductWindowTest, TheBatchGridShowsBarCodesAndTakesTheMakersCode) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('P7', 'Cofsil', 'G1', '')"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Packing, barcode) "
                                  "VALUES ('P7', 'K1', '2027-05-31', 1, 'Single', 100)"));
    typeCode(QStringLiteral("P7"));
    leaveCode();
    ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Cofsil"));
    EXPECT_EQ(grid()->TextMatrix(0, BatchGrid::BarCode).trimmed(), QStringLiteral("Bar Code"));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::BarCode), QStringLiteral("100"));
    child<QPushButton>("CmdClear")->click();

    child<QLineEdit>("txtPCode")->setText(QStringLiteral("P1"));
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Paracip"));
    child<BCombo>("BCpgroup")->setListIndex(0);
    enterBatch(1, QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("Strip"));
    grid()->setRow(1);
    grid()->setCol(BatchGrid::BatchName);
    grid()->setCol(BatchGrid::BarCode);
    ASSERT_EQ(focused(), child<QLineEdit>("txtBarCode"));
    QTest::keyClicks(focused(), QStringLiteral("03x6000291452"));  // the letter is refused
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::BarCode), QStringLiteral("036000291452"));
    EXPECT_EQ(grid()->Row(), 2) << "Enter on the row's last cell goes on to the next row";
    enterBatch(2, QStringLiteral("B2"), QStringLiteral("10"), QStringLiteral("Strip"));
    {
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, asked);
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, ':', barcode) ORDER BY batchcode) "
                                           "FROM productbatch WHERE pcode = 'P1'"))
                  .toString(),
              QStringLiteral("B1:36000291452,B2:101"));
    // Loaded again, the maker's UPC-A shows with its leading 0.
    typeCode(QStringLiteral("P1"));
    leaveCode();
    ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Paracip"));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::BarCode), QStringLiteral("036000291452"));
    EXPECT_EQ(grid()->TextMatrix(2, BatchGrid::BarCode), QStringLiteral("101"));
}

TEST_F(ProductWindowTest, SearchListsProductsAndAPickedRowLoads) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P7', 'Cofsil', 'G1', ''), ('P8', 'Coldact', 'G1', ''), ('P9', 'Zinc', 'G1', '')"));
    auto* combo = child<QComboBox>("cboSearch");
    auto* text = child<QLineEdit>("txtSearch");
    auto* list = child<QTableView>("dgprod");
    combo->setCurrentIndex(ProductBatchSearch::ProductName);
    emit combo->activated(ProductBatchSearch::ProductName);
    EXPECT_FALSE(child<QPushButton>("cmdSearch")->isEnabled());
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("C'o"));  // the apostrophe is dropped
    EXPECT_EQ(text->text(), QStringLiteral("Co"));
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), QStringLiteral("Cofsil"));  // by name
    list->setCurrentIndex(list->model()->index(1, 0));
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
        EXPECT_TRUE(child<BCombo>("bcPurAbatment")->isHidden());  // filled, never shown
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
    int menuId = -1;
    // The window is modal; a manufacturer saved there is in the picker once it closes.
    whenShown(QStringLiteral("frmNewMfr"), [this, &menuId](QWidget* w) {
        menuId = RightsHook::menuIdOfWindow(w);
        conn().execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M9', 'Newco')"));
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(menuId, frmProductBatch::kMenuId);
    auto* manufacturers = child<BCombo>("BCpmanu");
    EXPECT_EQ(manufacturers->ListTextIndex(QStringLiteral("Newco")), 0);
    EXPECT_EQ(manufacturers->ListIndex(), -1);
    delete opened.data();
    WindowRegistry::unregisterWindow(QStringLiteral("frmNewMfr"));
    // The button goes with the setting alone.
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(button->isEnabled());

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

TEST_F(ProductWindowTest, DistributorsFollowTheChosenManufacturer) {
    gBlnManufacturer = true;
    conn().execute(QStringLiteral("INSERT INTO manufacturer (ManfCode, ManfName) VALUES ('M1', 'Acme'), ('M2', 'Bolt')"));
    conn().execute(QStringLiteral("INSERT INTO distributor (DistCode, DistName, LedCode, City) VALUES "
                                  "('D1', 'Alpha', 'L1', 'Kochi\\r\\nEast'), ('D2', 'Beta', 'L2', NULL), "
                                  "('D3', 'Gamma', 'L3', 'Pune')"));
    // D9 is linked but not stored; D3 supplies the product without being linked.
    conn().execute(QStringLiteral("INSERT INTO manudist (ManfCode, DistCode) VALUES ('M1', 'D2'), ('M1', 'D1'), "
                                  "('M1', 'D9')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, manfcode, chemcomb) VALUES "
                                  "('P7', 'Cofsil', 'G1', 'M1', '')"));
    conn().execute(QStringLiteral("INSERT INTO productdistributor (pcode, distcode) VALUES ('P7', 'D2'), ('P7', 'D3')"));
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* manufacturer = child<BCombo>("BCpmanu");
    auto* dists = child<QListWidget>("lstDist");
    const auto shown = [dists] {
        QStringList out;
        for (int i = 0; i < dists->count(); ++i)
            out << dists->item(i)->text() + (dists->item(i)->checkState() == Qt::Checked ? "+" : "");
        return out;
    };

    // A whole name typed and left chooses the manufacturer; a new product ticks nothing.
    manufacturer->setFocus();
    QTest::keyClicks(manufacturer, QStringLiteral("Acme"));
    manufacturer->hideList();
    child<BCombo>("BCpgroup")->setFocus();
    EXPECT_EQ(manufacturer->ListIndex(), 0);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Alpha-Kochi East"), QStringLiteral("Beta")}));
    manufacturer->setListIndex(1);  // Bolt has no distributors: the list is replaced, not added to
    EXPECT_EQ(shown(), QStringList());
    manufacturer->setFocus();
    manufacturer->setText(QStringLiteral("Nobody"));
    child<BCombo>("BCpgroup")->setFocus();
    EXPECT_EQ(manufacturer->ListIndex(), -1);

    // The loaded product ticks its linked suppliers only.
    auto* code = child<QLineEdit>("txtPCode");
    code->setText(QStringLiteral("P7"));
    w_->loadProduct(QStringLiteral("P7"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Alpha-Kochi East"), QStringLiteral("Beta+")}));
    EXPECT_FALSE(manufacturer->isEnabled());
    gBlnManufacturer = false;
}

TEST_F(ProductWindowTest, TaxPickersListSlabsUnderTheCompanysTaxNames) {
    conn().execute(QStringLiteral("UPDATE taxmaster SET taxname = 'CGST' WHERE taxcode = 0"));
    conn().execute(QStringLiteral("UPDATE taxmaster SET taxname = 'SGST', isenabled = 0 WHERE taxcode = 1"));
    conn().execute(QStringLiteral("UPDATE taxmaster SET isenabled = 0 WHERE taxcode = 6"));
    conn().execute(QStringLiteral("INSERT INTO slabmaster (code, taxcode, name, discrpt) VALUES "
                                  "(11, 6, 'V5', 'Five'), (12, 7, 'C1', NULL), (13, 0, 'T1', 'One'), (14, 3, 'D2', 'Two')"));
    auto* pages = child<QTabWidget>("stItems");
    for (bool cess : {false, true}) {
        gBlnCess = cess;
        pages->setCurrentIndex(0);
        pages->setCurrentIndex(1);
        for (const char* side : {"bcSalesVat", "bcPurVat"}) {
            auto* vat = child<BCombo>(side);
            ASSERT_EQ(vat->ListCount(), 1) << side;
            EXPECT_EQ(vat->List(0), QStringLiteral("V5 - Five"));
            EXPECT_EQ(vat->ItemText(0), QStringLiteral("11"));
            EXPECT_FALSE(vat->isEnabled()) << side;  // VAT switched off
        }
        EXPECT_EQ(child<BCombo>("BcSalesCess")->List(0), QStringLiteral("C1 - "));
        EXPECT_EQ(child<BCombo>("bcPurTax1")->List(0), QStringLiteral("T1 - One"));
        EXPECT_EQ(child<BCombo>("BcPurchaseCessOn")->ListCount(), cess ? 5 : 0);
        EXPECT_EQ(child<BCombo>("bcSalesVatOn")->ListCount(), 2);
    }
    for (const char* label : {"lblSalesTax1", "lblPurTax1"}) EXPECT_EQ(child<QLabel>(label)->text(), "CGST");
    for (const char* label : {"lblSalesTax2", "lblPurTax2"}) EXPECT_EQ(child<QLabel>(label)->text(), "SGST");
    EXPECT_EQ(child<QLabel>("lblSalesTax3")->text(), "Tax3");
    EXPECT_FALSE(child<BCombo>("bcSalesTax2")->isEnabled());
    EXPECT_TRUE(child<BCombo>("bcSalesTax1")->isEnabled());
    EXPECT_TRUE(child<BCombo>("bcSalesSurcharge")->isHidden());
    EXPECT_TRUE(child<QLabel>("lblPurAbatment")->isHidden());

    // The Tax page's pickers are tab stops only while it is shown; the VAT basis
    // of a switched-off VAT stays off there too.
    auto* inner = child<QTabWidget>("sstProdDet");
    inner->setCurrentIndex(2);
    EXPECT_FALSE(child<BCombo>("bcPurVatOn")->isEnabled());
    EXPECT_TRUE(child<BCombo>("BcPurchaseCessOn")->isEnabled());
    // Enter moves on from a slab picker (Discount to Tax2 across the pair), not from a cess picker.
    auto* discount = child<BCombo>("bcSalesDiscount");
    discount->setFocus();
    QTest::keyClick(discount, Qt::Key_Return);
    waitFor([&] { return focused() != discount; });
    EXPECT_EQ(focused(), child<BCombo>("bcSalesTax1"));  // Tax2 is switched off and skipped
    auto* cessPicker = child<BCombo>("BcSalesCess");
    cessPicker->setFocus();
    QTest::keyClick(cessPicker, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(focused(), cessPicker);
    inner->setCurrentIndex(0);
}

// Each tax's labels carry its stored name, also an empty one; a tax without
// its row keeps the caption it was made with.
TEST_F(ProductWindowTest, TaxLabelsTakeTheStoredNameEvenWhenEmpty) {
    conn().execute(QStringLiteral("UPDATE taxmaster SET taxname = '' WHERE taxcode = 2"));
    conn().execute(QStringLiteral("DELETE FROM taxmaster WHERE taxcode = 1"));
    conn().execute(QStringLiteral("UPDATE taxmaster SET taxname = 'CGST' WHERE taxcode = 0"));
    auto* pages = child<QTabWidget>("stItems");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    const struct {
        const char* sales;
        const char* purchase;
        const char* caption;
    } cases[] = {{"lblSalesTax1", "lblPurTax1", "CGST"}, {"lblSalesTax2", "lblPurTax2", "Tax2"},
                 {"lblSalesTax3", "lblPurTax3", ""}};
    for (const auto& c : cases)
        for (const char* label : {c.sales, c.purchase})
            EXPECT_EQ(child<QLabel>(label)->text(), QString::fromLatin1(c.caption)) << label;
}

TEST_F(ProductWindowTest, NegativeRatesAndFactorsAreRefusedAsTyped) {
    struct Case {
        int column;
        const char* editor;
    };
    Boxes boxes;  // also answers the rate warnings drawn by leaving the cells
    for (const Case& c : {Case{BatchGrid::PurRate, "TxtRate"}, Case{BatchGrid::Ptr, "TxtRate"},
                          Case{BatchGrid::Cf, "txtCf"}}) {
        grid()->setRow(1);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(c.column);
        auto* editor = child<NumericText>(c.editor);
        ASSERT_EQ(focused(), editor->Text1) << c.editor;
        boxes.asked.clear();
        QTest::keyClicks(editor->Text1, QStringLiteral("-5"));
        EXPECT_EQ(boxes.asked, QStringList{QStringLiteral("Not a valid entry...")}) << c.column;
        EXPECT_EQ(editor->Text(), QString()) << c.column;
        EXPECT_EQ(focused(), editor->Text1);
        QTest::keyClicks(editor->Text1, QStringLiteral("7"));
        EXPECT_EQ(boxes.asked.size(), 1);
    }
}

TEST_F(ProductWindowTest, ArrowKeysMoveBetweenBatchCells) {
    grid()->setRow(1);
    grid()->setCol(BatchGrid::Expiry);
    grid()->setCol(BatchGrid::BatchName);
    QTest::keyClicks(focused(), QStringLiteral("B'1"));
    EXPECT_EQ(child<QLineEdit>("txtbatch")->text(), QStringLiteral("B1"));  // the apostrophe is dropped
    QTest::keyClick(focused(), Qt::Key_Up);  // row 1: nowhere to go
    EXPECT_EQ(grid()->Row(), 1);
    QTest::keyClick(focused(), Qt::Key_Right);  // caret at the end: next cell
    EXPECT_EQ(grid()->Col(), int(BatchGrid::Expiry));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::BatchName), QStringLiteral("B1"));
    QTest::keyClick(focused(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid()->Col(), int(BatchGrid::PurRate));
    QTest::keyClicks(focused(), QStringLiteral("12"));
    QTest::keyClick(focused(), Qt::Key_Left);  // caret inside the number: stays
    EXPECT_EQ(grid()->Col(), int(BatchGrid::PurRate));
    child<NumericText>("TxtRate")->setSelStart(0);
    QTest::keyClick(focused(), Qt::Key_Left);  // at the start: previous cell
    EXPECT_EQ(grid()->Col(), int(BatchGrid::Expiry));
    EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::PurRate), QStringLiteral("12.00"));
    QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);  // a new row 2
    ASSERT_EQ(grid()->Rows(), 3);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 1);
    QTest::keyClick(focused(), Qt::Key_Down, Qt::ControlModifier);  // Ctrl held: the editor acts on nothing
    EXPECT_EQ(grid()->Row(), 1);
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(grid()->Row(), 2);
}

TEST_F(ProductWindowTest, TabAndPageFocusKeepToTheShownPage) {
    auto* inner = child<QTabWidget>("sstProdDet");
    auto* details = inner->widget(0);
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Cofsil"));
    // Tabbing from the code goes name, group, ... and never onto another inner page.
    child<QLineEdit>("txtPCode")->setFocus();
    QList<QWidget*> seen;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        seen << focused();
    }
    EXPECT_EQ(seen[0], child<QLineEdit>("TxtPName"));
    EXPECT_EQ(seen[1], child<BCombo>("BCpgroup"));
    for (QWidget* w : seen) {
        EXPECT_FALSE(inner->widget(1)->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_FALSE(inner->widget(2)->isAncestorOf(w)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(details->isAncestorOf(seen[0]));

    // Enter on the inner tab strip goes to the page's first field; the other
    // pages show the product's name.
    inner->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>("lbl_Pname")->text(), QStringLiteral("Product Name : Cofsil"));
    EXPECT_FALSE(child<QLabel>("lbl_Pname")->isHidden());
    inner->tabBar()->setFocus();
    QTest::keyClick(inner->tabBar(), Qt::Key_Return);
    EXPECT_EQ(focused(), child<BCombo>("BCshelf"));
    // Giving the name box the focus brings the Details page back.
    child<QLineEdit>("TxtPName")->setFocus();
    EXPECT_EQ(inner->currentIndex(), 0);
    EXPECT_TRUE(child<QLabel>("lbl_Pname")->isHidden());
    EXPECT_EQ(focused(), child<QLineEdit>("TxtPName"));
}

TEST_F(ProductWindowTest, AutomaticCodesOpenTheProductPageAtTheName) {
    gAutoPCode = true;
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    EXPECT_FALSE(child<QLineEdit>("txtPCode")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("txtPCode")->text().isEmpty());
    EXPECT_EQ(focused(), child<QLineEdit>("TxtPName"));
}

TEST_F(ProductWindowTest, ListPicksLoadOnceUntilAnotherRowIsChosenAClearForgetsNoRow) {
    conn().execute(QStringLiteral("INSERT INTO genericnames (GenericID, GenericName, chemical) VALUES ('C1', 'Zinc', 1)"));
    const QString sep = kChemCombSeparator;
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb, Category, minLmt) VALUES "
                                  "('P7', 'Cofsil', 'G1', ?, 1, 2.5), ('P8', 'Dolo', 'G1', '', 0, 0)"),
                   {QStringLiteral("C9") + sep + QStringLiteral("C1") + sep});
    conn().execute(QStringLiteral("INSERT INTO productslab (pcode, purchase, tax1, tax2, tax3, vat, discount, "
                                  "surcharge, abatment, VatOn, Cess, CessOn) VALUES "
                                  "('P7', 0, -1, -1, -1, -1, -1, -1, -1, 1, -1, 4)"));
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* list = child<QTableView>("dgprod");
    auto* name = child<QLineEdit>("TxtPName");
    ASSERT_EQ(list->model()->rowCount(), 2);
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(name->text(), QStringLiteral("Cofsil"));
    EXPECT_TRUE(child<QCheckBox>("chkNonMedicineItems")->isChecked());
    EXPECT_EQ(child<QListWidget>("lstchem")->count(), 1);  // the unknown C9 and the empty last piece add nothing
    EXPECT_EQ(child<BCombo>("bcSalesVatOn")->ListIndex(), 1);
    EXPECT_EQ(child<BCombo>("BcSalesCessOn")->ListIndex(), ProductRules::cessOnListIndex(4));

    // Edit, then the same row chosen again: the edits stay.
    child<QPushButton>("cmdedit")->click();
    name->setText(QStringLiteral("Cofsil Plus"));
    list->setCurrentIndex(list->model()->index(0, 1));
    EXPECT_EQ(name->text(), QStringLiteral("Cofsil Plus"));
    // Clear forgets no row: the same row chosen again loads nothing; a row
    // chosen after another loads.
    child<QPushButton>("CmdClear")->click();
    EXPECT_EQ(name->text(), QString());
    list->setCurrentIndex(list->model()->index(0, 1));
    EXPECT_EQ(name->text(), QString());
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(name->text(), QStringLiteral("Dolo"));
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(name->text(), QStringLiteral("Cofsil"));
}

TEST_F(ProductWindowTest, SortPopUpReadsTheWholeListInTheChosenColumn) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P1', 'Zinc', 'G1', ''), ('P2', 'Amox', 'G1', ''), ('P3', 'Mox', 'G1', '')"));
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* list = child<QTableView>("dgprod");
    const auto clickCell = [list](int row, int column) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickCell(0, 0);
    EXPECT_EQ(ShellHooks::gSortColumn, QStringLiteral("pCode"));
    clickCell(0, 1);
    EXPECT_EQ(ShellHooks::gSortColumn, QStringLiteral("pname"));
    EXPECT_EQ(ShellHooks::gSortFrom, QStringLiteral("Product"));
    // What the main window's "Desending" runs, with the rows handed back to the list.
    const QString sql = QStringLiteral("Select ") + ShellHooks::gSortFields + QStringLiteral(" from ") +
                        ShellHooks::gSortFrom + QStringLiteral(" order by ") + ShellHooks::gSortColumn +
                        QStringLiteral(" desc");
    ASSERT_TRUE(ShellHooks::gSortGrid);
    ShellHooks::gSortGrid(conn().openRecordset(sql).detach());
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), QStringLiteral("Zinc"));
    EXPECT_EQ(list->model()->index(2, 1).data().toString(), QStringLiteral("Amox"));

    // A right click over the list pops up the main window's Sort menu.
    QWidget mainWindow;
    auto* sortMenu = new QMenu(&mainWindow);
    sortMenu->setObjectName(QStringLiteral("mnupopsort"));
    sortMenu->addAction(QStringLiteral("Asending"));
    bool popped = false;
    whenShown(QStringLiteral("mnupopsort"), [&popped](QWidget* menu) {
        popped = true;
        menu->close();
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    EXPECT_TRUE(popped);

    // On the group page the first column sorts by group code.
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    clickCell(0, 0);
    EXPECT_EQ(ShellHooks::gSortColumn, QStringLiteral("gpCode"));
    EXPECT_EQ(ShellHooks::gSortFrom, QStringLiteral("productgroup"));
    ShellHooks::gSortGrid = nullptr;
}

TEST_F(ProductWindowTest, GroupPageKeysWalkCodeNameDescriptionToSave) {
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    auto* code = child<QLineEdit>("txtGpCode");
    code->clear();
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("g'9"));
    EXPECT_EQ(code->text(), QStringLiteral("G9"));
    QTest::keyClick(code, Qt::Key_Return);  // a code not stored: on to the name
    EXPECT_EQ(focused(), child<QLineEdit>("txtGpName"));
    QTest::keyClicks(focused(), QStringLiteral("Syr'ups"));
    EXPECT_EQ(child<QLineEdit>("txtGpName")->text(), QStringLiteral("Syrups"));
    QTest::keyClick(focused(), Qt::Key_Return);
    waitFor([&] { return focused() != child<QLineEdit>("txtGpName"); });
    EXPECT_EQ(focused(), child<QLineEdit>("txtGpDes"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), child<QPushButton>("CmdSave"));

    // A stored code typed and entered shows that group.
    code->clear();
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("g1"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>("txtGpName")->text(), QStringLiteral("Tablets"));
    EXPECT_FALSE(code->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdedit")->isEnabled());
}

// Product after product as the counter enters them: the manufacturer made with
// New Mfr. is offered, none chosen, and the user picks it; Enter from the
// manufacturer opens the first Batch Name cell's editor, which takes what is
// typed, for every product.
TEST_F(ProductWindowTest, EveryNewProductsFirstBatchNameTakesTypingAndNewMfrOffersTheMaker) {
    gBlnManufacturer = true;
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* makers = child<BCombo>("BCpmanu");
    auto* batchName = child<QLineEdit>("txtbatch");
    for (const char* product : {"P1", "P2", "P3"}) {
        SCOPED_TRACE(product);
        child<QLineEdit>("txtPCode")->setText(QString::fromLatin1(product));
        child<QLineEdit>("TxtPName")->setText(QStringLiteral("Item ") + QString::fromLatin1(product));
        child<BCombo>("BCpgroup")->setListIndex(0);
        if (QLatin1String(product) == QLatin1String("P1")) {
            whenShown(QStringLiteral("frmNewMfr"), [](QWidget* mfr) {
                auto* code = mfr->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
                code->setText(QStringLiteral("M9"));
                mfr->findChild<QLineEdit*>(QStringLiteral("txtname"))->setText(QStringLiteral("Zenith Labs"));
                QTest::mouseClick(mfr->findChild<QPushButton*>(QStringLiteral("CmdSave")), Qt::LeftButton);
            });
            QTest::mouseClick(child<QPushButton>("cmdNewMfr"), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(makers->ListIndex(), -1);
            EXPECT_EQ(makers->ItemText(makers->ListTextIndex(QStringLiteral("Zenith Labs"))), "M9");
        }
        makers->setListIndex(makers->ListTextIndex(QStringLiteral("Zenith Labs")));
        makers->setFocus();
        QTest::keyClick(makers->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(batchName->isVisible());
        ASSERT_EQ(focused(), batchName);
        QTest::keyClicks(focused(), QStringLiteral("B") + QString::fromLatin1(product));
        EXPECT_EQ(batchName->text(), QStringLiteral("B") + QString::fromLatin1(product));
        QTest::keyClick(focused(), Qt::Key_Return);
        type(QString()); // expiry: this month
        for (const char* v : {"40", "60", "50", "", "48", "10", "Strip", "5", "1"})
            type(QString::fromLatin1(v));
        type(QString()); // Existing
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, asked);
        EXPECT_EQ(
            conn()
                .scalar(QStringLiteral("SELECT CONCAT(p.manfcode, ':', b.batchcode) FROM product p JOIN "
                                       "productbatch b ON b.pcode = p.pcode WHERE p.pcode = ?"),
                        {QString::fromLatin1(product)})
                .toString(),
            QStringLiteral("M9:B") + QString::fromLatin1(product));
    }
}

// After a save the grid's current cell is already the first batch name, so
// reaching it sends no cell change: a click on that cell, or Tab from the
// manufacturer, still opens its editor and the name typed goes in.
TEST_F(ProductWindowTest, TheBatchCellAlreadyCurrentTakesTypingWhenTheGridIsReached) {
    gBlnManufacturer = true;
    conn().execute(QStringLiteral("INSERT INTO manufacturer (manfcode, manfname) VALUES ('M1', 'Acme')"));
    auto* makers = child<BCombo>("BCpmanu");
    auto* batchName = child<QLineEdit>("txtbatch");
    const auto fillHeader = [&](const QString& code) {
        child<QLineEdit>("txtPCode")->setText(code);
        child<QLineEdit>("TxtPName")->setText(QStringLiteral("Item ") + code);
        child<BCombo>("BCpgroup")->setListIndex(0);
        makers->setListIndex(makers->ListTextIndex(QStringLiteral("Acme")));
    };
    const auto enterTheRest = [&] {
        type(QString());  // expiry: this month
        for (const char* v : {"40", "60", "50", "", "48", "10", "Strip", "5", "1"}) type(QString::fromLatin1(v));
        type(QString());  // Existing
    };
    child<QTabWidget>("stItems")->setCurrentIndex(0);  // the manufacturer row shows, its list holds Acme
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    fillHeader(QStringLiteral("P1"));
    makers->setFocus();
    QTest::keyClick(makers->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(focused(), batchName);
    QTest::keyClicks(focused(), QStringLiteral("B1"));
    QTest::keyClick(focused(), Qt::Key_Return);
    enterTheRest();
    {
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        ASSERT_EQ(boxes.asked, asked);
    }
    ASSERT_EQ(grid()->Row(), 1);
    ASSERT_EQ(grid()->Col(), int(BatchGrid::BatchName));

    const struct {
        const char* product;
        bool byMouse;
    } cases[] = {{"P2", true}, {"P3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        const QString code = QString::fromLatin1(c.product);
        fillHeader(code);
        ASSERT_FALSE(batchName->isVisible());
        if (c.byMouse) {
            const QPoint cell(Twips::toPixels(grid()->CellLeft() + grid()->CellWidth() / 2),
                              Twips::toPixels(grid()->CellTop() + grid()->CellHeight() / 2));
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell - grid()->viewport()->geometry().topLeft());
        } else {
            makers->setFocus();
            ASSERT_EQ(focused(), makers);
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        QApplication::processEvents();
        ASSERT_TRUE(batchName->isVisible()) << (focused() ? focused()->objectName().toStdString() : "none");
        ASSERT_EQ(focused(), batchName);
        QTest::keyClicks(focused(), QStringLiteral("B") + code);
        EXPECT_EQ(batchName->text(), QStringLiteral("B") + code);
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::BatchName), QStringLiteral("B") + code);
        enterTheRest();
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, asked);
        EXPECT_EQ(conn()
                      .scalar(QStringLiteral("SELECT batchcode FROM productbatch WHERE pcode = ?"), {code})
                      .toString(),
                  QStringLiteral("B") + code);
    }
}

// A batch's row loaded from the store stands for that batch: a new name typed
// there renames it, and a row taken away removes it. While a saved document
// names the batch, Save refuses each in its own words and changes nothing; a
// batch nothing names is renamed with its bar code and stock.
TEST_F(ProductWindowTest, ABatchRenamedOrRemovedInTheGridIsRefusedInItsOwnWordsWhileADocumentNamesIt) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('P7', 'Cofsil', 'G1', '')"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, salesrate, cf, "
                                  "Packing, status, barcode) VALUES "
                                  "('P7', 'AM01', '2030-05-31', 40.35, 61.17, 52.49, 1, 'Single', 1, 100), "
                                  "('P7', 'AM02', '2030-05-31', 40.35, 61.17, 52.49, 1, 'Single', 1, 101)"));
    // A saved document's line names AM01.
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, VNo, TransType, TransDate, Amt) "
                                  "VALUES (900, 1, 'QA', CURDATE(), 0)"));
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty) "
                                  "VALUES (900, 1, 'P7', 'AM01', 0)"));
    const auto batches = [] {
        return conn().scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(batchcode, ':', barcode) ORDER BY batchcode) "
                                            "FROM productbatch WHERE pcode = 'P7'"))
            .toString();
    };
    const auto rowOf = [&](const QString& batch) {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, BatchGrid::BatchName) == batch) return r;
        return -1;
    };
    const auto names = [&] {
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r) out << grid()->TextMatrix(r, BatchGrid::BatchName);
        return out;
    };
    const auto loadForEdit = [&] {
        typeCode(QStringLiteral("P7"));
        leaveCode();
        ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Cofsil"));
        child<QPushButton>("cmdedit")->click();
    };
    const auto rename = [&](const QString& from, const QString& to) {
        const int r = rowOf(from);
        ASSERT_GT(r, 0) << from.toStdString();
        grid()->setRow(r);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(BatchGrid::BatchName);
        ASSERT_EQ(focused(), child<QLineEdit>("txtbatch"));
        type(to);
    };
    const auto save = [&] {
        Boxes boxes;
        child<QPushButton>("CmdSave")->click();
        return boxes.asked;
    };

    const QString renameRefused =
        QStringLiteral("The batch code can't be changed: document lines name the batch. Nothing was saved.");
    const QString removalRefused =
        QStringLiteral("The batch AM01 is used by stock movements or documents and cannot be removed.");
    struct Case {
        const char* what;
        std::function<void()> edit;
        QStringList shown;  // the grid's batch names before Save
        QString refusal;
    };
    const Case cases[] = {
        {"renamed", [&] { rename(QStringLiteral("AM01"), QStringLiteral("AM99")); }, {"AM99", "AM02"}, renameRefused},
        // Renamed, and a new row given the old name: still the named batch renamed.
        {"renamed, its name given to a new row",
         [&] {
             rename(QStringLiteral("AM01"), QStringLiteral("AM99"));
             grid()->setCol(BatchGrid::BatchName);
             ASSERT_EQ(focused(), child<QLineEdit>("txtbatch"));
             QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
             ASSERT_EQ(grid()->Rows(), 4);
             enterBatch(grid()->Rows() - 1, QStringLiteral("AM01"), QStringLiteral("1"), QStringLiteral("Single"));
         },
         {"AM99", "AM02", "AM01", ""},
         renameRefused},
        {"removed",
         [&] {
             grid()->setRow(rowOf(QStringLiteral("AM01")));
             grid()->setCol(BatchGrid::Expiry);
             grid()->setCol(BatchGrid::BatchName);
             QTest::keyClick(focused(), Qt::Key_Delete, Qt::ShiftModifier);
         },
         {"AM02"},
         removalRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadForEdit();
        c.edit();
        EXPECT_EQ(names(), c.shown);
        // A trailing empty row is named before the refusal.
        QStringList told{c.refusal};
        if (c.shown.last().isEmpty()) told.prepend(rowsQuestion(int(c.shown.size())));
        EXPECT_EQ(save(), told);
        EXPECT_EQ(batches(), QStringLiteral("AM01:100,AM02:101")) << "nothing saved";
        child<QPushButton>("CmdClear")->click();
    }

    // AM02, which nothing names, is renamed with its bar code.
    loadForEdit();
    rename(QStringLiteral("AM02"), QStringLiteral("AM98"));
    EXPECT_EQ(names(), (QStringList{"AM01", "AM98"})) << "the row loaded first keeps its name";
    EXPECT_EQ(save(), QStringList{});
    EXPECT_EQ(batches(), QStringLiteral("AM01:100,AM98:101"));
}

namespace {

// The product look-up list as a log of what the window asked of it.
class LoggedProductList : public ProductLookup {
public:
    QStringList calls;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override { calls << QStringLiteral("load"); }
    void Show() override {}
    void Hide() override {}
    void AddItem(const QString& code, const QString& name, const QString&, const QString&, Quantity) override {
        calls << QStringLiteral("add %1|%2").arg(code, name);
    }
    void DeleteItem(const QString& code) override { calls << QStringLiteral("delete ") + code; }
    void UpdateItem(const QString& code, const QString& name, const QString&, const QString&, Quantity) override {
        calls << QStringLiteral("update %1|%2").arg(code, name);
    }
    QVariant GetSelectedCode() override { return {}; }
    QVariant GetSelectedName() override { return {}; }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString&) override { return {}; }
    void MoveMe(int, int, int) override {}
};

}  // namespace

// The list shows every product in name order. A product saved or deleted in
// the window takes or leaves its place there, and the look-up list is told of
// that one product alone: a delete takes its row out and reads no list again.
TEST_F(ProductWindowTest, ASavedOrDeletedProductTakesOrLeavesItsPlaceInBothLists) {
    LoggedProductList* lookup = nullptr;
    registerLookupLists([&lookup] { return lookup = new LoggedProductList; }, {});
    const struct Unregister {
        ~Unregister() { registerLookupLists({}, {}); }
    } unregister;
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P7', 'Cofsil', 'G1', ''), ('P8', 'amox', 'G1', '')"));
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* list = child<QTableView>("dgprod");
    const auto rows = [list] {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            out << list->model()->index(r, 0).data().toString() + QLatin1Char('|') +
                       list->model()->index(r, 1).data().toString();
        return out;
    };
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Product"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P8|amox"), QStringLiteral("P7|Cofsil")}));

    // A new product.
    child<QLineEdit>("txtPCode")->setText(QStringLiteral("P1"));
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Bromex"));
    child<BCombo>("BCpgroup")->setListIndex(0);
    enterBatch(1, QStringLiteral("B1"), QStringLiteral("10"), QStringLiteral("Strip"));
    {
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        ASSERT_EQ(boxes.asked, asked);
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P8|amox"), QStringLiteral("P1|Bromex"), QStringLiteral("P7|Cofsil")}));
    EXPECT_FALSE(list->currentIndex().isValid());

    // Renamed, it moves to its new place.
    list->setCurrentIndex(list->model()->index(0, 0));
    ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("amox"));
    child<QPushButton>("cmdedit")->click();
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Zamox"));
    {
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        ASSERT_EQ(boxes.asked, asked);
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P1|Bromex"), QStringLiteral("P7|Cofsil"), QStringLiteral("P8|Zamox")}));

    // Deleted, it leaves both lists.
    list->setCurrentIndex(list->model()->index(1, 1));
    ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Cofsil"));
    {
        Boxes boxes(MsgBox::Yes);
        child<QPushButton>("CmdDelete")->click();
        ASSERT_EQ(boxes.asked, QStringList{QStringLiteral("Do you want to Delete the Product 'Cofsil'")});
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P1|Bromex"), QStringLiteral("P8|Zamox")}));
    // A letter typed in the name column goes to the first name it begins.
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 1));
    QTest::keyClicks(list, QStringLiteral("z"));
    EXPECT_EQ(list->currentIndex().row(), 1);
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->calls, (QStringList{QStringLiteral("add P1|Bromex"), QStringLiteral("update P8|Zamox"),
                                          QStringLiteral("delete P7")}));
}

// The Sort pop-up on the Product page orders the list of every product by the
// clicked column itself, a page at a time as the list reads it; after a
// search too it lists every product. Once another window holds the sort
// state it leaves the rows to the main window.
TEST_F(ProductWindowTest, SortPopUpOrdersTheProductListByTheClickedColumnItself) {
    const struct Reset {
        ~Reset() {
            ShellHooks::gSortGrid = nullptr;
            ShellHooks::gSortInPlace = nullptr;
        }
    } reset;
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P1', 'Zinc', 'G1', ''), ('P2', 'amox', 'G1', ''), ('P3', 'Mox', 'G1', '')"));
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    child<QTabWidget>("stItems")->setCurrentIndex(1);
    auto* list = child<QTableView>("dgprod");
    const auto clickCell = [list](int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, column)).center());
    };
    const auto rows = [list] {
        QStringList out;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                cells << list->model()->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    clickCell(0, 0);
    ASSERT_TRUE(ShellHooks::gSortInPlace);
    EXPECT_TRUE(ShellHooks::gSortInPlace(true));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P3|Mox"), QStringLiteral("P2|amox"), QStringLiteral("P1|Zinc")}));
    clickCell(0, 1);
    EXPECT_TRUE(ShellHooks::gSortInPlace(false));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P2|amox"), QStringLiteral("P3|Mox"), QStringLiteral("P1|Zinc")}));

    // After a search: every product, code and name.
    auto* combo = child<QComboBox>("cboSearch");
    combo->setCurrentIndex(ProductBatchSearch::ProductName);
    emit combo->activated(ProductBatchSearch::ProductName);
    auto* text = child<QLineEdit>("txtSearch");
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Z"));
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_EQ(list->model()->rowCount(), 1);
    ASSERT_GT(list->model()->columnCount(), 2);
    clickCell(0, 1);
    EXPECT_TRUE(ShellHooks::gSortInPlace(true));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P1|Zinc"), QStringLiteral("P3|Mox"), QStringLiteral("P2|amox")}));
    // Clear shows the name order again.
    child<QPushButton>("CmdClear")->click();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P2|amox"), QStringLiteral("P3|Mox"), QStringLiteral("P1|Zinc")}));

    // Another window's grid holds the sort state now: the rows are the main window's to read.
    clickCell(0, 0);
    ShellHooks::gSortGrid = [](const DataTable&) {};
    EXPECT_FALSE(ShellHooks::gSortInPlace(true));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("P2|amox"), QStringLiteral("P3|Mox"), QStringLiteral("P1|Zinc")}));
}

// Rates that do not divide by the pack (paise, VAT inside the MRP) are stored
// as typed, and the batch's opening-stock voucher carries them per single unit
// at four places, its amount and OPSTK debit at the company's two: through the
// Save button for a new product, again when only a rate changes, and when the
// opening quantity rises.
TEST_F(ProductWindowTest, UnevenRatesAreStoredAsTypedAndValueTheOpeningStockAtEverySave) {
    const qint16 decimals = std::exchange(gDecimalPlaces, qint16(2));
    const auto restore = qScopeGuard([&] { gDecimalPlaces = decimals; });
    conn().execute(QStringLiteral("INSERT INTO slabmaster (code, taxcode, name, discrpt) VALUES (21, 6, 'V12', 'VAT 12.5')"));
    auto* pages = child<QTabWidget>("stItems");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    child<QLineEdit>("txtPCode")->setText(QStringLiteral("U7"));
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Unevenol"));
    child<BCombo>("BCpgroup")->setListIndex(0);
    child<BCombo>("bcSalesVat")->setListIndex(0);
    child<BCombo>("bcSalesVatOn")->setListIndex(0);  // VAT inside the MRP
    grid()->setRow(1);
    grid()->setCol(BatchGrid::Expiry);
    grid()->setCol(BatchGrid::BatchName);
    type(QStringLiteral("K9"));
    type(QString());  // expiry: this month
    for (const char* v : {"47.35", "61.90", "53.27", "", "49.99", "3", "Strip", "1", "2", ""})
        type(QString::fromLatin1(v));
    ASSERT_EQ(grid()->TextMatrix(1, BatchGrid::Marker), QString());

    const auto saved = [&] {
        Boxes boxes;
        const QStringList asked = lastRowQuestion();
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, asked);
        EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QString());  // cleared after the save
        return conn()
            .scalar(QStringLiteral(
                "SELECT CONCAT_WS('|', b.purrate, b.MRP, b.salesrate, b.PTR, b.cf, b.OPS, b.OPP, b.Stock, "
                "(SELECT SUM(OS) FROM inventory WHERE PCode = 'U7'), "
                "(SELECT GROUP_CONCAT(CONCAT_WS(',', m.VNo, m.Amt, d.Qty, d.cf, d.Rate, d.mrp, d.SalesRate)) "
                "FROM transactionmaster m JOIN transactiondetail d ON d.Code = m.Code WHERE m.TransType = 'OS'), "
                "(SELECT SUM(DbAmt) FROM generalledger WHERE VType = 'OS' AND LedCode = 'OPSTK'), "
                "(SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK')) "
                "FROM productbatch b WHERE b.pcode = 'U7' AND b.batchcode = 'K9'"))
            .toString();
    };
    const auto reload = [&] {
        typeCode(QStringLiteral("U7"));
        leaveCode();
        ASSERT_EQ(child<QLineEdit>("TxtPName")->text(), QStringLiteral("Unevenol"));
        child<QPushButton>("cmdedit")->click();
    };
    const auto retype = [&](int column, const QString& value) {
        grid()->setRow(1);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(column);
        type(value);
    };

    // 1 single and 2 packs of 3: 7 singles at 47.35 / 3 = 15.7833, 110.4831 -> 110.48.
    EXPECT_EQ(saved(), QStringLiteral("47.3500|61.9000|53.2700|49.9900|3|1.000|2.000|7.000|7.000|"
                                      "1,110.4800,7.000,1,15.7833,20.6333,17.7567|110.4800|110.4800"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT CONCAT(vat, '/', VatOn) FROM productslab WHERE pcode = 'U7' "
                                           "AND purchase = 0"))
                  .toString(),
              QStringLiteral("21/0"));

    // Only the rate changes: 7 at 47.36 / 3 = 15.7867, 110.5069 -> 110.51.
    reload();
    retype(BatchGrid::PurRate, QStringLiteral("47.36"));
    EXPECT_EQ(saved(), QStringLiteral("47.3600|61.9000|53.2700|49.9900|3|1.000|2.000|7.000|7.000|"
                                      "1,110.5100,7.000,1,15.7867,20.6333,17.7567|110.5100|110.5100"));

    // The opening quantity rises to 1 + 4 x 3 = 13 and the MRP changes: 205.2271 -> 205.23.
    reload();
    retype(BatchGrid::Mrp, QStringLiteral("62.05"));
    retype(BatchGrid::OsPacks, QStringLiteral("4"));
    EXPECT_EQ(saved(), QStringLiteral("47.3600|62.0500|53.2700|49.9900|3|1.000|4.000|13.000|13.000|"
                                      "1,205.2300,13.000,1,15.7867,20.6833,17.7567|205.2300|205.2300"));
}

// Edit opens a shown product or group for change (the code stays locked), and
// leaving a page for the other one drops whatever was typed on it.
TEST_F(ProductWindowTest, EditOpensTheShownItemAndAPageSwitchDropsWhatWasTyped) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('P7', 'Cofsil', 'G1', '')"));
    auto* save = child<QPushButton>("CmdSave");
    auto* edit = child<QPushButton>("cmdedit");
    auto* del = child<QPushButton>("CmdDelete");
    auto* pages = child<QTabWidget>("stItems");
    const char* productFields[] = {"TxtPName", "BCpgroup", "chkNonMedicineItems", "frmoptdet", "frasalestax", "frmPurtax"};

    typeCode(QStringLiteral("P7"));
    leaveCode();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    for (const char* f : productFields) EXPECT_FALSE(child<QWidget>(f)->isEnabled()) << f;
    edit->click();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("txtPCode")->isEnabled());
    for (const char* f : productFields) EXPECT_TRUE(child<QWidget>(f)->isEnabled()) << f;
    EXPECT_EQ(focused(), child<QLineEdit>("TxtPName"));

    // The group page starts a new group; the product typed over is gone on return.
    child<QLineEdit>("TxtPName")->setText(QStringLiteral("Cofsil Plus"));
    pages->setCurrentIndex(0);
    auto* gpCode = child<QLineEdit>("txtGpCode");
    EXPECT_TRUE(gpCode->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    gpCode->clear();
    gpCode->setFocus();
    QTest::keyClicks(gpCode, QStringLiteral("g1"));
    QTest::keyClick(gpCode, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>("txtGpName")->text(), QStringLiteral("Tablets"));
    EXPECT_FALSE(gpCode->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    edit->click();
    EXPECT_FALSE(gpCode->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("txtGpName")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("txtGpDes")->isEnabled());
    EXPECT_EQ(focused(), child<QLineEdit>("txtGpName"));
    EXPECT_TRUE(save->isEnabled());

    child<QLineEdit>("txtGpName")->setText(QStringLiteral("Capsules"));
    pages->setCurrentIndex(1);
    EXPECT_EQ(child<QLineEdit>("TxtPName")->text(), QString());
    EXPECT_TRUE(child<QLineEdit>("txtPCode")->isEnabled());
    EXPECT_TRUE(child<QWidget>("frmoptdet")->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_EQ(child<QLineEdit>("txtGpName")->text(), QString());
    EXPECT_TRUE(gpCode->isEnabled());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT GpName FROM productgroup WHERE GpCode = 'G1'")).toString(),
              QStringLiteral("Tablets"));
}

// The group code is looked up when the box is left as when Enter is pressed in
// it: trimmed in the box first; a group without a description keeps what the
// description box held; a code not stored stays for the new group.
TEST_F(ProductWindowTest, LeavingTheGroupCodeShowsTheGroupOfThatCodeTrimmed) {
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('G2', 'Syrups', 'Oral')"));
    struct Case {
        const char* typed;
        Qt::Key leave;
        const char* code, *name, *desc;
        bool shown;
    };
    const Case cases[] = {
        {"  g1 ", Qt::Key_Tab, "G1", "Tablets", "Mine", true},  // Null description: the box keeps its text
        {" g2", Qt::Key_Tab, "G2", "Syrups", "Oral", true},
        {" g2 ", Qt::Key_Return, "G2", "Syrups", "Oral", true},
        {" g9 ", Qt::Key_Tab, "G9", "", "Mine", false},
        {"g9 ", Qt::Key_Return, "G9", "", "Mine", false},
    };
    child<QTabWidget>("stItems")->setCurrentIndex(0);
    auto* code = child<QLineEdit>("txtGpCode");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        child<QPushButton>("CmdClear")->click();
        child<QLineEdit>("txtGpDes")->setText(QStringLiteral("Mine"));
        code->clear();
        code->setFocus();
        QTest::keyClicks(code, QString::fromLatin1(c.typed));
        QTest::keyClick(code, c.leave);
        EXPECT_EQ(code->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(child<QLineEdit>("txtGpName")->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(child<QLineEdit>("txtGpDes")->text(), QString::fromLatin1(c.desc));
        EXPECT_EQ(code->isEnabled(), !c.shown);
        EXPECT_EQ(child<QPushButton>("cmdedit")->isEnabled(), c.shown);
        EXPECT_EQ(child<QPushButton>("CmdSave")->isEnabled(), !c.shown);
        if (!c.shown) {
            EXPECT_EQ(focused(), child<QLineEdit>("txtGpName"));
        }
    }
}

// Each search entry as Search runs it: the rows it lists, in their order, and
// the list's columns. Like matches take a typed % as a wildcard; the product
// code matches whole. Rows found open Edit before any row is loaded.
TEST_F(ProductWindowTest, EachSearchEntryListsItsRowsUnderItsColumns) {
    conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES "
                                  "('AB2', 'Balms', NULL), ('AB1', 'Antacids', 'Oral'), ('G2', 'Syrups', 'For cough, dry')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES "
                                  "('P1', 'Cofsil', 'G1', ''), ('P12', 'Coldact', 'G2', '')"));
    const QStringList groupColumns{"Code", "GroupName", "Description"};
    const QStringList productColumns{"Code", "ProductName", "GroupName", "MinLmt", "MaxLmt",
                                     "Description", "Shelf", "Mftr", "Usage1"};
    const struct {
        int entry;
        const char* text;
        QStringList rows;
        QStringList columns;
        int page;
    } cases[] = {
        {ProductBatchSearch::AllGroups, "", {"AB1", "AB2", "G2", "G1"}, groupColumns, 0},
        {ProductBatchSearch::GroupCode, "ab", {"AB1", "AB2"}, groupColumns, 0},
        {ProductBatchSearch::GroupName, "s", {"G2"}, groupColumns, 0},
        {ProductBatchSearch::GroupDescription, "cough", {"G2"}, groupColumns, 0},
        {ProductBatchSearch::ProductCode, "P1", {"P1"}, productColumns, 1},
        {ProductBatchSearch::ProductName, "c%d", {"P12"}, productColumns, 1},
        {ProductBatchSearch::GroupCode, "x", {}, {}, 0},
    };
    auto* combo = child<QComboBox>("cboSearch");
    auto* text = child<QLineEdit>("txtSearch");
    auto* list = child<QTableView>("dgprod");
    for (const auto& c : cases) {
        SCOPED_TRACE(combo->itemText(c.entry).toStdString() + " '" + c.text + "'");
        Boxes boxes;
        combo->setCurrentIndex(c.entry);
        emit combo->activated(c.entry);
        EXPECT_EQ(text->isEnabled(), c.entry != ProductBatchSearch::AllGroups);
        if (c.entry != ProductBatchSearch::AllGroups) {
            EXPECT_FALSE(child<QPushButton>("cmdSearch")->isEnabled());
            text->setFocus();
            QTest::keyClicks(text, QString::fromLatin1(c.text));
            EXPECT_TRUE(child<QPushButton>("cmdSearch")->isEnabled());
            QTest::keyClick(text, Qt::Key_Return);
        }
        EXPECT_EQ(child<QTabWidget>("stItems")->currentIndex(), c.page);
        EXPECT_EQ(combo->currentIndex(), c.entry);
        if (c.rows.isEmpty()) {
            EXPECT_EQ(boxes.asked, QStringList{QStringLiteral("No records")});
            EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("Corvena")});
            EXPECT_TRUE(text->text().isEmpty());
            EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
            continue;
        }
        EXPECT_TRUE(boxes.asked.isEmpty());
        QStringList listed, columns;
        for (int r = 0; r < list->model()->rowCount(); ++r) listed << list->model()->index(r, 0).data().toString();
        for (int col = 0; col < list->model()->columnCount(); ++col)
            columns << list->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(listed, c.rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_TRUE(child<QPushButton>("cmdedit")->isEnabled());
        EXPECT_FALSE(child<QPushButton>("CmdDelete")->isEnabled());
    }

    // Without any group "All Groups" shows an empty list and says nothing.
    conn().execute(QStringLiteral("DELETE FROM product"));
    conn().execute(QStringLiteral("DELETE FROM productgroup"));
    Boxes boxes;
    combo->setCurrentIndex(ProductBatchSearch::AllGroups);
    emit combo->activated(ProductBatchSearch::AllGroups);
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 0);
}

// The batch grid's editors never lose what was typed: a rate is written at the
// company's places; a scroll of the grid hides the open editor and writes
// nothing, and leaving the cell afterwards (a key, or Save) writes what the
// editor holds.
TEST_F(ProductWindowTest, WhatABatchEditorHoldsReachesItsCellWhenTheCellIsLeftAfterAScroll) {
    const qint16 decimals = std::exchange(gDecimalPlaces, qint16(3));
    const auto restore = qScopeGuard([&] { gDecimalPlaces = decimals; });
    typeNewProduct("P1", "Paracip", "B1", {"40.125", "45", "45", "45", ""});
    const auto cells = [&](int row, int from, int to) {
        QStringList out;
        for (int c = from; c <= to; ++c) out << grid()->TextMatrix(row, c);
        return out.join(QLatin1Char('|'));
    };
    EXPECT_EQ(cells(1, BatchGrid::PurRate, BatchGrid::Ptr), QStringLiteral("40.125|45.000|45.000|45.000|0.000"));
    for (const char* v : {"10", "Strip", "5", "1"}) type(QString::fromLatin1(v));
    type(QString());  // Existing; Enter on the last row's status opens row 2
    // Rows enough for the grid to scroll.
    for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_GT(grid()->Rows(), 30);

    auto* rate = child<NumericText>("TxtRate");
    auto* cf = child<NumericText>("txtCf");
    auto* status = child<QCheckBox>("chkExtBnd");
    auto* name = child<QLineEdit>("txtbatch");
    const struct {
        int col;
        QWidget* editor;
        const char* typed;  // nullptr: Space on the check box
        const char* before;
        const char* after;
    } cases[] = {
        {BatchGrid::PurRate, rate, "41.5", "40.125", "41.500"},
        {BatchGrid::Sr2, rate, "44", "45.000", "44.000"},
        {BatchGrid::OsSingles, rate, "7", "5", "7.000"},  // the box formats what it held as it hid
        {BatchGrid::Cf, cf, "12", "10", "12"},
        {BatchGrid::ExistingBanned, status, nullptr, "Existing", "Banned"},
        {BatchGrid::BatchName, name, "B7", "B1", "B7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        grid()->setRow(1);
        grid()->setCol(c.col);
        ASSERT_TRUE(c.editor->isVisible());
        if (c.typed) {
            if (auto* e = qobject_cast<QLineEdit*>(focused())) e->selectAll();
            QTest::keyClicks(focused(), QString::fromLatin1(c.typed));
        } else {
            QTest::keyClick(focused(), Qt::Key_Space);
        }
        const int top = grid()->TopRow();
        grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        ASSERT_GT(grid()->TopRow(), top);
        EXPECT_FALSE(c.editor->isVisible());
        EXPECT_EQ(grid()->TextMatrix(1, c.col), QString::fromLatin1(c.before)) << "a scroll writes nothing";
        QTest::keyClick(grid(), Qt::Key_Down);
        ASSERT_EQ(grid()->Row(), 2);
        EXPECT_EQ(grid()->TextMatrix(1, c.col), QString::fromLatin1(c.after));
    }

    // A rate typed, scrolled away and saved: the save stores it.
    grid()->setRow(1);
    grid()->setCol(BatchGrid::Mrp);
    QTest::keyClicks(focused(), QStringLiteral("46.875"));
    grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(rate->isVisible());
    {
        Boxes boxes;  // the new rows hold nothing typed: Yes leaves them out
        child<QPushButton>("CmdSave")->click();
        for (const QString& asked : boxes.asked)
            EXPECT_TRUE(asked.startsWith(QLatin1String("The row[s] ")) && asked.endsWith(QLatin1String("can't be saved.\n Do you want to continue?")))
                << asked.toStdString();
    }
    EXPECT_EQ(conn()
                  .scalar(QStringLiteral("SELECT CONCAT_WS('|', batchcode, purrate, MRP, salesrate2, cf, OPS, status) "
                                         "FROM productbatch WHERE pcode = 'P1'"))
                  .toString(),
              QStringLiteral("B7|41.5000|46.8750|44.0000|12|7.000|0"));
}

// A new batch row is entered in the column left, whose editor writes it as the
// batch name becomes current: Shift+Enter in CF, Packing and OS(S), and Enter
// on the last row's status, give the new row "1", "Single", "0.00", "Existing".
TEST_F(ProductWindowTest, ANewBatchRowTakesTheValuesOfTheEditorItWasAddedFrom) {
    const struct {
        int col;
        Qt::KeyboardModifier modifier;
        const char* value;
    } cases[] = {
        {BatchGrid::Cf, Qt::ShiftModifier, "1"},
        {BatchGrid::Packing, Qt::ShiftModifier, "Single"},
        {BatchGrid::OsSingles, Qt::ShiftModifier, "0.00"},
        {BatchGrid::ExistingBanned, Qt::NoModifier, "Existing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const int last = grid()->Rows() - 1;
        grid()->setRow(last);
        grid()->setCol(c.col);
        QTest::keyClick(focused(), Qt::Key_Return, c.modifier);
        ASSERT_EQ(grid()->Rows(), last + 2);
        EXPECT_EQ(grid()->Row(), last + 1);
        EXPECT_EQ(grid()->Col(), int(BatchGrid::BatchName));
        EXPECT_EQ(focused(), child<QLineEdit>("txtbatch"));
        EXPECT_EQ(grid()->TextMatrix(last + 1, c.col), QString::fromLatin1(c.value));
        EXPECT_EQ(grid()->TextMatrix(last + 1, BatchGrid::Marker), QStringLiteral("x"));
        EXPECT_EQ(grid()->TextMatrix(last + 1, BatchGrid::SlNo), QString::number(last + 1));
    }
}

// Opening stock typed in packs is valued as quantity x (rate / pack size),
// rounded once: 12 packs of 15 at 28.75 are 345.00, in the voucher and the
// OPSTK debit alike.
TEST_F(ProductWindowTest, OpeningStockInPacksIsValuedFromThePackRateRoundedOnce) {
    typeNewProduct("P5", "Packol", "K15", {"28.75", "40", "35", "", "30", "15", "Strip", "", "12", ""});
    ASSERT_EQ(grid()->TextMatrix(1, BatchGrid::Marker), QString());
    Boxes boxes;
    const QStringList asked = lastRowQuestion();
    child<QPushButton>("CmdSave")->click();
    EXPECT_EQ(boxes.asked, asked);
    EXPECT_EQ(conn()
                  .scalar(QStringLiteral(
                      "SELECT CONCAT_WS('|', (SELECT SUM(Amt) FROM transactionmaster WHERE TransType = 'OS'), "
                      "(SELECT GROUP_CONCAT(CONCAT(Qty, 'x', Rate)) FROM transactiondetail), "
                      "(SELECT SUM(DbAmt) FROM generalledger WHERE VType = 'OS' AND LedCode = 'OPSTK'), "
                      "(SELECT Balance FROM accountledger WHERE LedCode = 'OPSTK'))"))
                  .toString(),
              QStringLiteral("345.0000|180.000x1.9167|345.0000|345.0000"));
}

// A rate stored on a batch whose line of one unit no document could hold, and
// an opening stock (or a rate) whose value at the row's Pur Rate is past what
// a document holds, are refused at their cell, naming it: Enter keeps the
// editor, its figure and the focus, Save stops there once, and the grid moving
// on leaves the cell the figure it held.
TEST_F(ProductWindowTest, AFigurePastWhatADocumentHoldsIsRefusedAtItsCell) {
    const struct {
        int col;
        int stoodCol;  // a figure of the row stood in its cell first (0: none)
        const char* stood;
        const char* typed;
    } cases[] = {
        {BatchGrid::PurRate, 0, "", "999999999999999"},
        {BatchGrid::Mrp, 0, "", "999999999999999"},
        {BatchGrid::Sr1, 0, "", "999999999999999"},
        {BatchGrid::Sr2, 0, "", "999999999999999"},
        {BatchGrid::Ptr, 0, "", "999999999999999"},
        {BatchGrid::PurRate, BatchGrid::OsPacks, "9999999999", "99999.37"},
        {BatchGrid::OsPacks, BatchGrid::PurRate, "9999999999.37", "99999"},
        {BatchGrid::OsSingles, BatchGrid::PurRate, "9999999999.37", "999999"},
    };
    Boxes boxes;
    auto* rate = child<NumericText>("TxtRate");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        BatchGrid::clear(*grid());
        const char* row[] = {"K9", "Jan/2031", "47.35", "61.90", "53.27", "", "49.99", "3", "Strip", "1", "2"};
        for (int k = 0; k < 11; ++k) grid()->setTextMatrix(1, BatchGrid::BatchName + k, QString::fromLatin1(row[k]));
        if (c.stoodCol) grid()->setTextMatrix(1, c.stoodCol, QString::fromLatin1(c.stood));
        const QString held = grid()->TextMatrix(1, c.col);
        grid()->setRow(1);
        grid()->setCol(BatchGrid::Expiry);
        grid()->setCol(c.col);
        ASSERT_EQ(focused(), rate->Text1);
        const QString refusal = grid()->TextMatrix(0, c.col).trimmed() + QLatin1Char(' ') + QLatin1String(c.typed) +
                                QStringLiteral(" makes an amount larger than a document can hold.");
        boxes.asked.clear();
        rate->Text1->selectAll();
        QTest::keyClicks(rate->Text1, QString::fromLatin1(c.typed));
        QTest::keyClick(rate->Text1, Qt::Key_Return);
        EXPECT_EQ(boxes.asked, QStringList{refusal});
        EXPECT_EQ(grid()->Col(), c.col);
        EXPECT_TRUE(rate->isVisible());
        EXPECT_EQ(focused(), rate->Text1);
        EXPECT_EQ(rate->Text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid()->TextMatrix(1, c.col), held);

        boxes.asked.clear();
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, QStringList{refusal});
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch")).toInt(), 0);
        EXPECT_EQ(grid()->TextMatrix(1, c.col), held);

        boxes.asked.clear();
        grid()->setCol(BatchGrid::BatchName);
        EXPECT_EQ(boxes.asked, QStringList{refusal});
        EXPECT_EQ(grid()->TextMatrix(1, c.col), held);
    }
}

// The batch editor a scroll put away is the grid's while it is away: the focus
// it gave up stays with the grid, and the cell left by a click on another one
// takes what the editor held, the focus going to the cell clicked. A figure the
// cell refuses is told; the cell keeps what it held.
TEST_F(ProductWindowTest, AScrolledBatchEditorsCellLeftByAClickSendsTheFocusToTheCellClicked) {
    typeNewProduct("P1", "Paracip", "B1", {"40.13", "45", "45", "45", "", "10", "Strip", "5", "1", ""});
    for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_GT(grid()->Rows(), 30);
    auto* rate = child<NumericText>("TxtRate");
    QScrollBar* bar = grid()->verticalScrollBar();
    QWidget* view = grid()->viewport();
    // The point of a cell on screen, in the grid's viewport.
    const auto pointOf = [&](int row, int col) {
        for (int y = 1; y < view->height(); y += 3)
            for (int x = 1; x < view->width(); x += 3)
                if (grid()->cellAt(QPoint(x, y) + view->geometry().topLeft()) == QPoint(col, row))
                    return QPoint(x + 3, y + 3);
        return QPoint(-1, -1);
    };
    const struct {
        const char* typed;
        const char* stands;  // in the cell left
        const char* told;
    } cases[] = {
        {"41.5", "41.50", nullptr},
        {"999999999999999", "41.50", "Pur Rate 999999999999999 makes an amount larger than a document can hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bar->setValue(0);
        grid()->setRow(1);
        grid()->setCol(BatchGrid::Mrp);
        grid()->setCol(BatchGrid::PurRate);
        ASSERT_EQ(focused(), rate->Text1);
        rate->Text1->selectAll();
        QTest::keyClicks(rate->Text1, QString::fromLatin1(c.typed));
        // A click below the scroll bar's handle: a page down.
        const int top = grid()->TopRow();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        ASSERT_GT(grid()->TopRow(), top);
        ASSERT_FALSE(rate->isVisible());
        EXPECT_EQ(focused(), grid()) << "the focus the editor gave up stays with its grid";
        // A cell of a row now on screen, clicked.
        const int row = grid()->TopRow() + 1;
        const QPoint at = pointOf(row, BatchGrid::BatchName);
        ASSERT_GE(at.x(), 0);
        Boxes boxes;
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::qWait(20);
        EXPECT_EQ(boxes.asked, c.told ? QStringList{QString::fromLatin1(c.told)} : QStringList());
        EXPECT_EQ(grid()->TextMatrix(1, BatchGrid::PurRate), QString::fromLatin1(c.stands));
        EXPECT_EQ(grid()->Row(), row);
        EXPECT_EQ(grid()->Col(), BatchGrid::BatchName);
        auto* name = child<QLineEdit>("txtbatch");
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(focused(), name) << "the focus goes where the click sent it, not "
                                   << (focused() ? focused()->objectName().toStdString() : std::string("nowhere"));
    }
}

// Each refusal of Save puts the focus on the box it names, even when Save is
// pressed from the Tax page; a save that goes through starts the next product
// at its code on the Details page.
TEST_F(ProductWindowTest, ARefusedSaveGivesTheFocusToTheBoxItNames) {
    gBlnManufacturer = true;
    conn().execute(QStringLiteral("INSERT INTO manufacturer (manfcode, manfname) VALUES ('M1', 'Cipla')"));
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, chemcomb) VALUES ('R0', 'Stored', 'G1', '')"));
    auto* pages = child<QTabWidget>("stItems");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);  // the pickers filled again, the manufacturer's included
    auto* inner = child<QTabWidget>("sstProdDet");
    struct Case {
        const char* code;
        const char* name;
        int group;
        int maker;
        const char* minLevel;
        const char* message;
        QWidget* focus;
        int page;
    };
    NumericText* minLevel = child<NumericText>("txtMinL");
    const Case cases[] = {
        {" ", "Ranol", 0, 0, "0", "Please enter product code", child<QLineEdit>("txtPCode"), 0},
        {"R1", " ", 0, 0, "0", "Please enter product name", child<QLineEdit>("TxtPName"), 0},
        {"R1", "Ranol", -1, 0, "0", "Please select a product group", child<BCombo>("BCpgroup"), 0},
        {"R1", "Ranol", 0, -1, "0", "Please select a Manufacuturer", child<BCombo>("BCpmanu"), 0},
        {"R1", "Ranol", 0, 0, "2.5", "Minimun Level cannot be greater than Maximum Level", minLevel->Text1, 1},
        {"R0", "Ranol", 0, 0, "0", "Product Code already exists. Please enter another Product Code",
         child<QLineEdit>("txtPCode"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        child<QLineEdit>("txtPCode")->setText(QString::fromLatin1(c.code));
        child<QLineEdit>("TxtPName")->setText(QString::fromLatin1(c.name));
        child<BCombo>("BCpgroup")->setListIndex(c.group);
        child<BCombo>("BCpmanu")->setListIndex(c.maker);
        minLevel->setText(QString::fromLatin1(c.minLevel));
        inner->setCurrentIndex(2);
        child<BCombo>("bcSalesDiscount")->setFocus();
        Boxes boxes;
        child<QPushButton>("CmdSave")->click();
        EXPECT_EQ(boxes.asked, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(inner->currentIndex(), c.page);
    }
    child<QLineEdit>("txtPCode")->setText(QStringLiteral("R1"));
    minLevel->setText(QStringLiteral("0"));
    inner->setCurrentIndex(2);
    child<BCombo>("bcSalesDiscount")->setFocus();
    Boxes boxes;
    child<QPushButton>("CmdSave")->click();
    EXPECT_EQ(boxes.asked, QStringList());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pName FROM product WHERE pCode = 'R1'")).toString(), QStringLiteral("Ranol"));
    EXPECT_EQ(focused(), child<QLineEdit>("txtPCode"));
    EXPECT_EQ(inner->currentIndex(), 0);
}
