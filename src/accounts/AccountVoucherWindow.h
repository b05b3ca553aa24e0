#pragma once

#include "accounts/GridEditorKeys.h"
#include "core/db/Outcome.h"
#include "core/numbers/Money.h"
#include "core/ui/ControlTypes.h"
#include "platform/KeyPreview.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AccountLookup;
class CurrencyCvtr;
class FlexGrid;
class GridNumberEntry;
class NumericText;
class QHBoxLayout;
class QRect;
class QToolButton;

// How the account voucher windows read and show their grid cells.
//
// Both window classes stand on one frame, `accounts/AccountVoucherWindow` (a `QWidget` and the
// `GridEditorMoves` its editors' keys call). The frame holds what the account vouchers have alike and
// behaves the same in every one of them:
//
// controls, made by `makeNumberBox` (`TxtVNo` with `udVoucherUp` and `udVoucherDown`), `makeDate`,
// `makeCurrency`, `makeGrid` (a header row and one line; columns 0 to 3 are the row mark, "Sl No:",
// Account and the first amount, `AccountVoucher::k…Col`), `makeAmountEditor` (14 characters, no "-", its
// `GridNumberEntry`, its leaving asking what its keys ask and then taking the amount into its cell as the
// cell's leaving does; the text editor's entry goes in the same way when the focus moves to another
// control), `makePrintBox` and `makeButtons` (`CmdSave` … `cmdclose`, made and so tabbed in the window's
// order, laid out by `buttonRow`);
//
// wiring, by `wireFrame` once every control is made: the buttons, the grid's cell events, the number box
// (Up and Down press the arrows, Enter is the window's `numberEntered`, leaving it recalls unless it is
// locked, and a new voucher's lines stay under a free number, `keepsLines`), the window's key preview
// (`previewKey`: Ctrl+Alt+R forgets the kept widths, F7 acts on its release, Enter moves on from
// `enterMovesOn_`, Enter in `remarkBox_` goes into the grid, the text editor's keys) and F7's layout
// choice;
//
// states: `lockHeader` (the number and `headerControls_`), `newVoucherButtons`, `showLocked` (after a
// recall: Edit and Delete unless the date is edit-locked, the focus to Edit or Clear, the entries settled)
// and `openForEdit`;
//
// checks every handler asks when it runs: `allowed` (the button right), `refusedAfterClosing` (the
// day-closing lock of Edit and Delete, the built-in administrator excepted), `refusedByEditLock`,
// `goOnWithout` (rows left out, the window's own words) and `checkDate` (a voucher of today moves to
// tomorrow past the closing time; a later date is refused); Adding an account voucher window: derive from
// `AccountVoucherWindow`; in the constructor make the number box, date, header controls, grid, editors,
// print box and buttons in the window's tab order, fill `editors_`, `headerControls_`, `enterMovesOn_`,
// `remarkBox_` and `textEditor_`, lay the window out and call `wireFrame` last; give the overrides above;
// keep the save, recall and deletion in a plain store beside it (`Connection&`, one transaction, its
// `Outcome`) and let the window only read the controls into the store's values and show the outcome.
namespace AccountVoucher {
inline const QString kDateForm = QStringLiteral("dd/MMM/yyyy");
// The largest amount a line takes, either sign.
inline const Money kAmountLimit = Money::fromText(QStringLiteral("9999999999.99"));
// The grid's columns every account voucher has: the row mark, Sl No, Account,
// and the first amount.
constexpr int kMarkCol = 0;
constexpr int kSlCol = 1;
constexpr int kAccountCol = 2;
constexpr int kAmountCol = 3;

// A cell's amount: grouping commas dropped, its leading number.
Money cellAmount(const QString& text);
// An amount as the cells and totals show it (fnFormatNumber).
QString formatted(Money m);
// The current cell of a grid, in the grid's pixels.
QRect cellRect(FlexGrid& grid);
// A line box that drops the apostrophe as it is typed (comments, narrations).
void refuseApostrophe(QLineEdit* box);
}  // namespace AccountVoucher

