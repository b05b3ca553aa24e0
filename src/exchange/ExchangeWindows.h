#pragma once

// Registers the data-exchange windows by name: frmExport (Tools > Export) and
// frmGetExternal (Tools > Import). The mapping window frmExcelBind is opened
// by the import window alone.
void registerExchangeWindows();
