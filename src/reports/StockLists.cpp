#include "reports/StockLists.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "core/stock/StockRows.h"
#include "platform/Clock.h"
#include "reports/ReportFilters.h"
#include "reports/RowTemplate.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

namespace StockLists {

namespace {

using StockRows::Row;

// ---- the layouts -----------------------------------------------------------------------------

// The cells a row template may name.
const QStringList kFields{QStringLiteral("serial"), QStringLiteral("code"),   QStringLiteral("name"),
                          QStringLiteral("group"),  QStringLiteral("groupOrBlank"), QStringLiteral("shelf"),
                          QStringLiteral("batch"),  QStringLiteral("expiry"), QStringLiteral("stock"),
                          QStringLiteral("status"), QStringLiteral("near"),   QStringLiteral("total"),
                          QStringLiteral("totalSpaced")};
enum Field { fSerial, fCode, fName, fGroup, fGroupOrBlank, fShelf, fBatch, fExpiry, fStock, fStatus, fNear, fTotal,
             fTotalSpaced, fCount };

enum class Kind {
    AllBatch, AllProduct, OneBatch, OneProduct, GroupBatch, GroupProduct, DepotBatch, DepotProduct, ShelfBatch,
    ShelfProduct, ManfAllBatch, ManfAllProduct, ManfOneBatch, ManfOneProduct, DistAllBatch, DistAllProduct,
    DistOneBatch, DistOneProduct
};

struct Layout {
    Kind kind;
    qint16 reportId;
    qint16 textWidth;
    const char* captions;
    const char* widths;
    const char* aligns;
    bool blankLine;      // an empty page-heading line under the title
    const char* detail;  // the row templates
    const char* total;
    const char* sectionCaption = "";  // the caption row of each section
};

const char* const kBatchCaptions = "'SlNo'|'Product Code'|'Product Name'|'Batch Code'|'Expiry Date'|'Stock'|'Status'";
const char* const kProductCaptions = "'SlNo'|'Product Code'|'Product Name'|'Stock'|'Near Expiry'";

const Layout kLayouts[] = {
    {Kind::AllBatch, 169, 0, "SlNo|PCode|Product Name|Group|Batch Code|Expiry Date|Stock|Status",
     "1000|1000|3000|1500|1200|1200|1000|1200", "1|1|1|1|1|1|7|1", false,
     "serial|code|name|groupOrBlank|batch|expiry|stock|status", "|||||'Total'|total|"},
    {Kind::AllProduct, 308, 0, "SlNo|PCode|Product Name|Group|Stock|Near Expiry", "1000|1000|3000|1500|1000|1200",
     "1|1|1|1|7|7", true, "serial|code|name|groupOrBlank|stock|near", "|||'Total'|total|"},
    {Kind::OneBatch, 172, 0, "Product Name|Product Group|Batch code|Expiry Date|Stock|Status",
     "3000|2000|1200|1200|1200|1200", "1|1|1|1|7|1", true, "name|group|batch|expiry|stock|status",
     "|||'Total'|total|"},
    {Kind::OneProduct, 170, 0, "Sl No|Product Name|Product Group|Stock|Near Expiry", "1000|3000|2000|1200|1200",
     "1|1|1|7|7", true, "serial|name|group|stock|near", "||'Total'|total|"},
    {Kind::GroupBatch, 318, 0, "Sl No|Product Name|Batch Code|Expiry Date|Stock|Status",
     "500|6500|2500|2500|1500|1500", "1|1|1|1|7|1", true, "serial|name|batch|expiry|stock|status",
     "|||'Total '|total|"},
    {Kind::GroupProduct, 170, 0, "Sl No|Product Code|Product Name|Stock|Near Expiry", "1000|6500|4000|2500|2500",
     "1|1|1|7|7", true, "serial|code|name|stock|near", "||'Total'|total|"},
    {Kind::DepotBatch, 321, 65, "Product Name|Batch Code|Expiry Date|Stock|Status", "3500|1500|1500|1500|1500",
     "1|1|1|7|1", true, "name|batch|expiry|stock|status", "||'Total'|total|"},
    {Kind::DepotProduct, 170, 65, "Sl No|Product Code|Product Name|Stock|Near Expiry", "1500|1500|3800|2000|2000",
     "1|1|1|7|7", true, "serial|code|name|stock|near", "||'Total'|total|"},
    {Kind::ShelfBatch, 303, 0, "PCode|Product Name|Shelf|Batch|Expiry Date|Stock|Status",
     "1000|1500|3000|1500|1500|1500|1500", "1|1|1|1|1|7|1", true, "code|name|shelf|batch|expiry|stock|status",
     "||||'Total'|total|"},
    {Kind::ShelfProduct, 304, 0, "PCode|Product Name|Shelf|Stock|Near Expiry", "1000|1500|3000|1500|1500",
     "1|1|1|7|7", true, "code|name|shelf|stock|near", "||'Total'|total|"},
    {Kind::ManfAllBatch, 118, 65, "Manufacturer||||||", "1200|1500|3000|1200|1200|1200|1200", "1|1|1|1|1|7|1", true,
     "serial|code|name|batch|expiry|stock|status", "||||'Total'|total|", kBatchCaptions},
    {Kind::ManfAllProduct, 406, 65, "Manufacturer||||", "1200|1500|3000|1200|1200", "1|1|1|7|7", true,
     "serial|code|name|stock|near", "||'Total'|total|", kProductCaptions},
    {Kind::ManfOneBatch, 118, 65, "SlNo |PCode|Product Name|Batch Code|Expiry Date|Stock|Status",
     "800|1500|3000|1200|1200|1200|1200", "1|1|1|1|1|7|1", true, "serial|code|name|batch|expiry|stock|status",
     "||||'Total '|totalSpaced|"},
    {Kind::ManfOneProduct, 170, 0, "SlNo |PCode|Product Name|Stock|Near Expiry", "800|1500|3000|1200|1200",
     "1|1|1|7|7", true, "serial|code|name|stock|near", "||'Total '|totalSpaced|"},
    {Kind::DistAllBatch, 118, 65, "Distributor||||||", "1200|1500|3000|1200|1200|1200|1200", "1|1|1|1|1|7|1", true,
     "serial|code|name|batch|expiry|stock|status", "||||'Total'|total|", kBatchCaptions},
    {Kind::DistAllProduct, 170, 65, "Distributor||||", "1200|1500|3000|1200|1200", "1|1|1|7|7", true,
     "serial|code|name|stock|near", "||'Total'|total|", kProductCaptions},
    {Kind::DistOneBatch, 118, 0, "SlNo |PCode|Product Name|Batch Code|Expiry Date|Stock|Status",
     "800|1500|3000|1200|1200|1200|1200", "1|1|1|1|1|7|1", true, "serial|code|name|batch|expiry|stock|status",
     "||||'Total'|total|"},
    {Kind::DistOneProduct, 170, 0, "SlNo |PCode|Product Name|Stock|Near Expiry", "800|1500|3000|1200|1200",
     "1|1|1|7|7", true, "serial|code|name|stock|near", "||'Total'|total|"},
};

const Layout& layoutOf(Kind kind) {
    for (const Layout& l : kLayouts)
        if (l.kind == kind) return l;
    throw std::logic_error("stock list without a layout");
}

Kind pick(bool batchwise, Kind batch, Kind product) { return batchwise ? batch : product; }

// ---- building --------------------------------------------------------------------------------

// The rows of one list as they are written: the templates of its layout, the
// serial number of the current section and the total.
class Builder {
public:
    Builder(Kind kind, const Options& o, const QString& title)
        : layout_(layoutOf(kind)), o_(o), detail_(layout_.detail, kFields), totalRow_(layout_.total, kFields) {
        if (*layout_.sectionCaption) caption_ = RowTemplate(layout_.sectionCaption, kFields);
        report_.layout.reportId = layout_.reportId;
        report_.layout.textWidth = layout_.textWidth;
        report_.layout.title = title;
        report_.layout.captions = QString::fromLatin1(layout_.captions);
        report_.layout.widths = QString::fromLatin1(layout_.widths);
        report_.layout.alignments = QString::fromLatin1(layout_.aligns);
        report_.layout.paperWidth = 12500;
        report_.layout.paperHeight = 8000;
        report_.layout.blankPageHeader = layout_.blankLine;
    }

