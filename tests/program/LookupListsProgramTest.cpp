#include "ProgramFixture.h"

#include "../support/BooksCheck.h"
#include "../support/ModalWindows.h"
#include "../support/ScrolledGrid.h"

#include "accounts/AccountVoucherWindow.h"
#include "core/state/ProgramState.h"
#include "core/hooks/LookupList.h"
#include "core/stock/BatchLists.h"
#include "libs/lookup/LookupListModel.h"
#include "libs/lookup/frmListProduct.h"
#include "platform/FlexGrid.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "sales/frmnewsales.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

// The product and ledger pick lists as a user meets them in the windows that
// open them: the sales and purchase invoices' Product cell and the account
// vouchers' Account cell. What the list shows, where, how its keys and mouse
// move it, and what it hands back to the cell.
namespace {

frmListProduct* lookup() { return frmListProduct::instance(); }

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, k, m);
    QCoreApplication::processEvents();
}

// What the product list showed a user: its rows in the order shown, its
// captions, the highlighted row's first column, the box.
struct Seen {
    QStringList rows;  // first column of each row shown, top to bottom
    QStringList captions;
    QString highlighted;
    QString box;
    QString boxSelected;
    int caret = -1;
    bool boxFocused = false;
    bool productSide = false;
    QPoint topLeft;
};

Seen seeProducts() {
    frmListProduct* f = lookup();
    Seen s;
    QAbstractItemModel* m = f->LVProductCode->model();
    for (int r = 0; r < m->rowCount(); ++r) s.rows << m->index(r, 0).data().toString();
    for (int c = 0; c < m->columnCount(); ++c) s.captions << m->headerData(c, Qt::Horizontal).toString();
    const QModelIndex cur = f->LVProductCode->currentIndex();
    s.highlighted = cur.isValid() ? m->index(cur.row(), 0).data().toString() : QString();
    s.box = f->txtProduct->text();
    s.boxSelected = f->txtProduct->selectedText();
    s.caret = f->txtProduct->cursorPosition();
    s.boxFocused = f->txtProduct->hasFocus();
    s.productSide = f->fraProduct->isVisible() && !f->fraLedger->isVisible();
    s.topLeft = f->geometry().topLeft();
    return s;
}

class LookupListsInWindows : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        if (HasFatalFailure()) return;
        DeleteSetting(QStringLiteral("ProductList"));
        DeleteSetting(QStringLiteral("AccountList"));
        gConn.execute(QStringLiteral("DELETE FROM productbatch"));
        gConn.execute(QStringLiteral("DELETE FROM product"));
        // Two codes that begin alike in either letter case; names that begin others.
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('ABC', 'Abcin 10', 'G1'), "
                                     "('abd', 'Abdol', 'G1'), ('K10', 'Para 500', 'G1'), ('K11', 'Para', 'G1'), "
                                     "('T1', 'Twice Held', 'G1'), ('T2', 'Twice Held Too', 'G1'), ('Z9', 'Zinc', 'G1')"));
        gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode IN ('LQ1', 'LQ2', 'LQ3')"));
        gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                                     "('LQ1', 'Ravi Medicals', 9, 1250.5), ('LQ2', 'Rao Agencies', 9, -75), "
                                     "('LQ3', 'Raman Stores', 9, 0)"));
        BooksCheck::standOpeningBalances(gConn);  // the balances as their opening amounts
        BooksCheck::standOpeningStock(gConn);
        BooksCheck::standRunningStock(gConn);
        sbLoadNameCaches(gConn);
    }
    void TearDown() override {
        if (lookup()->isVisible()) {
            ADD_FAILURE() << "the look-up list was left open";
            lookup()->done(QDialog::Rejected);
        }
        closeEveryWindow();
        DeleteSetting(QStringLiteral("ProductList"));
        ProgramWindows::TearDown();
    }

    template <typename W>
    W* open(const char* item) {
        choose(QString::fromLatin1(item));
        for (QMdiSubWindow* f : children())
            if (auto* w = qobject_cast<W*>(f->widget()); w && f->isVisible()) return w;
        ADD_FAILURE() << item << " opened no window";
        return nullptr;
    }
};

