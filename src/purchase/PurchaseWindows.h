#pragma once

// Registers the purchase windows by name (frmNewPurchaseInvoice).
void registerPurchaseWindows();
