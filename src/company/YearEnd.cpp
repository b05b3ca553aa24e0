#include "company/YearEnd.h"

#include "company/ClosingStockLines.h"
#include "company/NewCompany.h"
#include "core/books/LedgerSql.h"
#include "core/books/clsAccount.h"
#include "core/db/Connection.h"
#include "core/db/CrashPoint.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Rounding.h"
#include "stock/OpeningStockStore.h"

#include <algorithm>

namespace {

const QString kInvalidName = QStringLiteral("Entered database name is invalid. Choose another");

// The closing year's tables whose rows the new year does not keep: the new
// company gets their definitions, and the carry-forward reads their rows where
// they stand in the closing year.
const QStringList kClosingTables{QStringLiteral("transactionmaster"), QStringLiteral("transactiondetail"),
                                 QStringLiteral("generalledger"), QStringLiteral("inventory"),
                                 QStringLiteral("pdcheques"), QStringLiteral("pdchequedetail")};

// The carry-forward's work tables.
const QString kDepotStock = QStringLiteral("yearend_depotstock");
const QString kLines = QStringLiteral("yearend_lines");
const QString kLedgerSums = QStringLiteral("yearend_ledgersums");

bool isWorkTable(const QString& table) {
    return table.compare(ClosingStockLines::kWorkTable, Qt::CaseInsensitive) == 0 ||
           table.startsWith(QStringLiteral("yearend_"), Qt::CaseInsensitive);
}

QVariantList heads(const QList<qint16>& codes) {
    QVariantList v;
    for (qint16 c : codes) v << int(c);
    return v;
}

void notifyStage(const YearEnd::Progress& p, int stage, const QString& text) {
    if (p.stage) p.stage(stage, text);
}
void notifyItems(const YearEnd::Progress& p, int items) {
    if (p.items) p.items(items);
}
void notifyStep(const YearEnd::Progress& p) {
    if (p.step) p.step();
}

// The large grouped and windowed statements keep their temporary tables, and
// the work tables, in memory: the session's limits are raised while the work
// runs and put back after.
class RoomForTemporaryTables {
public:
    explicit RoomForTemporaryTables(Connection& conn) : conn_(conn) {
        Recordset rs = conn.openRecordset(QStringLiteral("SELECT @@SESSION.tmp_table_size, @@SESSION.max_heap_table_size"));
        tmp_ = rs.value(0).toLongLong();
        heap_ = rs.value(1).toLongLong();
        set(std::max(tmp_, kRoom), std::max(heap_, kRoom));
    }
    ~RoomForTemporaryTables() {
        try {
            if (conn_.isOpen()) set(tmp_, heap_);
        } catch (...) {
        }
    }

private:
    static constexpr qint64 kRoom = 1024LL * 1024 * 1024;
    void set(qint64 tmp, qint64 heap) {
        conn_.execute(QStringLiteral("SET SESSION tmp_table_size = %1, max_heap_table_size = %2").arg(tmp).arg(heap));
    }
    Connection& conn_;
    qint64 tmp_ = 0, heap_ = 0;
};

// What the carry-forward takes from the closing year beside its work tables.
struct Gathered {
    Money closingStock;  // the value of the opening-stock lines
    Money result;        // the profit (above 0) or loss
};

// Turns the closing year into the opening state of the next one (see
// YearEnd.h), in two parts: gather() reads the closing year on the connection
// that stands in it and fills the work tables of the database named by `work`
// (a quoted database and a dot, or empty for the connection's own); write()
// writes the new year on the connection of the database that takes it, from
// the work tables there.
class CarryForward {
public:
    CarryForward(const YearEnd::Closing& c, const YearEnd::Progress& p, QString& stage)
        : c_(c), p_(p), stage_(stage) {}

