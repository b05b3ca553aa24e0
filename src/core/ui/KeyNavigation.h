#pragma once

class QTimer;
class QWidget;

// The shared key handler of the entry and master windows. A window hands it
// the keys it receives (from its own key-down handler, or a control's, with the
// shift mask; or from a character handler, with the character code and no shift
// mask). It acts on:
//  - Esc: the first press (gEscPressed false) sets gEscPressed, starts the main
//    window's one-second timer "tmrTime" and presses Alt+C in the window (its
//    "&Clear" button); a second press while gEscPressed is set closes the window
//    and gives the focus to the main window.
//  - F5 (not in frmCompany, frmAccounts, FrmDesigner): the product enquiry
//    window, shown modally.
//  - F2: the current column of the window's product or voucher grid goes to its
//    first entry column.
//  - the backslash/bar and quote keys (or the characters "\" and "|"): "|", "\"
//    and "'" are removed from the focused text box or combo box.
//  - Ctrl+Alt+I in a document window: the product card of the current grid row.
// Other keys pass; the key code is never changed.
//
// The enquiry window and the product card come from WindowRegistry; until they
// are registered F5 and Ctrl+Alt+I open nothing. Without a "tmrTime" timer in
// the main window, gEscPressed is cleared one second after the first Esc all the same.
void sbKeyNavigate(int& KeyCode, QWidget* window, int Shift = 0);

// The timer whose tick forgets a first Esc (clears gEscPressed): the main
// window's "tmrTime", else the key handler's own one-second timer. Tests
// lengthen it so that their second Esc comes within it however slow the machine.
QTimer* escTimer();
