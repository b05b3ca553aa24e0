// Importing the opening stock of 100,000 products, each with a batch and its
// opening quantity (ImportOS: the sheet read, the rows in transactions of a
// group each, with its product, batch, stock movement, running stock and its
// line on the day's opening-stock voucher, whose amount and OPSTK debit
// follow), against the floor: the server's bulk insert of the same product,
// batch, movement and voucher-line rows (the faster of one multi-row INSERT a
// block of a thousand rows and LOAD DATA of the same rows, both measured in
// the run: BulkFloor.h), and the voucher master with its ledger line. An .xls
// worksheet holds at most 65,536 rows, so the products come in workbooks of
// 50,000 each, imported one after the other (the second import of the day
// keeps the day's one master).
// Needs a server: CORVENA_TEST_SERVER names its socket (or host[:port]), as for the tests.
// CORVENA_BENCH_IMPORT_ROWS sets the number of products (default 100000).
// Target: the import within 2 x the floor; the sides run in turning rounds.

#include "BenchDatabase.h"
#include "BulkFloor.h"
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

// The rows the import writes for the products, as the floor bulk-inserts
// them: each product with its running stock, its batch with its stock and
// bar code, the day's stock movement and its line on the day's voucher.
QList<BulkFloor::Table> floorTables(const QList<Product>& rows, const QDate& today) {
    const QByteArray day = today.toString(Qt::ISODate).toUtf8();
    const auto qty = [&rows](int i) { return QByteArray::number(rows[i].qty, 'f', 3); };
    return {{QStringLiteral("product"),
             {QStringLiteral("pCode"), QStringLiteral("pName"), QStringLiteral("GpCode"), QStringLiteral("stock")},
             [&rows, qty](int i) -> QList<QByteArray> {
                 return {rows[i].code.toUtf8(), rows[i].name.toUtf8(), "1", qty(i)};
             }},
            {QStringLiteral("productbatch"),
             {QStringLiteral("pcode"), QStringLiteral("batchcode"), QStringLiteral("expirydate"),
              QStringLiteral("purrate"), QStringLiteral("MRP"), QStringLiteral("Stock"), QStringLiteral("OPS"),
              QStringLiteral("barcode")},
             [&rows, qty](int i) -> QList<QByteArray> {
                 const Product& p = rows[i];
                 return {p.code.toUtf8(),   p.batch.toUtf8(), p.expiry.toString(Qt::ISODate).toUtf8(),
                         QByteArray::number(p.rate), QByteArray::number(p.mrp), qty(i), qty(i),
                         QByteArray::number(100 + i)};
             }},
            {QStringLiteral("inventory"),
             {QStringLiteral("InvDate"), QStringLiteral("PCode"), QStringLiteral("BatchCode"), QStringLiteral("dcode"),
              QStringLiteral("OS")},
             [&rows, qty, day](int i) -> QList<QByteArray> {
                 return {day, rows[i].code.toUtf8(), rows[i].batch.toUtf8(), "1", qty(i)};
             }},
            {QStringLiteral("transactiondetail"),
             {QStringLiteral("Code"), QStringLiteral("SlNo"), QStringLiteral("PCode"), QStringLiteral("BatchCode"),
              QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("cf"), QStringLiteral("Packing")},
             [&rows, qty](int i) -> QList<QByteArray> {
                 return {"1", QByteArray::number(i + 1), rows[i].code.toUtf8(), rows[i].batch.toUtf8(), qty(i),
                         QByteArray::number(rows[i].rate), "1", "Single"};
             }}};
}

// The voucher's master row and its ledger line, after the rows.
void floorVoucher(Connection& c, const QDate& today) {
    c.BeginTrans();
    c.execute(QStringLiteral("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, Amt, dcode) "
                             "VALUES (1, 'OS', 1, ?, 0, 1)"),
              {today});
    c.execute(QStringLiteral("INSERT INTO generalledger (SlNo, VDate, VType, VNo, LedCode, DbAmt) "
                             "VALUES (1, ?, 'OS', 1, 'OPSTK', 0)"),
              {today});
    c.CommitTrans();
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
    const QList<BulkFloor::Table> tables = floorTables(rows, today);
    QStringList files;
    for (const BulkFloor::Table& t : tables) {
        files << dir.filePath(t.name + QStringLiteral(".tsv"));
        if (!BulkFloor::writeFile(t, n, files.back())) {
            std::fprintf(stderr, "the floor's rows cannot be written\n");
            return 1;
        }
    }
    const auto freshFloor = [&] {
        fresh(floorConn, floorDb, "importfloor");
        floorConn->execute(
            QStringLiteral("INSERT INTO productgroup (GpCode, GpName, GpDesc) VALUES ('1', 'Medicines', '')"));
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
                         {"bulk: multi-row INSERT",
                          [&] {
                              const qsizetype written = BulkFloor::insertBlocks(*floorConn, tables, n);
                              floorVoucher(*floorConn, today);
                              return written;
                          },
                          freshFloor},
                         {"bulk: LOAD DATA",
                          [&] {
                              const qsizetype written = BulkFloor::loadFiles(*floorConn, tables, files);
                              floorVoucher(*floorConn, today);
                              return written;
                          },
                          freshFloor}},
                        2);
    stocked = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM productbatch WHERE Stock > 0")).toInt();
    BenchDatabase::close(conn, importDb);
    BenchDatabase::close(floorConn, floorDb);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "the import failed: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("products %d (%d batches with stock)\n", n, stocked);
    BulkFloor::tell("bulk: multi-row INSERT", "bulk: LOAD DATA");
    BenchTiming::report("opening stock: ImportOS", "ImportOS", BulkFloor::faster("bulk: multi-row INSERT", "bulk: LOAD DATA"),
                        2.0, "bulk insert");
    return 0;
}
