#include "reports/StockReportKeys.h"

#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "reports/CriteriaControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

StockReportKeys::StockReportKeys(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

StockReportKeys& StockReportKeys::enterTabs(QWidget* control, int times) {
    rules_[control].enter = [times] {
        for (int i = 0; i < times; ++i) sbSendTab();
    };
    return *this;
}

StockReportKeys& StockReportKeys::enterFocus(QWidget* control, QWidget* target) {
    QPointer<QWidget> to(target);
    rules_[control].enter = [to] {
        if (to && to->isVisible() && to->isEnabled()) to->setFocus(Qt::TabFocusReason);
    };
    return *this;
}

StockReportKeys& StockReportKeys::enterRuns(QWidget* control, std::function<void()> action) {
    rules_[control].enter = std::move(action);
    return *this;
}

StockReportKeys& StockReportKeys::f2Runs(QWidget* control, std::function<void()> action) {
    rules_[control].f2 = std::move(action);
    return *this;
}

StockReportKeys& StockReportKeys::tabRuns(QWidget* control, std::function<bool()> action) {
    rules_[control].tab = std::move(action);
    return *this;
}

StockReportKeys& StockReportKeys::productBox(QLineEdit* box, bool upperCase, bool codeToName) {
    productBox_ = box;
    upperCase_ = upperCase;
    codeToName_ = codeToName;
    return *this;
}

StockReportKeys& StockReportKeys::escPresses(QPushButton* closeButton) {
    closeButton_ = closeButton;
    return *this;
}

StockReportKeys& StockReportKeys::escRuns(std::function<void()> action) {
    escape_ = std::move(action);
    return *this;
}

StockReportKeys& StockReportKeys::navigateKeys() {
    navigate_ = true;
    return *this;
}

QWidget* StockReportKeys::controlOf(QObject* watched) const {
    for (auto* w = qobject_cast<QWidget*>(watched); w && w != window_; w = w->parentWidget())
        if (rules_.contains(w)) return w;
    return nullptr;
}

bool StockReportKeys::eventFilter(QObject* watched, QEvent* event) {
    return handle(watched, event) || QObject::eventFilter(watched, event);
}

bool StockReportKeys::handle(QObject* watched, QEvent* event) {
    // Leaving the product box: a product code typed in full becomes the name.
    if (event->type() == QEvent::FocusOut && codeToName_ && productBox_ && watched == productBox_) {
        CriteriaControls::productCodeToName(productBox_);
        return false;
    }
    QKeyEvent* key = CriteriaControls::ownKeyPress(window_, watched, event);
    // Once per key: at the control holding the focus.
    if (!key || watched != QApplication::focusWidget()) return false;
    return handleKey(static_cast<QWidget*>(watched), key);
}

bool StockReportKeys::handleKey(QWidget* target, QKeyEvent* key) {
    const int k = key->key();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (k == Qt::Key_Escape && plain) {
        if (auto* list = qobject_cast<BCombo*>(target->parentWidget()); list && list->isListShown()) return false;
        for (QWidget* w = target; w; w = w->parentWidget())
            if (auto* p = qobject_cast<DatePicker*>(w); p && p->isTyping()) return false;
        if (closeButton_) {
            if (closeButton_->isVisible() && closeButton_->isEnabled()) closeButton_->click();
            return true;
        }
        if (escape_) {
            escape_();
            return true;
        }
        return false;
    }
    if (navigate_) {
        int code = KeyCodes::keyCode(key);
        if (code != 0) sbKeyNavigate(code, window_, KeyCodes::shiftState(key->modifiers()));
    }
    if (target == productBox_ && upperCase_ && plain) {
        const QString typed = key->text(), upper = typed.toUpper();
        if (!typed.isEmpty() && upper != typed) {
            productBox_->insert(upper);
            return true;
        }
    }
    QWidget* control = controlOf(target);
    if (!control) return false;
    const Rule& rule = rules_[control];
    if (k == Qt::Key_F2 && rule.f2) {
        rule.f2();
        return true;
    }
    if (k == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && rule.tab) return rule.tab();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && rule.enter) {
        for (QWidget* w = target; w; w = w->parentWidget())
            if (auto* p = qobject_cast<DatePicker*>(w); p && !p->commitTyping()) return true;
        // A pick list takes the entry whose whole text was typed, as its own Enter does.
        if (auto* list = qobject_cast<BCombo*>(control); list && list->ListIndex() < 0) {
            const int i = list->ListTextIndex(list->Text());
            if (i >= 0) list->setListIndex(i);
        }
        const auto action = rule.enter;  // the action may change the rules
        action();
        return true;
    }
    return false;
}
