#include "reports/ProductListings.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Conversions.h"

using namespace StockReportRows;

namespace {

// "Yes" when the status is `yes`, "No" when it is the other of 0 and 1,
// empty for any other status or none.
QString flag(const QVariant& status, int yes) {
    if (status.isNull()) return QString();
    bool ok = false;
    const int s = status.toInt(&ok);
    if (!ok || (s != 0 && s != 1)) return QString();
    return s == yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString twoPlaces(const QVariant& v) { return Money::fromVariant(v).toString(2); }

}  // namespace

namespace BatchDetails {

StockReport build(Connection& conn, const Criteria& c) {
    StockReport r;
    r.layout = layout(87, QStringLiteral("Batchwise Details of Products"),
                      QStringLiteral("Batch Code|Expiry Date|Purchase Rate|Sales Rate|Sales Rate2|PTR/PTS|MRP|Packing|Banned"),
                      QStringLiteral("1500|1500|1000|1000|1000|1000|1000|1500|800"), QStringLiteral("1|1|7|7|7|7|7|1|1"),
                      15800, 8000);
    SqlWhere w;
    w << c.filters.chosenProduct(QStringLiteral("p"));
    if (c.expiry != Expiry::All)
        w << SqlCondition{c.expiry == Expiry::Expired ? QStringLiteral("b.expirydate < ?") : QStringLiteral("b.expirydate >= ?"),
                          {c.today}};
    for (Status s : {c.status, c.presence})
        if (s != Status::All) w << SqlCondition{QStringLiteral("b.status = ?"), {s == Status::Banned ? 0 : 1}};
    const QString sql = QStringLiteral(
                            "SELECT g.GpName, p.pName, b.batchcode, b.expirydate, b.purrate, b.salesrate, b.salesrate2, "
                            "b.PTR, b.MRP, b.Packing, CASE WHEN b.status = 0 THEN 'Yes' ELSE 'No' END FROM ProductBatch b "
                            "JOIN Product p ON p.pCode = b.pcode JOIN ProductGroup g ON g.GpCode = p.GpCode %1 "
                            "ORDER BY g.GpName, p.pName, b.batchcode")
                            .arg(w.whereText());
    QString group, product;
    bool first = true;
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        const QString g = row[0].toString(), p = row[1].toString();
        if (first || g != group)
            r.rows << styled({QStringLiteral("Group: ") + g}, kKhaki, true, true);
        if (first || p != product)
            r.rows << styled({QStringLiteral("Product: ") + p}, kKhaki, false, true);
        first = false;
        group = g;
        product = p;
        r.rows << plain({text(row[2]), row[3].isNull() ? QString() : formatMonth(row[3].toDate()), twoPlaces(row[4]),
                         twoPlaces(row[5]), twoPlaces(row[6]), twoPlaces(row[7]), twoPlaces(row[8]), text(row[9]),
                         row[10].toString()});
    });
    return r;
}

}  // namespace BatchDetails

