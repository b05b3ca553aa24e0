#include "reports/RegisterWindow.h"

#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "reports/CriteriaControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

RegisterWindow::RegisterWindow(const char* name, const QString& caption, bool dropQuotes, bool salesReport,
                               QWidget* parent)
    : CriteriaWindow(name, caption, parent), blnSalesReport(salesReport), dropQuotes_(dropQuotes) {
    // What the register does each time it becomes the active window, once it is loaded.
    whenActivated(this, [this] {
        if (loaded()) activated();
    });
}

bool RegisterWindow::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* k = CriteriaControls::ownKeyPress(this, txtProduct, watched, event);
    if (!k) return QWidget::eventFilter(watched, event);
    auto* w = static_cast<QWidget*>(watched);
    if (k->key() == Qt::Key_F2) {
        if (browsesOnF2(w)) {
            CriteriaControls::browseProduct(txtProduct);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (ownKey(w, k) || CriteriaControls::criteriaKey(w, k, txtProduct, dropQuotes_)) return true;
    return QWidget::eventFilter(watched, event);
}

void RegisterWindow::partyOption() {
    CriteriaControls::partyLists(this, {{partyPage_.group, partyPage_.groups},
                                        {partyPage_.party, partyPage_.parties},
                                        {partyPage_.cash, partyPage_.cashList}});
}

void RegisterWindow::fillPartyGroups(const QList<qint16>& roots) {
    attempt([&] { CriteriaControls::fillAccountGroups(gConn, bcGroup, roots); });
}
