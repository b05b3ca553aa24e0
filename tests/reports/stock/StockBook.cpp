#include "support/BooksCheck.h"
#include "StockBook.h"

#include "core/db/Connection.h"
#include "core/stock/StockMovements.h"
#include "platform/Clock.h"

#include <stdexcept>

// Groups: G1 "Tablets", G2 "Syrups". Depots: 1 "Main Depot", 2 "Branch".
// Products (code, name, group, shelf, manufacturer, generic; distributors):
//   P01 "Aspirin"      G1, S1, M1, GN1; D1, D2
//   P02 "Paracetamol"  G1, S1, M1, GN2; D2
//   P03 "Bandage"      "G9" (no such group), S2
//   P04 "Zinc"         G2, no shelf, no batch
//   P05 "Cough Syrup"  G2, S2, M2;  P06 "Cough Syrup" G2 (two products of one name)
//   P07 "Vitamin C"    G2, "S9" (no such shelf)
//   P08 "Ibuprofen"    G1; P09 "Antacid" G1
// Batches (expiry, status) and what moved them (units are base units; a
// unit's rate is Rate / cf):
//   P01 A1 31/Oct/2024: PI 10/05/2024 10 x 10 at 50, PI 15/06/2024 10 x 10 at 70 (both Main Depot),
//       SI 01/07/2024 50, SR 05/07/2024 5 at 6, SI 20/07/2024 5 (Main): stock 150 at Main.
//   P01 A2 31/Jan/2025 banned: PI 20/03/2024 (before the period) 10 x 10 at 40 (Main),
//       ST 01/08/2024 4 x 10 at 40 Main -> Branch: stock 60 Main, 40 Branch.
//   P02 B1 15/Oct/2024: PI 01/05/2024 100 at 3 (Main), SI 10/06/2024 90, CS 11/06/2024 10,
//       a cancelled SI of 20; stock 0.
//   P03 C1 31/Dec/2030 status 2: MR 01/06/2024 30 at 2 (Main).
//   P05 E1 31/Oct/2024: PI 01/06/2024 12 at 10 (Branch), SI after today (02/10/2024) 2.
//   P06 F1 31/Oct/2024: EX 01/06/2024 6 at 0, PI 05/06/2024 1 at 0 and SI the same day 1 (Main).
//   P07 V1 30/Sep/2024 (today): PI 21/08/2024 10, PI 10/09/2024 5, PI 25/09/2024 8 (at 1), SI 27/09/2024 12.
//   P08 I1 29/Sep/2024: PI 01/07/2024 10 + 2 free at 4, PR 15/07/2024 5 + 1 free: stock 6.
//   P09 N1 no expiry: SI 01/08/2024 5 (sold, never bought): stock -5.
namespace {

struct Line {
    const char* product;
    const char* batch;
    double qty;
    int cf;
    const char* rate;
    double free = 0;
};

void run(Connection& c, const char* sql, const QVariantList& values = {}) { c.execute(QString::fromLatin1(sql), values); }

void move(Connection& c, const QDate& d, const QString& p, const QString& b, int depot, InventoryColumn column,
          const Quantity& q, const char* sign) {
    addInventoryMovement(c, d, p, b, qint16(depot), column, q);
    if (!sign) return;
    const Outcome out = sbUpdateStock(c, p, q, QString::fromLatin1(sign), b);
    if (!out) throw std::runtime_error(out.message().toStdString());
}

// A document with its lines and, unless cancelled, the stock it moves as the
// saves book it; a transfer moves `from` to `depot`.
void doc(Connection& c, int code, const char* type, int vno, const QDate& d, int depot, const QList<Line>& lines,
         bool cancelled = false, int from = 0) {
    const QString t = QString::fromLatin1(type);
    c.execute(QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, dcode, FVNo, Cancelled) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {code, t, vno, d, depot, from ? QVariant(QString::number(from)) : QVariant(QString()), cancelled ? 1 : 0});
    int sl = 1;
    for (const Line& l : lines) {
        const QString p = QString::fromLatin1(l.product), b = QString::fromLatin1(l.batch);
        c.execute(QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, cf) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {code, sl++, p, l.qty, l.free, b, QString::fromLatin1(l.rate), l.cf});
        if (cancelled) continue;
        const Quantity base = Quantity::fromDouble(l.qty * l.cf + l.free);
        if (t == QLatin1String("PI") || t == QLatin1String("MR")) move(c, d, p, b, depot, InventoryColumn::Purchase, base, "+");
        else if (t == QLatin1String("SR")) move(c, d, p, b, depot, InventoryColumn::SR, base, "+");
        else if (t == QLatin1String("EX")) move(c, d, p, b, depot, InventoryColumn::EX, base, "+");
        else if (t == QLatin1String("PR")) move(c, d, p, b, depot, InventoryColumn::PR, base, "-");
        else if (t == QLatin1String("ST")) {
            move(c, d, p, b, from, InventoryColumn::IIssue, base, nullptr);
            move(c, d, p, b, depot, InventoryColumn::IReceipt, base, nullptr);
        } else move(c, d, p, b, depot, InventoryColumn::Sales, base, "-");
    }
}

}  // namespace

