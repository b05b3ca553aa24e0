#pragma once

// Registers the windows of the main-window area by their names (frmAbout,
// frmDev, frmNewInstall, frmProgress, frmSplash) with WindowRegistry.
void registerShellWindows();
