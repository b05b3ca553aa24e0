#include "core/db/CrashPoint.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Target {
    std::string step;
    long hit = 0;  // 0: no crash asked for
    long seen = 0;
};

Target& target() {
    static Target t = [] {
        Target r;
        const char* text = std::getenv("CORVENA_CRASH_AT");
        if (!text) return r;
        const char* colon = std::strrchr(text, ':');
        if (!colon || colon == text) return r;
        r.step.assign(text, colon);
        r.hit = std::strtol(colon + 1, nullptr, 10);
        return r;
    }();
    return t;
}

}  // namespace

void CrashPoint::reached(const char* step) {
    Target& t = target();
    if (t.hit <= 0 || t.step != step) return;
    if (++t.seen == t.hit) std::raise(SIGKILL);
}
