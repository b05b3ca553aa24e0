#include "core/ui/KeyNavigation.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

void showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Hands a control's key-down events to the shared key handler, as the entry
// windows do.
void wire(QWidget* control, QWidget* window) {
    QObject::connect(ControlEvents::of(control), &ControlEvents::KeyDown,
                     [window](int& code, int& shift) { sbKeyNavigate(code, window, shift); });
}

// An entry window with a text box, a "&Clear" button and a product grid.
struct EntryWindow {
    QPointer<QWidget> form = new QWidget;
    QLineEdit* txtCode = new QLineEdit(form);
    QPushButton* clear = new QPushButton("&Clear", form);
    FlexGrid* flxProduct = new FlexGrid(form);
    int clears = 0;

    explicit EntryWindow(const QString& name) {
        form->setObjectName(name);
        form->resize(500, 300);
        txtCode->setObjectName("txtCode");
        clear->move(0, 40);
        flxProduct->setObjectName("flxProduct");
        flxProduct->setGeometry(0, 80, 400, 200);
        flxProduct->setCols(6);
        flxProduct->setRows(3);
        QObject::connect(clear, &QPushButton::clicked, [this] {
            ++clears;
            txtCode->clear();
        });
        wire(txtCode, form);
    }
    ~EntryWindow() { delete form.data(); }
};

// The main window with its MDI area and its Esc timer.
struct MainWindow {
    std::unique_ptr<QMainWindow> main = std::make_unique<QMainWindow>();
    QMdiArea* area = new QMdiArea;
    QTimer* tmrTime = new QTimer(main.get());

    MainWindow() {
        main->setCentralWidget(area);
        tmrTime->setObjectName("tmrTime");
        tmrTime->setInterval(100);  // the program's is 1000 ms
        QObject::connect(tmrTime, &QTimer::timeout, [this] {
            tmrTime->stop();
            gEscPressed = false;
        });
        main->resize(800, 600);
        WindowRegistry::setMainWindow(main.get());
        showActive(main.get());
    }
    ~MainWindow() { WindowRegistry::setMainWindow(nullptr); }
};

struct RegistryGuard {
    ~RegistryGuard() {
        WindowRegistry::unregisterWindow("frmProductEnquiry");
        WindowRegistry::unregisterWindow("frmProduct");
        gEscPressed = false;
    }
};

// A product card as the product catalogue provides it.
class ProductCard : public QWidget {
    Q_OBJECT
public:
    ProductCard() {
        setObjectName("frmProduct");
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName("stItems");
        tabs->addTab(new QWidget, "List");
        tabs->addTab(new QWidget, "Product");
        code = new QLineEdit(this);
        code->setObjectName("txtPCode");
    }
    Q_INVOKABLE void txtPCode_Validate(bool& Cancel) {
        validatedWith = code->text();
        cancelGiven = Cancel;
    }
    QLineEdit* code;
    QString validatedWith = "(not called)";
    bool cancelGiven = false;
};

}  // namespace

