#pragma once

#include "core/controls/TextBoxControl.h"

class QLineEdit;

// The entry box for amounts, rates, discounts and tax percentages.
//
// Typing lets through only what keeps the text a number: digits, one ".", and
// one "-" in front; Backspace always. "%", "&", "'" and "(" pass too (a
// discount typed as "10%"); a host that must refuse one drops it in KeyPress. A dropped character reaches the host's
// KeyPress as 0. Taking the focus selects the whole text; leaving it formats the
// text: two decimals ("0.00") with TwoDecimals, else the company's decimal places
// (fnFormatNumber) unless NoNumberModifiers, else as typed. Entered by a click
// or a double click it selects its whole text as well (FigureEntry). With WholeNumbers the
// box takes digits only (a count of days, a year, a document's number) and
// leaving it shows the whole number it holds ("007" as "7", empty as empty),
// whatever the other switches. A mouse press makes
// the box read-only (Locked) until the next key press. Text set from code is
// taken as it is and formatted when the box next loses the focus.
//
// SelectOnFocus, EnterKeyTabs, ArrowkeyTabs, FocusedEntry, RangeFrom, RangeTo
// and RangeErrMessage are stored and returned only.
//
// The registration number and year, the due days and the invoice's return number are whole-number boxes
// (`NumericText::WholeNumbers`: digits only, shown and stored whole). The depot a window books into
// (`intDepotCode`) follows the depot list in the frame (`wireHeaderLabels`): the entry picked, the default
// depot once the box is emptied or names none. A line standing as stored also keeps, behind its entries,
// the tax 2 and cess the grids have no cells for (a line the sales window saved) and its whole tax, and is
// saved again with them; an edited line charges none.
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
// `removeStored` (`removeRecalled`), what a refusal leaves (`RefusedDelete`);
class NumericText : public TextBoxControl {
    Q_OBJECT
    Q_PROPERTY(bool TwoDecimals READ TwoDecimals WRITE setTwoDecimals)
    Q_PROPERTY(bool NoNumberModifiers READ NoNumberModifiers WRITE setNoNumberModifiers)
    Q_PROPERTY(bool WholeNumbers READ WholeNumbers WRITE setWholeNumbers)
public:
    explicit NumericText(QWidget* parent = nullptr);

    bool NoNumberModifiers() const { return noNumberModifiers_; }
    void setNoNumberModifiers(bool on);
    bool TwoDecimals() const { return twoDecimals_; }
    void setTwoDecimals(bool on);
    bool WholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    // The starting values of a control newly placed on a window (height 300 twips).
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

    // The text the box shows after leaving it, for the current switches.
    QString formattedText(const QString& text) const;

    // The character `code` typed into `box` as a number box takes it: the code,
    // or 0 when it would not leave the text a number (whole numbers only with
    // `wholeNumbers`). Backspace passes; Enter, Esc and the Ctrl characters do not.
    // Grid editors that are plain line edits filter their typing with it.
    static int numberKey(const QLineEdit& box, int code, bool wholeNumbers = false);

protected:
    void keyGoingDown() override;
    void mouseGoingDown() override;
    int filterCharacter(int code) override;
    void focusEntered() override;
    void focusLeaving() override;
    bool enablesControlItself() const override { return true; }
    bool selectsWholeOnClick() const override { return true; }

private:
    bool noNumberModifiers_ = false;
    bool twoDecimals_ = false;
    bool wholeNumbers_ = false;
};
