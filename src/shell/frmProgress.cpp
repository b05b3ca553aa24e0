#include "shell/frmProgress.h"

#include "core/ui/WindowSetup.h"
#include "platform/Screen.h"
#include "platform/ProductName.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmProgress::frmProgress(QWidget* parent) : QWidget(parent), lblProgress(new QLabel(this)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(kProductName);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setText(QStringLiteral("Initialising Database..."));
    lblProgress->setParent(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(lblProgress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    resize(320, 80);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmProgress::Timer1_Timer);
}

void frmProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) Form_Load();
}

void frmProgress::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    sbCentreForm(this);
    Screen::setMousePointer(Screen::vbHourglass);
    stage_ = 10;
    Timer1->start();
}

void frmProgress::Timer1_Timer() {
    QString caption;
    switch (stage_) {
    case 10: caption = QStringLiteral("Analyzing Environment..."); break;
    case 20: caption = QStringLiteral("Initialising Database..."); break;
    case 40: caption = QStringLiteral("Performing bootstrap..."); break;
    case 50:
    case 60: caption = QStringLiteral("Loading settings..."); break;
    case 70: caption = QStringLiteral("Loading Drivers..."); break;
    case 80: caption = QStringLiteral("Loading Accounting Engine..."); break;
    case 90: caption = QStringLiteral("Loading Inventory Engine..."); break;
    case 100: caption = QStringLiteral("Loading Products..."); break;
    default: break;
    }
    if (!caption.isEmpty()) {
        lblProgress->setText(caption);
        lblProgress->repaint();
    }
    stage_ += 10;
}

void frmProgress::closeEvent(QCloseEvent* event) {
    Screen::setMousePointer(Screen::vbDefault);
    QWidget::closeEvent(event);
}
