#include "StockFixture.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/TestDollar.h"
#include "support/BooksCheck.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"

#include "core/controls/CurrencyCvtr.h"
#include "core/controls/NumericText.h"
#include "core/controls/SuperTextbox.h"
#include "core/hooks/PrintHook.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LayoutSlots.h"
#include "stock/StockWindows.h"
#include "stock/frmMR.h"
#include "support/LabelSheetPdf.h"
#include "support/Restore.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using ReceiptBoxes = NotedBoxes;

constexpr int kBatch = 5, kExpiry = 6, kCF = 7, kQty = 8, kRate = 9, kAmount = 10;

}  // namespace

// Stands in for the label designer: notes the grid it was handed.
class FakeLabelDesigner : public QWidget {
    Q_OBJECT
public:
    QStringList printed;
    Q_INVOKABLE void PrintOut(QWidget* form) {
        const auto* grid = form->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        for (int r = 1; r < grid->Rows(); ++r) printed << grid->TextMatrix(r, kBatch);
    }
};

class MaterialReceiptWindowTest : public VoucherWindowTest<StockDbTest, frmMR> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        standVoucherWindowSettings(conn());
        gBlnDepot = true;
        gBlnMultiCurrency = true;
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'MR'"));
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'SUP1'"));
        conn().execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) "
                                      "VALUES ('SUP1', 'Apex Pharma', 24, 0)"));
        BooksCheck::standOpeningBalance(conn(), QStringLiteral("SUP1"), QStringLiteral("-1500"));
        registerStockWindows();
    }
    void TearDown() override {
        delete w;
        conn().execute(QStringLiteral("DELETE FROM GeneralLedger WHERE LedCode = 'SUP1'"));
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = 'SUP1'"));
        StockDbTest::TearDown();
    }

    void open(bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(QStringLiteral("frmMR"), withRights));
        child<QCheckBox>("chkPrint")->setChecked(false);
        child<QCheckBox>("chkBarCode")->setChecked(false);
    }
    QLineEdit* qtyBox() const { return child<SuperTextbox>("TxtQty")->findChild<QLineEdit*>(); }
    void typeInto(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Code, Enter, batch, Enter.
    void typeCodeAndBatch(const char* code, const char* batch) {
        grid()->setFocus();
        grid()->setCol(2);
        QLineEdit* box = child<QLineEdit>("TxtCode");
        ASSERT_TRUE(box->isVisible()) << "the code box lies over the Code cell";
        typeInto(box, code);
        BCombo* batches = child<BCombo>("cboBatch");
        ASSERT_TRUE(batches->isVisible()) << "Enter moves on to the batch";
        typeInto(batches->lineEdit(), batch);
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static QString purchases(const char* product, const char* batch) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(dcode, ':', Purchase + 0) ORDER BY dcode) "
                                   "FROM Inventory WHERE PCode = ? AND BatchCode = ? AND OS = 0"),
                    {QString::fromLatin1(product), QString::fromLatin1(batch)});
    }

    Restore<bool, bool, bool, bool, bool, QDate, QDate, qint16, qint16> keep{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock,  gBlnDepot,     gBlnMultiCurrency,
        gPeriodFrom,      gPeriodTo,      gDefaultDepot, gDecimalPlaces};
};

