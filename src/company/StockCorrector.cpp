#include "company/StockCorrector.h"

#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/stock/MovedQuantity.h"

namespace {

// A line's base units as its kind's save moved them.
QString moved(const char* type) { return MovedQuantity::of(QString::fromLatin1(type)); }

const QString kLive = QStringLiteral(" AND m.Cancelled = 0");
// An invoice not made from a delivery note (whose issue moved the stock); a
// return keeps the number of its invoice there and moves stock whatever it holds.
const QString kNotFromNote = QStringLiteral(" AND m.Cancelled = 0 AND IFNULL(m.RefNo, 0) = 0");
// Not made from a material receipt (FVNo starting with its number).
const QString kNotFromReceipt =
    QStringLiteral(" AND m.Cancelled = 0 AND NOT (TRIM(IFNULL(m.FVNo, '')) REGEXP '^[0-9]*[1-9]')");
const QString kOwnDepot = QStringLiteral("IFNULL(m.dcode, ?)");

// A line's stock moved on its own InvDate where it keeps one (counter bills
// and the "CS" lines posted from them, on the bill's day), else on its
// document's date; a waiting bill saved before bills kept their date counts today.
QString selectOf(const StockCorrector::Member& m) {
    if (m.types.isEmpty())
        return QStringLiteral("SELECT IFNULL(c.InvDate, CAST(? AS DATE)) AS InvDate, TRIM(c.PCode) AS PCode, "
                              "TRIM(c.BatchCode) AS BatchCode, ? AS dcode, "
                              "ROUND((IFNULL(c.Qty, 0) + IFNULL(c.FreeQty, 0)) * IFNULL(c.CF, 1), 3) AS q "
                              "FROM countersales c");
    return QStringLiteral("SELECT IFNULL(d.InvDate, m.TransDate) AS InvDate, TRIM(d.PCode) AS PCode, "
                          "TRIM(d.BatchCode) AS BatchCode, "
                          "%1 AS dcode, %2 AS q FROM TransactionMaster m JOIN TransactionDetail d ON d.Code = m.Code "
                          "WHERE m.TransType IN (%3)%4")
        .arg(m.depot, m.quantity, m.types, m.condition);
}

}  // namespace

const QList<StockCorrector::Member>& StockCorrector::members() {
    static const QList<Member> table{
        {QStringLiteral("sbRebuildOS"), QStringLiteral("'OS'"), moved("OS"), QString(), QStringLiteral("OS"),
         kOwnDepot},
        {QStringLiteral("sbRebuildPI"), QStringLiteral("'PI'"), moved("PI"), kNotFromReceipt,
         QStringLiteral("Purchase"), kOwnDepot},
        {QStringLiteral("sbRebuildPR"), QStringLiteral("'PR'"), moved("PR"), kLive, QStringLiteral("PR"),
         kOwnDepot},
        {QStringLiteral("sbRebuildSR"), QStringLiteral("'SR'"), moved("SR"), kLive, QStringLiteral("SR"),
         kOwnDepot},
        {QStringLiteral("sbRebuildDN"), QStringLiteral("'DN'"), moved("DN"), kLive, QStringLiteral("Sales"),
         kOwnDepot},
        {QStringLiteral("sbRebuildSI"), QStringLiteral("'SI'"), moved("SI"), kNotFromNote,
         QStringLiteral("Sales"), kOwnDepot},
        {QStringLiteral("sbRebuildCS"), QStringLiteral("'CS'"), moved("CS"), kLive, QStringLiteral("Sales"),
         kOwnDepot},
        {QStringLiteral("sbRebuildCounterBills"), QString(), QString(), QString(), QStringLiteral("Sales"),
         QString()},
        {QStringLiteral("sbRebuildMR"), QStringLiteral("'MR'"), moved("MR"), kLive,
         QStringLiteral("Purchase"), kOwnDepot},
        {QStringLiteral("sbRebuildEX"), QStringLiteral("'EX'"), moved("EX"), kLive, QStringLiteral("EX"),
         kOwnDepot},
        {QStringLiteral("sbRebuildSH"), QStringLiteral("'SH'"), moved("SH"), kLive, QStringLiteral("SH"),
         kOwnDepot},
        {QStringLiteral("sbRebuildDG"), QStringLiteral("'DG'"), moved("DG"), kLive, QStringLiteral("DMG"),
         kOwnDepot},
        {QStringLiteral("sbRebuildIR"), QStringLiteral("'IR'"), moved("IR"), kLive,
         QStringLiteral("IReceipt"), kOwnDepot},
        {QStringLiteral("sbRebuildSTIn"), QStringLiteral("'ST'"), moved("ST"), kLive,
         QStringLiteral("IReceipt"), kOwnDepot},
        {QStringLiteral("sbRebuildII"), QStringLiteral("'II'"), moved("II"), kLive, QStringLiteral("IIssue"),
         kOwnDepot},
        // The source depot of a transfer is kept as text in FVNo.
        {QStringLiteral("sbRebuildSTOut"), QStringLiteral("'ST'"), moved("ST"),
         QStringLiteral(" AND m.Cancelled = 0 AND TRIM(m.FVNo) REGEXP '^[0-9]+$'"), QStringLiteral("IIssue"),
         QStringLiteral("CAST(TRIM(m.FVNo) AS SIGNED)")},
    };
    return table;
}

Outcome StockCorrector::sbStockCorrector(Connection& conn, qint16 defaultDepot, const QDate& today,
                                         const std::function<void(int, int)>& progress) {
    QStringList columns;
    for (const Member& m : members())
        if (!columns.contains(m.column)) columns << m.column;
    const int steps = int(columns.size()) + 1;
    const Outcome out = saveInTransaction(conn, [&] {
        executeStrict(conn, QStringLiteral("DELETE FROM Inventory"));
        if (progress) progress(1, steps);
        int done = 1;
        for (const QString& column : columns) {
            QStringList selects;
            QVariantList params;
            for (const Member& m : members()) {
                if (m.column != column) continue;
                selects << selectOf(m);
                if (m.types.isEmpty())
                    params << today << int(defaultDepot);
                else if (m.depot.contains(QLatin1Char('?')))
                    params << int(defaultDepot);
            }
            executeStrict(conn,
                          QStringLiteral("INSERT INTO Inventory (InvDate, PCode, BatchCode, dcode, %1) "
                                         "SELECT x.InvDate, x.PCode, x.BatchCode, x.dcode, SUM(x.q) FROM (%2) x "
                                         "GROUP BY x.InvDate, x.PCode, x.BatchCode, x.dcode "
                                         "ON DUPLICATE KEY UPDATE %1 = %1 + VALUES(%1)")
                              .arg(column, selects.join(QStringLiteral(" UNION ALL "))),
                          params);
            if (progress) progress(++done, steps);
        }
    });
    if (out.ok()) return out;
    return Outcome::failure(QStringLiteral("The stock could not be corrected; Inventory is as it was.\n") +
                                out.message(),
                            QStringLiteral("Database Maintenance Wizard"));
}
