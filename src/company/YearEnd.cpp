#include "company/YearEnd.h"

#include "core/books/LedgerBalances.h"
#include "company/ClosingStockLines.h"
#include "company/NewCompany.h"
#include "core/books/BillAdjustment.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/OpeningBalanceRows.h"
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

// A name the new year's company may not take: what no company may carry
// (NewCompany::checkName), and the older template's name "CORVENA22" in any
// letter case.
bool invalidYearName(const QString& name) {
    return NewCompany::checkName(name) != NewCompany::NameCheck::Ok ||
           name.compare(QLatin1String("CORVENA22"), Qt::CaseInsensitive) == 0;
}

// The closing year's tables whose rows the new year does not keep: its
// documents, ledger lines, stock movements, opening bills, cheques and the
// rows that name its documents by their numbers (their payments, their
// landed-cost documents, service issues), and the counter bills, which a run
// finds none of. The new company gets their definitions; the carry-forward
// reads their rows where they stand in the closing year and writes the new
// year's from them.
const QStringList kClosingTables{QStringLiteral("transactionmaster"), QStringLiteral("transactiondetail"),
                                 QStringLiteral("generalledger"),     QStringLiteral("inventory"),
                                 QStringLiteral("ledbalancedet"),     QStringLiteral("pdcheques"),
                                 QStringLiteral("pdchequedetail"),    QStringLiteral("bouncedcheques"),
                                 QStringLiteral("payments"),          QStringLiteral("countersales"),
                                 QStringLiteral("tblwacmaster"),      QStringLiteral("tblwacdetails"),
                                 QStringLiteral("tblwac-hist-stock"), QStringLiteral("tblwac-product"),
                                 QStringLiteral("serviceissue")};

const QString kWaitingBills = QStringLiteral(
    "Counter bills are waiting to be posted. Post them before the Year End Routine, so that their sales are in the "
    "books of the year they were made in.");

// The carry-forward's work tables.
const QString kDepotStock = QStringLiteral("yearend_depotstock");
const QString kLines = QStringLiteral("yearend_lines");
const QString kLedgerSums = QStringLiteral("yearend_ledgersums");
const QString kBills = QStringLiteral("yearend_bills");
const QString kChequeRecords = QStringLiteral("yearend_chequerecords");
const QString kChequeLines = QStringLiteral("yearend_chequelines");
const QStringList kWorkTables{kDepotStock, kLines, kLedgerSums, kBills, kChequeRecords, kChequeLines};

bool isWorkTable(const QString& table) {
    return table.compare(ClosingStockLines::kWorkTable, Qt::CaseInsensitive) == 0 ||
           table.startsWith(QStringLiteral("yearend_"), Qt::CaseInsensitive);
}

QVariantList heads(const QList<qint16>& codes) {
    QVariantList v;
    for (qint16 c : codes) v << int(c);
    return v;
}

