#include "ProgramFixture.h"

#include "../support/BooksCheck.h"

#include "support/Restore.h"

#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "core/ui/UnsavedEntries.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include "platform/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The stock vouchers, the delivery note, the older purchase return, the
// counter bill and the point of sale work a line out of its quantity and rate
// as the clerk types them. Each figure keeps within its own box's limit, and
// still a quantity of two thousand million at a rate of ten thousand million
// comes to an amount no document holds (past the amount columns, past what the
// program works out): the figure is refused at its cell, naming it, by Enter
// and by Save, the editor keeping the figure and the focus, and no cell or
// total shows a wrapped amount. The point of sale takes its line in boxes above
// its grid: its amount box shows nothing for such a figure.
namespace {

class FiguresPastADocument : public ProgramWindows {
protected:
    void TearDown() override {
        closeEveryWindow();
        ProgramWindows::TearDown();
    }
    static int column(const FlexGrid* grid, std::initializer_list<const char*> captions) {
        for (const char* caption : captions)
            for (int c = 0; c < grid->Cols(); ++c)
                if (grid->TextMatrix(0, c).trimmed() == QLatin1String(caption)) return c;
        return -1;
    }
    static QString headers(const FlexGrid* grid) {
        QStringList h;
        for (int c = 0; c < grid->Cols(); ++c) h << grid->TextMatrix(0, c).trimmed();
        return h.join(QLatin1Char('|'));
    }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : messages) t << m.text;
        return t;
    }
};

