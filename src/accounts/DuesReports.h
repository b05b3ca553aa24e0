#pragma once

// Registers the party balance and dues report windows that the Reports menu opens.
void registerDuesReports();
