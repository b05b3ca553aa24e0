#include "company/YearEnd.h"

#include "company/ClosingStockLines.h"
#include "company/NewCompany.h"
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

// The closing year's tables whose rows the new year does not keep as they are:
// the copy puts their rows into work tables of these names, which the
// carry-forward reads and which go once it has committed.
const QStringList kClosingTables{QStringLiteral("transactionmaster"), QStringLiteral("transactiondetail"),
                                 QStringLiteral("generalledger"), QStringLiteral("inventory")};
QString closingCopyOf(const QString& table) { return QStringLiteral("yearend_") + table.toLower(); }
// The cheque tables: the new year starts them empty.
const QStringList kChequeTables{QStringLiteral("pdcheques"), QStringLiteral("pdchequedetail")};

// The carry-forward's own work tables.
const QString kDepotStock = QStringLiteral("yearend_depotstock");
const QString kLines = QStringLiteral("yearend_lines");
const QString kLedgerSums = QStringLiteral("yearend_ledgersums");

bool isWorkTable(const QString& table) {
    return table.compare(ClosingStockLines::kWorkTable, Qt::CaseInsensitive) == 0 ||
           table.startsWith(QStringLiteral("yearend_"), Qt::CaseInsensitive);
}

// Where the carry-forward reads the closing year.
struct ClosingTables {
    QString master, detail, ledger, inventory;
};

QString marks(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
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

// Turns the closing year's rows into the new year's opening state, on the
// connection's own database (see YearEnd.h). `closing` names where the closing
// year is read; `inPlace` when those are the database's own tables, which are
// then cleared once read.
class CarryForward {
public:
    CarryForward(Connection& conn, const YearEnd::Closing& c, const ClosingTables& t, bool inPlace,
                 const YearEnd::Progress& p, QString& stage)
        : conn_(conn), c_(c), t_(t), inPlace_(inPlace), p_(p), stage_(stage) {}

    // Definitions, before the transaction.
    void createWorkTables() {
        dropWorkTables();
        ClosingStockLines::createWorkTable(conn_);
        const QString tail = QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");
        conn_.execute(QStringLiteral("CREATE TABLE ") + kDepotStock +
                      QStringLiteral(" (PCode VARCHAR(15) NOT NULL, BatchCode VARCHAR(25) NOT NULL, "
                                     "dcode SMALLINT NOT NULL, Stock DECIMAL(18,3) NOT NULL, "
                                     "StockBefore DECIMAL(18,3) NOT NULL, PRIMARY KEY (PCode, BatchCode, dcode))") +
                      tail);
        conn_.execute(QStringLiteral("CREATE TABLE ") + kLines +
                      QStringLiteral(" (Depot SMALLINT NOT NULL, SlNo INT NOT NULL, PCode VARCHAR(15) NOT NULL, "
                                     "BatchCode VARCHAR(25) NOT NULL, Qty DECIMAL(18,3) NOT NULL, "
                                     "Rate DECIMAL(18,4) NOT NULL, PRIMARY KEY (Depot, SlNo))") +
                      tail);
        conn_.execute(QStringLiteral("CREATE TABLE ") + kLedgerSums +
                      QStringLiteral(" (LedCode VARCHAR(15) NOT NULL, Balance DECIMAL(18,4) NOT NULL, "
                                     "PRIMARY KEY (LedCode))") +
                      tail);
    }

    void dropWorkTables() {
        ClosingStockLines::dropWorkTable(conn_);
        for (const QString& t : {kDepotStock, kLines, kLedgerSums})
            conn_.execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
    }

    // The carry-forward, inside the caller's transaction.
    void run() {
        begin(1, YearEnd::kStageLedgers, 10);
        checkBuiltIns();
        step();
        depotStock();
        step();
        ClosingStockLines::Source source;
        source.master = t_.master;
        source.detail = t_.detail;
        source.stock = QStringLiteral("SELECT PCode, BatchCode, SUM(Stock) AS Stock FROM ") + kDepotStock +
                       QStringLiteral(" GROUP BY PCode, BatchCode");
        ClosingStockLines::writeBatchLines(conn_, source, c_.periodFrom, c_.closingDate);
        step();
        depotLines();
        step();
        const Money closingStock = linesValue();
        ledgerSums();
        step();
        // The profit or loss: the closing stock with the income and the expenses.
        const Money result = closingStock - YearEnd::TotalBalance(conn_, 29, t_.ledger) -
                             YearEnd::TotalBalance(conn_, 36, t_.ledger);
        step();
        if (inPlace_) clearClosingYear();
        step();
        openingEntries(result);
        step();
        if (!inPlace_)
            exec(QStringLiteral("INSERT INTO GeneralLedger SELECT g.* FROM %1 g WHERE NOT EXISTS "
                                "(SELECT 1 FROM AccountLedger l WHERE l.LedCode = g.LedCode)")
                     .arg(t_.ledger));
        step();
        exec(QStringLiteral("UPDATE AccountLedger l LEFT JOIN (SELECT LedCode, SUM(IFNULL(DbAmt, 0) - "
                            "IFNULL(CrAmt, 0)) AS Bal FROM GeneralLedger GROUP BY LedCode) g ON g.LedCode = l.LedCode "
                            "SET l.Balance = IFNULL(g.Bal, 0)"));
        step();

        begin(2, YearEnd::kStageStock, 3);
        exec(QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, OS) "
                            "SELECT ?, PCode, BatchCode, dcode, Stock FROM ") +
                 kDepotStock,
             {c_.openingDate()});
        step();
        exec(QStringLiteral("UPDATE ProductBatch b LEFT JOIN (SELECT PCode, BatchCode, SUM(Stock) AS Stock FROM %1 "
                            "GROUP BY PCode, BatchCode) s ON s.PCode = b.pcode AND s.BatchCode = b.batchcode "
                            "SET b.Stock = IFNULL(s.Stock, 0), b.OPS = IFNULL(s.Stock, 0), b.OPP = 0")
                 .arg(kDepotStock));
        exec(QStringLiteral("UPDATE Product p LEFT JOIN (SELECT pcode, SUM(Stock) AS Stock FROM ProductBatch "
                            "GROUP BY pcode) s ON s.pcode = p.PCode SET p.stock = IFNULL(s.Stock, 0)"));
        step();
        const int vouchers = openingStockVouchers();
        step();

        begin(3, YearEnd::kStageCounters, 2);
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '0' WHERE ParamType IN (1, 3)"));
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'OS'"), {QString::number(vouchers)});
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = 'JP'"));
        step();
        const FinancialPeriod::Period next = FinancialPeriod::nextPeriod(c_.periodFrom, c_.periodTo);
        FinancialPeriod::save(conn_, next.from, next.to);
        step();
    }

