#pragma once

#include "core/numbers/Money.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <tuple>

class BCombo;
class clsGridView;
class DatePicker;
class FlexGrid;
class NumericText;
class QDate;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QObject;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class SuperTextbox;

// The parts the voucher entry windows (stock adjustment, internal voucher,
// stock transfer, material receipt, opening stock, delivery note) share: how
// they build their number box, arrows, buttons and quantity editor, keep their
// column widths, check a right, the day closing and the edit lock, ask before a
// save or a deletion, take a row out of the grid, and answer Esc and F5. Each
// window keeps its own captions, names and messages and hands them in.
//
// The cell texts these windows share (a date, an expiry month, an amount, a quantity, and the reverse) are
// `EntryTexts` in `core/ui/EntryWindowParts.h`. The windows ask it, the entry windows through
// `refusedAfterDayClosing` (`core/ui/EntryWindowParts.h`), which shows the refusal and gives the button
// back its focus.
//
// Every Save, Edit, Delete, Clear, Show and Print handler starts with its right, checked when it runs,
// through the one check of `core/ui/EntryWindowParts.h`: `if (!holdsButtonRight(this, 'S', title))
// return;` (it shows kNoRightMessage under the title, with the window as the box's parent). A window whose
// box differs (no parent, no icon, another window's parent) says why beside its check.

// The texts of the entry windows' cells: a date as "dd/MMM/yyyy", a month (an
// expiry) as "MMM/yyyy" (empty for none), an amount and a quantity at the
// company's decimals; and an amount or a quantity read from a cell's leading
// number.
namespace EntryTexts {
QString dateText(const QDate& d);
QString monthText(const QDate& d);
QString formatted(const Money& m);
// A stored rate as a cell shows it: at the company's decimals, or with its own
// places (up to four) where it has more (a pack's rate per base unit), so the
// figure read back from the cell is the one stored.
QString formattedRate(const Money& m);
QString formattedQty(const Quantity& q);
Money moneyOf(const QString& text);
Quantity qtyOf(const QString& text);
}  // namespace EntryTexts

// Gives a control the name the print, the key handling and the tests find it by.
template <typename T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
// The same, with the control's tip when one is given.
template <typename T>
T* named(T* w, const char* name, const QString& tip) {
    named(w, name);
    if (!tip.isEmpty()) w->setToolTip(tip);
    return w;
}

// A push button with its name, caption and tip; unlike namedButton (NamedControls.h)
// Enter does not press it.
QPushButton* entryButton(QWidget* parent, const char* name, const char* caption, const char* tip);

// The six buttons of a voucher window with their "Voucher" tips, made (and
// so, unless the window orders them, tabbed) in the order Save, Edit, Delete,
// Print, Clear, Close; with clearBeforePrint Clear comes before Print. They
// come back in the order Save, Edit, Delete, Print, Clear, Close.
std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*> makeVoucherButtons(
    QWidget* parent, bool clearBeforePrint);

// The arrows beside a voucher number box: "udVoucher" holding "udVoucherUp"
// over "udVoucherDown", without margins or spacing.
struct VoucherArrows {
    QWidget* box;
    QToolButton* up;
    QToolButton* down;
};
VoucherArrows makeVoucherArrows(QWidget* parent);

// What a voucher number box does. Enter runs enter; the Up and Down keys and
// the arrows run step with +1 and -1 (after a key, with focusAfterKey, the
// box takes the focus back). The three keys are swallowed. While *locked no
// character but Enter is typed, and leaving the box runs leave only while it
// is not locked.
struct VoucherNumberActions {
    std::function<void()> enter = {};
    std::function<void(int)> step = {};
    std::function<void()> leave = {};
    bool focusAfterKey = false;
    // Whether the box drops what is typed (Enter aside); without it, while
    // `locked` is set.
    std::function<bool()> refusesTyping = {};
};
void wireVoucherNumber(QWidget* window, NumericText* box, QToolButton* up, QToolButton* down, const bool* locked,
                       const VoucherNumberActions& actions);

// The first row of a voucher header: the number label (named labelName,
// "Voucher No"), the number box with its arrows, "Date" (lblDate) and the date
// picker, in columns 0 to 3.
void addVoucherNumberRow(QGridLayout* header, QWidget* parent, const char* labelName, NumericText* number,
                         QWidget* arrows, DatePicker* date);

// The depot and the remarks of a voucher header: the depot's label and picker
// in columns 4 and 5 of the number row, "Remarks" (Label5) and the remarks box
// across row 1.
void addDepotAndRemarks(QGridLayout* header, QWidget* parent, QWidget* depotLabel, QWidget* depot, QWidget* remarks);

