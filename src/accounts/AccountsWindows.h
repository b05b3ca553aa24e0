#pragma once

// Registers the voucher windows of the accounts area (cash and bank receipts)
// with the window registry, so the main window's commands open them.
void registerAccountsWindows();
