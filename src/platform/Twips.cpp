#include "platform/Twips.h"

#include "platform/Forms.h"

#include <QWidget>

#include <cmath>

int Twips::toPixels(double twips) { return int(std::lround(twips / kPerPixel)); }

namespace {

// The widget whose geometry stands for the control: the MDI frame of a window
// inside the MDI area, else the widget itself.
QWidget* frameOf(const QWidget* w) { return Forms::container(const_cast<QWidget*>(w)); }

QRect outer(const QWidget* w) {
    const QWidget* f = frameOf(w);
    return f->isWindow() ? f->frameGeometry() : f->geometry();
}

// Frame extents a top-level window adds around its client area.
QSize frameExtra(const QWidget* f) {
    return f->isWindow() ? f->frameGeometry().size() - f->size() : QSize(0, 0);
}

}  // namespace

int Twips::Left(const QWidget* w) { return fromPixels(outer(w).x()); }
int Twips::Top(const QWidget* w) { return fromPixels(outer(w).y()); }
int Twips::Width(const QWidget* w) { return fromPixels(outer(w).width()); }
int Twips::Height(const QWidget* w) { return fromPixels(outer(w).height()); }

void Twips::setLeft(QWidget* w, double twips) { Move(w, twips, Top(w)); }
void Twips::setTop(QWidget* w, double twips) { Move(w, Left(w), twips); }
void Twips::setWidth(QWidget* w, double twips) { Move(w, Left(w), Top(w), twips, Height(w)); }
void Twips::setHeight(QWidget* w, double twips) { Move(w, Left(w), Top(w), Width(w), twips); }

void Twips::Move(QWidget* w, double left, double top, double width, double height) {
    QWidget* f = frameOf(w);
    f->move(toPixels(left), toPixels(top));
    if (width < 0 && height < 0) return;
    const QSize extra = frameExtra(f);
    const int pw = width < 0 ? f->width() : std::max(0, toPixels(width) - extra.width());
    const int ph = height < 0 ? f->height() : std::max(0, toPixels(height) - extra.height());
    f->resize(pw, ph);
}
