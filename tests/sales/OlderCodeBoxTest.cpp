#include "OlderSalesFixture.h"

#include <QKeyEvent>

using namespace oldersales;

namespace {

// The product list: it picks `code` (dismissed while that is empty), noting each time it is shown.
struct ListPick : ProductLookup {
    static inline QString code;
    static inline int shown = 0;
    void setConnection(Connection*) override {}
    void Loaditems(const QString&, const QString&, const QString&) override {}
    void Show() override { ++shown; }
    void Hide() override {}
    void AddItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    void DeleteItem(const QString&) override {}
    void UpdateItem(const QString&, const QString&, const QString&, const QString&, Quantity) override {}
    QVariant GetSelectedCode() override { return code.isEmpty() ? QVariant() : QVariant(code); }
    QVariant GetSelectedName() override { return code.isEmpty() ? QVariant() : GetName(code); }
    QVariant GetCode(const QString&) override { return {}; }
    QVariant GetName(const QString& c) override {
        return c == QLatin1String("P2") ? QStringLiteral("Zinc Syrup") : QString();
    }
    void MoveMe(int, int, int) override {}
};

}  // namespace

class OlderCodeBoxTest : public OlderSalesTest {};

// The code box TxtCode of the older sales windows, key by key (the cases
// below check each row):
//
// | key                              | what the box does                                         |
// |----------------------------------|-----------------------------------------------------------|
// | any key let go but Enter, arrows | the text looked up in one statement: a product's code,    |
// |                                  | else a batch's bar code; the row filled, or emptied of    |
// |                                  | its product when the text names neither                   |
// | Enter on a product's code        | on to the batch cell                                      |
// | Enter on a bar code ("0" and a   | the line settled from the batch (its figures, quantity 1),|
// | batch's number, or digits that   | on to the next row's code box                             |
// | name a batch and no product)     |                                                           |
// | Enter on an empty box            | to the batch once the row's product is found, else to the |
// |                                  | product list                                              |
// | Up, Down                         | to the rows; their leaving takes nothing                  |
// | Right                            | to the batch                                              |
// | leaving the box                  | the code its typing found; an empty box empties the code  |
// |                                  | cell; a code no product has stays as typed, the row       |
// |                                  | emptied of its product and marked                         |

// The invoice's and the estimation's code box look their text up at every key
// let go: a product's code fills the row's name at once, a further key that
// names nothing empties it again, a bar code of a batch on offer fills the
// product with that batch (the bar code of a batch expired, banned or of
// status 0 names nothing, as the batch list would not offer it). A key let
// go that leaves the text as it stands (Shift, a Tab moving on) keeps the
// row. Enter on a bar code puts the product's code and settles the line with
// its batch and a quantity of 1.
TEST_F(OlderCodeBoxTest, TypedCodeOrBarcodeFillsTheRowAsItIsTyped) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, barcode) "
         "VALUES ('P2', 'Z0', '2001-01-31', 100, 120, 1, NULL, 0, 1, 777)");
    exec("INSERT INTO ProductBatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock, status, Banned, "
         "barcode) VALUES ('P2', 'Z2', '2099-01-31', 100, 120, 1, NULL, 0, 1, 1, 778), "
         "('P2', 'Z3', '2099-01-31', 100, 120, 1, NULL, 0, 0, 0, 779), "
         "('P2', 'Z4', '2099-01-31', 100, 120, 1, NULL, 0, 1, 0, 8901234567890)");  // a maker's EAN-13
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation"}) {
        SCOPED_TRACE(window);
        Boxes boxes;
        open(window);
        QLineEdit* code = codeBox();
        ASSERT_TRUE(code);
        // Each run of keys typed ("\b" Backspace, "^" Shift alone, which
        // leaves the text and so the row as they were), the box's text and
        // the row's code, name, batch and expiry after it.
        const struct {
            const char* typed;
            const char* text;
            const char* row;
        } keys[] = {{"p", "p", "|||"},
                    {"1", "P1", "|Paracetamol||"},
                    {"'", "P1", "|Paracetamol||"},
                    {"x", "P1x", "|||"},
                    {"\b", "P1", "|Paracetamol||"},
                    {"\b\b", "", "|||"},
                    {"777", "777", "|||"},
                    {"\b\b\b", "", "|||"},
                    {"778", "778", "|||"},
                    {"\b", "77", "|||"},
                    {"9", "779", "|||"},
                    {"\b\b\b", "", "|||"},
                    {"1234", "1234", "|||"},
                    {"5", "12345", "P1|Paracetamol|B1|Jun/2099"},
                    {"\b\b\b\b\b8901234567890", "8901234567890", "P2|Zinc Syrup|Z4|Jan/2099"},
                    {"\b\b\b\b\b\b\b\b\b\b\b\b\b12345", "12345", "P1|Paracetamol|B1|Jun/2099"},
                    {"^", "12345", "P1|Paracetamol|B1|Jun/2099"}};
        for (const auto& k : keys) {
            for (const char* c = k.typed; *c; ++c) {
                if (*c == '\b') QTest::keyClick(code, Qt::Key_Backspace);
                else if (*c == '^') QTest::keyClick(code, Qt::Key_Shift);
                else QTest::keyClicks(code, QString(QLatin1Char(*c)));
            }
            EXPECT_EQ(code->text(), QLatin1String(k.text)) << "after " << k.typed;
            const QString row = QStringList{cell(1, kCode), cell(1, kName), cell(1, kBatch), cell(1, kExpiry)}.join(
                QLatin1Char('|'));
            EXPECT_EQ(row, QLatin1String(k.row)) << "after " << k.typed;
        }
        EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1) << "the found product's batches";
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(row(1, {kMark, kCode, kBatch, kQty}), QStringLiteral("|P1|B1|1"));
        EXPECT_EQ(boxes, QStringList());
    }
}