namespace ProductMaster {

namespace {

const QString kBatchColumns = QStringLiteral(
    "b.batchcode, b.expirydate, b.purrate, b.salesrate, b.status");

// The six cells of a batch from the columns above at `at`.
QStringList batchCells(const QVector<QVariant>& row, int at) {
    return {text(row[at]), row[at + 1].isNull() ? QString() : date(row[at + 1].toDate()),
            amount(Money::fromVariant(row[at + 2])), amount(Money::fromVariant(row[at + 3])), flag(row[at + 4], 1),
            flag(row[at + 4], 0)};
}

QStringList padded(QStringList cells) {
    while (cells.size() < 8) cells << QString();
    return cells;
}

}  // namespace

StockReport build(Connection& conn, const Criteria& c) {
    StockReport r;
    const QString on = QStringLiteral(" as on ") + date(c.today);
    QString of;
    switch (c.way) {
    case Way::All: of = QStringLiteral("all Products"); break;
    case Way::Group: of = QStringLiteral("Products for the Group ") + c.groupName; break;
    case Way::Single: of = c.productName; break;
    }
    // The group's list has captions of its own; the whole list a wider code column.
    r.layout = layout(401, QStringLiteral("Product Master Report of ") + of + on,
                      c.way == Way::Group
                          ? QStringLiteral("PCode|Product Name|Batch Code|Expiry Date|P.Rate|S.Rate|Existing|Banned")
                          : QStringLiteral("PCode|Product Name |Batch Code|Expiry Date|P. Rate|S. Rate|Existing|Banned"),
                      (c.way == Way::All ? QStringLiteral("1200") : QStringLiteral("1000")) +
                          QStringLiteral("|2500|1000|1200|1000|1000|1000|1000"),
                      QStringLiteral("1|1|1|1|7|7|1|1"), 10500, 8000);
    r.layout.textWidth = 60;

    // Rows: 0 GpCode, 1 GpName, 2 pCode, 3 pName, then the batch columns (null without batches).
    SqlWhere where;
    where << c.filters.chosenProduct(QStringLiteral("p"));
    const QString sql =
        QStringLiteral("SELECT g.GpCode, g.GpName, p.pCode, p.pName, %1 FROM Product p %2 ProductGroup g ON g.GpCode = "
                       "p.GpCode LEFT JOIN ProductBatch b ON b.pcode = p.pCode %3 ORDER BY g.GpName, g.GpCode, p.pCode, "
                       "b.batchcode")
            .arg(kBatchColumns, c.way == Way::Single ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"),
                 where.whereText());
    QString group, product;
    bool first = true;
    conn.streamRows(sql, where.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        const QString g = row[0].toString(), code = row[2].toString(), name = row[3].toString();
        const bool newGroup = first || g != group, newProduct = first || newGroup || code != product;
        const bool hasBatch = !row[4].isNull();
        if (newGroup) {
            if (!first && c.way == Way::All) r.rows << blank();
            if (c.way == Way::All)
                r.rows << styled(padded({QStringLiteral("Group Name: "), row[1].toString()}), 0, true, false, 1);
            else if (c.way == Way::Group)
                r.rows << styled(padded({row[1].toString()}), 0, true, false, 1);
            else
                r.rows << blank();
        }
        first = false;
        group = g;
        product = code;
        if (c.way == Way::All) {
            if (newProduct) r.rows << styled(padded({code, name}), kLightBlue, false);
            if (hasBatch) r.rows << plain(QStringList{QString(), QString()} + batchCells(row, 4));
        } else if (hasBatch) {
            r.rows << plain(QStringList{code, name} + batchCells(row, 4));
        } else {
            r.rows << plain(padded({code, name}));
        }
    });
    if (!first && c.way != Way::Single) r.rows << blank();
    return r;
}

}  // namespace ProductMaster

namespace MedicineLocation {

StockReport build(Connection& conn, const Criteria& c) {
    struct Kind {
        qint16 id;
        const char* title;
        const char* captions;
        const char* widths;
        qint16 paperWidth;
        const char* sql;
    };
    static const Kind kinds[] = {
        {155, "Product wise location report of product ", "Product Code|Product Name|Shelf Code|Shelf Description",
         "2500|1500|1500|2500", 10000,
         "SELECT p.pCode, p.pName, s.ShelfCode, s.ShelfDesc FROM Product p JOIN ShelfDetails s ON s.ShelfCode = "
         "p.shelfcode"},
        {155, "Product group wise location report of group ", "Product Code|Product Name|Shelf Code|Shelf Description",
         "1300|3500|1500|2500", 10000,
         "SELECT p.pCode, p.pName, s.ShelfCode, s.ShelfDesc FROM Product p JOIN ShelfDetails s ON s.ShelfCode = "
         "p.shelfcode"},
        {332, "Shelf wise location report of shelf ", "Product Code|Product Name|Group Name|Usage", "1500|2500|2500|2500",
         12000,
         "SELECT p.pCode, p.pName, g.GpName, p.purpose FROM Product p JOIN ShelfDetails s ON s.ShelfCode = p.shelfcode "
         "JOIN ProductGroup g ON g.GpCode = p.GpCode"},
    };
    const Kind& k = kinds[int(c.kind)];
    StockReport r;
    r.layout = layout(k.id, QString::fromLatin1(k.title) + c.text, QString::fromLatin1(k.captions),
                      QString::fromLatin1(k.widths), QStringLiteral("1|1|1|1"), k.paperWidth, 8000);
    r.layout.textWidth = 60;
    r.layout.blankPageHeader = true;
    SqlWhere w;
    w << c.filters.chosenProduct(QStringLiteral("p")) << c.filters.shelfIs(QStringLiteral("p"));
    const QString sql = QString::fromLatin1(k.sql) + QLatin1Char(' ') + w.whereText() + QStringLiteral(" ORDER BY p.pCode");
    conn.streamRows(sql, w.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        r.rows << plain({text(row[0]), text(row[1]), text(row[2]), text(row[3])});
    });
    if (r.rows.isEmpty()) r.message = QStringLiteral("No record.");
    return r;
}

}  // namespace MedicineLocation

