#include "platform/Screen.h"

#include "platform/Twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
int& current() {
    static int p = Screen::vbDefault;
    return p;
}

Qt::CursorShape shapeOf(int pointer) {
    switch (pointer) {
    case Screen::vbCrosshair: return Qt::CrossCursor;
    case Screen::vbIbeam: return Qt::IBeamCursor;
    case Screen::vbHourglass: return Qt::WaitCursor;
    case Screen::vbArrowHourglass: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect screenRect() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

int Screen::Width() { return Twips::fromPixels(screenRect().width()); }
int Screen::Height() { return Twips::fromPixels(screenRect().height()); }
int Screen::TwipsPerPixelX() { return Twips::kPerPixel; }
int Screen::TwipsPerPixelY() { return Twips::kPerPixel; }

int Screen::mousePointer() { return current(); }

void Screen::setMousePointer(int pointer) {
    // One override cursor at most stands for the application-wide pointer.
    if (pointer == current()) return;
    if (pointer == vbDefault) {
        QGuiApplication::restoreOverrideCursor();
    } else if (current() == vbDefault) {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
    } else {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    }
    current() = pointer;
}
