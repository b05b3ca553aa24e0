#include "masters/LinkLists.h"

#include "platform/BCombo.h"

#include <QListWidget>

namespace LinkLists {

bool addPicked(QListWidget& names, QListWidget& codes, BCombo& picker, int index) {
    const QString code = picker.ItemText(index).trimmed().toUpper();
    if (code.isEmpty()) return false;
    bool listed = false;
    for (int i = 0; i < codes.count(); ++i)
        if (codes.item(i)->text().trimmed().toUpper() == code) listed = true;
    if (!listed) {
        names.addItem(picker.Text());
        codes.addItem(picker.ItemText(index));
        names.setCurrentRow(names.count() - 1);
    }
    picker.setListIndex(index + 1 < picker.ListCount() ? index + 1 : 0);
    return true;
}

void removeCurrent(QListWidget& names, QListWidget& codes) {
    const int i = names.currentRow();
    if (i < 0) return;
    delete codes.takeItem(i);
    delete names.takeItem(i);
    if (names.count() > 0) names.setCurrentRow(i < names.count() ? i : names.count() - 1);
}

QStringList codes(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

} // namespace LinkLists
