// A figure past the bill in a box of a document's foot (a scanned code landing
// in the point of sale's bill discount, saved as a discount of
// 8906001122333.00 and a bill of minus as much): every window with a bill,
// additional or cash discount box, or a line's discount per cent, refuses it
// when the box is left, and every save refuses it again before anything is
// written (BillBounds).

#include "OlderSalesFixture.h"

#include "core/books/BillBounds.h"
#include "masters/InsuranceStore.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseWindows.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "sales/CounterSalesStore.h"
#include "sales/PosBillStore.h"
#include "sales/frmCounterSales.h"
#include "sales/frmnewsales.h"
#include "stock/InternalVoucherStore.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/MaterialReceiptStore.h"
#include "stock/StockWindows.h"

#include <functional>
#include <memory>
#include <utility>

using namespace oldersales;

class FootBoundsTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        registerStockWindows();
        registerPurchaseWindows();
        exec("INSERT IGNORE INTO Depot (DCode, DName, LedCode) VALUES (1, 'Main', 'DP1')");
    }
    static int documents() { return text("SELECT COUNT(*) FROM TransactionMaster").toInt(); }
    static int ledgerLines() { return text("SELECT COUNT(*) FROM GeneralLedger").toInt(); }
    static void pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Keys typed into the focused control, the events they cause run.
    static void keys(const QString& t) {
        QTest::keyClicks(focused(), t);
        pump();
    }
    static void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focused(), k, m);
        pump();
    }
    static bool holdsFocus(QWidget* box) {
        QWidget* f = focused();
        return f && (f == box || box->isAncestorOf(f));
    }
    // The window shown and activated, as its command opens it.
    void show(QWidget* window) {
        delete w;
        w = window;
        RightsHook::actUnder(w, 500);
        w->resize(1280, 720);
        w->show();
        QApplication::setActiveWindow(w);
        pump();
        if (auto* sales = qobject_cast<frmnewsales*>(w.data())) sales->Form_Activate();
        pump();
        if (auto* print = child<QCheckBox>("chkPrint")) print->setChecked(false);
    }
    // Counter Cash's document of `type` in `form`, dated today: one line of 3
    // Zinc Syrup (P2, batch Z1) at 37.45, 112.35, its totals the line's.
    static SalesDocument zincSyrupBill(SalesDocument::Form form, const char* type) {
        SalesDocument d;
        d.form = form;
        d.type = QString::fromLatin1(type);
        d.date = QDate::currentDate();
        d.partyCode = QStringLiteral("CS1");
        d.partyName = QStringLiteral("Counter Cash");
        d.depotCode = 1;
        SalesDocument::Line l;
        l.productCode = QStringLiteral("P2");
        l.batchCode = QStringLiteral("Z1");
        l.qty = Quantity(3);
        l.packing = QStringLiteral("Single");
        l.rate = Money::fromText(QStringLiteral("37.45"));
        l.amount = Money::fromText(QStringLiteral("112.35"));
        l.mrp = Money(120);
        d.lines = {l};
        d.grossTotal = d.netTotal = d.grandTotal = l.amount;
        return d;
    }
    // The same line bought (or returned) on a document of `type` from Counter
    // Cash, its total and net 112.35.
    static PurchaseDocument zincSyrupPurchase(const char* type) {
        PurchaseDocument d;
        d.type = QString::fromLatin1(type);
        d.date = QDate::currentDate();
        d.depot = 1;
        d.partyCode = QStringLiteral("CS1");
        d.partyName = QStringLiteral("Counter Cash");
        PurchaseDocLine l;
        l.gridRow = 1;
        l.productCode = QStringLiteral("P2");
        l.batchCode = QStringLiteral("Z1");
        l.qty = Quantity(3);
        l.cf = Quantity(1);
        l.purRate = Money::fromText(QStringLiteral("37.45"));
        l.packing = QStringLiteral("Single");
        d.lines = {l};
        d.total = d.net = Money::fromText(QStringLiteral("112.35"));
        return d;
    }
};

