#pragma once

#include "support/Restore.h"
#include "support/TestDatabase.h"

#include "core/state/ProgramState.h"
#include "sales/CounterSalesLine.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A company with a medicine and a non-medicine product, stock 100 each:
//   M1 "Amoxil" (medicine, maker "Acme Labs"): batch A1, cf 10, MRP 112, sales rate 90 per pack
//   N1 "Soap" (category 1): batch S1, cf 1, sales rate 50, MRP 60
// N1 carries tax 1 at 10 % and tax 2 at 5 % (slab codes 901, 902), M1 VAT at
// 12 % (903), all valid through 2026. The program state is given back after each case.
class CounterSalesDbTest : public ProgramCompanyDbTest {
protected:
    void SetUp() override;

    static QString text(const QString& sql, const QVariantList& params = {});
    // "product stock|batch stock".
    static QString stockOf(const QString& product, const QString& batch);
    static QString balanceOf(const QString& ledger);
    // A line of the bill as the window hands it to the save.
    static CounterSalesLine line(const char* product, const char* batch, const char* packing, const char* cf,
                                 const char* qty, const char* free, const char* rate, const char* amount);

    static inline const QDate kDay{2026, 4, 3};

private:
    Restore<qint16, quint8, qint16, bool, bool, bool, bool> keep_{gDefaultDepot, gNStock,        gDecimalPlaces,
                                                                  gVatEnabled,   gBlnDiscAfter,  gSalesFree,
                                                                  gBlnVatForFree};
    Restore<TaxInfo> keepTax_{gTaxInfo};
};
