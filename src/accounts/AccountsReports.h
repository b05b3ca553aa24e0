#pragma once

// Registers the final-accounts windows (trial balance, ...) that the Reports
// menu opens.
void registerAccountsReports();
