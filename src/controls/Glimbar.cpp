#include "controls/Glimbar.h"

#include "platform/Twips.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Green and white diagonal stripes, 446 x 15 pixels.
QPixmap stripedBar() {
    QPixmap pm(446, 15);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 60));
    for (int x = -15; x < 446 + 15; x += 10) {
        QPainterPath stripe;
        stripe.moveTo(x, 15);
        stripe.lineTo(x + 5, 15);
        stripe.lineTo(x + 20, 0);
        stripe.lineTo(x + 15, 0);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    return pm;
}

}  // namespace

Glimbar::Glimbar(QWidget* parent) : TwipsControl(parent), picture_(stripedBar()) {
    setObjectName(QStringLiteral("Glimbar"));
    setMaximumSize(Twips::toPixels(kPictureWidth), Twips::toPixels(kHeight));
    setMinimumHeight(Twips::toPixels(kHeight));
    box_.resize(kPictureWidth, kHeight);
}

void Glimbar::setValue(double value) {
    value_ = value;
    double fraction = 0;
    if (maximum_ > 0 && std::isfinite(value)) fraction = std::clamp(value / maximum_, 0.0, 1.0);
    pictureLeft_ = fraction * box_.width() - kPictureWidth;
    update();
}

void Glimbar::setMaxValue(double maximum) { maximum_ = maximum; }

QSize Glimbar::sizeHint() const { return QSize(Twips::toPixels(kPictureWidth), Twips::toPixels(kHeight)); }

void Glimbar::layoutParts() {
    if (box_.height() != kHeight) box_.setHeight(kHeight);
    if (box_.width() > kPictureWidth) box_.setWidth(kPictureWidth);
}

void Glimbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(Twips::toPixels(pictureLeft_), 0, picture_);
}
