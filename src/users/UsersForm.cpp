#include "users/UsersForm.h"
#include "core/db/DbError.h"
#include "core/db/ErrorText.h"

#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/ControlEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <exception>

UsersForm::UsersForm(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

void UsersForm::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void UsersForm::Activate() {
    if (active_) return;
    active_ = true;
    activated();
}

void UsersForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    deactivated();
}

QLineEdit* UsersForm::makeText(const QString& name, int maxLength, const QString& toolTip, bool password) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setToolTip(toolTip);
    if (password) box->setEchoMode(QLineEdit::Password);
    return box;
}

QPushButton* UsersForm::makeButton(const QString& name, const QString& caption, const QString& toolTip) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    return b;
}

QLabel* UsersForm::makeLabel(const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    return l;
}

QCheckBox* UsersForm::makeCheck(const QString& name, const QString& caption, const QString& toolTip) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->setToolTip(toolTip);
    return c;
}

void UsersForm::dropApostrophe(QWidget* control) {
    QObject::connect(ControlEvents::of(control), &ControlEvents::KeyPress, control, [](int& ascii) {
        if (ascii == '\'') ascii = 0;
    });
}

void UsersForm::enterMovesOn(QWidget* control) {
    QObject::connect(ControlEvents::of(control), &ControlEvents::KeyDown, control, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
}

void UsersForm::selectOnFocus(QLineEdit* box) {
    QObject::connect(ControlEvents::of(box), &ControlEvents::GotFocus, box, [box] {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    });
}

void UsersForm::focusIfPossible(QWidget* control) {
    if (control && control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

void UsersForm::installKeyPreview() {
    installEventFilter(this);
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all) w->installEventFilter(this);
}

int UsersForm::inform(const QString& text, const QString& title) {
    return MsgBox::show(text, MsgBox::Information, title.isNull() ? caption_ : title, this);
}

void UsersForm::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const DbException& e) {
        inform(errorText(e));
    } catch (const std::exception& e) {
        inform(errorText(e));
    }
}

bool UsersForm::allowed(QChar letter) {
    return holdsButtonRight(this, letter, caption_);
}

bool UsersForm::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange: watchFrame(); break;
    case QEvent::WindowActivate:
        if (isWindow()) Activate();
        break;
    case QEvent::WindowDeactivate:
        if (isWindow()) Deactivate();
        break;
    default: break;
    }
    return QWidget::event(e);
}

void UsersForm::watchFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frameWatched_) return;
    frameWatched_ = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
        if (now & Qt::WindowActive)
            Activate();
        else
            Deactivate();
    });
}

bool UsersForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && previewsKeys()) {
        // Once per key: at the control that has the focus (or the window itself).
        QWidget* focus = QApplication::focusWidget();
        const bool target = watched == focus || (watched == this && (!focus || !isAncestorOf(focus)));
        if (target) {
            auto* k = static_cast<QKeyEvent*>(e);
            int code = KeyCodes::keyCode(k);
            if (code != 0) sbKeyNavigate(code, this, KeyCodes::shiftState(k->modifiers()));
        }
    }
    return QWidget::eventFilter(watched, e);
}

void UsersForm::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
    watchFrame();
    if (isWindow() && isActiveWindow()) Activate();
}

void UsersForm::closeEvent(QCloseEvent* e) {
    // The window unloads once: its frame closing after it brings a second close,
    // which must not clear what the window shown in its place has set.
    e->accept();
    if (unloaded_) return;
    unloaded_ = true;
    Deactivate();
    unloading();
}
