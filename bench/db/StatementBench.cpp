// Per-statement cost of the connection's bound statements against Qt's own
// driver running the same statements with the same values (prepared, bound,
// executed and read as QSqlQuery does): the median of many rounds of each.

#include "BenchDatabase.h"

#include "core/db/Connection.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 400;
constexpr int kRowsInserted = 32;
constexpr int kValuesARow = 20;

double medianMicros(const std::function<void(int)>& run) {
    std::vector<double> t;
    t.reserve(kRounds);
    for (int i = 0; i < 20; ++i) run(i);  // untimed: both sides warm
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run(i);
        t.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

void runQt(QSqlQuery& q, const QString& sql, const QVariantList& values, bool read) {
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) std::fprintf(stderr, "Qt: %s\n", qPrintable(q.lastError().text()));
    if (read)
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) (void)q.value(i);
}

}  // namespace

int main(int argc, char** argv) {
    BenchDatabase::preparePlatform();
    QApplication app(argc, argv);
    if (!BenchDatabase::prepareApplication()) return 2;
    QString db;
    Connection* setup = BenchDatabase::open(QStringLiteral("statement"), db);
    setup->execute("CREATE TABLE stmt_probe (id INT AUTO_INCREMENT PRIMARY KEY, code VARCHAR(20) NOT NULL, "
                   "name VARCHAR(100) NOT NULL, d DATE NULL, amt DECIMAL(18,4) NULL, qty INT NULL, KEY (code))");
    QString scratch = "CREATE TABLE stmt_rows (id INT AUTO_INCREMENT PRIMARY KEY";
    for (int c = 0; c < kValuesARow; ++c) scratch += QStringLiteral(", c%1 VARCHAR(40) NULL").arg(c);
    setup->execute(scratch + ")");
    for (int i = 0; i < 1000; ++i)
        setup->execute("INSERT INTO stmt_probe (code, name, d, amt, qty) VALUES (?, ?, ?, ?, ?)",
                       {QStringLiteral("P%1").arg(i), QStringLiteral("Product name number %1").arg(i), QDate(2026, 1, 1),
                        QStringLiteral("%1.2500").arg(i), i});

    Connection conn;
    conn.open(BenchDatabase::connectionString(db));
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("statement_bench_qt"));
    qt.setHostName(QStringLiteral("localhost"));
    qt.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS;UNIX_SOCKET=") + conn.settings().socket);
    qt.setUserName(conn.settings().user.isEmpty() ? QString::fromLocal8Bit(qgetenv("USER")) : conn.settings().user);
    qt.setDatabaseName(db);
    qt.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!qt.open()) {
        std::fprintf(stderr, "Qt's driver: %s\n", qPrintable(qt.lastError().text()));
        return 2;
    }

    const QString read = "SELECT id, code, name, d, amt, qty FROM stmt_probe WHERE code = ?";
    const QString update = "UPDATE stmt_probe SET amt = ?, qty = ? WHERE code = ?";
    QString insert = "INSERT INTO stmt_rows (";
    for (int c = 0; c < kValuesARow; ++c) insert += QStringLiteral("%1c%2").arg(c ? ", " : "").arg(c);
    insert += ") VALUES ";
    for (int r = 0; r < kRowsInserted; ++r) {
        insert += r ? ", (" : "(";
        for (int c = 0; c < kValuesARow; ++c) insert += c ? ", ?" : "?";
        insert += ")";
    }
    QVariantList many;
    for (int i = 0; i < kRowsInserted * kValuesARow; ++i)
        many << (i % 4 == 0 ? QVariant(QStringLiteral("%1.5000").arg(i)) : QVariant(QStringLiteral("text value %1").arg(i)));
    const auto code = [](int i) { return QVariantList{QStringLiteral("P%1").arg(i % 1000)}; };
    const auto values = [](int i) {
        return QVariantList{QStringLiteral("%1.7500").arg(i), i, QStringLiteral("P%1").arg(i % 1000)};
    };
    const auto emptied = [&](int i) {
        if (i % 50 == 49) setup->execute("DELETE FROM stmt_rows");
    };

    QSqlQuery q(qt);
    struct Row {
        const char* what;
        double mine, theirs;
    };
    const std::vector<Row> rows = {
        {"keyed read, 1 value, 6 columns", medianMicros([&](int i) { conn.openRecordset(read, code(i)); }),
         medianMicros([&](int i) { runQt(q, read, code(i), true); })},
        {"one-row update, 3 values", medianMicros([&](int i) { conn.execute(update, values(i)); }),
         medianMicros([&](int i) { runQt(q, update, values(i), false); })},
        {"32-row insert, 640 values", medianMicros([&](int i) {
             conn.execute(insert, many);
             emptied(i);
         }),
         medianMicros([&](int i) {
             runQt(q, insert, many, false);
             emptied(i);
         })},
    };
    // A statement run again through the connection is one round trip, where
    // Qt's driver takes three: it must stay well under the driver's time.
    constexpr double kTarget = 0.75;
    std::printf("\nOne bound statement (median of %d rounds, microseconds):\n", kRounds);
    for (const Row& r : rows)
        std::printf("  %-32s connection %8.1f, Qt's driver %8.1f: %.2f x (target within %.2f: %s)\n", r.what, r.mine,
                    r.theirs, r.mine / r.theirs, kTarget, r.mine <= kTarget * r.theirs ? "met" : "MISSED");
    q = QSqlQuery();
    qt.close();
    qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("statement_bench_qt"));
    conn.close();
    BenchDatabase::close(setup, db);
    return 0;
}
