#include "platform/EnabledInStep.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class EnabledInStep : public QObject {
public:
    explicit EnabledInStep(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::EnabledChange || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isEnabled()) return false;
        // A child disabled with its parent (not on its own) under a parent that
        // is enabled: the state a re-entered disabling leaves behind.
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (child && child->testAttribute(Qt::WA_Disabled) && !child->testAttribute(Qt::WA_ForceDisabled))
                child->setEnabled(true);
        }
        return false;
    }
};

}  // namespace

void keepEnabledInStep() {
    static QPointer<EnabledInStep> guard;
    if (!guard && qApp) guard = new EnabledInStep(qApp);
}