    // Definitions, never inside a transaction: made in memory (with the room
    // for them made first).
    static void createWorkTables(Connection& conn, const QString& work) {
        dropWorkTables(conn, work);
        const QString tail = QStringLiteral(" ENGINE=MEMORY DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
        conn.execute(QStringLiteral("CREATE TABLE ") + work + kDepotStock +
                     QStringLiteral(" (PCode VARCHAR(15) NOT NULL, BatchCode VARCHAR(25) NOT NULL, "
                                    "dcode SMALLINT NOT NULL, Stock DECIMAL(18,3) NOT NULL, "
                                    "StockBefore DECIMAL(18,3) NOT NULL, PRIMARY KEY (PCode, BatchCode, dcode))") +
                     tail);
        conn.execute(QStringLiteral("CREATE TABLE ") + work + kLines +
                     QStringLiteral(" (Depot SMALLINT NOT NULL, SlNo INT NOT NULL, PCode VARCHAR(15) NOT NULL, "
                                    "BatchCode VARCHAR(25) NOT NULL, Qty DECIMAL(18,3) NOT NULL, "
                                    "Rate DECIMAL(18,4) NOT NULL, PRIMARY KEY (Depot, SlNo))") +
                     tail);
        conn.execute(QStringLiteral("CREATE TABLE ") + work + kLedgerSums +
                     QStringLiteral(" (LedCode VARCHAR(15) NOT NULL, Balance DECIMAL(18,4) NOT NULL, "
                                    "PRIMARY KEY (LedCode))") +
                     tail);
    }
    static void dropWorkTables(Connection& conn, const QString& work) {
        for (const QString& t : {kDepotStock, kLines, kLedgerSums})
            conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + work + t);
    }

    // Reads the closing year: its stock per depot, the closing-stock lines cut
    // at the depots, each ledger's balance and the profit or loss; with
    // `orphanLines`, also copies the ledger lines of codes that name no ledger
    // into the new year's GeneralLedger. Inside the caller's transaction.
    Gathered gather(Connection& conn, const QString& work, bool orphanLines) {
        // Its six items and write()'s first two are the ledger stage.
        begin(1, YearEnd::kStageLedgers, 8);
        const auto exec = [&](const QString& sql) { executeStrict(conn, sql); };
        // The work tables keep no transaction: a run again after a lost lock
        // race starts them afresh.
        for (const QString& t : {kDepotStock, kLines, kLedgerSums}) exec(QStringLiteral("DELETE FROM ") + work + t);
        exec(QStringLiteral(
                 "INSERT INTO %1%2 (PCode, BatchCode, dcode, Stock, StockBefore) "
                 "SELECT s.PCode, s.BatchCode, s.dcode, s.Stock, "
                 "SUM(s.Stock) OVER (PARTITION BY s.PCode, s.BatchCode ORDER BY s.dcode) - s.Stock FROM "
                 "(SELECT i.PCode, i.BatchCode, i.dcode, SUM(i.OS + i.Purchase + i.SR + i.EX + i.IReceipt - "
                 "i.Sales - i.PR - i.SH - i.DMG - i.IIssue) AS Stock FROM Inventory i WHERE EXISTS (SELECT 1 FROM "
                 "ProductBatch b WHERE b.pcode = i.PCode AND b.batchcode = i.BatchCode) "
                 "GROUP BY i.PCode, i.BatchCode, i.dcode HAVING Stock > 0) s")
                 .arg(work, kDepotStock));
        step();
        ClosingStockLines::writeDepotLines(conn, QStringLiteral("TransactionMaster"),
                                           QStringLiteral("TransactionDetail"), work + kDepotStock, c_.periodFrom,
                                           c_.closingDate, work + kLines);
        step();
        Gathered g;
        // The value of the lines as the opening-stock vouchers will carry it:
        // each line's amount (lineAmount), added up.
        conn.streamRows(
            QStringLiteral("SELECT Qty, Rate FROM ") + work + kLines, {}, [](const QStringList&, int) {},
            [&](QVector<QVariant>&& row) {
                g.closingStock += lineAmount(Money::fromVariant(row[1]), Quantity::fromVariant(row[0]));
            });
        step();
        exec(QStringLiteral("INSERT INTO %1%2 (LedCode, Balance) SELECT l.LedCode, g.Bal FROM AccountLedger l JOIN "
                            "(SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) AS Bal FROM GeneralLedger "
                            "WHERE VType NOT IN ('PP', 'PS') GROUP BY LedCode) g ON g.LedCode = l.LedCode")
                 .arg(work, kLedgerSums));
        step();
        // The profit or loss: the closing stock with the income and the expenses.
        g.result = g.closingStock - YearEnd::TotalBalance(conn, 29) - YearEnd::TotalBalance(conn, 36);
        step();
        if (orphanLines)
            exec(QStringLiteral("INSERT INTO %1GeneralLedger SELECT g.* FROM GeneralLedger g WHERE NOT EXISTS "
                                "(SELECT 1 FROM AccountLedger l WHERE l.LedCode = g.LedCode)")
                     .arg(work));
        step();
        return g;
    }

