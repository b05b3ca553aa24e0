#include "ProgramFixture.h"

#include "../support/BooksCheck.h"
#include "../support/ScrolledGrid.h"

#include "core/hooks/WindowRegistry.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QTabWidget>

// A typed figure is never lost: over the grids whose editors a scroll puts
// away (the window hides them, or the grid does once the cell leaves the view),
// a figure with uneven paise typed into a cell's editor stays out of the cell
// while the grid only scrolls, and reaches the cell through the cell's own
// leaving when the cell is left by a key, by a click on another cell, or by
// the window's Save. Closing a window that asks about entries not saved asks
// about it as about a figure written.
namespace {

enum class Leave { Key, Click, Save, Close };

struct GridEditorCase {
    const char* item;    // the menu item opening the window (empty: the window shown on its own)
    const char* window;  // the window's object name
    const char* grid;
    const char* editor;
    int col;
    const char* typed;
    const char* cell;  // what the cell holds once left
    const char* save;  // the window's Save button (null: not left by Save here)
    // Where Save stores the row (filled from `filled`, column and text pairs,
    // as the figure's editor opens): the stored figure, or null where the test's
    // row is not one the window saves.
    const char* stored = nullptr;
    std::initializer_list<std::pair<int, const char*>> filled = {};
    // The window's boxes the save needs, by name, and their texts.
    std::initializer_list<std::pair<const char*, const char*>> boxes = {};
};

// A held cheque's row; an insurance company's discount row for the group the fixture adds.
// A counter line of a product the fixture adds: one unit at 187.63.
#define COUNTER_LINE(code, name)                                                                                \
    {{2, code}, {3, name}, {4, "Acme"}, {5, "GL7"}, {6, "Dec/2029"}, {7, "Single"}, {8, "1.00"}, {11, "187.63"},    \
     {15, "0.00"}, {16, "187.63"}, {17, "1"}, {18, "0.00"}, {19, "0.00"}, {20, "199.00"}, {26, "0.00"}, {27, "0.00"}}
constexpr std::initializer_list<std::pair<int, const char*>> kCheque = {
    {2, "01/Jan/2027"}, {3, "Cash"}, {4, "Cash"}, {6, "T165"}, {7, "01/Jan/2027"}, {13, "CA"}, {14, "CA"}};

const GridEditorCase kCases[] = {
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtAmt", 5, "1234.57", "1234.57", "CmdSave",
     "SELECT amount FROM chequesrcvd WHERE chequeno = 'T165'", kCheque},
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtNarration", 10, "Paid 12.35", "Paid 12.35", "CmdSave"},
    {"mnuInsuranceCompanies", "frmInsurance", "flxInsurance", "ncDiscount", 4, "12.35", "12.35", "CmdSave",
     "SELECT d.Disc FROM discount d JOIN insurance i ON i.CompanyID = d.CompanyID WHERE i.CompanyName = 'Safe Cover'",
     {{2, "Tonics"}, {3, "5.00"}},
     {{"txtCompany", "Safe Cover"}, {"bcType", "Insurance"}, {"txtAddress", "Main Road"}}},
    {"mnuInsuranceCompanies", "frmInsurance", "flxInsurance", "ncCompContribution", 3, "7.45", "7.45", "CmdSave",
     "SELECT d.CompContribution FROM discount d JOIN insurance i ON i.CompanyID = d.CompanyID "
     "WHERE i.CompanyName = 'Sure Cover'",
     {{2, "Tonics"}, {4, "2.00"}},
     {{"txtCompany", "Sure Cover"}, {"bcType", "Insurance"}, {"txtAddress", "Main Road"}}},
    {"MnuCounterSales", "frmCounterSales", "flxProduct", "TxtQty", 8, "2.5", "2.50", "CmdSave",
     "SELECT Qty FROM countersales WHERE PCode = 'SC165'", COUNTER_LINE("SC165", "Glucose 500g")},
    {"MnuCounterSales", "frmCounterSales", "flxProduct", "txtDisc", 18, "12.35", "12.35", "CmdSave",
     "SELECT Discount FROM countersales WHERE PCode = 'SC166'", COUNTER_LINE("SC166", "Glucose 1kg")},
    {"mnuSalesInvoice", "frmnewsales", "flxPay", "txtmis", 8, "1234.57", "1234.57", nullptr},
    {"", "frmSalesInvoice", "flxadjust", "txtAmt", 4, "45.35", "45.35", nullptr},
    {"mnuToolsSetExRate", "frmSetExRates", "flxExRates", "TxtRate", 4, "83.47", "83.47", "cmdOk",
     "SELECT Rate FROM ExRates WHERE Scode = 'USD' AND Dcode = 'INR'", {{2, "USD"}, {3, "INR"}}},
    // The voucher entry frame's item grids.
    {"mnuOpStk", "frmOS", "flxProduct", "TxtQty", 9, "2.5", "2.50", "CmdSave"},
    {"mnuDamage", "frmDamage", "flxProduct", "TxtQty", 7, "2.5", "2.50", "CmdSave"},
    {"mnuStockTrans", "frmStockTransfer", "flxProduct", "TxtQty", 8, "2.5", "2.50", "CmdSave"},
    {"mnuDeliveryNote", "frmDeliveryNote", "flxProduct", "TxtQty", 8, "2.5", "2.50", "CmdSave"},
    {"", "frmPurchaseReturn", "flxProduct", "txtPurrate", 8, "45.35", "45.35", "CmdSave"},
    {"", "frmPurchaseReturn", "flxProduct", "TxtQty", 15, "2.5", "2.5", "CmdSave"},
    {"", "frmSalesInvoice", "flxProduct", "TxtQty", 8, "2.5", "2.50", "CmdSave"},
    {"", "frmSalesEstimation", "flxProduct", "TxtQty", 8, "2.5", "2.50", "CmdSave"},
};

}  // namespace