// Return in the code box, typed key by key, goes where the code leaves the
// line: a product's code on to its batch, still to be chosen; a bar code, the
// program's own ("0" and the batch's number) or a maker's (all digits, the
// number a batch carries), knows its batch: the line is settled with it and a
// quantity of 1, and the next row's code box takes the next code, as a
// scanner's come one after another. In all three windows.
TEST_F(OlderCodeBoxTest, ReturnAfterACodeGoesWhereTheLineNeedsIt) {
    exec("UPDATE ProductBatch SET barcode = 8901234567890 WHERE batchcode = 'Z1'");  // a maker's EAN-13
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    const struct {
        const char* typed;
        const char* editor;  // the editor holding the focus after Return
        int row, col;        // the grid's cell then
        const char* line;    // row 1's mark, code, batch, unit, quantity
    } cases[] = {{"P2", "bcBatch", 1, kBatch, "x|P2|||1"},
                 {"012345", "TxtCode", 2, kCode, "|P1|B1|Single|1"},
                 {"8901234567890", "TxtCode", 2, kCode, "|P2|Z1|Single|1"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + " " + c.typed);
            Boxes boxes;
            open(window);
            pick("bcPartyAcc", "Ravi Stores");
            QLineEdit* code = codeBox(1);
            ASSERT_TRUE(code);
            QTest::keyClicks(code, QString::fromLatin1(c.typed));
            QTest::keyClick(code, Qt::Key_Return);
            QWidget* editor = child(c.editor);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(editor->isVisible() && (focused() == editor || editor->isAncestorOf(focused())));
            EXPECT_EQ(grid()->Row(), c.row);
            EXPECT_EQ(grid()->Col(), c.col);
            EXPECT_EQ(row(1, {kMark, kCode, kBatch, kPacking, kQty}), QLatin1String(c.line));
            EXPECT_EQ(boxes, QStringList());
        }
}

// The statements one look-up sends (the server's count for the session,
// less the one that reads it): the key let go that completes a code reads
// the product with its manufacturer and its batch list in one statement;
// Enter takes the product on the batch list already read and enters the
// batch cell, whose stock label reads nothing while the line has no batch
// (the estimation takes one read more of its own). Before, the batch list was
// a read of its own, before that the manufacturer too, the stock of no batch
// was read, and earlier still Enter read the batch list twice more and the
// stock twice.
TEST_F(OlderCodeBoxTest, LookUpSendsEachStatementOnce) {
    const struct {
        const char* window;
        qint64 released, entered;
    } cases[] = {{"frmSalesInvoice", 1, 1}, {"frmSalesEstimation", 1, 2}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.window);
        open(t.window);
        QLineEdit* code = codeBox();
        ASSERT_TRUE(code);
        QTest::keyClick(code, Qt::Key_P);
        const auto questions = [] {
            return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
        };
        qint64 before = questions();
        QTest::keyClick(code, Qt::Key_1);
        EXPECT_EQ(questions() - before - 1, t.released);
        before = questions();
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(questions() - before - 1, t.entered);
        ASSERT_TRUE(child<BCombo>("bcBatch")->isVisible());
        EXPECT_EQ(child<BCombo>("bcBatch")->ListCount(), 1);
        EXPECT_EQ(cell(1, kName), QStringLiteral("Paracetamol"));
        EXPECT_EQ(cell(1, kQty), QStringLiteral("1"));
    }
}

