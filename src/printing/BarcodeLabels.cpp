#include "printing/BarcodeLabels.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/MsgBox.h"
#include "printing/PrintingWindows.h"
#include "printing/frmBarcodeDesigner.h"

#include <QMetaObject>
#include <QWidget>

bool printBarcodeLabels(QWidget* window, const QString& caption) {
    const QString name = QStringLiteral("frmBarcodeDesigner");
    if (!WindowRegistry::isRegistered(name)) WindowRegistry::registerWindow(name, newBarcodeDesigner);
    QWidget* labels = WindowRegistry::window(name);
    if (!labels) {
        MsgBox::show(QStringLiteral("Bar-code label printing is not available."), MsgBox::Information, caption, window);
        return false;
    }
    // Reached from a voucher window, the designer acts under its own command.
    RightsHook::actUnder(labels, frmBarcodeDesigner::kMenuId);
    QMetaObject::invokeMethod(labels, "PrintOut", Qt::DirectConnection, Q_ARG(QWidget*, window));
    return true;
}
