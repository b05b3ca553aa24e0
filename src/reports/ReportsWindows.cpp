#include "reports/ReportsWindows.h"

#include "core/hooks/ShellHooks.h"
#include "core/hooks/WindowRegistry.h"
#include "reports/frmChart.h"
#include "reports/frmCrAgeingCrieteria.h"
#include "reports/frmCrDrChart.h"
#include "reports/frmDAgeingCrieteria.h"
#include "reports/frmExpiry.h"
#include "reports/frmInvForm.h"
#include "reports/frmMnthwisesales.h"
#include "reports/frmRevenue.h"
#include "reports/frmRptBatch.h"
#include "reports/frmRptBudget.h"
#include "reports/frmRptCCSale.h"
#include "reports/frmRptCashMovementAnalysis.h"
#include "reports/frmRptCESS.h"
#include "reports/frmRptCompany.h"
#include "reports/frmRptDistributors.h"
#include "reports/frmRptCustomerVsArea.h"
#include "reports/frmRptDN.h"
#include "reports/FrmRptExpiry.h"
#include "reports/frmRptDueDays.h"
#include "reports/frmRptForeignCurrency.h"
#include "reports/frmRptFreeIssue.h"
#include "reports/frmRptGenSales.h"
#include "reports/frmRptMoving.h"
#include "reports/frmRptMultiVNoPrint.h"
#include "reports/frmRptProductM.h"
#include "reports/frmRptProductProfit.h"
#include "reports/frmRptPurchases.h"
#include "reports/frmRptSales.h"
#include "reports/frmRptSalesManSales.h"
#include "reports/frmRptTaxDateEntry.h"
#include "reports/frmRptUsage.h"
#include "reports/frmRptTransferReg.h"
#include "reports/frmRptTransmain.h"
#include "reports/frmRptUserSales.h"
#include "reports/frmSalesChart.h"
#include "reports/frmstkval.h"
#include "reports/frmStockAgeingCrieteria.h"
#include "reports/frmStockList.h"
#include "reports/frmStockReOrder.h"
#include "reports/frmSuppliersChart.h"

