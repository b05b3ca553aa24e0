#include "core/controls/SuperLine.h"

#include "core/numbers/Conversions.h"
#include "core/controls/PropertyBag.h"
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
    : QWidget(parent), THandler(makeHandle(this, "THandler")), BHandler(makeHandle(this, "BHandler")), box_(this) {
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

void SuperLine::resizeTwips(double w, double h) {
    box_.resize(w, h);
    layoutParts();
}

void SuperLine::setWidth(double twips) { resizeTwips(twips, box_.height()); }
void SuperLine::setHeight(double twips) { resizeTwips(box_.width(), twips); }

void SuperLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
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
    int button = KeyCodes::buttonMask(event->buttons()), shift = KeyCodes::shiftState(event->modifiers());
    float x = float(event->position().x() * Twips::kPerPixel), y = float(event->position().y() * Twips::kPerPixel);
    emit MouseMove(button, shift, x, y);
}

void SuperLine::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    int button = KeyCodes::buttonMask(event->button()), shift = KeyCodes::shiftState(event->modifiers());
    float x = float(event->position().x() * Twips::kPerPixel), y = float(event->position().y() * Twips::kPerPixel);
    emit MouseDown(button, shift, x, y);
}

void SuperLine::mouseReleaseEvent(QMouseEvent* event) {
    int button = KeyCodes::buttonMask(event->button()), shift = KeyCodes::shiftState(event->modifiers());
    float x = float(event->position().x() * Twips::kPerPixel), y = float(event->position().y() * Twips::kPerPixel);
    emit MouseUp(button, shift, x, y);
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
        auto* me = static_cast<QMouseEvent*>(event);
        const bool move = event->type() == QEvent::MouseMove;
        int button = KeyCodes::buttonMask(move ? me->buttons() : me->button());
        int shift = KeyCodes::shiftState(me->modifiers());
        float x = float(me->position().x() * Twips::kPerPixel), y = float(me->position().y() * Twips::kPerPixel);
        if (event->type() == QEvent::MouseMove) {
            if (top) emit THandlerMouseMove(button, shift, x, y);
            else emit BHandlerMouseMove(button, shift, x, y);
        } else if (event->type() == QEvent::MouseButtonPress) {
            setFocus(Qt::MouseFocusReason);
            if (top) emit THandlerMouseDown(button, shift, x, y);
            else emit BHandlerMouseDown(button, shift, x, y);
        } else {
            emit MouseUp(button, shift, x, y);
        }
        return true;
    }
    default: return false;
    }
}