// Each window's box, on a document with no line yet (nothing to take a
// discount off): the figure typed with real keys and Tab (or Enter, where it
// moves on) pressed to leave is refused, naming the box, once, and the focus
// stays in it; Save, clicked then,
// stores nothing. The older invoice's box brings a discount past its total
// down to the total, saying so, as it always has.
TEST_F(FootBoundsTest, AFigurePastTheBillIsRefusedWhenItsBoxIsLeft) {
    struct Case {
        const char* window;
        std::function<QWidget*()> make;
        const char* box;
        const char* figure;
        QString refusal;  // the message shown
        bool keepsFocus = true;
        Qt::Key leave = Qt::Key_Tab;  // the key that leaves the box
    };
    const auto named = [](const QString& name) { return [name] { return WindowRegistry::window(name); }; };
    const auto salesWindow = [](const char* type) {
        return [type]() -> QWidget* {
            auto* s = new frmnewsales;
            s->setProperty("strType", QString::fromLatin1(type));
            return s;
        };
    };
    const auto purchaseWindow = [](const char* type) {
        return [type]() -> QWidget* {
            auto* p = new frmNewPurchaseInvoice;
            p->setStrType(QString::fromLatin1(type));
            return p;
        };
    };
    const auto past = [](const char* box, const char* figure) {
        return QStringLiteral("%1 %2 is more than the amount it is taken off (0.00).")
            .arg(QLatin1String(box), QLatin1String(figure));
    };
    const QList<Case> cases = {
        {"frmPOS", named(QStringLiteral("frmPOS")), "TxtSplDiscBill", "8906001122333",
         past("Bill Discount", "8906001122333.00"), true, Qt::Key_Return},
        {"frmPOS, Tab", named(QStringLiteral("frmPOS")), "TxtSplDiscBill", "0.01", past("Bill Discount", "0.01")},
        {"frmnewsales SI", salesWindow("SI"), "txtAddDis", "1234.57", past("Add. Discount", "1234.57")},
        {"frmnewsales SR", salesWindow("SR"), "txtAddDis", "0.37", past("Add. Discount", "0.37"), true,
         Qt::Key_Return},
        {"frmnewsales PS", salesWindow("PS"), "txtAddDis", "12.5", past("Add. Discount", "12.50")},
        {"frmSalesReturn", named(QStringLiteral("frmSalesReturn")), "txtCashDisc", "1234.57", past("Cash Disc", "1234.57"),
         true, Qt::Key_Return},
        {"frmSalesEstimation", named(QStringLiteral("frmSalesEstimation")), "txtCashDisc", "0.37", past("Cash Disc", "0.37")},
        {"frmSalesInvoice", named(QStringLiteral("frmSalesInvoice")), "txtCashDisc", "1234.57",
         QStringLiteral("Discount can't be bigger than total amount"), false},
        {"frmDeliveryNote", named(QStringLiteral("frmDeliveryNote")), "txtCashDisc", "7.03", past("Cash Disc", "7.03"), true,
         Qt::Key_Return},
        {"frmMR", named(QStringLiteral("frmMR")), "txtCashDisc", "7.03", past("Cash Disc", "7.03")},
        {"issue", named(internalVoucherType(InternalKind::Issue).windowName), "txtCashDisc",
         "1234.57", past("Cash Disc", "1234.57")},
        {"receipt", named(internalVoucherType(InternalKind::Receipt).windowName),
         "txtCashDisc", "0.37", past("Cash Disc", "0.37")},
        {"frmNewPurchaseInvoice PI", purchaseWindow("PI"), "txtAddDis", "1234.57", past("Add. Discount", "1234.57")},
        {"frmNewPurchaseInvoice PR", purchaseWindow("PR"), "txtAddDis", "0.37", past("Add. Discount", "0.37"), true,
         Qt::Key_Return},
        {"frmPurchaseReturn", named(QStringLiteral("frmPurchaseReturn")), "txtDis", "1234.57", past("Bill Discount", "1234.57")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Boxes boxes;
        show(c.make());
        ASSERT_TRUE(w);
        QWidget* box = child(c.box);
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled()) << c.box;
        QLineEdit* edit = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box) : box->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        edit->setFocus();
        pump();
        edit->selectAll();
        keys(QString::fromLatin1(c.figure));
        boxes.clear();
        press(c.leave);
        EXPECT_EQ(boxes, QStringList{c.refusal}) << "told once";
        EXPECT_EQ(holdsFocus(box), c.keepsFocus) << (focused() ? focused()->objectName().toStdString() : "none");
        if (auto* save = child<QPushButton>("CmdSave"); save && save->isVisible() && save->isEnabled()) {
            QTest::mouseClick(save, Qt::LeftButton);
            pump();
        }
        EXPECT_EQ(documents(), 0) << "nothing is stored";
        EXPECT_EQ(ledgerLines(), 0);
        delete w;
        settleWindows();
    }
}

