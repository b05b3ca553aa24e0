#pragma once

#include "core/ui/VoucherClipboard.h"

// What the older sales windows (the invoice and the estimation) write to the
// voucher clipboard and read back from it: the same columns both ways, so a
// voucher copied in one pastes into the other.
const VoucherClipboard::FieldMap& olderSalesClipboardMap();
