#include "settings/SettingsWindows.h"

#include "core/hooks/WindowRegistry.h"
#include "settings/frmDefaultsettings.h"
#include "settings/frmSetClStk.h"
#include "settings/frmSetting.h"
#include "settings/frmColors.h"
#include "settings/frmCvrtTool.h"
#include "settings/frmSetExRates.h"
#include "settings/frmSetVoucherNo.h"
#include "settings/frmslabs.h"

void registerSettingsWindows() {
    WindowRegistry::registerWindow(QStringLiteral("frmSetting"), [] {
        auto* w = new frmSetting;
        w->Form_Load();
        w->setProperty("shellLoaded", true);
        return w;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmDefaultsettings"), [] { return new frmDefaultsettings; });
    WindowRegistry::registerWindow(QStringLiteral("frmSetClStk"), [] { return new frmSetClStk; });
    WindowRegistry::registerWindow(QStringLiteral("frmslabs"), [] { return new frmslabs; });
    WindowRegistry::registerWindow(QStringLiteral("frmSetVoucherNo"), [] { return new frmSetVoucherNo; });
    WindowRegistry::registerWindow(QStringLiteral("frmCvrtTool"), [] { return new frmCvrtTool; });
    WindowRegistry::registerWindow(QStringLiteral("frmColors"), [] { return new frmColors; });
    WindowRegistry::registerWindow(QStringLiteral("frmSetExRates"), [] { return new frmSetExRates; });
}