    // One stock row: written unless it is left out for its stock of 0 (it then
    // takes no serial number); its stock is added to the total either way.
    void add(const Row& r, bool skipZero) {
        total_ += r.stock;
        if (skipZero && r.stock.isZero()) return;
        ++serial_;
        report_.rows << RegisterRows::row(detail_.fill(values(r)));
    }
    // A section: a blank row, its heading (bold, left) and its caption row.
    void section(const QString& heading, qint32 headingBack, qint32 captionBack) {
        serial_ = 0;
        report_.rows << BookRow{};
        const int cells = int(QString::fromLatin1(layout_.widths).count(QLatin1Char('|')));
        report_.rows << RegisterRows::row(heading + QString(cells, QLatin1Char('|')), headingBack, true, QString(), 1);
        report_.rows << RegisterRows::row(caption_.fill({}), captionBack, true);
    }
    // The total row of what was added since the last one, then 0 again.
    void totalRow() {
        QStringList v(fCount);
        v[fTotal] = total_.toString();
        v[fTotalSpaced] = v[fTotal] + QLatin1Char(' ');
        report_.rows << RegisterRows::row(totalRow_.fill(v), RegisterRows::kKhaki, true);
        total_ = Quantity();
    }
    void setTotal(Quantity total) { total_ = total; }
    RegisterReport take() { return std::move(report_); }
    bool empty() const { return report_.rows.isEmpty(); }

private:
    QStringList values(const Row& r) const {
        QStringList v(fCount);
        v[fSerial] = QString::number(serial_);
        v[fCode] = r.code;
        v[fName] = r.name;
        v[fGroup] = r.groupName.value_or(QString());
        v[fGroupOrBlank] = r.groupName.value_or(QStringLiteral(" "));
        v[fShelf] = r.shelfName.value_or(QString());
        v[fBatch] = r.batch;
        v[fExpiry] = r.expiry.isValid() ? RegisterRows::date(r.expiry) : QString();
        v[fStock] = r.stock.toString();
        v[fStatus] = BatchStatusText(r.expiry, r.status, o_.rule);
        v[fNear] = r.nearExpiry ? r.nearExpiry->toString() : QString();
        return v;
    }