void StockBook::SetUpTestSuite() {
    ReportWindowFixture::SetUpTestSuite();
    Connection& k = conn();
    for (const char* t : {"Inventory", "TransactionDetail", "TransactionMaster", "ProductBatch", "ProductDistributor",
                          "Product", "ProductGroup", "Manufacturer", "Distributor", "ShelfDetails", "GenericNames"})
        k.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    run(k, "INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Branch', 'Depot')");
    run(k, "INSERT INTO ProductGroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups')");
    run(k, "INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M1', 'Cipla'), ('M2', 'Zydus')");
    run(k, "INSERT INTO GenericNames (GenericID, GenericName) VALUES ('GN1', 'Acetylsalicylic acid'), "
           "('GN2', 'Acetaminophen')");
    run(k, "INSERT INTO Distributor (DistCode, DistName, LedCode, Address, DistLicense) VALUES "
           "('D1', 'Alpha Dist', 'S1', 'Market Road', 'L-1'), ('D2', 'Beta Dist', 'S2', NULL, 'L-2')");
    run(k, "INSERT INTO ShelfDetails (ShelfCode, ShelfDesc) VALUES ('S1', 'Rack A'), ('S2', 'Rack B')");
    // A company from before product names were kept unique may hold two products of one name.
    run(k, "ALTER TABLE Product DROP INDEX uq_product_name");
    run(k, "INSERT INTO Product (pCode, pName, GpCode, shelfcode, manfcode, genericID, purpose) VALUES "
           "('P01', 'Aspirin', 'G1', 'S1', 'M1', 'GN1', 'Pain'), ('P02', 'Paracetamol', 'G1', 'S1', 'M1', 'GN2', 'Fever'), "
           "('P03', 'Bandage', 'G9', 'S2', NULL, NULL, 'Wounds'), ('P04', 'Zinc', 'G2', NULL, NULL, NULL, NULL), "
           "('P05', 'Cough Syrup', 'G2', 'S2', 'M2', NULL, 'Cough'), ('P06', 'Cough Syrup', 'G2', NULL, NULL, NULL, NULL), "
           "('P07', 'Vitamin C', 'G2', 'S9', NULL, NULL, NULL), ('P08', 'Ibuprofen', 'G1', NULL, NULL, NULL, NULL), "
           "('P09', 'Antacid', 'G1', NULL, NULL, NULL, NULL)");
    run(k, "INSERT INTO ProductDistributor (pcode, distcode) VALUES ('P01', 'D1'), ('P01', 'D2'), ('P02', 'D2')");
    run(k, "INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, salesrate2, PTR, MRP, cf, "
           "Packing, status) VALUES "
           "('P01', 'A1', '2024-10-31', 50, 62.5, 61, 60, 75, 10, '10s', 1), "
           "('P01', 'A2', '2025-01-31', 40, 55, 54, 52, 70, 10, '10s', 0), "
           "('P02', 'B1', '2024-10-15', 3, 4, 4, 4, 5, 1, NULL, 1), "
           "('P03', 'C1', '2030-12-31', 2, 3, 3, 3, 4, 1, NULL, 2), "
           "('P05', 'E1', '2024-10-31', 10, 12, 12, 12, 15, 1, NULL, 1), "
           "('P06', 'F1', '2024-10-31', 0, 0, 0, 0, 0, 1, NULL, 1), "
           "('P07', 'V1', '2024-09-30', 1, 1, 1, 1, 1, 1, NULL, 1), "
           "('P08', 'I1', '2024-09-29', 4, 5, 5, 5, 6, 1, NULL, 1), "
           "('P09', 'N1', NULL, 1, 1, 1, 1, 1, 1, NULL, 1)");

    doc(k, 1, "PI", 1, QDate(2024, 5, 10), 1, {{"P01", "A1", 10, 10, "50"}});
    doc(k, 2, "PI", 2, QDate(2024, 6, 15), 1, {{"P01", "A1", 10, 10, "70"}});
    doc(k, 3, "SI", 1, QDate(2024, 7, 1), 1, {{"P01", "A1", 50, 1, "7"}});
    doc(k, 4, "SR", 1, QDate(2024, 7, 5), 1, {{"P01", "A1", 5, 1, "6"}});
    doc(k, 5, "SI", 2, QDate(2024, 7, 20), 1, {{"P01", "A1", 5, 1, "7"}});
    doc(k, 6, "PI", 3, QDate(2024, 3, 20), 1, {{"P01", "A2", 10, 10, "40"}});
    doc(k, 7, "ST", 1, QDate(2024, 8, 1), 2, {{"P01", "A2", 4, 10, "40"}}, false, 1);
    doc(k, 8, "PI", 4, QDate(2024, 5, 1), 1, {{"P02", "B1", 100, 1, "3"}});
    doc(k, 9, "SI", 3, QDate(2024, 6, 10), 1, {{"P02", "B1", 90, 1, "4"}});
    doc(k, 10, "CS", 1, QDate(2024, 6, 11), 1, {{"P02", "B1", 10, 1, "4"}});
    doc(k, 11, "SI", 4, QDate(2024, 6, 12), 1, {{"P02", "B1", 20, 1, "4"}}, true);
    doc(k, 12, "MR", 1, QDate(2024, 6, 1), 1, {{"P03", "C1", 30, 1, "2"}});
    doc(k, 13, "PI", 5, QDate(2024, 6, 1), 2, {{"P05", "E1", 12, 1, "10"}});
    doc(k, 14, "SI", 5, QDate(2024, 10, 2), 2, {{"P05", "E1", 2, 1, "12"}});
    doc(k, 15, "EX", 1, QDate(2024, 6, 1), 1, {{"P06", "F1", 6, 1, "0"}});
    doc(k, 23, "PI", 10, QDate(2024, 6, 5), 1, {{"P06", "F1", 1, 1, "0"}});
    doc(k, 24, "SI", 8, QDate(2024, 6, 5), 1, {{"P06", "F1", 1, 1, "2"}});
    doc(k, 16, "PI", 6, QDate(2024, 8, 21), 1, {{"P07", "V1", 10, 1, "1"}});
    doc(k, 17, "PI", 7, QDate(2024, 9, 10), 1, {{"P07", "V1", 5, 1, "1"}});
    doc(k, 18, "PI", 8, QDate(2024, 9, 25), 1, {{"P07", "V1", 8, 1, "1"}});
    doc(k, 19, "SI", 6, QDate(2024, 9, 27), 1, {{"P07", "V1", 12, 1, "1"}});
    doc(k, 20, "PI", 9, QDate(2024, 7, 1), 1, {{"P08", "I1", 10, 1, "4", 2}});
    doc(k, 21, "PR", 1, QDate(2024, 7, 15), 1, {{"P08", "I1", 5, 1, "4", 1}});
    doc(k, 22, "SI", 7, QDate(2024, 8, 1), 1, {{"P09", "N1", 5, 1, "1"}});
    BooksCheck::standPostings(k);
    // A report's books: documents with the figures the reports read, no save's.
    BooksCheck::standDocumentsByHand(k);
}

void StockBook::SetUp() {
    ReportWindowFixture::SetUp();
    Clock::setToday(kToday);
    gPeriodFrom = kPeriodFrom;
    gPeriodTo = kPeriodTo;
    gBlnManufacturer = true;
    gBlnDepot = true;
    gDefaultDepot = 1;
    gDecimalPlaces = 2;
    gCompName = QStringLiteral("Care Pharmacy");
    gCompAddress = QStringLiteral("Main Road");
}

void StockBook::TearDown() {
    Clock::setToday(QDate());
    ReportWindowFixture::TearDown();
}

QStringList StockBook::texts(const StockReport& r) {
    QStringList out;
    for (const BookRow& row : r.rows)
        out << row.text + (row.bold ? QStringLiteral(" [bold]") : QString()) + (row.merge ? QStringLiteral(" [merged]") : QString());
    return out;
}