class ScrolledGridEditors : public ProgramWindows {
protected:
    QWidget* open(const GridEditorCase& c) {
        if (!*c.item) {
            QWidget* w = WindowRegistry::window(QString::fromLatin1(c.window));
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->show();
                QTest::qWait(20);
            }
            own_ = w;
            return w;
        }
        choose(QString::fromLatin1(c.item));
        for (QMdiSubWindow* f : children())
            if (f->widget() && f->widget()->objectName() == QLatin1String(c.window) && f->isVisible()) return f->widget();
        ADD_FAILURE() << c.window << " did not open";
        return nullptr;
    }
    QPointer<QWidget> own_;
    // The page holding the grid brought to the front.
    static void showPageOf(QWidget* grid) {
        for (QWidget* p = grid; p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(grid)) tabs->setCurrentIndex(i);
                break;
            }
    }
    void closeWindows() {
        answers.assign(8, MsgBox::No);
        for (QMdiSubWindow* f : children()) f->close();
        if (own_) own_->close();
        QTest::qWait(20);
        answers.clear();
    }
};

TEST_F(ScrolledGridEditors, AFigureScrolledAwayReachesItsCellOnlyWhenTheCellIsLeft) {
    MainWindowSession::ModalCloser closer;
    gConn.execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) VALUES ('165', 'Tonics')"));
    gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('SC165', 'Glucose 500g', '165'), "
                                 "('SC166', 'Glucose 1kg', '165')"));
    gConn.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, salesrate, MRP, cf, Packing, Stock) "
                                 "VALUES ('SC165', 'GL7', '2029-12-31', 187.63, 199, 1, 'Single', 40), "
                                 "('SC166', 'GL7', '2029-12-31', 187.63, 199, 1, 'Single', 40)"));
    BooksCheck::standOpeningStock(gConn);
    BooksCheck::standRunningStock(gConn);
    for (const GridEditorCase& c : kCases)
        for (const Leave how : {Leave::Key, Leave::Click, Leave::Save, Leave::Close}) {
            if (how == Leave::Save && !c.save) continue;
            const QString name = QStringLiteral("%1 %2 left by %3")
                                     .arg(QLatin1String(c.window), QLatin1String(c.editor),
                                          how == Leave::Key     ? "a key"
                                          : how == Leave::Click ? "a click"
                                          : how == Leave::Save  ? "Save"
                                                                : "Close");
            SCOPED_TRACE(name.toStdString());
            QPointer<QWidget> w = open(c);
            ASSERT_TRUE(w);
            if (how == Leave::Close && !UnsavedEntries::isWatched(w)) {
                closeWindows();
                continue;
            }
            QPointer<FlexGrid> grid = w->findChild<FlexGrid*>(QLatin1String(c.grid));
            auto* editor = w->findChild<QWidget*>(QLatin1String(c.editor));
            ASSERT_TRUE(grid && editor);
            showPageOf(grid);
            QTest::qWait(10);
            grid->setFocus();
            grid->setRow(1);
            grid->setCol(c.col == 2 ? 3 : 2);
            grid->setCol(c.col);
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 1000)) << "the cell's editor opens";
            growToScroll(grid, 80);
            // The rest of a row the save stores (but where the window is closed:
            // the figure alone makes it one to ask about).
            if (how != Leave::Close && c.filled.size() > 0) {
                for (const auto& [col, text] : c.filled) grid->setTextMatrix(1, col, QString::fromLatin1(text));
                // Entered again: the editor opens where the filled row's cell now stands.
                grid->setCol(c.col == 2 ? 3 : 2);
                grid->setCol(c.col);
                ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 1000)) << "the cell's editor opens";
            }
            for (const auto& [name, text] : c.boxes) {
                auto* b = w->findChild<QWidget*>(QLatin1String(name));
                ASSERT_TRUE(b) << name;
                if (auto* list = qobject_cast<BCombo*>(b)) {
                    list->setText(QString::fromLatin1(text));
                    list->setListIndex(list->ListTextIndex(QString::fromLatin1(text)));
                } else if (auto* line = qobject_cast<QLineEdit*>(b)) {
                    line->setText(QString::fromLatin1(text));
                }
            }
            auto* box = editor->findChild<QLineEdit*>();
            if (auto* own = qobject_cast<QLineEdit*>(editor)) box = own;
            ASSERT_TRUE(box);
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            const QString before = grid->TextMatrix(1, c.col);

            scrollPastFirstRow(grid);
            QTest::qWait(10);
            ASSERT_GT(grid->TopRow(), 1) << "the first row scrolled out of view";
            EXPECT_FALSE(editor->isVisible()) << "the scroll puts the editor away";
            EXPECT_EQ(grid->TextMatrix(1, c.col), before) << "a scroll alone writes nothing";
            EXPECT_EQ(grid->Row(), 1);

            messages.clear();
            switch (how) {
            case Leave::Key:
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Down);
                break;
            case Leave::Click:
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->rect().center());
                break;
            case Leave::Save:
                // A row the test saves goes on past the rows marked incomplete.
                answers.assign(4, c.stored ? MsgBox::Yes : MsgBox::No);
                if (auto* save = w->findChild<QAbstractButton*>(QLatin1String(c.save))) save->click();
                else ADD_FAILURE() << "no " << c.save;
                answers.clear();
                break;
            case Leave::Close: {
                // Asked about before the window goes; Cancel goes back to the figure.
                EXPECT_TRUE(UnsavedEntries::pending(w)) << "the figure put away counts as typed";
                answers.assign(1, MsgBox::Cancel);
                if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) frame->close();
                else w->close();
                answers.clear();
                QTest::qWait(10);
                bool asked = false;
                for (const MsgBox::Request& m : messages) asked = asked || m.text.contains(QLatin1String("are not saved"));
                EXPECT_TRUE(asked) << "closing asks about the figure typed";
                EXPECT_TRUE(w && w->isVisible()) << "Cancel keeps the window";
                closeWindows();
                continue;
            }
            }
            QTest::qWait(10);
            if (how == Leave::Save && c.stored) {
                EXPECT_EQ(Money::fromLeadingNumber(gConn.scalar(QString::fromLatin1(c.stored)).toString()),
                          Money::fromLeadingNumber(QString::fromLatin1(c.cell)))
                    << "the saved row holds the typed figure";
                closeWindows();
                continue;
            }
            ASSERT_TRUE(grid) << "the window stays open";
            EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.cell)) << "the typed figure reaches its cell";
            closeWindows();
        }
}

