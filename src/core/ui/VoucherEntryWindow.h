#pragma once

#include "core/hooks/OwedListRows.h"
#include "platform/FlexGrid.h"
// (FlexGrid complete first: clsGridView keeps a QPointer to it)
//
// The stock and delivery vouchers' frame (`core/ui/VoucherEntryWindow`) does it through `watchEntryLines`.
// Entries are not saved while they differ from the settled ones. Closing such a window asks by itself (an
// event filter on the window): "save, discard or stay", Yes running the window's own Save (its checks and
// questions; a save that does not go through stays). The Clear button asks through `mayLeave`; a recall of
// another document (number box, arrows, a report's drill-down) through `mayRecall`, which puts the settled
// number back when the user stays.
//
// The voucher entry windows above (stock adjustment, internal voucher, stock transfer, material receipt,
// opening stock, delivery note) stand on one frame, `core/ui/VoucherEntryWindow` (see "The voucher entry
// frame" below); the small parts it and other windows build from (the number box's wiring, the voucher
// buttons, the quantity editor and its limit, the column widths kept per window as a table of
// `ColumnWidthKey`, each with the setting that must be on, the day-closing and edit-lock refusals, the row
// removal, Esc twice and F5, the header and layout routines) are `core/ui/EntryWindowParts`.
//
// A voucher of products (a stock or delivery voucher, an older form of one) derives from
// `StoredVoucherWindow<YourStore, YourStored>` ("The voucher entry frame"); a voucher of ledger lines
// (receipts, payments, journals, notes) from `AccountVoucherWindow` ("The account voucher frame"). Fill
// the frame's settings (`frame_`, or `frameSettings()`) with your window's settings, make the controls in
// their tab order with the frame's makers, and call `wireFrame` last. Override only the hooks whose step
// your window does differently: your columns and cell rules, header controls, checks and messages. Where
// your window differs from the frame in a step every voucher has, add a field to the frame's settings with
// today's behaviour as its default and test it in `tests/core/ui/VoucherEntryWindowTest` (the account
// frame through the windows that stand on it, `tests/accounts`); never copy the step into the window.
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/clsGridView.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class BCombo;
struct BarcodeBatch;
struct ProductCodeName;
class BoxEvents;
class DatePicker;
class NumericText;
class ProductLookup;
class SuperTextbox;
class TextBoxControl;
class QCheckBox;
class QCloseEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QToolButton;

// The frame of the voucher entry windows of stock and delivery (stock
// adjustment, internal voucher, material receipt, stock transfer, opening
// stock, delivery note): each is a VoucherEntryWindow and keeps only its own
// columns, checks and store.
//
// The frame holds the controls every such window has (the number box
// txtBillNo with its arrows, the date dtpDate, the item grid flxProduct with
// the code and quantity editors, the total lblNetAmt, the print-on-save box,
// the buttons), which the window makes in its own order (the tab order follows
// it) and lays out itself, and runs what they do:
// - opening (the window's check of its settings, centring, the kept column
//   widths and grid colours, the kept ticks, a cleared voucher and its number)
//   and closing (widths and ticks kept);
// - the number box: Enter, Up, Down and the arrows recall the voucher of the
//   number typed, a shown voucher's number is not typed over, a free number
//   clears a shown voucher (it would be saved again as a new one);
// - the three states: New (Save), Shown (a stored voucher, read-only: Edit,
//   Delete, Print) and Editing (after Edit, Save saves the shown voucher
//   again), with Clear back to New.
//
// Its buttons and keys:
// - Save: the right, the editor being left, the voucher date after the day's
//   closing, the window's header checks, the lines (the rows left out asked
//   about), the edit lock, the window's own checks, no future date, the
//   window's budget question, the store's save against the recalled voucher,
//   the look-up lists, print on save, "The invoice is saves as";
// - Delete: the right, the day closing, the window's checks, the question, the
//   store's deletion against the recalled voucher;
// - every button's right when it runs, print, the keys (Ctrl+Alt+R forgets the
//   column widths, Esc clears and twice closes, F5 the product enquiry, F7 the
//   window's layout choice), and the item grid's rows (new row, row removal,
//   serial numbers, the total of the complete rows).
// What each window does differently is a field of VoucherFrame or a
// hook below.
//
// The frame holds the controls every such window has (`txtBillNo` and its arrows, `dtpDate`, `flxProduct`
// with `TxtCode` and `TxtQty`, `lblNetAmt`, `chkPrint`, `chkBarCode`, the buttons `CmdSave` ...
// `cmdclose`, `cmdBarCode`); the window makes them in its own order, so the tab order is its own
// (`makeNumberAndDate` makes the first three; `dateEnterMovesOn` makes Enter on the date move on,
// `enterTabs` on a header box, a number box (`NumericText`, which keeps Enter inside, typing nothing)
// through its own KeyDown), lays itself out (`layOutVoucher`, `addDepotAndRemarks`) and calls `wireFrame`
// last. The frame then runs, the same in every window:
//
// opening (`opensWindow`, the window's settings check before anything; centring, the kept widths, grid
// colours and ticks; `prepareWindow`, the window's lists, refused through `refuseOpening`; `Clear`,
// `GetVNo`) and closing (widths and ticks kept while `keepsSettings`/`keepsWidths`);
//
// the number box: Enter, Up, Down and the arrows recall (`ShowRecord`), a shown voucher's number is not
// typed over, a number no voucher has clears a shown voucher and keeps the number typed
// (`stayOnFreeNumber`), the entries not saved are asked about first;
//
// the states: New (`Clear`: the window's `clearEntries` while the grid is locked, `resetVoucherButtons`,
// `clearItemGrid`, then `clearedEntries`), Shown (`showVoucher` fills the window after `beginShowing`;
// `lockEntry`; Edit, Delete, Print, Print Barcode; the edit lock's focus) and Editing (`unlockEntry`,
// after the day-closing refusal);
//
// Save, in one order for all: the right, `editorRefuses`, `leaveEditedCell`, the voucher date after the
// day's closing (`ChkVoucherDate`), `headerReady`, `readLines` (`rowsToSave`) or `tellNoLines`, the
// question about the rows left out, the edit lock, `voucherChecks`, no future date, `budgetAllows`,
// `lastQuestions`, `saveVoucher` under the wait cursor, `afterCommit` (the look-up lists), print on save
// and labels, "The invoice is saves as", `Clear`, `GetVNo`, `afterSaved`;
//
// Delete: the right, the day closing, `mayDelete` (the window's checks before the question), the question,
// `removeStored` (`removeRecalled`), what a refusal leaves (`RefusedDelete`).
class VoucherEntryWindow : public QWidget {
    Q_OBJECT
public:
    ~VoucherEntryWindow() override;

