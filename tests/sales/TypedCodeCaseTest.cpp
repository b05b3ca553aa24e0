#include "OlderSalesFixture.h"

#include "purchase/PurchaseWindows.h"
#include "purchase/frmNewPurchaseInvoice.h"
#include "sales/frmnewsales.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/StockAdjustTypes.h"
#include "stock/StockWindows.h"

#include "core/controls/SuperTextbox.h"
#include "platform/Twips.h"

#include <functional>

using namespace oldersales;

// A product code is found whatever letter case it is typed in, and the line
// keeps the master's code in the master's case: every window that types codes
// into a grid (the entry frame's stock and delivery vouchers, the sales and
// purchase windows, the older forms, the counter and the point of sale),
// whether the code box is left by Enter or by the grid moving on.
class TypedCodeCaseTest : public OlderSalesTest {
protected:
    void SetUp() override {
        OlderSalesTest::SetUp();
        registerStockWindows();
        registerPurchaseWindows();
        exec("INSERT INTO Depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'DepotB') "
             "ON DUPLICATE KEY UPDATE DName = DName");
        exec("REPLACE INTO paramlist (ParamName, ParamType, ParamValue) VALUES ('Cash', 4, 'CS1')");
    }
    // The window of a row of the table, shown.
    void make(const QString& name) {
        delete w;
        if (name == QLatin1String("frmnewsales")) {
            auto* s = new frmnewsales;
            s->setProperty("strType", QStringLiteral("SI"));
            w = s;
            RightsHook::actUnder(w, 500);
            w->show();
            QApplication::setActiveWindow(w);
            s->Form_Activate();
        } else if (name == QLatin1String("frmNewPurchaseInvoice")) {
            w = new frmNewPurchaseInvoice;
            RightsHook::actUnder(w, 500);
            w->resize(1200, 700);
            w->show();
            QApplication::setActiveWindow(w);
        } else {
            open(name.toLatin1().constData());
        }
    }
    FlexGrid* itemGrid() const {
        if (FlexGrid* g = child<FlexGrid>("flxProduct")) return g;
        return child<FlexGrid>("flxProd");
    }
};

TEST_F(TypedCodeCaseTest, ALineKeepsTheMastersCodeWhateverCaseItWasTypedIn) {
    Boxes boxes;
    QStringList windows;
    for (StockAdjustKind k : {StockAdjustKind::Shortage, StockAdjustKind::Excess, StockAdjustKind::Damage})
        windows << stockAdjustType(k).windowName;
    for (InternalKind k : {InternalKind::Issue, InternalKind::Receipt}) windows << internalVoucherType(k).windowName;
    windows << "frmStockTransfer" << "frmMR" << "frmOS" << "frmDeliveryNote" << "frmSalesInvoice"
            << "frmSalesEstimation" << "frmSalesReturn" << "frmPurchaseReturn" << "frmCounterSales"
            << "frmnewsales" << "frmNewPurchaseInvoice";
    constexpr int code = 2;
    // How the code box is left: Enter, or the grid moving on to the next cell.
    const struct Leave {
        const char* name;
        std::function<void(FlexGrid&, QLineEdit&)> leave;
    } leaves[] = {{"Enter", [](FlexGrid&, QLineEdit& b) { QTest::keyClick(&b, Qt::Key_Return); }},
                  {"the grid moved on", [](FlexGrid& g, QLineEdit&) { g.setCol(code + 1); }}};
    for (const QString& name : windows) {
        for (const Leave& leave : leaves) {
            SCOPED_TRACE(name.toStdString() + ", left by " + leave.name);
            make(name);
            FlexGrid* g = itemGrid();
            ASSERT_TRUE(g);
            g->setFocus();
            if (g->Row() == 1 && g->Col() == code) {
                // The cell current already: a click on it opens its editor.
                const QPoint at(Twips::toPixels(g->CellLeft()) + 4, Twips::toPixels(g->CellTop()) + 4);
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->viewport()->mapFrom(g, at));
            } else {
                g->setRow(1);
                g->setCol(code);
            }
            auto* box = child<QLineEdit>("TxtCode");
            ASSERT_TRUE(box && box->isVisible());
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("p1"));
            leave.leave(*g, *box);
            EXPECT_EQ(g->TextMatrix(1, code), QStringLiteral("P1"));
            if (QLatin1String(leave.name) == QLatin1String("Enter")) {
                EXPECT_EQ(g->TextMatrix(1, code + 1), QStringLiteral("Paracetamol"));
            }
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
}

// The point of sale's entry line takes the master's code into the bill's line.
TEST_F(TypedCodeCaseTest, ThePointOfSaleLineKeepsTheMastersCode) {
    Boxes boxes;
    make(QStringLiteral("frmPOS"));
    auto* box = child<QLineEdit>("TxtCode");
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("p1"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("P1"));
    QTest::keyClick(focused(), Qt::Key_Return);  // the batch
    ASSERT_EQ(focused(), child<QLineEdit>("TxtQty"));
    QTest::keyClicks(focused(), QStringLiteral("2"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(focused(), Qt::Key_Return);  // quantity, unit, rate
    FlexGrid* g = child<FlexGrid>("flxProd");
    ASSERT_GE(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("P1"));
}

// The delivery note typed "p1" stores the master's "P1".
TEST_F(TypedCodeCaseTest, TheDeliveryNoteStoresTheMastersCode) {
    Boxes boxes;
    open("frmDeliveryNote");
    pick("bcPartyAcc", "Ravi Stores");
    typeCodeAndBatch("p1", "B1");
    ASSERT_FALSE(HasFatalFailure());
    if (!child("TxtQty")->isVisible()) QTest::keyClick(child<BCombo>("bcBatch")->lineEdit(), Qt::Key_Return);
    typeInto("TxtQty", "2");
    click("CmdSave");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(BINARY d.PCode) FROM TransactionDetail d JOIN TransactionMaster m ON "
                   "m.Code = d.Code WHERE m.TransType = 'DN'"),
              QStringLiteral("P1"));
}
