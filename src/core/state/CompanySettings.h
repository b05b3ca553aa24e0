#pragma once

#include "platform/ProgramError.h"

#include <QString>

class Connection;

// A company setting whose stored value its reading rule cannot convert (or a
// Null where the rule allows none). description() names the ParamList key.
class SettingsReadError : public ProgramError {
public:
    SettingsReadError(const QString& key, const QString& reason);
    QString key() const { return key_; }

private:
    QString key_;
};

// Loads the open company's settings into the program state (core/ProgramState.h):
//  - gTaxName1/gTaxName2 from the user settings (Standard/Tax1, Standard/Tax2);
//  - every ParamList key of the company load (COMPNAME … VERSION), by its rule;
//  - the tax columns from taxmaster (codes 0, 1, 2, 3, 6, 7);
//  - the company details from the first company row.
// Every field it fills starts from its stated default each time (empty, false, 0,
// and 3 decimal places, "1-0", 18:00, automatic product codes, the default
// printer), so nothing is inherited from the company opened before.
// All or nothing: when a value cannot be read (SettingsReadError, naming the key)
// or a query fails (DbException), every field keeps the value it had before the call.
void LoadCompanySettings(Connection& conn);
// The same after a restore: the names of taxes 1 to 3 that the restored
// taxmaster does not enable keep what they were before, and so do the company
// name, address, local currency, distributor and tax-applicable switches whose
// column of the restored company row is Null (all five without a company row).
void LoadCompanySettingsAfterRestore(Connection& conn);

// The settings read right after a company is opened (the reload): free
// quantities, negative-stock action, period, multi-rate, default sales rate, and
// again the manufacturer, edit-lock and VAT-on-MRP keys under their lower-case
// names. Reads the ParamList rows of types 2, 6 and 111, their names compared
// in any case but untrimmed (a row named " nstock" changes nothing). The fields only it
// fills start from their defaults (false, 0, no period, "SalesRate"). All or
// nothing, like LoadCompanySettings.
void LoadSettingsReload(Connection& conn);
