#include "platform/LocalZone.h"

#include <cstdlib>

namespace LocalZone {

void nameComputerZone() {
    if (std::getenv("TZ") == nullptr) setenv("TZ", kComputerZone, 0);
}

namespace {

// Named while the library loads, before anything reads the clock or starts a thread.
[[maybe_unused]] const bool kNamed = (nameComputerZone(), true);

}  // namespace

}  // namespace LocalZone
