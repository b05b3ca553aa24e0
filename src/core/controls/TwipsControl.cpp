#include "core/controls/TwipsControl.h"

#include <QScopedValueRollback>

QRectF TwipsControl::partGeometry(const QWidget* part) const {
    for (const TwipsBox* b : partBoxes_)
        if (b->widget() == part) return b->rect();
    return box_.rect();
}

void TwipsControl::relayout() {
    if (laying_) return;
    const QScopedValueRollback<bool> laying(laying_, true);
    layoutParts();
}

void TwipsControl::resizeTwips(double width, double height) {
    box_.resize(width, height);
    relayout();
}

void TwipsControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}
