#include "OnScreenWindows.h"

#include "libs/lookup/frmListProduct.h"
#include "platform/BCombo.h"
#include "platform/Settings.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "sales/frmnewsales.h"
#include "support/BooksCheck.h"
#include "core/stock/BatchLists.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QPushButton>
#include <QTreeView>

// The product pick list of the invoices' Product cell on a real X server: it
// opens on its cell wherever the window stands, its box takes the keys the
// user types, and once a product is taken the keys go on to the window's next
// editor.
namespace {

class ProductLookupOnScreen : public OnScreenWindows {
protected:
    void SetUp() override {
        OnScreenWindows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DeleteSetting(QStringLiteral("ProductList"));
        gConn.execute(QStringLiteral("DELETE FROM productbatch"));
        gConn.execute(QStringLiteral("DELETE FROM product"));
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('ABC', 'Abcin 10', 'G1'), "
                                     "('K10', 'Para 500', 'G1'), ('K11', 'Para', 'G1'), ('Z9', 'Zinc', 'G1')"));
        BooksCheck::standOpeningStock(gConn);
        BooksCheck::standRunningStock(gConn);
        sbLoadNameCaches(gConn);
    }

    static frmListProduct* lookup() { return frmListProduct::instance(); }

    void opensOnItsCell(const struct ItemWindow& inv);

    // The window the menu item opens, shown in the maximized main window: its
    // frame maximized, else moved to `at`, away from the main window's corner.
    void openFromMenu(const char* item, const char* window, bool maximized, QPoint at, QWidget*& w) {
        main->showMaximized();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 10'000));
        choose(QString::fromLatin1(item));
        XUser::waitFor([&] {
            for (QWidget* x : QApplication::allWidgets())
                if (x->objectName() == QLatin1String(window) && x->isVisible()) w = x;
            return w != nullptr;
        });
        ASSERT_NE(w, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        if (maximized) {
            frame->showMaximized();
            ASSERT_TRUE(XUser::waitFor([&] { return frame->isMaximized(); }));
        } else {
            frame->move(at);
        }
        QApplication::processEvents();
    }

    static QRect cellOnScreen(FlexGrid* g, int row, int col) {
        const QSize size(Twips::toPixels(g->ColWidth(col)), Twips::toPixels(g->RowHeight(row)));
        const QPoint middle = cellMiddle(g, row, col);
        return {g->viewport()->mapToGlobal(middle - QPoint(size.width() / 2, size.height() / 2)), size};
    }
};

struct ItemWindow {
    const char* item;
    const char* window;
    const char* grid;
    bool fromCodeBox;  // opened by Enter on the line's empty code box, else by a click on the Product cell
    const char* next;  // the editor the keys go on to once a product is taken (null: any of the window's)
    bool maximized = false;  // the window maximized in the main window
};

// The list opened on line 1 of the window: on its cell, its box taking the
// keys typed ("k1", Down, Enter), the product taken to the line and the keys
// going on to the window.
void ProductLookupOnScreen::opensOnItsCell(const ItemWindow& inv) {
    const int codeCol = 2, nameCol = 3;  // every one of them
    {
        SCOPED_TRACE(std::string(inv.item) + (inv.maximized ? " maximized" : ""));
        QWidget* w = nullptr;
        openFromMenu(inv.item, inv.window, inv.maximized, QPoint(120, 70), w);
        if (HasFatalFailure()) return;
        auto* g = w->findChild<FlexGrid*>(QString::fromLatin1(inv.grid));
        ASSERT_NE(g, nullptr);
        QRect cell;
        QPoint opened;
        bool boxFocused = false, enabled = false;
        QString typed, moved;
        WhileModal user([] { return lookup()->isVisible(); },
                        {[&] {
                            boxFocused = XUser::waitFor([] { return lookup()->txtProduct->hasFocus(); });
                            enabled = lookup()->txtProduct->isEnabled() && lookup()->LVProductCode->isEnabled();
                            opened = lookup()->geometry().topLeft();
                            cell = cellOnScreen(g, 1, nameCol);
                            ASSERT_TRUE(XUser::type(QStringLiteral("k1")));
                            XUser::waitFor([] { return lookup()->txtProduct->text() == QLatin1String("K10"); });
                            typed = lookup()->txtProduct->text();
                            ASSERT_TRUE(XUser::key(QStringLiteral("Down")));
                            XUser::waitFor([] { return lookup()->txtProduct->text() == QLatin1String("K11"); });
                            moved = lookup()->txtProduct->text();
                            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
                        }});
        if (inv.fromCodeBox) {
            ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, codeCol)));
            auto* box = w->findChild<QLineEdit*>(QStringLiteral("TxtCode"));
            ASSERT_TRUE(XUser::waitFor([&] { return box && box->hasFocus(); })) << "the code box has the focus";
            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
        } else {
            ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, nameCol)));
        }
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 1 && !lookup()->isVisible(); }))
            << "the list opened and closed";
        EXPECT_TRUE(boxFocused) << "the list's box has the focus";
        EXPECT_TRUE(enabled) << "the list is greyed";
        EXPECT_LE(std::abs(opened.x() - cell.left()), 2) << opened.x() << " against " << cell.left();
        EXPECT_GE(opened.y(), cell.top() - 4) << "on or under the cell";
        EXPECT_LE(opened.y(), cell.bottom() + 2) << opened.y() << " against " << cell.top() << ".." << cell.bottom();
        EXPECT_EQ(typed, "K10") << "the typed keys reach the list's box";
        EXPECT_EQ(moved, "K11");
        EXPECT_EQ(g->TextMatrix(1, codeCol), "K11");
        EXPECT_EQ(g->TextMatrix(1, nameCol), "Para");
        // The window is active again and its next editor takes the keys.
        QWidget* next = inv.next ? w->findChild<QWidget*>(QString::fromLatin1(inv.next)) : w;
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(XUser::waitFor([&] {
            QWidget* f = QApplication::focusWidget();
            return f && f != g && (f == next || next->isAncestorOf(f));
        })) << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(user.showings(), 1) << "the list opened again";
        closeEveryWindow();
    }
}