    // Removes the closing year from the connection's own database (the older
    // run, which carries the open company itself), once gathered.
    static void clearClosingYear(Connection& conn) {
        for (const char* sql : {"DELETE FROM TransactionMaster", "DELETE FROM TransactionDetail",
                                "DELETE g FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode",
                                "DELETE FROM Inventory", "DELETE FROM PdChequeDetail", "DELETE FROM pdcheques"})
            executeStrict(conn, QString::fromLatin1(sql));
    }

    // Writes the new year, inside the caller's transaction.
    void write(Connection& conn, const Gathered& g) {
        conn_ = &conn;
        stage_ = YearEnd::kStageLedgers;
        openingEntries(g.result);
        step();
        exec(QStringLiteral("UPDATE AccountLedger l LEFT JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - "
                            "IFNULL(CrAmt, 0)) AS Bal FROM GeneralLedger GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                            "SET l.Balance = IFNULL(g.Bal, 0) WHERE IFNULL(l.Balance, 0) <> IFNULL(g.Bal, 0) "
                            "OR l.Balance IS NULL"));
        step();

        begin(2, YearEnd::kStageStock, 3);
        exec(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) "
                            "SELECT ?, PCode, BatchCode, dcode, Stock FROM ") +
                 kDepotStock,
             {c_.openingDate()});
        step();
        exec(QStringLiteral("UPDATE ProductBatch b LEFT JOIN (SELECT PCode, BatchCode, SUM(Stock) AS Stock FROM %1 "
                            "GROUP BY PCode, BatchCode) s ON s.PCode = b.pcode AND s.BatchCode = b.batchcode "
                            "SET b.Stock = IFNULL(s.Stock, 0), b.OPS = IFNULL(s.Stock, 0), b.OPP = 0 "
                            "WHERE b.Stock <> IFNULL(s.Stock, 0) OR IFNULL(b.OPS, 0) <> IFNULL(s.Stock, 0) OR "
                            "b.OPS IS NULL OR IFNULL(b.OPP, 0) <> 0")
                 .arg(kDepotStock));
        exec(QStringLiteral("UPDATE Product p LEFT JOIN (SELECT pcode, SUM(Stock) AS Stock FROM ProductBatch "
                            "GROUP BY pcode) s ON s.pcode = p.PCode SET p.stock = IFNULL(s.Stock, 0) "
                            "WHERE p.stock <> IFNULL(s.Stock, 0)"));
        step();
        const int vouchers = openingStockVouchers();
        step();

        begin(3, YearEnd::kStageCounters, 2);
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamType IN (1, 3)"));
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'OS'"), {QString::number(vouchers)});
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'JP'"));
        step();
        const FinancialPeriod::Period next = FinancialPeriod::nextPeriod(c_.periodFrom, c_.periodTo);
        FinancialPeriod::save(conn, next.from, next.to);
        step();
    }

private:
    void exec(const QString& sql, const QVariantList& params = {}) { executeStrict(*conn_, sql, params); }
    void begin(int stage, const QString& text, int items) {
        stage_ = text;
        notifyStage(p_, stage, text);
        notifyItems(p_, items);
    }
    void step() { notifyStep(p_); }

    // One opening entry per ledger of the balance-sheet side with a balance,
    // numbered by the ledger's place among all ledgers.
    void openingEntries(Money result) {
        const QList<qint16> profitAndLoss = clsAccount(*conn_).headTree(28);
        const QString remark = QStringLiteral("By Year End Routine Done on ") + formatDate(c_.closingDate);
        QVariantList params{c_.openingDate(), remark};
        params += heads(profitAndLoss);
        params << (-result).toSql();
        exec(QStringLiteral(
                 "INSERT INTO GeneralLedger (VDate, SlNo, VType, VNo, LedCode, Particulars, DbAmt, CrAmt, Balance, "
                 "Narration, Comment, Remark) SELECT ?, x.Pos, 'JP', 1, x.LedCode, 'Opening Balance ', "
                 "CASE WHEN x.Bal > 0 THEN x.Bal END, CASE WHEN x.Bal < 0 THEN -x.Bal END, NULL, 'Opening Balance ', "
                 "' ', ? FROM (SELECT l.LedCode, ROW_NUMBER() OVER (ORDER BY l.LedCode) AS Pos, "
                 "CASE WHEN l.HeadCode IN (%1) THEN 0 ELSE IFNULL(s.Balance, 0) + "
                 "CASE WHEN l.LedCode = 'CF' THEN CAST(? AS DECIMAL(18,4)) ELSE 0 END END AS Bal "
                 "FROM AccountLedger l LEFT JOIN %2 s ON s.LedCode = l.LedCode) x WHERE x.Bal <> 0")
                 .arg(profitAndLoss.isEmpty() ? QStringLiteral("NULL") : LedgerSql::placeholders(profitAndLoss.size()), kLedgerSums),
             params);
    }

    // One opening-stock voucher per depot with stock, in depot-code order.
    int openingStockVouchers() {
        QList<int> depots;
        for (Recordset rs = conn_->openRecordset(QStringLiteral("SELECT DISTINCT Depot FROM ") + kLines +
                                                 QStringLiteral(" ORDER BY Depot"));
             !rs.eof(); rs.moveNext())
            depots << rs.value(0).toInt();
        for (int depot : depots) {
            const int number = OpeningStockStore::takeNumber(*conn_);
            const int code = takeTransactionCode(*conn_);
            OpeningStockStore::insertVoucherRows(*conn_, code, number, c_.openingDate(), qint16(depot), Money(),
                                                 QStringLiteral(" Year End Routine"), {});
            OpeningStockStore::insertVoucherLines(
                *conn_, code,
                QStringLiteral("SELECT y.SlNo, y.PCode, y.Qty, y.BatchCode, y.Rate, IFNULL(b.salesrate, 0) AS SalesRate, "
                               "0 AS tax, 0 AS ast, 0 AS vat, 1 AS cf, b.Packing, IFNULL(b.MRP, 0) AS mrp FROM %1 y "
                               "JOIN ProductBatch b ON b.pcode = y.PCode AND b.batchcode = y.BatchCode "
                               "WHERE y.Depot = ?")
                    .arg(kLines),
                {depot});
            OpeningStockStore::restate(*conn_, code);
        }
        return int(depots.size());
    }

    const YearEnd::Closing& c_;
    const YearEnd::Progress& p_;
    QString& stage_;
    Connection* conn_ = nullptr;
};

