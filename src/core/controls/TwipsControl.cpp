#include "core/controls/TwipsControl.h"

#include <QScopedValueRollback>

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