TEST_F(ProductLookupOnScreen, TheListOpensOnItsCellTakesTheKeysAndHandsThemOn) {
    const ItemWindow windows[] = {
        {"mnuSalesInvoice", "frmnewsales", "flxProd", true, "bcBatch"},
        {"mnuSalesReturns", "frmnewsales", "flxProd", true, "bcBatch"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", false, "bcBatch"},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice", "flxProd", false, "bcBatch"},
        {"mnuStockTrans", "frmStockTransfer", "flxProduct", false, "bcBatch"},
        {"mnuDamage", "frmDamage", "flxProduct", false, nullptr},
        {"mnuOpStk", "frmOS", "flxProduct", false, nullptr},
        {"mnuMaterialRcpt", "frmMR", "flxProduct", false, nullptr},
        {"mnuDeliveryNote", "frmDeliveryNote", "flxProduct", false, nullptr},
    };
    for (const ItemWindow& inv : windows) {
        opensOnItsCell(inv);
        if (HasFatalFailure()) return;
    }
}

// The counter window stands maximized, in a frame without a title bar or
// border: the fixed offsets that stand for them would open its list 26 pixels
// below the Product cell and 5 to its right.
TEST_F(ProductLookupOnScreen, TheCounterSalesListOpensOnItsProductCell) {
    opensOnItsCell({"MnuCounterSales", "frmCounterSales", "flxProduct", false, nullptr});
}

// The list a browse button opens for a box (the ledger statement's and the
// account balances' ledger, the sales report's product):
// on the box, wherever the window stands (maximized too), their box
// taking the keys, and Enter handing the name to the window's box.
TEST_F(ProductLookupOnScreen, TheListABrowseButtonOpensOpensOnItsBox) {
    gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'RM1'"));
    gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) "
                                 "VALUES ('RM1', 'Ravi Medicals', 9, 0)"));
    BooksCheck::standRunningBalances(gConn);
    sbLoadNameCaches(gConn);
    const struct {
        const char* item;
        const char* window;
        const char* box;
        const char* option;  // the choice that brings the box and its button on
        bool ledgers;
        const char* typed;
        const char* taken;
        bool maximized = false;  // the window maximized in the main window
        int tab = -1;            // the page of "stOption" the option stands on
    } windows[] = {
        {"mnuLedger", "frmGL", "txtLedger", "optLedger", true, "ravi", "Ravi Medicals"},
        {"mnuLedger", "frmGL", "txtLedger", "optLedger", true, "ravi", "Ravi Medicals", true},
        {"mnuAccountBalances", "frmBalances", "txtLedger", "optLedger", true, "ravi", "Ravi Medicals"},
        {"mnuAccountBalances", "frmBalances", "txtLedger", "optLedger", true, "ravi", "Ravi Medicals", true},
        {"mnuSalesReport1", "frmRptSales", "txtProduct", "optProdSingle", false, "zin", "Zinc", false, 2},
        {"mnuSalesReport1", "frmRptSales", "txtProduct", "optProdSingle", false, "zin", "Zinc", true, 2},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(std::string(c.item) + (c.maximized ? " maximized" : ""));
        QWidget* w = nullptr;
        openFromMenu(c.item, c.window, c.maximized, QPoint(150, 60), w);
        if (HasFatalFailure()) return;
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        auto* browse = w->findChild<QPushButton*>(QStringLiteral("cmdBrowse"));
        ASSERT_TRUE(box && browse);
        if (c.tab >= 0) {
            auto* pages = w->findChild<QTabWidget*>(QStringLiteral("stOption"));
            ASSERT_NE(pages, nullptr);
            pages->setCurrentIndex(c.tab);
        }
        auto* option = w->findChild<QWidget*>(QString::fromLatin1(c.option));
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(XUser::waitFor([&] { return option->isVisible(); }));
        ASSERT_TRUE(XUser::click(option, QPoint(6, option->height() / 2)));
        ASSERT_TRUE(XUser::waitFor([&] { return browse->isVisible() && browse->isEnabled(); }));
        QRect at;
        QPoint opened;
        bool focused = false;
        QString typed;
        WhileModal user([] { return lookup()->isVisible(); },
                        {[&] {
                            QLineEdit* own = c.ledgers ? lookup()->txtLedger : lookup()->txtProduct;
                            focused = XUser::waitFor([&] { return own->hasFocus(); });
                            opened = lookup()->geometry().topLeft();
                            at = onScreen(box);
                            ASSERT_TRUE(XUser::type(QString::fromLatin1(c.typed)));
                            XUser::waitFor([&] { return own->text().size() > 1; });
                            typed = own->text();
                            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
                        }});
        ASSERT_TRUE(XUser::click(browse, browse->rect().center()));
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 1 && !lookup()->isVisible(); }))
            << "the list opened and closed";
        EXPECT_TRUE(focused) << "the list's box has the focus";
        EXPECT_LE(std::abs(opened.x() - at.left()), 2) << opened.x() << " against " << at.left();
        EXPECT_GE(opened.y(), at.top() - 4) << "on or under the box";
        EXPECT_LE(opened.y(), at.bottom() + 2) << opened.y() << " against " << at.top() << ".." << at.bottom();
        EXPECT_FALSE(typed.isEmpty());
        EXPECT_TRUE(XUser::waitFor([&] { return box->text() == QLatin1String(c.taken); })) << box->text().toStdString();
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