private:
    void exec(const QString& sql, const QVariantList& params = {}) { executeStrict(conn_, sql, params); }
    void begin(int stage, const QString& text, int items) {
        stage_ = text;
        notifyStage(p_, stage, text);
        notifyItems(p_, items);
    }
    void step() { notifyStep(p_); }

    void checkBuiltIns() {
        for (const char* ledger : {"CF", "OPSTK"})
            if (conn_.scalar(QStringLiteral("SELECT 1 FROM AccountLedger WHERE LedCode = ?"),
                             {QString::fromLatin1(ledger)})
                    .isNull())
                failStatement(conn_, QStringLiteral("The built-in ledger \"%1\" is missing from the company.")
                                         .arg(QString::fromLatin1(ledger)));
    }

    // Every batch's stock at each depot where it is above 0, with the stock of
    // the depots of lower codes before it.
    void depotStock() {
        exec(QStringLiteral(
                 "INSERT INTO %1 (PCode, BatchCode, dcode, Stock, StockBefore) "
                 "SELECT s.PCode, s.BatchCode, s.dcode, s.Stock, "
                 "SUM(s.Stock) OVER (PARTITION BY s.PCode, s.BatchCode ORDER BY s.dcode) - s.Stock FROM "
                 "(SELECT i.PCode, i.BatchCode, i.dcode, SUM(i.OS + i.Purchase + i.SR + i.EX + i.IReceipt - "
                 "i.Sales - i.PR - i.SH - i.DMG - i.IIssue) AS Stock FROM %2 i WHERE EXISTS (SELECT 1 FROM "
                 "ProductBatch b WHERE b.pcode = i.PCode AND b.batchcode = i.BatchCode) "
                 "GROUP BY i.PCode, i.BatchCode, i.dcode HAVING Stock > 0) s")
                 .arg(kDepotStock, t_.inventory));
    }

    // Each batch's closing-stock lines cut at its depots' shares: a line and a
    // depot meet where what the lines before cover and what the depots before
    // hold overlap.
    void depotLines() {
        exec(QStringLiteral(
                 "INSERT INTO %1 (Depot, SlNo, PCode, BatchCode, Qty, Rate) "
                 "SELECT x.dcode, ROW_NUMBER() OVER (PARTITION BY x.dcode ORDER BY x.PCode, x.BatchCode, x.SlNo), "
                 "x.PCode, x.BatchCode, x.Qty, x.Rate FROM (SELECT d.dcode, l.PCode, l.BatchCode, l.SlNo, "
                 "LEAST(l.Covered + l.Qty, d.StockBefore + d.Stock) - GREATEST(l.Covered, d.StockBefore) AS Qty, "
                 "l.Rate FROM (SELECT t.PCode, t.BatchCode, t.SlNo, t.Qty, t.Rate, SUM(t.Qty) OVER (PARTITION BY "
                 "t.PCode, t.BatchCode ORDER BY t.SlNo) - t.Qty AS Covered FROM %2 t) l JOIN %3 d "
                 "ON d.PCode = l.PCode AND d.BatchCode = l.BatchCode "
                 "WHERE l.Covered < d.StockBefore + d.Stock AND d.StockBefore < l.Covered + l.Qty) x")
                 .arg(kLines, ClosingStockLines::kWorkTable, kDepotStock));
    }

    // The value of the lines as the opening-stock vouchers will carry it: each
    // line's amount (lineAmount), added up.
    Money linesValue() {
        Money total;
        conn_.streamRows(
            QStringLiteral("SELECT Qty, Rate FROM ") + kLines, {}, [](const QStringList&, int) {},
            [&](QVector<QVariant>&& row) {
            total += lineAmount(Money::fromVariant(row[1]), Quantity::fromVariant(row[0]));
        });
        return total;
    }

    void ledgerSums() {
        exec(QStringLiteral("INSERT INTO %1 (LedCode, Balance) SELECT l.LedCode, g.Bal FROM AccountLedger l JOIN "
                            "(SELECT LedCode, SUM(IFNULL(DbAmt, 0) - IFNULL(CrAmt, 0)) AS Bal FROM %2 "
                            "WHERE VType NOT IN ('PP', 'PS') GROUP BY LedCode) g ON g.LedCode = l.LedCode")
                 .arg(kLedgerSums, t_.ledger));
    }

    void clearClosingYear() {
        exec(QStringLiteral("DELETE FROM TransactionMaster"));
        exec(QStringLiteral("DELETE FROM TransactionDetail"));
        exec(QStringLiteral("DELETE g FROM GeneralLedger g JOIN AccountLedger l ON l.LedCode = g.LedCode"));
        exec(QStringLiteral("DELETE FROM Inventory"));
        exec(QStringLiteral("DELETE FROM PdChequeDetail"));
        exec(QStringLiteral("DELETE FROM pdcheques"));
    }

    // One opening entry per ledger of the balance-sheet side with a balance,
    // numbered by the ledger's place among all ledgers.
    void openingEntries(Money result) {
        const QList<qint16> profitAndLoss = clsAccount(conn_).headTree(28);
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
                 .arg(profitAndLoss.isEmpty() ? QStringLiteral("NULL") : marks(profitAndLoss.size()), kLedgerSums),
             params);
    }

    // One opening-stock voucher per depot with stock, in depot-code order.
    int openingStockVouchers() {
        QList<int> depots;
        for (Recordset rs = conn_.openRecordset(QStringLiteral("SELECT DISTINCT Depot FROM ") + kLines +
                                                QStringLiteral(" ORDER BY Depot"));
             !rs.eof(); rs.moveNext())
            depots << rs.value(0).toInt();
        for (int depot : depots) {
            const int number = OpeningStockStore::takeNumber(conn_);
            const int code = takeTransactionCode(conn_);
            OpeningStockStore::insertVoucherRows(conn_, code, number, c_.openingDate(), qint16(depot), Money(),
                                                 QStringLiteral(" Year End Routine"), {});
            OpeningStockStore::insertVoucherLines(
                conn_, code,
                QStringLiteral("SELECT y.SlNo, y.PCode, y.Qty, y.BatchCode, y.Rate, IFNULL(b.salesrate, 0) AS SalesRate, "
                               "0 AS tax, 0 AS ast, 0 AS vat, 1 AS cf, b.Packing, IFNULL(b.MRP, 0) AS mrp FROM %1 y "
                               "JOIN ProductBatch b ON b.pcode = y.PCode AND b.batchcode = y.BatchCode "
                               "WHERE y.Depot = ?")
                    .arg(kLines),
                {depot});
            OpeningStockStore::restate(conn_, code);
        }
        return int(depots.size());
    }

    Connection& conn_;
    const YearEnd::Closing& c_;
    ClosingTables t_;
    bool inPlace_;
    const YearEnd::Progress& p_;
    QString& stage_;
};