// The point of sale as the scan came in: a line of 3 Zinc Syrup at 37.45 (a
// net of 112.35), then the scanned code in Bill Discount and Enter: refused,
// the cursor kept there. A discount of the whole net stands; one cent more
// does not. With two lines a discount that fits both stands; the second line
// taken out (Shift+Delete), F12 refuses the bill, naming the box, and nothing
// is stored. A tendered amount past the bill only shows the change due: the
// bill saves with it.
TEST_F(FootBoundsTest, PointOfSaleRefusesAScanInTheBillDiscount) {
    exec("UPDATE ProductBatch SET salesrate = 37.45 WHERE pcode = 'P2'");
    Boxes boxes;
    show(WindowRegistry::window(QStringLiteral("frmPOS")));
    auto* code = child<QLineEdit>("TxtCode");
    auto* discount = child<QLineEdit>("TxtSplDiscBill");
    auto* grand = child<QLabel>("LblGrantTotal");
    const auto typeLine = [&](const char* qty) {
        code->setFocus();
        keys(QStringLiteral("P2"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
        keys(QString::fromLatin1(qty));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), child<QLineEdit>("TxtRate"));
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), discount) << "after a line the cursor goes to Bill Discount";
    };
    typeLine("3");
    ASSERT_EQ(grand->text(), QStringLiteral("112.35"));
    boxes.clear();
    keys(QStringLiteral("8906001122333"));
    press(Qt::Key_Return);
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Bill Discount 8906001122333.00 is more than the amount it is taken off (112.35).")});
    EXPECT_EQ(focused(), discount);
    EXPECT_EQ(grand->text(), QStringLiteral("112.35")) << "the refused discount is not taken off";
    boxes.clear();
    press(Qt::Key_F12);
    EXPECT_EQ(documents(), 0) << "F12 waits for the box";

    for (const auto& [typed, refused, shown] :
         {std::tuple{"112.36", true, "112.35"}, std::tuple{"112.35", false, "0.00"}}) {
        SCOPED_TRACE(typed);
        discount->setFocus();
        discount->selectAll();
        keys(QString::fromLatin1(typed));
        boxes.clear();
        press(Qt::Key_Tab);
        EXPECT_EQ(boxes.size(), refused ? 1 : 0) << boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(focused() == discount, refused);
        EXPECT_EQ(grand->text(), QString::fromLatin1(shown));
    }

    // Two lines, a discount that fits both; the second taken out.
    typeLine("2");
    discount->selectAll();
    keys(QStringLiteral("150.13"));
    press(Qt::Key_Tab);
    ASSERT_EQ(grand->text(), QStringLiteral("37.12"));
    boxes.clear();
    FlexGrid* g = child<FlexGrid>("flxProd");
    g->setFocus();
    g->setRow(2);
    press(Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(g->Rows(), 2);
    auto* party = child<BCombo>("bcPartyAcc");
    party->lineEdit()->setFocus();
    party->lineEdit()->selectAll();
    keys(QStringLiteral("Counter Cash"));
    press(Qt::Key_Tab);
    boxes.clear();
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Bill Discount 150.13 is more than the amount it is taken off "
                                                "(112.35).\nNothing is saved.")});
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(ledgerLines(), 0);
    EXPECT_EQ(text("SELECT Stock FROM ProductBatch WHERE pcode = 'P2'"), QStringLiteral("500.000")) << "no stock moved";

    // Paid past the bill: the change due, and the bill saves.
    discount->setFocus();
    discount->selectAll();
    keys(QStringLiteral("0.35"));
    press(Qt::Key_Tab);
    ASSERT_EQ(grand->text(), QStringLiteral("112.00"));
    auto* paid = child<QLineEdit>("TxtPaid");
    paid->setFocus();
    keys(QStringLiteral("500"));
    EXPECT_EQ(child<QLabel>("LblBalance")->text(), QStringLiteral("388.00"));
    boxes.clear();
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    pump();
    EXPECT_EQ(documents(), 1) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text("SELECT CONCAT(Amt + 0, '|', AddDiscount + 0) FROM TransactionMaster"), QStringLiteral("112.3500|0.3500"));
}