    bool isNewVoucher() const { return blnNewVoucher; }

    // Shows the stored voucher whose number stands in txtBillNo, read-only;
    // a number no voucher has leaves a new voucher under that number (a shown
    // voucher is cleared first), a number of 0 or past the next one the next.
    Q_INVOKABLE void ShowRecord();
    // An empty new voucher: the header as the window starts it, one empty row
    // marked incomplete, the totals zero, Save enabled.
    void Clear();
    // The next voucher number into txtBillNo; the look-up lists' rows owed
    // ride with its read.
    void GetVNo();
    void DisableGrid();
    void EnableGrid();
    // Appends a row marked incomplete and moves to its code cell.
    void ProdNewRow();
    void ProdSlNoRow();
    // Takes the current row out (the only row is emptied instead), numbers the
    // rows again, refreshes the total and enters the cell that took its place.
    void ProdDeleteRow();
    // The total of the complete rows into lblNetAmt, then the window's other totals.
    void Calc_TotAmt();
    // The current row's line amount and mark, and the totals.
    virtual void Calc_Amt() = 0;
    // The current row's mark: empty when the row is complete, "x" while it is not.
    virtual void ProdShowCross() = 0;
    // Calc_Amt's steps: with a product code (`hasCode`) the row's line amount
    // (`amount`) into the amount column and the row marked incomplete while it
    // is not positive (a positive one clears the mark, or with `checkRow`
    // leaves it to ProdShowCross); without one `noCodeText` there. The totals then.
    void showLineAmount(bool hasCode, const std::function<Money()>& amount, bool checkRow = false,
                        const QString& noCodeText = QString());
    // The product's manufacturer into the current row's manufacturer cell
    // (column 4); a failure to read it is shown.
    void SelectMGFR(const QString& productCode);

    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void CmdPrint_Click();
    // Print Barcode: the labels of the voucher shown; no right letter names
    // them, they take the Print right.
    void cmdBarCode_Click();

protected:
    // How the Enter key of the number box recalls.
    enum class NumberEnter {
        Recall,          // shows what the number holds (a shown voucher again); the focus moves on after a recall
        RecallWhileNew,  // shows the number only while no voucher is shown; the focus moves on either way
        MoveThenRecall,  // the focus moves on first; after pending events the number is shown while no voucher is
    };
    // How Down steps the number from 1 and below.
    enum class StepFloor {
        One,       // never below 1: from 0 it shows number 1
        AboveOne,  // down only from a number above 1: from 0 the next number is shown
    };
    // What a deletion the store refused leaves.
    enum class RefusedDelete {
        Stays,                // the voucher stays shown; the refusal is titled with the caption
        Clears,               // the window is cleared for a new voucher
        ClearsUnlessNotFound  // cleared, unless the voucher was not found
    };
    // The date a voucher takes after the day's closing time.
    enum class ClosingDate {
        ShownFirst,     // the picker shows the voucher date, then the date is checked
        ShownIfTaken,   // the voucher date is checked, and shown only when it is taken
    };