// The product list opened by Enter on a line's empty code box (the sales
// invoice) or on its Product cell (the purchase invoice).
struct ProductWindowCase {
    const char* item;
    std::function<void(QWidget*)> openList;  // the user's step that opens the list
    std::function<FlexGrid*(QWidget*)> grid;
    int codeCol;
    int nameCol;
};

const ProductWindowCase kProductWindows[] = {
    {"mnuSalesInvoice",
     [](QWidget* w) {
         auto* s = static_cast<frmnewsales*>(w);
         s->TxtCode->setFocus();
         key(s->TxtCode, Qt::Key_Return);
     },
     [](QWidget* w) { return static_cast<frmnewsales*>(w)->flxProd; }, frmnewsales::colCode, frmnewsales::colProduct},
    {"mnuPurchaseInvoice",
     [](QWidget* w) {
         auto* p = static_cast<frmNewPurchaseInvoice*>(w);
         p->flxProd->setRow(1);
         p->flxProd->setCol(3);
     },
     [](QWidget* w) { return static_cast<frmNewPurchaseInvoice*>(w)->flxProd; }, 2, 3},
};

// The user's keys in the open list, what the list then shows and what the
// line's cells take once it closes.
struct KeysCase {
    const char* what;
    std::function<void()> keys;  // ends with Enter, Esc or a double click
    const char* box;             // the box before the list closed
    const char* selected;        // its selected part
    const char* highlighted;
    const char* code;  // the line's Code and Product cells afterwards
    const char* name;
};

QTreeView* productView() { return lookup()->LVProductCode; }
QPoint rowPoint(int row) { return productView()->visualRect(productView()->model()->index(row, 1)).center(); }
void typed(const char* text) {
    for (const char* c = text; *c; ++c) {
        QTest::keyClick(lookup()->txtProduct, *c);
        QCoreApplication::processEvents();
    }
}

const KeysCase kKeys[] = {
    {"the first row as the list opens", [] {}, "ABC", "ABC", "ABC", "ABC", "Abcin 10"},
    {"typed ab: the first row it begins", [] { typed("ab"); }, "ABC", "C", "ABC", "ABC", "Abcin 10"},
    {"typed abd, letter case aside", [] { typed("abd"); }, "abd", "", "abd", "abd", "Abdol"},
    {"typed k1 then Down", [] { typed("k1"); key(lookup()->txtProduct, Qt::Key_Down); }, "K11", "K11", "K11", "K11",
     "Para"},
    {"Down twice then Up", [] {
         key(lookup()->txtProduct, Qt::Key_Down);
         key(lookup()->txtProduct, Qt::Key_Down);
         key(lookup()->txtProduct, Qt::Key_Up);
     }, "abd", "abd", "abd", "abd", "Abdol"},
    {"Up on the first row", [] { key(lookup()->txtProduct, Qt::Key_Up); }, "ABC", "ABC", "ABC", "ABC", "Abcin 10"},
    {"Down on the last row", [] {
         typed("z");
         key(lookup()->txtProduct, Qt::Key_Down);
     }, "Z9", "9", "Z9", "Z9", "Zinc"},
    {"a text no row begins", [] { typed("kq"); }, "Kq", "", "K10", "K10", "Para 500"},
    {"the typed text taken back with Backspace", [] {
         typed("t");
         key(lookup()->txtProduct, Qt::Key_Backspace);
     }, "T", "", "T1", "T1", "Twice Held"},
    {"Page Down in the box", [] { key(lookup()->txtProduct, Qt::Key_PageDown); }, "ABC", "ABC", "ABC", "ABC",
     "Abcin 10"},
    {"a click on a row", [] { QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, rowPoint(3)); }, "K11",
     "", "K11", "K11", "Para"},
    {"the second of a name another begins", [] {
         typed("t");
         key(lookup()->txtProduct, Qt::Key_Down);
     }, "T2", "T2", "T2", "T2", "Twice Held Too"},
};

}  // namespace

