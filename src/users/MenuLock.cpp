#include "users/MenuLock.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "users/MainWindowParts.h"
#include "users/UserRights.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QToolBar>

#include <optional>

using namespace MainWindowParts;

namespace {

QString buttonKey(int menuId) { return QStringLiteral("a") + QString::number(menuId); }

void setButton(QWidget* main, int menuId, bool visible, std::optional<bool> enabled = std::nullopt) {
    if (QAction* b = toolbarButton(main, buttonKey(menuId))) {
        b->setVisible(visible);
        if (enabled) b->setEnabled(*enabled);
    }
}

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

void closeChildWindows(QWidget* main) {
    if (!main) return;
    if (main->metaObject()->indexOfMethod("sbCloseChildWindows()") >= 0) {
        QMetaObject::invokeMethod(main, "sbCloseChildWindows", Qt::DirectConnection);
        return;
    }
    if (auto* area = main->findChild<QMdiArea*>()) {
        const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it) (*it)->close();
    }
}

}  // namespace

void sbLockMenus(QWidget* main) {
    // Whatever else happens, nobody is logged in after a lock-down.
    RightsHook::clearLoginValues();
    gLockedMenus.clear();
    if (!main) return;

    if (QAction* window = menuItem(main, QStringLiteral("mnuWindow"))) window->setVisible(false);
    const QList<QAction*> items = menuItems(main);
    for (QAction* item : items) {
        const int id = menuIdOf(item);
        if (id == 500) continue;
        item->setVisible(false);
        item->setEnabled(false);
        gLockedMenus.append(item);
        setButton(main, id, false);
    }
    if (QToolBar* bar = toolbar(main)) {
        const QList<QAction*> buttons = bar->actions();
        for (QAction* b : buttons) b->setVisible(false);
        for (QAction* b : buttons)
            if (b->objectName() == QLatin1String("a1000") || b->objectName() == QLatin1String("a3000")) b->setVisible(true);
    }
    closeChildWindows(main);
}

void sbLockMenus() { sbLockMenus(mainWindow()); }

void sbGrantMenus(Connection& conn, QWidget* main, const QString& empKind, const QString& empId, const QString& roleId) {
    if (!main) return;
    const bool byEmployee = empKind == QLatin1String("S");
    const QList<int> ids =
        byEmployee ? grantedIds(conn, QStringLiteral("SELECT menuid FROM EmpPrivileage WHERE Empid = ?"), empId)
                   : grantedIds(conn, QStringLiteral("SELECT menuid FROM RolePrivileage WHERE Roleid = ? ORDER BY menuid"),
                                roleId);
    const QSet<int> granted(ids.cbegin(), ids.cend());
    for (const QPointer<QAction>& item : std::as_const(gLockedMenus)) {
        if (!item) continue;
        const int id = menuIdOf(item);
        if (!granted.contains(id)) continue;
        item->setVisible(true);
        item->setEnabled(true);
        setButton(main, id, true, true);
    }
    if (byEmployee) return;

    for (const QPointer<QAction>& item : std::as_const(gLockedMenus)) {
        if (!item || item->isEnabled()) continue;
        item->setVisible(false);
        setButton(main, menuIdOf(item), false, false);
    }
    if (QToolBar* bar = toolbar(main)) {
        const QList<QAction*> buttons = bar->actions();
        for (QAction* b : buttons)
            b->setVisible(b->objectName() != QLatin1String("a3001") && b->objectName() != QLatin1String("a3002"));
        for (QAction* b : buttons)
            if (!b->isEnabled()) b->setVisible(false);
    }
}

void sbShowOptionMenus(QWidget* main, const std::function<bool(int menuId)>& held) {
    if (!main) return;
    const auto holds = [&](const QAction* a) {
        const int id = menuIdOf(a);
        return held ? held(id) : UserRights::holdsMenu(id);
    };
    enum Prop { Visible = 1, Enabled = 2 };
    struct Option {
        const char* name;
        bool flag;
        int props;
    };
    const Option options[] = {
        {"mnuDistributor", gCompDistributor, Enabled | Visible},
        {"mnuRDistributor", gCompDistributor, Enabled},
        {"mnuManufacturer", gBlnManufacturer, Visible},
        {"mnuRManufacturer", gBlnManufacturer, Enabled},
        {"mnuDoctor", gBlnDoctor, Visible},
        {"mnuRDoctor", gBlnDoctor, Enabled},
        {"mnuDepot", gBlnDepot, Visible},
        {"mnuRDepot", gBlnDepot, Enabled},
        {"mnuArea", gBlnArea, Visible},
        {"mnuRArea", gBlnArea, Enabled},
        {"mnuStockTrans", gBlnDepot, Visible},
        {"mnuRptISTrasnfer", gBlnDepot, Visible},
        {"mnuRptForeignCurTrans", gBlnMultiCurrency, Visible},
        {"mnuTax", gTaxApplicable, Visible},
        {"mnuVATReport", gTaxApplicable, Visible},
        {"mnuCESSReport", gBlnCess, Visible | Enabled},
        {"mnuInsuranceCompanies", gBlnInsurance, Visible},
        {"mnuCompanyWiseReport", gBlnInsurance, Visible},
        {"mnuSalesManWiseSalesReport", gBlnSalesman, Visible},
        {"mnuAreaWiseSalesReport", gBlnArea, Visible},
        {"mnuSalesDosage", gBlnDosage, Visible | Enabled},
        {"mnuComparative", true, Visible | Enabled},
        {"mnuPOS", true, Visible | Enabled},
    };

    // The toolbar's Foreign Currency Transaction Report button comes first.
    if (QAction* b = toolbarButton(main, QStringLiteral("a183"))) b->setVisible(gBlnMultiCurrency && holds(b));
    for (const Option& o : options) {
        const QList<QAction*> all = main->findChildren<QAction*>(QLatin1String(o.name));
        for (QAction* item : all) {
            const bool on = o.flag && holds(item);
            if (o.props & Enabled) item->setEnabled(on);
            if (o.props & Visible) item->setVisible(on);
        }
    }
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
