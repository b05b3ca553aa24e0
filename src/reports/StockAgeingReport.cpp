#include "reports/StockAgeingReport.h"

#include <QHash>

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "reports/ReportSettings.h"

namespace StockAgeingReport {

namespace {

using namespace StockReportRows;

// The value columns: the periods, and the over-age column when asked for.
int valueColumns(const StockAgeing::Periods& p) { return int(p.bounds.size()) + (p.overAge ? 1 : 0); }

QString shortDate(const QDate& d) { return formatShortDate(d); }

}  // namespace

QString periodSuffix(StockAgeing::Unit unit) {
    switch (unit) {
    case StockAgeing::Unit::Weeks: return QStringLiteral(" Wk(s)");
    case StockAgeing::Unit::Months: return QStringLiteral(" Mth(s)");
    case StockAgeing::Unit::Days: break;
    }
    return QStringLiteral(" Dy(s)");
}

Columns columns(const StockAgeing::Periods& periods, const QStringList& texts) {
    const int n = int(periods.bounds.size());
    Columns c;
    if (n < 1 || n > 6) return c;
    // One period has no unit in its captions.
    const QString s = n == 1 ? QString() : periodSuffix(periods.unit);
    QStringList captions{QStringLiteral("Group Name"), QStringLiteral("Code"), QStringLiteral("Product Name")};
    QStringList widths{QStringLiteral("1200"), QStringLiteral("1000"), QStringLiteral("2000")};
    QStringList aligns{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    for (int k = 0; k < n; ++k) {
        const QString from = k == 0 ? QStringLiteral("0") : QString::number(periods.bounds[k - 1] + 1);
        captions << from + QLatin1Char('-') + texts.value(k) + s;
        // Six periods with the over-age column: the first period a little narrower.
        widths << (n == 6 && periods.overAge && k == 0 ? QStringLiteral("1100") : QStringLiteral("1200"));
        aligns << QStringLiteral("7");
    }
    if (periods.overAge) {
        captions << QStringLiteral("More Than ") + texts.value(n - 1) + s;
        widths << (n <= 4 ? QStringLiteral("1850") : QStringLiteral("1900"));
        aligns << QStringLiteral("7");
    }
    c.captions = captions.join(QLatin1Char('|'));
    c.widths = widths.join(QLatin1Char('|'));
    c.alignments = aligns.join(QLatin1Char('|'));
    return c;
}

QString productRow(const QString& group, const QString& code, const QString& name, const StockAgeing::Periods& periods,
                   const StockAgeing::Buckets& buckets) {
    const int n = int(periods.bounds.size());
    if (n < 1 || n > 6) return QString();
    QStringList cells{ReportCells::cell(group), ReportCells::cell(code), ReportCells::cell(name)};
    for (int k = 0; k < n; ++k) cells << quantity(buckets.amounts.value(k));
    if (periods.overAge) cells << quantity(buckets.amounts.value(n));
    return cells.join(QLatin1Char('|'));
}

QString totalRow(const StockAgeing::Periods& periods, const QVector<Quantity>& totals) {
    const int n = int(periods.bounds.size());
    QStringList cells{QString(), QString(), QStringLiteral("Total")};
    for (int k = 0; k < n; ++k) cells << quantity(totals.value(k));
    if (periods.overAge) cells << quantity(totals.value(n));
    return cells.join(QLatin1Char('|'));
}

QString groupHidden(const QString& widths) {
    QStringList w = widths.split(QLatin1Char('|'));
    if (!w.isEmpty()) w[0] = QString::number(ReportSettings::kHiddenColumnWidth);
    return w.join(QLatin1Char('|'));
}

QString separatorRow(const StockAgeing::Periods& periods) {
    QString row = QStringLiteral("||");
    for (int k = 0; k < valueColumns(periods); ++k) row += QStringLiteral("|====================");
    return row;
}

StockReport build(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    StockReport r;
    const SqlCondition chosen = c.filters.chosenProduct(QStringLiteral("p"));
    SqlWhere where;
    where << chosen;
    const Columns cols = columns(c.periods, c.periodTexts);
    const int n = int(c.periods.bounds.size());
    QVector<Quantity> totals(n + 1);
    const auto add = [&](const StockAgeing::Buckets& b) {
        for (int k = 0; k <= n; ++k) totals[k] += b.amounts.value(k);
    };
    const auto totalRows = [&] {
        r.rows << RegisterRows::row(totalRow(c.periods, totals), kBeige, true);
        BookRow separator = RegisterRows::row(separatorRow(c.periods));
        separator.bold = true;
        r.rows << separator;
    };
    switch (c.scope) {
    case Scope::Product: {
        r.layout = layout(141,
                          QStringLiteral("Stock Ageing report of ") + c.productName + QStringLiteral(" as on ") +
                              date(c.today),
                          cols.captions, groupHidden(cols.widths), cols.alignments, 12000, 9000);
        r.layout.head.nameAlign = 0;
        r.layout.blankPageHeader = true;
        StockAgeing::Buckets buckets;
        buckets.amounts.fill(Quantity(), n + 1);
        QString group;
        StockAgeing::stream(conn, c.periods, c.today, chosen.text, chosen.values, StockAgeing::Order::Code,
                            [&](StockAgeing::Product&& p) {
                                buckets = p.buckets;
                                group = p.groupName.value_or(QString());
                            });
        // A product without movements still shows its group.
        const QString code = c.filters.product.value_or(QString());
        if (group.isEmpty() && !code.isEmpty())
            group = text(conn.scalar(QStringLiteral("SELECT g.GpName FROM Product p JOIN ProductGroup g ON "
                                                    "g.GpCode = p.GpCode ") + where.whereText(),
                                     where.values()));
        r.rows << RegisterRows::row(productRow(group, code, c.productName, c.periods, buckets));
        return r;
    }
    case Scope::Group: {
        r.layout = layout(141,
                          QStringLiteral("Date:") + shortDate(c.today) +
                              QStringLiteral("  Stock Ageing of products in group ") + c.groupName,
                          cols.captions, groupHidden(cols.widths), cols.alignments, 13000, 9000);
        r.layout.blankPageHeader = true;
        const bool anyProduct =
            !conn.scalar(QStringLiteral("SELECT 1 FROM Product p ") + where.whereText() + QStringLiteral(" LIMIT 1"),
                         where.values())
                 .isNull();
        StockAgeing::stream(conn, c.periods, c.today, chosen.text, chosen.values, StockAgeing::Order::NameThenCode, [&](StockAgeing::Product&& p) {
                                if (!p.buckets.any) return;
                                add(p.buckets);
                                r.rows << RegisterRows::row(productRow(p.groupName.value_or(QString()), p.code, p.name,
                                                                       c.periods, p.buckets));
                            });
        if (anyProduct) totalRows();
        return r;
    }
    case Scope::All: break;
    }
    r.layout = layout(141, QStringLiteral("Date:") + shortDate(c.today) + QStringLiteral("  Stock Ageing of All Products "),
                      cols.captions, cols.widths, cols.alignments, 16000, 9000);
    r.layout.blankPageHeader = true;
    std::optional<QString> group;
    bool titled = false;
    const auto endGroup = [&] {
        if (titled) totalRows();
        titled = false;
        totals.fill(Quantity());
    };
    // Every group by name and every product of each by name, stock or none:
    // the places the progress tells, as the query streams those that moved.
    QStringList products;
    QList<int> groupOf, placeInGroup, groupSize;
    int groups = 0;
    if (tell) {
        QHash<QString, int> groupPlace;
        conn.streamRows(QStringLiteral("SELECT GpCode FROM ProductGroup ORDER BY GpName, GpCode"), {}, {},
                        [&](QVector<QVariant>&& row) { groupPlace.insert(row[0].toString(), ++groups); });
        QString lastGroup;
        QList<int> firstOfGroup;
        conn.streamRows(QStringLiteral("SELECT p.GpCode, p.pCode FROM Product p JOIN ProductGroup g ON "
                                       "g.GpCode = p.GpCode ORDER BY g.GpName, g.GpCode, p.pName, p.pCode"),
                        {}, {}, [&](QVector<QVariant>&& row) {
                            const QString code = row[0].toString();
                            if (products.isEmpty() || code != lastGroup) {
                                lastGroup = code;
                                firstOfGroup << int(products.size());
                            }
                            products << row[1].toString();
                            groupOf << groupPlace.value(code);
                            placeInGroup << int(products.size()) - firstOfGroup.last();
                        });
        firstOfGroup << int(products.size());
        for (int g = 0; g + 1 < firstOfGroup.size(); ++g)
            for (int i = firstOfGroup[g]; i < firstOfGroup[g + 1]; ++i) groupSize << firstOfGroup[g + 1] - firstOfGroup[g];
    }
    ReportProgress::DrivingWalk walk(products, [&](int at) {
        tell(ReportProgress::processingText(placeInGroup[at], groupSize[at], groupOf[at], groups));
    });
    StockAgeing::stream(conn, c.periods, c.today, QString(), {}, StockAgeing::Order::GroupNameThenName,
                        [&](StockAgeing::Product&& p) {
                            walk.reach(p.code);
                            if (!group || *group != p.groupCode) {
                                endGroup();
                                group = p.groupCode;
                            }
                            if (!p.buckets.any) return;
                            if (!titled) {
                                QStringList cells{*p.groupName};
                                for (int k = 0; k < 2 + valueColumns(c.periods); ++k) cells << QString();
                                BookRow title = RegisterRows::row(ReportCells::join(cells));
                                title.merge = true;
                                title.bold = true;
                                r.rows << title;
                                titled = true;
                            }
                            add(p.buckets);
                            r.rows << RegisterRows::row(productRow(QString(), p.code, p.name, c.periods, p.buckets));
                        });
    walk.finish();
    endGroup();
    return r;
}

}  // namespace StockAgeingReport
