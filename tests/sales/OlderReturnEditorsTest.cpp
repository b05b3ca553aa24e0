#include "OlderSalesFixture.h"

#include "platform/DatePicker.h"

#include <QLocale>
#include <QTabBar>
#include <QWheelEvent>

using namespace oldersales;

// The older sales return's cell editors, typed into with real keys: the
// discount editor's limits as characters are typed, what leaving it writes
// (the amount worked from a percent, on the MRP or on the value), and a batch
// typed that the batch list does not hold. Besides the fixture's products, P3
// "Cotton Roll" (batch C1, singles at 5, MRP 8, tax 4%, AST 10%, VAT 5%).
class OlderReturnEditorsTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        exec("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P3', 'Cotton Roll', 'G1', 0)");
        exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
             "Stock, status, tax, ast, vat) VALUES ('P3', 'C1', '2099-01-31', 5, 5, 8, 4, 1, NULL, 0, 1, 4, 10, 5)");
    }
    QLineEdit* discEdit() const { return child<NumericText>("ncDisc")->findChild<QLineEdit*>(); }
    // The editor entering cell (r, c) of the product grid shows, the focus in
    // it; none when no editor shows.
    QWidget* editorAt(int r, int c) {
        grid()->setFocus();
        grid()->setRow(r);
        grid()->setCol(c);
        QWidget* editor = focused();
        return editor && editor->isVisible() ? editor : nullptr;
    }
    QString discText() const { return child<NumericText>("ncDisc")->Text(); }
    // The discount editor emptied by keys, then `keys` typed into it.
    void typeDiscountKeys(const char* keys) {
        QLineEdit* edit = discEdit();
        ASSERT_TRUE(edit && edit->isVisible());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(keys));
    }
    // A line by keys up to the discount editor on the percent.
    void typeUpToDiscount(const char* code, const char* batch, const char* qty, const char* free) {
        typeCodeAndBatch(code, batch);
        if (BCombo* packing = packingEditor()) QTest::keyClick(packing->lineEdit(), Qt::Key_Return);
        typeInto(child("TxtQty"), QString::fromLatin1(qty));
        typeInto(child("TxtFree"), QString::fromLatin1(free));
    }
};

