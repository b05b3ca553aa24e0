#include "libs/lookup/frmProgress.h"

#include "platform/Twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace ProductList {

frmProgress::frmProgress()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), Frame1(new QFrame(this)), lblProgress(new QLabel(Frame1)) {
    setObjectName(QStringLiteral("frmProgress"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Raised);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setText(QStringLiteral("Initialising Database..."));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(lblProgress);
    resize(Twips::toPixels(5550), Twips::toPixels(1080));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmProgress::setCaption(const QString& caption) {
    lblProgress->setText(caption);
    lblProgress->repaint();
}

}  // namespace ProductList
