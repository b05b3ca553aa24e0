#pragma once

// Registers the windows of the main-window area by their names (frmAbout,
// frmDev, frmNewInstall, frmProgress, frmSplash, and the enquiry windows
// frmProductEnquiry, frmsearch, frmShortCutKeys, FrmBalanceCalculator,
// frmDefine and frmGetdetails) with WindowRegistry.
void registerShellWindows();