// The built-in ledgers the carry-forward posts to.
void checkBuiltIns(Connection& conn) {
    for (const char* ledger : {"CF", "OPSTK"})
        if (conn.scalar(QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"), {QString::fromLatin1(ledger)})
                .isNull())
            throw DbException(DbError{0,
                                      QStringLiteral("The built-in ledger \"%1\" is missing from the company.")
                                          .arg(QString::fromLatin1(ledger)),
                                      QString()});
}

// Every table of `source` into the staged company, definitions first (the work
// tables of an earlier run left out), then all rows in one transaction; for a
// new year, the closing year's tables stay empty and `inTransaction` runs
// after the copy, inside the same transaction.
void copyCompany(Connection& conn, NewCompany::StagedCompany& staged, const QString& source, bool newYear,
                 const YearEnd::Progress& p, const std::function<void()>& inTransaction = {}) {
    QStringList tables;
    for (const QString& t : NewCompany::StagedCompany::tablesOf(conn, source))
        if (!isWorkTable(t)) tables << t;
    for (const QString& t : tables) staged.createTable(source, t);
    runInTransaction(conn, [&] {
        notifyItems(p, int(tables.size()));
        for (const QString& t : tables) {
            if (!(newYear && kClosingTables.contains(t.toLower()))) staged.copyRows(source, t);
            CrashPoint::reached("company-table");
            notifyStep(p);
        }
        if (inTransaction) inTransaction();
    });
}

Outcome stoppedAt(const QString& stage, const std::exception& e) {
    return Outcome::failure(QStringLiteral("The Year End Routine stopped at \"%1\":\n%2").arg(stage, errorText(e)),
                            YearEnd::kTitle);
}

bool serverHas(Connection& conn, const QString& name) {
    const QString wanted = name.trimmed().toUpper();
    for (Recordset rs = conn.openRecordset(QStringLiteral("SHOW DATABASES")); !rs.eof(); rs.moveNext())
        if (rs.value(0).toString().trimmed().toUpper() == wanted) return true;
    return false;
}

QString closingDateRefusal(const YearEnd::Closing& c) {
    if (YearEnd::closingDateOk(c)) return QString();
    return QStringLiteral("The year can be closed only on the last day of the financial period, %1.")
        .arg(formatDate(c.periodTo));
}

}  // namespace

int YearEnd::RunState::barValue() const {
    const double stages = intStages > 0 ? intStages : 1;
    double value = intStage / stages * 1000;
    if (lngStageItems > 0) value += roundHalfEven(double(lngStageDone) / lngStageItems / stages * 1000);
    return int(std::clamp(value, 0.0, 1000.0));
}

