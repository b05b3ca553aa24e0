#pragma once

#include <QObject>

class QEvent;
class QLineEdit;

// A figure box (an amount, a rate, a quantity, a discount) or a grid's figure
// editor entered by a click or a double click selects its whole text, as it
// does when entered by a key: the figure typed next replaces what the box held
// and never joins it. Without it a click leaves the caret where it pressed
// ("0.00" and a typed 10 read 100.00) and a double click selects one word of
// the figure ("00" of "0.00", so 4.75 typed reads 0.475).
//
// A click inside a box that already holds the focus places the caret as
// usual; a double click selects the whole figure wherever it is. NumericText
// and the figure SuperTextbox keep it on their inner box; a plain line edit
// used as a figure box or cell editor takes it with `install`, which also
// drops a "." that would give the figure a second point (the text less what
// is selected already holding one), whatever the box's own keys let through.
class FigureEntry : public QObject {
    Q_OBJECT
public:
    // Puts it on `box` (it lives as long as the box).
    static void install(QLineEdit* box);
    // Whether `.` typed into `box` now would leave it two points.
    static bool secondPoint(const QLineEdit& box);
    // Whether `box` carries it.
    static bool installed(const QLineEdit* box);

    // The step for a control that watches the box's events itself: called
    // with every event of the box before the box handles it.
    static void observe(QLineEdit* box, const QEvent* event, bool& selectOnRelease);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FigureEntry(QLineEdit* box);
    QLineEdit* box_;
    QObject* proxy_ = nullptr;  // the list the box takes the focus through, compared only
    bool selectOnRelease_ = false;
};