// A bar code put into the invoice's code box and Enter: one read tells that
// the code is no product's and names a batch, with the batch list; one more,
// as the line is settled, gives the batch with its row and stock; the line
// takes the batch's figures from that row (before, the code, the batch and
// its stock were each a read of their own). The stock read with the bar code
// serves the next cell entry only: a cell of the line entered later reads it
// afresh.
TEST_F(OlderCodeBoxTest, BarcodePutAndEnterReadsTheBatchOnce) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    open("frmSalesInvoice");
    QLineEdit* code = codeBox();
    ASSERT_TRUE(code);
    const auto questions = [] {
        return gConn.openRecordset(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).value(1).toLongLong();
    };
    code->setText(QStringLiteral("12345"));
    const qint64 before = questions();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(questions() - before - 1, 2);
    EXPECT_EQ(QStringList({cell(1, kCode), cell(1, kBatch), cell(1, kPacking), cell(1, kRate)}).join(QLatin1Char('|')),
              QStringLiteral("P1|B1|Single|40.00"));
    exec("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, Sales) VALUES (CURDATE(), 'P1', 'B1', 1, 20)");
    BooksCheck::standMovedStock(conn(), QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("-20"));
    grid()->setRow(1);
    grid()->setCol(kQty);
    EXPECT_EQ(label("lblStockQty"), QStringLiteral("480.00"));
}

// A bar code typed into the code box fills the line's product, batch and
// expiry only as it is typed; Enter, typed or scanned (its keys and Enter
// arriving at once), settles the line with the batch's figures (unit, rate,
// MRP, cf, taxes) and a quantity of 1, and the next code follows. The same
// bar code again adds one to that line, and the save stores the line as the
// window shows it.
TEST_F(OlderCodeBoxTest, BarcodeLineIsPricedOnItsWayToTheQuantity) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    const struct {
        const char* window;
        const char* type;
        int mrpCol;
    } windows[] = {{"frmSalesInvoice", "SI", 23}, {"frmSalesEstimation", "PS", 23}, {"frmSalesReturn", "SR", 20}};
    for (const auto& win : windows) {
        const int kMrp = win.mrpCol;
        for (const bool scanned : {false, true}) {
            SCOPED_TRACE(std::string(win.window) + (scanned ? " scanned" : " typed"));
            Boxes boxes;
            open(win.window);
            pick("bcPartyAcc", "Ravi Stores");
            for (int r = 1; r <= 2; ++r) {
                QLineEdit* code = codeBox(r);
                ASSERT_TRUE(code) << "the code of row " << r;
                if (scanned) {
                    for (const QChar c : QStringLiteral("12345\r")) {
                        const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(Qt::Key_0) + c.digitValue();
                        QCoreApplication::postEvent(code, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
                        QCoreApplication::postEvent(code, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
                    }
                    QCoreApplication::processEvents();
                } else {
                    QTest::keyClicks(code, QStringLiteral("12345"));
                    EXPECT_EQ(row(r, {kCode, kName, kBatch, kExpiry, kPacking, kRate, kCf}),
                              QStringLiteral("P1|Paracetamol|B1|Jun/2099||0.00|"));
                    QTest::keyClick(code, Qt::Key_Return);
                }
                EXPECT_GT(grid()->Row(), 1) << "the next code follows";
                EXPECT_EQ(grid()->Col(), int(kCode));
                // One unit's rate and MRP (the pack's 400 and 450 over 10).
                EXPECT_EQ(row(1, {kPacking, kRate, kMrp, kCf}), QStringLiteral("Single|40.00|45.00|1"));
            }
            EXPECT_EQ(row(2, {kCode, kBatch, kQty}), QStringLiteral("||")) << "the second scan added to the line";
            // 2 x 40 = 80; tax 4% 3.20; VAT 5% of 83.20 = 4.16
            EXPECT_EQ(row(1, {kMark, kCode, kBatch, kPacking, kQty, kRate, kMrp, kCf, kAmount}),
                      QStringLiteral("|P1|B1|Single|2.00|40.00|45.00|1|87.36"));
            click("CmdSave");
            EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('/', d.PCode, d.BatchCode, d.Packing, d.Qty + 0e0, "
                                          "d.Rate + 0e0, d.mrp + 0e0, d.cf, m.Amt + 0e0) FROM TransactionDetail d "
                                          "JOIN TransactionMaster m ON m.Code = d.Code WHERE m.TransType = ? "
                                          "ORDER BY m.Code DESC LIMIT 1"),
                           {QString::fromLatin1(win.type)}),
                      QStringLiteral("P1/B1/Single/2/40/45/1/87.36"));
            EXPECT_EQ(boxes, QStringList());
        }
    }
}

