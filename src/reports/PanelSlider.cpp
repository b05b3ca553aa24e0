#include "reports/PanelSlider.h"

void PanelSlider::tick(int windowLeft) {
    if (mode_ == None) return;
    const int i = index(mode_);
    if (shown_[i]) {
        left_[i] += kStep;
        if (left_[i] >= kHiddenLeft) {
            running_ = false;
            shown_[i] = false;
        }
    } else {
        left_[i] -= kStep;
        const int margin = mode_ == Range ? kRangeInMargin : kInMargin;
        if (windowLeft + margin > left_[i]) {
            running_ = false;
            shown_[i] = true;
            if (mode_ == Range) left_[i] = kRangeStop;
        }
    }
}
