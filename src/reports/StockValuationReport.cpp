#include "reports/StockValuationReport.h"

#include "core/stock/ClosingStock.h"

namespace StockValuationReport {

namespace {

using namespace StockReportRows;

// "Stock Valuation" and what it values, as on the day, of the depot chosen.
QString title(const QString& of, const Criteria& c) {
    return QStringLiteral("Stock Valuation") + of + QStringLiteral(" as on ") + date(c.asOn) +
           (c.filters.depot ? QStringLiteral(" of ") + c.depotName.trimmed() : QString());
}

// What a product's (or a report's) portions add up to.
struct Totals {
    Quantity qty;
    Money value;
    void add(const StockValuation::Portion& p) {
        qty += p.quantity;
        value += p.value;
    }
};

// The closing stock as the books value it, of the chosen products.
StockValuation::Query query(const Criteria& c) {
    StockValuation::Query q = StockValuation::closingStock(c.periodFrom, c.asOn, c.filters.depot);
    if (c.scope == Scope::Product && c.filters.product) {
        // The report names the product itself: its batches are read by code alone.
        q.product = *c.filters.product;
    } else {
        const SqlCondition chosen = c.filters.chosenProduct(QStringLiteral("p"));
        q.condition = chosen.text;
        q.values = chosen.values;
    }
    switch (c.scope) {
    case Scope::Product: q.positiveOnly = false; break;
    case Scope::Group: break;
    case Scope::All:
        q.order = StockValuation::Order::GroupThenCode;
        q.manyProducts = true;
        break;
    }
    return q;
}

StockReport oneProduct(Connection& conn, const Criteria& c) {
    StockReport r;
    r.layout = layout(138, title(QStringLiteral(" of product : ") + c.productName, c),
                      QStringLiteral("Batch|Quantity|Rate|Amount"), QStringLiteral("1000|2000|2000|2000"),
                      QStringLiteral("1|7|7|7"), 12500, 10000);
    // A name no product has (or a box of spaces) gives no code: no product's
    // batches, where the stock read by an empty code would be every product's.
    if (!c.filters.product || c.filters.product->isEmpty()) {
        r.message = QStringLiteral("No Records");
        return r;
    }
    bool any = false;
    Totals sums;
    StockValuation::stream(conn, query(c), [&](const StockValuation::Batch& b) {
        any = true;
        for (const StockValuation::Portion& p : b.portions) {
            if (p.quantity.isZero()) continue;  // a layer of nothing prints nothing here
            r.rows << plain({b.batch, quantity(p.quantity), amount(p.rate), amount(p.value)});
            sums.add(p);
        }
    });
    if (!any) {
        r.message = QStringLiteral("No Records");
        return r;
    }
    r.rows << styled({QStringLiteral("Total"), quantity(sums.qty), QString(), amount(sums.value)}, kBeige, true);
    return r;
}

StockReport oneGroup(Connection& conn, const Criteria& c) {
    StockReport r;
    r.layout = layout(139, title(QStringLiteral(" of group : ") + c.groupName, c),
                      QStringLiteral("|Batch|Quantity|Rate|Amount"), QStringLiteral("1000|2000|2000|2000|2000"),
                      QStringLiteral("1|1|7|7|7"), 12500, 8000);
    bool anyLayers = false;
    QString product;
    Totals sums;
    Money grand;
    const auto total = [&] {
        if (!product.isNull())
            r.rows << styled({QString(), QStringLiteral("Total"), quantity(sums.qty), QString(), amount(sums.value)},
                             kBeige, true);
    };
    StockValuation::stream(conn, query(c), [&](const StockValuation::Batch& b) {
        if (product.isNull() || b.productCode != product) {
            total();
            product = b.productCode;
            sums = Totals();
            r.rows << blank() << styled({b.productName, QString(), QString(), QString(), QString()}, kKhaki, true, true, 1);
        }
        anyLayers = anyLayers || b.hasLayers;
        for (const StockValuation::Portion& p : b.portions) {
            r.rows << plain({QString(), b.batch.trimmed(), quantity(p.quantity), amount(p.rate), amount(p.value)});
            sums.add(p);
            grand += p.value;
        }
    });
    total();
    if (!anyLayers) {
        r.rows.clear();
        r.message = QStringLiteral("No records found");
        return r;
    }
    r.rows << styled({QString(), QString(), QStringLiteral("Grand Total"), QString(), amount(grand)}, kBeige, true);
    return r;
}

StockReport allProducts(Connection& conn, const Criteria& c) {
    StockReport r;
    r.layout = layout(117, title(QString(), c),
                      QStringLiteral("Group/Product|Batch|Quantity|Pack|Rate|Amount"),
                      QStringLiteral("1000|2000|2000|2000|2000|2000"), QStringLiteral("7|1|7|7|7|7"), 12500, 8000);
    bool anyRow = false;
    // The group and product of the batches so far; the group's heading waits
    // for its first batch with receipts, a product's for its first such batch
    // when the last heading printed named another product.
    std::optional<QString> group;
    bool groupHeaded = false;
    QString product, lastHeading;
    bool productStarted = false, anyHeading = false;
    Totals sums;
    Quantity grandQty;
    Money grand;
    const auto endProduct = [&] {
        if (!productStarted) return;
        grandQty += sums.qty;
        if (!sums.qty.isZero() && !sums.value.isZero())
            r.rows << styled({QString(), QStringLiteral("Total"), quantity(sums.qty), QString(), QString(),
                              amount(sums.value)},
                             kBeige, true)
                   << blank();
        productStarted = false;
    };
    StockValuation::stream(conn, query(c), [&](const StockValuation::Batch& b) {
        const QString groupKey = b.groupName ? b.groupCode : QString();
        if (!productStarted || b.productCode != product) {
            endProduct();
            product = b.productCode;
            productStarted = true;
            sums = Totals();
        }
        if (!group || *group != groupKey) {
            group = groupKey;
            groupHeaded = false;
        }
        // A batch no receipt brought in lists the stock valued past the receipts.
        if (!b.hasLayers && b.portions.isEmpty()) return;
        if (!groupHeaded) {
            r.rows << blank()
                   << styled({b.groupName.value_or(kNoGroupHeading), QString(), QString(), QString(), QString()}, kKhaki,
                             true, false, 1);
            groupHeaded = true;
        }
        if (!anyHeading || lastHeading != b.productName) {
            r.rows << styled({b.productName, QString(), QString(), QString(), QString(), QString()}, kKhaki, true, false, 1);
            lastHeading = b.productName;
            anyHeading = true;
        }
        for (const StockValuation::Portion& p : b.portions) {
            r.rows << plain({QString(), b.batch.trimmed(), quantity(p.quantity), QStringLiteral("Single"), amount(p.rate),
                             amount(p.value)});
            anyRow = true;
            sums.add(p);
            grand += p.value;
        }
    });
    endProduct();
    if (!anyRow) {
        r.rows.clear();
        r.message = QStringLiteral("Record not found");
        return r;
    }
    r.rows << styled({QString(), QStringLiteral("Grand Qty"), quantity(grandQty), QStringLiteral("Grand Amount "), QString(),
                      amount(grand)},
                     kBeige, true);
    return r;
}

}  // namespace

StockReport build(Connection& conn, const Criteria& c) {
    switch (c.scope) {
    case Scope::Product: return oneProduct(conn, c);
    case Scope::Group: return oneGroup(conn, c);
    case Scope::All: break;
    }
    return allProducts(conn, c);
}

}  // namespace StockValuationReport