// Every save, handed a figure past the bill, refuses it naming the box, and
// stores nothing: no document, no ledger line, no stock moved.
TEST_F(FootBoundsTest, EverySaveRefusesAFigurePastTheBill) {
    const QDate today = QDate::currentDate();
    const Money net = Money::fromText(QStringLiteral("112.35"));
    const Money past = Money::fromText(QStringLiteral("112.36"));

    const auto salesWindow = [&](const char* type, Money discount, Money adjustment = Money()) {
        SalesDocument d = zincSyrupBill(SalesDocument::Form::SalesWindow, type);
        d.addDiscount = discount;
        if (!adjustment.isZero()) {
            SalesDocument::Adjustment a;
            a.add = adjustment.isPositive();
            a.ledgerName = QStringLiteral("Freight");
            a.amount = adjustment.isPositive() ? adjustment : -adjustment;
            d.adjustments = {a};
        }
        d.grandTotal = d.netTotal + d.adjustmentsTotal() - discount;
        return d;
    };
    const auto older = [&](SalesDocument::Form form, const char* type, Money discount) {
        SalesDocument d = zincSyrupBill(form, type);
        d.totalDiscount = discount;
        d.grandTotal = net - discount;
        return d;
    };
    // A line whose discount is past its value (3 x 37.45): its quantity or rate lowered after the discount was typed.
    const auto lineDiscounted = [&](SalesDocument d) {
        d.lines.first().discount = past;
        return d;
    };
    const auto salesSave = [](const SalesDocument& d) {
        return [d] { return SalesSave(conn()).save(d, true).message(); };
    };
    const auto purchase = [&](const char* type, Money discount, bool olderReturn = false,
                              Money lessRow = Money(), Money lineDiscount = Money()) {
        PurchaseDocument d = zincSyrupPurchase(type);
        d.lines.first().discount = lineDiscount;
        if (!lessRow.isZero()) {
            PurchaseAdjustment a;
            a.kind = QStringLiteral("Less");
            a.account = QStringLiteral("Freight");
            a.amount = lessRow;
            d.adjustments = {a};
        }
        if (olderReturn) {
            d.returnAccount = QStringLiteral("PR");
            d.discountTotal = discount;
        } else {
            d.addDiscount = discount;
        }
        d.grand = net - lessRow - discount;
        return [d] { return PurchaseStore(conn()).save(d, true, QStringLiteral("Purchase")).message(); };
    };

    struct Case {
        const char* what;
        std::function<QString()> save;
        QString refusal;
    };
    const auto discountPast = [](const char* box, const char* figure, const char* base) {
        return QStringLiteral("%1 %2 is more than the amount it is taken off (%3).\nNothing is saved.")
            .arg(QLatin1String(box), QLatin1String(figure), QLatin1String(base));
    };
    const QList<Case> cases = {
        {"point of sale",
         [&] {
             PosBill b;
             b.date = today;
             b.partyCode = QStringLiteral("CS1");
             b.partyName = QStringLiteral("Counter Cash");
             PosLine l;
             l.code = QStringLiteral("P2");
             l.batch = QStringLiteral("Z1");
             l.qty = Quantity(3);
             l.rate = Money::fromText(QStringLiteral("37.45"));
             l.amount = l.netAmt = net;
             l.packing = QStringLiteral("Single");
             b.lines = {l};
             b.billDiscount = Money::fromText(QStringLiteral("8906001122333"));
             return PosBillStore(conn()).save(b).message();
         },
         discountPast("Bill Discount", "8906001122333.00", "112.35")},
        {"sales invoice", salesSave(salesWindow("SI", past)), discountPast("Add. Discount", "112.36", "112.35")},
        // An "Add" row adds to what the discount is taken off; a "Less" row takes from it.
        {"sales invoice with freight", salesSave(salesWindow("SI", Money::fromText(QStringLiteral("113.21")), Money::fromText(QStringLiteral("0.85")))),
         discountPast("Add. Discount", "113.21", "113.20")},
        {"sales return", salesSave(salesWindow("SR", Money::fromText(QStringLiteral("112.01")), Money::fromText(QStringLiteral("-0.35")))),
         discountPast("Add. Discount", "112.01", "112.00")},
        {"sales estimation", salesSave(salesWindow("PS", past)), discountPast("Add. Discount", "112.36", "112.35")},
        {"sales invoice below 0", salesSave(salesWindow("SI", Money(), Money::fromText(QStringLiteral("-112.36")))),
         QStringLiteral("Grand Total -0.01 is below 0.\nNothing is saved.")},
        {"older invoice", salesSave(older(SalesDocument::Form::OlderInvoice, "SI", past)),
         discountPast("Cash Disc", "112.36", "112.35")},
        {"older return", salesSave(older(SalesDocument::Form::OlderReturn, "SR", past)),
         discountPast("Cash Disc", "112.36", "112.35")},
        {"older estimation", salesSave(older(SalesDocument::Form::OlderEstimation, "PS", past)),
         discountPast("Cash Disc", "112.36", "112.35")},
        {"sales invoice line", salesSave(lineDiscounted(salesWindow("SI", Money()))),
         QStringLiteral("Tot. Disc 112.36 is more than the amount it is taken off (112.35) (line 1, product P2).\nNothing is saved.")},
        {"sales return line", salesSave(lineDiscounted(salesWindow("SR", Money()))),
         QStringLiteral("Tot. Disc 112.36 is more than the amount it is taken off (112.35) (line 1, product P2).\nNothing is saved.")},
        {"older invoice line", salesSave(lineDiscounted(older(SalesDocument::Form::OlderInvoice, "SI", Money()))),
         QStringLiteral("DiscountAmt 112.36 is more than the amount it is taken off (112.35) (line 1, product P2).\nNothing is saved.")},
        {"older estimation line", salesSave(lineDiscounted(older(SalesDocument::Form::OlderEstimation, "PS", Money()))),
         QStringLiteral("DiscountAmt 112.36 is more than the amount it is taken off (112.35) (line 1, product P2).\nNothing is saved.")},
        // On the MRP an older form's line takes its discount off its value with
        // its taxes (here 130.00): a discount past the value alone is no fault.
        {"older return line on the MRP",
         salesSave([&] {
             SalesDocument d = older(SalesDocument::Form::OlderReturn, "SR", Money());
             d.lines.first().worthBeforeDiscount = Money::fromText(QStringLiteral("130.00"));
             d.lines.first().discount = Money::fromText(QStringLiteral("130.01"));
             return d;
         }()),
         QStringLiteral("DiscountAmt 130.01 is more than the amount it is taken off (130.00) (line 1, product P2).\nNothing is saved.")},
        {"counter bill",
         [&] {
             CounterSalesLine l;
             l.productCode = QStringLiteral("P2");
             l.batchCode = QStringLiteral("Z1");
             l.packing = QStringLiteral("Single");
             l.qty = Quantity(3);
             l.rate = Money::fromText(QStringLiteral("37.45"));
             // The line as priced: its typed discount is what it takes off.
             l.disc = l.discAmt = past;
             return CounterSalesStore(conn()).saveBill({l}, today, 1, Money()).message();
         },
         QStringLiteral("Disc 112.36 is more than the amount it is taken off (112.35) (row 1).\nNothing is saved.")},
        {"purchase invoice", purchase("PI", past), discountPast("Add. Discount", "112.36", "112.35")},
        // A "Less" row takes from what the additional discount is taken off: 112.35 - 30.19.
        {"purchase invoice with a Less row",
         purchase("PI", Money::fromText(QStringLiteral("82.17")), false, Money::fromText(QStringLiteral("30.19"))),
         discountPast("Add. Discount", "82.17", "82.16")},
        {"purchase return", purchase("PR", past), discountPast("Add. Discount", "112.36", "112.35")},
        {"purchase estimation", purchase("PP", past), discountPast("Add. Discount", "112.36", "112.35")},
        {"older purchase return", purchase("PR", past, true), discountPast("Bill Discount", "112.36", "112.35")},
        // A line's discount past its value (its quantity or rate lowered after the discount was typed).
        {"purchase invoice line", purchase("PI", Money(), false, Money(), past),
         QStringLiteral("Disc. 112.36 is more than the amount it is taken off (112.35) (row 1).\nNothing is saved.")},
        {"purchase return line", purchase("PR", Money(), false, Money(), past),
         QStringLiteral("Disc. 112.36 is more than the amount it is taken off (112.35) (row 1).\nNothing is saved.")},
        {"older purchase return line on the MRP",
         [&] {
             PurchaseDocument d = zincSyrupPurchase("PR");
             d.returnAccount = QStringLiteral("PR");
             d.lines.first().worthBeforeDiscount = Money::fromText(QStringLiteral("130.00"));
             d.lines.first().discount = Money::fromText(QStringLiteral("130.01"));
             return PurchaseStore(conn()).save(d, true, QStringLiteral("Purchase")).message();
         },
         QStringLiteral("Disc. 130.01 is more than the amount it is taken off (130.00) (row 1).\nNothing is saved.")},
        {"internal issue",
         [&] {
             InternalVoucher v;
             v.date = today;
             v.depot = 1;
             v.depotLedger = QStringLiteral("DP1");
             v.salesAcc = QStringLiteral("SA");
             v.lines = {InternalLine{QStringLiteral("P2"), QStringLiteral("Z1"), Quantity(3),
                                     Money::fromText(QStringLiteral("37.45"))}};
             v.cashDisc = past;
             return InternalVoucherStore(conn(), internalVoucherType(InternalKind::Issue)).save(v, true).message();
         },
         discountPast("Cash Disc", "112.36", "112.35")},
        {"delivery note",
         [&] {
             DeliveryNote n;
             n.date = today;
             n.depot = 1;
             n.partyCode = QStringLiteral("CS1");
             DeliveryNoteLine l;
             l.productCode = QStringLiteral("P2");
             l.batchCode = QStringLiteral("Z1");
             l.qty = Quantity(3);
             l.rate = Money::fromText(QStringLiteral("37.45"));
             n.lines = {l};
             n.cashDisc = past;
             return DeliveryNoteStore(conn()).save(n, true).message();
         },
         discountPast("Cash Disc", "112.36", "112.35")},
        {"material receipt",
         [&] {
             MaterialReceipt r;
             r.date = today;
             r.depot = 1;
             r.supplierLedger = QStringLiteral("CS1");
             MaterialReceiptLine l;
             l.productCode = QStringLiteral("P2");
             l.batchCode = QStringLiteral("Z1");
             l.qty = Quantity(3);
             l.rate = Money::fromText(QStringLiteral("37.45"));
             r.lines = {l};
             r.cashDisc = past;
             return MaterialReceiptStore(conn()).save(r, true).message();
         },
         discountPast("Cash Disc", "112.36", "112.35")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.save(), c.refusal);
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(ledgerLines(), 0);
        EXPECT_EQ(text("SELECT CONCAT(Stock + 0, '|', (SELECT stock + 0 FROM Product WHERE pCode = 'P2')) "
                       "FROM ProductBatch WHERE pcode = 'P2'"),
                  QStringLiteral("500.000|500.000"));
    }
}

