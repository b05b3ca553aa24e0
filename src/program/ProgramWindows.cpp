#include "program/ProgramWindows.h"

#include "accounts/AccountsReports.h"
#include "accounts/AccountsWindows.h"
#include "accounts/BooksWindows.h"
#include "accounts/ChequeWindows.h"
#include "accounts/DuesReports.h"
#include "company/CompanyWindows.h"
#include "exchange/ExchangeWindows.h"
#include "libs/lookup/ProductLibrary.h"
#include "masters/MastersWindows.h"
#include "printing/PrintingWindows.h"
#include "purchase/PurchaseWindows.h"
#include "reports/ReportOutput.h"
#include "reports/ReportsWindows.h"
#include "sales/SalesWindows.h"
#include "settings/SettingsWindows.h"
#include "shell/ShellWindows.h"
#include "stock/StockWindows.h"
#include "users/UsersWindows.h"

void registerProgramWindows() {
    registerShellWindows();
    registerCompanyWindows();
    registerUsersWindows();
    registerSettingsWindows();
    registerMastersWindows();
    registerSalesWindows();
    registerAccountsWindows();
    registerAccountsReports();
    registerStockWindows();
    registerDuesReports();
    registerPrintingWindows();
    ReportOutput::install();
    registerReportsWindows();
    registerBooksWindows();
    registerChequeWindows();
    registerPurchaseWindows();
    registerProductLibrary();
    registerExchangeWindows();
}