// Every table of `source` into the staged company, definitions first, then all
// rows in one transaction; with `closingCopies`, the closing year's rows go to
// work tables and the cheque tables stay empty.
void copyCompany(Connection& conn, NewCompany::StagedCompany& staged, const QString& source, bool closingCopies,
                 const YearEnd::Progress& p) {
    QStringList tables;
    for (const QString& t : NewCompany::StagedCompany::tablesOf(conn, source))
        if (!isWorkTable(t)) tables << t;
    auto closing = [&](const QString& t) { return closingCopies && kClosingTables.contains(t.toLower()); };
    for (const QString& t : tables) {
        staged.createTable(source, t);
        if (closing(t)) staged.createTable(source, t, closingCopyOf(t));
    }
    runInTransaction(conn, [&] {
        notifyItems(p, int(tables.size()));
        for (const QString& t : tables) {
            if (closing(t))
                staged.copyRows(source, t, closingCopyOf(t));
            else if (!(closingCopies && kChequeTables.contains(t.toLower())))
                staged.copyRows(source, t);
            CrashPoint::reached("company-table");
            notifyStep(p);
        }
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
    if (c.closingDate == c.periodTo) return QString();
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

Money YearEnd::TotalBalance(Connection& conn, qint16 headCode, const QString& ledgerLines) {
    const QList<qint16> tree = clsAccount(conn).headTree(headCode);
    if (tree.isEmpty()) return Money();
    return Money::fromVariant(conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(IFNULL(g.DbAmt, 0)), 0) - COALESCE(SUM(IFNULL(g.CrAmt, 0)), 0) FROM %1 g "
                       "JOIN AccountLedger l ON l.LedCode = g.LedCode WHERE l.HeadCode IN (%2) "
                       "AND g.VType NOT IN ('PP', 'PS')")
            .arg(Connection::quoteIdentifier(ledgerLines), marks(tree.size())),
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
        NewCompany::StagedCompany staged(company, name);
        notifyStage(progress, 0, stage);
        copyCompany(company, staged, closing.company, true, progress);
        CrashPoint::reached("yearend-copied");

        // The carry-forward, on a connection of its own to the new database.
        Connection own;
        ConnectionSettings settings = company.settings();
        settings.database = staged.staging();
        own.open(settings);
        const ClosingTables copies{closingCopyOf(QStringLiteral("transactionmaster")),
                                   closingCopyOf(QStringLiteral("transactiondetail")),
                                   closingCopyOf(QStringLiteral("generalledger")),
                                   closingCopyOf(QStringLiteral("inventory"))};
        CarryForward carry(own, closing, copies, false, progress, stage);
        carry.createWorkTables();
        runInTransaction(own, [&] { carry.run(); });
        CrashPoint::reached("yearend-carried");
        carry.dropWorkTables();
        for (const QString& t : kClosingTables) own.execute(QStringLiteral("DROP TABLE ") + closingCopyOf(t));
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
    if (name.isEmpty()) return Outcome::failure(QStringLiteral("Enter database Name"));
    QString stage = kStageCopy;
    try {
        if (serverHas(company, name)) return Outcome::failure(QStringLiteral("Database Exists"));
        if (NewCompany::checkName(name) != NewCompany::NameCheck::Ok) return Outcome::failure(kInvalidName, kTitle);
        if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty())
            return Outcome::failure(refusal, kTitle);
        {
            // The copy keeps the closing year as it stands.
            NewCompany::StagedCompany staged(company, name);
            notifyStage(progress, 0, stage);
            copyCompany(company, staged, closing.company, false, progress);
            staged.finish();
        }
        const ClosingTables own{QStringLiteral("TransactionMaster"), QStringLiteral("TransactionDetail"),
                                QStringLiteral("GeneralLedger"), QStringLiteral("Inventory")};
        CarryForward carry(company, closing, own, true, progress, stage);
        carry.createWorkTables();
        try {
            runInTransaction(company, [&] { carry.run(); });
        } catch (...) {
            carry.dropWorkTables();
            throw;
        }
        carry.dropWorkTables();
        if (newPeriod) *newPeriod = FinancialPeriod::nextPeriod(closing.periodFrom, closing.periodTo);
        return Outcome::done();
    } catch (const std::exception& e) {
        return stoppedAt(stage, e);
    }
}
