#pragma once

#include "core/controls/TwipsControl.h"

class QLabel;

// The line item of the print-layout designer: a narrow strip drawing one
// straight line, vertical (Orientation 2) or horizontal (any other value), with a
// small square handle at each end that shows only while the control has the focus.
//
// The control does not move or size itself on the user's actions: it reports
// them (body and handle mouse events, keys) and its host moves and sizes it.
// Whenever its size changes it lays out the line and the handles again.
// Positions and sizes are in twips.
class SuperLine : public TwipsControl {
    Q_OBJECT
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
public:
    explicit SuperLine(QWidget* parent = nullptr);

    QLabel* const THandler;  // top handle of a vertical line, left of a horizontal one
    QLabel* const BHandler;  // bottom or right handle

    // Ends of the line inside the control, rounded to whole twips (halves to even).
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void setX1(int v);
    void setY1(int v);
    void setX2(int v);
    void setY2(int v);

    int Orientation() const { return orientation_; }
    // Turns the line by its present shape when the value differs from the
    // current one, and sizes the control to the turned line.
    void setOrientation(int orientation);

    // The pointer shape over the body (the program's pointer numbers).
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

    // Handle geometry in twips.
    double handleLeft(const QLabel* handle) const;
    double handleTop(const QLabel* handle) const;

    // Design settings: "Orientation", default 2; saving always writes 2.
    void ReadProperties(const class PropertyBag& bag);
    void WriteProperties(class PropertyBag& bag) const;

signals:
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void KeyDown(int& KeyCode, int& Shift);
    void BHandlerMouseMove(int& Button, int& Shift, float& X, float& Y);
    void BHandlerMouseDown(int& Button, int& Shift, float& X, float& Y);
    void THandlerMouseMove(int& Button, int& Shift, float& X, float& Y);
    void THandlerMouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts() override;
    void placeHandle(QLabel* handle, double left, double top);

    int orientation_ = 2;
    int mousePointer_ = 0;
    double x1_ = 45, y1_ = 45, x2_ = 45, y2_ = 660;
    double tLeft_ = 0, tTop_ = 0, bLeft_ = 0, bTop_ = 615;
};