    // What becomes of the product code that typing in the code box found
    // (`strPCode`) when Enter or Shift+Enter opens a new row.
    enum class FoundCodeOnNewRow {
        TakenByLeave,  // the code cell left on the way takes it (a scanned bar code's product), then it goes
        ClearedFirst,  // it goes first: the cell left looks the typed text up again, bar codes too
        Kept,          // the cell left takes it, and it stays for the new row
    };

    // What the frame does differently in each window.
    struct VoucherFrame {
        QString caption;  // the title of the window's messages
        // The column widths kept per user: their section, the kept columns and
        // what Ctrl+Alt+R says once they are forgotten.
        QString widthSection;
        std::span<const ColumnWidthKey> widthKeys;
        QString widthsClearedText = kColumnWidthsCleared;
        QString colourSection;
        int amountColumn = 0;    // the item grid's amount column
        QString printKey;        // the setting the tick of chkPrint is kept under
        QString barcodeKey;      // the setting the tick of chkBarCode is kept under
        std::function<void()> chooseLayout;  // F7, on its release; none: F7 does nothing
        int openingFailureIcon = MsgBox::Information;

        NumberEnter numberEnter = NumberEnter::Recall;
        bool editMustShow = false;   // Enter on the number moves to Edit only while it is visible
        bool clearMustShow = false;  // ... and to Clear only while it is visible
        // Where the focus goes after the number when neither Edit nor Clear takes
        // it: the first of these enabled and visible; none: the next in tab order.
        QList<QWidget*> afterNumberStops;
        StepFloor stepFloor = StepFloor::One;
        // Asked (Yes, No) before an arrow steps the number away from a new
        // voucher with a complete line; Yes lets the entries go, and a new
        // voucher without one lets them go unasked. Empty: the entries not
        // saved are asked about as every recall asks.
        QString stepQuestion;
        bool focusAfterKey = false;  // the number box takes the focus back after Up or Down
        // A shown voucher's number may be typed over (Enter recalls the number
        // typed); an edited one's never, as its save and deletion go by it.
        bool shownNumberTyped = false;
        bool recallFocusMustShow = false;  // a recalled voucher's Edit or Clear takes the focus only while visible
        FoundCodeOnNewRow foundCodeOnNewRow = FoundCodeOnNewRow::TakenByLeave;

        // Save.
        QString unsavedRowsText = QStringLiteral(" can't be saved.\r\n Do you want to continue?");
        int unsavedRowsStyle = MsgBox::YesNo | MsgBox::Information;
        QTabWidget* itemTabs = nullptr;  // brought to the item page when nothing can be saved
        ClosingDate closingDate = ClosingDate::ShownFirst;
        bool futureDateLast = false;  // no future date is checked after budgetAllows (else before it)
        bool printTakesVoucherDate = true;  // print on save takes the voucher date again first
        int savedAsStyle = MsgBox::Information;
        // The only row taken out by Shift+Delete leaves an empty row marked
        // incomplete ("x"); else its marker stays blank until the row is next checked.
        bool emptiedRowMarked = false;

        // Delete.
        QString deleteQuestion = QStringLiteral("Do you want to Delete the current Bill?");
        QString deleteTitle;
        RefusedDelete refusedDelete = RefusedDelete::Clears;
    };

    // The stepping question of the windows that ask one (VoucherFrame::stepQuestion).
    static inline const QString kLoseEntriesQuestion = QStringLiteral("This will lose the current entries?");

    // The grid columns every item grid shares.
    static constexpr int kMarkColumn = 0, kSlNoColumn = 1, kCodeColumn = 2, kProductColumn = 3,
                         kManufacturerColumn = 4;