// What sets one account voucher window's frame apart. It is read when the
// window loads, keys and closes, since a receipt window learns its kind only
// after it is made.
struct AccountVoucherSettings {
    QString widthsWindow;       // the kept columns (rememberedColumns) and, with
    QString widthsType;         // this, their settings section (widthSection)
    QString colourSection;      // the grid colours' section
    bool printing = true;       // Print, the print box and the layout choice (F7)
    QString printSetting;       // the print box's user setting
    int layoutSlot = 0;         // the layout choice's slot and file filter
    QString layoutFilter;
    bool currency = true;       // the currency control, when the company keeps several
    bool periodPicker = false;  // the date goes in through sbSetPeriodPicker (else as a plain value)
    // What an amount editor refused as it is left (for another control or
    // cell, or by Save) says; empty: what its keys say (kLimitText).
    QString leavingLimitText;
};

// The frame of the account vouchers: receipts and payments (frmCashRcpt,
// frmCashPay) and journals and notes (frmJourEntry and its kinds). It holds
// what they have alike: the number box with its arrows, the date, the
// currency, the lines grid with editors floated over its cells, the print box
// and the six buttons, and how they behave: recall by number (a new voucher's
// lines stay under a free number), the shown, editing and new states of the
// buttons, the rights every button asks when it runs, the day-closing and
// edit-lock refusals, the future-date check of a save, the row moves of the
// grid, the amount editors' one number path, the kept column widths (Ctrl+Alt+R
// forgets them), the grid colours, the print box setting, the layout choice
// (F7) and the ledger pick-list refresh after a voucher committed. A window
// adds its own header controls, columns, checks and store.
class AccountVoucherWindow : public QWidget, public GridEditorMoves {
    Q_OBJECT

public:
    bool blnNewVoucher = true;      // the number shown is not a stored voucher
    bool blnEntriesLocked = false;  // the grid takes no entry (recalled, or being changed by code)

    // The file chooser of the layout choice (F7): given the window, the start
    // folder and the filter, the chosen file or empty text. A file dialog unless
    // replaced (tests).
    static inline std::function<QString(QWidget*, const QString&, const QString&)> chooseLayoutFile;

    FlexGrid* grid() const { return flx; }

    // The next number into TxtVNo ("The voucher counter is missing." when there is none).
    void GetVNo();
    // Column Sl No of every row gets its row number.
    void SlNoRow();
    void printBill();
    void NewRow() override;

    virtual void CmdSave_Click() = 0;
    virtual void cmdedit_Click() = 0;
    virtual void CmdDelete_Click() = 0;
    void CmdClear_Click();
    void CmdPrint_Click();
    // The up and down arrows of the number box: the next or previous voucher,
    // or a new one.
    virtual void stepVoucher(int step) = 0;

protected:
    explicit AccountVoucherWindow(QWidget* parent);

    // ---- what each window gives the frame ----
    virtual AccountVoucherSettings frameSettings() const = 0;
    // The number a new voucher takes; none when the counter is missing.
    virtual std::optional<qint32> proposedNumber() = 0;
    // Whether a voucher is stored under the number.
    virtual bool storedUnder(qint32 number) = 0;
    // The recall of the number in TxtVNo (ShowRecord), and Enter in the box.
    virtual void recallNumber() = 0;
    virtual void numberEntered() = 0;
    // A new voucher on screen: what Clear, a deletion and the Clear button leave.
    virtual void startNewVoucher() = 0;
    virtual void enterCell() = 0;
    virtual void leaveCell() = 0;
    // An amount editor left for another control, its amount within the limit:
    // as leaving the cell, unless the window keeps the text as typed.
    virtual void amountLeftForControl(NumericText* editor) {
        Q_UNUSED(editor);
        leaveCell();
    }
    // The keys of the grid's text editor (textEditor_) while it is shown.
    virtual void textEditorKeyDown(int& key, int& shift) = 0;
    // A row NewRow appended, before its Account cell is entered.
    virtual void rowAppended(int row) { Q_UNUSED(row); }
    // The window's keys before its controls see them.
    virtual void previewKey(int& key, int shift);

