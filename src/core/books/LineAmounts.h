#pragma once

#include "core/numbers/Money.h"

// The money figures of a document line as the registers and the voucher
// details sum them: its discount, its amount, the three taxes, VAT and cess,
// summed figure by figure.
struct LineAmounts {
    Money tax1, tax2, tax3, discount, amount, vat, cess;

    LineAmounts& operator+=(const LineAmounts& o) {
        tax1 += o.tax1;
        tax2 += o.tax2;
        tax3 += o.tax3;
        discount += o.discount;
        amount += o.amount;
        vat += o.vat;
        cess += o.cess;
        return *this;
    }
    friend bool operator==(const LineAmounts&, const LineAmounts&) = default;
};
