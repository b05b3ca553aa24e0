#pragma once

#include <QRectF>

class QWidget;

// A widget's place and size in twips, kept exactly as code set them (a pixel is
// 15 twips, so 4000 twips is no whole number of pixels). When the widget is moved
// or sized in pixels by anything else, the twips are read back from the pixels.
class TwipsBox {
public:
    explicit TwipsBox(QWidget* widget);

    double left() const { return sync().left(); }
    double top() const { return sync().top(); }
    double width() const { return sync().width(); }
    double height() const { return sync().height(); }
    QRectF rect() const { return sync(); }
    QWidget* widget() const { return widget_; }

    void setGeometry(double left, double top, double width, double height);
    void move(double left, double top);
    void resize(double width, double height);
    void setWidth(double width) { resize(width, sync().height()); }
    void setHeight(double height) { resize(sync().width(), height); }
    void setLeft(double left) { move(left, sync().top()); }
    void setTop(double top) { move(sync().left(), top); }

private:
    const QRectF& sync() const;

    QWidget* widget_;
    mutable QRectF twips_;
};
