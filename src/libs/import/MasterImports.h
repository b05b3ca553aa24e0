#pragma once

#include "libs/import/ImportRun.h"

// The import workers of the masters that hold no stock: ledgers with their
// opening balances, account groups, the six code-and-name masters, depots and
// distributors with their ledgers. Each walks every record of the run, one
// transaction per record, logging one line per record.
//
// A record whose code or name the company holds is refused alone: one an
// earlier record of the sheet took names that row, the sheet's column, the
// field's caption and the cell's text (RunKeys, ImportRun::repeatText); one
// stored before the import gives the master's own reason ("Manufacturer Code
// already exists"). A product group's code from the sheet is checked as its
// name is ("group code already exists"), never left to the server's key.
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
