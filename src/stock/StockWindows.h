#pragma once

// Registers the damage, excess and shortage windows (frmDamage, frmExcess,
// frmShortage) with the window registry, so the Transactions > Inventory
// commands open them.
void registerStockWindows();
