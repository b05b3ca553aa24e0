#pragma once

#include <QString>
#include <functional>

class QWidget;

// Message boxes as the program uses them: a text, a title, a set of buttons and
// an icon, answered with the button pressed.
//
// Tests (and headless runs) install a handler that answers instead of showing a
// modal box; every request is still described to it.
//
// Message boxes: every box goes through `MsgBox::show` (platform/MsgBox.h). The box's window title is
// `programTitle(title)` (platform/ProgramTitle.h, also the print preview's): the program's name for an
// empty or "Untitled" title, else the caller's title followed by " - Corvena" unless it names the program
// already. A test's handler is told the caller's title (the program's name for none).
namespace MsgBox {

// Plain int constants, so that a style is written Buttons | Icon | DefaultButton.
// Buttons:
inline constexpr int OkOnly = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
// Icons:
inline constexpr int NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64;
// Default button:
inline constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512;
// Answers:
inline constexpr int Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7;

struct Request {
    QString text;
    QString title;
    int buttons = OkOnly;   // one of the buttons constants
    int icon = NoIcon;      // one of the icon constants
    int defaultButton = DefaultButton1;
};

// Shows the box (or asks the installed handler) and returns the Answer.
// `style` is Buttons | Icon | DefaultButton, as the program writes it.
int show(const QString& text, int style = OkOnly, const QString& title = QString(), QWidget* parent = nullptr);

// How many boxes have been shown (or answered by the handler) so far: a
// caller that reads before a question may come and uses what it read after,
// tells by this whether the user was asked anything in between.
int shownCount();

using Handler = std::function<int(const Request&)>;
// Installs a handler that answers every box; returns the previous one. An empty
// handler restores the real boxes.
Handler setHandler(Handler h);

}  // namespace MsgBox