QString YearEnd::finishRefusal(Connection& conn, const QString& typedName, const Closing& closing) {
    const QString name = typedName.trimmed();
    if (name.isEmpty()) return QStringLiteral("Please specify a company name");
    if (serverHas(conn, name))
        return QStringLiteral("The Company you specified already exists. Please choose another name");
    return closingDateRefusal(closing);
}

QString YearEnd::inPlaceRefusal(Connection& conn, const QString& typedName) {
    if (typedName.trimmed().isEmpty()) return QStringLiteral("Enter database Name");
    if (serverHas(conn, typedName)) return QStringLiteral("Database Exists");
    return QString();
}

Money YearEnd::TotalBalance(Connection& conn, qint16 headCode, const QString& ledgerLines) {
    const QList<qint16> tree = clsAccount(conn).headTree(headCode);
    if (tree.isEmpty()) return Money();
    return Money::fromVariant(conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(IFNULL(g.DbAmt, 0)), 0) - COALESCE(SUM(IFNULL(g.CrAmt, 0)), 0) FROM %1 g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE l.HeadCode IN (%2) "
                       "AND g.VType NOT IN ('PP', 'PS')")
            .arg(Connection::quoteIdentifier(ledgerLines), LedgerSql::placeholders(tree.size())),
        heads(tree)));
}

Outcome YearEnd::fnRunYearEnd(Connection& company, const QString& typedName, const Closing& closing,
                              const Progress& progress) {
    const QString name = typedName.trimmed();
    if (NewCompany::checkName(name) != NewCompany::NameCheck::Ok) return Outcome::failure(kInvalidName, kTitle);
    if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty())
        return Outcome::failure(refusal, kTitle);
    QString stage = kStageCopy;
    try {
        checkBuiltIns(company);
        NewCompany::StagedCompany staged(company, name);
        const QString work = Connection::quoteDatabaseName(staged.staging()) + QLatin1Char('.');
        CarryForward carry(closing, progress, stage);
        Gathered gathered;
        {
            // The copy and what the carry-forward reads of the closing year: one
            // transaction on the company connection, so all of it comes from one
            // moment of the company.
            RoomForTemporaryTables room(company);
            notifyStage(progress, 0, stage);
            CarryForward::createWorkTables(company, work);
            copyCompany(company, staged, closing.company, true, progress,
                        [&] { gathered = carry.gather(company, work, true); });
        }
        CrashPoint::reached("yearend-copied");

        // The carry-forward, on a connection of its own to the new database.
        Connection own;
        ConnectionSettings settings = company.settings();
        settings.database = staged.staging();
        own.open(settings);
        {
            RoomForTemporaryTables room(own);
            runInTransaction(own, [&] { carry.write(own, gathered); });
        }
        CrashPoint::reached("yearend-carried");
        CarryForward::dropWorkTables(own, QString());
        own.close();

        stage = kStageFinish;
        notifyStage(progress, 4, stage);
        staged.finish();
        return Outcome::done();
    } catch (const std::exception& e) {
        return stoppedAt(stage, e);
    }
}

Outcome YearEnd::runInPlace(Connection& company, const QString& typedName, const Closing& closing,
                            FinancialPeriod::Period* newPeriod, const Progress& progress) {
    const QString name = typedName.trimmed();
    QString stage = kStageCopy;
    try {
        if (const QString refusal = inPlaceRefusal(company, name); !refusal.isEmpty())
            return Outcome::failure(refusal);
        if (NewCompany::checkName(name) != NewCompany::NameCheck::Ok) return Outcome::failure(kInvalidName, kTitle);
        if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty())
            return Outcome::failure(refusal, kTitle);
        checkBuiltIns(company);
        {
            // The copy keeps the closing year as it stands.
            NewCompany::StagedCompany staged(company, name);
            notifyStage(progress, 0, stage);
            copyCompany(company, staged, closing.company, false, progress);
            staged.finish();
        }
        RoomForTemporaryTables room(company);
        CarryForward carry(closing, progress, stage);
        CarryForward::createWorkTables(company, QString());
        try {
            runInTransaction(company, [&] {
                const Gathered gathered = carry.gather(company, QString(), false);
                CarryForward::clearClosingYear(company);
                carry.write(company, gathered);
            });
        } catch (...) {
            CarryForward::dropWorkTables(company, QString());
            throw;
        }
        CarryForward::dropWorkTables(company, QString());
        if (newPeriod) *newPeriod = FinancialPeriod::nextPeriod(closing.periodFrom, closing.periodTo);
        return Outcome::done();
    } catch (const std::exception& e) {
        return stoppedAt(stage, e);
    }
}