// Opened on an empty line, the product list shows every product in code
// order under the cell, the first one highlighted and in its box; the keys
// typed there move it as the case says, and Enter hands the highlighted
// product's code and name to the line.
TEST_F(LookupListsInWindows, TheProductListsKeysAndWhatEnterHandsTheLine) {
    for (const ProductWindowCase& win : kProductWindows) {
        for (const KeysCase& c : kKeys) {
            SCOPED_TRACE(std::string(win.item) + ": " + c.what);
            QWidget* w = open<QWidget>(win.item);
            ASSERT_NE(w, nullptr);
            FlexGrid* g = win.grid(w);
            Seen opened, closing;
            bool shown = false;
            whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
                shown = true;
                opened = seeProducts();
                c.keys();
                closing = seeProducts();
                if (lookup()->isVisible()) key(lookup()->txtProduct, Qt::Key_Return);
            });
            win.openList(w);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
            EXPECT_TRUE(opened.productSide);
            EXPECT_EQ(opened.rows, (QStringList{"ABC", "abd", "K10", "K11", "T1", "T2", "Z9"}));
            EXPECT_EQ(opened.captions, (QStringList{frmListProduct::kCodeCaption, frmListProduct::kNameCaption}));
            EXPECT_EQ(opened.highlighted, "ABC");
            EXPECT_EQ(opened.box, "ABC");
            EXPECT_EQ(opened.boxSelected, "ABC");
            EXPECT_EQ(closing.box, c.box);
            EXPECT_EQ(closing.boxSelected, c.selected);
            if (QString::fromLatin1(c.selected).isEmpty()) {
                EXPECT_EQ(closing.caret, int(strlen(c.box))) << "the caret after what was typed";
            }
            EXPECT_EQ(closing.highlighted, c.highlighted);
            EXPECT_EQ(g->TextMatrix(1, win.codeCol), c.code);
            EXPECT_EQ(g->TextMatrix(1, win.nameCol), c.name);
            closeEveryWindow();
            if (HasFatalFailure()) return;
        }
    }
}

// Esc leaves the line as it was; a double click takes the row under the
// mouse; an emptied box hands back the code alone.
TEST_F(LookupListsInWindows, EscADoubleClickAndAnEmptiedBox) {
    const struct {
        const char* what;
        std::function<void()> act;  // in the shown list
        const char* code;
        const char* name;
    } cases[] = {
        {"Esc: nothing taken",
         [&] {
             typed("k");
             key(lookup()->txtProduct, Qt::Key_Escape);
         },
         "", ""},
        {"a double click takes the row under the mouse, whatever the highlight",
         [&] {
             typed("ab");
             QTest::mouseClick(productView()->viewport(), Qt::LeftButton, {}, rowPoint(5));
             QTest::mouseDClick(productView()->viewport(), Qt::LeftButton, {}, rowPoint(5));
             if (lookup()->isVisible()) key(lookup()->txtProduct, Qt::Key_Escape);
         },
         "T2", "Twice Held Too"},
        {"Enter with the box emptied: the highlighted row's code, no name",
         [&] {
             typed("z");
             lookup()->txtProduct->selectAll();
             key(lookup()->txtProduct, Qt::Key_Delete);
             key(lookup()->txtProduct, Qt::Key_Return);
         },
         "Z9", ""},
    };
    for (const ProductWindowCase& win : kProductWindows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(win.item) + ": " + c.what);
            QWidget* w = open<QWidget>(win.item);
            ASSERT_NE(w, nullptr);
            FlexGrid* g = win.grid(w);
            bool shown = false;
            whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
                shown = true;
                c.act();
            });
            win.openList(w);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
            EXPECT_EQ(g->TextMatrix(1, win.codeCol), c.code);
            EXPECT_EQ(g->TextMatrix(1, win.nameCol), c.name);
            closeEveryWindow();
        }
    }
}