void registerReportsWindows() {
    // Reports > Sales Report > Sales Report (the shared instance) and Sales
    // Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSales"), [] { return new frmRptSales; });
    // Reports > Purchase Report > Purchase Report (the shared instance) and
    // Purchase Return (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptPurchases"), [] { return new frmRptPurchases; });
    // Inventory > Stock List and Inventory > Stock Level.
    WindowRegistry::registerWindow(QStringLiteral("frmStockList"), [] { return new frmStockList; });
    WindowRegistry::registerWindow(QStringLiteral("frmStockReOrder"), [] { return new frmStockReOrder; });
    // The expiry alert, opened by the sales window's blinking warning: a
    // window of its own over the main window.
    WindowRegistry::registerWindow(QStringLiteral("frmExpiry"), [] { return new frmExpiry(WindowRegistry::mainWindow()); });
    // Reports > Sales Report > Salesmanwise Sales Report (the shared instance)
    // and Areawise Sales Report (an instance the main window keeps).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptSalesManSales"), [] { return new frmRptSalesManSales; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCompany"), [] { return new frmRptCompany; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptDN"), [] { return new frmRptDN; });
    // Reports > Areawise Customer.
    WindowRegistry::registerWindow(QStringLiteral("frmRptCustomerVsArea"), [] { return new frmRptCustomerVsArea; });
    // Reports > Product Profit Report.
    WindowRegistry::registerWindow(QStringLiteral("frmRptProductProfit"), [] { return new frmRptProductProfit; });
    // Reports > Free Issue.
    WindowRegistry::registerWindow(QStringLiteral("frmRptFreeIssue"), [] { return new frmRptFreeIssue; });
    // Data Review > Transfer Register.
    WindowRegistry::registerWindow(QStringLiteral("frmRptTransferReg"), [] { return new frmRptTransferReg; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptTransmain"), [] { return new frmRptTransmain; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptCCSale"), [] { return new frmRptCCSale; });
    // Tools > Print Sales Invoice.
    WindowRegistry::registerWindow(QStringLiteral("frmRptMultiVNoPrint"), [] { return new frmRptMultiVNoPrint; });
    // The tax and discount reports: every menu item keeps an instance of its own.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptTaxDateEntry"), [] { return new frmRptTaxDateEntry; });
    // Reports > CESS: the shared instance.
    WindowRegistry::registerWindow(QStringLiteral("frmRptCESS"), [] { return new frmRptCESS; });
    // Data Review > Sales Register (the shared instance) and Purchase Register
    // (an instance the main window keeps, in purchase mode).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptGenSales"), [] { return new frmRptGenSales; });
    // Reports > Sales Report > Userwise Sales Report (the shared instance) and
    // Purchase Report > Userwise Purchase Report (a new instance each time).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptUserSales"), [] { return new frmRptUserSales; });
    // The stock reports: Inventory > Stock Valuation, Product Expiry Report,
    // Stock Ageing, Medicine Location, Product/Distributor Report; Reports >
    // Master > Products and Batch; Graphs > Inventory Analysis.
    WindowRegistry::registerWindow(QStringLiteral("frmstkval"), [] { return new frmstkval; });
    WindowRegistry::registerWindow(QStringLiteral("FrmRptExpiry"), [] { return new FrmRptExpiry; });
    WindowRegistry::registerWindow(QStringLiteral("frmStockAgeingCrieteria"), [] { return new frmStockAgeingCrieteria; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptUsage"), [] { return new frmRptUsage; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptDistributors"), [] { return new frmRptDistributors; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptProductM"), [] { return new frmRptProductM; });
    WindowRegistry::registerWindow(QStringLiteral("frmRptBatch"), [] { return new frmRptBatch; });
    WindowRegistry::registerWindow(QStringLiteral("frmInvForm"), [] { return new frmInvForm; });
    // Inventory > Fast Moving Item (the shared instance) and Slow Moving Item
    // (an instance the main window keeps): both may be open at once.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptMoving"), [] { return new frmRptMoving; });
    // Reports > Debtors > Due Days (the shared instance) and Creditors > Due
    // Days (an instance the main window keeps, in the creditors' mode).
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmRptDueDays"), [] { return new frmRptDueDays; });
    // Reports > Debtors > Ageing and Creditors > Ageing: instances the main window keeps.
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmDAgeingCrieteria"), [] { return new frmDAgeingCrieteria; });
    ShellHooks::registerMultiInstanceWindow(QStringLiteral("frmCrAgeingCrieteria"),
                                            [] { return new frmCrAgeingCrieteria; });
    // Reports > Budget Analysis.
    WindowRegistry::registerWindow(QStringLiteral("frmRptBudget"), [] { return new frmRptBudget; });
    // Reports > Foreign Currency Transaction.
    WindowRegistry::registerWindow(QStringLiteral("frmRptForeignCurrency"), [] { return new frmRptForeignCurrency; });
    // Reports > Cash Movement Analysis.
    WindowRegistry::registerWindow(QStringLiteral("frmRptCashMovementAnalysis"), [] { return new frmRptCashMovementAnalysis; });
    // Graphs > Comparative Sales And Purchase Analysis, Product Analysis and
    // Revenue And Expenditure Analysis; the single-product and the party
    // payment and expenditure charts, which no command opens yet.
    WindowRegistry::registerWindow(QStringLiteral("frmMnthwisesales"), [] { return new frmMnthwisesales; });
    WindowRegistry::registerWindow(QStringLiteral("frmSalesChart"), [] { return new frmSalesChart; });
    WindowRegistry::registerWindow(QStringLiteral("frmRevenue"), [] { return new frmRevenue; });
    WindowRegistry::registerWindow(QStringLiteral("frmChart"), [] { return new frmChart; });
    WindowRegistry::registerWindow(QStringLiteral("frmCrDrChart"), [] { return new frmCrDrChart; });
    WindowRegistry::registerWindow(QStringLiteral("frmSuppliersChart"), [] { return new frmSuppliersChart; });
}
