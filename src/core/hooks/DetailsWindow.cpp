#include "core/hooks/DetailsWindow.h"

#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"

#include <QVariant>
#include <QWidget>

#include <exception>

namespace DetailsWindow {

QWidget* forVoucher(QWidget* voucher) {
    QWidget* details = WindowRegistry::window(QStringLiteral("frmGetdetails"));
    if (details) details->setProperty("frminv", QVariant::fromValue<QObject*>(voucher));
    return details;
}

QWidget* open(QWidget* voucher, const QString& type) {
    try {
        QWidget* details = forVoucher(voucher);
        if (!details) return nullptr;
        gDetailsType = type;
        RightsHook::actUnderOpener(details, voucher);
        details->show();
        details->raise();
        details->activateWindow();
        return details;
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly, QString(), voucher);
        return nullptr;
    }
}

}  // namespace DetailsWindow