// Alt+N brings the names to the front: typing then looks the names up, Enter
// still hands the code to the Code cell and the name to the Product cell, and
// the order holds across a reload of the lists. Alt+O puts the codes back.
TEST_F(LookupListsInWindows, TheNameColumnInFront) {
    const ProductWindowCase& win = kProductWindows[0];
    QWidget* w = open<QWidget>(win.item);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = win.grid(w);
    Seen turned, afterTyping;
    bool shown = false;
    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        shown = true;
        key(lookup()->txtProduct, Qt::Key_N, Qt::AltModifier);
        turned = seeProducts();
        typed("para");
        afterTyping = seeProducts();
        key(lookup()->txtProduct, Qt::Key_Return);
    });
    win.openList(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
    EXPECT_EQ(turned.captions, (QStringList{frmListProduct::kNameCaption, frmListProduct::kCodeCaption}));
    EXPECT_EQ(turned.rows.first(), "Abcin 10");
    EXPECT_EQ(turned.box, "") << "the box emptied by the move";
    EXPECT_TRUE(turned.boxFocused);
    EXPECT_EQ(afterTyping.box, "Para");
    EXPECT_EQ(afterTyping.highlighted, "Para");
    EXPECT_EQ(g->TextMatrix(1, win.codeCol), "K11");
    EXPECT_EQ(g->TextMatrix(1, win.nameCol), "Para");
    EXPECT_EQ(GetSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), QString()), "21");
    closeEveryWindow();

    // Reloaded (as after a company is opened): the names stay in front.
    sbLoadNameCaches(gConn);
    w = open<QWidget>(win.item);
    g = win.grid(w);
    shown = false;
    Seen reloaded, back;
    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        shown = true;
        reloaded = seeProducts();
        key(lookup()->txtProduct, Qt::Key_O, Qt::AltModifier);
        back = seeProducts();
        key(lookup()->txtProduct, Qt::Key_Escape);
    });
    win.openList(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
    EXPECT_EQ(reloaded.captions, (QStringList{frmListProduct::kNameCaption, frmListProduct::kCodeCaption}));
    EXPECT_EQ(reloaded.rows, (QStringList{"Abcin 10", "Abdol", "Para", "Para 500", "Twice Held", "Twice Held Too", "Zinc"}));
    EXPECT_EQ(back.captions, (QStringList{frmListProduct::kCodeCaption, frmListProduct::kNameCaption}));
    EXPECT_EQ(back.rows.first(), "ABC");
    EXPECT_EQ(GetSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), QString()), "12");
}

