#include "StockFixture.h"

#include "core/db/Connection.h"
#include "core/stock/StockMovements.h"
#include "platform/Clock.h"
#include "support/BooksCheck.h"

#include <stdexcept>

// Products (code, name, group, minimum, maximum, reorder level, shelf, manufacturer; distributors):
//   P01 "Aspirin", Tablets, 80, 60, 70, Rack A, Cipla; Alpha Dist and Beta Dist
//   P02 "Aspirin", Tablets, -, 5.5, -, Rack B, Zydus; Beta Dist
//   P03 "Cough Syrup With Honey And Lemon" (32 characters), Syrups, 10, -, 5, no shelf, "M9" (no such
//       manufacturer); no distributor
//   P04 "Bandage", "G9" (no such group), 0, 0, -, "S9" (no such shelf), none; "DX" (no such distributor)
//   P05 "Drops For Eyes And Ears Daily" (29 characters), Syrups, 2, 1, -, Rack A, Zydus; Alpha Dist
//   P06 "Gauze", Tablets, Rack A, Cipla: moved after today only
// Batches (expiry, stock as on today at depot 1 / depot 2):
//   P01 A1 29/Feb/2024 4 / -, A2 31/Mar/2024 banned 6 / -, A3 30/Apr/2024 - / 10, A4 31/May/2024 50 / -;
//       and, in the cases that add it, 2 at depot 1 under "AX", a batch P01 has no row of
//   P02 B1 31/Dec/2030 - / 5.5
//   P03 C1 15/Apr/2024 40000 / -
//   P04 D1 31/Dec/2030 0 (5 in, 5 out) / -
//   P05 E1 29/Apr/2024 -3 / - (and 10 in on 05/Apr/2024)
//   P06 F1 31/Dec/2030 (8 in on 02/Apr/2024)
// Manufacturer M3 "Alkem" and shelf S3 "Empty Rack" hold nothing.
namespace {

void run(Connection& c, const char* sql, const QVariantList& values = {}) { c.execute(QString::fromLatin1(sql), values); }

// A movement as the saves write it: the Inventory row and both running stocks.
void moved(Connection& c, const QDate& d, const char* product, const char* batch, int depot, const char* qty) {
    const Quantity q = Quantity::fromText(QString::fromLatin1(qty));
    const QString p = QString::fromLatin1(product), b = QString::fromLatin1(batch);
    addInventoryMovement(c, d, p, b, qint16(depot), q.isNegative() ? InventoryColumn::Sales : InventoryColumn::Purchase,
                         q.abs());
    const Outcome out = sbUpdateStock(c, p, q.abs(), q.isNegative() ? QStringLiteral("-") : QStringLiteral("+"), b);
    if (!out) throw std::runtime_error(out.message().toStdString());
}

}  // namespace

void StockFixture::SetUpTestSuite() {
    ReportWindowFixture::SetUpTestSuite();
    Connection& k = conn();
    for (const char* t : {"Inventory", "ProductBatch", "ProductDistributor", "Product", "ProductGroup", "Manufacturer",
                          "Distributor", "ShelfDetails"})
        k.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    run(k, "INSERT INTO ProductGroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups')");
    run(k, "INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla'), ('M2', 'Zydus'), ('M3', 'Alkem')");
    run(k, "INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('D1', 'Alpha Dist', 'S1'), "
           "('D2', 'Beta Dist', 'S2')");
    run(k, "INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Rack A'), ('S2', 'Rack B'), "
           "('S3', 'Empty Rack')");
    // A company from before product names were kept unique may hold two products of one name.
    run(k, "ALTER TABLE Product DROP INDEX uq_product_name");
    run(k, "INSERT INTO Product (pCode, pName, GpCode, minLmt, maxlmt, ReOrdLmt, shelfcode, manfcode) VALUES "
           "('P01', 'Aspirin', 'G1', 80, 60, 70, 'S1', 'M1'), "
           "('P02', 'Aspirin', 'G1', NULL, 5.5, NULL, 'S2', 'M2'), "
           "('P03', 'Cough Syrup With Honey And Lemon', 'G2', 10, NULL, 5, NULL, 'M9'), "
           "('P04', 'Bandage', 'G9', 0, 0, NULL, 'S9', NULL), "
           "('P05', 'Drops For Eyes And Ears Daily', 'G2', 2, 1, NULL, 'S1', 'M2'), "
           "('P06', 'Gauze', 'G1', NULL, NULL, NULL, 'S1', 'M1')");
    run(k, "INSERT INTO ProductDistributor (pcode, distcode) VALUES ('P01', 'D1'), ('P01', 'D2'), ('P02', 'D2'), "
           "('P04', 'DX'), ('P05', 'D1')");
    run(k, "INSERT INTO ProductBatch (pcode, batchcode, expirydate, status) VALUES "
           "('P01', 'A1', '2024-02-29', 1), ('P01', 'A2', '2024-03-31', 0), ('P01', 'A3', '2024-04-30', 1), "
           "('P01', 'A4', '2024-05-31', 1), ('P02', 'B1', '2030-12-31', 1), ('P03', 'C1', '2024-04-15', 1), "
           "('P04', 'D1', '2030-12-31', 1), ('P05', 'E1', '2024-04-29', 1), ('P06', 'F1', '2030-12-31', 1)");
    const QDate jan(2024, 1, 1);
    moved(k, jan, "P01", "A1", 1, "4");
    moved(k, jan, "P01", "A2", 1, "6");
    moved(k, jan, "P01", "A3", 2, "10");
    moved(k, jan, "P01", "A4", 1, "50");
    moved(k, QDate(2024, 2, 1), "P02", "B1", 2, "5.5");
    moved(k, jan, "P03", "C1", 1, "40000");
    moved(k, jan, "P04", "D1", 1, "5");
    moved(k, QDate(2024, 1, 2), "P04", "D1", 1, "-5");
    moved(k, QDate(2024, 3, 10), "P05", "E1", 1, "-3");
    moved(k, QDate(2024, 4, 5), "P05", "E1", 1, "10");
    moved(k, QDate(2024, 4, 2), "P06", "F1", 1, "8");
}

void StockFixture::SetUp() {
    ReportWindowFixture::SetUp();
    Clock::setToday(kToday);
    gShortExpiring = QStringLiteral("1-0");
    gBlnManufacturer = true;
    gBlnDepot = true;
    gCompName = QStringLiteral("Care Pharmacy");
    gCompAddress = QStringLiteral("Main Road");
}

void StockFixture::moveABatchItsProductLacks() {
    BooksCheck::leaveUnchecked("a movement of a batch its product has no row of, which only the per-product lists count",
                               BooksCheck::BatchExists);
    addInventoryMovement(conn(), QDate(2024, 1, 1), QStringLiteral("P01"), QStringLiteral("AX"), 1,
                         InventoryColumn::Purchase, Quantity(2));
}

void StockFixture::TearDown() {
    conn().execute(QStringLiteral("DELETE FROM Inventory WHERE BatchCode = 'AX'"));
    Clock::setToday(QDate());
    ReportWindowFixture::TearDown();
}

QStringList StockFixture::texts(const RegisterReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows) out << row.text + (row.bold ? QStringLiteral(" [bold]") : QString());
    return out;
}
