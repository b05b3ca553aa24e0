#pragma once

#include <QString>

// The program's name, as its captions, box titles, settings file and data
// folders carry it.
inline const QString kProductName = QStringLiteral("Corvena");
