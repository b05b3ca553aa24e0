#pragma once

#include <functional>

class QTabBar;

// The keys of a tab strip whose Enter or Tab takes the cursor into what the
// shown tab holds (its grid, its first control). Enter or Tab pressed on the
// strip's bar, without Shift, Ctrl or Alt, runs `enter`. Enter is the strip's
// own key: it is used whatever `enter` did. Tab is used only when `enter`
// returns true (the focus went into the tab); otherwise it moves on to the next
// control as usual. A window preview installed afterwards (KeyPreview) still
// sees the key first. Lives as long as the bar.
namespace TabStripKeys {
void onEnterOrTab(QTabBar* bar, std::function<bool()> enter);
}