    // ---- making the frame ----
    // TxtVNo with the arrows udVoucherUp and udVoucherDown, in a row.
    QHBoxLayout* makeNumberBox();
    void makeDate(const QString& name);
    void makeCurrency(const QString& tip);
    void makeGrid(const QString& name, const QStringList& captions, const QList<int>& widths);
    void makePrintBox(const QString& tip);
    struct ButtonTips {
        const char* save;
        const char* edit;
        const char* remove;
        const char* clear;
        const char* print;
        const char* close;
    };
    // CmdSave, cmdedit, CmdDelete, CmdClear, CmdPrint and cmdclose, made (and
    // so tabbed) in that order, Close before Print with closeBeforePrint.
    void makeButtons(const ButtonTips& tips, bool closeBeforePrint);
    // The buttons in a row, Save to Close.
    QHBoxLayout* buttonRow();
    // An amount editor over the grid: 14 characters, no "-", and its number
    // path, which its leaving asks as its keys do.
    struct AmountEditor {
        NumericText* box;
        GridNumberEntry* entry;
    };
    AmountEditor makeAmountEditor(const char* name, const QString& tip);
    // Wires the buttons, the number box, the keys and F7 (with layoutKey; f7Held
    // the modifiers it may be released with). Called once every control is made.
    void wireFrame(KeyPreview::Held f7Held, bool layoutKey);
    // The currency control converts the amount the label shows, once picked.
    void convertTotalOf(QLabel* total);

    // ---- loading ----
    // Centred, kept widths, grid colours, the print box setting and the currency.
    void loadFrame();
    // The window's entries as UnsavedEntries watches them: the grid's lines with
    // an account, under what `header` gives while there are any.
    void watchEntries(std::function<QString()> header);

    // ---- states ----
    // Locks the number box and the header controls (headerControls_), its cell
    // editors hidden, or frees them.
    void lockHeader(bool lock);
    // A new voucher's buttons: Save and the print box on, the others off.
    void newVoucherButtons();
    // After a recall: Save and the print box off, Print as the window prints;
    // Edit and Delete unless the voucher's date is edit-locked (the focus goes
    // to Edit, else to Clear); the entries settle.
    void showLocked();
    // Edit's buttons: the number stays locked, Save and the print box on, Delete, Print and Edit off.
    void openForEdit();
    // Whether showing the number typed keeps the lines on screen: a new
    // voucher's lines stay under a number no voucher has.
    bool keepsLines();

    // ---- checks ----
    bool allowed(QChar letter);
    // Edit or Delete after the day closing: refused but to the built-in
    // administrator (message, focus back on the button). True when refused.
    bool refusedAfterClosing(const QString& message, QPushButton* button);
    // A stored voucher dated within the edit lock. True when refused.
    bool refusedByEditLock();
    // The rows left out of the save: asks before + "2,5" + after. True to go on.
    bool goOnWithout(const QList<int>& rows, const QString& before, const QString& after, int style,
                     const QString& title);
    // The save's date: past the day closing a voucher of today moves to
    // tomorrow; a later date than allowed is refused. True when it may be saved.
    bool checkDate();

