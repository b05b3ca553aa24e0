#pragma once

#include "core/controls/TwipsBox.h"

#include <QVector>
#include <QWidget>

// A control whose size is kept in twips (its TwipsBox) and whose parts are laid
// out again whenever the size changes: when code sets Width or Height, and when
// anything else resizes it (a layout, a window sized in pixels). A resize the
// layout itself makes (a control keeping its own height) lays out nothing more.
class TwipsControl : public QWidget {
public:
    // The control's size in twips; an assignment resizes it and lays it out.
    double Width() const { return box_.width(); }
    double Height() const { return box_.height(); }
    void setWidth(double twips) { resizeTwips(twips, box_.height()); }
    void setHeight(double twips) { resizeTwips(box_.width(), twips); }
    // The place of a part in twips: the box the control keeps for it (addPart),
    // the control's own for any other widget.
    QRectF partGeometry(const QWidget* part) const;

protected:
    explicit TwipsControl(QWidget* parent) : QWidget(parent), box_(this) {}

    // Places the parts for the present size.
    virtual void layoutParts() {}
    // Lays the parts out now, unless a layout is already running.
    void relayout();
    void resizeTwips(double width, double height);
    void resizeEvent(QResizeEvent* event) override;
    // Makes a part's box known to partGeometry; the box lives as long as the control.
    void addPart(const TwipsBox& part) { partBoxes_.append(&part); }

    TwipsBox box_;

private:
    bool laying_ = false;
    QVector<const TwipsBox*> partBoxes_;
};