    // What a save makes of an unmarked row without a product code.
    enum class EmptyCodeRows {
        Skipped,  // left out, and not among the rows the save asks about
        Unsaved,  // left out, and among the rows the save asks about
        Taken,    // saved as it stands
    };
    // The keys of an item grid editor, the window's own. Each
    // action runs with its key taken (the key comes back as 0); a key whose
    // action is empty stays the editor's. With Shift, Left, Right, Up and Down
    // run their Shift action, else the plain one (Left and Right then wherever
    // the caret stands); Shift+Enter adds a row and Shift+Delete takes the
    // row out unless the window gives other actions.
    struct EditorKeys {
        bool anyModifiers = false;  // false: keys held with Ctrl or Alt stay the editor's
        int caret = 0;              // where the editor's caret stands in its text ...
        int length = 0;             // ... of this length
        std::function<void()> enter = {};
        std::function<void()> shiftEnter = {};
        std::function<void()> left = {};  // Left with the caret at the start
        std::function<void()> shiftLeft = {};
        std::function<void()> right = {};  // Right with the caret at the end
        std::function<void()> shiftRight = {};
        std::function<void(int)> upDown = {};  // -1 the row above, +1 the row below
        std::function<void(int)> shiftUpDown = {};
        std::function<void()> shiftDelete = {};
    };
    // Runs the action of the key; true when one ran.
    bool editorKey(int& keyCode, int shift, const EditorKeys& keys);
    // The batch list's keys over the cell of `batchCol`: Enter takes its text
    // into the cell and moves to `qtyCol`, Left (at the start) back to the last
    // entry column, Right (at the end) on to `qtyCol`, Shift+Up and Shift+Down
    // to the row above or below.
    EditorKeys batchEditorKeys(BCombo* list, int batchCol, int qtyCol);
    // The code box's keys: Enter on a code that begins with 0 opens a new row,
    // on an empty box of a row without a product goes to the product's column
    // (its list), else on to `batchCol`; Right (at the end) on to `batchCol`.
    EditorKeys codeEditorKeys(int batchCol);
    // A key leaving the quantity cell while the quantity typed is past the
    // editor's limit: told, the key taken (0), the editor keeps the focus; true then.
    bool quantityKeyRefused(int& keyCode);
    // Back to the last entry column before the current one, from the code's on.
    void previousEntryColumn();
    // From the last row a new row; else the next row (its code cell when
    // `toCode`) with its cell entered.
    void nextRowOrNew(bool toCode = true);
    // The row `delta` rows away made current with its cell entered; nothing
    // moves while there is none.
    void enterRow(int delta);

    // What the product look-up list gave.
    struct ProductPick {
        QVariant code;  // null when nothing was picked
        QVariant name;
    };

    VoucherEntryWindow(QWidget* parent, const QString& name, const QString& caption);

    // Makes the number box txtBillNo, its arrows and the date picker dtpDate
    // ("Select date"), the first controls of every such window.
    void makeNumberAndDate();
    // Tab in the grid's shown cell editor goes on to the first control after
    // flxProduct in the tab order, not back into the grid. Call it once the
    // editors are made.
    void tabFromEditorsLeavesGrid();
    // A voucher header's grid starting with the number row: the label named
    // `labelName`, txtBillNo with its arrows, and dtpDate (addVoucherNumberRow).
    QGridLayout* numberHeader(const char* labelName);
    // The item page of a window with tabs: the item grid over the page, with
    // the total lblNetAmt ("Total Amount") below it on the right.
    void layOutItemPage(QWidget* page);
    // The batch list's events: its keys to `keyDown`; a click while it is
    // shown over an unlocked grid to `clicked`; its leaving while shown (not
    // as an editor being hidden, and with `notWhileLocked` not over a locked
    // grid) to `left`.
    void wireBatchList(BCombo* list, std::function<void(int&, int&)> keyDown, std::function<void()> clicked,
                       std::function<void()> left, bool notWhileLocked);
    // The cash discount box: Enter moves on as Tab does, a minus sign is
    // refused, and each change and its leaving (the figure formatted) call `changed`.
    // Left with a discount past `base` (the total it is taken off), it is
    // refused (BillBounds): told, the focus kept in the box.
    void wireCashDiscount(NumericText* box, std::function<void()> changed, std::function<Money()> base);
    // The opening refused: the window goes at once, keeping nothing (no
    // setting stored). False, for the opening's hooks to answer.
    bool goesAtOnce();
    // Wires the frame once the window made its controls and set frame_: the
    // keys, F7, the watch on entries not saved, the number box, the item grid
    // and the buttons.
    void wireFrame();

    // ---- hooks every window fills in
    // The number a new voucher is offered; with `owed` Take, the look-up
    // lists' rows owed (a save's or a deletion's) ride with the read.
    virtual int nextNumber(OwedRows owed) = 0;
    // Whether a voucher is stored under the number.
    virtual bool hasStored(int number) = 0;
    // Shows the stored voucher of that number (starting with beginShowing) and
    // keeps it as the one a re-save or delete acts on; the date its Edit and
    // Delete go by, none when no voucher has the number.
    virtual std::optional<QDate> showStored(int number) = 0;
    virtual void forgetRecalled() = 0;
    // The window's part of Clear while the grid is locked (its header, totals
    // and editors; resetVoucherButtons and clearItemGrid for the frame's).
    virtual void clearEntries() = 0;
    // A shown voucher's header and editors locked, and unlocked for Edit: by
    // default both through setEntryEnabled.
    virtual void lockEntry() { setEntryEnabled(false); }
    virtual void unlockEntry() { setEntryEnabled(true); }
    virtual void setEntryEnabled(bool /*on*/) {}
    virtual void gridEnterCell() = 0;
    virtual void gridLeaveCell() = 0;
    // The editors floating over the item grid.
    virtual QList<QWidget*> gridEditors() const = 0;
    // Reads the rows the save takes into the window's voucher; the numbers of
    // the rows it leaves out into `unsaved`. False when no row can be saved.
    virtual bool readLines(QList<int>& unsaved) = 0;
    // Saves the voucher read (at the date the picker shows now) against the
    // recalled one; the number it took into `saved` when done.
    virtual Outcome saveVoucher(bool isNew, int* saved) = 0;
    // Deletes the stored voucher of that number, the recalled one only; on
    // success the look-up lists take what it moved.
    virtual Outcome removeStored(int number) = 0;

