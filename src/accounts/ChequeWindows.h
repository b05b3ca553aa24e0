#pragma once

// Registers the cheque and bank windows: the cheque register, the bank
// reconciliation and the post-dated, in-hand and bounced cheque reports.
void registerChequeWindows();