// The ledger list of the invoices' adjustment grids (additions and
// deductions): on the Account cell of the line clicked, the window framed or
// maximized, its box taking the
// keys, Enter handing the name to the cell.
TEST_F(ProductLookupOnScreen, TheLedgerListOfTheAdjustmentGridsOpensOnItsCell) {
    gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'RM1'"));
    gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) "
                                 "VALUES ('RM1', 'Ravi Medicals', 9, 0)"));
    BooksCheck::standRunningBalances(gConn);
    sbLoadNameCaches(gConn);
    const struct {
        const char* item;
        const char* window;
        int col;
        bool maximized = false;  // the window maximized in the main window
    } windows[] = {
        {"mnuSalesInvoice", "frmnewsales", 3},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", 3},
        {"mnuSalesInvoice", "frmnewsales", 3, true},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", 3, true},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(std::string(c.item) + (c.maximized ? " maximized" : ""));
        QWidget* w = nullptr;
        openFromMenu(c.item, c.window, c.maximized, QPoint(100, 50), w);
        if (HasFatalFailure()) return;
        auto* g = w->findChild<FlexGrid*>(QStringLiteral("flxadjust"));
        ASSERT_NE(g, nullptr);
        // The page holding the grid brought to the front.
        for (QWidget* p = g; p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(g)) tabs->setCurrentIndex(i);
                break;
            }
        QApplication::processEvents();
        ASSERT_TRUE(XUser::waitFor([&] { return g->isVisible(); }));
        QRect cell;
        QPoint opened;
        bool focused = false;
        QString typed;
        WhileModal user([] { return lookup()->isVisible(); },
                        {[&] {
                            focused = XUser::waitFor([] { return lookup()->txtLedger->hasFocus(); });
                            opened = lookup()->geometry().topLeft();
                            cell = cellOnScreen(g, g->Row(), c.col);
                            ASSERT_TRUE(XUser::type(QStringLiteral("ravi")));
                            XUser::waitFor([] { return lookup()->txtLedger->text() == QLatin1String("Ravi Medicals"); });
                            typed = lookup()->txtLedger->text();
                            ASSERT_TRUE(XUser::key(QStringLiteral("Return")));
                        }});
        ASSERT_TRUE(XUser::click(g->viewport(), cellMiddle(g, 1, c.col)));
        ASSERT_TRUE(XUser::waitFor([&] { return user.showings() >= 1 && !lookup()->isVisible(); }))
            << "the list opened and closed";
        EXPECT_TRUE(focused) << "the list's box has the focus";
        EXPECT_LE(std::abs(opened.x() - cell.left()), 2) << opened.x() << " against " << cell.left();
        EXPECT_GE(opened.y(), cell.top() - 4) << "on or under the cell";
        EXPECT_LE(opened.y(), cell.bottom() + 2) << opened.y() << " against " << cell.top() << ".." << cell.bottom();
        EXPECT_EQ(typed, "Ravi Medicals");
        EXPECT_EQ(g->TextMatrix(1, c.col), "Ravi Medicals");
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

// A window maximized in the main window loses its frame's title bar and
// border: counted all the same, they would open its list 25 pixels below its
// cell, over the next line, and 5 to its right.
TEST_F(ProductLookupOnScreen, TheListOfAMaximizedWindowOpensOnItsCell) {
    const ItemWindow windows[] = {
        {"mnuSalesInvoice", "frmnewsales", "flxProd", true, "bcBatch", true},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "flxProd", false, "bcBatch", true},
        {"mnuStockTrans", "frmStockTransfer", "flxProduct", false, "bcBatch", true},
        {"mnuDamage", "frmDamage", "flxProduct", false, nullptr, true},
    };
    for (const ItemWindow& inv : windows) {
        opensOnItsCell(inv);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
