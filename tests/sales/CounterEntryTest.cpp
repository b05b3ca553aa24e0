#include "SalesFixture.h"
#include "support/BooksCheck.h"
#include "support/ModalWindows.h"
#include "support/Restore.h"
#include "support/TradingAnswers.h"

#include "core/controls/NumericText.h"
#include "core/hooks/LookupList.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/ProductLibrary.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "sales/frmnewsales.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// The sales window's entry at the counter over the program's own look-up lists:
// the product the user picks is the one on the bill, every list shows what its
// check takes and shows it whole, and the payments grid asks for what a row needs.
class CounterEntryTest : public SalesDbTest {
protected:
    static void SetUpTestSuite() {
        SalesDbTest::SetUpTestSuite();
        registerProductLibrary();
    }
    static void TearDownTestSuite() {
        registerLookupLists({}, {});
        SalesDbTest::TearDownTestSuite();
    }
    void SetUp() override {
        SalesDbTest::SetUp();
        IniFile::setPathOverride(dir.filePath("Corvena.ini"));
        DeleteSetting(QStringLiteral("ProductList"));
        saved = {gSalesFree, gBlnDosage, gRateEdit, gBlnHideNoStock};
        gSalesFree = gBlnDosage = gRateEdit = gBlnHideNoStock = false;
        savedDecimals = std::exchange(gDecimalPlaces, qint16(2));
        emptyProducts();
        conn().execute(QStringLiteral("DELETE FROM inventory"));
        // A case that saved leaves its documents; the next begins with none.
        for (const char* table : {"transactionmaster", "transactiondetail", "generalledger"})
            conn().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        conn().execute(QStringLiteral("UPDATE paramlist SET ParamValue = '0' WHERE ParamName = 'SI'"));
        BooksCheck::standOpeningBalances(conn());
        const QDate later = QDate::currentDate().addYears(1);
        addProduct("C5", "Crocin 500 Tab", {{"CB1", later, "12", "12", "15", "10", 10, "Strip", "50"}});
        addProduct("D1", "Dolo 500", {{"DB1", later, "20", "20", "25", "18", 10, "Strip", "50"}});
        addProduct("D6", "Dolo 650", {{"DB6", later, "30", "30", "35", "28", 10, "Strip", "50"}});
        BooksCheck::standOpeningStock(conn());
        sbLoadNameCaches(conn());
        // A look-up list that no step of a case answers is closed, so the case fails rather than hangs.
        listGuard.setInterval(15000);
        QObject::connect(&listGuard, &QTimer::timeout, [] {
            frmListProduct* list = frmListProduct::instance();
            if (!list->isVisible()) return;
            ADD_FAILURE() << "the look-up list was left open";
            list->done(QDialog::Rejected);
        });
        listGuard.start();
    }
    void TearDown() override {
        listGuard.stop();
        SalesDbTest::TearDown();
        gSalesFree = saved[0];
        gBlnDosage = saved[1];
        gRateEdit = saved[2];
        gBlnHideNoStock = saved[3];
        gDecimalPlaces = savedDecimals;
        IniFile::setPathOverride(QString());
    }
    frmnewsales* openSales() { return openSalesWindow(); }
    // A line by keys: the code, the first batch of the list, the quantity, and
    // Enter on through the unit and the rate.
    static void enterLine(frmnewsales* w, int row, const QString& code, const QString& qty) {
        clickCell(w->flxProd, row, frmnewsales::colCode);
        QTest::keyClicks(w->TxtCode, code);
        key(w->TxtCode, Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
        key(w->bcBatch->lineEdit(), Qt::Key_Down);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colQty);
        QTest::keyClicks(w->Ntxtqr->Text1, qty);
        key(w->Ntxtqr->Text1, Qt::Key_Return);
        if (w->flxProd->Col() == frmnewsales::colFree) key(w->Ntxtqr->Text1, Qt::Key_Return);
        key(w->bcBatch->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(w->flxProd->Col(), frmnewsales::colRate);
        key(w->cborate, Qt::Key_Return);
    }
    // The product rows the look-up list shows, by code.
    static QStringList shownProducts() {
        frmListProduct* list = frmListProduct::instance();
        QStringList codes;
        for (int r = 0; r < list->productList()->count(); ++r)
            if (list->productRowShown(r)) codes << list->productList()->cell(r, 0);
        return codes;
    }

    QTemporaryDir dir;
    QTimer listGuard;
    std::array<bool, 4> saved{};
    qint16 savedDecimals = 2;
};

// A name typed in the code box opens the list of the products it names; the
// pick is what goes on the line. A text naming none says so and puts nothing
// on the bill; Esc from the list takes nothing either.
TEST_F(CounterEntryTest, ATextThatIsNoCodeOpensTheListOfWhatItNames) {
    frmnewsales* w = openSales();
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    QStringList shown;
    QString highlighted;
    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        frmListProduct* list = frmListProduct::instance();
        shown = shownProducts();
        highlighted = list->productList()->cell(list->highlightedRow(list->LVProductCode), 0);
        key(list->txtProduct, Qt::Key_Down);
        key(list->txtProduct, Qt::Key_Return);
    });
    QTest::keyClicks(w->TxtCode, "dolo");
    key(w->TxtCode, Qt::Key_Return);
    EXPECT_EQ(shown, (QStringList{"D1", "D6"}));
    EXPECT_EQ(highlighted, "D1");
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "D6");
    EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colProduct), "Dolo 650");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    // The line's batch list is filled and takes the keys.
    EXPECT_TRUE(w->bcBatch->isVisible() && w->bcBatch->isEnabled());
    EXPECT_EQ(w->bcBatch->ListCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->bcBatch));  // the window is active again
    // Afterwards the list is whole again.
    EXPECT_EQ(shownProducts(), (QStringList{"C5", "D1", "D6"}));

    // On the next line: a text naming no product, then a list left with Esc.
    w->flxProd->setRows(3);
    clickCell(w->flxProd, 2, frmnewsales::colCode);
    messages.clear();
    QTest::keyClicks(w->TxtCode, "zzz");
    key(w->TxtCode, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"No product's code or name holds \"zzz\"."});
    EXPECT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colProduct), "");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    ASSERT_TRUE(w->TxtCode->isVisible());
    EXPECT_EQ(w->TxtCode->text(), "zzz");

    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        shown = shownProducts();
        key(frmListProduct::instance()->txtProduct, Qt::Key_Escape);
    });
    QTest::keyClicks(w->TxtCode, "500");  // the box's text was selected: typing replaces it
    key(w->TxtCode, Qt::Key_Return);
    EXPECT_EQ(shown, (QStringList{"C5", "D1"}));
    EXPECT_EQ(w->flxProd->TextMatrix(2, frmnewsales::colProduct), "");
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colCode);
    EXPECT_EQ(w->TxtCode->text(), "500");
    EXPECT_EQ(w->document().lines.size(), 0);
}

