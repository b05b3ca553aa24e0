#include "core/books/VoucherChecks.h"

#include "core/db/Outcome.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QCheckBox>
#include <QWidget>

#include <cmath>
#include <stdexcept>

bool isAdministratorLogin(const QString& userId) {
    return userId.trimmed().compare(kAdministratorUserId, Qt::CaseInsensitive) == 0;
}

bool dayClosedAt(bool dayClosingOn, const QTime& closing, const QTime& now) {
    if (!dayClosingOn || !closing.isValid() || !now.isValid()) return false;
    return now.hour() * 60 + now.minute() > closing.hour() * 60 + closing.minute();
}

bool afterDayClosing(const QTime& now) { return dayClosedAt(gBlnDayClosing, gDayClosing, now); }

bool dayClosingLocks(const QString& userId, bool dayClosingOn, const QTime& closing, const QTime& now) {
    return !isAdministratorLogin(userId) && dayClosedAt(dayClosingOn, closing, now);
}

bool dayClosingLocks(const QTime& now) { return dayClosingLocks(gUserId, gBlnDayClosing, gDayClosing, now); }

QDate voucherDateAfterClosing(const QDate& given, const QDateTime& now) {
    QDate d = given;
    if (afterDayClosing(now.time()) && d == now.date()) d = d.addDays(1);
    return d;
}

// ---- edit lock ----------------------------------------------------------------------

bool ChkEditLock(const QString& voucherDate) { return ChkEditLock(gConn, voucherDate, QDate::currentDate()); }

bool ChkEditLock(Connection& conn, const QString& voucherDate, const QDate& today) {
    if (!gBlnEditLock) return false;
    const int errorsBefore = int(conn.errors().size());
    try {
        const auto date = parseDate(voucherDate);
        if (!date) return true;
        if (gEditLockType == 0) {
            const auto block = parseDate(gBlockDate);
            if (!block) return true;
            return *block >= *date;
        }
        QDate reference = today;
        const QVariant latest = conn.scalar(QStringLiteral("SELECT MAX(VDate) FROM GeneralLedger"));
        if (const auto d = variantToDate(latest)) reference = *d;
        return *date <= reference.addDays(-gEditLockDays);
    } catch (...) {
        conn.truncateErrors(errorsBefore);
        return true;
    }
}

// ---- voucher numbers -------------------------------------------------------------------

QString voucherGoneText(int number) {
    return QStringLiteral("Voucher %1 no longer exists: it was deleted at another desk. Nothing was saved.").arg(number);
}

QString voucherChangedText(int number) {
    return QStringLiteral("Voucher %1 is no longer the one shown: it was changed or deleted at another desk. "
                          "Nothing was saved.")
        .arg(number);
}

QString voucherChangedDeleteText(int number) {
    return QStringLiteral("Voucher %1 is no longer the one shown: it was changed or deleted at another desk. "
                          "Nothing was deleted.")
        .arg(number);
}

bool IsVoucher(const QVariant& number, const QString& kind) { return IsVoucher(gConn, number, kind); }

bool IsVoucher(Connection& conn, const QVariant& number, const QString& kind) {
    const double n = Val(number);
    const QVariant bound = n == std::floor(n) && std::fabs(n) < 9e15 ? QVariant(qlonglong(n)) : QVariant(n);
    return !conn.openRecordset(QStringLiteral("SELECT 1 FROM TransactionMaster WHERE VNo = ? AND TransType = ? LIMIT 1"),
                               {bound, kind})
                .eof();
}

// ---- period ----------------------------------------------------------------------------

QString GivePeriodDate(const QString& date) {
    const auto d = parseDate(date);
    if (!d) throw ConversionError(QStringLiteral("Type mismatch"));
    if (gPeriodFrom.isValid() && gPeriodFrom.daysTo(*d) < 0) return formatShortDate(gPeriodFrom);
    if (gPeriodTo.isValid() && gPeriodTo.daysTo(*d) > 0) return formatShortDate(gPeriodTo);
    return date;
}

QDate GivePeriodDate(const QDate& date) {
    if (!date.isValid()) throw ConversionError(QStringLiteral("Type mismatch"));
    if (gPeriodFrom.isValid() && gPeriodFrom.daysTo(date) < 0) return gPeriodFrom;
    if (gPeriodTo.isValid() && gPeriodTo.daysTo(date) > 0) return gPeriodTo;
    return date;
}

