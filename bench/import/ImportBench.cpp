// Importing the opening stock of 100,000 products, each with a batch and its
// opening quantity (ImportOS: the sheet read, the rows in transactions of a
// group each, every row under its own savepoint, with its product, batch,
// stock movement, running stock and its line on the day's opening-stock
// voucher, whose amount and OPSTK debit follow), against
// the bare floor: the same product, batch, movement and voucher-line rows
// inserted with bound statements, one transaction per row, and the voucher
// master with its ledger line, on the same server. An .xls worksheet holds at most 65,536
// rows, so the products come in workbooks of 50,000 each, imported one after
// the other (the second import of the day keeps the day's one master).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// CORVENA_BENCH_IMPORT_ROWS sets the number of products (default 100000).
// Target: the import within 2 x the floor; the two run in turning rounds.

#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/db/Connection.h"
#include "libs/import/DependProcessers.h"
#include "support/XlsWriter.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Product {
    QString code, name, batch;
    QDate expiry;
    double rate, mrp, qty;
};

QList<Product> products(int n) {
    QList<Product> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << Product{QStringLiteral("P%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                       QStringLiteral("Product %1").arg(i + 1),
                       QStringLiteral("B%1").arg(i % 97),
                       QDate(2027, 1, 31).addMonths(i % 24),
                       1.25 + i % 50,
                       2.5 + i % 50,
                       double(1 + i % 40)};
    return out;
}

double floorRun(Connection& c, const QList<Product>& rows, const QDate& today) {
    c.execute(
        QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'Medicines', '')"));
    QElapsedTimer t;
    t.start();
    qint64 barcode = 100;
    int slNo = 0;
    for (const Product& p : rows) {
        c.BeginTrans();
        const QString qty = QString::number(p.qty, 'f', 3);
        c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode, stock) VALUES (?, ?, '1', ?)"),
                  {p.code, p.name, qty});
        c.execute(
            QStringLiteral(
                "INSERT INTO productbatch (pcode, batchcode, expirydate, purrate, MRP, Stock, barcode) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {p.code, p.batch, p.expiry, QString::number(p.rate), QString::number(p.mrp), qty, barcode++});
        c.execute(QStringLiteral(
                      "INSERT INTO inventory (InvDate, PCode, BatchCode, dcode, OS) VALUES (?, ?, ?, 1, ?)"),
                  {today, p.code, p.batch, qty});
        c.execute(QStringLiteral("INSERT INTO transactiondetail (Code, SlNo, PCode, BatchCode, Qty, Rate, cf, "
                                 "Packing) VALUES (1, ?, ?, ?, ?, ?, 1, 'Single')"),
                  {++slNo, p.code, p.batch, qty, QString::number(p.rate)});
        c.CommitTrans();
    }
    c.BeginTrans();
    c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, dcode) "
                             "VALUES (1, 'OS', 1, ?, 0, 1)"),
              {today});
    c.execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt) "
                             "VALUES (1, ?, 'OS', 1, 'OPSTK', 0)"),
              {today});
    c.CommitTrans();
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 1;
    const int n = BenchDatabase::environmentNumber("CORVENA_BENCH_IMPORT_ROWS", 100000);
    const QDate today = QDate::currentDate();
    const QList<Product> rows = products(n);

    QTemporaryDir dir;
    constexpr int kPerBook = 50000;
    QStringList books;
    for (int from = 0; from < n; from += kPerBook) {
        QList<QVariantList> sheet{{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Group"),
                                   QStringLiteral("Batch"), QStringLiteral("Expiry"), QStringLiteral("Rate"),
                                   QStringLiteral("MRP"), QStringLiteral("Qty")}};
        for (int i = from; i < std::min(n, from + kPerBook); ++i) {
            const Product& p = rows[i];
            sheet << QVariantList{p.code, p.name, QStringLiteral("Medicines"), p.batch, p.expiry, p.rate, p.mrp, p.qty};
        }
        books << dir.filePath(QStringLiteral("openingstock%1.xls").arg(books.size() + 1));
        if (!XlsWriter::write(books.back(), {{QStringLiteral("Stock"), sheet}})) {
            std::fprintf(stderr, "the workbook cannot be written\n");
            return 1;
        }
    }

    // The import and the floor in turning rounds, each into a fresh copy of
    // the template.
    QString floorDb, importDb;
    Connection* floorConn = nullptr;
    Connection* conn = nullptr;
    DependProcessers d;
    d.setLogFolder(dir.path());
    d.setSourceType(srcEXCEL);
    ColumnMap map{QStringList{}};
    const char* const targets[][2] = {
        {"Code", "pcode"},        {"Name", "pname"},   {"Group", "gpname"}, {"Batch", "batchcode"},
        {"Expiry", "expirydate"}, {"Rate", "purrate"}, {"MRP", "mrp"},      {"Qty", "ops"}};
    for (const auto& t : targets)
        map << QStringList{QString(), QString::fromLatin1(t[0]), QString::fromLatin1(t[1])};
    d.setMapInfo(map);
    QString failure;
    int stocked = 0;
    const auto fresh = [](Connection*& c, QString& db, const char* area) {
        if (c) BenchDatabase::close(c, db);
        c = BenchDatabase::open(QString::fromLatin1(area), db);
    };
    BenchTiming::rounds({{"ImportOS",
                          [&] {
                              for (const QString& book : books) {
                                  d.setSourceFile(book);
                                  d.ImportOS();
                                  if (!d.lastOutcome().ok()) {
                                      failure = d.lastOutcome().message();
                                      break;
                                  }
                              }
                              return qsizetype(failure.isEmpty());
                          },
                          [&] {
                              fresh(conn, importDb, "import");
                              d.setConnection(conn);
                              d.setTargetDataBase(importDb);
                          }},
                         {"bare per-row inserts", [&] { return qsizetype(floorRun(*floorConn, rows, today) > 0); },
                          [&] { fresh(floorConn, floorDb, "importfloor"); }}},
                        2);
    stocked = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE Stock > 0")).toInt();
    BenchDatabase::close(conn, importDb);
    BenchDatabase::close(floorConn, floorDb);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "the import failed: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("products %d (%d batches with stock)\n", n, stocked);
    BenchTiming::report("opening stock: ImportOS", "ImportOS", "bare per-row inserts", 2.0, "bare per-row inserts");
    return 0;
}