// The rate list shows its entries whole: the drop-down as wide as its longest
// entry (each with its tool tip), the box over the cell wide enough for the
// entry chosen.
TEST_F(CounterEntryTest, TheRateListShowsItsEntriesWhole) {
    frmnewsales* w = openSales();
    w->flxProd->setColWidth(frmnewsales::colRate, 400);  // a narrow Rate column
    w->flxProd->setTextMatrix(1, frmnewsales::colCode, "D1");
    w->flxProd->setTextMatrix(1, frmnewsales::colProduct, "Dolo 500");
    w->flxProd->setTextMatrix(1, frmnewsales::colBatch, "DB1");
    clickCell(w->flxProd, 1, frmnewsales::colRate);
    ASSERT_TRUE(w->cborate->isVisible());
    const QFontMetrics fm(w->cborate->font());
    const int entry = w->cborate->findText("SalesRate 2");
    ASSERT_GE(entry, 0);
    EXPECT_EQ(w->cborate->itemData(entry, Qt::ToolTipRole).toString(), "SalesRate 2");
    w->cborate->showPopup();
    pump();
    QAbstractItemView* view = w->cborate->view();
    EXPECT_GE(view->visualRect(view->model()->index(entry, 0)).width(), fm.horizontalAdvance("SalesRate 2"));
    w->cborate->hidePopup();
    w->cborate->setCurrentIndex(entry);
    EXPECT_GE(w->cborate->lineEdit()->width(), fm.horizontalAdvance("SalesRate 2"));
    EXPECT_EQ(w->cborate->lineEdit()->text(), "SalesRate 2");
}