// With the unit's column hidden, Enter in the batch goes on to the quantity:
// a batch that came with its bar code (Right taking the typed bar code on to
// the batch cell) is priced as the batch cell is left, so the line completes
// with its quantity.
TEST_F(OlderCodeBoxTest, BarcodeLineIsPricedWithTheUnitsColumnHidden) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    Boxes boxes;
    open("frmSalesInvoice");
    pick("bcPartyAcc", "Ravi Stores");
    grid()->setColWidth(kPacking, 0);
    QLineEdit* code = codeBox(1);
    ASSERT_TRUE(code);
    QTest::keyClicks(code, QStringLiteral("12345"));
    QTest::keyClick(code, Qt::Key_Right);
    BCombo* batches = child<BCombo>("bcBatch");
    ASSERT_TRUE(batches->isVisible()) << "Right moves on to the batch";
    EXPECT_EQ(row(1, {kPacking, kRate, kCf}), QStringLiteral("|0.00|"));
    QTest::keyClick(batches->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(grid()->Col(), kQty) << "the hidden unit is passed";
    EXPECT_EQ(row(1, {kPacking, kRate, kCf}), QStringLiteral("Single|40.00|1"));
    typeInto(child("TxtQty"), QStringLiteral("2"));
    EXPECT_EQ(row(1, {kMark, kQty, kRate, kAmount}), QStringLiteral("|2.00|40.00|87.36"));
    EXPECT_EQ(boxes, QStringList());
}

// A code box emptied and left leaves its row without a code, whether a bar
// code's product filled the code cell as it was typed or a code was taken
// before: its name, batch and expiry go with it, in all three windows.
TEST_F(OlderCodeBoxTest, EmptiedCodeBoxLeavesTheRowWithoutACode) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    const struct {
        const char* what;
        const char* typed;
        bool takenFirst;  // Enter took the code before the box was entered again
    } cases[] = {{"a bar code", "12345", false}, {"a code taken", "P1", true}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ", " + c.what);
            Boxes boxes;
            open(window);
            QLineEdit* code = codeBox(1);
            ASSERT_TRUE(code);
            QTest::keyClicks(code, QString::fromLatin1(c.typed));
            EXPECT_EQ(cell(1, kName), QStringLiteral("Paracetamol"));
            if (c.takenFirst) {
                QTest::keyClick(code, Qt::Key_Return);
                ASSERT_EQ(cell(1, kCode), QStringLiteral("P1"));
                code = codeBox(1);
                ASSERT_TRUE(code);
            }
            code->selectAll();
            QTest::keyClick(code, Qt::Key_Backspace);
            QTest::keyClick(code, Qt::Key_Return);
            EXPECT_EQ(row(1, {kCode, kName, kBatch, kExpiry}), QStringLiteral("|||"));
            EXPECT_EQ(boxes, QStringList());
        }
}

