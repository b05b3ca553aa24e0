#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

class Connection;
class QWidget;

// Voucher date, edit-lock, voucher-number and period checks.
//
// The day-closing lock (`dayClosingLocks`, `afterDayClosing` in `core/books/VoucherChecks.h`) and the
// ledger pick-list refresh (`sbRefreshLedgerList`, `core/hooks/LookupList.h`) are core's. Day closing is
// one rule for every voucher window: `dayClosedAt` compares clock times to the minute (06:00 PM closes
// nothing at 10:15 AM; the same minute is not later), `voucherDateAfterClosing` moves a voucher of today
// to tomorrow once the day is closed, and `dayClosingLocks` refuses Edit, Delete and Cancel Bill to every
// login but the built-in administrator's (`isAdministratorLogin`: the user id "Admin", blanks around it
// ignored, any letter case).
//
// Receipts have no key of their own: the window keeps the receipt as it recalled it, and its re-save and
// delete go ahead only while the stored receipt of that number still reads the same (else
// `voucherChangedText` / `voucherChangedDeleteText`, `core/books/VoucherChecks.h`).

// Day closing. Once the present time of day is later than the closing time
// gDayClosing, compared as clock times in hours and minutes on the 24-hour
// clock (seconds do not count; the same minute is not later; after midnight it
// is early again), the day is closed: a voucher dated today is saved under the
// next day, and editing, deleting and cancelling are locked to everybody but
// the built-in administrator. Every voucher window asks these routines.

// The login name of the built-in administrator (employee "E0").
inline const QString kAdministratorUserId = QStringLiteral("Admin");

// True when `userId`, blanks around it ignored and in any letter case, is the
// built-in administrator's login name.
bool isAdministratorLogin(const QString& userId);

// True when day closing is on and `now` is later than `closing` as described
// above. An unset (invalid) closing time closes nothing.
bool dayClosedAt(bool dayClosingOn, const QTime& closing, const QTime& now);

// The same for the company's settings (gBlnDayClosing, gDayClosing).
bool afterDayClosing(const QTime& now = QTime::currentTime());

// The date a voucher dated `given` is saved under at `now`: after the day's
// closing (afterDayClosing) a voucher dated today is moved to the next day.
// Any other date, or before closing, stays as it is (its time part dropped).
QDate voucherDateAfterClosing(const QDate& given, const QDateTime& now);

// The day-closing lock of editing, deleting and cancelling a stored voucher:
// the day closed and the user not the built-in administrator. The voucher's
// own date plays no part.
bool dayClosingLocks(const QString& userId, bool dayClosingOn, const QTime& closing, const QTime& now);
// The same for the logged-in user (gUserId) and the company's settings.
bool dayClosingLocks(const QTime& now = QTime::currentTime());

// The same for a window's save. When the date moved, the window is not the stock
// transfer "frmStockTransfer", and its check box "chkPrint" is ticked, its date
// picker "dtpDate" is set to the saved date (sbSetPeriodPicker) so the printed
// voucher shows it. A failure (a window without those controls) is shown in an
// information box titled "Corvena" and gives the zero date (30 Dec 1899).
QDate ChkVoucherDate(const QDate& voucherDate, QWidget* window);
QDate ChkVoucherDate(const QDate& voucherDate, QWidget* window, const QDateTime& now);

// True when the voucher date is locked against changes (gBlnEditLock on):
// by block date (gEditLockType 0: on or before gBlockDate), or by days (on or
// before the latest GeneralLedger date, else today, less gEditLockDays). Every
// failure (an unreadable date, a failing query) answers true.
bool ChkEditLock(const QString& voucherDate);
bool ChkEditLock(Connection& conn, const QString& voucherDate, const QDate& today);

// The refusals of a re-save whose voucher no longer stands as it was recalled:
// deleted at another desk meanwhile, or changed there (saved again, or deleted
// and its number taken by another voucher). Nothing of the re-save is written.
QString voucherGoneText(int number);
QString voucherChangedText(int number);
// The same refusal of a deletion: nothing is deleted.
QString voucherChangedDeleteText(int number);

// Whether a TransactionMaster row of that number (the leading number of the
// text: "12A" is 12) and TransType exists. Errors reach the caller.
bool IsVoucher(const QVariant& number, const QString& kind);
bool IsVoucher(Connection& conn, const QVariant& number, const QString& kind);

// The date moved into the financial period: gPeriodFrom (in the short date form
// "dd/MM/yyyy") when it lies before, gPeriodTo when after, else the text
// unchanged. A text that is no date throws ConversionError.
QString GivePeriodDate(const QString& date);
// The same for a date: gPeriodFrom when it lies before, gPeriodTo when after,
// else the date itself. An invalid date throws ConversionError.
QDate GivePeriodDate(const QDate& date);

class DatePicker;

// Sets a date picker's range and value from the financial period. The range is
// first opened (zero date to 25 Nov 4637, value gPeriodFrom); then with empty
// text the range is the period and the value today moved into it; with a date d
// the range is the period widened to take d, and the value d. Every assignment
// the picker refuses is skipped silently.
void sbSetPeriodPicker(DatePicker* picker, const QString& date);
void sbSetPeriodPicker(DatePicker* picker, const QString& date, const QDate& today);

// The same steps without a control: the range and value a picker that behaves
// like DatePicker (refuses a value outside its range and a MinDate after its
// MaxDate; narrowing the range moves the value to its nearest end) ends with.
struct PeriodPickerState {
    QDate minDate;
    QDate maxDate;
    QDate value;
};
PeriodPickerState periodPickerSteps(const QString& date, const QDate& today);

// The steps themselves, each handed to `apply`, which answers whether the
// picker took it.
enum class PickerStep { MinDate, MaxDate, Value };
void runPeriodPickerSteps(const QString& date, const QDate& today,
                          const std::function<bool(PickerStep, const QDate&)>& apply);