// A cheque row asks for its number, then its bank from the bank ledgers (no
// card type, no cash ledger), then its date; a cash row for its cash ledger
// (the one the save takes) and its amount. The save says what a row lacks.
TEST_F(CounterEntryTest, ThePaymentsGridAsksEachRowForWhatItNeeds) {
    exec("DELETE FROM accountledger WHERE LedCode IN ('971', '972', '973')");
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode) VALUES "
         "('971', 'City Bank', 10), ('972', 'Good Health Clinic', 9), ('973', 'Acme Bank', 10)");
    frmnewsales* w = openSales();
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Good Health Clinic"));
    enterLine(w, 1, "D1", "2");
    EXPECT_EQ(w->flxProd->TextMatrix(1, 0), "");  // a complete line
    w->SSpro->setCurrentIndex(2);
    pump();
    clickCell(w->flxPay, 1, 2);
    ASSERT_TRUE(w->BCcom->isVisible());
    QStringList modes;
    for (int i = 0; i < w->BCcom->ListCount(); ++i) modes << w->BCcom->List(i);
    EXPECT_EQ(modes, (QStringList{"Cash", "Cheque", "Credit Card"}));
    w->BCcom->setListIndex(1);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(w->flxPay->Col(), 3);
    QTest::keyClicks(w->txtmis, "000123");
    key(w->txtmis, Qt::Key_Return);
    ASSERT_EQ(w->flxPay->Col(), 5);  // no card type for a cheque
    QStringList banks;
    for (int i = 0; i < w->BCcom->ListCount(); ++i) banks << w->BCcom->List(i);
    EXPECT_EQ(banks, (QStringList{"Acme Bank", "City Bank"}));
    w->BCcom->setListIndex(1);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Col(), 6);  // the date comes next
    EXPECT_TRUE(w->dtppaydate->isVisible());
    // Left from the bank does not stop on the card type either.
    w->flxPay->setCol(4);
    pump();
    EXPECT_EQ(w->flxPay->Col(), 5);

    // A cash row: Enter moves by the texts shown. "Cash" chosen on a new line
    // (its mode cell still empty) goes one column right; on a line whose mode
    // cell holds "Cash" it goes to the Bank/Cash column, whose one entry is
    // "Cash Account" (the company's cash ledger is named "Cash"), and Enter
    // there goes on to the amount.
    clickCell(w->flxPay, 1, 2);
    w->flxPay->setRows(3);
    w->flxPay->setTextMatrix(2, 1, "2");
    clickCell(w->flxPay, 2, 2);
    w->BCcom->setListIndex(0);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(w->flxPay->Col(), 3);
    EXPECT_EQ(w->flxPay->TextMatrix(2, 2), "Cash");
    clickCell(w->flxPay, 2, 2);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(w->flxPay->Col(), 5);
    EXPECT_EQ(w->BCcom->ListCount(), 1);
    EXPECT_EQ(w->BCcom->List(0), "Cash Account");
    w->BCcom->setListIndex(0);
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Col(), 8);
    EXPECT_TRUE(w->txtmis->isVisible());
    EXPECT_EQ(w->flxPay->TextMatrix(2, 5), "Cash Account");
    // Any other text there goes one column right, to the date.
    clickCell(w->flxPay, 2, 5);
    w->BCcom->setText("Petty Cash");
    key(w->BCcom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxPay->Col(), 6);
    w->flxPay->setTextMatrix(2, 5, "Cash Account");

    // The rows the save cannot keep, asked about in the window's words.
    w->flxPay->setTextMatrix(1, 5, QString());
    w->flxPay->setTextMatrix(1, 6, "someday");
    w->flxPay->setTextMatrix(1, 8, "50");
    w->flxPay->setTextMatrix(2, 8, "0");
    messages.clear();
    answers = {int(MsgBox::No)};
    w->CmdSave->click();
    pump();
    EXPECT_EQ(messages.filter("Payment rows").value(0),
              "The Payment rows[s]1,2can not be saved.\nDo you want to continue?");
}

