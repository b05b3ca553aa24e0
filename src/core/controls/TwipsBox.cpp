#include "core/controls/TwipsBox.h"

#include "platform/Twips.h"

#include <QWidget>

namespace {
QRect toPixels(const QRectF& t) {
    return QRect(Twips::toPixels(t.left()), Twips::toPixels(t.top()), Twips::toPixels(t.width()),
                 Twips::toPixels(t.height()));
}
}  // namespace

TwipsBox::TwipsBox(QWidget* widget) : widget_(widget) {
    const QRect g = widget->geometry();
    twips_ = QRectF(Twips::fromPixels(g.x()), Twips::fromPixels(g.y()), Twips::fromPixels(g.width()),
                    Twips::fromPixels(g.height()));
}

const QRectF& TwipsBox::sync() const {
    const QRect g = widget_->geometry();
    const QRect held = toPixels(twips_);
    if (g.x() != held.x()) twips_.moveLeft(Twips::fromPixels(g.x()));
    if (g.y() != held.y()) twips_.moveTop(Twips::fromPixels(g.y()));
    if (g.width() != held.width()) twips_.setWidth(Twips::fromPixels(g.width()));
    if (g.height() != held.height()) twips_.setHeight(Twips::fromPixels(g.height()));
    return twips_;
}

void TwipsBox::setGeometry(double left, double top, double width, double height) {
    twips_ = QRectF(left, top, width, height);
    widget_->setGeometry(toPixels(twips_));
    // A widget may refuse a size (its minimum or maximum): take what it became.
    sync();
}

void TwipsBox::move(double left, double top) {
    const QRectF t = sync();
    setGeometry(left, top, t.width(), t.height());
}

void TwipsBox::resize(double width, double height) {
    const QRectF t = sync();
    setGeometry(t.left(), t.top(), width, height);
}