    // ---- hooks with the common behaviour
    virtual int freeNumber() { return nextNumber(OwedRows::Leave); }  // the number a free number past the counter becomes
    virtual int typedNumber() const;                   // the number typed, its leading digits
    virtual bool opened() const { return true; }       // false while the window did not open
    virtual bool opensWindow() { return true; }        // before opening; false: it told why and goes
    virtual bool prepareWindow() { return true; }      // the window's part of opening; false: it does not open
    virtual void refuseOpening() {}                    // prepareWindow refused: tell and go
    virtual bool keepsSettings() const { return true; }  // closing keeps the widths and ticks
    virtual bool keepsWidths() const { return true; }    // ... the widths too
    virtual void widthsLoaded() {}
    virtual void widthsCleared() {}
    virtual QList<FlexGrid*> grids() const { return {flxProduct}; }
    virtual void gridGotFocus() { gridEnterCell(); }
    virtual void hideEditors();
    virtual void gridScrolled();  // the product grid scrolled
    // The item editors a scroll may put away open. The item grid keeps such an
    // editor with its cell holding what was typed (FlexGrid::bringBackScrolledEditors),
    // the grid taking the focus enters no cell again, and leaving the cell (by a
    // key, a click, Save or Close's save) takes what it holds: a figure typed is
    // never lost to a scroll, in any column.
    virtual QList<QWidget*> scrolledEditors() const { return gridEditors(); }
    // Shows the editor a scroll put away on the current cell again, on its cell,
    // for the window's leaving of the cell to take. First thing in a leave.
    void takeScrolledEditor();
    virtual void totalsChanged() {}
    virtual void enterAfterRemoval() { gridEnterCell(); }
    virtual void clearedEntries() {}            // Clear's last steps, after the number box took the focus
    virtual void clearForFreeNumber() { Clear(); }
    virtual void steppedOntoFreeNumber() {}     // an arrow reached a number no voucher has
    virtual void freeNumberShown() {}           // a number no voucher has, recalled: the window stays new
    virtual bool mayStep();                     // before an arrow steps the number: false, nothing moves
    virtual void beforeRecall() {}
    virtual void afterShown() {}                // a recalled voucher shown, its buttons set: the window's last word
    virtual void recallFailed(const std::exception& e) { tell(e); }
    virtual bool windowKey(int& /*keyCode*/, int /*shift*/) { return false; }
    virtual QString unsavedHeader() const { return QString(); }  // what the entries not saved carry besides the lines
    virtual bool editorRefuses();               // the value being typed is refused: the save does not start
    virtual void leaveEditedCell() { gridLeaveCell(); }
    virtual bool headerReady() { return true; }
    virtual void tellNoLines();
    virtual bool voucherChecks() { return true; }  // after the edit lock, before the date
    virtual bool budgetAllows() { return true; }   // after the date
    virtual bool lastQuestions() { return true; }  // after the budget, the last before the save
    virtual void afterCommit() {}                  // the look-up lists after a save
    virtual void afterSaved() {}
    virtual bool mayDelete(int /*number*/) { return true; }  // before the question
    virtual void printLabels() {}

