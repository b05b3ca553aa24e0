#include "platform/OptionGroupTabs.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QRadioButton>
#include <QWidget>

namespace {

class Tabs : public QObject {
public:
    explicit Tabs(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget()) return false;
        if (QWidget* form = Forms::formOf(w)) OptionGroupTabs::settle(form, w);
        return false;
    }
};

}  // namespace

namespace OptionGroupTabs {

void settle(QWidget* form, const QWidget* focus) {
    // The groups in the order of their first option, each under its button
    // group or, for auto-exclusive options, its parent.
    QList<QObject*> order;
    QHash<QObject*, QList<QRadioButton*>> groups;
    for (QRadioButton* o : form->findChildren<QRadioButton*>()) {
        QObject* key = nullptr;
        if (QButtonGroup* g = o->group()) key = g->exclusive() ? g : nullptr;
        else if (o->autoExclusive()) key = o->parentWidget();
        if (!key) continue;
        if (!groups.contains(key)) order << key;
        groups[key] << o;
    }
    for (QObject* key : order) {
        const QList<QRadioButton*>& options = groups[key];
        QRadioButton* chosen = nullptr;
        bool inTabOrder = false, holdsFocus = false;
        for (QRadioButton* o : options) {
            if (o == focus) holdsFocus = true;
            if (o->isChecked()) chosen = o;
            if (o->focusPolicy() & Qt::TabFocus) inTabOrder = true;
        }
        if (holdsFocus || !inTabOrder || !chosen || !chosen->isEnabled() || !chosen->isVisible()) continue;
        for (QRadioButton* o : options) {
            const int policy = o == chosen ? (o->focusPolicy() | Qt::TabFocus) : (o->focusPolicy() & ~Qt::TabFocus);
            o->setFocusPolicy(Qt::FocusPolicy(policy));
        }
    }
}

void install(QObject* owner) { new Tabs(owner); }

}  // namespace OptionGroupTabs
