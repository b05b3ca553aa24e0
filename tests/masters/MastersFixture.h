#pragma once

#include "masters/ProductRules.h"

// A complete batch row as the grid holds it: rates 40 / 60 / 50 / 45 / 48, expiry
// Mar/2030, "Strip" for a factor other than 1, else "Single".
inline BatchRow batch(const QString& name, const QString& cf = QStringLiteral("10"),
                      const QString& osS = QStringLiteral("5"), const QString& osP = QStringLiteral("2")) {
    BatchRow r;
    r.batchName = name;
    r.expiry = QStringLiteral("Mar/2030");
    r.purRate = QStringLiteral("40");
    r.mrp = QStringLiteral("60");
    r.sr1 = QStringLiteral("50");
    r.sr2 = QStringLiteral("45");
    r.ptr = QStringLiteral("48");
    r.cf = cf;
    r.packing = cf == QStringLiteral("1") ? QStringLiteral("Single") : QStringLiteral("Strip");
    r.osSingles = osS;
    r.osPacks = osP;
    r.status = QStringLiteral("Existing");
    return r;
}