// A receipt with an existing batch and a new one (expiry month and rate typed)
// from a supplier in a foreign currency, typed with keys and saved with print
// and labels ticked; recalled, edited to another depot and deleted.
TEST_F(MaterialReceiptWindowTest, ReceiptTypedByKeysSavedPrintedRecalledEditedAndDeleted) {
    ReceiptBoxes boxes;
    QStringList printed;
    const auto before = PrintHook::installed;
    OnExit restorePrint([before] { PrintHook::installed = before; });
    PrintHook::installed = [&printed](QWidget* form, QWidget*, const QString&) {
        printed << form->findChild<NumericText*>(QStringLiteral("txtBillNo"))->Text();
    };
    auto* designer = new FakeLabelDesigner;
    OnExit dropDesigner([designer] {
        WindowRegistry::unregisterWindow(QStringLiteral("frmBarcodeDesigner"));
        delete designer;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmBarcodeDesigner"), [designer] { return designer; });

    open();
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    EXPECT_EQ(party->Text(), QStringLiteral("Apex Pharma"));
    typeInto(child<QLineEdit>("ncRefNo"), "DC-55");

    typeCodeAndBatch("P1", "B1");
    ASSERT_TRUE(qtyBox()->isVisible()) << "a listed batch goes on to the quantity";
    // An existing batch's cf in the number format.
    EXPECT_EQ(QStringList({cellText(1, kExpiry), cellText(1, kCF), cellText(1, kRate)}),
              QStringList({"Jun/2028", "1.000", "10.000"}));
    typeInto(qtyBox(), "5");
    EXPECT_EQ(cellText(1, kAmount), QStringLiteral("50.000"));
    EXPECT_EQ(cellText(1, 0), QString());

    typeCodeAndBatch("P2", "N1");
    EXPECT_TRUE(w->isNewBatch());
    DatePicker* expiry = child<DatePicker>("dpExpiry");
    ASSERT_TRUE(expiry->isVisible()) << "a new batch goes on to its expiry month";
    QTest::keyClick(expiry, Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Expiry date should not be less than current date")});
    const QDate month = QDate::currentDate().addMonths(3);
    expiry->setValue(month);
    QTest::keyClick(expiry, Qt::Key_Return);
    ASSERT_TRUE(qtyBox()->isVisible());
    typeInto(qtyBox(), "4");
    ASSERT_EQ(grid()->Col(), kRate) << "a new batch's rate is typed after its quantity";
    typeInto(qtyBox(), "120");
    EXPECT_EQ(QStringList({cellText(2, kBatch), cellText(2, kExpiry), cellText(2, kCF), cellText(2, kQty),
                           cellText(2, kRate), cellText(2, kAmount), cellText(2, 0)}),
              QStringList({"N1", QLocale::c().toString(month, QStringLiteral("MMM/yyyy")), "1", "4.000", "120.000",
                           "480.000", ""}));
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("530.000"));

    CurrencyCvtr* currency = child<CurrencyCvtr>("CurrencyCvtr");
    ASSERT_GT(currency->ListCount(), 0) << "the currencies come over the company connection";
    currency->setListIndex(0);
    currency->setConvertionRate(Money::fromText(QStringLiteral("3.75")));
    child<QCheckBox>("chkPrint")->setChecked(true);
    child<QCheckBox>("chkBarCode")->setChecked(true);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?")});
    EXPECT_EQ(printed, QStringList{QStringLiteral("1")}) << "printed after the commit, the saved receipt shown";
    EXPECT_EQ(designer->printed, QStringList({"B1", "N1", ""}));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', expirydate, cf, barcode, Stock + 0, purrate + 0) FROM ProductBatch "
                   "WHERE batchcode = 'N1'"),
              QStringLiteral("%1|1|778|4.000|120.0000").arg(QDate(month.year(), month.month(), month.daysInMonth())
                                                       .toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(purchases("P1", "B1"), QStringLiteral("1:5.000"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("205.000|105.000"));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', LedCodeCr, FVNo, Amt, ExRate, CurrencyCode = ?, dcode) FROM TransactionMaster",
                   {currency->ItemText(0)}),
              QStringLiteral("SUP1|DC-55|530.0000|3.7500|1|1"))
        << "with the currency chosen";
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(cellText(1, 2), QString()) << "cleared";

    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(child<QLineEdit>("ncRefNo")->text(), QStringLiteral("DC-55"));
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Apex Pharma"));
    EXPECT_EQ(grid()->Rows(), 3) << "one row per stored line";
    EXPECT_TRUE(child<QPushButton>("CmdPrint")->isEnabled());

    click("cmdedit");
    BCombo* depot = child<BCombo>("bcDepot");
    depot->setListIndex(depot->ListTextIndex(QStringLiteral("Branch")));
    EXPECT_EQ(w->depot(), 2);
    // The new batch's quantity typed again: its rate is the one it came in at.
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(kQty);
    ASSERT_TRUE(qtyBox()->isVisible());
    typeInto(qtyBox(), "6");
    EXPECT_EQ(QStringList({cellText(2, kQty), cellText(2, kRate), cellText(2, kAmount), cellText(2, 0)}),
              QStringList({"6.000", "120.000", "720.000", ""}));
    child<QCheckBox>("chkPrint")->setChecked(false);
    child<QCheckBox>("chkBarCode")->setChecked(false);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?")})
        << "only the empty row the quantity's Enter opened";
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Qty, Rate) FROM TransactionDetail WHERE BatchCode = 'N1'"), "6.000|120.0000");
    EXPECT_EQ(purchases("P1", "B1"), QStringLiteral("1:0.000,2:5.000")) << "the stock moved to the other depot";
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("205.000|105.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N1'"), "1");

    conn().execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, FVNo) "
                                  "VALUES (90, 'PI', 12, CURDATE(), '1')"));
    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Transaction already made against the MR:1"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("205.000|105.000"));
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET Cancelled = 1 WHERE Code = 90"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Delete the current Bill?"));
    EXPECT_EQ(stockOf("P1", "B1"), QStringLiteral("200.000|100.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'MR'"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_TRUE(currency->conversionRate().isZero()) << "the deleted receipt's rate is not the next one's";
    conn().execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = 90"));  // the invoice's bare header
}

// A new batch's line visited again before the save, by a click on its
// quantity after a line of a batch on file, and by Enter through its batch
// cell: it keeps the expiry month and the rate it was given, and its rate
// stays open to typing. The save creates the batch with them. A line that
// takes a new batch in place of one on file keeps none of the file's rate.
TEST_F(MaterialReceiptWindowTest, ANewBatchLineVisitedAgainKeepsItsExpiryAndRate) {
    ReceiptBoxes boxes;
    open();
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    typeCodeAndBatch("P2", "N7");
    DatePicker* expiry = child<DatePicker>("dpExpiry");
    ASSERT_TRUE(expiry->isVisible());
    const QDate month = QDate::currentDate().addMonths(4);
    expiry->setValue(month);
    QTest::keyClick(expiry, Qt::Key_Return);
    typeInto(qtyBox(), "3");
    ASSERT_EQ(grid()->Col(), kRate);
    typeInto(qtyBox(), "33.33");
    typeCodeAndBatch("P1", "B1");
    typeInto(qtyBox(), "2");
    const QString shownMonth = QLocale::c().toString(month, QStringLiteral("MMM/yyyy"));
    const auto newLine = [this] {
        return QStringList({cellText(1, kBatch), cellText(1, kExpiry), cellText(1, kQty), cellText(1, kRate),
                            cellText(1, kAmount), cellText(1, 0)});
    };

    grid()->setRow(1);  // a click on the new batch's quantity
    grid()->setCol(kQty);
    ASSERT_TRUE(qtyBox()->isVisible());
    EXPECT_EQ(newLine(), QStringList({"N7", shownMonth, "3.000", "33.330", "99.990", ""}));
    qtyBox()->selectAll();
    QTest::keyClicks(qtyBox(), QStringLiteral("4"));
    grid()->setCol(kRate);  // the rate of a new batch takes typing
    EXPECT_TRUE(qtyBox()->isVisible() && grid()->Col() == kRate) << "the new batch's rate editor opens";
    EXPECT_EQ(newLine(), QStringList({"N7", shownMonth, "4.000", "33.330", "133.320", ""}));

    grid()->setCol(kBatch);  // back through its batch cell with Enter
    QTest::keyClick(child<BCombo>("cboBatch")->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(expiry->isVisible()) << "on to the new batch's expiry";
    QTest::keyClick(expiry, Qt::Key_Return);
    ASSERT_TRUE(qtyBox()->isVisible());
    EXPECT_EQ(newLine(), QStringList({"N7", shownMonth, "4.000", "33.330", "133.320", ""}));
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QStringLiteral("153.320"));

    boxes.clear();
    click("CmdSave");
    boxes.removeAll(QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?"));
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Qty, Rate) FROM TransactionDetail WHERE BatchCode = 'N7'"), "4.000|33.3300");
    EXPECT_EQ(text("SELECT expirydate FROM ProductBatch WHERE batchcode = 'N7'"),
              QDate(month.year(), month.month(), month.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd")));

    // A line of a batch on file that takes a new batch: the file's rate goes.
    typeCodeAndBatch("P1", "B1");
    typeInto(qtyBox(), "2");
    grid()->setRow(1);
    grid()->setCol(kBatch);
    typeInto(child<BCombo>("cboBatch")->lineEdit(), "N9");
    ASSERT_TRUE(expiry->isVisible());
    QTest::keyClick(expiry, Qt::Key_Return);
    EXPECT_EQ(QStringList({cellText(1, kBatch), cellText(1, kRate), cellText(1, 0)}), QStringList({"N9", "0.000", "x"}));
}

// Every button checks its right (labels take the Print right, the layout
// choice the Save right, and stores a path in the layouts folder relative to
// it); a save the server refuses keeps the entries and leaves no new batch.
TEST_F(MaterialReceiptWindowTest, RightsAndAFailedSaveKeepingTheEntries) {
    ReceiptBoxes boxes;
    open(false);
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    typeCodeAndBatch("P2", "N7");
    child<DatePicker>("dpExpiry")->setValue(QDate::currentDate().addMonths(2));
    QTest::keyClick(child<DatePicker>("dpExpiry"), Qt::Key_Return);
    typeInto(qtyBox(), "2");
    typeInto(qtyBox(), "30");
    boxes.clear();
    for (const char* b : {"CmdSave", "CmdClear", "cmdedit", "CmdDelete", "CmdPrint", "cmdBarCode"}) {
        child<QPushButton>(b)->setEnabled(true);
        click(b);
    }
    w->setLayoutFile(QStringLiteral("/tmp/receipt.mrz"));
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 7);
    EXPECT_EQ(cellText(1, kBatch), QStringLiteral("N7")) << "Clear refused";
    boxes.clear();
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
    QTest::keyPress(keys, Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList{}) << "F7 acts on its release";
    QTest::keyRelease(keys, Qt::Key_F7);
    EXPECT_EQ(boxes, QStringList{RightsHook::kNoRightMessage}) << "F7's layout choice takes the Save right";

    RightsHook::actUnder(w, 500);
    conn().execute(QStringLiteral("UPDATE layout SET filedest = NULL WHERE slno = 7"));
    w->setLayoutFile(LayoutSlots::layoutsFolder() + QStringLiteral("/receipt.mrz"));
    EXPECT_EQ(text("SELECT filedest FROM layout WHERE slno = 7"), QStringLiteral(" Layouts/receipt.mrz"))
        << "a file in the layouts folder is stored relative to it";

    conn().execute(QStringLiteral("CREATE TRIGGER mr_window_refuse BEFORE INSERT ON TransactionDetail "
                                  "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    boxes.clear();
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER mr_window_refuse"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed..."))) << boxes.last().toStdString();
    EXPECT_EQ(cellText(1, kBatch), QStringLiteral("N7")) << "the entries stay";
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N7'"), "0") << "no batch left behind";
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(text("SELECT COUNT(*) FROM ProductBatch WHERE batchcode = 'N7'"), "1") << "saved on the second try";
}

// Labels go through the label designer to the printer, one per unit, with the
// receipt's own label format: "Print Barcode while saving" after the commit,
// and Print Barcode for a receipt shown again.
TEST_F(MaterialReceiptWindowTest, LabelsWhileSavingAndFromTheButton) {
    ASSERT_FALSE(WindowRegistry::isRegistered(QStringLiteral("frmBarcodeDesigner")));
    LabelSheetPdf labels(26);
    ReceiptBoxes boxes;
    open();
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    typeCodeAndBatch("P1", "B1");
    typeInto(qtyBox(), "2");
    typeCodeAndBatch("P1", "B2");
    typeInto(qtyBox(), "1");
    child<QCheckBox>("chkBarCode")->setChecked(true);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\n Do you want to continue?")})
        << "only the question about the empty last row";
    EXPECT_EQ(labels.take(), (QStringList{"1 P1 B1", "2 P1 B1", "3 P1 B2"}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster WHERE TransType = 'MR'"), "1");

    typeNumber(QStringLiteral("1"));
    click("cmdBarCode");
    EXPECT_EQ(labels.take(), (QStringList{"1 P1 B1", "2 P1 B1", "3 P1 B2"}));
}

// A recalled receipt in a foreign currency keeps the rate it was saved with
// while it is shown, edited and saved again, though the company's stored rate
// has changed since; the converted total follows the grand total at that rate.
// Only picking a currency again looks the stored rate up.
TEST_F(MaterialReceiptWindowTest, RecalledReceiptKeepsItsOwnExchangeRate) {
    Restore keepCurrency(gLocalCurrency);
    useTestDollar(conn());
    ReceiptBoxes boxes;
    open();
    CurrencyCvtr* currency = child<CurrencyCvtr>("CurrencyCvtr");
    BCombo* currencies = currency->bcCurrency;
    // Picked the way a user does, with Up and Down in the list (from another
    // entry when it is chosen already).
    auto pickDollar = [&] {
        const int i = currencies->ListTextIndex(QStringLiteral("Test Dollar"));
        ASSERT_GE(i, 0);
        currencies->setFocus();
        if (currencies->ListIndex() == i) QTest::keyClick(currencies, i > 0 ? Qt::Key_Up : Qt::Key_Down);
        for (int k = 0; k < currencies->ListCount() && currencies->ListIndex() != i; ++k)
            QTest::keyClick(currencies, currencies->ListIndex() < i ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(currency->ItemText(currency->ListIndex()), QStringLiteral("USX"));
    };
    auto shownRate = [&] {
        return QStringList({currency->conversionRate().toString(3), currency->lblExRate->text(),
                            currency->conversionAmount().toString(3), currency->lblExNetAmt->text()});
    };
    auto typeDiscount = [&](const char* amount) {
        QLineEdit* disc = child<NumericText>("txtCashDisc")->findChild<QLineEdit*>();
        disc->setFocus();
        disc->selectAll();
        QTest::keyClicks(disc, QString::fromLatin1(amount));
    };
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    pickDollar();
    typeCodeAndBatch("P1", "B1");
    typeInto(qtyBox(), "5");
    typeDiscount("10");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("40.000"));
    EXPECT_EQ(shownRate(), QStringList({"4.000", "4", "10.000", "10.000"})) << "a new receipt takes the stored rate";
    click("CmdSave");
    conn().execute(QStringLiteral("UPDATE ExRates SET Rate = 5 WHERE Scode = 'USX' AND Dcode = 'LCX'"));

    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    EXPECT_EQ(shownRate(), QStringList({"4.000", "4", "10.000", "10.000"})) << "recalled with its own rate";

    click("cmdedit");
    grid()->setFocus();
    grid()->setRow(1);
    grid()->setCol(kQty);
    ASSERT_TRUE(qtyBox()->isVisible());
    typeInto(qtyBox(), "6");
    typeDiscount("20");
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("40.000"));
    EXPECT_EQ(shownRate(), QStringList({"4.000", "4", "10.000", "10.000"})) << "the edited totals convert at it";
    click("CmdSave");
    EXPECT_EQ(text("SELECT CONCAT_WS('|', Amt + 0, CashDisc + 0, ExRate + 0, CurrencyCode) FROM TransactionMaster "
                   "WHERE TransType = 'MR'"),
              QStringLiteral("60.0000|20.0000|4.0000|USX"))
        << "saved again with its own rate";

    typeNumber(QStringLiteral("1"));
    click("cmdedit");
    pickDollar();
    EXPECT_EQ(shownRate(), QStringList({"5.000", "5", "8.000", "8.000"})) << "a currency picked anew takes today's rate";
    typeDiscount("10");
    EXPECT_EQ(shownRate(), QStringList({"5.000", "5", "10.000", "10.000"}));
}

// The depot and party rows stack in the header's columns: without depots
// the party takes the depot's row, every shown row at least 360 twips high.
TEST_F(MaterialReceiptWindowTest, HeaderStacksTheShownRows) {
    for (const bool depot : {true, false}) {
        gBlnDepot = depot;
        open();
        QGridLayout* head = nullptr;
        for (QGridLayout* g : w->findChildren<QGridLayout*>())
            if (g->indexOf(child("bcDepot")) >= 0) head = g;
        ASSERT_TRUE(head);
        const auto rowOf = [this, head](const char* name) {
            int r = -1, col = -1, rows = 0, cols = 0;
            head->getItemPosition(head->indexOf(child(name)), &r, &col, &rows, &cols);
            return r;
        };
        const std::string when = depot ? "with depots" : "without depots";
        EXPECT_EQ(child("bcDepot")->isVisible(), depot) << when;
        EXPECT_EQ(rowOf("Label1"), depot ? 2 : 1) << when;
        EXPECT_EQ(rowOf("bcPartyAcc"), depot ? 2 : 1) << when;
        EXPECT_EQ(head->rowMinimumHeight(1), Twips::toPixels(360)) << when;
        delete w;
    }
}

#include "MaterialReceiptWindowTest.moc"

// The expiry picker of a new batch goes with the other editors when Esc
// clears the window: nothing of it lands in the emptied grid.
TEST_F(MaterialReceiptWindowTest, EscapeClearsWithTheExpiryPickerOpen) {
    ReceiptBoxes boxes;
    boxes.answer = MsgBox::No;  // the lines typed are dropped
    open();
    typeCodeAndBatch("P2", "N9");
    DatePicker* expiry = child<DatePicker>("dpExpiry");
    ASSERT_TRUE(expiry->isVisible()) << "a new batch goes on to its expiry month";
    expiry->setValue(QDate::currentDate().addMonths(4));
    QTest::keyClick(expiry, Qt::Key_Escape);
    EXPECT_TRUE(cellText(1, kBatch).isEmpty()) << "cleared";
    EXPECT_FALSE(expiry->isVisible());
    EXPECT_TRUE(cellText(1, kExpiry).isEmpty()) << "the picker's month stays out of the cleared row";
}

// A receipt in a foreign currency of an existing single batch and a pack
// batch shows and prints what it was saved with once every batch and exchange
// rate has changed, and saved again unchanged leaves every table as it was.
TEST_F(MaterialReceiptWindowTest, ARecalledReceiptShowsPrintsAndSavesWhatWasSaved) {
    Restore<QString> keepCurrency(gLocalCurrency);
    useTestDollar(conn());
    ReceiptBoxes boxes;
    checkRecalledAsSaved(conn(), recalledStockVoucher(
                                     "material receipt",
                                     [&] {
                                         delete w;
                                         open();
                                         return w.data();
                                     },
                                  [&] {
                                      open();
                                      BCombo* party = child<BCombo>("bcPartyAcc");
                                      party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
                                      typeInto(child<QLineEdit>("ncRefNo"), "DC-55");
                                      typeCodeAndBatch("P1", "B1");
                                      typeInto(qtyBox(), "5");
                                      typeCodeAndBatch("P2", "Z1");
                                      typeInto(qtyBox(), "2");
                                      // The currency picked as a user does: F4, Down to it, Enter.
                                      BCombo* list = child<CurrencyCvtr>("CurrencyCvtr")->bcCurrency;
                                      const int dollar = child<CurrencyCvtr>("CurrencyCvtr")->ItemTextIndex(QStringLiteral("USX"));
                                      list->setFocus();
                                      QTest::keyClick(list->lineEdit(), Qt::Key_F4);
                                      for (int k = 0; k <= dollar; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                      click("CmdSave");
                                  },
                                     [&] {
                                      CurrencyCvtr* currency = child<CurrencyCvtr>("CurrencyCvtr");
                                      return gridShown(*grid()) +
                                             QStringList{"total=" + child<QLabel>("lblGrandTotAmt")->text(),
                                                         "currency=" + currency->ItemText(currency->ListIndex()),
                                                         "rate=" + currency->conversionRate().toString()} +
                                             printedVoucher(conn(), w, nullptr, 7);
                                     },
                                     boxes));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', ExRate + 0, CurrencyCode) FROM TransactionMaster"), QStringLiteral("4.0000|USX"));
}

// A receipt stored without a depot brought its goods into the default depot:
// recalled, it shows that depot, and edited and saved again it stays there.
TEST_F(MaterialReceiptWindowTest, AReceiptStoredWithoutADepotStaysAtTheDefaultDepot) {
    ReceiptBoxes boxes;
    open();
    BCombo* party = child<BCombo>("bcPartyAcc");
    party->setListIndex(party->ItemTextIndex(QStringLiteral("SUP1")));
    typeCodeAndBatch("P1", "B1");
    typeInto(qtyBox(), "5");
    click("CmdSave");
    conn().execute(QStringLiteral("UPDATE TransactionMaster SET dcode = NULL WHERE TransType = 'MR'"));
    typeNumber(QStringLiteral("1"));
    ASSERT_FALSE(w->isNewVoucher());
    EXPECT_EQ(child<BCombo>("bcDepot")->Text(), QStringLiteral("Main Depot"));
    click("cmdedit");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(text("SELECT dcode FROM TransactionMaster WHERE TransType = 'MR'"), QStringLiteral("1"));
    EXPECT_EQ(purchases("P1", "B1"), QStringLiteral("1:5.000"));
}