// A discount per cent outside 0 to 100 (a line's Disc.%, or the insurance
// company's discount or contribution per cent a line is priced at) never
// reaches the tables, however it comes in: pasted from the voucher clipboard
// into each older window (shown as copied: past 100 the line's amount is below
// nothing, so the line is marked and left out; below 0 Save refuses it naming
// the line), or handed to each save that stores a per cent (the older purchase
// return's window has its own test of its paste). -10 would be stored beside a
// discount of nothing, past 100 a line would be worth less than nothing.
TEST_F(FootBoundsTest, ADiscountPercentOutsideItsBoundsNeverReachesTheTables) {
    const auto refusal = [](const char* box, const char* figure, const char* where) {
        const bool below = *figure == '-';
        return QStringLiteral("%1 %2 is %3 per cent (%4).\nNothing is saved.")
            .arg(QLatin1String(box), QLatin1String(figure),
                 below ? QStringLiteral("below 0") : QStringLiteral("more than 100"), QLatin1String(where));
    };
    // A window's paste of two lines, the first Zinc Syrup at `percent` off,
    // then its Save; the last message it showed.
    const auto pasted = [this](const char* window, const char* percent) {
        return [this, window, percent] {
            exec("DELETE FROM bufferheader");
            exec("DELETE FROM bufferdetails");
            exec("DELETE FROM bufferledger");
            conn().execute(QStringLiteral(
                               "INSERT INTO bufferdetails (SlNo, PCode, pname, Qty, FreeQty, BatchCode, RateID, Rate, "
                               "Discper, Discamt, Packing, tax, ast, vat) VALUES (1, 'P2', 'Zinc Syrup', 3, 0, 'Z1', 0, "
                               "100, ?, 0, NULL, 0, 0, 0), (2, 'P1', 'Paracetamol', 2, 0, 'B1', 0, 400, 0, 0, '10''s', "
                               "4, 0, 5)"),
                           {QString::fromLatin1(percent)});
            Boxes boxes;
            open(window);
            grid()->setFocus();
            QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(cell(1, kDiscPer), Money::fromText(QString::fromLatin1(percent)).toString(2)) << "as copied";
            boxes.clear();
            click("CmdSave");
            return boxes.value(boxes.size() - 1);
        };
    };
    const auto salesLine = [&](SalesDocument::Form form, const char* type, auto&& percents) {
        SalesDocument d = zincSyrupBill(form, type);
        percents(d.lines.first());
        return [d] { return SalesSave(conn()).save(d, true).message(); };
    };
    const auto olderReturnLine = [&](const char* percent) {
        PurchaseDocument d = zincSyrupPurchase("PR");
        d.returnAccount = QStringLiteral("PR");
        PurchaseDocLine& l = d.lines.first();
        l.amount = Money::fromText(QStringLiteral("112.35"));
        PurchaseDocLine::OwnTaxes own{};
        own.discPercent = Money::fromText(QString::fromLatin1(percent));
        l.ownTaxes = own;
        d.grand = l.amount;
        return [d] { return PurchaseStore(conn()).save(d, true, QStringLiteral("Purchase Return")).message(); };
    };
    const auto company = [](const char* contribution, const char* discount) {
        return [contribution, discount] {
            CompanyEntry e;
            e.name = QStringLiteral("Acme Works");
            e.type = InsuranceRows::kWorking;
            e.address = QStringLiteral("Main Road");
            e.discounts = {{QStringLiteral("G1"), QString::fromLatin1(contribution), QString::fromLatin1(discount), 0, 1}};
            return InsuranceRows::save(conn(), e).message();
        };
    };
    const auto percent = [](const char* t) { return std::optional<Money>(Money::fromText(QString::fromLatin1(t))); };

    struct Case {
        const char* what;
        std::function<QString()> save;
        QString refused;
    };
    const QList<Case> cases = {
        // Past 100 the line's amount is below nothing: the line is marked, and left out on Save's question.
        {"older invoice, pasted 150", pasted("frmSalesInvoice", "150"), QString()},
        {"older invoice, pasted -10", pasted("frmSalesInvoice", "-10"), refusal("Disc.%", "-10.00", "line 1, product P2")},
        {"older estimation, pasted 150", pasted("frmSalesEstimation", "150"), QString()},
        {"older estimation, pasted -10", pasted("frmSalesEstimation", "-10"),
         refusal("Disc.%", "-10.00", "line 1, product P2")},
        {"older return, pasted 150", pasted("frmSalesReturn", "150"), QString()},
        {"older return, pasted -10", pasted("frmSalesReturn", "-10"), refusal("Disc.%", "-10.00", "line 1, product P2")},
        {"sales invoice line",
         salesLine(SalesDocument::Form::SalesWindow, "SI", [&](SalesDocument::Line& l) { l.discPer = *percent("150"); }),
         refusal("Disc.%", "150.00", "line 1, product P2")},
        {"older invoice, company discount",
         salesLine(SalesDocument::Form::OlderInvoice, "SI",
                   [&](SalesDocument::Line& l) { l.companyDiscPercent = percent("100.5"); }),
         refusal("Company Disc.%", "100.50", "line 1, product P2")},
        {"older estimation, company contribution",
         salesLine(SalesDocument::Form::OlderEstimation, "PS",
                   [&](SalesDocument::Line& l) { l.companyContribPercent = percent("-2"); }),
         refusal("Company Contribution %", "-2.00", "line 1, product P2")},
        {"older purchase return line", olderReturnLine("150"), refusal("Disc.%", "150.00", "row 1")},
        {"older purchase return line below 0", olderReturnLine("-10"), refusal("Disc.%", "-10.00", "row 1")},
        {"insurance company's discount", company("10", "150"), refusal("Discount", "150.00", "row 1")},
        {"insurance company's discount below 0", company("10", "-10"), refusal("Discount", "-10.00", "row 1")},
        {"insurance company's contribution", company("150", "5"), refusal("Company Contribution", "150.00", "row 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = documents();
        EXPECT_EQ(c.save(), c.refused);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(documents(), before) << "nothing of the document";
        }
        EXPECT_EQ(text("SELECT COUNT(*) FROM TransactionDetail WHERE Discper NOT BETWEEN 0 AND 100 OR "
                       "CompDiscPer NOT BETWEEN 0 AND 100 OR CompContribPer NOT BETWEEN 0 AND 100 OR "
                       "Bonus NOT BETWEEN 0 AND 100"),
                  QStringLiteral("0"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM insurance WHERE CompanyName = 'Acme Works'"), QStringLiteral("0"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM discount"), QStringLiteral("0"));
    }
    exec("DELETE FROM bufferdetails");
}

// The rule itself: a discount up to what it is taken off stands, a charge
// (a discount below 0) stands, a cent more does not; a total of 0 stands, one
// below does not; a discount per cent from 0 to 100 stands, past either end
// not; a paid amount up to the bill stands.
TEST(BillBounds, Edges) {
    const auto m = [](const char* t) { return Money::fromText(QString::fromLatin1(t)); };
    EXPECT_FALSE(BillBounds::discount(QStringLiteral("D"), m("112.35"), m("112.35")));
    EXPECT_FALSE(BillBounds::discount(QStringLiteral("D"), m("-5.03"), m("0")));
    EXPECT_EQ(BillBounds::discount(QStringLiteral("D"), m("112.3501"), m("112.35")).value_or(QString()),
              QStringLiteral("D 112.3501 is more than the amount it is taken off (112.35)"));
    EXPECT_FALSE(BillBounds::discountPercent(QStringLiteral("Disc"), m("100")));
    EXPECT_TRUE(BillBounds::discountPercent(QStringLiteral("Disc"), m("100.001")));
    EXPECT_FALSE(BillBounds::discountPercent(QStringLiteral("Disc"), m("0")));
    EXPECT_EQ(BillBounds::discountPercent(QStringLiteral("Disc"), m("-0.001")).value_or(QString()),
              QStringLiteral("Disc -0.001 is below 0 per cent"));
    EXPECT_FALSE(BillBounds::total(QStringLiteral("T"), m("0")));
    EXPECT_TRUE(BillBounds::total(QStringLiteral("T"), m("-0.0001")));
    EXPECT_FALSE(BillBounds::paid(QStringLiteral("P"), m("99.99"), m("99.99")));
    EXPECT_EQ(BillBounds::paid(QStringLiteral("P"), m("100.07"), m("99.99")).value_or(QString()),
              QStringLiteral("P 100.07 is more than the bill (99.99)"));
}

// A discount typed into a line's cell, against the line's value (3 x 37.45 =
// 112.35): a per cent past its bounds is refused before the line is priced;
// what the priced line takes off (a slab may replace the typed figure) past the
// value is refused, named as typed, a per cent by what it takes off; a line
// with no value, or one not priced, stands. A cell taking amounts only reads
// "%" as no part of the figure.
TEST(BillBounds, ALineDiscountIsHeldToTheLinesValueAsPriced) {
    const auto m = [](const char* t) { return Money::fromText(QString::fromLatin1(t)); };
    EXPECT_EQ(BillBounds::lineValue(m("37.45"), Quantity(3)), m("112.35"));
    EXPECT_EQ(BillBounds::lineValue(m("0.3333"), Quantity::fromText(QStringLiteral("1.5"))), m("0.50"));
    const struct {
        const char* typed;
        bool takesPercent;
        const char* value;
        std::optional<const char*> taken; // what the priced line takes off; none: not priced
        const char* asked;                // the figure and kind the pricing was handed; "" not asked
        const char* refused;
    } cases[] = {
        {"112.35", true, "112.35", "112.35", "112.35", ""},
        {" 112.36 ", true, "112.35", "112.36", "112.36",
         "Tot. Disc 112.36 is more than the amount it is taken off (112.35)"},
        {"100%", true, "112.35", "112.35", "100.00%", ""},
        {"100.5%", true, "112.35", "113.47", "", "Tot. Disc 100.50 is more than 100 per cent"},
        {"-1%", true, "112.35", "0", "", "Tot. Disc -1.00 is below 0 per cent"},
        {"50%", true, "112.35", "112.4", "50.00%",
         "Tot. Disc 112.40 is more than the amount it is taken off (112.35)"},
        {"200", true, "0", "200", "", ""},
        {"200", true, "112.35", std::nullopt, "200.00", ""},
        {"150%", false, "112.35", "150", "150.00",
         "Tot. Disc 150.00 is more than the amount it is taken off (112.35)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString asked;
        const auto refused = BillBounds::lineDiscount(
            QStringLiteral("Tot. Disc"), QString::fromLatin1(c.typed), c.takesPercent, m(c.value),
            [&](Money figure, bool percent) -> std::optional<Money> {
                asked = figure.toString(2) + (percent ? QStringLiteral("%") : QString());
                if (!c.taken) return std::nullopt;
                return m(*c.taken);
            });
        EXPECT_EQ(asked, QString::fromLatin1(c.asked));
        EXPECT_EQ(refused.value_or(QString()), QString::fromLatin1(c.refused));
    }
}

// The counter's discount is an amount taken off the line: 3 Zinc Syrup, then a
// figure past the line's value typed into the line's Disc and Enter is
// refused, naming the box and the figure it holds, the cursor kept there; the
// whole line's value moves on to the next row.
TEST_F(FootBoundsTest, CounterRefusesALineDiscountPastTheWholeLine) {
    Boxes boxes;
    show(WindowRegistry::window(QStringLiteral("frmCounterSales")));
    FlexGrid* g = grid();
    const auto typeIn = [&](const char* editor, const char* t) {
        QWidget* e = child(editor);
        ASSERT_TRUE(e && e->isVisible()) << editor;
        QLineEdit* edit = qobject_cast<QLineEdit*>(e) ? qobject_cast<QLineEdit*>(e) : e->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(t));
        QTest::keyClick(edit, Qt::Key_Return);
        pump();
    };
    g->setFocus();
    g->setRow(1);
    g->setCol(frmCounterSales::kCode);
    typeIn("TxtCode", "P2");
    typeIn("bcBatch", "Z1");
    typeIn("bcUnit", "");
    typeIn("TxtQty", "3");
    g->setRow(1);
    g->setCol(frmCounterSales::kDisc);
    pump();
    QWidget* disc = child("txtDisc");
    // A scan landing in the box is refused as the figure the box holds (its first eight digits).
    for (const auto& [past, held] : {std::pair{"99999", "99999.00"}, std::pair{"300.01", "300.01"},
                                     std::pair{"8901234567890", "89012345.00"}}) {
        boxes.clear();
        typeIn("txtDisc", past);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Disc %1 is more than the amount it is taken off (300.00).")
                                         .arg(QLatin1String(held))});
        EXPECT_TRUE(holdsFocus(disc));
        EXPECT_EQ(g->Row(), 1);
    }
    boxes.clear();
    typeIn("txtDisc", "300");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->Row(), 2) << "the whole line's discount stands; Enter goes on";
}
