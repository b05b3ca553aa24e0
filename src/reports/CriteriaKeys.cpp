#include "reports/CriteriaKeys.h"

#include "core/ui/WindowSetup.h"
#include "platform/DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace CriteriaKeys {

bool enterMovesOn(QWidget* control, const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter presses a button.
    if (qobject_cast<QPushButton*>(control)) return false;
    if (auto* p = qobject_cast<DatePicker*>(control); p && !p->commitTyping()) return true;
    sbSendTab();
    return true;
}

bool typedInCapitals(QLineEdit* box, const QKeyEvent* key) {
    const QString typed = key->text(), upper = typed.toUpper();
    if (typed.isEmpty() || upper == typed || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    box->insert(upper);
    return true;
}

} // namespace CriteriaKeys
