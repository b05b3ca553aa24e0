#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QWidget;
class mdiOrbane;

// One menu command of the main window, as a row of data: the window it opens,
// how it takes that window, what it sets on it and when, which rights routine
// governs the window's buttons, and how it differs from the common pattern.
// CommandRunner runs every row the same way:
//   gate (company open, right held) - hourglass - obtain the window - presets -
//   show - rights - late presets - repaint - front - after-front presets - pointer back.
// A failure on the way shows its description (information icon, the row's title)
// and ends the command with what was done still done.
namespace ShellCommand {

// How the command takes its window.
enum class Instance {
    None,    // opens no window of the program
    Shared,  // the window's one shared instance (WindowRegistry)
    Owned,   // an instance the main window keeps for this command alone
    Fresh,   // a new instance at every use
};

// Where the window is shown.
enum class Placement {
    MdiChild,    // modeless, inside the main window's MDI area
    OwnWindow,   // modeless, a window of its own beside the main window
    Modal,       // modal, no owner
    ModalOwned,  // modal, owned by the main window
};

// When a preset is set.
enum class Stage {
    BeforeObtain,  // before the window is taken (program state only)
    BeforeShow,    // step 4: before the window is shown
    AfterRights,   // late presets: after the rights, before the window comes to the front
    AfterRepaint,  // after the repaint, before the front
    AfterFront,    // once the window is in front
};

struct Context {
    mdiOrbane* main = nullptr;
    QAction* item = nullptr;  // the clicked menu item (the menu item a toolbar button stands for)
    QWidget* window = nullptr;
};

struct Preset {
    Stage stage = Stage::BeforeShow;
    // True when this step touches the window's caption or a control, which loads
    // the window first.
    bool loads = false;
    // A mode member set as a Qt property: remembered by a command-owned instance
    // and given again to a new one.
    QByteArray property;
    std::function<void(const Context&)> apply;
};

// A button handed to the rights routine: a control name and, for a member of a
// control array, its index (-1 for none). An empty name: no button in that place.
struct Button {
    const char* name = "";
    int index = -1;
};

enum class Rights {
    None,     // no rights step
    FnPrev,   // subfnPrev(window, menu id): the buttons found by name
    BtnCtrl,  // subBtnCtrl(menu id, Save, Edit, Delete, Show, PrintBtn, Clearbtn)
};

// Title of the failure box.
enum class Title {
    Product,      // "Corvena"
    MainCaption,  // the main window's caption at that moment
    Versioned,    // fnAppTitle()
};

// The pointer the command leaves.
enum class EndPointer {
    Default,
    Arrow,
    Untouched,  // no hourglass, and the pointer is not set at the end or on failure
};

struct Command {
    QString item;    // control name of the menu item
    QString window;  // window class name; empty for commands that open none
    Instance instance = Instance::None;
    Placement placement = Placement::MdiChild;
    QList<Preset> presets;
    Rights rights = Rights::None;
    Button save, edit, del, show, print, clear;  // for BtnCtrl
    Title title = Title::Product;
    EndPointer endPointer = EndPointer::Default;
    bool hourglass = true;        // false: no hourglass at the start
    bool repaint = false;         // repaint after the rights step
    bool front = true;            // bring the window to the front after showing
    bool pointerBeforeShow = false;  // the pointer goes back to the default before the window is shown
    bool showBeforeRights = false;   // a fresh instance shown before its rights (steps 1 to 8)
    bool showOnly = false;           // only show the window: no hourglass, rights or front
    bool failKeepsPointer = false;   // the failure path leaves the pointer as it is
    bool ownCaption = false;         // the command leaves the main window's caption as it set it
    // Commands that do more than open a window (or open none): the whole command.
    std::function<void(const Context&)> run;
    // What a command needs besides its window; true when it can run.
    std::function<bool()> available;
    // False for the commands that no company or right restricts (menu id 500
    // items, and the ones that do nothing).
    bool gated = true;
};

}  // namespace ShellCommand