// A figure the editor's keys refuse (past its limit), typed before a scroll
// put the editor away, is refused when the cell is left by a click on another
// cell: told once, the cell keeps what it held, and the editor is put away with
// its cell (none stands where the grid no longer is).
TEST_F(ScrolledGridEditors, AFigureTheKeysRefuseScrolledAwayIsRefusedWhenTheCellIsLeft) {
    MainWindowSession::ModalCloser closer;
    const struct {
        const char* item;
        const char* window;
        const char* editor;
        int col;
        const char* typed;
    } cases[] = {
        {"mnuOpStk", "frmOS", "TxtQty", 9, "9999999999"},
        {"mnuDamage", "frmDamage", "TxtQty", 7, "9999999999"},
        {"mnuStockTrans", "frmStockTransfer", "TxtQty", 8, "9999999999"},
        {"mnuDeliveryNote", "frmDeliveryNote", "TxtQty", 8, "9999999999"},
        {"", "frmPurchaseReturn", "TxtQty", 15, "9999999999"},
        {"", "frmPurchaseReturn", "txtPurrate", 8, "99999999999"},
        {"", "frmSalesInvoice", "TxtQty", 8, "9999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.editor);
        GridEditorCase open_{c.item, c.window, "flxProduct", c.editor, c.col, c.typed, "", nullptr};
        QPointer<QWidget> w = open(open_);
        ASSERT_TRUE(w);
        QPointer<FlexGrid> grid = w->findChild<FlexGrid*>(QStringLiteral("flxProduct"));
        auto* editor = w->findChild<QWidget*>(QLatin1String(c.editor));
        ASSERT_TRUE(grid && editor);
        showPageOf(grid);
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(2);
        grid->setCol(c.col);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 1000)) << "the cell's editor opens";
        growToScroll(grid, 80);
        auto* box = editor->findChild<QLineEdit*>();
        if (auto* own = qobject_cast<QLineEdit*>(editor)) box = own;
        ASSERT_TRUE(box);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        const QString before = grid->TextMatrix(1, c.col);
        scrollPastFirstRow(grid);
        QTest::qWait(10);
        ASSERT_FALSE(editor->isVisible()) << "the scroll puts the editor away";
        messages.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->rect().center());
        QTest::qWait(20);
        ASSERT_TRUE(grid);
        QStringList told;
        for (const MsgBox::Request& m : messages) told << m.text;
        EXPECT_EQ(told, QStringList{QStringLiteral("Value entered is outside the permited limit")});
        EXPECT_EQ(grid->TextMatrix(1, c.col), before) << "the cell keeps what it held";
        // An editor shown stands on the grid's current cell (the one clicked may be of the same column).
        if (editor->isVisible()) {
            const QPoint corner = editor->mapTo(w->window(), QPoint(0, 0));
            const QPoint cell = grid->mapTo(w->window(), QPoint(Twips::toPixels(grid->CellLeft()),
                                                                Twips::toPixels(grid->CellTop())));
            EXPECT_LE((corner - cell).manhattanLength(), 4) << "the editor goes with its cell";
            EXPECT_NE(box->text(), QString::fromLatin1(c.typed)) << "shown on another cell with the figure refused";
        }
        closeWindows();
    }
}

