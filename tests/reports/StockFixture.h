#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/RegisterRows.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>

// A company database per suite (also gConn) holding a small stock book for
// the stock lists, as on 31/Mar/2024 with the near-expiry setting "1-0" (the
// limit is 30/Apr/2024); see StockFixture.cpp for the rows: two products of one
// name, a banned batch, a product with two distributors, one whose only
// distributor is gone and one with none, a product without a maximum level, a
// manufacturer code with no row, a stock above 32,767, a negative stock, a
// stock of 0, movements after today, two depots and shelves; a case that needs
// it adds a movement of a batch its product lacks. Today is held at 31/Mar/2024 on the clock.
class StockFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();
    static inline const QDate kToday{2024, 3, 31};

protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the rows, with " [bold]" after a bold row's.
    static QStringList texts(const RegisterReport& r);
    // 2 units moved in at depot 1 on 01/Jan/2024 under "AX", a batch P01 has
    // no row of (a batch removed under its movements), which only the
    // per-product lists count; for the running case, which leaves the rule
    // of missing batches unchecked.
    static void moveABatchItsProductLacks();

private:
    Restore<QString, bool, bool, QString, QString> keep_{gShortExpiring, gBlnManufacturer, gBlnDepot, gCompName,
                                                          gCompAddress};
};