TEST_F(FiguresPastADocument, AFigurePastWhatADocumentHoldsIsRefusedAtItsCell) {
    const struct {
        const char* window;
        bool quantity;     // the quantity typed (else the rate)
        const char* editor;
        const char* stood; // the other figure of the line, stood in its cell
        const char* typed;
        const char* grid = "flxProduct";
        const char* total = "lblNetAmt";
        // The line typed in the boxes of an entry line above the grid (the
        // product's code typed first, the other figure stood in its box).
        bool entryLine = false;
        const char* batch = "B1";  // the line's batch (one not on file opens its rate cell)
    } cases[] = {
        {"frmMR", true, "TxtQty", "9999999999", "2147483647"},
        {"frmDamage", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmExcess", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmShortage", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmStockTransfer", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmInwardFlow", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmOutwardFlow", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmDeliveryNote", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmPurchaseReturn", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmPurchaseReturn", false, "txtPurrate", "100000", "9999999999"},
        {"frmOS", true, "TxtQty", "9999999999.00", "2147483647"},
        {"frmCounterSales", true, "TxtQty", "9999999999", "2147483647"},
        {"frmCounterSales", false, "TxtRate", "100000", "9999999999"},
        {"frmPOS", true, "TxtQty", "9999999999.00", "2147483647", "flxProd", "LblGrantTotal", true},
        {"frmPOS", false, "TxtRate", "100000", "9999999999", "flxProd", "LblGrantTotal", true},
        {"frmOS", false, "TxtRate", "9999999999", "9999999999.37", "flxProduct", "lblNetAmt", false, "B9"},
    };
    Restore<bool> keepRateEdit(gRateEdit);
    gRateEdit = true;  // the counter's rate cell takes a rate
    // P1/B1 on file at the dearest rate the rate boxes take, with stock enough.
    gConn.execute("INSERT IGNORE INTO productgroup (GpCode, GpName) VALUES ('1', 'Group 1')");
    gConn.execute("INSERT IGNORE INTO product (pCode, pName, GpCode, stock, Category) VALUES ('P1', 'Name of P1', "
                  "'1', 3000000000, 0)");
    gConn.execute("INSERT IGNORE INTO productbatch (pcode, batchcode, expirydate, Stock, status, cf, MRP, PTR, salesrate, "
                  "purrate, Packing) VALUES ('P1', 'B1', '2030-12-31', 3000000000, 1, 1, 9999999999, 9999999999, "
                  "9999999999, 9999999999, 'Single')");
    // The stock as an opening-stock movement: no voucher could hold it at these rates.
    BooksCheck::standOpeningStock(gConn);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.quantity ? " qty " : " rate ") + c.typed);
        QWidget* w = WindowRegistry::window(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        if (!w->isWindow()) w->setParent(main, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        FormAccess::ensureLoaded(w);
        w->setProperty("menuId", 500);
        w->show();
        QApplication::setActiveWindow(w);
        QTest::qWait(10);
        auto* grid = w->findChild<FlexGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        const int qty = column(grid, {"Qty"}), rate = column(grid, {"Rate", "PurRate"}),
                  batch = column(grid, {"Batch"});
        ASSERT_TRUE(qty > 0 && rate > 0 && batch > 0) << headers(grid).toStdString();
        const int col = c.quantity ? qty : rate;
        if (c.entryLine) {
            // P1 typed into the code box, its batch and rate taken; the other figure stood in its box.
            auto* code = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
            ASSERT_NE(code, nullptr);
            code->setFocus();
            QTest::keyClicks(code, QStringLiteral("P1"));
            QTest::keyClick(code, Qt::Key_Return);
            QTest::qWait(10);
            auto* other = w->findChild<QLineEdit*>(QLatin1String(c.quantity ? "TxtRate" : "TxtQty"));
            ASSERT_NE(other, nullptr);
            other->setText(QString::fromLatin1(c.stood));
        } else {
            // A line of P1/B1 whose other figure stands in its cell.
            grid->setTextMatrix(1, 2, QStringLiteral("P1"));
            grid->setTextMatrix(1, 3, QStringLiteral("Name of P1"));
            grid->setTextMatrix(1, batch, QString::fromLatin1(c.batch));
            grid->setTextMatrix(1, c.quantity ? rate : qty, QString::fromLatin1(c.stood));
        }
        const auto* total = w->findChild<QLabel*>(QString::fromLatin1(c.total));
        ASSERT_NE(total, nullptr);
        const auto shown = [&] {
            QStringList s;
            for (int r = 1; r < grid->Rows(); ++r)
                for (int k = 2; k < grid->Cols(); ++k) s << grid->TextMatrix(r, k);
            return s.join(QLatin1Char('|')) + QLatin1Char('#') + total->text();
        };
        if (!c.entryLine) {
            grid->setFocus();
            grid->setRow(1);
            grid->setCol(col);
            QTest::qWait(10);
        }
        auto* editor = w->findChild<QWidget*>(QString::fromLatin1(c.editor));
        if (!editor || !editor->isVisible()) {
            ADD_FAILURE() << "no editor over column " << col << " of " << headers(grid).toStdString();
            closeEveryWindow();
            continue;
        }
        // The line as entering the cell left it (the batch's figures filled in).
        const QString before = shown();
        const QString refusal = grid->TextMatrix(0, col).trimmed() + QLatin1Char(' ') + QLatin1String(c.typed) +
                                QStringLiteral(" makes an amount larger than a document can hold.");
        messages.clear();
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit) edit = editor->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        const auto holdsFocus = [editor] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == editor || editor->isAncestorOf(f));
        };
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_EQ(texts(), QStringList{refusal});
        EXPECT_TRUE(editor->isVisible()) << "the editor keeps the cell";
        if (!c.entryLine) {
            EXPECT_EQ(grid->Col(), col);
        }
        EXPECT_TRUE(holdsFocus()) << "the editor keeps the focus";
        EXPECT_EQ(shown(), before) << "nothing reaches the line or the totals";
        if (c.entryLine) {
            const auto* amount = w->findChild<QLineEdit*>(QStringLiteral("TxtAmount"));
            ASSERT_NE(amount, nullptr);
            EXPECT_EQ(amount->text(), QString()) << "no amount a document cannot hold";
        }

        // Save refuses it again and writes nothing.
        messages.clear();
        auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
        ASSERT_NE(save, nullptr);
        save->setEnabled(true);
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::qWait(10);
        // (A rate box shows its figure formatted once the focus has left it.)
        const QString again = grid->TextMatrix(0, col).trimmed() + QLatin1Char(' ') + edit->text().trimmed() +
                              QStringLiteral(" makes an amount larger than a document can hold.");
        EXPECT_EQ(texts(), QStringList{again});
        EXPECT_EQ(Money::fromLeadingNumber(edit->text()), Money::fromLeadingNumber(QString::fromLatin1(c.typed)));
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster")).toInt(), 0);
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM CounterSales")).toInt(), 0);
        EXPECT_EQ(shown(), before);
        closeEveryWindow();
    }
}

