#pragma once

#include "core/hooks/RightsHook.h"

#include <QString>

#include <functional>
#include <utility>

// A login that holds every menu and, on each, the button letters given
// ("SEDCHP": all, "H": show only); the rights hooks are put back afterwards.
class HeldButtons {
public:
    explicit HeldButtons(const QString& letters)
        : menu_(std::exchange(RightsHook::menuRight, [](int) { return true; })),
          button_(std::exchange(RightsHook::buttonRight, [letters](int, QChar l) { return letters.contains(l); })) {}
    ~HeldButtons() {
        RightsHook::menuRight = menu_;
        RightsHook::buttonRight = button_;
    }
    HeldButtons(const HeldButtons&) = delete;
    HeldButtons& operator=(const HeldButtons&) = delete;

private:
    std::function<bool(int)> menu_;
    std::function<bool(int, QChar)> button_;
};
