#include "shell/frmSplash.h"

#include "controls/Glimbar.h"
#include "core/numbers/Conversions.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/KeyCodes.h"
#include "platform/Settings.h"
#include "platform/ProductName.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(new QLabel(this)),
      Glimbar1(new Glimbar(this)),
      Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(kProductName);
    picture_->setObjectName(QStringLiteral("picSplash"));
    picture_->setPixmap(QPixmap(QStringLiteral(":/shell/images/splash.png")));
    picture_->setScaledContents(true);
    Glimbar1->setObjectName(QStringLiteral("Glimbar1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture_, 1);
    layout->addWidget(Glimbar1);
    setFixedSize(480, 300 + Glimbar1->sizeHint().height());
    setFocusPolicy(Qt::StrongFocus);
}

void frmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void frmSplash::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    Glimbar1->setMaxValue(1000);
    Timer1->start();
}

void frmSplash::Timer1_Timer() {
    if (Glimbar1->Value() < 1000) {
        Glimbar1->setValue(Glimbar1->Value() + 4);
        return;
    }
    finish(true);
}

void frmSplash::Unload() { finish(false); }

void frmSplash::finish(bool ranFull) {
    if (unloaded_) return;
    unloaded_ = true;
    Timer1->stop();
    hide();
    // What follows the splash (the main window's loading, with the start-up login
    // and any window or message it shows) runs from the event loop once the
    // tick, key or close that ended the splash is over, never inside it.
    QTimer::singleShot(0, this, [this, ranFull] {
        emit unloaded();
        if (ranFull) showNewInstallNotice();
    });
}

// A login during the start-up marks the installation as known.
void frmSplash::showNewInstallNotice() {
    if (Val(GetSetting(QStringLiteral("NewInstall"), QStringLiteral("value"), QStringLiteral("0"))) != 0) return;
    notice_ = WindowRegistry::window(QStringLiteral("frmNewInstall"));
    if (!notice_) return;
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    notice_->show();
    notice_->raise();
    notice_->activateWindow();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    Unload();
    QWidget::closeEvent(event);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (KeyCodes::keyAscii(event) == KeyCodes::vbKeyEscape) {
        Unload();
        return;
    }
    QWidget::keyPressEvent(event);
}