// However a number editor of a grid is left, a figure its keys refuse (past
// the editor's limit, or making an amount no document holds) is refused as
// Enter refuses it: a click on another cell of the grid, Tab and Save each tell
// it once (and so does the save that closing the window and Yes to saving its
// entries runs, last), and the grid stays on the cell, the editor over it with the figure
// typed and the focus; the cell keeps what it held and nothing is saved.
TEST_F(FiguresPastADocument, AFigureTheKeysRefuseIsRefusedHoweverTheEditorIsLeft) {
    struct Case {
        const char* item;  // the menu item opening the window (none: shown on its own)
        const char* window;
        const char* grid;
        const char* editor;
        const char* caption;  // the editor's column
        const char* typed;
        // The line's cells the test stands, by caption (the code and name of P1 first, where the grid holds products).
        std::initializer_list<std::pair<const char*, const char*>> stood = {{"Batch", "B1"}};
        const char* message = "Value entered is outside the permited limit";
    };
    const Case cases[] = {
        // The voucher entry frame's windows.
        {nullptr, "frmOS", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmOS", "flxProduct", "TxtRate", "Rate", "99999999999", {{"Batch", "B9"}}},
        {nullptr, "frmOS", "flxProduct", "txtMRP", "MRP", "99999999999", {{"Batch", "B9"}}},
        {nullptr, "frmOS", "flxProduct", "txtSRate", "SalesRate", "99999999999", {{"Batch", "B9"}}},
        {nullptr, "frmOS", "flxProduct", "txtCf", "CF", "9999999999", {{"Batch", "B9"}}},
        {nullptr, "frmOS", "flxProduct", "TxtQty", "Qty", "2147483647", {{"Batch", "B9"}, {"Rate", "9999999999"}},
         "Qty 2147483647 makes an amount larger than a document can hold."},
        {nullptr, "frmDamage", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmExcess", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmShortage", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmStockTransfer", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmMR", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmInwardFlow", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmOutwardFlow", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmDeliveryNote", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmPurchaseReturn", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmPurchaseReturn", "flxProduct", "txtPurrate", "PurRate", "99999999999"},
        {nullptr, "frmPurchaseReturn", "flxProduct", "TxtQty", "Qty", "2147483647",
         {{"Batch", "B1"}, {"PurRate", "9999999999"}}, "Qty 2147483647 makes an amount larger than a document can hold."},
        {nullptr, "frmSalesInvoice", "flxProduct", "TxtQty", "Qty", "9999999999"},
        {nullptr, "frmSalesInvoice", "flxProduct", "TxtRate", "Rate", "99999999999"},
        {nullptr, "frmSalesEstimation", "flxProduct", "TxtQty", "Qty", "9999999999"},
        // The counter's own grid.
        {nullptr, "frmCounterSales", "flxProduct", "TxtQty", "Qty", "2147483647",
         {{"Batch", "B1"}, {"Rate", "9999999999"}}, "Qty 2147483647 makes an amount larger than a document can hold."},
        {nullptr, "frmCounterSales", "flxProduct", "TxtRate", "Rate", "9999999999",
         {{"Batch", "B1"}, {"Qty", "2147483647"}}, "Rate 9999999999 makes an amount larger than a document can hold."},
        // A discount past the whole line, refused by its keys as by any other leave.
        {nullptr, "frmCounterSales", "flxProduct", "txtDisc", "Disc", "50",
         {{"Batch", "B1"}, {"Qty", "3"}, {"Rate", "10.37"}}, "Disc 50.00 is more than the amount it is taken off (31.11)."},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", "Disc.", "50",
         {{"Batch", "B1"}, {"Qty", "3"}, {"PurRate", "10.37"}}, "Disc. 50.00 is more than the amount it is taken off (31.11)."},
        {"mnuSalesInvoice", "frmnewsales", "flxProd", "Ntxtqr", "Tot. Disc", "50",
         {{"Batch", "B1"}, {"Qty", "3"}, {"Rate", "10.37"}}, "Tot. Disc 50.00 is more than the amount it is taken off (31.11)."},
        // The sales and purchase invoices' own grids.
        {"mnuSalesInvoice", "frmnewsales", "flxProd", "Ntxtqr", "Qty", "2147483647",
         {{"Batch", "B1"}, {"Rate", "9999999999"}}, "Qty 2147483647 makes an amount larger than a document can hold."},
        {"mnuSalesInvoice", "frmnewsales", "flxProd", "cborate", "Rate", "9999999999",
         {{"Batch", "B1"}, {"Qty", "2147483647"}}, "Rate 9999999999 makes an amount larger than a document can hold."},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", "Qty", "2147483647",
         {{"Batch", "B1"}, {"PurRate", "9999999999"}}, "Qty 2147483647 makes an amount larger than a document can hold."},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", "ntxtcomn", "PurRate", "9999999999",
         {{"Batch", "B1"}, {"Qty", "2147483647"}}, "PurRate 9999999999 makes an amount larger than a document can hold."},
        // The account vouchers' amounts.
        {"mnuJournalEntry", "frmJourEntry", "flxJourEntry", "txtDebit", "Debit", "99999999999", {{"Account", "Cash"}}},
        {"mnuCashPayment", "frmCashPay", "flxCash", "txtAmt", "Amount", "99999999999", {{"Account", "Cash"}}},
    };
    MainWindowSession::ModalCloser closer;
    Restore<bool> keepRateEdit(gRateEdit);
    gRateEdit = true;  // the counter's rate cell takes a rate
    gConn.execute("INSERT IGNORE INTO productgroup (GpCode, GpName) VALUES ('1', 'Group 1')");
    gConn.execute("INSERT IGNORE INTO product (pCode, pName, GpCode, stock, Category) VALUES ('P1', 'Name of P1', '1', "
                  "3000000000, 0)");
    gConn.execute("INSERT IGNORE INTO productbatch (pcode, batchcode, expirydate, Stock, status, cf, MRP, PTR, "
                  "salesrate, purrate, Packing) VALUES ('P1', 'B1', '2030-12-31', 3000000000, 1, 1, 9999999999, "
                  "9999999999, 9999999999, 9999999999, 'Single')");
    // The stock as an opening-stock movement: no voucher could hold it at these rates.
    BooksCheck::standOpeningStock(gConn);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.editor + " " + c.typed);
        QPointer<QWidget> w = openWindow(c.item, c.window, 500);
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w->window());
        QTest::qWait(10);
        auto* grid = w->findChild<FlexGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        const int col = column(grid, {c.caption});
        ASSERT_GT(col, 0) << headers(grid).toStdString();
        if (column(grid, {"Code"}) == 2) {
            grid->setTextMatrix(1, 2, QStringLiteral("P1"));
            grid->setTextMatrix(1, 3, QStringLiteral("Name of P1"));
        }
        for (const auto& [caption, text] : c.stood) grid->setTextMatrix(1, column(grid, {caption}), QString::fromLatin1(text));
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(col);
        QTest::qWait(10);
        auto* editor = w->findChild<QWidget*>(QString::fromLatin1(c.editor));
        ASSERT_TRUE(editor && editor->isVisible()) << "no editor over column " << col << " of "
                                                   << headers(grid).toStdString();
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit) edit = editor->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        const QString before = grid->TextMatrix(1, col);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        ASSERT_EQ(edit->text(), QString::fromLatin1(c.typed));
        // Another cell of the row on screen: the code's, else the nearest one before the editor's.
        int other = -1;
        for (int k = col - 1; k >= grid->FixedCols() && other < 0; --k)
            if (grid->ColIsVisible(k) && grid->ColWidth(k) > 15) other = k;
        if (grid->ColIsVisible(2) && grid->ColWidth(2) > 15) other = 2;
        ASSERT_GE(other, 0);
        QPoint at(-1, -1);
        QWidget* view = grid->viewport();
        for (int y = 1; y < view->height() && at.x() < 0; y += 3)
            for (int x = 1; x < view->width() && at.x() < 0; x += 3)
                if (grid->cellAt(QPoint(x, y) + view->geometry().topLeft()) == QPoint(other, 1)) at = QPoint(x + 3, y + 3);
        ASSERT_GE(at.x(), 0) << "cell " << other << " of row 1 is not on screen";
        const auto holdsFocus = [editor] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == editor || editor->isAncestorOf(f));
        };
        const auto refusedWhereItStands = [&](const char* how) {
            SCOPED_TRACE(how);
            EXPECT_EQ(texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(editor->isVisible()) << "the editor keeps its cell";
            EXPECT_EQ(grid->Row(), 1);
            EXPECT_EQ(grid->Col(), col);
            const QPoint corner = editor->mapTo(w->window(), QPoint(0, 0));
            const QPoint cell = grid->mapTo(w->window(), QPoint(Twips::toPixels(grid->CellLeft()),
                                                                Twips::toPixels(grid->CellTop())));
            EXPECT_LE((corner - cell).manhattanLength(), 4) << "the editor stands on its cell";
            EXPECT_TRUE(QTest::qWaitFor(holdsFocus, 1000)) << "and the focus";
            EXPECT_EQ(Money::fromLeadingNumber(edit->text()), Money::fromLeadingNumber(QString::fromLatin1(c.typed)));
            EXPECT_EQ(grid->TextMatrix(1, col), before) << "the cell keeps what it held";
            messages.clear();
        };
        messages.clear();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::qWait(20);
        refusedWhereItStands("left by a click on another cell");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
        refusedWhereItStands("left by Tab");
        auto* save = w->findChild<QPushButton*>(QStringLiteral("CmdSave"));
        ASSERT_NE(save, nullptr);
        save->setEnabled(true);
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::qWait(20);
        refusedWhereItStands("left by Save");
        // Closed, and Yes to saving the entries: the save refuses it in the same words, and the window stays.
        EXPECT_TRUE(UnsavedEntries::isWatched(w));
        if (UnsavedEntries::isWatched(w)) {
            answers = {MsgBox::Yes};
            Forms::container(w)->close();
            QTest::qWait(20);
            answers.clear();
            ASSERT_TRUE(w && w->isVisible()) << "the window stays";
            // The save tells the refused figure before anything else it checks or asks.
            ASSERT_FALSE(texts().isEmpty());
            EXPECT_EQ(texts().first(), UnsavedEntries::questionText(w->windowTitle()));
            messages.erase(messages.begin());
            refusedWhereItStands("left by closing and saving");
        }
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionMaster")).toInt(), 0);
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM CounterSales")).toInt(), 0);
        EXPECT_EQ(gConn.scalar(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger")).toInt(), 0);
        closeEveryWindow();
    }
}

}  // namespace