// Typing into a cell's editor replaces the cell's text, however the cell was
// reached: by the keys of the editor before it or by a click on it.
TEST_F(CounterEntryTest, TypingIntoACellReplacesItsText) {
    gSalesFree = true;
    frmnewsales* w = openSales();
    enterLine(w, 1, "D1", "3");
    struct Case {
        const char* what;
        int col;
    } cases[] = {{"quantity", frmnewsales::colQty}, {"free", frmnewsales::colFree}, {"discount", frmnewsales::colDisc}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool byClick : {false, true}) {
            clickCell(w->flxProd, 1, c.col);
            if (byClick) clickCell(w->flxProd, 1, c.col);
            ASSERT_TRUE(w->Ntxtqr->isVisible());
            const QString shown = w->Ntxtqr->Text();
            QTest::keyClicks(w->Ntxtqr->Text1, "20");
            EXPECT_EQ(w->Ntxtqr->Text(), "20") << byClick;
            w->Ntxtqr->setText(shown);
        }
    }
    // The add/less amount and the payment amount.
    w->SSpro->setCurrentIndex(1);
    pump();
    w->flxadjust->setTextMatrix(1, 4, "5.00");
    clickCell(w->flxadjust, 1, 4);
    clickCell(w->flxadjust, 1, 4);
    ASSERT_TRUE(w->ntxtadamt->isVisible());
    QTest::keyClicks(w->ntxtadamt->Text1, "20");
    EXPECT_EQ(w->ntxtadamt->Text(), "20");
}

// A click on a cell whose editor covers it lands on the editor: the first
// click selects the text, so typing replaces it; a second click places the caret.
TEST_F(CounterEntryTest, AClickIntoACoveringEditorSelectsItsText) {
    frmnewsales* w = openSales();
    enterLine(w, 1, "D1", "3");
    clickCell(w->flxProd, 1, frmnewsales::colDisc);
    ASSERT_TRUE(w->Ntxtqr->isVisible());
    QLineEdit* box = w->Ntxtqr->Text1;
    ASSERT_EQ(box->text(), "0.00");
    const QPoint middle(box->width() / 2, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, middle);
    QTest::keyClicks(box, "20");
    EXPECT_EQ(box->text(), "20");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "205");
}

// A line goes on from its batch only with one: Enter on an empty batch drops
// the list down, or says the product has none to sell; the line stays open.
TEST_F(CounterEntryTest, EnterOnAnEmptyBatchDoesNotPassIt) {
    addProduct("Z9", "Zinc Drops", {{"ZB1", QDate::currentDate().addDays(-5), "9", "9", "9", "9", 1, "", "10"}});
    BooksCheck::standOpeningStock(conn());
    sbLoadNameCaches(conn());
    frmnewsales* w = openSales();
    clickCell(w->flxProd, 1, frmnewsales::colCode);
    QTest::keyClicks(w->TxtCode, "D1");
    key(w->TxtCode, Qt::Key_Return);
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    EXPECT_TRUE(w->bcBatch->isListShown());
    key(w->bcBatch->lineEdit(), Qt::Key_Escape);

    w->flxProd->setRows(3);
    clickCell(w->flxProd, 2, frmnewsales::colCode);
    QTest::keyClicks(w->TxtCode, "Z9");  // its only batch is past its expiry
    key(w->TxtCode, Qt::Key_Return);
    ASSERT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    EXPECT_EQ(w->bcBatch->ListCount(), 0);
    messages.clear();
    key(w->bcBatch->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{"The product has no batch to sell."});
    EXPECT_EQ(w->flxProd->Col(), frmnewsales::colBatch);
    EXPECT_EQ(w->flxProd->TextMatrix(2, 0), "x");
}