// Every grid of the entry windows whose cells take a figure in an editor, each
// figure editor of it: the figure typed (uneven paise), the grid scrolled by the
// wheel or by clicks on its scroll bar until the cell is out of view, then the
// cell left by the key pressed where the focus stands or by a click on another
// cell. The scroll writes nothing and leaves the focus with the grid (a key
// after it goes to the cell, never to a button); the leaving writes the figure
// into its cell through the cell's own path, with nothing told. (The account
// vouchers' grids, whose rows take a ledger from the pick list first, are
// driven so in tests/accounts.)
namespace {

struct FigureCell {
    const char* item;  // the menu item opening the window (empty: the window shown on its own)
    const char* window;
    const char* grid;
    const char* editor;
    int col;
    const char* typed;
};

// The cell as a failure names it: its window (or menu item), grid, editor and column.
std::string cellName(const FigureCell& c) {
    return std::string(*c.item ? c.item : c.window) + " " + c.grid + " " + c.editor + " col " + std::to_string(c.col);
}

const FigureCell kFigureCells[] = {
    // The voucher entry frame's item grids and additions.
    {"mnuOpStk", "frmOS", "flxProduct", "txtPacking", 7, "10s"},
    {"mnuOpStk", "frmOS", "flxProduct", "txtCf", 8, "3"},
    {"mnuOpStk", "frmOS", "flxProduct", "TxtQty", 9, "2.5"},
    {"mnuOpStk", "frmOS", "flxProduct", "TxtRate", 10, "45.35"},
    {"mnuOpStk", "frmOS", "flxProduct", "txtSRate", 11, "47.63"},
    // The tax columns (12 to 14) stand hidden as the window opens: the MRP is entered in 15.
    {"mnuOpStk", "frmOS", "flxProduct", "txtMRP", 15, "52.37"},
    {"mnuDamage", "frmDamage", "flxProduct", "TxtQty", 7, "2.5"},
    {"mnuExcess", "frmExcess", "flxProduct", "TxtQty", 7, "2.5"},
    {"mnuShortage", "frmShortage", "flxProduct", "TxtQty", 7, "2.5"},
    {"mnuStockTrans", "frmStockTransfer", "flxProduct", "TxtQty", 8, "2.5"},
    {"mnuDeliveryNote", "frmDeliveryNote", "flxProduct", "TxtQty", 8, "2.5"},
    {"mnuMaterialRcpt", "frmMR", "flxProduct", "TxtQty", 8, "2.5"},
    {"mnuStkIssues", "frmOutwardFlow", "flxProduct", "TxtQty", 8, "2.5"},
    {"mnuStkIssues", "frmOutwardFlow", "flxadjust", "txtAmt", 4, "45.35"},
    {"mnuStkRcpts", "frmInwardFlow", "flxProduct", "TxtQty", 8, "2.5"},
    {"mnuStkRcpts", "frmInwardFlow", "flxadjust", "txtAmt", 4, "45.35"},
    {"", "frmPurchaseReturn", "flxProduct", "txtCf", 7, "3"},
    {"", "frmPurchaseReturn", "flxProduct", "txtPurrate", 8, "45.35"},
    {"", "frmPurchaseReturn", "flxProduct", "txtBonus", 9, "1"},
    {"", "frmPurchaseReturn", "flxProduct", "txtSalesRate", 10, "47.63"},
    {"", "frmPurchaseReturn", "flxProduct", "ncMRP", 11, "52.37"},
    {"", "frmPurchaseReturn", "flxProduct", "ncTax", 12, "12.5"},
    {"", "frmPurchaseReturn", "flxProduct", "TxtQty", 15, "2.5"},
    {"", "frmPurchaseReturn", "flxProduct", "TxtFree", 16, "1"},
    {"", "frmSalesInvoice", "flxProduct", "TxtQty", 8, "2.5"},
    {"", "frmSalesInvoice", "flxProduct", "TxtFree", 9, "1"},
    {"", "frmSalesInvoice", "flxProduct", "ncDisc", 12, "12.35"},
    {"", "frmSalesInvoice", "flxadjust", "txtAmt", 4, "45.35"},
    {"", "frmSalesInvoice", "flxPay", "txtCCNo", 3, "CH 12"},
    {"", "frmSalesInvoice", "flxPay", "ncPayAmt", 8, "1234.57"},
    {"", "frmSalesEstimation", "flxProduct", "TxtQty", 8, "2.5"},
    {"", "frmSalesEstimation", "flxProduct", "ncDisc", 12, "12.35"},
    {"", "frmSalesEstimation", "flxadjust", "txtAmt", 4, "45.35"},
    {"", "frmSalesReturn", "flxProduct", "TxtQty", 8, "2.5"},
    {"", "frmSalesReturn", "flxProduct", "ncDisc", 12, "12.35"},
    {"", "frmSalesReturn", "flxadjust", "txtAmt", 4, "45.35"},
    // The sales and purchase invoices' lines, payments and additions.
    {"mnuSalesInvoice", "frmnewsales", "flxProd", "Ntxtqr", 5, "2.5"},
    {"mnuSalesInvoice", "frmnewsales", "flxProd", "Ntxtqr", 6, "1"},
    {"mnuSalesInvoice", "frmnewsales", "flxProd", "Ntxtqr", 9, "12.35"},
    {"mnuSalesInvoice", "frmnewsales", "flxadjust", "ntxtadamt", 4, "45.35"},
    {"mnuSalesInvoice", "frmnewsales", "flxPay", "txtmis", 3, "1234.57"},
    {"mnuSalesInvoice", "frmnewsales", "flxPay", "txtmis", 7, "CH 12"},
    {"mnuSalesInvoice", "frmnewsales", "flxPay", "txtmis", 8, "1234.57"},
    {"mnuSalesReturns", "frmnewsales", "flxProd", "Ntxtqr", 5, "2.5"},
    {"mnuSalesEstimation", "frmnewsales", "flxProd", "Ntxtqr", 5, "2.5"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 6, "3"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 7, "2.5"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 8, "1"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 9, "45.35"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 10, "47.63"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 11, "52.37"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 13, "12.35"},
    {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxadjust", "ntxtadamt", 4, "45.35"},
    {"mnuPurchaseReturns", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 7, "2.5"},
    {"mnuEstimation", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", 7, "2.5"},
    {"MnuCounterSales", "frmCounterSales", "flxProduct", "TxtQty", 8, "2.5"},
    {"MnuCounterSales", "frmCounterSales", "flxProduct", "TxtFree", 9, "1"},
    {"MnuCounterSales", "frmCounterSales", "flxProduct", "txtDisc", 18, "12.35"},
    // The cheque register and the exchange rates.
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtAmt", 5, "1234.57"},
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtChqNo", 6, "T165"},
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtNarration", 10, "Paid 12.35"},
    {"mnuChequeReceipt", "frmCheques", "flxCheque", "txtExRate", 12, "83.47"},
    {"mnuChequePayment", "frmCheques", "flxCheque", "txtAmt", 5, "1234.57"},
    {"mnuToolsSetExRate", "frmSetExRates", "flxExRates", "TxtRate", 4, "83.47"},
    // The weighted average cost's products and expenses.
    {"", "frmWAC", "flxProduct", "TxtAmount", 12, "45.35"},
    {"", "frmWAC", "flxProduct", "txtPMPercent", 14, "12.35"},
    {"", "frmWAC", "flxProduct", "txtPMAmount", 15, "5.63"},
    {"", "frmWAC", "flxAdjust", "txtAmt", 4, "45.35"},
    {"", "frmWAC", "flxAdjust", "txtDueDys", 6, "15"},
};

enum class ScrollBy { Wheel, Bar };
enum class LeaveBy { Key, Click };

// A figure typed stands for the same amount whatever the cell's format; a text as typed.
bool sameFigure(const QString& cell, const QString& typed) {
    bool number = false;
    typed.toDouble(&number);
    return number ? !cell.isEmpty() && Money::fromLeadingNumber(cell) == Money::fromLeadingNumber(typed) : cell == typed;
}

}  // namespace

class ScrolledFigureCells : public ScrolledGridEditors {
protected:
    // Scrolls the grid until its first row is out of view: wheel turns over
    // its cells, or clicks on its vertical scroll bar below the slider.
    static void scrollAway(FlexGrid* grid, ScrollBy by) {
        QScrollBar* bar = grid->verticalScrollBar();
        for (int i = 0; i < 40 && grid->TopRow() <= 1; ++i) {
            if (by == ScrollBy::Bar && bar->isVisible()) {
                QStyleOptionSlider opt;
                opt.initFrom(bar);
                opt.orientation = bar->orientation();
                opt.minimum = bar->minimum();
                opt.maximum = bar->maximum();
                opt.sliderPosition = opt.sliderValue = bar->value();
                opt.pageStep = bar->pageStep();
                opt.singleStep = bar->singleStep();
                opt.subControls = QStyle::SC_All;
                const QRect page = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
                QTest::mouseClick(bar, Qt::LeftButton, {}, page.center());
            } else {
                const QPoint at = grid->viewport()->rect().center();
                QWheelEvent turn(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(grid->viewport(), &turn);
            }
            QTest::qWait(5);
        }
    }

    // The cell's window, its grid and the editor open on the cell of its first row.
    struct Typed {
        QPointer<QWidget> window;
        QPointer<FlexGrid> grid;
        QPointer<QWidget> editor;
        QLineEdit* box = nullptr;
    };
    // Opens the cell's window, enters the cell on the first row and types its
    // figure as a clerk types (into the box, clicked first where the window
    // left the focus elsewhere); with `scrolling`, rows enough for the first to
    // scroll out of view, marked incomplete as the windows mark a new row.
    void typeIntoCell(const FigureCell& c, bool scrolling, Typed& t) {
        GridEditorCase opening{c.item, c.window, c.grid, c.editor, c.col, c.typed, "", nullptr};
        t.window = open(opening);
        ASSERT_TRUE(t.window);
        t.grid = t.window->findChild<FlexGrid*>(QLatin1String(c.grid));
        t.editor = t.window->findChild<QWidget*>(QLatin1String(c.editor));
        ASSERT_TRUE(t.grid && t.editor);
        showPageOf(t.grid);
        QApplication::setActiveWindow(t.window->window());
        QTest::qWait(10);
        answers.assign(4, MsgBox::No);
        t.grid->setFocus();
        t.grid->setRow(1);
        t.grid->setCol(c.col == 2 ? 3 : 2);
        t.grid->setCol(c.col);
        answers.clear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.editor && t.editor->isVisible(); }, 1000))
            << "the cell's editor opens";
        if (scrolling) {
            growToScroll(t.grid, 80);
        }
        t.box = t.editor->findChild<QLineEdit*>();
        if (auto* own = qobject_cast<QLineEdit*>(t.editor.data())) t.box = own;
        ASSERT_TRUE(t.box);
        if (!t.box->hasFocus()) QTest::mouseClick(t.box, Qt::LeftButton);
        ASSERT_TRUE(t.box->hasFocus());
        t.box->selectAll();
        QTest::keyClicks(t.box, QString::fromLatin1(c.typed));
    }