    const Layout& layout_;
    const Options& o_;
    RowTemplate detail_, totalRow_, caption_;
    RegisterReport report_;
    int serial_ = 0;
    Quantity total_;
};

QString asOn(const Options& o) { return RegisterRows::date(o.rule.today); }
QString negative(const Options& o) { return o.negative ? QStringLiteral("Negative ") : QString(); }

// The stock query of a list: as on today, per batch or per product (with the
// near-expiry stock), the product criteria of `f`.
StockRows::Query queryOf(const Options& o, const ReportFilters& f, StockRows::Sign sign) {
    StockRows::Query q;
    q.per = o.batchwise ? StockRows::Per::Batch : StockRows::Per::Product;
    q.asOn = o.rule.today;
    q.sign = sign;
    if (!o.batchwise) q.nearExpiryLimit = o.rule.limit;
    SqlWhere w;
    w << f.chosenProduct(QStringLiteral("p")) << f.productIs(QStringLiteral("p")) << f.shelfIs(QStringLiteral("p"));
    const QString conditions = w.andText();
    if (!conditions.isEmpty()) q.productCondition = conditions.mid(5);  // without the leading " AND "
    q.values = w.values();
    return q;
}

StockRows::Sign keptSign(const Options& o) {
    return o.negative ? StockRows::Sign::BelowZero : StockRows::Sign::ZeroOrMore;
}

// Every row of the query into the list.
void addAll(Builder& b, Connection& conn, const StockRows::Query& q, bool skipZero,
            const ReportProgress::Tell& tell = {}) {
    if (!tell) {
        StockRows::stream(conn, q, [&](Row&& r) { b.add(r, skipZero); });
        return;
    }
    // The rows first, so that each tells its place among them all, listed or not.
    QList<Row> rows;
    StockRows::stream(conn, q, [&](Row&& r) { rows << std::move(r); });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        b.add(rows[i], skipZero);
        tell(ReportProgress::loadingText(int(i + 1), int(rows.size())));
    }
}

}  // namespace

Options currentOptions(bool batchwise, bool negative) {
    Options o;
    o.rule = NearExpiry::currentRule();
    o.batchwise = batchwise;
    o.negative = negative;
    return o;
}

