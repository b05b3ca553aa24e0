#include "users/MenuLock.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/MainWindowParts.h"

#include <QAction>

using namespace MainWindowParts;

namespace {

// The menu ids of the rights rows; a failing query counts as none.
QList<int> grantedIds(Connection& conn, const QString& sql, const QString& holder) {
    QList<int> ids;
    try {
        for (Recordset rs = conn.openRecordset(sql, {holder}); !rs.eof(); rs.moveNext())
            ids.append(rs.value(0).toInt());
    } catch (const DbException&) {
        ids.clear();
    }
    return ids;
}

}  // namespace

void sbLockMenus(QWidget* main) { lockDown(main); }

void sbLockMenus() { lockDown(mainWindow()); }

void sbGrantMenus(Connection& conn, QWidget* main, const QString& empKind, const QString& empId, const QString& roleId) {
    if (!main) return;
    if (empKind == QLatin1String("S"))
        grant(main, grantedIds(conn, QStringLiteral("SELECT menuid FROM EmpPrivileage WHERE Empid = ?"), empId),
              GrantBy::Employee);
    else
        grant(main,
              grantedIds(conn, QStringLiteral("SELECT menuid FROM RolePrivileage WHERE Roleid = ? ORDER BY menuid"), roleId),
              GrantBy::Role);
}

void sbShowOptionMenus(QWidget* main) {
    constexpr int Visible = Option::Visible;
    constexpr int Enabled = Option::Enabled;
    // The toolbar's Foreign Currency Transaction Report button comes first.
    applyOptions(main, {
                           {QStringLiteral("a183"), gBlnMultiCurrency, Visible},
                           {QStringLiteral("mnuDistributor"), gCompDistributor, Enabled | Visible},
                           {QStringLiteral("mnuRDistributor"), gCompDistributor, Enabled},
                           {QStringLiteral("mnuManufacturer"), gBlnManufacturer, Visible},
                           {QStringLiteral("mnuRManufacturer"), gBlnManufacturer, Enabled},
                           {QStringLiteral("mnuDoctor"), gBlnDoctor, Visible},
                           {QStringLiteral("mnuRDoctor"), gBlnDoctor, Enabled},
                           {QStringLiteral("mnuDepot"), gBlnDepot, Visible},
                           {QStringLiteral("mnuRDepot"), gBlnDepot, Enabled},
                           {QStringLiteral("mnuArea"), gBlnArea, Visible},
                           {QStringLiteral("mnuRArea"), gBlnArea, Enabled},
                           {QStringLiteral("mnuStockTrans"), gBlnDepot, Visible},
                           {QStringLiteral("mnuRptISTrasnfer"), gBlnDepot, Visible},
                           {QStringLiteral("mnuRptForeignCurTrans"), gBlnMultiCurrency, Visible},
                           {QStringLiteral("mnuTax"), gTaxApplicable, Visible},
                           {QStringLiteral("mnuVATReport"), gTaxApplicable, Visible},
                           {QStringLiteral("mnuCESSReport"), gBlnCess, Visible | Enabled},
                           {QStringLiteral("mnuInsuranceCompanies"), gBlnInsurance, Visible},
                           {QStringLiteral("mnuCompanyWiseReport"), gBlnInsurance, Visible},
                           {QStringLiteral("mnuSalesManWiseSalesReport"), gBlnSalesman, Visible},
                           {QStringLiteral("mnuAreaWiseSalesReport"), gBlnArea, Visible},
                           {QStringLiteral("mnuSalesDosage"), gBlnDosage, Visible | Enabled},
                           {QStringLiteral("mnuComparative"), true, Visible | Enabled},
                           {QStringLiteral("mnuPOS"), true, Visible | Enabled},
                       });
}

void sbShowLoggedIn(QWidget* main, const QString& userId) {
    if (!main) return;
    if (QAction* login = menuItem(main, QStringLiteral("mnuLogin"))) {
        login->setEnabled(false);
        login->setCheckable(true);
        login->setChecked(true);
        login->setText(userId + QStringLiteral("  Logged in"));
    }
    if (QAction* logout = menuItem(main, QStringLiteral("mnuLogout"))) logout->setEnabled(true);
    if (QAction* window = menuItem(main, QStringLiteral("mnuWindow"))) window->setVisible(true);
}