// A voucher window laid out from the top: its header (a layout or a widget),
// the body taking the room left, the rows under it, and the buttons' row
// last (which comes back); the window takes its design size in twips.
QHBoxLayout* layOutVoucher(QWidget* window, QObject* header, QWidget* body, std::initializer_list<QLayout*> rows,
                           std::initializer_list<QPushButton*> buttons, int widthTwips, int heightTwips);

// A total shown in a grey box 1500 twips wide at the least, right-aligned.
void styleTotalLabel(QLabel* label);

// The quantity editor "TxtQty" of an item grid: digits only (no letters,
// punctuation, number modifiers or spaces), at most 13 characters.
SuperTextbox* makeQuantityEditor(QWidget* parent);
// The settings every quantity editor laid over a grid cell carries (TxtQty, the
// older windows' TxtFree): flat and without a border, at most 13 characters, no
// letters, punctuation, signs or spaces, empty, and Enter and the arrow keys
// left to the window's own handling of its grid.
void setQuantityEditorDesign(SuperTextbox* box);

// A quantity typed past the largest the program keeps: kLimitText under
// title and the focus back to the box. True when past.
inline const QString kLimitText = QStringLiteral("Value entered is outside the permited limit");
inline const Quantity kQuantityLimit = Quantity::fromText(QStringLiteral("2147483647"));
bool quantityPastLimit(QWidget* window, SuperTextbox* box, const QString& title);

// The total of the amounts (amountCol) of the rows not marked incomplete
// (markCol empty).
Money completeRowsTotal(const FlexGrid* grid, int markCol, int amountCol);

// Where the focus goes once Enter on the number box has shown what the number
// holds: to Edit while it is enabled (with editShown, also visible). A voucher
// dated within the edit lock can be neither edited nor deleted, and Clear
// (with clearShown, only while visible) takes the focus; else the first of
// stops that is enabled and visible, and with none of them the focus moves on.
void focusAfterNumber(QPushButton* edit, QPushButton* remove, QPushButton* clear, DatePicker* date, bool editShown,
                      bool clearShown = false, const QList<QWidget*>& stops = {});

// A voucher just shown: dated within the edit lock it can be neither edited
// nor deleted, and Clear takes the focus; else Edit does (with onlyVisible,
// either only while it is visible).
void focusShownVoucher(QPushButton* edit, QPushButton* remove, QPushButton* clear, const QDate& date,
                       bool onlyVisible = false);

// The keys that leave a grid editor's cell: Enter and the four arrows.
bool leavesCell(int keyCode);
// Whether the keys let go in a code box typed anything since the last key let
// go there: true only when its user changed its text meanwhile (the box's
// modified flag, which the program's own setText clears); the flag is cleared.
// A key that changes nothing in the box (Home, End, Insert, Delete at the end,
// Shift+Delete that deleted the row and put the next row's code in, Page keys,
// Escape, Tab, the function keys, a modifier, Enter, the arrows) typed
// nothing, whatever its code, so the box does not look its text up again and
// the row under it stays as it was.
bool keyTyped(QLineEdit* box);

// A document's grids as the clerk starts on one (a new document, a cleared or
// cancelled one, a recalled one): every grid of the window back at its first
// row and first column, scrolled to its start. The current cell stays where
// the window put it while that shows at the start (the code cell a clear makes
// current); else it goes quietly (no cell events: the window enters the cell
// as the grid takes the focus) to the first row's first shown column. So the
// cell that takes the first entry is in view, and the next CellLeft does not
// scroll the grid away again.
void showGridStarts(QWidget* window);
// The same for the grids named, a window that knows its grids naming them
// (no search of its controls).
void showGridStarts(std::initializer_list<FlexGrid*> grids);

// Back to the grid's last entry column before the current one, when there is
// one from firstCol on.
void backToEntryColumn(FlexGrid* grid, int firstCol);

// The list on the item its text names (in any letter case; no item, and no
// text, when it names none), its Click raised.
void selectListedText(BCombo& list);

// Hides a floating grid editor with hiding raised meanwhile, so that its
// commit handlers stay quiet; it is disabled while it goes, so it hands the
// focus on without taking it back.
void hideEditorQuietly(QWidget* editor, bool& hiding);

// A number with no saved voucher behind it. A shown voucher's lines never stay
// on screen under such a number (they would be saved again as a new voucher):
// clear runs and the typed number is kept. The window is then on a new
// voucher; a number of 0 or past next() becomes next().
void stayOnFreeNumber(NumericText* box, bool& newVoucher, int number, const std::function<int()>& next,
                      const std::function<void()>& clear);

