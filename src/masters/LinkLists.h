#pragma once

#include <QStringList>

class BCombo;
class QListWidget;

// The links a master row holds to rows of another master while its window
// edits them (a supplier's manufacturers, a manufacturer's suppliers): the
// names listed, and their codes in step in a hidden list.
namespace LinkLists {

// Adds the picker's row `index` (its text and code) unless its code is listed
// already (trimmed, in any case; the new link becomes current), then moves the
// picker to its next row (after the last, the first). False, changing nothing,
// when that row has no code.
bool addPicked(QListWidget& names, QListWidget& codes, BCombo& picker, int index);

// Removes the current link; the one after it (or else the new last) becomes current.
void removeCurrent(QListWidget& names, QListWidget& codes);

// The codes in their order.
QStringList codes(const QListWidget& list);

} // namespace LinkLists
