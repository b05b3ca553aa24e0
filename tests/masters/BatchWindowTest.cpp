#include "MastersFixture.h"
#include "reports/ProductNames.h"

#include "core/controls/NumericText.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "masters/MastersWindows.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// The batch master driven by keys: a product chosen by name, batches created,
// shown, edited and deleted with their opening stock in packs and singles.
class BatchWindowTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        registerMastersWindows();
        emptyTables({"product", "productbatch", "inventory", "transactionmaster", "transactiondetail",
                     "generalledger", "productgroup"});
        restartRunningCodes(conn());
        conn().execute(QStringLiteral("UPDATE accountledger SET Balance = 0 WHERE LedCode = 'OPSTK'"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')"));
        conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Aspirin', 'G1', 0)"));
        saved_ = {gDecimalPlaces, gTaxApplicable, gCompDistributor};
        gDecimalPlaces = 2;
        gTaxApplicable = true;
        gCompDistributor = false;
        lookup_ = std::make_unique<ProductNamesInstalled>(conn(), names_);
    }
    void TearDown() override {
        MastersDbTest::TearDown();
        lookup_.reset();
        gDecimalPlaces = std::get<0>(saved_);
        gTaxApplicable = std::get<1>(saved_);
        gCompDistributor = std::get<2>(saved_);
    }
    QWidget* openWindow() {
        w_ = open(WindowRegistry::window(QStringLiteral("frmBatch")), 75);
        return w_;
    }
    template <typename T = QWidget>
    T* child(const char* name) {
        T* c = w_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* box(const char* name) {
        QWidget* w = child(name);
        if (auto* n = qobject_cast<NumericText*>(w)) return n->findChild<QLineEdit*>();
        return qobject_cast<QLineEdit*>(w);
    }
    // Types into a box as a user does (its text replaced) and leaves it with Tab.
    void type(const char* name, const QString& text) {
        QLineEdit* e = box(name);
        e->setFocus();
        pump();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        pump();
    }
    void click(const char* name) {
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        pump();
    }
    void chooseProduct(const QString& name) {
        QLineEdit* product = box("Text1");
        product->setFocus();
        product->selectAll();
        QTest::keyClicks(product, name);
        QTest::keyClick(product, Qt::Key_Return);
        pump();
    }
    void showRow(int row) {
        auto* grid = child<QTableWidget>("dgBatch");
        grid->setFocus();
        pump();
        const QRect cell = grid->visualItemRect(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        pump();
    }
    QString stock(const QString& batch) {
        return QStringLiteral("%1/%2/%3")
            .arg(Quantity::fromVariant(value(QStringLiteral("SELECT SUM(OS) FROM inventory WHERE BatchCode = ? AND dcode = 1"),
                                             {batch}))
                     .toString(),
                 Quantity::fromVariant(value(QStringLiteral("SELECT Stock FROM productbatch WHERE batchcode = ?"), {batch}))
                     .toString(),
                 Quantity::fromVariant(value(QStringLiteral("SELECT SUM(d.Qty * d.cf) FROM transactiondetail d JOIN "
                                                            "transactionmaster m ON m.Code = d.Code WHERE m.TransType = "
                                                            "'OS' AND m.dcode = 1 AND d.BatchCode = ?"),
                                             {batch}))
                     .toString());
    }

    ProductNames* names_ = nullptr;
    std::unique_ptr<ProductNamesInstalled> lookup_;
    std::tuple<int, bool, bool> saved_;
    QWidget* w_ = nullptr;
};

TEST_F(BatchWindowTest, ABatchIsCreatedEditedAndDeletedWithItsOpeningStock) {
    openWindow();
    EXPECT_FALSE(child<QPushButton>("cmdedit")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkExisting")->isChecked());

    chooseProduct(QStringLiteral("zzz"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Product 'zzz' does not exist")});
    EXPECT_TRUE(box("Text1")->hasFocus());
    messages.clear();
    chooseProduct(QStringLiteral("aspirin "));
    EXPECT_TRUE(box("txtbatch")->hasFocus()) << "Enter moved on and the batch list was loaded";
    EXPECT_TRUE(child<QCheckBox>("chkExisting")->isChecked());

    QTest::keyClicks(box("txtbatch"), QStringLiteral("B-1%"));
    EXPECT_EQ(box("txtbatch")->text(), QStringLiteral("B1")) << "the filtered characters are swallowed";
    type("txtPurrate", QStringLiteral("50"));
    type("txtSalesRate", QStringLiteral("60"));
    EXPECT_EQ(child<NumericText>("txtMRP")->Text(), QStringLiteral("60")) << "the MRP takes the greater sales rate";
    type("txtMRP", QStringLiteral("70"));
    EXPECT_EQ(child<NumericText>("txtDisplayRate")->Text(), QStringLiteral("70.00")) << "an empty rate takes the MRP";
    type("txtDisplayRate", QStringLiteral("58"));
    type("txtCf", QStringLiteral("10"));
    EXPECT_TRUE(child("txtPackOS")->isEnabled());
    type("txtPacking", QStringLiteral("Strip"));
    type("txtTax", QStringLiteral("5"));
    type("txtAST", QStringLiteral("2"));
    EXPECT_FALSE(child("txtVAT")->isEnabled()) << "AST and VAT exclude each other";
    type("txtPackOS", QStringLiteral("2"));
    type("txtSingleOS", QStringLiteral("23"));
    EXPECT_EQ(child<NumericText>("txtPackOS")->Text(), QStringLiteral("4.00"));
    EXPECT_EQ(child<NumericText>("txtSingleOS")->Text(), QStringLiteral("3.00"));
    click("CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stock(QStringLiteral("B1")), QStringLiteral("43/43/43"));
    EXPECT_EQ(box("Text1")->text(), QString()) << "cleared for the next batch";

    // Shown again: packs and singles, and every field the save writes.
    chooseProduct(QStringLiteral("Aspirin"));
    ASSERT_EQ(child<QTableWidget>("dgBatch")->rowCount(), 1);
    showRow(0);
    EXPECT_EQ(child<NumericText>("txtPackOS")->Text(), QStringLiteral("4.00"));
    EXPECT_EQ(child<NumericText>("txtSingleOS")->Text(), QStringLiteral("3.00"));
    EXPECT_EQ(child<NumericText>("txtDisplayRate")->Text(), QStringLiteral("58.00"));
    EXPECT_EQ(child<NumericText>("txtAST")->Text(), QStringLiteral("2.00"));
    EXPECT_FALSE(child("txtbatch")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());

    // Enter on the row goes into Edit.
    QTest::keyClick(child<QTableWidget>("dgBatch"), Qt::Key_Return);
    pump();
    EXPECT_TRUE(child<DatePicker>("dtpExpiry")->hasFocus());
    EXPECT_FALSE(child("txtbatch")->isEnabled()) << "its opening-stock lines use the code";
    type("txtPackOS", QStringLiteral("1"));
    type("txtSingleOS", QStringLiteral("5"));
    click("CmdSave");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stock(QStringLiteral("B1")), QStringLiteral("15/15/15"));
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT displayrate FROM productbatch WHERE batchcode = 'B1'"))),
              Money::fromUnits(58))
        << "an edit keeps the second sales rate";
    EXPECT_EQ(Money::fromVariant(value(QStringLiteral("SELECT ast FROM productbatch WHERE batchcode = 'B1'"))),
              Money::fromUnits(2));

    // In use: refused. A batch without stock goes after a Yes.
    chooseProduct(QStringLiteral("Aspirin"));
    showRow(0);
    click("CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("The batch cant'be deleted.Batch is in Use.")});
    messages.clear();

    chooseProduct(QStringLiteral("Aspirin"));
    box("txtbatch")->setFocus();
    QTest::keyClicks(box("txtbatch"), QStringLiteral("B2"));
    type("txtPurrate", QStringLiteral("10"));
    type("txtSalesRate", QStringLiteral("12"));
    type("txtMRP", QStringLiteral("11"));
    answers = {int(MsgBox::No)};
    click("CmdSave");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Sales Rate1 is greater than MRP.Do you want to continue?")});
    EXPECT_TRUE(box("txtSalesRate")->hasFocus());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B2'")), 0);
    messages.clear();
    type("txtMRP", QStringLiteral("15"));
    click("CmdSave");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B2' AND Packing = 'Single'")), 1);
    messages.clear();

    chooseProduct(QStringLiteral("Aspirin"));
    ASSERT_EQ(child<QTableWidget>("dgBatch")->rowCount(), 2);
    showRow(1);
    ASSERT_EQ(box("txtbatch")->text(), QStringLiteral("B2"));
    answers = {int(MsgBox::No)};
    click("CmdDelete");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Do you want to Delete the current Batch?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B2'")), 1);
    answers = {int(MsgBox::Yes)};
    click("CmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE batchcode = 'B2'")), 0);
    EXPECT_EQ(box("Text1")->text(), QString());

    messages.clear();
    // A key in the grid is handled once: one Esc clears, and leaves the window open.
    chooseProduct(QStringLiteral("Aspirin"));
    showRow(0);
    QTest::keyClick(child<QTableWidget>("dgBatch"), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(w_->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// F2 picks the product from the look-up list; the company's settings decide
// the tax rows and the PTR caption.
TEST_F(BatchWindowTest, F2PicksTheProductAndSettingsShapeTheFields) {
    gTaxApplicable = false;
    gCompDistributor = true;
    openWindow();
    EXPECT_FALSE(child("txtTax")->isVisible());
    EXPECT_FALSE(child("txtVAT")->isVisible());
    EXPECT_EQ(child<QLabel>("Label6")->text(), QStringLiteral("PTS:"));
    EXPECT_TRUE(child<QTableWidget>("dgBatch")->isColumnHidden(10));

    names_->pick = QStringLiteral("Aspirin");
    box("Text1")->setFocus();
    QTest::keyClick(box("Text1"), Qt::Key_F2);
    pump();
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("Aspirin"));
    EXPECT_TRUE(box("txtbatch")->hasFocus());
    EXPECT_TRUE(child<QCheckBox>("chkExisting")->isChecked()) << "the list was loaded";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The batch list shows the purchase and first sales rate as "#,##0.00" in the
// desk's number format and the second sales rate as "0.00", halves away from
// zero, the expiry as its month.
TEST_F(BatchWindowTest, TheBatchListShowsRatesInTheGridsFormats) {
    conn().execute(QStringLiteral(
        "INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, salesrate, displayrate, cf, status, mrp, "
        "packing, Stock, OPS) VALUES ('P1', 'B1', '2027-02-28', 1234.5, 1500.255, 12.345, 1, 1, 1600, 'Single', 0, 0), "
        "('P1', 'B2', '2026-11-30', 10.125, 1234567.005, 999.995, 10, 0, 15, 'Box', 0, 0)"));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    openWindow();
    chooseProduct(QStringLiteral("Aspirin"));
    QLocale::setDefault(before);
    auto* grid = child<QTableWidget>("dgBatch");
    ASSERT_EQ(grid->rowCount(), 2);
    const auto row = [grid](int r) {
        QStringList cells;
        for (int c = 0; c <= 4; ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(0), QStringLiteral("B1|Feb/2027|1,234.50|1,500.26|12.35"));
    EXPECT_EQ(row(1), QStringLiteral("B2|Nov/2026|10.13|1,234,567.01|1000.00"));
}

// The entry fields' edges as a user types them: the rate limit on Enter, the
// conversion factor's effect on the pack field, singles carried into packs only
// past a whole pack, a zeroed opening stock given back, the MRP filling empty
// sales rates.
TEST_F(BatchWindowTest, EntryFieldsKeepTheirRulesAsTyped) {
    openWindow();
    chooseProduct(QStringLiteral("Aspirin"));
    QLineEdit* rate = box("txtPurrate");
    const auto enterRate = [&](const QString& text) {
        rate->setFocus();
        pump();
        rate->selectAll();
        QTest::keyClicks(rate, text);
        QTest::keyClick(rate, Qt::Key_Return);
        pump();
    };
    enterRate(QStringLiteral("99999999999"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Value entered is outside the permited limit")});
    EXPECT_TRUE(rate->hasFocus()) << "the focus stays in the rate";
    messages.clear();
    enterRate(QStringLiteral("9999999999.99"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(rate->hasFocus()) << "the limit itself passes";

    type("txtMRP", QStringLiteral("15"));
    EXPECT_EQ(child<NumericText>("txtSalesRate")->Text(), QStringLiteral("15.00"));
    EXPECT_EQ(child<NumericText>("txtDisplayRate")->Text(), QStringLiteral("15.00"));

    type("txtCf", QString());
    EXPECT_EQ(child<NumericText>("txtCf")->Text(), QStringLiteral("1")) << "an empty factor is 1";
    EXPECT_FALSE(child("txtPackOS")->isEnabled());
    type("txtCf", QStringLiteral("12"));
    EXPECT_TRUE(child("txtPackOS")->isEnabled());
    type("txtSingleOS", QStringLiteral("7"));
    EXPECT_EQ(child<NumericText>("txtSingleOS")->Text(), QStringLiteral("7.00")) << "less than a pack stays singles";
    EXPECT_EQ(child<NumericText>("txtPackOS")->Text(), QStringLiteral("0.00"));
    type("txtSingleOS", QStringLiteral("0"));
    EXPECT_EQ(child<NumericText>("txtSingleOS")->Text(), QStringLiteral("0.00")) << "nothing shown before to give back";
    type("txtCf", QStringLiteral("1"));
    EXPECT_EQ(child<NumericText>("txtPackOS")->Text(), QStringLiteral("0.00"));
    EXPECT_FALSE(child("txtPackOS")->isEnabled());
    type("txtSingleOS", QStringLiteral("23"));
    EXPECT_EQ(child<NumericText>("txtSingleOS")->Text(), QStringLiteral("23.00")) << "a factor of 1 carries nothing";
    EXPECT_EQ(child<NumericText>("txtPackOS")->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// Edit keeps the code of a batch whose code stands on any product's document
// line (letter case and trailing blanks aside); a code no line carries opens.
TEST_F(BatchWindowTest, EditKeepsACodeAnyDocumentLineCarries) {
    conn().execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P2', 'Balm', 'G1', 0)"));
    conn().execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, purrate, salesrate, cf, status, mrp, "
                                  "Stock, OPS) VALUES ('P1', 'B2', 3, 4, 0, 1, 5, 0, 0), ('P1', 'B3', 3, 4, 1, 1, 5, 0, 0)"));
    // The line of another product, by hand: nothing of it is booked.
    conn().execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, Cancelled) "
                                  "VALUES (50, 'PP', 1, '2026-04-02', 0, 0)"));
    conn().execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate) VALUES "
                                  "(50, 1, 'P2', 'b2 ', 0, 0)"));
    openWindow();
    chooseProduct(QStringLiteral("Aspirin"));
    ASSERT_EQ(child<QTableWidget>("dgBatch")->rowCount(), 2);
    for (const auto& [row, open] : {std::pair{0, false}, std::pair{1, true}}) {
        showRow(row);
        EXPECT_EQ(child<NumericText>("txtCf")->Text(), QStringLiteral("1")) << "a factor of 0 shows as 1";
        click("cmdedit");
        EXPECT_EQ(box("txtbatch")->isEnabled(), open) << box("txtbatch")->text().toStdString();
        EXPECT_TRUE(child("txtPurrate")->isEnabled());
        click("CmdClear");
        chooseProduct(QStringLiteral("Aspirin"));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    conn().execute(QStringLiteral("DELETE FROM transactiondetail WHERE Code = 50"));
    conn().execute(QStringLiteral("DELETE FROM transactionmaster WHERE Code = 50"));
}
