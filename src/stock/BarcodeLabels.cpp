#include "stock/BarcodeLabels.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/MsgBox.h"

#include <QMetaObject>
#include <QWidget>

bool printBarcodeLabels(QWidget* window, const QString& caption) {
    QWidget* labels = WindowRegistry::window(QStringLiteral("frmBarcodeDesigner"));
    if (!labels) {
        MsgBox::show(QStringLiteral("Bar-code label printing is not available."), MsgBox::Information, caption, window);
        return false;
    }
    RightsHook::actUnderOpener(labels, window);
    QMetaObject::invokeMethod(labels, "PrintOut", Qt::DirectConnection, Q_ARG(QWidget*, window));
    return true;
}