namespace ProductDistributors {

StockReport build(Connection& conn, const Criteria& c) {
    StockReport r;
    const QString on = QStringLiteral("As On ") + date(c.today);
    const QString links = QStringLiteral("FROM Product p JOIN ProductDistributor pd ON pd.PCode = p.pCode JOIN Distributor "
                                         "d ON d.DistCode = pd.DistCode");
    // Each variant's report, its title before the date and its query's tail:
    // the product views (181) list each product's distributors, the
    // distributor views (182) each distributor's products.
    struct Shape {
        qint16 id;
        QString title;
        const char* tail;
    };
    Shape shape{};
    switch (c.variant) {
    case Variant::AllProducts:
        shape = {181, QStringLiteral("Distributors of All Products "), " ORDER BY p.pName, p.pCode, pd.DistCode"};
        break;
    case Variant::Group:
        shape = {181, QStringLiteral("Distributors of ") + c.text + QLatin1Char(' '), " %1 ORDER BY p.pCode, pd.DistCode"};
        break;
    case Variant::Product:
        shape = {181, QStringLiteral("Distributors of  ") + c.text + QLatin1Char(' '), " %1 ORDER BY pd.DistCode"};
        break;
    case Variant::AllDistributors:
        shape = {182, QStringLiteral("All Distributors Vs Product Report "),
                 " ORDER BY d.DistName, d.DistCode, p.pName, p.pCode"};
        break;
    case Variant::Distributor:
        // The links of the one distributor: its own rows, not a criterion on the product.
        shape = {182, QStringLiteral("Products of Distributor ") + c.text + QLatin1Char(' '),
                 " WHERE d.DistCode = ? ORDER BY p.pName, p.pCode"};
        break;
    }
    const bool productView = shape.id == 181;
    r.layout = productView ? layout(181, shape.title + on,
                                    QStringLiteral("ProductCode|Product Name|Distributor|Address|License"),
                                    QStringLiteral("1500|1500|1500|2000|1500"), QStringLiteral("1|1|1|1|1"), 12000, 8000)
                           : layout(182, shape.title + on, QStringLiteral("Distributor|Address|Product Name"),
                                    QStringLiteral("2500|2500|2500"), QStringLiteral("1|1|1"), 12000, 8000);
    QString sql = (productView ? QStringLiteral("SELECT p.pCode, p.pName, d.DistName, d.Address, d.DistLicense ")
                               : QStringLiteral("SELECT d.DistName, d.Address, p.pName ")) +
                  links + QLatin1String(shape.tail);
    QVariantList values;
    if (c.variant == Variant::Distributor) values << c.distributor;
    r.layout.blankPageHeader = true;
    if (productView && c.variant != Variant::AllProducts) {
        SqlWhere w;
        w << c.filters.chosenProduct(QStringLiteral("p"));
        sql = sql.arg(w.whereText());
        values = w.values();
    }
    QString previous;
    conn.streamRows(sql, values, [](const QStringList&, int) {}, [&](QVector<QVariant>&& row) {
        const QString key = text(row[0]);
        const bool first = key != previous;
        previous = key;
        if (productView)
            r.rows << plain({first ? key : QString(), first ? text(row[1]) : QString(), text(row[2]), text(row[3]),
                             text(row[4])});
        else
            r.rows << plain({first ? key : QString(), first ? text(row[1]) : QString(), text(row[2])});
    });
    return r;
}

}  // namespace ProductDistributors
