#include "controls/Glimbar.h"

#include "platform/MsgBox.h"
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
    if (value > maximum_) {
        MsgBox::show(QStringLiteral("Invalid Value for Progressbar. Value Greater than Max.Value"),
                     MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("ProgressBar"));
        return;
    }
    value_ = value;
    // With no maximum yet there is no share of it to show: the picture stays
    // where it is, and the host's work goes on.
    if (maximum_ == 0 || !std::isfinite(value)) return;
    pictureLeft_ = value / maximum_ * box_.width() - kPictureWidth;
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