// The ledger list of the account vouchers' Account cell: every ledger in name
// order with its balance beside it, the code column hidden, the first name in
// the box; typing looks the names up; Enter hands the name to the cell, Esc
// leaves the cell as it was.
TEST_F(LookupListsInWindows, TheLedgerListOfTheAccountCell) {
    for (const char* item : {"mnuCashReceipt", "mnuJournalEntry"}) {
        SCOPED_TRACE(item);
        auto* w = open<AccountVoucherWindow>(item);
        ASSERT_NE(w, nullptr);
        FlexGrid* g = w->grid();
        frmListProduct* f = lookup();
        QStringList names, balances;
        QString firstBox, firstSelected, typedBox, typedSelected, downBox;
        int codeWidth = -1;
        bool ledgerSide = false;
        whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
            ledgerSide = f->fraLedger->isVisible() && !f->fraProduct->isVisible();
            QAbstractItemModel* m = f->LVLedgerName->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString name = m->index(r, 1).data().toString();
                if (name.startsWith(QLatin1String("Ra"))) {
                    names << name;
                    balances << m->index(r, 2).data().toString();
                }
            }
            codeWidth = f->LVLedgerName->header()->sectionSize(0);
            firstBox = f->txtLedger->text();
            firstSelected = f->txtLedger->selectedText();
            for (const char* c = "rao"; *c; ++c) QTest::keyClick(f->txtLedger, *c);
            typedBox = f->txtLedger->text();
            typedSelected = f->txtLedger->selectedText();
            key(f->txtLedger, Qt::Key_Down);
            downBox = f->txtLedger->text();
            key(f->txtLedger, Qt::Key_Up);
            key(f->txtLedger, Qt::Key_Return);
        });
        // The grid reached from the voucher's date: the Account cell is entered.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellMiddle(g, 1, AccountVoucher::kAccountCol + 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellMiddle(g, 1, AccountVoucher::kAccountCol));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !names.isEmpty() && !f->isVisible(); }, 5000))
            << g->Row() << "," << g->Col() << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        EXPECT_TRUE(ledgerSide);
        EXPECT_EQ(names, (QStringList{"Raman Stores", "Rao Agencies", "Ravi Medicals"}));
        EXPECT_EQ(balances, (QStringList{"0.00", "(75.00) Cr", "1250.50 Dr"}));
        EXPECT_EQ(codeWidth, 0) << "the code column hidden";
        QAbstractItemModel* m = f->LVLedgerName->model();
        EXPECT_EQ(firstBox, m->index(0, 1).data().toString());
        EXPECT_EQ(firstSelected, firstBox);
        EXPECT_EQ(typedBox, "Rao Agencies");
        EXPECT_EQ(typedSelected, " Agencies");
        EXPECT_EQ(downBox, "Ravi Medicals");
        EXPECT_EQ(g->TextMatrix(1, AccountVoucher::kAccountCol), "Rao Agencies");
        closeEveryWindow();
    }
}

// A text typed in the sales invoice's code box that is no product's code opens
// the list of the products that hold it, over a catalogue far longer than one
// page of the list: every key finds its row among all the products the text
// holds, whether the list has come to them yet or not, and passes over those it
// does not hold.
TEST_F(LookupListsInWindows, TheListOfTheProductsATypedTextHoldsOverALongCatalogue) {
    // P0001 .. P3000, "Prod" each but every tenth, a "Tab".
    QStringList values;
    for (int i = 1; i <= 3000; ++i)
        values << QStringLiteral("('P%1', '%2 %1', 'G1')")
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i % 10 == 0 ? QStringLiteral("Tab") : QStringLiteral("Prod"));
    gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ") + values.join(QLatin1Char(',')));
    sbLoadNameCaches(gConn);
    const auto box = [] { return lookup()->txtProduct; };
    const auto listKey = [](Qt::Key k) { key(productView(), k); };
    const struct {
        const char* what;
        std::function<void()> keys;
        const char* box;         // the box before Enter (null: not looked at)
        const char* highlighted;  // and the highlighted row
        const char* code;        // the line's code afterwards
    } cases[] = {
        {"as it opens", [] {}, "P0001", "P0001", "P0001"},
        {"a code far down typed", [] { typed("p2999"); }, "P2999", "P2999", "P2999"},
        {"a code the text does not hold typed", [] { typed("p0010"); }, "P0010", "P0011", "P0011"},
        {"Down past a product the text does not hold", [&] {
             typed("p0009");
             key(box(), Qt::Key_Down);
         }, "P0011", "P0011", "P0011"},
        {"Down 150 times", [&] {
             for (int i = 0; i < 150; ++i) key(box(), Qt::Key_Down);
         }, "P0167", "P0167", "P0167"},
        {"Tab to the list, End", [&] {
             key(box(), Qt::Key_Tab);
             listKey(Qt::Key_End);
         }, nullptr, "P2999", "P2999"},
        {"Tab to the list, Page Down twice, Page Up", [&] {
             key(box(), Qt::Key_Tab);
             listKey(Qt::Key_PageDown);
             listKey(Qt::Key_PageDown);
             listKey(Qt::Key_PageUp);
         }, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = open<frmnewsales>("mnuSalesInvoice");
        ASSERT_NE(w, nullptr);
        Seen opened, closing;
        int shownInAll = -1;
        bool shown = false, listFocused = false;
        whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
            shown = true;
            opened = seeProducts();
            shownInAll = lookup()->productList()->shownCount();
            c.keys();
            closing = seeProducts();
            listFocused = productView()->hasFocus();
            QWidget* at = listFocused ? static_cast<QWidget*>(productView()) : box();
            if (lookup()->isVisible()) key(at, Qt::Key_Return);
        });
        w->TxtCode->setFocus();
        QTest::keyClicks(w->TxtCode, "rod");
        key(w->TxtCode, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
        EXPECT_EQ(shownInAll, 2700);
        EXPECT_EQ(opened.highlighted, "P0001");
        EXPECT_EQ(opened.box, "P0001");
        if (c.box) {
            EXPECT_EQ(closing.box, c.box);
        }
        if (c.highlighted) {
            EXPECT_EQ(closing.highlighted, c.highlighted);
        } else {
            // The pages moved the highlight on, and back by one page.
            EXPECT_GT(closing.highlighted, "P0001");
            EXPECT_LT(closing.highlighted, "P1000");
        }
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("Tab"))) {
            EXPECT_TRUE(listFocused);
        }
        const QString code = w->flxProd->TextMatrix(1, frmnewsales::colCode);
        EXPECT_EQ(code, c.code ? QString::fromLatin1(c.code) : closing.highlighted);
        EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colProduct), QStringLiteral("Prod ") + code.mid(1));
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

