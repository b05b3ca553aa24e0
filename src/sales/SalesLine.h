#pragma once

#include "core/numbers/Money.h"

#include <QString>

// One row of the sales window's product grid, as the texts of its cells. The
// pricing and totalling classes read and rewrite these texts; the window copies
// them from and back to the grid.
struct SalesLine {
    QString marker;  // column 0: "x" for a line that is not complete
    QString serial;  // 1
    QString code;    // 2
    QString product; // 3
    QString batch;   // 4
    QString qty;     // 5
    QString free;    // 6
    QString pack;    // 7
    QString rate;    // 8
    QString discount;// 9  Tot. Disc
    QString mrp;     // 10
    QString tax;     // 11 Tot. Tax
    QString amount;  // 12
    QString dosage;  // 13, only with the dosage column
    // Shown in no cell: the rate type the line's rate was taken by ("MRP",
    // ...); empty for a rate of the line's own (typed).
    QString rateType;

    // The cell of a grid column (0 to 13); an unknown column gives an empty text.
    QString cell(int column) const;
    void setCell(int column, const QString& text);

    // The leading number of a cell, 0 for an empty one.
    static Money value(const QString& text) { return Money::fromLeadingNumber(text); }
    static Quantity quantity(const QString& text) { return Quantity::fromLeadingNumber(text); }
};

namespace SalesColumn {
enum : int {
    Marker = 0, Serial = 1, Code = 2, Product = 3, Batch = 4, Qty = 5, Free = 6, Pack = 7, Rate = 8,
    Discount = 9, Mrp = 10, Tax = 11, Amount = 12, Dosage = 13,
};
}
