#pragma once

#include <QString>

class QWidget;

// The details window ("frmGetdetails", registered by the shell) that the sales,
// point-of-sale and purchase windows open over their lines. It reads the
// voucher window handed to it in its property "frminv" as a voucher of the kind
// gDetailsType names.
//
// `DetailsWindow` (`core/hooks/DetailsWindow.h`): Get Details of the sales and purchase windows opens the
// shell's details window (`frmGetdetails`, by name) through `DetailsWindow::open`: set to read the voucher
// window (its property "frminv") as the voucher's kind (`gDetailsType`), acting under the voucher window's
// menu id, shown, raised and activated, a failure shown over the voucher. The sales window's and the point
// of sale's prints take the same window pointed at them (`forVoucher`).
namespace DetailsWindow {

// The details window (the live one, or a new one on first use) set to read
// `voucher`; null while none is registered.
QWidget* forVoucher(QWidget* voucher);

// Get Details: the window set to read `voucher` as a voucher of `type`
// (gDetailsType), acting under the menu id `voucher` acts under, shown, raised
// and activated. A failure is shown in a message box over `voucher` (no
// title). Null then, and while no details window is registered (gDetailsType
// left as it was).
QWidget* open(QWidget* voucher, const QString& type);

}  // namespace DetailsWindow