    // ---- what the window's own code uses
    bool allowed(QChar right);
    void tell(const std::exception& e);
    QString cell(int col) const;
    void setCell(int col, const QString& text);
    void hideEditor(QWidget* editor);
    // ShowRecord's first steps once a stored voucher is found.
    void beginShowing();
    // New voucher's buttons: Save; Edit, Delete, Print (and Print Barcode) off.
    void resetVoucherButtons();
    // One empty row marked incomplete, its cells from the code on emptied, the
    // cell of column `col` (the code's) current.
    void clearItemGrid(int col = kCodeColumn);
    // One empty item row, as a recall starts the grid.
    void emptyItemRows();
    // The cells of an item row from column 0 on, the grid grown to hold it.
    void putItemRow(int row, const QStringList& cells);
    // The rows a save takes, those not marked, in order; the marked ones (and
    // without a product code, as `emptyCodes` says) into `unsaved` when given.
    QList<int> rowsToSave(QList<int>* unsaved, EmptyCodeRows emptyCodes) const;
    // The code cell entered: the code editor over it, or while the column is
    // hidden the column `next`.
    void enterCodeCell(int next);
    // The batch cell entered: the list `batches` over the cell of column `col`,
    // filled by `fill`, on the row's batch (its text when the list lacks it).
    void enterBatchCell(BCombo* batches, int col, const std::function<void()>& fill);
    // The quantity editor's leaving: a value its limit refuses keeps the focus;
    // else the value into the cell of column `col`, the editor as `left` says,
    // and the row's mark and amount.
    enum class QuantityLeft { Stays, Hides, HidesAtZero };
    void wireQuantityValidate(int col, QuantityLeft left);
    // Every other way out of the grid's number editors (a click on another
    // cell or control, Tab) refuses what `editorRefuses` refuses, as their keys
    // do: told, the focus stays in the editor over its cell with what was
    // typed, and the click goes nowhere. For a window whose editors' leaving
    // takes nothing of its own (the cell's leaving writes them).
    void refuseLeavingRefusedFigures();
    // The same over `editors`, each refused by `refuses` (which tells it); a
    // leave to `passedTo` (a Save that asks the editors itself) is let go.
    void refuseLeavingRefusedFigures(const QList<TextBoxControl*>& editors,
                                     const std::function<bool(TextBoxControl*)>& refuses, QWidget* passedTo = nullptr);
    // The key and focus filters of a plain box, kept until the window goes.
    BoxEvents* boxFilter(QWidget* box);
    // Its filters, with Enter moving the focus on as Tab does ...
    BoxEvents* enterTabs(QWidget* box);
    // ... or into the item grid's code cell.
    BoxEvents* enterGoesToGrid(QWidget* box);
    // Enter on the voucher date moves the focus on as Tab does (at the first
    // press: the picker's Tab leaves it rather than stepping through its fields).
    void dateEnterMovesOn();
    // The product look-up list over the current cell, `width` twips wide, and what was picked there.
    ProductPick showProductList(ProductLookup& list, int width);
    // The same over the shared product list; nothing picked while there is none.
    ProductPick pickFromList(int width);
    // The picked code and name into the current row.
    void takeProduct(const ProductPick& pick);
    // The pick into the current row (takeProduct) with its manufacturer; with
    // nothing picked Save takes the focus (false), else the row's product is
    // found (true: the window moves on).
    bool takePickedProduct(const ProductPick& pick);
    // The product whose code was typed into TxtCode: the cells `cleared`
    // emptied, its code into the editor (kept as the code typed when
    // `keepTyped`) with the caret at the end, its name into the product cell,
    // the row's product found and its manufacturer (read here unless read
    // with the product).
    void takeTypedProduct(const ProductCodeName& product, bool keepTyped, std::initializer_list<int> cleared);
    // The batch whose bar code was typed: its product into the code and product
    // cells (kept as the code typed) while the product exists, the cells
    // `cleared` emptied, the batch and its expiry month into the cells of
    // `batchCol` and `expiryCol`, the caret at the end of TxtCode, the row's
    // product found and its manufacturer (read here unless read with the
    // batch's product).
    void takeBarcodeBatch(const BarcodeBatch& batch, std::initializer_list<int> cleared, int batchCol, int expiryCol);
    // The code typed (or the one its typing found) into the code cell, looked
    // up by `lookUp` first while it differs from the cell's.
    void takeTypedCode(const std::function<void()>& lookUp);
    // ---- the item grid's cells, column by column (the window's gridEnterCell
    // and gridLeaveCell hand the frame their columns' steps)
    // Entering a column's cell: `enter` runs while the column is shown (wider
    // than 15 twips); a hidden column passes the focus on to the column
    // `hiddenTo`, stays (kStays) or runs `enter` as well (kEnters).
    static constexpr int kStays = -1, kEnters = -2;
    struct EnterStep {
        int col;
        int hiddenTo;
        std::function<void()> enter;
    };
    // The current item cell entered: nothing while the grid is locked or off
    // its item rows, else the step of its column (none: nothing). A failure is told.
    void enterItemCell(std::initializer_list<EnterStep> steps);
    // The code cell's step: the code editor over it (enterCodeCell), a hidden
    // code column passing on to the product's.
    EnterStep codeEnters();
    // The product name cell's step: a row whose product is found, or a hidden
    // column, passes on to the column `next`; else `pick` (the product list).
    EnterStep productEnters(int next, std::function<void()> pick);
    // The quantity cell's step for the column `col`: `first` (the row's batch
    // figures), then the quantity editor over the cell; a hidden column stays.
    EnterStep quantityEnters(int col, std::function<void()> first);
    // Leaving a column's cell: while `editor` is shown (always when none)
    // `take` puts what it holds into the row; the row's mark (ProdShowCross)
    // follows unless it answers false.
    struct LeaveStep {
        int col;
        QWidget* editor;
        std::function<bool()> take;
    };
    // Whether the row's mark follows where no step took the cell.
    enum class Untaken { Marks, Stays };
    // The current item cell left while leavingTakes: the step of its column,
    // then the row's mark; `hiddenEditor` says what follows a step whose
    // editor is not shown, `noStep` what follows a column without one. A
    // failure goes to `failed` (none: told).
    void leaveItemCell(std::initializer_list<LeaveStep> steps, Untaken hiddenEditor, Untaken noStep,
                       const std::function<void(const std::exception&)>& failed = {});
    // The quantity editor's step of leaving the column `col` (leaveQuantityCell).
    LeaveStep quantityLeaves(int col);
    // The product name cell's step: the code editor put away, the row's mark following.
    LeaveStep productLeaves();
    // What the code typed into TxtCode names, each way finished by the
    // window: a product (`product`); else, when the window reads bar codes
    // (`batch` given), the batch whose bar code the text is (findTypedCode:
    // all digits; with `notExpiredOn` one not expired by then); else `none`,
    // and the row's product is not found. The total of the rows again after each.
    struct TypedCode {
        std::function<void(const ProductCodeName&)> product;
        std::function<void(const BarcodeBatch&)> batch = {};
        std::optional<QDate> notExpiredOn = std::nullopt;
        std::function<void()> none = {};
    };
    void lookUpTypedCode(const TypedCode& steps);
    // The code left in TxtCode as its cell is left: the product it names (the
    // cells `cleared` emptied) or none (its name and `cleared` emptied); either
    // way the rate of column `rateCol` and the amount at zero.
    void lookUpLeftCode(std::initializer_list<int> cleared, int rateCol);
    // Whether leaving the current item cell takes what it holds: not while the
    // grid is locked or off its item rows, nor once after an arrow key left
    // the code cell (blnArrowMove, lowered here).
    bool leavingTakes();
    // Whether the row `delta` rows away is an item row.
    bool rowWithin(int delta) const;
    // Makes that row current; false (and nothing moves) when there is none.
    bool moveToRow(int delta);
    // The batch list filled with the product's batches at the voucher date
    // (sbFillBatches): every batch or the unexpired ones, with or without stock.
    void fillBatchList(BCombo& list, const QString& productCode, bool allBatches, bool withoutStock = true);
    // The kept column widths of the item grid, then the window's own.
    void loadColumnWidths();
    // Print and print on save: through the layout of the window's name (an
    // older form hands its lines to the print's stand-in instead).
    virtual void printVoucher();
    // A quantity typed past what its editor takes, or one whose line or bill no
    // document holds (figurePastDocument): told, and the editor keeps the focus.
    bool qtyOutsideLimit();
    // A figure typed into the current row's cell `col` (a quantity, a rate)
    // whose line, worked out as Calc_Amt works it, or the bill with the other
    // lines, comes to an amount no document holds: told, naming the cell
    // ("Qty 99999999999999 makes an amount larger than a document can hold.").
    // True when refused; the caller keeps its editor and the focus. The row
    // and the totals are left as they were.
    bool figurePastDocument(int col, const QString& typed);
    // The quantity editor's value into the current row's cell of column `col`,
    // the editor hidden and back at 0, and the line amount again; false while
    // the editor is not shown.
    bool leaveQuantityCell(int col);
    // The look-up list's rows of the products a committed save or deletion
    // moved are owed, read with the next number (GetVNo).
    void refreshProducts(const QStringList& codes);
    // The rows a save takes (rowsToSave) as lines of type `Line`: each line's
    // product code (trimmed) and the batch of column `batchCol` read here, the
    // rest by `fill(line, row)`.
    template <typename Line, typename Fill>
    QList<Line> itemLines(QList<int>* unsaved, EmptyCodeRows emptyCodes, int batchCol, Fill&& fill) const {
        QList<Line> lines;
        for (int r : rowsToSave(unsaved, emptyCodes)) {
            Line l;
            l.productCode = flxProduct->TextMatrix(r, kCodeColumn).trimmed();
            l.batchCode = flxProduct->TextMatrix(r, batchCol);
            fill(l, r);
            lines << l;
        }
        return lines;
    }
    // The voucher the save takes, afresh with the lines `lines()` reads; false
    // when there is none.
    template <typename Voucher, typename Lines>
    static bool takeLines(Voucher& voucher, Lines&& lines) {
        voucher = Voucher();
        voucher.lines = lines();
        return !voucher.lines.isEmpty();
    }
    // A document made from a shown voucher, which its deletion must not leave
    // without its source: `by` names it (empty while none is), told as `text`
    // followed by its name, under `title`.
    struct DrawnOn {
        std::function<QString()> by;
        QString text;
        QString title;
    };
    // A deletion's checks before its question (no transaction is open): a
    // document drawn on the voucher refuses it, then so does a voucher no
    // longer stored (`exists` false; `notFound` under the caption). A failure
    // to look is told and refuses too. True when the deletion may go on.
    bool deletionAllowed(const std::function<bool()>& exists, const QString& notFound, const DrawnOn& drawn = {});