void runPeriodPickerSteps(const QString& date, const QDate& today,
                          const std::function<bool(PickerStep, const QDate&)>& apply) {
    auto step = [&](PickerStep which, const QDate& v) {
        if (v.isValid()) apply(which, v);
    };
    // Open the range first so that no later assignment falls outside it.
    step(PickerStep::MinDate, zeroDate());
    step(PickerStep::Value, zeroDate());
    step(PickerStep::MaxDate, QDate(4637, 11, 25));
    step(PickerStep::Value, gPeriodFrom);
    const QString text = date.trimmed();
    if (text.isEmpty()) {
        step(PickerStep::MinDate, gPeriodFrom);
        step(PickerStep::MaxDate, gPeriodTo);
        QDate v = today;
        if (gPeriodFrom.isValid() && v < gPeriodFrom) v = gPeriodFrom;
        if (gPeriodTo.isValid() && v > gPeriodTo) v = gPeriodTo;
        step(PickerStep::Value, v);
    } else if (const auto d = parseDate(text)) {
        // A stored voucher dated outside the period can still be shown.
        step(PickerStep::MinDate, gPeriodFrom.isValid() && *d < gPeriodFrom ? *d : gPeriodFrom);
        step(PickerStep::MaxDate, gPeriodTo.isValid() && *d > gPeriodTo ? *d : gPeriodTo);
        step(PickerStep::Value, *d);
    }
}

PeriodPickerState periodPickerSteps(const QString& date, const QDate& today) {
    // A picker as it may stand before: its widest range.
    PeriodPickerState s{QDate(100, 1, 1), QDate(9999, 12, 31), QDate::currentDate()};
    runPeriodPickerSteps(date, today, [&](PickerStep which, const QDate& v) {
        switch (which) {
        case PickerStep::MinDate:
            if (v > s.maxDate) return false;
            s.minDate = v;
            if (s.value < v) s.value = v;
            return true;
        case PickerStep::MaxDate:
            if (v < s.minDate) return false;
            s.maxDate = v;
            if (s.value > v) s.value = v;
            return true;
        case PickerStep::Value:
            if (v < s.minDate || v > s.maxDate) return false;
            s.value = v;
            return true;
        }
        return false;
    });
    return s;
}

void sbSetPeriodPicker(DatePicker* picker, const QString& date) {
    sbSetPeriodPicker(picker, date, QDate::currentDate());
}

void sbSetPeriodPicker(DatePicker* picker, const QString& date, const QDate& today) {
    if (!picker) return;
    runPeriodPickerSteps(date, today, [picker](PickerStep which, const QDate& v) {
        try {
            switch (which) {
            case PickerStep::MinDate: picker->setMinDate(v); break;
            case PickerStep::MaxDate: picker->setMaxDate(v); break;
            case PickerStep::Value: picker->setValue(v); break;
            }
            return true;
        } catch (...) {
            return false;  // refused: skipped
        }
    });
}

// ---- voucher date of a save -------------------------------------------------------------

QDate ChkVoucherDate(const QDate& voucherDate, QWidget* window) {
    return ChkVoucherDate(voucherDate, window, QDateTime::currentDateTime());
}

QDate ChkVoucherDate(const QDate& voucherDate, QWidget* window, const QDateTime& now) {
    try {
        const QDate d = voucherDateAfterClosing(voucherDate, now);
        if (d == voucherDate) return d;
        if (!window) throw std::runtime_error("No calling window.");
        const bool stockTransfer = window->objectName() == QLatin1String("frmStockTransfer") ||
                                   QLatin1String(window->metaObject()->className()) == QLatin1String("frmStockTransfer");
        if (!stockTransfer) {
            auto* print = window->findChild<QCheckBox*>(QStringLiteral("chkPrint"));
            if (!print) throw std::runtime_error("The window has no check box chkPrint.");
            if (print->checkState() == Qt::Checked) {
                auto* picker = window->findChild<DatePicker*>(QStringLiteral("dtpDate"));
                if (!picker) throw std::runtime_error("The window has no date picker dtpDate.");
                sbSetPeriodPicker(picker, formatDate(d), now.date());
            }
        }
        return d;
    } catch (const std::exception& e) {
        Outcome::failure(e, kProductName, MsgBox::Information).show();
        return zeroDate();
    }
}
