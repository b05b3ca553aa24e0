#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The report window's preview picture: draws a part of the captured page,
// stretched into a target rectangle (pixels). Clearing leaves it blank.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(QWidget* parent = nullptr);

    void draw(const QPixmap& source, const QRect& sourceRect, const QRect& target);
    void clear();
    QRect target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap source_;
    QRect sourceRect_;
    QRect target_;
};
