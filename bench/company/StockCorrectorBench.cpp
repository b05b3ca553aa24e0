// The stock corrector over a company of 1M document lines (100,000 documents
// of every stock-moving kind, ten lines each; CORVENA_BENCH_DOCUMENTS sets the
// number of documents), against the floor: in one transaction, Inventory
// cleared and one hand-written INSERT ... SELECT ... GROUP BY per movement kind.
// Needs a server: CORVENA_TEST_SERVER names its socket, as for the tests.
// Target: ratio at most 1.3.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BigCompany.h"
#include "company/StockCorrector.h"
#include "core/db/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// One grouped insert per movement column, each of the kinds that move it.
void floorRun(Connection& c) {
    const struct {
        const char* column;
        const char* types;
        const char* quantity;
        const char* depot;
    } kinds[] = {
        {"OS", "'OS'", "d.Qty * d.cf", "m.dcode"},
        {"Purchase", "'PI','MR'", "d.Qty * d.cf + d.FreeQty", "m.dcode"},
        {"PR", "'PR'", "d.Qty * d.cf + d.FreeQty", "m.dcode"},
        {"SR", "'SR'", "d.Qty * d.cf + d.FreeQty", "m.dcode"},
        {"Sales", "'SI','DN','CS'", "d.Qty * d.cf + d.FreeQty", "m.dcode"},
        {"EX", "'EX'", "d.Qty", "m.dcode"},
        {"SH", "'SH'", "d.Qty", "m.dcode"},
        {"DMG", "'DG'", "d.Qty", "m.dcode"},
        {"IReceipt", "'IR','ST'", "d.Qty * d.cf", "m.dcode"},
        {"IIssue", "'II','ST'", "d.Qty * d.cf", "IF(m.TransType = 'ST', CAST(m.FVNo AS SIGNED), m.dcode)"},
    };
    Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Inventory"));
    for (const auto& k : kinds)
        c.execute(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) SELECT m.TransDate, "
                                 "d.PCode, d.BatchCode, %4, SUM(%3) FROM TransactionMaster m JOIN TransactionDetail d "
                                 "ON d.Code = m.Code WHERE m.TransType IN (%2) AND m.Cancelled = 0 GROUP BY m.TransDate, "
                                 "d.PCode, d.BatchCode, %4 ON DUPLICATE KEY UPDATE %1 = %1 + VALUES(%1)")
                      .arg(QLatin1String(k.column), QLatin1String(k.types), QLatin1String(k.quantity),
                           QLatin1String(k.depot)));
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    const BigCompany::Size size = BigCompany::sizeFromEnvironment();
    QString db;
    Connection* conn = BenchDatabase::open(QStringLiteral("corrector"), db);
    BigCompany::fill(*conn, size);
    const int rows = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt();

    QString failure;
    BenchTiming::rounds({{"stock corrector",
                          [&] {
                              const Outcome out = StockCorrector::sbStockCorrector(*conn, 1, QDate(2026, 6, 1));
                              if (!out.ok()) failure = out.message();
                              return qsizetype(out.ok());
                          }},
                         {"grouped inserts",
                          [&] {
                              floorRun(*conn);
                              return qsizetype(1);
                          }}},
                        2);
    std::printf("document lines %d, Inventory rows %d\n", size.documents * 10, rows);
    if (!failure.isEmpty()) std::printf("  corrector: %s\n", qPrintable(failure));
    BenchTiming::report("stock corrector", "stock corrector", "grouped inserts", 1.3, "hand-written grouped inserts");
    BenchDatabase::close(conn, db);
    return 0;
}
