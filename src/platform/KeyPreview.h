#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A window that sees the keys of its controls before they do: each key press
// on the focused control (or the window itself) goes to the handler first, as
// its key code and shift mask (KeyCodes.h); a handler that sets the key code to
// 0 has used the key and the control does not see it.
//
// F7 acts on its release; a window wires it with `KeyPreview::onRelease` (platform/KeyPreview.h), saying
// whether F7 counts with modifiers held (`KeyPreview::Held`). Windows are still reached only by name.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int& keyCode, int shift)>;

    // Installs the preview on the window and every control it holds now; it
    // lives as long as the window.
    static KeyPreview* install(QWidget* window, Handler handler);

    // Which modifier keys (Shift, Ctrl, Alt, ...) may be held as the key of
    // onRelease is let go.
    enum class Held { AnyModifiers, NoModifiers };

    // The window's key-up for one key: `action` runs when the key (a key code,
    // KeyCodes.h) is let go on the window or any control in it, made before or
    // after, with the modifiers `held` allows; the release is then used up. A
    // release of the key's auto-repeat does not count, nor one in another
    // window (a dialog the window opened). Lives as long as the window.
    static void onRelease(QWidget* window, int keyCode, std::function<void()> action,
                          Held held = Held::AnyModifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPreview(QWidget* window, Handler handler);
    Handler handler_;
};
