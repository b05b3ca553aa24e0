#pragma once

#include "core/numbers/Money.h"
#include "core/state/ProgramState.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>

// A company database per suite (also gConn), financial period 01/Apr/2025 to
// 31/Mar/2026, two decimal places, taxes and round-off on, holding one month
// (June 2025) of mixed trading saved through the program's own stores (see
// MonthBook.cpp for every document): purchases and a purchase return with
// line and additional discounts, free goods, add/less adjustments and VAT and
// cess from the products' slabs; sales invoices at two depots and in two
// areas with the same, VAT on free goods, a card payment; a point-of-sale
// bill paid by card; a sales return; a cancelled invoice and a cancelled
// purchase; a sales and a purchase estimation. P1 "Aspirin" is bought and sold
// in packs of 10 with free units, P2 "Bandage" in singles.
class MonthBook : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    static QDate from() { return QDate(2025, 6, 1); }
    static QDate to() { return QDate(2025, 6, 30); }
    // What a document booked to its party: the party's lines in its own
    // voucher, in the party's favour (a debited party's debits, a credited
    // party's credits).
    static Money postedToParty(const QString& type, int number);
    // The same over June's vouchers of `types` (quoted codes of one side).
    static Money postedToParties(const QString& types);
    // A ledger's movement in June from the vouchers of `types` (quoted codes),
    // credits less debits when `credit`, else debits less credits.
    static Money movement(const QString& ledger, const QString& types, bool credit);

private:
    Restore<QDate, QDate, qint16, bool, bool, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gTaxApplicable, gRoundOff, gTaxLabel1, gTaxLabel2};
};