QString inHeads(const QList<qint16>& codes) {
    return codes.isEmpty() ? QStringLiteral("NULL") : LedgerSql::placeholders(codes.size());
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
        const auto create = [&](const QString& table, const char* columns) {
            conn.execute(QStringLiteral("CREATE TABLE ") + work + table + QStringLiteral(" (") +
                         QString::fromLatin1(columns) + QLatin1Char(')') + tail);
        };
        create(kDepotStock, "PCode VARCHAR(15) NOT NULL, BatchCode VARCHAR(25) NOT NULL, dcode SMALLINT NOT NULL, "
                            "Stock DECIMAL(18,3) NOT NULL, StockBefore DECIMAL(18,3) NOT NULL, "
                            "PRIMARY KEY (PCode, BatchCode, dcode)");
        create(kLines, "Depot SMALLINT NOT NULL, SlNo INT NOT NULL, PCode VARCHAR(15) NOT NULL, "
                       "BatchCode VARCHAR(25) NOT NULL, Qty DECIMAL(18,3) NOT NULL, Rate DECIMAL(18,4) NOT NULL, "
                       "PRIMARY KEY (Depot, SlNo)");
        create(kLedgerSums, "LedCode VARCHAR(15) NOT NULL, Balance DECIMAL(18,4) NOT NULL, PRIMARY KEY (LedCode)");
        create(kBills, "LedBalanceCode INT NOT NULL, LedCode VARCHAR(15) NOT NULL, SlNo SMALLINT NOT NULL, "
                       "Vno VARCHAR(20) NOT NULL, VType VARCHAR(2) NOT NULL, CrDr CHAR(2) NOT NULL, "
                       "Amount DECIMAL(18,4) NOT NULL, VDate DATE NOT NULL, Balance DECIMAL(18,4) NOT NULL, "
                       "DueDays SMALLINT NULL, PRIMARY KEY (LedBalanceCode)");
        create(kChequeRecords, "PDCCode INT NOT NULL, TransType CHAR(2) NOT NULL, BankAccount VARCHAR(15) NOT NULL, "
                               "Comments VARCHAR(255) NULL, Remark VARCHAR(255) NULL, PRIMARY KEY (PDCCode)");
        create(kChequeLines, "PDCCode INT NOT NULL, SlNo SMALLINT NOT NULL, LedCode VARCHAR(15) NOT NULL, "
                             "Amount DECIMAL(18,4) NOT NULL, ChqCode INT NULL, ChqNo VARCHAR(25) NULL, ChqDate DATE NULL, "
                             "Narration VARCHAR(255) NULL, Remark VARCHAR(255) NULL, PRIMARY KEY (PDCCode, SlNo)");
    }
    static void dropWorkTables(Connection& conn, const QString& work) {
        for (const QString& t : kWorkTables) conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + work + t);
    }

    // Reads the closing year: its stock per batch and depot, the closing-stock
    // lines cut at the depots, each ledger line code's balance, the profit or
    // loss, the bills still due and the cheques not yet banked. Inside the
    // caller's transaction.
    Gathered gather(Connection& conn, const QString& work) {
        // Its seven items and write()'s first three are the ledger stage.
        begin(1, YearEnd::kStageLedgers, 10);
        const auto exec = [&](const QString& sql, const QVariantList& params = {}) {
            executeStrict(conn, sql, params);
        };
        // A waiting counter bill's stock has left the closing year, its sale is
        // not yet in its books: it is posted first.
        if (!conn.scalar(QStringLiteral("SELECT 1 FROM countersales LIMIT 1")).isNull())
            throw DbException(DbError{0, kWaitingBills, QString()});
        // The work tables keep no transaction: a run again after a lost lock
        // race starts them afresh.
        for (const QString& t : kWorkTables) exec(QStringLiteral("DELETE FROM ") + work + t);
        // Every batch's stock at every depot where it is not 0, and where the
        // depot's range of the batch's stock starts (see ClosingStockLines.h):
        // the depots above 0 from 0 in depot order, those below 0 from the
        // batch's stock on.
        exec(QStringLiteral(
                 "INSERT INTO %1%2 (PCode, BatchCode, dcode, Stock, StockBefore) "
                 "SELECT s.PCode, s.BatchCode, s.dcode, s.Stock, CASE WHEN s.Stock > 0 THEN "
                 "SUM(GREATEST(s.Stock, 0)) OVER (PARTITION BY s.PCode, s.BatchCode ORDER BY s.dcode) - s.Stock "
                 "ELSE SUM(s.Stock) OVER (PARTITION BY s.PCode, s.BatchCode) + SUM(GREATEST(-s.Stock, 0)) OVER "
                 "(PARTITION BY s.PCode, s.BatchCode ORDER BY s.dcode) + s.Stock END FROM "
                 "(SELECT i.PCode, i.BatchCode, i.dcode, SUM(i.OS + i.Purchase + i.SR + i.EX + i.IReceipt - "
                 "i.Sales - i.PR - i.SH - i.DMG - i.IIssue) AS Stock FROM Inventory i WHERE EXISTS (SELECT 1 FROM "
                 "ProductBatch b WHERE b.pcode = i.PCode AND b.batchcode = i.BatchCode) "
                 "GROUP BY i.PCode, i.BatchCode, i.dcode HAVING Stock <> 0) s")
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
        // Every code's balance, ledger or not.
        exec(QStringLiteral("INSERT INTO %1%2 (LedCode, Balance) SELECT LedCode, SUM(IFNULL(DbAmt, 0) - "
                            "IFNULL(CrAmt, 0)) FROM GeneralLedger WHERE %3 GROUP BY LedCode")
                 .arg(work, kLedgerSums, countedTypesSql(QStringLiteral("VType"))));
        step();
        // The profit or loss: the closing stock with the balance of the whole
        // profit-and-loss side, which the new year starts without (Income,
        // Expenses and any group under "Profit and Loss Account").
        g.result = g.closingStock - YearEnd::TotalBalance(conn, 28);
        step();
        gatherBills(conn, work);
        step();
        gatherCheques(conn, work);
        step();
        return g;
    }

    // Removes the closing year from the connection's own database (the older
    // run, which carries the open company itself), once gathered.
    static void clearClosingYear(Connection& conn, const QString& database) {
        const QStringList present = NewCompany::StagedCompany::tablesOf(conn, database);
        for (const QString& t : kClosingTables)
            for (const QString& p : present)
                if (p.compare(t, Qt::CaseInsensitive) == 0)
                    executeStrict(conn, QStringLiteral("DELETE FROM ") + Connection::quoteIdentifier(p));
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
        openingBillsAndCheques();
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
        exec(QStringLiteral("UPDATE ParamList SET ParamValue = '1' WHERE ParamName = ?"),
             {OpeningBalanceRows::kVoucherType});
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

    // Every party's bills still due, as the receipts and payments read them:
    // its opening bills with something left to settle, and its invoices,
    // returns and bills (the types the opening bills of a receipt or a
    // payment are) whose amount its receipts or payments have not settled,
    // a cash ledger's left out (paid as they were made). Each becomes one
    // opening bill of the amount still due, with its number, type, date and
    // due days, numbered by ledger in date order. Beside them, each voucher's
    // lines of a debtor or creditor that are no bill and settle none (a
    // receipt or payment on account, a note, a journal, a bounced cheque)
    // keep their own date too: one opening item of the voucher's type and
    // number, on the side of its lines' net, so the ageing of the new year
    // finds it as old as the closing year did rather than in the opening
    // entry's first day.
    void gatherBills(Connection& conn, const QString& work) {
        clsAccount accounts(conn);
        const QList<qint16> cash = accounts.headTree(11);
        const QList<qint16> parties = accounts.headTree(9) + accounts.headTree(24);
        const auto documents = [&](bool receipt) {
            const QStringList types = openingBillTypes(receipt);
            return QStringLiteral("SELECT b.Party AS LedCode, CAST(b.VNO AS CHAR) AS Vno, b.transType AS VType, '%1' "
                                  "AS CrDr, b.transDate AS VDate, b.AMT - IFNULL(b.Settled, 0) AS Due, b.DueDays, "
                                  "1 AS Kind FROM (%2 AND t.TransType IN ('%3', '%4')) b")
                .arg(receipt ? QStringLiteral("Dr") : QStringLiteral("Cr"), documentBillsSql(receipt, false),
                     types.at(0), types.at(1));
        };
        // A line is a bill's own when it is its party's line of a document of
        // the bill types (the receipt's on the debit side, the payment's on
        // the credit side); it settles a bill when a receipt names a
        // receipt's bill or a payment a payment's, as documentBillsSql counts
        // them, or when it names an opening bill of its ledger, which holds
        // its opening lines ("JP") too.
        const QStringList in = openingBillTypes(true), out = openingBillTypes(false);
        const QString types = QStringLiteral("('%1', '%2')");
        const QString receiptBills = types.arg(in.at(0), in.at(1)), paymentBills = types.arg(out.at(0), out.at(1));
        const QString onAccount =
            QStringLiteral(
                "SELECT a.LedCode, CAST(a.VNo AS CHAR) AS Vno, a.VType, CASE WHEN a.Net > 0 THEN 'Dr' ELSE 'Cr' END "
                "AS CrDr, a.VDate, ABS(a.Net) AS Due, NULL AS DueDays, 2 AS Kind FROM (SELECT g.LedCode, g.VType, "
                "g.VNo, g.VDate, SUM(IFNULL(g.DbAmt, 0) - IFNULL(g.CrAmt, 0)) AS Net FROM GeneralLedger g JOIN "
                "AccountLedger p ON p.LedCode = g.LedCode WHERE p.HeadCode IN (%1) AND %2 AND g.VType <> '%3' "
                "AND NOT EXISTS (SELECT 1 FROM TransactionMaster t WHERE t.TransType = g.VType AND t.VNo = g.VNo "
                "AND ((t.TransType IN %4 AND t.LedCodeDr = g.LedCode) OR (t.TransType IN %5 AND t.LedCodeCr = "
                "g.LedCode))) AND NOT EXISTS (SELECT 1 FROM TransactionMaster t WHERE t.TransType = g.TVType AND "
                "t.VNo = g.TVNo AND ((t.TransType IN %4 AND g.VType IN ('BR', 'CR')) OR (t.TransType IN %5 AND "
                "g.VType IN ('BP', 'CP')))) AND NOT (IFNULL(g.TVType, '') LIKE 'OB%' AND EXISTS (SELECT 1 FROM "
                "LedBalanceDet ob WHERE ob.LedCode = g.LedCode)) GROUP BY g.LedCode, g.VType, g.VNo, g.VDate) a "
                "WHERE a.Net <> 0")
                .arg(inHeads(parties), countedTypesSql(QStringLiteral("g.VType")), OpeningBalanceRows::kVoucherType,
                     receiptBills, paymentBills);
        QVariantList values = heads(parties);
        values << heads(cash);
        executeStrict(
            conn,
            QStringLiteral(
                "INSERT INTO %1%2 (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance, DueDays) "
                "SELECT ROW_NUMBER() OVER (ORDER BY x.LedCode, x.VDate, x.Kind, x.VType, x.Vno), x.LedCode, "
                "ROW_NUMBER() OVER (PARTITION BY x.LedCode ORDER BY x.VDate, x.Kind, x.VType, x.Vno), x.Vno, "
                "x.VType, x.CrDr, x.Due, x.VDate, CASE WHEN UPPER(TRIM(x.CrDr)) = 'CR' THEN -x.Due ELSE x.Due END, "
                "x.DueDays FROM (SELECT LedCode, Vno, VType, CrDr, VDate, CASE WHEN UPPER(TRIM(CrDr)) = 'CR' THEN "
                "-Balance ELSE Balance END AS Due, DueDays, 0 AS Kind FROM LedBalanceDet "
                "UNION ALL %3 UNION ALL %4 UNION ALL %6) x JOIN AccountLedger l ON l.LedCode = x.LedCode "
                "WHERE x.Due > 0 AND l.HeadCode NOT IN (%5)")
                .arg(work, kBills, documents(true), documents(false), inHeads(cash), onAccount),
            values);
    }

    // The cheques received or issued on bank vouchers that the bank has
    // neither cleared nor returned (card payments of invoices are no
    // cheques), with their records: their party, amount, number, date and
    // remarks; the record's remark names the voucher it stood on.
    void gatherCheques(Connection& conn, const QString& work) {
        const QString open = QStringLiteral(
            "d.ChqStatus = 0 AND TRIM(IFNULL(d.ChqNo, '')) <> '' AND NOT EXISTS (SELECT 1 FROM BouncedCheques x "
            "WHERE x.PDCCode = d.PDCCode AND x.SlNo = d.SlNo AND x.ChqNo = d.ChqNo) AND NOT (p.TransType = 'BR' AND "
            "EXISTS (SELECT 1 FROM Payments y WHERE y.Mode = 'CC' AND y.BRNo = p.VNo))");
        executeStrict(conn,
                      QStringLiteral("INSERT INTO %1%2 (PDCCode, SlNo, LedCode, Amount, ChqCode, ChqNo, ChqDate, "
                                     "Narration, Remark) SELECT d.PDCCode, d.SlNo, d.LedCode, d.Amount, d.ChqCode, "
                                     "d.ChqNo, d.ChqDate, d.Narration, d.Remark FROM PDChequeDetail d JOIN PDCheques p "
                                     "ON p.PDCCode = d.PDCCode WHERE %3")
                          .arg(work, kChequeLines, open));
        executeStrict(conn,
                      QStringLiteral("INSERT INTO %1%2 (PDCCode, TransType, BankAccount, Comments, Remark) SELECT "
                                     "p.PDCCode, p.TransType, p.BankAccount, p.Comments, CONCAT('By Year End Routine: ', "
                                     "p.TransType, ' ', p.VNo) FROM "
                                     "PDCheques p WHERE EXISTS (SELECT 1 FROM %1%3 c WHERE c.PDCCode = p.PDCCode)")
                          .arg(work, kChequeRecords, kChequeLines));
    }

    // One opening entry per ledger of the balance-sheet side with a balance,
    // numbered by the ledger's place among all ledgers, and one for each code
    // that names no ledger, after them; the running balances are restated
    // from the lines after.
    void openingEntries(Money result) {
        const QList<qint16> profitAndLoss = clsAccount(*conn_).headTree(28);
        const QString remark = QStringLiteral("By Year End Routine Done on ") + formatDate(c_.closingDate);
        QVariantList params = heads(profitAndLoss);
        params << (-result).toSql();
        LedgerLines lines({QStringLiteral("Narration"), QStringLiteral("Comment"), QStringLiteral("Remark")});
        const QVariantList extra{QStringLiteral("Opening Balance "), QStringLiteral(" "), remark};
        conn_->streamRows(
            QStringLiteral(
                "SELECT x.LedCode, ROW_NUMBER() OVER (ORDER BY x.Orphan, x.LedCode) AS Pos, x.Bal FROM ("
                "SELECT l.LedCode, 0 AS Orphan, CASE WHEN l.HeadCode IN (%1) THEN 0 ELSE IFNULL(s.Balance, 0) + "
                "CASE WHEN l.LedCode = 'CF' THEN CAST(? AS DECIMAL(18,4)) ELSE 0 END END AS Bal "
                "FROM AccountLedger l LEFT JOIN %2 s ON s.LedCode = l.LedCode "
                "UNION ALL SELECT s.LedCode, 1, s.Balance FROM %2 s WHERE NOT EXISTS (SELECT 1 FROM AccountLedger l "
                "WHERE l.LedCode = s.LedCode)) x ORDER BY Pos")
                .arg(inHeads(profitAndLoss), kLedgerSums),
            params, [](const QStringList&, int) {},
            [&](QVector<QVariant>&& row) {
                OpeningBalanceRows::add(lines, row[1].toInt(), c_.openingDate(), 1, row[0].toString(),
                                        Money::fromVariant(row[2]), extra, false);
            });
        lines.write(*conn_);
    }

    // The bills still due as the new year's opening bills, and the cheques not
    // yet banked as its cheque records, entered on its first day under no
    // voucher (number 0), so that no voucher of the new year meets them.
    void openingBillsAndCheques() {
        exec(QStringLiteral("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, "
                            "Balance, DueDays) SELECT LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, "
                            "Balance, DueDays FROM ") +
             kBills);
        exec(QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments, Remark) "
                            "SELECT PDCCode, 0, ?, TransType, BankAccount, Comments, Remark FROM ") +
                 kChequeRecords,
             {c_.openingDate()});
        exec(QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, ChqCode, ChqNo, "
                            "ChqDate, ChqStatus, Narration, Remark) SELECT PDCCode, SlNo, LedCode, Amount, '', '', "
                            "ChqCode, ChqNo, ChqDate, 0, Narration, Remark FROM ") +
             kChequeLines);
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

