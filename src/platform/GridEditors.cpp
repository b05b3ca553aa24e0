#include "platform/GridEditors.h"

#include "platform/BCombo.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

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

namespace {

// Watches an editor's line edit: armed whenever the editor is shown, the next
// plain click (no drag) selects the whole text.
class FirstClick : public QObject {
public:
    FirstClick(QWidget* editor, QLineEdit* box) : QObject(editor), editor_(editor), box_(box) {
        editor->installEventFilter(this);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == editor_ && e->type() == QEvent::Show) armed_ = true;
        if (watched != box_ || !armed_) return false;
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            pressedAt_ = m->position().toPoint();
        if (type == QEvent::MouseButtonDblClick) armed_ = false;
        if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
            armed_ = false;
            if ((m->position().toPoint() - pressedAt_).manhattanLength() <= 3)
                if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
        }
        return false;
    }

private:
    // Compared only: an event may come while either is being destroyed.
    const QObject* editor_;
    const QObject* box_;
    QPoint pressedAt_;
    bool armed_ = true;
};

} // namespace

void selectOnFirstClick(QWidget* editor) {
    if (!editor) return;
    QLineEdit* box = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        box = combo->lineEdit();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        box = edit;
    else
        box = qobject_cast<QLineEdit*>(editor->focusProxy());
    if (!box) box = editor->findChild<QLineEdit*>();
    if (box) new FirstClick(editor, box);
}