// Takes the current row out of the view's item grid, numbers the rows again
// (slNoCol) and lands on the row that took its place, or on the one above when
// the last row went. The only row is emptied instead, with firstCol current;
// its marker cell stays blank until the row is next checked (a save passes
// over a row that holds nothing), or, with markCol, reads "x" there. The
// caller keeps its grid handlers quiet meanwhile.
void removeItemRow(clsGridView& view, FlexGrid* grid, int slNoCol, int firstCol, int markCol = -1);

// The checks a save makes of its rows and date before it starts.
// No line to save: "No valid entries.The Invoice can't be saved." under
// title; then the grid's tab (tabs: its first page) and, while the grid is
// enabled, its first code cell (row 1, firstCol) come to the front.
void tellNoValidEntries(QWidget* window, FlexGrid* grid, int firstCol, const QString& title,
                        QTabWidget* tabs = nullptr);
// Rows that will not be saved: asks "The row[s] 2,5" followed by rest, with
// the box style (YesNo and an icon). True to go on: Yes, or no such rows.
bool goOnWithoutRows(QWidget* window, const QList<int>& rows, const QString& rest, int style, const QString& title);
// A shown voucher dated within the edit lock: "No transactions are allowed on
// this date." under title and the focus to the date. True when refused.
bool refusedByEditLock(QWidget* window, DatePicker* date, const QString& title);

// The text, back and line colours kept for the section, on each grid.
void applyGridColours(const QList<FlexGrid*>& grids, const QString& section);

// A grid column whose width is kept in the user settings under key; with a
// when flag only while that setting is on.
struct ColumnWidthKey {
    int col;
    const char* key;
    const bool* when = nullptr;
};
// The stored widths of the kept columns; a width never stored (0) leaves its column as it is.
void loadColumnWidths(FlexGrid* grid, const QString& section, std::span<const ColumnWidthKey> keys);
void saveColumnWidths(const FlexGrid* grid, const QString& section, std::span<const ColumnWidthKey> keys);
// Stores 0 for every kept column: the grid takes its design widths when the window opens again.
void clearColumnWidths(const QString& section, std::span<const ColumnWidthKey> keys);
// What a window says once its widths are cleared.
inline const QString kColumnWidthsCleared =
    QStringLiteral("Restored column width will be applied to \r\nthe grid when you reopen the form.");

// True when the window's user holds the button's right; else shows
// kNoRightMessage under title and is false.
bool holdsButtonRight(QWidget* window, QChar right, const QString& title);

// Edit and Delete after the day-closing time: refused to everybody but the
// built-in administrator, showing message under title and giving button the
// focus. True when refused.
bool refusedAfterDayClosing(QWidget* window, const QString& message, QPushButton* button, const QString& title);

// Each of the controls enabled, or disabled, in the order given.
void setEnabledAll(std::initializer_list<QWidget*> controls, bool on);
// Each of the controls hidden.
void hideAll(std::initializer_list<QWidget*> controls);
// Whether `focus` stands in one of the shown editors (focusStandsIn): a scroll
// about to put them away takes the focus to their grid.
bool focusInShown(const QList<QWidget*>& editors, const QWidget* focus);

// Before a deletion's transaction begins (nothing waits on the user while
// rows are locked). Whether the voucher is still there: when not, notFound
// under title; a failure to look is shown and counts as not there.
bool stillThere(QWidget* window, const std::function<bool()>& exists, const QString& notFound, const QString& title);
// The deletion's question (Yes/No, No the default) under title; true on Yes.
bool deletionConfirmed(QWidget* window, const QString& question, const QString& title);

// Watches the window's entries (UnsavedEntries): the rows of its item grid
// with a product code (codeCol), with what `header` gives (remarks, party)
// while any row does; `save` is its Save button's handler, and the number box
// takes back its settled number when a recall is refused. The window settles
// at the end of its clear and of its recall.
void watchEntryLines(QWidget* window, FlexGrid* grid, int codeCol, NumericText* number, std::function<void()> save,
                     std::function<QString()> header = {});

// Esc pressed twice within a second, by Clock::now().
class DoubleEscape {
public:
    // Notes an Esc; true when it comes within a second of the one before (and
    // then starts again).
    bool second();

private:
    std::optional<qint64> last_;
};

// Esc in an entry window: the second within a second closes the window; the
// first presses clear while it is shown and enabled (a Clear the user's
// rights hide takes nothing, as Alt+C on it would not).
void escapePressed(DoubleEscape& escape, QWidget* window, QPushButton* clear);

// F5: the product enquiry window, modal, acting under the opener's menu.
// Nothing opens until the enquiry window is registered.
void showProductEnquiry(QWidget* opener);