    // Each cell of the table typed into (typeIntoCell) in a window of its
    // own, closed once `each` has checked it; a fatal failure ends the table.
    template <class Each>
    void eachTypedCell(bool scrolling, Each each) {
        for (const FigureCell& c : kFigureCells) {
            SCOPED_TRACE(cellName(c));
            const auto closing = qScopeGuard([&] { closeWindows(); });
            Typed t;
            typeIntoCell(c, scrolling, t);
            if (HasFatalFailure()) return;
            each(c, t);
            if (HasFatalFailure()) return;
        }
    }

    void drive(const FigureCell& c, ScrollBy by, LeaveBy leave) {
        const auto closing = qScopeGuard([&] { closeWindows(); });
        Typed t;
        typeIntoCell(c, true, t);
        if (HasFatalFailure()) return;
        QPointer<FlexGrid> grid = t.grid;
        QPointer<QWidget> editor = t.editor;
        const QString before = grid->TextMatrix(1, c.col);

        messages.clear();
        scrollAway(grid, by);
        ASSERT_GT(grid->TopRow(), 1) << "the first row scrolled out of view";
        EXPECT_FALSE(editor->isVisible()) << "the scroll puts the editor away";
        EXPECT_EQ(grid->TextMatrix(1, c.col), before) << "a scroll alone writes nothing";
        EXPECT_EQ(grid->Row(), 1);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, grid.data()) << "the focus stays with the grid, not on "
                                      << (focus ? qPrintable(focus->objectName()) : "nothing");

