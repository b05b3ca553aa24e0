// The year end of a company of 1M document lines (100,000 documents, ten lines
// each; CORVENA_BENCH_DOCUMENTS sets the number), 20,000 ledgers and 300,000
// batches, against the floor: a new database with every table's definition,
// all rows copied in one transaction, and the aggregate statements the carry-
// forward stands on (each ledger's sum, each batch's stock per depot, the
// receipt groups) written into tables of their own.
// Needs a server: CORVENA_TEST_SERVER names its socket, as for the tests.
// CORVENA_BENCH_STEPS=1 prints the time of each step of the run.
// Target: ratio at most 1.5.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BigCompany.h"
#include "company/YearEnd.h"
#include "core/db/Recordset.h"
#include "core/db/TemplateDatabase.h"
#include "core/db/Transaction.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void floorRun(Connection& c, const QString& source, const QString& target) {
    const QString src = Connection::quoteDatabaseName(source), dst = Connection::quoteDatabaseName(target);
    c.execute(QStringLiteral("CREATE DATABASE ") + dst);
    QStringList tables;
    for (Recordset rs = c.openRecordset(QStringLiteral("SHOW TABLES FROM ") + src); !rs.eof(); rs.moveNext())
        tables << Connection::quoteIdentifier(rs.value(0).toString());
    for (const QString& t : tables)
        c.execute(QStringLiteral("CREATE TABLE %1.%3 LIKE %2.%3").arg(dst, src, t));
    c.execute(QStringLiteral("CREATE TABLE %1.sums (LedCode VARCHAR(15) PRIMARY KEY, Bal DECIMAL(18,4))").arg(dst));
    c.execute(QStringLiteral("CREATE TABLE %1.stock (PCode VARCHAR(15), BatchCode VARCHAR(25), dcode SMALLINT, "
                             "Stock DECIMAL(18,3), PRIMARY KEY (PCode, BatchCode, dcode))")
                  .arg(dst));
    c.execute(QStringLiteral("CREATE TABLE %1.receipts (PCode VARCHAR(15), BatchCode VARCHAR(25), Bonus DECIMAL(9,3), "
                             "Rate DECIMAL(18,4), cf INT, BaseQty DECIMAL(18,3))")
                  .arg(dst));
    Transaction t(c);
    // With the room for temporary tables the year end gives its own statements.
    c.execute(QStringLiteral("SET SESSION tmp_table_size = 268435456, max_heap_table_size = 268435456"));
    for (const QString& table : tables)
        c.execute(QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(dst, src, table));
    c.execute(QStringLiteral("INSERT INTO %1.sums SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) FROM "
                             "%1.generalledger GROUP BY LedCode")
                  .arg(dst));
    c.execute(QStringLiteral("INSERT INTO %1.stock SELECT PCode, BatchCode, dcode, SUM(OS + Purchase + SR + EX + "
                             "IReceipt - Sales - PR - SH - DMG - IIssue) AS s FROM %1.inventory GROUP BY PCode, "
                             "BatchCode, dcode HAVING s > 0")
                  .arg(dst));
    c.execute(QStringLiteral("INSERT INTO %1.receipts ").arg(dst) +
                  receiptGroupsQuery(kClosingReceiptTypes, QString(), dst + QStringLiteral(".transactionmaster"),
                                     dst + QStringLiteral(".transactiondetail")),
              {QDate(2026, 4, 1), QDate(2027, 3, 31)});
    t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    const BigCompany::Size size = BigCompany::sizeFromEnvironment();
    QString db;
    Connection* conn = BenchDatabase::open(QStringLiteral("yearend"), db);
    BigCompany::fill(*conn, size);
    gDecimalPlaces = 2;
    const YearEnd::Closing closing{db, QDate(2026, 4, 1), QDate(2027, 3, 31), QDate(2027, 3, 31)};
    const QString floorDb = QStringLiteral("bench_yefloor_%1").arg(QCoreApplication::applicationPid());
    const QString newCompany = QStringLiteral("yebench%1").arg(QCoreApplication::applicationPid());

    const bool verbose = !qEnvironmentVariableIsEmpty("CORVENA_BENCH_STEPS");
    QString failure;
    BenchTiming::rounds({{"year end",
                          [&] {
                              YearEnd::Progress progress;
                              QElapsedTimer step;
                              step.start();
                              int item = 0;
                              QString stage;
                              progress.stage = [&](int, const QString& text) {
                                  stage = text;
                                  item = 0;
                              };
                              progress.step = [&] {
                                  if (verbose)
                                      std::printf("  %s %d: %.2f s\n", qPrintable(stage), ++item, step.restart() / 1000.0);
                              };
                              const Outcome out = YearEnd::fnRunYearEnd(*conn, newCompany, closing, progress);
                              if (!out.ok()) failure = out.message();
                              return qsizetype(out.ok());
                          },
                          [&] { TemplateDatabase::dropDatabase(*conn, newCompany); }},
                         {"bare copy and aggregates",
                          [&] {
                              floorRun(*conn, db, floorDb);
                              return qsizetype(1);
                          },
                          [&] { TemplateDatabase::dropDatabase(*conn, floorDb); }}},
                        2);
    TemplateDatabase::dropDatabase(*conn, floorDb);
    TemplateDatabase::dropDatabase(*conn, newCompany);
    std::printf("document lines %d, ledgers %d, batches %d\n", size.documents * 10, size.ledgers, size.products * 10);
    if (!failure.isEmpty()) std::printf("  year end: %s\n", qPrintable(failure));
    BenchTiming::report("year end", "year end", "bare copy and aggregates", 1.5, "bare copy and aggregates");
    BenchDatabase::close(conn, db);
    return 0;
}
