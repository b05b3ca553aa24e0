#include "reports/TransactionAnalysis.h"

#include "core/db/Connection.h"
#include "core/db/Outcome.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/MovedQuantity.h"
#include "core/stock/StockRows.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "reports/ReportCells.h"

#include <QStringList>
#include <QVariantList>

namespace TransactionAnalysis {

namespace {

using namespace RegisterRows;
using ReportCells::cell;

// The types a closing stock is valued against, a transfer at its receiving depot.
const QString kValuedTypes = QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX', 'ST'");

constexpr int kIns = EX + 1;  // OS to EX come in, SI to DMG go out

// The products of the choice as a condition on the product (alias p).
struct Choice {
    QString condition;
    QVariantList values;
};

Choice choiceOf(const Criteria& c) {
    Choice out;
    switch (c.products) {
    case Criteria::Products::One:
        out.condition = QStringLiteral("p.pCode = ?");
        out.values << c.code;
        break;
    case Criteria::Products::Group:
        out.condition = QStringLiteral("p.GpCode = ?");
        out.values << c.code;
        break;
    case Criteria::Products::All:
        out.condition = QStringLiteral("EXISTS (SELECT 1 FROM productgroup pg WHERE pg.GpCode = p.GpCode)");
        break;
    }
    if (c.manufacturer) {
        out.condition += QStringLiteral(" AND p.manfcode = ?");
        out.values << *c.manufacturer;
    }
    return out;
}

// Each line of the depot's documents up to the period's end: its base units,
// its charged amount, whether it lies before the period, the column its
// document counts in by its own depot and, for a transfer sent from the
// depot, II. The lines are read product by product in key order, so the
// server sums each product's lines as it reaches them rather than gathering
// 100,000 products' sums in a temporary table; the sums come as text columns
// (the same exact text, without the driver's try of each as a double).
QString movementSql(const QString& productCondition) {
    return QStringLiteral(
               "SELECT x.PCode, "
               "CAST(SUM(CASE WHEN x.Early THEN x.Q * %4 END) AS CHAR) AS OpenQ, "
               "CAST(SUM(CASE WHEN x.Early THEN x.A * %4 END) AS CHAR) AS OpenA%2 "
               "FROM (SELECT p.pCode AS PCode, m.TransDate < ? AS Early, %1 AS Q, d.Qty * d.Rate AS A, "
               "CASE WHEN m.dcode = ? THEN CASE "
               "WHEN m.TransType = 'OS' THEN 0 "
               "WHEN m.TransType = 'PI' AND IFNULL(m.FVNo, 0) = 0 THEN 1 "
               "WHEN m.TransType = 'MR' THEN 2 "
               "WHEN m.TransType IN ('IR', 'ST') THEN 3 "
               "WHEN m.TransType = 'SR' THEN 4 "
               "WHEN m.TransType = 'EX' THEN 5 "
               "WHEN m.TransType IN ('SI', 'CS') AND IFNULL(m.RefNo, 0) = 0 THEN 6 "
               "WHEN m.TransType = 'DN' THEN 7 "
               "WHEN m.TransType = 'II' THEN 8 "
               "WHEN m.TransType = 'PR' THEN 9 "
               "WHEN m.TransType = 'SH' THEN 10 "
               "WHEN m.TransType = 'DG' THEN 11 END END AS Col, "
               "CASE WHEN m.TransType = 'ST' AND m.FVNo = ? THEN 1 END AS Sent "
               "FROM Product p FORCE INDEX (PRIMARY) STRAIGHT_JOIN TransactionDetail d ON d.PCode = p.pCode "
               "STRAIGHT_JOIN TransactionMaster m ON m.Code = d.Code "
               "WHERE m.Cancelled = 0 AND m.TransDate <= ? AND (m.dcode = ? OR (m.TransType = 'ST' AND m.FVNo = ?)) "
               "AND %3) x "
               "WHERE x.Col IS NOT NULL OR x.Sent IS NOT NULL GROUP BY x.PCode")
        .arg(MovedQuantity::sql(),
             [] {
                 QString columns;
                 for (int k = 0; k < kColumns; ++k) {
                     const QString in = k == II ? QStringLiteral("(x.Col = %1 OR x.Sent IS NOT NULL)").arg(k)
                                                : QStringLiteral("x.Col = %1").arg(k);
                     columns += QStringLiteral(", CAST(SUM(CASE WHEN NOT x.Early AND %1 THEN x.Q END) AS CHAR) AS Q%2, "
                                               "CAST(SUM(CASE WHEN NOT x.Early AND %1 THEN x.A END) AS CHAR) AS A%2")
                                    .arg(in)
                                    .arg(k);
                 }
                 return columns;
             }(),
             productCondition,
             // +1 for a line that comes in, -1 for one that goes out (a
             // transfer within the depot both).
             QStringLiteral("((IFNULL(x.Col, 99) < %1) - (IFNULL(x.Col, -1) >= %1) - (x.Sent IS NOT NULL))")
                 .arg(kIns));
}

QString quantities(const Figures& f) {
    QStringList cells;
    for (const Quantity& q : f.qty) cells << plain(q);
    cells << plain(f.closingQty());
    return cells.join(QLatin1Char('|'));
}

QString amounts(const Figures& f) {
    QStringList cells;
    for (const Money& a : f.amount) cells << amount(a);
    cells << amount(f.closingValue);
    return cells.join(QLatin1Char('|'));
}

void showError(const std::exception& e) { Outcome::failure(e, kProductName, MsgBox::Information).show(); }

}  // namespace

Quantity Figures::closingQty() const {
    Quantity q;
    for (int k = 0; k < kColumns; ++k) {
        if (k < kIns) q += qty[k];
        else q -= qty[k];
    }
    return q;
}

QList<Product> products(Connection& conn, const Criteria& c) {
    const Choice choice = choiceOf(c);
    QString sql;
    if (c.products == Criteria::Products::All) {
        sql = QStringLiteral("SELECT p.pCode, p.pName, g.GpName FROM product p JOIN productgroup g ON g.GpCode = p.GpCode");
        if (c.manufacturer) sql += QStringLiteral(" WHERE p.manfcode = ?");
        sql += QStringLiteral(" GROUP BY g.GpCode, p.pCode, p.pName, g.GpName ORDER BY g.GpName, p.pName, p.pCode");
    } else {
        sql = QStringLiteral("SELECT p.pCode, p.pName, NULL AS GpName FROM product p WHERE ") + choice.condition +
              QStringLiteral(" ORDER BY p.pCode");
    }
    QList<Product> out;
    const QVariantList values = c.products == Criteria::Products::All
                                    ? (c.manufacturer ? QVariantList{*c.manufacturer} : QVariantList{})
                                    : choice.values;
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        out.append({row[0].toString(), row[1].toString(), row[2].toString()});
    });
    return out;
}