    // ---- the grid ----
    void placeOver(QWidget* editor);
    // Hides the cell editors (editors_) without a commit: nothing is asked.
    void hideEditors();
    // The grid's scroll: the editors are put away and nothing is written (the
    // focus goes to the grid); the grid keeps the one shown with its cell
    // (FlexGrid::bringBackScrolledEditors), so what it holds reaches the cell
    // when the cell is left.
    void putEditorsAway();
    // Whether `editor` holds the entry of the current cell: shown, or put away
    // by a scroll while open on it (shown again on its cell). The caller writes it.
    bool takesEditor(QWidget* editor);
    void goToColumn(int col) override;
    void goToRow(int row);
    // One empty line, marked incomplete, its Account cell current; the caller
    // keeps the grid locked meanwhile.
    void clearLines();
    // Rows for `lines` lines as a recall fills them: the header row and at
    // least one line, the first current, or the last with lastCurrent (the
    // recall that adds each line after the first as the current row).
    void prepareRows(int lines, bool lastCurrent);
    // The ledgers a shown voucher moves: `first` and the code (codeCol) of every line.
    QStringList shownLedgers(const QString& first, int codeCol) const;
    // Takes the current row out (or empties the only one, its Account cell
    // current) and lands on the row that took its place, or the one above;
    // the grid stays locked (blnEntriesLocked) for the caller.
    void removeCurrentRow();
    // The editor's value into the current cell through its number path; left
    // is what the editor keeps once hidden. False when refused.
    bool commitAmount(NumericText* editor, GridNumberEntry* entry, const QString& left);
    // The same as the grid leaves the cell: a refused value goes (quietly), the
    // cell keeping what it held.
    void leaveAmount(NumericText* editor, GridNumberEntry* entry, const QString& left);
    // The keys of an amount editor in column col: Enter and the arrows first
    // ask its number path; then the keys the editors share (enterText is what
    // Enter writes, mayGoLeft whether Left leaves), `more` (a window's own, true
    // when taken), and Up and Down to the row above or below.
    void amountKeyDown(NumericText* editor, GridNumberEntry* entry, int col, int& key, int& shift,
                       const std::optional<QString>& enterText, bool mayGoLeft,
                       const std::function<bool(int&, bool)>& more = {});
    // A text editor's row keys: Up and Down to the row above or below,
    // Shift+Delete the row deleted. True when the key was one of these.
    bool rowKey(int& key, bool shift);
    // The ledger look-up list over the current cell; the name and code picked
    // (null when none was).
    struct PickedLedger {
        QVariant name;
        QVariant code;
    };
    PickedLedger pickLedger(AccountLookup& list);

    // ---- after a save or a deletion ----
    void refreshLedgers(QStringList codes);
    // The stored voucher removed (its ledgers refreshed); false, the outcome
    // shown, when it was not.
    bool removeStored(const QStringList& codes, const std::function<Outcome()>& remove);

    // ---- widths, layout ----
    void applyKeptWidths();
    void layoutChoice();
    void closeEvent(QCloseEvent* e) override;

    NumericText* TxtVNo = nullptr;
    QToolButton* udUp = nullptr;
    QToolButton* udDown = nullptr;
    DatePicker* dtpDate = nullptr;
    CurrencyCvtr* currency = nullptr;
    FlexGrid* flx = nullptr;
    QCheckBox* chkPrint = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* cmdedit = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* cmdclose = nullptr;

    QList<QWidget*> editors_;         // the cell editors floated over the grid
    QList<QWidget*> headerControls_;  // locked with the number while a voucher is shown
    QList<QWidget*> enterMovesOn_;    // Enter moves on from these (and what they hold)
    QWidget* remarkBox_ = nullptr;  // Enter in it (or what it holds) goes into the grid
    // Enter in remarkBox_ goes to the Account column whatever the row holds
    // (payments); else to the amount once the row has its account.
    bool remarkEntersAccount_ = false;
    QWidget* textEditor_ = nullptr;   // the grid's text editor (textEditorKeyDown)
    int lastEntryCol_ = AccountVoucher::kAmountCol;

    bool refusing_ = false;  // a refusal is being shown: leaving the editor asks nothing
    bool vnoLocked_ = false;
    bool loaded_ = false;
    bool widthsReset_ = false;

private:
    void forgetWidths();
};