        answers.assign(4, MsgBox::No);
        if (leave == LeaveBy::Key) QTest::keyClick(focus ? focus : grid.data(), Qt::Key_Down);
        else QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->rect().center());
        QTest::qWait(20);
        answers.clear();
        QStringList told;
        for (const MsgBox::Request& m : messages) told << m.text;
        EXPECT_EQ(told, QStringList()) << "nothing told";
        ASSERT_TRUE(grid) << "the window stays open";
        EXPECT_PRED2(sameFigure, grid->TextMatrix(1, c.col), QString::fromLatin1(c.typed)) << "the figure reaches its cell";
        if (editor && editor->isVisible()) {
            const QPoint corner = editor->mapToGlobal(QPoint(0, 0));
            const QPoint cell =
                grid->mapToGlobal(QPoint(Twips::toPixels(grid->CellLeft()), Twips::toPixels(grid->CellTop())));
            EXPECT_LE((corner - cell).manhattanLength(), 4) << "an editor shown stands on its cell";
        }
    }
};

// A click on the grid's blank part (past its last row or column) while a
// figure stands typed in a cell's editor is no click on a cell: the editor
// keeps the figure and the focus, and nothing is told. (The grid, taking the
// focus, entered the cell again and loaded the editor afresh from the cell:
// the figure was lost.)
TEST_F(ScrolledFigureCells, AFigureIsKeptByAClickOnTheGridsBlankPart) {
    MainWindowSession::ModalCloser closer;
    eachTypedCell(false, [&](const FigureCell& c, Typed& t) {
        QPointer<FlexGrid> grid = t.grid;
        QPointer<QWidget> editor = t.editor;
        QLineEdit* box = t.box;
        // The grid's bottom right corner, below its last row (the few rows a window opens with).
        const QRect view = grid->viewport()->rect();
        const QPoint blank = view.bottomRight() - QPoint(3, 3);
        messages.clear();
        answers.assign(4, MsgBox::No);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, blank);
        QTest::qWait(20);
        ASSERT_TRUE(grid && editor) << "the window stays open";
        QStringList told;
        for (const MsgBox::Request& m : messages) told << m.text;
        EXPECT_EQ(told, QStringList()) << "nothing told";
        const bool inEditor = editor->isVisible() && sameFigure(box->text(), QString::fromLatin1(c.typed));
        const bool inCell = sameFigure(grid->TextMatrix(1, c.col), QString::fromLatin1(c.typed));
        EXPECT_TRUE(inEditor || inCell) << "the figure is kept; the editor holds " << qPrintable(box->text());
        if (inEditor) {
            EXPECT_TRUE(box->hasFocus()) << "the editor keeps the focus";
        }
        answers.clear();
    });
}