    // The store's deletion of the voucher of that number against the recalled
    // one; once it is done the look-up list's rows of the products it moved are owed.
    template <typename Store, typename Stored>
    Outcome removeRecalled(Store& store, int number, const std::optional<Stored>& recalled) {
        QStringList codes;
        const Outcome out = store.remove(number, &codes, recalled ? &*recalled : nullptr);
        if (out.ok()) refreshProducts(codes);
        return out;
    }
    // The products of the lines, each once (a stored stock line's are its line's).
    template <typename Lines>
    static QStringList productCodes(const Lines& lines) {
        QStringList codes;
        for (const auto& l : lines) {
            const QString* code = nullptr;
            if constexpr (requires { l.line.productCode; }) code = &l.line.productCode;
            else code = &l.productCode;
            if (!codes.contains(*code)) codes << *code;
        }
        return codes;
    }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    VoucherFrame frame_;

    NumericText* txtBillNo = nullptr;
    QWidget* udVoucher = nullptr;
    QToolButton* udVoucherUp = nullptr;
    QToolButton* udVoucherDown = nullptr;
    DatePicker* dtpDate = nullptr;
    FlexGrid* flxProduct = nullptr;
    QLineEdit* TxtCode = nullptr;
    SuperTextbox* TxtQty = nullptr;
    QLabel* lblNetAmt = nullptr;
    QCheckBox* chkPrint = nullptr;
    QCheckBox* chkBarCode = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdedit = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdBarCode = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdclose = nullptr;
    clsGridView gridView_;