QHash<QString, Figures> figures(Connection& conn, const Criteria& c) {
    const Choice choice = choiceOf(c);
    const QString depotText = QString::number(c.depot);
    QVariantList values{c.from, int(c.depot), depotText, c.to, int(c.depot), depotText};
    values += choice.values;

    QHash<QString, Figures> out;
    conn.streamRows(movementSql(choice.condition), values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        Figures& f = out[row[0].toString()];
        for (int k = 0; k < kColumns; ++k) {
            f.qty[k] = Quantity::fromVariant(row[3 + 2 * k]);
            f.amount[k] = Money::fromVariant(row[4 + 2 * k]);
        }
        f.qty[OS] += Quantity::fromVariant(row[1]);
        f.amount[OS] += Money::fromVariant(row[2]);
    });

    // The closing values, every listed product's batches in one query.
    StockValuation::Query q;
    q.stockOn = c.to;
    q.depot = c.depot;
    q.receiptTypes = kValuedTypes;
    q.receiptsFrom = c.valuedFrom;
    q.receiptsTo = c.to;
    q.condition = choice.condition;
    q.values = choice.values;
    q.withBatchRow = true;
    q.manyProducts = c.products == Criteria::Products::All;
    StockValuation::stream(conn, q, [&](const StockValuation::Batch& b) {
        const auto it = out.find(b.productCode);
        if (it != out.end()) it->closingValue += b.value;
    });
    for (Figures& f : out)
        if (!f.closingQty().isPositive()) f.closingValue = Money();
    return out;
}