// A save and a cancel bring the look-up lists' rows of their party and
// products up to date (the party's balance as stored, to the paisa; a
// product's name as it now stands) within the read the window makes for the
// next bill: the Save click sends as many statements with the lists loaded as
// with none.
TEST_F(CounterEntryTest, SaveAndCancelUpdateTheListsRowsWithoutAReadOfTheirOwn) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gRoundOff);
    gNStock = 0;
    gRoundOff = false;  // the bill's 40.11 as it stands
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('U971', 'Uneven Traders', 9, 1234.56)");
    BooksCheck::standOpeningBalances(conn());
    addProduct("U7", "Uneven Syrup", {{"UB1", QDate::currentDate().addYears(1), "13.37", "13.37", "15.5", "11", 1, "", "40"}});
    BooksCheck::standOpeningStock(conn());
    // The lists read through the program's connection, as after login.
    sbLoadNameCaches(gConn);
    const auto questions = [] {
        return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
    };
    frmListProduct* lists = frmListProduct::instance();
    const auto partyBalance = [&] {
        const int row = lists->ledgerList()->findExact(0, "U971");
        return row < 0 ? QString("no row") : lists->ledgerList()->cell(row, 2);
    };
    const auto productName = [&] {
        const int row = lists->productList()->findExact(0, "U7");
        return row < 0 ? QString("no row") : lists->productList()->cell(row, 1);
    };
    frmnewsales* w = openSales();
    // A bill of 3 at 13.37 for the party, saved by a click; the statements the click sent.
    const auto saveBill = [&]() -> qint64 {
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Uneven Traders"));
        enterLine(w, 1, "U7", "3");
        EXPECT_EQ(w->txtgrndtot->text(), "40.11");
        pump();
        messages.clear();
        const QString number = w->txtBillNo->Text();
        const qint64 before = questions();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        const qint64 sent = questions() - before - 1;
        pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(w->txtBillNo->Text(), QString::number(number.toInt() + 1));
        return sent;
    };
    saveBill();  // the company's first invoice makes its counters
    registerLookupLists({}, {});
    const qint64 withoutLists = saveBill();
    registerProductLibrary();
    sbLoadNameCaches(gConn);
    ASSERT_EQ(partyBalance(), "1314.78 Dr");
    exec("UPDATE product SET PName = 'Uneven Syrup 100 ml' WHERE PCode = 'U7'");

    EXPECT_EQ(saveBill(), withoutLists);
    EXPECT_EQ(partyBalance(), "1354.89 Dr");
    EXPECT_EQ(value("SELECT Balance FROM accountledger WHERE LedCode = 'U971'").toString(), "1354.8900");
    EXPECT_EQ(productName(), "Uneven Syrup 100 ml");

    // The last bill cancelled: its party's balance goes back in the list.
    const QString last = QString::number(w->txtBillNo->Text().toInt() - 1);
    QApplication::setActiveWindow(w);
    pump();
    w->txtBillNo->setFocus();
    w->txtBillNo->setText("");
    QTest::keyClicks(w->txtBillNo->Text1, last);
    key(w->txtBillNo->Text1, Qt::Key_Tab);
    ASSERT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "U7") << messages.join('\n').toStdString();
    messages.clear();
    QTest::mouseClick(w->CmdDelete, Qt::LeftButton);
    pump();
    EXPECT_EQ(messages.value(0), "Do you want to Cancel the current Bill?");
    EXPECT_EQ(partyBalance(), "1314.78 Dr");
}