    bool blnNewVoucher = false;
    bool blnGridLocked = false;
    bool billNoLocked_ = false;  // a stored voucher is shown: its number is not typed over
    bool blnWidthsReset = false;
    bool loaded_ = false;
    bool hidingEditor_ = false;  // an editor being hidden commits nothing as it loses the focus
    // An editor a scroll put away open, and its cell (a grid of the window's own).
    struct ScrolledEditor {
        QPointer<QWidget> editor;
        int row = -1, col = -1;
    };
    bool puttingAwayScrolled_ = false;  // the scroll's editor being put away: the grid's focus enters nothing
    bool blnProdFound = false;   // the row's product is found (typed or picked)
    bool blnArrowMove = false;   // an arrow key leaves the code cell: the next leave commits nothing
    QString strPCode;            // the code the typed text found
    QList<QObject*> boxEvents_;  // the key and focus filters of the plain boxes

private:
    void load();
    void resetColumnWidths();
    void formKeyDown(int& keyCode, int shift);
    bool keepsLines();
    void billNoEnter();
    void voucherStep(int delta);
    void setShownState();
    bool refusedFutureDate();
    void printOnSave();

    DoubleEscape escape_;
};

// A voucher entry window over its store: the store's numbers, recall and
// deletion, and the voucher as the window recalled it, which a re-save or a
// deletion acts on only while the stored one still reads the same. `Base` is
// the frame, or a frame of a family of windows standing on it (a
// VoucherEntryWindow taking the parent, name and caption).
template <typename Store, typename Stored, typename Base = VoucherEntryWindow>
class StoredVoucherWindow : public Base {
protected:
    template <typename... StoreArgs>
    StoredVoucherWindow(QWidget* parent, const QString& name, const QString& caption, StoreArgs&&... storeArgs)
        : Base(parent, name, caption), store_(std::forward<StoreArgs>(storeArgs)...) {}

    // Shows the recalled voucher (header and lines); the date its Edit and
    // Delete go by.
    virtual QDate showVoucher(const Stored& voucher) = 0;
    // The recalled voucher for the store's re-save or deletion; null while the window holds a new one.
    const Stored* recalledVoucher() const { return recalled_ ? &*recalled_ : nullptr; }

    int nextNumber(OwedRows owed) override { return store_.nextNumber(owed); }
    bool hasStored(int number) override { return store_.recall(number).has_value(); }
    std::optional<QDate> showStored(int number) override {
        const std::optional<Stored> v = store_.recall(number);
        if (!v) return std::nullopt;
        this->beginShowing();
        const QDate date = showVoucher(*v);
        recalled_ = v;
        return date;
    }
    void forgetRecalled() override { recalled_.reset(); }
    // The products a save of `lines` moves: theirs and, saved over the
    // recalled voucher, those of the lines it held (a line the edit took out
    // gives its stock back). The look-up list takes them once it commits.
    template <typename Lines>
    QStringList savedProductCodes(const Lines& lines) const {
        QStringList codes = Base::productCodes(lines);
        if (recalled_)
            for (const QString& c : Base::productCodes(recalled_->lines))
                if (!codes.contains(c)) codes << c;
        return codes;
    }

    Store store_;
    std::optional<Stored> recalled_;
};
