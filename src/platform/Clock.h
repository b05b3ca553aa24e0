#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

#include <optional>

// The computer's date and time as the program reads them. Everything that works "as on
// today" (the stock lists, the expiry alert, the ageing reports counting a
// bill's age back from today) asks this clock, so a test can hold the day still.
//
// Print and Print Barcode (`printVoucher`, `printLabels`), the keys (Ctrl+Alt+R forgets the widths, Esc
// clears and twice within a second closes, the second by `Clock::now()` (`platform/Clock.h`, held in tests
// with `Clock::HeldMoment`), F5 the product enquiry, F7 `chooseLayout` on its release, `windowKey` for the
// window's own), and the item grid: `ProdNewRow`, `ProdDeleteRow`, `ProdSlNoRow`, `Calc_TotAmt` (the
// complete rows' total, then `totalsChanged`), a row's line amount and its mark (`showLineAmount`, the
// window's `Calc_Amt` giving the amount's rule), the code cell (`enterCodeCell`), the product list's pick
// (`showProductList`, `takeProduct`), the product a typed code names and the batch a typed bar code names
// (`takeTypedProduct`, `takeBarcodeBatch`: the window names the cells they clear and finishes with its own
// batch list and zeros), the batch list settled on its item (`selectListedText`,
// `core/ui/EntryWindowParts`), the manufacturer cell (`SelectMGFR`), the quantity cell
// (`leaveQuantityCell`, `qtyOutsideLimit`, `quantityKeyRefused`), row moves (`moveToRow`, `enterRow`,
// `nextRowOrNew`, `previousEntryColumn`) and the editors' keys (`editorKey` with a table of `EditorKeys`:
// Shift falls back to the plain key's action, Shift+Enter adds a row and Shift+Delete takes one out unless
// the window says otherwise; `batchEditorKeys` is the batch list's table and `codeEditorKeys` the code
// box's (Enter on a code that begins with 0 adds a row, on an empty box of a row without a product goes to
// the product's list, else on to the batch), which a window extends with its own keys);
//
// the item cells column by column: the window's `gridEnterCell` and `gridLeaveCell` hand `enterItemCell`
// and `leaveItemCell` a step per column (`EnterStep`: what entering a shown column does, where a hidden
// one passes on, `kStays` or `kEnters`; `LeaveStep`: the column's editor and what leaving takes, answering
// whether the row's mark follows), the frame keeping the guards (a locked grid, no item row, an arrow
// leaving the code cell), the dispatch and the failures (told, or the window's own report); where no step
// takes the cell (a hidden editor, a column without a step) the window says whether the mark follows
// (`Untaken`). The common steps are the frame's (`codeEnters`, `productEnters`, `quantityEnters`,
// `productLeaves`, `quantityLeaves`), and so is the typed code's look-up (`lookUpTypedCode`: a product,
// else a batch's bar code (`findTypedCode`), else nothing, each finished by the window; `lookUpLeftCode`
// for a code left in its cell), the batch list at the voucher date (`fillBatchList`), the lines a save
// takes (`itemLines`: code and batch read, the window's `fill` for the rest; `takeLines`), a deletion's
// checks before its question (`deletionAllowed`: a document drawn on the voucher, `DrawnOn`, then the
// voucher still stored) and the lock of the entries (`lockEntry`/`unlockEntry` through `setEntryEnabled`,
// with `setEnabledAll` and `hideAll` for lists of controls).
//
// As on today means `Clock::today()` (`platform/Clock.h`), which the tests hold still.
namespace Clock {

// Today's date without a time of day: the day set for the tests, else the
// computer's.
QDate today();

// Holds today at `day`; an invalid date lets the computer's date through again.
void setToday(const QDate& day);

// Holds today at `day` for as long as the object lives; the day held before
// comes back after it. Tests only.
class Fixed {
public:
    explicit Fixed(const QDate& day);
    ~Fixed();
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;

private:
    QDate before_;
};

// The moment, in milliseconds since the epoch: the moment held for the tests,
// else the computer's. The "twice within a second" rules of keys and clicks
// (the second Esc that closes an entry window, the second click on a list's
// header) read it, so that a slow machine does not stretch the time between two
// presses a test makes.
qint64 now();

// Holds the moment while the object lives, at `moment` and then wherever
// pass() moves it; the moment held before comes back after it. Tests only.
class HeldMoment {
public:
    // By default a morning moment well inside its second, so that half a second
    // either way stays within the same or the next whole second.
    explicit HeldMoment(qint64 moment = QDateTime(QDate(2026, 1, 5), QTime(10, 0, 0, 400)).toMSecsSinceEpoch());
    ~HeldMoment();
    HeldMoment(const HeldMoment&) = delete;
    HeldMoment& operator=(const HeldMoment&) = delete;

    void pass(qint64 ms);

private:
    std::optional<qint64> before_;
};

}  // namespace Clock
