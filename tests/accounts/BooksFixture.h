#pragma once

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include "support/TestDatabase.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>

// A company database per suite that is also gConn, with the financial period
// 01/Apr/2009 to 31/Mar/2010, two decimal places, the built-in administrator
// logged in, message boxes recorded (answered Ok), a customer "C1", a supplier
// "S1", a bank "BK" and a small book of vouchers written straight into
// GeneralLedger (see BooksFixture.cpp), and report windows closed after a test.
class BooksFixture : public ProgramCompanyDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One GeneralLedger line; a null amount is written as NULL.
    static void line(const char* date, const char* type, int no, int slNo, const char* led, const QVariant& db,
                     const QVariant& cr, const QString& particulars = QString(), const QString& narration = QString(),
                     const QVariant& adjust = 0);
    // A bill with one line (its gross `gross`, null for none) under the next
    // Code, for the ledger lines of a trading document written with line().
    static void bill(const char* type, int no, const char* date, const QVariant& gross = QVariant(),
                     bool cancelled = false);
    static QDate d(int y, int m, int day) { return QDate(y, m, day); }
    static void loginWithoutRights();
    static int reportWindows();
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
    // The program's period and number format, which the fixture sets for its
    // book, go back as they were for the next suite of the same program.
    Restore<QDate, QDate, qint16> keepPeriod_{gPeriodFrom, gPeriodTo, gDecimalPlaces};
    QList<QPointer<QWidget>> windows_;
};
