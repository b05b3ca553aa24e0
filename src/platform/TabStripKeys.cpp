#include "platform/TabStripKeys.h"

#include "platform/KeyCodes.h"

#include <QKeyEvent>
#include <QTabBar>

namespace {

// Tab never reaches a control's own key handling (the widget gives it to the
// focus chain first), so the strip's keys are caught before the bar sees them.
class StripKeys : public QObject {
public:
    StripKeys(QTabBar* bar, std::function<bool()> enter) : QObject(bar), enter_(std::move(enter)) {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain) return false;
        if (KeyCodes::keyCode(k) == KeyCodes::vbKeyReturn) {
            enter_();
            return true;
        }
        if (k->key() == Qt::Key_Tab) return enter_();
        return false;
    }

private:
    std::function<bool()> enter_;
};

}  // namespace

void TabStripKeys::onEnterOrTab(QTabBar* bar, std::function<bool()> enter) {
    if (bar) new StripKeys(bar, std::move(enter));
}
