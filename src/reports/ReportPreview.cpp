#include "reports/ReportPreview.h"

#include <QPainter>

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void ReportPreview::draw(const QPixmap& source, const QRect& sourceRect, const QRect& target) {
    source_ = source;
    sourceRect_ = sourceRect;
    target_ = target;
    update();
}

void ReportPreview::clear() {
    source_ = QPixmap();
    target_ = QRect();
    update();
}

void ReportPreview::paintEvent(QPaintEvent*) {
    if (source_.isNull() || target_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target_, source_, sourceRect_);
}
