#include "core/controls/SuperLine.h"

#include "core/controls/MouseArgs.h"
#include "core/controls/PropertyBag.h"
#include "core/numbers/Conversions.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kHandle = 90;   // handle size in twips
constexpr double kThin = 120;    // the strip's narrow side in twips

Qt::CursorShape cursorFor(int pointer) {
    switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

QLabel* makeHandle(QWidget* parent, const char* name) {
    auto* h = new QLabel(parent);
    h->setObjectName(QString::fromLatin1(name));
    h->setFrameStyle(QFrame::Box | QFrame::Plain);
    h->setAutoFillBackground(true);
    h->setBackgroundRole(QPalette::Base);
    h->setCursor(Qt::SizeVerCursor);
    h->setMouseTracking(true);
    h->hide();
    return h;
}

}  // namespace

SuperLine::SuperLine(QWidget* parent)
    : TwipsControl(parent), THandler(makeHandle(this, "THandler")), BHandler(makeHandle(this, "BHandler")) {
    setObjectName(QStringLiteral("SuperLine"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    THandler->installEventFilter(this);
    BHandler->installEventFilter(this);
    resizeTwips(120, 705);
}

int SuperLine::X1() const { return int(roundHalfEven(x1_)); }
int SuperLine::Y1() const { return int(roundHalfEven(y1_)); }
int SuperLine::X2() const { return int(roundHalfEven(x2_)); }
int SuperLine::Y2() const { return int(roundHalfEven(y2_)); }

void SuperLine::setX1(int v) { x1_ = v; update(); }
void SuperLine::setY1(int v) { y1_ = v; update(); }
void SuperLine::setX2(int v) { x2_ = v; update(); }
void SuperLine::setY2(int v) { y2_ = v; update(); }

void SuperLine::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    setCursor(cursorFor(pointer));
}

double SuperLine::handleLeft(const QLabel* handle) const { return handle == THandler ? tLeft_ : bLeft_; }
double SuperLine::handleTop(const QLabel* handle) const { return handle == THandler ? tTop_ : bTop_; }

void SuperLine::placeHandle(QLabel* handle, double left, double top) {
    if (handle == THandler) {
        tLeft_ = left;
        tTop_ = top;
    } else {
        bLeft_ = left;
        bTop_ = top;
    }
    handle->setGeometry(Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(kHandle),
                        Twips::toPixels(kHandle));
}

void SuperLine::layoutParts() {
    const double w = box_.width(), h = box_.height();
    if (orientation_ == 2) {
        y2_ = h;
        placeHandle(BHandler, tLeft_, h - kHandle);
    } else {
        x2_ = w - kHandle;
        placeHandle(BHandler, w - kHandle, tTop_);
    }
    placeHandle(THandler, tLeft_, tTop_);
    update();
}

void SuperLine::setOrientation(int orientation) {
    const int previous = orientation_;
    orientation_ = orientation;
    emit PropertyChanged(QStringLiteral("Orientation"));
    if (orientation == previous) return;
    if (x1_ == x2_) {
        // Vertical now: lay it down.
        x2_ = x1_ + (y2_ - y1_);
        y2_ = y1_;
        setWidth(x2_ + kHandle);
        setHeight(kThin);
        THandler->setCursor(Qt::SizeHorCursor);
        BHandler->setCursor(Qt::SizeHorCursor);
    } else {
        y2_ = y1_ + (x2_ - x1_);
        x2_ = x1_;
        setHeight(y2_ + kHandle);
        setWidth(kThin);
        THandler->setCursor(Qt::SizeVerCursor);
        BHandler->setCursor(Qt::SizeVerCursor);
    }
}

void SuperLine::ReadProperties(const PropertyBag& bag) {
    orientation_ = bag.ReadProperty(QStringLiteral("Orientation"), 2).toInt();
}

void SuperLine::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("Orientation"), 2, 2);
}

void SuperLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.drawLine(QPointF(x1_ / Twips::kPerPixel, y1_ / Twips::kPerPixel),
               QPointF(x2_ / Twips::kPerPixel, y2_ / Twips::kPerPixel));
}

void SuperLine::mouseMoveEvent(QMouseEvent* event) {
    setCursor(Qt::SizeAllCursor);
    mousePointer_ = 15;
    MouseArgs::raise(this, &SuperLine::MouseMove, event);
}

void SuperLine::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    MouseArgs::raise(this, &SuperLine::MouseDown, event);
}

void SuperLine::mouseReleaseEvent(QMouseEvent* event) {
    MouseArgs::raise(this, &SuperLine::MouseUp, event);
}

void SuperLine::keyPressEvent(QKeyEvent* event) {
    int code = KeyCodes::keyCode(event), shift = KeyCodes::shiftState(event->modifiers());
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit KeyDown(code, shift);
}

void SuperLine::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    THandler->show();
    BHandler->show();
}

void SuperLine::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    THandler->hide();
    BHandler->hide();
}

bool SuperLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched != THandler && watched != BHandler) return QWidget::eventFilter(watched, event);
    const bool top = watched == THandler;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseMove) {
            MouseArgs::raise(this, top ? &SuperLine::THandlerMouseMove : &SuperLine::BHandlerMouseMove, me);
        } else if (event->type() == QEvent::MouseButtonPress) {
            setFocus(Qt::MouseFocusReason);
            MouseArgs::raise(this, top ? &SuperLine::THandlerMouseDown : &SuperLine::BHandlerMouseDown, me);
        } else {
            MouseArgs::raise(this, &SuperLine::MouseUp, me);
        }
        return true;
    }
    default: return false;
    }
}
