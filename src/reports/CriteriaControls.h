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
// The keys a criteria window sees first: Enter moving on (from its tab strips
// too), the product box in capitals, with or without apostrophes as the
// window says; `windowKey` with a `ProductBrowsing` adds Esc and F2 on the
// product option and box for the windows that browse products; `ownKeyPress`
// with the product box turns a code typed in full into its product's name as
// the box is left, for the windows that read their keys themselves. The
// window's own frame is reports/CriteriaWindow.h; the rows the registers
// share, reports/RegisterRows.h. bench/userreports times the voucher-wise
// sales report against a bare query.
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
// Whether `event` is Enter pressed on a tab strip: in the windows where Enter
// moves on from every control, their period's strip takes it itself and moves
// on into the tab shown (the window's filter lets it through), or, where the
// strip comes last in the tab order, the window sends it on as a Tab.
bool enterOnTabStrip(QObject* watched, QEvent* event);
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
