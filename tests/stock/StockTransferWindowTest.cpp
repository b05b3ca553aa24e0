#include "StockFixture.h"
#include "support/VoucherWindowTest.h"
#include "support/NotedBoxes.h"
#include "support/PrintedVoucher.h"
#include "support/RecalledVoucherCases.h"
#include "support/SettledWindows.h"
#include "support/BooksCheck.h"

#include "core/controls/SuperTextbox.h"
#include "core/controls/NumericText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/CompanySettings.h"
#include "core/state/ProgramState.h"
#include "core/ui/ListFilling.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "stock/StockWindows.h"
#include "stock/frmStockTransfer.h"
#include "support/Restore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// The rows-left-out question answered Yes, every other box with `answer`.
struct TransferBoxes : NotedBoxes {
    TransferBoxes() : NotedBoxes([](const QString& text) { return text.startsWith(QStringLiteral("The row[s]")); }) {}
};

constexpr int kPack = 7, kQty = 8, kRate = 9, kAmount = 10, kCF = 11;

}  // namespace

class StockTransferWindowTest : public VoucherWindowTest<StockDbTest, frmStockTransfer> {
protected:
    void SetUp() override {
        StockDbTest::SetUp();
        standVoucherWindowSettings(conn());
        gBlnDepot = true;
        gNStock = 0;
        conn().execute(QStringLiteral("DELETE FROM Depot WHERE DCode <> 1"));
        conn().execute(QStringLiteral("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB')"));
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamName = 'ST'"));
        conn().execute(QStringLiteral("UPDATE ProductBatch SET Packing = IF(cf = 10, '10''s', '1''s')"));
        registerStockWindows();
    }
    void TearDown() override {
        delete w;
        settleWindows();
        StockDbTest::TearDown();
    }

    void open(bool withRights = true) {
        ASSERT_NO_FATAL_FAILURE(showWindow(QStringLiteral("frmStockTransfer"), withRights));
    }
    void chooseDestination(const char* name) {
        BCombo* to = child<BCombo>("bcToDepot");
        to->setListIndex(to->ListTextIndex(QString::fromLatin1(name)));
    }
    QLineEdit* qtyBox() const { return child<SuperTextbox>("TxtQty")->findChild<QLineEdit*>(); }

    // Code, Enter, batch, Enter, then the pack: Enter takes the first (the
    // batch's packing); `downs` Down presses choose further down the list.
    void typeCodeBatchPack(const char* code, const char* batch, int downs) {
        ASSERT_NO_FATAL_FAILURE(typeCode(code));
        ASSERT_NO_FATAL_FAILURE(typeBatch(batch));
        BCombo* picker = child<BCombo>("bcBatch");
        ASSERT_EQ(grid()->Col(), kPack);
        ASSERT_TRUE(picker->isVisible()) << "Enter moves on to the pack";
        for (int i = 0; i < downs; ++i) QTest::keyClick(picker->lineEdit(), Qt::Key_Down);
    }
    void typeQty(const char* qty) {
        ASSERT_TRUE(qtyBox()->isVisible());
        qtyBox()->selectAll();
        QTest::keyClicks(qtyBox(), QString::fromLatin1(qty));
        QTest::keyClick(qtyBox(), Qt::Key_Return);
    }
    void typeNumber(const QString& n) {
        QLineEdit* edit = child<NumericText>("txtBillNo")->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, n);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static QString depotMoves(const char* product, const char* batch) {
        return text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(dcode, ':', IIssue + 0, '/', IReceipt + 0) ORDER BY dcode) "
                                   "FROM Inventory WHERE PCode = ? AND BatchCode = ? AND OS = 0"),
                    {QString::fromLatin1(product), QString::fromLatin1(batch)});
    }

    Restore<bool, bool, bool, bool, quint8, QDate, QDate, qint16, qint16> keep{
        gBlnManufacturer, gBlnDayClosing, gBlnEditLock, gBlnDepot, gNStock, gPeriodFrom, gPeriodTo, gDefaultDepot,
        gDecimalPlaces};
};

