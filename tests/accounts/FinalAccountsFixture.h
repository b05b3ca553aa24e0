#pragma once

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include "support/TestDatabase.h"

#include "core/numbers/Money.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>

// A company database per suite that is also gConn, on the template's chart of
// accounts, with a small set of books written straight into GeneralLedger:
//
//   ledgers: T1 "Cash Box" (11 Cash in hand), T2 "Capital A/c" (17 Capital),
//            T3 "Asha Medicals" (9 Sundry Debtors), T4 "Beta Pharma" (62
//            Working Companies, under 9), T5 "Cipla Ltd" (24 Sundry
//            Creditors), T6 "Sales A/c" (31), T7 "Purchase A/c" (38),
//            T8 "Rent A/c" (51), T9 "Interest A/c" (35 Interest Received),
//            and the built-in OPSTK "Opening Stock" (37)
//   1 Apr  JE  opening: Cash Box Dr 1000, Capital Cr 1000 (before any document)
//   1 Apr  JE  opening stock: OPSTK Dr 400, Capital Cr 400
//   5 Apr  SI  Asha Dr 500.50, Sales Cr 500.50 (the first document)
//   6 Apr  PI  Purchase Dr 300, Cipla Cr 300
//   7 Apr  JE  Rent Dr 120.25, Cash Box Cr 120.25
//   8 Apr  PS  estimation: Asha Dr 999, Sales Cr 999 (never counts)
//   8 Apr  PP  estimation: Purchase Dr 77, Cipla Cr 77 (never counts)
//  10 Apr  SI  Beta Dr 200, Sales Cr 200
//  12 Apr  JE  Cash Box Dr 30, Interest Cr 30
//  20 Apr  JE  Cash Box Dr 50, Capital Cr 50
//
// The SI, PI, PS and PP vouchers have their bills, of one line each.
//
// The built-in administrator is logged in, message boxes are recorded, and
// windows opened by a test are closed after it.
class FinalAccountsDbTest : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    static QDate d(int month, int day) { return QDate(2026, month, day); }
    static Money m(const char* text) { return Money::fromText(QString::fromLatin1(text)); }
    // One GeneralLedger line (an empty amount text: NULL).
    static void line(const QDate& date, const char* type, int vno, const char* led, const char* dr, const char* cr);
    static void removeVoucher(const char* type, int vno);
    // A bill as its save leaves it: its header of `amount` (Amt, LedCodeDr
    // `dr`, LedCodeCr `cr`) with one line, and, unless cancelled, its voucher
    // of type and number: `dr` debited and `cr` credited with `amount`.
    static void bill(int code, const char* type, int vno, const QDate& date, const char* dr, const char* cr,
                     const char* amount, bool cancelled = false);
    static void loginWithoutRights();
    static void pump();

    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }

    QStringList messages;
    QStringList titles;

private:
    QList<QPointer<QWidget>> windows_;
    // The program's period and number format, which the fixture sets for its
    // book, go back as they were for the next suite of the same program.
    Restore<QDate, QDate, qint16> keepPeriod_{gPeriodFrom, gPeriodTo, gDecimalPlaces};
};
