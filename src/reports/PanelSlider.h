#pragma once

#include <array>

// The slide of the report window's three strip panels: the print panel (mode
// 1), the find panel (mode 2) and the page-range panel (mode 3). One timer and
// one panel mode: each tick moves the panel the mode names by one step, in when
// it is hidden, out when it is shown. Positions are the panels' Left, in twips.
class PanelSlider {
public:
    static constexpr int kStep = 1000;
    static constexpr int kHiddenLeft = 12000;
    static constexpr int kInMargin = 5500;
    static constexpr int kRangeInMargin = 5550;
    static constexpr int kRangeStop = 5100;
    static constexpr int kRangeStart = 5880;
    static constexpr int kTickMs = 30;

    enum Mode { None = 0, Print = 1, Find = 2, Range = 3 };

    // Sets the panel mode and starts the timer.
    void start(Mode mode) {
        mode_ = mode;
        running_ = true;
    }
    bool running() const { return running_; }
    Mode mode() const { return mode_; }

    // One tick; `windowLeft` is the window's own Left inside the main window.
    void tick(int windowLeft);

    int left(Mode m) const { return left_[index(m)]; }
    void setLeft(Mode m, int left) { left_[index(m)] = left; }
    bool shown(Mode m) const { return shown_[index(m)]; }
    void setShown(Mode m, bool on) { shown_[index(m)] = on; }
    void stop() { running_ = false; }

private:
    static int index(Mode m) { return m >= 1 && m <= 3 ? int(m) - 1 : 0; }

    Mode mode_ = None;
    bool running_ = false;
    std::array<int, 3> left_{kHiddenLeft, kHiddenLeft, kRangeStart};
    std::array<bool, 3> shown_{false, false, false};
};
