#pragma once

#include "../ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/StockReportRows.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>

// A company database per suite (also gConn) holding a small stock book for
// the stock reports, in the financial period 01/Apr/2024 to 31/Mar/2025 with
// today held at 30/Sep/2024. Documents are written with their lines and the
// stock they move (Inventory and running stock, as the saves book them); see
// StockBook.cpp for the rows:
//   - a batch bought at two rates (P01 A1: 100 at 5 and 100 at 7 a unit);
//   - a transfer between depots (P01 A2, bought before the period, 40 moved
//     from Main Store to Branch);
//   - a product whose group is missing (P03, group "G9");
//   - products of one name (P05 and P06 "Cough Syrup");
//   - movements for the ageing (P07), the moving items (P02, P08, P09) and
//     batches expiring, banned, on shelves, with distributors.
class StockBook : public ReportWindowFixture {
public:
    static void SetUpTestSuite();
    static inline const QDate kToday{2024, 9, 30};
    static inline const QDate kPeriodFrom{2024, 4, 1};
    static inline const QDate kPeriodTo{2025, 3, 31};

protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the rows, with " [bold]" after a bold row's and " [merged]"
    // after a merged one's.
    static QStringList texts(const StockReport& r);

private:
    Restore<QDate, QDate, bool, bool, qint16, qint16, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gBlnManufacturer, gBlnDepot, gDefaultDepot, gDecimalPlaces, gCompName, gCompAddress};
};