// A figure typed, the grid scrolled until the cell is out of view and back
// until it shows again (its editor still put away), then the cell itself
// clicked, as a clerk goes on with it: the editor comes back onto its cell
// with the figure and the focus, and nothing is told. (The click entered the
// cell again and loaded the editor afresh from the cell: the figure was lost.)
TEST_F(ScrolledFigureCells, AFigureScrolledAwayAndBackIsKeptByAClickOnItsOwnCell) {
    MainWindowSession::ModalCloser closer;
    eachTypedCell(true, [&](const FigureCell& c, Typed& t) {
        QPointer<FlexGrid> grid = t.grid;
        QPointer<QWidget> editor = t.editor;
        const QString before = grid->TextMatrix(1, c.col);
        scrollAway(grid, ScrollBy::Wheel);
        ASSERT_GT(grid->TopRow(), 1) << "the first row scrolled out of view";
        ASSERT_FALSE(editor->isVisible()) << "the scroll puts the editor away";
        // Wheel turns the other way until the first row shows again.
        const QPoint at = grid->viewport()->rect().center();
        for (int i = 0; i < 40 && grid->TopRow() > 1; ++i) {
            QWheelEvent turn(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &turn);
            QTest::qWait(5);
        }
        ASSERT_EQ(grid->TopRow(), 1) << "the cell in view again";
        ASSERT_FALSE(editor->isVisible()) << "scrolling back shows no editor by itself";
        EXPECT_EQ(grid->TextMatrix(1, c.col), before) << "the scrolls write nothing";
        messages.clear();
        answers.assign(4, MsgBox::No);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellMiddle(grid, 1, c.col));
        QTest::qWait(20);
        answers.clear();
        ASSERT_TRUE(grid && editor) << "the window stays open";
        QStringList told;
        for (const MsgBox::Request& m : messages) told << m.text;
        EXPECT_EQ(told, QStringList()) << "nothing told";
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), c.col);
        const bool inEditor = editor->isVisible() && sameFigure(t.box->text(), QString::fromLatin1(c.typed));
        const bool inCell = sameFigure(grid->TextMatrix(1, c.col), QString::fromLatin1(c.typed));
        EXPECT_TRUE(inEditor || inCell) << "the figure is kept; the editor holds " << qPrintable(t.box->text())
                                        << ", the cell " << qPrintable(grid->TextMatrix(1, c.col));
        if (inEditor) {
            EXPECT_TRUE(t.box->hasFocus()) << "the editor takes the focus";
            const QPoint corner = editor->mapToGlobal(QPoint(0, 0));
            const QPoint cell =
                grid->mapToGlobal(QPoint(Twips::toPixels(grid->CellLeft()), Twips::toPixels(grid->CellTop())));
            EXPECT_LE((corner - cell).manhattanLength(), 4) << "the editor stands on its cell";
        }
    });
}

TEST_F(ScrolledFigureCells, AFigureScrolledAwayReachesItsCellWhenTheCellIsLeft) {
    MainWindowSession::ModalCloser closer;
    for (const FigureCell& c : kFigureCells)
        for (const LeaveBy leave : {LeaveBy::Key, LeaveBy::Click})
            for (const ScrollBy by : {ScrollBy::Wheel, ScrollBy::Bar}) {
                SCOPED_TRACE(cellName(c) + (by == ScrollBy::Wheel ? " wheel" : " scroll bar") +
                             (leave == LeaveBy::Key ? ", left by a key" : ", left by a click"));
                drive(c, by, leave);
            }
}