// The ledger statement's browse button reads the ledgers again and opens the
// list on the last ledger, its name in the box: a balance posted since the
// lists were loaded shows. Enter hands the highlighted name to the box; a
// name typed over it picks that ledger.
TEST_F(LookupListsInWindows, TheLedgerStatementsBrowseOpensOnTheLastLedgerWithFreshBalances) {
    choose(QStringLiteral("mnuLedger"));
    QWidget* w = nullptr;
    for (QMdiSubWindow* f : children())
        if (f->widget() && f->widget()->objectName() == QLatin1String("frmGL")) w = f->widget();
    ASSERT_NE(w, nullptr);
    auto* browse = w->findChild<QPushButton*>(QStringLiteral("cmdBrowse"));
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtLedger"));
    ASSERT_TRUE(browse && box);
    // Posted since the lists were loaded.
    gConn.execute(QStringLiteral("UPDATE accountledger SET Balance = 99.99 WHERE LedCode = 'LQ3'"));
    frmListProduct* f = lookup();
    QAbstractItemModel* m = f->LVLedgerName->model();
    const int last = m->rowCount() - 1;
    QString lastName, highlighted, boxText, raman, typedBox;
    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        lastName = m->index(m->rowCount() - 1, 1).data().toString();
        const QModelIndex cur = f->LVLedgerName->currentIndex();
        highlighted = cur.isValid() ? m->index(cur.row(), 1).data().toString() : QString();
        boxText = f->txtLedger->text();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == QLatin1String("Raman Stores")) raman = m->index(r, 2).data().toString();
        f->txtLedger->selectAll();
        for (const char* c = "ravi"; *c; ++c) QTest::keyClick(f->txtLedger, *c);
        typedBox = f->txtLedger->text();
        key(f->txtLedger, Qt::Key_Return);
    });
    QTest::mouseClick(browse, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastName.isEmpty() && !f->isVisible(); }, 5000));
    EXPECT_GE(last, 2);
    EXPECT_EQ(highlighted, lastName) << "the last ledger highlighted";
    EXPECT_EQ(boxText, lastName);
    EXPECT_EQ(raman, "99.99 Dr") << "the balance read again";
    EXPECT_EQ(typedBox, "Ravi Medicals");
    EXPECT_EQ(box->text(), "Ravi Medicals");
    gConn.execute(QStringLiteral("UPDATE accountledger SET Balance = 0 WHERE LedCode = 'LQ3'"));
}

