#include "ProgramFixture.h"
#include "core/ui/GridColours.h"
#include "platform/FlexGrid.h"
#include "shell/MenuTree.h"

#include <gtest/gtest.h>
#include <QTest>

// The colours "Set Form Colors" keeps for a window entry reach the item grid of
// every window that reads that entry, opened as a user opens it (the older
// forms, which no menu opens, on their own); every other entry holds colours
// of its own, so a window reading another entry's colours is told.
TEST_F(ProgramWindows, EveryEntryWindowTakesTheGridColoursOfItsEntry) {
    const struct { const char* item; const char* window; const char* section; } cases[] = {
        {"mnuBankRecollect", "frmBankRecollection", "Bank Reconciliation"},
        {"mnuCashPayment", "frmCashPay", "Cash Payment"},
        {"mnuBankPayment", "frmCashPay", "Cash Payment"},
        {"mnuCashReceipt", "frmCashRcpt", "Cash Receipt"},
        {"mnuBankReceipt", "frmCashRcpt", "Cash Receipt"},
        {"MnuCounterSales", "frmCounterSales", "Counter Sales"},
        {"mnuCrNote", "frmCrNote", "Credit Note"},
        {"mnuDamage", "frmDamage", "Damage"},
        {"mnuDebitNote", "frmDbNote", "Debit Note"},
        {"mnuDeliveryNote", "frmDeliveryNote", "Delivery Note"},
        {"mnuExcess", "frmExcess", "Excess"},
        {"mnuStkRcpts", "frmInwardFlow", "Inward Flow"},
        {"mnuJournalEntry", "frmJourEntry", "Journal Entry"},
        {"mnuJournalProper", "frmJournalPro", "Opening Balance"},
        {"mnuMaterialRcpt", "frmMR", "Material Receipt"},
        {"mnuOpStk", "frmOS", "Opening Stock"},
        {"mnuStkIssues", "frmOutwardFlow", "Outward Flow"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice", "Purchase Entry"},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice", "Purchase Return"},
        {"mnuEstimation", "frmNewPurchaseInvoice", "Purchase Estimation"},
        {"mnuSalesEstimation", "frmnewsales", "Sales Estimation"},
        {"mnuSalesInvoice", "frmnewsales", "Sales Invoice"},
        {"mnuPOS", "frmPOS", "Sales Invoice"},
        {"mnuSalesReturns", "frmnewsales", "Sales Return"},
        {"mnuToolsSetExRate", "frmSetExRates", "Exchange Rate"},
        {"mnuShortage", "frmShortage", "Shortage"},
        {"mnuStockTrans", "frmStockTransfer", "Stock Transfer"},
        {"mnuChequeReceipt", "frmCheques", "Cheque Receipt"},
        {"", "frmPurchaseReturn", "Purchase Return"},
        {"", "frmSalesEstimation", "Sales Estimation"},
        {"", "frmSalesInvoice", "Sales Invoice"},
        {"", "frmSalesReturn", "Sales Return"},
    };
    const GridColours::Colours set{0x0000FF, 0x00FF00, 0xFF0000};
    for (const auto& c : cases) {
        for (const QString& s : GridColours::sections()) GridColours::writeGridColours(s, {0x111111, 0x222222, 0x333333});
        GridColours::writeGridColours(QString::fromLatin1(c.section), set);
        QWidget* w = openWindow(c.item, c.window);
        if (!w) {
            ADD_FAILURE() << "no window " << c.window;
            closeEveryWindow();
            continue;
        }
        QStringList got;
        bool hit = false;
        for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
            got << g->objectName() + ":" + g->ForeColor().name() + "/" + g->BackColor().name() + "/" + g->GridColor().name();
            if (g->ForeColor() == QColor(255, 0, 0) && g->BackColor() == QColor(0, 255, 0) && g->GridColor() == QColor(0, 0, 255)) hit = true;
        }
        EXPECT_TRUE(hit) << c.item << " " << c.window << " " << c.section << ": " << got.join(" ").toStdString();
        closeEveryWindow();
    }
}