// A code put into the invoice's code box and Enter: the box hands the focus to
// the grid as it is put away, and the next editor takes it from the grid (the
// next row's code box after a bar code, the batch list after a product's
// code), no other control coming between; the line is worked out with the
// batch a bar code names (its amount, mark and the totals as every other
// line's), and a product's code put over that line then leaves it without a
// batch, out of the totals.
TEST_F(OlderCodeBoxTest, EnterOnAPutCodeHandsTheFocusOnAndWorksTheLineOut) {
    exec("UPDATE ProductBatch SET barcode = 12345 WHERE batchcode = 'B1'");
    Boxes boxes;
    open("frmSalesInvoice");
    const struct {
        const char* typed;
        const char* focus;   // the focus as it moves on
        const char* row;  // code, batch, unit, quantity, rate, amount, mark
        const char* totals;  // lblNetAmt, LblTotalQty, lblSt, lblVat, lbltaxable, LblNetTotal
    } steps[] = {{"12345", "flxProduct>TxtCode", "P1|B1|Single|1|40.00|43.68|", "43.68|1|1.60|2.08|40.00|43.68"},
                 {"P2", "flxProduct>bcBatch", "P2||Single|1|||x", "0.00|0|0.00|0.00|0.00|0.00"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        grid()->setRow(1);
        grid()->setCol(kCode);
        QLineEdit* code = codeBox();
        ASSERT_TRUE(code);
        code->setText(QString::fromLatin1(s.typed));
        QStringList focus;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged, [&focus](QWidget*, QWidget* now) {
                focus << (now ? now->objectName() : QStringLiteral("none"));
            });
        QTest::keyClick(code, Qt::Key_Return);
        QObject::disconnect(watch);
        EXPECT_EQ(focus.join(QLatin1Char('>')), QLatin1String(s.focus));
        EXPECT_EQ(row(1, {kCode, kBatch, kPacking, kQty, kRate, kAmount, kMark}), QLatin1String(s.row));
        EXPECT_EQ(QStringList({label("lblNetAmt"), label("LblTotalQty"), label("lblSt"), label("lblVat"),
                               label("lbltaxable"), label("LblNetTotal")})
                      .join(QLatin1Char('|')),
                  QLatin1String(s.totals));
    }
    EXPECT_EQ(boxes, QStringList());
}

// Enter on an empty code box of a row whose product is not found goes to the
// product name, where the product list opens: its pick fills the row's code
// and name, and the batch list of that product comes next. Dismissed, the
// list leaves the row as it was; the invoice then sends the focus to Save,
// the estimation and the return on to the batch. In all three windows.
TEST_F(OlderCodeBoxTest, ProductNameCellOpensTheProductList) {
    registerLookupLists([] { return new ListPick; }, [] { return new PickedLedgers(conn()); });
    const struct {
        const char* window;
        const char* picked;  // empty: the list dismissed
        const char* row;     // code and name then
        int col;             // the grid's column then
        const char* focus;
    } cases[] = {{"frmSalesInvoice", "P2", "P2|Zinc Syrup", kBatch, "bcBatch"},
                 {"frmSalesInvoice", "", "|", kName, "CmdSave"},
                 {"frmSalesEstimation", "P2", "P2|Zinc Syrup", kBatch, "bcBatch"},
                 {"frmSalesEstimation", "", "|", kBatch, "bcBatch"},
                 {"frmSalesReturn", "P2", "P2|Zinc Syrup", kBatch, "bcBatch"},
                 {"frmSalesReturn", "", "|", kBatch, "bcBatch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " picking " + c.picked);
        ListPick::code = QString::fromLatin1(c.picked);
        ListPick::shown = 0;
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        QLineEdit* code = codeBox(1);
        ASSERT_TRUE(code);
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(ListPick::shown, 1);
        EXPECT_EQ(row(1, {kCode, kName}), QLatin1String(c.row));
        EXPECT_EQ(grid()->Col(), c.col);
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), QLatin1String(c.focus));
        if (*c.picked) {
            EXPECT_GE(child<BCombo>("bcBatch")->ListTextIndex(QStringLiteral("Z1")), 0) << "the product's batches";
        }
        EXPECT_EQ(boxes, QStringList());
    }
}