// What a master's save hands the lists (a product or ledger added or renamed)
// shows in the next pick: in its place, under its new name, found by typing
// it, with the codes or the names in front.
TEST_F(LookupListsInWindows, AMastersSaveShowsInTheNextPick) {
    for (const bool namesFirst : {false, true}) {
        SCOPED_TRACE(namesFirst ? "names in front" : "codes in front");
        if (namesFirst) {
            SaveSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), QStringLiteral("21"));
            sbLoadNameCaches(gConn);
        }
        gConn.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('B5', 'Benadryl', 'G1')"));
        sbRefreshProductList(gConn, {QStringLiteral("B5")}, true);
        gConn.execute(QStringLiteral("UPDATE product SET pName = 'Xylo Drops' WHERE pCode = 'abd'"));
        sbRefreshProductList(gConn, {QStringLiteral("abd")}, false);
        auto* w = open<frmnewsales>("mnuSalesInvoice");
        ASSERT_NE(w, nullptr);
        Seen opened, typedNew;
        bool shown = false;
        whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
            shown = true;
            opened = seeProducts();
            typed(namesFirst ? "xy" : "b");
            typedNew = seeProducts();
            key(lookup()->txtProduct, Qt::Key_Return);
        });
        w->TxtCode->setFocus();
        key(w->TxtCode, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
        if (namesFirst) {
            EXPECT_EQ(opened.rows, (QStringList{"Abcin 10", "Benadryl", "Para", "Para 500", "Twice Held",
                                                "Twice Held Too", "Xylo Drops", "Zinc"}));
            EXPECT_EQ(typedNew.box, "Xylo Drops");
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "abd");
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colProduct), "Xylo Drops");
        } else {
            EXPECT_EQ(opened.rows, (QStringList{"ABC", "abd", "B5", "K10", "K11", "T1", "T2", "Z9"}));
            EXPECT_EQ(typedNew.box, "B5");
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colCode), "B5");
            EXPECT_EQ(w->flxProd->TextMatrix(1, frmnewsales::colProduct), "Benadryl");
        }
        closeEveryWindow();
        gConn.execute(QStringLiteral("DELETE FROM product WHERE pCode = 'B5'"));
        gConn.execute(QStringLiteral("UPDATE product SET pName = 'Abdol' WHERE pCode = 'abd'"));
        sbLoadNameCaches(gConn);
    }

    // A ledger renamed and one added: typed in the voucher's Account cell by
    // their names, the list not yet in order again.
    gConn.execute(QStringLiteral("UPDATE accountledger SET LedName = 'Aaron Traders' WHERE LedCode = 'LQ3'"));
    sbRefreshLedgerList(gConn, QStringLiteral("LQ3"));
    gConn.execute(QStringLiteral("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance) VALUES "
                                 "('LQ4', 'Rajan Pharma', 9, 0)"));
    sbRefreshLedgerList(gConn, QStringLiteral("LQ4"), true);
    for (const char* name : {"Aaron Traders", "Rajan Pharma"}) {
        SCOPED_TRACE(name);
        auto* w = open<AccountVoucherWindow>("mnuCashReceipt");
        ASSERT_NE(w, nullptr);
        FlexGrid* g = w->grid();
        QString box;
        bool shown = false;
        whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
            shown = true;
            QTest::keyClicks(lookup()->txtLedger, QString::fromLatin1(name).left(4).toLower());
            box = lookup()->txtLedger->text();
            key(lookup()->txtLedger, Qt::Key_Return);
        });
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellMiddle(g, 1, AccountVoucher::kAccountCol + 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellMiddle(g, 1, AccountVoucher::kAccountCol));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
        EXPECT_EQ(box, name);
        EXPECT_EQ(g->TextMatrix(1, AccountVoucher::kAccountCol), name);
        closeEveryWindow();
    }
    gConn.execute(QStringLiteral("DELETE FROM accountledger WHERE LedCode = 'LQ4'"));
}