// A discount percent stays below 100 and an amount within the line's amount
// as they are typed; the signs the numeric box lets through are refused; any
// key typed puts the cash discount aside.
TEST_F(OlderReturnEditorsTest, DiscountLimitedAsItIsTyped) {
    Boxes boxes;
    open("frmSalesReturn");
    typeUpToDiscount("P2", "Z1", "2", "0");  // 2 x 100: a line of 200.00
    ASSERT_EQ(grid()->Col(), kDiscPer);
    const struct {
        const char* keys;
        const char* text;
    } percents[] = {{"100", "99"}, {"99.5", "99.5"}, {"1000", "99"}, {"10%", "10"}, {"5(&'", "5"}},
      amounts[] = {{"300", "199"}, {"200", "200"}, {"2001", "199"}, {"15&'", "15"}};
    for (const auto& c : percents) {
        SCOPED_TRACE(c.keys);
        typeDiscountKeys(c.keys);
        EXPECT_EQ(discText(), QString::fromLatin1(c.text));
    }
    typeDiscountKeys("");
    QTest::keyClick(discEdit(), Qt::Key_Return);
    ASSERT_EQ(grid()->Col(), kDiscAmt);
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.keys);
        child<NumericText>("txtCashDisc")->setText(QStringLiteral("5.00"));
        child<NumericText>("txtCDiscPer")->setText(QStringLiteral("2.50"));
        typeDiscountKeys(c.keys);
        EXPECT_EQ(discText(), QString::fromLatin1(c.text));
        EXPECT_EQ(child<NumericText>("txtCashDisc")->Text(), QString());
        EXPECT_EQ(child<NumericText>("txtCDiscPer")->Text(), QString());
    }
    typeDiscountKeys("300");
    QTest::keyClick(discEdit(), Qt::Key_Return);
    EXPECT_EQ(cell(1, kDiscPer), QStringLiteral("0.00"));
    EXPECT_EQ(cell(1, kDiscAmt), QStringLiteral("199.00"));
    EXPECT_EQ(cell(1, kAmount), QStringLiteral("1.00"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// Leaving the discount: a percent works the amount out and a typed amount
// gives way to it; an amount stands only on a line without a percent, and is
// taken off the line's amount on the MRP too. On the MRP the amount is the
// percent of the value of every unit (free ones too) with the VAT on the MRP
// and the tax on the rate; on the value, of the charged units only. The
// taxable value is the charged value less the discount of a taxed line.
// The save stores the discount and the amount the line shows. Worked by hand
// for P3 (rate 5, MRP 8, tax 4%, AST 10% of the tax, VAT 5%).
TEST_F(OlderReturnEditorsTest, DiscountAmountWorkedFromThePercent) {
    const struct {
        bool onMrp;
        const char *qty, *free, *percent, *amountTyped, *percentShown, *discount, *lineAmount, *taxable;
        bool taxesOff = false;
    } cases[] = {
        // units 12: VAT 8x12x5% 4.80, tax 5x12x4% 2.40; (60 + 4.80 + 2.40) x 10% = 6.72;
        // 50 - 6.72 + 2.40 + AST 0.24 + 4.80
        {true, "10", "2", "10", "", "10.00", "6.72", "50.72", "43.28"},
        {true, "10", "2", "10", "3", "10.00", "6.72", "50.72", "43.28"},
        // units 4: VAT 1.60, tax 0.80; (20 + 1.60 + 0.80) x 12.5% = 2.80; 15 - 2.80 + 0.80 + 0.08 + 1.60
        {true, "3", "1", "12.5", "", "12.50", "2.80", "14.68", "12.20"},
        // units 7: VAT 2.80, tax 1.40; 39.20 x 3% = 1.176; 35 - 1.18 + 1.40 + 0.14 + 2.80 = 38.16
        {true, "7", "0", "3", "", "3.00", "1.18", "38.16", "33.82"},
        // no percent: the 3 typed is taken off; 50 - 3 + 2.40 + 0.24 + 4.80
        {true, "10", "2", "", "3", "0.00", "3.00", "54.44", "47.00"},
        // 35 - 1.50 + 1.40 + 0.14 + 2.80
        {true, "7", "0", "", "1.5", "0.00", "1.50", "37.84", "33.50"},
        // taxes off: no VAT nor tax; 60 x 10% = 6, 50 - 6; a typed 3, 50 - 3
        {true, "10", "2", "10", "", "10.00", "6.00", "44.00", "0.00", true},
        {true, "10", "2", "", "3", "0.00", "3.00", "47.00", "0.00", true},
        // the charged 50 x 10% = 5; net 45, tax 1.80, AST 0.18, VAT 46.98 x 5% = 2.349
        {false, "10", "2", "10", "", "10.00", "5.00", "49.33", "45.00"},
        {false, "10", "2", "10", "3", "10.00", "5.00", "49.33", "45.00"},
        // no percent: the 3 typed stands; net 47, tax 1.88, AST 0.188, VAT 49.068 x 5% = 2.4534
        {false, "10", "2", "", "3", "0.00", "3.00", "51.52", "47.00"},
        {false, "10", "2", "", "3", "0.00", "3.00", "47.00", "0.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.onMrp ? "on the MRP " : "on the value ") << c.qty << "+" << c.free
                                        << " at " << c.percent << "% typed " << c.amountTyped
                                        << (c.taxesOff ? " taxes off" : ""));
        Boxes boxes;
        gBlnVatOnMrp = c.onMrp;
        gTaxApplicable = !c.taxesOff;
        open("frmSalesReturn");
        pick("bcPartyAcc", "Ravi Stores");
        typeUpToDiscount("P3", "C1", c.qty, c.free);
        typeInto(child("ncDisc"), QString::fromLatin1(c.percent));
        ASSERT_EQ(grid()->Col(), kDiscAmt);
        typeInto(child("ncDisc"), QString::fromLatin1(c.amountTyped));
        EXPECT_EQ(cell(1, kDiscPer), QString::fromLatin1(c.percentShown));
        EXPECT_EQ(cell(1, kDiscAmt), QString::fromLatin1(c.discount));
        EXPECT_EQ(cell(1, kAmount), QString::fromLatin1(c.lineAmount));
        EXPECT_EQ(cell(1, kMark), QString());
        EXPECT_EQ(label("lblNetAmt"), QString::fromLatin1(c.lineAmount));
        EXPECT_EQ(label("lblProdDisc"), QString::fromLatin1(c.discount));
        EXPECT_EQ(label("lbltaxable"), QString::fromLatin1(c.taxable));
        // A company without taxes gives its lines no tax percents: they are non-taxable.
        EXPECT_EQ(label("lblNonTaxable"), c.taxesOff ? QString::fromLatin1(c.lineAmount) : QStringLiteral("0.00"));
        click("CmdSave");
        EXPECT_EQ(text("SELECT CONCAT_WS('|', FORMAT(d.Discamt, 2), FORMAT(d.grsamt, 2), FORMAT(m.Amt, 2)) "
                       "FROM TransactionDetail d JOIN TransactionMaster m ON m.Code = d.Code "
                       "WHERE m.TransType = 'SR' ORDER BY m.Code DESC LIMIT 1"),
                  QStringLiteral("%1|%2|%2").arg(QLatin1String(c.discount), QLatin1String(c.lineAmount)));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }
}

// A batch typed that the batch list does not hold: the row is worked out from
// the batch it held before and the batch itself is emptied, so the line stays
// incomplete; Enter then goes on to the unit, which prices the row from no
// batch: its expiry, unit and rate type are emptied, its rate is 0.
TEST_F(OlderReturnEditorsTest, BatchOutsideTheListIsEmptied) {
    Boxes boxes;
    open("frmSalesReturn");
    typeUpToDiscount("P2", "Z1", "2", "0");
    typeInto(child("ncDisc"), QString());
    typeInto(child("ncDisc"), QString());
    ASSERT_EQ(cell(1, kMark), QString());
    const QStringList before{cell(1, kExpiry), cell(1, kPacking), cell(1, kRate), cell(1, kAmount)};
    grid()->setRow(1);
    grid()->setCol(kBatch);
    BCombo* batches = child<BCombo>("bcBatch");
    ASSERT_TRUE(batches->isVisible());
    // Typed over, then left by Left at the start of the text (back to the code).
    batches->lineEdit()->selectAll();
    QTest::keyClicks(batches->lineEdit(), QStringLiteral("NOPE"));
    QTest::keyClick(batches->lineEdit(), Qt::Key_Home);
    QTest::keyClick(batches->lineEdit(), Qt::Key_Left);
    EXPECT_EQ(grid()->Col(), kCode);
    EXPECT_EQ(cell(1, kBatch), QString());
    EXPECT_EQ(batches->Text(), QString());
    EXPECT_EQ((QStringList{cell(1, kExpiry), cell(1, kPacking), cell(1, kRate), cell(1, kAmount)}), before);
    EXPECT_EQ(cell(1, kMark), QStringLiteral("x"));
    EXPECT_FALSE(child<QLabel>("lblStockQty")->isVisible());

    // A new row: its product typed, then a batch the list lacks and Enter.
    grid()->setRow(grid()->Rows() - 1);
    grid()->setCol(kCode);
    const int r = grid()->Row();
    typeInto(child("TxtCode"), QStringLiteral("P1"));
    ASSERT_TRUE(batches->isVisible());
    typeInto(batches, QStringLiteral("B1X"));
    EXPECT_EQ(cell(r, kName), QStringLiteral("Paracetamol"));
    for (int c : {kBatch, kExpiry, kPacking, kMulti}) EXPECT_EQ(cell(r, c), QString()) << c;
    EXPECT_EQ(cell(r, kRate), QStringLiteral("0.00"));
    EXPECT_EQ(cell(r, kMark), QStringLiteral("x"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// Left and Right along the line: at the caret's end of the text (anywhere
// with Shift) to the previous entry column or on to the next cell the
// settings leave open; the discount's Shift+Left from the percent to the rate
// type (hidden here, so on to the rate, which takes no entry). While a sales
// invoice is named, the quantity and free quantity refuse the moves to the
// cells the invoice fixes.
TEST_F(OlderReturnEditorsTest, LeftAndRightAlongTheLine) {
    Boxes boxes;
    open("frmSalesReturn");
    typeLine("P1", "B1", "2", "0");
    ASSERT_EQ(cell(1, kMark), QString());
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const struct {
        int from;
        Qt::Key caret;  // Home or End first, or no key
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool invoice;
        int to;
    } cases[] = {
        {kBatch, Qt::Key_End, Qt::Key_Right, none, false, kPacking},
        {kBatch, Qt::Key_Home, Qt::Key_Left, none, false, kCode},
        {kPacking, Qt::Key_End, Qt::Key_Right, none, false, kQty},
        {kQty, Qt::Key_Home, Qt::Key_Left, none, false, kPacking},
        {kQty, Qt::Key_End, Qt::Key_Left, none, false, kQty},  // the caret moves in the text
        {kQty, Qt::Key_Home, Qt::Key_Right, shift, false, kFree},
        {kFree, Qt::Key_End, Qt::Key_Right, none, false, kDiscPer},
        {kFree, Qt::Key_End, Qt::Key_Left, shift, false, kQty},
        {kDiscPer, Qt::Key_End, Qt::Key_Right, none, false, kDiscAmt},
        {kDiscPer, Qt::Key_Home, Qt::Key_Right, shift, false, kDiscAmt},
        {kDiscPer, Qt::Key_End, Qt::Key_Left, shift, false, kRate},
        {kDiscAmt, Qt::Key_End, Qt::Key_Left, shift, false, kDiscPer},
        {kQty, Qt::Key_Home, Qt::Key_Left, none, true, kQty},
        {kQty, Qt::Key_End, Qt::Key_Left, shift, true, kQty},
        {kQty, Qt::Key_End, Qt::Key_Right, none, true, kFree},  // free quantities in use
        {kFree, Qt::Key_End, Qt::Key_Right, none, true, kFree},
        {kFree, Qt::Key_Home, Qt::Key_Right, shift, true, kFree},
        {kFree, Qt::Key_Home, Qt::Key_Left, none, true, kQty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.mods ? " Shift+" : " ")
                                        << (c.key == Qt::Key_Left ? "Left" : "Right")
                                        << (c.invoice ? " against an invoice" : ""));
        // Naming an invoice by hand stands for one copied in: only its state counts here.
        child<NumericText>("txtRefNo")->setText(c.invoice ? QStringLiteral("7") : QString());
        QWidget* editor = editorAt(1, c.from);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, c.caret);
        QTest::keyClick(editor, c.key, c.mods);
        EXPECT_EQ(grid()->Col(), c.to);
        EXPECT_EQ(grid()->Row(), 1);
    }
    EXPECT_EQ(cell(1, kMark), QString());
    EXPECT_EQ(cell(1, kBatch), QStringLiteral("B1"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// With rates open to entry: a rate typed is written back to the company's
// decimals and the line worked on it; Left and Right move between the rate
// and the discount; entering the unit's cell keeps the rate typed (the row
// is priced from its batch afresh only while its rate is the batch's).
TEST_F(OlderReturnEditorsTest, RateTypedIsKeptWhenTheUnitCellIsEntered) {
    Boxes boxes;
    gRateEdit = true;
    open("frmSalesReturn");
    typeUpToDiscount("P2", "Z1", "2", "0");
    ASSERT_EQ(grid()->Col(), kRate);
    typeInto(child("TxtRate"), QStringLiteral("12.5"));
    EXPECT_EQ(grid()->Col(), kDiscPer);
    EXPECT_EQ(cell(1, kRate), QStringLiteral("12.50"));
    EXPECT_EQ(cell(1, kAmount), QStringLiteral("25.00"));
    QTest::keyClick(discEdit(), Qt::Key_Home);
    QTest::keyClick(discEdit(), Qt::Key_Left);
    ASSERT_EQ(grid()->Col(), kRate);
    QLineEdit* rate = child<NumericText>("TxtRate")->findChild<QLineEdit*>();
    QTest::keyClick(rate, Qt::Key_End);
    QTest::keyClick(rate, Qt::Key_Right);
    EXPECT_EQ(grid()->Col(), kDiscPer);
    grid()->setCol(kPacking);
    EXPECT_EQ(cell(1, kRate), QStringLiteral("12.50"));
    EXPECT_EQ(cell(1, kAmount), QStringLiteral("25.00"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// Scrolling the grid (the mouse wheel over more lines than it shows) puts
// the open editor away and writes nothing back; leaving the cell afterwards
// takes what the editor held, the rate as any other figure. P3 10 + 2 free at
// 5 (tax 4%, AST 10%, VAT 5% on the value) is 54.81.
TEST_F(OlderReturnEditorsTest, EditorScrolledAwayIsTakenOnLeaving) {
    gRateEdit = true;
    const struct {
        int col;
        const char *typed, *taken, *lineAmount;
    } cases[] = {
        // 35 + 1.40 + 0.14 + 36.54 x 5%
        {kQty, "7", "7.00", "38.37"},
        // on the value the free quantity changes nothing
        {kFree, "3", "3.00", "54.81"},
        // 45 + 1.80 + 0.18 + 2.349
        {kDiscPer, "10", "10.00", "49.33"},
        // 46 + 1.84 + 0.184 + 2.4012
        {kDiscAmt, "4", "4.00", "50.43"},
        // 60 + 2.40 + 0.24 + 3.132
        {kRate, "6", "6.00", "65.77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col);
        Boxes boxes;
        open("frmSalesReturn");
        typeUpToDiscount("P3", "C1", "10", "2");
        ASSERT_EQ(cell(1, kAmount), QStringLiteral("54.81"));
        // Lines enough to scroll: Shift+Enter appends one after another.
        for (int i = 0; i < 30; ++i) QTest::keyClick(focused(), Qt::Key_Return, Qt::ShiftModifier);
        ASSERT_GT(grid()->Rows(), 30);
        grid()->setRow(1);
        grid()->setCol(c.col);
        const QString before = cell(1, c.col);
        auto* edit = qobject_cast<QLineEdit*>(focused());
        ASSERT_TRUE(edit && edit->isVisible());
        QWidget* editor = edit->parentWidget();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        const int top = grid()->TopRow();
        QWidget* view = grid()->viewport();
        const QPoint at = view->rect().center();
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        ASSERT_GT(grid()->TopRow(), top);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(cell(1, c.col), before);
        // Left by the Down key in the grid.
        ASSERT_EQ(focused(), grid());
        QTest::keyClick(grid(), Qt::Key_Down);
        ASSERT_EQ(grid()->Row(), 2);
        EXPECT_EQ(cell(1, c.col), QString::fromLatin1(c.taken));
        EXPECT_EQ(cell(1, kAmount), QString::fromLatin1(c.lineAmount));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }
}

// Enter in the date and in the print check box moves on as Tab does; a page
// of the tab control chosen with the mouse puts the focus into its grid, and
// only the shown page's grid takes part in the Tab order.
TEST_F(OlderReturnEditorsTest, HeaderEnterAndThePages) {
    Boxes boxes;
    open("frmSalesReturn");
    const auto focusIn = [](QWidget* w) { return focused() && (focused() == w || w->isAncestorOf(focused())); };
    // The Tab sent is a posted key; what the opening posted runs first.
    QApplication::processEvents();
    child("dtpDate")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(focusIn(child("bcDepot")));
    child("chkPrint")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(focusIn(child("CmdSave")));

    auto* pages = child<QTabWidget>("stSales");
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(focusIn(child("tabAdjust")));
    EXPECT_TRUE(grid("flxadjust")->TabStop());
    EXPECT_FALSE(grid()->TabStop());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(focusIn(child("tabProduct")));
    EXPECT_FALSE(grid("flxadjust")->TabStop());
    EXPECT_TRUE(grid()->TabStop());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// A new return starts with the company's default salesman chosen, again after
// Clear; a company without one starts with none.
TEST_F(OlderReturnEditorsTest, NewReturnTakesTheDefaultSalesman) {
    Boxes boxes;
    exec("DELETE FROM Employee WHERE EmpID IN ('E7', 'E8')");
    exec("INSERT INTO Employee (EmpID, EmpName, Dept, SalesMan) VALUES ('E7', 'Nadia', 'Sales', 1), "
         "('E8', 'Arun', 'Sales', 1)");
    exec("DELETE FROM ParamList WHERE ParamName = 'Salesman'");
    open("frmSalesReturn");
    EXPECT_EQ(child<BCombo>("bcSalesMan")->ListIndex(), -1);
    exec("INSERT INTO ParamList (ParamName, ParamType, ParamValue) VALUES ('Salesman', 4, 'E7')");
    open("frmSalesReturn");
    BCombo* salesmen = child<BCombo>("bcSalesMan");
    EXPECT_EQ(salesmen->Text(), QStringLiteral("Nadia"));
    pick(salesmen, QStringLiteral("Arun"));
    click("CmdClear");
    EXPECT_EQ(salesmen->Text(), QStringLiteral("Nadia"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// With every later column of the line skipped by the settings, Right at the
// end of the quantity (or of an open rate) stays, and Enter goes on to the
// code of the next line, appending one on the last.
TEST_F(OlderReturnEditorsTest, NothingLeftOfTheLineToMoveOnTo) {
    gSalesFree = false;
    gBlnSkipDiscPer = true;
    gBlnSkipDiscAmt = true;
    for (const bool rateOpen : {false, true}) {
        SCOPED_TRACE(rateOpen ? "rate open to entry" : "rate fixed");
        Boxes boxes;
        gRateEdit = rateOpen;
        open("frmSalesReturn");
        typeCodeAndBatch("P2", "Z1");
        QTest::keyClick(packingEditor()->lineEdit(), Qt::Key_Return);
        QLineEdit* qty = child<QWidget>("TxtQty")->findChild<QLineEdit*>();
        ASSERT_TRUE(qty && qty->isVisible());
        QTest::keyClicks(qty, QStringLiteral("2"));
        QTest::keyClick(qty, Qt::Key_End);
        QTest::keyClick(qty, Qt::Key_Right);
        EXPECT_EQ(grid()->Col(), rateOpen ? kRate : kQty);
        if (rateOpen) {
            QLineEdit* rate = child<NumericText>("TxtRate")->findChild<QLineEdit*>();
            QTest::keyClick(rate, Qt::Key_End);
            QTest::keyClick(rate, Qt::Key_Right);
            EXPECT_EQ(grid()->Col(), kRate);
        }
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(grid()->Rows(), 3);
        EXPECT_EQ(grid()->Row(), 2);
        EXPECT_EQ(grid()->Col(), kCode);
        EXPECT_EQ(cell(1, kAmount), QStringLiteral("200.00"));
        EXPECT_EQ(cell(1, kMark), QString());
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }
}

// A return recalled from outside the financial period widens the date's range
// to its date; a date within the period chosen and left narrows the range to
// the period again.
TEST_F(OlderReturnEditorsTest, DateLeftKeepsThePeriodsRange) {
    Boxes boxes;
    const QDate today = QDate::currentDate();
    open("frmSalesReturn");
    pick("bcPartyAcc", "Ravi Stores");
    typeLine("P2", "Z1", "1", "0");
    click("CmdSave");
    ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'SR'"), QStringLiteral("1"));
    gPeriodFrom = today.addDays(1);
    open("frmSalesReturn");
    typeNumber("1");
    auto* date = child<DatePicker>("dtpDate");
    ASSERT_EQ(date->Value(), today);
    EXPECT_EQ(date->MinDate(), today);
    click("cmdedit");
    ASSERT_TRUE(date->isEnabled());
    date->setFocus();
    QTest::keyClicks(date, QLocale::c().toString(today.addDays(5), QStringLiteral("dd/MMM/yyyy")));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->Value(), today.addDays(5));
    EXPECT_EQ(date->MinDate(), gPeriodFrom);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// With a rate type per line: the free quantity moves on to it, and in its
// list Left at the start goes back to the free quantity, Right at the end on
// to the discount, Shift+Right one column on (the rate, which takes no entry
// here); Left at the start of the unit list goes back to the batch.
TEST_F(OlderReturnEditorsTest, RateTypeAndUnitListsAlongTheLine) {
    Boxes boxes;
    gBlnMultiSaleRate = true;
    open("frmSalesReturn");
    typeCodeAndBatch("P1", "B1");
    QTest::keyClick(packingEditor()->lineEdit(), Qt::Key_Return);
    typeInto(child("TxtQty"), QStringLiteral("2"));
    typeInto(child("TxtFree"), QStringLiteral("0"));
    ASSERT_EQ(grid()->Col(), kMulti);
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const struct {
        int from;
        Qt::Key caret, key;
        Qt::KeyboardModifiers mods;
        int to;
    } cases[] = {
        {kMulti, Qt::Key_Home, Qt::Key_Left, none, kFree},
        {kMulti, Qt::Key_End, Qt::Key_Right, none, kDiscPer},
        {kMulti, Qt::Key_Home, Qt::Key_Right, shift, kRate},
        {kFree, Qt::Key_End, Qt::Key_Right, none, kMulti},
        {kPacking, Qt::Key_Home, Qt::Key_Left, none, kBatch},
        {kPacking, Qt::Key_End, Qt::Key_Left, shift, kBatch},
        // the rate-type list hands its keys to the shared key handler: F2 to the product's
        // name, which passes a found product on to its batch
        {kMulti, Qt::Key_End, Qt::Key_F2, none, kBatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.mods ? " Shift+" : " ")
                                        << (c.key == Qt::Key_Left ? "Left" : "Right"));
        QWidget* editor = editorAt(1, c.from);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, c.caret);
        QTest::keyClick(editor, c.key, c.mods);
        EXPECT_EQ(grid()->Col(), c.to);
    }
    EXPECT_EQ(cell(1, kMulti), QStringLiteral("SalesRate 1"));
    EXPECT_EQ(cell(1, kMark), QString());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}

// A line's tax amounts show at the company's decimals as the line is worked,
// and stay so after every total; the tax totals add up those cells, as the
// lines are stored (never the unrounded figures the percents give). P3 7 at 5
// from two batches of MRP 8.33, tax 4%, AST 10%, VAT 5%. On the value: net 35,
// tax 1.40, AST 0.14, VAT 36.54 x 5% = 1.827 (shown 1.83), the line 38.367;
// the two lines' VAT totals 3.66, not the 3.65 of the unrounded 3.654. On the
// MRP: VAT 7 x 8.33 x 5% = 2.9155 (2.92), the line 39.4555; the VAT total
// 5.84, not 5.83. The save stores what the cells show. A line priced at 0
// shows its amount of 0 and stays out of the totals, marked; a row whose code
// is gone shows a rate of 0.
TEST_F(OlderReturnEditorsTest, TaxCellsShownAndTotalsAddedUpFromThem) {
    constexpr int kTaxAmt = 21, kAstAmt = 22, kVatAmt = 23;
    const std::initializer_list<int> figures{kMark, kRate, kAmount, kTaxAmt, kAstAmt, kVatAmt};
    gRateEdit = true;
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, displayrate, MRP, PTR, cf, Packing, "
         "Stock, status, tax, ast, vat) VALUES ('P3', 'C2', '2099-01-31', 5, 5, 8.33, 4, 1, NULL, 0, 1, 4, 10, 5), "
         "('P3', 'C3', '2099-01-31', 5, 5, 8.33, 4, 1, NULL, 0, 1, 4, 10, 5)");
    const auto typeLines = [&](std::initializer_list<const char*> lines) {
        for (const char* l : lines) {
            const QStringList parts = QString::fromLatin1(l).split(QLatin1Char(' '));
            typeUpToDiscount(parts[0].toLatin1().constData(), parts[1].toLatin1().constData(),
                             parts[2].toLatin1().constData(), "0");
            typeInto(child("TxtRate"), parts.value(3));
            typeInto(child("ncDisc"), QString());
            typeInto(child("ncDisc"), QString());
        }
    };
    const struct {
        bool onMrp;
        const char *line, *net, *taxes, *stored;
    } cases[] = {
        {false, "|5.00|38.37|1.40|0.14|1.83", "76.74", "2.80|0.28|3.66", "C2/1.4/0.14/1.83/38.37,C3/1.4/0.14/1.83/38.37"},
        {true, "|5.00|39.46|1.40|0.14|2.92", "78.92", "2.80|0.28|5.84", "C2/1.4/0.14/2.92/39.46,C3/1.4/0.14/2.92/39.46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onMrp ? "on the MRP" : "on the value");
        Boxes boxes;
        gBlnVatOnMrp = c.onMrp;
        open("frmSalesReturn");
        pick("bcPartyAcc", "Ravi Stores");
        typeLines({"P3 C2 7", "P3 C3 7"});
        for (int r : {1, 2}) EXPECT_EQ(row(r, figures), QString::fromLatin1(c.line)) << r;
        EXPECT_EQ(label("lblNetAmt"), QString::fromLatin1(c.net));
        EXPECT_EQ(label("lbltaxable"), QStringLiteral("70.00"));
        EXPECT_EQ(QStringList({label("lblSt"), label("lblAst"), label("lblVat")}).join(QLatin1Char('|')),
                  QString::fromLatin1(c.taxes));
        click("CmdSave");
        EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', d.BatchCode, d.tax + 0e0, d.astamt + 0e0, "
                       "d.vatamt + 0e0, d.grsamt + 0e0) ORDER BY d.SlNo) FROM TransactionDetail d "
                       "WHERE d.Code = (SELECT MAX(Code) FROM TransactionMaster WHERE TransType = 'SR')"),
                  QString::fromLatin1(c.stored));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    }

    Boxes boxes;
    gBlnVatOnMrp = false;
    open("frmSalesReturn");
    typeLines({"P3 C2 7", "P2 Z1 2 0"});
    EXPECT_EQ(row(2, {kMark, kRate, kAmount}), QStringLiteral("x|0.00|0.00"));
    EXPECT_EQ(label("lblNetAmt"), QStringLiteral("38.37"));
    // Its code emptied, the row keeps a rate of 0.
    QLineEdit* code = codeBox(2);
    ASSERT_TRUE(code);
    code->selectAll();
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(row(2, {kMark, kCode, kRate}), QStringLiteral("x||0.00"));
    EXPECT_EQ(row(1, figures), QStringLiteral("|5.00|38.37|1.40|0.14|1.83"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
}