// The settings that keep a cell from entry: without rate editing the rate
// cell, skipping the discount percent or amount that cell, takes no editor
// and stays current; with no free goods the free cell passes on to the rate,
// past the rate type shown. In all three windows.
TEST_F(OlderCodeBoxTest, SettingsKeepCellsFromEntry) {
    gBlnMultiSaleRate = true;
    const struct {
        const char* what;
        bool* setting;
        bool value;
        int entered;
        int col;             // the grid's column then
        const char* editor;  // the editor shown then, none when empty
    } cases[] = {{"rate editing off", &gRateEdit, false, kRate, kRate, ""},
                 {"rate editing on", &gRateEdit, true, kRate, kRate, "TxtRate"},
                 {"percent skipped", &gBlnSkipDiscPer, true, kDiscPer, kDiscPer, ""},
                 {"amount skipped", &gBlnSkipDiscAmt, true, kDiscAmt, kDiscAmt, ""},
                 {"amount taken", &gBlnSkipDiscAmt, false, kDiscAmt, kDiscAmt, "ncDisc"},
                 {"no free goods", &gSalesFree, false, kFree, kRate, "TxtRate"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ", " + c.what);
            Restore keep(gRateEdit, gBlnSkipDiscPer, gBlnSkipDiscAmt, gSalesFree);
            gRateEdit = true;
            Boxes boxes;
            open(window);
            ASSERT_GT(grid()->ColWidth(kMulti), 15) << "the rate type is shown";
            pick("bcPartyAcc", "Ravi Stores");
            typeCodeAndBatch("P2", "Z1");
            *c.setting = c.value;
            grid()->setCol(c.entered);
            EXPECT_EQ(grid()->Col(), c.col);
            for (const char* name : {"TxtQty", "TxtFree", "bcSalesRate", "TxtRate", "ncDisc"}) {
                QWidget* editor = child(name);
                ASSERT_TRUE(editor) << name;
                EXPECT_EQ(editor->isVisible(), std::string(name) == c.editor) << name;
            }
            EXPECT_EQ(boxes, QStringList());
        }
}

// Up in the code box on the first row: the invoice puts the row's code back
// into the box over what was typed; the estimation and the return leave the
// box as typed. Either way the row stays the first, and leaving the cell
// keeps the row's product.
TEST_F(OlderCodeBoxTest, UpOnTheFirstRowPutsTheInvoicesCodeBack) {
    const struct {
        const char* window;
        const char* box;  // the box's text after Up
    } cases[] = {{"frmSalesInvoice", "P2"}, {"frmSalesEstimation", "P2Q"}, {"frmSalesReturn", "P2Q"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        open(c.window);
        pick("bcPartyAcc", "Ravi Stores");
        typeCodeAndBatch("P2", "Z1");
        QLineEdit* code = codeBox(1);
        ASSERT_TRUE(code);
        code->end(false);
        QTest::keyClicks(code, QStringLiteral("Q"));
        ASSERT_EQ(code->text(), QStringLiteral("P2Q"));
        QTest::keyClick(code, Qt::Key_Up);
        EXPECT_EQ(grid()->Row(), 1);
        EXPECT_EQ(code->text(), QLatin1String(c.box));
        EXPECT_EQ(cell(1, kCode), QStringLiteral("P2"));
        EXPECT_EQ(boxes, QStringList());
    }
}

// A code column shrunk to 15 twips or less is passed over: entering it goes
// on to the product name, whose list fills the row and hands on to the batch;
// with the name hidden too, straight to the batch. A code column of 16 twips
// still takes the code box. In all three windows.
TEST_F(OlderCodeBoxTest, CodeColumnShrunkOutOfSightPassesToTheProductList) {
    registerLookupLists([] { return new ListPick; }, [] { return new PickedLedgers(conn()); });
    ListPick::code = QStringLiteral("P2");
    const struct {
        const char* what;
        int codeWidth, nameWidth;  // -1: as laid out
        int shown;                 // times the product list is shown
        int col;                   // the grid's column then
        const char* editor;        // the editor shown then
        const char* row;           // code and name then
    } cases[] = {{"code 15 twips", 15, -1, 1, kBatch, "bcBatch", "P2|Zinc Syrup"},
                 {"code and name hidden", 0, 0, 0, kBatch, "bcBatch", "|"},
                 {"code 16 twips", 16, -1, 0, kCode, "TxtCode", "|"}};
    for (const char* window : {"frmSalesInvoice", "frmSalesEstimation", "frmSalesReturn"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(window) + ", " + c.what);
            Boxes boxes;
            open(window);
            pick("bcPartyAcc", "Ravi Stores");
            grid()->setColWidth(kCode, c.codeWidth);
            if (c.nameWidth >= 0) grid()->setColWidth(kName, c.nameWidth);
            grid()->setRow(1);
            grid()->setCol(kSlNo);
            grid()->setFocus();
            ListPick::shown = 0;
            grid()->setCol(kCode);
            EXPECT_EQ(ListPick::shown, c.shown);
            EXPECT_EQ(grid()->Col(), c.col);
            EXPECT_EQ(row(1, {kCode, kName}), QLatin1String(c.row));
            for (const char* name : {"TxtCode", "bcBatch"})
                EXPECT_EQ(child(name)->isVisible(), std::string(name) == c.editor) << name;
            EXPECT_EQ(boxes, QStringList());
        }
}
