#pragma once

#include "libs/import/ImportRun.h"

// The import workers of the masters that hold no stock: ledgers with their
// opening balances, account groups, the six code-and-name masters, depots and
// distributors with their ledgers. Each walks every record of the run, one
// transaction per record, logging one line per record.
namespace MasterImports {

ImportTargets ledgerTargets();
void importLedgers(ImportRun& run);

ImportTargets headTargets();
void importHeads(ImportRun& run);

// The code-and-name masters by their master names: "productgroup", "area",
// "doctor", "generic", "manufacturer", "shelf".
ImportTargets simpleTargets(const QString& master);
void importSimple(ImportRun& run, const QString& master);

ImportTargets depotTargets();
void importDepots(ImportRun& run);

ImportTargets distributorTargets();
void importDistributors(ImportRun& run);

} // namespace MasterImports
