#pragma once

class Connection;

// The report column settings (rptdetails, rptMaster) that the schema upgrade
// writes on the way up from an older version (a current database keeps the
// settings its users made). Each step leaves the same rows when it runs again.
namespace UpgradeReports {

// Before 2.3.1008: the cess columns and corrected settings of the sales and purchase
// registers and summaries (reports 77 … 22).
void firstGroup(Connection& conn);
// Before 2.3.1008: reports 141, 117, 402 (with its rptMaster row), 41 and 129.
void secondGroup(Connection& conn);
// Databases before 2.3.1005: the "Party`s Voucher No:" column of report 319,
// added where it is missing.
void partyVoucherNoColumn(Connection& conn);
// Databases before 2.3.1008: the "VatForFree" columns of every report are not printed.
void hideVatForFree(Connection& conn);

}  // namespace UpgradeReports
