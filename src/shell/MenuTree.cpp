#include "shell/MenuTree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVector>

namespace MenuTree {

namespace {

// clang-format off
const QList<Item> kItems = {
    {0, "mnufile", -1, "&File", 500, "", false},
    {1, "mnuNew", -1, "New Company", 500, "", false},
    {1, "mnuopen", -1, "Open Company", 500, "", false},
    {1, "mnuLogin", -1, "Login", 500, "", true},
    {1, "mnuLogout", -1, "Logout", 500, "", false},
    {1, "mnuSeparator", -1, "-", 500, "", false},
    {1, "mnuExit", -1, "E&xit", 500, "", false},

    {0, "mnuMaster", -1, "&Initialise", 2, "", false},
    {1, "mnuAccount", -1, "Accounts", 3, "Ctrl+A", false},
    {1, "mnuManufacturer", -1, "Manufacturer", 4, "", false},
    {1, "mnuDistributor", -1, "Distributor", 4, "", false},
    {1, "mnuInsuranceCompanies", -1, "Insurance Company", 0, "", false},
    {1, "mnuSalesDosage", -1, "Dosage", 499, "", false},
    {1, "mnuDoctor", -1, "Doctor", 6, "", false},
    {1, "mnuShelf", -1, "Shelf", 7, "", false},
    {1, "mnuDepot", -1, "Depot", 8, "", false},
    {1, "mnuArea", -1, "Area", 133, "", false},
    {1, "mnuGenericNames", -1, "Generic Names", 131, "", false},
    {1, "mnuslabs", -1, "Slabs", 201, "", false},
    {1, "mnuproducts", -1, "Products", 0, "", false},
    {1, "mnubatch", -1, "Batch", 0, "", false},
    {1, "mnuProductBatch", -1, "Product and Batch", 75, "Ctrl+B", false},
    {1, "mnuBudget", -1, "Budget", 145, "", false},

    {0, "mnuTransaction", -1, "&Transactions", 11, "", false},
    {1, "mnuCash", -1, "Cash", 12, "", false},
    {2, "mnuCashReceipt", -1, "Receipt", 14, "Ctrl+R", false},
    {2, "mnuCashPayment", -1, "Payment", 13, "Ctrl+Y", false},
    {1, "mnuBank", -1, "Bank", 15, "", false},
    {2, "mnuBankReceipt", -1, "Receipt", 17, "Ctrl+E", false},
    {2, "mnuBankPayment", -1, "Payment", 16, "Ctrl+T", false},
    {1, "mnuCheque", -1, "Cheque", 199, "", false},
    {2, "mnuChequeReceipt", -1, "Receipt", 202, "", false},
    {2, "mnuChequePayment", -1, "Payment", 203, "", false},
    {1, "mnuBankRecollect", -1, "Bank Reconciliation", 116, "", false},
    {1, "mnuPurchase", -1, "Purchase", 18, "", false},
    {2, "mnuPurchaseInvoice", -1, "Invoice", 19, "Ctrl+P", false},
    {2, "mnuPurchaseReturns", -1, "Return", 20, "", false},
    {2, "mnuEstimation", -1, "Estimation", 136, "", false},
    {1, "mnuSales", -1, "Sales", 21, "", false},
    {2, "mnuPOS", -1, "POS", 206, "", false},
    {2, "mnuSalesInvoice", -1, "Invoice", 22, "Ctrl+S", false},
    {2, "mnuSalesReturns", -1, "Return", 23, "", false},
    {2, "mnuSalesEstimation", -1, "Estimation", 134, "", false},
    {1, "MnuCounterSales", -1, "Counter Sales", 101, "", false},
    {1, "mnuJournals", -1, "Journal Entries", 27, "", false},
    {2, "mnuJournalEntry", -1, "Journal Entry", 28, "", false},
    {2, "mnuCrNote", -1, "Credit Note", 29, "", false},
    {2, "mnuDebitNote", -1, "Debit Note", 30, "", false},
    {2, "mnuJournalProper", -1, "Opening Balance", 31, "", false},
    {1, "mnuInventory", -1, "Inventory", 32, "", false},
    {2, "mnuDeliveryNote", -1, "Delivery Note ", 107, "", false},
    {2, "mnuMaterialRcpt", -1, "Material Receipt ", 106, "Ctrl+M", false},
    {2, "mnuOpStk", -1, "Opening Stock", 33, "", false},
    {2, "mnuExcess", -1, "Excess", 35, "", false},
    {2, "mnuShortage", -1, "Shortage", 34, "", false},
    {2, "mnuDamage", -1, "Damage", 36, "", false},
    {1, "mnuStockTransfer", -1, "Stock Transfer", 24, "", false},
    {2, "mnuStockTrans", -1, "Internal Stock Transfer ", 121, "", false},
    {2, "mnuStkRcpts", -1, "Internal Receipts", 25, "", false},
    {2, "mnuStkIssues", -1, "Internal Issues", 26, "", false},

    {0, "mnuRecords", -1, "&Data Review", 37, "", false},
    {1, "mnuLedger", -1, "Ledger", 39, "Ctrl+L", false},
    {1, "mnuCashBook", -1, "Cash Book", 40, "Ctrl+H", false},
    {1, "mnuBankBook", -1, "Bank Book", 41, "", false},
    {1, "mnuChequeinHand", -1, "Cheques Register", 200, "", false},
    {1, "mnuDayBook", -1, "Day Book", 42, "Ctrl+D", false},
    {1, "mnuSalesregister", -1, "Sales Register", 54, "Ctrl+G", false},
    {1, "mnuPurchaseRegister", -1, "Purchase Register", 55, "Ctrl+W", false},
    {1, "mnuRptISTrasnfer", -1, "Transfer Register", 122, "", false},
    {1, "mnuRecTrans", -1, "Transaction", 45, "", false},
    {2, "mnuJournal", -1, "Journal Report", 46, "Ctrl+O", false},
    {2, "mnuRecCash", -1, "Cash Report", 47, "", false},
    {2, "mnuRecBank", -1, "Bank Report", 48, "", false},

    {0, "mnuReports", -1, "&Reports", 49, "", false},
    {1, "mnuDebtors", -1, "Debtors", 123, "", false},
    {2, "mnuDrDue", -1, "Due Days", 124, "", false},
    {2, "mnuDrAgeing", -1, "Ageing", 125, "", false},
    {2, "mnuDbPending", -1, "Pending", 126, "", false},
    {2, "mnuDebtorsReceivables", -1, "Receivables", 43, "", false},
    {1, "mnuCreditors", -1, "Creditors", 127, "", false},
    {2, "mnuCrDue", -1, "Due Days", 128, "", false},
    {2, "mnuCrAgeing", -1, "Ageing", 129, "", false},
    {2, "mnuCrPending", -1, "Pending", 130, "", false},
    {2, "mnuCreditorsPayables", -1, "Payables", 44, "", false},
    {1, "line2", -1, "-", 500, "", false},
    {1, "mnuTB", -1, "Trial Balance", 82, "", false},
    {1, "mnuPL", -1, "Trading and Profit && Loss", 83, "", false},
    {1, "mnuBS", -1, "Balance Sheet", 84, "", false},
    {1, "mnuCashMovementAnalysis", -1, "Cash Movement Analysis", 189, "", false},
    {1, "mnuAccountBalances", -1, "Account Balances", 191, "", false},
    {1, "line5", -1, "-", 500, "", false},
    {1, "mnuPDCChqDate", -1, "Post Dated Cheques", 52, "", false},
    {1, "mnuRptBouncedCheques", -1, "Bounced Cheques", 117, "", false},
    {1, "line4", -1, "-", 500, "", false},
    {1, "mnuTax", -1, "Tax", 110, "", false},
    {2, "mnuSalesTax", -1, "Sales", 193, "", false},
    {3, "mnuSTReport", -1, "Sales Tax", 192, "", false},
    {3, "mnuSalesVATReport", -1, "VAT", 197, "", false},
    {3, "mnuSalesCESSReport", -1, "CESS", 207, "", false},
    {2, "mnuPurchaseTax", -1, "Purchase", 194, "", false},
    {3, "mnuPurchaseSaleTax", -1, "Purchase Tax", 195, "", false},
    {3, "mnuPurchaseVAT", -1, "VAT", 196, "", false},
    {3, "mnuPurchaseCESS", -1, "CESS", 208, "", false},
    {1, "mnuVATReport", -1, "VAT", 182, "", false},
    {1, "mnuCESSReport", -1, "CESS", 209, "", false},
    {1, "mnuDiscountReport", -1, "Discount Report", 111, "", false},
    {2, "mnuDiscAllowed", -1, "Discount Given", 112, "", false},
    {2, "mnuDiscreceived", -1, "Discount Received", 113, "", false},
    {1, "line3", -1, "-", 500, "", false},
    {1, "mnuRptDeliveryNote", -1, "Delivery Note", 120, "", false},
    {1, "mnuSalesReport", -1, "Sales Report", 56, "", false},
    {2, "mnuSalesReport1", -1, "Sales Report", 169, "", false},
    {2, "mnuSalesManWiseSalesReport", -1, "Salesmanwise Sales Report", 170, "", false},
    {2, "mnuAreaWiseSalesReport", -1, "Areawise Sales Report", 171, "", false},
    {2, "mnuRptCCSales", -1, "Credit Card Sales", 184, "", false},
    {2, "mnuRptUserSales", -1, "Userwise Sales Report", 91, "", false},
    {1, "mnuSalesReturn", -1, "Sales Return", 103, "", false},
    {1, "mnuRptProductProfit", -1, "Product Profit Report", 178, "", false},
    {1, "mnuPurchaseReportMain", -1, "Purchase Report", 207, "", false},
    {2, "mnuPurReport", -1, "Purchase Report", 57, "", false},
    {2, "mnuuserwisepur", -1, "Userwise Purchase Report", 92, "", false},
    {1, "mnuPurReturn", -1, "Purchase Return", 104, "", false},
    {1, "mnuuserwisepur999", -1, "Userwise Purchase Report", 999, "", false},
    {1, "mnuCustomervsArea", -1, "Areawise Customer", 164, "", false},
    {1, "mnuFreeIssue", -1, "Free Issue", 165, "", false},
    {1, "mnuRepBudget", -1, "Budget Analysis", 155, "", false},
    {1, "mnuRptForeignCurTrans", -1, "Foreign Currency Transaction", 183, "", false},
    {1, "mnuCompanyWiseReport", -1, "Companywise Report", 177, "Ctrl+F1", false},
    {1, "mnuRMaster", -1, "Master", 153, "", false},
    {2, "mnuBookAccount", -1, "Account Ledgers", 154, "", false},
    {2, "mnuRepAccount", -1, "Account Groups", 38, "", false},
    {2, "mnuRptPM", -1, "Products", 85, "", false},
    {2, "mnuRManufacturer", -1, "Manufacturer", 156, "", false},
    {2, "mnuRDistributor", -1, "Distributor", 157, "", false},
    {2, "mnuRDoctor", -1, "Doctor", 158, "", false},
    {2, "mnuRShelf", -1, "Shelf", 159, "", false},
    {2, "mnuRDepot", -1, "Depot", 160, "", false},
    {2, "mnuRArea", -1, "Area", 161, "", false},
    {2, "mnuRGenericName", -1, "Generic Name", 162, "", false},
    {2, "mnuRBatch", -1, "Batch", 163, "", false},
    {2, "mnuEmployee", -1, "Employee", 174, "", false},

    {0, "mnuStock", -1, "In&ventory", 59, "", false},
    {1, "mnuRptSV", -1, "Stock Valuation", 86, "", false},
    {1, "mnuStockList", -1, "Stock List", 62, "Ctrl+K", false},
    {1, "mnuStkReorder", -1, "Stock Level", 60, "", false},
    {1, "mnuExpiry", -1, "Product Expiry Report", 64, "Ctrl+X", false},
    {1, "mnuShortExpiry", -1, "Short Expiry", 168, "F3", false},
    {1, "mnuStkAgeing", -1, "Stock Ageing", 65, "", false},
    {1, "mnuPSDet", -1, "Medicine Location", 87, "", false},
    {1, "mnuPDDet", -1, "Product/Distributor Report", 88, "", false},
    {1, "mnuFastMoving", -1, "Fast Moving Item", 166, "", false},
    {1, "mnuSlowMoving", -1, "Slow Moving Item", 167, "", false},
    {1, "mnuTransAnalysis", -1, "Transaction Analysis", 66, "", false},

    {0, "mnuGraphs", -1, "&Graphs", 67, "", false},
    {1, "mnuMonthlySales", -1, "Revenue And Expenditure Analysis", 70, "", false},
    {1, "mnuMonSalesAnnalysis", -1, "Inventory Analysis", 139, "", false},
    {1, "mnuMonthlyProductSales", -1, "Product Analysis", 72, "", false},
    {1, "mnuComparative", -1, "Comparative Sales And Purchase Analysis", 0, "", false},

    {0, "mnuSettings", -1, "S&ettings", 74, "", false},
    {1, "mnuGSetting", -1, "General", 95, "", false},
    {1, "mnuPeriod", -1, "Period Settings", 93, "", false},
    {1, "mnuColor", -1, "Color", 175, "", false},
    {1, "mnuCompanyInfo", -1, "Company", 100, "", false},
    {1, "mnuStartup", -1, "Startup && Backup Settings", 149, "", false},
    {1, "mnuToggleToolbar", -1, "Toggle Tool&bar", 137, "", false},

    {0, "mnutools", -1, "T&ools", 77, "", false},
    {1, "mnuAdmin", -1, "Admin", 78, "", false},
    {2, "mnuSecurity", -1, "Security", 79, "", false},
    {3, "mnuMultiUser", -1, "Employee", 80, "", false},
    {3, "mnuChangePass", -1, "Change Password", 81, "", false},
    {2, "mnuRoles", -1, "Roles", 90, "", false},
    {1, "mnuYearEnding", -1, "Year End Routine", 94, "", false},
    {1, "mnuQuickBakup", -1, "Quick Backup", 148, "F12", false},
    {1, "mnuBackup", -1, "&Back Up", 97, "", false},
    {1, "mnuRestore", -1, "&Restore", 98, "", false},
    {1, "mnuExport", -1, "Export", 151, "", false},
    {1, "mnuImport", -1, "Import", 152, "", false},
    {1, "mnuPharmacology", -1, "Pharmacology", 179, "", false},
    {1, "mnuDesigner", -1, "Invoice Designer", 96, "", false},
    {1, "mnubarcodeDesign", -1, "Barcode Designer", 176, "", false},
    {1, "mnuVoucherPrint", -1, "Print Sales Invoice", 150, "", false},
    {1, "mnuToolsVNO", -1, "Set Next Voucher", 146, "", false},
    {1, "mnuToolsSetExRate", -1, "Set Exchange Rate", 172, "", false},
    {1, "mnuToolsCurncConvrtr", -1, "Currency Converter", 173, "", false},
    {1, "mnuDbMaintenance", -1, "Database Maintenance Wizard", 205, "", false},
    {1, "mnutoolssearch", -1, "Search Combination", 204, "F6", false},
    {1, "mnuCalculator", -1, "Calculator", 147, "", false},

    {0, "mnuWindow", -1, "&Window", 500, "", false},
    {1, "mnuTileHorizontally", -1, "Tile Horizontally", 500, "", false},
    {1, "mnuTileVertically", -1, "Tile Vertically", 500, "", false},
    {1, "mnuCascade", -1, "Cascade", 500, "", false},
    {1, "mnuArrangeIcons", -1, "Arrange Icons", 500, "", false},
    {1, "MnuLockwindow", -1, "Lock Application Window", 500, "Alt+Backspace", false},

    {0, "mnuHelp", -1, "&Help", 500, "", false},
    {1, "mnuAboutUs", -1, "About Us", 500, "", false},
    {1, "mnuContents", -1, "Contents", 500, "F1", false},
    {1, "mnuShortKeys", -1, "Shortcut Keys", 500, "", false},

    {0, "mnupop", -1, "pop", 500, "", true},
    {1, "pops", 0, "New Group", 500, "", false},
    {1, "pops", 1, "New Ledger ", 500, "", false},
    {1, "pops", 3, "Edit", 500, "", false},
    {1, "pops", 4, "Delete", 500, "", false},
    {1, "pops", 6, "Cut", 500, "", false},
    {1, "pops", 7, "Paste", 500, "", false},
    {1, "pops", 9, "Cancel", 500, "", false},

    {0, "mnuPopPrd", -1, "popPrd ", 500, "", true},
    {1, "popsPrd", 0, "New Group", 500, "", false},
    {1, "popsPrd", 1, "New Product ", 500, "", false},
    {1, "popsPrd", 3, " Edit ", 500, "", false},
    {1, "popsPrd", 4, "Delete", 500, "", false},
    {1, "popsPrd", 6, "Cut", 500, "", false},
    {1, "popsPrd", 7, "Paste ", 500, "", false},
    {1, "popsPrd", 9, "Cancel", 500, "", false},

    {0, "mnupopsort", -1, "Sort", 500, "", true},
    {1, "mnupopasnd", 2, "Asending", 500, "", false},
    {1, "mnupopdesnd", 8, "Desending", 500, "", false},

    {0, "mnuReportpop", -1, "popReport", 0, "", false},
    {1, "popReport", 0, "Column Width", 0, "", false},
    {1, "popReport", 1, "Column Position", 0, "", false},
    {1, "popReport", 2, "Both", 0, "", false},
};
// clang-format on

void describe(QAction* a, const Item& item) {
    a->setObjectName(QString::fromLatin1(item.name));
    a->setProperty("menuId", item.menuId);
    a->setProperty("HelpContextID", item.menuId);
    a->setProperty("Index", item.index);
    if (item.hiddenAtDesign) a->setVisible(false);
}

bool hasChildren(int i) { return i + 1 < kItems.size() && kItems[i + 1].level > kItems[i].level; }

}  // namespace

const QList<Item>& items() { return kItems; }

QString shownCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void build(QMenuBar* bar, QObject* owner) {
    QVector<QMenu*> open(4, nullptr);  // the menu currently open at each level
    for (int i = 0; i < kItems.size(); ++i) {
        const Item& item = kItems[i];
        const QString caption = QString::fromLatin1(item.caption);
        QAction* a = nullptr;
        if (item.level == 0 || hasChildren(i)) {
            auto* menu = new QMenu(caption, item.level == 0 ? static_cast<QWidget*>(bar) : open[item.level - 1]);
            menu->setObjectName(QString::fromLatin1(item.name));
            if (item.level == 0)
                bar->addMenu(menu);
            else
                open[item.level - 1]->addMenu(menu);
            open[item.level] = menu;
            a = menu->menuAction();
        } else {
            QMenu* parent = open[item.level - 1];
            if (caption == QLatin1String("-")) {
                a = parent->addSeparator();
            } else {
                a = new QAction(caption, owner);
                parent->addAction(a);
            }
            if (*item.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
        describe(a, item);
    }
}

QAction* action(QObject* owner, const QString& name, int index) {
    const QList<QAction*> all = owner->findChildren<QAction*>(name);
    for (QAction* a : all)
        if (index < 0 || a->property("Index").toInt() == index) return a;
    return nullptr;
}

}  // namespace MenuTree
