#pragma once

#include <QStringView>

#include <algorithm>

// A document line's packing names the single pack when, blanks around it
// dropped, it reads "SINGLE" in any letter case ("Single", " single "): its
// quantity counts base units (cf 1). Any other packing ("10's", "SINGLES", an
// empty one) counts packs of the batch's cf.
//
// A line's packing names the single pack (its quantity counts base units, cf 1) when, blanks around it
// dropped, it reads "SINGLE" in any letter case; every window, store, print and check reads it through
// `isSinglePack` (`core/stock/SinglePack.h`), and the factor a line counts by (1 for the single pack, else
// the batch's cf and at least 1, the batch asked only for a pack) is `lineCf` there. One step reads the
// packing to the letter: the purchase grid's single-unit rates (`ComputeSingleRate`) set a line's CF to 1
// before dividing its rates only when its packing is exactly "Single"; any other spelling comes back
// divided by its CF.
inline bool isSinglePack(QStringView packing) {
    return packing.trimmed().compare(QStringView(u"SINGLE"), Qt::CaseInsensitive) == 0;
}

// The factor a line's quantity counts base units by: 1 for the single pack,
// else the batch's cf and at least 1. `batchCf` (a callable giving the batch's
// cf) is asked only for a pack line, so a single line reads no batch.
template <typename BatchCf>
int lineCf(QStringView packing, BatchCf&& batchCf) {
    return isSinglePack(packing) ? 1 : std::max<int>(1, int(batchCf()));
}