// A next bill's read that fails after a save is told once and leaves the
// lists' rows of the bill's party and products to the next read that
// succeeds (here Clear's), so the list does not go on with the old balance.
TEST_F(CounterEntryTest, AFailedNextBillReadLeavesTheListsRowsToTheNextRead) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gRoundOff);
    gNStock = 0;
    gRoundOff = false;
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('U973', 'Failing Read Stores', 9, 10.01)");
    BooksCheck::standOpeningBalances(conn());
    addProduct("U8", "Uneven Drops", {{"UB8", QDate::currentDate().addYears(1), "13.37", "13.37", "15.5", "11", 1, "", "40"}});
    BooksCheck::standOpeningStock(conn());
    sbLoadNameCaches(gConn);
    frmListProduct* lists = frmListProduct::instance();
    const auto partyBalance = [&] {
        const int row = lists->ledgerList()->findExact(0, "U973");
        return row < 0 ? QString("no row") : lists->ledgerList()->cell(row, 2);
    };
    const auto productName = [&] {
        const int row = lists->productList()->findExact(0, "U8");
        return row < 0 ? QString("no row") : lists->productList()->cell(row, 1);
    };
    frmnewsales* w = openSales();
    w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Failing Read Stores"));
    enterLine(w, 1, "U8", "3");
    ASSERT_EQ(w->txtgrndtot->text(), "40.11");
    pump();
    exec("UPDATE product SET PName = 'Uneven Drops 10 ml' WHERE PCode = 'U8'");
    // The save stands; the read for the next bill fails.
    exec("RENAME TABLE GenericNames TO GenericNames_away");
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    pump();
    exec("RENAME TABLE GenericNames_away TO GenericNames");
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_EQ(value("SELECT Balance FROM accountledger WHERE LedCode = 'U973'").toString(), "50.1200");
    EXPECT_EQ(partyBalance(), "10.01 Dr");
    EXPECT_EQ(productName(), "Uneven Drops");

    messages.clear();
    QTest::mouseClick(w->CmdClear, Qt::LeftButton);
    pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(partyBalance(), "50.12 Dr");
    EXPECT_EQ(productName(), "Uneven Drops 10 ml");
}

// The Save button's stock check reads with the lines' products, batches and
// slabs, no statement of its own, unless a question comes before it: then the
// stock is read again once the user has answered, and a batch sold meanwhile
// (here while the credit limit is asked) is found short.
TEST_F(CounterEntryTest, TheStockCheckTakesTheStockAsItStandsOnceTheUserHasAnswered) {
    Restore keep(gNStock, gPeriodFrom, gPeriodTo, gBlnCrLimit, gRoundOff);
    gRoundOff = false;  // the bill's 40.11 as it stands
    gPeriodFrom = QDate::currentDate().addYears(-1);
    gPeriodTo = QDate::currentDate().addYears(1);
    gBlnCrLimit = 1;
    exec("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES ('U972', 'Stock Watch Stores', 9, 0)");
    addProduct("U7", "Uneven Syrup", {{"UB1", QDate::currentDate().addYears(1), "13.37", "13.37", "15.5", "11", 1, "", "40"}});
    BooksCheck::standOpeningStock(conn());
    const auto questions = [] {
        return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
    };
    frmnewsales* w = openSales();
    const auto clickSave = [&] {
        w->bcPartyAcc->setListIndex(w->bcPartyAcc->ListTextIndex("Stock Watch Stores"));
        enterLine(w, 1, "U7", "3");
        EXPECT_EQ(w->txtgrndtot->text(), "40.11");
        pump();
        messages.clear();
        const qint64 before = questions();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        const qint64 sent = questions() - before - 1;
        pump();
        return sent;
    };
    TradingAnswers::setCreditLimitFor(conn(), "U972", Money::fromText("40.11"), false);
    gNStock = 0;
    clickSave();  // the company's first invoice makes its counters
    TradingAnswers::setCreditLimitFor(conn(), "U972", Money::fromText("40.11"), false);
    const qint64 unchecked = clickSave();
    gNStock = 1;
    TradingAnswers::setCreditLimitFor(conn(), "U972", Money::fromText("40.11"), false);
    EXPECT_EQ(clickSave(), unchecked);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const int saved = value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt();
    ASSERT_EQ(saved, 3);

    // Over the limit: asked, and 32 of the 34 left sold elsewhere while the question is open.
    TradingAnswers::setCreditLimitFor(conn(), "U972", Money::fromText("40.11"), true);
    const MsgBox::Handler before = MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.text;
        if (messages.size() > 1) return int(MsgBox::No);
        exec("UPDATE inventory SET Sales = Sales + 32 WHERE PCode = 'U7' AND InvDate = '2000-04-01'");
        return int(MsgBox::Yes);
    });
    clickSave();
    MsgBox::setHandler(before);
    exec("UPDATE inventory SET Sales = Sales - 32 WHERE PCode = 'U7' AND InvDate = '2000-04-01'");
    ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.at(0).contains("credit limit")) << messages.at(0).toStdString();
    EXPECT_EQ(messages.at(1), "There are Negative Stock for products UNEVEN SYRUP . Continue?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM transactionmaster WHERE TransType = 'SI'").toInt(), saved);
}
