#pragma once

#include "core/controls/TwipsControl.h"

#include <QPixmap>

// A progress bar: a picture of a striped bar that slides in from the left as the
// value grows towards the maximum. Hosts set MaxValue, then Value as work goes on.
//
// The control is always 240 twips high and at most as wide as the picture (6690
// twips). A new bar shows full until its first Value. A value above the maximum
// is refused with "Invalid Value for Progressbar. Value Greater than Max.Value"
// (titled "ProgressBar") and changes nothing; any other value is kept and puts
// the picture's left edge at value / maximum x width - picture width (a negative
// value further left). With no maximum yet (0) a value of 0 or below is kept and
// the picture stays where it is; the host's work goes on.
class Glimbar : public TwipsControl {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
public:
    explicit Glimbar(QWidget* parent = nullptr);

    static constexpr double kPictureWidth = 6690;  // twips (446 pixels)
    static constexpr double kPictureHeight = 225;  // twips (15 pixels)
    static constexpr double kHeight = 240;

    double Value() const { return value_; }
    void setValue(double value);
    double MaxValue() const { return maximum_; }
    // The picture does not move until the next Value.
    void setMaxValue(double maximum);

    // Left edge of the picture in twips (0: the bar is full; -6690: no bar).
    double pictureLeft() const { return pictureLeft_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keeps the bar at its own height and no wider than the picture.
    void layoutParts() override;

private:
    QPixmap picture_;
    double value_ = 0;
    double maximum_ = 0;
    double pictureLeft_ = 0;
};
