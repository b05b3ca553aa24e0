#pragma once

#include "core/hooks/LookupList.h"

#include <QList>
#include <QString>

class Connection;
class FlexGrid;

// What the voucher windows (payments, the opening-balance journal, debit and
// credit notes, and receipts) share about their lines grid: the column widths
// each user keeps, and the refresh of the ledger pick list after a voucher was
// committed (sbRefreshLedgerList, core/hooks/LookupList.h).
//
// The grid column widths every voucher window keeps per user and the ledger pick-list refresh after a
// committed voucher live once in `accounts/VoucherGridSettings.h`, with the table of remembered columns of
// the payment, journal and note windows.
//
// Register its kept columns in `VoucherGridSettings` (`rememberedColumns`).

// One remembered column: its index in the grid and its settings key.
struct RememberedColumn {
    int col;
    QString key;
};

// The columns a voucher window remembers, by window name: "frmCashPay" (also
// the receipt window), "frmJourEntry", "frmJournalPro", "frmDbNote", "frmCrNote". Unknown
// names remember nothing.
const QList<RememberedColumn>& rememberedColumns(const QString& windowName);

// The settings section of a window's widths: the voucher type ("CP", "BP",
// "CR", "BR") for the payment and receipt window, else the window's own name
// ("Journal Entry", "Journal Proper", "Debit Note", "Credit Note"); "\ColWidths" is appended.
QString widthSection(const QString& windowName, const QString& transType = QString());

// Applies the remembered widths (0, empty or no number: the column keeps its
// width); writes the current widths; forgets them all (0 for every key).
void restoreGridWidths(FlexGrid& grid, const QString& section, const QList<RememberedColumn>& columns);
void saveGridWidths(const FlexGrid& grid, const QString& section, const QList<RememberedColumn>& columns);
void resetGridWidths(const QString& section, const QList<RememberedColumn>& columns);

// The text the reset tells the user.
extern const QString kWidthsResetMessage;