std::optional<RegisterReport> allProducts(Connection& conn, const Options& o, const ReportProgress::Tell& tell) {
    if (!StockRows::anyMovement(conn)) return std::nullopt;
    const QString title = negative(o) + QStringLiteral("Stock List of all Product ") +
                          (o.batchwise ? QStringLiteral("(Batch wise) as on ") : QStringLiteral("as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::AllBatch, Kind::AllProduct), o, title);
    StockRows::Query q = queryOf(o, ReportFilters{}, keptSign(o));
    q.order = StockRows::Order::NameThenCode;
    q.batchOrder = StockRows::BatchOrder::ExpiryThenBatch;
    if (!tell) {
        addAll(b, conn, q, false);
    } else {
        // The products with movements in the list's order: the one query
        // streams only those whose stock it keeps, and every product counts.
        QStringList moved;
        conn.streamRows(QStringLiteral("SELECT p.pCode FROM Product p WHERE EXISTS (SELECT 1 FROM Inventory i "
                                       "WHERE i.PCode = p.pCode) ORDER BY p.pName, p.pCode"),
                        {}, {}, [&](QVector<QVariant>&& row) { moved << row[0].toString(); });
        const int count = int(moved.size());
        ReportProgress::DrivingWalk walk(moved, [&](int at) { tell(ReportProgress::loadingText(at + 1, count)); });
        std::optional<QString> current;
        StockRows::stream(conn, q, [&](Row&& r) {
            // A product is told once its rows are all in.
            if (current && *current != r.code) walk.reach(*current);
            current = r.code;
            b.add(r, false);
        });
        walk.finish();
    }
    b.totalRow();
    return b.take();
}

RegisterReport oneProduct(Connection& conn, const Options& o, const QString& code, const QString& typed,
                          const ReportProgress::Tell& tell) {
    const QString title = negative(o) + QStringLiteral("Stock list of product ") + typed + QStringLiteral(" as on ") +
                          asOn(o) + (o.batchwise ? QStringLiteral(" (Batch wise)") : QString());
    Builder b(pick(o.batchwise, Kind::OneBatch, Kind::OneProduct), o, title);
    ReportFilters f;
    f.product = code;
    StockRows::Query q = queryOf(o, f, keptSign(o));
    addAll(b, conn, q, true, tell);
    b.totalRow();
    return b.take();
}

RegisterReport productGroup(Connection& conn, const Options& o, const QString& groupCode, const QString& groupName,
                            const ReportProgress::Tell& tell) {
    const QString title = negative(o) + QStringLiteral("Stock List of product under group ") + groupName +
                          QStringLiteral(" as on ") + asOn(o) + (o.batchwise ? QStringLiteral("(Batch wise)") : QString());
    Builder b(pick(o.batchwise, Kind::GroupBatch, Kind::GroupProduct), o, title);
    ReportFilters f;
    f.productGroup = groupCode;
    StockRows::Query q = queryOf(o, f, keptSign(o));
    q.order = StockRows::Order::NameThenCode;
    addAll(b, conn, q, true, tell);
    b.totalRow();
    return b.take();
}

RegisterReport depot(Connection& conn, const Options& o, qint16 depotCode, const QString& depotName) {
    const QString title = QStringLiteral("Stock List of product under depot ") + depotName +
                          (o.batchwise ? QStringLiteral("(Batch wise) as on ") : QStringLiteral(" as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::DepotBatch, Kind::DepotProduct), o, title);
    StockRows::Query q = queryOf(o, ReportFilters{}, StockRows::Sign::ZeroOrMore);
    q.depot = depotCode;
    q.order = StockRows::Order::NameThenCode;
    addAll(b, conn, q, false);
    b.totalRow();
    return b.take();
}

std::optional<RegisterReport> shelves(Connection& conn, const Options& o, const std::optional<QString>& shelfCode,
                                      const QString& shelfText) {
    QString title;
    if (!shelfCode)
        title = o.batchwise ? QStringLiteral("Stock List of all Product(All Shelf With Batch wise) as on ")
                            : QStringLiteral("Stock List of all Product(All Shelf) as on ");
    else
        title = QStringLiteral("Stock List Products in the shelf '") + shelfText +
                (o.batchwise ? QStringLiteral("'(Batch wise)as on ") : QStringLiteral("' as on "));
    Builder b(pick(o.batchwise, Kind::ShelfBatch, Kind::ShelfProduct), o, title + asOn(o));
    ReportFilters f;
    f.shelf = shelfCode;
    StockRows::Query q = queryOf(o, f, StockRows::Sign::Any);
    // Only products kept on a shelf that exists.
    const QString onShelf = QStringLiteral("EXISTS (SELECT 1 FROM ShelfDetails sd WHERE sd.ShelfCode = p.shelfcode)");
    q.productCondition = q.productCondition.isEmpty() ? onShelf : q.productCondition + QStringLiteral(" AND ") + onShelf;
    q.order = StockRows::Order::NameThenCode;
    addAll(b, conn, q, false);
    if (b.empty()) return std::nullopt;
    b.totalRow();
    return b.take();
}

std::optional<RegisterReport> allManufacturers(Connection& conn, const Options& o) {
    const QString title = QStringLiteral("Stock List of all Manufacturer") +
                          (o.batchwise ? QStringLiteral("(Batch wise) as on ") : QStringLiteral(" as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::ManfAllBatch, Kind::ManfAllProduct), o, title);
    StockRows::Query q = queryOf(o, ReportFilters{}, StockRows::Sign::ZeroOrMore);
    q.order = StockRows::Order::Manufacturer;
    // Sections in name order; products without a manufacturer of their code come last.
    bool open = false, named = false;
    QString current;
    StockRows::stream(conn, q, [&](Row&& r) {
        const bool hasName = r.manufacturerName.has_value();
        if (!open || hasName != named || (hasName && r.manufacturerCode != current)) {
            if (open && named) b.totalRow();
            if (hasName) b.section(*r.manufacturerName, o.batchwise ? RegisterRows::kKhaki : 0, RegisterRows::kKhaki);
            else b.section(QStringLiteral("No Manufacturer Specified"), 0, RegisterRows::kLightBlue);
            open = true;
            named = hasName;
            current = r.manufacturerCode;
        }
        b.add(r, true);
    });
    if (!open) return std::nullopt;
    if (named) b.totalRow();
    return b.take();
}

std::optional<RegisterReport> oneManufacturer(Connection& conn, const Options& o, const QString& code,
                                              const QString& text) {
    if (code.isEmpty()) return std::nullopt;
    const QString title = QStringLiteral("Stock List of ' ") + text +
                          (o.batchwise ? QStringLiteral(" '(Batch wise) as on ") : QStringLiteral(" ' as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::ManfOneBatch, Kind::ManfOneProduct), o, title);
    ReportFilters f;
    f.manufacturer = code;
    addAll(b, conn, queryOf(o, f, StockRows::Sign::AboveZero), true);
    if (b.empty()) return std::nullopt;
    b.totalRow();
    return b.take();
}

std::optional<RegisterReport> allDistributors(Connection& conn, const Options& o) {
    const QString title = QStringLiteral("Stock List of all Distributors ") +
                          (o.batchwise ? QStringLiteral("(Batch wise) as on ") : QStringLiteral("as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::DistAllBatch, Kind::DistAllProduct), o, title);
    // One query: each product's rows under every distributor that sells it,
    // the products sold by none last.
    StockRows::Query q = queryOf(o, ReportFilters{}, StockRows::Sign::ZeroOrMore);
    q.order = StockRows::Order::Distributor;
    Quantity total;
    QSet<QString> counted; // the rows in the total: a product's (or batch's) once
    QString current;
    bool any = false, unsold = false;
    StockRows::stream(conn, q, [&](Row&& r) {
        if (!counted.contains(r.code + QChar(0x1F) + r.batch)) {
            counted.insert(r.code + QChar(0x1F) + r.batch);
            total += r.stock;
        }
        // A row of no stock is not listed, but opens its section: a
        // distributor whose products all stand at 0 shows its heading.
        if (r.distributorName) {
            if (!any || r.distributorCode != current) {
                b.section(*r.distributorName, RegisterRows::kKhaki, RegisterRows::kKhaki);
                current = r.distributorCode;
                any = true;
            }
        } else if (!unsold) {
            b.section(QStringLiteral("No Distributor Specified"), 0, RegisterRows::kLightBlue);
            unsold = true;
        }
        if (!r.stock.isZero()) b.add(r, true);
    });
    if (!any && !unsold) return std::nullopt;
    b.setTotal(total);
    b.totalRow();
    return b.take();
}

std::optional<RegisterReport> oneDistributor(Connection& conn, const Options& o, const QString& code,
                                             const QString& text) {
    if (code.isEmpty()) return std::nullopt;
    const QString title = QStringLiteral("Stock List of ' ") + text +
                          (o.batchwise ? QStringLiteral(" '(Batch wise) as on ") : QStringLiteral(" ' as on ")) + asOn(o);
    Builder b(pick(o.batchwise, Kind::DistOneBatch, Kind::DistOneProduct), o, title);
    ReportFilters f;
    f.distributor = code;
    addAll(b, conn, queryOf(o, f, StockRows::Sign::AboveZero), true);
    if (b.empty()) return std::nullopt;
    b.totalRow();
    return b.take();
}

}  // namespace StockLists
