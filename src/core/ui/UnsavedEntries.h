#pragma once

#include <QList>
#include <QString>

#include <functional>

class FlexGrid;
class QWidget;

// Entries a document window holds that are not saved. A document window is
// watched: it tells what the user has entered in it (its entries, as one text)
// and how it saves (its Save button's handler), and it settles whenever what it
// shows is what is stored (a cleared window, a document saved or shown). Its
// entries are not saved while they differ from what they were when it last
// settled.
//
// Before such entries are lost the window asks once, naming itself: Yes saves
// them (the window's own Save, with its checks and questions; a save that does
// not go through keeps the window as it was), No discards them, Cancel stays.
// Closing a watched window asks by itself; a window's Clear button and its
// recall of another document ask through mayLeave and mayRecall. Exit, Logout
// and the closing of every window ask one question about all the windows with
// entries not saved (mayLeaveAll), then close them without asking again
// (Released).
//
// Its close-all (`closeAllWindows`, also what Exit and Logout close) first asks one question about every
// window holding entries not saved (`UnsavedEntries::mayLeaveAll`) and then closes them without asking
// again. Its mode panel (`setModePanel`) writes a master window's mode over the period of status panel 3
// and, when the window lets it go (empty text), shows the period again unless the panel was written since.
//
// A document window (sales, purchase, point of sale, counter sales, delivery note, receipts and payments,
// journals and notes, the stock vouchers) is watched by `core/ui/UnsavedEntries`: it hands in what the
// user entered in it as one text (its lines, with the header they go under while it has any;
// `UnsavedEntries::gridEntries` reads a grid's rows), its Save button's handler and its number box, and it
// settles whenever what it shows is what is stored: at the end of its clear, after a stored document is
// shown, and as a new number is proposed (`settleNumber`).
namespace UnsavedEntries {

struct Hooks {
    // What the user entered, as text ("" for nothing).
    std::function<QString()> entries;
    // The window's Save, as its button runs it.
    std::function<void()> save;
    // The number the window's number box shows, and how to show one there: a
    // recall refused puts back the number settled with the entries. Optional.
    std::function<QString()> number = {};
    std::function<void(const QString&)> showNumber = {};
};

// Watches the window from now on; its entries are settled as they are now.
void watch(QWidget* window, Hooks hooks);
bool isWatched(const QWidget* window);

// What the window shows is stored, or empty: its entries (and number) as they
// are now are the settled ones.
void settle(QWidget* window);

// The number box's number as it is now is the settled one (a new number
// proposed for the entries to come).
void settleNumber(QWidget* window);

// Whether the window holds entries that differ from the settled ones, or a
// grid of it holds an editor a scroll put away with a figure other than its
// cell's (FlexGrid::heldScrolledEditors): leaving the cell would write it.
bool pending(const QWidget* window);

// The question before the window's entries are lost (closing, clearing).
// True to go on: nothing pending, saved, or discarded; false to stay.
bool mayLeave(QWidget* window);

// The same before another document is shown in the window. The number box
// holds the number wanted; the entries belong to the settled number (the one
// their document was recalled or made under). Yes puts the settled number back
// in the box, runs the window's Save there (so the edit is filed under its own
// number, never under the one wanted) and, once it went through, shows the
// wanted number again for the caller to recall; No shows the wanted number
// with the entries dropped; Cancel, or a save that did not go through, puts
// the settled number back and stays. Every window's recall asks here, after
// writing the wanted number into its box; none keeps its own copy of this.
// With keepsEntries (the window holds a new document whose entries stay on
// screen under a number no document has) nothing is lost and nothing asked.
bool mayRecall(QWidget* window, bool keepsEntries = false);

// The watched windows among these whose entries are not saved.
QList<QWidget*> pendingWindows(const QList<QWidget*>& windows);

// One question about every window among these with entries not saved, naming
// each: Yes saves them one after another (the first that does not go through
// comes to the front and ends it: false), No discards them all, Cancel stays
// (the first comes to the front). True to go on.
bool mayLeaveAll(const QList<QWidget*>& windows);

// While one lives, closing a watched window asks nothing: the question was
// asked for all of them already.
class Released {
public:
    Released();
    ~Released();
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
};

// The rows of a grid that hold an entry, as text (each row's cells past the
// fixed columns): what a window's entries are made of. With a key column (the
// product or account), a row holds an entry when that cell holds anything;
// without one (-1), when any cell past the fixed columns does. Defaults a
// window writes into a row of its own are no entry.
QString gridEntries(const FlexGrid* grid, int keyCol = -1);

// The question's text for one window and for several.
QString questionText(const QString& caption);
QString questionText(const QStringList& captions);

}  // namespace UnsavedEntries
