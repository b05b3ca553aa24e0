#pragma once

#include <QList>
#include <QString>

class BCombo;

// The masters the export and import windows offer (their lists bcMasters): a
// caption, and the master key kept with it, the master's table name in lower case.
namespace ExchangeMasters {

struct Master {
    QString caption;
    QString key;
};

// The ten masters in the order the lists show them.
const QList<Master>& masters();

// Empties the list and adds the masters, each with its key as the entry's
// text; no entry is chosen.
void fill(BCombo& list);

// The master key of the list's chosen entry; empty while none is chosen.
QString chosenKey(const BCombo& list);

}  // namespace ExchangeMasters
