#include "platform/GridEditors.h"

#include "platform/BCombo.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

void selectEditorText(QWidget* editor) {
    if (!editor) return;
    if (auto* list = qobject_cast<BCombo*>(editor)) {
        list->setSelStart(0);
        list->setSelLength(int(list->Text().size()));
    } else if (auto* box = qobject_cast<QComboBox*>(editor); box && box->lineEdit()) {
        box->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && !qobject_cast<QAbstractSpinBox*>(edit->parent())) {
        edit->selectAll();
    } else if (auto* inner = qobject_cast<QLineEdit*>(editor->focusProxy())) {
        inner->selectAll();
    }
}
