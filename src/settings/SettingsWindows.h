#pragma once

// Registers the settings windows by name: frmSetting (loaded hidden as it is
// created, so other windows can write into it), frmDefaultsettings and frmSetClStk.
void registerSettingsWindows();
