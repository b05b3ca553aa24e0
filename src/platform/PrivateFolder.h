#pragma once

#include <QString>

// Makes the folder (and any missing folder above it) and leaves it readable,
// writable and listable by its owner only (0700), also when it was there
// already with wider rights. False when it cannot be made or restricted.
bool makePrivateFolder(const QString& path);
