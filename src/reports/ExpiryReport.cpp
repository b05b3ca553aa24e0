#include "reports/ExpiryReport.h"

#include "core/stock/ClosingStock.h"

namespace ExpiryReport {

using namespace StockReportRows;

QString title(const Criteria& c) {
    return QStringLiteral("Product Expiry Details Of ") + c.selection + QStringLiteral(" between ") + date(c.from) +
           QStringLiteral(" and ") + date(c.to);
}

StockReport build(Connection& conn, const Criteria& c) {
    StockReport r;
    r.layout = layout(37, title(c), QStringLiteral("Prod Code|Prod Name|Batch|Expiry|Quantity|Amount"),
                      QStringLiteral("1000|3000|1000|2000|1200|1200"), QStringLiteral("1|1|1|1|7|7"), 11000, 9000);
    r.layout.textWidth = 60;
    r.layout.blankPageHeader = true;

    StockValuation::Query q;
    q.stockOn = c.to;
    q.receiptTypes = QStringLiteral("'OS', 'PI', 'SR', 'IR', 'EX', 'ST'");
    q.receiptsFrom = c.periodFrom;
    q.receiptsTo = c.to;
    q.withBatchRow = true;
    q.order = StockValuation::Order::NameThenExpiry;
    SqlWhere w;
    w << c.filters.chosenProduct(QStringLiteral("p")) << c.filters.productIs(QStringLiteral("p"));
    q.condition = QStringLiteral("b.expirydate >= ? AND b.expirydate <= ?") + w.andText();
    q.values << c.from << c.to;
    q.values += w.values();

    Quantity qty;
    Money value;
    StockValuation::stream(conn, q, [&](const StockValuation::Batch& b) {
        qty += b.stock;
        value += b.value;
        BookRow row = plain({b.productCode, b.productName, b.batch, date(b.expiry), quantity(b.stock), amount(b.value)});
        row.aligns = QStringLiteral("1$1$1$1$7$7");
        r.rows << row;
    });
    if (r.rows.isEmpty()) {
        r.message = QStringLiteral("No Records Found!");
        return r;
    }
    r.rows << styled({QString(), QStringLiteral("Total"), QString(), QString(), quantity(qty), amount(value)},
                     kBeige, true);
    return r;
}

}  // namespace ExpiryReport