QString waitingBillsRefusal(Connection& conn) {
    return conn.scalar(QStringLiteral("SELECT 1 FROM countersales LIMIT 1")).isNull() ? QString() : kWaitingBills;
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
    if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty()) return refusal;
    return waitingBillsRefusal(conn);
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
                       "AND %3")
            .arg(Connection::quoteIdentifier(ledgerLines), LedgerSql::placeholders(tree.size()), countedTypesSql(QStringLiteral("g.VType"))),
        heads(tree)));
}

Outcome YearEnd::fnRunYearEnd(Connection& company, const QString& typedName, const Closing& closing,
                              const Progress& progress) {
    const QString name = typedName.trimmed();
    if (invalidYearName(name)) return Outcome::failure(kInvalidName, kTitle);
    if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty())
        return Outcome::failure(refusal, kTitle);
    QString stage = kStageCopy;
    try {
        checkBuiltIns(company);
        if (const QString refusal = waitingBillsRefusal(company); !refusal.isEmpty())
            return Outcome::failure(refusal, kTitle);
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
                        [&] { gathered = carry.gather(company, work); });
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
        if (invalidYearName(name)) return Outcome::failure(kInvalidName, kTitle);
        if (const QString refusal = closingDateRefusal(closing); !refusal.isEmpty())
            return Outcome::failure(refusal, kTitle);
        if (const QString refusal = waitingBillsRefusal(company); !refusal.isEmpty())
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
                const Gathered gathered = carry.gather(company, QString());
                CarryForward::clearClosingYear(company, closing.company);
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
