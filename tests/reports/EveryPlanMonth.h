#pragma once

#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>

// A company database per suite (also gConn), holding one month (July 2025) of
// sales booked by each posting plan, saved through the program's own stores:
// the sales window's (VAT on its own ledger), the counter post's and the
// older forms' (VAT inside the sales and return accounts). One product, P2
// "Bandage", batch B1 in singles, VAT 5% on both sides; the customer C1.
//
//  SI 1  03/Jul sales window: 10 at 12 = 120.00, VAT 6.00, billed 126.00.
//  CS 1  10/Jul counter bill posted: 10 at 20 = 200.00, VAT 10.00, 210.00.
//  SI 2  15/Jul older invoice: 5 at 12 = 60.00, VAT 3.00, billed 63.00.
//  SR 1  20/Jul older return of SI 2: 2 at 12 = 24.00, VAT 1.20, 25.20.
class EveryPlanMonth : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    static QDate from() { return QDate(2025, 7, 1); }
    static QDate to() { return QDate(2025, 7, 31); }
    // A ledger's movement in July over every voucher, credits less debits
    // when `credit`, else debits less credits.
    static Money movement(const QString& ledger, bool credit);

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gTaxApplicable, gRoundOff, gBlnDiscAfter, gTaxLabel1, gTaxLabel2};
};