// A transfer with a pack line and a single line (chosen by arrow, then the
// quantity cell clicked, not Enter) typed, refused while both depots are the
// same, saved, recalled, edited to the other direction and deleted.
TEST_F(StockTransferWindowTest, TransferTypedByKeysSavedRecalledEditedAndDeleted) {
    TransferBoxes boxes;
    open();
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1"));
    EXPECT_EQ(child<BCombo>("bcPartyAcc")->Text(), QStringLiteral("Main Depot"));
    EXPECT_EQ(child<BCombo>("bcToDepot")->Text(), QStringLiteral("Main Depot"));

    typeCodeBatchPack("P2", "Z1", 0);
    EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 2) << "the packing and Single";
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    typeQty("2");
    EXPECT_EQ(QStringList({cellText(1, kPack), cellText(1, kRate), cellText(1, kAmount), cellText(1, kCF)}),
              QStringList({"10's", "150.00", "300.000", "10"}));
    EXPECT_EQ(cellText(1, 0), QString());
    EXPECT_EQ(grid()->Rows(), 3) << "Enter on the last quantity opens a new row";

    typeCodeBatchPack("P2", "Z1", 1);
    grid()->setCol(kQty);  // the quantity cell clicked with "Single" chosen by arrow
    typeQty("5");
    EXPECT_EQ(QStringList({cellText(2, kPack), cellText(2, kRate), cellText(2, kAmount), cellText(2, kCF)}),
              QStringList({"Single", "15.00", "75.000", "1"}));
    EXPECT_EQ(child<QLabel>("lblNetAmt")->text(), QStringLiteral("375.000"));
    EXPECT_EQ(child<QLabel>("lblGrandTotAmt")->text(), QStringLiteral("375.000"));

    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Source and Destination depots can not be the same ")});
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    chooseDestination("Branch");
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The row[s] 3 can't be saved.\r\n Do you want to continue?")});
    EXPECT_EQ(depotMoves("P2", "Z1"), QStringLiteral("1:25.000/0.000,2:0.000/25.000")) << "2 packs of 10 and 5 units";
    EXPECT_EQ(stockOf("P2", "Z1"), QStringLiteral("100.000|100.000"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2"));
    EXPECT_EQ(cellText(1, 2), QString()) << "cleared";

    typeNumber(QStringLiteral("1"));
    EXPECT_FALSE(w->isNewVoucher());
    EXPECT_EQ(child<BCombo>("bcToDepot")->Text(), QStringLiteral("Branch"));
    EXPECT_EQ(QStringList({cellText(2, kPack), cellText(2, kQty), cellText(2, kRate), cellText(2, kCF)}),
              QStringList({"Single", "5.000", "15.000", "1"}));
    EXPECT_FALSE(child<QPushButton>("CmdSave")->isEnabled());
    QTest::keyClicks(child<NumericText>("txtBillNo")->findChild<QLineEdit*>(), QStringLiteral("9"));
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "a shown transfer's number is read-only";

    click("cmdedit");
    BCombo* from = child<BCombo>("bcPartyAcc");
    from->setListIndex(from->ListTextIndex(QStringLiteral("Branch")));
    chooseDestination("Main Depot");
    grid()->setFocus();
    grid()->setRow(2);
    grid()->setCol(2);
    QTest::keyClick(child<QLineEdit>("TxtCode"), Qt::Key_Delete, Qt::ShiftModifier);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(depotMoves("P2", "Z1"), QStringLiteral("1:0.000/20.000,2:20.000/0.000")) << "the other way now";
    EXPECT_EQ(text("SELECT CONCAT_WS('|', VNo, FVNo, dcode, Amt) FROM TransactionMaster"), "1|2|1|300.0000");

    typeNumber(QStringLiteral("1"));
    click("CmdDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("Do you want to Delete the current Bill?"));
    EXPECT_EQ(depotMoves("P2", "Z1"), QStringLiteral("1:0.000/0.000,2:0.000/0.000"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "0");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("1")) << "the number is given back";
}

// The negative-stock setting with a pack of 10: 25 units at the source and a
// line of 3 packs (30 units).
TEST_F(StockTransferWindowTest, NegativeStockModesWithPacksOfTen) {
    holdOpeningStock("P2", "Z1", "25");
    const struct {
        quint8 mode;
        int answer;
        const char* box;
        const char* moved;  // IIssue at the source
    } cases[] = {
        {0, MsgBox::Yes, nullptr, "30.000"},
        {1, MsgBox::Yes, "There are Negative Stock for products Zinc Syrup . Change Quantity?", "20.000"},
        {1, MsgBox::No, "There are Negative Stock for products Zinc Syrup . Change Quantity?", "0.000"},
        {2, MsgBox::Yes, "The Invoice will not be saved due to Negative stocks of Zinc Syrup", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.answer);
        TransferBoxes boxes;
        boxes.answer = c.answer;
        gNStock = c.mode;
        open();
        chooseDestination("Branch");
        typeCodeBatchPack("P2", "Z1", 0);
        QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
        typeQty("3");
        click("CmdSave");
        boxes.removeAll(QStringLiteral("The row[s] 2 can't be saved.\r\n Do you want to continue?"));
        EXPECT_EQ(boxes, c.box ? QStringList{QString::fromLatin1(c.box)} : QStringList{});
        EXPECT_EQ(text("SELECT SUM(IIssue) FROM Inventory WHERE dcode = 1"), QString::fromLatin1(c.moved));
        if (QString::fromLatin1(c.moved) == QStringLiteral("0.000")) {
            EXPECT_EQ(cellText(1, 2), QStringLiteral("P2")) << "the entries stay";
        }
        conn().execute(QStringLiteral("DELETE FROM Inventory WHERE OS = 0"));
        conn().execute(QStringLiteral("DELETE FROM TransactionMaster"));
        conn().execute(QStringLiteral("DELETE FROM TransactionDetail"));
        delete w;
    }
}

// Every button checks its right; a save the server refuses keeps the entries;
// without the depot-issue account the window does not open.
TEST_F(StockTransferWindowTest, RightsFailedSaveAndMissingDepotIssueAccount) {
    TransferBoxes boxes;
    open(false);
    chooseDestination("Branch");
    typeCodeBatchPack("P1", "B1", 0);
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    typeQty("4");
    boxes.clear();
    for (const char* b : {"CmdSave", "CmdClear", "cmdedit", "CmdDelete"}) {
        child<QPushButton>(b)->setEnabled(true);
        click(b);
    }
    EXPECT_EQ(boxes.count(RightsHook::kNoRightMessage), 4);
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "Clear refused";

    RightsHook::actUnder(w, 500);
    conn().execute(QStringLiteral("CREATE TRIGGER transfer_test_no_insert BEFORE INSERT ON TransactionDetail "
                                  "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    boxes.clear();
    click("CmdSave");
    conn().execute(QStringLiteral("DROP TRIGGER transfer_test_no_insert"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Data saving failed"))) << boxes.last().toStdString();
    EXPECT_EQ(cellText(1, 2), QStringLiteral("P1")) << "the entries stay";
    EXPECT_EQ(text("SELECT COUNT(*) FROM Inventory WHERE OS = 0"), "0");
    delete w;

    conn().execute(QStringLiteral("UPDATE ParamList SET ParamType = 3 WHERE ParamName = 'DepotIssue'"));
    OnExit giveBack([this] {
        conn().execute(QStringLiteral("UPDATE ParamList SET ParamType = 4 WHERE ParamName = 'DepotIssue'"));
    });
    boxes.clear();
    open();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Select a Sales Account from Settings")});
    QTest::qWait(20);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// One quantity limit, however the editor is left: Enter, or the focus moving
// on to another box, refuses a quantity above 2147483647, or one typed with a
// character the editor dropped, and keeps the cell; a quantity with decimals
// is taken.
TEST_F(StockTransferWindowTest, OneQuantityLimitForEnterAndLeaving) {
    TransferBoxes boxes;
    open();
    const struct {
        const char* qty;
        bool byEnter;
        bool refused;
        const char* cell = "2147483647.000";  // what a taken quantity shows
    } cases[] = {
        {"2147483648", true, true},
        {"2147483648", false, true},
        {"2147483647", false, false},
        // A character the editor drops refuses the value rather than leaving the rest: not 15.
        {"1e5", true, true},
        {"1e5", false, true},
        {"1.5.2", true, true},
        {"1.5", true, false, "1.500"},
    };
    const QString limit = QStringLiteral("Value entered is outside the permited limit");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + (c.byEnter ? " Enter" : " leaving"));
        boxes.clear();
        grid()->setFocus();
        grid()->setRow(1);
        grid()->setCol(kQty);
        ASSERT_TRUE(qtyBox()->isVisible());
        const QString before = cellText(1, kQty);
        qtyBox()->selectAll();
        QTest::keyClicks(qtyBox(), QString::fromLatin1(c.qty));
        if (c.byEnter)
            QTest::keyClick(qtyBox(), Qt::Key_Return);
        else
            child<QLineEdit>("txtRmk")->setFocus();
        EXPECT_EQ(boxes, c.refused ? QStringList{limit} : QStringList{});
        if (c.refused) {
            EXPECT_TRUE(qtyBox()->isVisible() && qtyBox()->hasFocus()) << "the editor keeps the focus";
            EXPECT_EQ(cellText(1, kQty), before);
            qtyBox()->selectAll();
            QTest::keyClicks(qtyBox(), QStringLiteral("1"));
            child<QLineEdit>("txtRmk")->setFocus();
        } else {
            EXPECT_EQ(cellText(1, kQty), QString::fromLatin1(c.cell));
        }
    }
}

// A transfer of a pack line and a single line shows and prints what it was
// saved with once every batch has changed (its packs' units among them), and
// saved again unchanged leaves every table as it was.
TEST_F(StockTransferWindowTest, ARecalledTransferShowsPrintsAndSavesWhatWasSaved) {
    TransferBoxes boxes;
    checkRecalledAsSaved(conn(), recalledStockVoucher(
                                     "stock transfer",
                                     [&] {
                                         delete w;
                                         open();
                                         return w.data();
                                     },
                                     [&] {
                                         open();
                                         typeCodeBatchPack("P2", "Z1", 0);
                                         QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
                                         typeQty("2");
                                         typeCodeBatchPack("P2", "Z1", 1);
                                         grid()->setCol(kQty);
                                         typeQty("5");
                                         chooseDestination("Branch");
                                         click("CmdSave");
                                     },
                                     [&] {
                                         QStringList out = gridShown(*grid());
                                         for (const char* l : {"lblNetAmt", "lblGrandTotAmt"})
                                             out << QString::fromLatin1(l) + '=' + child<QLabel>(l)->text();
                                         return out + printedVoucher(conn(), w, nullptr, 17);
                                     },
                                     boxes));
}

// Where the first entry column is hidden (a stored width of 15 twips or
// less), the cursor stands on the first column the clerk can see after a
// recall, a save and Clear, wherever the cursor was left before them (the
// hidden code cell a line's last Enter reaches).
TEST_F(StockTransferWindowTest, AHiddenFirstEntryColumnLeavesTheCursorOnTheFirstShown) {
    TransferBoxes boxes;
    open();
    chooseDestination("Branch");
    typeCodeBatchPack("P2", "Z1", 1);
    QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    typeQty("7");
    click("CmdSave");
    ASSERT_EQ(text("SELECT COUNT(*) FROM TransactionMaster"), "1") << boxes.join("; ").toStdString();
    delete w;
    settleWindows();
    sbSaveColWidths(QStringLiteral("Stock Transfer"), QStringLiteral("Code"), 15);
    // The window keeps its widths as it closes: it goes before the width is forgotten.
    const auto forget = qScopeGuard([this] {
        delete w;
        settleWindows();
        sbSaveColWidths(QStringLiteral("Stock Transfer"), QStringLiteral("Code"), 0);
    });
    open();
    ASSERT_LE(grid()->ColWidth(2), 15);
    const auto onFirstShown = [&](const char* after) {
        SCOPED_TRACE(after);
        FlexGrid* g = grid();
        EXPECT_GT(g->ColWidth(g->Col()), 15) << "column " << g->Col();
        for (int c = g->FixedCols(); c < g->Col(); ++c) EXPECT_LE(g->ColWidth(c), 15) << "column " << c << " shows";
    };
    grid()->setCol(2);
    typeNumber(QStringLiteral("1"));
    ASSERT_EQ(cellText(1, 2), QStringLiteral("P2"));
    onFirstShown("a recall");
    click("cmdedit");
    grid()->setCol(2);
    boxes.clear();
    click("CmdSave");
    EXPECT_EQ(child<NumericText>("txtBillNo")->Text(), QStringLiteral("2")) << boxes.join("; ").toStdString();
    onFirstShown("a save");
    grid()->setCol(2);
    click("CmdClear");
    onFirstShown("Clear");
}
