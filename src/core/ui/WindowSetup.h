#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

class FlexGrid;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Placing windows and the pick lists shown next to a cell. Positions and sizes in twips.
//
// A window opened into the MDI area goes in through `sbAddMdiChild` (`core/ui/WindowSetup.h`), so it keeps
// the size its constructor gave it (the frame would otherwise shrink it to its layout's preference); once
// shown, `sbFitGridColumns` widens its grid columns to their headings and the window to its grids' columns
// as far as the area (or screen) allows (a window that sets widths again later widens them with
// `sbWidenToHeadings`); a column widens to its figures by itself (`platform/FlexGrid.h`). A window that takes the whole area each time it becomes active (the chart of
// accounts, the counter, the older sales windows) calls `whenActivated` with `sbMaximise` once, when it is
// made; `sbCentreForm` leaves a maximised (or minimised) frame where it is.
//
// Gives a newly loaded window its place and look: a window of the MDI area is
// centred on the screen (horizontally, and vertically within the top 80% of
// it), unless it is maximised or minimised already (a maximised frame moved
// would push its top rows out of the area); every window is then brought to
// the front, takes the main window's icon, and the mouse pointer goes back to
// the default. A failure shows its
// description (information icon, title "Corvena"); steps done stay done.
void sbCentreForm(QWidget* form);

// Keeps a window of the MDI area wholly inside the area's visible part where it
// can: shrunk to the area when larger (never below its minimum size), then moved
// in from any edge it crosses, so its title bar and buttons stay in reach. A
// window of its own, or a maximised or minimised one, is left as it is.
void sbKeepInMdiArea(QWidget* form);

// Puts a window into the MDI area in a frame of its own (deleted when closed).
// A window that was given a size before keeps it (at least what its layout
// needs); the frame otherwise takes the window's preferred size.
// A window marked by sbWithoutMinMaxButtons gets a frame without them.
QMdiSubWindow* sbAddMdiChild(QMdiArea* area, QWidget* window);
// Marks a window whose frame has a title, its system menu and a close button
// but no maximise or minimise button (its frame in the MDI area, or its own
// title bar when it is a window of its own).
void sbWithoutMinMaxButtons(QWidget* form);

// Runs `act` each time the window becomes the active one: a window of its own
// as it is activated, a window of the MDI area as its frame is (the main
// window's own activation activates none of its MDI windows).
void whenActivated(QWidget* form, std::function<void()> act);
// Maximises the window: its MDI frame, or the window itself.
void sbMaximise(QWidget* form);

// Widens a shown window so that the columns of its visible grids show whole, as
// far as the room allows (the MDI area for a window in it, else the screen); a
// grid wider still scrolls. First every shown column of the window's grids (on
// its hidden pages too) is made at least as wide as its headings (the texts of
// the fixed rows, and of the fixed columns' cells). A maximised window keeps its size.
void sbFitGridColumns(QWidget* form);
// Makes every shown column of the grid at least as wide as its headings, as
// sbFitGridColumns does first (for a window that sets its widths again later).
void sbWidenToHeadings(FlexGrid* grid);


// Cascades the visible, not minimised windows of the MDI area: each at its
// preferred size (no larger than the area), one title bar below and right of the
// one before, starting again at the top-left corner where the next would cross
// an edge of the area.
void sbCascadeMdiWindows(QMdiArea* area);

// Where a pick list for the control (for a grid: its current cell) is shown:
// 80 + the grid's CellLeft + the Left of the control and of each container up to
// and including its window. A failure ends the sum where it stands.
double GiveCellLeft(QWidget* control);
// The same downwards: 935 + CellTop + the Tops up to the window, + the height of
// the main window's toolbar "tbMenu" while it is shown.
// Those offsets stand for a framed window's title bar and border; for a window
// shown in its MDI frame without a title bar (maximized in the main window, or
// frameless) both give the control's (the cell's) own place on the screen
// instead, so its list opens on it.
double GiveCellTop(QWidget* control);

// Shows the manufacturer column of a product grid (1500 twips wide) while
// gBlnManufacturer is on, else hides it (width 0). Failures reach the caller.
void sbSetMfrColWidth(FlexGrid* grid, qint16 col);

// Closes the gaps in a column of controls: the visible ones are set step twips
// apart from the Top of the first control in the list (visible or not); hidden
// ones keep their place. A failure (an empty list, a null control) ends it silently.
void sbStackControls(float step, const QList<QWidget*>& controls);

// Moves the focus on as the Tab key does, once the calling handler has returned.
void sbSendTab();