TEST(KeyNavigation, FirstEscClearsSecondWithinTheSecondCloses) {
    RegistryGuard guard;
    MainWindow m;
    EntryWindow w("frmOS");
    QMdiSubWindow* frame = m.area->addSubWindow(w.form);
    frame->show();
    m.area->setActiveSubWindow(frame);
    w.txtCode->setFocus();
    w.txtCode->setText("P001");

    QTest::keyClick(w.txtCode, Qt::Key_Escape);
    EXPECT_TRUE(gEscPressed);
    EXPECT_TRUE(m.tmrTime->isActive());
    QTest::qWait(10);
    EXPECT_EQ(w.clears, 1);  // Alt+C pressed the Clear button
    EXPECT_EQ(w.txtCode->text(), "");
    EXPECT_TRUE(w.form);

    // The timer clears the flag: the next Esc clears again. From here on the
    // timer is long, so that the second Esc comes well within it however slow
    // the machine.
    EXPECT_TRUE(QTest::qWaitFor([] { return !gEscPressed; }, 5000));
    m.tmrTime->setInterval(60'000);
    QTest::keyClick(w.txtCode, Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_EQ(w.clears, 2);

    // A second Esc while the flag is set closes the window; the flag stays.
    QTest::keyClick(w.txtCode, Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_FALSE(w.form);
    EXPECT_TRUE(gEscPressed);
    EXPECT_TRUE(m.main->isActiveWindow());
}

TEST(KeyNavigation, EscFlagClearsAfterASecondWithoutTheMainWindow) {
    RegistryGuard guard;
    EntryWindow w("frmMR");
    showActive(w.form);
    w.txtCode->setFocus();
    QTest::keyClick(w.txtCode, Qt::Key_Escape);
    QElapsedTimer since;
    since.start();
    EXPECT_TRUE(gEscPressed);
    EXPECT_TRUE(QTest::qWaitFor([] { return !gEscPressed; }, 10'000));
    EXPECT_GE(since.elapsed(), 900) << "not before its second";
    EXPECT_TRUE(w.form);
}

TEST(KeyNavigation, F5ShowsTheProductEnquiryModally) {
    RegistryGuard guard;
    EntryWindow w("frmSalesInvoice");
    RightsHook::actUnder(w.form, 22);
    showActive(w.form);
    w.txtCode->setFocus();

    // Without a registered enquiry window F5 does nothing.
    QTest::keyClick(w.txtCode, Qt::Key_F5);

    int created = 0;
    bool wasModal = false;
    int actingUnder = -1;
    QPointer<QWidget> enquiry;
    WindowRegistry::registerWindow("frmProductEnquiry", [&]() -> QWidget* {
        ++created;
        enquiry = new QWidget;
        enquiry->setObjectName("frmProductEnquiry");
        return enquiry;
    });
    QTimer::singleShot(50, [&] {
        wasModal = enquiry && enquiry->isVisible() && QApplication::activeModalWidget() == enquiry;
        actingUnder = RightsHook::menuIdOfWindow(enquiry);  // the menu of the window F5 was pressed in
        // F5 handed on by the enquiry window itself does not open it twice.
        int code = KeyCodes::vbKeyF5;
        sbKeyNavigate(code, enquiry);
        enquiry->close();
    });
    QTest::keyClick(w.txtCode, Qt::Key_F5);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(actingUnder, 22);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(enquiry->isVisible());

    // The company, accounts and designer windows keep F5 for themselves; a
    // character handler's "t" (116) counts as F5 elsewhere.
    for (const char* name : {"frmCompany", "FRMACCOUNTS", "FrmDesigner"}) {
        w.form->setObjectName(name);
        int code = KeyCodes::vbKeyF5;
        sbKeyNavigate(code, w.form);
        EXPECT_FALSE(enquiry->isVisible()) << name;
    }
    w.form->setObjectName("frmSalesInvoice");
    QTimer::singleShot(20, [&] { enquiry->close(); });
    int t = 't';
    sbKeyNavigate(t, w.form);
    EXPECT_EQ(t, 't');  // the key code is never changed
    delete enquiry.data();
}

TEST(KeyNavigation, F2MovesTheWindowsGridToItsEntryColumn) {
    RegistryGuard guard;
    struct Case {
        const char* window;
        const char* control;
        const char* frameCaption;  // container of the control (empty: the window)
        const char* grid;
        int column;                // -1: the grid stays
    } cases[] = {
        {"frmAnything", "txtBatch", "Prod&uct", "flxProduct", 3},
        {"frmAnything", "txtAmount", "&Adjustment", "flxadjust", 3},
        {"frmAnything", "txtBatch", "Product", "flxProduct", -1},
        // The "Prod&uct" row names flxProduct: a grid of another name stays.
        {"frmNewPurchaseInvoice", "TxtCode", "Prod&uct", "flxProd", -1},
        {"frmJourEntry", "txtComment", "", "flxJourEntry", 2},
        {"FRMCRNOTE", "TxtAmt", "", "flxCredit", 2},
        {"frmDbNote", "txtAmt", "", "flxDebit", 2},
        {"frmJournalPro", "txtDebit", "", "flxJourproper", 2},
        {"frmOS", "txtMRP", "", "flxProduct", 3},
        {"frmStockTransfer", "bcBatch", "", "flxProduct", 3},
        {"frmDamage", "txtRate", "", "flxProduct", -1},
        {"frmCashRcpt", "dtpChdate", "", "flxCash", 2},
        {"frmJourEntry", "txtAmt", "", "flxJourEntry", -1},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.setObjectName(c.window);
        QWidget* parent = &form;
        if (*c.frameCaption) parent = new QGroupBox(QString::fromLatin1(c.frameCaption), &form);
        QWidget* control = QString(c.control).startsWith("bc") ? static_cast<QWidget*>(new BCombo(parent))
                                                               : new QLineEdit(parent);
        control->setObjectName(c.control);
        auto* grid = new FlexGrid(&form);
        grid->setObjectName(c.grid);
        grid->setCols(5);
        grid->setCol(1);
        showActive(&form);
        control->setFocus();
        int code = KeyCodes::vbKeyF2;
        sbKeyNavigate(code, &form);
        EXPECT_EQ(grid->Col(), c.column < 0 ? 1 : c.column) << c.window << " " << c.control;
    }

    // A control on a tab widget: the current tab's caption counts.
    QWidget form;
    form.setObjectName("frmPurchase");
    auto* tabs = new QTabWidget(&form);
    auto* page = new QWidget;
    tabs->addTab(new QWidget, "&Header");
    tabs->addTab(page, "Prod&uct");
    auto* box = new QLineEdit(page);
    box->setObjectName("txtQty");
    auto* grid = new FlexGrid(&form);
    grid->setObjectName("flxProduct");
    grid->setCols(5);
    showActive(&form);
    tabs->setCurrentIndex(1);
    box->setFocus();
    int code = KeyCodes::vbKeyF2;
    sbKeyNavigate(code, &form);
    EXPECT_EQ(grid->Col(), 3);
    // A character handler's "q" (113) takes the same path.
    grid->setCol(1);
    code = 'q';
    sbKeyNavigate(code, &form);
    EXPECT_EQ(grid->Col(), 3);
}

TEST(KeyNavigation, F2InCounterSalesUsesThePostGridWhileTheProductGridIsDisabled) {
    QWidget form;
    form.setObjectName("frmCounterSales");
    auto* qty = new QLineEdit(&form);
    qty->setObjectName("txtQty");
    auto* product = new FlexGrid(&form);
    product->setObjectName("flxProduct");
    auto* post = new FlexGrid(&form);
    post->setObjectName("flxPostProduct");
    for (FlexGrid* g : {product, post}) g->setCols(5);
    showActive(&form);
    qty->setFocus();
    product->setEnabled(false);
    int code = KeyCodes::vbKeyF2;
    sbKeyNavigate(code, &form);
    EXPECT_EQ(post->Col(), 3);
    EXPECT_EQ(product->Col(), 1);
}

TEST(KeyNavigation, BarBackslashAndQuoteAreStrippedFromTextBoxes) {
    RegistryGuard guard;
    EntryWindow w("frmPatient");
    showActive(w.form);
    w.txtCode->setFocus();
    QTest::keyClicks(w.txtCode, "a|b\\c'd");
    QTest::qWait(5);  // the character typed by the key itself goes once the key is handled
    EXPECT_EQ(w.txtCode->text(), "abcd");
    EXPECT_EQ(w.txtCode->cursorPosition(), 4);

    // Text put in earlier is cleaned too, and the caret goes to the end.
    w.txtCode->setText("O'Brien|Ltd");
    w.txtCode->setCursorPosition(2);
    QTest::keyClick(w.txtCode, Qt::Key_Apostrophe);
    QTest::qWait(5);
    EXPECT_EQ(w.txtCode->text(), "OBrienLtd");
    EXPECT_EQ(w.txtCode->cursorPosition(), 9);

    // A double quote runs the strip but stays itself.
    w.txtCode->setText("it's");
    QTest::keyClick(w.txtCode, Qt::Key_QuoteDbl, Qt::ShiftModifier);
    QTest::qWait(5);
    EXPECT_EQ(w.txtCode->text(), "its\"");

    // On a grid nothing changes.
    w.flxProduct->setTextMatrix(1, 1, "a'b");
    w.flxProduct->setFocus();
    int code = KeyCodes::vbKeyQuote;
    sbKeyNavigate(code, w.form);
    EXPECT_EQ(w.flxProduct->TextMatrix(1, 1), "a'b");
    EXPECT_EQ(code, KeyCodes::vbKeyQuote);
}

TEST(KeyNavigation, CtrlAltIOpensTheProductCardOfTheCurrentRow) {
    RegistryGuard guard;
    EntryWindow w("FRMSALESINVOICE");
    RightsHook::actUnder(w.form, 22);
    w.txtCode->setObjectName("TxtCode");
    showActive(w.form);
    w.txtCode->setFocus();
    w.flxProduct->setTextMatrix(2, 2, "P0042");
    w.flxProduct->setRow(2);

    // Nothing registered yet: nothing opens, nothing fails.
    QTest::keyClick(w.txtCode, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);

    QPointer<ProductCard> card;
    int created = 0;
    WindowRegistry::registerWindow("frmProduct", [&]() -> QWidget* {
        ++created;
        card = new ProductCard;
        return card;
    });
    QTest::keyClick(w.txtCode, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->findChild<QTabWidget*>("stItems")->currentIndex(), 1);
    EXPECT_EQ(card->validatedWith, "P0042");
    EXPECT_TRUE(card->cancelGiven);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->windowModality(), Qt::NonModal);
    EXPECT_EQ(RightsHook::menuIdOfWindow(card), 22);

    // An empty code cell still opens the card, with an empty code; the same card serves.
    w.flxProduct->setRow(1);
    QTest::keyClick(w.txtCode, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(card->validatedWith, "");
    EXPECT_EQ(created, 1);

    // Only Ctrl+Alt; and only the listed controls of the listed windows.
    card->validatedWith = "(not called)";
    QTest::keyClick(w.txtCode, Qt::Key_I, Qt::ControlModifier);
    int code = 'I';
    sbKeyNavigate(code, w.form);  // a character handler gives no shift state
    w.txtCode->setObjectName("txtNarration");
    QTest::keyClick(w.txtCode, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(card->validatedWith, "(not called)");

    // The card serves the three older sales windows, not the sales window.
    EntryWindow sales("frmnewsales");
    sales.txtCode->setObjectName("TxtCode");
    sales.flxProduct->setObjectName("flxProd");
    sales.flxProduct->setTextMatrix(1, 2, "P0042");
    showActive(sales.form);
    sales.txtCode->setFocus();
    QTest::keyClick(sales.txtCode, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(card->validatedWith, "(not called)");
    delete card.data();
}

#include "KeyNavigationTest.moc"
