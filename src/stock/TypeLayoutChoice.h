#pragma once

#include "printing/LayoutChoice.h"

class QWidget;

// The layout choice (F7) of a voucher window made from a type table (internal
// vouchers, stock adjustments): the type's layout slot, file filter and
// caption. A file in the layouts folder is stored relative to it, so the
// company keeps working from another installation.
template <typename Type>
LayoutChoice typeLayoutChoice(QWidget* window, const Type& type) {
    return LayoutChoice(window, type.layoutSlot, type.layoutFilter, type.caption);
}
