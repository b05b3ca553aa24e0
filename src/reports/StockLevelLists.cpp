#include "reports/StockLevelLists.h"

#include "core/db/Connection.h"
#include "core/stock/StockRows.h"
#include "reports/ReportCells.h"
#include "reports/ReportFilters.h"

namespace StockLevelLists {

namespace {

struct Layout {
    Kind kind;
    qint16 reportId;   // the reorder and overflow lists keep settings of their own
    const char* word;  // the title's first words
    const char* captions;
    const char* widths;
    const char* aligns;
};

const Layout kLayouts[] = {
    {Kind::BelowMinimum, 120, "Stock Below Minimum Level", "Prod Code|Prod Name|Qty|Min Qty|Stock Diff",
     "1700|3500|1000|1200|2000", "1|1|7|7|7"},
    {Kind::Reorder, 405, "Reorder Limit", "Prod Code|Prod Name|Qty|ReOrd Qty", "1700|3500|1000|1200", "1|1|7|7"},
    {Kind::Overflow, 405, "Stock Overflow", "Prod Code|Prod Name|Qty|Max Qty|Overflow", "1700|3500|1000|1200|2000",
     "1|1|7|7|7"},
};

const Layout& layoutOf(Kind k) {
    for (const Layout& l : kLayouts)
        if (l.kind == k) return l;
    return kLayouts[0];
}

}  // namespace

RegisterReport build(Connection& conn, const Choice& c) {
    const Layout& l = layoutOf(c.kind);
    RegisterReport report;
    BookLayout& b = report.layout;
    b.reportId = l.reportId;
    b.textWidth = 60;
    b.paperWidth = 12000;
    b.paperHeight = 9000;
    b.blankPageHeader = true;
    b.captions = QString::fromLatin1(l.captions);
    b.widths = QString::fromLatin1(l.widths);
    b.alignments = QString::fromLatin1(l.aligns);
    const QString asOn = QStringLiteral(" as on ") + RegisterRows::date(c.today);
    switch (c.scope) {
    case Scope::OneProduct: b.title = QString::fromLatin1(l.word) + QStringLiteral(" Details of Product ") + c.shown + asOn; break;
    case Scope::Group: b.title = QString::fromLatin1(l.word) + QStringLiteral(" Details of Product Group ") + c.shown + asOn; break;
    case Scope::All: b.title = QString::fromLatin1(l.word) + QStringLiteral(" Details of All Products") + asOn; break;
    }

    ReportFilters f;
    if (c.scope == Scope::OneProduct) f.product = c.code;
    if (c.scope == Scope::Group) f.productGroup = c.code;
    StockRows::Query q;
    q.asOn = c.today;
    q.order = c.scope == Scope::All ? StockRows::Order::Code : StockRows::Order::NameThenCode;
    const SqlCondition chosen = f.chosenProduct(QStringLiteral("p"));
    q.productCondition = chosen.text;
    q.values = chosen.values;
    const QString rowAligns = QStringLiteral("1$1$7$7$7");
    StockRows::stream(conn, q, [&](StockRows::Row&& r) {
        QStringList cells{r.code, r.name, r.stock.toString()};
        switch (c.kind) {
        case Kind::BelowMinimum:
            if (r.stock > r.minimum) return;
            cells << r.minimum.toString() << (r.minimum - r.stock).abs().toString();
            break;
        case Kind::Reorder:
            if (r.stock > r.reorder) return;
            cells << r.reorder.toString();
            break;
        case Kind::Overflow:
            // No maximum level counts as 0: any stock of 0 or more overflows it.
            if (r.stock < r.maximum) return;
            cells << r.maximum.toString() << (r.stock - r.maximum).toString();
            break;
        }
        report.rows << RegisterRows::row(ReportCells::join(cells), 0, false, rowAligns);
    });
    return report;
}

}  // namespace StockLevelLists
