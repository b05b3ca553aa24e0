#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <utility>

class BCombo;
class Connection;
class QAbstractButton;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;

// What the criteria windows of the registers (the sales and purchase reports)
// do alike with their controls: the pick lists' tab stops and typed entries,
// the account-group and ledger lists, the product box and the keys the window
// handles before its controls.
//
// The frame holds what every such window does alike: the window deleted on close; `Form_Load` running the
// window's `load` once, when first shown or when its opener loads it after setting its mode (`loaded()`
// says whether it has); the members `cmdShow`, `cmdClose`, `dtpPeriodFrom` and `dtpPeriodTo` for the
// windows that have controls of those names; `message`, an information (or given-icon) box titled with the
// caption, `attempt` (a step whose failure is that message, the window going on; the windows' steps that
// may fail run through it, in place of each its own try block), and `refuse`, that message with the focus
// back on the control at fault; `holdsButton`, a button's right checked as it runs (the no-right message
// without it); `productOptions`, the stock lists' All, Select Group and Select Product options with the
// group list, the product box and its F2 button in one grid (the stock report windows' `productChoice`
// puts them in their "Frame1"), and `productChosen`, their product or group check; the layout pieces
// (`buttonRow`, the buttons centred, or `rightButtonRow` at the right end; `rowsGrid`, a frame's rows of a
// control and the one beside it; `stack`, the frames and rows top to bottom; `tabChain`, the tab order
// control after control; `periodFrame`, the "Period" frame of From and To pickers (its caption can be
// another, or none); `numberChoice`, the All/Single voucher number options and their digits box); its date
// pickers keep to the financial period through `keepTypedInPeriod` (core, above); `takeTypedEntries` (a
// pick list left with a typed text takes that entry); `enterMovesTo` (Enter in a picker moves on to a
// given control) and `enterMovesOn` (Enter on given controls sends Tab, for windows with their own key
// preview); and `watchKeys`, the application's key filter (Enter moving on, Esc clicking the close button,
// `CriteriaControls::windowKey`), taken off as the window goes; a window with other keys overrides
// `eventFilter`. `CriteriaControls` holds the pick-list fillings they share (`fillCodes`, `fillNumbered`,
// `kAccountHeadsSql`, the account groups and ledgers).
//
// The window's lists and keys are `CriteriaControls`' (below), Enter moving on from its tab strips too.
// `bench/userreports` times the voucher-wise sales report against a bare query. 14. What the registers'
// windows do alike lives once: `reports/CriteriaControls` (pick lists' tab stops and typed entries, the
// account-group and ledger lists, the product box, and the keys a criteria window sees first: Enter moving
// on, the product box in capitals, with or without apostrophes as the window says; `windowKey` with a
// `ProductBrowsing` adds Esc and F2 on the product option and box for the windows that browse products;
// `ownKeyPress` with the product box turns a code typed in full into its product's name as the box is
// left, for the windows that read their keys themselves), and `reports/RegisterRows` (`RegisterReport`,
// the row colours, the row and its cell texts, `partyTotal`, `bookedRoundOffs`, `lineFreeVatSql`, `lineValueSql`), which
// the sales and purchase registers both use; there too the one frame builder (`frame`: id, title, columns,
// paper) every register and stock report starts from, the bills' add/less lines (`billAdjustments`, and
// `appendBillAdjustments`, a bill's add/less block under its title rows as each register lays it out), the
// walk of a register's documents as their lines stream in (`DocumentWalk`), the line sums (`LineSums`:
// quantities, net and core/books/LineAmounts, a line's discount, amount, taxes, VAT and cess summed figure
// by figure; the details window's `DetailTotals` is the same type) and a row's figures summed column by
// column (`FigureRow`, `addTo`, `amounts`).
namespace CriteriaControls {

// Every pick list of the window is reached by Tab exactly while it is enabled.
void syncPickTabStops(QWidget* window);
// A pick list left with a typed text and no entry chosen: the entry of that
// text is chosen; a text no entry has is emptied, so Show reports the missing
// choice.
void pickListLeft(BCombo* list);
// The party options and their lists: each list enabled while its option is
// chosen, the others without a choice; then the window's tab stops.
void partyLists(QWidget* window, std::initializer_list<std::pair<QRadioButton*, BCombo*>> options);
// A pick list from a query giving (code, text) rows in the order shown:
// each text shown, its code kept as ItemText, both trimmed. Errors reach the
// caller.
void fillCodes(Connection& conn, BCombo* list, const QString& sql, const QVariantList& values = {});
// The same with each number code kept as ItemData and the texts as stored.
void fillNumbered(Connection& conn, BCombo* list, const QString& sql);
// A pick list of the (code, name) entries in their order, each code as ItemData.
void fillNumbered(BCombo* list, const QList<QPair<qint16, QString>>& entries);
// Every account head by name: (code, name) rows for the two above.
inline constexpr const char* kAccountHeadsSql = "SELECT HeadCode, HeadName FROM AccountHead ORDER BY HeadName";
// The account groups of the heads' trees (`roots` and every group below
// them), by name, each with its head code as ItemData. One query; errors
// reach the caller.
void fillAccountGroups(Connection& conn, BCombo* list, const QList<qint16>& roots);
// The ledgers filed under the heads, by name, each with its code as ItemText.
// Errors reach the caller.
void fillLedgers(Connection& conn, BCombo* list, const QList<qint16>& heads);

// Whether a pick list's text names one of its entries (a text typed that the
// list does not hold names none).
bool namesEntry(const BCombo* list);

// F2 and the browse button: the product look-up list at the box, the name
// picked written into it.
void browseProduct(QLineEdit* box);
// A product code typed in full becomes the product's name (as the box is left).
void productCodeToName(QLineEdit* box);
// The code of the product of that name: from the product look-up list, else
// from the table; empty for none.
QString productCode(Connection& conn, const QString& name);

// Whether a key the application's filter sees goes to one of the window's
// own controls while the window is the active one (also inside the main
// window's MDI area).
bool isOwnKey(const QWidget* window, QObject* watched);
// The key of `event` when it is a key pressed on one of the window's own
// controls (isOwnKey), else none.
QKeyEvent* ownKeyPress(const QWidget* window, QObject* watched, QEvent* event);
// The same for a window with a product box, which first turns a product code
// typed in full into its name as the box is left (productCodeToName).
QKeyEvent* ownKeyPress(const QWidget* window, QLineEdit* productBox, QObject* watched, QEvent* event);
// The keys the window handles before its controls, for a key pressed on
// `target`: letters typed into the product box come in capitals (an
// apostrophe dropped when `dropQuotes`); Enter presses a button, stays on a
// tab strip, lets a date picker read what was typed, else moves on as Tab
// does. True when the key was handled.
bool criteriaKey(QWidget* target, QKeyEvent* key, QLineEdit* productBox, bool dropQuotes);
// The whole key handling of a criteria window without a product box, for
// an event its application filter sees: a key on one of its own controls,
// Esc clicking `close`, the others as criteriaKey. True when handled.
bool windowKey(const QWidget* window, QObject* watched, QEvent* event, QAbstractButton* close);
// The same for a criteria window with a product box: F2 on the product
// option or in the box runs `browse` while `browseButton` is enabled (F2
// elsewhere is left to the control), and with `capitals` the letters typed
// into the box come in capitals.
struct ProductBrowsing {
    QAbstractButton* option;
    QLineEdit* box;
    QAbstractButton* browseButton;
    std::function<void()> browse;
    bool capitals;
};
bool windowKey(const QWidget* window, QObject* watched, QEvent* event, QAbstractButton* close,
               const ProductBrowsing& product);

} // namespace CriteriaControls
