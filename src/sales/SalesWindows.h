#pragma once

// Registers the sales windows with the window registry: the sales window
// "frmnewsales" opens once for Transactions > Sales > Invoice and anew for each
// Return and Estimation.
void registerSalesWindows();
