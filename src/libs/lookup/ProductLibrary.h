#pragma once

// Registers the look-up library's two lists (ClsProduct, ClsAccount) as the
// program's product and ledger look-up lists (gProductCache(), gLedgerCache()
// of core/LookupList.h). The program calls it once at start.
void registerProductLibrary();