// The columns' widths: a list opens with the stored widths (the defaults at
// first) whatever width the window asked for; a column the user widens is
// stored when the list is left with Esc, and not when a product is taken.
TEST_F(LookupListsInWindows, TheColumnWidthsTheUserGaveAreKeptByEsc) {
    const struct {
        Qt::Key leave;
        int widenTo;       // pixels the name column is dragged to
        int nextShows;     // the name column's pixels when the list opens next
        const char* kept;  // "Col2" stored afterwards
    } steps[] = {
        {Qt::Key_Return, 0, 0, nullptr},
        {Qt::Key_Escape, 0, 0, "1440"},  // the width given, not the one its caption widened it to
        {Qt::Key_Escape, 200, 200, "3000"},
        {Qt::Key_Return, 250, 200, "3000"},
    };
    // The name column as wide as its caption needs ("Product Name (Alt+N)"), 1440 twips at least.
    const int opening = QFontMetrics(productView()->font()).horizontalAdvance(frmListProduct::kNameCaption);
    int before = -1;
    for (const auto& s : steps) {
        auto* w = open<frmnewsales>("mnuSalesInvoice");
        ASSERT_NE(w, nullptr);
        int nameWidth = -1;
        bool shown = false;
        whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
            shown = true;
            nameWidth = productView()->header()->sectionSize(1);
            if (s.widenTo) productView()->header()->resizeSection(1, s.widenTo);
            key(lookup()->txtProduct, s.leave);
        });
        w->TxtCode->setFocus();
        key(w->TxtCode, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
        if (before < 0) {
            EXPECT_GE(nameWidth, std::max(96, opening));
            EXPECT_LT(nameWidth, 200);
        } else {
            EXPECT_EQ(nameWidth, before) << "as the list opened";
        }
        before = s.nextShows ? s.nextShows : nameWidth;
        EXPECT_EQ(GetSetting(QStringLiteral("ProductList"), QStringLiteral("Col2"), QString()),
                  s.kept ? QString::fromLatin1(s.kept) : QString());
        closeEveryWindow();
        if (HasFatalFailure()) return;
    }
}

// Two clicks on a column's header bring it to the front, as Alt+N and Alt+O
// do; two on the first column's header change nothing.
TEST_F(LookupListsInWindows, TwoClicksOnAHeaderBringItsColumnToTheFront) {
    auto* w = open<frmnewsales>("mnuSalesInvoice");
    ASSERT_NE(w, nullptr);
    QStringList onFirst, onSecond, back;
    bool shown = false;
    const auto clickHeader = [](int section) {
        QHeaderView* h = productView()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
        QCoreApplication::processEvents();
    };
    whenShown(QStringLiteral("frmListProduct"), [&](QWidget*) {
        shown = true;
        clickHeader(0);
        clickHeader(0);
        onFirst = seeProducts().captions;
        clickHeader(1);
        clickHeader(1);
        onSecond = seeProducts().captions;
        clickHeader(1);
        clickHeader(1);
        back = seeProducts().captions;
        key(lookup()->txtProduct, Qt::Key_Escape);
    });
    w->TxtCode->setFocus();
    key(w->TxtCode, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !lookup()->isVisible(); }, 5000));
    const QStringList codesFirst{frmListProduct::kCodeCaption, frmListProduct::kNameCaption};
    EXPECT_EQ(onFirst, codesFirst);
    EXPECT_EQ(onSecond, (QStringList{frmListProduct::kNameCaption, frmListProduct::kCodeCaption}));
    EXPECT_EQ(back, codesFirst);
    EXPECT_EQ(GetSetting(QStringLiteral("ProductList"), QStringLiteral("ColumnOrder"), QString()), "12");
}
