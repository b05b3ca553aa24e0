#include "core/stock/StockRows.h"

#include "core/db/Connection.h"
#include "core/stock/NearExpiry.h"

#include <QStringList>

namespace StockRows {

namespace {

QString having(Sign sign) {
    switch (sign) {
    case Sign::Any: break;
    case Sign::ZeroOrMore: return QStringLiteral(" HAVING Stock >= 0");
    case Sign::AboveZero: return QStringLiteral(" HAVING Stock > 0");
    case Sign::BelowZero: return QStringLiteral(" HAVING Stock < 0");
    }
    return QString();
}

// The Inventory rows grouped per product (or per product and batch), the
// as-on date, depot and product conditions applied to the rows.
QString grouped(const Query& q, bool perBatch, const QString& havingText, QVariantList& values) {
    QString sql = QStringLiteral("SELECT i.PCode, ") + (perBatch ? QStringLiteral("i.BatchCode, ") : QString()) +
                  QStringLiteral("SUM(") + balanceTerm(QStringLiteral("i")) + QStringLiteral(") AS Stock FROM Inventory i");
    if (!q.productCondition.isEmpty()) sql += QStringLiteral(" JOIN Product p ON p.pCode = i.PCode");
    sql += QStringLiteral(" WHERE 1 = 1");
    if (q.asOn) {
        sql += QStringLiteral(" AND i.InvDate <= ?");
        values << *q.asOn;
    }
    if (q.depot) {
        sql += QStringLiteral(" AND i.dcode = ?");
        values << int(*q.depot);
    }
    if (!q.productCondition.isEmpty()) {
        sql += QStringLiteral(" AND (") + q.productCondition + QLatin1Char(')');
        values << q.values;
    }
    sql += perBatch ? QStringLiteral(" GROUP BY i.PCode, i.BatchCode") : QStringLiteral(" GROUP BY i.PCode");
    return sql + havingText;
}

QString orderBy(const Query& q) {
    QStringList keys;
    switch (q.order) {
    case Order::Code: break;
    case Order::NameThenCode: keys << QStringLiteral("p.pName"); break;
    case Order::Manufacturer:
        keys << QStringLiteral("(m.ManfCode IS NULL)") << QStringLiteral("m.ManfName") << QStringLiteral("m.ManfCode");
        break;
    case Order::Distributor:
        keys << QStringLiteral("(dl.DistCode IS NULL)") << QStringLiteral("dl.DistName")
             << QStringLiteral("dl.DistCode");
        break;
    }
    keys << QStringLiteral("p.pCode");
    if (q.per == Per::Batch) {
        if (q.batchOrder == BatchOrder::ExpiryThenBatch) keys << QStringLiteral("b.expirydate") << QStringLiteral("b.batchcode");
        else keys << QStringLiteral("b.batchcode") << QStringLiteral("b.expirydate");
    }
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

// Column positions of the outer select.
enum Col { kCode, kName, kGroup, kGroupName, kGroupFound, kShelfName, kShelfFound, kManf, kManfName, kManfFound,
           kMin, kReorder, kMax, kStock, kExtra };

}  // namespace

QString balanceTerm(const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    return QStringLiteral("(%1OS + %1Purchase + %1SR + %1EX + %1IReceipt - %1Sales - %1PR - %1SH - %1DMG - %1IIssue)")
        .arg(a);
}

void stream(Connection& conn, const Query& q, const std::function<void(Row&&)>& onRow) {
    const bool perBatch = q.per == Per::Batch;
    const bool near = !perBatch && q.nearExpiryLimit;
    const bool distributors = q.order == Order::Distributor;
    QVariantList values;
    QString sql = QStringLiteral(
        "SELECT q.PCode, p.pName, p.GpCode, g.GpName, g.GpCode IS NOT NULL, s.ShelfDesc, s.ShelfCode IS NOT NULL, "
        "p.manfcode, m.ManfName, m.ManfCode IS NOT NULL, COALESCE(p.minLmt, 0), COALESCE(p.ReOrdLmt, 0), "
        "COALESCE(p.maxlmt, 0), q.Stock");
    if (perBatch) sql += QStringLiteral(", q.BatchCode, b.expirydate, b.status");
    if (near) {
        sql += QStringLiteral(", q.Near, EXISTS (SELECT 1 FROM ProductBatch nb WHERE nb.pcode = q.PCode AND ") +
               NearExpiry::batchCondition(QStringLiteral("nb")) + QLatin1Char(')');
        values << *q.nearExpiryLimit;
    }
    if (distributors) sql += QStringLiteral(", dl.DistCode, dl.DistName");
    sql += QStringLiteral(" FROM (");
    if (near) {
        sql += QStringLiteral("SELECT t.PCode, SUM(t.Stock) AS Stock, SUM(CASE WHEN ") +
               NearExpiry::batchCondition(QStringLiteral("b")) +
               QStringLiteral(" THEN t.Stock ELSE 0 END) AS Near FROM (");
        values << *q.nearExpiryLimit;
        sql += grouped(q, true, QString(), values);
        sql += QStringLiteral(") t LEFT JOIN ProductBatch b ON b.pcode = t.PCode AND b.batchcode = t.BatchCode "
                              "GROUP BY t.PCode") +
               having(q.sign);
    } else {
        sql += grouped(q, perBatch, having(q.sign), values);
    }
    sql += QStringLiteral(") q JOIN Product p ON p.pCode = q.PCode");
    if (perBatch) sql += QStringLiteral(" JOIN ProductBatch b ON b.pcode = q.PCode AND b.batchcode = q.BatchCode");
    sql += QStringLiteral(" LEFT JOIN ProductGroup g ON g.GpCode = p.GpCode"
                          " LEFT JOIN ShelfDetails s ON s.ShelfCode = p.shelfcode"
                          " LEFT JOIN Manufacturer m ON m.ManfCode = p.manfcode");
    // Each distributor that sells the product once, links and codes compared by the server.
    if (distributors)
        sql += QStringLiteral(
            " LEFT JOIN (SELECT DISTINCT pd.pcode, d.DistCode, d.DistName FROM ProductDistributor pd "
            "JOIN Distributor d ON d.DistCode = pd.distcode) dl ON dl.pcode = q.PCode");
    sql += orderBy(q);

    const auto optionalText = [](const QVariant& v, const QVariant& found) {
        return found.toInt() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& v) {
        Row r;
        r.code = v[kCode].toString();
        r.name = v[kName].toString();
        r.groupCode = v[kGroup].toString();
        r.groupName = optionalText(v[kGroupName], v[kGroupFound]);
        r.shelfName = optionalText(v[kShelfName], v[kShelfFound]);
        r.manufacturerCode = v[kManf].toString();
        r.manufacturerName = optionalText(v[kManfName], v[kManfFound]);
        r.minimum = Quantity::fromVariant(v[kMin]);
        r.reorder = Quantity::fromVariant(v[kReorder]);
        r.maximum = Quantity::fromVariant(v[kMax]);
        r.stock = Quantity::fromVariant(v[kStock]);
        int c = kExtra;
        if (perBatch) {
            r.batch = v[c++].toString();
            r.expiry = v[c++].toDate();
            r.status = v[c++];
        }
        if (near) {
            const Quantity stock = Quantity::fromVariant(v[c++]);
            if (v[c++].toInt()) r.nearExpiry = stock;
        }
        if (distributors) {
            if (!v[c].isNull()) r.distributorName = v[c + 1].toString();
            r.distributorCode = v[c].toString();
        }
        onRow(std::move(r));
    });
}

QList<Row> read(Connection& conn, const Query& query) {
    QList<Row> rows;
    stream(conn, query, [&](Row&& r) { rows.append(std::move(r)); });
    return rows;
}

bool anyMovement(Connection& conn) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM Inventory i JOIN Product p ON p.pCode = i.PCode LIMIT 1")).isNull();
}

}  // namespace StockRows