std::optional<RegisterReport> build(Connection& conn, const Criteria& c) {
    const QList<Product> listed = products(conn, c);
    if (listed.isEmpty()) return std::nullopt;
    const QHash<QString, Figures> all = figures(conn, c);

    const bool one = c.products == Criteria::Products::One;
    RegisterReport out;
    BookLayout& l = out.layout;
    l.reportId = 129;
    l.textWidth = one ? 0 : 35;
    l.head.nameAlign = 0;
    l.head.addressAlign = 0;
    l.head.addressSize = 0;
    l.captionSize = 0;
    l.title = c.title;
    l.blankPageHeader = true;
    l.captions = QStringLiteral("|Product|OS|PI|MR|IR|SR|EX|SI|DN|II|PR|SH|DMG|Closing");
    if (one) l.widths = QStringLiteral("|1500|850|850|850|850|850|850|850|1000|850|850|850|850|1000");
    else l.widths = QStringLiteral("|1500|750|750|750|750|750|750|1000|750|750|750|750|750|1500");
    l.alignments = QStringLiteral("|1|7|7|7|7|7|7|7|7|7|7|7|7|7");
    l.paperWidth = c.products == Criteria::Products::All ? 13000 : 15000;
    l.paperHeight = 8000;

    Figures totals;
    bool firstGroup = true;
    QString group;
    const Figures none;
    for (const Product& p : listed) {
        if (c.products == Criteria::Products::All && (firstGroup || p.group != group)) {
            firstGroup = false;
            group = p.group;
            out.rows << row(QString());
            BookRow title = row(cell(p.group) + QStringLiteral("||||||||||||||"), kTan, true);
            title.merge = true;
            out.rows << title;
        }
        const auto it = all.constFind(p.code);
        const Figures& f = it == all.constEnd() ? none : *it;
        out.rows << row(QStringLiteral("|") + cell(p.name) + QStringLiteral("|") + quantities(f));
        out.rows << row(QStringLiteral("||") + amounts(f));
        for (int k = 0; k < kColumns; ++k) {
            totals.qty[k] += f.qty[k];
            totals.amount[k] += f.amount[k];
        }
        totals.closingValue += f.closingValue;
    }
    if (!one) {
        out.rows << row(QStringLiteral("|Total Quantity|") + quantities(totals), kBeige, true);
        out.rows << row(QStringLiteral("|Grand Amount|") + amounts(totals), kTan, true);
    }
    return out;
}

Money ProdNStockValue(Connection& conn, const QString& productCode, const QDate& from, const QDate& to, qint16 depot) {
    try {
        Money total;
        Recordset batches = conn.openRecordset(
            QStringLiteral("SELECT PCode, BatchCode, Stock FROM productbatch WHERE PCode = ?"), {productCode});
        for (; !batches.eof(); batches.moveNext()) {
            const QString batch = batches.text(QStringLiteral("BatchCode"));
            const QVariant sums = conn.scalar(
                QStringLiteral("SELECT SUM(") + StockRows::balanceTerm(QStringLiteral("i")) +
                    QStringLiteral(") FROM Inventory i WHERE i.PCode = ? AND i.BatchCode = ? AND i.InvDate <= ? "
                                   "AND i.dcode = ?"),
                {productCode, batch, to, int(depot)});
            Quantity stock = Quantity::fromVariant(sums);
            total += ProdNBatchStockValue(conn, productCode, batch, from, to, stock, depot);
        }
        return total;
    } catch (const std::exception& e) {
        showError(e);
        return Money();
    }
}

Money ProdNBatchStockValue(Connection& conn, const QString& productCode, const QString& batchCode, const QDate& from,
                           const QDate& to, Quantity& closingStock, qint16 depot) {
    return GiveBatchStockOnInDepot(conn, from, productCode, batchCode, to, depot, closingStock);
}

}  // namespace TransactionAnalysis
